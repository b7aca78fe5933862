#pragma once
#include "formats/shared/gridnote.h"

namespace hd {

// The entry window of note format 2.
class Svrek2 : public GridNoteWindow {
 public:
  explicit Svrek2(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
