#include "search/exportchoice.h"

#include <QDir>
#include <QFileInfo>

#include "common/context.h"
#include "platform/ui/form.h"
#include "search/exportxlsx.h"

namespace hd {

namespace {

const QString kExportTitle = QStringLiteral("提示窗口");
const QString kXlsxFilter = QStringLiteral("电子表格文件 (*.xlsx)");

QString withXlsxSuffix(const QString& path) {
  return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".xlsx") : path;
}

}  // namespace

SpreadsheetExport::SpreadsheetExport(Form& window, AppContext& context, QString pathBox)
    : window_(window), context_(context), pathBox_(std::move(pathBox)) {}

void SpreadsheetExport::chooseFile() {
  QString folder = QDir(context_.folder()).absoluteFilePath(window_.text(pathBox_));
  folder = QDir::cleanPath(QFileInfo(folder).isDir() ? folder : QFileInfo(folder).absolutePath());
  const QString chosen =
      context_.dialogs().saveFile(&window_, QStringLiteral("选择保存位置"), folder, kXlsxFilter);
  // A cancelled dialog gives back its last choice in this window.
  if (!chosen.isEmpty()) chosenFile_ = withXlsxSuffix(QDir::toNativeSeparators(chosen));
  window_.setText(pathBox_, chosenFile_);
}

QString SpreadsheetExport::askPath(const QString& folder) {
  const QString chosen =
      context_.dialogs().saveFile(&window_, QStringLiteral("选择保存位置"), folder, kXlsxFilter);
  if (chosen.isEmpty()) return {};
  chosenFile_ = withXlsxSuffix(QDir::toNativeSeparators(chosen));
  window_.setText(pathBox_, chosenFile_);
  return QDir::fromNativeSeparators(chosenFile_);
}

bool SpreadsheetExport::write(qint64 n, const QStringList& header, const Rows& rows,
                              const QList<int>& numberColumns) {
  Dialogs& dialogs = context_.dialogs();
  const QString typed = window_.text(pathBox_);
  if (typed.isEmpty()) {
    dialogs.info(&window_, QStringLiteral("请选择保存位置"), QStringLiteral("信息提示"));
    window_.focus(pathBox_);
    return false;
  }
  if (n < 1) return false;

  // A name relative to nothing in particular is taken in the program folder;
  // a folder, or a path without a file name, asks for the file in it.
  QString path = QDir(context_.folder()).absoluteFilePath(QDir::fromNativeSeparators(typed));
  const QFileInfo info(path);
  if (info.isDir() || info.fileName().trimmed().isEmpty()) {
    path = askPath(QDir::cleanPath(info.isDir() ? info.absoluteFilePath() : info.absolutePath()));
    if (path.isEmpty() || QFileInfo(path).isDir()) return false;
  } else {
    path = withXlsxSuffix(path);
  }
  if (n + 1 > XlsxExport::kMaxRows) {
    dialogs.warning(&window_,
                    QStringLiteral("数据导出失败：共有%1条记录，一个工作表最多只能保存%2条。")
                        .arg(n)
                        .arg(XlsxExport::kMaxRows - 1),
                    kExportTitle);
    return false;
  }
  if (QFileInfo::exists(path) &&
      !dialogs.askYesNo(
          &window_, QStringLiteral("文件%1已存在，是否替换？").arg(QDir::toNativeSeparators(path)),
          kExportTitle, Answer::No))
    return false;

  // The rows are read and the workbook written, and zipped, on a thread of
  // their own.
  bool written = false, stopped = false;
  QString error;
  dialogs.runWithProgress(&window_, {QStringLiteral("正在导出数据……"), n, /*cancellable=*/true},
                          [&](Progress& progress) {
                            XlsxExport sheet(path, context_.folder(), numberColumns);
                            bool ok = sheet.open() && sheet.addRow(header);
                            qint64 done = 0;
                            if (ok)
                              rows([&](const QStringList& values) {
                                ok = sheet.addRow(values);
                                return ok && progress.step(++done);
                              });
                            // Stopped, the workbook goes unwritten: no file, an existing one as
                            // it was.
                            stopped = progress.cancelled();
                            if (stopped) return;
                            if (ok) {
                              // Packing the workbook has no steps to show; 取消
                              // meanwhile drops it once it is packed.
                              progress.setLabel(QStringLiteral("正在保存文件……"));
                              progress.setTotal(0);
                              written = sheet.commit([&] { return !progress.cancelled(); });
                              stopped = !written && progress.cancelled();
                              if (stopped) return;
                            }
                            if (!written) error = sheet.error();
                          });
  if (stopped) return true;
  if (!written) {
    dialogs.warning(&window_, QStringLiteral("数据导出失败：%1").arg(error), kExportTitle);
    return true;
  }
  dialogs.info(&window_, QStringLiteral("数据成功导出"), kExportTitle);
  return true;
}

}  // namespace hd
