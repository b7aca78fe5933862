#pragma once
// Settings files: "key=value" lines under "[section]" headers. Section and
// key names match without regard to letter case; a value reads back as at
// most 255 bytes of the Chinese code page.
//
// New files are written in the Chinese code page (GBK). A file that an editor
// saved as UTF-8 (with or without the byte-order mark) is read as UTF-8 and
// written back as it was found, mark included.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace hd {

class IniFile {
 public:
  static constexpr int kMaxValueBytes = 255;

  enum class Encoding { Gbk, Utf8, Utf8WithMark };

  // Reads the file once; any number of values can then be asked for without
  // reading it again. A missing or unreadable file has no keys.
  explicit IniFile(const QString& path);

  // The value of key in section, or defaultValue when the file, the section
  // or the key is missing. A key with an empty value reads as empty text.
  QString value(const QString& section, const QString& key, const QString& defaultValue) const;

  // Several keys of one section, found in one pass over the file: for each
  // key its value, or nothing when it is missing.
  std::vector<std::optional<QString>> values(const QString& section, const QStringList& keys) const;

  Encoding encoding() const { return encoding_; }

  // One value, reading the file for it alone.
  static QString read(const QString& path, const QString& section, const QString& key,
                      const QString& defaultValue);

  // Sets one key: creates the file and the section when missing, replaces the
  // key's value or adds the key, and keeps every other line as it was and
  // the file's encoding. The file is written to a temporary file and renamed
  // over the old one, so a crash never leaves half a file. A line break in
  // the value is written as a blank. Returns false, with *error set, when the
  // file cannot be written.
  static bool write(const QString& path, const QString& section, const QString& key,
                    const QString& value, QString* error = nullptr);

 private:
  IniFile() = default;
  void setData(QByteArray data);
  QByteArray encode(const QString& text) const;
  QString decode(QByteArrayView bytes) const;

  QByteArray data_;          // the whole file, byte-order mark included
  qsizetype bodyStart_ = 0;  // where the lines begin (after a mark)
  Encoding encoding_ = Encoding::Gbk;
};

}  // namespace hd
