#pragma once
// A note format as tables that its entry window and its reprint window both
// read. Each window has its part: its goods lines and header boxes by role,
// where the header takes its values, how the total is shown, where Enter
// goes, the boxes it joins and what its print commands print. The format as
// a whole has its settings file, its copies per sheet and how a note is
// stored.
//
// A box name left empty means the window has no such box. Nothing here
// names a box: the builders of the shared shapes (the grid note, the
// twelve-line note, the five-line reprint, the margin legend, the windows'
// fixed controls) set the boxes of what they build, and a format states the
// rest by name.
#include <QString>
#include <QStringList>
#include <array>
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

// Where the line's boxes stand in a table of names, one row per line.
struct LineNames {
  const char *button, *hh, *name, *nameHolder, *specHolder, *spec, *dw, *sl, *dj, *je, *bz;
};
// Which box decides whether a line is stored.
enum class StoringTest {
  Quantity,
  // The quantity on lines 1 to 5, the unit price from line 6 on.
  QuantityThenPrice,
};
// The goods lines of a table of names, their picker tags the format's
// numeral and the line's designator ("一" gives "货单格式一1" … "货单格式一十"),
// a pick leading to the quantity. A null name is no such box.
std::vector<NoteLine> namedLines(const LineNames* names, int count, const QString& numeral,
                                 StoringTest test);
// The boxes of lines a reprint shows: each line's shown boxes and 规格,
// without its picker, holders and storing test.
std::vector<NoteLine> shownLines(const std::vector<NoteLine>& lines);

// Where a stored column's value comes from: a box of the window or a fixed
// text.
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

// Where each of the 34 stored columns takes its value, by column. The
// placeholders hold their own column's name unless a format stores
// something there; the line's eight columns (hh … bz) come from the line
// being stored.
struct StoredLayout {
  StoredColumn systemNumber;  // shdxtbh
  StoredColumn number;        // shdhm
  StoredColumn customer;      // khmc
  StoredColumn date;          // rq
  StoredColumn address;       // dz
  StoredColumn shch = StoredColumn::text(QStringLiteral("shch"));
  StoredColumn fkfs = StoredColumn::text(QStringLiteral("fkfs"));
  StoredColumn lxr = StoredColumn::text(QStringLiteral("lxr"));
  StoredColumn hthm = StoredColumn::text(QStringLiteral("hthm"));
  StoredColumn shfs = StoredColumn::text(QStringLiteral("shfs"));
  StoredColumn phone = StoredColumn::text(QStringLiteral("lxdh"));  // lxdh
  StoredColumn cbj = StoredColumn::text(QStringLiteral("cbj"));
  StoredColumn ys = StoredColumn::text(QStringLiteral("ys"));
  StoredColumn zk = StoredColumn::text(QStringLiteral("zk"));
  StoredColumn preparer;                                                 // shr
  StoredColumn state;                                                    // shdzt: printed
  std::array<StoredColumn, 10> spares = numbered(QStringLiteral("by"));  // by1 … by10

  // Fixed texts named prefix1 … prefix10.
  static std::array<StoredColumn, 10> numbered(const QString& prefix);
  StoredLayout();
  // The 34 values of a row in column order: each column's value, and the
  // line's eight values in their place.
  QStringList row(const QStringList& line,
                  const std::function<QString(const StoredColumn&)>& valueOf) const;
  // Every box the columns read.
  QStringList boxes() const;
};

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
// sl, dj, je, bz, in rowBoxes' order; an empty box takes nothing) and its
// preparer (shr; none when empty).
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
  // For a key that moves or sizes printed items on its own: how a question
  // about the paper names it ("数量一栏的左右位置").
  QString name = {};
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
  // In the order the file is read and written.
  std::vector<SettingsKey> keys;
  QString modifyButton, saveButton;
  std::vector<PrintedKey> printed;
  const SettingsKey* withRole(SettingsKey::Role role) const;
  const SettingsKey* withKey(const QString& key) const;
  const SettingsKey* withHolder(const QString& box) const;
  // The key named like `by` takes its place; more keys go in after the named
  // one. A key the list lacks is an error, reported like a missing control.
  void replace(const QString& key, const SettingsKey& by);
  void insertAfter(const QString& key, const std::vector<SettingsKey>& more);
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
  QString total;
  QString figure;  // none: the total itself shows and prints as the figure
  QString capitals;
  Style style = FigureFollows;
  QStringList cells = {};  // AmountCells: the eight cells, left to right
  QString digits = {};     // AmountCells: the hidden spelled digits

  // The box a page prints the total in figures from.
  const QString& printedFigure() const { return figure.isEmpty() ? total : figure; }
};

// The boxes of a note's header and foot by what they hold, as a window
// shows them and its pages print them.
struct HeaderBoxes {
  QString title;  // the own company's name
  QString number;
  QString customer;
  QString date;
  QString phone;    // the customer's phone, where the note prints it
  QString address;  // the customer's address, where the note prints it
  // Refilled from the settings' remark at every activation.
  QString remark;
  QString preparer;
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

using EnterChain = std::vector<std::pair<QString, QString>>;

// Enter through goods lines with picker buttons: item number to the line's
// button; name, unit, quantity and unit price one to the next; the unit
// price to the next line's button, the last line's to afterLast.
EnterChain pickerLinesChain(const std::vector<NoteLine>& lines, const QString& afterLast);
// Enter from each line's remark to the next line's item number, the last
// line's to afterLast.
EnterChain remarkToNextLineChain(const std::vector<NoteLine>& lines, const QString& afterLast);

struct NotePart;

// What a print command prints, built from the window's part as it prints,
// so that it reads the boxes that part names and no others.
struct NotePage {
  // The rules and texts of each copy of the sheet (from 0).
  std::function<std::vector<PageItem>(const NotePart& part, int copy)> items;
  // Or a page printed as one operation on a record of its own: it fills the
  // record from the window's boxes through boxText, draws the whole page at
  // the offsets and ends the job.
  std::function<print::JobResult(print::Printer&, const PageOffsets&, const BoxText& boxText,
                                 const NotePart& part)>
      record = {};
  explicit operator bool() const { return items || record; }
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

// One print command. An entry window's command asks, prints its page in one
// job and then stores the note in one transaction, empties the lines and
// advances the number; a reprint's prints and stores nothing.
struct PrintCommand {
  QString button;
  // Whether line 1's quantity is checked first (where the window names a
  // message for it).
  bool checked = true;
  // The page it prints; the part's page when empty.
  NotePage page;
  SystemNumber systemNumber;
  // Boxes emptied after the window's own clearing and before the number
  // advances, for this command alone (a note's sizes, say).
  QStringList alsoCleared = {};
};

// What a window of the format reads of the description: the entry window
// and the reprint each have one.
struct NotePart {
  std::vector<NoteLine> lines;
  HeaderBoxes header;
  // Refilled from the record sets, in this order.
  std::vector<HeaderSource> sources;
  TotalDisplay total;
  EnterChain enterChain;
  std::vector<JoinedBox> joined;
  // What the print button prints.
  NotePage page;
  // The print commands; when empty, one: the print button with the part's
  // page (see the windows' controls).
  std::vector<PrintCommand> commands;
  // Whether a changed quantity or unit price recomputes its line's amount
  // and the total; without, the page prints the boxes as they stand.
  bool lineArithmetic = true;
};

// The fixed controls of the entry window.
struct EntryControls {
  QString searchBox, initialsButton, nameButton, resetButton, printButton, exitButton;
  // The last stored note's number, from which the next one is proposed.
  QString lastNumber;
  // Where the default print command writes the storing moment (none when
  // empty).
  QString systemNumber;
  QString printTitle;       // title of the print questions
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
  // Shown by a checked print command when line 1's quantity is empty; no
  // such check when empty.
  QString emptyQuantityMessage;
};

// The fixed controls of the reprint window.
struct ReprintControls {
  QString searchBox, findButton;
  // Empties the number box and refills the header from the current row,
  // leaving the lines as they are; none when empty.
  QString resetButton;
  QString printButton, exitButton;
  QString count;  // the number of rows the lookup found
  QString notFoundTitle;
  QString printTitle;  // title of the print question
  // Said when the typed number is empty or not a number as a whole.
  QString notANumberMessage;
  QString notFoundQuestion;
  // Where the focus goes once the lookup has run (none when empty).
  QString focusAfterLookup;
  // A row box whose value the preparer takes after a lookup fills the
  // lines, and at no other row fill; none when empty.
  QString preparerRow;
  // Where the focus goes when the print question is answered No (left
  // where it is when empty).
  QString printDeclinedFocus;
  // Shown by a checked print command when line 1's quantity is empty; no
  // such check when empty.
  QString emptyQuantityMessage;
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

struct NoteEntryDescription : NotePart {
  EntryControls controls;
  PreparerChoice preparer;  // none when its box is empty
  PrintedPhone phone;
  // Boxes outside a line whose leaving recomputes a line (0-based), as
  // leaving its own quantity or price box does: once either was changed.
  std::vector<std::pair<QString, int>> recalcOnLeave;
  // Tables the window opens at load and never reads; one that cannot be
  // opened is no reason to refuse the load.
  QStringList alsoOpened;
};

struct NoteReprintDescription : NotePart {
  ReprintControls controls;
  // The hidden boxes the current row's line goes into: hh, pm, gg, dw, sl,
  // dj, je, bz (an empty one: the line has no such box).
  QStringList rowBoxes;
  // Offsets kept as millimetres: (holder, copy). The copy is made from the
  // holder when the window loads; every print sets the holder back from it.
  std::vector<std::pair<QString, QString>> millimetreCopies;
  // A found note of at most this many rows shows each line's amount as its
  // quantity times its unit price; a longer one shows the stored amounts,
  // and a note of one such row its stored amount as the total.
  int recomputedRows = 1;
  // The note grid's columns (stored column, caption) and their widths.
  std::vector<std::pair<QString, QString>> gridColumns;
  std::vector<double> gridWidths;
};

struct NoteDescription {
  SettingsFile settings;
  Copies copies;
  StoredLayout stored;
  NoteEntryDescription entry;
  NoteReprintDescription reprint;
};

// Every box a window's part of the description names: those the window
// shows, which its layout lays out (some of them hidden), and those that
// keep its state, which the window adds hidden where its layout does not
// lay them out. Each name once; none in both.
struct BoxNames {
  QStringList shown, kept;
};
BoxNames entryBoxNames(const NoteDescription& d);
BoxNames reprintBoxNames(const NoteDescription& d);

}  // namespace hd
