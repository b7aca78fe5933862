#include "search/statsrows.h"

#include <gtest/gtest.h>

#include "platform/text/numbers.h"
#include "tests/support/notedatabase.h"

namespace hd {
namespace {

struct StatsRowsTest : ::testing::Test, test::NoteDatabase {
  void store(const QVariant& date, const QString& amount = QStringLiteral("1"),
             const QString& state = kStatePrinted) {
    db->exec(QStringLiteral(
                 "insert into shdmx(rq, je, khmc, pm, shdzt) values (?, ?, '客户', '品名', ?)"),
             {date, amount, state});
  }
  static QList<qint64> kept(const StatsTotals& t) {
    QList<qint64> ids;
    for (qint64 i = 0; i < t.rows->size(); ++i) ids << (*t.rows)[i];
    return ids;
  }
  // The lines the statistics found by reading every line, as they always did.
  QList<qint64> foundByScan(const QDate& from, const QDate& to, const QString& company = {},
                            const QString& product = {}) {
    QList<qint64> ids;
    for (const db::Row& r : db->query(
             QStringLiteral("select rowid from shdmx where shdzt = ? and khmc like '%' || ? || '%'"
                            " and pm like '%' || ? || '%' and textdate(rq) between ? and ?"
                            " order by rowid"),
             {kStatePrinted, company, product, from.toString(Qt::ISODate),
              to.toString(Qt::ISODate)}))
      ids << r.values.value(0).toLongLong();
    return ids;
  }
};

TEST_F(StatsRowsTest, DatesInEveryAcceptedFormFallInsideAndOutsideRangesAsBefore) {
  const QVariantList dates{
      "2027-3-2",         "2027-03-02",    "2027/3/2",
      "2027.3.2",         "2027年3月2日",  "2027-3-2 10:11:12",
      "2027/03/02T10:11", " 2027-3-2",     "\t2027-3-2",
      "2027-3-2 ",        "2027-3-2  ",    "27-3-2",
      "0027-3-2",         "2027-2-28",     "2027-2-30",
      "2027-3-31",        "2027-4-1",      "2026-12-31",
      "2027-1-1",         "2027-12-31",    "2027-3/2",
      "2027-3-2x",        "20270302",      "2027-3-",
      "2027-013-02",      "12027-3-2",     "",
      QVariant(),         "abc",           "2027年12月1日",
      "2027/12/01 23:59", "2027-3-2 8:00",
  };
  for (const QVariant& d : dates) store(d);
  store(QStringLiteral("2027-3-2"), QStringLiteral("1"), kStateVoided);
  db->exec(
      QStringLiteral("insert into shdmx(rq, je, pm, shdzt) values ('2027-3-2', '1', '品名', ?)"),
      {kStatePrinted});  // no customer: no pattern matches it
  db->exec(QStringLiteral("insert into shdmx(rq, je, khmc, pm, shdzt)"
                          " values ('2027-3-2', '1', '别家', '品名', ?)"),
           {kStatePrinted});

  const QList<std::pair<QDate, QDate>> ranges{
      {{2027, 3, 1}, {2027, 3, 31}},  {{2027, 3, 2}, {2027, 3, 2}},
      {{2027, 3, 3}, {2027, 4, 30}},  {{2026, 12, 1}, {2027, 3, 1}},
      {{2027, 2, 15}, {2027, 3, 5}},  {{2026, 12, 31}, {2027, 1, 1}},
      {{2027, 1, 1}, {2027, 12, 31}}, {{27, 1, 1}, {27, 12, 31}},
      {{2027, 4, 1}, {2027, 3, 1}},   {{2027, 12, 1}, {2028, 1, 31}},
      {{1900, 1, 1}, {9999, 12, 31}},
  };
  for (const auto& [from, to] : ranges) {
    SCOPED_TRACE(from.toString(Qt::ISODate).toStdString() + " .. " +
                 to.toString(Qt::ISODate).toStdString());
    const StatsTotals t = keepStatisticsResult(*db, {QString(), QString(), from, to});
    const QList<qint64> expected = foundByScan(from, to);
    EXPECT_EQ(kept(t), expected);
    EXPECT_EQ(t.count, expected.size());
    EXPECT_EQ(t.lastRowid, expected.isEmpty() ? 0 : expected.last());
    for (const auto& [company, product] :
         {std::pair{QStringLiteral("客"), QString()}, std::pair{QString(), QStringLiteral("品")},
          std::pair{QStringLiteral("别"), QStringLiteral("名")}}) {
      EXPECT_EQ(kept(keepStatisticsResult(*db, {company, product, from, to})),
                foundByScan(from, to, company, product));
    }
  }
  // The day itself in each form, and nothing that is no date.
  EXPECT_EQ(
      kept(keepStatisticsResult(*db, {QString(), QString(), QDate(2027, 3, 2), QDate(2027, 3, 2)})),
      (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 32, 35}));
}

// Months whose lines lie in stretches of the table far apart, between
// lines of other months, some of them close by and some a few among many,
// and lines without a month key: a year, a month and a day find what
// reading every line finds.
TEST_F(StatsRowsTest, LinesOfAMonthAmongOtherMonthsAreFoundStretchByStretch) {
  db->exec(QStringLiteral(
               "with recursive c(x) as (select 0 union all select x + 1 from c where x < 59999)"
               " insert into shdmx(rq, je, khmc, pm, shdzt) select"
               " case when x % 997 = 0 then '2027-3-9'"
               "      when x % 1499 = 0 then ' 2027-3-9'"
               "      when x % 2003 = 0 then '2027-3-9x'"
               "      else printf('%d-%d-%d', 2026 + x / 7000 % 2, 1 + x / 1000 % 12, 1 + x % 28)"
               " end, x % 7 + 0.5, '客户', '品名', ?1 from c"),
           {kStatePrinted});
  for (const auto& [from, to] : {std::pair{QDate(2027, 1, 1), QDate(2027, 12, 31)},
                                 {QDate(2027, 3, 1), QDate(2027, 3, 31)},
                                 {QDate(2027, 3, 9), QDate(2027, 3, 9)},
                                 {QDate(2026, 11, 5), QDate(2027, 2, 3)}}) {
    SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
    const StatsTotals t = keepStatisticsResult(*db, {QString(), QString(), from, to});
    const QList<qint64> expected = foundByScan(from, to);
    EXPECT_GT(expected.size(), 10);
    EXPECT_EQ(kept(t), expected);
    EXPECT_EQ(t.total,
              db->scalar(QStringLiteral("select linetotal(je) from (select je from shdmx"
                                        " where textdate(rq) between ? and ? and shdzt = ?"
                                        " order by rowid)"),
                         {from.toString(Qt::ISODate), to.toString(Qt::ISODate), kStatePrinted}));
  }
}

TEST_F(StatsRowsTest, CountAndTotalAreTheLineByLineSum) {
  // Amounts that take the general rule, and plain ones added exactly; each
  // in one month, and over two months stored in turn, so that the month
  // key meets the lines in another order than the table's.
  const QStringList general{"0.1", "0.2",   "0.3",         "12abc", "",    "1e3", "&H10",  "-0.7",
                            " 5 ", "1.005", "99999999.99", "0.01",  "3.3", "x",   "1,200", "0.07"};
  const QStringList plain{"0.1", "0.2", "0.3", "3.3", "99999999.99", "1.005", "", "7", "0.07"};
  // Each partial sum keeps 15 digits: 1E14 first swallows the 0.4s, after
  // them it does not.
  const QStringList rounded{"1e14", "0.4", "x", "0.4"};
  for (const QStringList& amounts : {general, plain, rounded}) {
    for (const bool twoMonths : {false, true}) {
      SCOPED_TRACE(amounts.first().toStdString() + (twoMonths ? " over two months" : ""));
      db->exec(QStringLiteral("delete from shdmx"));
      for (int i = 0; i < amounts.size(); ++i)
        store(twoMonths && i % 2 == 0 ? QStringLiteral("2027-4-2") : QStringLiteral("2027-3-2"),
              amounts[i]);
      store(QStringLiteral("2027-3-2"), QStringLiteral("1000"), kStateVoided);
      const StatsTotals t =
          keepStatisticsResult(*db, {QString(), QString(), QDate(2027, 3, 1), QDate(2027, 4, 30)});
      // As the total box added them up, one line after the other.
      QString total;
      for (const QString& a : amounts) total = numberText(leadingNumber(total) + leadingNumber(a));
      EXPECT_EQ(t.count, amounts.size());
      EXPECT_EQ(t.total, total);
      EXPECT_EQ(t.lastRowid, kept(t).last());
    }
  }

  const StatsTotals none =
      keepStatisticsResult(*db, {QString(), QString(), QDate(2020, 1, 1), QDate(2020, 1, 1)});
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.total, QString());
}

// Amounts stored as a Chinese keyboard typed them count as they read:
// full-width figures, thousands and a currency sign; the texts stay as typed.
TEST_F(StatsRowsTest, AmountsTypedInFullWidthWithThousandsOrAYuanSignCount) {
  db->exec(QStringLiteral("delete from shdmx"));
  for (const char* amount : {"10", "１００", "1,000", "￥100", "¥5", "－１", "４箱", "abc"})
    store(QStringLiteral("2027-3-2"), QString::fromUtf8(amount));
  const StatsTotals t =
      keepStatisticsResult(*db, {QString(), QString(), QDate(2027, 3, 1), QDate(2027, 3, 31)});
  EXPECT_EQ(t.count, 8);
  EXPECT_EQ(t.total, QStringLiteral("1218"));
  EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from shdmx where je = '１００'")),
            QStringLiteral("1"));
}

// Through the customer index (each stored name once, then the lines of the
// names that match) the statistics find what reading every line finds,
// whatever the names hold; with the index gone, by months, the same.
TEST_F(StatsRowsTest, ACustomerIsFoundThroughTheCustomerIndexAsByEveryLine) {
  // Enough names that looking through them takes several steps, each with
  // three lines over three months; a name holding invalid UTF-8 stands at
  // the end of the first step, so the next step must go on after it
  // exactly as it is stored.
  db->exec(QStringLiteral(
               "with recursive c(x) as (select 0 union all select x + 1 from c where x < 26999)"
               " insert into shdmx(khmc, rq, je, pm, shdzt) select printf('!%04d', x / 3),"
               " printf('2027-%d-5', 1 + x % 3), x % 7 + 0.5, '品名', ?1 from c"),
           {kStatePrinted});
  auto storeAs = [&](const QString& khmc, const QString& rq) {
    db->exec(QStringLiteral("insert into shdmx(khmc, rq, je, pm, shdzt) values (%1, ?, '2', '品名',"
                            " ?)")
                 .arg(khmc),
             {rq, kStatePrinted});
  };
  for (const QString rq : {"2027-2-9", " 2027-2-9", "2027年2月9日", "2026-12-31"}) {
    storeAs(QStringLiteral("cast(x'2134303932ff' as text)"), rq);  // "!4092" and a stray byte
    storeAs(QStringLiteral("x'2134303935'"), rq);                  // "!4095" as a blob
    for (const char* name : {"杭州7贸易有限公司", "杭州17贸易有限公司", "ABC公司", "abc公司",
                             "a_c公司", "a%c", "", " 杭州7贸易有限公司 "})
      storeAs(QStringLiteral("'%1'").arg(QString::fromUtf8(name)), rq);
  }
  storeAs(QStringLiteral("null"), QStringLiteral("2027-2-9"));
  store(QStringLiteral("2027-2-9"), QStringLiteral("1"), kStateVoided);
  ASSERT_EQ(
      db->scalar(QStringLiteral("select hex(khmc) from (select distinct khmc from shdmx"
                                " where khmc is not null order by khmc) limit 1 offset 4095")),
      QStringLiteral("2134303932FF"));

  struct Case {
    QString company;
    bool byCustomer;  // the customer index is the shorter way
  };
  const Case cases[] = {
      {"杭州7贸易有限公司", true},
      {"7贸易", true},
      {"abc", true},
      {"a_c", true},
      {"!409", true},
      {"%", false},
      {"!", false},
      {"没有的客户", true},
  };
  const QDate from(2027, 1, 1), to(2027, 12, 31);
  for (const bool withIndex : {true, false}) {
    if (!withIndex) db->exec(QStringLiteral("drop index shdmx_kh_key"));
    for (const Case& c : cases) {
      SCOPED_TRACE(c.company.toStdString() + (withIndex ? "" : " without the index"));
      StatisticsQuery query(*db, {c.company, QString(), from, to});
      while (query.step()) {
      }
      const StatsTotals t = query.result();
      const QList<qint64> expected = foundByScan(from, to, c.company);
      EXPECT_EQ(kept(t), expected);
      EXPECT_EQ(t.count, expected.size());
      EXPECT_EQ(t.total, keepStatisticsResult(*db, {c.company, QString(), from, to}).total);
      EXPECT_EQ(query.byCustomer(), withIndex && c.byCustomer);
    }
  }
}

TEST_F(StatsRowsTest, ALineWrittenByTheSqliteToolIsCounted) {
  store(QStringLiteral("2027-3-2"), QStringLiteral("4"));
  QString error;
  if (!sqliteTool(QStringLiteral("insert into shdmx(rq, je, khmc, pm, shdzt)"
                                 " values ('2027/3/20', '6', '客户', '品名', '%1'),"
                                 " (' 2027-3-21', '10', '客户', '品名', '%1');")
                      .arg(kStatePrinted),
                  &error))
    GTEST_SKIP() << "no sqlite3 tool";
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const StatsTotals t =
      keepStatisticsResult(*db, {QString(), QString(), QDate(2027, 3, 1), QDate(2027, 3, 31)});
  EXPECT_EQ(t.count, 3);
  EXPECT_EQ(t.total, QStringLiteral("20"));
}

}  // namespace
}  // namespace hd
