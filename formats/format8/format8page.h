#pragma once
// The page of note format 8, printed whole on blank paper: the delivery
// note with seven lines, the sender's row and the margin legend. It is one
// operation on a record of values, so the entry window and the reprint each
// fill the record from their own boxes and print the very same page.
#include <QString>
#include <array>
#include <utility>
#include <vector>

#include "formats/shared/page.h"
#include "platform/print/printer.h"

namespace hd {

struct Format8Line {
  QString ItemNumber, NameAndSpec, Unit, Quantity, UnitPrice, Amount, Remark;
};

// What one format-8 page prints. Every text prints as it stands; an empty
// one leaves its place blank.
struct Format8PageValues {
  double XOffset = 0, YOffset = 0, TitleShift = 0;  // twips
  double TitleSize = PageOffsets::kDefaultTitleSize;
  QString CompanyName, NoteNumber, CustomerName, NoteDate, CustomerAddress, CustomerPhone,
      CustomerMobile;
  std::array<Format8Line, 7> Lines;
  QString TotalInCapitals, TotalFigure, NoteRemark, SenderAddress, SenderPhone, SenderMobile,
      Preparer;
  std::array<QString, 8> MarginLegend;

  // A text field by the name the page items use: "CompanyName",
  // "Lines[k].Quantity" and "MarginLegend[k]" with k from 1. Null for a
  // name the record lacks.
  const QString* field(const QString& name) const;
  QString* field(const QString& name);
};

// The name of a line's field by its column (in the order of
// NoteLine::shown()) and of a legend line's, lines from 1.
QString format8LineField(int line, int column);
QString format8LegendField(int line);

// Where a window takes each text field from: field, box. A field no pair
// names stays empty.
using Format8Sources = std::vector<std::pair<QString, QString>>;

// The record from a window: the frame from its offsets, the texts from its
// boxes.
Format8PageValues format8Values(const PageOffsets& offsets, const Format8Sources& sources,
                                const BoxText& boxText);

// The rules, then the texts, in drawing order; a value item names a field of
// the record.
const std::vector<PageItem>& format8PageItems();

// Draws the page from the record at its offsets and ends the job.
print::JobResult PrintFormat8Page(print::Printer& printer, const Format8PageValues& values);

}  // namespace hd
