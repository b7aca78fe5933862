#pragma once
#include "formats/shared/notewindow.h"

namespace hd {

// The entry window of note format 7, the four-line contract note.
class Svrek7 : public NoteWindow {
 public:
  explicit Svrek7(AppContext& context, QWidget* parent = nullptr);

 private:
  void clearRemarks();
};

}  // namespace hd
