/*
 * These tests cover the picker that lists companies from a second database file, qormsjk.mdb, in
 * the program folder. makeOtherDatabase must run before the window opens, because the window reads
 * the file only then. Text1 follows the current grid row. Command1 changes neither the window, nor
 * the file's bytes, nor the dialogs shown. When the file is missing, a message names it and both
 * the list and Text1 stay empty.
 */
#include "customers/xzgsmc.h"

#include <gtest/gtest.h>

#include <QTest>

#include "common/recordgrid.h"
#include "tests/customers/customerfixture.h"

namespace hd {
namespace {

struct XzgsmcTest : ::testing::Test, test::CustomerFixture {
  // The other program's database: its customer table with the three
  // columns the picker shows.
  void makeOtherDatabase() {
    // The file is created in the same program folder the picker reads from.
    auto other = db::Database::open(folder.file("qormsjk.mdb"), true);
    other->exec("create table khb (gsmc text, dzh text, lxr text, dh text)");
    for (const char* name : {"收件一公司", "收件二公司", "收件三公司"})
      other->exec("insert into khb values (?, '地址', '联系人', '1')", {QString(name)});
  }
  QStringList listed() const {
    QStringList out;
    QAbstractItemModel* m = w->grid()->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->data(m->index(r, 0)).toString();
    return out;
  }
  std::unique_ptr<Xzgsmc> w;
};

TEST_F(XzgsmcTest, ListsTheOtherProgramsCompaniesAndShowsTheCurrentOne) {
  makeOtherDatabase();
  w = open<Xzgsmc>();
  EXPECT_EQ(w->windowTitle(), "选择收件人公司名称");
  EXPECT_EQ(w->size(), QSize(px(7815), px(6210)));
  // Label2 keeps its default caption.
  EXPECT_EQ(w->text("Label2"), "Label2");
  EXPECT_EQ(w->text("Label1"), "收件人名称");
  EXPECT_EQ(listed(), (QStringList{"收件一公司", "收件二公司", "收件三公司"}));
  QAbstractItemModel* m = w->grid()->model();
  EXPECT_EQ(m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "地址");
  // On opening, Text1 shows the first listed company.
  EXPECT_EQ(w->text("Text1"), "收件一公司");

  w->grid()->setFocus();
  QTest::keyClick(w->grid(), Qt::Key_Down);
  EXPECT_EQ(w->text("Text1"), "收件二公司");

  // The file's bytes are taken before the click, so the later comparison proves the click wrote
  // nothing to it.
  const QByteArray before = [&] {
    QFile f(folder.file("qormsjk.mdb"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  w->button("Command1")->click();  // serves no window of this program
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->text("Text1"), "收件二公司");
  QFile f(folder.file("qormsjk.mdb"));
  f.open(QIODevice::ReadOnly);
  EXPECT_EQ(f.readAll(), before);
  EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(XzgsmcTest, AMissingFileIsToldAndLeavesTheListEmpty) {
  w = open<Xzgsmc>();
  // This is an ASSERT so that front() below is never taken from an empty list.
  ASSERT_FALSE(dialogs->shown().empty());
  EXPECT_TRUE(dialogs->shown().front().spec.text.contains("qormsjk.mdb"))
      << dialogs->shown().front().spec.text.toStdString();
  EXPECT_EQ(w->text("Text1"), "");
  EXPECT_EQ(w->grid()->model()->rowCount(), 0);
}

}  // namespace
}  // namespace hd
