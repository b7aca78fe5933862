/*
 * Tests that a product picked in the picker reaches the right line of the right receiving window,
 * keyed by a tag string. parsePickerTag turns a tag into a format and a line number, and every tag
 * in the hand-over map must parse and name its own window. TestReceiver builds the map's boxes for
 * a window, registers itself with the context as a picker receiver, and fills those boxes when
 * handed a product. The routing tests check three things: the newest registered receiver wins, a
 * destroyed one drops out, and a tag that nobody accepts leaves the picker open. The parameterised
 * suite runs the same map against the real windows.
 */
#include <QSet>

#include "common/productpicker.h"
#include "formats/format1/svrek1.h"
#include "formats/format2/svrek2.h"
#include "formats/format3/svrek3.h"
#include "formats/format4/svrek4.h"
#include "formats/format5/svrek5.h"
#include "formats/format6/svrek6.h"
#include "formats/format7/svrek7.h"
#include "formats/format8/svrek8.h"
#include "formats/format9/svrek9.h"
#include "formats/spare/svrekten.h"
#include "search/shdcx3.h"
#include "tests/products/fixture.h"
#include "tests/products/handovermap.h"

namespace hd {
namespace {

using test::HandOverCase;
using test::LineBoxes;

TEST(PickerTag, ReadsFormatAndLine) {
  struct Case {
    QString tag;
    int format, line;
  };
  const Case cases[] = {
      {"货单格式一1", 1, 1},  {"货单格式一十", 1, 10},  {"货单格式六A", 6, 11},
      {"货单格式九B", 9, 12}, {"货单格式三5", 3, 5},    {"货单查询与统计选择名称", 0, 0},
      {"货单格式十1", 10, 1}, {"货单格式十十", 10, 10},
  };
  for (const Case& c : cases) {
    auto t = parsePickerTag(c.tag);
    ASSERT_TRUE(t) << c.tag.toStdString();
    EXPECT_EQ(t->format, c.format);
    EXPECT_EQ(t->line, c.line);
  }
  // Refused: no line, line zero, a lowercase or full-width letter, padding spaces, a two-digit
  // line, a swapped order, and the search tag without its suffix.
  for (QString bad :
       {"", "货单格式", "货单格式一", "货单格式十", "货单格式十0", "货单格式一0", "货单格式一C",
        "货单格式六a",
        "货单格式六Ａ",  // a full-width capital is another character
        "货单格式一1 ", " 货单格式一1", "货单格式一11", "货单格式1一", "货单查询与统计"})
    EXPECT_FALSE(parsePickerTag(bad)) << bad.toStdString();
}

TEST(PickerTag, EveryTagOfTheMapIsKnownOnceAndNamesItsFormat) {
  // Catches a tag that the map lists twice.
  QSet<QString> seen;
  for (const HandOverCase& c : test::handOverMap()) {
    EXPECT_FALSE(seen.contains(c.tag)) << c.tag.toStdString();
    seen.insert(c.tag);
    auto t = parsePickerTag(c.tag);
    ASSERT_TRUE(t) << c.tag.toStdString();
    // Format 0 maps to shdcx3 and 10 to svrekten; any other format n maps to svrekn, e.g. 货单格式六A
    // gives svrek6.
    const QString window = t->format == 0    ? QStringLiteral("shdcx3")
                           : t->format == 10 ? QStringLiteral("svrekten")
                                             : QStringLiteral("svrek%1").arg(t->format);
    EXPECT_EQ(window, c.window);
  }
}

// Stands in for a note window (or the search window) not built yet: its
// boxes and line table come from the map.
class TestReceiver : public Form, public PickerReceiver {
 public:
  // Makes one text box per distinct non-empty box name across all cases, each offset by 300 times
  // the number already made, with size 1500 by 300.
  TestReceiver(AppContext& context, std::vector<HandOverCase> cases)
      : context_(context), cases_(std::move(cases)) {
    std::vector<ControlSpec> specs;
    // Lines that share a box, such as a common focus box, must not build it twice.
    QSet<QString> made;
    for (const HandOverCase& c : cases_) {
      const LineBoxes& b = c.boxes;
      for (const QString& name :
           {b.itemNumber, b.nameAndSpec, b.name, b.spec, b.unit, b.unitPrice, b.remark, b.focus})
        if (!name.isEmpty() && !made.contains(name)) {
          made.insert(name);
          specs.push_back({Kind::TextBox, name, "", 0, double(specs.size()) * 300, 1500, 300});
        }
    }
    build(specs);
    context_.registerPickerReceiver(this);
  }
  // Unregistering on destruction is what makes a destroyed receiver stop taking tags.
  ~TestReceiver() override { context_.unregisterPickerReceiver(this); }

  bool acceptsTag(const QString& tag) const override { return find(tag) != nullptr; }
  // An unknown tag writes nothing and is not counted. The name-and-spec box gets pm and gg joined
  // with no separator. Empty box names are skipped, so a line without such a box is left
  // untouched.
  void receiveProduct(const QString& tag, const PickedProduct& p) override {
    const LineBoxes* b = find(tag);
    if (!b) return;
    for (const auto& [box, value] : {std::pair{b->itemNumber, p.hh},
                                     {b->nameAndSpec, p.pm + p.gg},
                                     {b->name, p.pm},
                                     {b->spec, p.gg},
                                     {b->unit, p.dw},
                                     {b->unitPrice, p.dj},
                                     {b->remark, p.bz}})
      if (!box.isEmpty()) setText(box, value);
    // Focus moves only after every box is filled; received counts completed hand-overs.
    if (!b->focus.isEmpty()) focus(b->focus);
    ++received;
  }
  int received = 0;

 private:
  // Linear scan; the first case with an equal tag wins, and comparison is exact.
  const LineBoxes* find(const QString& tag) const {
    for (const HandOverCase& c : cases_)
      if (c.tag == tag) return &c.boxes;
    return nullptr;
  }
  AppContext& context_;
  std::vector<HandOverCase> cases_;
};

const char* const kReceivingWindows[] = {"svrek1", "svrek2",   "svrek3", "svrek4",
                                         "svrek5", "svrek6",   "svrek7", "svrek8",
                                         "svrek9", "svrekten", "shdcx3"};

using HandOverTest = test::ProductsFixture;

TEST_F(HandOverTest, EveryKnownTagFillsItsLineThroughATestReceiver) {
  for (const char* window : kReceivingWindows) {
    // A fresh receiver per window, holding only that window's cases, is destroyed before the next
    // one, so registrations never overlap.
    TestReceiver receiver(*context, test::handOverCases(window));
    for (const HandOverCase& c : test::handOverCases(window))
      test::expectHandOver(*context, receiver, c);
  }
}

TEST_F(HandOverTest, ATagNoOpenWindowTakesWritesNothingAndKeepsThePickerOpen) {
  TestReceiver format1(*context, test::handOverCases("svrek1"));
  format1.show();
  for (QString tag : {"货单格式二1", "货单格式一Ａ", "货单格式一1 ", ""}) {
    // The scripted modal handler clicks Command1 in the picker each time it is shown.
    dialogs->onModal([](QWidget* p) { static_cast<Pmggxz*>(p)->button("Command1")->click(); });
    pickProduct(*context, &format1, tag);
    // No receiver accepts these tags, so the picker stays up showing the tag.
    EXPECT_TRUE(productPicker(*context).isVisible()) << tag.toStdString();
    EXPECT_EQ(productPicker(*context).text("Label1"), tag);
  }
  EXPECT_EQ(format1.received, 0);
  EXPECT_EQ(format1.text("Text6"), "");
}

TEST_F(HandOverTest, TheLatestOpenWindowTakesItsTagsAndAClosedOneNoLonger) {
  TestReceiver search(*context, test::handOverCases("shdcx3"));
  {
    TestReceiver older(*context, test::handOverCases("svrek1"));
    TestReceiver newer(*context, test::handOverCases("svrek1"));
    // Both receivers accept the same tag; the one registered later is returned.
    EXPECT_EQ(context->pickerReceiverFor("货单格式一1"), &newer);
    EXPECT_EQ(context->pickerReceiverFor("货单查询与统计选择名称"), &search);
  }
  // Both svrek1 receivers are gone once the block ends, so nothing takes that tag any more.
  EXPECT_EQ(context->pickerReceiverFor("货单格式一1"), nullptr);
}

// The real receiving windows, as they are built: each must fill exactly the
// boxes of the map. A window joins by giving a factory here.
struct RealWindow {
  const char* name;
  std::function<std::unique_ptr<Form>(AppContext&)> make;
};

// Lets gtest print a parameter by its window name.
void PrintTo(const RealWindow& w, std::ostream* os) { *os << w.name; }

template <class W>
std::unique_ptr<Form> make(AppContext& c) {
  return std::make_unique<W>(c);
}

class RealWindowHandOver : public test::ProductsFixture,
                           public ::testing::WithParamInterface<RealWindow> {};

TEST_P(RealWindowHandOver, FillsTheBoxesOfTheMap) {
  const RealWindow& w = GetParam();
  // An empty factory skips the window instead of failing the test.
  if (!w.make) GTEST_SKIP() << w.name << " is not built yet";
  std::unique_ptr<Form> window = w.make(*context);
  for (const HandOverCase& c : test::handOverCases(w.name))
    test::expectHandOver(*context, *window, c);
}

// The last argument names each instantiation after its window.
INSTANTIATE_TEST_SUITE_P(
    Windows, RealWindowHandOver,
    ::testing::Values(RealWindow{"svrek1", make<Svrek1>}, RealWindow{"svrek2", make<Svrek2>},
                      RealWindow{"svrek3", make<Svrek3>}, RealWindow{"svrek4", make<Svrek4>},
                      RealWindow{"svrek5", make<Svrek5>}, RealWindow{"svrek6", make<Svrek6>},
                      RealWindow{"svrek7", make<Svrek7>}, RealWindow{"svrek8", make<Svrek8>},
                      RealWindow{"svrek9", make<Svrek9>}, RealWindow{"svrekten", make<Svrekten>},
                      RealWindow{"shdcx3", make<Shdcx3>}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hd
