#pragma once
// A five-line reprint window (format 3's or format 4's) opened over stored
// notes, with its rows read back box by box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>

#include "common/tables.h"
#include "formats/shared/reprintwindow.h"
#include "tests/support/storedlines.h"
#include "tests/support/testcontext.h"

namespace hd::test {

// The five line rows: item number, name, unit, quantity, price, amount,
// remark.
inline const char* const kFiveLineRows[5][7] = {
    {"Text6", "Text8", "Text67", "Text9", "Text10", "Text11", "Text12"},
    {"Text14", "Text15", "Text100", "Text16", "Text17", "Text18", "Text19"},
    {"Text21", "Text22", "Text101", "Text23", "Text24", "Text26", "Text27"},
    {"Text31", "Text70", "Text102", "Text71", "Text72", "Text75", "Text76"},
    {"Text78", "Text79", "Text104", "Text80", "Text81", "Text82", "Text83"},
};

// A five-line reprint window: how to open it, its settings file and its
// caption. Format 3's and format 4's run the same lookup and editing.
struct FiveLineReprint {
  const char* name;
  std::function<std::unique_ptr<ReprintWindow>(AppContext&)> make;
  const char* settingsFile;
  const char* caption;
};

struct FiveLineReprintFixture : ::testing::Test {
  // Stores one line of a note: number, name, quantity, price, amount, and
  // the customer and preparer.
  void store(const QString& number, const QString& name, const QString& qty, const QString& price,
             const QString& amount, const QString& customer = "示例客户",
             const QString& preparer = "张三", const QString& state = kStatePrinted) {
    test::insertStoredLine(*db, {{"shdxtbh", "20270302080000"},
                                 {"shdhm", number},
                                 {"khmc", customer},
                                 {"rq", "2027-3-2"},
                                 {"hh", "H" + name},
                                 {"pm", name},
                                 {"gg", "M6"},
                                 {"dw", "个"},
                                 {"sl", qty},
                                 {"dj", price},
                                 {"je", amount},
                                 {"bz", "备" + name},
                                 {"shr", preparer},
                                 {"shdzt", state}});
  }
  void open() {
    w = window.make(t.context());
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  void find(const QString& number) {
    w->setText("Text29", number);
    w->button("Command8")->click();
  }
  // The names in the rows, line by line.
  QStringList names() const {
    QStringList n;
    for (const auto& row : kFiveLineRows) n << w->text(row[1]);
    return n;
  }
  QStringList goods() const {
    QStringList g;
    for (const auto& row : kFiveLineRows)
      for (const char* box : row) g << w->text(box);
    return g;
  }
  void key(const QString& box, int k) {
    w->focus(box);
    QTest::keyClick(w->control(box), Qt::Key(k));
  }
  test::TestContext t;
  std::unique_ptr<db::Database> db = t.db();
  FiveLineReprint window;
  std::unique_ptr<ReprintWindow> w;
};

}  // namespace hd::test
