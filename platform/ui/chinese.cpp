/*
 * Makes Qt speak Simplified Chinese: speakChinese loads Qt's own zh_CN translations into the app,
 * sets China as the default locale and gives every window one screen face.
 */
#include "platform/ui/chinese.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace hd {

QTranslator* installQtTranslations(QCoreApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    // On a failed load or install the translator is deleted, so app never keeps one that does
    // nothing; the caller gets nullptr.
    delete translator;
    return nullptr;
  }
  return translator;
}

QFont screenFont(double points) {
  QFont f(QStringLiteral("WenQuanYi Zen Hei"));
  // Where that face is missing the Song face still draws the Chinese.
  f.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("AR PL UMing CN")});
  f.setPointSizeF(points);
  return f;
}

void speakChinese(QApplication& app) {
  if (!installQtTranslations(app))
    qWarning(
        "Qt's Simplified Chinese translations are not installed (qt6-translations-l10n): "
        "Qt's own dialogs stay in English.");
  // Set even when the translations are missing, so the dates Qt formats still follow China.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  QApplication::setFont(screenFont(9));
}

}  // namespace hd
