// A shown form's window (renderer.h): its menu bar, the client area its
// controls are laid out in, and closing and resizing handed to the model.
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/forms/forms.h"
#include "platform/forms/menus.h"
#include "platform/qtforms/input.h"
#include "platform/qtforms/qt_text.h"
#include "platform/qtforms/renderer.h"

namespace qtforms {

FormWindow::FormWindow(Renderer* renderer, TForm* form)
    : QWidget(nullptr), renderer_(renderer), form_(form) {
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  if (TMainMenu* menu = form->Menu()) {
    auto* bar = new QMenuBar(this);
    TMenuItem* items = menu->Items();
    for (int i = 0; i < items->Count(); ++i) {
      TMenuItem* item = items->Items(i);
      if (!item->Visible()) continue;
      QMenu* sub = bar->addMenu(Q(item->Caption()));
      QObject::connect(sub, &QMenu::aboutToShow, sub, [this, renderer, sub, item] {
        if (form_) FillMenu(renderer, sub, item, form_);
      });
    }
    box->setMenuBar(bar);
  }
  client_ = new QWidget(this);
  box->addWidget(client_);
  new ModelLayout(client_, ModelLayout::Flow::Rows);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  // A close queued before the window left its form (two clicks, a script)
  // comes late: the form is hidden or freed, there is nothing to close.
  if (!form_) return;
  event->ignore();  // the model decides (OnCloseQuery, OnClose); sync hides the window
  TForm* form = form_;
  renderer_->Act(form, [form] { form->UserClose(); });
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (sized && form_) {
    form_->SetWidth(width());
    form_->SetHeight(height());
  }
}

}  // namespace qtforms
