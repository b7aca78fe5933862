#pragma once
#include "formats/shared/gridnote.h"

namespace hd {

// The entry window of note format 3.
class Svrek3 : public GridNoteWindow {
 public:
  explicit Svrek3(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
