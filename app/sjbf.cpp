/*
 * Provides the shared copy window and the backup window built on it. DatabaseCopyWindow builds a
 * frame holding a path box and a "<<" chooser, plus start and exit buttons, all taken from a
 * Setup. The start button is disabled until choose has run once. start shows the busy caption,
 * runs the subclass's copy synchronously, and then restores the caption. Sjbf's copy checks the
 * target path, runs backupDatabase inside a progress dialog, and reports either failure or
 * completion.
 */
#include "app/sjbf.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/context.h"
#include "common/dbfiles.h"
#include "platform/ui/dialogs.h"

namespace hd {

namespace {

// The first entry, though worded as text files, lists the database files.
const QString kCopyDialogFilter = QStringLiteral("文本文件(*.mdb);;Txt文件(*.Txt);;ALL File(*)");

}  // namespace

void forgetReplacedDatabase(AppContext& context) {
  // Only a hidden picker is deleted; a picker that is on screen is left alone.
  if (QWidget* picker = context.picker; picker && !picker->isVisible()) delete picker;
}

DatabaseCopyWindow::DatabaseCopyWindow(AppContext& context, const Setup& setup, QWidget* parent)
    : Form(parent), context_(context), setup_(setup) {
  setObjectName(setup.name);
  setFixedWindow(setup.caption, setup.width, setup.height, 9, false);
  // For the backup window, 9570 − 1080 = 8490. The path box is 8490 − 1320 = 7170 wide, and the
  // chooser sits at 7530.
  const double frameWidth = setup.width - 1080;
  build({
      {Kind::Frame, "Frame1", "", 480, 600, frameWidth, 2055},
      {Kind::Button, "Command3", setup.startCaption, 1800, 3240, 1815, 495, kDisabled},
      {Kind::Button, "Command4", QStringLiteral("退出"), setup.width - 3600, 3240, 1815, 495},
      {Kind::Label, "Label4", setup.hint, 480, 4440, 6000, 300},
  });
  // These controls are children of Frame1, so their coordinates are relative to the frame.
  build({{Kind::Label, setup.label, setup.labelCaption, 240, 360, 3000, 300},
         {Kind::TextBox, setup.box, "", 240, 840, frameWidth - 1320, 375},
         {Kind::Button, setup.chooser, QStringLiteral("<<"), frameWidth - 960, 840, 615, 375}},
        control(QStringLiteral("Frame1")));
  onClick(setup.chooser, [this] { choose(); });
  onClick(QStringLiteral("Command3"), [this] { start(); });
  onClick(QStringLiteral("Command4"), [this] { close(); });
}

void DatabaseCopyWindow::choose() {
  Dialogs& d = context_.dialogs();
  const QString chosen = setup_.saveDialog ? d.saveFile(this, {}, {}, kCopyDialogFilter)
                                           : d.openFile(this, {}, {}, kCopyDialogFilter);
  // A cancelled dialog returns an empty path, so the box is refilled with the last path chosen.
  // Start is still enabled, and copy itself rejects an empty box.
  if (!chosen.isEmpty()) lastChosen_ = chosen;
  setText(setup_.box, lastChosen_);
  control(QStringLiteral("Command3"))->setEnabled(true);
}

void DatabaseCopyWindow::start() {
  setText(QStringLiteral("Command3"), setup_.busyCaption);
  control(QStringLiteral("Command3"))->repaint();  // the copy holds the thread; show it now
  copy();
  setText(QStringLiteral("Command3"), setup_.startCaption);
}

Sjbf::Sjbf(AppContext& context, QWidget* parent)
    : DatabaseCopyWindow(
          context,
          {QStringLiteral("sjbf"), QStringLiteral("数据备份"), 9570, 7650, QStringLiteral("Text2"),
           QStringLiteral("Command2"), QStringLiteral("Label2"), QStringLiteral("选择备份文件路径"),
           QStringLiteral("开始备份"), QStringLiteral("正在备份..."),
           QStringLiteral("备份时文件名需为vreksjk"), true},
          parent) {}

void Sjbf::copy() {
  Dialogs& d = context_.dialogs();
  const QString target = text(QStringLiteral("Text2"));
  if (target.trimmed().isEmpty()) {
    d.warning(this, QStringLiteral("请先选择备份文件的路径。"));
    return;
  }
  CopyOutcome r;
  d.runWithProgress(this, {QStringLiteral("正在备份数据，请稍候…")}, [&](Progress& progress) {
    r = backupDatabase(context_.databasePath(), target, context_.folder(), &progress);
  });
  // Only Failed counts as an error here; every other outcome gets the completion message.
  if (r.kind == CopyOutcome::Failed) {
    d.warning(this, QStringLiteral("数据备份失败：%1").arg(r.error));
    return;
  }
  d.message(this, {QStringLiteral("数据备份完成!!"), kProgramTitle, Icon::None});
}

}  // namespace hd
