#pragma once
// Everything that blocks goes through this service: message boxes, file
// dialogs and modal windows. The program uses QtDialogs; tests use
// ScriptedDialogs, which answers from a queue and records what was shown, so
// that no test ever waits on an event loop.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace hd {

enum class Icon { None, Information, Question, Warning, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// Title for message boxes that have none of their own.
inline const QString kProgramTitle = QStringLiteral("墨汀货单打印");

struct MessageSpec {
  QString text;
  QString title;
  Icon icon = Icon::Information;
  Buttons buttons = Buttons::Ok;
  Answer defaultAnswer = Answer::Ok;  // for Yes/No boxes, Yes unless said
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual Answer message(QWidget* parent, const MessageSpec& spec) = 0;

  // File dialogs: the chosen path, or the empty text when cancelled.
  virtual QString openFile(QWidget* parent, const QString& title, const QString& dir,
                           const QString& filter) = 0;
  virtual QString saveFile(QWidget* parent, const QString& title, const QString& dir,
                           const QString& filter) = 0;

  // Shows a window modally and returns when it is hidden or closed.
  virtual void showModal(QWidget* window) = 0;

  // Shortcuts for the common boxes.
  void info(QWidget* parent, const QString& text, const QString& title = kProgramTitle);
  void warning(QWidget* parent, const QString& text, const QString& title = kProgramTitle);
  bool askYesNo(QWidget* parent, const QString& text, const QString& title = kProgramTitle,
                Answer defaultAnswer = Answer::Yes);
  // After a print job that went into a PDF file (no default printer), says
  // where it is; `what` names the page ("货单", "统计报表").
  void tellWherePdfWent(QWidget* parent, const QString& what, const QString& pdfPath);
};

class QtDialogs : public Dialogs {
 public:
  Answer message(QWidget* parent, const MessageSpec& spec) override;
  QString openFile(QWidget* parent, const QString& title, const QString& dir,
                   const QString& filter) override;
  QString saveFile(QWidget* parent, const QString& title, const QString& dir,
                   const QString& filter) override;
  void showModal(QWidget* window) override;
};

class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    MessageSpec spec;
    Answer answer;
  };

  // Answers for the next message boxes, in order. A box with no queued
  // answer gets its default answer.
  void answer(Answer a) { answers_.push_back(a); }
  // Paths for the next file dialogs ("" = cancelled).
  void choosePath(const QString& path) { paths_.push_back(path); }
  // What to do with the next modal window while it is "shown"; with nothing
  // queued the window is shown without blocking and the call returns.
  void onModal(std::function<void(QWidget*)> f) { modals_.push_back(std::move(f)); }

  const std::vector<Shown>& shown() const { return shown_; }
  QStringList texts() const;  // the texts of all boxes shown, in order
  QString lastText() const { return shown_.empty() ? QString() : shown_.back().spec.text; }
  void clear() { shown_.clear(); }
  int pendingAnswers() const { return int(answers_.size()); }
  const std::vector<QWidget*>& modalWindows() const { return modalWindows_; }
  QStringList fileDialogTitles() const { return fileTitles_; }
  QStringList fileDialogFilters() const { return fileFilters_; }

  Answer message(QWidget* parent, const MessageSpec& spec) override;
  QString openFile(QWidget* parent, const QString& title, const QString& dir,
                   const QString& filter) override;
  QString saveFile(QWidget* parent, const QString& title, const QString& dir,
                   const QString& filter) override;
  void showModal(QWidget* window) override;

 private:
  QString nextPath(const QString& title, const QString& filter);
  std::deque<Answer> answers_;
  std::deque<QString> paths_;
  std::deque<std::function<void(QWidget*)>> modals_;
  std::vector<Shown> shown_;
  std::vector<QWidget*> modalWindows_;
  QStringList fileTitles_;
  QStringList fileFilters_;
};

}  // namespace hd
