#pragma once
#include "formats/shared/notewindow.h"

namespace hd {

// The entry window of the spare note.
class Svrekten : public NoteWindow {
 public:
  explicit Svrekten(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
