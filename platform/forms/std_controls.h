// The standard controls of the headless forms: containers (TPanel,
// TRowPanel, TGroupBox, TToolBar, TStatusBar), decoration (TLabel, TBevel, TImage),
// buttons (TButton, TBitBtn, TSpeedButton), edits (TCustomEdit: TEdit, TMemo),
// choices (TCheckBox, TRadioButton, TCustomRadioGroup: TRadioGroup, TComboBox).
// Each keeps its state and reacts to typed keys and clicks; data-aware
// controls, grids and page controls come on top of these, elsewhere.
#pragma once

#include <string>

#include "platform/forms/controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/edit_controls.h"
#include "platform/rtl/classes.h"

// ---- Containers --------------------------------------------------------------
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner) : TWinControl(owner) {}
  TBevelCut BevelOuter() const { return bevel_outer_; }
  void SetBevelOuter(TBevelCut v) { bevel_outer_ = v; }
  TBevelCut BevelInner() const { return bevel_inner_; }
  void SetBevelInner(TBevelCut v) { bevel_inner_ = v; }

 private:
  TBevelCut bevel_outer_ = bvRaised;
  TBevelCut bevel_inner_ = bvNone;
};

// A row of controls (labels beside their edits) that the renderers lay side
// by side in their order, each row of a parent under the one before. Its
// children need no bounds; a row whose children are all hidden takes no room.
class TRowPanel : public TPanel {
 public:
  explicit TRowPanel(TComponent* owner) : TPanel(owner) { SetBevelOuter(bvNone); }
};

class TGroupBox : public TWinControl {
 public:
  explicit TGroupBox(TComponent* owner) : TWinControl(owner) {}
};

class TToolBar : public TWinControl {
 public:
  explicit TToolBar(TComponent* owner) : TWinControl(owner) {}
  bool Flat() const { return flat_; }
  void SetFlat(bool v) { flat_ = v; }
  bool ShowCaptions() const { return show_captions_; }
  void SetShowCaptions(bool v) { show_captions_ = v; }

 private:
  bool flat_ = false;
  bool show_captions_ = false;
};

class TStatusBar : public TWinControl {
 public:
  explicit TStatusBar(TComponent* owner) : TWinControl(owner) {}
  bool SimplePanel() const { return simple_panel_; }
  void SetSimplePanel(bool v) { simple_panel_ = v; }
  const std::string& SimpleText() const { return simple_text_; }
  void SetSimpleText(const std::string& v) { simple_text_ = v; }
  TStringList& Panels() { return panels_; }  // one line per panel's text

 private:
  bool simple_panel_ = false;
  std::string simple_text_;
  TStringList panels_;
};

// ---- Decoration ----------------------------------------------------------------
class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner) : TGraphicControl(owner) {}
  TWinControl* FocusControl() const { return focus_control_; }
  void SetFocusControl(TWinControl* v) { focus_control_ = v; }

 private:
  TWinControl* focus_control_ = nullptr;
};

enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* owner) : TGraphicControl(owner) {}
  TBevelShape Shape() const { return shape_; }
  void SetShape(TBevelShape v) { shape_ = v; }
  TBevelStyle Style() const { return style_; }
  void SetStyle(TBevelStyle v) { style_ = v; }

 private:
  TBevelShape shape_ = bsBox;
  TBevelStyle style_ = bsLowered;
};

// A picture held as a file name or as its bytes; nothing decodes it here.
class TPicture {
 public:
  void LoadFromFile(const std::string& file_name);  // reads the bytes; EFOpenError style failure
  void LoadFromBytes(std::string bytes, std::string format = {});
  void Clear();
  bool Empty() const { return bytes_.empty(); }
  const std::string& FileName() const { return file_name_; }
  const std::string& Bytes() const { return bytes_; }
  const std::string& Format() const { return format_; }  // "BMP", "JPG", ...

 private:
  std::string file_name_;
  std::string bytes_;
  std::string format_;
};

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* owner) : TGraphicControl(owner) {}
  TPicture& Picture() { return picture_; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool v) { stretch_ = v; }
  bool Center() const { return center_; }
  void SetCenter(bool v) { center_ = v; }

 private:
  TPicture picture_;
  bool stretch_ = false;
  bool center_ = false;
};

// ---- Buttons ---------------------------------------------------------------------
// Click() sets the form's ModalResult to the button's (when not mrNone) first.
class TButton : public TWinControl {
 public:
  explicit TButton(TComponent* owner);
  bool Default() const { return default_; }
  void SetDefault(bool v) { default_ = v; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool v) { cancel_ = v; }
  TModalResult ModalResult() const { return modal_result_; }
  void SetModalResult(TModalResult v) { modal_result_ = v; }
  void Click() override;

 private:
  bool default_ = false;
  bool cancel_ = false;
  TModalResult modal_result_ = mrNone;
};

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry,
                   bkIgnore, bkAll };

class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* owner) : TButton(owner) {}
  TBitBtnKind Kind() const { return kind_; }
  // A kind other than bkCustom sets the caption and modal result it stands for.
  void SetKind(TBitBtnKind v);
  TPicture& Glyph() { return glyph_; }

 private:
  TBitBtnKind kind_ = bkCustom;
  TPicture glyph_;
};

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* owner) : TGraphicControl(owner) {}
  bool Flat() const { return flat_; }
  void SetFlat(bool v) { flat_ = v; }
  // Buttons of one GroupIndex (> 0) in one parent stay down one at a time.
  bool Down() const { return down_; }
  void SetDown(bool v);
  int GroupIndex() const { return group_index_; }
  void SetGroupIndex(int v) { group_index_ = v; }
  bool AllowAllUp() const { return allow_all_up_; }
  void SetAllowAllUp(bool v) { allow_all_up_ = v; }
  TPicture& Glyph() { return glyph_; }

 protected:
  void DoUserClick() override;

 private:
  bool flat_ = false;
  bool down_ = false;
  int group_index_ = 0;
  bool allow_all_up_ = false;
  TPicture glyph_;
};
