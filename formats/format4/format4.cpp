#include "formats/format4/format4.h"

#include "formats/format3/format3.h"
#include "formats/shared/fiveline.h"

namespace hd {

namespace {

// The eight content texts: key, hidden holder, hidden editor. Nothing shows
// or prints them; "保存" writes them back as they were read.
struct ContentText {
  const char *key, *holder, *editor;
};
constexpr ContentText kContentTexts[] = {
    {"gs4text41", "gs4Text41", "Text51"}, {"gs4text43", "gs4Text43", "Text54"},
    {"gs4text44", "gs4Text44", "Text55"}, {"gs4text45", "gs4Text45", "Text56"},
    {"gs4text46", "gs4Text46", "Text59"}, {"gs4text63", "gs4Text63", "Text60"},
    {"gs4text47", "gs4Text47", "Text61"}, {"gs4text105", "gs4Text105", "Text64"},
};

void describeFour(NoteDescription& d) {
  // Only the printed and stored number goes on after a note.
  d.entry.controls.advanced = {QStringLiteral("Text49")};

  // The content texts stand right after the title size, in the order the
  // file is read and written.
  SettingsFile& s = d.settings;
  std::vector<SettingsKey> content;
  for (const ContentText& c : kContentTexts)
    content.push_back({c.key, c.holder, c.editor, SettingsKey::Text, SettingsKey::None});
  s.insertAfter(QStringLiteral("gs4text110"), content);
  for (const ContentText& c : kContentTexts) s.lockable << QString::fromLatin1(c.editor);
}

// The five-line reprint laid out 120 twips further left.
std::vector<ControlSpec> reprintControls(const NoteReprintDescription& reprint) {
  std::vector<ControlSpec> c = fiveLineReprintControls(reprint);
  for (ControlSpec& s : c)
    if (s.width != 0) s.left -= 120;
  return c;
}

}  // namespace

const GridNoteFormat& formatFourGrid() {
  static const GridNoteFormat f = [] {
    GridNoteFormat f = formatThreeGrid();
    f.numeral = QStringLiteral("四");
    f.settingsFile = QStringLiteral("vrek4.ini");
    f.copies = {3, 5700};
    f.entry.caption = QStringLiteral("货单打印四(1/3)");
    f.entry.noteTab = QStringLiteral("货单打印四(1/3)");
    std::vector<ControlSpec> note{
        {Kind::Label, "Label40", "A4纸一式三联", 5400, 1320, 1935, 255},
        {Kind::Label, "Label20", "合计金额(大写)", 480, 6000, 1500, 255},
        {Kind::Button, "Command14", "打印(&P)", 12000, 4200, 975, 615},
        {Kind::Button, "Command7", "退出(&X)", 12000, 5160, 975, 615},
    };
    std::vector<ControlSpec> settings{
        {Kind::Label, "Label25", "字体演示", 2400, 5160, 2970, 1020},
    };
    // The content texts' editors are hidden: nothing shows them.
    for (const ContentText& c : kContentTexts)
      settings.push_back({Kind::TextBox, c.editor, "", 0, 0, 0, 0, kHidden});
    applyDifferences(f.entry.differences, note);
    applyDifferences(f.entry.settingsDifferences, settings);
    // The first copy the reprint prints has two more blanks before 单 than
    // the others and than the entry window's.
    GridPage first = f.page;
    first.heading = QStringLiteral("送     货       单");
    f.reprint.copies = {first};
    f.reprint.caption = QStringLiteral("货单四(1/3)重打");
    f.reprint.controls = reprintControls;
    f.reprint.gridLeft = 120;
    std::vector<ControlSpec> reprint{
        {Kind::Label, "Label5", "A4纸一式三联", 5400, 600, 1275, 255},
        {Kind::TextBox, "Text98", "", 1920, 5760, 3735, 375},
        {Kind::Label, "Label49", "(小写)", 5655, 5880, 855, 255},
        {Kind::Label, "Label2", "备注", 240, 6195, 615, 255},
        // The total is kept but not shown.
        {Kind::TextBox, "Text99", "", 0, 0, 0, 0, kHidden},
    };
    applyDifferences(f.reprint.differences, reprint);
    f.ownDescription = [three = f.ownDescription](NoteDescription& d) {
      if (three) three(d);
      describeFour(d);
    };
    return f;
  }();
  return f;
}

NoteDescription describeFormatFour() { return describeGridNote(formatFourGrid()); }

}  // namespace hd
