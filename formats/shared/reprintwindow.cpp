/*
 * Runs the reprint window that every note format shares. The constructor builds the controls from
 * the format's layout and wires the buttons. Then load opens the bssz and shdmx record sets, binds
 * the note list and shows the first stored note. A lookup narrows shdmx to one note number, and
 * showNote empties the goods lines and refills the header and lines row by row. shown_ records
 * which note the lines hold, so a row of that same note only refills the header. Printing converts
 * the millimetre copies back to twips for the offsets and writes them into their holders only
 * after the user confirms.
 */
#include "formats/shared/reprintwindow.h"

#include <QFrame>
#include <algorithm>

#include "common/context.h"
#include "common/notelookup.h"
#include "common/recordgrid.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/text/numbers.h"
#include "platform/ui/chinese.h"

namespace hd {

ReprintWindow::ReprintWindow(AppContext& context, QWidget* parent, NoteDescription description,
                             const ReprintLayoutOf& layoutOf)
    : NoteForm(context, parent) {
  // The layout is taken from the description before the description is moved into setUp, so the
  // controls, thick lines and note grid all come from that one description.
  const ReprintLayout layout = layoutOf(description);
  setWindowTitle(layout.frame.caption);
  setFont(screenFont(10.5));
  setClientSizeTwips(layout.frame.width, layout.frame.height);
  std::vector<ControlSpec> controls = layout.controls;
  // Adds the kept reprint box names as hidden controls before build, so they exist beside the
  // visible layout.
  addHiddenBoxes(controls, reprintBoxNames(description).kept, {});
  build(controls);
  for (const QString& line : layout.thickLines) get<QFrame>(line)->setLineWidth(2);
  makeNoteGrid(layout.notes);
  setUp(std::move(description));
  focus(layout.focusOnOpen);
}

ReprintWindow::~ReprintWindow() = default;

void ReprintWindow::makeNoteGrid(const GridPlace& place) {
  grid_ = new RecordGrid(this);
  grid_->setObjectName(place.name);
  grid_->setGeometry(twipsRect(place.left, place.top, place.width, place.height));
  // Choosing a row shows that row's note, or only refreshes the header when the row belongs to the
  // note already shown.
  grid_->onRowChosen([this] { showCurrentNoteRow(); });
}

void ReprintWindow::setUp(NoteDescription description) {
  useDescription(std::move(description), Side::Reprint);
  onClick(controls_.findButton, [this] { findNoteByNumber(); });
  if (!controls_.resetButton.isEmpty())
    onClick(controls_.resetButton, [this] { resetNoteSearch(); });
  for (const PrintCommand& command : printCommands())
    onClick(command.button, [this, command] { reprintNote(command); });
  onClick(controls_.exitButton, [this] { closeAndShowOpener(); });
  // Enter moves from the search box to the find button, then along the description's own chain of
  // line boxes.
  EnterChain chain{{controls_.searchBox, controls_.findButton}};
  const EnterChain& lineChain = description_.reprint.enterChain;
  chain.insert(chain.end(), lineChain.begin(), lineChain.end());
  setEnterChain(chain);
  load();
}

void ReprintWindow::load() {
  readSettingsHolders();
  // Each millimetre copy shows its holder's twips as millimetres; reprintNote converts the other
  // way before printing.
  for (const auto& [holder, copy] : description_.reprint.millimetreCopies)
    setText(copy, twipsToMillimetreText(text(holder)));
  // If the database cannot be opened, load stops here: the grid stays unbound, no note is shown
  // and loaded_ stays false.
  if (!openDatabase([this] {
        company_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("bssz"));
        notes_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("shdmx"));
      }))
    return;
  const std::vector<double>& widths = description_.reprint.gridWidths;
  std::vector<GridColumn> columns;
  for (size_t i = 0; i < description_.reprint.gridColumns.size(); ++i) {
    const auto& [column, caption] = description_.reprint.gridColumns[i];
    // widths.at(i) throws when the description gives fewer widths than columns, so the two lists
    // must be the same length.
    columns.push_back({column, caption, widths.at(i)});
  }
  if (grid_) grid_->bind(notes_.get(), columns);
  // The first stored row's note, whole, so that no page prints its header
  // alone.
  showCurrentNoteRow(true);
  loaded_ = true;
}

db::RecordSet* ReprintWindow::recordSet(RecordSource source) {
  switch (source) {
    case RecordSource::Company:
      return company_.get();
    case RecordSource::Customers:
      return nullptr;  // a reprint shows the customer as stored
    case RecordSource::NoteLines:
      return notes_.get();
  }
  return nullptr;
}

void ReprintWindow::activate() {
  rebuildJoined(description_.reprint.joined);
  showSettingsRemark(header_.remark);
  refillPrintBoxes();
}

void ReprintWindow::fillFromCurrentNoteRow() { fillHeader(description_.reprint.sources); }

void ReprintWindow::showCurrentNoteRow(bool quietly) {
  const qint64 row = notes_->rowid();
  // A row of the note already shown only refills the header; the lines and the user's corrections
  // in them are kept.
  if (shown_ && std::ranges::count(shown_->rowids, row) > 0) {
    fillFromCurrentNoteRow();
    return;
  }
  showNote(storedNoteOf(*db_, row));
  // showNote moves notes_ across the note's rows, so the chosen row is made current again; a row
  // id of 0 is not restored.
  if (row != 0) notes_->moveToRowid(row);
  if (!quietly) tellIfCutShort();
}

void ReprintWindow::emptyLines() {
  emptyingLines([this] {
    for (const NoteLine& l : lines())
      for (const QString& box : {l.hh, l.name, l.spec, l.dw, l.sl, l.dj, l.je, l.bz})
        setText(box, QString());
  });
  // The total without its display, which would spell an empty total as 0.
  setText(total().total, QString());
  // The preparer box is cleared only when a preparerRow exists to refill it; otherwise an empty
  // name stands in the list.
  for (const QString& box :
       QStringList{total().figure, total().capitals, total().digits, controls_.count,
                   controls_.preparerRow.isEmpty() ? QString() : header_.preparer} +
           total().cells)
    setText(box, QString());
  shown_.reset();
}

void ReprintWindow::showNote(const StoredNote& note) {
  emptyLines();
  const int n = int(note.rowids.size());
  const int shown = std::min<int>(n, int(lines().size()));
  // A note with no rows still takes its header from the current row.
  if (n == 0) fillFromCurrentNoteRow();
  bool goods = false;
  for (int k = 0; k < shown; ++k) {
    notes_->moveToRowid(note.rowids[k]);
    // The header is refilled from each row in turn, so the last row filled decides it.
    fillFromCurrentNoteRow();
    fillLineFromRowBoxes(k);
    for (const QString& box : description_.reprint.rowBoxes)
      if (!box.isEmpty() && !text(box).isEmpty()) goods = true;
  }
  if (!controls_.preparerRow.isEmpty()) setText(header_.preparer, text(controls_.preparerRow));
  shown_ = note;
  if (goods) {
    // Up to recomputedRows rows, each amount is replaced by quantity times unit price, read by
    // leading number: 3 and 4.5 give 13.5.
    if (n <= description_.reprint.recomputedRows)
      for (int k = 0; k < shown; ++k) {
        const NoteLine& l = lines()[k];
        setText(l.je, numberText(leadingNumber(text(l.sl)) * leadingNumber(text(l.dj))));
      }
    // A note of one line shows its amount as the total, as stored (12.50).
    if (n == 1) setText(total().total, text(lines()[0].je));
  }
  // What the lookup shows prints as it stands until the user changes a line.
  takeAmountsAsShown();
}

void ReprintWindow::tellIfCutShort() {
  const int n = shown_ ? int(shown_->rowids.size()) : 0;
  const int shown = int(lines().size());
  if (n > shown)
    context_.dialogs().info(
        this, QStringLiteral("该单号共有%1行货物，本窗口只能显示前%2行。").arg(n).arg(shown));
}

void ReprintWindow::fillLineFromRowBoxes(int line) {
  const NoteLine& l = lines()[line];
  const QStringList& r = description_.reprint.rowBoxes;
  // rowBoxes is read by position: indices 0 to 7 go to the line's hh, name, spec, dw, sl, dj, je
  // and bz boxes, so it needs at least eight names.
  setText(l.hh, text(r[0]));
  if (l.spec.isEmpty()) {
    // A line without a spec box shows the name and spec joined in its name box: 螺丝 and M6 give
    // 螺丝M6.
    setText(l.name, text(r[1]) + text(r[2]));
  } else {
    setText(l.name, text(r[1]));
    setText(l.spec, text(r[2]));
  }
  setText(l.dw, text(r[3]));
  setText(l.sl, text(r[4]));
  setText(l.dj, text(r[5]));
  setText(l.je, text(r[6]));
  setText(l.bz, text(r[7]));
}

void setNoteFilter(db::RecordSet& lines, double number) {
  lines.setFilter(noteNumberFilter(), noteNumberParams(number));
}

namespace {

// A note as the user knows it: customer and date, and its number where
// notes of one number differ in how it was typed (7 and 007).
QString nameOfNote(const StoredNote& note, bool withNumber) {
  QStringList parts;
  if (withNumber) parts << QStringLiteral("单号%1").arg(note.number);
  parts << (note.customer.isEmpty() ? QStringLiteral("（无客户名称）") : note.customer);
  if (!note.date.isEmpty()) parts << note.date;
  return parts.join(u' ');
}

QString severalNotesMessage(const std::vector<StoredNote>& notes, double number) {
  constexpr size_t kListed = 10;
  bool numbersDiffer = false;
  // Numbers appear in the names only when some note's number differs from the first note's, as
  // with 7 and 007.
  for (const StoredNote& n : notes) numbersDiffer |= n.number != notes.front().number;
  QStringList names;
  for (size_t i = 0; i < notes.size() && i < kListed; ++i)
    names << nameOfNote(notes[i], numbersDiffer);
  // With twelve notes, ten names are listed and then an ellipsis line.
  if (notes.size() > kListed) names << QStringLiteral("……");
  return QStringLiteral(
             "单号%1下存有%2张货单：\n%3\n现在显示的是最后保存的一张（%4）。"
             "要重打其他货单，请在列表中点选它。")
      .arg(numberText(number))
      .arg(notes.size())
      .arg(names.join(u'\n'), nameOfNote(notes.back(), numbersDiffer));
}

}  // namespace

void ReprintWindow::findNoteByNumber() {
  Dialogs& dialogs = context_.dialogs();
  const QString typed = text(controls_.searchBox);
  // Only a number as a whole is looked up; anything else is not a number.
  std::optional<double> number = wholeNumber(typed);
  if (!number) {
    dialogs.info(this,
                 typed.trimmed().isEmpty() ? controls_.notANumberMessage : kNoteNumberDigitsOnly,
                 QStringLiteral("信息提示"));
    focus(controls_.searchBox);
    return;
  }
  setNoteFilter(*notes_, *number);
  focus(controls_.focusAfterLookup);
  if (notes_->isEmpty()) {
    const bool again = dialogs.askYesNo(this, controls_.notFoundQuestion, controls_.notFoundTitle);
    // The filter is cleared whatever the answer, so the list returns to all notes.
    notes_->setFilter(QString());
    if (again) {
      setText(controls_.searchBox, QString());
      focus(controls_.searchBox);
    } else {
      // On no, the current row of the unfiltered set decides what is shown.
      showCurrentNoteRow();
      focus(controls_.exitButton);
    }
    if (grid_) grid_->rebind();
    return;
  }
  // Notes stored under one number are shown one at a time, the last one
  // stored first: a page never mixes two of them.
  const std::vector<StoredNote> notes = storedNotes(*db_, *number);
  showNote(notes.back());
  // The count is the shown note's row count, not the count of all notes under the number.
  setText(controls_.count, QString::number(notes.back().rowids.size()));
  if (grid_) grid_->rebind();
  if (notes.size() > 1)
    dialogs.info(this, severalNotesMessage(notes, *number), QStringLiteral("信息提示"));
  tellIfCutShort();
}

// The list keeps the lookup's rows; the note shown stays unless the current
// row is of another.
void ReprintWindow::resetNoteSearch() {
  setText(controls_.searchBox, QString());
  focus(controls_.searchBox);
  showCurrentNoteRow();
}

std::vector<PrintCommand> ReprintWindow::printCommands() const {
  // Without configured commands, there is one unchecked command on the print button.
  if (!description_.reprint.commands.empty()) return description_.reprint.commands;
  PrintCommand command;
  command.button = controls_.printButton;
  command.checked = false;
  return {command};
}

void ReprintWindow::reprintNote() { reprintNote(printCommands().front()); }

bool ReprintWindow::checkWholeNoteShown() {
  const int count = int(lines().size());
  const int rows = shown_ ? int(shown_->rowids.size()) : 0;
  if (rows <= count) return true;
  context_.dialogs().info(
      this,
      QStringLiteral("该单号共有%1行货物，本格式只能打印%2行，不能重打。").arg(rows).arg(count),
      QStringLiteral("信息提示"));
  return false;
}

void ReprintWindow::reprintNote(const PrintCommand& command) {
  Dialogs& dialogs = context_.dialogs();
  if (!checkWholeNoteShown()) return;
  // Only an empty box stops the print; a blank passes as typed.
  if (command.checked && !controls_.emptyQuantityMessage.isEmpty() && !lines().empty() &&
      text(lines()[0].sl).isEmpty()) {
    dialogs.info(this, controls_.emptyQuantityMessage, QStringLiteral("信息提示"));
    focus(lines()[0].sl);
    return;
  }
  // The offsets as the millimetre copies will set them.
  QHash<QString, QString> fromCopies;
  for (const auto& [holder, copy] : description_.reprint.millimetreCopies)
    fromCopies.insert(holder, millimetreToTwipsText(text(copy)));
  const PageOffsets printed = pageOffsets(fromCopies);
  const std::unique_ptr<print::PrintService> taken =
      printerForPage(printed, pageOf(command), controls_.printTitle);
  // A null service ends the print here with no further message.
  if (!taken) return;
  if (!confirmTotalInWords(controls_.printTitle)) return;
  if (!dialogs.askYesNo(this, QStringLiteral("是否确认打印？"), controls_.printTitle)) {
    focus(controls_.printDeclinedFocus);
    return;
  }
  // Only after confirmation do the holders take the converted twips.
  for (const auto& [holder, twips] : fromCopies.asKeyValueRange()) setText(holder, twips);
  print::Printer printer(*taken, windowTitle());
  print::JobResult job = printPage(printer, printed, pageOf(command));
  if (!job.ok)
    dialogs.warning(this, QStringLiteral("打印失败。\n%1").arg(job.error));
  else
    dialogs.tellWherePdfWent(this, QStringLiteral("货单"), job.pdfPath);
}

}  // namespace hd
