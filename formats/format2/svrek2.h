#pragma once
#include "formats/shared/gridnote.h"

namespace hd {

// Note format 2: the ten-line grid note printed twice on one A4 sheet.
const GridNoteFormat& formatTwo();

class Svrek2 : public GridNoteWindow {
 public:
  explicit Svrek2(AppContext& context, QWidget* parent = nullptr);
};

// The format-2 reprint: two copies on one sheet.
class Hdcd2 : public GridReprintWindow {
 public:
  explicit Hdcd2(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
