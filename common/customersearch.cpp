/*
 * Implements the contains-search and the customer search built on it. searchContaining filters a
 * record set with a bound LIKE pattern and turns the result into one of four outcomes.
 * findCustomer picks the column and prompt for the kind of search, then maps each outcome to what
 * the host does with its search box, grid and header. FormCustomerSearchHost forwards those host
 * calls to a form's named controls, a grid and two callbacks.
 */
#include "common/customersearch.h"

#include "common/recordgrid.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/form.h"

namespace hd {

namespace {

// Drops the filter, then rebinds so that the grid shows the unfiltered rows.
void showAllCustomers(CustomerSearchHost& host) {
  host.customerRecords().setFilter(QString());
  host.rebindCustomerGrid();
}

}  // namespace

FormCustomerSearchHost::FormCustomerSearchHost(Form& form, QString searchBox, QString afterGiveUp,
                                               std::function<db::RecordSet&()> records,
                                               RecordGrid* grid, std::function<void()> showChosen)
    : form_(form),
      searchBox_(std::move(searchBox)),
      afterGiveUp_(std::move(afterGiveUp)),
      records_(std::move(records)),
      grid_(grid),
      showChosen_(std::move(showChosen)) {}

QWidget* FormCustomerSearchHost::searchWindow() { return &form_; }
QString FormCustomerSearchHost::searchText() { return form_.text(searchBox_); }
void FormCustomerSearchHost::setSearchText(const QString& text) { form_.setText(searchBox_, text); }
void FormCustomerSearchHost::focusSearchBox() { form_.focus(searchBox_); }
void FormCustomerSearchHost::focusExitButton() { form_.focus(afterGiveUp_); }
void FormCustomerSearchHost::rebindCustomerGrid() { grid_->rebind(); }

QString containsCondition(const QString& column) {
  // For gsmc this yields "gsmc like '%' || ? || '%'", and the bound text sits between the
  // wildcards inside SQL: "mt" matches any name containing mt.
  return column + QStringLiteral(" like '%' || ? || '%'");
}

bool askSearchAgain(QWidget* parent, Dialogs& dialogs) {
  return dialogs.askYesNo(parent, QStringLiteral("没有查询到客户，是否重新查询？"),
                          QStringLiteral("客户查询"));
}

SearchOutcome searchContaining(QWidget* parent, Dialogs& dialogs, db::RecordSet& records,
                               const QString& column, const QString& typed,
                               const QString& emptyMessage,
                               const std::function<void()>& afterFilter) {
  // Only the untrimmed text is checked: text of spaces alone is trimmed to nothing and then
  // matches every row with a value in the column.
  if (typed.isEmpty()) {
    dialogs.info(parent, emptyMessage, QStringLiteral("信息提示"));
    return SearchOutcome::NothingTyped;
  }
  // The typed text is a bound value; the column is the program's own.
  records.setFilter(containsCondition(column), {typed.trimmed()});
  // Runs before the emptiness check, so it also runs when nothing matched.
  if (afterFilter) afterFilter();
  if (!records.isEmpty()) return SearchOutcome::Found;
  // The product windows ask in the customer search's words too.
  return askSearchAgain(parent, dialogs) ? SearchOutcome::SearchAgain : SearchOutcome::GiveUp;
}

void findCustomer(CustomerSearchHost& host, Dialogs& dialogs, CustomerSearchBy by) {
  const bool byName = by == CustomerSearchBy::Name;
  // A name search uses gsmc; an initials search uses gsmczmjc and a prompt with an example code.
  const SearchOutcome outcome = searchContaining(
      host.searchWindow(), dialogs, host.customerRecords(),
      byName ? QStringLiteral("gsmc") : QStringLiteral("gsmczmjc"), host.searchText(),
      byName ? QStringLiteral("请输入公司名称")
             : QStringLiteral("请输入公司名称的简码，如墨汀软件输入mtrj"));
  if (outcome == SearchOutcome::NothingTyped) {
    host.focusSearchBox();
    return;
  }
  if (outcome == SearchOutcome::Found) {
    // The header is filled from the current row before the grid is rebound to the narrowed rows.
    host.fillHeaderFromRecordsets();
    host.rebindCustomerGrid();
    return;
  }
  if (outcome == SearchOutcome::SearchAgain) {
    // To search again, the box is cleared and focused, and the full list comes back.
    host.setSearchText(QString());
    host.focusSearchBox();
    showAllCustomers(host);
  } else {
    // On giving up, the full list is shown, the header refills from it, and the focus goes to the
    // exit control.
    showAllCustomers(host);
    host.fillHeaderFromRecordsets();
    host.focusExitButton();
  }
}

// Does what searching again does, and also refills the header.
void resetCustomerSearch(CustomerSearchHost& host) {
  host.setSearchText(QString());
  host.focusSearchBox();
  showAllCustomers(host);
  host.fillHeaderFromRecordsets();
}

}  // namespace hd
