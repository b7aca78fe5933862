#pragma once
#include "app/sjbf.h"

namespace hd {

// The restore window `sjhf`: replaces the program's database with a copy of
// a database file of this program that the user chooses.
class Sjhf : public DatabaseCopyWindow {
 public:
  explicit Sjhf(AppContext& context, QWidget* parent = nullptr);

 private:
  void copy() override;
};

}  // namespace hd
