#pragma once
// The layout settings of the note formats: how a format's settings file is
// read and written, the millimetres shown on a settings page against the twips
// the file and the printer use, and where the page's items land on paper.
#include <QHash>
#include <QString>
#include <QStringList>

namespace hd {

// Not 56.69: the stored twips and the shown millimetres convert by this.
constexpr double kTwipsPerMillimetre = 57;

// The keys of a format's settings file, read in one pass when a window loads.
class LayoutFile {
 public:
  LayoutFile(const QString& folder, const QString& fileName, const QStringList& keys);
  // The value of one of the keys, or the key's own name when the file or the
  // key is missing.
  QString key(const QString& key) const;

 private:
  QHash<QString, QString> values_;
};

// A value read for `key`, empty when it is the key's own name (what a missing
// key reads back as), for the boxes that show or print nothing then.
QString unlessKeyName(const QString& value, const QString& key);

bool writeLayoutKey(const QString& folder, const QString& fileName, const QString& key,
                    const QString& value, QString* error = nullptr);

// A stored twips text as millimetres in full, and back.
QString twipsToMillimetreText(const QString& twipsText);
QString millimetreToTwipsText(const QString& mmText);
// The millimetres a settings page shows for a stored twips text: to two
// decimals at most, so that the box shows the whole number (100 twips shows
// as 1.75, not 1.75438596491228). A box saved as shown keeps its value in
// full (see savedTwipsText).
QString shownMillimetreText(const QString& twipsText);
// What "保存" stores for a millimetre box: the stored twips in full while the
// box still shows what shownMillimetreText gave for them, else the box's
// millimetres in twips.
QString savedTwipsText(const QString& storedTwips, const QString& shownMm, const QString& boxMm);

// The print offsets of one page, taken from the settings fields when printing.
struct PageOffsets {
  static constexpr double kDefaultTitleSize = 16;

  double x = 0;
  double y = 0;
  double titleShift = 0;
  double titleSize = kDefaultTitleSize;  // points
  // The face set before every text; none when empty (the job's own face).
  QString face;

  static PageOffsets fromFields(const QString& xField, const QString& yField,
                                const QString& titleShiftField, const QString& titleSizeField);

  // Positions in twips for an item at the page constant c; the printer takes
  // them in single precision.
  double px(double c) const;
  double py(double c) const;
  double titleX(double c) const;
};

}  // namespace hd
