#pragma once
// A window built from a table of controls in twips, with the keyboard
// behaviour the note and record windows share: a key handler that sees a box
// before the key changes it, a leave handler that runs before the control
// getting the focus acts, the Enter chain, buttons that Enter presses, and an
// explicit "activate" step.
#include <QColor>
#include <QHash>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QCheckBox;
class QRadioButton;
class QComboBox;
class QGroupBox;
class QTabWidget;

namespace hd {

// A name no control has: logged as an error, which fails a test.
Q_DECLARE_LOGGING_CATEGORY(lcFormNames)

class Dialogs;

constexpr double kTwipsPerPixel = 15;  // 96 dpi
int px(double twips);
// Colours a label's (or check box's) text.
void setTextColor(QWidget* w, const QColor& color);
QRect twipsRect(double left, double top, double width, double height);

enum class Kind {
  Label,
  TextBox,
  MultiLineBox,
  Button,
  CheckBox,
  Option,
  Combo,
  Frame,
  HLine,
  VLine
};

enum Flag : unsigned {
  kNone = 0,
  kHidden = 1,
  kDisabled = 2,
  kReadOnly = 4,
  kNoFocus = 8,  // stays out of the Tab order and never takes the focus
  kBold = 16,
  kCentered = 32,
  kBlue = 64,  // blue text
};

struct ControlSpec {
  Kind kind;
  QString name;
  QString caption;
  double left = 0, top = 0, width = 0, height = 0;  // twips
  unsigned flags = kNone;
  double fontSize = 0;  // points; 0 keeps the window's font
};

// A push button that Enter presses when it has the focus, and that takes the
// focus before an Alt+letter press acts, so that the box being left runs its
// leave handler first.
class Button : public QPushButton {
 public:
  explicit Button(const QString& caption, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* e) override;
};

class Form : public QWidget {
 public:
  explicit Form(QWidget* parent = nullptr);

  // Creates the controls of the table inside container (this by default),
  // in table order, which is also their Tab order.
  void build(const std::vector<ControlSpec>& specs, QWidget* container = nullptr);
  void setClientSizeTwips(double width, double height);
  // The look of the program's fixed-size dialog windows: a title and a
  // close box but no minimise or maximise button, the screen face at
  // fontPoints, a white or the standard background, and a fixed client size.
  void setFixedWindow(const QString& caption, double widthTwips, double heightTwips,
                      double fontPoints = 10.5, bool white = true);

  // The control of that name. A name that no control has is reported as an
  // error (category "hd.form.names", which fails a test); an empty name is
  // no control, quietly.
  QWidget* control(const QString& name) const;
  // The control of that name, or null without a report: for asking.
  QWidget* findControl(const QString& name) const;
  template <class T>
  T* get(const QString& name) const {
    return qobject_cast<T*>(control(name));
  }
  QLineEdit* box(const QString& name) const { return get<QLineEdit>(name); }
  Button* button(const QString& name) const;
  QLabel* label(const QString& name) const;

  // Text of any text-holding control (box, multi-line box, label, button,
  // combo's edit text). Setting the same text again changes nothing.
  QString text(const QString& name) const;
  void setText(const QString& name, const QString& value);

  void onClick(const QString& button, std::function<void()> f);
  // Runs on every key press in the control, before the key takes effect.
  void onKeyDown(const QString& name, std::function<void(int key, Qt::KeyboardModifiers)> f);
  // Runs when the focus moves from the control to another of this program.
  void onLostFocus(const QString& name, std::function<void()> f);
  // Runs on every change of the control's text, also when set by the program.
  void onChange(const QString& name, std::function<void()> f);
  // Runs when the user changes a box's text (typing, pasting, deleting), not
  // when the program sets it.
  void onEdited(const QString& name, std::function<void()> f);
  // Enter in `from` moves the focus to `to` (after from's key handler).
  void setEnterChain(const std::vector<std::pair<QString, QString>>& chain);
  void focus(const QString& name);
  QString focusedName() const;

  // The window's "activate" step: after it is first shown and after a
  // modal window that it opened has closed or hidden.
  virtual void activate() {}
  // Shows child modally through the dialog service, then activates this
  // window again.
  void runModal(QWidget* child, Dialogs& dialogs);
  // The exit buttons: closes the window and brings the window that opened
  // it (the main window) to the front.
  void closeAndShowOpener();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void watch(QWidget* w);
  QHash<QString, QWidget*> controls_;
  QHash<QWidget*, std::function<void(int, Qt::KeyboardModifiers)>> keyDown_;
  QHash<QWidget*, std::function<void()>> lostFocus_;
  QHash<QWidget*, QString> enterNext_;
  bool shownOnce_ = false;
};

}  // namespace hd
