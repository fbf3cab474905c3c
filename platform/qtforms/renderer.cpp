// The renderer (renderer.h): windows for shown forms, bindings of controls to
// widgets, the re-reading of the model, and the person's input turned into
// the model's user actions.
#include "platform/qtforms/renderer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iostream>

#include "platform/forms/application.h"
#include "platform/forms/cx_grid.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/db_navigator.h"
#include "platform/forms/forms.h"
#include "platform/forms/grids.h"
#include "platform/forms/list_box.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/menus.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/utf8.h"
#include "platform/qtforms/band_header.h"
#include "platform/qtforms/grid_model.h"

namespace qtforms {
namespace {

QString Q(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string S(const QString& s) { return s.toUtf8().toStdString(); }
// Label texts: '&' marks a mnemonic in the model; a label shows it plainly.
QString Plain(const std::string& s) {
  QString t = Q(s);
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return t;
}

std::vector<std::string> ItemsOf(const TStringList& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.Count(); ++i) items.push_back(list[i]);
  return items;
}

Kind KindOf(TControl* c) {
  if (dynamic_cast<TTabSheet*>(c)) return Kind::TabSheet;
  if (dynamic_cast<TPageControl*>(c)) return Kind::PageControl;
  if (dynamic_cast<TDBGrid*>(c)) return Kind::DBGrid;
  if (dynamic_cast<TcxGrid*>(c)) return Kind::CxGrid;
  if (dynamic_cast<TDBNavigator*>(c)) return Kind::Navigator;
  if (dynamic_cast<TDBLookupComboBox*>(c)) return Kind::LookupCombo;
  if (dynamic_cast<TComboBox*>(c)) return Kind::ComboBox;
  if (dynamic_cast<TListBox*>(c)) return Kind::ListBox;
  if (dynamic_cast<TCustomRadioGroup*>(c)) return Kind::RadioGroup;
  if (dynamic_cast<TRadioButton*>(c)) return Kind::RadioButton;
  if (dynamic_cast<TCheckBox*>(c)) return Kind::CheckBox;
  if (dynamic_cast<TMemo*>(c)) return Kind::Memo;
  if (dynamic_cast<TCustomEdit*>(c)) return Kind::LineEdit;
  if (dynamic_cast<TButton*>(c)) return Kind::Button;
  if (dynamic_cast<TSpeedButton*>(c)) return Kind::SpeedButton;
  if (dynamic_cast<TGroupBox*>(c)) return Kind::GroupBox;
  if (dynamic_cast<TPanel*>(c)) return Kind::Panel;
  if (dynamic_cast<TStatusBar*>(c)) return Kind::StatusBar;
  if (dynamic_cast<TLabel*>(c) || dynamic_cast<TDBText*>(c)) return Kind::Label;
  if (dynamic_cast<TBevel*>(c)) return Kind::Bevel;
  if (dynamic_cast<TImage*>(c)) return Kind::Image;
  if (dynamic_cast<TWinControl*>(c)) return Kind::Container;
  return Kind::Graphic;
}

const char* const kNavigatorHints[] = {"Primeiro", "Anterior", "Próximo", "Último", "Inserir",
                                        "Excluir",  "Alterar",  "Gravar",  "Cancelar", "Atualizar"};
const char* const kNavigatorGlyphs[] = {"|◀", "◀", "▶", "▶|", "+", "−", "▲", "✔", "✖", "↻"};

// Virtual-key code of a Qt key; 0 for keys the model has no code for.
WORD VirtualKey(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<WORD>('A' + (key - Qt::Key_A));
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<WORD>('0' + (key - Qt::Key_0));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return static_cast<WORD>(VK_F1 + (key - Qt::Key_F1));
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
  }
}

// UTF-16 index of the code point `index` of a text, and back.
int Utf16Index(const std::string& text, int index) {
  return static_cast<int>(Q(text.substr(0, utf8::ByteOffset(text, index))).size());
}
int CodePointIndex(const std::string& text, int utf16) {
  QString q = Q(text).left(utf16);
  return static_cast<int>(q.toStdU32String().size());
}

// The Qt colour of a model colour; invalid for clDefault / clNone.
QColor QtColor(TColor c) {
  if (c == clDefault) return {};
  if (IsSystemColor(c)) {
    const QPalette palette = QApplication::palette();
    switch (c & 0xFF) {
      case 0x05: return palette.color(QPalette::Base);              // clWindow
      case 0x08: return palette.color(QPalette::Text);              // clWindowText
      case 0x0D: return palette.color(QPalette::Highlight);         // clHighlight
      case 0x0E: return palette.color(QPalette::HighlightedText);   // clHighlightText
      case 0x16: return palette.color(QPalette::Midlight);          // cl3DLight
      default: return palette.color(QPalette::Window);              // clBtnFace, clMenu...
    }
  }
  const auto bgr = static_cast<unsigned>(c);
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// The model's colour and font on the widget: the background of the control
// (the text field of edits) and the text's colour, face, size and style.
void ApplyLook(Binding& b) {
  TControl* c = b.control;
  if (b.color == c->Color() && b.font == c->Font()) return;
  b.color = c->Color();
  b.font = c->Font();
  QWidget* w = b.inner && b.kind != Kind::Memo ? b.inner.data() : b.widget.data();
  const bool field = b.kind == Kind::LineEdit || b.kind == Kind::Memo || b.kind == Kind::ComboBox ||
                     b.kind == Kind::LookupCombo || b.kind == Kind::ListBox;
  QPalette palette = w->parentWidget() ? w->parentWidget()->palette() : QApplication::palette();
  if (QColor back = QtColor(b.color); back.isValid()) {
    palette.setColor(field ? QPalette::Base : QPalette::Window, back);
    palette.setColor(QPalette::Button, back);
    if (!field) w->setAutoFillBackground(true);
  } else if (!field) {
    w->setAutoFillBackground(false);
  }
  if (QColor text = QtColor(b.font.Color()); text.isValid())
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
      palette.setColor(role, text);
  w->setPalette(palette);
  QFont font = w->parentWidget() ? w->parentWidget()->font() : QApplication::font();
  if (!b.font.Name().empty()) font.setFamily(Q(b.font.Name()));
  if (b.font.Size() > 0) font.setPointSize(b.font.Size());
  font.setBold(b.font.Style() & fsBold);
  font.setItalic(b.font.Style() & fsItalic);
  font.setUnderline(b.font.Style() & fsUnderline);
  font.setStrikeOut(b.font.Style() & fsStrikeOut);
  w->setFont(font);
}

// The application's event filter: keys and clicks on form windows go to the model.
class InputFilter : public QObject {
 public:
  explicit InputFilter(Renderer* renderer) : renderer_(renderer) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
        if (QApplication::activePopupWidget()) return false;
        return renderer_->HandleKey(widget, static_cast<QKeyEvent*>(event));
      case QEvent::MouseButtonPress: {
        TControl* control = renderer_->ControlOf(widget);
        Binding* b = control ? renderer_->BindingOf(control) : nullptr;
        if (!b || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        if (b->kind == Kind::LineEdit || b->kind == Kind::Memo) {
          renderer_->Act(control, [control] { control->UserClick(); });
        } else if (b->kind == Kind::ComboBox || b->kind == Kind::LookupCombo ||
                   b->kind == Kind::ListBox || b->kind == Kind::Button ||
                   b->kind == Kind::CheckBox || b->kind == Kind::RadioButton) {
          // The press focuses the control in the model, as on the desktop:
          // otherwise the next sync hands the focus back to the model's active
          // control while the button is held, and the button drops the click.
          auto* win = static_cast<TWinControl*>(control);
          renderer_->Act(control, [win] {
            if (win->CanFocus() && win->ParentForm() && win->ParentForm()->Visible())
              InvokeEvent(win, [win] { win->SetFocus(); });
          });
        }
        return false;
      }
      case QEvent::ContextMenu: {
        TControl* control = renderer_->ControlOf(widget);
        TPopupMenu* menu = nullptr;
        for (TControl* c = control; c && !menu; c = c->Parent()) menu = c->PopupMenu();
        if (!menu || !menu->AutoPopup()) return false;
        QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
        renderer_->Act(control, [menu, at] { menu->Popup(at.x(), at.y()); });
        QMenu popup;
        FillMenu(renderer_, &popup, menu->Items(), control);
        popup.exec(at);
        return true;
      }
      default: return false;
    }
  }

  // The items of a model menu as a Qt menu; clicking one clicks the item.
  static void FillMenu(Renderer* renderer, QMenu* menu, TMenuItem* items, TControl* source) {
    menu->clear();
    for (int i = 0; i < items->Count(); ++i) {
      TMenuItem* item = items->Items(i);
      if (!item->Visible()) continue;
      if (item->IsLine()) {
        menu->addSeparator();
        continue;
      }
      if (item->Count() > 0) {
        QMenu* sub = menu->addMenu(Q(item->Caption()));
        sub->setEnabled(item->Enabled());
        FillMenu(renderer, sub, item, source);
        continue;
      }
      QAction* action = menu->addAction(Q(item->Caption()));
      action->setEnabled(item->Enabled());
      action->setCheckable(item->Checked());
      action->setChecked(item->Checked());
      if (item->ShortCut() != scNone)
        action->setShortcut(QKeySequence(Q(ShortCutToText(item->ShortCut()))));
      action->setShortcutContext(Qt::WidgetShortcut);  // shortcuts reach the model as keys
      QObject::connect(action, &QAction::triggered, menu, [renderer, item, source] {
        renderer->Act(source, [item] { item->Click(); });
      });
    }
  }

 private:
  Renderer* renderer_;
};

// A panel: a frame with its caption centred, sized by the controls it holds.
class PanelWidget : public QFrame {
 public:
  using QFrame::QFrame;
  void SetCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    setAccessibleName(caption);
    updateGeometry();
    update();
  }
  const QString& Caption() const { return caption_; }
  QSize sizeHint() const override {
    QSize hint = layout() ? layout()->sizeHint() : QSize(0, 0);
    if (!caption_.isEmpty()) {
      QSize text = fontMetrics().size(Qt::TextSingleLine, caption_) + QSize(16, 10);
      hint = hint.expandedTo(text);
    }
    return hint + QSize(2 * frameWidth(), 2 * frameWidth());
  }
  QSize minimumSizeHint() const override { return QSize(0, 0); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    if (caption_.isEmpty()) return;
    QPainter painter(this);
    painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
  }

 private:
  QString caption_;
};

}  // namespace

// ---- FormWindow ----------------------------------------------------------------------------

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
      QObject::connect(sub, &QMenu::aboutToShow, sub, [renderer, sub, item, form] {
        InputFilter::FillMenu(renderer, sub, item, form);
      });
    }
    box->setMenuBar(bar);
  }
  client_ = new QWidget(this);
  box->addWidget(client_);
  new ModelLayout(client_, false);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  event->ignore();  // the model decides (OnCloseQuery, OnClose); sync hides the window
  TForm* form = form_;
  renderer_->Act(form, [form] { form->UserClose(); });
}

void FormWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (sized) {
    form_->SetWidth(width());
    form_->SetHeight(height());
  }
}

// ---- Renderer ----------------------------------------------------------------------------------

Renderer::Renderer() {
  AddControlObserver(this);
  filter_ = new InputFilter(this);
  qApp->installEventFilter(filter_);
  QObject::connect(&timer_, &QTimer::timeout, [this] { SyncAll(); });
  timer_.start(100);
}

Renderer::~Renderer() {
  RemoveControlObserver(this);
  timer_.stop();
  qApp->removeEventFilter(filter_);
  delete filter_;
  for (auto& [form, window] : windows_) delete window;
  windows_.clear();
  bindings_.clear();
}

FormWindow* Renderer::WindowOf(const TForm* form) const {
  auto it = windows_.find(form);
  return it == windows_.end() ? nullptr : it->second;
}

Binding* Renderer::BindingOf(const TControl* control) const {
  auto it = bindings_.find(control);
  return it == bindings_.end() ? nullptr : it->second.get();
}

TControl* Renderer::ControlOf(const QWidget* widget) const {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    auto it = controls_.find(w);
    if (it != controls_.end()) return it->second;
    if (auto* window = dynamic_cast<const FormWindow*>(w)) return window->Form();
  }
  return nullptr;
}

void Renderer::FormVisibleChanged(TForm& form, bool visible) {
  FormWindow* window = WindowOf(&form);
  if (!visible) {
    if (!window) return;
    ControlDestroyed(form);  // the window goes; a new one is built at the next show
    return;
  }
  if (window) return;
  window = new FormWindow(this, &form);
  window->setObjectName(Q(form.Name()));
  windows_[&form] = window;
  auto binding = std::make_unique<Binding>();
  binding->control = &form;
  binding->kind = Kind::Container;
  binding->widget = window;
  binding->client = window->Client();
  binding->window = window;
  Binding& b = *binding;
  bindings_[&form] = std::move(binding);
  BuildChildren(b);
  if (form.Modal()) window->setWindowModality(Qt::ApplicationModal);
  SyncWindow(window);
  QSize size(form.Width() > 0 ? form.Width() : 0, form.Height() > 0 ? form.Height() : 0);
  QSize hint = window->sizeHint().expandedTo(QSize(360, 120));
  window->resize(size.width() > 0 ? size.width() : hint.width(),
                 size.height() > 0 ? size.height() : hint.height());
  switch (form.Position()) {
    case poScreenCenter:
    case poDesktopCenter:
    case poMainFormCenter:
    case poOwnerFormCenter:
      if (QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
      break;
    default:
      if (form.Left() > 0 || form.Top() > 0) window->move(form.Left(), form.Top());
      break;
  }
  if (form.WindowState() == wsMaximized) window->showMaximized();
  else window->show();
  window->sized = true;
  SyncWindow(window);
}

void Renderer::ControlDestroyed(TControl& control) {
  auto it = bindings_.find(&control);
  if (it == bindings_.end()) return;
  if (auto* form = dynamic_cast<FormWindow*>(it->second->widget.data());
      form && form->Form() == &control) {
    // The whole window: every binding of it goes.
    for (auto b = bindings_.begin(); b != bindings_.end();) {
      if (b->second->window == form) {
        if (b->second->widget) controls_.erase(b->second->widget);
        if (b->second->inner) controls_.erase(b->second->inner);
        b = bindings_.erase(b);
      } else {
        ++b;
      }
    }
    windows_.erase(form->Form());
    form->hide();
    form->deleteLater();
    return;
  }
  Forget(&control);
}

void Renderer::Forget(TControl* control) {
  auto it = bindings_.find(control);
  if (it == bindings_.end()) return;
  // Bindings of controls inside go first.
  std::vector<TControl*> inside;
  for (auto& [c, b] : bindings_)
    if (b->parent == control) inside.push_back(b->control);
  for (TControl* c : inside) Forget(c);
  it = bindings_.find(control);
  Binding& b = *it->second;
  if (Binding* parent = b.parent ? BindingOf(b.parent) : nullptr) {
    if (parent->kind == Kind::PageControl) {
      if (auto* tabs = qobject_cast<QTabWidget*>(parent->widget.data()); tabs && b.widget)
        tabs->removeTab(tabs->indexOf(b.widget));
    } else if (parent->client) {
      if (auto* layout = dynamic_cast<ModelLayout*>(parent->client->layout()))
        layout->RemoveControl(control);
    }
  }
  if (b.widget) {
    controls_.erase(b.widget);
    b.widget->hide();
    b.widget->setParent(nullptr);
    b.widget->deleteLater();
  }
  if (b.inner) controls_.erase(b.inner);
  bindings_.erase(it);
}

void Renderer::BuildChildren(Binding& parent) {
  auto* win = dynamic_cast<TWinControl*>(parent.control);
  if (!win) return;
  for (int i = 0; i < win->ControlCount(); ++i) {
    TControl* child = win->Controls(i);
    if (!BindingOf(child)) Create(child, parent);
  }
}

Binding& Renderer::Create(TControl* control, Binding& parent) {
  auto binding = std::make_unique<Binding>();
  Binding& b = *binding;
  b.control = control;
  b.kind = KindOf(control);
  b.window = parent.window;
  b.parent = static_cast<TWinControl*>(parent.control);
  bindings_[control] = std::move(binding);
  QWidget* parent_widget = parent.kind == Kind::PageControl ? parent.widget.data() : parent.client.data();
  CreateWidget(b, parent_widget);
  controls_[b.widget] = control;
  if (b.inner) controls_[b.inner] = control;
  if (parent.kind == Kind::PageControl) {
    if (auto* tabs = qobject_cast<QTabWidget*>(parent.widget.data()))
      tabs->addTab(b.widget, Q(control->Caption()));
  } else if (parent.client) {
    if (auto* layout = dynamic_cast<ModelLayout*>(parent.client->layout()))
      layout->AddControl(control, b.widget);
  }
  BuildChildren(b);
  return b;
}

void Renderer::CreateWidget(Binding& b, QWidget* parent) {
  TControl* c = b.control;
  Renderer* self = this;
  auto contained = [&](QWidget* w, bool horizontal) {
    b.widget = w;
    b.client = w;
    new ModelLayout(w, horizontal);
  };
  switch (b.kind) {
    case Kind::Container:
      contained(new QWidget(parent), dynamic_cast<TToolBar*>(c) != nullptr);
      break;
    case Kind::TabSheet:
      contained(new QWidget(parent), false);
      break;
    case Kind::Panel: {
      auto* panel = new PanelWidget(parent);
      auto* p = static_cast<TPanel*>(c);
      if (p->BevelOuter() == bvRaised || p->BevelOuter() == bvLowered) {
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(p->BevelOuter() == bvRaised ? QFrame::Raised : QFrame::Sunken);
      }
      contained(panel, false);
      break;
    }
    case Kind::GroupBox: contained(new QGroupBox(parent), false); break;
    case Kind::StatusBar: {
      auto* bar = new QLabel(parent);
      bar->setFrameShape(QFrame::StyledPanel);
      contained(bar, true);
      break;
    }
    case Kind::Label:
    case Kind::Graphic: b.widget = new QLabel(parent); break;
    case Kind::Bevel: {
      auto* line = new QFrame(parent);
      auto* bevel = static_cast<TBevel*>(c);
      line->setFrameShape(bevel->Shape() == bsTopLine || bevel->Shape() == bsBottomLine
                              ? QFrame::HLine
                          : bevel->Shape() == bsLeftLine || bevel->Shape() == bsRightLine
                              ? QFrame::VLine
                              : QFrame::Box);
      line->setFrameShadow(QFrame::Sunken);
      b.widget = line;
      break;
    }
    case Kind::Image: {
      auto* image = new QLabel(parent);
      image->setAlignment(Qt::AlignCenter);
      b.widget = image;
      break;
    }
    case Kind::Button: {
      auto* button = new QPushButton(parent);
      QObject::connect(button, &QPushButton::clicked, button,
                       [self, c] { self->Act(c, [c] { c->UserClick(); }); });
      b.widget = button;
      break;
    }
    case Kind::SpeedButton: {
      auto* button = new QToolButton(parent);
      button->setToolButtonStyle(Qt::ToolButtonTextOnly);
      // Flat when the button or its tool bar is; a caption-less one there is a separator.
      auto* bar = dynamic_cast<TToolBar*>(c->Parent());
      button->setAutoRaise(static_cast<TSpeedButton*>(c)->Flat() || (bar && bar->Flat()) ||
                           (bar && c->Caption().empty()));
      QObject::connect(button, &QToolButton::clicked, button,
                       [self, c] { self->Act(c, [c] { c->UserClick(); }); });
      b.widget = button;
      break;
    }
    case Kind::LineEdit: {
      auto* edit = new QLineEdit(parent);
      // Where the person puts the caret or selects becomes the model's selection.
      auto follow = [self, edit, c] {
        Binding* bound = self->BindingOf(c);  // none once the control is gone
        if (!bound || bound->widget != edit) return;
        auto* model = static_cast<TCustomEdit*>(c);
        const std::string text = model->EditText();
        if (edit->hasSelectedText()) {
          int from = CodePointIndex(text, edit->selectionStart());
          model->SetSelStart(from);
          model->SetSelLength(CodePointIndex(text, edit->selectionEnd()) - from);
        } else {
          model->SetSelStart(CodePointIndex(text, edit->cursorPosition()));
        }
      };
      QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, follow);
      QObject::connect(edit, &QLineEdit::selectionChanged, edit, follow);
      b.widget = edit;
      break;
    }
    case Kind::Memo: {
      auto* memo = new QPlainTextEdit(parent);
      memo->setTabChangesFocus(false);
      b.widget = memo;
      b.inner = memo->viewport();
      break;
    }
    case Kind::CheckBox: {
      auto* box = new QCheckBox(parent);
      QObject::connect(box, &QCheckBox::clicked, box,
                       [self, c] { self->Act(c, [c] { c->UserClick(); }); });
      b.widget = box;
      break;
    }
    case Kind::RadioButton: {
      auto* radio = new QRadioButton(parent);
      radio->setAutoExclusive(false);
      QObject::connect(radio, &QRadioButton::clicked, radio,
                       [self, c] { self->Act(c, [c] { c->UserClick(); }); });
      b.widget = radio;
      break;
    }
    case Kind::RadioGroup: {
      auto* group = new QGroupBox(parent);
      new QGridLayout(group);
      b.widget = group;
      break;
    }
    case Kind::ComboBox: {
      auto* combo = new QComboBox(parent);
      auto* model_combo = static_cast<TComboBox*>(c);
      combo->setEditable(model_combo->Style() != csDropDownList);
      combo->setMaxVisibleItems(std::max(model_combo->DropDownCount(), 1));
      QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo,
                       [self, model_combo](int index) {
                         self->Act(model_combo, [model_combo, index] { model_combo->UserSelect(index); });
                       });
      b.widget = combo;
      break;
    }
    case Kind::LookupCombo: {
      // The list is read when it drops down: the closed box shows the chosen text.
      class LookupBox : public QComboBox {
       public:
        LookupBox(QWidget* parent, TDBLookupComboBox* lookup) : QComboBox(parent), lookup_(lookup) {}
        void showPopup() override {
          clear();
          for (const auto& [key, text] : lookup_->ListItems()) addItem(Q(text));
          setCurrentIndex(findText(Q(lookup_->Text())));
          QComboBox::showPopup();
        }

       private:
        TDBLookupComboBox* lookup_;
      };
      auto* lookup = static_cast<TDBLookupComboBox*>(c);
      auto* combo = new LookupBox(parent, lookup);
      QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo,
                       [self, lookup, combo](int index) {
                         std::string text = S(combo->itemText(index));
                         self->Act(lookup, [lookup, text] {
                           lookup->UserSelectText(text);
                           if (lookup->OnCloseUp) InvokeEvent(lookup, [lookup] { lookup->OnCloseUp(lookup); });
                         });
                       });
      b.widget = combo;
      break;
    }
    case Kind::ListBox: {
      auto* list = new QListWidget(parent);
      auto* box = static_cast<TListBox*>(c);
      QObject::connect(list, &QListWidget::itemPressed, list, [self, box, list](QListWidgetItem* item) {
        int row = list->row(item);
        self->Act(box, [box, row] { box->UserSelect(row); });
      });
      QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                       [self, box, list](QListWidgetItem* item) {
                         int row = list->row(item);
                         self->Act(box, [box, row] { box->UserDblClick(row); });
                       });
      b.widget = list;
      b.inner = list->viewport();
      break;
    }
    case Kind::PageControl: {
      auto* tabs = new QTabWidget(parent);
      auto* pages = static_cast<TPageControl*>(c);
      QObject::connect(tabs->tabBar(), &QTabBar::tabBarClicked, tabs, [self, pages, tabs](int index) {
        QWidget* page = tabs->widget(index);
        auto* sheet = dynamic_cast<TTabSheet*>(self->ControlOf(page));
        if (sheet) self->Act(pages, [pages, sheet] { pages->UserSelectPage(sheet); });
      });
      b.widget = tabs;
      break;
    }
    case Kind::DBGrid:
    case Kind::CxGrid: {
      auto* holder = new QWidget(parent);
      auto* box = new QVBoxLayout(holder);
      box->setContentsMargins(0, 0, 0, 0);
      box->setSpacing(0);
      auto* table = new QTableView(holder);
      table->setSelectionBehavior(QAbstractItemView::SelectRows);
      table->setSelectionMode(QAbstractItemView::SingleSelection);
      table->setEditTriggers(QAbstractItemView::NoEditTriggers);
      table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
      table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
      table->setWordWrap(false);
      box->addWidget(table);
      GridModel* model;
      if (b.kind == Kind::DBGrid) {
        auto* grid = static_cast<TDBGrid*>(c);
        model = new GridModel(grid);
        table->setModel(model);
        table->horizontalHeader()->setSectionsClickable(true);
        QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, table,
                         [self, grid, model](int section) {
                           int column = model->ColumnAt(section);
                           self->Act(grid, [grid, column] { grid->UserTitleClick(column); });
                         });
        QObject::connect(table, &QTableView::clicked, table, [self, grid, model](const QModelIndex& i) {
          int column = model->ColumnAt(i.column());
          int rec_no = i.row() + 1;
          self->Act(grid, [grid, rec_no, column] { grid->UserCellClick(rec_no, column); });
        });
        QObject::connect(table, &QTableView::doubleClicked, table,
                         [self, grid](const QModelIndex&) { self->Act(grid, [grid] { grid->UserDblClick(); }); });
        table->verticalHeader()->setVisible(grid->Options().count(dgIndicator) > 0);
        table->horizontalHeader()->setVisible(grid->Options().count(dgTitles) > 0);
      } else {
        auto* cx = static_cast<TcxGrid*>(c);
        TcxGridTableView* view = cx->FocusedView();
        model = view ? new GridModel(view) : new GridModel(static_cast<TcxGridTableView*>(nullptr));
        table->setModel(model);
        table->verticalHeader()->setVisible(false);
        if (view) {
          table->horizontalHeader()->setVisible(view->OptionsView().Header);
          QObject::connect(table->horizontalHeader(), &QHeaderView::sectionClicked, table,
                           [self, cx, view, model](int section) {
                             TcxCustomGridColumn* column = model->CxColumnAt(section);
                             if (column) self->Act(cx, [view, column] { view->UserHeaderClick(column); });
                           });
          QObject::connect(table, &QTableView::clicked, table, [self, cx, view, model](const QModelIndex& i) {
            TcxCustomGridColumn* column = model->CxColumnAt(i.column());
            int row = i.row();
            self->Act(cx, [cx, view, row, column] {
              if (cx->CanFocus() && cx->ParentForm() && cx->ParentForm()->Visible())
                InvokeEvent(cx, [cx] { cx->SetFocus(); });
              view->UserCellClick(row, column);
            });
          });
          QObject::connect(table, &QTableView::doubleClicked, table,
                           [self, cx, view](const QModelIndex&) { self->Act(cx, [view] { view->UserDblClick(); }); });
          if (auto* banded = dynamic_cast<TcxGridDBBandedTableView*>(view)) {
            auto* bands = new BandHeader(table, model, banded, holder);
            box->insertWidget(0, bands);
            b.bands = bands;
          }
          auto* footer = new QLabel(holder);
          footer->setFrameShape(QFrame::StyledPanel);
          footer->setVisible(false);
          box->addWidget(footer);
          b.footer = footer;
        }
      }
      model->setParent(table);
      b.model = model;
      b.widget = holder;
      b.inner = table;
      break;
    }
    case Kind::Navigator: {
      auto* bar = new QWidget(parent);
      auto* row = new QHBoxLayout(bar);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(1);
      auto* nav = static_cast<TDBNavigator*>(c);
      for (int i = nbFirst; i <= nbRefresh; ++i) {
        auto* button = new QToolButton(bar);
        button->setText(QString::fromUtf8(kNavigatorGlyphs[i]));
        button->setToolTip(QString::fromUtf8(kNavigatorHints[i]));
        auto which = static_cast<TNavigateBtn>(i);
        QObject::connect(button, &QToolButton::clicked, button,
                         [self, nav, which] { self->Act(nav, [nav, which] { nav->UserBtnClick(which); }); });
        row->addWidget(button);
        b.buttons.push_back(button);
      }
      b.widget = bar;
      break;
    }
  }
  b.widget->setObjectName(Q(c->Name()));
  if (b.kind != Kind::Label && b.kind != Kind::Graphic && b.kind != Kind::Bevel &&
      b.kind != Kind::Image && dynamic_cast<TWinControl*>(c))
    (b.inner && b.kind != Kind::Memo && b.kind != Kind::ListBox ? b.inner.data() : b.widget.data())
        ->setFocusPolicy(Qt::ClickFocus);
}

// ---- Keys ----------------------------------------------------------------------------------------

bool Renderer::HandleKey(QWidget* target, QKeyEvent* event) {
  auto* window = dynamic_cast<FormWindow*>(target->window());
  if (!window || WindowOf(window->Form()) != window || syncing_) return false;
  int key = event->key();
  if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
    return true;
  TShiftState shift;
  Qt::KeyboardModifiers mods = event->modifiers();
  if (mods & Qt::ShiftModifier || key == Qt::Key_Backtab) shift.Include(ssShift);
  if (mods & Qt::ControlModifier) shift.Include(ssCtrl);
  if (mods & Qt::AltModifier) shift.Include(ssAlt);
  WORD vk = VirtualKey(key);
  char32_t ch = 0;
  QString text = event->text();
  if (!text.isEmpty()) {
    char32_t c = text.toUcs4().value(0);
    if (c >= 0x20 && c != 0x7F) ch = c;
  }
  // A letter's case is the character's (Caps Lock, or a key sent without Shift).
  if (vk >= 'A' && vk <= 'Z' && ch && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt)) {
    if (ch == vk) shift.Include(ssShift);
    else if (ch == static_cast<char32_t>(vk + ('a' - 'A'))) shift = TShiftState{};
  }
  TForm* form = window->Form();
  Act(form, [&] {
    if (vk) form->PressKey(vk, shift);
    // A character the key makes that the form does not make of it by itself.
    if (ch && (!vk || KeyChar(vk, shift) != ch) && !shift.Contains(ssCtrl) &&
        !shift.Contains(ssAlt) && WindowOf(form))
      form->PressChar(ch);
  });
  return true;
}

// ---- Sync -----------------------------------------------------------------------------------

void Renderer::ReportFailure(const char* what) { std::cerr << "quillet: " << what << std::endl; }

void Renderer::AfterUserAction(TControl*) {
  for (auto& [form, window] : std::unordered_map<const TForm*, FormWindow*>(windows_))
    ApplicationOf(form)->ProcessMessages();
  SyncAll();
}

void Renderer::SyncAll() {
  if (syncing_) return;
  for (auto& [form, window] : std::unordered_map<const TForm*, FormWindow*>(windows_))
    if (WindowOf(form) == window) SyncWindow(window);
  // A loop's form ends only between the user actions of its own level, never
  // while one of its handlers waits in a dialog.
  for (const ModalLoop& m : std::vector<ModalLoop>(modal_loops_)) {
    if (m.depth != acting_) continue;
    if (!m.form->ModalEnded() && m.form->ModalResult() != mrNone) {
      ++acting_;
      m.form->CheckModalEnd();
      --acting_;
    }
    if (m.form->ModalEnded()) m.loop->quit();
  }
}

void Renderer::SyncWindow(FormWindow* window) {
  struct Guard {
    bool& flag;
    Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(syncing_);
  TForm* form = window->Form();
  Binding* b = BindingOf(form);
  if (!b) return;
  window->setWindowTitle(Q(form->Caption()));
  window->setEnabled(form->Enabled());
  if (window->sized && form->Width() > 0 && form->Height() > 0 &&
      (form->Width() != window->width() || form->Height() != window->height()))
    window->resize(form->Width(), form->Height());
  SyncChildren(*b);
  // Focus follows the form's active control.
  if (TWinControl* active = form->ActiveControl()) {
    if (Binding* ab = BindingOf(active)) {
      QWidget* w = ab->inner && ab->kind != Kind::Memo && ab->kind != Kind::ListBox ? ab->inner.data()
                                                                                     : ab->widget.data();
      if (w && w->isVisible() && QApplication::focusWidget() != w) w->setFocus(Qt::OtherFocusReason);
    }
  }
}

void Renderer::SyncChildren(Binding& b) {
  auto* win = dynamic_cast<TWinControl*>(b.control);
  if (!win || (!b.client && b.kind != Kind::PageControl)) return;
  for (int i = 0; i < win->ControlCount(); ++i) {
    TControl* child = win->Controls(i);
    Binding* cb = BindingOf(child);
    if (cb && cb->parent != win) {
      Forget(child);  // moved to another parent: built again there
      cb = nullptr;
    }
    if (!cb) cb = &Create(child, b);
    SyncControl(*cb);
    SyncChildren(*cb);
  }
}

void Renderer::SyncControl(Binding& b) {
  TControl* c = b.control;
  QWidget* w = b.widget;
  if (!w) return;
  if (b.kind != Kind::TabSheet && w->isVisibleTo(w->parentWidget()) != c->Visible())
    w->setVisible(c->Visible());
  if (w->testAttribute(Qt::WA_ForceDisabled) == c->Enabled()) w->setEnabled(c->Enabled());
  ApplyLook(b);
  QString tip = c->ShowHint() || !c->Hint().empty() ? Q(c->Hint()) : QString();
  if (w->toolTip() != tip) w->setToolTip(tip);
  if (b.left != c->Left() || b.top != c->Top() || b.width != c->Width() ||
      b.height != c->Height() || b.align != c->Align()) {
    b.left = c->Left();
    b.top = c->Top();
    b.width = c->Width();
    b.height = c->Height();
    b.align = c->Align();
    if (w->parentWidget() && w->parentWidget()->layout()) w->parentWidget()->layout()->invalidate();
  }
  switch (b.kind) {
    case Kind::Label:
    case Kind::Graphic:
      if (auto* label = static_cast<QLabel*>(w); label->text() != Plain(c->Caption()))
        label->setText(Plain(c->Caption()));
      break;
    case Kind::Panel: static_cast<PanelWidget*>(w)->SetCaption(Plain(c->Caption())); break;
    case Kind::StatusBar: {
      auto* bar = static_cast<TStatusBar*>(c);
      QString text = Q(bar->SimplePanel() || bar->Panels().Count() == 0 ? bar->SimpleText()
                                                                        : bar->Panels().Text());
      text.replace(QStringLiteral("\r\n"), QStringLiteral("  |  "));
      if (static_cast<QLabel*>(w)->text() != text) static_cast<QLabel*>(w)->setText(text);
      break;
    }
    case Kind::GroupBox:
      if (auto* box = static_cast<QGroupBox*>(w); box->title() != Q(c->Caption())) box->setTitle(Q(c->Caption()));
      break;
    case Kind::Image: {
      auto* image = static_cast<TImage*>(c);
      const std::string& bytes = image->Picture().Bytes();
      if (bytes != b.picture) {
        b.picture = bytes;
        QPixmap pixmap;
        pixmap.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
        static_cast<QLabel*>(w)->setScaledContents(image->Stretch());
        static_cast<QLabel*>(w)->setPixmap(pixmap);
      }
      break;
    }
    case Kind::Button:
      if (auto* button = static_cast<QPushButton*>(w); button->text() != Q(c->Caption())) button->setText(Q(c->Caption()));
      static_cast<QPushButton*>(w)->setDefault(static_cast<TButton*>(c)->Default());
      break;
    case Kind::SpeedButton: {
      auto* button = static_cast<QToolButton*>(w);
      auto* speed = static_cast<TSpeedButton*>(c);
      if (button->text() != Q(c->Caption())) button->setText(Q(c->Caption()));
      if (const std::string& glyph = speed->Glyph().Bytes(); glyph != b.picture) {
        b.picture = glyph;
        QPixmap pixmap;
        pixmap.loadFromData(reinterpret_cast<const uchar*>(glyph.data()), static_cast<uint>(glyph.size()));
        button->setIcon(QIcon(pixmap));
        button->setToolButtonStyle(pixmap.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon);
      }
      button->setCheckable(speed->GroupIndex() != 0 || speed->Down());
      if (button->isChecked() != speed->Down()) button->setChecked(speed->Down());
      break;
    }
    case Kind::LineEdit: {
      auto* edit = static_cast<QLineEdit*>(w);
      auto* model = static_cast<TCustomEdit*>(c);
      bool read_only = model->ReadOnly();
      if (auto* db = dynamic_cast<TDBEditControl<TCustomEdit>*>(c)) read_only = !db->CanModify();
      if (edit->isReadOnly() != read_only) edit->setReadOnly(read_only);
      // A read-only field of the default colour shows the window's colour, so
      // that it does not look as if it took typing.
      if (c->Color() == clDefault || c->Color() == clWindow) {
        QPalette palette = edit->palette();
        const QColor base = read_only ? palette.color(QPalette::Window) : QtColor(clWindow);
        if (palette.color(QPalette::Base) != base) {
          palette.setColor(QPalette::Base, base);
          edit->setPalette(palette);
        }
      }
      auto* plain = dynamic_cast<TEdit*>(c);
      QLineEdit::EchoMode echo = plain && plain->PasswordChar() ? QLineEdit::Password : QLineEdit::Normal;
      if (edit->echoMode() != echo) edit->setEchoMode(echo);
      if (model->MaxLength() > 0 && edit->maxLength() != model->MaxLength()) edit->setMaxLength(model->MaxLength());
      // The model's edit text, caret and selection; the widget's own signals
      // are quiet meanwhile, so only the person's clicks move the model's caret.
      QSignalBlocker quiet(edit);
      QString mask = model->Mask().Empty() ? QString() : Q(model->Mask().QtInputMask());
      if (edit->inputMask() != mask) edit->setInputMask(mask);
      QString text = Q(model->EditText());
      if (!mask.isEmpty()) text.replace(QChar(static_cast<char16_t>(model->Mask().Blank())), QChar(u' '));
      if (edit->text() != text && edit->displayText() != Q(model->EditText())) edit->setText(text);
      const int start = Utf16Index(model->EditText(), model->SelStart());
      const int end = Utf16Index(model->EditText(), model->SelStart() + model->SelLength());
      if (end > start) {
        if (edit->selectionStart() != start || edit->selectionEnd() != end) edit->setSelection(start, end - start);
      } else if (edit->hasSelectedText() || edit->cursorPosition() != start) {
        edit->deselect();
        edit->setCursorPosition(start);
      }
      break;
    }
    case Kind::Memo: {
      auto* memo = static_cast<QPlainTextEdit*>(w);
      auto* model = static_cast<TMemo*>(c);
      bool read_only = model->ReadOnly();
      if (auto* db = dynamic_cast<TDBEditControl<TMemo>*>(c)) read_only = !db->CanModify();
      if (memo->isReadOnly() != read_only) memo->setReadOnly(read_only);
      QString text = Q(model->Text());
      text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
      if (memo->toPlainText() != text) {
        memo->setPlainText(text);
        memo->moveCursor(QTextCursor::End);
      }
      break;
    }
    case Kind::CheckBox: {
      auto* box = static_cast<QCheckBox*>(w);
      auto* model = static_cast<TCheckBox*>(c);
      if (box->text() != Q(c->Caption())) box->setText(Q(c->Caption()));
      box->setTristate(model->AllowGrayed() || model->State() == cbGrayed);
      Qt::CheckState state = model->State() == cbChecked   ? Qt::Checked
                             : model->State() == cbGrayed ? Qt::PartiallyChecked
                                                          : Qt::Unchecked;
      if (box->checkState() != state) box->setCheckState(state);
      break;
    }
    case Kind::RadioButton: {
      auto* radio = static_cast<QRadioButton*>(w);
      if (radio->text() != Q(c->Caption())) radio->setText(Q(c->Caption()));
      bool checked = static_cast<TRadioButton*>(c)->Checked();
      if (radio->isChecked() != checked) radio->setChecked(checked);
      break;
    }
    case Kind::RadioGroup: {
      auto* group = static_cast<QGroupBox*>(w);
      auto* model = static_cast<TCustomRadioGroup*>(c);
      if (group->title() != Q(c->Caption())) group->setTitle(Q(c->Caption()));
      std::vector<std::string> items = ItemsOf(model->Items());
      if (items != b.items) {
        b.items = items;
        for (QAbstractButton* button : b.buttons) delete button;
        b.buttons.clear();
        auto* grid = static_cast<QGridLayout*>(group->layout());
        int columns = std::max(model->Columns(), 1);
        int per_column = (static_cast<int>(items.size()) + columns - 1) / columns;
        for (size_t i = 0; i < items.size(); ++i) {
          auto* radio = new QRadioButton(Q(items[i]), group);
          radio->setAutoExclusive(false);
          radio->setFocusPolicy(Qt::NoFocus);
          int index = static_cast<int>(i);
          QObject::connect(radio, &QRadioButton::clicked, radio, [this, model, index] {
            Act(model, [model, index] {
              if (model->CanFocus() && model->ParentForm() && model->ParentForm()->Visible())
                InvokeEvent(model, [model] { model->SetFocus(); });
              model->UserSelect(index);
            });
          });
          grid->addWidget(radio, index % std::max(per_column, 1), index / std::max(per_column, 1));
          b.buttons.push_back(radio);
        }
      }
      for (size_t i = 0; i < b.buttons.size(); ++i) {
        bool checked = static_cast<int>(i) == model->ItemIndex();
        if (b.buttons[i]->isChecked() != checked) b.buttons[i]->setChecked(checked);
      }
      break;
    }
    case Kind::ComboBox: {
      auto* combo = static_cast<QComboBox*>(w);
      auto* model = static_cast<TComboBox*>(c);
      if (std::vector<std::string> items = ItemsOf(model->Items()); items != b.items) {
        b.items = items;
        combo->clear();
        for (const std::string& item : items) combo->addItem(Q(item));
      }
      if (combo->currentIndex() != model->ItemIndex()) combo->setCurrentIndex(model->ItemIndex());
      if (combo->isEditable() && combo->currentText() != Q(model->Text()))
        combo->setEditText(Q(model->Text()));
      break;
    }
    case Kind::LookupCombo: {
      auto* combo = static_cast<QComboBox*>(w);
      auto* model = static_cast<TDBLookupComboBox*>(c);
      QString text = Q(model->Text());
      if (!combo->view()->isVisible() && (combo->count() != 1 || combo->itemText(0) != text)) {
        combo->clear();
        combo->addItem(text);
      }
      break;
    }
    case Kind::ListBox: {
      auto* list = static_cast<QListWidget*>(w);
      auto* model = static_cast<TListBox*>(c);
      if (std::vector<std::string> items = ItemsOf(model->Items()); items != b.items) {
        b.items = items;
        list->clear();
        for (const std::string& item : items) list->addItem(Q(item));
      }
      if (list->currentRow() != model->ItemIndex()) list->setCurrentRow(model->ItemIndex());
      break;
    }
    case Kind::PageControl: {
      auto* tabs = static_cast<QTabWidget*>(w);
      auto* pages = static_cast<TPageControl*>(c);
      for (int i = 0; i < pages->PageCount(); ++i) {
        TTabSheet* sheet = pages->Pages(i);
        Binding* sb = BindingOf(sheet);
        if (!sb || !sb->widget) continue;
        int at = tabs->indexOf(sb->widget);
        if (at < 0) continue;
        if (at != i && i < tabs->count()) tabs->tabBar()->moveTab(at, i), at = i;
        if (tabs->tabText(at) != Q(sheet->Caption())) tabs->setTabText(at, Q(sheet->Caption()));
        if (tabs->isTabVisible(at) != sheet->TabVisible()) tabs->setTabVisible(at, sheet->TabVisible());
        if (tabs->isTabEnabled(at) != sheet->Enabled()) tabs->setTabEnabled(at, sheet->Enabled());
      }
      if (TTabSheet* active = pages->ActivePage())
        if (Binding* ab = BindingOf(active); ab && ab->widget && tabs->currentWidget() != ab->widget)
          tabs->setCurrentWidget(ab->widget);
      break;
    }
    case Kind::TabSheet: break;
    case Kind::DBGrid:
    case Kind::CxGrid: SyncGrid(b); break;
    case Kind::Navigator: {
      auto* nav = static_cast<TDBNavigator*>(c);
      for (int i = 0; i < static_cast<int>(b.buttons.size()); ++i)
        b.buttons[i]->setVisible(nav->VisibleButtons().count(static_cast<TNavigateBtn>(i)) > 0);
      break;
    }
    case Kind::Container:
    case Kind::Bevel: break;
  }
}

void Renderer::SyncGrid(Binding& b) {
  auto* model = static_cast<GridModel*>(b.model);
  auto* table = static_cast<QTableView*>(b.inner.data());
  if (!model || !table) return;
  bool reset = model->Refresh();
  TDataSet* ds = model->DataSet();
  int column = 0;
  if (auto* grid = dynamic_cast<TDBGrid*>(b.control)) {
    if (reset)
      for (int s = 0; s < model->columnCount(); ++s) {
        int column = model->ColumnAt(s);
        if (column < 0) continue;
        // A field's display width counts characters; a width set on the column, pixels.
        int width = grid->Columns()[column]->Width();
        if (width <= 60) width = width * table->fontMetrics().averageCharWidth() + 12;
        QString title = model->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
        width = std::max(width, table->fontMetrics().horizontalAdvance(title) + 24);
        table->setColumnWidth(s, std::clamp(width, 40, 400));
      }
    column = std::max(model->SectionOf(grid->SelectedIndex()), 0);
  } else if (auto* cx = dynamic_cast<TcxGrid*>(b.control)) {
    TcxGridTableView* view = cx->FocusedView();
    if (view) {
      if (reset)
        for (int s = 0; s < model->columnCount(); ++s)
          if (TcxCustomGridColumn* col = model->CxColumnAt(s)) table->setColumnWidth(s, col->Width());
      if (view->FocusedColumn()) column = std::max(model->SectionOf(view->FocusedColumn()->Index()), 0);
      if (auto* bands = static_cast<BandHeader*>(b.bands.data())) {
        auto* banded = static_cast<TcxGridDBBandedTableView*>(view);
        bool shown = view->OptionsView().Header && banded->BandCount() > 0;
        if (bands->isHidden() == shown) bands->setVisible(shown);
        if (shown) bands->Refresh();
      }
      if (b.footer) {
        bool shown = view->OptionsView().Footer && !view->DataController().FooterSummaryItems().empty();
        if (b.footer->isVisible() != shown) b.footer->setVisible(shown);
        if (shown && model->TakeFooterDirty()) {
          QStringList parts;
          for (const auto& item : view->DataController().FooterSummaryItems())
            parts << Q((item->Column() ? item->Column()->Caption() + ": " : std::string()) + item->Text());
          static_cast<QLabel*>(b.footer.data())->setText(parts.join(QStringLiteral("    ")));
        }
      }
    }
  }
  if (ds && ds->RecNo() > 0) {
    int row = ds->RecNo() - 1;
    model->EnsureFetched(row);
    QModelIndex current = model->index(row, std::min(column, std::max(model->columnCount() - 1, 0)));
    if (current.isValid() && table->currentIndex() != current) {
      table->setCurrentIndex(current);
      table->scrollTo(current);
      model->headerDataChanged(Qt::Vertical, 0, model->rowCount() - 1);
    }
  }
}

// ---- Loops ----------------------------------------------------------------------------------

void Renderer::RunModal(TForm& form) {
  if (!WindowOf(&form)) FormVisibleChanged(form, true);
  QEventLoop loop;
  modal_loops_.push_back({&form, &loop, acting_});
  struct Pop {
    std::vector<ModalLoop>& loops;
    QEventLoop* loop;
    ~Pop() {
      loops.erase(std::remove_if(loops.begin(), loops.end(),
                                 [this](const ModalLoop& m) { return m.loop == loop; }),
                  loops.end());
    }
  } pop{modal_loops_, &loop};
  SyncAll();
  if (!form.ModalEnded()) loop.exec();
}

void Renderer::RunWhileFormsShown() {
  QEventLoop loop;
  QTimer check;
  QObject::connect(&check, &QTimer::timeout, &loop, [this, &loop] {
    bool any = false;
    for (auto& [form, window] : windows_) any = any || window->isVisible();
    if (!any) loop.quit();
  });
  check.start(100);
  loop.exec();
}

}  // namespace qtforms
