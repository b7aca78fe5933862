#pragma once
// Reading back a written workbook in tests: its first sheet as rows of cell
// texts, through the unzip tool.
#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

namespace hd::test {

// The first sheet of a workbook as rows of cell texts, read back with
// unzip; allText tells whether every cell was stored as text, numbers which
// columns of each row hold numbers.
struct Sheet {
  std::vector<QStringList> rows;
  std::vector<QList<int>> numbers;
  bool allText = true;
};

inline int columnOf(QStringView ref) {
  int c = 0;
  for (QChar ch : ref) {
    if (!ch.isLetter()) break;
    c = c * 26 + (ch.unicode() - 'A' + 1);
  }
  return c - 1;
}

inline QByteArray unzipped(const QString& file, const QString& member) {
  QProcess p;
  p.start("unzip", {"-p", file, member});
  p.waitForFinished(60000);
  return p.readAllStandardOutput();
}

inline Sheet readSheet(const QString& file) {
  QStringList shared;
  QXmlStreamReader s(unzipped(file, "xl/sharedStrings.xml"));
  while (!s.atEnd())
    if (s.readNext() == QXmlStreamReader::StartElement && s.name() == u"si")
      shared << s.readElementText(QXmlStreamReader::IncludeChildElements);

  Sheet sheet;
  QXmlStreamReader x(unzipped(file, "xl/worksheets/sheet1.xml"));
  QString type;
  int column = 0;
  while (!x.atEnd()) {
    if (x.readNext() != QXmlStreamReader::StartElement) continue;
    if (x.name() == u"row") {
      const int r = x.attributes().value("r").toInt();
      sheet.rows.resize(r);
      sheet.numbers.resize(r);
    } else if (x.name() == u"c") {
      type = x.attributes().value("t").toString();
      column = columnOf(x.attributes().value("r"));
      if (type != "s" && type != "inlineStr" && type != "str") {
        sheet.allText = false;
        sheet.numbers.back() << column;
      }
    } else if (x.name() == u"v" || x.name() == u"is") {
      QString v = x.readElementText(QXmlStreamReader::IncludeChildElements);
      if (type == "s") v = shared.value(v.toInt());
      QStringList& row = sheet.rows.back();
      while (row.size() <= column) row << QString();
      row[column] = v;
    }
  }
  return sheet;
}

}  // namespace hd::test
