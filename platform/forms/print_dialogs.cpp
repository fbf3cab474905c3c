// The printer dialogs of the user-interface interface: what an interface that
// does not offer them answers. Like the refusing interface, it raises rather
// than guess an answer. The dialogs themselves belong to each interface
// (scripted_ui, terminal_ui); the printer component lives in platform/print.
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"

bool UserInterface::ShowPrinterSetup(PrinterSetupRequest& request) {
  throw EInvalidOperation("Nenhuma interface com o usuário para o diálogo: " + request.caption);
}

bool UserInterface::ShowPrintPreview(const PrintPreviewRequest& request) {
  throw EInvalidOperation("Nenhuma interface com o usuário para a visualização: " +
                          request.title);
}

bool UserInterface::ShowPrintDialog(PrintDialogRequest& request) {
  throw EInvalidOperation("Nenhuma interface com o usuário para o diálogo: " + request.caption);
}
