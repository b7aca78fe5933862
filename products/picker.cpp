#include "products/picker.h"

#include "common/context.h"
#include "products/pmggxz.h"

namespace hd {

Pmggxz& productPicker(AppContext& context) {
  if (auto* p = dynamic_cast<Pmggxz*>(context.picker.data())) return *p;
  auto* p = new Pmggxz(context);
  // The close box destroys it, so the next caller gets a fresh picker.
  p->setAttribute(Qt::WA_DeleteOnClose);
  // Hidden or shown, the picker never decides when the program ends.
  p->setAttribute(Qt::WA_QuitOnClose, false);
  context.picker = p;
  return *p;
}

void pickProduct(AppContext& context, QWidget*, const QString& tag) {
  Pmggxz& picker = productPicker(context);
  picker.setTag(tag);
  context.dialogs().showModal(&picker);
}

}  // namespace hd
