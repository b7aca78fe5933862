#pragma once
#include "formats/shared/notewindow.h"

namespace hd {

// The entry window of note format 5: the five-line note with the positions
// of its printed values on the settings page.
class Svrek5 : public NoteWindow {
 public:
  explicit Svrek5(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
