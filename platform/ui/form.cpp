/*
 * Builds a window's controls from a table of ControlSpec rows measured in twips, keeps them by
 * name in controls_, and sends their key and focus events through one event filter on the Form.
 * build makes each control, converts its place with px, applies its flags, files it by name and
 * calls watch, which installs the filter. onKeyDown, onLostFocus and setEnterChain only fill
 * hashes keyed by widget, which eventFilter reads later, so build must run before them. showEvent
 * centres a window and calls activate on its first show only.
 */
#include "platform/ui/form.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QShortcutEvent>
#include <QShowEvent>
#include <cmath>

#include "platform/ui/chinese.h"
#include "platform/ui/dialogs.h"

namespace hd {

Q_LOGGING_CATEGORY(lcFormNames, "hd.form.names")

void setTextColor(QWidget* w, const QColor& color) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, color);
  w->setPalette(p);
}

// Twips to whole pixels at 15 per pixel, halves rounded away from zero: 150 twips is 10 px, 7
// twips (0.47) is 0, 22.5 twips (1.5) is 2.
int px(double twips) { return int(std::lround(twips / kTwipsPerPixel)); }

QRect twipsRect(double left, double top, double width, double height) {
  return QRect(px(left), px(top), px(width), px(height));
}

Button::Button(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  setAutoDefault(true);  // Enter on the focused button presses it
}

// The focus moves before the click so that the box being left gets its FocusOut, and its
// lost-focus handler, first. A disabled or hidden button leaves the shortcut to the base class. An
// ambiguous shortcut, with one letter on several buttons, only moves the focus.
bool Button::event(QEvent* e) {
  if (e->type() == QEvent::Shortcut && isEnabled() && isVisible()) {
    setFocus(Qt::ShortcutFocusReason);
    // Click at once (the default animates and clicks later), so the press
    // acts in the order the user pressed the keys.
    if (!static_cast<QShortcutEvent*>(e)->isAmbiguous()) click();
    return true;
  }
  return QPushButton::event(e);
}

Form::Form(QWidget* parent) : QWidget(parent, Qt::Window) {}

// Controls are created in table order, and Qt's default Tab order follows the order in which
// children are created.
void Form::build(const std::vector<ControlSpec>& specs, QWidget* container) {
  if (!container) container = this;
  for (const ControlSpec& s : specs) {
    QWidget* w = nullptr;
    switch (s.kind) {
      case Kind::Label: {
        auto* l = new QLabel(s.caption, container);
        // Wraps only when taller than 400 twips (about 27 px), more than one line: a label 255
        // twips high stays on one line.
        l->setWordWrap(s.height > 400);
        if (s.flags & kCentered) l->setAlignment(Qt::AlignCenter);
        w = l;
        break;
      }
      case Kind::TextBox: {
        auto* e = new QLineEdit(s.caption, container);
        e->setReadOnly(s.flags & kReadOnly);
        if (s.flags & kCentered) e->setAlignment(Qt::AlignCenter);
        w = e;
        break;
      }
      case Kind::MultiLineBox: {
        auto* e = new QPlainTextEdit(s.caption, container);
        e->setReadOnly(s.flags & kReadOnly);
        // Tab leaves the box instead of typing a tab character.
        e->setTabChangesFocus(true);
        w = e;
        break;
      }
      case Kind::Button:
        w = new Button(s.caption, container);
        break;
      case Kind::CheckBox:
        w = new QCheckBox(s.caption, container);
        break;
      case Kind::Option:
        w = new QRadioButton(s.caption, container);
        break;
      case Kind::Combo: {
        auto* c = new QComboBox(container);
        c->setEditable(true);
        // Enter in the edit field never adds the typed text as an item of the list.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setEditText(s.caption);
        w = c;
        break;
      }
      case Kind::Frame:
        w = new QGroupBox(s.caption, container);
        break;
      case Kind::HLine:
      case Kind::VLine: {
        auto* f = new QFrame(container);
        f->setFrameShape(s.kind == Kind::HLine ? QFrame::HLine : QFrame::VLine);
        f->setFrameShadow(QFrame::Plain);
        w = f;
        break;
      }
    }
    w->setObjectName(s.name);
    w->setGeometry(twipsRect(s.left, s.top, s.width, s.height));
    // The font is touched only when a size or bold is asked for; otherwise the control keeps the
    // window's font.
    if (s.fontSize > 0 || (s.flags & kBold)) {
      QFont f = w->font();
      if (s.fontSize > 0) f.setPointSizeF(s.fontSize);
      f.setBold(s.flags & kBold);
      w->setFont(f);
    }
    if (s.flags & kBlue) setTextColor(w, Qt::blue);
    if (s.flags & kHidden) w->hide();
    if (s.flags & kDisabled) w->setEnabled(false);
    if (s.flags & kNoFocus) w->setFocusPolicy(Qt::NoFocus);
    // A control with an empty name is still made and watched but cannot be looked up. A repeated
    // name replaces the earlier entry, so lookups find the later control.
    if (!s.name.isEmpty()) controls_.insert(s.name, w);
    watch(w);
  }
}

void Form::setClientSizeTwips(double width, double height) { resize(px(width), px(height)); }

void Form::setFixedWindow(const QString& caption, double widthTwips, double heightTwips,
                          double fontPoints, bool white) {
  setWindowTitle(caption);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(screenFont(fontPoints));
  if (white) {
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    // Without auto-fill the white Window colour would not be painted behind the controls.
    setAutoFillBackground(true);
  }
  setFixedSize(px(widthTwips), px(heightTwips));
}

// The report names the form by its object name or, when that is empty, by its window title.
QWidget* Form::control(const QString& name) const {
  QWidget* w = controls_.value(name);
  // A name that no control has is a fault in a table or a handler: doing
  // nothing quietly would print or store a wrong note.
  if (!w && !name.isEmpty())
    qCCritical(lcFormNames).noquote()
        << QStringLiteral("%1: no control named \"%2\"")
               .arg(objectName().isEmpty() ? windowTitle() : objectName(), name);
  return w;
}

QWidget* Form::findControl(const QString& name) const { return controls_.value(name); }
// dynamic_cast rather than qobject_cast, because Button declares no Q_OBJECT; a control of that
// name that is not a Button gives null.
Button* Form::button(const QString& name) const { return dynamic_cast<Button*>(control(name)); }
QLabel* Form::label(const QString& name) const { return get<QLabel>(name); }

namespace {

// Line edits are tried first; QAbstractButton covers buttons, check boxes and options alike. A
// null or text-less control, such as a line frame, gives an empty string.
QString textOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* e = qobject_cast<QPlainTextEdit*>(w)) return e->toPlainText();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  return {};
}

}  // namespace

QString Form::text(const QString& name) const { return textOf(control(name)); }

void Form::setText(const QString& name, const QString& value) {
  QWidget* w = control(name);
  // Setting an equal text returns early, so no textChanged is emitted, the onChange handlers do
  // not run and the cursor stays where it is.
  if (textOf(w) == value) return;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(value);
    // Puts the cursor at the start, so a text longer than the box shows its beginning.
    e->setCursorPosition(0);
  } else if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
    e->setPlainText(value);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(value);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(value);
  } else if (auto* c = qobject_cast<QComboBox*>(w)) {
    c->setEditText(value);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(value);
  }
}

void Form::onClick(const QString& name, std::function<void()> f) {
  auto* b = qobject_cast<QAbstractButton*>(control(name));
  Q_ASSERT_X(b, "Form::onClick", qPrintable(name));
  connect(b, &QAbstractButton::clicked, this, [f = std::move(f)] { f(); });
}

// A second handler for the same control replaces the first.
void Form::onKeyDown(const QString& name, std::function<void(int, Qt::KeyboardModifiers)> f) {
  keyDown_.insert(control(name), std::move(f));
}

void Form::onLostFocus(const QString& name, std::function<void()> f) {
  lostFocus_.insert(control(name), std::move(f));
}

// Only line edits, multi-line boxes and combos are connected; any other kind of control gets no
// handler.
void Form::onChange(const QString& name, std::function<void()> f) {
  QWidget* w = control(name);
  if (auto* e = qobject_cast<QLineEdit*>(w))
    connect(e, &QLineEdit::textChanged, this, [f] { f(); });
  else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
    connect(e, &QPlainTextEdit::textChanged, this, [f] { f(); });
  else if (auto* c = qobject_cast<QComboBox*>(w))
    connect(c, &QComboBox::editTextChanged, this, [f] { f(); });
}

void Form::onEdited(const QString& name, std::function<void()> f) {
  if (auto* e = qobject_cast<QLineEdit*>(control(name)))
    connect(e, &QLineEdit::textEdited, this, [f = std::move(f)] { f(); });
}

// A later pair with the same `from` replaces an earlier one.
void Form::setEnterChain(const std::vector<std::pair<QString, QString>>& chain) {
  for (const auto& [from, to] : chain) {
    control(to);  // reported now, not at the first Enter
    enterNext_.insert(control(from), to);
  }
}

void Form::focus(const QString& name) {
  if (QWidget* w = control(name)) w->setFocus(Qt::OtherFocusReason);
}

QString Form::focusedName() const {
  QWidget* f = QApplication::focusWidget();
  // The pointer is compared as well as the name, so a widget elsewhere that happens to share a
  // control's object name is not taken for it.
  return f && controls_.value(f->objectName()) == f ? f->objectName() : QString();
}

void Form::closeAndShowOpener() {
  // Hidden first, so that raising and activating the opener brings it to the front before this
  // window closes.
  hide();
  if (QWidget* opener = parentWidget()) {
    opener->raise();
    opener->activateWindow();
  }
  close();
}

// showModal returns once the child has gone; only then is this window activated again.
void Form::runModal(QWidget* child, Dialogs& dialogs) {
  dialogs.showModal(child);
  activate();
}

void Form::watch(QWidget* w) {
  w->installEventFilter(this);
  // In an editable combo the keys go to its line edit, so that edit needs the filter too.
  if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit())
    c->lineEdit()->installEventFilter(this);
}

// The filter sees each event before the control does, which is why key handlers run before the key
// changes the text.
bool Form::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  // A combo box's edit field reports for the combo box.
  if (w && !controls_.contains(w->objectName()) && qobject_cast<QComboBox*>(w->parentWidget()))
    w = w->parentWidget();
  if (event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (auto it = keyDown_.find(w); it != keyDown_.end()) it.value()(k->key(), k->modifiers());
    bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (enter) {
      // The Enter is consumed, so the box never sees it and no button is pressed by it.
      if (auto it = enterNext_.find(w); it != enterNext_.end()) {
        focus(it.value());
        return true;
      }
    }
    // An Alt+letter that no enabled button took (its button is disabled)
    // is not text: it must never end up in a box and from there in a row.
    const auto mods = k->modifiers();
    // Checks `watched`, not `w`, so a combo's own line edit is covered as well; Ctrl+Alt
    // combinations pass through.
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier) && !k->text().isEmpty() &&
        (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched)))
      return true;
  } else if (event->type() == QEvent::FocusOut) {
    auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Switching to another program or opening a menu or popup is not
    // leaving the box.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
      if (auto it = lostFocus_.find(w); it != lostFocus_.end()) it.value()();
  }
  // Events that were not consumed still go on to the control.
  return QWidget::eventFilter(watched, event);
}

void Form::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!shownOnce_) {
    shownOnce_ = true;
    // Windows open centred on the screen.
    if (isWindow() && !event->spontaneous())
      if (QScreen* screen = this->screen()) {
        // The frame geometry includes the title bar, so the whole window is centred, not only its
        // client area.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
      }
    activate();
  }
}

}  // namespace hd
