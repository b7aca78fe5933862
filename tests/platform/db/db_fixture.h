#pragma once
// A fresh database file in a temporary folder for each test.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/database.h"

namespace hd::db::testing {

class DbTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    db_ = Database::open(path(), true);
  }
  QString path() const { return dir_.filePath(QStringLiteral("test.db")); }
  Database& db() { return *db_; }

  // Table t(a, b) holding rows ("r1", b1), ("r2", b2) ...
  void makeTable(const QStringList& bs) {
    db().exec(QStringLiteral("CREATE TABLE t(a TEXT, b TEXT)"));
    for (int i = 0; i < bs.size(); ++i)
      db().exec(QStringLiteral("INSERT INTO t VALUES(?, ?)"), {QStringLiteral("r%1").arg(i + 1), bs[i]});
  }

  QTemporaryDir dir_;
  std::unique_ptr<Database> db_;
};

}  // namespace hd::db::testing
