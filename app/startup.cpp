#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QPointer>

#include "app/zbd.h"
#include "common/context.h"
#include "common/notelookup.h"
#include "common/programfolder.h"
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
  QString damaged;
  if (QString error = prepareProgramFolder(folder, clock->today(), &damaged); !error.isEmpty()) {
    dialogs->message(nullptr, {error, kProgramTitle, Icon::Critical, Buttons::Ok, Answer::Ok});
    return 1;
  }
  // The main window still opens: restore and repair are reached from it.
  if (!damaged.isEmpty())
    dialogs->message(nullptr, {damaged, kProgramTitle, Icon::Warning, Buttons::Ok, Answer::Ok});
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
