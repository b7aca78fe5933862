// huodan-xls: reads one worksheet of an Excel 97-2003 workbook and hands it
// to the program on standard output. It runs as its own process so that a
// fault of the reading library on a malformed file stays here.
//   huodan-xls WORKBOOK SHEET-NAME MAX-COLUMNS
#include <freexl.h>

#include <QFile>
#include <cstdio>

#include "platform/text/numbers.h"
#include "platform/xls/worksheet.h"

namespace {

using hd::Worksheet;

QString cellText(const FreeXL_CellValue& v) {
  switch (v.type) {
    case FREEXL_CELL_INT:
      return QString::number(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return hd::numberText(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return v.value.text_value ? QString::fromUtf8(v.value.text_value) : QString();
    default:
      return {};
  }
}

class Workbook {
 public:
  explicit Workbook(const char* path) : open_(freexl_open(path, &handle_) == FREEXL_OK) {}
  // Also after a failed open: the library keeps what it read until then.
  ~Workbook() {
    if (handle_) freexl_close(handle_);
  }
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;
  const void* handle() const { return open_ ? handle_ : nullptr; }

 private:
  const void* handle_ = nullptr;
  bool open_;
};

Worksheet read(const char* path, const QString& sheetName, unsigned short maxColumns) {
  Worksheet sheet;
  Workbook book(path);
  const void* h = book.handle();
  if (!h) return sheet;  // Unreadable
  unsigned int count = 0;
  freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &count);
  int found = -1;
  for (unsigned int i = 0; i < count && found < 0; ++i) {
    const char* name = nullptr;
    if (freexl_get_worksheet_name(h, static_cast<unsigned short>(i), &name) == FREEXL_OK && name &&
        QString::fromUtf8(name).compare(sheetName, Qt::CaseInsensitive) == 0)
      found = int(i);
  }
  unsigned int rows = 0;
  unsigned short columns = 0;
  if (found < 0 ||
      freexl_select_active_worksheet(h, static_cast<unsigned short>(found)) != FREEXL_OK ||
      freexl_worksheet_dimensions(h, &rows, &columns) != FREEXL_OK) {
    sheet.status = Worksheet::NoSuchSheet;
    return sheet;
  }
  sheet.rows = rows;
  sheet.columns = columns;
  const unsigned short wanted = std::min(columns, maxColumns);
  for (unsigned int r = 0; r < rows; ++r) {
    QStringList row;
    for (unsigned short c = 0; c < wanted; ++c) {
      FreeXL_CellValue v;
      row << (freexl_get_cell_value(h, r, c, &v) == FREEXL_OK ? cellText(v) : QString());
    }
    sheet.cells.push_back(std::move(row));
  }
  sheet.status = Worksheet::Read;
  return sheet;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: huodan-xls WORKBOOK SHEET-NAME MAX-COLUMNS\n", stderr);
    return 2;
  }
  const int maxColumns = std::clamp(QByteArray(argv[3]).toInt(), 0, 0xFFFF);
  const QByteArray out =
      hd::encodeWorksheet(read(argv[1], QString::fromUtf8(argv[2]), ushort(maxColumns)));
  QFile stdOut;
  if (!stdOut.open(stdout, QIODevice::WriteOnly) || stdOut.write(out) != out.size() ||
      !stdOut.flush())
    return 1;
  return 0;
}
