#pragma once
#include "formats/shared/reprintwindow.h"

namespace hd {

// The format-3 reprint: a stored note found by its number, printed again on
// the format-3 page.
class Hdcd3 : public ReprintWindow {
 public:
  explicit Hdcd3(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
