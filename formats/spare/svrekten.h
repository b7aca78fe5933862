#pragma once
#include "formats/shared/gridnote.h"

namespace hd {

// The entry window of the spare note.
class Svrekten : public GridNoteWindow {
 public:
  explicit Svrekten(AppContext& context, QWidget* parent = nullptr);
};

}  // namespace hd
