// The input box form, built on each call and freed after it.
#include "platform/forms/input_box.h"

#include <memory>

#include "platform/forms/edit_controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/std_controls.h"

namespace {

// Asks the user for one line of text in a modal dialog and hands the answer back. InputQuery
// builds the form, fills its edit with the caller's text, runs it modally and copies the text out
// only when the result is mrOk. InputBox wraps that and turns any other result into the default.
// The buttons end the dialog through their modal results, so they need no click handlers.
class TInputBoxForm : public TForm {
 public:
  explicit TInputBoxForm(const std::string& caption) : TForm(nullptr) {
    SetName("InputBoxForm");
    SetCaption(caption);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    Prompt = Child<TLabel>("Prompt");
    Edit = Child<TEdit>("Edit");
    OKButton = Child<TButton>("OKButton");
    OKButton->SetCaption("OK");
    OKButton->SetModalResult(mrOk);
    OKButton->SetDefault(true);
    CancelButton = Child<TButton>("CancelButton");
    CancelButton->SetCaption("Cancelar");
    CancelButton->SetModalResult(mrCancel);
    CancelButton->SetCancel(true);
  }

  TLabel* Prompt;
  TEdit* Edit;
  TButton* OKButton;
  TButton* CancelButton;

 private:
  template <class T>
  T* Child(const std::string& name) {
    // The form is both owner and parent, so the raw pointers above are not deleted here.
    T* c = new T(this);
    c->SetName(name);
    c->SetParent(this);
    return c;
  }
};

}  // namespace

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  std::unique_ptr<TInputBoxForm> form(new TInputBoxForm(caption));
  // Called by hand once the constructor has finished; BeforeDestruction is its counterpart, run
  // before the unique_ptr frees the form.
  form->AfterConstruction();
  form->Prompt->SetCaption(prompt);
  form->Edit->SetText(value);
  form->Edit->SelectAll();
  form->SetActiveControl(nullptr);
  bool ok = form->ShowModal() == mrOk;
  // The text must be read while the form still exists.
  if (ok) value = form->Edit->Text();
  form->BeforeDestruction();
  return ok;
}

std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& default_value) {
  std::string value = default_value;
  return InputQuery(caption, prompt, value) ? value : default_value;
}
