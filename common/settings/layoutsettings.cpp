/*
 * Reads and writes a format's settings through IniFile and converts between the twips stored there
 * and the millimetres a settings page shows. It also turns offset fields into print positions
 * rounded to single precision. A missing key comes back as its own name, which unlessKeyName and
 * fromFields treat as no value.
 */
#include "common/settings/layoutsettings.h"

#include <QDir>
#include <cmath>

#include "platform/ini/inifile.h"
#include "platform/text/numbers.h"

namespace hd {

namespace {

// Written as "MyApp", read as "Myapp": the names match regardless of case.
const QString kWriteSection = QStringLiteral("MyApp");
const QString kReadSection = QStringLiteral("Myapp");

// Rounds to the nearest float and widens back, so positions carry only single precision.
double single(double v) { return double(float(v)); }

}  // namespace

LayoutFile::LayoutFile(const QString& folder, const QString& fileName, const QStringList& keys) {
  const auto found = IniFile(QDir(folder).filePath(fileName)).values(kReadSection, keys);
  // Each key not found stores its own name, so key() answers alike for a missing file, a missing
  // key, and a key never asked for.
  for (qsizetype i = 0; i < keys.size(); ++i) values_.insert(keys[i], found[i].value_or(keys[i]));
}

QString unlessKeyName(const QString& value, const QString& key) {
  return value == key ? QString() : value;
}

QString LayoutFile::key(const QString& key) const { return values_.value(key, key); }

bool writeLayoutKey(const QString& folder, const QString& fileName, const QString& key,
                    const QString& value, QString* error) {
  return IniFile::write(QDir(folder).filePath(fileName), kWriteSection, key, value, error);
}

QString twipsToMillimetreText(const QString& twipsText) {
  return numberText(leadingNumber(twipsText) / kTwipsPerMillimetre);
}

QString millimetreToTwipsText(const QString& mmText) {
  return numberText(leadingNumber(mmText) * kTwipsPerMillimetre);
}

QString shownMillimetreText(const QString& twipsText) {
  return numberText(std::round(leadingNumber(twipsText) / kTwipsPerMillimetre * 100) / 100);
}

QString savedTwipsText(const QString& storedTwips, const QString& shownMm, const QString& boxMm) {
  // A box left as shown converts the stored twips back through the full millimetres. Stored "100"
  // shown as "1.75" stays about 100, where 1.75 × 57 would store 99.75.
  return millimetreToTwipsText(boxMm == shownMm ? twipsToMillimetreText(storedTwips) : boxMm);
}

PageOffsets PageOffsets::fromFields(const QString& xField, const QString& yField,
                                    const QString& titleShiftField, const QString& titleSizeField) {
  PageOffsets o;
  o.x = leadingNumber(xField);
  o.y = leadingNumber(yField);
  o.titleShift = leadingNumber(titleShiftField);
  // A missing key leaves its name in the field; any size that is not a
  // positive number would print nothing readable.
  const double size = leadingNumber(titleSizeField);
  o.titleSize = size > 0 ? size : kDefaultTitleSize;
  return o;
}

// The offset and the page constant are added in double, and only the sum is rounded to single.
double PageOffsets::px(double c) const { return single(x + c); }
double PageOffsets::py(double c) const { return single(y + c); }
double PageOffsets::titleX(double c) const { return single(x + c + titleShift); }

}  // namespace hd
