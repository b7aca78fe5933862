#pragma once
// What the entry window and the reprint window of a note format both do
// with its description: recompute a line and the total when a quantity or
// price changes (where the window has line arithmetic), show the total in
// figures and capitals, hold the settings keys in hidden boxes and turn them
// into print offsets, open the database (saying why when it cannot), refill
// header boxes from record sets, and draw every copy of the page.
#include <QHash>
#include <memory>
#include <vector>

#include "common/settings/layoutsettings.h"
#include "formats/shared/description.h"
#include "platform/ui/form.h"

namespace hd {

class AppContext;
namespace db {
class Database;
class RecordSet;
}  // namespace db
namespace print {
class Printer;
class PrintService;
}  // namespace print

class NoteForm : public Form {
 public:
  ~NoteForm() override;

  // False when the window could not load its data; it has said why, and
  // the opener does not show it.
  bool loaded() const { return loaded_; }
  const NoteDescription& description() const { return description_; }
  // The window's part of the description.
  const NotePart& part() const { return *part_; }
  const std::vector<NoteLine>& lines() const { return part_->lines; }
  const TotalDisplay& total() const { return part_->total; }
  void recalcLine(int line);  // 0-based

 protected:
  enum class Side { Entry, Reprint };
  NoteForm(AppContext& context, QWidget* parent);

  // Takes the description and connects the line recompute and the total
  // display of the window's side.
  void useDescription(NoteDescription description, Side side);
  AppContext& context() const { return context_; }

  // Reads every key of the settings file into its holder.
  void readSettingsHolders();
  // Shows the settings remark in box; a remark key missing from the file
  // reads back as its own name and shows nothing.
  void showSettingsRemark(const QString& box);
  // The print offsets, and the face every item prints in when the settings
  // hold a face; `instead` gives holders' texts in place of their own.
  PageOffsets pageOffsets(const QHash<QString, QString>& instead = {}) const;
  // Each key's print box from its holder; a holder that is still the key's
  // own name gives an empty box.
  void refillPrintBoxes();
  void rebuildJoined(const std::vector<JoinedBox>& joined);

  // Opens the database and, through openSets, the record sets; false after
  // telling the user why not.
  bool openDatabase(const std::function<void()>& openSets);
  virtual db::RecordSet* recordSet(RecordSource source) = 0;
  void fillHeader(const std::vector<HeaderSource>& sources);

  // What a command prints: its own page, or the part's.
  const NotePage& pageOf(const PrintCommand& command) const;
  // Takes the printer for the page and measures the page as it would print
  // (its record page, or every copy of it) against its paper: the printer
  // the page goes to, or null after refusing a page no paper can hold, or
  // when the user does not want a page that reaches beyond the paper.
  // Nothing may be printed or stored then.
  std::unique_ptr<print::PrintService> printerForPage(const PageOffsets& offsets,
                                                      const NotePage& page, const QString& title);
  // False when the user does not want a total printed whose capitals (or
  // capital-digit cells) cannot spell it and stay empty.
  bool confirmTotalInWords(const QString& title);
  // The whole job: the record page, or every copy of the page, then the
  // end of the job; beforeCopy, when given, is told each copy first.
  print::JobResult printPage(print::Printer& printer, const PageOffsets& offsets,
                             const NotePage& page,
                             const std::function<void(int copy)>& beforeCopy = {});
  void writeTotal(const QString& total);
  void showTotalInWords();
  // The total, its figure and its capitals as the sum of the amount boxes.
  void totalAmountsShown();
  // Empties the lines through `empty`, which also empties the total in the
  // window's own order: the amounts emptied meanwhile leave the total alone.
  void emptyingLines(const std::function<void()>& empty);
  // The lines as they now stand are what their amounts stand for: a line is
  // recomputed only once its quantity or unit price reads otherwise, so
  // that moving through the boxes changes no amount and no total.
  void takeAmountsAsShown();
  // Recomputes the line when its quantity or unit price no longer reads as
  // when its amount was worked out or shown.
  void recalcLineIfChanged(int line);

  AppContext& context_;
  NoteDescription description_;
  const SettingsFile& settings_ = description_.settings;
  std::unique_ptr<db::Database> db_;
  bool loaded_ = false;

 private:
  QStringList amountsShown() const;

  bool emptyingLines_ = false;

  NotePart* part_ = &description_.entry;
  // Per line, the quantity and unit price its amount was worked out from or
  // shown with.
  std::vector<std::pair<QString, QString>> amountFrom_;
};

}  // namespace hd
