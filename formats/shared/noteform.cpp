/*
 * Implements NoteForm, the base of a note format's entry and reprint windows. useDescription must
 * come first. It picks the window's part and records the amounts as shown. It then wires key,
 * focus and change handlers: a quantity or price edit recomputes its line, every amount change
 * re-sums the total, and a total change redraws the figure and capitals. Settings keys are read
 * into hidden holders and turned into print boxes and page offsets. Printing measures the page
 * against the paper before drawing each copy. amountFrom_ and emptyingLines_ are the state these
 * handlers share.
 */
#include "formats/shared/noteform.h"

#include "common/context.h"
#include "common/dberrors.h"
#include "common/papercheck.h"
#include "common/rules/amount.h"
#include "common/rules/lines.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/text/numbers.h"

namespace hd {

NoteForm::NoteForm(AppContext& context, QWidget* parent) : Form(parent), context_(context) {}

NoteForm::~NoteForm() = default;

void NoteForm::useDescription(NoteDescription description, Side side) {
  description_ = std::move(description);
  // part_ points into description_, which was just replaced, so it is set again here on every
  // call.
  part_ = side == Side::Entry ? static_cast<NotePart*>(&description_.entry)
                              : static_cast<NotePart*>(&description_.reprint);
  const TotalDisplay& total = part_->total;
  // Sizes amountFrom_ to the lines before any handler below can index it by line number.
  takeAmountsAsShown();
  for (int k = 0; part_->lineArithmetic && k < int(lines().size()); ++k) {
    const NoteLine& l = lines()[k];
    // Every key in a quantity or price box, and the leaving of it, brings its
    // line and the total up to date once the box was changed, so a page is
    // never printed with a stale amount, nor with one the user never touched
    // worked out again.
    for (const QString& box : {l.sl, l.dj}) {
      if (box.isEmpty()) continue;
      // Each handler captures its line index k, so the handlers of one line only recompute that
      // line.
      onKeyDown(box, [this, k](int, Qt::KeyboardModifiers) { recalcLineIfChanged(k); });
      onLostFocus(box, [this, k] { recalcLineIfChanged(k); });
    }
  }
  // Every change of an amount, typed by hand or worked out, makes the total
  // the sum of the amounts shown: a page never prints lines that do not add
  // up to its total, nor stores them.
  for (const NoteLine& l : lines())
    if (!l.je.isEmpty())
      onChange(l.je, [this] {
        // While emptyingLines runs, cleared amounts leave the total alone.
        if (!emptyingLines_) totalAmountsShown();
      });
  onChange(total.total, [this] { showTotalInWords(); });
  // Each change to the figure box writes back the figure worked out from the total, so the figure
  // follows the total rather than what is typed.
  if (total.style == TotalDisplay::FigureFollows)
    onChange(total.figure,
             [this] { setText(this->total().figure, amountFigure(text(this->total().total))); });
}

void NoteForm::readSettingsHolders() {
  QStringList keys;
  // WrittenOnly keys are neither read from the file nor put into holders.
  for (const SettingsKey& k : settings_.keys)
    if (k.kind != SettingsKey::WrittenOnly) keys << k.key;
  const LayoutFile file(context_.folder(), settings_.file, keys);
  for (const SettingsKey& k : settings_.keys)
    if (k.kind != SettingsKey::WrittenOnly) setText(k.holder, file.key(k.key));
}

void NoteForm::refillPrintBoxes() {
  for (const PrintedKey& p : settings_.printed) {
    // Every printed key must name one of settings_.keys, since withKey's result is used directly.
    setText(p.box, unlessKeyName(text(settings_.withKey(p.key)->holder), p.key));
  }
}

void NoteForm::rebuildJoined(const std::vector<JoinedBox>& joined) {
  for (const JoinedBox& j : joined) {
    QString joinedText;
    for (int i = 0; i < j.parts.size(); ++i) {
      // With parts A, B, C and separators "-" and "/", the box reads "A-B/C"; with no separators,
      // the single separator goes between every pair.
      if (i > 0) joinedText += j.separators.isEmpty() ? j.separator : j.separators.value(i - 1);
      joinedText += text(j.parts[i]);
    }
    setText(j.box, joinedText);
  }
}

void NoteForm::showSettingsRemark(const QString& box) {
  const SettingsKey* k = settings_.withRole(SettingsKey::Remark);
  if (!k) return;
  const QString remark = text(k->holder);
  // The remark holder still holding the key's own name means the file had no remark, and the box
  // is emptied.
  setText(box, remark == k->key ? QString() : remark);
}

PageOffsets NoteForm::pageOffsets(const QHash<QString, QString>& instead) const {
  auto field = [&](SettingsKey::Role role) {
    const SettingsKey* k = settings_.withRole(role);
    // A holder found in instead gives that text; a role no key has gives an empty field.
    return !k ? QString() : instead.value(k->holder, text(k->holder));
  };
  PageOffsets o =
      PageOffsets::fromFields(field(SettingsKey::OffsetX), field(SettingsKey::OffsetY),
                              field(SettingsKey::TitleShift), field(SettingsKey::TitleSize));
  for (const SettingsKey& k : settings_.keys)
    if (k.kind == SettingsKey::Face) o.face = pageFace(text(k.holder), k.key);
  return o;
}

bool NoteForm::openDatabase(const std::function<void()>& openSets) {
  return openingDatabase(this, context_.dialogs(), [&] {
    db_ = context_.openDatabase();
    openSets();
  });
}

void NoteForm::fillHeader(const std::vector<HeaderSource>& sources) {
  for (const HeaderSource& s : sources) {
    // With onlyWhen set, the box is filled only when that box's text leads with the number 1, and
    // is emptied otherwise.
    const bool shown = s.onlyWhen.isEmpty() || leadingNumber(text(s.onlyWhen)) == 1;
    setText(s.box, shown ? recordSet(s.from)->field(s.column) : QString());
  }
}

const NotePage& NoteForm::pageOf(const PrintCommand& command) const {
  return command.page ? command.page : part_->page;
}

std::unique_ptr<print::PrintService> NoteForm::printerForPage(const PageOffsets& offsets,
                                                              const NotePage& page,
                                                              const QString& title) {
  // A title's settings by their roles, an item's shifts by the boxes that
  // hold them.
  auto settingName = [this](const QString& setting) {
    // The two title settings are found by role; any other setting is taken as a holder's name.
    const SettingsKey* k =
        setting == kTitleShiftSetting  ? settings_.withRole(SettingsKey::TitleShift)
        : setting == kTitleSizeSetting ? settings_.withRole(SettingsKey::TitleSize)
                                       : settings_.withHolder(setting);
    return k ? k->name : QString();
  };
  const PaperCheckTexts texts{QStringLiteral("货单"),     title,
                              QStringLiteral("打印设置"), QStringLiteral("左右偏移"),
                              QStringLiteral("上下偏移"), settingName};
  return printerForJob(context_, this, texts, [&](print::PageMeasure& measure) {
    print::Printer printer(measure, windowTitle());
    const bool copies = description_.copies.count > 1;
    // With more than one copy, copy 0 is measured as 1 and copy 1 as 2; a single copy is measured
    // as 0.
    printPage(printer, offsets, page, [&](int copy) { measure.setCopy(copies ? copy + 1 : 0); });
  });
}

bool NoteForm::confirmTotalInWords(const QString& title) {
  const TotalDisplay& d = total();
  const QString value = text(d.total);
  QString message;
  if (d.style == TotalDisplay::AmountCells) {
    // Cells are asked about only when the total overflows them.
    if (!amountCells(value).overflow) return true;
    message = QStringLiteral(
        "合计金额超出大写金额格的范围（-99999.99 至 999999.99 元），大写金额格将是空白。"
        "是否仍然打印？");
  } else {
    // Typed capitals print as typed.
    if (d.capitals.isEmpty() || !text(d.capitals).isEmpty() || !amountInCapitals(value).isEmpty())
      return true;
    message =
        QStringLiteral("合计金额太大（一亿元及以上），大写金额写不下，将是空白。是否仍然打印？");
  }
  // The question defaults to No.
  return context_.dialogs().askYesNo(this, message, title, Answer::No);
}

print::JobResult NoteForm::printPage(print::Printer& printer, const PageOffsets& offsets,
                                     const NotePage& page,
                                     const std::function<void(int copy)>& beforeCopy) {
  const BoxText boxText = [this](const QString& box) { return text(box); };
  // A record page draws the whole job itself, so drawCopies and endDoc are not called here.
  if (page.record) return page.record(printer, offsets, boxText, *part_);
  drawCopies(
      printer, offsets, description_.copies, [&](int copy) { return page.items(*part_, copy); },
      boxText, beforeCopy);
  return printer.endDoc();
}

QStringList NoteForm::amountsShown() const {
  QStringList amounts;
  for (const NoteLine& l : lines()) amounts << text(l.je);
  return amounts;
}

void NoteForm::recalcLine(int line) {
  const NoteLine& l = lines()[line];
  // Recorded first, so recalcLineIfChanged treats this line as current from now on.
  amountFrom_[line] = {text(l.sl), text(l.dj)};
  LineTotals r = recalcLineAndTotal(text(l.sl), text(l.dj), amountsShown(), line);
  setText(l.je, r.amount);
  writeTotal(r.total);
}

void NoteForm::totalAmountsShown() {
  const QString sum = sumOfAmounts(amountsShown());
  // A figure or capitals typed by hand give way to the amounts once one of
  // them changes, even where their sum stays.
  if (!sum.isEmpty() && text(total().total) == sum)
    showTotalInWords();
  else
    writeTotal(sum);
}

void NoteForm::recalcLineIfChanged(int line) {
  const NoteLine& l = lines()[line];
  // Both quantity and unit price are compared as text.
  if (amountFrom_[line] != std::pair{text(l.sl), text(l.dj)}) recalcLine(line);
}

void NoteForm::emptyingLines(const std::function<void()>& empty) {
  emptyingLines_ = true;
  empty();
  emptyingLines_ = false;
}

void NoteForm::takeAmountsAsShown() {
  amountFrom_.clear();
  for (const NoteLine& l : lines()) amountFrom_.emplace_back(text(l.sl), text(l.dj));
}

void NoteForm::showTotalInWords() {
  const TotalDisplay& d = total();
  const QString value = text(d.total);
  if (d.style == TotalDisplay::AmountCells) {
    const AmountCells cells = amountCells(value);
    setText(d.digits, cells.digits);
    // Each name in d.cells takes the cell of the same index from cells.cells.
    for (int i = int(d.cells.size()) - 1; i >= 0; --i) setText(d.cells[i], cells.cells[i]);
    setText(d.figure, cells.figure);
    return;
  }
  // The two capitals-first styles write the capitals before the figure; the others write the
  // figure first.
  if (d.style == TotalDisplay::CapitalsFirstAtEveryWrite ||
      d.style == TotalDisplay::CapitalsFirstOnChange) {
    setText(d.capitals, amountInCapitals(value));
    setText(d.figure, amountFigure(value));
  } else {
    setText(d.figure, amountFigure(value));
    setText(d.capitals, amountInCapitals(value));
  }
}

void NoteForm::writeTotal(const QString& value) {
  const TotalDisplay& d = total();
  const bool same = text(d.total) == value;
  setText(d.total, value);
  // Writing the same value changes nothing, so in the CapitalsFirstAtEveryWrite style the words
  // are redrawn directly.
  if (same && d.style == TotalDisplay::CapitalsFirstAtEveryWrite) showTotalInWords();
}

}  // namespace hd
