// A journal found beside a database file is played back only into the file
// it belongs to. The engine plays back whatever journal lies beside a file
// under its name: one copied in from another folder, or a stale one put back
// with an older copy of the file, would overwrite pages of the file with
// pages of another and cut it to another length, and the lines would be lost
// for good.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "platform/db/database.h"
#include "platform/db/fileheader.h"
#include "platform/files/copy.h"
#include "platform/files/temporaries.h"

namespace hd::db {

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

QString journalOf(const QString& path) { return path + QStringLiteral("-journal"); }

}  // namespace

// The engine refuses a connection that may not write for a journal it would
// play back, and leaves alone the journal of a writer that still runs.
bool hasHotJournal(const QString& path) {
  sqlite3* probe = nullptr;
  sqlite3_open_v2(path.toUtf8().constData(), &probe, SQLITE_OPEN_READONLY, nullptr);
  const bool hot =
      probe &&
      sqlite3_exec(probe, "PRAGMA schema_version", nullptr, nullptr, nullptr) != SQLITE_OK &&
      sqlite3_extended_errcode(probe) == SQLITE_READONLY_ROLLBACK;
  sqlite3_close(probe);
  return hot;
}

namespace {

// Copies the file at `from` into the file at `to`, a copy of it. Empty on
// success.
QString copyFile(const QString& from, const QString& to) {
  return files::copyFile(from, to, QStringLiteral("%1的副本").arg(native(from)));
}

QByteArray firstBytes(const QString& path, qint64 count) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.read(count) : QByteArray();
}

// Whether the file's header counts one write more than the header the
// journal leaves: the write it undoes had come to the header, or the journal
// is older than the file's last write.
bool oneWriteOn(const FileHeader& asItStands, const FileHeader& playedBack) {
  return asItStands.pageSize > 0 && playedBack.pageSize > 0 &&
         asItStands.changes - playedBack.changes == 1u;
}

// Keeps a copy of the database file at `path` beside it, under a name of
// its own, when the file as it stands (without the journal beside it) is
// whole; returns that name, or nothing when it is not whole. `error` says
// why the copy could not be made or kept.
QString keepIfWhole(const QString& path, const QString& records, QString* error) {
  files::TemporaryFile copy;
  *error = copy.create(path, records);
  if (error->isEmpty()) *error = copyFile(path, copy.path());
  if (!error->isEmpty() || !wholeWithoutJournal(copy.path())) return {};
  const QFileInfo file(path);
  const QString keptAs = files::unusedName(
      file.absolutePath(), file.completeBaseName() + QStringLiteral("按日志恢复前"), file.suffix());
  // A rename never replaces a file that took the name meanwhile.
  if (!QFile::rename(copy.path(), keptAs)) {
    *error = QStringLiteral("无法把副本改名为 %1").arg(native(keptAs));
    return {};
  }
  copy.release();
  return keptAs;
}

}  // namespace

bool wholeWithoutJournal(const QString& path) {
  try {
    auto db = Database::openFile(path, false);
    const auto [header, size] = db->headerAndSize();
    const FileHeader h = readFileHeader(header);
    if (h.pageSize <= 0 || bytesMissing(h, size) > 0) return false;
    return db->integrityFinding().isEmpty();
  } catch (const DbError&) {
    return false;
  }
}

QString playBackPrivateJournal(const QString& path) {
  const QString journal = journalOf(path);
  if (!QFileInfo(journal).isFile()) return {};
  const int journalPage = journalPageSize(firstBytes(journal, kJournalHeaderSize));
  const FileHeader before = readFileHeader(firstBytes(path, kFileHeaderSize));
  // The engine would take the journal's page size for the whole file.
  if (journalPage > 0 && before.pageSize > 0 && journalPage != before.pageSize)
    return QStringLiteral("日志按每页 %1 字节写成，数据库文件每页 %2 字节")
        .arg(journalPage)
        .arg(before.pageSize);
  try {
    auto db = Database::openFile(path, false);
    const auto [header, size] = db->headerAndSize();  // played back by now
    const FileHeader after = readFileHeader(header);
    if (const qint64 missing = bytesMissing(after, size); missing > 0)
      return QStringLiteral("按它恢复后，数据库文件不完整（末尾至少缺少 %1 字节）").arg(missing);
    // The playback leaves the file as long as it was when the write began,
    // and the header it leaves (the journal's, or the file's own where the
    // write had not come to it) counts the pages it had then.
    if (after.pageSize > 0 && after.pages > 0 && size != qint64(after.pages) * after.pageSize)
      return QStringLiteral("按它恢复后，数据库文件有 %1 页，文件头记的却是 %2 页")
          .arg(size / after.pageSize)
          .arg(after.pages);
    // Every write counts one step in the file's header; the journal holds
    // the header as it was before the write it undoes (when that write had
    // come to the header), so it can take the count back by one step at most.
    if (before.pageSize > 0 && after.pageSize > 0 && before.changes - after.changes > 1u)
      return QStringLiteral(
                 "日志所记的数据库版本（第 %1 次写入）与数据库文件的（第 %2 次写入）不符")
          .arg(after.changes)
          .arg(before.changes);
    if (const QString finding = db->integrityFinding(); !finding.isEmpty())
      return QStringLiteral("按它恢复后，数据库文件未通过检查：%1").arg(finding);
  } catch (const DbError& e) {
    if (const qint64 missing = bytesMissing(path); missing > 0)
      return QStringLiteral("按它恢复后，数据库文件不完整（末尾至少缺少 %1 字节）").arg(missing);
    return QStringLiteral("按它恢复后，数据库文件无法读出：%1").arg(e.message());
  }
  return {};
}

std::optional<KeptJournal> settleJournal(const QString& path, const QString& records) {
  const QString journal = journalOf(path);
  if (!QFileInfo(journal).isFile() || !hasHotJournal(path)) return std::nullopt;
  auto unsettled = [&](const QString& why) {
    return DbError(QStringLiteral("数据库错误：数据库文件 %1 旁有写入中断时留下的日志文件 %2，"
                                  "程序要先在它们的副本上核对这个日志，%3。数据库和日志文件都"
                                  "未改动。")
                       .arg(native(path), native(journal), why));
  };
  // The pair as it is, played back beside it; the file itself is not
  // touched until the journal is known to be its own.
  files::TemporaryFile copy;
  QString error = copy.create(path, records);
  if (error.isEmpty()) error = copyFile(path, copy.path());
  if (error.isEmpty()) error = copyFile(journal, journalOf(copy.path()));
  if (!error.isEmpty()) throw unsettled(QStringLiteral("但副本未能写成（%1）").arg(error));
  const QString why = playBackPrivateJournal(copy.path());
  const FileHeader playedBack = readFileHeader(firstBytes(copy.path(), kFileHeaderSize));
  copy.remove();
  const QFileInfo file(path);
  if (why.isEmpty()) {
    KeptJournal kept{journal, {}, {}, {}};
    if (oneWriteOn(readFileHeader(firstBytes(path, kFileHeaderSize)), playedBack)) {
      QString error;
      kept.fileKeptAs = keepIfWhole(path, records, &error);
      if (!error.isEmpty())
        throw unsettled(QStringLiteral("但数据库文件的副本未能保留（%1）").arg(error));
    }
    // The file's own: played back now, as the engine does when it reads the
    // file. Where that fails, the open that follows says why.
    try {
      Database::openFile(path, false)->headerAndSize();
    } catch (const DbError&) {
    }
    if (kept.fileKeptAs.isEmpty()) return std::nullopt;
    return kept;
  }

  const QString keptAs =
      files::unusedName(file.absolutePath(), file.completeBaseName() + QStringLiteral("不符的日志"),
                        QStringLiteral("journal"));
  std::error_code ec;
  std::filesystem::rename(std::filesystem::path(journal.toStdU16String()),
                          std::filesystem::path(keptAs.toStdU16String()), ec);
  if (ec)
    throw unsettled(QStringLiteral("它不属于这个数据库（%1），但无法把它改名保留（%2）")
                        .arg(why, QString::fromLocal8Bit(ec.message().c_str())));
  return KeptJournal{journal, keptAs, why, {}};
}

}  // namespace hd::db
