/*
 * Declares the about box, which keeps the application context so that it can open the web site.
 */
#pragma once
#include "platform/ui/form.h"

namespace hd {

class AppContext;

// The about box `about`.
class About : public Form {
 public:
  explicit About(AppContext& context, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AppContext& context_;
};

}  // namespace hd
