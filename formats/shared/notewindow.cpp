/*
 * Builds a note entry window from a format's description and layout, then keeps its customer
 * header, goods lines, settings page and print command in step. The constructor lays out two tab
 * pages, then setUp wires each button and box to a handler, loads the settings and opens the
 * record sets. The window registers as a picker receiver only when loading succeeded, and activate
 * does nothing until then. Printing checks the note, asks the user, writes the rows, prints, and
 * commits only after a good print; it then clears the lines and advances the number. pickedHidden_
 * and shownMillimetres_ carry state between a pick and a later edit, and between loading settings
 * and saving them.
 */
#include "formats/shared/notewindow.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QTabBar>

#include "common/context.h"
#include "common/notes.h"
#include "common/recordgrid.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"
#include "platform/ui/chinese.h"

namespace hd {

NoteWindow::NoteWindow(AppContext& context, QWidget* parent, NoteDescription description,
                       const EntryLayoutOf& layoutOf)
    : NoteForm(context, parent) {
  // The layout is taken from the description before setUp takes the description by move.
  const EntryLayout layout = layoutOf(description);
  setWindowTitle(layout.frame.caption);
  setFont(screenFont(10.5));
  makePages(layout.frame);
  std::vector<ControlSpec> note = layout.note;
  // Only the settings table is passed as laid out, so a kept name already placed on the settings
  // page gets no hidden box on the note page.
  addHiddenBoxes(note, entryBoxNames(description).kept, {layout.settings});
  build(note, pages_[0]);
  makeCustomerGrid(layout.customers);
  build(layout.settings, pages_[1]);
  // Comes last because it wires handlers to controls by name and loads values into them, so every
  // control must already be built.
  setUp(std::move(description));
}

NoteWindow::~NoteWindow() { context_.unregisterPickerReceiver(this); }

void NoteWindow::makePages(const WindowFrame& frame) {
  const double widthTwips = frame.width, heightTwips = frame.height;
  setClientSizeTwips(widthTwips, heightTwips);
  // Like a tab control whose pages share its whole area: the controls of a
  // page are placed from the control's top-left corner, below the tabs.
  for (int i = 0; i < 2; ++i) {
    pages_[i] = new QWidget(this);
    // Both pages cover the whole client area, and only the page of the current tab is visible.
    pages_[i]->setGeometry(twipsRect(0, 0, widthTwips, heightTwips));
    pages_[i]->setVisible(i == 0);
  }
  tabs_ = new QTabBar(this);
  tabs_->addTab(frame.tabs.value(0));
  tabs_->addTab(frame.tabs.value(1));
  // The bar is inset 60 twips on each side and is 360 twips tall.
  tabs_->setGeometry(twipsRect(60, 0, widthTwips - 120, 360));
  // Keeps the tab bar out of keyboard focus.
  tabs_->setFocusPolicy(Qt::NoFocus);
  tabs_->raise();
  // The raise keeps the bar above the page that now covers its area.
  connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
    pages_[0]->setVisible(i == 0);
    pages_[1]->setVisible(i == 1);
    tabs_->raise();
  });
}

void NoteWindow::makeCustomerGrid(const GridPlace& place) {
  grid_ = new RecordGrid(pages_[0]);
  grid_->setObjectName(place.name);
  grid_->setGeometry(twipsRect(place.left, place.top, place.width, place.height));
  // Choosing a customer row refills the header and its printed phone.
  grid_->onRowChosen([this] { fillHeaderFromRecordsets(); });
}

void NoteWindow::setUp(NoteDescription description) {
  useDescription(std::move(description), Side::Entry);
  // One entry per line, indexed like lines(), for receiveProduct and forgetPick.
  pickedHidden_.resize(lines().size());

  for (int k = 0; k < int(lines().size()); ++k) {
    const NoteLine& l = lines()[k];
    if (!l.button.isEmpty()) onClick(l.button, [this, k] { pickProductForLine(k); });
    // Typing over a picked name or 规格 turns the line into a typed line.
    for (const QString& box : {l.name, l.spec})
      if (!box.isEmpty()) onEdited(box, [this, k] { forgetPick(k); });
  }

  onClick(controls_.nameButton, [this] {
    // Remembers which search ran, so focusExitButton can send focus to the initials search's own
    // target.
    searchingByInitials_ = false;
    findCustomer(*this, context_.dialogs(), CustomerSearchBy::Name);
  });
  onClick(controls_.initialsButton, [this] {
    searchingByInitials_ = true;
    findCustomer(*this, context_.dialogs(), CustomerSearchBy::Initials);
  });
  onClick(controls_.resetButton, [this] { resetCustomerSearch(*this); });
  // Enter moves from the search box to the initials button, then along the description's line
  // chain.
  EnterChain chain{{controls_.searchBox, controls_.initialsButton}};
  const EnterChain& lineChain = description_.entry.enterChain;
  chain.insert(chain.end(), lineChain.begin(), lineChain.end());
  setEnterChain(chain);
  for (const PrintCommand& command : printCommands())
    onClick(command.button, [this, command] { printAndStoreNote(command); });
  onClick(controls_.exitButton, [this] { closeAndShowOpener(); });
  onClick(settings_.modifyButton, [this] { unlockSettings(); });
  const PrintedPhone& phone = description_.entry.phone;
  if (!phone.phoneOption.isEmpty())
    onClick(phone.phoneOption, [this] { showPhoneAtOnce(QStringLiteral("0")); });
  if (!phone.mobileOption.isEmpty())
    onClick(phone.mobileOption, [this] { showPhoneAtOnce(QStringLiteral("1")); });
  onClick(settings_.saveButton, [this] { saveSettings(); });
  const PreparerChoice& preparer = description_.entry.preparer;
  if (!preparer.box.isEmpty()) {
    // The choice shows at once and reaches the settings only through "保存".
    onClick(preparer.printOption, [this, &preparer] {
      // pending holds the choice until saveSettings copies it into the flag.
      setText(preparer.pending, QStringLiteral("1"));
      setText(preparer.box, text(preparer.contact));
    });
    onClick(preparer.noPrintOption, [this, &preparer] {
      setText(preparer.pending, QStringLiteral("0"));
      setText(preparer.box, QString());
    });
  }
  if (!controls_.clearPricesButton.isEmpty())
    onClick(controls_.clearPricesButton, [this] { clearPrices(); });
  if (const SettingsKey* flag = settings_.withRole(SettingsKey::PreparerFlag))
    for (const auto& [option, value] : settings_.flagChoices)
      onClick(option, [this, box = flag->editor, value] { setText(box, value); });
  for (const auto& [box, line] : description_.entry.recalcOnLeave)
    onLostFocus(box, [this, line] { recalcLineIfChanged(line); });

  load();
  // A window whose database did not open never receives picks.
  if (loaded_) context_.registerPickerReceiver(this);
}

void NoteWindow::loadSettings() {
  // The holders are read first because every editor below is filled from its holder.
  readSettingsHolders();
  for (const SettingsKey& k : settings_.keys) {
    if (k.editor.isEmpty()) continue;
    // Number editors that are combo boxes get a fixed list of point sizes.
    if (auto* combo = get<QComboBox>(k.editor); combo && k.kind == SettingsKey::Number)
      for (int size : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48})
        combo->addItem(QString::number(size));
    if (k.kind == SettingsKey::Face) {
      if (auto* combo = get<QComboBox>(k.editor)) combo->addItems(QFontDatabase::families());
      // A face never saved prints in the job's own face, not in one named
      // like the key.
      setText(k.holder, unlessKeyName(text(k.holder), k.key));
    }
    // A value that is its key's own name (a key never saved) shows empty.
    const QString value = unlessKeyName(text(k.holder), k.key);
    // Lengths are stored in twips but shown in millimetres; the shown text is remembered so
    // saveSettings can tell whether the user changed it.
    if (k.kind == SettingsKey::Twips) {
      shownMillimetres_.insert(k.editor, shownMillimetreText(value));
      setText(k.editor, shownMillimetres_.value(k.editor));
    } else {
      setText(k.editor, value);
    }
  }
  const PreparerChoice& preparer = description_.entry.preparer;
  // The pending preparer choice starts as the saved flag.
  if (!preparer.box.isEmpty()) setText(preparer.pending, text(preparer.flag));
}

void NoteWindow::load() {
  // Settings load before the database opens, so the settings page is filled even when the open
  // fails and load returns early.
  loadSettings();
  if (!openDatabase([this] {
        company_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("bssz"));
        customers_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("khb"));
        storedLines_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("shdmx"));
        storedLines_->moveLast();
      }))
    return;
  for (const QString& table : description_.entry.alsoOpened) {
    try {
      // Each table that opens is kept in opened_ for the window's life.
      opened_.push_back(std::make_unique<db::RecordSet>(*db_, table));
    } catch (const db::DbError&) {
      // Nothing reads it, so a missing table costs the note nothing.
    }
  }
  fillHeaderFromRecordsets();
  // The next number goes to the proposal box when there is one, else straight to the note number.
  setText(controls_.proposal.isEmpty() ? header_.number : controls_.proposal,
          nextNoteNumber(text(controls_.lastNumber)));
  if (grid_)
    grid_->bind(customers_.get(), {{QStringLiteral("gsmc"), QStringLiteral("客户名称"), 2205},
                                   {QStringLiteral("dzh"), QStringLiteral("公司地址"), 1515},
                                   {QStringLiteral("lxr"), QStringLiteral("联系人"), 1005}});
  fillHeaderFromRecordsets();
  // The proposal is copied into the number box only after the second header fill, so the number
  // box ends with the proposed number.
  if (!controls_.proposal.isEmpty()) setText(header_.number, text(controls_.proposal));
  loaded_ = true;
}

db::RecordSet* NoteWindow::recordSet(RecordSource source) {
  switch (source) {
    case RecordSource::Company:
      return company_.get();
    case RecordSource::Customers:
      return customers_.get();
    case RecordSource::NoteLines:
      return storedLines_.get();
  }
  // Reached only by a value outside the three cases.
  return nullptr;
}

void NoteWindow::activate() {
  if (!loaded_) return;
  // Each activation rebuilds the joined boxes, stamps today's date and locks the settings page
  // again.
  rebuildJoined(description_.entry.joined);
  setText(header_.date, shortDate(context_.clock().today()));
  // Recomputed from the saved choice, so a phone option clicked but not saved stops showing here.
  setPrintedPhone();
  lockSettings();
  showSettingsRemark(header_.remark);
  refillPrintBoxes();
  const PreparerChoice& preparer = description_.entry.preparer;
  // Like the phone, the preparer box follows the saved flag, not a pending click.
  if (!preparer.box.isEmpty())
    setText(preparer.box,
            text(preparer.flag) == QStringLiteral("1") ? text(preparer.contact) : QString());
  if (!controls_.activationFocus.isEmpty()) focus(controls_.activationFocus);
}

// Every refill of the header rebuilds the printed phone, so no note pairs one
// customer's name with another's phone.
void NoteWindow::fillHeaderFromRecordsets() {
  fillHeader(description_.entry.sources);
  rebuildJoined(description_.entry.joined);
  setPrintedPhone();
}

void NoteWindow::setPrintedPhone() {
  const PrintedPhone& p = description_.entry.phone;
  if (p.box.isEmpty()) return;
  const SettingsKey* choice = settings_.withRole(SettingsKey::PhoneChoice);
  // A saved choice with a nonzero leading number prints the mobile. Anything else, or no choice
  // key, prints area code and phone: area code "021" and phone "5550000" print "021-5550000".
  const bool mobile = choice && leadingNumber(text(choice->holder)) != 0;
  setText(p.box, mobile ? text(p.mobile) : text(p.areaCode) + u'-' + text(p.phone));
}

// An option shows its number at once; it becomes the choice when saved.
void NoteWindow::showPhoneAtOnce(const QString& choice) {
  const PrintedPhone& p = description_.entry.phone;
  if (const SettingsKey* k = settings_.withRole(SettingsKey::PhoneChoice))
    setText(k->editor, choice);
  // The same rule as setPrintedPhone, but it uses the option's value rather than the saved holder.
  setText(p.box, choice == u"0" ? text(p.areaCode) + u'-' + text(p.phone) : text(p.mobile));
}

void NoteWindow::rebindCustomerGrid() {
  if (grid_) grid_->rebind();
}

QString NoteWindow::searchText() { return text(controls_.searchBox); }
void NoteWindow::setSearchText(const QString& t) { setText(controls_.searchBox, t); }
void NoteWindow::focusSearchBox() { focus(controls_.searchBox); }
void NoteWindow::focusExitButton() {
  // Only the initials search uses its own target, and only when the description names one.
  const bool own = searchingByInitials_ && !controls_.initialsGiveUpFocus.isEmpty();
  focus(own ? controls_.initialsGiveUpFocus : controls_.exitButton);
}

void NoteWindow::setSettingsEditable(bool editable) {
  // A description with a lockable list locks just those; otherwise every key editor except the
  // font faces.
  for (const QString& name : settings_.lockable) control(name)->setEnabled(editable);
  if (!settings_.lockable.isEmpty()) return;
  for (const SettingsKey& k : settings_.keys)
    if (!k.editor.isEmpty() && k.kind != SettingsKey::Face) control(k.editor)->setEnabled(editable);
}

void NoteWindow::saveSettings() {
  const PreparerChoice& preparer = description_.entry.preparer;
  // The preparer flag is set from the pending choice first.
  if (!preparer.box.isEmpty()) setText(preparer.flag, text(preparer.pending));
  for (const SettingsKey& k : settings_.keys) {
    // A length no editor shows is written as the number it holds, as if it
    // had been shown and saved.
    if (k.editor.isEmpty() && k.kind == SettingsKey::Twips)
      setText(k.holder, millimetreToTwipsText(twipsToMillimetreText(text(k.holder))));
    if (k.editor.isEmpty()) continue;
    const QString shown = text(k.editor);
    if (k.kind == SettingsKey::Twips) {
      // savedTwipsText is given the stored twips, the text last shown and the text shown now; the
      // shown text then becomes the new reference.
      setText(k.holder, savedTwipsText(text(k.holder), shownMillimetres_.value(k.editor), shown));
      shownMillimetres_.insert(k.editor, shown);
    } else {
      // A text never saved shows empty and, left so, is written back as read.
      const bool neverSaved = text(k.holder) == k.key;
      // Example: a key "x" never saved shows empty; left empty, its holder keeps "x" unless
      // ownNameSavedEmpty is set. A typed "5" is always written.
      if (!shown.isEmpty() || !neverSaved || settings_.ownNameSavedEmpty) setText(k.holder, shown);
    }
    if (k.role == SettingsKey::Remark && settings_.remarkAtSave)
      setText(header_.remark, unlessKeyName(shown, k.key));
  }
  // As the activation refills them: a key's own name prints nothing.
  for (const PrintedKey& p : settings_.printed)
    setText(p.box, unlessKeyName(text(settings_.withKey(p.key)->editor), p.key));
  QString error;
  for (const SettingsKey& k : settings_.keys) {
    if (k.kind == SettingsKey::ReadOnly) continue;
    // Every key except read-only ones is written; writing stops at the first failure with one
    // warning, and the keys already written stay written.
    if (!writeLayoutKey(context_.folder(), settings_.file, k.key, text(k.holder), &error)) {
      // The page prints with the new values until the window closes; the
      // user must know they will not be there next time.
      context_.dialogs().warning(this, QStringLiteral("打印设置未能保存：%1").arg(error));
      break;
    }
  }
  // The page is locked again whether or not the write succeeded.
  lockSettings();
}

bool NoteWindow::acceptsTag(const QString& tag) const {
  for (const NoteLine& l : lines())
    if (l.tag == tag) return true;
  return false;
}

void NoteWindow::receiveProduct(const QString& tag, const PickedProduct& p) {
  for (int k = 0; k < int(lines().size()); ++k) {
    const NoteLine& l = lines()[k];
    // Only the first line with the tag takes the product.
    if (l.tag != tag) continue;
    QHash<QString, QString>& hidden = pickedHidden_[k];
    hidden.clear();
    for (const auto& [box, value] : {std::pair{l.hh, p.hh},
                                     {l.name, l.spec.isEmpty() ? p.pm + p.gg : p.pm},
                                     {l.spec, p.gg},
                                     {l.nameHolder, p.pm},
                                     {l.specHolder, p.gg},
                                     {l.dw, p.dw},
                                     {l.dj, p.dj},
                                     {l.bz, p.bz}}) {
      if (box.isEmpty()) continue;
      setText(box, value);
      // Visibility is tested against the parent, so a shown box on a page that is not currently
      // visible still counts as shown.
      if (QWidget* w = control(box); !w->isVisibleTo(w->parentWidget())) hidden.insert(box, value);
    }
    if (!l.pickFocus.isEmpty()) {
      focus(l.pickFocus);
      // Remembered so pickProductForLine can return focus here after activate moves it.
      pickedFocus_ = l.pickFocus;
    }
    return;
  }
}

void NoteWindow::pickProductForLine(int line) {
  // Cleared first, so a pick from an earlier call cannot steer focus.
  pickedFocus_.clear();
  if (context_.openProductPicker) context_.openProductPicker(this, lines()[line].tag);
  activate();
  // The Enter path goes on from the picked line, whatever the activation
  // focused.
  if (!pickedFocus_.isEmpty()) focus(pickedFocus_);
}

void NoteWindow::forgetPick(int line) {
  const NoteLine& l = lines()[line];
  for (const QString& box : {l.nameHolder, l.specHolder})
    if (!box.isEmpty()) setText(box, QString());
  // A hidden box keeps what was written there since the pick (a 规格 made
  // from the sizes the line shows).
  for (const auto& [box, value] : pickedHidden_[line].asKeyValueRange())
    if (text(box) == value) setText(box, QString());
  // The line now holds no pick until the next receiveProduct.
  pickedHidden_[line].clear();
}

bool NoteWindow::checkFirstQuantity() {
  const QString& message = controls_.emptyQuantityMessage;
  if (message.isEmpty()) return true;
  const QString quantity = lines()[0].sl;
  // Only an empty box stops the note; a blank passes as typed.
  if (!text(quantity).isEmpty()) return true;
  context_.dialogs().info(this, message, QStringLiteral("信息提示"));
  focus(quantity);
  return false;
}

QString NoteWindow::storedValue(const StoredColumn& c) const {
  if (!c.fromBox) return c.fixed;
  QString value = text(c.boxName);
  // fixed is the separator between joined boxes: box text "3", joined box "4" and fixed "x" give
  // "3x4".
  for (const QString& box : c.alsoJoined) value += c.fixed + text(box);
  return value;
}

bool NoteWindow::confirmUnstoredLines() {
  QStringList tests;
  for (const NoteLine& l : lines()) tests << text(l.test);
  // Lines from this count on will not be stored; the question is asked once, at the first of them
  // that holds goods.
  const int stored = storedLineCount(tests);
  for (int k = stored; k < int(lines().size()); ++k) {
    const NoteLine& l = lines()[k];
    bool goods = false;
    for (const QString& box : l.shown() + QStringList{l.spec}) {
      if (box.isEmpty()) continue;
      const QString t = text(box);
      if (t.isEmpty()) continue;
      // A test box that reads as zero, or an amount of "0", is not counted as goods.
      if (box == l.test && leadingNumber(t) == 0) continue;
      if (box == l.je && t == QStringLiteral("0")) continue;
      goods = true;
    }
    if (!goods) continue;
    if (context_.dialogs().askYesNo(
            this, QStringLiteral("第%1行及以后的货物不会保存，是否继续打印？").arg(stored + 1),
            controls_.printTitle))
      return true;
    // The first unstored line is lines()[stored], which exists because the loop reached it.
    focus(lines()[stored].test);
    return false;
  }
  return true;
}

std::vector<QStringList> NoteWindow::storedRows(int count, const QString& systemNumberBox) const {
  StoredLayout layout = description_.stored;
  // A command's own system-number box replaces the description's column for this note.
  if (!systemNumberBox.isEmpty()) layout.systemNumber = StoredColumn::box(systemNumberBox);
  std::vector<QStringList> rows;
  for (int k = 0; k < count; ++k) {
    const NoteLine& l = lines()[k];
    auto [pm, gg] = storedNameAndSpec(text(l.name), text(l.nameHolder), text(l.specHolder));
    // A line with its own 规格 box stores name and 规格 exactly as shown, ignoring the picked holders.
    if (!l.spec.isEmpty()) pm = text(l.name), gg = text(l.spec);  // stored as shown
    auto value = [this](const QString& box) { return box.isEmpty() ? QString() : text(box); };
    // Field order: item number, name, 规格, unit, quantity, unit price, amount, remark.
    const QStringList line{value(l.hh), pm,          gg,          value(l.dw),
                           value(l.sl), value(l.dj), value(l.je), value(l.bz)};
    rows.push_back(layout.row(line, [this](const StoredColumn& c) { return storedValue(c); }));
  }
  return rows;
}

void NoteWindow::clearLines() {
  for (const NoteLine& l : lines())
    for (const QString& box : l.shown() + QStringList{l.nameHolder, l.specHolder, l.spec})
      if (!box.isEmpty()) setText(box, QString());
  // Runs after the boxes are emptied.
  takeAmountsAsShown();
}

std::vector<PrintCommand> NoteWindow::printCommands() const {
  // Otherwise a single command for the print button, stamping the system-number box.
  if (!description_.entry.commands.empty()) return description_.entry.commands;
  PrintCommand command;
  command.button = controls_.printButton;
  command.systemNumber.momentBox = controls_.systemNumber;
  return {command};
}

void NoteWindow::printAndStoreNote() { printAndStoreNote(printCommands().front()); }

void NoteWindow::printAndStoreNote(const PrintCommand& command) {
  Dialogs& dialogs = context_.dialogs();
  // No printer, no confirmation, or any "no" leaves the window unchanged; the system number is
  // stamped only after every question is answered yes.
  if (command.checked && !checkFirstQuantity()) return;
  const PageOffsets offsets = pageOffsets();
  const std::unique_ptr<print::PrintService> taken =
      printerForPage(offsets, pageOf(command), controls_.printTitle);
  if (!taken) return;
  if (!confirmUnstoredLines()) return;
  if (!confirmTotalInWords(controls_.printTitle)) return;
  if (!dialogs.askYesNo(this, QStringLiteral("是否确认打印？"), controls_.printTitle)) {
    focus(controls_.initialsButton);
    return;
  }
  // The rows are written before the page is printed and made permanent after
  // it: a database that cannot be written is found before paper is used, and
  // a page that did not print leaves nothing stored.
  const SystemNumber& number = command.systemNumber;
  if (!number.momentBox.isEmpty())
    setText(number.momentBox, makeSystemNumber(context_.clock().now()));
  QStringList tests;
  for (const NoteLine& l : lines()) tests << text(l.test);
  std::unique_ptr<NoteWriter> writer;
  try {
    writer = std::make_unique<NoteWriter>(*db_);
    writer->append(storedRows(storedLineCount(tests), number.storedBox));
  } catch (const db::DbError& e) {
    // The writer is dropped before the warning, as with the print failure below.
    writer.reset();
    dialogs.warning(this, QStringLiteral("数据库不能写入，货单未打印。\n%1").arg(e.message()));
    return;
  }
  print::Printer printer(*taken, windowTitle());
  printer.holdFile();  // a PDF shows a stored note or none
  print::JobResult job = printPage(printer, offsets, pageOf(command));
  if (!job.ok) {
    writer.reset();  // the lock goes before the message waits for the user
    dialogs.warning(this, QStringLiteral("打印失败，货单未保存。\n%1").arg(job.error));
    return;
  }
  // Should the program be killed between the commit and the naming of the
  // PDF, the next start names it after seeing the rows stored.
  job.labelFile(writer->rowsWritten());
  try {
    writer->commit();
    // Requeried so the stored lines include the rows just committed.
    storedLines_->requery();
  } catch (const db::DbError& e) {
    writer.reset();
    const bool pdf = bool(job.pending);
    // A pending PDF is dropped, so no file shows a note that was not stored; the message says
    // whether paper was printed instead.
    job.discardFile();
    dialogs.warning(this,
                    (pdf ? QStringLiteral("货单未能保存，未生成PDF文件，各行内容仍在窗口中。\n%1")
                         : QStringLiteral("货单已打印，但未能保存，各行内容仍在窗口中。\n%1"))
                        .arg(e.message()));
    return;
  }
  writer.reset();
  // The writer is released before the file is kept.
  const QString keepError = job.keepFile();
  emptyingLines([this] {
    clearLines();
    clearAfterLines();
  });
  // Then the boxes this command clears, then the note number is advanced.
  for (const QString& box : command.alsoCleared) setText(box, QString());
  advanceNumbers();
  // A PDF that could not take its name is named nowhere.
  if (!keepError.isEmpty())
    dialogs.warning(this, QStringLiteral("货单已保存，但PDF文件未能写入。\n%1").arg(keepError));
  else
    dialogs.tellWherePdfWent(this, QStringLiteral("货单"), job.pdfPath);
}

}  // namespace hd

namespace hd {

void NoteWindow::clearAfterLines() {
  // With no cleared list, only the total is cleared.
  if (controls_.cleared.isEmpty()) writeTotal(QString());
  for (const QString& box : controls_.cleared) {
    if (box == total().total)
      writeTotal(QString());
    else
      setText(box, QString());
  }
}

void NoteWindow::advanceNumbers() {
  // With no advanced list, the note number advances.
  if (controls_.advanced.isEmpty())
    setText(header_.number, advanceNoteNumber(text(header_.number)));
  for (const QString& box : controls_.advanced) setText(box, advanceNoteNumber(text(box)));
}

// Prices left off the note: the unit prices and amounts, then the total
// (whose display runs), then the capitals the display just wrote.
void NoteWindow::clearPrices() {
  for (const NoteLine& l : lines())
    for (const QString& box : {l.dj, l.je})
      if (!box.isEmpty()) setText(box, QString());
  writeTotal(QString());
  setText(total().capitals, QString());
}

}  // namespace hd
