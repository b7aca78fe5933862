/*
 * Tests the product picker that a note window opens to choose a product. It has a catalogue grid,
 * boxes for the current product, searches by letter code (Command2) or by spec (Command4), a
 * refresh (Command3), and a confirm (Command1). Confirm hands the product to a registered receiver
 * that accepts the caller's tag. pick() scripts the user through the dialogs' modal hook, so each
 * lambda runs while the picker is shown and ends it by confirming or closing. The context holds
 * the picker between uses: a confirm only hides it, and after the close box the next call gets a
 * new one.
 */
#include "products/pmggxz.h"

#include <QTest>

#include "common/recordgrid.h"
#include "platform/db/database.h"
#include "products/picker.h"
#include "tests/products/fixture.h"

namespace hd {
namespace {

// Takes every product handed to a note line of format 1.
struct Receiver : PickerReceiver {
  // Registration lives in the constructor and destructor, so a receiver on the stack stops taking
  // products when its test ends.
  explicit Receiver(AppContext& c) : context(c) { context.registerPickerReceiver(this); }
  ~Receiver() override { context.unregisterPickerReceiver(this); }
  bool acceptsTag(const QString& tag) const override {
    // Both the 一1 and 一3 style tags below reach this receiver.
    return tag.startsWith(QStringLiteral("货单格式一"));
  }
  void receiveProduct(const QString& tag, const PickedProduct& p) override {
    tags << tag;
    products.push_back(p);
  }
  AppContext& context;
  QStringList tags;
  std::vector<PickedProduct> products;
};

struct PmggxzTest : test::ProductsFixture {
  void SetUp() override {
    // H2's spec is lower case, H3's holds an apostrophe and H4's a percent sign. These show how
    // typed text reaches the spec query.
    setProducts({
        {"H1", "螺丝", "M6", "个", "0.5", "镀锌", "张三", "2026-1-5", "LS"},
        {"H2", "螺母", "m8", "只", "0.3", "暂无", "李四", "2026-2-6", "LM"},
        {"H3", "垫片", "O'型", "片", "0.1", "", "王五", "2026-3-7", "DP"},
        {"H4", "百分表", "50%精度", "台", "暂无", "", "王五", "2026-3-7", "BFB"},
    });
  }
  // Returns the picker held by the context, and gives a new one once the old one has been closed.
  Pmggxz& picker() { return productPicker(*context); }
  QStringList boxes() {
    QStringList out;
    for (const char* b : {"Text1", "Text2", "Text7", "Text3", "Text4", "Text6"})
      out << picker().text(b);
    return out;
  }
  QStringList listed() {
    QStringList out;
    auto* m = picker().grid()->model();
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, 0).data().toString();
    return out;
  }
  void pickRow(int row) {
    picker().grid()->setCurrentIndex(picker().grid()->model()->index(row, 0));
  }
  void click(const char* button) { picker().button(button)->click(); }
  // Shows the picker for a tag and runs what the user does while it is shown.
  void pick(const QString& tag, std::function<void(Pmggxz&)> user) {
    dialogs->onModal([user](QWidget* w) { user(*static_cast<Pmggxz*>(w)); });
    pickProduct(*context, nullptr, tag);
  }
  void confirm(Pmggxz& p) { p.button("Command1")->click(); }
};

TEST_F(PmggxzTest, OpensOnTheWholeCatalogueWithTheFirstProduct) {
  EXPECT_EQ(boxes(), (QStringList{"H1", "螺丝", "M6", "个", "0.5", "镀锌"}));
  EXPECT_EQ(listed(), (QStringList{"H1", "H2", "H3", "H4"}));
  EXPECT_EQ(picker().text("Text5"), "");
  EXPECT_EQ(context->picker, &picker());
}

TEST_F(PmggxzTest, SearchesByLetterCodeOrSpecSafely) {
  struct Case {
    const char* button;
    QString typed;
    QStringList found;
  };
  // Letter codes match case-insensitively on the trimmed text, and blanks list every row. The spec
  // search ignores case, treats an apostrophe as a character and keeps % and _ as wildcards, so
  // 0%精 finds only H4.
  const Case cases[] = {
      {"Command2", "lm", {"H2"}},         // lower case finds the stored upper case
      {"Command2", " l ", {"H1", "H2"}},  // trimmed
      {"Command2", "   ", {"H1", "H2", "H3", "H4"}},
      {"Command4", "M", {"H1", "H2"}},              // case ignored
      {"Command4", "O'", {"H3"}},                   // an apostrophe is just a character
      {"Command4", "%", {"H1", "H2", "H3", "H4"}},  // the user's wildcards stay wildcards
      {"Command4", "m_", {"H1", "H2"}},
      {"Command4", "0%精", {"H4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    // Each case starts from the last row, to check that a search moves the current row back to 0.
    pickRow(3);
    picker().setText("Text5", c.typed);
    click(c.button);
    EXPECT_EQ(listed(), c.found);
    EXPECT_EQ(picker().text("Text1"), c.found.front());
    EXPECT_EQ(picker().grid()->currentIndex().row(), 0);
  }
  EXPECT_TRUE(dialogs->shown().empty());
}

TEST_F(PmggxzTest, EmptySearchBoxAsksAndChangesNothing) {
  // Both searches refuse an empty box, each with its own message, and leave the list and H2 alone.
  pickRow(1);
  click("Command2");
  click("Command4");
  EXPECT_EQ(dialogs->texts(), (QStringList{"请输入品名的简码，如墨汀软件输入mtrj", "请输入规格"}));
  EXPECT_EQ(dialogs->shown()[1].spec.title, "信息提示");
  EXPECT_EQ(picker().text("Text1"), "H2");
  EXPECT_EQ(listed().size(), 4);
}

TEST_F(PmggxzTest, NoMatchYesKeepsTheBoxesAndHandsOverTheEarlierProduct) {
  Receiver r(*context);
  // A failed search answered yes clears the box and keeps the full list and H2. Confirm then hands
  // over H2 under the caller's tag.
  pick("货单格式一3", [&](Pmggxz& p) {
    QApplication::setActiveWindow(&p);
    pickRow(1);
    p.setText("Text5", "zz");
    dialogs->answer(Answer::Yes);
    click("Command2");
    EXPECT_EQ(dialogs->lastText(), "没有查询到客户，是否重新查询？");
    EXPECT_EQ(dialogs->shown().back().spec.title, "客户查询");
    EXPECT_EQ(p.text("Text5"), "");
    EXPECT_EQ(p.focusedName(), "Text5");
    EXPECT_EQ(listed().size(), 4);
    EXPECT_EQ(p.text("Text1"), "H2");
    confirm(p);
  });
  ASSERT_EQ(r.products.size(), 1u);
  EXPECT_EQ(r.products[0].hh, "H2");
  EXPECT_EQ(r.tags, QStringList{"货单格式一3"});
}

TEST_F(PmggxzTest, NoMatchNoShowsTheFirstProduct) {
  // Shown directly, without pick(), so no modal hook is involved. No returns to H1 and keeps focus
  // on the search button.
  picker().show();
  QApplication::setActiveWindow(&picker());
  pickRow(2);
  picker().setText("Text5", "zz");
  dialogs->answer(Answer::No);
  click("Command4");
  EXPECT_EQ(picker().text("Text1"), "H1");
  EXPECT_EQ(listed().size(), 4);
  EXPECT_EQ(picker().focusedName(), "Command4");
}

// Confirm hands over the boxes as edited rather than the stored row, and hides the picker. Refresh
// then shows the stored spec again.
TEST_F(PmggxzTest, AnEditedSpecIsHandedOverUntilAProductIsShownAgain) {
  Receiver r(*context);
  pick("货单格式一1", [&](Pmggxz& p) {
    p.setText("Text7", "M6x20");
    confirm(p);
  });
  ASSERT_EQ(r.products.size(), 1u);
  const PickedProduct& got = r.products[0];
  EXPECT_EQ(QStringList({got.hh, got.pm, got.gg, got.dw, got.dj, got.bz}),
            (QStringList{"H1", "螺丝", "M6x20", "个", "0.5", "镀锌"}));
  EXPECT_FALSE(picker().isVisible());
  click("Command3");
  EXPECT_EQ(picker().text("Text7"), "M6");
}

// The second pick gets the same hidden picker. The tag label changes, but the search text, the
// filtered list and the current row remain.
TEST_F(PmggxzTest, HiddenBetweenUsesItKeepsSearchAndCurrentRow) {
  Receiver r(*context);
  Pmggxz* first = &picker();
  pick("货单格式一1", [&](Pmggxz& p) {
    p.setText("Text5", "l");
    click("Command2");
    pickRow(1);
    confirm(p);
  });
  pick("货单格式一2", [&](Pmggxz& p) {
    EXPECT_EQ(&p, first);
    EXPECT_EQ(p.text("Label1"), "货单格式一2");
    EXPECT_EQ(p.text("Text5"), "l");
    EXPECT_EQ(listed(), (QStringList{"H1", "H2"}));
    EXPECT_EQ(p.grid()->currentIndex().row(), 1);
    confirm(p);  // the product just taken is offered again
  });
  ASSERT_EQ(r.products.size(), 2u);
  EXPECT_EQ(r.products[0].hh, "H2");
  EXPECT_EQ(r.products[1].hh, "H2");
}

TEST_F(PmggxzTest, TheCloseBoxWritesNothingAndTheNextCallerGetsAFreshPicker) {
  Receiver r(*context);
  pick("货单格式一1", [&](Pmggxz& p) {
    p.setText("Text5", "l");
    click("Command2");
    pickRow(1);
    // Closed through the close box, not confirm. The picker is deleted later, so the deferred
    // delete is flushed before checking that the context's guarded pointer is null.
    p.close();
  });
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(r.products.empty());
  EXPECT_TRUE(context->picker.isNull());
  EXPECT_EQ(picker().text("Text5"), "");
  EXPECT_EQ(listed().size(), 4);
  EXPECT_EQ(picker().text("Text1"), "H1");
}

// With no rows, confirm neither hands anything over nor hides the picker. Refresh, and a failed
// search answered no, must cope with the empty grid.
TEST_F(PmggxzTest, AnEmptyCatalogueShowsNothingAndConfirmDoesNothing) {
  setProducts({});
  Receiver r(*context);
  pick("货单格式一1", [&](Pmggxz& p) {
    EXPECT_EQ(boxes(), QStringList(6, QString()));
    EXPECT_TRUE(listed().isEmpty());
    confirm(p);
    EXPECT_TRUE(p.isVisible());
    click("Command3");
    p.setText("Text5", "x");
    dialogs->answer(Answer::No);
    click("Command4");
    confirm(p);
  });
  EXPECT_TRUE(r.products.empty());
}

// Generated rows are written in one transaction. After searching and refreshing, the record source
// must have fetched fewer than 2000 rows, so the picker pages through the table instead of loading
// all of it.
TEST_F(PmggxzTest, AHundredThousandProductsAreNeverReadWhole) {
  db->exec("delete from pmgg");
  {
    db::Transaction tx(*db);
    db->exec(
        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
        "insert into pmgg (pmggbh, hh, pm, gg, dw, dj, bz, pmzjm) "
        "select i, 'H' || i, '产品' || i, 'G' || (i % 1000), '个', '1', '暂无', 'CP' || i from n");
    tx.commit();
  }
  Pmggxz& p = picker();
  p.show();
  QApplication::processEvents();
  p.setText("Text5", "cp9999");
  click("Command2");
  // Only codes beginning with cp9999 match. A code merely containing it, such as CP19999, would
  // otherwise come before H99990 in stored order.
  EXPECT_EQ(listed().mid(0, 2), (QStringList{"H9999", "H99990"}));
  p.setText("Text5", "g999");
  click("Command4");
  EXPECT_EQ(p.text("Text1"), "H999");
  click("Command3");
  QApplication::processEvents();
  EXPECT_LT(p.records()->rowsFetched(), 2000);
}

}  // namespace
}  // namespace hd
