// The third party's pictures: the photo and the signature on the row (written
// by statements of their own), and the picture files of the tab "Fotos".
// A picture file shown is written under a generated name into the user's
// private folder, only when its content is a picture, handed to the
// desktop's opener (never run), and removed when the form goes.
#include <memory>
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/document_files.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid_common.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_dialogs.h"
#include "platform/rtl/desktop_opener.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/funcionario_fotos.h"
#include "registry/suppliers_staff/terceiro.h"

namespace {

// Pictures whose name ends in ".jpeg", ".jpg" or ".bmp", compared with case.
const char kSelectArquivos[] =
    "SELECT /*PRG # 4373*/ A.ID_FUNCIONARIO_ARQUIVO, A.ID_FUNCIONARIO, A.DESCRICAO, A.ARQUIVO, A.DATA_CRIACAO "
    "FROM KORVA_RH.FUNCIONARIO_ARQUIVO A WHERE A.ID_FUNCIONARIO = :ID_FUNCIONARIO "
    "AND (SUBSTR(A.DESCRICAO, LENGTH(A.DESCRICAO) - 4) = '.jpeg' "
    "OR SUBSTR(A.DESCRICAO, LENGTH(A.DESCRICAO) - 3) IN ('.jpg', '.bmp')) "
    "ORDER BY A.ID_FUNCIONARIO_ARQUIVO";

}  // namespace

void TF_Entidade2_Terceiro::CriaArquivos() {
  const TDeclaredDataSet arquivos = DeclaraArquivosPessoa(this, kSelectArquivos, "/*PRG # 4373*/");
  Q_Arquivo = arquivos.query;
  DS_Arquivo = arquivos.source;
  DS_Arquivo->OnDataChange = [this](TDataSource*, TField*) { MostraArquivo(); };
}

TArquivosTemporarios& TF_Entidade2_Terceiro::Temporarios() {
  if (!temporarios_) temporarios_ = std::make_unique<TArquivosTemporarios>();
  return *temporarios_;
}

Variant TF_Entidade2_Terceiro::CodigoFuncionario() const {
  if (qryFuncionario->IsEmpty() && qryFuncionario->State() != dsInsert) return Variant::Null();
  return qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->Value();
}

// ---- Photo and signature ----------------------------------------------------------------------

void TF_Entidade2_Terceiro::CarregaFoto() { CarregaFotoFuncionario(CodigoFuncionario(), imgFoto, DBImage1); }

void TF_Entidade2_Terceiro::imgFotoDblClick(TComponent*) {
  if (!Editavel()) return;
  if (EmEdicao(qryFuncionario) && !GravaTerceiro()) return;
  if (GravaFotoFuncionario(LogoFoto, CodigoFuncionario(), "/*PRG # 4373*/")) CarregaFoto();
}

void TF_Entidade2_Terceiro::DBImage1DblClick(TComponent*) {
  if (!Editavel()) return;
  if (!Preambulo()) return;
  GravaAssinaturaFuncionario(Assiantura, DBImage1, CodigoFuncionario(), "/*PRG # 4373*/", [this]() {
    if (!EmEdicao(qryFuncionario)) qryFuncionario->Edit();
  });
}

// ---- Picture files ----------------------------------------------------------------------------

void TF_Entidade2_Terceiro::AbreArquivos() {
  Q_Arquivo->Close();
  Q_Arquivo->ParamByName("ID_FUNCIONARIO")->SetValue(master_->CampoEntidade("CODIGO_ENTIDADE")->Value());
  Q_Arquivo->Open();
  MostraArquivo();
}

void TF_Entidade2_Terceiro::MostraArquivo() {
  if (!Q_Arquivo->Active() || Q_Arquivo->IsEmpty()) {
    imgFotos->Picture().Clear();
    return;
  }
  const std::string bytes = Q_Arquivo->FieldByName("ARQUIVO")->AsBlob();
  imgFotos->Picture().LoadFromBytes(bytes, TipoConteudo(bytes) == TTipoConteudo::Bmp ? "BMP" : "JPG");
}

void TF_Entidade2_Terceiro::B_AdicionaArquivoClick(TComponent*) {
  if (!B_AdicionaArquivo->Enabled() || !Editavel()) return;
  if (!Preambulo()) return;
  if (!EmEdicao(qryFuncionario)) qryFuncionario->Edit();
  if (!OPPicture->Execute()) return;
  if (Trim(OPPicture->FileName()).empty()) {
    MessageDlg(" Arquivo inválido! ", mtError, {mbOK});
    return;
  }
  try {
    if (!Q_Arquivo->Active()) AbreArquivos();
    Q_Arquivo->Insert();
    Q_Arquivo->FieldByName("DESCRICAO")->SetAsString(NomeSemPasta(OPPicture->FileName()));
    Q_Arquivo->FieldByName("ID_FUNCIONARIO")->SetValue(master_->CampoEntidade("CODIGO_ENTIDADE")->Value());
    Q_Arquivo->FieldByName("DATA_CRIACAO")->SetAsDateTime(DataHoraServidor());
    CarregaImagemCampo(Q_Arquivo, "ARQUIVO", OPPicture->FileName());
    Q_Arquivo->Post();
  } catch (const EAbort&) {
    throw;
  } catch (const std::exception&) {
    if (EmEdicao(Q_Arquivo)) Q_Arquivo->Cancel();
    MessageDlg("Erro ao Carregar Arquivo!", mtError, {mbOK});
  }
  AbreArquivos();
}

void TF_Entidade2_Terceiro::B_ExcluiArquivoClick(TComponent*) {
  if (!B_ExcluiArquivo->Enabled() || !Q_Arquivo->Active() || Q_Arquivo->IsEmpty() ||
      Q_Arquivo->FieldByName("ID_FUNCIONARIO_ARQUIVO")->IsNull())
    return;
  if (MessageDlg("Deseja excluir o arquivo?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  Q_Arquivo->Delete();
  AbreArquivos();
}

// The stored name is only the start of the copy's generated name: the copy
// goes nowhere but the private folder, and only a picture is written.
void TF_Entidade2_Terceiro::imgFotosDblClick(TComponent*) {
  if (!Q_Arquivo->Active() || Q_Arquivo->IsEmpty()) {
    MessageDlg("Não há foto a ser exbida, cadastre ao menos uma!", mtError, {mbOK});
    return;
  }
  const std::string bytes = Q_Arquivo->FieldByName("ARQUIVO")->AsBlob();
  const TTipoConteudo tipo = TipoConteudo(bytes);
  if (tipo != TTipoConteudo::Jpeg && tipo != TTipoConteudo::Bmp && tipo != TTipoConteudo::Png) {
    MessageDlg("Erro ao Carregar Arquivo!", mtError, {mbOK});
    return;
  }
  AbreArquivoNoDesktop(Temporarios().Grava("foto_" + Q_Arquivo->FieldByName("ID_FUNCIONARIO_ARQUIVO")->AsString(),
                                           Q_Arquivo->FieldByName("DESCRICAO")->AsString(), bytes));
}
