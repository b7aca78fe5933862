#pragma once
// A note format as tables that its entry window and its reprint window both
// read: the boxes of its goods lines by role, where the header boxes take
// their values, the keys of its settings file, how the total is shown, how
// it is stored, how many copies a sheet carries and what each copy prints.
// A box name left empty means the window has no such box.
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "formats/shared/page.h"
#include "platform/print/printer.h"

namespace hd {

// The boxes of one goods line.
struct NoteLine {
  QString button;      // the "··" picker button
  QString tag;         // what the line's button sends to the picker
  QString hh;          // item number
  QString name;        // name and spec, as shown and printed
  QString nameHolder;  // hidden: the picked product's name (stored as pm)
  QString specHolder;  // hidden: the picked product's spec (gg)
  QString dw, sl, dj, je, bz;
  QString test;       // the box whose value decides whether the line is stored
  QString pickFocus;  // where the focus goes after a pick (empty: left where it is)
  // The 规格, where a format shows it in a box of its own beside
  // the name; the name box then holds the name alone.
  QString spec = {};
  // The sizes a line is priced by, where a format prices goods by area.
  QString width = {}, height = {};

  // The boxes a line shows, in column order: item number, name, unit,
  // quantity, unit price, amount, remark.
  QStringList shown() const { return {hh, name, dw, sl, dj, je, bz}; }
};

// Where a stored column's value comes from: a box of the window or a fixed
// text. Columns 11 to 18 always come from the line being stored.
struct StoredColumn {
  static StoredColumn box(const QString& b) { return {b, {}, true, {}}; }
  static StoredColumn text(const QString& t) { return {{}, t, false, {}}; }
  // Boxes joined by a separator: the first box is boxName, the rest follow
  // in order, each after the fixed text.
  static StoredColumn joined(const QString& first, const QString& separator,
                             const QStringList& rest) {
    return {first, separator, true, rest};
  }
  QString boxName;
  QString fixed;
  bool fromBox = false;
  QStringList alsoJoined;
};

// The boxes of the stored layout most formats share; a format changes the
// columns that differ in the list it returns.
struct StoredBoxes {
  QString systemNumber = QStringLiteral("Text1");
  QString number = QStringLiteral("Text42");
  QString customer = QStringLiteral("Text3");
  QString date = QStringLiteral("Text32");
  QString preparer = QStringLiteral("Text103");
};
// All 34 columns: the header boxes, the placeholders that hold their own
// column's name, the line, the preparer, the printed state and the spares.
std::vector<StoredColumn> commonStoredLayout(const StoredBoxes& boxes = {});

// The record sets a window's header reads.
enum class RecordSource { Company, Customers, NoteLines };  // bssz, khb, shdmx

// A header box and the column of the current row it shows.
struct HeaderSource {
  QString box;
  RecordSource from;
  QString column;
  // A box whose number must be 1 for the column to show; otherwise the
  // header box is emptied. None when empty.
  QString onlyWhen = {};
};

// The hidden boxes that take the current stored row's line (hh, pm, gg, dw,
// sl, dj, je, bz, in rowBoxes' order) and its preparer (shr).
std::vector<HeaderSource> storedRowSources(const QStringList& rowBoxes, const QString& preparer);

// One key of a format's settings file, kept in a hidden holder box and
// shown, where it has one, in an editor of the settings page.
struct SettingsKey {
  enum Kind {
    Twips,   // stored in twips, shown in millimetres
    Number,  // stored and shown as it is (a size list)
    Text,
    Flag,  // kept and written back, never edited
    // Never read: written from its holder, a box of the note.
    WrittenOnly,
    Face,  // a printer face, chosen from the installed fonts; never locked
    // Read into its holder and never written: another window's key in a
    // shared file.
    ReadOnly,
  };
  // What the windows read the key for, beside the settings page.
  enum Role { None, TitleSize, TitleShift, OffsetX, OffsetY, Remark, PhoneChoice, PreparerFlag };
  QString key;
  QString holder;
  QString editor;
  Kind kind = Text;
  Role role = None;
};

// A box of the note that prints a key's value: refilled from the key's
// holder at every activation (empty while the holder is still the key's own
// name) and set to the editor's text by "保存".
struct PrintedKey {
  QString key;
  QString box;
};

struct SettingsFile {
  QString file;  // "vrek1.ini"
  std::vector<SettingsKey> keys;
  QString modifyButton, saveButton;
  std::vector<PrintedKey> printed;
  const SettingsKey* withRole(SettingsKey::Role role) const;
  const SettingsKey* withKey(const QString& key) const;
  // The controls "修改" unlocks and every lock disables; empty: the editors.
  QStringList lockable;
  // A value that reads back as its key's own name (a key never saved) shows
  // empty on the settings page, as on the note, in every format; this says
  // whether "保存" writes it empty too, or back as read while left empty.
  bool ownNameSavedEmpty = false;
  // Option buttons that put their value into the preparer flag's editor.
  std::vector<std::pair<QString, QString>> flagChoices;
  // "保存" puts the saved remark into the note at once; otherwise it shows
  // from the next activation.
  bool remarkAtSave = true;
};

// How the total is shown beside its hidden box.
struct TotalDisplay {
  enum Style {
    // Figure, then capitals, when the total changes; typing into the figure
    // is undone at once.
    FigureFollows,
    // Figure, then capitals, when the total changes; typed text stays.
    FigureKeepsTyping,
    // Capitals, then figure, at every write of the total (also of the same
    // text); typed text stays.
    CapitalsFirstAtEveryWrite,
    // Capitals, then figure, when the total changes; typed text stays.
    CapitalsFirstOnChange,
    // The digits in eight cells, the figure as the total and "元", at every
    // change of the total; empty until the total first changes.
    AmountCells,
  };
  QString total = QStringLiteral("Text99");
  QString figure;
  QString capitals = QStringLiteral("Text98");
  Style style = FigureFollows;
  QStringList cells;  // AmountCells: the eight cells, left to right
  QString digits;     // AmountCells: the hidden spelled digits
};

// The printed phone of a note that carries the customer's phone or mobile:
// built from the customer's numbers by the saved choice (0 or no number:
// area code, "-" and phone; any other number: the mobile) whenever the
// header is refilled and the window activates; an option shows the other
// number at once and becomes the choice when the settings are saved.
struct PrintedPhone {
  QString box;  // empty: the format prints no phone
  QString areaCode, phone, mobile;
  QString phoneOption, mobileOption;
};

using EnterChain = std::vector<std::pair<QString, QString>>;
using PageOfCopy = std::function<std::vector<PageItem>(int copy)>;
// A page printed as one operation on a record of its own: it fills the
// record from the window's boxes through boxText, draws the whole page at
// the offsets and ends the job. A format sets it instead of a page of boxes.
using RecordPagePrint =
    std::function<print::JobResult(print::Printer&, const PageOffsets&, const BoxText& boxText)>;

// Enter through goods lines with picker buttons: item number to the line's
// button; name, unit, quantity and unit price one to the next; the unit
// price to the next line's button, the last line's to afterLast.
EnterChain pickerLinesChain(const std::vector<NoteLine>& lines, const QString& afterLast);

// The fixed controls of the entry window.
struct NoteBoxes {
  QString searchBox = QStringLiteral("Text29");
  QString initialsButton = QStringLiteral("Command8");
  QString nameButton = QStringLiteral("Command5");
  QString resetButton = QStringLiteral("Command4");
  QString printButton = QStringLiteral("Command14");
  QString exitButton = QStringLiteral("Command7");
  QString number = QStringLiteral("Text42");
  QString lastNumber = QStringLiteral("Text2");
  QString systemNumber = QStringLiteral("Text1");
  QString date = QStringLiteral("Text32");
  QString remark = QStringLiteral("Text36");
  QString printTitle = QStringLiteral("货单打印");  // title of the print questions
  QString activationFocus;  // where each activation puts the focus (none when empty)
  // Where the focus goes when a letter-code search finds nothing and the
  // user gives up (the exit button when empty).
  QString initialsGiveUpFocus;
  // A hidden box that receives the proposed number first, then copied into
  // the number box; empty: the number box receives it.
  QString proposal;
  // The boxes advanced by one after a stored note, in order; empty: the
  // number box alone.
  QStringList advanced;
  // The boxes emptied after the lines of a stored note, in order (the total
  // among them runs its display); empty: the total alone.
  QStringList cleared;
  // The button that empties every unit price and amount and the totals.
  QString clearPricesButton;
  // Shown when line 1's quantity is empty at printing; empty: no such check.
  QString emptyQuantityMessage = QStringLiteral("请输入数量");
};

// The fixed controls of the reprint window.
struct ReprintBoxes {
  QString searchBox = QStringLiteral("Text29");
  QString findButton = QStringLiteral("Command5");
  // Empties the number box and refills the header from the current row,
  // leaving the lines as they are; none when empty.
  QString resetButton;
  QString printButton = QStringLiteral("Command14");
  QString exitButton = QStringLiteral("Command7");
  QString remark = QStringLiteral("Text36");
  QString count = QStringLiteral("Text33");
  QString notFoundTitle = QStringLiteral("送货单重打");
  QString printTitle = QStringLiteral("货单打印");  // title of the print question
  // Said when the typed number is empty or not a number as a whole.
  QString notANumberMessage = QStringLiteral("请输入送货单单号");
  QString notFoundQuestion = QStringLiteral("没有查询此送货单，是否重新查询？");
  // Where the focus goes once the lookup has run (none when empty).
  QString focusAfterLookup;
  // A preparer box that takes a row box's value after a lookup fills the
  // lines, and at no other row fill; none when empty.
  QString preparer;
  QString preparerRow;
  // Where the focus goes when the print question is answered No (left
  // where it is when empty).
  QString printDeclinedFocus;
  // Shown by a checked print command when line 1's quantity is empty; no
  // such check when empty.
  QString emptyQuantityMessage;
};

// A box that shows other boxes joined, such as the area code and the phone
// as one phone text; rebuilt at every activation and after every header
// refill.
struct JoinedBox {
  QString box;
  QStringList parts;
  QString separator;
  // Where the separators differ: the one before each part after the first.
  QStringList separators = {};
};

// Whether the own contact is the preparer: a flag kept in the settings, a
// choice pending until "保存", the two options that choose it.
struct PreparerChoice {
  QString flag;     // the flag key's holder; exactly "1" prints the contact
  QString pending;  // the choice "保存" stores into the flag
  QString printOption, noPrintOption;
  QString contact;  // the own contact, as the header shows it
  QString box;      // the preparer that prints and is stored
};

// Where a print command's stored rows take their system number (column 0).
struct SystemNumber {
  // The box the storing moment (14 digits from the clock) is written into
  // before the rows are built; empty: the clock is not read.
  QString momentBox;
  // The box whose text every row stores as its system number; empty: column
  // 0 of the stored layout.
  QString storedBox;
};

// One print command of the entry window. Every command asks, prints its page
// in one job and then stores the note in one transaction, empties the lines
// and advances the number; what differs between them is below.
struct PrintCommand {
  QString button;
  // Whether the format's checks (NoteWindow::checkBeforePrint) run first.
  bool checked = true;
  // The page it prints; the entry window's page when empty.
  PageOfCopy page;
  SystemNumber systemNumber;
  // Boxes emptied after the window's own clearing and before the number
  // advances, for this command alone (a note's sizes, say).
  QStringList alsoCleared = {};
};

struct NoteEntryDescription {
  NoteBoxes boxes;
  std::vector<HeaderSource> header;
  TotalDisplay total;
  EnterChain enterChain;
  PageOfCopy page;
  RecordPagePrint recordPage;
  std::vector<JoinedBox> joined;
  PreparerChoice preparer;  // none when its box is empty
  PrintedPhone phone;
  // Boxes outside a line whose leaving recomputes a line (0-based).
  std::vector<std::pair<QString, int>> recalcOnLeave;
  // The print commands; when empty, one: the print button, checked, the
  // entry page, the moment into boxes.systemNumber (none when that is empty)
  // and column 0 as the stored layout says.
  std::vector<PrintCommand> commands;
  // Tables the window opens at load and never reads; one that cannot be
  // opened is no reason to refuse the load.
  QStringList alsoOpened;
};

struct NoteReprintDescription {
  ReprintBoxes boxes;
  // The reprint's own goods lines, where its boxes are not the entry
  // window's; empty: the entry window's lines.
  std::vector<NoteLine> lines;
  // Refilled from the current stored row, in this order.
  std::vector<HeaderSource> header;
  // The hidden boxes the current row's line goes into: hh, pm, gg, dw, sl,
  // dj, je, bz.
  QStringList rowBoxes;
  TotalDisplay total;
  EnterChain enterChain;
  PageOfCopy page;
  RecordPagePrint recordPage;
  // Boxes rebuilt at activation.
  std::vector<JoinedBox> joined;
  // Offsets kept as millimetres: (holder, copy). The copy is made from the
  // holder when the window loads; every print sets the holder back from it.
  std::vector<std::pair<QString, QString>> millimetreCopies;
  // A found note of at most this many rows shows each line's amount as its
  // quantity times its unit price; a longer one shows the stored amounts,
  // and a note of one such row its stored amount as the total.
  int recomputedRows = 1;
  // The widths of the note grid's columns, in gridColumns' order.
  std::vector<double> gridWidths = {1200, 1200, 2295};
  // The note grid's columns (stored column, caption), one per width.
  std::vector<std::pair<QString, QString>> gridColumns = {
      {QStringLiteral("shdhm"), QStringLiteral("送货单号码")},
      {QStringLiteral("rq"), QStringLiteral("送货日期")},
      {QStringLiteral("khmc"), QStringLiteral("客户名称")}};
  // Whether choosing a row of the note grid refills the header from it.
  bool gridRowRefills = true;
  // The print commands, each with its page and whether line 1's quantity is
  // checked first (their system numbers mean nothing here: nothing is
  // stored); when empty, one: the print button, unchecked, the reprint's
  // page.
  std::vector<PrintCommand> commands;
};

struct NoteDescription {
  std::vector<NoteLine> lines;
  SettingsFile settings;
  Copies copies;
  std::vector<StoredColumn> stored;
  NoteEntryDescription entry;
  NoteReprintDescription reprint;
};

}  // namespace hd
