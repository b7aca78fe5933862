#pragma once
#include "formats/format1/tenline.h"

namespace hd {

// Note format 2: the ten-line note printed twice on one A4 sheet.
class Svrek2 : public TenLineNoteWindow {
 public:
  explicit Svrek2(AppContext& context, QWidget* parent = nullptr);
};

// The format-2 reprint: two copies on one sheet.
class Hdcd2 : public TenLineReprintWindow {
 public:
  explicit Hdcd2(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
