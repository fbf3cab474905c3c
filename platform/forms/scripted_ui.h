// A user interface driven by a script, for tests: queued answers for message
// dialogs, queued scripts that act on modal forms, and a log of everything
// shown. Anything unexpected (a dialog with no answer queued, an answer the
// dialog does not offer, a modal form with no script, a script that leaves its
// form open) is recorded and raised as EUserInterfaceScriptError.
// Also the small helpers scripts use to find, click and type into controls.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_dialogs.h"
#include "platform/forms/forms.h"

class ScriptedUserInterface : public UserInterface, public OpenDialogProvider {
 public:
  using ModalScript = std::function<void(TForm& form)>;

  struct ShownDialog {
    MessageRequest request;
    int answer = mrNone;
  };

  // Answers the next dialog with `answer` (a modal result / ID* value).
  void ExpectDialog(int answer);
  // As above, and the dialog's text must contain `text_part`.
  void ExpectDialog(const std::string& text_part, int answer);
  // Runs `script` on the next modal form (whose name must be `form_name` when given).
  void ExpectModal(ModalScript script);
  void ExpectModal(const std::string& form_name, ModalScript script);

  int ShowMessageDialog(const MessageRequest& request) override;
  void RunModal(TForm& form) override;

  // Printer dialogs: queued answers, taken in order; with none queued each
  // dialog answers its default (false: Cancel, or no print from the preview).
  // `edit` acts as the user on the dialog's fields before OK.
  using SetupEdit = std::function<void(PrinterSetupRequest& request)>;
  using PrintDialogEdit = std::function<void(PrintDialogRequest& request)>;
  void ExpectPrinterSetup(bool ok, SetupEdit edit = {});
  void ExpectPrintPreview(bool press_print);
  void ExpectPrintDialog(bool ok, PrintDialogEdit edit = {});
  void SetPrinterDialogDefaults(bool setup_ok, bool preview_print, bool print_dialog_ok);
  bool ShowPrinterSetup(PrinterSetupRequest& request) override;
  bool ShowPrintPreview(const PrintPreviewRequest& request) override;
  bool ShowPrintDialog(PrintDialogRequest& request) override;
  // What the printer dialogs were shown with (setup and print dialog: as the
  // user left them).
  const std::vector<PrinterSetupRequest>& PrinterSetups() const { return printer_setups_; }
  const std::vector<PrintPreviewRequest>& PrintPreviews() const { return print_previews_; }
  const std::vector<PrintDialogRequest>& PrintDialogs() const { return print_dialogs_; }
  void ClearPrintLog();

  // The open-file dialog: the next one chooses `file_name` (an empty name:
  // the user cancels). A dialog with nothing queued is a script error.
  void ExpectOpenDialog(const std::string& file_name);
  bool ShowOpenDialog(OpenDialogRequest& request) override;
  const std::vector<OpenDialogRequest>& OpenDialogs() const { return open_dialogs_; }

  const std::vector<ShownDialog>& Dialogs() const { return dialogs_; }
  const std::vector<std::string>& ModalForms() const { return modal_forms_; }
  const std::vector<std::string>& Failures() const { return failures_; }
  int PendingAnswers() const { return static_cast<int>(answers_.size()); }
  int PendingScripts() const { return static_cast<int>(scripts_.size()); }
  void ClearLog();

  // Report previews shown (a PDF file written for the user), in order.
  struct ShownReportPreview {
    std::string pdf_path;
    std::string title;
  };
  void ShowReportPreview(const std::string& pdf_path, const std::string& title) override {
    report_previews_.push_back({pdf_path, title});
  }
  const std::vector<ShownReportPreview>& ReportPreviews() const { return report_previews_; }

 private:
  std::vector<ShownReportPreview> report_previews_;
  [[noreturn]] void Fail(const std::string& message);

  struct Answer {
    std::string text_part;
    int answer;
  };
  struct Script {
    std::string form_name;
    ModalScript script;
  };
  std::deque<Answer> answers_;
  std::deque<Script> scripts_;
  std::vector<ShownDialog> dialogs_;
  std::vector<std::string> modal_forms_;
  std::vector<std::string> failures_;

  struct SetupAnswer {
    bool ok;
    SetupEdit edit;
  };
  struct PrintDialogAnswer {
    bool ok;
    PrintDialogEdit edit;
  };
  std::deque<SetupAnswer> setup_answers_;
  std::deque<bool> preview_answers_;
  std::deque<PrintDialogAnswer> print_dialog_answers_;
  bool default_setup_ok_ = false, default_preview_print_ = false,
       default_print_dialog_ok_ = false;
  std::vector<PrinterSetupRequest> printer_setups_;
  std::vector<PrintPreviewRequest> print_previews_;
  std::vector<PrintDialogRequest> print_dialogs_;
  std::deque<std::string> open_answers_;
  std::vector<OpenDialogRequest> open_dialogs_;
};

// The component named `name` owned by `root`, of type T; a script error otherwise.
template <class T>
T& FindControl(TComponent& root, const std::string& name) {
  TComponent* c = root.FindComponent(name);
  if (!c) throw EUserInterfaceScriptError("Componente '" + name + "' não encontrado em '" +
                                          root.Name() + "'");
  T* typed = dynamic_cast<T*>(c);
  if (!typed) throw EUserInterfaceScriptError("Componente '" + name + "' não é do tipo esperado");
  return *typed;
}

// The user clicks the control or menu item `name` of `form`; a script error
// when it is disabled or hidden.
void ClickOn(TForm& form, const std::string& name);
// The user moves into `name` (as with Tab, so AutoSelect selects the text)
// and types `text` there.
void TypeInto(TForm& form, const std::string& name, const std::string& text);
