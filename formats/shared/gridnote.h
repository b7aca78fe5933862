#pragma once
// The goods-grid note: a header with the customer search above a grid of
// goods lines (a picker button, item number, name and spec, unit, quantity,
// unit price, amount, remark), the total in capitals and figures, a remark
// and the signatures; its description, the layouts of its entry window and
// its reprint, and its page, for any number of lines up to ten. A format
// gives a GridNoteFormat: its captions, settings file, copies, page
// geometry, the controls that differ and its own changes to the description.
#include "formats/shared/notelayout.h"

namespace hd {

// The words before the total in capitals and in figures on the page.
struct FooterLabels {
  QString capitals = QStringLiteral("金额合计(大写)");
  QString figure = QStringLiteral("(小写)");
};

// Where the printed page's parts stand beyond the grid of lines, which
// starts at Y 2109 with rows 399 twips apart, and what it prints there.
struct GridPage {
  double titleY = 855;
  double headingY = 1368;  // the heading, "№：" and the number
  QString heading = QStringLiteral("送     货     单");
  double headingX = 4560;
  // The one column rule that runs on through the totals row.
  double totalsDividerX = 7923;
  // How far the totals and the remark stand below their rules, and the
  // signature row below the grid's bottom edge.
  double footGap = 57;
  double signatureGap = 114;
  FooterLabels labels;
  // Where the capitals and the figure stand in the totals row.
  double capitalsX = 2280, figureX = 8835;
};

struct GridNoteFormat {
  QString numeral;  // of the picker tags: "一" gives "货单格式一1"…
  QString settingsFile;
  int lineCount = 10;
  // Each line's hidden name and spec holders, when not the grid's own.
  std::vector<std::pair<QString, QString>> holders;
  Copies copies;
  GridPage page;

  struct Entry {
    QString caption;
    double width = 13200;
    double height = 9135;
    QString noteTab;
    // Controls that stand elsewhere or read otherwise than in the grid's
    // own table, by name; names not in the table are added.
    std::vector<ControlSpec> differences;
    // Controls that come later in the Tab order than where they stand:
    // (control, the one it follows).
    std::vector<std::pair<QString, QString>> movedAfter;
    TotalDisplay::Style totalStyle = TotalDisplay::FigureFollows;
    QString activationFocus;
    // The same for the settings page.
    std::vector<ControlSpec> settingsDifferences;
  } entry;

  struct Reprint {
    QString caption;
    double width = 11880;
    double height = 8490;
    double shift = 0;  // the whole window's content moves this far right and down
    std::vector<ControlSpec> differences;
    QString focusOnOpen;
    // The page of each copy, where it is not the entry window's.
    std::vector<GridPage> copies;
    // The window's own control table, where it is not laid out like the
    // grid's reprint (the differences and the shift still apply); the
    // grid's own when empty.
    std::function<std::vector<ControlSpec>(const NoteReprintDescription&)> controls;
    // The top left corner of the note grid, before the shift.
    double gridLeft = 0, gridTop = 480;
  } reprint;

  // The format's own changes to the grid's description (number boxes,
  // settings keys, stored layout, reprint), applied last; none when empty.
  std::function<void(NoteDescription&)> ownDescription;
};

// The grid's goods lines with their picker tags ("五" gives "货单格式五1"…),
// count of them from the top, each with its own hidden name and spec holders
// where holders names them.
std::vector<NoteLine> gridNoteLines(const QString& numeral, int count,
                                    const std::vector<std::pair<QString, QString>>& holders = {});

// The whole description of a grid-note format.
NoteDescription describeGridNote(const GridNoteFormat& format);

// The rules and texts of one copy of the page, from the part's lines, header
// boxes and total.
std::vector<PageItem> gridNotePage(const NotePart& part, const GridPage& page);

// The windows of a grid-note format, laid out from its description.
EntryLayoutOf gridEntryLayout(const GridNoteFormat& format);
ReprintLayoutOf gridReprintLayout(const GridNoteFormat& format);

}  // namespace hd
