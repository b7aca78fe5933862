#pragma once
#include "formats/shared/reprintwindow.h"

namespace hd {

// The format-2 reprint: two copies on one sheet.
class Hdcd2 : public ReprintWindow {
 public:
  explicit Hdcd2(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
