/*
 * The repair window: the user picks a database file, chooses whether a dated copy is made first,
 * and runs the repair under a progress box. runRepair refuses an empty or missing path, and it
 * refuses the program's own database while the search window is open. Inside the progress callback
 * it copies, then repairs, then restores the note lookup indexes for the program's own file. After
 * the box closes it drops the replaced database from the context and reports the outcome, with
 * rebuiltMessage spelling out what a rebuild lost and kept.
 */
#include "app/xfsjk.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

#include "app/sjbf.h"
#include "common/context.h"
#include "common/dbfiles.h"
#include "common/notelookup.h"
#include "common/programfolder.h"
#include "platform/ui/dialogs.h"

namespace hd {

namespace {
// Picks one loss line by which of bytesCutOff and pagesUnread are positive: both, either one, or
// neither, and neither gives no loss line. The rows kept per table, any tables not copied and the
// damaged copy's path follow. For example, bytesCutOff 4096 with pagesUnread 0 gives only the line
// about the truncated file.
QString rebuiltMessage(const RepairOutcome& r) {
  QStringList lines{QStringLiteral("数据库文件已损坏，已用其中能读出的数据重建。")};
  if (r.bytesCutOff > 0 && r.pagesUnread > 0)
    lines << QStringLiteral(
                 "数据库文件不完整（末尾至少缺少 %1 字节），另有 %2 页已损坏，这些部分中的数据已"
                 "无法读出，可能有货单丢失。")
                 .arg(r.bytesCutOff)
                 .arg(r.pagesUnread);
  else if (r.bytesCutOff > 0)
    lines << QStringLiteral(
                 "数据库文件不完整（末尾至少缺少 %1 字节），缺少的部分中的数据已无法读出，"
                 "可能有货单丢失。")
                 .arg(r.bytesCutOff);
  else if (r.pagesUnread > 0)
    lines << QStringLiteral(
                 "数据库文件中有 %1 页已损坏，这些页中的数据已无法读出，可能有货单丢失。")
                 .arg(r.pagesUnread);
  lines << QStringLiteral("各数据表保存下来的行数：");
  for (const auto& [table, rows] : r.savedRows)
    lines << QStringLiteral("  %1：%2 行").arg(table).arg(rows);
  if (!r.tablesLeftBehind.isEmpty())
    lines << QStringLiteral("不属于本程序的数据表未复制：%1").arg(r.tablesLeftBehind.join(u'、'));
  lines << QStringLiteral("损坏的文件保留为：%1").arg(QDir::toNativeSeparators(r.damagedCopy));
  return lines.join(u'\n');
}

}  // namespace

Xfsjk::Xfsjk(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("xfsjk"));
  setFixedWindow(QStringLiteral("修复数据库"), 8565, 5190, 9, false);
  build({
      {Kind::Label, "Label1", "要修复的数据库", 480, 480, 2400, 300},
      {Kind::TextBox, "Text1", "", 480, 960, 6615, 375},
      {Kind::Button, "Command3", "....", 7200, 960, 735, 375},
      {Kind::CheckBox, "Check1", "修复前备份数据库", 480, 1680, 3000, 375},
      {Kind::Button, "Command1", "开始修复", 1800, 3480, 1815, 495},
      {Kind::Button, "Command2", "退出", 4800, 3480, 1815, 495},
  });
  setTextColor(control(QStringLiteral("Label1")), Qt::red);
  setTextColor(control(QStringLiteral("Check1")), Qt::blue);
  get<QCheckBox>(QStringLiteral("Check1"))->setChecked(true);

  onClick("Command3", [this] { choose(); });
  onClick("Command1", [this] { runRepair(); });
  onClick("Command2", [this] { close(); });
  // 退出 is the window's default button: Enter outside the other buttons
  // closes the window.
  for (const char* name : {"Text1", "Check1"})
    onKeyDown(name, [this](int key, Qt::KeyboardModifiers) {
      if (key == Qt::Key_Return || key == Qt::Key_Enter) close();
    });
}

void Xfsjk::choose() {
  // An empty result means the user cancelled, and Text1 keeps its previous path.
  const QString chosen = context_.dialogs().openFile(this, {}, {}, QStringLiteral("*.Mdb"));
  if (!chosen.isEmpty()) setText(QStringLiteral("Text1"), chosen);
}

void Xfsjk::runRepair() {
  Dialogs& d = context_.dialogs();
  const QString path = text(QStringLiteral("Text1"));
  if (path.trimmed().isEmpty()) {
    d.warning(this, QStringLiteral("请先选择要修复的数据库文件。"));
    return;
  }
  if (!QFileInfo(path).isFile()) {
    d.warning(this,
              QStringLiteral("找不到文件 %1，数据库未修复。").arg(QDir::toNativeSeparators(path)));
    return;
  }
  // The open search window blocks only a repair of the program's own file; any other file can be
  // repaired while it is open.
  const bool ours = isSameFile(path, context_.databasePath());
  if (ours && context_.searchWindow) {
    d.warning(this, QStringLiteral("请先关闭“送货单查询与统计”窗口，再修复数据库。"));
    return;
  }
  const QDate today = context_.clock().today();
  const bool copyFirst = get<QCheckBox>(QStringLiteral("Check1"))->isChecked();
  RepairOutcome r;
  QString copyError;
  const QString first = copyFirst ? QStringLiteral("正在备份数据库，请稍候…")
                                  : QStringLiteral("正在检查数据库，请稍候…");
  d.runWithProgress(this, {first}, [&](Progress& progress) {
    if (copyFirst)
      copyError = copyFileReplacing(path, datedCopyPath(path, today), context_.folder(), &progress);
    // With no copy asked for, copyError is still empty and the repair goes ahead.
    if (!copyError.isEmpty()) return;
    r = repairDatabaseFile(path, today, context_.folder(), &progress);
    // A rebuilt file comes without the note lookup indexes.
    if (ours && r.kind != RepairOutcome::Failed) ensureNoteLookup(path, progress);
  });
  // A failed copy stops everything: no repair was attempted, so r still holds its default and is
  // not reported.
  if (!copyError.isEmpty()) {
    d.warning(this, QStringLiteral("修复前未能备份数据库，修复没有进行：%1").arg(copyError));
    return;
  }
  // The context drops its database only when the program's own file was compacted or rebuilt, and
  // only after the progress box has closed.
  if (ours && r.kind != RepairOutcome::Failed) forgetReplacedDatabase(context_);
  // A journal kept aside is said first: the repair worked on the file
  // without it.
  const QString kept = r.keptJournal ? keptJournalMessage(*r.keptJournal) + u'\n' : QString();
  // Compacted shows no icon unless a kept-journal note comes first; Rebuilt adds the loss report;
  // Failed is shown as a warning with the error text.
  switch (r.kind) {
    case RepairOutcome::Compacted:
      d.message(this, {kept + QStringLiteral("已完成数据库的修复工作！"), kProgramTitle,
                       kept.isEmpty() ? Icon::None : Icon::Information});
      break;
    case RepairOutcome::Rebuilt:
      d.message(this, {kept + rebuiltMessage(r), kProgramTitle, Icon::Information});
      break;
    case RepairOutcome::Failed:
      d.warning(this, kept + QStringLiteral("数据库修复失败：%1").arg(r.error));
      break;
  }
}

}  // namespace hd
