/*
 * Tests format four's note window. Its sheet repeats format three's page three times 5700 twips
 * apart, with one end op and no page break. Its offsets move every copy alike and its stored rows
 * follow format three's layout. Its settings save writes fourteen keys in a fixed order and keeps
 * content texts already in vrek4.ini. The fixture opens and activates the window, queues Yes
 * before each print, reads rows after the table's first and lists the MyApp section's keys in file
 * order.
 */
#include "formats/format4/svrek4.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>

#include "platform/ini/inifile.h"
#include "tests/support/gridpages.h"
#include "tests/support/notelines.h"
#include "tests/support/printers.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// Format 4: format 3's page three times on one sheet, its settings file with
// the content texts it carries, and its number; what every note window does
// alike is tested over all formats in tests/formats/shared.
struct Svrek4Test : ::testing::Test {
  void open() {
    w = std::make_unique<Svrek4>(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  void print() {
    t.dialogs().answer(Answer::Yes);
    w->printAndStoreNote();
  }
  std::vector<db::Row> storedLines() {
    auto db = t.db();
    return db->query("select * from shdmx where rowid > 1 order by rowid");
  }
  QString ini() const { return t.folder().file("vrek4.ini"); }
  // The keys of the file's section, in the order they stand in it.
  QStringList keysInFile() const {
    QFile f(ini());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList keys;
    bool inSection = false;
    // Lines are trimmed, a header turns inSection on only for MyApp in any case, and a key is the
    // text before the first equals sign.
    for (const QByteArray& raw : f.readAll().split('\n')) {
      const QString line = QString::fromLatin1(raw).trimmed();
      if (line.startsWith('['))
        inSection = line.compare("[MyApp]", Qt::CaseInsensitive) == 0;
      else if (inSection && line.contains('='))
        keys << line.section('=', 0, 0);
    }
    return keys;
  }
  test::TestContext t;
  std::unique_ptr<Svrek4> w;
};

constexpr int kRulesPerCopy = 17, kTextsPerCopy = 59, kOpsPerCopy = kRulesPerCopy + kTextsPerCopy;

const QStringList kContentKeys{"gs4text41", "gs4text43", "gs4text44", "gs4text45",
                               "gs4text46", "gs4text63", "gs4text47", "gs4text105"};
// One size key, eight content keys and five offset and option keys: 14 in all, in this order.
const QStringList kKeys =
    QStringList{"gs4text110"} + kContentKeys +
    QStringList{"gs4text68", "gs4text35", "gs4text39", "gs4text36", "gs4text37"};

TEST_F(Svrek4Test, OneSheetCarriesTheSamePageThreeTimes5700Apart) {
  IniFile::write(ini(), "MyApp", "gs4text39", "0");  // format 3's page where it stands
  open();
  w->setText("Text49", "500");
  w->receiveProduct("货单格式四1", {"0001", "螺丝", "M6", "个", "0.5", "镀锌"});
  test::typeInto(*w, "Text9", "10");
  w->focus("Text49");
  print();

  ASSERT_EQ(t.printing().jobs().size(), 1u);
  const std::vector<print::Op> ops = t.printing().lastJob();
  int rules = 0, texts = 0, ends = 0, pages = 0;
  for (const print::Op& op : ops) {
    rules += op.kind == print::Op::Line;
    texts += op.kind == print::Op::Text;
    ends += op.kind == print::Op::EndDoc;
    pages += op.kind == print::Op::NewPage;
  }
  EXPECT_EQ(rules, 3 * kRulesPerCopy);
  EXPECT_EQ(texts, 3 * kTextsPerCopy);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(pages, 0);
  ASSERT_EQ(ops.size(), 3u * kOpsPerCopy + 1);
  EXPECT_EQ(ops.back().kind, print::Op::EndDoc);

  // The first copy is format 3's page.
  const test::GridPageLayout page{5, 1026, 1425, 4617, 5016, 5586, 5928, "合计金额(大写)"};
  const QStringList goods{"0001", "螺丝M6", "个", "10", "0.5", "5", "镀锌"};
  // Both sides are cut to the first copy's 76 ops.
  const QStringList first = print::describe(ops).mid(0, kOpsPerCopy);
  EXPECT_EQ(
      first,
      test::expectedGridPage(page, goods, {"500", "伍元整", "￥5.00", ""}, 16).mid(0, kOpsPerCopy));

  // The others repeat it item by item, only lower.
  for (int copy = 1; copy < 3; ++copy)
    for (int i = 0; i < kOpsPerCopy; ++i) {
      const print::Op &a = ops[i], &b = ops[copy * kOpsPerCopy + i];
      const std::string where = std::to_string(copy) + ":" + std::to_string(i);
      EXPECT_EQ(b.kind, a.kind) << where;
      EXPECT_EQ(b.text, a.text) << where;
      EXPECT_EQ(b.font.size, a.font.size) << where;
      EXPECT_EQ(b.x, a.x) << where;
      EXPECT_EQ(b.x2, a.x2) << where;
      EXPECT_EQ(b.y, a.y + 5700 * copy) << where;
      if (a.kind == print::Op::Line) {
        EXPECT_EQ(b.y2, a.y2 + 5700 * copy) << where;
      }
    }
  // Skipping copy 0's 76 ops and copy 1's 17 rules reaches copy 1's title, at 1026 + 5700 = 6726.
  const print::Op& secondTitle = ops[kOpsPerCopy + kRulesPerCopy];
  EXPECT_EQ(secondTitle.text, "示例贸易有限公司");
  EXPECT_EQ(secondTitle.x, 3990);
  EXPECT_EQ(secondTitle.y, 6726);
  // The op before the end is copy 2's signature label, at 5586 + 2 × 5700 = 16986.
  const print::Op& lastSignature = ops[3 * kOpsPerCopy - 1];
  EXPECT_EQ(lastSignature.text, "制单人签名.盖章：");
  EXPECT_EQ(lastSignature.y, 16986);
}

// Where the offsets put the three copies: every title and heading, and the
// whole sheet's height.
TEST(Svrek4Sheet, OffsetsMoveEveryCopyAlike) {
  struct Case {
    const char *x, *y, *shift;
    double titleX, headingX, top, bottom;  // bottom: the lowest text's top
  };
  // Titles take x and shift and headings only x; y moves the whole sheet, so -570 lifts the top
  // from 1026 to 456 and the bottom from 16986 to 16416.
  const Case cases[] = {
      {"0", "0", "0", 3990, 4560, 1026, 16986},
      {"100", "0", "-300", 3790, 4660, 1026, 16986},
      // −10 mm keeps every text line of the three copies on an A4 sheet.
      {"0", "-570", "0", 3990, 4560, 456, 16416},
  };
  for (const Case& c : cases) {
    test::TestContext t;
    const QString ini = t.folder().file("vrek4.ini");
    IniFile::write(ini, "MyApp", "gs4text35", c.x);
    IniFile::write(ini, "MyApp", "gs4text39", c.y);
    IniFile::write(ini, "MyApp", "gs4text68", c.shift);
    Svrek4 w(t.context());
    w.show();
    t.dialogs().answer(Answer::Yes);
    w.printAndStoreNote();
    const std::string what = std::string(c.x) + " " + c.y + " " + c.shift;
    std::vector<double> titles, headings;
    double top = 1e9, bottom = -1e9;
    for (const print::Op& op : t.printing().lastJob()) {
      // The end op is left out of the extent.
      if (op.kind == print::Op::EndDoc) continue;
      if (op.text == "示例贸易有限公司") titles.push_back(op.x);
      if (op.text == "送     货     单") headings.push_back(op.x);
      top = std::min(top, op.y);
      // For rules the lower end y2 also counts toward the bottom.
      bottom = std::max({bottom, op.y, op.kind == print::Op::Line ? op.y2 : op.y});
    }
    EXPECT_EQ(titles, std::vector<double>(3, c.titleX)) << what;
    EXPECT_EQ(headings, std::vector<double>(3, c.headingX)) << what;
    EXPECT_EQ(top, c.top) << what;
    EXPECT_EQ(bottom, c.bottom) << what;
  }
  // 16838 twips is the height of an A4 sheet.
  EXPECT_LE(16416, 16838 - 252);  // the last text line ends on the sheet
}

TEST_F(Svrek4Test, StoresLikeFormat3AndAdvancesOnlyThePrintedNumber) {
  open();
  EXPECT_EQ(w->text("Text42"), "1");
  EXPECT_EQ(w->text("Text49"), "1");
  w->setText("Text49", "500");
  w->receiveProduct("货单格式四2", {"0002", "螺母", "M8", "只", "0.2", ""});
  test::fillLine(*w, 0, "3", "1.1", "手写货物");
  w->focus("Text16");
  test::typeInto(*w, "Text16", "5");
  w->focus("Text49");
  print();

  const QStringList header{"20270302090503", "500", "示例客户", "2027-3-2", "dz",  "shch",
                           "fkfs",           "lxr", "hthm",     "shfs",     "lxdh"};
  const QStringList tail{"cbj", "ys",  "zk",  "张三", "已打印", "by1", "by2", "by3",
                         "by4", "by5", "by6", "by7",  "by8",    "by9", "by10"};
  auto rows = storedLines();
  ASSERT_EQ(rows.size(), 2u);
  const QStringList typed{"", "手写货物", "", "", "3", "1.1", "3.3", ""};
  const QStringList picked{"0002", "螺母", "M8", "只", "5", "0.2", "1", ""};
  EXPECT_EQ(rows[0].values, header + typed + tail);
  EXPECT_EQ(rows[1].values, header + picked + tail);
  // The number goes from 500 to 501, but unlike format three the counter Text42 stays at 1.
  EXPECT_EQ(w->text("Text49"), "501");
  EXPECT_EQ(w->text("Text42"), "1");
  EXPECT_EQ(w->text("Text2"), "0");
  EXPECT_EQ(w->text("Text98"), "整");
  EXPECT_EQ(w->text("Text36"), "");
}

TEST_F(Svrek4Test, SaveWritesTheFourteenKeysInOrderAndCarriesTheContentTexts) {
  QFile::remove(ini());  // a file from before, without the format's keys
  IniFile::write(ini(), "MyApp", "other", "kept");
  IniFile::write(ini(), "Else", "gs4text41", "9");
  open();
  EXPECT_EQ(w->text("Label25"), "字体演示");
  // All thirteen settings boxes stay disabled until Command10 is clicked.
  for (const char* b : {"Text48", "Text52", "Combo1", "Text33", "Text34", "Text51", "Text54",
                        "Text55", "Text56", "Text59", "Text60", "Text61", "Text64"})
    EXPECT_FALSE(w->control(b)->isEnabled()) << b;
  w->button("Command10")->click();
  EXPECT_TRUE(w->control("Text64")->isEnabled());
  w->button("Command11")->click();
  // The key already in the section stays first, and the fourteen follow in kKeys order.
  EXPECT_EQ(keysInFile(), QStringList{"other"} + kKeys);
  // With nothing in the file, the content keys, gs4text36 and gs4text110 save empty and the three
  // offsets save 0.
  for (const QString& k : kContentKeys + QStringList{"gs4text36", "gs4text110"})
    EXPECT_EQ(IniFile::read(ini(), "Myapp", k, "missing"), "") << k.toStdString();
  for (const char* k : {"gs4text68", "gs4text35", "gs4text39"})
    EXPECT_EQ(IniFile::read(ini(), "Myapp", k, "missing"), "0") << k;
  EXPECT_EQ(IniFile::read(ini(), "Else", "gs4text41", ""), "9");
  EXPECT_FALSE(w->control("Text64")->isEnabled());

  // Texts in the file come back unchanged, whatever else is saved.
  for (int i = 0; i < kContentKeys.size(); ++i)
    IniFile::write(ini(), "MyApp", kContentKeys[i], QStringLiteral("内容%1 text").arg(i + 1));
  // The old window is destroyed before a new one reads the file, so the content texts come only
  // from the file.
  w.reset();
  open();
  w->button("Command10")->click();
  // 1 mm saves as 57 twips.
  w->setText("Text33", "1");
  w->button("Command11")->click();
  EXPECT_EQ(IniFile::read(ini(), "Myapp", "gs4text35", ""), "57");
  for (int i = 0; i < kContentKeys.size(); ++i)
    EXPECT_EQ(IniFile::read(ini(), "Myapp", kContentKeys[i], ""),
              QStringLiteral("内容%1 text").arg(i + 1));
  // Saving over existing keys keeps their order.
  EXPECT_EQ(keysInFile(), QStringList{"other"} + kKeys);
}

}  // namespace
}  // namespace hd
