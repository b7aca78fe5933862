#include "app/windows.h"

#include <QWidget>

#include "app/about.h"

namespace hd {

QWidget* WindowRegistry::create(const QString& name, AppContext& context, QWidget* parent) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  QWidget* w = it.value()(context, parent);
  if (w && !w->isWindow()) w->setWindowFlag(Qt::Window);
  return w;
}

WindowRegistry programWindows() {
  WindowRegistry r;
  r.add(QStringLiteral("about"), [](AppContext& c, QWidget* p) { return new About(c, p); });
  return r;
}

}  // namespace hd
