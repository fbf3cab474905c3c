// The photo and signature of a person's row.
#include "registry/suppliers_staff/funcionario_fotos.h"

#include "core/dbhelpers/document_files.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"
#include "registry/entities/consulta.h"

// Reads and writes the image columns of one KORVA_RH.FUNCIONARIO row, found by CODIGO_FUNCIONARIO,
// and declares the data set over the files kept for a person. Loading fetches photo and signature
// in one query and fills each image only when the caller passed one and the column holds
// something. The two stores send the picked file as a blob in an UPDATE of their own and return
// true only once it has run. `tag` goes into the SQL as plain text, so it has to be a comment the
// database accepts in that place.
void CarregaFotoFuncionario(const Variant& codigo_funcionario, TImage* foto, TImage* assinatura) {
  if (codigo_funcionario.IsNull()) return;
  auto q = ConsultaCadastro("SELECT FOTO, NOME_ARQUIVO_FOTO, ASSINATURA FROM KORVA_RH.FUNCIONARIO "
                            "WHERE CODIGO_FUNCIONARIO = :CHAVE");
  q->ParamByName("CHAVE")->SetValue(codigo_funcionario);
  q->Open();
  if (q->IsEmpty()) return;
  if (foto && !q->FieldByName("FOTO")->IsNull()) {
    const bool bmp = UpperCase(q->FieldByName("NOME_ARQUIVO_FOTO")->AsString()).find("BMP") != std::string::npos;
    foto->Picture().LoadFromBytes(q->FieldByName("FOTO")->AsBlob(), bmp ? "BMP" : "JPG");
  }
  if (assinatura && !q->FieldByName("ASSINATURA")->IsNull())
    assinatura->Picture().LoadFromBytes(q->FieldByName("ASSINATURA")->AsBlob(), "BMP");
}

bool GravaFotoFuncionario(TOpenDialog* dialogo, const Variant& codigo_funcionario, const std::string& tag) {
  if (!dialogo->Execute()) return false;
  const std::string nome = NomeSemPasta(dialogo->FileName());
  // The limit counts characters and not bytes: "ação.jpg" is 8 code points although it takes 10
  // bytes in UTF-8.
  if (StringToCodePoints(nome).size() > 30) {
    MessageDlg("O nome do arquivo não pode ter mais que trinta caracteres!", mtInformation, {mbOK});
    return false;
  }
  // The file is read before the statement is built, so a file that cannot be read leaves the row
  // untouched.
  const std::string bytes = LeArquivoEscolhido(dialogo->FileName());
  auto u = ConsultaCadastro("UPDATE " + tag + " KORVA_RH.FUNCIONARIO SET FOTO = :FOTO, "
                            "NOME_ARQUIVO_FOTO = :NOME WHERE CODIGO_FUNCIONARIO = :CODIGO");
  u->ParamByName("FOTO")->SetAsBlob(bytes);
  u->ParamByName("NOME")->SetAsString(nome);
  u->ParamByName("CODIGO")->SetValue(codigo_funcionario);
  u->ExecSQL();
  return true;
}

bool GravaAssinaturaFuncionario(TOpenDialog* dialogo, TImage* imagem, const Variant& codigo_funcionario,
                                const std::string& tag, const std::function<void()>& antes) {
  if (!dialogo->Execute()) return false;
  const std::string arquivo = dialogo->FileName();
  const size_t ponto = arquivo.rfind('.');
  // The extension starts at the last dot, so "ficha.v2.bmp" gives ".bmp". A name without a dot
  // gives an empty extension and is refused, as is a mixed case such as ".Bmp".
  const std::string ext = ponto == std::string::npos ? "" : arquivo.substr(ponto);
  if (ext != ".bmp" && ext != ".BMP") {
    MessageDlg(" Arquivo Bitmap(bmp) inválido! ", mtError, {mbOK});
    return false;
  }
  const std::string bytes = LeArquivoEscolhido(arquivo);
  // Called only after a file was picked, accepted and read, so a cancelled dialog or a wrong
  // extension does not put the caller's row into edit.
  if (antes) antes();
  imagem->Picture().LoadFromBytes(bytes, "BMP");
  auto u = ConsultaCadastro("UPDATE " + tag + " KORVA_RH.FUNCIONARIO SET ASSINATURA = :ASSINATURA "
                            "WHERE CODIGO_FUNCIONARIO = :CODIGO");
  u->ParamByName("ASSINATURA")->SetAsBlob(bytes);
  u->ParamByName("CODIGO")->SetValue(codigo_funcionario);
  u->ExecSQL();
  return true;
}

TDeclaredDataSet DeclaraArquivosPessoa(TComponent* form, const std::string& select, const std::string& tag) {
  // Only insert and delete statements are declared: a stored file is added or removed, not changed
  // in place. The delete finds the row by the OLD_ value of its key.
  const TDeclaredDataSet arquivos = DeclareDataSet(
      form, {.query_name = "Q_Arquivo",
             .update_name = "Upd_Arquivo",
             .source_name = "DS_Arquivo",
             .select = select,
             .write = {.insert = "INSERT " + tag + " INTO KORVA_RH.FUNCIONARIO_ARQUIVO (ID_FUNCIONARIO_ARQUIVO, "
                                 "ID_FUNCIONARIO, DESCRICAO, ARQUIVO, DATA_CRIACAO) VALUES (:ID_FUNCIONARIO_ARQUIVO, "
                                 ":ID_FUNCIONARIO, :DESCRICAO, :ARQUIVO, :DATA_CRIACAO)",
                       .remove = "DELETE " + tag + " FROM KORVA_RH.FUNCIONARIO_ARQUIVO "
                                 "WHERE ID_FUNCIONARIO_ARQUIVO = :OLD_ID_FUNCIONARIO_ARQUIVO"},
             .key_sequence = "KORVA_RH.SQ_FUNCIONARIO_ARQUIVO",
             .key = "ID_FUNCIONARIO_ARQUIVO",
             .write_each_change = true});
  arquivos.source->SetAutoEdit(false);
  return arquivos;
}
