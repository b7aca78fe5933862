#pragma once
// The windows the main window opens, by name ("svrek1", "bssz", ...). A
// window joins the program by adding its factory to programWindows(); a name
// with no factory is a function not yet provided.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace hd {

class AppContext;

// Creates the window. parent is the main window, or null for a window that
// may outlive it (the search window). The caller shows the window and
// deletes it when it closes.
using WindowFactory = std::function<QWidget*(AppContext& context, QWidget* parent)>;

class WindowRegistry {
 public:
  void add(const QString& name, WindowFactory factory) {
    factories_.insert(name, std::move(factory));
  }
  bool contains(const QString& name) const { return factories_.contains(name); }
  QStringList names() const { return factories_.keys(); }
  // Null when no window of that name is provided.
  QWidget* create(const QString& name, AppContext& context, QWidget* parent) const;

 private:
  QHash<QString, WindowFactory> factories_;
};

// Every window of the program that exists so far.
WindowRegistry programWindows();

}  // namespace hd
