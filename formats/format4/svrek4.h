#pragma once
#include "formats/shared/gridnote.h"

namespace hd {

// The entry window of note format 4.
class Svrek4 : public GridNoteWindow {
 public:
  explicit Svrek4(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
