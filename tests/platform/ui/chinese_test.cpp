/*
 * Checks the Chinese setup of the program's windows. The first test covers Qt's own dialog and
 * context-menu texts after installQtTranslations. The second covers the open-file dialog's size,
 * type and date columns under a Chinese default locale, and the third the face behind screenFont.
 * Tests that change process-wide state put it back: the translator is removed and the default
 * locale restored.
 */
#include "platform/ui/chinese.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <memory>

#include "platform/ui/dialogs.h"
#include "tests/support/filedialog.h"
#include "tests/support/printers.h"
#include "tests/support/tempfolder.h"

namespace hd {
namespace {

TEST(ChineseTest, QtsOwnDialogAndMenuTextsAreChinese) {
  // A null result means Qt's Chinese catalogue could not be loaded. Otherwise the translator is
  // installed on the application, and this test deletes it at the end.
  QTranslator* translator = installQtTranslations(*qApp);
  ASSERT_NE(translator, nullptr) << "Qt's zh_CN translations (qt6-translations-l10n) are missing";
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "查找范围：");
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Files of type:"), "文件类型：");

  QLineEdit box;
  std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
  QStringList items;
  for (QAction* a : menu->actions())
    if (!a->isSeparator()) items << a->text().section(u'\t', 0, 0);
  EXPECT_EQ(items, QStringList({"撤消(&U)", "重做(&R)", "剪切(&T)", "复制(&C)", "粘贴(&P)", "删除",
                                "全选"}));

  // The translator is removed before it is deleted, so the application holds no dangling
  // translator for later tests.
  QCoreApplication::removeTranslator(translator);
  delete translator;
}

TEST(ChineseTest, TheFileListSaysSizeTypeAndDateInTheProgramsLocale) {
  test::TempFolder folder;
  ASSERT_TRUE(QDir(folder.path()).mkdir("子目录"));
  QFile file(folder.file("X.MDB"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("x");
  file.close();

  // The default locale is process-wide, so it is saved here and restored once the dialog has
  // closed.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  QList<QStringList> rows;
  // openFile blocks until its dialog closes, so this hook reads the rows, selects X.MDB and
  // accepts while the dialog is open.
  test::onNextFileDialog([&](QFileDialog& dialog) {
    rows = test::listedFiles(dialog, "X.MDB");
    test::clickListed(dialog, "X.MDB");
    static_cast<QDialog&>(dialog).accept();  // as the Open button does
  });
  // The filter's case differs from the file name's, yet the file is still listed and chosen.
  const QString chosen = QtDialogs().openFile(nullptr, {}, folder.path(), "*.Mdb");
  QLocale::setDefault(before);

  EXPECT_EQ(chosen, folder.file("X.MDB"));
  // The two rows are the file and the subfolder. The date column is checked only for its year
  // prefix, because the day differs from run to run.
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0][0], "X.MDB");
  EXPECT_EQ(rows[0][1], "1 字节");
  EXPECT_TRUE(rows[0][3].startsWith(QString::number(QDate::currentDate().year()) + "/"))
      << rows[0][3].toStdString();
  EXPECT_EQ(rows[1][0], "子目录");
  EXPECT_EQ(rows[1][2], "文件夹");
}

TEST(ChineseTest, TheScreenFaceIsInstalled) {
  // A missing face would silently fall back to whatever fontconfig picks.
  EXPECT_EQ(QFontInfo(screenFont(9)).family(), "WenQuanYi Zen Hei");
}

}  // namespace
}  // namespace hd
