#pragma once
#include "platform/ui/form.h"

namespace hd {

class AppContext;

// The repair window `xfsjk`: checks a chosen database file and compacts it,
// or rebuilds it from its readable rows when it is damaged, optionally after
// a dated copy of it.
class Xfsjk : public Form {
 public:
  explicit Xfsjk(AppContext& context, QWidget* parent = nullptr);

 private:
  void choose();
  void runRepair();

  AppContext& context_;
};

}  // namespace hd
