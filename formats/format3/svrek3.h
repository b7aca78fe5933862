#pragma once
#include "formats/shared/notewindow.h"

namespace hd {

// The entry window of note format 3.
class Svrek3 : public NoteWindow {
 public:
  explicit Svrek3(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
