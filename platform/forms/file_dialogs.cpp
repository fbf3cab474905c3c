// The open-file dialog through the installed interface, when it offers one;
// the others refuse, as they do for dialogs nobody can answer.
#include "platform/forms/file_dialogs.h"

#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"

bool TOpenDialog::Execute() {
  auto* provider = dynamic_cast<OpenDialogProvider*>(GetUserInterface());
  if (!provider)
    throw EInvalidOperation("Nenhuma interface com o usuário para o diálogo: " +
                            (title_.empty() ? std::string("Abrir") : title_));
  OpenDialogRequest request{title_, filter_, file_name_};
  if (!provider->ShowOpenDialog(request)) return false;
  file_name_ = request.file_name;
  return true;
}
