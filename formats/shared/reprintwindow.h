#pragma once
// The reprint window every note format shares: a note is looked up by its
// number, its stored lines refill the window's goods lines, the operator may
// correct any box, and the format's page is printed again with the current
// company details and settings. Nothing is stored.
#include <QString>
#include <memory>
#include <optional>
#include <vector>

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
  // The header from the current row outside a lookup: when the row is of
  // another note than the lines, the lines go with the header they belonged
  // to, so that no page mixes two notes.
  void showCurrentNoteRow();
  void emptyLines();
  void fillLineFromRowBoxes(int line);
  // False after saying why, when the lines hold only part of the note the
  // lookup found.
  bool checkWholeNoteShown();

  const ReprintControls& controls_ = description_.reprint.controls;
  const HeaderBoxes& header_ = description_.reprint.header;
  std::unique_ptr<db::RecordSet> company_;
  std::unique_ptr<db::RecordSet> notes_;
  RecordGrid* grid_ = nullptr;
  // The note the lines were filled from and how many rows it has; none
  // while the lines come from no lookup.
  std::optional<double> linesNote_;
  int linesNoteRows_ = 0;
};

}  // namespace hd
