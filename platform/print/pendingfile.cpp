#include "platform/print/pendingfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace hd::print {

namespace {

const QString kTemporarySuffix = QStringLiteral(".part");
const QString kLabelSuffix = QStringLiteral(".label");

QString hiddenBeside(const QString& finalPath, const QString& suffix) {
  const QFileInfo f(finalPath);
  return f.absoluteDir().filePath(u'.' + f.fileName() + suffix);
}

// Makes the new name of a folder's entry reach the disk too, not only its
// cache.
void syncFolder(const QString& folder) {
  if (const int dir =
          ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// Renames `from` to `finalPath`, or, where a file has that name, to the
// first free name like it ("a-2.pdf"). False when no name took it.
bool renameToFreeName(const QString& from, const QString& finalPath) {
  const QFileInfo f(finalPath);
  for (int n = 1; n < 1000; ++n) {
    const QString name =
        n == 1 ? f.fileName()
               : QStringLiteral("%1-%2.%3").arg(f.completeBaseName()).arg(n).arg(f.suffix());
    const QString to = f.absoluteDir().filePath(name);
    if (QFileInfo::exists(to)) continue;
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
      return false;
    syncFolder(f.absolutePath());
    return true;
  }
  return false;
}

QString folderOf(const QString& path) {
  return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString writeFailed(const QString& path, int error) {
  if (error == ENOSPC || error == EFBIG || error == EDQUOT)
    return QStringLiteral("PDF文件未能完整写入，磁盘已满：%1").arg(folderOf(path));
  return QStringLiteral("PDF文件未能完整写入（%1）：%2").arg(systemError(error), folderOf(path));
}

}  // namespace

QString PendingFile::temporaryPath(const QString& finalPath) {
  return hiddenBeside(finalPath, kTemporarySuffix);
}

QString PendingFile::labelPath(const QString& finalPath) {
  return hiddenBeside(finalPath, kLabelSuffix);
}

QString PendingFile::open(const QString& finalPath) {
  discard();
  const QString temp = temporaryPath(finalPath);
  fd_ = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd_ < 0) return systemError(errno);
  // Held while the file waits, so that a later start tells it from one
  // whose program was killed (the lock goes with the program).
  ::flock(fd_, LOCK_EX);
  finalPath_ = finalPath;
  tempPath_ = temp;
  return {};
}

QString PendingFile::write(const QByteArray& bytes, const WriteCall& write) {
  const char* at = bytes.constData();
  long left = long(bytes.size());
  int error = fd_ < 0 ? EBADF : 0;
  while (!error && left > 0) {
    const long n = write ? write(fd_, at, left) : long(::write(fd_, at, size_t(left)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : ENOSPC;  // a write that takes nothing finds no room
      break;
    }
    at += n;
    left -= n;
  }
  // Some file systems find out only here that the blocks are not there.
  if (!error && ::fsync(fd_) != 0) error = errno;
  struct stat onDisk {};
  if (!error && ::fstat(fd_, &onDisk) != 0) error = errno;
  if (error) {
    discard();
    return writeFailed(finalPath_, error);
  }
  if (onDisk.st_size != bytes.size()) {
    discard();
    return QStringLiteral("PDF文件未能完整写入（磁盘上 %1 字节，应为 %2 字节）：%3")
        .arg(qint64(onDisk.st_size))
        .arg(bytes.size())
        .arg(folderOf(finalPath_));
  }
  return {};
}

bool PendingFile::label(const QString& label) {
  if (fd_ < 0) return false;
  const QByteArray path = QFile::encodeName(labelPath(finalPath_));
  const QByteArray text = label.toUtf8();
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written =
      ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) ::unlink(path.constData());
  return written;
}

QString PendingFile::keep() {
  if (fd_ < 0) return QStringLiteral("PDF文件已不在：%1").arg(QDir::toNativeSeparators(finalPath_));
  if (::rename(QFile::encodeName(tempPath_).constData(),
               QFile::encodeName(finalPath_).constData()) != 0) {
    const int error = errno;
    discard();
    return QStringLiteral("PDF文件未能改名为 %1（%2）")
        .arg(QDir::toNativeSeparators(finalPath_), systemError(error));
  }
  syncFolder(QFileInfo(finalPath_).absolutePath());
  ::unlink(QFile::encodeName(labelPath(finalPath_)).constData());
  ::close(fd_);
  fd_ = -1;
  tempPath_.clear();
  return {};
}

PendingFile::~PendingFile() { discard(); }

void PendingFile::discard() {
  if (fd_ < 0) return;
  ::unlink(QFile::encodeName(tempPath_).constData());
  ::unlink(QFile::encodeName(labelPath(finalPath_)).constData());
  ::close(fd_);
  fd_ = -1;
  tempPath_.clear();
}

void settleAbandonedFiles(const QString& folder, const LabelDecision& decide) {
  const QDir dir(folder);
  for (const QString& name :
       dir.entryList({QStringLiteral(".*") + kTemporarySuffix}, QDir::Files | QDir::Hidden)) {
    const QString path = dir.filePath(name);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      const QString finalPath =
          dir.filePath(name.mid(1, name.size() - 1 - kTemporarySuffix.size()));
      const QString labelFile = PendingFile::labelPath(finalPath);
      std::optional<bool> keep = false;
      if (QFile label(labelFile); label.open(QIODevice::ReadOnly))
        keep = decide(QString::fromUtf8(label.readAll()));
      if (keep) {
        // Its rows stored, the file takes its name; else it goes. Its label
        // goes with it, unless no name took it (the next start tries again).
        if (!*keep) ::unlink(QFile::encodeName(path).constData());
        if (!*keep || renameToFreeName(path, finalPath))
          ::unlink(QFile::encodeName(labelFile).constData());
      }
    }
    ::close(fd);
  }
  // A label whose file took its name or went, before the label could go.
  for (const QString& name :
       dir.entryList({QStringLiteral(".*") + kLabelSuffix}, QDir::Files | QDir::Hidden)) {
    const QString finalName = name.mid(1, name.size() - 1 - kLabelSuffix.size());
    if (!QFileInfo::exists(PendingFile::temporaryPath(dir.filePath(finalName))))
      QFile::remove(dir.filePath(name));
  }
}

}  // namespace hd::print
