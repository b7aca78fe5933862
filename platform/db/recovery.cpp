#include "platform/db/recovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace hd::db {

namespace {

// The page table the recovery reads through, for engines built without it;
// built beside the program (platform/db/pages).
QString pageTableExtension() {
  return QDir(QCoreApplication::applicationDirPath())
      .filePath(QStringLiteral("huodan-pagetable.so"));
}

QString failure(const QProcess& p) {
  if (p.error() == QProcess::FailedToStart) return p.errorString();
  if (p.exitStatus() != QProcess::NormalExit) return QStringLiteral("sqlite3 异常结束");
  return QStringLiteral("sqlite3 结束代码 %1").arg(p.exitCode());
}

}  // namespace

QString recoverDatabase(const QString& damaged, const QString& into) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (tool.isEmpty()) return QStringLiteral("找不到 sqlite3 程序");

  // Absolute paths: a name starting with '-' would be read as an option.
  QStringList readArgs{QStringLiteral("-readonly"), QFileInfo(damaged).absoluteFilePath()};
  if (const QString ext = pageTableExtension(); QFileInfo::exists(ext))
    readArgs << QStringLiteral(".load '%1' sqlite3_pagetable_init").arg(ext);
  readArgs << QStringLiteral(".recover --ignore-freelist");

  QProcess reader, writer;
  reader.setStandardOutputProcess(&writer);
  reader.setStandardErrorFile(QProcess::nullDevice());
  reader.setStandardInputFile(QProcess::nullDevice());
  writer.setStandardOutputFile(QProcess::nullDevice());
  writer.setStandardErrorFile(QProcess::nullDevice());
  writer.start(tool, {QStringLiteral("-batch"), QFileInfo(into).absoluteFilePath()});
  reader.start(tool, readArgs);
  reader.waitForFinished(-1);
  writer.waitForFinished(-1);
  for (const QProcess* p : {&reader, &writer})
    if (p->error() == QProcess::FailedToStart || p->exitStatus() != QProcess::NormalExit ||
        p->exitCode() != 0)
      return QStringLiteral("数据恢复未能完成（%1）").arg(failure(*p));
  return {};
}

}  // namespace hd::db
