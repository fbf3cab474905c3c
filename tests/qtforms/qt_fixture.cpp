// What a form's window shows, as text (qt_fixture.h).
#include "qt_fixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableView>

namespace qttest {

// A form without a window gives an empty string. The checks are independent, so one widget can add
// several texts, such as its accessible name and its caption.
std::string ShownTexts(const TForm& form) {
  QWidget* window = WindowOf(form);
  if (!window) return {};
  QStringList texts{window->windowTitle()};
  for (QWidget* w : window->findChildren<QWidget*>()) {
    // Visibility is asked relative to the window, so this also works while the window itself is
    // not on screen.
    if (!w->isVisibleTo(window)) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
    if (!w->accessibleName().isEmpty()) texts << w->accessibleName();  // panels' captions
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
    if (auto* box = qobject_cast<QGroupBox*>(w)) texts << box->title();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) texts << edit->text();
    if (auto* tabs = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    if (auto* table = qobject_cast<QTableView*>(w))
      for (int c = 0; c < table->model()->columnCount(); ++c)
        texts << table->model()->headerData(c, Qt::Horizontal).toString();
  }
  // Empty texts are kept: "A", "" and "B" give "A||B".
  return texts.join('|').toStdString();
}

}  // namespace qttest
