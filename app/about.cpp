/*
 * Builds the about box from a fixed table of control specs, then dresses it: loads the banner and
 * icon from resources, styles the site label as a blue, underlined link with a hand cursor, and
 * greys the rule. Escape, Return and Enter all click the OK button, whose handler closes the box.
 * The event filter opens the web site when the label gets a left-button release. The window is
 * centred on the primary screen only after it is built and sized.
 */
#include "app/about.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

#include "app/tools.h"
#include "common/context.h"
#include "platform/print/printer.h"

namespace hd {

namespace {

const QString kVersionText = QStringLiteral("版本 1.0");

// Each spec gives left, top, width and height in the units setFixedWindow takes. The table is
// built once and returned by reference. Line1 spans from 120 to 5684, so its width is 5564.
const std::vector<ControlSpec>& aboutControls() {
  static const std::vector<ControlSpec> specs{
      {Kind::Label, "Image1", "", 0, 0, 6000, 1500},
      {Kind::Label, "Picture1", "", 120, 1560, 495, 495},
      {Kind::Label, "lblTitle", "墨汀货单打印软件", 720, 1560, 1965, 240, kBold, 10.5},
      {Kind::Label, "lblVersion", kVersionText, 720, 1920, 2325, 225},
      {Kind::Label, "Label2", "网站：", 720, 2280, 615, 255},
      {Kind::Label, "Label5", links::kWebSiteAddress, 1440, 2280, 1455, 255, kNone, 9},
      {Kind::HLine, "Line1", "", 120, 2640, 5684 - 120, 15},
      {Kind::Label, "lblDisclaimer", "版权归本软件作者所有", 120, 2760, 1815, 225},
      {Kind::Label, "Label1", "Copyright (C) 2026. All rights reserved.", 120, 3120, 3975, 255},
      {Kind::Button, "cmdOK", "确定", 4200, 3000, 1260, 345},
  };
  return specs;
}

// palette() cannot be changed in place, so a copy with the one role changed is set back on the
// widget.
void setColor(QWidget* w, QPalette::ColorRole role, QColor c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

}  // namespace

About::About(AppContext& context, QWidget* parent) : Form(parent), context_(context) {
  setObjectName(QStringLiteral("about"));
  setFixedWindow(QStringLiteral("关于墨汀货单打印"), 5880, 3495, 9);
  build(aboutControls());

  label("Image1")->setPixmap(QPixmap(QStringLiteral(":/banner.png")));
  // The icon is set only when the resource loads. It is scaled to fit a 495-unit square, keeping
  // its aspect, so a non-square icon is not stretched.
  if (QPixmap icon(QStringLiteral(":/icon.png")); !icon.isNull())
    label("Picture1")
        ->setPixmap(icon.scaled(px(495), px(495), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  QLabel* site = label("Label5");
  QFont f = site->font();
  f.setUnderline(true);
  site->setFont(f);
  setColor(site, QPalette::WindowText, QColor(0x00, 0x00, 0xFF));
  site->setCursor(Qt::PointingHandCursor);
  setColor(control("Line1"), QPalette::WindowText, QColor(0x80, 0x80, 0x80));

  onClick("cmdOK", [this] { close(); });
  focus("cmdOK");

  // The screen's centre minus the window's own centre gives the top-left. With no primary screen
  // the window stays where Qt puts it.
  if (QScreen* s = QGuiApplication::primaryScreen())
    move(s->availableGeometry().center() - rect().center());
}

void About::keyPressEvent(QKeyEvent* event) {
  // cmdOK is the box's default and cancel button.
  switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      button("cmdOK")->click();
      return;
    default:
      Form::keyPressEvent(event);
  }
}

// Form's result is returned even after the page opens, so the release still reaches the label.
bool About::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control("Label5") && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    openWebPage(context_, this, links::kWebSite);
  return Form::eventFilter(watched, event);
}

}  // namespace hd
