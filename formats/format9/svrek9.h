#pragma once
#include "formats/shared/notewindow.h"

namespace hd {

// The entry window of note format 9: every key in a line's height box
// prices the line by its sizes.
class Svrek9 : public NoteWindow {
 public:
  explicit Svrek9(AppContext& context, QWidget* parent = nullptr);

  // The line's unit price and 规格 from its width and height
  // (0-based), then its amount and the total.
  void priceLineBySize(int line);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Each height box's text when it took the focus or was last priced.
  std::vector<QString> pricedHeight_;
};

}  // namespace hd
