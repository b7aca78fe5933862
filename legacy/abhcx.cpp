/*
 * Runs a window that finds an old note by part of its number, shows it, and marks it printed or
 * voided. The constructor lays out the search controls and the shared old-note display, reads the
 * pelmor.ini keys into their boxes, then opens the database. On success it opens the shb and bssz
 * record sets and shows the current note. On failure notes_ is reset, so loaded() is false and
 * every guarded button does nothing. A search filters notes_ and shows its current row, and shown_
 * keeps that row's rowid for the state buttons to write to.
 */
#include "legacy/abhcx.h"

#include "common/context.h"
#include "common/customersearch.h"
#include "common/dberrors.h"
#include "common/recordedit.h"
#include "common/tables.h"
#include "legacy/oldnote.h"
#include "platform/db/database.h"

namespace hd {

namespace {

const QString kSearchBox = QStringLiteral("Text7");
const QString kSearchButton = QStringLiteral("Command2");

std::vector<ControlSpec> controls() {
  return {
      {Kind::Label, "Label3", "请输入送货单编号", 1080, 240, 1695, 255},
      {Kind::TextBox, kSearchBox, "", 2880, 120, 1455, 375},
      {Kind::Button, kSearchButton, "查询", 4440, 0, 855, 495},
      {Kind::Button, "Command1", "已作废", 11040, 3720, 1215, 615},
      {Kind::Button, "Command4", "已打印", 11040, 4560, 1215, 615},
      {Kind::Button, "Command3", "退出", 11040, 5520, 1215, 615},
  };
}

// Moves the note area 240 left and 600 up from shdcx's places, shows the letterhead above it, and
// puts the state label at 8400, 1560 with a 495 height.
OldNoteLayout displayLayout() {
  OldNoteLayout l;
  l.dx = -240;
  l.dy = -600;
  l.stateLeft = 8400;
  l.stateTop = 1560;
  l.stateHeight = 495;
  l.letterheadShown = true;
  return l;
}

}  // namespace

Abhcx::Abhcx(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("abhcx"));
  setFixedWindow(QStringLiteral("按编号查询"), 12870, 8370);
  build(controls());
  build(oldNoteDisplay(displayLayout()));
  sumAmountsWhenTyped(*this);
  // The eight legend keys plus four held ones. All twelve are read from pelmor.ini, but only the
  // four past the legend get hidden boxes here, because oldNoteDisplay already builds the legend
  // boxes.
  const QStringList keys =
      oldNoteLegendKeys() + QStringList{"text68", "text69", "text65", "text66"};
  build(hiddenSettingsBoxes(keys.mid(oldNoteLegendKeys().size())));

  // Wraps a click handler so that it does nothing while loaded() is false and otherwise runs
  // inside reportingDbErrors. The exit button is left unwrapped so that it still closes the window
  // without a database.
  auto guarded = [this](std::function<void()> handler) {
    return [this, handler] {
      if (loaded()) reportingDbErrors(this, context_.dialogs(), handler);
    };
  };
  onClick(kSearchButton, guarded([this] { findNoteByNumber(); }));
  onClick("Command1", guarded([this] { setShownState(kStateVoided); }));
  onClick("Command4", guarded([this] { setShownState(kStatePrinted); }));
  onClick("Command3", [this] { close(); });

  // Settings are read before the database opens, so the boxes hold them even when opening fails.
  readOldNoteSettings(*this, context_.folder(), keys);
  openingDatabase(
      this, context_.dialogs(),
      [this] {
        // db_ must exist first, because both record sets are built on *db_.
        db_ = context_.openDatabase();
        notes_ = std::make_unique<db::RecordSet>(*db_, kOldNoteTable);
        company_ = std::make_unique<db::RecordSet>(*db_, QStringLiteral("bssz"));
        showCurrentNote();
      },
      [this] { notes_.reset(); });
}

Abhcx::~Abhcx() = default;

void Abhcx::showCurrentNote() {
  // With no row, whether from an empty table or a filter that matches nothing, the display and
  // shown_ keep the previous note.
  if (notes_->isEmpty()) return;
  fillOldNote(*this, *notes_, *company_);
  shown_ = notes_->rowid();
}

void Abhcx::findNoteByNumber() {
  // The search text is trimmed and bound as the single parameter of the shdhm condition. The
  // filter stays on notes_ until it is replaced.
  notes_->setFilter(containsCondition(QStringLiteral("shdhm")), {trimBlanks(text(kSearchBox))});
  if (!notes_->isEmpty()) {
    showCurrentNote();
    return;
  }
  // Accepting a new search clears and focuses the box but leaves the filter that matched nothing
  // in place.
  if (askSearchAgain(this, context_.dialogs())) {
    // The display, and what the state buttons change, stay on the note
    // shown before.
    setText(kSearchBox, QString());
    focus(kSearchBox);
    return;
  }
  // Declining drops the filter, so the whole table returns and its current row is shown, with
  // focus back on the search button.
  notes_->setFilter(QString());
  showCurrentNote();
  focus(kSearchButton);
}

void Abhcx::setShownState(const QString& state) {
  // Nothing is written until a note has been shown. Label4 is the same state label that
  // fillOldNote fills.
  if (shown_ == 0) return;
  setOldNoteState(*db_, shown_, state);
  setText(QStringLiteral("Label4"), state);
}

}  // namespace hd
