#pragma once
#include "platform/ui/form.h"

namespace hd {

class AppContext;

// The main window.
class Zbd : public Form {
 public:
  explicit Zbd(AppContext& context, QWidget* parent = nullptr);

 private:
  AppContext& context_;
};

}  // namespace hd
