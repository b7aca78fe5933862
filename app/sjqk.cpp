#include "app/sjqk.h"

#include "app/sjbf.h"
#include "common/context.h"
#include "common/recordgrid.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"

namespace hd {

namespace {
// Some tens of milliseconds of deleting stored lines: the bar moves often.
constexpr qint64 kRowidsAtOnce = 20000;
}  // namespace

Sjqk::Sjqk(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("sjqk"));
  setFixedWindow(QStringLiteral("清空数据"), 9060, 5715, 9, false);
  build({
      {Kind::Button, "Command2", "清空客户所有数据", 480, 4920, 2535, 495},
      {Kind::Button, "Command1", "清空送货单所有数据", 3360, 4920, 2535, 495},
      {Kind::Button, "Command4", "退出(&X)", 6480, 4920, 1935, 495},
  });
  customers_.table = QStringLiteral("khb");
  lines_.table = QStringLiteral("shdmx");
  customers_.grid = new RecordGrid(this);
  customers_.grid->setObjectName(QStringLiteral("DataGrid1"));
  customers_.grid->setGeometry(twipsRect(240, 240, 8580, 2160));
  lines_.grid = new RecordGrid(this);
  lines_.grid->setObjectName(QStringLiteral("DataGrid2"));
  lines_.grid->setGeometry(twipsRect(240, 2520, 8580, 2160));

  try {
    db_ = context.openDatabase();
    customers_.records = std::make_unique<db::RecordSet>(*db_, customers_.table);
    customers_.grid->bind(
        customers_.records.get(),
        {{"gsmc", "客户名称", 3600}, {"dzh", "公司地址", 3000}, {"lxr", "联系人", 1500}});
    lines_.records = std::make_unique<db::RecordSet>(*db_, lines_.table);
    lines_.grid->bind(lines_.records.get(),
                      {{"shdhm", "送货单号码", 2400}, {"khmc", "客户名称", 5400}});
  } catch (const db::DbError& e) {
    context.dialogs().warning(this, e.message());
  }

  onClick("Command2", [this] {
    clearKeepingFirst(customers_, {"是否确认清空客户所有数据?", "清空客户数据"});
  });
  onClick("Command1", [this] {
    clearKeepingFirst(lines_, {"是否确认清空送货单所有数据?", "清空送货单数据"});
  });
  onClick("Command4", [this] { close(); });
}

Sjqk::~Sjqk() = default;

void Sjqk::clearKeepingFirst(Shown& shown, const Question& question) {
  Dialogs& d = context_.dialogs();
  if (!shown.records) return;
  try {
    // Two rows are enough to know; counting a million would take a while.
    const QString sample = QStringLiteral("select count(*) from (select 1 from %1 limit 2)");
    if (db_->scalar(sample.arg(shown.table)).toInt() < 2) {
      d.message(this, {QStringLiteral("客户数据库不可为空"), QStringLiteral("警告"), Icon::None});
      return;
    }
    if (d.message(this, {question.text, question.title, Icon::Warning, Buttons::YesNo,
                         Answer::No}) != Answer::Yes) {
      focus(QStringLiteral("Command2"));
      return;
    }
    // The first row in table order stays. The others go in one transaction
    // on a connection beside the window thread, a range of rowids at a time
    // so that the bar moves; the window's own connection is idle meanwhile.
    const QString table = shown.table;
    const QString path = context_.databasePath();
    const QString records = context_.folder();
    d.runWithProgress(this, {QStringLiteral("正在清空数据，请稍候…")}, [&](Progress& progress) {
      auto db = db::Database::open(path, false, records);
      const auto [first, last] = db->rowidRange(table);
      progress.setTotal(last - first);
      db::Transaction tx(*db);
      for (qint64 from = first; from < last;) {
        const qint64 to = last - from > kRowidsAtOnce ? from + kRowidsAtOnce : last;
        db->exec(QStringLiteral("delete from %1 where rowid > ? and rowid <= ?").arg(table),
                 {from, to});
        progress.step(to - first);
        from = to;
      }
      tx.commit();
    });
    shown.records->requery();
  } catch (const db::DbError& e) {
    d.warning(this, e.message());
  }
  shown.grid->rebind();
}

}  // namespace hd
