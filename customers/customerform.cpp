/*
 * Holds the customer validation steps as a fixed table and turns them into FieldCheck entries for
 * whichever window asks. The caller's boxOf supplies the box names, and CustomerLadderTexts
 * supplies the titles and two messages. It also maps the Text1 to Text18 boxes to their khb
 * columns and lists the grid's columns with widths in twips.
 */
#include "customers/customerform.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/db/database.h"
#include "platform/print/printer.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

namespace hd {

namespace {

// One ladder step, in the order the steps are checked. tooLong is null where the caller gives the
// text (yb6, dzh) or where no text is given (bzh).
struct LadderStep {
  const char* column;
  int limit;
  bool optional;
  const char* emptyText;  // message, or question for an optional box
  const char* tooLong;
};

const LadderStep kLadder[] = {
    {"yb1", 1, false, "请输入邮编", "邮编1不能大于1个字"},
    {"yb2", 1, false, "请输入邮编", "邮编2不能大于1个字"},
    {"yb3", 1, false, "请输入邮编", "邮编3不能大于1个字"},
    {"yb4", 1, false, "请输入邮编", "邮编4不能大于1个字"},
    {"yb5", 1, false, "请输入邮编", "邮编5不能大于1个字"},
    {"yb6", 1, false, "请输入邮编", nullptr},
    {"dzh", 50, false, "请输入地址", nullptr},
    {"gsmc", 50, false, "请输入公司名称", "公司名称不能大于50个字"},
    {"lxr", 50, false, "请输入联系人", "联系人不能大于50个字"},
    {"dhqh", 10, false, "请输入电话区号", "电话区号不能大于10个字"},
    {"dh", 20, false, "请输入电话", "电话不能大于20个字"},
    {"sheng", 25, false, "请输入省/市", "省/市不能大于25个字"},
    {"shi", 25, false, "请输入市/县", "市/县不能大于25个字"},
    {"chzh", 20, true, "传真暂不输入？", "传真不能大于20个字"},
    {"sj", 15, true, "手机暂不输入？", "手机不能大于15个字"},
    {"dzyj", 50, true, "电子邮件暂不输入？", "电子邮件不能大于50个字"},
    {"bzh", -1, true, "备注暂不输入？", nullptr},
    {"dhhqh", 30, true, "国家暂不输入？", "国家不能大于30个字"},
};

}  // namespace

std::vector<FieldCheck> customerLadder(const std::function<QString(const QString&)>& boxOf,
                                       const CustomerLadderTexts& texts) {
  std::vector<FieldCheck> ladder;
  for (const LadderStep& s : kLadder) {
    const QString column = QString::fromLatin1(s.column);
    // A null tooLong becomes the empty text; the yb6 and dzh steps then take theirs from texts.
    QString tooLong = s.tooLong ? QString::fromUtf8(s.tooLong) : QString();
    if (column == u"yb6") tooLong = texts.postcode6TooLong;
    if (column == u"dzh") tooLong = texts.addressTooLong;
    // Optional steps ask and use the question title; required steps show a message under the empty
    // title.
    ladder.push_back({boxOf(column), s.limit, tooLong, texts.tooLongTitle,
                      s.optional ? FieldCheck::WhenEmpty::Ask : FieldCheck::WhenEmpty::Message,
                      QString::fromUtf8(s.emptyText),
                      s.optional ? texts.questionTitle : texts.emptyTitle});
  }
  return ladder;
}

const std::vector<BoxColumn>& customerBoxes() {
  static const std::vector<BoxColumn> boxes{
      {"Text1", "gsmc"},  {"Text2", "dh"},     {"Text3", "dzh"},  {"Text4", "sheng"},
      {"Text5", "shi"},   {"Text6", "lxr"},    {"Text7", "chzh"}, {"Text8", "yb1"},
      {"Text9", "yb2"},   {"Text10", "yb3"},   {"Text11", "yb4"}, {"Text12", "yb5"},
      {"Text13", "yb6"},  {"Text14", "bzh"},   {"Text15", "sj"},  {"Text16", "dhqh"},
      {"Text17", "dzyj"}, {"Text18", "dhhqh"},
  };
  return boxes;
}

QString customerBoxOf(const QString& column) {
  // A linear search; a column that no box holds, such as gsmczmjc, gives the empty name.
  for (const BoxColumn& b : customerBoxes())
    if (b.column == column) return b.box;
  return {};
}

std::vector<GridColumn> customerGridColumns() {
  return {{"gsmc", "客户名称", 1995}, {"dzh", "公司地址", 1515}, {"lxr", "联系人", 1005},
          {"dhqh", "区号", 1005},     {"dh", "电话", 1125},      {"chzh", "传真", 1680},
          {"sj", "手机", 1515}};
}

}  // namespace hd
