#pragma once
// The records of an Excel workbook's stream (BIFF8 of Excel 97-2003, and
// BIFF5/7 of Excel 5.0 and 95), read into one worksheet. Only the reader
// program (huodan-xls) runs this on a user's file; the program itself never
// does, so that a damaged workbook stays in that process.
#include <QByteArrayView>
#include <QString>

#include "platform/xls/worksheet.h"

namespace hd {

// The sheet of that name (in any letter case) in the workbook stream (the
// "Workbook" or "Book" stream of the file), with at most maxColumns cells of
// each row. Every cell is text. A number reads with its sign as numberText
// gives it, unless the section of its format that shows it shows a date or
// a time ("2024-01-05", "2024-01-05 08:30:00", "08:30:00"), elapsed time
// (its hours, "36:00:00"), or no part of the number: then it reads as the
// section's text ("n/a"), or as an empty cell where that is blank. A
// boolean reads as "1" or "0", a formula as the result the workbook keeps
// for it. A damaged stream reads as Unreadable, never beyond its end.
Worksheet readWorkbookStream(QByteArrayView stream, const QString& sheetName, int maxColumns);

}  // namespace hd
