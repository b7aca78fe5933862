/*
 * Tests the About dialog. Clicking cmdOK, or pressing Return or Escape on it, hides the dialog
 * without raising any message box, and the dialog opens with the focus on that button. A click on
 * Label5 hands the site it shows to the shell; when the shell fails, a warning box appears and the
 * dialog stays open.
 */
#include "app/about.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "app/tools.h"
#include "tests/app/appfixture.h"
#include "tests/support/printers.h"

namespace hd {
namespace {

TEST(About, ClosesWithOkEnterAndEscape) {
  test::AppFixture app;
  const std::pair<const char*, std::function<void(About&)>> ways[] = {
      {"cmdOK", [](About& a) { QTest::mouseClick(a.button("cmdOK"), Qt::LeftButton); }},
      {"Enter", [](About& a) { QTest::keyClick(a.button("cmdOK"), Qt::Key_Return); }},
      {"Esc", [](About& a) { QTest::keyClick(a.button("cmdOK"), Qt::Key_Escape); }},
  };
  for (const auto& [way, press] : ways) {
    SCOPED_TRACE(way);
    About about(*app.context);
    about.show();
    ASSERT_TRUE(about.isVisible());
    EXPECT_EQ(about.focusWidget(), about.button("cmdOK"));
    press(about);
    EXPECT_FALSE(about.isVisible());
  }
  EXPECT_TRUE(app.dialogs->shown().empty());
}

TEST(About, TheWebSiteLabelOpensTheSiteItShows) {
  test::AppFixture app;
  About about(*app.context);
  about.show();
  EXPECT_EQ(about.text("Label5"), links::kWebSiteAddress);
  QTest::mouseClick(about.label("Label5"), Qt::LeftButton);
  EXPECT_EQ(app.shell->urls, QStringList{links::kWebSite});
  EXPECT_TRUE(about.isVisible());

  // With the shell set to fail, the same click now yields exactly one warning box.
  app.shell->succeed = false;
  QTest::mouseClick(about.label("Label5"), Qt::LeftButton);
  ASSERT_EQ(app.dialogs->shown().size(), 1u);
  EXPECT_EQ(app.dialogs->shown()[0].spec.icon, Icon::Warning);
  EXPECT_TRUE(about.isVisible());
}

}  // namespace
}  // namespace hd
