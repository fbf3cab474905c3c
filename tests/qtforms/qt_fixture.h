// Shared pieces of the window renderer's tests: Qt's offscreen platform (unless
// the environment chooses one), the window interface installed for the test,
// a script run once a modal window is up, and reading what a window shows.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/forms.h"
#include "platform/qtforms/qt_ui.h"

namespace qttest {

inline QtUserInterface& Windows() {
  static std::unique_ptr<QtUserInterface> ui = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return std::make_unique<QtUserInterface>();
  }();
  return *ui;
}

template <class W = QWidget>
W* WidgetOf(const TControl& control) {
  return dynamic_cast<W*>(static_cast<QWidget*>(Windows().WidgetOf(control)));
}

inline QWidget* WindowOf(const TForm& form) {
  return static_cast<QWidget*>(Windows().WindowOf(form));
}

// The visible top-level window named `name` (a form's window bears its name).
inline QWidget* TopWindow(const std::string& name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName().toStdString() == name) return w;
  return nullptr;
}

// Runs `script` once the event loop turns (inside a modal window's loop).
// A failure inside is recorded; the window is closed so the test goes on.
inline void WhenShown(std::function<void()> script) {
  QTimer::singleShot(0, [script] {
    script();
    if (!::testing::Test::HasFailure()) return;
    // A failed script leaves its window open: close what is on screen.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) w->close();
  });
}

// The form's window drawn to an image: true when it holds more than one colour.
inline bool DrawsSomething(const TForm& form) {
  QWidget* window = WindowOf(form);
  if (!window) return false;
  QImage image = window->grab().toImage();
  if (image.isNull()) return false;
  QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); y += 3)
    for (int x = 0; x < image.width(); x += 3)
      if (image.pixel(x, y) != first) return true;
  return false;
}

// Texts the window shows (labels, buttons, group titles, tabs, headers),
// joined by '|', to look for captions in.
std::string ShownTexts(const TForm& form);

class QtFormsTest : public ::testing::Test {
 protected:
  QtFormsTest() : scope_(&Windows()) {}

  // Types into the widget of `control` as the person would.
  static void Type(const TControl& control, const std::string& text) {
    QWidget* w = WidgetOf(control);
    ASSERT_NE(nullptr, w) << control.Name();
    QTest::keyClicks(w, QString::fromStdString(text));
  }
  static void Key(const TControl& control, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* w = WidgetOf(control);
    ASSERT_NE(nullptr, w) << control.Name();
    QTest::keyClick(w, key, mods);
  }
  static void Click(const TControl& control) {
    QWidget* w = WidgetOf(control);
    ASSERT_NE(nullptr, w) << control.Name();
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
  }

  TUserInterfaceScope scope_;
};

}  // namespace qttest
