/*
 * The main window: a fixed-size client area with a background picture, a navigation panel of
 * caption labels, a movable highlight, command buttons shown one group at a time, a menu bar and a
 * two-panel status bar. Moving the mouse over a caption moves the highlight there and copies the
 * caption into Label2. A left click released on Label2 then shows that caption's button group, or
 * opens a window, a web page or the exit question. Windows open by name through the registry; each
 * is kept at most once in open_ and run modally, except the search window, which lives in the
 * context and is shown modelessly.
 */
#include "app/zbd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "app/tools.h"
#include "common/context.h"
#include "platform/text/dates.h"
#include "platform/ui/chinese.h"

namespace hd {

namespace {

// Also the title of the exit question.
const QString kCaption = QStringLiteral("墨汀货单打印");
const QString kNotice = QStringLiteral("欢迎使用墨汀货单打印：请在左侧选择要做的工作。");
const QString kExitQuestion = QStringLiteral("是否退出〖墨汀货单打印〗？");
const QString kNotProvided = QStringLiteral("该功能尚未提供。");
// The one window opened without the main window as parent; openWindow sends it to
// openSearchWindow.
const QString kSearchWindow = QStringLiteral("shdcx3");

// These values are not used as pixels directly: every direct geometry call passes them through px.
constexpr double kClientWidth = 11910, kClientHeight = 8220;
constexpr double kStatusHeight = 375;

// top, width and height place the caption label, and highlightTop is where Picture1 moves when
// that caption is hovered. For 本司设置 the label's top is 1800 and the highlight's is 1750.
struct PanelEntry {
  QString caption;
  double top, width, height, highlightTop;
};

// The position of an entry is its index i, and its label is named Label1(i); eventFilter and
// moveHighlight find entries by that index.
const PanelEntry kPanel[] = {
    {"本司设置", 1800, 855, 180, 1750}, {"客户设置", 2160, 735, 180, 2160},
    {"货单打印", 2640, 735, 180, 2600}, {"数据操作", 3120, 735, 180, 3050},
    {"品名规格", 3495, 735, 180, 3480}, {"帮    助", 3960, 735, 180, 3900},
    {"关    于", 4350, 735, 180, 4320}, {"更多软件", 4800, 735, 180, 4750},
    {"墨汀应用", 5640, 735, 180, 5590}, {"退出系统", 6050, 735, 255, 6000},
};
// kPanelLeft places the caption labels; kHighlightLeft is Picture1's left edge after every move.
constexpr double kPanelLeft = 600, kHighlightLeft = 280;

// These strings must equal the kPanel captions exactly: they are the group field of kButtons and
// are compared in actOnHighlight.
const QString kCustomers = QStringLiteral("客户设置");
const QString kNotes = QStringLiteral("货单打印");
const QString kData = QStringLiteral("数据操作");
const QString kProducts = QStringLiteral("品名规格");
const QString kApps = QStringLiteral("墨汀应用");

// group ties the button to a panel caption; showGroup makes visible exactly those buttons whose
// group equals the chosen caption.
struct CommandButton {
  QString name;
  QString caption;
  QString group;
  double left, top, width;
  QString opens;  // the window's name; empty for the two outside tools
};

// Command12 and Command13 have no window name; connectEvents wires them to the calculator and the
// navigation page by their names, so renaming either means changing it there too.
const CommandButton kButtons[] = {
    {"Command2", "客户添加", kCustomers, 1920, 1680, 1335, "khsz1"},
    {"Command3", "客户管理", kCustomers, 3360, 1680, 1335, "khsz2"},
    {"Command34", "客户查询", kCustomers, 4800, 1680, 1335, "khsz3"},
    {"Command4", "货单一(1/2)", kNotes, 1920, 2400, 1335, "svrek1"},
    {"Command22", "货单二(1/2)", kNotes, 3360, 2400, 1335, "svrek2"},
    {"Command29", "货单三(1/3)", kNotes, 4800, 2400, 1335, "svrek3"},
    {"Command30", "货单四(1/3)", kNotes, 6240, 2400, 1335, "svrek4"},
    {"Command11", "货单五(套打1/3)", kNotes, 7680, 2400, 1815, "svrek5"},
    {"Command17", "货单六", kNotes, 9600, 2400, 1335, "svrek6"},
    {"Command16", "货单七", kNotes, 1920, 3120, 1335, "svrek7"},
    {"Command5", "货单八", kNotes, 3360, 3120, 1335, "svrek8"},
    {"Command25", "货单九", kNotes, 4800, 3120, 1335, "svrek9"},
    {"Command1", "货单一(1/2)重打", kData, 1920, 3840, 1695, "hdcd1"},
    {"Command8", "货单二(1/2)重打", kData, 3720, 3840, 1695, "hdcd2"},
    {"Command23", "货单三(1/3)重打", kData, 5520, 3840, 1695, "hdcd3"},
    {"Command20", "货单四(1/3)重打", kData, 7320, 3840, 1695, "hdcd4"},
    {"Command19", "货单五(1/3)重打", kData, 9120, 3840, 1815, "hdcd5"},
    {"Command24", "货单六重打", kData, 1920, 4560, 1695, "hdcd6"},
    {"Command14", "货单七重打", kData, 3720, 4560, 1575, "hdcd7"},
    {"Command6", "货单八(1/2)重打", kData, 5520, 4560, 1695, "hdcd8"},
    {"Command10", "送货单作废与恢复", kData, 1920, 5280, 1935, "shdzf"},
    {"Command9", "送货单查询与统计", kData, 3960, 5280, 2175, kSearchWindow},
    {"Command7", "数据备份", kData, 6240, 5280, 1095, "sjbf"},
    {"Command15", "数据恢复", kData, 7440, 5280, 1095, "sjhf"},
    {"Command41", "客户信息导入", kData, 8640, 5280, 1455, "khxxdr"},
    {"Command28", "清空数据", kData, 10200, 5280, 1335, "sjqk"},
    {"Command21", "货单修改", kData, 1920, 6000, 1335, "hdxg"},
    {"Command18", "数据浏览", kData, 3360, 6000, 1455, "hdxg2"},
    {"Command26", "修复数据库", kData, 4920, 6000, 1335, "xfsjk"},
    {"Command36", "品名规格添加", kProducts, 6480, 6000, 1695, "pmgg1"},
    {"Command37", "品名规格管理", kProducts, 8280, 6000, 1815, "pmgg2"},
    {"Command12", "计算器", kApps, 1920, 6720, 1455, ""},
    {"Command13", "墨汀导航", kApps, 3480, 6720, 1695, ""},
};
constexpr double kButtonHeight = 615;

// Gives Label1(0) for the first panel entry, the names buildWindow gives the caption labels.
QString captionLabel(int i) { return QStringLiteral("Label1(%1)").arg(i); }

// An invalid text colour leaves the text colour as it was. The background is always set, and
// autoFillBackground makes the widget actually paint it.
void setColors(QWidget* w, QColor text, QColor back) {
  QPalette p = w->palette();
  if (text.isValid()) p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Window, back);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

}  // namespace

Zbd::Zbd(AppContext& context, WindowRegistry windows, QWidget* parent)
    : Form(parent), context_(context), windows_(std::move(windows)) {
  setObjectName(QStringLiteral("zbd"));
  setWindowTitle(kCaption);
  setFont(screenFont(9));
  // The order matters: buildMenus needs menuBar_ from buildWindow, and connectEvents needs the
  // buttons already built.
  buildWindow();
  buildMenus();
  connectEvents();

  // The clock runs from the window's creation, ten times a second.
  timer_ = new QTimer(this);
  timer_->setInterval(100);
  connect(timer_, &QTimer::timeout, this, [this] { showClock(); });
  timer_->start();

  load();

  // The layout is activated before centring so that rect() already has the fixed size from
  // SetFixedSize; otherwise the window would be centred by a size that is not yet final.
  layout()->activate();
  if (QScreen* s = QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
}

void Zbd::buildWindow() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // fixed single border
  menuBar_ = new QMenuBar(this);
  layout->setMenuBar(menuBar_);
  client_ = new QWidget(this);
  client_->setFixedSize(px(kClientWidth), px(kClientHeight));
  layout->addWidget(client_);

  auto* background = new QLabel(client_);
  // The background covers the client area exactly. It is created first, so the siblings created
  // later are stacked above it.
  background->setGeometry(client_->rect());
  background->setPixmap(QPixmap(QStringLiteral(":/background.png")));

  std::vector<ControlSpec> panel;
  for (int i = 0; i < int(std::size(kPanel)); ++i) {
    const PanelEntry& e = kPanel[i];
    panel.push_back(
        {Kind::Label, captionLabel(i), e.caption, kPanelLeft, e.top, e.width, e.height});
  }
  // The highlight rests below the last entry, beneath its cover, until the
  // mouse first passes a caption.
  panel.push_back({Kind::Label, "Picture1", "", 320, 6440, 1350, 300});
  build(panel, client_);
  // Label2 is built inside Picture1, so its coordinates are relative to Picture1 and it moves with
  // the highlight.
  build({{Kind::Label, "Label2", "Label2", 120, 0, 1000, 250, kCentered}}, control("Picture1"));

  // Picture2, at 240,6410 and 1455 by 375, fully covers Picture1's resting place at 320,6440 and
  // 1350 by 300; it is built later, so it lies on top of Picture1.
  std::vector<ControlSpec> rest{{Kind::Label, "Picture2", "", 240, 6410, 1455, 375}};
  for (const CommandButton& b : kButtons)
    rest.push_back(
        {Kind::Button, b.name, b.caption, b.left, b.top, b.width, kButtonHeight, kNone, 10.5});
  build(rest, client_);

  for (int i = 0; i < int(std::size(kPanel)); ++i) {
    QWidget* l = control(captionLabel(i));
    setColors(l, QColor(0x00, 0x00, 0xFF), Qt::white);
    // Without mouse tracking, MouseMove would arrive only while a mouse button is held.
    l->setMouseTracking(true);
  }
  const QColor peach(0xFF, 0xE0, 0xC0);
  auto* highlight = label("Picture1");
  setColors(highlight, {}, peach);
  highlight->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setColors(control("Label2"), QColor(0xC0, 0x00, 0x00), peach);
  setColors(control("Picture2"), {}, palette().color(QPalette::Window));

  auto* status = new QStatusBar(client_);
  status->setObjectName(QStringLiteral("StatusBar1"));
  status->setSizeGripEnabled(false);
  // The status bar is placed by hand along the bottom of client_, inside its fixed height, rather
  // than by a layout.
  status->setGeometry(0, px(kClientHeight) - px(kStatusHeight), px(kClientWidth),
                      px(kStatusHeight));
  setColors(status, {}, palette().color(QPalette::Window));
  panel1_ = new QLabel(status);
  panel2_ = new QLabel(status);
  // The two panels, 8900 and 3000 wide, fit within the 11910 client width.
  panel1_->setFixedWidth(px(8900));
  panel2_->setFixedWidth(px(3000));
  for (QLabel* p : {panel1_, panel2_}) {
    p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    status->addWidget(p);
  }
}

void Zbd::buildMenus() {
  // Actions added to the menu bar itself (bssz01 and tcxt00) appear as top-level entries with no
  // drop-down.
  auto act = [this](QWidget* on, const QString& name, const QString& caption,
                    std::function<void()> f) {
    auto* a = new QAction(caption, on);
    a->setObjectName(name);
    on->addAction(a);
    connect(a, &QAction::triggered, this, [f = std::move(f)] { f(); });
  };
  auto menu = [this](const QString& name, const QString& caption) {
    QMenu* m = menuBar_->addMenu(caption);
    m->setObjectName(name);
    return m;
  };
  // Returns a callable that holds its own copy of the window name, so each action keeps its name
  // after this lambda returns.
  auto open = [this](const QString& window) { return [this, window] { openWindow(window); }; };

  act(menuBar_, "bssz01", "【本司设置】", open("bssz"));
  QMenu* m = menu("khsz00", "【客户设置】");
  act(m, "khszc1", "客户添加", open("khsz1"));
  act(m, "khszc2", "客户管理", open("khsz2"));
  act(m, "kfszc3", "客户查询", open("khsz3"));
  m = menu("sjcz00", "【数据操作】");
  act(m, "sjcz01", "数据备份", open("sjbf"));
  act(m, "sjcz02", "数据恢复", open("sjhf"));
  m = menu("njsz00", "【品名规格】");
  act(m, "njsz01", "品名规格添加", open("pmgg1"));
  act(m, "njsz02", "品名规格管理", open("pmgg2"));
  m = menu("xtbz00", "【帮助关于】");
  act(m, "xtbzc1", "帮助", [this] { openWebPage(context_, this, links::kHelpPage); });
  act(m, "xtbzc2", "关于", open("about"));
  m = menu("mtyyc00", "【墨汀应用】");
  act(m, "mtyyc01", "计算器", [this] { startCalculator(context_, this); });
  act(m, "mtyyc02", "墨汀导航", [this] { openWebPage(context_, this, links::kNavigationPage); });
  act(m, "mtyyc03", "墨汀直播", [this] { openWebPage(context_, this, links::kLiveStreamPage); });
  act(menuBar_, "tcxt00", "【退出系统】", [this] { close(); });
}

void Zbd::connectEvents() {
  for (const CommandButton& b : kButtons)
    if (!b.opens.isEmpty()) onClick(b.name, [this, w = b.opens] { openWindow(w); });
  onClick("Command12", [this] { startCalculator(context_, this); });
  onClick("Command13", [this] { openWebPage(context_, this, links::kNavigationPage); });
#if QT_CONFIG(sessionmanager)
  // commitDataRequest arrives when the desktop session ends, and onSessionEnd asks the exit
  // question then.
  connect(qApp, &QGuiApplication::commitDataRequest, this, &Zbd::onSessionEnd);
#endif
}

void Zbd::load() {
  hideAllButtons();
  panel1_->setText(kNotice);
}

// Any panel number other than 1 reads panel 2.
QString Zbd::statusText(int panel) const { return (panel == 1 ? panel1_ : panel2_)->text(); }

// Reads the context's clock rather than the system time, and rewrites the panel on every tick even
// when the text has not changed.
void Zbd::showClock() {
  const QDateTime now = context_.clock().now();
  panel2_->setText(longDate(now.date()) + QStringLiteral("    ") + timeText(now.time()));
}

bool Zbd::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  // Either entering or moving over a caption label moves the highlight to that entry.
  if (t == QEvent::MouseMove || t == QEvent::Enter) {
    for (int i = 0; i < int(std::size(kPanel)); ++i)
      if (watched == control(captionLabel(i))) moveHighlight(i);
  } else if (t == QEvent::MouseButtonDblClick && watched == control("Label2")) {
    // The second click of a double click is not a second command.
    ignoreNextRelease_ = true;
  } else if (t == QEvent::MouseButtonRelease && watched == control("Label2")) {
    auto* m = static_cast<QMouseEvent*>(event);
    // The release that follows a double click is swallowed and the flag cleared in one step, so
    // the double click acts only once; the first press and release already acted.
    if (std::exchange(ignoreNextRelease_, false)) return true;
    // Only a left-button release that lands inside Label2 acts; releasing after dragging off the
    // label does nothing.
    if (m->button() == Qt::LeftButton &&
        control("Label2")->rect().contains(m->position().toPoint()))
      actOnHighlight();
  }
  // Every event except the swallowed release goes on to Form's filter, handled or not.
  return Form::eventFilter(watched, event);
}

// Moves Picture1, with Label2 inside it; entry 2 (货单打印) puts the highlight's top at 2600, against
// the caption's 2640.
void Zbd::moveHighlight(int entry) {
  control("Picture1")->move(px(kHighlightLeft), px(kPanel[entry].highlightTop));
  setText("Label2", kPanel[entry].caption);
}

// Acts on the caption last copied into Label2, not on where the mouse is now. A group caption
// swaps the visible buttons; the others hide all buttons, then open a window or page. 退出系统 closes
// the window, which goes through closeEvent and the exit question. Before any hover Label2 reads
// "Label2", which matches nothing.
void Zbd::actOnHighlight() {
  const QString c = text("Label2");
  if (c == kCustomers || c == kNotes || c == kData || c == kProducts || c == kApps) {
    showGroup(c);
  } else if (c == QStringLiteral("本司设置")) {
    hideAllButtons();
    openWindow(QStringLiteral("bssz"));
  } else if (c == QStringLiteral("帮    助")) {
    hideAllButtons();
    openWebPage(context_, this, links::kHelpPage);
  } else if (c == QStringLiteral("关    于")) {
    hideAllButtons();
    openWindow(QStringLiteral("about"));
  } else if (c == QStringLiteral("更多软件")) {
    hideAllButtons();
    openWebPage(context_, this, links::kProductsPage);
  } else if (c == QStringLiteral("退出系统")) {
    close();
  }
}

void Zbd::showGroup(const QString& group) {
  for (const CommandButton& b : kButtons) control(b.name)->setVisible(b.group == group);
}

// An empty group matches no button, since every kButtons entry has a group.
void Zbd::hideAllButtons() { showGroup(QString()); }

void Zbd::openWindow(const QString& name) {
  if (name == kSearchWindow) {
    openSearchWindow();
    return;
  }
  // An open window is found through its QPointer, which turns null once the window closes and is
  // deleted (WA_DeleteOnClose); a closed window is therefore built again.
  QPointer<QWidget> w = open_.value(name);
  if (!w) {
    // An unregistered name is told as not provided, unlike a window that failed to load, which
    // returns without a word here.
    if (!windows_.contains(name)) {
      context_.dialogs().info(this, kNotProvided, QStringLiteral("信息提示"));
      return;
    }
    // A window that could not load its data has said why.
    w = windows_.create(name, context_, this);
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    open_.insert(name, w);
  }
  runModal(w, context_.dialogs());
}

void Zbd::openSearchWindow() {
  // The search window is held by the context rather than open_, so it outlives the main window;
  // runProgram deletes it after the event loop ends.
  QWidget* w = context_.searchWindow;
  if (!w) {
    if (!windows_.contains(kSearchWindow)) {
      context_.dialogs().info(this, kNotProvided, QStringLiteral("信息提示"));
      return;
    }
    // No parent: the search window stays open when the main window closes.
    w = windows_.create(kSearchWindow, context_, nullptr);
    if (!w) return;
    w->setAttribute(Qt::WA_DeleteOnClose);
    context_.searchWindow = w;
  }
  // Clears only the minimized bit, keeping a maximized or full-screen state, then brings the
  // window to the front without making it modal.
  w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
  w->show();
  w->raise();
  w->activateWindow();
}

bool Zbd::confirmExit() { return context_.dialogs().askYesNo(this, kExitQuestion, kCaption); }

// exitConfirmed_ is read and reset in one step, so skipping the question applies to one close
// only; otherwise the exit question decides.
void Zbd::closeEvent(QCloseEvent* event) {
  if (std::exchange(exitConfirmed_, false) || confirmExit())
    event->accept();
  else
    event->ignore();
}

bool Zbd::endSession() {
  if (!confirmExit()) return false;
  exitConfirmed_ = true;  // asked already
  close();
  return true;
}

void Zbd::onSessionEnd(QSessionManager& manager) {
#if QT_CONFIG(sessionmanager)
  // When the session allows no interaction, nothing is asked and the session ends; cancel is
  // called only when the user answered No.
  if (manager.allowsInteraction() && !endSession()) manager.cancel();
#else
  Q_UNUSED(manager);
#endif
}

}  // namespace hd
