#include "formats/format1/svrek1.h"

namespace hd {

Svrek1::Svrek1(AppContext& context, QWidget* parent)
    : TenLineNoteWindow(context, parent,
                        {QStringLiteral("货单打印格式一"),
                         12000,
                         QStringLiteral("货单打印一(1/2)"),
                         QStringLiteral("一"),
                         QStringLiteral("vrek1.ini"),
                         {},
                         {},
                         false}) {}

}  // namespace hd
