/*
 * Reads the tag a window hands to the product picker into a format number and a line number. The
 * search window's tag gives both as 0.
 */
#include "common/productpicker.h"

namespace hd {

PickerReceiver::~PickerReceiver() = default;

std::optional<PickerTag> parsePickerTag(QStringView tag) {
  if (tag == kSearchPickerTag) return PickerTag{};
  static const QString prefix = QStringLiteral("货单格式");
  static const QString numerals = QStringLiteral("一二三四五六七八九十");
  static const QString lines = QStringLiteral("123456789十AB");
  if (tag.size() != prefix.size() + 2 || !tag.startsWith(prefix)) return std::nullopt;
  const auto format = numerals.indexOf(tag[prefix.size()]);
  const auto line = lines.indexOf(tag[prefix.size() + 1]);
  if (format < 0 || line < 0) return std::nullopt;
  return PickerTag{int(format) + 1, int(line) + 1};
}

}  // namespace hd
