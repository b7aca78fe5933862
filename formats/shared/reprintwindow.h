#pragma once
// The reprint window every note format shares: a note is looked up by its
// number, its stored lines refill the window's goods lines, the operator may
// correct any box, and the format's page is printed again with the current
// company details and settings. Nothing is stored.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "common/notelookup.h"
#include "formats/shared/noteform.h"
#include "formats/shared/notelayout.h"

namespace hd {

class RecordGrid;

// Narrows a record set over shdmx to the rows of one note number.
void setNoteFilter(db::RecordSet& lines, double number);

class ReprintWindow : public NoteForm {
 public:
  ~ReprintWindow() override;
  RecordGrid* noteGrid() const { return grid_; }

  // Shows the note of the number typed, whole; of several notes under it,
  // the one stored last, saying so.
  void findNoteByNumber();
  void resetNoteSearch();
  // The first print command.
  void reprintNote();
  void reprintNote(const PrintCommand& command);
  std::vector<PrintCommand> printCommands() const;
  void activate() override;

 protected:
  // Builds the window from the layout of the description and loads it.
  ReprintWindow(AppContext& context, QWidget* parent, NoteDescription description,
                const ReprintLayoutOf& layout);
  db::RecordSet* recordSet(RecordSource source) override;

 private:
  void makeNoteGrid(const GridPlace& place);
  void setUp(NoteDescription description);
  void load();
  void fillFromCurrentNoteRow();
  // The note of the current row of the note list, whole, unless it is the
  // note shown already, whose header the row refills; the row stays
  // current. Says so when the note has more rows than the window has lines,
  // unless quietly.
  void showCurrentNoteRow(bool quietly = false);
  // The note whole: the header from its rows, each row in its line, the
  // amounts and the total; the lines after it empty. A note whose rows
  // carry no goods (the row the database is delivered with) fills no line
  // and no total.
  void showNote(const StoredNote& note);
  void emptyLines();
  void fillLineFromRowBoxes(int line);
  // Says that the note shown has more rows than the window has lines.
  void tellIfCutShort();
  // False after saying why, when the lines hold only part of the note
  // shown.
  bool checkWholeNoteShown();

  const ReprintControls& controls_ = description_.reprint.controls;
  const HeaderBoxes& header_ = description_.reprint.header;
  std::unique_ptr<db::RecordSet> company_;
  std::unique_ptr<db::RecordSet> notes_;
  RecordGrid* grid_ = nullptr;
  // The note the lines were filled from; none while they come from none.
  std::optional<StoredNote> shown_;
};

}  // namespace hd
