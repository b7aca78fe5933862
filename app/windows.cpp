/*
 * Maps window names to factories and builds the program's full list of them. create looks a name
 * up, runs its factory inside openingDatabase with the context's dialogs, and turns a child widget
 * into a separate top-level window. Factories come in two forms: a loading one asks the new window
 * whether its data loaded and deletes it if not, while a plain one only constructs it. In every
 * case a null result means there is nothing to show.
 */
#include "app/windows.h"

#include <QWidget>

#include "app/about.h"
#include "app/bssz.h"
#include "app/sjbf.h"
#include "app/sjhf.h"
#include "app/sjqk.h"
#include "app/xfsjk.h"
#include "common/context.h"
#include "common/dberrors.h"
#include "customers/khsz1.h"
#include "customers/khsz2.h"
#include "customers/khsz3.h"
#include "customers/khxxdr.h"
#include "formats/format1/hdcd1.h"
#include "formats/format1/svrek1.h"
#include "formats/format2/hdcd2.h"
#include "formats/format2/svrek2.h"
#include "formats/format3/hdcd3.h"
#include "formats/format3/svrek3.h"
#include "formats/format4/hdcd4.h"
#include "formats/format4/svrek4.h"
#include "formats/format5/hdcd5.h"
#include "formats/format5/svrek5.h"
#include "formats/format6/hdcd6.h"
#include "formats/format6/svrek6.h"
#include "formats/format7/hdcd7.h"
#include "formats/format7/svrek7.h"
#include "formats/format8/hdcd8.h"
#include "formats/format8/svrek8.h"
#include "formats/format9/svrek9.h"
#include "products/pmgg1.h"
#include "products/pmgg2.h"
#include "search/hdxg.h"
#include "search/hdxg2.h"
#include "search/shdcx3.h"
#include "search/shdzf.h"

namespace hd {

QWidget* WindowRegistry::create(const QString& name, AppContext& context, QWidget* parent) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  QWidget* w = nullptr;
  // When openingDatabase returns false, the caller gets null, just as it does for an unknown name.
  if (!openingDatabase(parent, context.dialogs(), [&] { w = it.value()(context, parent); }))
    return nullptr;
  // A widget built with the main window as parent would otherwise be embedded in it as a child;
  // the Qt::Window flag keeps it a separate window that the parent still owns.
  if (w && !w->isWindow()) w->setWindowFlag(Qt::Window);
  return w;
}

namespace {

// Creates a window that loads its data; one that could not load is not
// shown (it has told the user why).
template <class W>
WindowFactory loading() {
  return [](AppContext& c, QWidget* p) -> QWidget* {
    auto* w = new W(c, p);
    // loaded() is checked right after construction, and a window that failed is deleted here, so
    // the caller never receives it.
    if (w->loaded()) return w;
    delete w;
    return nullptr;
  };
}

template <class W>
WindowFactory plain() {
  return [](AppContext& c, QWidget* p) -> QWidget* { return new W(c, p); };
}

}  // namespace

// Each name is added once; add uses QHash::insert, so a repeated name would keep only the last
// factory. Every class given to loading must provide loaded().
WindowRegistry programWindows() {
  WindowRegistry r;
  r.add(QStringLiteral("about"), plain<About>());
  r.add(QStringLiteral("bssz"), plain<Bssz>());
  r.add(QStringLiteral("svrek1"), loading<Svrek1>());
  r.add(QStringLiteral("hdcd1"), loading<Hdcd1>());
  r.add(QStringLiteral("svrek2"), loading<Svrek2>());
  r.add(QStringLiteral("hdcd2"), loading<Hdcd2>());
  r.add(QStringLiteral("svrek3"), loading<Svrek3>());
  r.add(QStringLiteral("hdcd3"), loading<Hdcd3>());
  r.add(QStringLiteral("svrek4"), loading<Svrek4>());
  r.add(QStringLiteral("hdcd4"), loading<Hdcd4>());
  r.add(QStringLiteral("svrek5"), loading<Svrek5>());
  r.add(QStringLiteral("hdcd5"), loading<Hdcd5>());
  r.add(QStringLiteral("svrek6"), loading<Svrek6>());
  r.add(QStringLiteral("hdcd6"), loading<Hdcd6>());
  r.add(QStringLiteral("svrek7"), loading<Svrek7>());
  r.add(QStringLiteral("svrek8"), loading<Svrek8>());
  r.add(QStringLiteral("hdcd7"), loading<Hdcd7>());
  r.add(QStringLiteral("hdcd8"), loading<Hdcd8>());
  r.add(QStringLiteral("svrek9"), loading<Svrek9>());
  r.add(QStringLiteral("khsz1"), plain<Khsz1>());
  r.add(QStringLiteral("khsz2"), plain<Khsz2>());
  r.add(QStringLiteral("khsz3"), plain<Khsz3>());
  r.add(QStringLiteral("pmgg1"), plain<Pmgg1>());
  r.add(QStringLiteral("pmgg2"), plain<Pmgg2>());
  r.add(QStringLiteral("sjbf"), plain<Sjbf>());
  r.add(QStringLiteral("sjhf"), plain<Sjhf>());
  r.add(QStringLiteral("sjqk"), plain<Sjqk>());
  r.add(QStringLiteral("xfsjk"), plain<Xfsjk>());
  r.add(QStringLiteral("khxxdr"), plain<Khxxdr>());
  r.add(QStringLiteral("shdcx3"), loading<Shdcx3>());
  r.add(QStringLiteral("shdzf"), loading<Shdzf>());
  r.add(QStringLiteral("hdxg"), loading<Hdxg>());
  r.add(QStringLiteral("hdxg2"), loading<Hdxg2>());
  return r;
}

}  // namespace hd
