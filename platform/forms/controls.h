// The control tree of the headless forms: `TControl` (a component with a
// parent, position, texts and click), `TGraphicControl` (never takes focus)
// and `TWinControl` (holds child controls in creation and tab order, takes
// focus, receives keys). Forms, concrete controls and menus live elsewhere;
// nothing here draws: a renderer reads this model and feeds user actions back.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/forms/graphics.h"
#include "platform/forms/keys.h"
#include "platform/rtl/component.h"

class TWinControl;
class TForm;
class TControl;
class TPopupMenu;

using TNotifyEvent = std::function<void(TComponent* sender)>;
using TKeyEvent = std::function<void(TComponent* sender, WORD& key, TShiftState shift)>;
// Characters are Unicode code points; '\r' is Enter, 0x1B Esc, 0x08 backspace.
using TKeyPressEvent = std::function<void(TComponent* sender, char32_t& key)>;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = int;  // an or of TFontStyle

// A control's font; empty name and size 0 take the desktop's.
class TFont {
 public:
  TColor Color() const { return color_; }
  void SetColor(TColor v) { color_ = v; }
  int Size() const { return size_; }
  void SetSize(int v) { size_ = v; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& v) { name_ = v; }
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles v) { style_ = v; }
  bool operator==(const TFont&) const = default;

 private:
  TColor color_ = clDefault;
  int size_ = 0;
  std::string name_;
  TFontStyles style_ = 0;
};

// Whoever draws the forms (a window renderer) hears of forms shown and hidden
// and of controls going away, so that it never holds a freed control.
class TControlObserver {
 public:
  virtual ~TControlObserver() = default;
  virtual void FormVisibleChanged(TForm& form, bool visible) {}
  virtual void ControlDestroyed(TControl& control) {}
};
void AddControlObserver(TControlObserver* observer);
void RemoveControlObserver(TControlObserver* observer);

// A component whose texts the translation component may set by property name.
class ITranslatable {
 public:
  virtual ~ITranslatable() = default;
  // False when the component has no such property.
  virtual bool SetTranslatedProperty(const std::string& property, const std::string& value) = 0;
};

class TControl : public TComponent, public ITranslatable {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool v);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool v) { enabled_ = v; }
  // Visible and enabled here and in every parent up to the form.
  bool Showing() const;

  // Caption and Text are one text, as on the original platform.
  const std::string& Caption() const { return text_; }
  void SetCaption(const std::string& v) { SetText(v); }
  virtual std::string Text() const { return text_; }
  virtual void SetText(const std::string& v) { text_ = v; }

  const std::string& Hint() const { return hint_; }
  void SetHint(const std::string& v) { hint_ = v; }
  bool ShowHint() const { return show_hint_; }
  void SetShowHint(bool v) { show_hint_ = v; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { left_ = v; }
  void SetTop(int v) { top_ = v; }
  void SetWidth(int v) { width_ = v; }
  void SetHeight(int v) { height_ = v; }
  void SetBounds(int left, int top, int width, int height);
  TAlign Align() const { return align_; }
  void SetAlign(TAlign v) { align_ = v; }
  long Tag() const { return tag_; }
  void SetTag(long v) { tag_ = v; }
  TColor Color() const { return color_; }
  void SetColor(TColor v) { color_ = v; }
  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }
  TPopupMenu* PopupMenu() const { return popup_menu_; }
  void SetPopupMenu(TPopupMenu* menu) { popup_menu_ = menu; }

  // Runs OnClick through the application (see InvokeEvent). Called by code it
  // behaves as on the original platform: no check of Enabled.
  virtual void Click();
  // The user clicks the control: nothing when it is not Showing; focuses a
  // control that can take focus, then does what a click does to this kind of
  // control (a check box toggles). False when refused or when a handler failed.
  bool UserClick();

  // The form this control sits on (walking parents), or nullptr.
  TForm* ParentForm() const;

  bool SetTranslatedProperty(const std::string& property, const std::string& value) override;

  TNotifyEvent OnClick;

 protected:
  // What a mouse click does beyond focusing; default: Click().
  virtual void DoUserClick() { Click(); }

 private:
  friend class TWinControl;
  TWinControl* parent_ = nullptr;
  bool visible_ = true;
  bool enabled_ = true;
  std::string text_;
  std::string hint_;
  bool show_hint_ = false;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = alNone;
  long tag_ = 0;
  TColor color_ = clDefault;
  TFont font_;
  TPopupMenu* popup_menu_ = nullptr;
};

// A control without a window of its own: labels, speed buttons, images.
class TGraphicControl : public TControl {
 public:
  using TControl::TControl;
};

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  // Frees the child controls, as the original platform does, whoever owns them.
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(index); }

  // Position among the windowed siblings in tab order; setting moves it there.
  int TabOrder() const;
  void SetTabOrder(int order);
  bool TabStop() const { return tab_stop_; }
  void SetTabStop(bool v) { tab_stop_ = v; }

  // Showing on a form (the form itself need not be visible).
  virtual bool CanFocus() const;
  // Makes this the form's active control; the form must be visible
  // (EInvalidOperation otherwise, as on the original platform).
  void SetFocus();
  bool Focused() const;

  // Every windowed control inside, at any depth, in tab order.
  void GetTabOrderList(std::vector<TWinControl*>& list) const;
  // The next (or previous) control inside that can take focus, after `current`.
  TWinControl* FindNextControl(TWinControl* current, bool forward, bool check_tab_stop,
                               bool check_parent) const;

  // Whether the control handles this key itself, so the form must not treat it
  // as a dialog key (Enter, Esc, Tab). Memos want Enter when WantReturns.
  virtual bool WantsKey(WORD key) const { return false; }
  // Key and character defaults once the handlers let them through.
  virtual void KeyDownDefault(WORD& key, TShiftState shift) {}
  virtual void KeyPressDefault(char32_t& key) {}

  // Focus notifications from the form; run OnEnter / OnExit.
  virtual void DoEnter();
  virtual void DoExit();

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tab_list_;
  bool tab_stop_ = false;
};
