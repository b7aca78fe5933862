#pragma once
// What every note window shares: its goods lines described as a table of
// boxes, the line arithmetic and the total in figures and capitals, the
// customer search, the picker hand-over, the layout settings page, the page
// drawn from a table of rules and texts through the print offsets, and the
// print command that prints, stores the note in one transaction, clears the
// lines and advances the number. A format gives its tables and the few
// behaviours that are its own.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "common/customersearch.h"
#include "common/productpicker.h"
#include "common/settings/layoutsettings.h"
#include "platform/ui/form.h"

class QTabBar;

namespace hd {

class AppContext;
class Dialogs;
class RecordGrid;
namespace db {
class Database;
class RecordSet;
}  // namespace db
namespace print {
class Printer;
}

// The boxes of one goods line.
struct NoteLine {
  QString button;      // the "··" picker button
  QString tag;         // what the line's button sends to the picker
  QString hh;          // item number
  QString name;        // name and spec, as shown and printed
  QString nameHolder;  // hidden: the picked product's name (stored as pm)
  QString specHolder;  // hidden: the picked product's spec (gg)
  QString dw, sl, dj, je, bz;
  QString test;  // the box whose value decides whether the line is stored
};

// Where a stored column's value comes from: a box of the window or a fixed
// text. Columns 11 to 18 always come from the line being stored.
struct StoredColumn {
  static StoredColumn box(const QString& b) { return {b, {}, true}; }
  static StoredColumn text(const QString& t) { return {{}, t, false}; }
  QString boxName;
  QString fixed;
  bool fromBox = false;
};

// One thing drawn on a page, at constants in twips that the print offsets
// move. A text prints a literal or the text of a box.
struct PageItem {
  enum Kind { Rule, Text, Title };
  Kind kind = Text;
  double x = 0, y = 0, x2 = 0, y2 = 0;
  double size = 12;  // points; a Title takes the settings' title size
  QString literal;
  QString box;
  static PageItem rule(double x1, double y1, double x2, double y2) {
    return {Rule, x1, y1, x2, y2, 0, {}, {}};
  }
  static PageItem label(double x, double y, double size, const QString& t) {
    return {Text, x, y, 0, 0, size, t, {}};
  }
  static PageItem value(double x, double y, double size, const QString& b) {
    return {Text, x, y, 0, 0, size, {}, b};
  }
  static PageItem title(double x, double y, const QString& b) {
    return {Title, x, y, 0, 0, 0, {}, b};
  }
};

// The settings page of a format and the keys of its settings file.
struct SettingsPage {
  QString file;  // "vrek1.ini"
  // Keys, each kept in a hidden field named like it with "Text" in capitals.
  QString sizeKey, shiftKey, xKey, yKey, remarkKey, flagKey;
  // Editors on the settings page.
  QString shiftEditor, sizeCombo, xEditor, yEditor, remarkEditor;
  QString modifyButton, saveButton;
};

// The controls of the customer search and the header.
struct NoteHeader {
  QString searchBox = QStringLiteral("Text29");
  QString initialsButton = QStringLiteral("Command8");
  QString nameButton = QStringLiteral("Command5");
  QString resetButton = QStringLiteral("Command4");
  QString printButton = QStringLiteral("Command14");
  QString exitButton = QStringLiteral("Command7");
  QString title = QStringLiteral("Text25");
  QString number = QStringLiteral("Text42");
  QString customer = QStringLiteral("Text3");
  QString date = QStringLiteral("Text32");
  QString preparer = QStringLiteral("Text103");
  QString remark = QStringLiteral("Text36");
  QString lastNumber = QStringLiteral("Text2");
  QString systemNumber = QStringLiteral("Text1");
  QString total = QStringLiteral("Text99");
  QString figure = QStringLiteral("Text5");
  QString capitals = QStringLiteral("Text98");
  QString printTitle = QStringLiteral("货单打印");  // title of the print questions
  // Total display: whether typing into the figure box is undone at once,
  // whether the capitals are written before the figure, and whether every
  // write of the total (also of the same text) rewrites both.
  bool figureReformats = true;
  bool capitalsFirst = false;
  bool totalOnEveryWrite = false;
  // Where each activation puts the focus (none when empty).
  QString activationFocus;
};

class NoteWindow : public Form, public PickerReceiver, public CustomerSearchHost {
 public:
  ~NoteWindow() override;

  // False when the window could not load its data; it has said why, and
  // the opener does not show it.
  bool loaded() const { return loaded_; }

  const std::vector<NoteLine>& lines() const { return lines_; }
  void recalcLine(int line);  // 0-based
  void printAndStoreNote();

  // PickerReceiver
  bool acceptsTag(const QString& tag) const override;
  void receiveProduct(const QString& tag, const PickedProduct& product) override;

  // CustomerSearchHost
  QWidget* searchWindow() override { return this; }
  db::RecordSet& customerRecords() override { return *customers_; }
  QString searchText() override;
  void setSearchText(const QString& text) override;
  void focusSearchBox() override;
  void focusExitButton() override;
  void fillHeaderFromRecordsets() override;
  void rebindCustomerGrid() override;

  RecordGrid* customerGrid() const { return grid_; }
  void activate() override;

 protected:
  NoteWindow(AppContext& context, QWidget* parent);

  // Called by the format's constructor once its controls and tables are set.
  void setUp(std::vector<NoteLine> lines, std::vector<StoredColumn> storedColumns,
             SettingsPage settings, NoteHeader header = {});
  // A tab control of two pages over the whole client area; the pages are
  // the containers for Form::build.
  void makePages(double widthTwips, double heightTwips, const QString& page1, const QString& page2);
  QWidget* page(int i) const { return pages_[i]; }
  void makeCustomerGrid(QWidget* container, double left, double top, double width, double height);

  // What a format draws; the offsets come from its settings fields.
  virtual void drawPage(print::Printer& printer, const PageOffsets& offsets) = 0;
  // The checks before the print question; false stops the print.
  virtual bool checkBeforePrint();

  void drawItems(print::Printer& printer, const PageOffsets& offsets,
                 const std::vector<PageItem>& items, double dy = 0);
  PageOffsets pageOffsets() const;
  QString field(const QString& key) const;  // a settings field by its key
  AppContext& context() const { return context_; }
  const NoteHeader& header() const { return header_; }

 private:
  void load();
  void loadSettings();
  void saveSettings();
  void unlockSettings();
  void lockSettings();
  std::vector<QStringList> storedRows(int count) const;
  void clearLines();
  void showTotalInWords();
  void writeTotal(const QString& total);
  void pickProductForLine(int line);
  bool confirmUnstoredLines();

  AppContext& context_;
  std::vector<NoteLine> lines_;
  std::vector<StoredColumn> stored_;
  SettingsPage settings_;
  NoteHeader header_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> company_;
  std::unique_ptr<db::RecordSet> customers_;
  std::unique_ptr<db::RecordSet> storedLines_;
  RecordGrid* grid_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QWidget* pages_[2] = {nullptr, nullptr};
  bool loaded_ = false;
  QString pickedFocus_;  // the quantity box of the line a pick just filled
};

// Draws page items at the offsets; a value item prints boxText(box).
void drawPageItems(print::Printer& printer, const PageOffsets& offsets,
                   const std::vector<PageItem>& items, double dy,
                   const std::function<QString(const QString&)>& boxText);

// The hidden settings field that holds a key's value ("gs4text35" ->
// "gs4Text35", "text110" -> "Text110").
QString settingsFieldName(const QString& key);

}  // namespace hd
