#pragma once
#include "formats/shared/reprintwindow.h"

namespace hd {

// The reprint of note format 7: a stored contract note found by its number,
// corrected if need be, and printed again on the contract page with the
// company, clauses and legend in force now. Nothing is stored.
class Hdcd7 : public ReprintWindow {
 public:
  explicit Hdcd7(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
