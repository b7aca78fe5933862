#pragma once
#include "formats/shared/notewindow.h"

namespace hd {

// The entry window of note format 4.
class Svrek4 : public NoteWindow {
 public:
  explicit Svrek4(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
