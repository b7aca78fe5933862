#pragma once
// A fresh program folder for one test, removed afterwards.
#include <QDir>
#include <QTemporaryDir>

namespace hd::test {

class TempFolder {
 public:
  QString path() const { return dir_.path(); }
  QString file(const QString& name) const { return QDir(dir_.path()).filePath(name); }

 private:
  QTemporaryDir dir_;
};

}  // namespace hd::test
