#pragma once
#include "formats/format1/tenline.h"

namespace hd {

// Note format 1: a ten-line note printed complete on the upper half of a
// blank sheet.
class Svrek1 : public TenLineNoteWindow {
 public:
  explicit Svrek1(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
