/*
 * Imports customers from sheet sheet1 of the workbook khb.xls into table khb. readCustomerSheet
 * turns the file into rows of cells, or into a single error text. loadSheet runs that read behind
 * a progress dialog whenever the window is activated. import maps each row that has a name to the
 * khb columns with customerFromSheetRow and inserts all of them in one transaction. A database
 * error leaves that transaction uncommitted and names the row being written; on success the window
 * closes.
 */
#include "customers/khxxdr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/context.h"
#include "common/recordgrid.h"
#include "common/rules/pinyin.h"
#include "common/tables.h"
#include "customers/customerform.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/xls/worksheet.h"

namespace hd {

namespace {

const QString kTitle = QStringLiteral("客户导入");
const QString kFileName = QStringLiteral("khb.xls");
const QString kSheetName = QStringLiteral("sheet1");
const QString kEmptyField = QStringLiteral("无");
// Cells per customer row; a sheet with fewer columns is refused.
constexpr int kCells = 13;
constexpr int kPostcodeCell = 9;  // 0-based: the tenth cell
constexpr int kPostcodeDigits = 6;

std::vector<ControlSpec> controls() {
  return {
      {Kind::Button, "Command4", "开始导入(&D)", 2880, 2520, 1695, 495},
      {Kind::Button, "Command1", "退出(&X)", 6240, 2520, 1695, 495},
      {Kind::Label, "Label7", "导入方法：", 690, 3240, 1500, 300},
      {Kind::Label, "Label8", "1 打开本软件的安装位置", 690, 3600, 2250, 300},
      {Kind::Label, "Label11", "2 找到KHB", 3000, 3600, 1500, 300},
      {Kind::Label, "Label12", "3 把要导的数据拷贝到此表中", 4680, 3600, 3000, 300},
      {Kind::Label, "Label13", "4 按开始导入就开始导入数据", 600, 3960, 3000, 300},
      {Kind::Label, "Label14", "注意：导入时客户名称不能重复", 3720, 3960, 3500, 300},
  };
}

// Where a cell stands, as the user finds it in the spreadsheet program:
// "第4行第10列（单元格 J4）".
QString cellPlace(quint32 row, quint32 column) {
  QString letters;
  // Column letters in base 26 with no zero digit. For index 26, c starts at 27 and gives A from
  // (27 - 1) % 26 = 0; then c = 1 gives another A, so the result is AA.
  for (quint32 c = column + 1; c > 0; c = (c - 1) / 26) letters.prepend(QChar(u'A' + (c - 1) % 26));
  const QString rowNumber = QString::number(row + 1);
  return QStringLiteral("第%1行第%2列（单元格 %3）")
      .arg(rowNumber, QString::number(column + 1), letters + rowNumber);
}

QString unreadableCellMessage(const Worksheet::UnreadableCell& cell) {
  const QString place = cellPlace(cell.row, cell.column);
  // A cell holding a spreadsheet error value is named with that value; any other unreadable cell
  // gets the general text.
  if (!cell.error.isEmpty())
    return QStringLiteral(
               "工作表 sheet1 %1是错误值 %2，不能导入。请在表格程序中改正这个单元格后再导入。")
        .arg(place, cell.error);
  return QStringLiteral(
             "工作表 sheet1 %1的值读不出来（公式没有存下结果，或单元格已损坏），不能导入。"
             "请在表格程序中改正这个单元格并保存后再导入。")
      .arg(place);
}

}  // namespace

CustomerSheet readCustomerSheet(const QString& path) {
  CustomerSheet sheet;
  const QString shown = QDir::toNativeSeparators(path);
  // Checked first, so a missing file gets its own message rather than a reader failure.
  if (!QFileInfo(path).isFile()) {
    sheet.error = QStringLiteral("找不到客户资料文件 %1").arg(shown);
    return sheet;
  }
  const Worksheet read = readWorksheet(path, kSheetName, kCells);
  switch (read.status) {
    case Worksheet::Read:
      break;
    case Worksheet::NoSuchSheet:
      sheet.error = QStringLiteral("%1 中没有工作表 sheet1").arg(shown);
      return sheet;
    case Worksheet::Unreadable:
      sheet.error =
          QStringLiteral("无法读取 %1：文件已损坏，或不是 Excel 97-2003 工作簿（.xls）").arg(shown);
      return sheet;
    case Worksheet::PasswordProtected:
      sheet.error =
          QStringLiteral(
              "无法读取 %1：这个工作簿设有密码。请在表格程序中打开它，取消密码后保存，再导入。")
              .arg(shown);
      return sheet;
    case Worksheet::NoReader:
      sheet.error = QStringLiteral("无法读取 %1：找不到读取工作簿的程序 %2")
                        .arg(shown, QDir::toNativeSeparators(WorksheetReader::defaultProgram()));
      return sheet;
  }
  // A single row means there is only the title row.
  if (read.rows < 2) {
    sheet.error = QStringLiteral("工作表 sheet1 中没有客户资料（第一行是标题，客户从第二行写起）");
    return sheet;
  }
  if (read.columns < kCells) {
    sheet.error =
        QStringLiteral("工作表 sheet1 只有 %1 列，应有 %2 列").arg(read.columns).arg(kCells);
    return sheet;
  }
  for (const Worksheet::UnreadableCell& cell : read.unreadable) {
    // The title row is not read, nor a row without a name: it is no customer.
    if (cell.row == 0 || (cell.column != 0 && read.cells[cell.row].value(0).isEmpty())) continue;
    sheet.error = unreadableCellMessage(cell);
    return sheet;
  }
  // Every row after the title is kept, including rows without a name, which import skips. number
  // is the 1-based spreadsheet row, so index 1 is row 2.
  for (size_t r = 1; r < read.cells.size(); ++r) {
    CustomerSheet::Row row;
    row.number = int(r) + 1;
    row.cells = read.cells[r];
    sheet.rows.push_back(std::move(row));
  }
  return sheet;
}

QStringList customerFromSheetRow(const QStringList& cells) {
  auto cell = [&cells](int i) { return cells.value(i); };
  QStringList v;
  // Cells 0 to 8 go across unchanged, cell 9 fills six postcode values, cells 10 to 12 follow, and
  // the letter code of the name comes last, 19 values in all. import binds them in kKhbColumns
  // order, so this order must follow that list.
  for (int i = 0; i <= 8; ++i) v << cell(i);
  // One character per postcode column, by code point; the seventh on is dropped.
  const QList<uint> postcode = cell(kPostcodeCell).toUcs4();
  for (int k = 0; k < kPostcodeDigits; ++k) {
    const char32_t c = k < postcode.size() ? char32_t(postcode[k]) : U'\0';
    v << (c ? QString::fromUcs4(&c, 1) : QString());
  }
  for (int i = 10; i <= 12; ++i) v << cell(i);
  // Index 0, the name, is left as it is; every other empty value is stored as 无.
  for (int i = 1; i < v.size(); ++i)
    if (v[i].isEmpty()) v[i] = kEmptyField;
  v << pinyinInitials(v[0]);
  return v;
}

Khxxdr::Khxxdr(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("khxxdr"));
  setFixedWindow(QStringLiteral("客户信息导入"), 11880, 8490, 9);
  build(controls());
  grid_ = new RecordGrid(this);
  grid_->setObjectName(QStringLiteral("DataGrid1"));
  grid_->setGeometry(twipsRect(1800, 360, 7335, 2055));
  onClick("Command4", [this] { import(); });
  onClick("Command1", [this] { close(); });
  // Opened inside the guard: if this fails, db_ or records_ stays null, so import returns at once
  // and showAllCustomers does nothing.
  reportingDbErrors(this, context_.dialogs(), [this] {
    db_ = context_.openDatabase();
    records_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("khb"));
    grid_->bind(records_.get(), {{"gsmc", "客户名称", 2100},
                                 {"dzh", "地址", 2100},
                                 {"lxr", "联系人", 1035},
                                 {"sheng", "省/市", 1000},
                                 {"shi", "市/县", 1000}});
  });
}

Khxxdr::~Khxxdr() = default;

// The workbook is read again each time the window becomes active, so changes saved to it in the
// meantime are seen.
void Khxxdr::activate() { loadSheet(); }

bool Khxxdr::loadSheet() {
  // The reader is a program of its own; a large workbook takes it a while.
  const QString path = context_.path(kFileName);
  context_.dialogs().runWithProgress(this, {QStringLiteral("正在读取客户资料，请稍候…")},
                                     [&](Progress&) { sheet_ = readCustomerSheet(path); });
  // Only a read without an error counts as loaded; otherwise import tries the read again.
  sheetLoaded_ = sheet_.error.isEmpty();
  if (!sheetLoaded_) context_.dialogs().warning(this, sheet_.error, kTitle);
  return sheetLoaded_;
}

void Khxxdr::showAllCustomers() {
  if (!records_) return;
  records_->requery();
  grid_->rebind();
}

void Khxxdr::import() {
  Dialogs& d = context_.dialogs();
  // A failed earlier read is tried again before importing, so a corrected file can be imported
  // without reopening the window.
  if (!db_ || (!sheetLoaded_ && !loadSheet())) return;
  // A row without a name is no customer.
  std::vector<const CustomerSheet::Row*> rows;
  for (const CustomerSheet::Row& r : sheet_.rows)
    if (!r.cells.value(0).isEmpty()) rows.push_back(&r);
  if (rows.empty()) {
    d.warning(this, QStringLiteral("工作表 sheet1 中的客户名称都是空的，没有可导入的客户。"),
              kTitle);
    return;
  }
  QStringList columns, marks;
  // One placeholder per khb column, in the order that customerFromSheetRow's values are bound.
  for (const QString& c : kKhbColumns) {
    columns << c;
    marks << QStringLiteral("?");
  }
  const QString insert =
      QStringLiteral("insert into khb (%1) values (%2)").arg(columns.join(','), marks.join(','));
  const CustomerSheet::Row* current = nullptr;
  try {
    // The same file imported twice: its first customer is already there.
    if (db_->scalar(QStringLiteral("select count(*) from khb where gsmc = ? collate nocase"),
                    {rows.front()->cells.value(0)})
            .toInt() > 0) {
      d.warning(this, QStringLiteral("此客户已存在,不能重复导入"), kTitle);
      showAllCustomers();
      return;
    }
    auto progress =
        d.showProgress(this, {QStringLiteral("正在导入客户资料，请稍候…"), qint64(rows.size())});
    // All inserts share one transaction; leaving the try through an exception skips the commit.
    db::Transaction tx(*db_);
    qint64 stored = 0;
    for (const CustomerSheet::Row* r : rows) {
      // Remembered so that a failing insert can be named by its sheet row and name.
      current = r;
      db::Params values;
      for (const QString& v : customerFromSheetRow(r->cells)) values << v;
      db_->exec(insert, values);
      progress->step(++stored);
    }
    // Cleared before the commit, so an error in the commit itself names no row.
    current = nullptr;
    tx.commit();
  } catch (const db::DbError& e) {
    const QString where = current ? QStringLiteral("第%1行（客户名称：%2）")
                                        .arg(current->number)
                                        .arg(current->cells.value(0))
                                  : QString();
    d.warning(this,
              QStringLiteral("%1导入失败，本次导入已全部撤销，没有导入任何客户。\n%2")
                  .arg(where, e.message()),
              kTitle);
    showAllCustomers();
    return;
  }
  d.info(this, QStringLiteral("恭喜你，信息已成功导入"), kTitle);
  close();
}

}  // namespace hd
