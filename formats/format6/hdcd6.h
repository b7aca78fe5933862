#pragma once
#include "formats/shared/reprintwindow.h"

namespace hd {

// The format-6 reprint: a stored note found by its number, its twelve lines
// corrected if need be, and printed again as the complete page on blank
// paper or as values onto the format-6 stationery. Nothing is stored.
class Hdcd6 : public ReprintWindow {
 public:
  explicit Hdcd6(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
