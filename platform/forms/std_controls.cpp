// Pictures, buttons and speed buttons.
#include "platform/forms/std_controls.h"

#include <fstream>
#include <iterator>

#include "platform/forms/forms.h"
#include "platform/rtl/sysutils.h"

// Holds the behaviour of pictures, push buttons and grouped speed buttons. A picture stores raw
// bytes with a format name and doesn't decode them. A button passes its modal result to its form
// when clicked, and TBitBtn's kind presets that result along with the caption. Speed buttons with
// the same non-zero group index under one parent release each other when one goes down.
void TPicture::LoadFromFile(const std::string& file_name) {
  std::ifstream in(file_name, std::ios::binary);
  if (!in) throw Exception("Não foi possível abrir o arquivo " + file_name);
  bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  file_name_ = file_name;
  std::string ext = ExtractFileExt(file_name);
  // ExtractFileExt keeps the dot, so substr(1) drops it: "foto.jpg" gives "JPG". A name without an
  // extension leaves the format empty.
  format_ = ext.empty() ? std::string() : UpperCase(ext.substr(1));
}

void TPicture::LoadFromBytes(std::string bytes, std::string format) {
  bytes_ = std::move(bytes);
  format_ = std::move(format);
  // These bytes didn't come from a file, so a name left from an earlier load would be misleading.
  file_name_.clear();
}

void TPicture::Clear() {
  bytes_.clear();
  format_.clear();
  file_name_.clear();
}

TButton::TButton(TComponent* owner) : TWinControl(owner) { SetTabStop(true); }

void TButton::Click() {
  // Set before the base Click so that a click handler can still replace the form's result.
  if (modal_result_ != mrNone)
    if (TForm* form = ParentForm()) form->SetModalResult(modal_result_);
  TWinControl::Click();
}

void TBitBtn::SetKind(TBitBtnKind v) {
  kind_ = v;
  struct KindInfo {
    const char* caption;
    TModalResult result;
  };
  // Indexed by the kind's value, so the rows must stay in the order of TBitBtnKind: bkYes is 4 and
  // picks "&Sim" with mrYes.
  static const KindInfo kinds[] = {
      {"", mrNone},          {"OK", mrOk},           {"Cancelar", mrCancel},
      {"A&juda", mrNone},    {"&Sim", mrYes},        {"&Não", mrNo},
      {"&Fechar", mrNone},   {"Abortar", mrAbort},   {"&Repetir", mrRetry},
      {"&Ignorar", mrIgnore}, {"&Todos", mrAll},
  };
  // A custom kind keeps the caption and modal result the button already has.
  if (v == bkCustom) return;
  SetCaption(kinds[v].caption);
  SetModalResult(kinds[v].result);
  if (v == bkOK || v == bkYes) SetDefault(true);
  if (v == bkCancel || v == bkNo) SetCancel(true);
}

void TSpeedButton::SetDown(bool v) {
  if (group_index_ == 0) {
    down_ = v;  // a lone speed button stays up, as on the original, unless set
    return;
  }
  if (v == down_) return;
  if (!v) {
    if (!allow_all_up_) return;  // the group keeps one button down
    down_ = false;
    return;
  }
  down_ = true;
  // The others' down_ is written directly because SetDown(false) would refuse to release a button
  // whose group doesn't allow all up.
  if (TWinControl* parent = Parent())
    for (int i = 0; i < parent->ControlCount(); ++i)
      if (auto* other = dynamic_cast<TSpeedButton*>(parent->Controls(i));
          other && other != this && other->group_index_ == group_index_)
        other->down_ = false;
}

void TSpeedButton::DoUserClick() {
  // A click releases a pressed button only when all may be up; otherwise it presses it or leaves
  // it down. The state changes before Click, so the handler sees the new one.
  if (group_index_ != 0) SetDown(allow_all_up_ && down_ ? false : true);
  Click();
}
