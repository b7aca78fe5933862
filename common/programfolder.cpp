/*
 * Gets the program folder ready at start. It resolves the folder from the arguments, HUODAN_DIR or
 * the home folder. When no database exists, it builds the delivered one with sample rows beside
 * the final name and renames it into place. When a database exists, it first settles a journal
 * left by an interrupted write, then sorts the file by the cause the engine reports and by the
 * required tables and columns. Afterwards it copies out the customer import template and writes
 * any missing delivered settings file. settleLeftovers decides abandoned print files by whether
 * the note rows their label names were committed.
 */
#include "common/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include "common/notelookup.h"
#include "common/notes.h"
#include "common/rules/pinyin.h"
#include "common/tables.h"
#include "platform/db/database.h"
#include "platform/files/temporaries.h"
#include "platform/ini/inifile.h"
#include "platform/print/pendingfile.h"
#include "platform/text/dates.h"

namespace hd {

QString resolveProgramFolder(const QStringList& arguments) {
  // "--dir" with a value after it wins over "--dir=", which wins over HUODAN_DIR. A "--dir" given
  // as the last argument is passed over.
  int i = arguments.indexOf(QStringLiteral("--dir"));
  if (i >= 0 && i + 1 < arguments.size()) return QDir(arguments[i + 1]).absolutePath();
  for (const QString& a : arguments)
    if (a.startsWith(QStringLiteral("--dir="))) return QDir(a.mid(6)).absolutePath();
  QString env = qEnvironmentVariable("HUODAN_DIR");
  if (!env.isEmpty()) return QDir(env).absolutePath();
  return QDir::home().filePath(QStringLiteral(".local/share/huodan"));
}

const std::vector<DeliveredSettings>& deliveredSettingsFiles() {
  // Formats 1 to 3 share their keys; each has its own file.
  const std::vector<std::pair<QString, QString>> tenLine{{"gs4text110", "16"}, {"gs4text68", "0"},
                                                         {"gs4text35", "0"},   {"gs4text39", "0"},
                                                         {"gs4text36", ""},    {"gs4text37", "1"}};
  // Format 7: the preparer printed, no legend or clause texts yet.
  std::vector<std::pair<QString, QString>> contract{{"text50", "1"}, {"text110", "16"}};
  for (const char* k :
       {"text41", "text43", "text44", "text45", "text46", "text63", "text47", "text105"})
    contract.push_back({k, ""});
  for (const char* k : {"text68", "text35", "text39"}) contract.push_back({k, "0"});
  for (const char* k : {"text36", "text85", "text86", "text87", "text88", "text89"})
    contract.push_back({k, ""});
  // Format 4: format 3's keys with its eight content texts, empty. At no Y
  // offset the third copy's signature row falls below an A4 sheet; 10 mm up
  // (570 twips) keeps all three copies on it.
  std::vector<std::pair<QString, QString>> threeCopies{{"gs4text110", "16"}};
  for (const char* k : {"gs4text41", "gs4text43", "gs4text44", "gs4text45", "gs4text46",
                        "gs4text63", "gs4text47", "gs4text105"})
    threeCopies.push_back({k, ""});
  for (const char* k : {"gs4text68", "gs4text35"}) threeCopies.push_back({k, "0"});
  threeCopies.push_back({"gs4text39", "-570"});
  threeCopies.push_back({"gs4text36", ""});
  threeCopies.push_back({"gs4text37", "1"});
  // Format 8: the preparer printed, no legend lines or remark yet.
  std::vector<std::pair<QString, QString>> sevenLine{{"text50", "1"}, {"text110", "16"}};
  for (const char* k :
       {"text41", "text43", "text44", "text45", "text46", "text63", "text47", "text105"})
    sevenLine.push_back({k, ""});
  for (const char* k : {"text68", "text35", "text39"}) sevenLine.push_back({k, "0"});
  sevenLine.push_back({"text36", ""});
  // Format 5: every position 0, the preparer printed, no remark.
  std::vector<std::pair<QString, QString>> overlay;
  for (const char* k : {"text57", "text58", "text59", "text60", "text61", "text62", "text63",
                        "text64", "text65", "text66", "text68", "text69", "text73", "text77",
                        "text84", "text85", "text86", "text87", "text88", "text89", "text90",
                        "text91", "text92", "text93", "text94", "text95", "text96", "text97"})
    overlay.push_back({k, "0"});
  overlay.push_back({"text105", "1"});
  overlay.push_back({"text106", ""});
  // Built on the first call only, so the reference returned stays valid for the rest of the
  // program; later calls return this same list.
  static const std::vector<DeliveredSettings> files{
      {"vrek1.ini", tenLine},
      {"vrek2.ini", tenLine},
      {"vrek3.ini", tenLine},
      {"vrek4.ini", threeCopies},
      {"vrektd.ini", overlay},
      {"vrek6.ini", {{"gs4text35", "0"}, {"gs4text39", "0"}, {"text66", "0"}, {"text125", "宋体"}}},
      {"vrek7.ini", contract},
      {"vrek8.ini", sevenLine},
      {"vrek9.ini",
       {{"gs4text35", "0"},
        {"gs4text39", "0"},
        {"text66", "0"},
        {"text125", "宋体"},
        {"text152", "0"},
        {"text153", "0"}}},
  };
  return files;
}

namespace {

// One placeholder per value, so the values must cover the table's columns in table order. Too few
// or too many makes the insert fail.
void insertRow(db::Database& db, const QString& table, const QStringList& values) {
  QStringList marks;
  db::Params p;
  for (const QString& v : values) {
    marks << QStringLiteral("?");
    p << v;
  }
  db.exec(QStringLiteral("insert into \"%1\" values (%2)").arg(table, marks.join(',')), p);
}

QStringList spareTexts() {
  return {"备注一", "备注二", "备注三", "备注四", "备注五",
          "备注六", "备注七", "备注八", "备注九", "备注十"};
}

}  // namespace

void createDeliveredDatabase(const QString& path, const QDate& today) {
  auto db = db::Database::open(path, true);
  // The tables and every sample row are written in this one transaction.
  db::Transaction tx(*db);
  for (const TableDef& t : allTables()) db->exec(createTableSql(t));

  insertRow(*db, "bssz",
            {"示例贸易有限公司", "示例路1号", "北京市", "海淀区", "张三", "010", "12345678", "暂无",
             "暂无", "1", "0", "0", "0", "0", "0", "暂无", "暂无", "中国"});
  insertRow(*db, "bssz",
            {"Example Trading Co., Ltd.", "No. 1 Example Road", "Beijing", "Haidian", "Zhang San",
             "010", "12345678", "N/A", "N/A", "1", "0", "0", "0", "0", "0", "N/A", "N/A", "China"});

  const QString customer = QStringLiteral("示例客户");
  insertRow(*db, "khb",
            {customer, "010", "87654321", "示例街2号", "北京市", "朝阳区", "李四", "暂无", "暂无",
             "1", "0", "0", "0", "2", "0", "暂无", "暂无", "中国", pinyinInitials(customer)});

  const QString product = QStringLiteral("示例产品");
  insertRow(*db, "pmgg",
            QStringList{"1", "0001", product, "标准型", "个", "10", "暂无", "张三",
                        shortDate(today), pinyinInitials(product)} +
                spareTexts());

  // The one stored line every note window reads on opening: number 0, so the
  // first note proposed is 1, and no date, so it falls in no statistics.
  QStringList line{"",     "0",    "",     "",    "无", "shch", "fkfs", "lxr",
                   "hthm", "shfs", "lxdh", "",    "",   "",     "",     "",
                   "",     "",     "",     "cbj", "ys", "zk",   "",     kStatePrinted};
  // The 24 values above plus by1 to by10 make 34, one per shdmx column.
  for (int i = 1; i <= 10; ++i) line << QStringLiteral("by%1").arg(i);
  insertRow(*db, "shdmx", line);

  insertRow(*db, "dytj", {"0", "0"});
  tx.commit();
  // Runs after the commit, so the indexes are built over the committed rows.
  ensureNoteLookup(*db);
}

void settleLeftovers(const QString& folder, const QString& pdfFolder) {
  files::removeLeftTemporaries(folder);
  std::unique_ptr<db::Database> db;
  // The database opens only when the first abandoned file asks about its label. A database error
  // answers nullopt, which leaves that file's fate open rather than judging the note as stored or
  // lost.
  print::settleAbandonedFiles(pdfFolder, [&](const QString& label) -> std::optional<bool> {
    try {
      if (!db) db = db::Database::open(QDir(folder).filePath(kDatabaseFileName));
      return rowsStored(*db, label);
    } catch (const db::DbError&) {
      return std::nullopt;
    }
  });
}

QString missingProgramTables(db::Database& db) {
  for (const TableDef& t : allTables()) {
    // Only the required tables are checked, and only for missing tables and columns. Column names
    // match case-insensitively, as SQLite treats them. The first gap found is the one reported.
    if (!requiredTables().contains(t.name)) continue;
    if (!db.hasTable(t.name)) return QStringLiteral("缺少数据表 %1").arg(t.name);
    const QStringList have = db.columns(t.name);
    for (const QString& c : t.columns)
      if (!have.contains(c, Qt::CaseInsensitive))
        return QStringLiteral("数据表 %1 缺少字段 %2").arg(t.name, c);
  }
  return {};
}

DatabaseFinding examineProgramDatabase(const QString& path, const QString& records) {
  try {
    auto db = db::Database::open(path, false, records);
    if (QString why = missingProgramTables(*db); !why.isEmpty())
      return {DatabaseFinding::Foreign, why};
  } catch (const db::DbError& e) {
    switch (e.cause()) {
      case db::DbError::Cause::InUse:
        return {DatabaseFinding::InUse, e.message()};
      // A file the engine cannot read as a database is what a power cut, a
      // failing disk or a careless copy leaves of one; only a database that
      // reads and holds other tables is another program's.
      case db::DbError::Cause::Damaged:
      case db::DbError::Cause::NotADatabase:
        return {DatabaseFinding::Damaged, e.message()};
      case db::DbError::Cause::Other:
        return {DatabaseFinding::Unreadable, e.message()};
    }
  }
  return {};
}

QString keptJournalMessage(const db::KeptJournal& kept) {
  const QString journal = QDir::toNativeSeparators(kept.journal);
  // A kept copy of the file means the journal was applied. Without one, the journal was refused
  // and renamed instead.
  if (!kept.fileKeptAs.isEmpty())
    return QStringLiteral(
               "数据库文件 %1 旁有写入中断时留下的日志文件 %2，程序已按它把数据库恢复到那次写入"
               "之前。恢复前的数据库文件本身是完整的，并且比日志多记了一次写入，这个日志也可能是"
               "旧的，所以恢复前的数据库文件已另存为 %3。\n如发现缺少货单，可用“数据恢复”选择"
               "这个文件恢复。")
        .arg(journal.chopped(QStringLiteral("-journal").size()), journal,
             QDir::toNativeSeparators(kept.fileKeptAs));
  return QStringLiteral(
             "数据库文件 %1 旁的日志文件 %2 不属于这个数据库（%3），程序没有用它改动数据库，"
             "数据库保持原样。\n日志文件已改名保留为 %4。")
      .arg(journal.chopped(QStringLiteral("-journal").size()), journal, kept.why,
           QDir::toNativeSeparators(kept.keptAs));
}

QString prepareProgramFolder(const QString& folder, const QDate& today, QString* notice) {
  QDir dir(folder);
  // mkpath(".") also creates any missing parent folders.
  if (!dir.mkpath(QStringLiteral(".")))
    return QStringLiteral("无法创建程序文件夹：%1").arg(QDir::toNativeSeparators(folder));

  const QString dbPath = dir.filePath(kDatabaseFileName);
  if (!QFileInfo::exists(dbPath)) {
    // Built beside the final name and renamed, so a failed first start never
    // leaves a half-made database behind.
    const QString tmp = dbPath + QStringLiteral(".new");
    // Clears a ".new" left by an earlier failed start, so the new database is not built into an
    // old partial file.
    QFile::remove(tmp);
    try {
      createDeliveredDatabase(tmp, today);
    } catch (const db::DbError& e) {
      QFile::remove(tmp);
      return QStringLiteral("无法创建数据库文件 %1：%2")
          .arg(QDir::toNativeSeparators(dbPath), e.message());
    }
    // QFile::rename does not overwrite. If a database appears at the final name meanwhile, it is
    // kept and the start fails.
    if (!QFile::rename(tmp, dbPath)) {
      QFile::remove(tmp);
      return QStringLiteral("无法创建数据库文件：%1").arg(QDir::toNativeSeparators(dbPath));
    }
  } else {
    const QString file = QDir::toNativeSeparators(dbPath);
    QStringList notices;
    try {
      // The journal is settled before the examination, so the examination sees the database as the
      // journal left it. The journal's message comes first in what the start says.
      if (const auto kept = db::settleJournal(dbPath, folder)) notices << keptJournalMessage(*kept);
    } catch (const db::DbError& e) {
      return QStringLiteral("无法打开数据库文件 %1。\n%2").arg(file, e.message());
    }
    // The start ends with the last of what it says.
    auto ending = [&notices](const QString& message) {
      // The ending message follows any journal notice, separated by a blank line.
      return (notices << message).join(QStringLiteral("\n\n"));
    };
    const DatabaseFinding found = examineProgramDatabase(dbPath, folder);
    switch (found.kind) {
      case DatabaseFinding::Ours:
        break;
      case DatabaseFinding::InUse:
        return ending(
            QStringLiteral("数据库文件 %1 正被其他程序使用，请关闭该程序后再启动本程序。\n%2")
                .arg(file, found.why));
      case DatabaseFinding::Damaged: {
        const QString message =
            QStringLiteral(
                "数据库文件 %1 已损坏。\n请用“数据恢复”恢复备份，或用“修复数据库”修复；"
                "在此之前，需要数据库的窗口不能打开。\n%2")
                .arg(file, found.why);
        // A caller that can take a notice gets the damage reported there and the start goes on, so
        // windows that do not need the database can still open. Without a notice, the damage ends
        // the start.
        if (!notice) return ending(message);
        notices << message;
        break;
      }
      case DatabaseFinding::Foreign:
        return ending(QStringLiteral("文件 %1 不是本程序的数据库（%2），程序未改动它。")
                          .arg(file, found.why));
      case DatabaseFinding::Unreadable:
        return ending(QStringLiteral("无法打开数据库文件 %1。\n%2").arg(file, found.why));
    }
    // A freshly created database leaves *notice untouched.
    if (notice) *notice = notices.join(QStringLiteral("\n\n"));
  }

  // The customer import template ships inside the program.
  const QString importTemplate = dir.filePath(QStringLiteral("khb.xls"));
  // An existing template, possibly already filled in, is never overwritten. Nothing is copied when
  // the resources hold no template.
  if (!QFileInfo::exists(importTemplate) && QFile::exists(QStringLiteral(":/khb.xls"))) {
    if (!QFile::copy(QStringLiteral(":/khb.xls"), importTemplate))
      return QStringLiteral("无法创建客户导入模板：%1")
          .arg(QDir::toNativeSeparators(importTemplate));
    // Copies out of the resources are read-only; the user fills this file in.
    QFile::setPermissions(
        importTemplate, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  }

  for (const DeliveredSettings& s : deliveredSettingsFiles()) {
    const QString p = dir.filePath(s.fileName);
    // Only a missing settings file is written; an existing one is left as it is, even if it lacks
    // some of these keys.
    if (QFileInfo::exists(p)) continue;
    for (const auto& [key, value] : s.keys) {
      QString error;
      // Each key is written under the MyApp section. The first failure ends the start with its
      // error.
      if (!IniFile::write(p, QStringLiteral("MyApp"), key, value, &error)) return error;
    }
  }
  // Empty means the folder is ready.
  return {};
}

}  // namespace hd
