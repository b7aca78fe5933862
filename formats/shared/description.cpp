#include "formats/shared/description.h"

#include <QLoggingCategory>

#include "common/tables.h"

namespace hd {

namespace {

// A settings key a format edits that its list lacks is a wrong name, as a
// control no window has is.
Q_LOGGING_CATEGORY(lcNames, "hd.form.names")

std::vector<SettingsKey>::iterator named(std::vector<SettingsKey>& keys, const QString& key) {
  auto it =
      std::find_if(keys.begin(), keys.end(), [&](const SettingsKey& k) { return k.key == key; });
  if (it == keys.end()) qCCritical(lcNames) << "no settings key" << key;
  return it;
}

QString name(const char* n) { return n ? QString::fromLatin1(n) : QString(); }

}  // namespace

std::vector<NoteLine> namedLines(const LineNames* names, int count, const QString& numeral,
                                 StoringTest test) {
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
    s.hh = l.hh, s.name = l.name, s.spec = l.spec, s.dw = l.dw, s.sl = l.sl, s.dj = l.dj;
    s.je = l.je, s.bz = l.bz;
    shown.push_back(s);
  }
  return shown;
}

std::array<StoredColumn, 10> StoredLayout::numbered(const QString& prefix) {
  std::array<StoredColumn, 10> columns;
  for (int i = 0; i < 10; ++i) columns[i] = StoredColumn::text(prefix + QString::number(i + 1));
  return columns;
}

StoredLayout::StoredLayout() : state(StoredColumn::text(kStatePrinted)) {}

QStringList StoredLayout::row(const QStringList& line,
                              const std::function<QString(const StoredColumn&)>& valueOf) const {
  QStringList values;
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
  row(QStringList(8), [&names](const StoredColumn& c) {
    if (c.fromBox) names << c.boxName << c.alsoJoined;
    return QString();
  });
  return names;
}

std::vector<HeaderSource> storedRowSources(const QStringList& rowBoxes, const QString& preparer) {
  const QStringList columns{"hh", "pm", "gg", "dw", "sl", "dj", "je", "bz"};
  std::vector<HeaderSource> sources;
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

void SettingsFile::replace(const QString& key, const SettingsKey& by) {
  if (auto it = named(keys, key); it != keys.end()) *it = by;
}

void SettingsFile::insertAfter(const QString& key, const std::vector<SettingsKey>& more) {
  if (auto it = named(keys, key); it != keys.end()) keys.insert(it + 1, more.begin(), more.end());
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
