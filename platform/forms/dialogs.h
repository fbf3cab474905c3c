// The user-interface interface: every interaction with the user goes through
// one `UserInterface` (message dialogs and boxes, and the modal loop of a
// form), installed process-wide. Also the dialog vocabulary (dialog types,
// buttons, modal results, MB_/ID codes) and MessageDlg / ShowMessage.
// Implementations: scripted_ui.h for tests, terminal_ui.h for the host.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class TForm;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp
};

class TMsgDlgButtons {
 public:
  TMsgDlgButtons() = default;
  TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> buttons) {
    for (TMsgDlgBtn b : buttons) bits_ |= 1u << b;
  }
  TMsgDlgButtons(TMsgDlgBtn b) : bits_(1u << b) {}
  bool Contains(TMsgDlgBtn b) const { return (bits_ & (1u << b)) != 0; }
  void Include(TMsgDlgBtn b) { bits_ |= 1u << b; }
  bool Empty() const { return bits_ == 0; }
  bool operator==(const TMsgDlgButtons&) const = default;

 private:
  unsigned bits_ = 0;
};

inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;
inline constexpr TModalResult mrAbort = 3;
inline constexpr TModalResult mrRetry = 4;
inline constexpr TModalResult mrIgnore = 5;
inline constexpr TModalResult mrYes = 6;
inline constexpr TModalResult mrNo = 7;
inline constexpr TModalResult mrAll = 8;
inline constexpr TModalResult mrNoToAll = 9;
inline constexpr TModalResult mrYesToAll = 10;

// The modal result a button answers with; its caption in Portuguese.
TModalResult ButtonResult(TMsgDlgBtn b);
std::string ButtonCaption(TMsgDlgBtn b);
// Default title of a dialog type ("Aviso", "Erro", "Informação", "Confirmação").
std::string DialogTypeTitle(TMsgDlgType t);

// Windows-style message boxes: button sets, icons, default button, results.
inline constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_ABORTRETRYIGNORE = 0x2,
                          MB_YESNOCANCEL = 0x3, MB_YESNO = 0x4, MB_RETRYCANCEL = 0x5;
inline constexpr unsigned MB_ICONERROR = 0x10, MB_ICONHAND = 0x10, MB_ICONSTOP = 0x10,
                          MB_ICONQUESTION = 0x20, MB_ICONWARNING = 0x30,
                          MB_ICONEXCLAMATION = 0x30, MB_ICONINFORMATION = 0x40,
                          MB_ICONASTERISK = 0x40;
inline constexpr unsigned MB_DEFBUTTON1 = 0x0, MB_DEFBUTTON2 = 0x100, MB_DEFBUTTON3 = 0x200;
inline constexpr int IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5,
                     IDYES = 6, IDNO = 7;

// Which routine asked: tests tell a MessageDlg from a message box by it.
enum class DialogKind { MessageDlg, MessageBox, ShowMessage, ShowException };

struct MessageRequest {
  DialogKind kind = DialogKind::MessageDlg;
  std::string text;
  std::string title;
  TMsgDlgType type = mtCustom;
  TMsgDlgButtons buttons;
  TMsgDlgBtn default_button = mbOK;
  TMsgDlgBtn cancel_button = mbOK;  // what Esc or closing the dialog answers
  int help_context = 0;
};

// The printer dialogs. The setup dialog ("Imprimir") of the dot-matrix printer
// component: the user edits the request in place; OK answers true.
enum class PrintPageRange { All, Current, List };
enum class PrintPageParity { All, Odd, Even };

struct PrinterSetupRequest {
  std::string caption = "Imprimir";
  std::vector<std::string> printers;  // the printers offered (may be empty)
  std::string printer;                // the printer chosen
  bool preview = false;               // the preview check box
  int copies = 1;
  PrintPageRange range = PrintPageRange::All;
  std::string page_list;              // pages when range is List, e.g. "1,3-5"
  PrintPageParity parity = PrintPageParity::All;
  bool collate = true;                // copies by whole report (1,2,1,2) or by page (1,1,2,2)
  bool reverse = false;               // last page first
  int current_page = 1;               // informational: the report's page at the call
  int page_count = 1;                 // informational: pages placed so far
};

// The preview window of a finished report, shown modally.
struct PrintPreviewRequest {
  std::string title;
  std::string pdf_path;               // the rendered preview
  std::vector<std::string> pages;     // each page as text, lines joined by '\n'
  bool print_button_enabled = true;
};

// The system's print dialog (TPrintDialog.Execute); OK answers true.
struct PrintDialogRequest {
  std::string caption = "Imprimir";
  std::string printer;
  int copies = 1;
  bool collate = false;
  bool print_range_pages = false;     // false: all pages
  int from_page = 0, to_page = 0, min_page = 0, max_page = 0;
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // Shows a message dialog and returns the modal result of the button chosen.
  virtual int ShowMessageDialog(const MessageRequest& request) = 0;
  // The modal loop of `form`, already shown: acts on it until its modal loop
  // ends (form.ModalEnded()); ShowModal then reads the result from the form.
  virtual void RunModal(TForm& form) = 0;
  // The printer dialogs. An interface that does not offer them refuses
  // (EInvalidOperation), as the refusing interface does for every dialog.
  virtual bool ShowPrinterSetup(PrinterSetupRequest& request);
  // True when the user pressed the print button (callers honour it only when
  // the button was enabled).
  virtual bool ShowPrintPreview(const PrintPreviewRequest& request);
  virtual bool ShowPrintDialog(PrintDialogRequest& request);
  // A report was rendered for preview as the PDF file `pdf_path`. The
  // default prints the path on the standard output.
  virtual void ShowReportPreview(const std::string& pdf_path, const std::string& title);
  // Lets the person work with the forms shown modelessly until they are all
  // closed. Interfaces without windows return at once.
  virtual void RunModelessForms() {}
};

// The installed interface; when none is installed a refusing one answers
// (every dialog and modal form raises EInvalidOperation: nobody can answer).
void SetUserInterface(UserInterface* ui);
UserInterface* GetUserInterface();

// Installs an interface for the life of the guard, restoring the previous one.
class TUserInterfaceScope {
 public:
  explicit TUserInterfaceScope(UserInterface* ui) : previous_(GetUserInterface()) {
    SetUserInterface(ui);
  }
  ~TUserInterfaceScope() { SetUserInterface(previous_); }
  TUserInterfaceScope(const TUserInterfaceScope&) = delete;
  TUserInterfaceScope& operator=(const TUserInterfaceScope&) = delete;

 private:
  UserInterface* previous_;
};

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
               int help_context = 0);
// As MessageDlg, with the default button chosen by the caller.
int MessageDlgDef(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons,
                  TMsgDlgBtn default_button, int help_context = 0);
void ShowMessage(const std::string& text);
// Builds and shows a Windows-style message box (used by TApplication::MessageBox).
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags);
