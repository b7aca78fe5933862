#include "search/exportxlsx.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/text/numbers.h"

namespace hd {

struct XlsxExport::Book {
  lxw_workbook* workbook = nullptr;
  lxw_worksheet* sheet = nullptr;
};

XlsxExport::XlsxExport(QString path, QString records, QList<int> numberColumns)
    : path_(std::move(path)),
      records_(std::move(records)),
      numberColumns_(std::move(numberColumns)),
      book_(std::make_unique<Book>()) {}

XlsxExport::~XlsxExport() {
  if (!committed_) discard();
}

bool XlsxExport::fail(const QString& error) {
  if (error_.isEmpty()) error_ = error;
  discard();
  return false;
}

void XlsxExport::discard() {
  if (book_->workbook) {
    // Dropped without writing: closing would first pack every row written so
    // far. The rows wait in a temporary file of the sheet's own, which the
    // library's free leaves open (and its space taken) until the program ends.
    if (book_->sheet && book_->sheet->optimize_tmpfile) {
      std::fclose(book_->sheet->optimize_tmpfile);
      book_->sheet->optimize_tmpfile = nullptr;
    }
    lxw_workbook_free(book_->workbook);
    book_->workbook = nullptr;
    book_->sheet = nullptr;
  }
  temp_.remove();
}

bool XlsxExport::open() {
  if (QString error = temp_.create(path_, records_); !error.isEmpty()) return fail(error);
  // Rows are written in order, so the sheet need not be kept in memory.
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.use_zip64 = LXW_TRUE;
  book_->workbook = workbook_new_opt(QFile::encodeName(temp_.path()).constData(), &options);
  if (!book_->workbook) return fail(QStringLiteral("无法创建工作簿"));
  book_->sheet = workbook_add_worksheet(book_->workbook, nullptr);
  if (!book_->sheet) return fail(QStringLiteral("无法创建工作表"));
  return true;
}

bool XlsxExport::addRow(const QStringList& values) {
  if (!book_->sheet) return fail(QStringLiteral("工作簿没有打开"));
  if (row_ >= kMaxRows) return fail(QStringLiteral("记录太多：一个工作表最多 %1 行").arg(kMaxRows));
  for (qsizetype c = 0; c < values.size(); ++c) {
    if (values[c].isEmpty()) continue;
    // Beyond what a spreadsheet's numbers hold, a value goes out as written.
    constexpr double kLargestNumber = 9.99999999999999e307;
    const std::optional<double> number =
        numberColumns_.contains(int(c)) ? wholeNumber(values[c]) : std::nullopt;
    lxw_error e =
        number && std::fabs(*number) <= kLargestNumber
            ? worksheet_write_number(book_->sheet, lxw_row_t(row_), lxw_col_t(c), *number, nullptr)
            : worksheet_write_string(book_->sheet, lxw_row_t(row_), lxw_col_t(c),
                                     values[c].toUtf8().constData(), nullptr);
    if (e != LXW_NO_ERROR)
      return fail(QStringLiteral("第 %1 行第 %2 列无法写入：%3")
                      .arg(row_ + 1)
                      .arg(c + 1)
                      .arg(QString::fromUtf8(lxw_strerror(e))));
  }
  ++row_;
  return true;
}

bool XlsxExport::commit(const std::function<bool()>& wanted) {
  if (!book_->workbook) return fail(QStringLiteral("工作簿没有打开"));
  lxw_error e = workbook_close(book_->workbook);
  book_->workbook = nullptr;
  book_->sheet = nullptr;
  if (e != LXW_NO_ERROR) return fail(QString::fromUtf8(lxw_strerror(e)));
  if (wanted && !wanted()) {
    discard();
    return false;
  }
  // rename() replaces an existing target in one step.
  if (std::rename(QFile::encodeName(temp_.path()).constData(),
                  QFile::encodeName(path_).constData()) != 0)
    return fail(
        QStringLiteral("无法写入文件 %1：%2")
            .arg(QDir::toNativeSeparators(path_), QString::fromLocal8Bit(std::strerror(errno))));
  temp_.release();
  committed_ = true;
  return true;
}

}  // namespace hd
