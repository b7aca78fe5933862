#pragma once
// Damage to a file as a failing disk or a careless copy leaves it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <random>

namespace hd::test {

// Bytes that hold nothing: the same for every run, so a failure repeats.
inline QByteArray randomBytes(qint64 size, unsigned seed = 57) {
  std::mt19937 random(seed);
  QByteArray bytes(size, '\0');
  for (char& c : bytes) c = char(random() & 0xff);
  return bytes;
}

// Writes `data` over the file from `at` on.
inline void overwrite(const QString& path, qint64 at, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(at));
  ASSERT_EQ(f.write(data), data.size());
}

}  // namespace hd::test
