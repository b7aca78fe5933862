/*
 * Builds, fills and queries the display of an old note from the shb table. oldNoteDisplay creates
 * boxes under fixed names, and fillOldNote fills those same names through companyBoxes and
 * noteBoxes, so the two lists of names must agree. Goods line k, column c is the box
 * kLineBoxes[k][c] and shows column kLineColumns[c] followed by k+1. sumAmountsWhenTyped
 * recomputes the total from the seven amount boxes, and each legend key maps to its box by
 * capitalising its first letter. The remaining functions read printed notes from shb, list shbmx,
 * and write a note's state by rowid.
 */
#include "legacy/oldnote.h"

#include "common/customersearch.h"
#include "common/recordedit.h"
#include "common/rules/amount.h"
#include "common/rules/lines.h"
#include "common/settings/layoutsettings.h"
#include "common/tables.h"
#include "platform/text/dates.h"
#include "search/statsrows.h"

namespace hd {

namespace {

// Holds the note's shdzt state; abhcx also writes to it directly by the name Label4.
const QString kStateLabel = QStringLiteral("Label4");
// Not among noteBoxes; fillOldNote fills it separately so that it can reformat the date.
const QString kDateBox = QStringLiteral("Text32");

// Line k's boxes, in the column order hh, pmgg, dw, sl, dj, je, bz.
const char* const kLineBoxes[7][7] = {
    {"Text6", "Text8", "Text67", "Text9", "Text10", "Text11", "Text12"},
    {"Text14", "Text15", "Text100", "Text16", "Text17", "Text18", "Text19"},
    {"Text21", "Text22", "Text101", "Text23", "Text24", "Text26", "Text27"},
    {"Text31", "Text70", "Text102", "Text71", "Text72", "Text75", "Text76"},
    {"Text78", "Text79", "Text104", "Text80", "Text81", "Text82", "Text83"},
    {"Text85", "Text86", "Text106", "Text87", "Text88", "Text89", "Text90"},
    {"Text92", "Text93", "Text107", "Text94", "Text95", "Text96", "Text97"},
};
// Indexed in the same column order as kLineBoxes; index 5 (je) is the amount column that
// sumAmountsWhenTyped adds up.
const char* const kLineColumns[7] = {"hh", "pmgg", "dw", "sl", "dj", "je", "bz"};

// The four letterhead boxes and the bssz columns they show. The names are the same whether the
// letterhead is shown or hidden, so they are filled either way.
const std::vector<BoxColumn>& companyBoxes() {
  static const std::vector<BoxColumn> boxes{
      {"Text25", "gsmc"}, {"Text2", "dzh"}, {"Text4", "dh"}, {"Text5", "chzh"}};
  return boxes;
}

const std::vector<BoxColumn>& noteBoxes() {
  static const std::vector<BoxColumn> boxes = [] {
    std::vector<BoxColumn> b{{"Text3", "khmc"}, {"Text30", "dz"}, {"Text42", "shdhm"}};
    for (int k = 0; k < 7; ++k)
      for (int c = 0; c < 7; ++c)
        b.push_back(
            {kLineBoxes[k][c], QString::fromLatin1(kLineColumns[c]) + QString::number(k + 1)});
    b.insert(b.end(), {{"Text98", "jedx"},
                       {"Text99", "hj"},
                       {"Text36", "ly1"},
                       {"Text37", "ly2"},
                       {"Text38", "ly3"},
                       {"Text103", "shrqm"}});
    return b;
  }();
  return boxes;
}

}  // namespace

std::vector<ControlSpec> oldNoteDisplay(const OldNoteLayout& l) {
  // The shift applies only to controls placed through at(); the letterhead and the state label
  // stay at their absolute places.
  const double dx = l.dx, dy = l.dy;
  auto at = [&](Kind kind, const QString& name, const QString& caption, double left, double top,
                double width, double height, unsigned flags = kNone, double size = 0) {
    return ControlSpec{kind, name, caption, left + dx, top + dy, width, height, flags, size};
  };
  std::vector<ControlSpec> c;
  // The letterhead: visible above the note, or hidden beside it for the print.
  if (l.letterheadShown) {
    c.push_back({Kind::TextBox, "Text25", "", 3000, 600, 3930, 375, kReadOnly | kCentered, 15});
    c.push_back({Kind::TextBox, "Text2", "", 2880, 960, 4410, 375, kReadOnly | kCentered, 14.25});
    c.push_back({Kind::TextBox, "Text4", "", 2400, 1320, 2415, 375, kCentered, 12});
    c.push_back({Kind::TextBox, "Text5", "", 5400, 1320, 2415, 375, kCentered, 12});
  } else {
    c.push_back({Kind::TextBox, "Text25", "", 9960, 2520, 1215, 375, kReadOnly | kHidden});
    c.push_back({Kind::TextBox, "Text2", "", 9960, 2880, 1215, 375, kReadOnly | kHidden});
    c.push_back({Kind::TextBox, "Text4", "", 9960, 3240, 1215, 375, kHidden});
    c.push_back({Kind::TextBox, "Text5", "", 9960, 3600, 1215, 375, kHidden});
  }
  // Uses stateWidth, which abhcx leaves at its default of 1335.
  c.push_back({Kind::Label, kStateLabel, "", l.stateLeft, l.stateTop, l.stateWidth, l.stateHeight,
               kBold, 15.75});

  c.push_back(
      at(Kind::Label, "Label37", "送           货         单", 3360, 2400, 3975, 375, kNone, 15));
  c.push_back(at(Kind::Label, "Label17", "客  户:", 840, 2760, 900, 255, kBlue));
  c.push_back(at(Kind::TextBox, "Text3", "", 1800, 2760, 2970, 375, kReadOnly));
  c.push_back(at(Kind::Label, "Label2", "№：", 7800, 2880, 600, 255));
  c.push_back(at(Kind::TextBox, "Text42", "", 8400, 2760, 1455, 375));
  c.push_back(at(Kind::Label, "Label19", "地  址：", 840, 3240, 900, 255, kBlue));
  c.push_back(at(Kind::TextBox, "Text30", "", 1800, 3120, 4290, 375, kReadOnly));
  c.push_back(at(Kind::Label, "Label1", "日期：", 7680, 3240, 700, 255));
  c.push_back(at(Kind::TextBox, kDateBox, "", 8400, 3120, 1455, 375));

  const char* const headings[7][2] = {
      {"Label18", "货号"}, {"Label38", "品 名 规 格"}, {"Label9", "单位"}, {"Label39", "数量"},
      {"Label40", "单价"}, {"Label41", "金额"},        {"Label43", "备注"}};
  // The heading positions, before the shift, line up over the line columns below, which start at
  // 720, 1800, 3720 and so on.
  constexpr double kHeadingLeft[7] = {960, 2400, 3840, 4770, 6105, 7635, 9000};
  // Each wide enough for its heading in the screen face.
  constexpr double kHeadingWidth[7] = {1000, 1020, 1000, 1000, 1000, 1000, 1000};
  for (int i = 0; i < 7; ++i)
    c.push_back(at(Kind::Label, headings[i][0], headings[i][1], kHeadingLeft[i], 3720,
                   kHeadingWidth[i], 255));

  // The quantity, unit price and amount as wide as in the note windows.
  constexpr double kLeft[7] = {720, 1800, 3720, 4440, 5715, 6990, 8640};
  constexpr double kWidth[7] = {1095, 1935, 735, 1290, 1290, 1665, 1935};
  for (int k = 0; k < 7; ++k)
    for (int col = 0; col < 7; ++col)
      c.push_back(at(Kind::TextBox, kLineBoxes[k][col], "", kLeft[col], 4080 + 360.0 * k,
                     kWidth[col], 375, col == 2 ? kNone : kCentered));

  c.push_back(at(Kind::Label, "Label50", "金额大写：", 840, 6720, 1000, 255));
  c.push_back(at(Kind::TextBox, "Text98", "", 1920, 6600, 4575, 375));
  c.push_back(at(Kind::Label, "Label49", "合计：", 6600, 6720, 1000, 255, kCentered));
  c.push_back(at(Kind::TextBox, "Text99", "", 7680, 6600, 1665, 375, kCentered));
  c.push_back(at(Kind::Label, "Label44", "备注：", 840, 7080, 600, 255));
  c.push_back(at(Kind::TextBox, "Text36", "", 1440, 6960, 8055, 375));
  c.push_back(at(Kind::TextBox, "Text37", "", 1440, 7320, 8055, 375));
  c.push_back(at(Kind::TextBox, "Text38", "", 1440, 7680, 8055, 375));
  // The caption is wider than laid out, so that the screen face shows its
  // colon; its box moves along.
  c.push_back(at(Kind::Label, "Label45", "制单人签名、盖章：", 840, 8160, 1800, 255));
  c.push_back(at(Kind::TextBox, "Text103", "", 2640, 8160, 1215, 375));
  c.push_back(at(Kind::Label, "Label46", "客户签名、盖章", 6600, 8160, 1500, 255));

  // The frame around the lines.
  c.push_back(at(Kind::HLine, "", "", 720, 3600, 9840, 15));
  c.push_back(at(Kind::VLine, "", "", 720, 3600, 15, 4440));
  c.push_back(at(Kind::VLine, "", "", 10560, 3600, 15, 4440));
  for (double x : {1800, 3720, 4440, 5715, 6990, 8640})
    c.push_back(at(Kind::VLine, "", "", x, 3600, 15, 480));
  c.push_back(at(Kind::HLine, "", "", 720, 8040, 960, 15));
  c.push_back(at(Kind::HLine, "", "", 720, 6960, 720, 15));

  // The legend boxes beside the seven line rows and the total row.
  const QStringList legend = oldNoteLegendKeys();
  // The legend boxes use the same 360 pitch from 4080. Rows 0 to 6 sit beside the goods lines, and
  // row 7, at 6600, sits beside the total row.
  for (int i = 0; i < legend.size(); ++i)
    c.push_back(at(Kind::TextBox, boxOfKey(legend[i]), "", 10560, 4080 + 360.0 * i, 615, 375));
  return c;
}

// Indexes the table directly, so line and column must each be 0 to 6.
QString oldNoteLineBox(int line, int column) {
  return QString::fromLatin1(kLineBoxes[line][column]);
}

// The company row is shown first and then the note row. The date and state are set last, because
// neither is among noteBoxes.
void fillOldNote(Form& form, const db::RecordSet& notes, const db::RecordSet& company) {
  showRow(form, company, companyBoxes());
  showRow(form, notes, noteBoxes());
  const QString date = notes.field(QStringLiteral("rq"));
  // When the stored text parses as a date it is shown in the short form; otherwise the raw text is
  // shown unchanged.
  const std::optional<QDate> day = parseStoredDate(date);
  form.setText(kDateBox, day ? shortDate(*day) : date);
  form.setText(kStateLabel, notes.field(QStringLiteral("shdzt")));
}

// Every edit of any amount box re-sums all seven amounts, not just the one changed. The handlers
// capture form by reference, so the form must outlive them.
void sumAmountsWhenTyped(Form& form) {
  for (int k = 0; k < 7; ++k)
    form.onEdited(oldNoteLineBox(k, 5), [&form] {
      QStringList amounts;
      for (int line = 0; line < 7; ++line) amounts << form.text(oldNoteLineBox(line, 5));
      // All seven texts go to sumAmountsWhenTyped's sum, empty ones included, and the capitals are
      // derived from the summed text rather than from the boxes.
      const QString total = sumOfAmounts(amounts);
      form.setText(QStringLiteral("Text99"), total);
      form.setText(QStringLiteral("Text98"), amountInCapitals(total));
    });
}

// The order sets the row of each legend box in the display and the order of the printed legend.
QStringList oldNoteLegendKeys() {
  return {"text41", "text43", "text44", "text45", "text46", "text63", "text47", "text105"};
}

// Only the first character is upper-cased, so "text105" becomes "Text105"; an empty key gives an
// empty name.
QString boxOfKey(const QString& key) { return key.left(1).toUpper() + key.mid(1); }

void readOldNoteSettings(Form& form, const QString& folder, const QStringList& keys) {
  // Only the listed keys are read. Each one's text goes to its box, replacing whatever the box
  // held.
  const LayoutFile file(folder, kOldNoteSettings, keys);
  for (const QString& k : keys) form.setText(boxOfKey(k), file.key(k));
}

// Placed at 0, 0 and hidden; they only hold values for later reading.
std::vector<ControlSpec> hiddenSettingsBoxes(const QStringList& keys) {
  std::vector<ControlSpec> c;
  for (const QString& k : keys)
    c.push_back({Kind::TextBox, boxOfKey(k), "", 0, 0, 615, 375, kHidden});
  return c;
}

// The customer condition comes first, so its placeholder takes the first parameter, followed by
// the two dates and the state, in printedOldNotesParams' order.
QString printedOldNotesFilter() {
  return containsCondition(QStringLiteral("khmc")) +
         QStringLiteral(" and textdate(rq) between ? and ? and shdzt = ?");
}

db::Params printedOldNotesParams(const QString& customer, const QDate& from, const QDate& to) {
  // Both dates pass through textdateParam, to be compared against textdate(rq), and the state is
  // always kStatePrinted.
  return {customer, textdateParam(from), textdateParam(to), kStatePrinted};
}

namespace {

// Moves each row's values out, leaving the rest of each db::Row behind.
std::vector<QStringList> valuesOf(std::vector<db::Row> rows) {
  std::vector<QStringList> out;
  out.reserve(rows.size());
  for (db::Row& r : rows) out.push_back(std::move(r.values));
  return out;
}

}  // namespace

std::vector<QStringList> printedOldNotes(db::Database& db, const QString& customer,
                                         const QDate& from, const QDate& to) {
  // Columns come in kOldNoteListColumns order, rows in rowid order, under the same filter and
  // parameters as the total.
  return valuesOf(db.query(QStringLiteral("select %1 from shb where %2 order by rowid")
                               .arg(kOldNoteListColumns.join(u','), printedOldNotesFilter()),
                           printedOldNotesParams(customer, from, to)));
}

QString printedOldNotesTotal(db::Database& db, const QString& customer, const QDate& from,
                             const QDate& to) {
  // The inner select orders the amounts by rowid, so linetotal adds them up in table order.
  return db.scalar(QStringLiteral("select linetotal(hj) from (select hj from shb where %1"
                                  " order by rowid)")
                       .arg(printedOldNotesFilter()),
                   printedOldNotesParams(customer, from, to));
}

std::vector<QStringList> oldNoteListRows(db::Database& db) {
  // No filter or parameters; every shbmx row is returned.
  return valuesOf(db.query(
      QStringLiteral("select %1 from shbmx order by rowid").arg(kOldNoteListColumns.join(u','))));
}

// Matches by rowid alone and changes only the shdzt column.
void setOldNoteState(db::Database& db, qint64 rowid, const QString& state) {
  db.exec(QStringLiteral("update shb set shdzt = ? where rowid = ?"), {state, rowid});
}

}  // namespace hd
