// The window user interface: the forms of the headless model shown as Qt 6
// Widgets windows. Every form shown (Show or ShowModal) while the interface
// is alive becomes a window built from its control tree; the model stays the
// single source: widgets show it (re-read after every user action and a few
// times a second), and what the person types or clicks goes back to the model
// as its user actions (keys through the form, clicks, choices), so events and
// rules are the model's own. Message dialogs, the input box, printer dialogs
// and previews are windows too, and the desktop's clipboard backs Clipboard().
// This header needs no Qt: only the programs that show windows link it.
#pragma once

#include <memory>
#include <string>

#include "platform/forms/dialogs.h"
#include "platform/forms/file_dialogs.h"

class TForm;
class TControl;

namespace qtforms {
class Renderer;
}

class QtUserInterface : public UserInterface, public OpenDialogProvider {
 public:
  // Starts Qt's application object when none runs (with the platform of
  // QT_QPA_PLATFORM, the display otherwise).
  QtUserInterface();
  ~QtUserInterface() override;
  QtUserInterface(const QtUserInterface&) = delete;
  QtUserInterface& operator=(const QtUserInterface&) = delete;

  int ShowMessageDialog(const MessageRequest& request) override;
  void RunModal(TForm& form) override;
  bool ShowPrinterSetup(PrinterSetupRequest& request) override;
  bool ShowPrintPreview(const PrintPreviewRequest& request) override;
  bool ShowPrintDialog(PrintDialogRequest& request) override;
  bool ShowOpenDialog(OpenDialogRequest& request) override;
  void ShowReportPreview(const std::string& pdf_path, const std::string& title) override;

  // Runs the windows until no form is left on screen.
  void RunModelessForms() override;

  // For tests and tools: the window of a form shown (nullptr when none), the
  // widget of a control (a QWidget*, as void* to keep Qt out of this header),
  // re-reading the model now, and a picture of the form's window as PNG.
  void* WindowOf(const TForm& form) const;
  void* WidgetOf(const TControl& control) const;
  void Sync();
  bool SaveImage(const TForm& form, const std::string& png_path) const;

 private:
  std::unique_ptr<qtforms::Renderer> renderer_;
};

// True when windows can be shown: a display (DISPLAY, WAYLAND_DISPLAY) or a
// Qt platform chosen (QT_QPA_PLATFORM) in the environment.
bool WindowsAvailable();
