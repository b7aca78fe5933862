// huodan: fills in, prints, stores and looks up delivery notes.
#include <QApplication>
#include <QDir>

#include "app/startup.h"

int main(int argc, char** argv) {
  hd::Application app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("huodan"));
  return hd::runProgram(app);
}
