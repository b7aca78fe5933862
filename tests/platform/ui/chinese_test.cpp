#include "platform/ui/chinese.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTranslator>
#include <memory>

namespace hd {
namespace {

TEST(ChineseTest, QtsOwnDialogAndMenuTextsAreChinese) {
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

  QCoreApplication::removeTranslator(translator);
  delete translator;
}

TEST(ChineseTest, TheScreenFaceIsInstalled) {
  // A missing face would silently fall back to whatever fontconfig picks.
  EXPECT_EQ(QFontInfo(screenFont(9)).family(), "WenQuanYi Zen Hei");
}

}  // namespace
}  // namespace hd
