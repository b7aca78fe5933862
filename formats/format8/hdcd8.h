#pragma once
#include "formats/shared/reprintwindow.h"

namespace hd {

// The reprint of note format 8: a stored seven-line note found by its
// number, corrected if need be, and printed again on the format's page with
// the company, remark and legend in force now. Nothing is stored.
class Hdcd8 : public ReprintWindow {
 public:
  explicit Hdcd8(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
