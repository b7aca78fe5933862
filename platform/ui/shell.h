#pragma once
// The desktop shell: web pages and the calculator.
#include <QString>
#include <QStringList>

namespace hd {

class Shell {
 public:
  virtual ~Shell() = default;
  // False when the page could not be handed to a browser.
  virtual bool openUrl(const QString& url) = 0;
  // Starts the first calculator program found; false when none could start.
  virtual bool startCalculator() = 0;
};

class DesktopShell : public Shell {
 public:
  static QStringList calculatorPrograms();
  bool openUrl(const QString& url) override;
  bool startCalculator() override;
};

// For tests: records what was asked and answers as told.
class RecordingShell : public Shell {
 public:
  QStringList urls;
  int calculatorStarts = 0;
  bool succeed = true;
  bool openUrl(const QString& url) override {
    urls << url;
    return succeed;
  }
  bool startCalculator() override {
    ++calculatorStarts;
    return succeed;
  }
};

}  // namespace hd
