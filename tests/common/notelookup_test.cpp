#include "common/notelookup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/dialogs.h"
#include "tests/support/notedatabase.h"

namespace hd {
namespace {

// Note lines written by this program's connection, and the same file
// written with the standard sqlite3 tool.
struct NoteLookupTest : ::testing::Test, test::NoteDatabase {
  void store(const QVariant& number) {
    db->exec(QStringLiteral("insert into shdmx(shdhm, shdxtbh) values (?, ?)"),
             {number, QStringLiteral("line%1").arg(++lines)});
  }
  // The rows a lookup by number finds now, and the rows the plain test
  // val(shdhm) = n finds by reading every line, as lookups always did.
  QStringList found(double n) {
    db::RecordSet rs(*db, QStringLiteral("shdmx"), noteNumberFilter(), noteNumberParams(n));
    QStringList out;
    for (; !rs.eof(); rs.moveNext()) out << rs.field(QStringLiteral("shdhm"));
    return out;
  }
  QStringList foundByScan(double n) {
    QStringList out;
    for (const db::Row& r : db->query(
             QStringLiteral("select shdhm from shdmx where val(shdhm) = ? order by rowid"), {n}))
      out << r.values.value(0);
    return out;
  }
  int lines = 0;
};

TEST_F(NoteLookupTest, FindsTheSameLinesAsReadingEveryNumber) {
  const QVariantList stored{
      " 1 2",
      "012",
      "12.0",
      "12abc",
      "&HC",
      "1e1",
      "12",
      "0012",
      "12 ",
      "\t12",
      "1\n2",
      "1 2.0",
      "+12",
      "12e0",
      "120e-1",
      "&O14",
      "&h0c",
      "1.2e1",
      "-12",
      "12.5",
      "\r12",
      "１２",
      "A12",
      "",
      QVariant(),
      "0",
      "00",
      ".5",
      "10",
      "1e",
      "1e+",
      "123456789012345",
      "1234567890123456",
      "12345678901234567890",
      "9007199254740993",
      "1E+15",
      "x",
  };
  for (const QVariant& v : stored) store(v);
  // A row whose number the tool stores as a number keeps TEXT affinity.
  store(12);

  const QStringList twelve{" 1 2", "012",    "12.0", "12abc", "&HC",   "12",
                           "0012", "12 ",    "\t12", "1\n2",  "1 2.0", "+12",
                           "12e0", "120e-1", "&O14", "&h0c",  "1.2e1", "１２", "12"};
  EXPECT_EQ(found(12), twelve);
  EXPECT_EQ(found(10), (QStringList{"1e1", "10"}));
  for (double n : {12.0, 10.0, 0.0, 1.0, 0.5, 12.5, -12.0, 123456789012345.0, 1234567890123456.0,
                   12345678901234567890.0, 9007199254740992.0, 1e15}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(found(n), foundByScan(n));
  }
}

TEST_F(NoteLookupTest, TheRowsOfANumberAreToldApartIntoTheNotesStored) {
  const char* rows[][4] = {
      // shdhm, shdxtbh, khmc, rq
      {"21", "20270301080000", "示例客户", "2027-3-1"},
      {"21", "20270301080000", "示例客户", "2027-3-1"},
      {"5", "20270302080000", "示例客户", "2027-3-2"},
      {"021", "20270305090000", "乙方公司", "2027-3-5"},
      // Stored under the number in place of the moment: the customer and
      // date tell two such notes apart.
      {"21", "21", "丙公司", "2027-3-6"},
      {"21", "21", "丙公司", "2027-3-6"},
      {"21", "21", "丁公司", "2027-3-6"},
  };
  for (const auto& r : rows)
    db->exec(QStringLiteral("insert into shdmx(shdhm, shdxtbh, khmc, rq) values (?, ?, ?, ?)"),
             {r[0], r[1], r[2], r[3]});
  const std::vector<StoredNote> notes = storedNotes(*db, 21);
  QStringList got;
  for (const StoredNote& n : notes) {
    QStringList ids;
    for (qint64 id : n.rowids) ids << QString::number(id);
    got << QStringLiteral("%1 %2 %3 %4: %5")
               .arg(n.number, n.systemNumber, n.customer, n.date, ids.join(','));
  }
  // The one stored last at the back.
  EXPECT_EQ(got, (QStringList{"21 20270301080000 示例客户 2027-3-1: 1,2",
                              "021 20270305090000 乙方公司 2027-3-5: 4",
                              "21 21 丙公司 2027-3-6: 5,6", "21 21 丁公司 2027-3-6: 7"}));
  EXPECT_EQ(storedNoteOf(*db, 6).rowids, (std::vector<qint64>{5, 6}));
  EXPECT_EQ(storedNoteOf(*db, 3).rowids, (std::vector<qint64>{3}));
  EXPECT_TRUE(storedNoteOf(*db, 99).rowids.empty());
  EXPECT_TRUE(storedNotes(*db, 22).empty());
}

TEST_F(NoteLookupTest, ReachesTheLinesThroughTheIndex) {
  const auto plan = db->query(
      QStringLiteral("explain query plan select rowid from shdmx where ") + noteNumberFilter(),
      noteNumberParams(12));
  QStringList steps;
  for (const db::Row& r : plan) steps << r.values.last();
  EXPECT_TRUE(steps.filter(QStringLiteral("shdmx_hm_key")).size() == 2)
      << steps.join('\n').toStdString();
  EXPECT_TRUE(steps.filter(QStringLiteral("SCAN shdmx")).isEmpty())
      << steps.join('\n').toStdString();
}

TEST_F(NoteLookupTest, ALineWrittenByTheSqliteToolIsFound) {
  store(QStringLiteral("7"));
  QString error;
  if (!sqliteTool(QStringLiteral("insert into shdmx(shdhm, rq) values (' 0 7', '2027-3-2');"
                                 "insert into shdmx(shdhm) values ('007');"),
                  &error))
    GTEST_SKIP() << "no sqlite3 tool";
  // The indexes use nothing but the engine's own functions.
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  EXPECT_EQ(found(7), (QStringList{"7", " 0 7", "007"}));
}

TEST_F(NoteLookupTest, AnIndexChangedOrDroppedElsewhereIsRebuilt) {
  for (const char* n : {"5", " 5", "05"}) store(QString::fromLatin1(n));
  if (!sqliteTool(QStringLiteral("drop index shdmx_hm_key;"
                                 "create index shdmx_hm_key on shdmx(shdxtbh);"
                                 "drop index shdmx_rq_key;"
                                 "drop index shdmx_kh_key;"
                                 "create index shdmx_kh_key on shdmx(khmc);")))
    GTEST_SKIP() << "no sqlite3 tool";
  EXPECT_FALSE(customerLookupReady(*db));
  ensureNoteLookup(*db);
  EXPECT_EQ(
      db->scalar(QStringLiteral("select count(*) from sqlite_master where type = 'index'"
                                " and name in ('shdmx_hm_key', 'shdmx_rq_key', 'shdmx_kh_key')"
                                " and sql like '%CASE WHEN%'")),
      QStringLiteral("3"));
  EXPECT_TRUE(customerLookupReady(*db));
  EXPECT_EQ(found(5), (QStringList{"5", " 5", "05"}));
  // Indexes in step are left as they are: no rebuild on every opening.
  const QString schemaVersion = QStringLiteral("PRAGMA schema_version");
  const QString before = db->scalar(schemaVersion);
  store(QStringLiteral("5"));
  ensureNoteLookup(*db);
  EXPECT_EQ(db->scalar(schemaVersion), before);
}

TEST_F(NoteLookupTest, AFileThatCannotBeWrittenIsLookedUpWithoutTheIndex) {
  db->exec(QStringLiteral("drop index shdmx_hm_key"));
  store(QStringLiteral("3"));
  store(QStringLiteral(" 3"));
  db->exec(QStringLiteral("PRAGMA query_only = ON"));
  ensureNoteLookup(*db);  // cannot write: says nothing, changes nothing
  EXPECT_EQ(
      db->scalar(QStringLiteral("select count(*) from sqlite_master where name = 'shdmx_hm_key'")),
      QStringLiteral("0"));
  EXPECT_EQ(found(3), (QStringList{"3", " 3"}));
}

TEST_F(NoteLookupTest, TheBarFollowsTheBuildOfTheIndexesToItsEnd) {
  // More lines than the estimate samples, of every kind of number and date.
  db->exec(
      "with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) "
      "insert into shdmx (shdhm, rq) select case i % 3 when 0 then i when 1 then 'A' || i "
      "else '' end, case i % 2 when 0 then '2027-3-' || (i % 28 + 1) else '' end from n");
  db->exec(
      QStringLiteral("drop index shdmx_hm_key; drop index shdmx_rq_key; drop index shdmx_kh_key"));
  ScriptedDialogs dialogs;
  ensureNoteLookup(*db, dialogs.showProgress(nullptr, {kBuildingNoteLookup}).get());
  EXPECT_TRUE(noteLookupInPlace(*db));
  const ScriptedDialogs::ProgressShown& box = dialogs.progressShown().front();
  const std::vector<qint64>& steps = box.steps;
  ASSERT_GT(steps.size(), 10u);
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
  EXPECT_EQ(steps.back(), box.total);
  // The estimate is close: the bar does not stand still and then jump to
  // the end, in neither index.
  qint64 largestJump = 0;
  for (size_t i = 1; i < steps.size(); ++i)
    largestJump = std::max(largestJump, steps[i] - steps[i - 1]);
  EXPECT_LT(largestJump, box.total / 10);
}

}  // namespace
}  // namespace hd
