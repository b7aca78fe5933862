#pragma once
// The hand-over from the product picker to the window that asked for a
// product. The asking window names itself and its line with a tag; the
// picker finds the open window that accepts the tag and gives it the six
// texts of the product. Which boxes take them, and where the focus goes,
// is the receiving window's own business.
#include <QString>
#include <QStringView>
#include <optional>

namespace hd {

struct PickedProduct {
  QString hh;  // item number
  QString pm;  // name
  QString gg;  // spec
  QString dw;  // unit
  QString dj;  // unit price
  QString bz;  // remark
};

class PickerReceiver {
 public:
  virtual ~PickerReceiver();
  virtual bool acceptsTag(const QString& tag) const = 0;
  // Called after the picker has hidden, so the receiver may move the focus.
  virtual void receiveProduct(const QString& tag, const PickedProduct& product) = 0;
};

// The search window's tag; it takes only the name.
inline const QString kSearchPickerTag = QStringLiteral("货单查询与统计选择名称");

// A note line's tag: "货单格式" + the format's numeral (一 to 九, and 十 for
// the spare note) + the line ("1" to "9", "十" for 10, "A" for 11, "B" for
// 12), every character exact.
struct PickerTag {
  int format = 0;  // 1 to 10; 0 for the search window
  int line = 0;    // 1 to 12; 0 for the search window
};
std::optional<PickerTag> parsePickerTag(QStringView tag);

}  // namespace hd
