#pragma once
#include "formats/shared/notewindow.h"

namespace hd {

// The entry window of note format 2.
class Svrek2 : public NoteWindow {
 public:
  explicit Svrek2(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
