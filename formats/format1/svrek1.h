#pragma once
#include "formats/shared/notewindow.h"

namespace hd {

// The entry window of note format 1.
class Svrek1 : public NoteWindow {
 public:
  explicit Svrek1(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
