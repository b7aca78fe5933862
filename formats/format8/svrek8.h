#pragma once
#include "formats/shared/notewindow.h"

namespace hd {

// The entry window of note format 8, the seven-line note.
class Svrek8 : public NoteWindow {
 public:
  explicit Svrek8(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
