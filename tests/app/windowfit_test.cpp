// Every caption and every shown value of every window fits its control in
// the face the program draws its windows in, on every tab page: labels,
// buttons, options, check boxes, frames, tabs and grid columns show their
// whole caption, date editors and lists their whole current text, locked
// boxes their whole number, and no text runs into another control.
//
// Values are shown at their longest: the stored rows every window reads
// first hold the longest date, number, phone, unit, quantity, price and
// amount a user keeps, and each window's totals, counts, lookup box and
// goods lines are filled with theirs; every grid cell and box that shows
// one of them must show it whole. Names, addresses, 规格 texts,
// remarks and item numbers have no longest value: a box scrolls them as
// typed and a grid column cuts them.
//
// HUODAN_FIT_SHOTS=folder also saves a picture of every window and tab page
// there, to look at them as a user would (run under xvfb-run with
// "-platform xcb" to see them as the desktop draws them).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <cmath>
#include <functional>
#include <optional>

#include "app/dyjsz.h"
#include "app/windows.h"
#include "app/zbd.h"
#include "common/programfolder.h"
#include "common/rules/amount.h"
#include "common/settings/layoutsettings.h"
#include "common/tables.h"
#include "customers/xzgsmc.h"
#include "formats/shared/noteform.h"
#include "formats/spare/svrekten.h"
#include "legacy/abhcx.h"
#include "legacy/shdcx.h"
#include "legacy/shdcx2.h"
#include "platform/ui/chinese.h"
#include "products/picker.h"
#include "products/pmggxz.h"
#include "search/statsreport.h"
#include "tests/support/testcontext.h"

namespace hd {
namespace {

// A caption as drawn: "&X" shows as an underlined X, "&&" as "&".
QString drawnCaption(QString caption) {
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(u'&');
  caption.replace(u'\x01', u'&');
  return caption;
}

// The longest value of each kind a user keeps in ordinary use.
const QString kDate = QStringLiteral("2027-12-28");
const QString kSystemNumber = QStringLiteral("20271228235858");
// The next note proposed after it has ten digits too.
const QString kNoteNumber = QStringLiteral("9999999998");
const QString kAreaCode = QStringLiteral("0755");
const QString kPhone = QStringLiteral("88888888");
const QString kPhoneWithArea = kAreaCode + u'-' + kPhone;
const QString kMobile = QStringLiteral("13888888888");
const QString kUnit = QStringLiteral("立方米");
const QString kQuantity = QStringLiteral("9999999.99");   // and a unit price
const QString kAmount = QStringLiteral("9999999999.99");  // and a total
const QString kCount = QStringLiteral("99999999");
// The statistics add up many notes, far past one note's total: 2020 to 2027
// at 3,000,000 lines come to some 30,703,719,140,405.90. Every box and page
// that shows such a sum shows sixteen digits with the cents.
const QString kStatisticsTotal = QStringLiteral("99999999999999.99");

// The longest value a stored column holds, by what it holds; none for free
// text (names, addresses, 规格 texts, remarks, item numbers) and for
// flags. The old notes keep their goods lines in numbered columns (dw1 …
// je7).
QString longestOf(const QString& table, QString column) {
  if (table != u"shdmx") column.remove(QRegularExpression(QStringLiteral("\\d+$")));
  static const QHash<QString, QString> byColumn{
      {"shdxtbh", kSystemNumber},
      {"shdhm", kNoteNumber},
      {"rq", kDate},
      {"lrsj", kDate},
      {"dhqh", kAreaCode},
      {"dh", kPhone},
      {"chzh", kPhoneWithArea},  // a fax number has no area code box of its own
      {"sj", kMobile},
      {"lxdh", kPhoneWithArea + u'/' + kMobile},  // 货单八 keeps the mobile after the phone
      {"dw", kUnit},
      {"sl", kQuantity},
      {"dj", kQuantity},
      {"je", kAmount},
      {"hj", kAmount},
      {"jedx", amountInCapitals(kAmount)},
  };
  return byColumn.value(column);
}

// Whether a text is one of the longest values as a window shows it: as
// stored, as the figure or the capitals of a total, as the next note's
// number, or the pages a report of the longest count takes.
bool isLongestValue(const QString& text) {
  static const QStringList shown{kDate,
                                 kSystemNumber,
                                 kNoteNumber,
                                 QString::number(kNoteNumber.toLongLong() + 1),
                                 kAreaCode,
                                 kPhone,
                                 kPhoneWithArea,
                                 kMobile,
                                 kPhoneWithArea + u'/' + kMobile,
                                 kUnit,
                                 kQuantity,
                                 kAmount,
                                 amountFigure(kAmount),
                                 amountInCapitals(kAmount),
                                 kStatisticsTotal,
                                 amountFigure(kStatisticsTotal),
                                 amountInCapitals(kStatisticsTotal),
                                 kCount,
                                 QString::number(StatsReport::pagesFor(kCount.toLongLong()))};
  return !text.isEmpty() && shown.contains(text);
}

// The first rows every window reads take the longest values in every column
// that has one; the old notes, of which none are delivered, get one such
// row.
void storeLongestRows(db::Database& db) {
  for (const TableDef& t : allTables()) {
    QStringList set;
    db::Params values;
    for (const QString& column : t.columns)
      if (const QString v = longestOf(t.name, column); !v.isEmpty()) {
        set << QStringLiteral("\"%1\" = ?").arg(column);
        values << v;
      }
    if (t.name == u"shb" || t.name == u"shbmx") {
      db.exec(QStringLiteral("insert into \"%1\" (rowid) values (1)").arg(t.name));
      if (t.columns.contains(QStringLiteral("shdzt"))) {
        set << QStringLiteral("shdzt = ?");
        values << kStatePrinted;
      }
    }
    if (!set.isEmpty())
      db.exec(QStringLiteral("update \"%1\" set %2 where rowid = 1").arg(t.name, set.join(u',')),
              values);
  }
}

// A note window's goods lines, total and note lookup at their longest, as
// typed or as a found note fills them; each line's amount after its
// quantity and price, and the total last, so that they show the longest
// amount and total whatever the figures multiply and add up to.
void fillNoteAtLongest(NoteForm& note) {
  for (const NoteLine& l : note.lines()) {
    const std::pair<QString, QString> boxes[] = {
        {l.dw, kUnit}, {l.sl, kQuantity}, {l.dj, kQuantity}, {l.je, kAmount}};
    for (const auto& [box, value] : boxes)
      if (!box.isEmpty()) note.setText(box, value);
  }
  if (!note.total().total.isEmpty()) note.setText(note.total().total, kAmount);
  if (&note.part() == &note.description().reprint)
    note.setText(note.description().reprint.controls.searchBox, kNoteNumber);
}

// Boxes that show what a search found, at their longest: the statistics'
// count of lines, the report's pages and the total, and the total of the
// old notes found, a sum of many notes as well.
struct FoundBox {
  const char* window;
  const char* box;
  QString value;
};
const std::vector<FoundBox>& foundBoxes() {
  static const std::vector<FoundBox> boxes{
      {"shdcx3", "Text18", kCount},
      {"shdcx3", "Text19", QString::number(StatsReport::pagesFor(kCount.toLongLong()))},
      {"shdcx3", "Text13", kStatisticsTotal},
      {"shdcx2", "Text3", kStatisticsTotal},
  };
  return boxes;
}

void fillAtLongest(const QString& window, QWidget* w) {
  if (auto* note = dynamic_cast<NoteForm*>(w)) fillNoteAtLongest(*note);
  for (const FoundBox& f : foundBoxes())
    if (window == QLatin1String(f.window))
      if (auto* box = w->findChild<QLineEdit*>(QLatin1String(f.box))) box->setText(f.value);
}

// Where a text shows against the room its control gives it, in the
// control's pixels.
struct Fit {
  QString text;
  QRect shown;  // the text's ink, or its run for a box that scrolls
  QRect room;
  bool fits() const { return room.contains(shown); }
};

// Antialiased edge pixels fainter than this are no part of a glyph a reader
// misses when the control cuts them.
constexpr int kInkAlpha = 64;

// The pixels a text's glyphs cover when drawn at the origin (the left end
// of its baseline), drawn as the screen draws them: the blank space a glyph
// leaves beside it (a full-width colon's right half) is not part of it.
QRect inkOf(const QString& text, const QFont& font) {
  const QFontMetrics fm(font);
  const int pad = fm.height();
  QImage image(fm.horizontalAdvance(text) + 2 * pad, 3 * fm.height(),
               QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(pad, pad + fm.ascent()), text);
  }
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) > kInkAlpha) ink |= QRect(x, y, 1, 1);
  return ink.translated(-pad, -pad - fm.ascent());
}

// A caption drawn on one line in room, aligned as the control aligns it.
Fit captionFit(const QString& text, const QFont& font, const QRect& room, Qt::Alignment align) {
  const QFontMetrics fm(font);
  const int advance = fm.horizontalAdvance(text);
  int x = room.left();
  if (align & Qt::AlignHCenter) x += (room.width() - advance) / 2;
  if (align & Qt::AlignRight) x = room.right() + 1 - advance;
  int top = room.top() + (room.height() - fm.height()) / 2;
  if (align & Qt::AlignTop) top = room.top();
  if (align & Qt::AlignBottom) top = room.bottom() + 1 - fm.height();
  return {text, inkOf(text, font).translated(x, top + fm.ascent()), room};
}

// The pixels a text's run takes as a box or a grid lays it out, in
// fractions of a pixel: a run a fraction wider than its room is cut.
int runOf(const QString& text, const QFont& font) {
  return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// A box scrolls a text longer than its room, hiding one end, so the whole
// run of the text must fit: inside its frame and text margins, and the two
// pixels a line edit keeps free on each side.
Fit boxFit(const QLineEdit* e) {
  const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
  const QRect room = e->rect()
                         .adjusted(frame, frame, -frame, -frame)
                         .marginsRemoved(e->textMargins())
                         .adjusted(2, 0, -2, 0);
  const QFontMetrics fm = e->fontMetrics();
  const QRect run(room.left(), room.top() + (room.height() - fm.height()) / 2,
                  runOf(e->text(), e->font()), fm.height());
  return {e->text(), run, room};
}

QStyleOptionButton buttonOption(const QAbstractButton* b) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  if (auto* p = qobject_cast<const QPushButton*>(b)) {
    if (p->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    if (p->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
  }
  return opt;
}

// The text a control shows of its own and the room it has for it; none for
// a control that shows no text of its own (a picture, an empty caption, a
// part of another control).
std::optional<Fit> fitOf(QWidget* w) {
  QStyle* style = w->style();
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->text().isEmpty()) return std::nullopt;
    const int m = l->margin();
    const QRect room = l->contentsRect().adjusted(m, m, -m, -m);
    if (l->wordWrap()) {
      const QRect run =
          l->fontMetrics().boundingRect(room, int(l->alignment()) | Qt::TextWordWrap, l->text());
      return Fit{l->text(), run, room};
    }
    return captionFit(l->text(), l->font(), room, l->alignment());
  }
  if (auto* b = qobject_cast<QPushButton*>(w)) {
    if (b->text().isEmpty()) return std::nullopt;
    const QStyleOptionButton opt = buttonOption(b);
    return captionFit(drawnCaption(b->text()), b->font(),
                      style->subElementRect(QStyle::SE_PushButtonContents, &opt, b),
                      Qt::AlignCenter);
  }
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    auto* b = static_cast<QAbstractButton*>(w);
    if (b->text().isEmpty()) return std::nullopt;
    const QStyleOptionButton opt = buttonOption(b);
    const auto contents =
        qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
    return captionFit(drawnCaption(b->text()), b->font(), style->subElementRect(contents, &opt, b),
                      Qt::AlignLeft | Qt::AlignVCenter);
  }
  // A locked box cannot be scrolled: a number in it must show whole (a
  // text may run longer than its box, as typed). Nor may any box cut a
  // value a user reads at a glance.
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    bool number = false;
    e->text().toDouble(&number);
    if ((e->isEnabled() || !number) && !isLongestValue(e->text())) return std::nullopt;
    return boxFit(e);
  }
  if (auto* d = qobject_cast<QDateTimeEdit*>(w)) return boxFit(d->findChild<QLineEdit*>());
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    if (c->currentText().isEmpty()) return std::nullopt;
    if (QLineEdit* e = c->lineEdit()) return boxFit(e);
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    const QRect field =
        style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    return captionFit(c->currentText(), c->font(), field.adjusted(1, 0, -1, 0),
                      Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (auto* g = qobject_cast<QGroupBox*>(w)) {
    if (g->title().isEmpty()) return std::nullopt;
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label =
        style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    return captionFit(drawnCaption(g->title()), g->font(),
                      QRect(label.left(), label.top(), g->width() - label.left(), label.height()),
                      Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (auto* t = qobject_cast<QTabBar*>(w)) {
    for (int i = 0; i < t->count(); ++i) {
      QStyleOptionTab opt;
      opt.initFrom(t);
      opt.rect = t->tabRect(i);
      opt.text = t->tabText(i);
      opt.shape = t->shape();
      const QRect text = style->subElementRect(QStyle::SE_TabBarTabText, &opt, t);
      const Fit fit =
          captionFit(drawnCaption(t->tabText(i)), t->font(), text & t->rect(), Qt::AlignCenter);
      if (!fit.fits()) return fit;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

// The first column heading of a grid that does not fit its column, in the
// column's own pixels; none when all fit. The grid scrolls its columns into
// view, so only the column itself gives a heading its room.
std::optional<Fit> headingFit(const QTableView* v) {
  const QHeaderView* h = v->horizontalHeader();
  if (h->isHidden()) return std::nullopt;
  for (int i = 0; i < h->count(); ++i) {
    if (h->isSectionHidden(i)) continue;
    QStyleOptionHeader opt;
    opt.initFrom(h);
    opt.rect = QRect(0, 0, h->sectionSize(i), h->height());
    opt.section = i;
    opt.text = h->model()->headerData(i, Qt::Horizontal).toString();
    const QRect label = h->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, h);
    const Fit fit = captionFit(opt.text, h->font(), label, h->defaultAlignment());
    if (!fit.fits()) return fit;
  }
  return std::nullopt;
}

// The cells of a grid's first rows that hold a longest value, each with its
// room in the cell's own pixels: the column less its grid line and the
// margins the style keeps, and no wider than the grid shows at once, since
// the grid scrolls sideways to a column but shows no more of it than that.
std::vector<std::pair<QString, Fit>> cellFits(const QTableView* v) {
  std::vector<std::pair<QString, Fit>> out;
  const QAbstractItemModel* m = v->model();
  const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
  const QFontMetrics fm(v->font());
  for (int c = 0; c < m->columnCount(); ++c) {
    if (v->isColumnHidden(c)) continue;
    const int width = std::min(v->columnWidth(c), v->viewport()->width()) - (v->showGrid() ? 1 : 0);
    const QRect room = QRect(0, 0, width, fm.height()).adjusted(margin, 0, -margin, 0);
    for (int r = 0; r < std::min(m->rowCount(), 3); ++r) {
      const QString text = m->index(r, c).data().toString();
      if (!isLongestValue(text)) continue;
      const QString heading = m->headerData(c, Qt::Horizontal).toString();
      out.push_back({heading.isEmpty() ? QStringLiteral("column %1").arg(c + 1)
                                       : QStringLiteral("column ") + heading,
                     Fit{text, QRect(room.left(), 0, runOf(text, v->font()), fm.height()), room}});
    }
  }
  return out;
}

// A part of a composite control (a combo box's edit field, a grid's header).
bool partOfAnother(const QWidget* w) {
  for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) ||
        qobject_cast<QTabBar*>(p) || qobject_cast<QAbstractItemView*>(p))
      return true;
  return false;
}

// What a control draws that no text may run into, in its own pixels: all of
// a box, button, list, grid or line; an option's or check box's indicator
// and caption; a label's or a frame's caption. Nothing for pictures, frames'
// borders and plain containers, which lie behind other controls.
std::vector<QRect> solidParts(QWidget* w) {
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) ||
      qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w) ||
      qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QAbstractItemView*>(w))
    return {w->rect()};
  if (auto* f = qobject_cast<QFrame*>(w);
      f && (f->frameShape() == QFrame::HLine || f->frameShape() == QFrame::VLine))
    return {w->rect()};
  std::vector<QRect> parts;
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    const QStyleOptionButton opt = buttonOption(static_cast<QAbstractButton*>(w));
    parts.push_back(w->style()->subElementRect(qobject_cast<QCheckBox*>(w)
                                                   ? QStyle::SE_CheckBoxIndicator
                                                   : QStyle::SE_RadioButtonIndicator,
                                               &opt, w));
  }
  if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w))
    if (auto fit = fitOf(w)) parts.push_back(fit->shown & fit->room);
  return parts;
}

// Whether a is drawn after b, over it.
bool drawnAbove(const QWidget* a, const QWidget* b) {
  for (; a; a = a->parentWidget())
    for (const QWidget* c = b; c; c = c->parentWidget())
      if (a->parentWidget() && a->parentWidget() == c->parentWidget()) {
        const QObjectList& order = a->parentWidget()->children();
        return order.indexOf(a) > order.indexOf(c);
      }
  return false;
}

// Whether a control that holds w lies over other, which shows nothing
// there (the highlight over a caption of the main window's panel, a record
// bar over the boxes beneath it).
bool hiddenUnder(const QWidget* other, const QWidget* w, const QWidget* window) {
  for (const QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget())
    if (!a->isAncestorOf(other) && drawnAbove(a, other)) return true;
  return false;
}

struct Shown {
  QString control;
  Fit fit;
  QString runsInto;  // the control the text runs into, if any
};

// What names a control in a report: its own name, or its kind and the named
// control it sits in.
QString controlName(const QWidget* w, const QWidget* window) {
  const QString kind = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) return w->objectName();
  for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    if (!p->objectName().isEmpty()) return kind + QStringLiteral(" in ") + p->objectName();
  return kind;
}

std::vector<QWidget*> shownControls(QWidget* window) {
  std::vector<QWidget*> out;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (w->isVisibleTo(window) && !w->isWindow() && !partOfAnother(w)) out.push_back(w);
  return out;
}

// The texts the window shows now, each once, and what each runs into.
void collectShown(QWidget* window, std::vector<Shown>& out) {
  const std::vector<QWidget*> controls = shownControls(window);
  for (QWidget* w : controls) {
    if (auto* grid = qobject_cast<QTableView*>(w)) {
      if (std::optional<Fit> fit = headingFit(grid))
        out.push_back({controlName(w, window), *fit, {}});
      for (const auto& [column, fit] : cellFits(grid)) {
        const QString name = controlName(w, window) + QStringLiteral(", ") + column;
        bool seen = false;
        for (const Shown& s : out) seen = seen || (s.control == name && s.fit.text == fit.text);
        if (!seen) out.push_back({name, fit, {}});
      }
      continue;
    }
    std::optional<Fit> fit = fitOf(w);
    if (!fit) continue;
    // What lies outside the window, or outside a control holding w, is cut.
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
      fit->room &= p->rect().translated(-w->mapTo(p, QPoint()));
      if (p == window) break;
    }
    const QString name = controlName(w, window);
    bool seen = false;
    for (const Shown& s : out) seen = seen || (s.control == name && s.fit.text == fit->text);
    if (seen) continue;
    const QRect ink = (fit->shown & fit->room).translated(w->mapTo(window, QPoint()));
    QString runsInto;
    for (QWidget* other : controls) {
      if (other == w || other->isAncestorOf(w) || w->isAncestorOf(other) ||
          hiddenUnder(other, w, window))
        continue;
      for (const QRect& part : solidParts(other))
        if (part.translated(other->mapTo(window, QPoint())).intersects(ink))
          runsInto = controlName(other, window);
    }
    out.push_back({name, *fit, runsInto});
  }
}

std::string describe(const QRect& r) {
  return QStringLiteral("x %1..%2, y %3..%4")
      .arg(r.left())
      .arg(r.right())
      .arg(r.top())
      .arg(r.bottom())
      .toStdString();
}

// A window and the states a user brings it into; `look` checks the state it
// is in.
struct Window {
  QString name;
  std::function<QWidget*(AppContext&)> open;
  std::function<void(QWidget*, const std::function<void()>& look)> walk;
};

// Each tab page in turn, then the first again.
void everyTabPage(QWidget* window, const std::function<void()>& look) {
  look();
  for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
    for (int i = 1; i < tabs->count(); ++i) {
      tabs->setCurrentIndex(i);
      look();
    }
    tabs->setCurrentIndex(0);
  }
}

// The main window: each entry of the panel under the mouse, and the
// buttons of each group an entry shows.
void everyPanelEntry(QWidget* window, const std::function<void()>& look) {
  const QStringList groups{"客户设置", "货单打印", "数据操作", "品名规格", "墨汀应用"};
  auto* zbd = static_cast<Zbd*>(window);
  look();
  for (int i = 0;; ++i) {
    QLabel* entry = qobject_cast<QLabel*>(zbd->findControl(QStringLiteral("Label1(%1)").arg(i)));
    if (!entry) break;
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), entry->mapToGlobal(QPointF(2, 2)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(entry, &move);
    if (groups.contains(entry->text()))
      QTest::mouseClick(zbd->control(QStringLiteral("Label2")), Qt::LeftButton);
    look();
  }
}

template <class W>
Window unregistered(const char* name) {
  return {QString::fromLatin1(name), [](AppContext& c) -> QWidget* { return new W(c); },
          everyTabPage};
}

// The windows the main window opens, from its registry, so that no window
// added there escapes; then the main window itself, the product picker and
// the windows no control opens.
std::vector<Window> everyWindow() {
  std::vector<Window> all;
  QStringList names = programWindows().names();
  names.sort();
  for (const QString& name : names)
    all.push_back({name,
                   [name](AppContext& c) { return programWindows().create(name, c, nullptr); },
                   everyTabPage});
  all.push_back({QStringLiteral("zbd"), [](AppContext& c) -> QWidget* { return new Zbd(c); },
                 everyPanelEntry});
  all.push_back({QStringLiteral("pmggxz"),
                 [](AppContext& c) -> QWidget* { return &productPicker(c); }, everyTabPage});
  all.push_back(unregistered<Xzgsmc>("xzgsmc"));
  all.push_back(unregistered<Dyjsz>("dyjsz"));
  all.push_back(unregistered<Svrekten>("svrekten"));
  all.push_back(unregistered<Shdcx>("shdcx"));
  all.push_back(unregistered<Abhcx>("abhcx"));
  all.push_back(unregistered<Shdcx2>("shdcx2"));
  return all;
}

// The face, size, locale and Qt translations the running program gives its
// windows; the test program's own afterwards.
class WindowFit : public ::testing::Test {
 protected:
  void SetUp() override {
    font_ = QApplication::font();
    locale_ = QLocale();
    speakChinese(*qApp);
    // Another face measures other texts: the program's must be installed.
    const QFont face = screenFont(10.5);
    ASSERT_EQ(QFontInfo(face).family(), face.family());
  }
  void TearDown() override {
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(t);
      delete t;
    }
    QApplication::setFont(font_);
    QLocale::setDefault(locale_);
  }

 private:
  QFont font_;
  QLocale locale_;
};

TEST_F(WindowFit, EveryCaptionAndValueFitsItsControl) {
  // The widest date and time of day.
  test::TestContext t(QDateTime(QDate(2027, 12, 28), QTime(23, 58, 58)));
  // Offsets that are no whole millimetres, as the locked settings pages
  // show them; and what else the settings hold at their first start.
  for (const DeliveredSettings& file : deliveredSettingsFiles()) {
    for (const auto& [key, value] : file.keys) {
      if (value != QStringLiteral("0")) continue;
      ASSERT_TRUE(writeLayoutKey(t.folder().path(), file.fileName, key, QStringLiteral("-1000")));
    }
  }
  storeLongestRows(*t.db());
  const QString shots = qEnvironmentVariable("HUODAN_FIT_SHOTS");
  for (const Window& window : everyWindow()) {
    SCOPED_TRACE(window.name.toStdString());
    QWidget* w = window.open(t.context());
    ASSERT_NE(w, nullptr);
    w->show();
    fillAtLongest(window.name, w);
    // A clock shows its first time.
    if (w->findChild<QTimer*>()) QTest::qWait(150);
    QApplication::processEvents();
    std::vector<Shown> shown;
    int state = 0;
    window.walk(w, [&] {
      collectShown(w, shown);
      if (!shots.isEmpty())
        w->grab().save(
            QDir(shots).filePath(QStringLiteral("%1-%2.png").arg(window.name).arg(state++)));
    });
    for (const Shown& s : shown) {
      const std::string where = window.name.toStdString() + ": " + s.control.toStdString() + " \"" +
                                s.fit.text.toStdString() + "\"";
      EXPECT_TRUE(s.fit.fits()) << where << " shows at " << describe(s.fit.shown)
                                << " px, its room is " << describe(s.fit.room);
      EXPECT_TRUE(s.runsInto.isEmpty()) << where << " runs into " << s.runsInto.toStdString();
    }
    if (w != t.context().picker.data()) delete w;
  }
}

}  // namespace
}  // namespace hd
