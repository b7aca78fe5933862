#pragma once
// The entry window every note format shares: the customer search, the goods
// lines with the picker hand-over, the layout settings page, and the print
// command that prints, stores the note in one transaction, clears the lines
// and advances the number. A format gives its description and its layout.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "common/customersearch.h"
#include "common/productpicker.h"
#include "formats/shared/noteform.h"
#include "formats/shared/notelayout.h"

class QTabBar;

namespace hd {

class RecordGrid;

class NoteWindow : public NoteForm, public PickerReceiver, public CustomerSearchHost {
 public:
  ~NoteWindow() override;

  // The first print command ("打印(&P)" on most formats).
  void printAndStoreNote();
  // Checks, asks, prints the command's page and stores the note.
  void printAndStoreNote(const PrintCommand& command);
  // The description's print commands, or the one every format has.
  std::vector<PrintCommand> printCommands() const;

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
  // The printed phone from the customer's numbers by the saved choice.
  void setPrintedPhone();

 protected:
  // Builds the window from the layout of the description and loads it.
  NoteWindow(AppContext& context, QWidget* parent, NoteDescription description,
             const EntryLayoutOf& layout);

  db::RecordSet* recordSet(RecordSource source) override;

 private:
  // A tab control of two pages over the whole client area; the pages are
  // the containers for Form::build.
  void makePages(const WindowFrame& frame);
  void makeCustomerGrid(const GridPlace& place);
  void setUp(NoteDescription description);
  void load();
  void loadSettings();
  void saveSettings();
  void setSettingsEditable(bool editable);
  void unlockSettings() { setSettingsEditable(true); }
  void lockSettings() { setSettingsEditable(false); }
  // Line 1's quantity must not be empty when the window names a message
  // for it; the message is shown and the box focused otherwise.
  bool checkFirstQuantity();
  std::vector<QStringList> storedRows(int count, const QString& systemNumberBox) const;
  QString storedValue(const StoredColumn& c) const;
  void clearLines();
  void pickProductForLine(int line);
  // A picked line whose name or 规格 is typed over is a typed line: it
  // forgets every value of the pick that the window does not show (the
  // picked name and 规格 kept for storing, a hidden item number or 规格),
  // so that it stores and prints only what it shows.
  void forgetPick(int line);
  bool confirmUnstoredLines();
  void showPhoneAtOnce(const QString& choice);
  void clearAfterLines();
  void advanceNumbers();
  void clearPrices();

  const EntryControls& controls_ = description_.entry.controls;
  const HeaderBoxes& header_ = description_.entry.header;
  std::unique_ptr<db::RecordSet> company_;
  std::unique_ptr<db::RecordSet> customers_;
  std::unique_ptr<db::RecordSet> storedLines_;
  std::vector<std::unique_ptr<db::RecordSet>> opened_;
  RecordGrid* grid_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QWidget* pages_[2] = {nullptr, nullptr};
  // What each millimetre box showed when it was last loaded or saved.
  QHash<QString, QString> shownMillimetres_;
  QString pickedFocus_;  // the box a pick just focused
  // Per line, the hidden boxes the last pick wrote and what it wrote there.
  std::vector<QHash<QString, QString>> pickedHidden_;
  bool searchingByInitials_ = false;
};

}  // namespace hd
