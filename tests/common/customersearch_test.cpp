/*
 * Runs findCustomer and resetCustomerSearch on a freshly prepared program folder whose customer
 * table khb gets four more customers, two of which hold a quote or a percent sign. Host plays the
 * note window: it keeps the search text, names the control that gets focus, fills customerBox from
 * the current customer record and counts grid rebinds. Each test sets the search text and queues
 * any dialog answer in ScriptedDialogs. It then calls a search by name or by initials and reads
 * the filtered records through found() and the host's fields.
 */
#include "common/customersearch.h"

#include <gtest/gtest.h>

#include "common/programfolder.h"
#include "common/tables.h"
#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "tests/support/printers.h"
#include "tests/support/tempfolder.h"

namespace hd {
namespace {

// A note window's side of the search, reduced to what the search touches.
struct Host : CustomerSearchHost {
  // The record set over khb that the searches filter in place; found() reads whatever rows it
  // holds after a call.
  explicit Host(db::Database& db) : customers(db, "khb") {}
  QWidget* searchWindow() override { return nullptr; }
  db::RecordSet& customerRecords() override { return customers; }
  QString searchText() override { return search; }
  void setSearchText(const QString& t) override { search = t; }
  // Focus is recorded as the name of the control that would take it: Text29 when the user is sent
  // back to type, Command7 after giving up on a search.
  void focusSearchBox() override { focus = "Text29"; }
  void focusExitButton() override { focus = "Command7"; }
  // customerBox stays "unchanged" until a search fills the header, so the tests can tell whether
  // that step ran.
  void fillHeaderFromRecordsets() override { customerBox = customers.field("gsmc"); }
  void rebindCustomerGrid() override { ++rebinds; }

  db::RecordSet customers;
  QString search, focus, customerBox = "unchanged";
  int rebinds = 0;
};

struct CustomerSearchTest : ::testing::Test {
  void SetUp() override {
    ASSERT_EQ(prepareProgramFolder(folder.path(), QDate(2027, 3, 2)), "");
    db = db::Database::open(folder.file(kDatabaseFileName));
    // With the customer 示例客户 that the prepared folder already holds, the table has five rows, the
    // count every search that lists all customers expects.
    for (auto [name, code] : {std::pair{"墨汀软件", "MTRJ"},
                              {"北京一号店", "BJYHD"},
                              {"O'Brien 商行", "O'BRIEN SH"},
                              {"百分之50%公司", "BFZ50%GS"}})
      db->exec("insert into khb (gsmc, gsmczmjc) values (?, ?)", {name, code});
    host = std::make_unique<Host>(*db);
  }
  QStringList found() {
    QStringList names;
    for (auto& r : host->customers.page(0, 100)) names << r.values[0];
    return names;
  }
  test::TempFolder folder;
  std::unique_ptr<db::Database> db;
  std::unique_ptr<Host> host;
  ScriptedDialogs dialogs;
};

TEST_F(CustomerSearchTest, FindsByContainedNameOrLowerCaseCode) {
  host->search = "一号";
  findCustomer(*host, dialogs, CustomerSearchBy::Name);
  EXPECT_EQ(found(), QStringList{"北京一号店"});
  EXPECT_EQ(host->customerBox, "北京一号店");
  EXPECT_TRUE(dialogs.shown().empty());

  // The code MTRJ is found from a lower-case part with spaces around it, so the box is trimmed and
  // compared without regard to case.
  host->search = " trj ";
  findCustomer(*host, dialogs, CustomerSearchBy::Initials);
  EXPECT_EQ(found(), QStringList{"墨汀软件"});
}

TEST_F(CustomerSearchTest, QuotesAndWildcardsAreSearchedSafely) {
  host->search = "O'Brien";
  findCustomer(*host, dialogs, CustomerSearchBy::Name);
  EXPECT_EQ(found(), QStringList{"O'Brien 商行"});
  host->search = "%";  // a wildcard typed by the user still matches anything
  findCustomer(*host, dialogs, CustomerSearchBy::Name);
  EXPECT_EQ(found().size(), 5);
  // A text shaped like SQL is searched as plain text: it matches nobody, the queued Yes only asks
  // for a new search, and the table is still there afterwards.
  host->search = "'; drop table khb; --";
  dialogs.answer(Answer::Yes);
  findCustomer(*host, dialogs, CustomerSearchBy::Name);
  EXPECT_TRUE(db->hasTable("khb"));
}

TEST_F(CustomerSearchTest, EmptyBoxShowsTheButtonsMessageAndChangesNothing) {
  findCustomer(*host, dialogs, CustomerSearchBy::Name);
  findCustomer(*host, dialogs, CustomerSearchBy::Initials);
  // An empty box gets one message per call, the initials one with an example code, and nothing
  // else happens.
  EXPECT_EQ(dialogs.texts(),
            (QStringList{"请输入公司名称", "请输入公司名称的简码，如墨汀软件输入mtrj"}));
  EXPECT_EQ(dialogs.shown()[0].spec.title, "信息提示");
  EXPECT_EQ(host->customerBox, "unchanged");
  EXPECT_EQ(host->focus, "Text29");
}

TEST_F(CustomerSearchTest, NotFoundYesClearsTheBoxNoShowsTheFirstCustomer) {
  host->search = "没有这家";
  dialogs.answer(Answer::Yes);
  findCustomer(*host, dialogs, CustomerSearchBy::Name);
  // Yes retries: the box is emptied, focus returns to it, and all five customers are listed again
  // while the header keeps its old value.
  EXPECT_EQ(dialogs.lastText(), "没有查询到客户，是否重新查询？");
  EXPECT_EQ(dialogs.shown().back().spec.title, "客户查询");
  EXPECT_EQ(host->search, "");
  EXPECT_EQ(host->focus, "Text29");
  EXPECT_EQ(host->customerBox, "unchanged");
  EXPECT_EQ(found().size(), 5);

  host->search = "没有这家";
  dialogs.answer(Answer::No);
  findCustomer(*host, dialogs, CustomerSearchBy::Initials);
  // No keeps the full list, fills the header from its first customer and moves focus to the exit
  // button.
  EXPECT_EQ(host->customerBox, "示例客户");
  EXPECT_EQ(host->focus, "Command7");
  EXPECT_EQ(found().size(), 5);
}

TEST_F(CustomerSearchTest, ResetListsEveryCustomerAgain) {
  host->search = "墨汀";
  findCustomer(*host, dialogs, CustomerSearchBy::Name);
  // Reset empties the box, lists all five customers again and refills the header from the first of
  // them.
  resetCustomerSearch(*host);
  EXPECT_EQ(host->search, "");
  EXPECT_EQ(found().size(), 5);
  EXPECT_EQ(host->customerBox, "示例客户");
}

}  // namespace
}  // namespace hd
