#pragma once
#include "formats/shared/reprintwindow.h"

namespace hd {

// The format-4 reprint: a stored note found by its number, printed again as
// the three-copy sheet.
class Hdcd4 : public ReprintWindow {
 public:
  explicit Hdcd4(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
