#pragma once
// The backup window `sjbf`, the copy-window base it shares with the restore
// window `sjhf`, and the look of the small maintenance windows.
#include "platform/ui/form.h"

namespace hd {

class AppContext;

// Tells every window that still shows rows of the database file that the file
// was replaced: the hidden product picker is dropped, so that its next use
// loads the new file.
void forgetReplacedDatabase(AppContext& context);

// A window that copies a database file to or from a path in its box: a
// chooser button fills the box from a file dialog and enables the start
// button, which runs the copy.
class DatabaseCopyWindow : public Form {
 protected:
  struct Setup {
    QString name;
    QString caption;
    double width, height;
    QString box;      // the path box
    QString chooser;  // its "<<" button
    QString label, labelCaption;
    QString startCaption, busyCaption;
    QString hint;
    bool saveDialog;
  };
  DatabaseCopyWindow(AppContext& context, const Setup& setup, QWidget* parent);

  // The copy itself, with its messages.
  virtual void copy() = 0;

  AppContext& context_;

 private:
  void choose();
  void start();

  Setup setup_;
  QString lastChosen_;  // what the file dialog shows again after a cancel
};

class Sjbf : public DatabaseCopyWindow {
 public:
  explicit Sjbf(AppContext& context, QWidget* parent = nullptr);

 private:
  void copy() override;
};

}  // namespace hd
