#include "formats/format1/hdcd1.h"

namespace hd {

Hdcd1::Hdcd1(AppContext& context, QWidget* parent)
    : TenLineReprintWindow(context, parent, [] {
        TenLineReprintStyle s;
        s.caption = QStringLiteral("货单一(1/2)重打");
        s.settingsFile = QStringLiteral("vrek1.ini");
        s.focusOnOpen = QStringLiteral("Command7");
        return s;
      }()) {}

}  // namespace hd
