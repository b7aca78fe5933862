#pragma once
// Plain copies of a file's bytes, and names for files kept beside others.
#include <QString>
#include <functional>

class QFile;

namespace hd::files {

// Copies what is left to read of `from` (open for reading) into the file at
// `to`, replacing what it held, a few megabytes at a time; every read and
// write is checked. `copied` (may be empty) is told the bytes copied so far
// after each step. Empty on success, else what failed, for the user, with
// the file written named as `shownAs`.
QString copyBytes(QFile& from, const QString& to, const QString& shownAs,
                  const std::function<void(qint64 copied)>& copied = {});

// Copies the file at `from` into the file at `to` as copyBytes does; also
// says when `from` cannot be opened.
QString copyFile(const QString& from, const QString& to, const QString& shownAs,
                 const std::function<void(qint64 copied)>& copied = {});

// The first of folder/stem.suffix, folder/stem-2.suffix, folder/stem-3.suffix
// ... that names nothing yet.
QString unusedName(const QString& folder, const QString& stem, const QString& suffix);

}  // namespace hd::files
