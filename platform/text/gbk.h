#pragma once
// The Chinese code page. Settings files are kept in it so that files written
// by older tools read the same, and the pinyin letter codes are defined by
// its character codes.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

namespace hd {

// GBK code of one character (lead byte * 256 + trail byte) when it encodes to
// two bytes; nothing for single-byte characters and characters GBK lacks.
std::optional<unsigned> gbkDoubleByteCode(QStringView oneCharacter);

// Text to and from the files' encoding. GB18030 is used: it reads every GBK
// file byte for byte the same and can also write characters GBK lacks.
QByteArray toFileEncoding(QStringView text);
QString fromFileEncoding(const QByteArray& bytes);

// The longest prefix of the encoded text that fits in maxBytes without
// cutting a character.
QByteArray cutEncoded(const QByteArray& encoded, int maxBytes);

}  // namespace hd
