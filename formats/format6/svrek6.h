#pragma once
#include "formats/shared/notewindow.h"

namespace hd {

// The entry window of note format 6.
class Svrek6 : public NoteWindow {
 public:
  explicit Svrek6(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
