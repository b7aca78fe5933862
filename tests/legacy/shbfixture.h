#pragma once
// A program folder whose old note table `shb` holds a few notes: both
// states, dates on the ends of March 2024 and outside it, a name with an
// apostrophe, and number texts that contain one another.
#include <memory>

#include "common/settings/layoutsettings.h"
#include "common/tables.h"
#include "legacy/oldnote.h"
#include "platform/db/database.h"
#include "tests/search/hdxgfixture.h"

namespace hd::test::legacy {

// Note 12: every column has its own value, and the stored amounts, total
// and capitals disagree with one another.
inline QList<QPair<QString, QVariant>> fullNote() {
  QList<QPair<QString, QVariant>> v{
      {"khmc", "华南公司"}, {"dz", "广州市天河路1号"}, {"shdhm", "12"}, {"rq", "2024-03-01"}};
  for (int k = 1; k <= 7; ++k) {
    const QString n = QString::number(k);
    v += {{"hh" + n, "H" + n},   {"pmgg" + n, "螺丝M" + n}, {"dw" + n, "个" + n},
          {"sl" + n, "2" + n},   {"dj" + n, "1.5" + n},     {"je" + n, "9" + n},
          {"bz" + n, "备注" + n}};
  }
  v += {{"jedx", "壹佰元整"}, {"hj", "1234.5"},  {"ly1", "留言一"},       {"ly2", "留言二"},
        {"ly3", "留言三"},    {"shrqm", "李四"}, {"shdzt", kStatePrinted}};
  return v;
}

struct ShbFixture : hdxg::StoredLinesFixture {
  ShbFixture() {
    // dz stays NULL in the first note.
    add({{"khmc", "O'Brien Ltd"},
         {"shdhm", "112"},
         {"rq", "2024/3/31"},
         {"hj", "50"},
         {"shdzt", kStatePrinted}});
    add(fullNote());
    add({{"khmc", "华北公司"}, {"shdhm", "120"}, {"rq", "2024-03-15"}, {"shdzt", kStateVoided}});
    add({{"khmc", "华南公司"}, {"shdhm", "7"}, {"rq", "2024-04-01"}, {"shdzt", kStatePrinted}});
    add({{"khmc", "东方公司"}, {"shdhm", "8"}, {"rq", "2024-03-10"}, {"shdzt", kStatePrinted}});
  }

  void add(const QList<QPair<QString, QVariant>>& values) {
    QStringList columns, marks;
    db::Params params;
    for (const auto& [c, v] : values) {
      columns << c;
      marks << "?";
      params << v;
    }
    db->exec("insert into shb(" + columns.join(',') + ") values(" + marks.join(',') + ")", params);
  }
  void writeSettings(const QString& key, const QString& value) {
    ASSERT_TRUE(writeLayoutKey(t.context().folder(), kOldNoteSettings, key, value));
  }
  // Every row of shb, all columns, in table order.
  QStringList shbTable() {
    QStringList out;
    for (const db::Row& r : db->query("select * from shb order by rowid"))
      out << r.values.join('|');
    return out;
  }
};

}  // namespace hd::test::legacy
