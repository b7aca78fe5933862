#include "formats/format5/format5.h"

#include "formats/shared/gridnote.h"
#include "formats/shared/notecontrols.h"

namespace hd {

namespace {

// The position keys in the order the file is read and written, each with
// the millimetre box of the settings page that shows it and how a question
// about the paper names it after that page.
struct FivePosition {
  const char* key;
  const char* editor;
  const char* name;
};
constexpr FivePosition kFivePositions[] = {
    {"text57", "Text33", nullptr},
    {"text58", "Text34", nullptr},
    {"text59", "Text1", "送货单号码的左右位置"},
    {"text60", "Text4", "送货单号码的上下位置"},
    {"text61", "Text5", "客户名称的左右位置"},
    {"text62", "Text13", "客户名称的上下位置"},
    {"text63", "Text20", "日期的左右位置"},
    {"text64", "Text28", "日期的上下位置"},
    {"text65", "Text30", "第一行货号的左右位置"},
    {"text66", "Text35", "第一行货号的上下位置"},
    {"text68", "Text43", "第二行货号的上下位置"},
    {"text69", "Text44", "第三行货号的上下位置"},
    {"text73", "Text54", "第四行货号的上下位置"},
    {"text77", "Text55", "第五行货号的上下位置"},
    {"text84", "Text45", "金额大写的左右位置"},
    {"text85", "Text46", "金额大写的上下位置"},
    {"text86", "Text47", "金额小写的左右位置"},
    {"text87", "Text49", "金额小写的上下位置"},
    {"text88", "Text50", "备注的左右位置"},
    {"text89", "Text51", "备注的上下位置"},
    {"text90", "Text52", "发货人签名的左右位置"},
    {"text91", "Text53", "发货人签名的上下位置"},
    {"text92", "Text37", "品名规格一栏的左右位置"},
    {"text93", "Text38", "单位一栏的左右位置"},
    {"text94", "Text39", "数量一栏的左右位置"},
    {"text95", "Text40", "单价一栏的左右位置"},
    {"text96", "Text56", "金额一栏的左右位置"},
    {"text97", "Text41", "备注一栏的左右位置"},
};

// Each key is held in the hidden box named like it with a capital T.
QString holderOf(const QString& key) { return QStringLiteral("T") + key.mid(1); }

SettingsFile settings() {
  using K = SettingsKey;
  SettingsFile s;
  s.file = QStringLiteral("vrektd.ini");
  s.modifyButton = QStringLiteral("Command10");
  s.saveButton = QStringLiteral("Command11");
  for (const FivePosition& p : kFivePositions) {
    const QString key = QString::fromLatin1(p.key);
    const K::Role role = key == u"text57" ? K::OffsetX : key == u"text58" ? K::OffsetY : K::None;
    s.keys.push_back({key, holderOf(key), QString::fromLatin1(p.editor), K::Twips, role,
                      p.name ? QString::fromUtf8(p.name) : QString()});
  }
  s.keys.push_back({"text105", "Text105", "Text74", K::Flag, K::PreparerFlag});
  s.keys.push_back({"text106", "Text106", "Text48", K::Text, K::Remark});
  // The options show nothing of the saved flag and change it only through
  // "保存".
  s.flagChoices = {{QStringLiteral("Option1"), QStringLiteral("1")},
                   {QStringLiteral("Option2"), QStringLiteral("0")}};
  s.remarkAtSave = false;
  return s;
}

// Where a goods cell stands: each column has its own X and X shift, each
// line its own Y and Y shift. The quantities of lines 4 and 5 stand 114
// twips further right than those above them, under the same shift.
struct Column {
  double x;
  const char* xShift;
};
constexpr Column kColumns[7] = {{456, "Text65"},  {2109, "Text92"}, {5244, "Text93"},
                                {5985, "Text94"}, {6840, "Text95"}, {7980, "Text96"},
                                {9120, "Text97"}};
constexpr double kLowerQuantityX = 6099;
struct Row {
  double y;
  const char* yShift;
};
constexpr Row kRows[5] = {
    {2565, "Text66"}, {2964, "Text68"}, {3363, "Text69"}, {3762, "Text73"}, {4161, "Text77"}};

}  // namespace

std::vector<PageItem> formatFivePage(const NotePart& part, bool withNumber) {
  const HeaderBoxes& h = part.header;
  std::vector<PageItem> items;
  if (withNumber) items.push_back(PageItem::shifted(9291, "Text59", 1368, "Text60", h.number));
  items.push_back(PageItem::shifted(1767, "Text61", 1767, "Text62", h.customer));
  items.push_back(PageItem::shifted(9291, "Text63", 1767, "Text64", h.date));
  for (int k = 0; k < int(part.lines.size()) && k < 5; ++k) {
    const QStringList cells = part.lines[k].shown();
    for (int c = 0; c < 7; ++c) {
      const double x = c == 3 && k >= 3 ? kLowerQuantityX : kColumns[c].x;
      items.push_back(
          PageItem::shifted(x, kColumns[c].xShift, kRows[k].y, kRows[k].yShift, cells[c]));
    }
  }
  items.push_back(PageItem::shifted(1539, "Text84", 4560, "Text85", part.total.capitals));
  items.push_back(PageItem::shifted(8550, "Text86", 4560, "Text87", part.total.figure));
  items.push_back(PageItem::shifted(1140, "Text88", 4959, "Text89", h.remark));
  items.push_back(PageItem::shifted(9633, "Text90", 5358, "Text91", h.preparer));
  return items;
}

NoteDescription describeFormatFive() {
  NoteDescription d;
  d.settings = settings();
  HeaderBoxes header = standardHeader();
  header.remark = QStringLiteral("Text36");
  header.preparer = QStringLiteral("Text103");
  const NotePage withNumber{[](const NotePart& part, int) { return formatFivePage(part, true); }};
  const NotePage withoutNumber{
      [](const NotePart& part, int) { return formatFivePage(part, false); }};

  NoteEntryDescription& e = d.entry;
  e.lines = gridNoteLines(QStringLiteral("五"), 5,
                          {{"Text107", "Text108"},
                           {"Text109", "Text110"},
                           {"Text111", "Text112"},
                           {"Text113", "Text116"},
                           {"Text117", "Text118"}});
  e.controls = standardEntryControls();
  // Text1 is a position box of the settings page here.
  e.controls.systemNumber = QStringLiteral("Text119");
  e.controls.emptyQuantityMessage = QStringLiteral("请输入数量");
  e.header = header;
  using R = RecordSource;
  e.sources = {{"Text2", R::NoteLines, "shdhm"},
               {"Text3", R::Customers, "gsmc"},
               {"Text103", R::Company, "lxr", "Text105"},
               {"Text25", R::Company, "gsmc"}};
  e.total = {"Text99", "Text120", "Text98", TotalDisplay::CapitalsFirstOnChange};
  e.enterChain = pickerLinesChain(e.lines, e.controls.printButton);
  e.page = withNumber;
  // "打印(&P)" stores the moment it prints as the system number;
  // "打印(不含单号)" checks nothing, leaves the number off the page and stores
  // the note number in its place.
  e.commands = {
      {e.controls.printButton, true, withNumber, {"Text119", "Text119"}},
      {QStringLiteral("Command2"), false, withoutNumber, {{}, header.number}},
  };
  e.alsoOpened = {QStringLiteral("dytj")};

  NoteReprintDescription& r = d.reprint;
  useStandardReprint(r);
  r.controls.emptyQuantityMessage = QStringLiteral("请输入数量");
  r.lines = shownLines(e.lines);
  r.header = header;
  r.rowBoxes = {"Text34", "Text48", "Text50", "Text51", "Text52", "Text54", "Text55", "Text56"};
  r.sources = {{"Text25", R::Company, "gsmc"},
               {"Text32", R::NoteLines, "rq"},
               {"Text42", R::NoteLines, "shdhm"},
               {"Text3", R::NoteLines, "khmc"}};
  // The preparer printed is the one stored with the note.
  for (const HeaderSource& h : storedRowSources(r.rowBoxes, header.preparer))
    r.sources.push_back(h);
  r.total = {"Text99", "Text1", "Text98", TotalDisplay::CapitalsFirstOnChange};
  // A one-row note keeps its stored amount, "12.50" as it stands, and no
  // edit recomputes an amount or the total.
  r.recomputedRows = 0;
  r.lineArithmetic = false;
  r.page = withNumber;
  // Both check line 1's quantity; neither stores.
  r.commands = {{r.controls.printButton, true, withNumber, {}},
                {QStringLiteral("Command2"), true, withoutNumber, {}}};

  // No address and no phone: each holds its placeholder; the system number
  // is the storing moment's box.
  storeEntryHeader(d);
  d.stored.address = StoredColumn::text(QStringLiteral("dz"));
  return d;
}

}  // namespace hd
