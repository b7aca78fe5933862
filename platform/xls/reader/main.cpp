// huodan-xls: reads one worksheet of an Excel 97-2003 workbook and hands it
// to the program on standard output. It runs as its own process so that
// whatever a malformed file does to the reading stays here.
//   huodan-xls WORKBOOK SHEET-NAME MAX-COLUMNS
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

#include <QFile>
#include <cstdio>
#include <memory>
#include <optional>

#include "platform/xls/biff/biff.h"
#include "platform/xls/worksheet.h"

namespace {

struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T>
using Owned = std::unique_ptr<T, Unref>;

// The stream of that name in the compound file's top folder. Names there
// compare without regard to case: some writers name it "WORKBOOK".
GsfInput* child(GsfInfile* ole, const char* name) {
  for (int i = 0; i < gsf_infile_num_children(ole); ++i) {
    const char* found = gsf_infile_name_by_index(ole, i);
    if (found && g_ascii_strcasecmp(found, name) == 0) return gsf_infile_child_by_index(ole, i);
  }
  return nullptr;
}

// The workbook's stream of records out of the file, which is an OLE2
// compound file: "Workbook" as Excel 97 on writes it, "Book" before.
std::optional<QByteArray> workbookStream(const char* path) {
  GError* error = nullptr;
  const Owned<GsfInput> file(gsf_input_stdio_new(path, &error));
  g_clear_error(&error);
  if (!file) return std::nullopt;
  const Owned<GsfInfile> ole(gsf_infile_msole_new(file.get(), &error));
  g_clear_error(&error);
  if (!ole) return std::nullopt;
  Owned<GsfInput> stream(child(ole.get(), "Workbook"));
  if (!stream) stream.reset(child(ole.get(), "Book"));
  if (!stream) return std::nullopt;
  // No stream of a sound file is larger than the file.
  const gsf_off_t size = gsf_input_size(stream.get());
  if (size < 0 || size > gsf_input_size(file.get())) return std::nullopt;
  QByteArray data(qsizetype(size), Qt::Uninitialized);
  if (size > 0 &&
      !gsf_input_read(stream.get(), size_t(size), reinterpret_cast<guint8*>(data.data())))
    return std::nullopt;
  return data;
}

hd::Worksheet read(const char* path, const QString& sheetName, int maxColumns) {
  const std::optional<QByteArray> stream = workbookStream(path);
  if (!stream) return {};  // Unreadable
  return hd::readWorkbookStream(*stream, sheetName, maxColumns);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: huodan-xls WORKBOOK SHEET-NAME MAX-COLUMNS\n", stderr);
    return 2;
  }
  const int maxColumns = std::clamp(QByteArray(argv[3]).toInt(), 0, 0xFFFF);
  const QByteArray out = hd::encodeWorksheet(read(argv[1], QString::fromUtf8(argv[2]), maxColumns));
  QFile stdOut;
  if (!stdOut.open(stdout, QIODevice::WriteOnly) || stdOut.write(out) != out.size() ||
      !stdOut.flush())
    return 1;
  return 0;
}
