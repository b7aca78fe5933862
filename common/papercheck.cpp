#include "common/papercheck.h"

#include <cmath>

#include "common/context.h"
#include "common/settings/layoutsettings.h"
#include "platform/ui/dialogs.h"

namespace hd {

namespace {

using print::Edge;

bool acrossEdge(Edge e) { return e == Edge::Left || e == Edge::Right; }

QString edgeName(Edge e) {
  switch (e) {
    case Edge::Left:
      return QStringLiteral("左");
    case Edge::Top:
      return QStringLiteral("上");
    case Edge::Right:
      return QStringLiteral("右");
    case Edge::Bottom:
      return QStringLiteral("下");
  }
  return {};
}

// Whole millimetres as the settings pages count them, rounded up: moving
// the page by that much brings the item back.
QString millimetres(double twips) {
  const double mm = std::ceil(twips / kTwipsPerMillimetre - 1e-9);
  return QString::number(std::max(1.0, mm), 'f', 0);
}

// "1、3", "1至3", "1至3、5".
QString numberRanges(const std::vector<int>& numbers) {
  QStringList parts;
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    parts << (j > i + 1 ? QStringLiteral("%1至%2").arg(numbers[i]).arg(numbers[j])
                        : QString::number(numbers[i]));
    if (j == i + 1) parts << QString::number(numbers[j]);
    i = j + 1;
  }
  return parts.join(QStringLiteral("、"));
}

QString quoted(const QString& text) {
  constexpr int kLongest = 12;
  const QString shown = text.size() > kLongest ? text.left(kLongest) + u'…' : text;
  return QStringLiteral("“%1”").arg(shown);
}

// What reaches beyond the edge: the copies or pages it stands on, the item
// that reaches furthest and how many more.
QString whatFallsOff(const print::Overhang& o, bool severalPages) {
  QString where;
  if (!o.copies.empty())
    where = QStringLiteral("第%1联的").arg(numberRanges(o.copies));
  else if (severalPages)
    where = QStringLiteral("第%1页的").arg(numberRanges(o.pages));
  QString what = o.text.isEmpty() ? QStringLiteral("表格线") : quoted(o.text);
  if (o.count > 1) what += QStringLiteral("等%1处").arg(o.count);
  return where + what;
}

QString smallerOrLarger(Edge e) {
  return e == Edge::Right || e == Edge::Bottom ? QStringLiteral("小") : QStringLiteral("大");
}

// The setting that moves the page back over the edge, and which way.
QString move(const print::Overhang& o, const PaperCheckTexts& t) {
  const QString& setting = acrossEdge(o.edge) ? t.across : t.down;
  if (setting.isEmpty()) return {};
  return QStringLiteral("把%1调%2").arg(setting, smallerOrLarger(o.edge));
}

QString inSettings(const QString& moves, const PaperCheckTexts& t) {
  if (moves.isEmpty()) return {};
  return t.settings.isEmpty() ? QStringLiteral("请%1").arg(moves)
                              : QStringLiteral("请在%1中%2").arg(t.settings, moves);
}

// The setting that moved the text over this edge on its own: its shift
// toward the edge.
QString ownMove(const print::Overhang& o, const PaperCheckTexts& t) {
  const print::Placement& p = o.placement;
  const bool across = acrossEdge(o.edge);
  const QString& setting = across ? p.ownX : p.ownY;
  const double by = across ? p.ownByX : p.ownByY;
  const bool toward = o.edge == Edge::Right || o.edge == Edge::Bottom ? by > 0 : by < 0;
  const QString name =
      setting.isEmpty() || !toward || !t.settingName ? QString() : t.settingName(setting);
  return name.isEmpty() ? QString() : QStringLiteral("把%1调%2").arg(name, smallerOrLarger(o.edge));
}

// The setting that made the text larger, where growing took it over the
// edge.
QString smallerSize(const print::Overhang& o, const PaperCheckTexts& t) {
  const QString& setting = o.placement.size;
  if (setting.isEmpty() || !t.settingName || o.edge == Edge::Left || o.edge == Edge::Top) return {};
  const QString name = t.settingName(setting);
  return name.isEmpty() ? QString() : QStringLiteral("把%1调小").arg(name);
}

// Why no move brings the page back: it is wider or higher than the paper.
// Where the text itself is longer than the paper holds, a shorter text
// would help.
QString tooLarge(const print::Overhang& o, const print::PageMeasure& m, const PaperCheckTexts& t) {
  const bool across = acrossEdge(o.edge);
  const bool movable = !(across ? t.across : t.down).isEmpty();
  const bool shorten =
      o.edge == Edge::Right && !o.text.isEmpty() && o.byItself > 0 && m.rulesFitAcross(o.edge);
  QStringList why;
  if (movable)
    why << (across ? QStringLiteral("页面比纸张宽，移动位置也放不下")
                   : QStringLiteral("页面比纸张高，移动位置也放不下"));
  if (shorten) why << QStringLiteral("请把过长的文字改短");
  return why.join(u'，');
}

// How to bring it back: the setting that moved it on its own; else a
// smaller size and moving the page the other way, unless the page is wider
// or higher than the paper.
QString advice(const print::Overhang& o, const print::PageMeasure& m, const PaperCheckTexts& t) {
  if (const QString own = ownMove(o, t); !own.isEmpty()) return inSettings(own, t);
  QStringList fixes;
  if (const QString size = smallerSize(o, t); !size.isEmpty()) fixes << size;
  if (const QString mv = move(o, t); m.fitsAcross(o.edge) && !mv.isEmpty()) fixes << mv;
  return fixes.isEmpty() ? tooLarge(o, m, t) : inSettings(fixes.join(QStringLiteral("，或")), t);
}

QString refusalAdvice(const std::vector<print::Overhang>& overhangs, const print::PageMeasure& m,
                      const PaperCheckTexts& t) {
  QStringList moves, sentences;
  for (const print::Overhang& o : overhangs) {
    if (!m.fitsAcross(o.edge)) {
      const QString why = tooLarge(o, m, t);
      if (!why.isEmpty() && !sentences.contains(why)) sentences << why;
    } else if (const QString mv = move(o, t); !mv.isEmpty()) {
      moves << mv;
    }
  }
  if (!moves.isEmpty()) sentences << inSettings(moves.join(QStringLiteral("、")), t);
  return sentences.isEmpty() ? QString() : sentences.join(QStringLiteral("；")) + u'。';
}

}  // namespace

PaperCheck measureAgainstPaper(const print::Paper& paper, const PaperCheckTexts& t,
                               const MeasuredJob& job) {
  print::PageMeasure m(paper);
  job(m);
  PaperCheck check;
  if (m.unplaceable()) {
    check.verdict = PaperVerdict::Refused;
    check.message = QStringLiteral("打印位置超出范围，%1未打印。").arg(t.page);
    if (!t.settings.isEmpty())
      check.message += QStringLiteral("请在%1中改正偏移量。").arg(t.settings);
    else if (!t.across.isEmpty())
      check.message += QStringLiteral("请改正%1和%2。").arg(t.across, t.down);
    return check;
  }
  const std::vector<print::Overhang> overhangs = m.overhangs();
  if (overhangs.empty()) return check;
  QStringList beyond;
  if (m.nothingOnPaper()) {
    for (const print::Overhang& o : overhangs)
      beyond << QStringLiteral("%1边 %2 毫米").arg(edgeName(o.edge), millimetres(o.by));
    check.verdict = PaperVerdict::Refused;
    check.message =
        QStringLiteral("整页都在纸张以外（超出纸张%1），%2未打印。%3")
            .arg(beyond.join(QStringLiteral("、")), t.page, refusalAdvice(overhangs, m, t));
    return check;
  }
  for (const print::Overhang& o : overhangs) {
    QString sentence =
        QStringLiteral("%1超出纸张%2边 %3 毫米")
            .arg(whatFallsOff(o, m.pages() > 1), edgeName(o.edge), millimetres(o.by));
    const QString a = advice(o, m, t);
    if (!a.isEmpty()) sentence += u'，' + a;
    beyond << sentence;
  }
  check.verdict = PaperVerdict::Overhangs;
  check.message = beyond.join(QStringLiteral("；")) + QStringLiteral("。是否仍然打印？");
  return check;
}

std::unique_ptr<print::PrintService> printerForJob(AppContext& context, QWidget* parent,
                                                   const PaperCheckTexts& texts,
                                                   const MeasuredJob& job) {
  std::unique_ptr<print::PrintService> printer = context.printing().take();
  const PaperCheck check = measureAgainstPaper(printer->paper(), texts, job);
  switch (check.verdict) {
    case PaperVerdict::Fits:
      return printer;
    case PaperVerdict::Refused:
      context.dialogs().warning(parent, check.message);
      return nullptr;
    case PaperVerdict::Overhangs:
      if (context.dialogs().askYesNo(parent, check.message, texts.title, Answer::No))
        return printer;
      return nullptr;
  }
  return nullptr;
}

}  // namespace hd
