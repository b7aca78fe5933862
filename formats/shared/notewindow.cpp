#include "formats/shared/notewindow.h"

#include <QComboBox>
#include <QTabBar>

#include "common/context.h"
#include "common/notes.h"
#include "common/recordgrid.h"
#include "common/rules/amount.h"
#include "common/rules/lines.h"
#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/text/dates.h"
#include "platform/text/numbers.h"

namespace hd {

QString settingsFieldName(const QString& key) {
  int i = key.indexOf(QStringLiteral("text"));
  if (i < 0) return key;
  QString f = key;
  f[i] = u'T';
  return f;
}

NoteWindow::NoteWindow(AppContext& context, QWidget* parent) : Form(parent), context_(context) {}

NoteWindow::~NoteWindow() { context_.unregisterPickerReceiver(this); }

void NoteWindow::makePages(double widthTwips, double heightTwips, const QString& page1,
                           const QString& page2) {
  setClientSizeTwips(widthTwips, heightTwips);
  // Like a tab control whose pages share its whole area: the controls of a
  // page are placed from the control's top-left corner, below the tabs.
  for (int i = 0; i < 2; ++i) {
    pages_[i] = new QWidget(this);
    pages_[i]->setGeometry(twipsRect(0, 0, widthTwips, heightTwips));
    pages_[i]->setVisible(i == 0);
  }
  tabs_ = new QTabBar(this);
  tabs_->addTab(page1);
  tabs_->addTab(page2);
  tabs_->setGeometry(twipsRect(60, 0, widthTwips - 120, 360));
  tabs_->setFocusPolicy(Qt::NoFocus);
  tabs_->raise();
  connect(tabs_, &QTabBar::currentChanged, this, [this](int i) {
    pages_[0]->setVisible(i == 0);
    pages_[1]->setVisible(i == 1);
    tabs_->raise();
  });
}

void NoteWindow::makeCustomerGrid(QWidget* container, double left, double top, double width,
                                  double height) {
  grid_ = new RecordGrid(container);
  grid_->setObjectName(QStringLiteral("DataGrid1"));
  grid_->setGeometry(twipsRect(left, top, width, height));
  grid_->onRowChosen([this] { fillHeaderFromRecordsets(); });
}

void NoteWindow::setUp(std::vector<NoteLine> lines, std::vector<StoredColumn> storedColumns,
                       SettingsPage settings, NoteHeader header) {
  lines_ = std::move(lines);
  stored_ = std::move(storedColumns);
  settings_ = std::move(settings);
  header_ = std::move(header);

  for (int k = 0; k < int(lines_.size()); ++k) {
    const NoteLine& l = lines_[k];
    for (const QString& box : {l.sl, l.dj}) {
      onKeyDown(box, [this, k](int, Qt::KeyboardModifiers) { recalcLine(k); });
      onLostFocus(box, [this, k] { recalcLine(k); });
    }
    onClick(l.button, [this, k] { pickProductForLine(k); });
  }
  onChange(header_.total, [this] { showTotalInWords(); });
  if (header_.figureReformats)
    onChange(header_.figure,
             [this] { setText(header_.figure, amountFigure(text(header_.total))); });

  onClick(header_.nameButton,
          [this] { findCustomer(*this, context_.dialogs(), CustomerSearchBy::Name); });
  onClick(header_.initialsButton,
          [this] { findCustomer(*this, context_.dialogs(), CustomerSearchBy::Initials); });
  onClick(header_.resetButton, [this] { resetCustomerSearch(*this); });
  setEnterChain({{header_.searchBox, header_.initialsButton}});
  onClick(header_.printButton, [this] { printAndStoreNote(); });
  onClick(header_.exitButton, [this] { closeAndShowOpener(); });
  onClick(settings_.modifyButton, [this] { unlockSettings(); });
  onClick(settings_.saveButton, [this] { saveSettings(); });

  load();
  if (loaded_) context_.registerPickerReceiver(this);
}

QString NoteWindow::field(const QString& key) const { return text(settingsFieldName(key)); }

void NoteWindow::loadSettings() {
  if (auto* combo = get<QComboBox>(settings_.sizeCombo)) {
    for (int size : {6, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48})
      combo->addItem(QString::number(size));
  }
  const QStringList keys{settings_.sizeKey, settings_.shiftKey,  settings_.xKey,
                         settings_.yKey,    settings_.remarkKey, settings_.flagKey};
  const LayoutFile file(context_.folder(), settings_.file, keys);
  for (const QString& key : keys) setText(settingsFieldName(key), file.key(key));
  setText(settings_.remarkEditor, field(settings_.remarkKey));
  setText(settings_.sizeCombo, field(settings_.sizeKey));
  setText(settings_.shiftEditor, twipsToMillimetreText(field(settings_.shiftKey)));
  setText(settings_.xEditor, twipsToMillimetreText(field(settings_.xKey)));
  setText(settings_.yEditor, twipsToMillimetreText(field(settings_.yKey)));
}

void NoteWindow::load() {
  loadSettings();
  try {
    db_ = context_.openDatabase();
    company_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("bssz"));
    customers_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("khb"));
    storedLines_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("shdmx"));
    storedLines_->moveLast();
  } catch (const db::DbError& e) {
    context_.dialogs().message(
        this, {e.message(), kProgramTitle, Icon::Critical, Buttons::Ok, Answer::Ok});
    return;
  }
  fillHeaderFromRecordsets();
  setText(header_.number, nextNoteNumber(text(header_.lastNumber)));
  if (grid_)
    grid_->bind(customers_.get(), {{QStringLiteral("gsmc"), QStringLiteral("客户名称"), 2205},
                                   {QStringLiteral("dzh"), QStringLiteral("公司地址"), 1515},
                                   {QStringLiteral("lxr"), QStringLiteral("联系人"), 1005}});
  fillHeaderFromRecordsets();
  loaded_ = true;
}

void NoteWindow::activate() {
  if (!loaded_) return;
  setText(header_.date, shortDate(context_.clock().today()));
  lockSettings();
  // A remark key missing from the file reads back as its own name.
  const QString remark = field(settings_.remarkKey);
  setText(header_.remark, remark == settings_.remarkKey ? QString() : remark);
  if (!header_.activationFocus.isEmpty()) focus(header_.activationFocus);
}

void NoteWindow::fillHeaderFromRecordsets() {
  setText(header_.lastNumber, storedLines_->field(QStringLiteral("shdhm")));
  setText(header_.customer, customers_->field(QStringLiteral("gsmc")));
  setText(header_.preparer, company_->field(QStringLiteral("lxr")));
  setText(header_.title, company_->field(QStringLiteral("gsmc")));
}

void NoteWindow::rebindCustomerGrid() {
  if (grid_) grid_->rebind();
}

QString NoteWindow::searchText() { return text(header_.searchBox); }
void NoteWindow::setSearchText(const QString& t) { setText(header_.searchBox, t); }
void NoteWindow::focusSearchBox() { focus(header_.searchBox); }
void NoteWindow::focusExitButton() { focus(header_.exitButton); }

void NoteWindow::lockSettings() {
  for (const QString& e : {settings_.shiftEditor, settings_.sizeCombo, settings_.xEditor,
                           settings_.yEditor, settings_.remarkEditor})
    if (QWidget* w = control(e)) w->setEnabled(false);
}

void NoteWindow::unlockSettings() {
  for (const QString& e : {settings_.shiftEditor, settings_.sizeCombo, settings_.xEditor,
                           settings_.yEditor, settings_.remarkEditor})
    if (QWidget* w = control(e)) w->setEnabled(true);
}

void NoteWindow::saveSettings() {
  const QString remark = text(settings_.remarkEditor);
  setText(settingsFieldName(settings_.remarkKey), remark);
  setText(header_.remark, remark);
  setText(settingsFieldName(settings_.shiftKey),
          millimetreToTwipsText(text(settings_.shiftEditor)));
  setText(settingsFieldName(settings_.xKey), millimetreToTwipsText(text(settings_.xEditor)));
  setText(settingsFieldName(settings_.yKey), millimetreToTwipsText(text(settings_.yEditor)));
  setText(settingsFieldName(settings_.sizeKey), text(settings_.sizeCombo));
  QString error;
  for (const QString& key : {settings_.sizeKey, settings_.shiftKey, settings_.xKey, settings_.yKey,
                             settings_.remarkKey, settings_.flagKey}) {
    if (!writeLayoutKey(context_.folder(), settings_.file, key, field(key), &error)) {
      // The page prints with the new values until the window closes; the
      // user must know they will not be there next time.
      context_.dialogs().warning(this, QStringLiteral("打印设置未能保存：%1").arg(error));
      break;
    }
  }
  lockSettings();
}

PageOffsets NoteWindow::pageOffsets() const {
  return PageOffsets::fromFields(field(settings_.xKey), field(settings_.yKey),
                                 field(settings_.shiftKey), field(settings_.sizeKey));
}

void drawPageItems(print::Printer& printer, const PageOffsets& o,
                   const std::vector<PageItem>& items, double dy,
                   const std::function<QString(const QString&)>& boxText) {
  for (const PageItem& it : items) {
    if (it.kind == PageItem::Rule) {
      printer.line(o.px(it.x), o.py(it.y + dy), o.px(it.x2), o.py(it.y2 + dy));
      continue;
    }
    // Each text sets its own place and size, so nothing depends on where
    // the one before it ended.
    const bool title = it.kind == PageItem::Title;
    printer.currentX = title ? o.titleX(it.x) : o.px(it.x);
    printer.currentY = o.py(it.y + dy);
    printer.setFontSize(title ? o.titleSize : it.size);
    printer.print(it.box.isEmpty() ? it.literal : boxText(it.box));
  }
}

void NoteWindow::drawItems(print::Printer& printer, const PageOffsets& o,
                           const std::vector<PageItem>& items, double dy) {
  drawPageItems(printer, o, items, dy, [this](const QString& box) { return text(box); });
}

void NoteWindow::recalcLine(int line) {
  QStringList amounts;
  for (const NoteLine& l : lines_) amounts << text(l.je);
  const NoteLine& l = lines_[line];
  LineTotals r = recalcLineAndTotal(text(l.sl), text(l.dj), amounts, line);
  setText(l.je, r.amount);
  writeTotal(r.total);
}

void NoteWindow::showTotalInWords() {
  const QString total = text(header_.total);
  if (header_.capitalsFirst) {
    setText(header_.capitals, amountInCapitals(total));
    setText(header_.figure, amountFigure(total));
  } else {
    setText(header_.figure, amountFigure(total));
    setText(header_.capitals, amountInCapitals(total));
  }
}

void NoteWindow::writeTotal(const QString& total) {
  const bool same = text(header_.total) == total;
  setText(header_.total, total);
  if (same && header_.totalOnEveryWrite) showTotalInWords();
}

bool NoteWindow::acceptsTag(const QString& tag) const {
  for (const NoteLine& l : lines_)
    if (l.tag == tag) return true;
  return false;
}

void NoteWindow::receiveProduct(const QString& tag, const PickedProduct& p) {
  for (const NoteLine& l : lines_) {
    if (l.tag != tag) continue;
    setText(l.hh, p.hh);
    setText(l.name, p.pm + p.gg);
    setText(l.nameHolder, p.pm);
    setText(l.specHolder, p.gg);
    setText(l.dw, p.dw);
    setText(l.dj, p.dj);
    setText(l.bz, p.bz);
    focus(l.sl);
    pickedFocus_ = l.sl;
    return;
  }
}

void NoteWindow::pickProductForLine(int line) {
  pickedFocus_.clear();
  if (context_.openProductPicker) context_.openProductPicker(this, lines_[line].tag);
  activate();
  // The Enter path goes on from the picked line, whatever the activation
  // focused.
  if (!pickedFocus_.isEmpty()) focus(pickedFocus_);
}

bool NoteWindow::checkBeforePrint() { return true; }

bool NoteWindow::confirmUnstoredLines() {
  QStringList tests;
  for (const NoteLine& l : lines_) tests << text(l.test);
  const int stored = storedLineCount(tests);
  for (int k = stored; k < int(lines_.size()); ++k) {
    const NoteLine& l = lines_[k];
    bool goods = false;
    for (const QString& box : {l.hh, l.name, l.dw, l.sl, l.dj, l.je, l.bz}) {
      const QString t = text(box);
      if (t.isEmpty()) continue;
      if (box == l.test && leadingNumber(t) == 0) continue;
      if (box == l.je && t == QStringLiteral("0")) continue;
      goods = true;
    }
    if (!goods) continue;
    if (context_.dialogs().askYesNo(
            this, QStringLiteral("第%1行及以后的货物不会保存，是否继续打印？").arg(stored + 1),
            header_.printTitle))
      return true;
    focus(lines_[stored].test);
    return false;
  }
  return true;
}

std::vector<QStringList> NoteWindow::storedRows(int count) const {
  std::vector<QStringList> rows;
  for (int k = 0; k < count; ++k) {
    const NoteLine& l = lines_[k];
    auto [pm, gg] = storedNameAndSpec(text(l.name), text(l.nameHolder), text(l.specHolder));
    const QStringList lineValues{text(l.hh), pm,         gg,         text(l.dw),
                                 text(l.sl), text(l.dj), text(l.je), text(l.bz)};
    QStringList row;
    for (int c = 0; c < int(stored_.size()); ++c) {
      if (c >= 11 && c <= 18)
        row << lineValues[c - 11];
      else
        row << (stored_[c].fromBox ? text(stored_[c].boxName) : stored_[c].fixed);
    }
    rows.push_back(row);
  }
  return rows;
}

void NoteWindow::clearLines() {
  for (const NoteLine& l : lines_)
    for (const QString& box :
         {l.hh, l.name, l.dw, l.sl, l.dj, l.je, l.bz, l.nameHolder, l.specHolder})
      setText(box, QString());
}

void NoteWindow::printAndStoreNote() {
  Dialogs& dialogs = context_.dialogs();
  if (!checkBeforePrint()) return;
  if (!confirmUnstoredLines()) return;
  if (!dialogs.askYesNo(this, QStringLiteral("是否确认打印？"), header_.printTitle)) {
    focus(header_.initialsButton);
    return;
  }
  // The rows are written before the page is printed and made permanent after
  // it: a database that cannot be written is found before paper is used, and
  // a page that did not print leaves nothing stored.
  setText(header_.systemNumber, makeSystemNumber(context_.clock().now()));
  QStringList tests;
  for (const NoteLine& l : lines_) tests << text(l.test);
  std::unique_ptr<NoteWriter> writer;
  try {
    writer = std::make_unique<NoteWriter>(*db_);
    writer->append(storedRows(storedLineCount(tests)));
  } catch (const db::DbError& e) {
    writer.reset();
    dialogs.warning(this, QStringLiteral("数据库不能写入，货单未打印。\n%1").arg(e.message()));
    return;
  }
  print::Printer printer(context_.printing(), windowTitle());
  drawPage(printer, pageOffsets());
  print::JobResult job = printer.endDoc();
  if (!job.ok) {
    writer.reset();  // the lock goes before the message waits for the user
    dialogs.warning(this, QStringLiteral("打印失败，货单未保存。\n%1").arg(job.error));
    return;
  }
  try {
    writer->commit();
    storedLines_->requery();
  } catch (const db::DbError& e) {
    writer.reset();
    dialogs.warning(
        this, QStringLiteral("货单已打印，但未能保存，各行内容仍在窗口中。\n%1").arg(e.message()));
    return;
  }
  writer.reset();
  clearLines();
  writeTotal(QString());
  setText(header_.number, advanceNoteNumber(text(header_.number)));
  dialogs.tellWherePdfWent(this, QStringLiteral("货单"), job.pdfPath);
}

}  // namespace hd
