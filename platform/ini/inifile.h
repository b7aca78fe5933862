#pragma once
// Settings files: "key=value" lines under "[section]" headers, stored in the
// Chinese code page. Section and key names match without regard to letter
// case; a value reads back as at most 255 bytes of the file's encoding.
#include <QString>

namespace hd {

class IniFile {
 public:
  static constexpr int kMaxValueBytes = 255;

  // The value of key in section, or defaultValue when the file, the section
  // or the key is missing. A key with an empty value reads as empty text.
  static QString read(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue);

  // Sets one key: creates the file and the section when missing, replaces the
  // key's value or adds the key, and keeps every other line as it was. The
  // file is written to a temporary file and renamed over the old one, so a
  // crash never leaves half a file. A line break in the value is written as a
  // blank. Returns false, with *error set, when the file cannot be written.
  static bool write(const QString& path, const QString& section, const QString& key,
                    const QString& value, QString* error = nullptr);
};

}  // namespace hd
