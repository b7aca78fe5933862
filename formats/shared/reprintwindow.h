#pragma once
// What the reprint windows share: a note is looked up by its number, its
// stored lines refill the window's goods lines, the operator may correct
// any box, and the format's page is printed again with the current company
// details and settings. Nothing is stored.
#include <QString>
#include <memory>
#include <vector>

#include "common/settings/layoutsettings.h"
#include "formats/shared/notewindow.h"
#include "platform/ui/form.h"

namespace hd {

class AppContext;
class RecordGrid;
namespace db {
class Database;
class RecordSet;
}  // namespace db
namespace print {
class Printer;
}

// Narrows a record set over shdmx to the rows of one note number.
void setNoteFilter(db::RecordSet& lines, double number);

struct ReprintSetup {
  std::vector<NoteLine> lines;  // only the seven visible boxes are used
  QString settingsFile;
  QString sizeKey, shiftKey, xKey, yKey, remarkKey;
  // The hidden boxes the current stored row's line goes into: hh, pm, gg,
  // dw, sl, dj, je, bz.
  QStringList rowBoxes;
  QString searchBox = QStringLiteral("Text29");
  QString findButton = QStringLiteral("Command5");
  QString printButton = QStringLiteral("Command14");
  QString exitButton = QStringLiteral("Command7");
  QString title = QStringLiteral("Text25");
  QString number = QStringLiteral("Text42");
  QString date = QStringLiteral("Text32");
  QString customer = QStringLiteral("Text3");
  QString preparer = QStringLiteral("Text103");
  QString remark = QStringLiteral("Text36");
  QString count = QStringLiteral("Text33");
  QString total = QStringLiteral("Text99");
  QString figure;
  QString capitals = QStringLiteral("Text98");
  QString notFoundTitle = QStringLiteral("送货单重打");
};

class ReprintWindow : public Form {
 public:
  ~ReprintWindow() override;
  bool loaded() const { return loaded_; }
  const std::vector<NoteLine>& lines() const { return setup_.lines; }
  RecordGrid* noteGrid() const { return grid_; }

  void findNoteByNumber();
  void reprintNote();
  void recalcLine(int line);
  void activate() override;

 protected:
  ReprintWindow(AppContext& context, QWidget* parent);
  void makeNoteGrid(double left, double top, double width, double height);
  void setUp(ReprintSetup setup);
  virtual void drawPage(print::Printer& printer, const PageOffsets& offsets) = 0;
  void drawItems(print::Printer& printer, const PageOffsets& offsets,
                 const std::vector<PageItem>& items, double dy = 0);
  PageOffsets pageOffsets() const;
  AppContext& context() const { return context_; }

 private:
  void load();
  void fillFromCurrentNoteRow();
  void fillLineFromRowBoxes(int line);
  void showTotalInWords();

  AppContext& context_;
  ReprintSetup setup_;
  std::unique_ptr<db::Database> db_;
  std::unique_ptr<db::RecordSet> company_;
  std::unique_ptr<db::RecordSet> notes_;
  RecordGrid* grid_ = nullptr;
  bool loaded_ = false;
};

}  // namespace hd
