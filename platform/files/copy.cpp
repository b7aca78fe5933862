/*
 * Copies a file's bytes into another file in chunks, reporting progress after each chunk and
 * returning a message for the user on the first open, read, write or flush that fails. copyFile
 * only opens the source and hands it to copyBytes. unusedName picks a numbered name that is still
 * free.
 */
#include "platform/files/copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace hd::files {

namespace {

// What a copy moves at once: a few MB, so that a progress bar moves.
constexpr qint64 kBytesAtOnce = 4 << 20;

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

QString copyBytes(QFile& from, const QString& to, const QString& shownAs,
                  const std::function<void(qint64)>& copied) {
  QFile out(to);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return QStringLiteral("无法写入文件 %1（%2）").arg(native(shownAs), out.errorString());
  qint64 done = 0;
  while (!from.atEnd()) {
    const QByteArray chunk = from.read(kBytesAtOnce);
    // An empty read with no error ends nothing by itself; the atEnd check stops the loop.
    if (chunk.isEmpty() && from.error() != QFile::NoError)
      return QStringLiteral("读取文件 %1 时出错（%2）")
          .arg(native(from.fileName()), from.errorString());
    // A write cut short (a full disk) says why only when the rest is tried.
    for (qint64 at = 0; at < chunk.size();) {
      const qint64 written = out.write(chunk.constData() + at, chunk.size() - at);
      if (written <= 0)
        return QStringLiteral("写入文件 %1 时出错（%2）").arg(native(shownAs), out.errorString());
      at += written;
    }
    // Counts bytes copied by this call, not the position in `from`, which may have started
    // part-read.
    done += chunk.size();
    if (copied) copied(done);
  }
  // Buffered bytes reach the disk only here, so a full disk can first show up at this point.
  if (!out.flush())
    return QStringLiteral("写入文件 %1 时出错（%2）").arg(native(shownAs), out.errorString());
  return {};
}

QString copyFile(const QString& from, const QString& to, const QString& shownAs,
                 const std::function<void(qint64)>& copied) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly))
    return QStringLiteral("无法读取文件 %1（%2）").arg(native(from), in.errorString());
  return copyBytes(in, to, shownAs, copied);
}

QString unusedName(const QString& folder, const QString& stem, const QString& suffix) {
  const QDir dir(folder);
  QString candidate = dir.filePath(stem + u'.' + suffix);
  // A dangling link fails exists(), which follows links, so it is checked apart. For example, with
  // a.db taken, this yields a-2.db, then a-3.db.
  for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
    candidate = dir.filePath(QStringLiteral("%1-%2.%3").arg(stem).arg(n).arg(suffix));
  return candidate;
}

}  // namespace hd::files
