// A binder per kind of control: it builds the control's widget, wires the
// person's input on it to the model's user actions, and re-reads the model
// into it. `BinderOf` finds a control's binder in one table (binder_table.cpp),
// the most derived kinds first; the renderer itself knows no control kind.
#pragma once

#include <QWidget>

#include "platform/forms/application.h"
#include "platform/forms/controls.h"
#include "platform/forms/forms.h"
#include "platform/qtforms/renderer.h"

namespace qtforms {

// What a press of the left button on the control does in the model, before
// the widget handles it.
enum class PressAction {
  None,
  Click,  // the model's click (edits: the caret moves where the person clicked)
  Focus,  // the control takes the model's focus, as on the desktop
};

class Binder {
 public:
  virtual ~Binder() = default;

  // Builds the widget of `b` under `parent` (b.widget, and b.client, b.inner
  // and the kind's own parts where it has them), wired to the model.
  virtual void Create(Renderer& renderer, Binding& b, QWidget* parent) const = 0;
  // Re-reads what the model shows of this kind into the widget; what every
  // control shows (visibility, look, hint, bounds) the renderer reads itself.
  virtual void Sync(Renderer& renderer, Binding& b) const {}
  // The control goes: the widget lets go of what it reads from the control
  // now, as the widget itself is only deleted when the event loop next runs.
  virtual void Release(Binding& b) const {}

  // Child controls: whether the kind holds any, the widget theirs are built
  // in, and a child's widget put in place or taken away.
  virtual bool HoldsChildren(const Binding& b) const { return b.client != nullptr; }
  virtual QWidget* ChildParent(const Binding& b) const { return b.client; }
  virtual void AddChild(Binding& b, Binding& child) const;
  virtual void RemoveChild(Binding& b, Binding& child) const;

  // The widget that takes the focus, the one the colour and font go on, and
  // the one that stands for the control to those who ask for it.
  virtual QWidget* FocusWidget(const Binding& b) const { return b.inner ? b.inner : b.widget; }
  virtual QWidget* LookWidget(const Binding& b) const { return b.inner ? b.inner : b.widget; }
  virtual QWidget* ShownWidget(const Binding& b) const { return b.widget; }

  // A text field: the control's colour is the field's, not the frame's.
  virtual bool IsField() const { return false; }
  // A windowed control: a click gives its widget the focus.
  virtual bool TakesFocus() const { return true; }
  // The widget shows and hides with the control (a tab sheet's tab does not).
  virtual bool FollowsVisible() const { return true; }
  virtual PressAction OnPress() const { return PressAction::None; }
};

const Binder& BinderOf(const TControl* control);

// The widget's click is the control's click in the model.
template <class W>
void ClickIsUserClick(Renderer& renderer, W* widget, TControl* c) {
  Renderer* self = &renderer;
  QObject::connect(widget, &W::clicked, widget, [self, c] { self->Act(c, [c] { c->UserClick(); }); });
}

// The binders, one per kind; the table orders them.
const Binder& ContainerBinder();
const Binder& ToolBarBinder();
const Binder& RowPanelBinder();
const Binder& PanelBinder();
const Binder& GroupBoxBinder();
const Binder& StatusBarBinder();
const Binder& PageControlBinder();
const Binder& TabSheetBinder();
const Binder& LabelBinder();
const Binder& BevelBinder();
const Binder& ImageBinder();
const Binder& ButtonBinder();
const Binder& SpeedButtonBinder();
const Binder& NavigatorBinder();
const Binder& LineEditBinder();
const Binder& MemoBinder();
const Binder& CheckBoxBinder();
const Binder& RadioButtonBinder();
const Binder& RadioGroupBinder();
const Binder& ComboBoxBinder();
const Binder& LookupComboBinder();
const Binder& ListBoxBinder();
const Binder& DBGridBinder();
const Binder& CxGridBinder();

}  // namespace qtforms
