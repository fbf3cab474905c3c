// `TForm`: a top-level window of the headless model: show, modal loop,
// close protocol (OnCloseQuery / OnClose / close actions), release, focus and
// tab order, and keyboard delivery (shortcuts, dialog keys, key preview,
// the active control). The modal loop itself is run by the installed
// UserInterface; concrete controls are in std_controls.h, menus in menus.h.
//
// Creation: construct, then AfterConstruction() runs OnCreate once. Use
// Application()->CreateForm(ref) or NewForm<T>(owner, ...), which do both;
// Show and ShowModal call it too when it has not run yet. OnDestroy runs in
// BeforeDestruction(): from Free(), from a derived destructor that calls it
// first, or at the latest in ~TForm.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"

class TMainMenu;
class TApplication;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TPosition {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
  poDesktopCenter, poMainFormCenter, poOwnerFormCenter
};
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TComponent* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TComponent* sender, bool& can_close)>;

class TForm : public TWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  void AfterConstruction();  // OnCreate, once; an exception goes to HandleException
  void BeforeDestruction();  // OnDestroy, once
  void Free();               // BeforeDestruction, then delete

  TFormBorderStyle BorderStyle() const { return border_style_; }
  void SetBorderStyle(TFormBorderStyle v) { border_style_ = v; }
  TPosition Position() const { return position_; }
  void SetPosition(TPosition v) { position_ = v; }
  TWindowState WindowState() const { return window_state_; }
  void SetWindowState(TWindowState v) { window_state_ = v; }
  bool KeyPreview() const { return key_preview_; }
  void SetKeyPreview(bool v) { key_preview_ = v; }
  TMainMenu* Menu() const;  // set explicitly, else the first main menu the form owns
  void SetMenu(TMainMenu* menu) { menu_ = menu; }

  // Setting runs OnExit of the old and OnEnter of the new control while the
  // form is visible. A control that cannot take focus raises EInvalidOperation.
  TWinControl* ActiveControl() const { return active_control_; }
  void SetActiveControl(TWinControl* control);
  void FocusControl(TWinControl* control);  // visible form only

  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult v) { modal_result_ = v; }
  bool Modal() const { return modal_; }
  bool ModalEnded() const { return modal_ended_; }

  void SetVisible(bool v) override;
  void Show();
  int ShowModal();
  // Modal: sets ModalResult to mrCancel when it is mrNone; the loop then asks
  // CloseQuery and OnClose. Modeless: CloseQuery, OnClose, then the action.
  void Close();
  bool CloseQuery();
  // The form is freed once the current event has finished.
  void Release();

  // Ends the modal loop when ModalResult is set and the close protocol agrees
  // (otherwise ModalResult goes back to mrNone). Returns ModalEnded().
  bool CheckModalEnd();
  // The innermost form in a modal loop on this thread, or nullptr.
  static TForm* CurrentModalForm();

  // User actions: the keyboard and the title-bar close button. Each runs as
  // one outermost event (exceptions go to the application's handler).
  void PressKey(WORD key, TShiftState shift = {});
  void PressChar(char32_t ch);
  void TypeText(const std::string& text);  // PressChar for each character
  void UserClose();

  bool SelectNext(TWinControl* current, bool forward, bool check_tab_stop);
  void SelectFirst();
  // Fires the item of the menus that serve `target` (its pop-up menus and its
  // parents', then the form's main menu) bound to `shortcut`; true when fired.
  bool IsShortCut(TWinControl* target, TShortCut shortcut);

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 private:
  friend class TControl;
  friend class TApplication;
  void ControlGone(TControl* control);
  void DeliverKey(WORD& key, TShiftState shift);
  void DeliverChar(char32_t& ch);
  bool DialogKey(WORD key, TShiftState shift, TWinControl* target);

  TFormBorderStyle border_style_ = bsSizeable;
  TPosition position_ = poDesigned;
  TWindowState window_state_ = wsNormal;
  bool key_preview_ = false;
  TMainMenu* menu_ = nullptr;
  TWinControl* active_control_ = nullptr;
  TModalResult modal_result_ = mrNone;
  bool modal_ = false;
  bool modal_ended_ = false;
  bool checking_modal_end_ = false;
  bool created_ = false;
  bool destroy_done_ = false;
  TApplication* released_by_ = nullptr;
};

// Creates a form of class T (constructor: owner first) and runs its OnCreate.
template <class T, class... Args>
T* NewForm(TComponent* owner, Args&&... args) {
  T* form = new T(owner, std::forward<Args>(args)...);
  form->AfterConstruction();
  return form;
}
