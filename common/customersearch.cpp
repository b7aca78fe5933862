#include "common/customersearch.h"

#include "platform/db/database.h"
#include "platform/ui/dialogs.h"

namespace hd {

namespace {

void showAllCustomers(CustomerSearchHost& host) {
  host.customerRecords().setFilter(QString());
  host.rebindCustomerGrid();
}

}  // namespace

void findCustomer(CustomerSearchHost& host, Dialogs& dialogs, CustomerSearchBy by) {
  const QString typed = host.searchText();
  if (typed.isEmpty()) {
    dialogs.info(host.searchWindow(),
                 by == CustomerSearchBy::Name
                     ? QStringLiteral("请输入公司名称")
                     : QStringLiteral("请输入公司名称的简码，如墨汀软件输入mtrj"),
                 QStringLiteral("信息提示"));
    host.focusSearchBox();
    return;
  }
  // The typed text is a bound value; "%" and "_" in it still match as
  // wildcards, as in any contains-search of the program.
  const QString filter = by == CustomerSearchBy::Name
                             ? QStringLiteral("gsmc like '%' || ? || '%'")
                             : QStringLiteral("gsmczmjc like '%' || ? || '%'");
  db::RecordSet& customers = host.customerRecords();
  customers.setFilter(filter, {typed.trimmed()});
  if (!customers.isEmpty()) {
    host.fillHeaderFromRecordsets();
    host.rebindCustomerGrid();
    return;
  }
  bool again =
      dialogs.askYesNo(host.searchWindow(), QStringLiteral("没有查询到客户，是否重新查询？"),
                       QStringLiteral("客户查询"));
  if (again) {
    host.setSearchText(QString());
    host.focusSearchBox();
    showAllCustomers(host);
  } else {
    showAllCustomers(host);
    host.fillHeaderFromRecordsets();
    host.focusExitButton();
  }
}

void resetCustomerSearch(CustomerSearchHost& host) {
  host.setSearchText(QString());
  host.focusSearchBox();
  showAllCustomers(host);
  host.fillHeaderFromRecordsets();
}

}  // namespace hd
