/*
 * Hands a web page or the calculator to the desktop shell and turns a false return into a warning
 * on the caller's window.
 */
#include "app/tools.h"

#include "common/context.h"

namespace hd {

void openWebPage(AppContext& context, QWidget* parent, const QString& url) {
  if (!context.shell().openUrl(url))
    context.dialogs().warning(
        parent, QStringLiteral("无法打开网页：%1\n请检查是否已安装浏览器。").arg(url));
}

void startCalculator(AppContext& context, QWidget* parent) {
  if (!context.shell().startCalculator())
    context.dialogs().warning(parent, QStringLiteral("无法启动计算器：没有找到可用的计算器程序。"));
}

}  // namespace hd
