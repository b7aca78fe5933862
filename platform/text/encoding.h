#pragma once
// Text between character encodings, by the system's iconv.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace hd {

// The bytes in encoding `from` as bytes in encoding `to` (iconv's names:
// "UTF-8", "GBK", "CP1252"); nothing when either encoding is unknown or any
// character cannot be converted.
std::optional<QByteArray> convertEncoding(const char* to, const char* from, QByteArrayView in);

// Bytes in a code page as Windows numbers them (936 Chinese, 1252 Western,
// 1200 UTF-16), as text; nothing when the code page is unknown or the bytes
// are not text in it.
std::optional<QString> decodeCodePage(QByteArrayView bytes, int codePage);

}  // namespace hd
