// Test entry point: every test program runs inside a QApplication on the
// offscreen platform, so windows and fonts work without a display. A window
// that names a control it does not have fails the running test.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>

namespace {

QtMessageHandler previousHandler = nullptr;

void failOnUnknownControlNames(QtMsgType type, const QMessageLogContext& context,
                               const QString& message) {
  if (type == QtCriticalMsg && context.category &&
      std::strcmp(context.category, "hd.form.names") == 0)
    ADD_FAILURE() << message.toStdString();
  if (previousHandler) previousHandler(type, context, message);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  previousHandler = qInstallMessageHandler(failOnUnknownControlNames);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
