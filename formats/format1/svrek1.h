#pragma once
#include "formats/shared/notewindow.h"

namespace hd {

// Note format 1: a ten-line note printed complete on the upper half of a
// blank sheet.
class Svrek1 : public NoteWindow {
 public:
  explicit Svrek1(AppContext& context, QWidget* parent = nullptr);

  // The page and the goods lines, shared with the format's reprint window.
  static std::vector<NoteLine> lineTable();
  static std::vector<PageItem> pageFrameAndHeading();
  static std::vector<PageItem> pageGoodsAndFooter(const std::vector<NoteLine>& lines,
                                                  const QString& figureBox);

 protected:
  void drawPage(print::Printer& printer, const PageOffsets& offsets) override;
  bool checkBeforePrint() override;
};

}  // namespace hd
