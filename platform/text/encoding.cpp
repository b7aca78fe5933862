/*
 * Converts bytes between encodings with a single iconv call, and maps Windows code-page numbers to
 * iconv's names before decoding the result as UTF-8 text.
 */
#include "platform/text/encoding.h"

#include <iconv.h>

#include <vector>

namespace hd {

std::optional<QByteArray> convertEncoding(const char* to, const char* from, QByteArrayView in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == iconv_t(-1)) return std::nullopt;
  // Four output bytes per input byte plus 16; iconv runs only once, so output that needs more
  // space makes the call fail and gives nothing.
  std::vector<char> out(size_t(in.size()) * 4 + 16);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = size_t(in.size());
  char* dst = out.data();
  size_t dstLeft = out.size();
  size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (r == size_t(-1)) return std::nullopt;
  return QByteArray(out.data(), qsizetype(out.size() - dstLeft));
}

std::optional<QString> decodeCodePage(QByteArrayView bytes, int codePage) {
  QByteArray name;
  // Numbers that iconv does not name as "CP" plus the number get their own names; any other, such
  // as 936, is tried as "CP936".
  switch (codePage) {
    case 367:
      name = "ASCII";
      break;
    case 1200:
      name = "UTF-16LE";
      break;
    case 10000:
    case 32768:
      name = "MACINTOSH";
      break;
    case 32769:
      name = "CP1252";
      break;
    default:
      name = "CP" + QByteArray::number(codePage);
      break;
  }
  const std::optional<QByteArray> utf8 = convertEncoding("UTF-8", name.constData(), bytes);
  if (!utf8) return std::nullopt;
  return QString::fromUtf8(*utf8);
}

}  // namespace hd
