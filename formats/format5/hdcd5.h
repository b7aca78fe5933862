#pragma once
#include "formats/shared/reprintwindow.h"

namespace hd {

// The format-5 reprint: a stored note found by its number and printed
// again onto the format-5 stationery, with or without its number, at the
// positions saved for format 5. Nothing is stored.
class Hdcd5 : public ReprintWindow {
 public:
  explicit Hdcd5(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
