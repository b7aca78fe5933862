#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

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

QStringList ScriptedDialogs::texts() const {
  QStringList out;
  for (const Shown& s : shown_) out << s.spec.text;
  return out;
}

Answer ScriptedDialogs::message(QWidget*, const MessageSpec& spec) {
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

}  // namespace hd
