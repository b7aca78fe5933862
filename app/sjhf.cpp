#include "app/sjhf.h"

#include "common/context.h"
#include "common/dbfiles.h"
#include "common/notelookup.h"
#include "platform/ui/dialogs.h"

namespace hd {

Sjhf::Sjhf(AppContext& context, QWidget* parent)
    : DatabaseCopyWindow(
          context,
          {QStringLiteral("sjhf"), QStringLiteral("数据恢复"), 9180, 7350, QStringLiteral("Text1"),
           QStringLiteral("Command1"), QStringLiteral("Label1"), QStringLiteral("选择恢复的数据"),
           QStringLiteral("开始恢复"), QStringLiteral("正在恢复..."),
           QStringLiteral("恢复时文件名需为vreksjk"), false},
          parent) {}

void Sjhf::copy() {
  Dialogs& d = context_.dialogs();
  const QString source = text(QStringLiteral("Text1"));
  if (source.trimmed().isEmpty()) {
    d.warning(this, QStringLiteral("请先选择要恢复的数据文件。"));
    return;
  }
  // The search window reads the database while it is open.
  if (context_.searchWindow) {
    d.warning(this, QStringLiteral("请先关闭“送货单查询与统计”窗口，再恢复数据。"));
    return;
  }
  // An older backup comes without the note lookup indexes; they are built
  // here, behind the same box, before any window reads the file.
  const QString database = context_.databasePath();
  CopyOutcome r;
  d.runWithProgress(this, {QStringLiteral("正在检查要恢复的数据，请稍候…")},
                    [&](Progress& progress) {
                      r = restoreDatabase(source, database, context_.folder(), &progress);
                      if (r.kind == CopyOutcome::Copied) ensureNoteLookup(database, progress);
                    });
  switch (r.kind) {
    case CopyOutcome::NotProgramDatabase:
      d.warning(this, QStringLiteral("不是本程序的数据库文件"));
      return;
    case CopyOutcome::Failed:
      d.warning(this, QStringLiteral("数据恢复失败：%1").arg(r.error));
      return;
    case CopyOutcome::Copied:
      forgetReplacedDatabase(context_);
      break;
    case CopyOutcome::SameFile:
      break;
  }
  d.message(this, {QStringLiteral("数据恢复完成!!"), kProgramTitle, Icon::None});
}

}  // namespace hd
