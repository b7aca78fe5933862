#pragma once
// Letter codes of customer and product names: one character of code for each
// character of the name, so that a name can be found by typing its initials.
#include <QString>
#include <QStringView>

namespace hd {

// The code of one character: for a double-byte GBK character a letter by the
// range its code falls into ("0" below the first range); an ASCII letter in
// upper case; anything else unchanged.
QString py(QStringView oneCharacter);

// py of every character of the text, joined; a surrogate pair counts as one
// character.
QString pinyinInitials(QStringView text);

}  // namespace hd
