/*
 * Tests IniFile, which reads and writes one key of one section of a settings file. The fixture
 * writes exact bytes into a fresh temporary folder and reads the file back. Reads check how lines
 * are matched: case, blanks, quotes, comments, duplicates, missing files. Writes check that every
 * other line and the file's encoding stay as they were, that new keys go to the end of their
 * section, and how long values and line breaks are handled.
 */
#include "platform/ini/inifile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/text/gbk.h"

namespace hd {
namespace {

// Each test gets its own QTemporaryDir, so files never carry over from one test to the next; every
// helper names "t.ini" unless told otherwise.
class IniFileTest : public ::testing::Test {
 protected:
  QString path(const QString& name = QStringLiteral("t.ini")) const { return dir.filePath(name); }

  // Writes raw bytes, so a test chooses the encoding, mark and line ends exactly; an ASSERT here
  // ends only this helper, not the calling test.
  void put(const QByteArray& bytes, const QString& name = QStringLiteral("t.ini")) const {
    QFile f(path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  // A missing file and an empty one both come back as an empty array.
  QByteArray bytes(const QString& name = QStringLiteral("t.ini")) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
};

// Key and value are trimmed of blanks and tabs ("  beta \t=\t two words  " gives "two words").
// Quotes are stripped only when closed. A ';' line is never a key, even when asked for with its
// semicolon. The first "dup" wins. "top" belongs to no section. "[ Other ]" matches "other", and a
// last line without a line end is still read.
TEST_F(IniFileTest, ReadCases) {
  const QByteArray file =
      "; leading comment\r\n"
      "top=outside any section\r\n"
      "[MYAPP]\r\n"
      "Alpha=1\r\n"
      "  beta \t=\t two words  \r\n"
      "empty=\r\n"
      "quoted=\"  padded  \"\r\n"
      "half=\"open\r\n"
      ";gamma=commented out\r\n"
      "noequals\r\n"
      "dup=first\r\n"
      "dup=second\r\n"
      "\r\n"
      "[ Other ]\n"
      "only=in other\n"
      "lf=line feed only";
  put(file);

  struct Case {
    const char* section;
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"Myapp", "alpha", "1"},           {"myapp", "ALPHA", "1"},
      {"Myapp", "beta", "two words"},    {"Myapp", "empty", ""},
      {"Myapp", "quoted", "  padded  "}, {"Myapp", "half", "\"open"},
      {"Myapp", "gamma", "DEFAULT"},     {"Myapp", ";gamma", "DEFAULT"},
      {"Myapp", "noequals", "DEFAULT"},  {"Myapp", "dup", "first"},
      {"Myapp", "top", "DEFAULT"},       {"Myapp", "only", "DEFAULT"},
      {"other", "only", "in other"},     {"OTHER", "lf", "line feed only"},
      {"other", "alpha", "DEFAULT"},     {"Missing", "alpha", "DEFAULT"},
      {"Myapp", "missing", "DEFAULT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(IniFile::read(path(), c.section, c.key, "DEFAULT"), QString::fromUtf8(c.expected));
  }
  // A file that is not there answers the default, as a missing key does.
  EXPECT_EQ(IniFile::read(path("none.ini"), "Myapp", "alpha", "DEFAULT"), "DEFAULT");
}

// The section is written as given ("MyApp") yet found as "Myapp"; a new file gets CRLF line ends.
TEST_F(IniFileTest, ChineseValuesAreStoredInGbk) {
  ASSERT_TRUE(IniFile::write(path(), "MyApp", "gs4text36", QStringLiteral("备注")));
  EXPECT_EQ(bytes(), QByteArray("[MyApp]\r\ngs4text36=\xB1\xB8\xD7\xA2\r\n"));
  EXPECT_EQ(IniFile::read(path(), "Myapp", "gs4text36", ""), QStringLiteral("备注"));

  // A section name whose GBK trail byte is ']' (0x5D) must still match.
  const QString name = QStringLiteral("乚");  // 81 5D
  // This checks the premise, so the next lines really test a section name holding the ']' byte.
  ASSERT_EQ(toFileEncoding(name), QByteArray("\x81\x5D"));
  ASSERT_TRUE(IniFile::write(path(), name, QStringLiteral("键"), QStringLiteral("值")));
  EXPECT_EQ(IniFile::read(path(), name, QStringLiteral("键"), ""), QStringLiteral("值"));
}

TEST_F(IniFileTest, FilesKeepTheEncodingTheyWereReadIn) {
  const QByteArray mark("\xEF\xBB\xBF");
  auto gbk = [](const char* utf8) { return toFileEncoding(QString::fromUtf8(utf8)); };
  struct Case {
    const char* name;
    std::function<QByteArray(const char*)> encode;  // how the file holds text
    QByteArray start;                               // what precedes the lines
  };
  const Case cases[] = {
      {"UTF-8 with mark", [](const char* t) { return QByteArray(t); }, mark},
      {"UTF-8 without mark", [](const char* t) { return QByteArray(t); }, {}},
      {"GBK", gbk, {}},
  };
  // Each case writes the file in one encoding, then expects the rewritten bytes in that same
  // encoding, with the mark kept where there was one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    put(c.start + c.encode("[MyApp]\r\ngs4text36=送货单 备注\r\n[其它]\r\n名称=值\r\n"));
    EXPECT_EQ(IniFile::read(path(), "Myapp", "gs4text36", ""), QStringLiteral("送货单 备注"));
    EXPECT_EQ(IniFile::read(path(), QStringLiteral("其它"), QStringLiteral("名称"), ""),
              QStringLiteral("值"));

    ASSERT_TRUE(IniFile::write(path(), "MyApp", "gs4text36", QStringLiteral("新的备注")));
    ASSERT_TRUE(IniFile::write(path(), "MyApp", "gs4text35", "570"));
    ASSERT_TRUE(IniFile::write(path(), QStringLiteral("其它"), QStringLiteral("名称"),
                               QStringLiteral("新值")));
    // The new key gs4text35 lands after the section's last key and before the next section's
    // header.
    EXPECT_EQ(bytes(), c.start + c.encode("[MyApp]\r\ngs4text36=新的备注\r\ngs4text35=570\r\n"
                                          "[其它]\r\n名称=新值\r\n"));
    EXPECT_EQ(IniFile::read(path(), "Myapp", "gs4text36", ""), QStringLiteral("新的备注"));
  }

  // A GBK file that happens to be valid UTF-8 ("帧" is D6 A1) stays GBK; a
  // new file and a file of ASCII only are written in GBK.
  put("[MyApp]\r\nk=" + gbk("帧") + "\r\n");
  EXPECT_EQ(IniFile::read(path(), "Myapp", "k", ""), QStringLiteral("帧"));
  // The bytes would also decode as UTF-8, yet the file is taken as GBK.
  EXPECT_EQ(IniFile(path()).encoding(), IniFile::Encoding::Gbk);
  put("[MyApp]\r\nk=1\r\n");
  // The file was ASCII only, so the Chinese value is written in GBK.
  ASSERT_TRUE(IniFile::write(path(), "MyApp", "k", QStringLiteral("备注")));
  EXPECT_EQ(bytes(), "[MyApp]\r\nk=" + gbk("备注") + "\r\n");
  // A file of nothing but the mark stays UTF-8.
  put(mark);
  ASSERT_TRUE(IniFile::write(path(), "MyApp", "k", QStringLiteral("备注")));
  EXPECT_EQ(bytes(), mark + "[MyApp]\r\nk=备注\r\n");
}

// Values are read once when the file is opened; the later put changes nothing that this object
// answers.
TEST_F(IniFileTest, OneReadAnswersEveryKey) {
  put("[MyApp]\r\na=1\r\nb=2\r\n");
  const IniFile file(path());
  put("[MyApp]\r\na=changed\r\n");
  EXPECT_EQ(file.value("Myapp", "a", ""), "1");
  EXPECT_EQ(file.value("Myapp", "b", ""), "2");
  EXPECT_EQ(file.value("Myapp", "c", "none"), "none");
  // Answers come in the order asked and key case does not count; a missing key gives nullopt, and
  // a key asked twice is answered twice.
  const auto all = file.values("MYAPP", {"B", "c", "a", "b"});
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], "2");
  EXPECT_EQ(all[1], std::nullopt);
  EXPECT_EQ(all[2], "1");
  EXPECT_EQ(all[3], "2");
  EXPECT_EQ(IniFile(path("none.ini")).value("Myapp", "a", "none"), "none");
}

// Values are written whole, but a read returns at most 255 bytes: 300 'x' come back as 255.
TEST_F(IniFileTest, LongValueIsWrittenWholeAndReadBackCut) {
  const QString ascii(300, u'x');
  ASSERT_TRUE(IniFile::write(path(), "MyApp", "k", ascii));
  EXPECT_TRUE(bytes().contains("k=" + QByteArray(300, 'x') + "\r\n"));
  EXPECT_EQ(IniFile::read(path(), "Myapp", "k", ""), QString(255, u'x'));

  // 254 ASCII bytes, then double-byte characters: the one at bytes 255-256
  // would straddle the limit and is dropped whole.
  const QString mixed = QString(254, u'a') + QStringLiteral("备注备注");
  // 254 'a' take bytes 1 to 254; the first double-byte character would need bytes 255 and 256, so
  // the read stops at 254 'a'.
  ASSERT_TRUE(IniFile::write(path(), "MyApp", "k", mixed));
  EXPECT_EQ(IniFile::read(path(), "Myapp", "k", ""), QString(254, u'a'));

  // Here the first character fits at bytes 254 and 255; the next would need 256 and is cut.
  const QString even = QString(253, u'a') + QStringLiteral("备注");
  ASSERT_TRUE(IniFile::write(path(), "MyApp", "k", even));
  EXPECT_EQ(IniFile::read(path(), "Myapp", "k", ""), QString(253, u'a') + QStringLiteral("备"));
}

// A rewritten line loses its blanks but keeps the file's spelling "B". "d" goes after "c" and
// before the blank line. "e" is added to the LF section with CRLF, and "Third" is added at the end
// of the file.
TEST_F(IniFileTest, WriteKeepsOtherLinesAndOrder) {
  const QByteArray before =
      "; settings\r\n"
      "[MYAPP]\r\n"
      "a=1\r\n"
      "  B = old  \r\n"
      "; note\r\n"
      "c=3\r\n"
      "\r\n"
      "[Other]\n"
      "a=other\n";
  put(before);

  ASSERT_TRUE(IniFile::write(path(), "MyApp", "b", "new"));
  ASSERT_TRUE(IniFile::write(path(), "MyApp", "d", "4"));
  ASSERT_TRUE(IniFile::write(path(), "Other", "e", "5"));
  ASSERT_TRUE(IniFile::write(path(), "Third", "f", "6"));

  EXPECT_EQ(bytes(), QByteArray("; settings\r\n"
                                "[MYAPP]\r\n"
                                "a=1\r\n"
                                "B=new\r\n"
                                "; note\r\n"
                                "c=3\r\n"
                                "d=4\r\n"
                                "\r\n"
                                "[Other]\n"
                                "a=other\n"
                                "e=5\r\n"
                                "[Third]\r\n"
                                "f=6\r\n"));
}

// The missing line end after "a=1" is added before the new line, so the two keys never join.
TEST_F(IniFileTest, WriteToFileWithoutFinalLineEnd) {
  put("[MyApp]\r\na=1");
  ASSERT_TRUE(IniFile::write(path(), "MyApp", "b", "2"));
  EXPECT_EQ(bytes(), QByteArray("[MyApp]\r\na=1\r\nb=2\r\n"));
}

// New keys keep the order they were written in; they are not sorted.
TEST_F(IniFileTest, NewFileHoldsKeysInWriteOrder) {
  const char* keys[] = {"gs4text110", "gs4text68", "gs4text35", "gs4text39"};
  for (const char* k : keys) ASSERT_TRUE(IniFile::write(path(), "MyApp", k, "0"));
  EXPECT_EQ(bytes(), QByteArray("[MyApp]\r\n"
                                "gs4text110=0\r\n"
                                "gs4text68=0\r\n"
                                "gs4text35=0\r\n"
                                "gs4text39=0\r\n"));
  // Rewriting keeps the order.
  ASSERT_TRUE(IniFile::write(path(), "MyApp", "gs4text68", "57"));
  EXPECT_EQ(bytes(), QByteArray("[MyApp]\r\n"
                                "gs4text110=0\r\n"
                                "gs4text68=57\r\n"
                                "gs4text35=0\r\n"
                                "gs4text39=0\r\n"));
}

// Each line-end character becomes one blank, so "\r\n" gives two blanks and "\n" gives one.
TEST_F(IniFileTest, LineBreaksInValueBecomeBlanks) {
  ASSERT_TRUE(IniFile::write(path(), "MyApp", "k", "one\r\ntwo\nthree"));
  EXPECT_EQ(bytes(), QByteArray("[MyApp]\r\nk=one  two three\r\n"));
  EXPECT_EQ(IniFile::read(path(), "Myapp", "k", ""), "one  two three");
}

// A path through a plain file cannot be written; the error names the path with native separators,
// the error pointer may be left out, and the blocking file keeps its bytes.
TEST_F(IniFileTest, UnwritableLocationFails) {
  put("not a folder", "file");
  const QString target = path("file") + "/t.ini";
  QString error;
  EXPECT_FALSE(IniFile::write(target, "MyApp", "k", "v", &error));
  EXPECT_TRUE(error.contains(QDir::toNativeSeparators(target))) << error.toStdString();
  EXPECT_FALSE(IniFile::write(target, "MyApp", "k", "v"));
  EXPECT_EQ(bytes("file"), QByteArray("not a folder"));
}

}  // namespace
}  // namespace hd
