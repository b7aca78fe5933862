#pragma once
// Every tag a window sends to the product picker, with the boxes of the
// receiving window that take the product and the box that gets the focus.
// A note window passes expectHandOver for each of its tags.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "common/context.h"
#include "products/picker.h"
#include "products/pmggxz.h"
#include "tests/support/printers.h"

namespace hd::test {

// Empty: the window has no such box (or, for the focus, leaves it alone).
struct LineBoxes {
  QString itemNumber, nameAndSpec, name, spec, unit, unitPrice, remark, focus;
};

struct HandOverCase {
  QString tag;
  QString window;
  LineBoxes boxes;
};

namespace detail {

inline QString textBox(const QString& n) { return n.isEmpty() ? n : QStringLiteral("Text") + n; }

// A line with a combined name-and-spec box: item, combined,
// hidden name, hidden spec, unit, unit price, remark, quantity.
inline LineBoxes combined(const char* numbers) {
  const QStringList n = QString::fromLatin1(numbers).split(' ');
  return {textBox(n[0]), textBox(n[1]), textBox(n[2]), textBox(n[3]),
          textBox(n[4]), textBox(n[5]), textBox(n[6]), textBox(n[7])};
}

// A line with separate name and spec boxes: hidden item, name,
// spec, unit, unit price, remark, quantity.
inline LineBoxes separate(const char* numbers, bool focus) {
  const QStringList n = QString::fromLatin1(numbers).split(' ');
  return {textBox(n[0]), {},
          textBox(n[1]), textBox(n[2]),
          textBox(n[3]), textBox(n[4]),
          textBox(n[5]), focus ? textBox(n[6]) : QString()};
}

}  // namespace detail

inline const std::vector<HandOverCase>& handOverMap() {
  static const std::vector<HandOverCase> map = [] {
    using detail::combined;
    using detail::separate;
    const QString lines = QStringLiteral("123456789十AB");
    std::vector<HandOverCase> m;
    auto add = [&](const QString& numeral, const QString& window,
                   const std::vector<LineBoxes>& rows) {
      for (size_t i = 0; i < rows.size(); ++i)
        m.push_back({QStringLiteral("货单格式") + numeral + lines[qsizetype(i)], window, rows[i]});
    };
    const std::vector<LineBoxes> formats12{
        combined("6 8 106 107 67 10 12 9"),     combined("14 15 108 109 100 17 19 16"),
        combined("21 22 110 111 101 24 27 23"), combined("31 70 112 113 102 72 76 71"),
        combined("78 79 116 117 104 81 83 80"), combined("37 38 118 119 39 41 44 40"),
        combined("45 46 120 121 47 50 57 49"),  combined("58 62 122 123 63 73 84 68"),
        combined("85 86 124 125 87 89 91 88"),  combined("92 93 126 127 94 96 105 95"),
    };
    const std::vector<LineBoxes> formats34{
        combined("6 8 37 38 67 10 12 9"),     combined("14 15 39 40 100 17 19 16"),
        combined("21 22 41 43 101 24 27 23"), combined("31 70 44 45 102 72 76 71"),
        combined("78 79 46 47 104 81 83 80"),
    };
    const std::vector<LineBoxes> format5{
        combined("6 8 107 108 67 10 12 9"),     combined("14 15 109 110 100 17 19 16"),
        combined("21 22 111 112 101 24 27 23"), combined("31 70 113 116 102 72 76 71"),
        combined("78 79 117 118 104 81 83 80"),
    };
    const char* const formats69[] = {
        "48 6 8 67 10 12 9",      "60 14 15 100 17 19 16", "61 21 22 101 24 27 23",
        "64 31 70 102 72 76 71",  "74 78 79 104 81 83 80", "103 37 38 39 41 44 40",
        "106 45 46 47 50 57 49",  "107 58 62 63 73 84 68", "108 85 86 87 89 91 88",
        "109 92 93 94 96 105 95", "110 1 4 5 20 30 13",    "111 35 36 51 55 59 54",
    };
    std::vector<LineBoxes> format6, format9;
    for (const char* row : formats69) {
      format6.push_back(separate(row, true));
      format9.push_back(separate(row, false));  // format 9 leaves the focus alone
    }
    const std::vector<LineBoxes> format7{
        combined("6 8 95 104 67 10 12 9"),
        combined("14 15 96 106 100 17 19 16"),
        combined("21 22 97 107 101 24 27 23"),
        combined("72 73 102 108 75 77 79 76"),
    };
    const std::vector<LineBoxes> format8{
        combined("6 8 111 112 67 10 12 9"),      combined("14 15 113 116 100 17 19 16"),
        combined("21 22 117 118 101 24 27 23"),  combined("72 73 119 120 75 77 79 76"),
        combined("80 81 121 122 82 84 86 83"),   combined("87 88 123 124 89 91 93 90"),
        combined("94 95 125 126 96 102 106 97"),
    };
    add("一", "svrek1", formats12);
    add("二", "svrek2", formats12);
    add("三", "svrek3", formats34);
    add("四", "svrek4", formats34);
    add("五", "svrek5", format5);
    add("六", "svrek6", format6);
    add("七", "svrek7", format7);
    add("八", "svrek8", format8);
    add("九", "svrek9", format9);
    // The spare note: format 1's lines under tags of its own.
    add("十", "svrekten", formats12);
    // The search window takes only the name, into its product-name box.
    m.push_back({QStringLiteral("货单查询与统计选择名称"),
                 "shdcx3",
                 {{}, {}, "Text2", {}, {}, {}, {}, {}}});
    return m;
  }();
  return map;
}

inline std::vector<HandOverCase> handOverCases(const QString& window) {
  std::vector<HandOverCase> out;
  for (const HandOverCase& c : handOverMap())
    if (c.window == window) out.push_back(c);
  return out;
}

// Picks a product for the case's tag from the open window and checks that
// exactly the line's boxes changed and the focus went where it should. The
// context's dialogs must be ScriptedDialogs.
inline void expectHandOver(AppContext& context, Form& window, const HandOverCase& c) {
  SCOPED_TRACE(c.tag.toStdString());
  const LineBoxes& b = c.boxes;
  window.show();
  QApplication::setActiveWindow(&window);
  // Each box of the window holds a text of its own, to see which ones change.
  QList<QLineEdit*> boxes;
  for (QLineEdit* e : window.findChildren<QLineEdit*>())
    if (window.findControl(e->objectName()) == e) boxes << e;
  // Focus first, on a box that can take it: leaving a quantity box
  // recomputes its line, which is not part of the hand-over.
  const QWidget* item = b.itemNumber.isEmpty() ? nullptr : window.findControl(b.itemNumber);
  const QString startFocus = item && !item->isHidden() ? b.itemNumber : b.name;
  window.focus(startFocus);
  for (QLineEdit* e : boxes) e->setText(QStringLiteral("旧") + e->objectName());
  QHash<QString, QString> before;
  for (QLineEdit* e : boxes) before.insert(e->objectName(), e->text());

  Pmggxz& picker = productPicker(context);
  const std::pair<const char*, const char*> product[] = {{"Text1", "H-7"}, {"Text2", "螺丝"},
                                                         {"Text7", "M6"},  {"Text3", "个"},
                                                         {"Text4", "0.5"}, {"Text6", "镀锌"}};
  for (const auto& [box, value] : product) picker.setText(box, value);
  auto& dialogs = dynamic_cast<ScriptedDialogs&>(context.dialogs());
  dialogs.onModal([](QWidget* p) { static_cast<Pmggxz*>(p)->button("Command1")->click(); });
  pickProduct(context, &window, c.tag);
  EXPECT_FALSE(picker.isVisible());

  QHash<QString, QString> expected = before;
  const std::pair<QString, QString> writes[] = {
      {b.itemNumber, "H-7"}, {b.nameAndSpec, "螺丝M6"}, {b.name, "螺丝"},   {b.spec, "M6"},
      {b.unit, "个"},        {b.unitPrice, "0.5"},      {b.remark, "镀锌"},
  };
  for (const auto& [box, value] : writes) {
    if (box.isEmpty()) continue;
    EXPECT_TRUE(before.contains(box)) << "no box " << box.toStdString();
    expected[box] = value;
  }
  for (QLineEdit* e : boxes)
    EXPECT_EQ(e->text(), expected.value(e->objectName())) << e->objectName().toStdString();
  const QWidget* focused = window.focusWidget();
  EXPECT_EQ(focused ? focused->objectName() : QString(), b.focus.isEmpty() ? startFocus : b.focus);
}

}  // namespace hd::test
