#pragma once
#include "formats/shared/reprintwindow.h"

namespace hd {

// The format-1 reprint: a stored note found by its number, printed again on
// the format-1 page.
class Hdcd1 : public ReprintWindow {
 public:
  explicit Hdcd1(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
