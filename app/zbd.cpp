#include "app/zbd.h"

#include "common/context.h"

namespace hd {

Zbd::Zbd(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setWindowTitle(QStringLiteral("墨汀货单打印"));
  setClientSizeTwips(11880, 8490);
}

}  // namespace hd
