#include "formats/format8/format8page.h"

#include <gtest/gtest.h>

#include "formats/format8/format8.h"
#include "tests/support/printers.h"

namespace hd {
namespace {

// A record whose every text is its own field's name, so each printed value
// shows which field it came from.
Format8PageValues namedRecord() {
  Format8PageValues v;
  for (const PageItem& it : format8PageItems())
    if (!it.box.isEmpty()) {
      QString* f = v.field(it.box);
      EXPECT_NE(f, nullptr) << it.box.toStdString();
      if (f) *f = it.box;
    }
  return v;
}

TEST(Format8Page, EveryValueNamesAFieldAndPrintsItAtTheRecordsFractionalOffsets) {
  Format8PageValues v = namedRecord();
  v.XOffset = 85.5;
  v.YOffset = -57;
  v.TitleShift = 285;
  v.TitleSize = 20;
  print::RecordingPrintService service;
  print::Printer printer(service, QString());
  const print::JobResult job = PrintFormat8Page(printer, v);
  EXPECT_TRUE(job.ok);
  const QStringList page = print::describe(service.lastJob());
  EXPECT_EQ(page[0], "line 484.5,2451-10915.5,2451");
  const QStringList expected{
      "text 4360.5,798 宋体 20 CompanyName",      "text 4645.5,1311 宋体 14 送     货     单",
      "text 9490.5,2109 宋体 12 CustomerMobile",  "text 6070.5,2907 宋体 12 Lines[1].Quantity",
      "text 9205.5,5301 宋体 12 Lines[7].Remark", "text 9490.5,6498 宋体 12 SenderMobile",
      "text 9718.5,6897 宋体 12 Preparer",        "text 10972.5,4788 宋体 9 MarginLegend[8]",
  };
  for (const QString& op : expected) EXPECT_TRUE(page.contains(op)) << op.toStdString();
  EXPECT_EQ(page.back(), "end");
  EXPECT_EQ(service.jobs().size(), 1u);  // the page ends its own job
}

TEST(Format8Page, BothWindowsFillOnlyFieldsTheRecordHas) {
  const NoteDescription d = describeFormatEight();
  for (const NotePart* part :
       {static_cast<const NotePart*>(&d.entry), static_cast<const NotePart*>(&d.reprint)}) {
    QStringList boxes;
    print::RecordingPrintService service;
    print::Printer printer(service, QString());
    // Each box gives its own name: a source whose field the record lacks
    // would leave its box's name off the page.
    part->page.record(
        printer, PageOffsets{},
        [&boxes](const QString& box) {
          boxes << box;
          return box;
        },
        *part);
    QStringList printed;
    for (const print::Op& op : service.lastJob())
      if (op.kind == print::Op::Text) printed << op.text;
    for (const QString& box : boxes) EXPECT_TRUE(printed.contains(box)) << box.toStdString();
  }
}

}  // namespace
}  // namespace hd
