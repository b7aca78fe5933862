#include "formats/shared/description.h"

#include "common/tables.h"

namespace hd {

std::vector<StoredColumn> commonStoredLayout(const StoredBoxes& b) {
  std::vector<StoredColumn> c{
      StoredColumn::box(b.systemNumber), StoredColumn::box(b.number), StoredColumn::box(b.customer),
      StoredColumn::box(b.date),         StoredColumn::text("无"),    StoredColumn::text("shch"),
      StoredColumn::text("fkfs"),        StoredColumn::text("lxr"),   StoredColumn::text("hthm"),
      StoredColumn::text("shfs"),        StoredColumn::text("lxdh"),
  };
  for (int i = 11; i <= 18; ++i) c.push_back({});  // the line's own values
  for (const char* t : {"cbj", "ys", "zk"}) c.push_back(StoredColumn::text(t));
  c.push_back(StoredColumn::box(b.preparer));
  c.push_back(StoredColumn::text(kStatePrinted));
  for (int i = 1; i <= 10; ++i) c.push_back(StoredColumn::text(QStringLiteral("by%1").arg(i)));
  return c;
}

std::vector<HeaderSource> storedRowSources(const QStringList& rowBoxes, const QString& preparer) {
  const QStringList columns{"hh", "pm", "gg", "dw", "sl", "dj", "je", "bz"};
  std::vector<HeaderSource> sources;
  for (int i = 0; i < columns.size() && i < rowBoxes.size(); ++i)
    sources.push_back({rowBoxes[i], RecordSource::NoteLines, columns[i]});
  sources.push_back({preparer, RecordSource::NoteLines, QStringLiteral("shr")});
  return sources;
}

const SettingsKey* SettingsFile::withRole(SettingsKey::Role role) const {
  for (const SettingsKey& k : keys)
    if (k.role == role) return &k;
  return nullptr;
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

const SettingsKey* SettingsFile::withKey(const QString& key) const {
  for (const SettingsKey& k : keys)
    if (k.key == key) return &k;
  return nullptr;
}

}  // namespace hd
