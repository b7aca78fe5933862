#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPointer>

#include "app/zbd.h"
#include "common/context.h"
#include "common/notelookup.h"
#include "common/programfolder.h"
#include "common/tables.h"
#include "platform/db/database.h"
#include "platform/ui/chinese.h"
#include "platform/ui/programstyle.h"
#include "products/picker.h"

namespace hd {

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const db::DbError& e) {
    if (onUnhandledError) onUnhandledError(e.message());
    return false;
  }
}

int runProgram(Application& app) {
  speakChinese(app);
  useProgramStyle(app);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icon.png")));
  const QString folder = resolveProgramFolder(app.arguments());
  auto dialogs = std::make_unique<QtDialogs>();
  auto clock = std::make_unique<SystemClock>();
  QString notice, error;
  const auto prepare = [&] { error = prepareProgramFolder(folder, clock->today(), &notice); };
  // A journal beside the database is checked on a copy of the file first:
  // on a large file that takes a while, and the box says what goes on.
  if (db::hasHotJournal(QDir(folder).filePath(kDatabaseFileName)))
    dialogs->runWithProgress(nullptr, {QStringLiteral("正在核对数据库旁的日志文件，请稍候…")},
                             [&](Progress&) { prepare(); });
  else
    prepare();
  if (!error.isEmpty()) {
    dialogs->message(nullptr, {error, kProgramTitle, Icon::Critical, Buttons::Ok, Answer::Ok});
    return 1;
  }
  // The main window still opens: restore and repair are reached from it.
  if (!notice.isEmpty())
    dialogs->message(nullptr, {notice, kProgramTitle, Icon::Warning, Buttons::Ok, Answer::Ok});
  const QString pdfFolder = QDir(folder).filePath(QStringLiteral("pdf"));
  settleLeftovers(folder, pdfFolder);
  AppContext context(folder, std::move(clock), std::move(dialogs),
                     std::make_unique<print::SystemPrintService>(pdfFolder),
                     std::make_unique<DesktopShell>());
  app.onUnhandledError = [&context](const QString& message) {
    context.dialogs().message(QApplication::activeWindow(),
                              {message, kProgramTitle, Icon::Critical, Buttons::Ok, Answer::Ok});
  };
  context.openProductPicker = [&context](QWidget* caller, const QString& tag) {
    pickProduct(context, caller, tag);
  };
  QPointer<Zbd> main = new Zbd(context);
  main->setAttribute(Qt::WA_DeleteOnClose);
  main->show();
  // A file of an older version, or a backup restored by hand, may lack the
  // note lookup indexes: they are built now, in sight, not in the first
  // window that needs them.
  prepareNoteLookup(context, main);
  const int code = app.exec();
  app.onUnhandledError = nullptr;  // the context it reports through goes next
  // Windows still loaded (a hidden picker) go before the context they use.
  delete main.data();
  delete context.searchWindow.data();
  delete context.picker.data();
  return code;
}

}  // namespace hd
