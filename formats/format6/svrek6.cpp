/*
 * Sets out the format-6 entry window's own parts: its captions, seven goods columns by line
 * member, and two print buttons. The shared twelve-line layout builds the window from these for
 * NoteWindow.
 */
#include "formats/format6/svrek6.h"

#include "formats/format6/format6.h"
#include "formats/shared/twelveline.h"

namespace hd {

namespace {

TwelveLineFormat formatSixWindow() {
  TwelveLineFormat f;
  f.caption = QStringLiteral("货单打印六(套打1/3)");
  f.noteTab = QStringLiteral("货单打印五(1/2)");
  f.settingsTab = QStringLiteral("送货单打印设置");
  f.columns = {{&NoteLine::name, 840, 1575}, {&NoteLine::spec, 2400, 2295},
               {&NoteLine::dw, 4680, 735},   {&NoteLine::sl, 5400, 1290},
               {&NoteLine::dj, 6675, 1290},  {&NoteLine::je, 7950, 1665},
               {&NoteLine::bz, 9600, 1455}};
  // Command12 is the button name that describeFormatSix gives its full-page command.
  f.buttons = {{Kind::Button, "Command14", "套打印(&P)", 11880, 4320, 1095, 615},
               {Kind::Button, "Command12", "全打印", 11880, 5160, 1095, 615}};
  return f;
}

}  // namespace

Svrek6::Svrek6(AppContext& context, QWidget* parent)
    : NoteWindow(context, parent, describeFormatSix(), twelveLineLayout(formatSixWindow())) {}

}  // namespace hd
