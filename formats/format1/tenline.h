#pragma once
// The ten-line note of formats 1 and 2: the entry window and the reprint
// window, each laid out from one control table and a few differences, and
// the page they print (format 2 prints it twice on one sheet).
#include "formats/shared/notewindow.h"
#include "formats/shared/reprintwindow.h"

namespace hd {

// The second copy of a two-copy sheet stands this far below the first.
constexpr double kSecondCopyOffset = 7980;

struct FooterLabels {
  QString capitals = QStringLiteral("金额合计(大写)");
  QString figure = QStringLiteral("(小写)");
};

// The printed page of the ten-line note.
std::vector<NoteLine> tenLineTable(const QString& numeral);  // "一", "二"
std::vector<PageItem> tenLinePageFrameAndHeading();
std::vector<PageItem> tenLinePageGoodsAndFooter(const std::vector<NoteLine>& lines,
                                                const QString& figureBox,
                                                const FooterLabels& labels = {});

struct TenLineStyle {
  QString caption;
  double width = 12000;
  QString noteTab;
  QString numeral;
  QString settingsFile;
  // Controls that stand elsewhere or read otherwise than in format 1, by
  // name; names not in the table are added.
  std::vector<ControlSpec> differences;
  NoteHeader header;
  bool twoCopies = false;
};

class TenLineNoteWindow : public NoteWindow {
 public:
  TenLineNoteWindow(AppContext& context, QWidget* parent, TenLineStyle style);

 protected:
  void drawPage(print::Printer& printer, const PageOffsets& offsets) override;
  bool checkBeforePrint() override;

 private:
  bool twoCopies_;
};

struct TenLineReprintStyle {
  QString caption;
  double height = 8490;
  QString settingsFile;
  double shift = 0;  // the whole window's content moves this far right and down
  std::vector<ControlSpec> differences;
  QString focusOnOpen;
  bool twoCopies = false;
  FooterLabels upper;
  FooterLabels lower;
};

class TenLineReprintWindow : public ReprintWindow {
 public:
  TenLineReprintWindow(AppContext& context, QWidget* parent, TenLineReprintStyle style);

 protected:
  void drawPage(print::Printer& printer, const PageOffsets& offsets) override;

 private:
  TenLineReprintStyle style_;
};

// Replaces the controls of the same name in specs, and adds the others.
void applyDifferences(std::vector<ControlSpec>& specs, const std::vector<ControlSpec>& differences);

}  // namespace hd
