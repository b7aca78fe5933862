#pragma once
// Everything that blocks goes through this service: message boxes, file
// dialogs, modal windows and the progress of long work. The program uses
// QtDialogs; tests use ScriptedDialogs, which answers from a queue and
// records what was shown, so that no test ever waits on an event loop.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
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

// What long work tells the user while it runs, and whether the user asked
// it to stop. The work counts its own steps (rows, bytes); the box shows the
// share done.
class Progress {
 public:
  virtual ~Progress() = default;
  // What is being done, shown above the bar.
  virtual void setLabel(const QString& label) = 0;
  // How many steps the work has; 0 shows a bar that only says it goes on.
  virtual void setTotal(qint64 total) = 0;
  // `done` steps are done. False once the user has asked to stop: the work
  // then ends as soon as it can, leaving nothing half-done behind.
  virtual bool step(qint64 done) = 0;
  virtual bool cancelled() const = 0;
};

// What the box says from 取消 until work beside the window thread has ended.
inline const QString kStopping = QStringLiteral("正在取消，请稍候……");

struct ProgressSpec {
  QString label;
  qint64 total = 0;  // see Progress::setTotal
  // Only work that can stop without leaving anything half-done offers 取消.
  bool cancellable = false;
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

  // Long work on the window thread that reports its steps itself: while the
  // object lives the wait cursor shows, no window takes input, and after a
  // moment a progress box appears; each step lets the windows repaint.
  virtual std::unique_ptr<Progress> showProgress(QWidget* parent, const ProgressSpec& spec) = 0;
  // Runs `work` on a thread of its own and returns when it has ended, while
  // the window thread keeps answering behind the wait cursor and, after a
  // moment, a modal progress box. The work touches no widget and no dialog
  // and opens its own database connection. An exception it throws is thrown
  // here. False when the user stopped it.
  virtual bool runWithProgress(QWidget* parent, const ProgressSpec& spec,
                               const std::function<void(Progress&)>& work) = 0;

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
  std::unique_ptr<Progress> showProgress(QWidget* parent, const ProgressSpec& spec) override;
  bool runWithProgress(QWidget* parent, const ProgressSpec& spec,
                       const std::function<void(Progress&)>& work) override;
};

class ScriptedDialogs : public Dialogs {
 public:
  struct Shown {
    MessageSpec spec;
    Answer answer;
  };
  // A progress box as the work drove it.
  struct ProgressShown {
    QStringList labels;  // the first one, then every change
    qint64 total = 0;    // the last total set
    bool cancellable = false;
    bool beside = false;  // the work ran on a thread of its own
    std::vector<qint64> steps;
    bool cancelled = false;
  };

  // Answers for the next message boxes, in order. A box with no queued
  // answer gets its default answer.
  void answer(Answer a) { answers_.push_back(a); }
  // Paths for the next file dialogs ("" = cancelled).
  void choosePath(const QString& path) { paths_.push_back(path); }
  // What to do with the next modal window while it is "shown"; with nothing
  // queued the window is shown without blocking and the call returns.
  void onModal(std::function<void(QWidget*)> f) { modals_.push_back(std::move(f)); }
  // What the user does elsewhere while a message box with this text waits
  // for the answer (once).
  void whileAsked(const QString& text, std::function<void()> f) {
    whileAsked_.emplace_back(text, std::move(f));
  }
  // The user presses 取消 on the next progress box once its work reaches
  // step `done`; a box without 取消 ignores it.
  void cancelProgressAt(qint64 done) { cancels_.push_back(done); }

  const std::vector<Shown>& shown() const { return shown_; }
  QStringList texts() const;  // the texts of all boxes shown, in order
  QString lastText() const { return shown_.empty() ? QString() : shown_.back().spec.text; }
  void clear() { shown_.clear(); }
  int pendingAnswers() const { return int(answers_.size()); }
  const std::vector<QWidget*>& modalWindows() const { return modalWindows_; }
  QStringList fileDialogTitles() const { return fileTitles_; }
  QStringList fileDialogFilters() const { return fileFilters_; }
  const std::deque<ProgressShown>& progressShown() const { return progress_; }
  QStringList progressLabels() const;  // the first label of every box, in order

  Answer message(QWidget* parent, const MessageSpec& spec) override;
  QString openFile(QWidget* parent, const QString& title, const QString& dir,
                   const QString& filter) override;
  QString saveFile(QWidget* parent, const QString& title, const QString& dir,
                   const QString& filter) override;
  void showModal(QWidget* window) override;
  // Record what the work reports; runWithProgress runs it on a thread of its
  // own, as the program does, and waits for it.
  std::unique_ptr<Progress> showProgress(QWidget* parent, const ProgressSpec& spec) override;
  bool runWithProgress(QWidget* parent, const ProgressSpec& spec,
                       const std::function<void(Progress&)>& work) override;

 private:
  class Recorder;
  QString nextPath(const QString& title, const QString& filter);
  ProgressShown& newProgress(const ProgressSpec& spec, bool beside, qint64* cancelAt);
  std::deque<Answer> answers_;
  std::deque<QString> paths_;
  std::deque<std::function<void(QWidget*)>> modals_;
  std::vector<std::pair<QString, std::function<void()>>> whileAsked_;
  std::vector<Shown> shown_;
  std::vector<QWidget*> modalWindows_;
  QStringList fileTitles_;
  QStringList fileFilters_;
  std::deque<qint64> cancels_;
  std::deque<ProgressShown> progress_;  // stays in place while work records into it
};

}  // namespace hd
