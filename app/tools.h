#pragma once
// The web pages and the calculator that the program starts outside itself.
#include <QString>

class QWidget;

namespace hd {

class AppContext;

// Every address the program opens, kept here and nowhere else.
namespace links {
inline const QString kHelpPage = QStringLiteral("https://example.com/help");
inline const QString kProductsPage = QStringLiteral("https://example.com/software");
inline const QString kNavigationPage = QStringLiteral("https://example.com/nav");
inline const QString kLiveStreamPage = QStringLiteral("https://example.com/live");
// The about box shows the site's address and opens it with the scheme.
inline const QString kWebSiteAddress = QStringLiteral("www.example.com");
inline const QString kWebSite = QStringLiteral("https://www.example.com");
}  // namespace links

// Both hand the job to the desktop and return at once; a failure is told to
// the user and the program goes on.
void openWebPage(AppContext& context, QWidget* parent, const QString& url);
void startCalculator(AppContext& context, QWidget* parent);

}  // namespace hd
