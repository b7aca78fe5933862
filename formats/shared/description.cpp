/*
 * Implements the shared description helpers: goods lines built from name tables, the trimmed lines
 * a reprint shows, the order of a stored row, settings key lookups and edits, shared Enter chains,
 * and the sorting of every box a window's part names into shown and kept. The sorting feeds the
 * part's lines, header, total, chains, joined boxes and pages into a Names gatherer. Each page
 * runs once per copy to learn which boxes it prints, and settled() then resolves overlaps and
 * duplicates.
 */
#include "formats/shared/description.h"

#include "common/tables.h"
#include "platform/ui/form.h"

namespace hd {

namespace {

// A settings key a format edits that its list lacks is a wrong name, as a
// control no window has is.
std::vector<SettingsKey>::iterator named(std::vector<SettingsKey>& keys, const QString& key) {
  auto it =
      std::find_if(keys.begin(), keys.end(), [&](const SettingsKey& k) { return k.key == key; });
  // The miss is logged but end() is still returned, so replace and insertAfter leave the list
  // unchanged.
  if (it == keys.end()) qCCritical(lcFormNames) << "no settings key" << key;
  return it;
}

// A null entry in a name table becomes an empty name: no such box.
QString name(const char* n) { return n ? QString::fromLatin1(n) : QString(); }

}  // namespace

std::vector<NoteLine> namedLines(const LineNames* names, int count, const QString& numeral,
                                 StoringTest test) {
  // One designator per line, so count is at most 12 and names holds count rows.
  static const char* const kDesignators[] = {"1", "2", "3", "4",  "5", "6",
                                             "7", "8", "9", "十", "A", "B"};
  std::vector<NoteLine> lines;
  for (int k = 0; k < count; ++k) {
    const LineNames& n = names[k];
    NoteLine l;
    l.button = name(n.button);
    l.tag = QStringLiteral("货单格式") + numeral + QString::fromUtf8(kDesignators[k]);
    l.hh = name(n.hh);
    l.name = name(n.name);
    l.nameHolder = name(n.nameHolder);
    l.specHolder = name(n.specHolder);
    l.spec = name(n.spec);
    l.dw = name(n.dw);
    l.sl = name(n.sl);
    l.dj = name(n.dj);
    l.je = name(n.je);
    l.bz = name(n.bz);
    l.test = test == StoringTest::QuantityThenPrice && k >= 5 ? l.dj : l.sl;
    l.pickFocus = l.sl;
    lines.push_back(l);
  }
  return lines;
}

std::vector<NoteLine> shownLines(const std::vector<NoteLine>& lines) {
  std::vector<NoteLine> shown;
  for (const NoteLine& l : lines) {
    NoteLine s;
    // Only the shown boxes and 规格 are copied; button, tag, holders, test, pickFocus and sizes stay
    // empty.
    s.hh = l.hh, s.name = l.name, s.spec = l.spec, s.dw = l.dw, s.sl = l.sl, s.dj = l.dj;
    s.je = l.je, s.bz = l.bz;
    shown.push_back(s);
  }
  return shown;
}

std::array<StoredColumn, 10> StoredLayout::numbered(const QString& prefix) {
  std::array<StoredColumn, 10> columns;
  // i + 1 makes the names run from prefix1 to prefix10.
  for (int i = 0; i < 10; ++i) columns[i] = StoredColumn::text(prefix + QString::number(i + 1));
  return columns;
}

StoredLayout::StoredLayout() : state(StoredColumn::text(kStatePrinted)) {}

QStringList StoredLayout::row(const QStringList& line,
                              const std::function<QString(const StoredColumn&)>& valueOf) const {
  QStringList values;
  // Eleven header columns, the line as given, then five more and the ten spares: 11 + 8 + 5 + 10 =
  // 34 values for an eight-value line.
  for (const StoredColumn* c : {&systemNumber, &number, &customer, &date, &address, &shch, &fkfs,
                                &lxr, &hthm, &shfs, &phone})
    values << valueOf(*c);
  values << line;
  for (const StoredColumn* c : {&cbj, &ys, &zk, &preparer, &state}) values << valueOf(*c);
  for (const StoredColumn& c : spares) values << valueOf(c);
  return values;
}

QStringList StoredLayout::boxes() const {
  QStringList names;
  // Walks row() with eight empty line values and a callback that only collects names, so the boxes
  // come in column order and fixed-text columns add nothing.
  row(QStringList(8), [&names](const StoredColumn& c) {
    if (c.fromBox) names << c.boxName << c.alsoJoined;
    return QString();
  });
  return names;
}

std::vector<HeaderSource> storedRowSources(const QStringList& rowBoxes, const QString& preparer) {
  const QStringList columns{"hh", "pm", "gg", "dw", "sl", "dj", "je", "bz"};
  std::vector<HeaderSource> sources;
  // Stops at the shorter of the eight columns and rowBoxes; an empty box is skipped but the next
  // keeps its own column: {"A", "", "B"} gives A for hh and B for gg.
  for (int i = 0; i < columns.size() && i < rowBoxes.size(); ++i)
    if (!rowBoxes[i].isEmpty())
      sources.push_back({rowBoxes[i], RecordSource::NoteLines, columns[i]});
  if (!preparer.isEmpty())
    sources.push_back({preparer, RecordSource::NoteLines, QStringLiteral("shr")});
  return sources;
}

const SettingsKey* SettingsFile::withRole(SettingsKey::Role role) const {
  for (const SettingsKey& k : keys)
    if (k.role == role) return &k;
  return nullptr;
}

const SettingsKey* SettingsFile::withKey(const QString& key) const {
  for (const SettingsKey& k : keys)
    if (k.key == key) return &k;
  return nullptr;
}

const SettingsKey* SettingsFile::withHolder(const QString& box) const {
  for (const SettingsKey& k : keys)
    if (k.holder == box) return &k;
  return nullptr;
}

void SettingsFile::replace(const QString& key, const SettingsKey& by) {
  if (auto it = named(keys, key); it != keys.end()) *it = by;
}

void SettingsFile::insertAfter(const QString& key, const std::vector<SettingsKey>& more) {
  if (auto it = named(keys, key); it != keys.end()) keys.insert(it + 1, more.begin(), more.end());
}

namespace {

// The names as they are gathered: a printed box is shown unless the
// description keeps it hidden, as the figure beside amount cells.
struct Names : BoxNames {
  // Printed boxes wait here, because a printed box that something else keeps must stay kept.
  QStringList printed;
};

// The boxes a page prints from a part, over every copy, and the boxes that
// move its items.
void addPage(Names& n, const NotePage& page, const NotePart& part, int copies) {
  // A page without items is skipped; one with items is asked once per copy, copies counted from 0.
  for (int c = 0; page.items && c < copies; ++c)
    for (const PageItem& it : page.items(part, c)) {
      n.printed << it.box;
      // The boxes that shift an item go to kept.
      n.kept << it.xShift << it.yShift;
    }
  // A record page is run against a recording service and a printer with an empty name, at zero
  // offsets; its box callback notes each box asked for and answers empty text, and the job's
  // result is dropped.
  if (page.record) {
    print::RecordingPrintService service;
    print::Printer printer(service, QString());
    page.record(
        printer, PageOffsets{},
        [&n](const QString& box) {
          n.printed << box;
          return QString();
        },
        part);
  }
}

void addPart(Names& n, const NotePart& p, int copies) {
  for (const NoteLine& l : p.lines) {
    // Boxes a format leaves empty go in too; settled() removes them.
    n.shown << l.button << l.hh << l.name << l.spec << l.width << l.height << l.dw << l.sl << l.dj
            << l.je << l.bz;
    n.kept << l.nameHolder << l.specHolder;
  }
  const HeaderBoxes& h = p.header;
  n.shown << h.title << h.number << h.customer << h.date << h.phone << h.address << h.remark
          << h.preparer;
  for (const HeaderSource& s : p.sources) n.kept << s.box << s.onlyWhen;
  const TotalDisplay& t = p.total;
  n.kept << t.total << t.digits;
  // The cells show the total; the figure beside them is hidden.
  (t.style == TotalDisplay::AmountCells ? n.kept : n.shown) << t.figure;
  n.shown << t.capitals << t.cells;
  for (const auto& [from, to] : p.enterChain) n.shown << from << to;
  for (const JoinedBox& j : p.joined) {
    n.shown << j.box;
    n.kept << j.parts;
  }
  addPage(n, p.page, p, copies);
  // Each command's button is shown, its moment, stored and cleared boxes are kept, and its own
  // page is walked as well; an empty page adds nothing.
  for (const PrintCommand& c : p.commands) {
    n.shown << c.button;
    n.kept << c.systemNumber.momentBox << c.systemNumber.storedBox << c.alsoCleared;
    addPage(n, c.page, p, copies);
  }
}

void addPrintedKeys(Names& n, const SettingsFile& s) {
  for (const SettingsKey& k : s.keys) n.kept << k.holder;
  for (const PrintedKey& k : s.printed) n.shown << k.box;
}

BoxNames settled(Names n) {
  // A printed box is shown only if nothing keeps it.
  for (const QString& box : n.printed)
    if (!n.kept.contains(box)) n.shown << box;
  // Empty names stand for missing boxes, so they are removed before the duplicates are.
  n.shown.removeAll(QString());
  n.shown.removeDuplicates();
  n.kept.removeAll(QString());
  n.kept.removeDuplicates();
  // Shown then wins: a box both shown and kept is removed from kept, so no name ends up in both
  // lists.
  n.kept.removeIf([&n](const QString& box) { return n.shown.contains(box); });
  return n;
}

}  // namespace

BoxNames entryBoxNames(const NoteDescription& d) {
  Names n;
  const NoteEntryDescription& e = d.entry;
  addPart(n, e, d.copies.count);
  const EntryControls& c = e.controls;
  n.shown << c.searchBox << c.initialsButton << c.nameButton << c.resetButton << c.printButton
          << c.exitButton << c.clearPricesButton << c.activationFocus << c.initialsGiveUpFocus;
  n.kept << c.lastNumber << c.systemNumber << c.proposal << c.advanced << c.cleared;
  for (const auto& [box, line] : e.recalcOnLeave) n.shown << box;
  const SettingsFile& s = d.settings;
  addPrintedKeys(n, s);
  n.shown << s.modifyButton << s.saveButton << s.lockable;
  for (const auto& [option, value] : s.flagChoices) n.shown << option;
  // An editor that options fill is the choice kept until "保存".
  for (const SettingsKey& k : s.keys)
    (k.role == SettingsKey::PreparerFlag || k.role == SettingsKey::PhoneChoice ? n.kept : n.shown)
        << k.editor;
  const PreparerChoice& p = e.preparer;
  n.shown << p.printOption << p.noPrintOption << p.box;
  n.kept << p.flag << p.pending << p.contact;
  const PrintedPhone& phone = e.phone;
  n.shown << phone.box << phone.phoneOption << phone.mobileOption;
  n.kept << phone.areaCode << phone.phone << phone.mobile;
  // Boxes the stored columns read are kept unless something shows them.
  n.kept << d.stored.boxes();
  return settled(std::move(n));
}

BoxNames reprintBoxNames(const NoteDescription& d) {
  Names n;
  const NoteReprintDescription& r = d.reprint;
  addPart(n, r, d.copies.count);
  const ReprintControls& c = r.controls;
  n.shown << c.searchBox << c.findButton << c.resetButton << c.printButton << c.exitButton
          << c.focusAfterLookup << c.printDeclinedFocus;
  // The row boxes only receive the current row's line, so they are kept.
  n.kept << c.count << c.preparerRow << r.rowBoxes;
  for (const auto& [holder, copy] : r.millimetreCopies) n.kept << holder << copy;
  addPrintedKeys(n, d.settings);
  return settled(std::move(n));
}

EnterChain pickerLinesChain(const std::vector<NoteLine>& lines, const QString& afterLast) {
  EnterChain chain;
  for (int k = 0; k < int(lines.size()); ++k) {
    const NoteLine& l = lines[k];
    const bool last = k + 1 == int(lines.size());
    chain.push_back({l.hh, l.button});
    chain.push_back({l.name, l.dw});
    chain.push_back({l.dw, l.sl});
    chain.push_back({l.sl, l.dj});
    chain.push_back({l.dj, last ? afterLast : lines[k + 1].button});
  }
  return chain;
}

EnterChain remarkToNextLineChain(const std::vector<NoteLine>& lines, const QString& afterLast) {
  EnterChain chain;
  for (int k = 0; k < int(lines.size()); ++k) {
    const bool last = k + 1 == int(lines.size());
    chain.push_back({lines[k].bz, last ? afterLast : lines[k + 1].hh});
  }
  return chain;
}

}  // namespace hd
