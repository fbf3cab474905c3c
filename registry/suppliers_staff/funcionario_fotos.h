// The photo and the signature of a person's row of KORVA_RH.FUNCIONARIO
// (third party or employee): read from the row, and stored by statements of
// their own from a file the user picks, apart from the row's edit.
#pragma once

#include <functional>

#include "core/forms/declared_data_set.h"
#include "platform/forms/file_dialogs.h"
#include "platform/forms/std_controls.h"
#include "platform/rtl/variant.h"

// Shows the row's stored photo in `foto` (a name holding "BMP" in any case
// is read as a bitmap, any other as JPEG) and its signature in `assinatura`;
// what is not stored leaves the image as it was.
void CarregaFotoFuncionario(const Variant& codigo_funcionario, TImage* foto, TImage* assinatura);
// The photo picked in `dialogo` stored on the row; a name (without folder)
// of more than 30 characters is refused (information) before anything is
// written. False when nothing was stored.
bool GravaFotoFuncionario(TOpenDialog* dialogo, const Variant& codigo_funcionario, const std::string& tag);
// The signature picked in `dialogo` (".bmp" or ".BMP" only, else an error)
// shown in `imagem` and stored on the row; `antes` runs before it is stored
// (the row put into edit). False when nothing was stored.
bool GravaAssinaturaFuncionario(TOpenDialog* dialogo, TImage* imagem, const Variant& codigo_funcionario,
                                const std::string& tag, const std::function<void()>& antes);

// The files of a person (KORVA_RH.FUNCIONARIO_ARQUIVO, keyed by the party's
// code) read by `select`, declared as `Q_Arquivo` over `DS_Arquivo` (no
// automatic edit): a new file draws its key, each change is written at once.
TDeclaredDataSet DeclaraArquivosPessoa(TComponent* form, const std::string& select, const std::string& tag);
