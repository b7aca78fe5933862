#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QMutex>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <exception>
#include <thread>

namespace hd {

void Dialogs::info(QWidget* parent, const QString& text, const QString& title) {
  message(parent, {text, title, Icon::Information, Buttons::Ok, Answer::Ok});
}

void Dialogs::warning(QWidget* parent, const QString& text, const QString& title) {
  message(parent, {text, title, Icon::Warning, Buttons::Ok, Answer::Ok});
}

bool Dialogs::askYesNo(QWidget* parent, const QString& text, const QString& title,
                       Answer defaultAnswer) {
  return message(parent, {text, title, Icon::Question, Buttons::YesNo, defaultAnswer}) ==
         Answer::Yes;
}

void Dialogs::tellWherePdfWent(QWidget* parent, const QString& what, const QString& pdfPath) {
  if (!pdfPath.isEmpty())
    info(parent, QStringLiteral("没有默认打印机，%1已保存为PDF文件：\n%2")
                     .arg(what, QDir::toNativeSeparators(pdfPath)));
}

namespace {

QMessageBox::Icon qtIcon(Icon i) {
  switch (i) {
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Question:
      return QMessageBox::Question;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Critical:
      return QMessageBox::Critical;
    case Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// Closes when the watched window hides or closes, ending its modal loop.
class HideWatcher : public QObject {
 public:
  HideWatcher(QWidget* w, QEventLoop* loop) : loop_(loop) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) loop_->quit();
    return false;
  }

 private:
  QEventLoop* loop_;
};

}  // namespace

Answer QtDialogs::message(QWidget* parent, const MessageSpec& spec) {
  QMessageBox box(qtIcon(spec.icon), spec.title.isEmpty() ? kProgramTitle : spec.title, spec.text,
                  QMessageBox::NoButton, parent);
  struct B {
    Answer a;
    QString caption;
    QMessageBox::ButtonRole role;
  };
  std::vector<B> bs;
  switch (spec.buttons) {
    case Buttons::Ok:
      bs = {{Answer::Ok, QStringLiteral("确定"), QMessageBox::AcceptRole}};
      break;
    case Buttons::OkCancel:
      bs = {{Answer::Ok, QStringLiteral("确定"), QMessageBox::AcceptRole},
            {Answer::Cancel, QStringLiteral("取消"), QMessageBox::RejectRole}};
      break;
    case Buttons::YesNo:
      bs = {{Answer::Yes, QStringLiteral("是(&Y)"), QMessageBox::YesRole},
            {Answer::No, QStringLiteral("否(&N)"), QMessageBox::NoRole}};
      break;
    case Buttons::YesNoCancel:
      bs = {{Answer::Yes, QStringLiteral("是(&Y)"), QMessageBox::YesRole},
            {Answer::No, QStringLiteral("否(&N)"), QMessageBox::NoRole},
            {Answer::Cancel, QStringLiteral("取消"), QMessageBox::RejectRole}};
      break;
  }
  std::vector<std::pair<QAbstractButton*, Answer>> map;
  for (const B& b : bs) {
    QPushButton* p = box.addButton(b.caption, b.role);
    map.emplace_back(p, b.a);
    if (b.a == spec.defaultAnswer) box.setDefaultButton(p);
  }
  if (spec.buttons != Buttons::Ok) {
    // Closing the box counts as the answer that stops the action.
    for (auto& [p, a] : map)
      if (a == Answer::No || a == Answer::Cancel) box.setEscapeButton(p);
  }
  box.exec();
  for (auto& [p, a] : map)
    if (box.clickedButton() == p) return a;
  return spec.buttons == Buttons::Ok      ? Answer::Ok
         : spec.buttons == Buttons::YesNo ? Answer::No
                                          : Answer::Cancel;
}

namespace {

// Qt's file list words a size, a date and the type of a folder in the
// machine's locale ("0 bytes", "13 Dec 2026", "Folder", with LANG unset);
// this says them in the program's, as the rest of the dialog.
class FileCellsInProgramLocale : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    const QLocale locale;
    switch (index.column()) {
      case 1:
        if (!files->isDir(source)) return locale.formattedDataSize(files->size(source));
        break;
      case 2:
        if (files->isDir(source)) return QStringLiteral("文件夹");
        break;
      case 3:
        return locale.toString(files->lastModified(source), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
  }
};

// Qt's own file dialog, never the desktop's: it speaks the program's Chinese
// through Qt's translations whatever the locale, shows each filter entry as
// the window words it, and matches the patterns without regard to letter
// case (X.MDB under "*.mdb"), as the users' files come named.
QString chooseFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter,
                   QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, title, dir, filter);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  dialog.setProxyModel(new FileCellsInProgramLocale(&dialog));
  dialog.setAcceptMode(mode);
  if (mode == QFileDialog::AcceptOpen) {
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setFileMode(QFileDialog::AnyFile);
    // The callers ask their own replace question, so the dialog does not.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace

QString QtDialogs::openFile(QWidget* parent, const QString& title, const QString& dir,
                            const QString& filter) {
  return chooseFile(parent, title, dir, filter, QFileDialog::AcceptOpen);
}

QString QtDialogs::saveFile(QWidget* parent, const QString& title, const QString& dir,
                            const QString& filter) {
  return chooseFile(parent, title, dir, filter, QFileDialog::AcceptSave);
}

void QtDialogs::showModal(QWidget* window) {
  QPointer<QWidget> w(window);
  window->setWindowModality(Qt::ApplicationModal);
  QEventLoop loop;
  HideWatcher watcher(window, &loop);
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  window->show();
  window->raise();
  window->activateWindow();
  if (w && w->isVisible()) loop.exec(QEventLoop::DialogExec);
  if (w) {
    window->removeEventFilter(&watcher);
    window->setWindowModality(Qt::NonModal);
  }
}

namespace {

// Work shorter than this shows only the wait cursor.
constexpr int kBoxAfterMs = 300;
// How often the box follows the work, and how often work on the window
// thread lets the windows repaint.
constexpr int kFollowMs = 50;

bool isUserInput(const QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    case QEvent::Close:
      return e->spontaneous();  // the user's close button, not the program's close()
    default:
      return false;
  }
}

// Keeps the user's input from every window but the progress box while work
// runs, also before the box appears; windows still repaint.
class InputGate : public QObject {
 public:
  explicit InputGate(QWidget* open) : open_(open) { qApp->installEventFilter(this); }
  ~InputGate() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (!receiver->isWidgetType() || !isUserInput(e)) return false;
    auto* w = static_cast<QWidget*>(receiver);
    return w != open_ && !open_->isAncestorOf(w);
  }

 private:
  QWidget* open_;
};

// Qt's progress box, closed only by the program; Esc and the close button
// stop the work where it offers 取消 and do nothing otherwise.
class ProgressDialog : public QProgressDialog {
 public:
  ProgressDialog(QWidget* parent, const ProgressSpec& spec)
      : QProgressDialog(spec.label, spec.cancellable ? QStringLiteral("取消") : QString(), 0, 0,
                        parent),
        cancellable_(spec.cancellable) {
    setWindowTitle(kProgramTitle);
    setWindowModality(Qt::ApplicationModal);
    if (!cancellable_) setWindowFlag(Qt::WindowCloseButtonHint, false);
    setAutoClose(false);
    setAutoReset(false);
    setMinimumDuration(kBoxAfterMs);
  }
  void reject() override {
    if (cancellable_) cancel();
  }
  // Once stopping, nothing closes the box before the work has ended.
  void holdOpen() { cancellable_ = false; }

 protected:
  void closeEvent(QCloseEvent* e) override {
    if (cancellable_)
      QProgressDialog::closeEvent(e);
    else
      e->ignore();
  }

 private:
  bool cancellable_;
};

// The wait cursor at once, the gate, and the box after a moment. The bar
// counts thousandths, which fit its int whatever the work counts.
class ProgressBox {
 public:
  ProgressBox(QWidget* parent, const ProgressSpec& spec) : box_(parent, spec), gate_(&box_) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    show(spec.label, spec.total, 0);
    box_.setValue(0);  // starts the moment after which the box shows
  }
  ~ProgressBox() {
    box_.hide();
    QGuiApplication::restoreOverrideCursor();
  }
  ProgressBox(const ProgressBox&) = delete;
  ProgressBox& operator=(const ProgressBox&) = delete;

  void show(const QString& label, qint64 total, qint64 done) {
    if (label != box_.labelText()) box_.setLabelText(label);
    if (total <= 0) {
      box_.setRange(0, 0);
      return;
    }
    box_.setRange(0, 1000);
    const int value = int(std::clamp<qint64>(done * 1000 / total, 0, 1000));
    // Qt starts its moment again when told the minimum; 0 stands for "not yet
    // the first thousandth", which the bar shows the same.
    if (value != box_.value() && value > 0) box_.setValue(value);
  }
  // Stopped work may take a moment to leave everything as it was: the box
  // says so, with a moving bar and nothing more to press.
  void stopping() {
    if (box_.labelText() != kStopping) {
      box_.holdOpen();
      box_.setCancelButtonText(QString());  // removes the button
      box_.setLabelText(kStopping);
      box_.setRange(0, 0);
    }
    if (!box_.isVisible()) box_.show();  // Qt hides it on the cancel
  }
  bool cancelled() const { return box_.wasCanceled(); }
  QProgressDialog& dialog() { return box_; }

 private:
  ProgressDialog box_;
  InputGate gate_;
};

// Work on the window thread: the box follows each step.
class WindowThreadProgress : public Progress {
 public:
  WindowThreadProgress(QWidget* parent, const ProgressSpec& spec)
      : box_(parent, spec), label_(spec.label), total_(spec.total) {
    sinceEvents_.start();
  }
  void setLabel(const QString& label) override {
    label_ = label;
    follow();
  }
  void setTotal(qint64 total) override {
    total_ = total;
    follow();
  }
  bool step(qint64 done) override {
    done_ = done;
    follow();
    return !box_.cancelled();
  }
  bool cancelled() const override { return box_.cancelled(); }

 private:
  void follow() {
    box_.show(label_, total_, done_);
    if (sinceEvents_.elapsed() < kFollowMs) return;
    // Repaints, the box's own timer that shows it, and its 取消.
    QCoreApplication::processEvents();
    sinceEvents_.start();
  }
  ProgressBox box_;
  QString label_;
  qint64 total_;
  qint64 done_ = 0;
  QElapsedTimer sinceEvents_;
};

// What work on its own thread reports, read by the window thread.
class SharedProgress : public Progress {
 public:
  explicit SharedProgress(const ProgressSpec& spec) : label_(spec.label), total_(spec.total) {}
  void setLabel(const QString& label) override {
    QMutexLocker lock(&mutex_);
    label_ = label;
  }
  void setTotal(qint64 total) override { total_ = total; }
  bool step(qint64 done) override {
    done_ = done;
    return !cancelled_;
  }
  bool cancelled() const override { return cancelled_; }

  void cancel() { cancelled_ = true; }
  QString label() const {
    QMutexLocker lock(&mutex_);
    return label_;
  }
  qint64 total() const { return total_; }
  qint64 done() const { return done_; }

 private:
  mutable QMutex mutex_;
  QString label_;
  std::atomic<qint64> total_;
  std::atomic<qint64> done_ = 0;
  std::atomic<bool> cancelled_ = false;
};

}  // namespace

std::unique_ptr<Progress> QtDialogs::showProgress(QWidget* parent, const ProgressSpec& spec) {
  return std::make_unique<WindowThreadProgress>(parent, spec);
}

bool QtDialogs::runWithProgress(QWidget* parent, const ProgressSpec& spec,
                                const std::function<void(Progress&)>& work) {
  SharedProgress progress(spec);
  std::exception_ptr failure;
  {
    ProgressBox box(parent, spec);
    QObject::connect(&box.dialog(), &QProgressDialog::canceled, [&progress] { progress.cancel(); });
    QEventLoop loop;
    QTimer follow;
    QObject::connect(&follow, &QTimer::timeout, [&] {
      if (progress.cancelled())
        box.stopping();
      else
        box.show(progress.label(), progress.total(), progress.done());
    });
    follow.start(kFollowMs);
    std::unique_ptr<QThread> thread(QThread::create([&] {
      try {
        work(progress);
      } catch (...) {
        failure = std::current_exception();
      }
    }));
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    loop.exec();
    thread->wait();
  }
  if (failure) std::rethrow_exception(failure);
  return !progress.cancelled();
}

QStringList ScriptedDialogs::texts() const {
  QStringList out;
  for (const Shown& s : shown_) out << s.spec.text;
  return out;
}

Answer ScriptedDialogs::message(QWidget*, const MessageSpec& spec) {
  for (auto it = whileAsked_.begin(); it != whileAsked_.end(); ++it)
    if (it->first == spec.text) {
      const std::function<void()> meanwhile = std::move(it->second);
      whileAsked_.erase(it);
      meanwhile();
      break;
    }
  Answer a = spec.defaultAnswer;
  if (spec.buttons == Buttons::Ok) {
    a = Answer::Ok;
  } else if (!answers_.empty()) {
    a = answers_.front();
    answers_.pop_front();
  }
  shown_.push_back({spec, a});
  return a;
}

QString ScriptedDialogs::nextPath(const QString& title, const QString& filter) {
  fileTitles_ << title;
  fileFilters_ << filter;
  if (paths_.empty()) return {};
  QString p = paths_.front();
  paths_.pop_front();
  return p;
}

QString ScriptedDialogs::openFile(QWidget*, const QString& title, const QString&,
                                  const QString& filter) {
  return nextPath(title, filter);
}

QString ScriptedDialogs::saveFile(QWidget*, const QString& title, const QString&,
                                  const QString& filter) {
  return nextPath(title, filter);
}

void ScriptedDialogs::showModal(QWidget* window) {
  modalWindows_.push_back(window);
  window->show();
  if (!modals_.empty()) {
    auto f = std::move(modals_.front());
    modals_.pop_front();
    f(window);
  }
}

class ScriptedDialogs::Recorder : public Progress {
 public:
  Recorder(ProgressShown& shown, qint64 cancelAt) : shown_(shown), cancelAt_(cancelAt) {}
  void setLabel(const QString& label) override {
    if (label != shown_.labels.constLast()) shown_.labels << label;
  }
  void setTotal(qint64 total) override { shown_.total = total; }
  bool step(qint64 done) override {
    shown_.steps.push_back(done);
    if (shown_.cancellable && cancelAt_ >= 0 && done >= cancelAt_) shown_.cancelled = true;
    return !shown_.cancelled;
  }
  bool cancelled() const override { return shown_.cancelled; }

 private:
  ProgressShown& shown_;
  qint64 cancelAt_;
};

QStringList ScriptedDialogs::progressLabels() const {
  QStringList out;
  for (const ProgressShown& p : progress_) out << p.labels.value(0);
  return out;
}

ScriptedDialogs::ProgressShown& ScriptedDialogs::newProgress(const ProgressSpec& spec, bool beside,
                                                             qint64* cancelAt) {
  ProgressShown& shown = progress_.emplace_back();
  shown.labels << spec.label;
  shown.total = spec.total;
  shown.cancellable = spec.cancellable;
  shown.beside = beside;
  *cancelAt = -1;
  if (!cancels_.empty()) {
    *cancelAt = cancels_.front();
    cancels_.pop_front();
  }
  return shown;
}

std::unique_ptr<Progress> ScriptedDialogs::showProgress(QWidget*, const ProgressSpec& spec) {
  qint64 cancelAt;
  ProgressShown& shown = newProgress(spec, false, &cancelAt);
  return std::make_unique<Recorder>(shown, cancelAt);
}

bool ScriptedDialogs::runWithProgress(QWidget*, const ProgressSpec& spec,
                                      const std::function<void(Progress&)>& work) {
  qint64 cancelAt;
  ProgressShown& shown = newProgress(spec, true, &cancelAt);
  Recorder progress(shown, cancelAt);
  std::exception_ptr failure;
  std::thread thread([&] {
    try {
      work(progress);
    } catch (...) {
      failure = std::current_exception();
    }
  });
  thread.join();
  if (failure) std::rethrow_exception(failure);
  return !progress.cancelled();
}

}  // namespace hd
