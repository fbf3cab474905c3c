// The supplier kind form: the supplier record (defaults of a new supplier,
// lookups and exit checks, the checks before post), the PIX key, the
// receiving models, its save and the close. The controls are in
// entidade2_fornecedor_controles.cpp, the lists in entidade2_fornecedor_listas.cpp.
#include "registry/suppliers_staff/entidade2_fornecedor.h"

#include <functional>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid_common.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/input_box.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/relacao_tipo.h"

namespace {

// Runs the supplier form of one party: it loads the row, fills a new one with defaults, turns
// typed codes into descriptions and writes the row back. The constructor builds data, lists and
// controls, wires the events and then opens qryFornecedor, the record the methods share. While
// editing, exit handlers fill display fields; on saving, GravaFornecedor copies the party's data
// in, and the checks before post turn codes into stored ids or refuse. The members carregando_ and
// tipo_chave_ tell a loaded PIX key type from one the user picks.
const char kTag[] = "/*PRG # 4371*/";

// The stored columns, as the insert writes them (CODIGO_EMPENHO is read only).
const char* const kColunas[] = {
    "ID_ENTIDADE", "TIPO_PESSOA", "CGC", "INSCRICAO_ESTADUAL", "RAZAO_SOCIAL", "NOME_FANTASIA", "CEP", "ENDERECO",
    "NUMERO", "BAIRRO", "CIDADE", "UF", "CAIXA_POSTAL", "E_MAIL", "FONE", "FAX", "CBO", "ID_TIPO_FORNECEDOR",
    "CODIGO_FORNECEDOR", "CGC_MATRIZ", "NOME_VENDEDOR", "CODIGO_BANCO", "CODIGO_AGENCIA",
    "CONTA_CORRENTE_FORNECEDOR", "TIPO_FORNECEDOR", "SITUACAO", "TIPO_CONTA", "PRECO_JUSTO", "QUALIDADE",
    "PONTUALIDADE", "ATENDIMENTO", "INDICE_DESEMPENHO", "CHEQUE_DEVOLVIDO", "CHEQUE_ROUBADO", "PROTESTO",
    "ACAO_JUDICIAL", "PONTUALIDADE_PAGTOS", "BALANCO_ATUAL", "BALANCO_ULTIMO", "BALANCO_PENULTIMO",
    "CODIGO_CONTA_CONTABIL", "DIGITO_AGENCIA", "DIGITO_CONTA_CORRENTE", "ID_HISTORICO", "ID_LAYOUT_ORDEM_COMPRA",
    "FORMA_ENVIO_COTACAO", "ORGAO_EMISSOR_RG", "NUMERO_INSCRICAO_INSS", "SUJEITO_RETENCAO_IVA",
    "SUJEITO_PRAZO_FIXO_VECTO", "PREVIDENCIA_SOBRE_RECEITA_BRU", "FORMA_LANCAMENTO", "SIF",
    "LIMINAR_EXCLUIR_ICMS_BASE_PIS", "TIPO_CHAVE", "CHAVE_PIX", "FORMA_CALCULO_DIFAL", "ORGAO_SANITARIO",
    "FORMA_RECEPCAO_PROD_MAT", "NATUREZA_ESTABELECIMENTO", "ID_LAYOUT_ARQUIVO_EXP_REC",
    "ID_LAYOUT_ETIQUETA_TERCEIROS"};

// The receiving rule's text for its stored code.
const char kTextoRecepcao[] =
    "DECODE(F.FORMA_RECEPCAO_PROD_MAT, "
    "0, 'Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo', "
    "1, 'Recepcionar pela Etiqueta do Fornecedor usando dados do codbar', "
    "2, 'Recepcionar com Etiqueta Própria e completar dados', "
    "3, 'Recepcionar com Etiqueta Própria manualmente', "
    "4, 'Gerar Etiquetas Automaticamente usando dados do arquivo', 'Sem Regra Definida')";

// Outer joins keep the supplier's row when it has no bank, account, history, layout or type; with
// inner joins such a supplier would look absent and GaranteRegistro would start an insert for it.
// Joined columns such as CONTA and CODIGO_HISTORICO are working fields: they are not in kColunas,
// and the checks before post translate them into the stored ids. A supplier of type P with a SIF
// but no inspection body is shown with 'SIF'.
const std::string kSelectFornecedor =
    std::string("SELECT /*PRG # 4371*/ F.ID_ENTIDADE, F.TIPO_PESSOA, F.CGC, F.INSCRICAO_ESTADUAL, F.RAZAO_SOCIAL, "
                "F.NOME_FANTASIA, F.CEP, F.ENDERECO, F.NUMERO, F.BAIRRO, F.CIDADE, F.UF, F.CAIXA_POSTAL, F.E_MAIL, "
                "F.FONE, F.FAX, F.CBO, F.ID_TIPO_FORNECEDOR, F.CODIGO_FORNECEDOR, F.CGC_MATRIZ, F.NOME_VENDEDOR, "
                "F.CODIGO_BANCO, F.CODIGO_AGENCIA, F.CONTA_CORRENTE_FORNECEDOR, F.TIPO_FORNECEDOR, F.SITUACAO, "
                "F.TIPO_CONTA, F.PRECO_JUSTO, F.QUALIDADE, F.PONTUALIDADE, F.ATENDIMENTO, F.INDICE_DESEMPENHO, "
                "F.CHEQUE_DEVOLVIDO, F.CHEQUE_ROUBADO, F.PROTESTO, F.ACAO_JUDICIAL, F.PONTUALIDADE_PAGTOS, "
                "F.BALANCO_ATUAL, F.BALANCO_ULTIMO, F.BALANCO_PENULTIMO, F.CODIGO_CONTA_CONTABIL, "
                "F.DIGITO_AGENCIA, F.DIGITO_CONTA_CORRENTE, F.ID_HISTORICO, F.CODIGO_EMPENHO, "
                "F.ID_LAYOUT_ORDEM_COMPRA, F.FORMA_ENVIO_COTACAO, F.ORGAO_EMISSOR_RG, F.NUMERO_INSCRICAO_INSS, "
                "F.SUJEITO_RETENCAO_IVA, F.SUJEITO_PRAZO_FIXO_VECTO, F.PREVIDENCIA_SOBRE_RECEITA_BRU, "
                "F.FORMA_LANCAMENTO, F.SIF, F.LIMINAR_EXCLUIR_ICMS_BASE_PIS, F.TIPO_CHAVE, F.CHAVE_PIX, "
                "F.FORMA_CALCULO_DIFAL, "
                "NVL(F.ORGAO_SANITARIO, CASE WHEN F.TIPO_FORNECEDOR = 'P' AND F.SIF IS NOT NULL THEN 'SIF' END) "
                "ORGAO_SANITARIO, F.FORMA_RECEPCAO_PROD_MAT, ") +
    kTextoRecepcao +
    " DESC_FORMA_RECEPCAO_PROD_MAT, F.NATUREZA_ESTABELECIMENTO, F.ID_LAYOUT_ARQUIVO_EXP_REC, "
    "F.ID_LAYOUT_ETIQUETA_TERCEIROS, C.CONTA, C.DESCRICAO DESCRICAO_CONTA, H.CODIGO_HISTORICO, "
    "H.DESCRICAO DESCRICAO_HISTORICO, L.DESCRICAO LAYOUT_ORDEM_COMPRA, T.CODIGO_TIPO_FORNECEDOR, T.DESCRICAO, "
    "B.NOME DESCRICAO_BANCO, A.DESCRICAO DESCRICAO_MODELO_ARQUIVO, E.DESCRICAO DESCRICAO_MODELO_ETIQUETA "
    "FROM KORVA_MAT.FORNECEDOR F, KORVA_FIS.CONTA_CONTABIL C, KORVA_FIS.HISTORICO H, "
    "KORVA_MAT.LAYOUT_ORDEM_COMPRA L, KORVA_MAT.TIPO_FORNECEDOR T, KORVA_FIN.BANCO B, "
    "KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC A, KORVA_VEN.LAYOUT_ETIQUETA_TERCEIROS E "
    "WHERE C.CODIGO_CONTA_CONTABIL(+) = F.CODIGO_CONTA_CONTABIL AND H.ID_HISTORICO(+) = F.ID_HISTORICO "
    "AND L.ID_LAYOUT_ORDEM_COMPRA(+) = F.ID_LAYOUT_ORDEM_COMPRA "
    "AND T.ID_TIPO_FORNECEDOR(+) = F.ID_TIPO_FORNECEDOR "
    "AND B.CODIGO_BANCO(+) = F.CODIGO_BANCO "
    "AND A.ID_LAYOUT_ARQUIVO_EXP_REC(+) = F.ID_LAYOUT_ARQUIVO_EXP_REC "
    "AND E.ID_LAYOUT_ETIQUETA_TERCEIROS(+) = F.ID_LAYOUT_ETIQUETA_TERCEIROS "
    "AND F.ID_ENTIDADE = :ID_ENTIDADE";

// The accounts a supplier may have: active, of the last level, released for
// suppliers, of the company `:EMPRESA` (or of its group, or of none). The
// company's own account comes first, so an account of another company that
// carries the same number is never taken.
const char kContasDaEmpresa[] =
    "FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CONTA "
    "AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 "
    "AND (C.CODIGO_EMPRESA IS NULL OR C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN "
    "(SELECT FI.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL FI WHERE FI.CODIGO_EMPRESA_FILIAL = :EMPRESA)) ";
// Ranks the company's own account 0, one of its group 1 and one of no company 2; the callers read
// the first row alone. The account code as last key keeps the choice stable when two accounts
// share a rank.
const char kOrdemDaEmpresa[] =
    "ORDER BY CASE WHEN C.CODIGO_EMPRESA = :EMPRESA THEN 0 WHEN C.CODIGO_EMPRESA IS NULL THEN 2 ELSE 1 END, "
    "C.CODIGO_CONTA_CONTABIL";

// A value made of spaces counts as empty too, so the required-field checks cannot be passed with
// blanks.
bool Vazio(const TField* f) { return f->IsNull() || Trim(f->AsString()).empty(); }

// Runs a one-value lookup whose SQL must name its parameter :CHAVE. No row gives Null, and callers
// write that straight into a description or id field, which empties it.
Variant Valor(const std::string& sql, const Variant& chave) {
  auto q = ConsultaCadastro(sql);
  q->ParamByName("CHAVE")->SetValue(chave);
  q->Open();
  return q->IsEmpty() ? Variant::Null() : q->Fields(0)->Value();
}

// Null and blank text read as 0, so an unset configuration value or flag behaves like one that is
// switched off.
int64_t Inteiro(const Variant& v) { return v.IsNull() || Trim(v.AsString()).empty() ? 0 : v.AsInteger(); }

}  // namespace

// The order matters. LigaEventos dereferences the controls and dsFornecedor, so data and controls
// must exist by then, and it runs before the query opens so that dsFornecedorDataChange is in
// place for the loaded record. The inspection bodies are also listed before Open, so the combo has
// its entries when the record's value arrives.
TF_Entidade2_Fornecedor::TF_Entidade2_Fornecedor(TComponent* owner, TMestreEntidade* master)
    : TF_Entidade2_FormularioTipo(owner, master, TTipo::Fornecedor, kTag) {
  SetName("F_Entidade2_Fornecedor");
  SetCaption("Fornecedor");
  // Within a 1024x768 screen.
  SetWidth(1000);
  SetHeight(700);
  MASK_CNPJ = VarToStr(PegaConfiguracao("MASCARA_CNPJ"));
  CriaDados();
  CriaListas();
  CriaControles();
  CriaControlesListas();
  LigaEventos();
  // The sanitary inspection bodies to choose from.
  auto orgaos = ConsultaCadastro("SELECT CODIGO FROM KORVA_MAT.V_ORGAO_SANITARIO ORDER BY CODIGO");
  orgaos->Open();
  for (; !orgaos->Eof(); orgaos->Next()) DBLkCB_Orgao_Sanitario->Items().Add(orgaos->Fields(0)->AsString());
  qryFornecedor->ParamByName("ID_ENTIDADE")->SetValue(master_->CampoEntidade("ID_ENTIDADE")->Value());
  // rdgTipoChavePixClick reads this flag: a click event raised while the record loads must not
  // empty the stored PIX key.
  carregando_ = true;
  qryFornecedor->Open();
  carregando_ = false;
  if (!MASK_CNPJ.empty()) qryFornecedor->FieldByName("CGC_MATRIZ")->SetEditMask(MASK_CNPJ);
  // The middle 0 of these masks keeps the punctuation out of the stored value: 123.45678.90-1 is
  // kept as 12345678901, and 1234-56 as 123456.
  qryFornecedor->FieldByName("NUMERO_INSCRICAO_INSS")->SetEditMask("999.99999.99-9;0;_");
  qryFornecedor->FieldByName("CBO")->SetEditMask("9999-99;0;_");
  AbreListas();
  PageControl1->SetActivePage(tsInformacoes);
}

// The exception for FORMA_CALCULO_DIFAL writes 'U' when the field is null, the same value a new
// supplier starts with, so an existing row with a null there gets 'U' at its next save. The two
// handlers named here supply the defaults after an insert and the checks before a post.
void TF_Entidade2_Fornecedor::CriaDados() {
  const TDeclaredDataSet fornecedor = DeclareDataSet(
      this, {.query_name = "qryFornecedor",
             .update_name = "usqlFornecedor",
             .source_name = "dsFornecedor",
             .select = kSelectFornecedor,
             .write = TableWriteStatements("KORVA_MAT.FORNECEDOR", kColunas, "ID_ENTIDADE", kTag,
                                           {{"FORMA_CALCULO_DIFAL", "NVL(:FORMA_CALCULO_DIFAL, 'U')"}}),
             .key = "ID_ENTIDADE",
             .parent = master_->FonteEntidade()->DataSet(),
             .parent_key = "ID_ENTIDADE",
             .after_insert = DataSetHandler(this, &TF_Entidade2_Fornecedor::qryFornecedorAfterInsert),
             .before_post = DataSetHandler(this, &TF_Entidade2_Fornecedor::qryFornecedorBeforePost)});
  qryFornecedor = fornecedor.query;
  dsFornecedor = fornecedor.source;
  qryFornecedor->OnUpdateError = std::bind_front(&TF_Entidade2_Fornecedor::RegistroUpdateError, this);
}

// The handlers hold a plain pointer to this form, so nothing may raise these events once the form
// is destroyed.
void TF_Entidade2_Fornecedor::LigaEventos() {
  using F = TF_Entidade2_Fornecedor;
  OnShow = std::bind_front(&F::FormShow, this);
  OnCloseQuery = std::bind_front(&F::FormCloseQuery, this);
  B_Grava->OnClick = std::bind_front(&F::B_GravaClick, this);
  b_bloquear->OnClick = std::bind_front(&F::b_bloquearClick, this);
  dbeBanco->OnExit = std::bind_front(&F::dbeBancoExit, this);
  DBEdit26->OnExit = std::bind_front(&F::DBEdit26Exit, this);
  DBEdit31->OnExit = std::bind_front(&F::DBEdit31Exit, this);
  dbeContaContabil->OnExit = std::bind_front(&F::dbeContaContabilExit, this);
  DBEdit3->OnExit = std::bind_front(&F::DBEdit3Exit, this);
  memChavePix->OnExit = std::bind_front(&F::memChavePixExit, this);
  rdgTipoChavePix->OnClick = std::bind_front(&F::rdgTipoChavePixClick, this);
  cxDBRadioGroup7->OnClick = std::bind_front(&F::cxDBRadioGroup7Click, this);
  DBLkpCb_FormaRecepProdMat->OnChange = std::bind_front(&F::DBLkpCb_FormaRecepProdMatChange, this);
  DBE_RecModeloArquivoFornecedor->OnExit = std::bind_front(&F::DBE_RecModeloArquivoExit, this);
  DBE_RecModeloEtiquetaFornecedor->OnExit = std::bind_front(&F::DBE_RecModeloEtiquetaExit, this);
  sbPesquisaBanco->OnClick = std::bind_front(&F::sbPesquisaBancoClick, this);
  b_layout->OnClick = std::bind_front(&F::b_layoutClick, this);
  b_Tipo->OnClick = std::bind_front(&F::b_TipoClick, this);
  sbPesquisaContaContabil->OnClick = std::bind_front(&F::sbPesquisaContaContabilClick, this);
  PesquisaHistorico->OnClick = std::bind_front(&F::PesquisaHistoricoClick, this);
  dsFornecedor->OnDataChange = std::bind_front(&F::dsFornecedorDataChange, this);
  PageControl1->OnChange = std::bind_front(&F::PageControl1Change, this);
}

// Null for a closed query and for a party without a supplier row. During an insert the row being
// built is read, so the code can still be null until GravaFornecedor sets it.
Variant TF_Entidade2_Fornecedor::CodigoFornecedor() const {
  if (!qryFornecedor->Active() || (qryFornecedor->IsEmpty() && qryFornecedor->State() != dsInsert))
    return Variant::Null();
  return qryFornecedor->FieldByName("CODIGO_FORNECEDOR")->Value();
}

// ---- A new supplier ---------------------------------------------------------------------------

void TF_Entidade2_Fornecedor::qryFornecedorAfterInsert() {
  TDataSet* q = qryFornecedor;
  struct Padrao {
    const char* campo;
    Variant valor;
  };
  // These values go in right after the insert starts, so whatever the user or GravaFornecedor
  // writes later replaces them.
  const Padrao padroes[] = {
      {"TIPO_FORNECEDOR", Variant("M")},   {"SITUACAO", Variant("A")},         {"TIPO_CONTA", Variant(1.0)},
      {"BALANCO_ATUAL", Variant("B")},     {"BALANCO_ULTIMO", Variant("B")},   {"BALANCO_PENULTIMO", Variant("B")},
      {"PRECO_JUSTO", Variant(0.0)},       {"QUALIDADE", Variant(0.0)},        {"PONTUALIDADE", Variant(0.0)},
      {"ATENDIMENTO", Variant(0.0)},       {"FORMA_ENVIO_COTACAO", Variant("W")},
      {"FORMA_CALCULO_DIFAL", Variant("U")}};
  for (const Padrao& p : padroes) q->FieldByName(p.campo)->SetValue(p.valor);
  // The default account of the configuration, when it names one.
  const Variant padrao = PegaConfiguracao("CONTA_CONTABIL_DEFAULT_FORNEC");
  // A configured code that no longer exists in the account table leaves the account empty, with no
  // message.
  if (!padrao.IsNull()) {
    auto conta = ConsultaCadastro("SELECT CODIGO_CONTA_CONTABIL, CONTA, DESCRICAO FROM KORVA_FIS.CONTA_CONTABIL "
                                  "WHERE CODIGO_CONTA_CONTABIL = :CHAVE");
    conta->ParamByName("CHAVE")->SetValue(padrao);
    conta->Open();
    if (!conta->IsEmpty()) {
      q->FieldByName("CODIGO_CONTA_CONTABIL")->SetValue(conta->FieldByName("CODIGO_CONTA_CONTABIL")->Value());
      // The number is needed as well as the id: VerificaContaContabil finds the id again from
      // CONTA before the post, and an empty CONTA would clear the id set above.
      q->FieldByName("CONTA")->SetValue(conta->FieldByName("CONTA")->Value());
      q->FieldByName("DESCRICAO_CONTA")->SetValue(conta->FieldByName("DESCRICAO")->Value());
    }
  }
  // The flag is 1 when CODIGO_PAIS_EMPRESA is 5860 and 0 otherwise; a missing setting reads as 0
  // and so gives 0 as well.
  q->FieldByName("SUJEITO_RETENCAO_IVA")->SetValue(Variant(Inteiro(PegaConfiguracao("CODIGO_PAIS_EMPRESA")) == 5860 ? 1.0 : 0.0));
  // FORMA_LANCAMENTO 'B' asks for neither bank nor PIX data in VerificaFormaPagamento, so a new
  // supplier left at the defaults passes that check.
  const Padrao fiscais[] = {{"SUJEITO_PRAZO_FIXO_VECTO", Variant(0.0)},
                            {"PREVIDENCIA_SOBRE_RECEITA_BRU", Variant(0.0)},
                            {"FORMA_LANCAMENTO", Variant("B")},
                            {"LIMINAR_EXCLUIR_ICMS_BASE_PIS", Variant(0.0)},
                            {"NATUREZA_ESTABELECIMENTO", Variant(0.0)}};
  for (const Padrao& p : fiscais) q->FieldByName(p.campo)->SetValue(p.valor);
}

// A party without a supplier row: its first change starts the row.
void TF_Entidade2_Fornecedor::GaranteRegistro() {
  // A record already in edit or insert is left alone, so values typed so far are kept. Callers can
  // therefore call this before each write without testing the state.
  if (EmEdicao(qryFornecedor)) return;
  if (qryFornecedor->IsEmpty())
    qryFornecedor->Insert();
  else
    qryFornecedor->Edit();
}

// ---- Lookups and exits ------------------------------------------------------------------------

void TF_Entidade2_Fornecedor::Pesquisa(TDBEdit* edit, const std::string& campo, const std::string& sql,
                                       int resultado, void (TF_Entidade2_Fornecedor::*saida)(TComponent*)) {
  // Common path of the search buttons; a form that cannot be edited does not even open the search.
  if (!Editavel()) return;
  // The resultado argument tells the search which column to return: callers pass 2 where the code
  // is the second column and 1 for the account, whose number comes first.
  const Variant valor = F_PesquisaGlobal2->Open(sql, resultado, 1, 1, pgWordSearch);
  // A search closed without a choice ends here, before GaranteRegistro, so it does not start a
  // supplier row or put the record into edit.
  if (valor.IsNull() || valor.AsString().empty()) return;
  GaranteRegistro();
  // The chosen code is written as if typed, then the field's exit handler fills the description.
  // That handler does nothing outside edit mode, which is why GaranteRegistro has to come first.
  qryFornecedor->FieldByName(campo)->SetValue(valor);
  (this->*saida)(edit);
}

void TF_Entidade2_Fornecedor::sbPesquisaBancoClick(TComponent*) {
  Pesquisa(dbeBanco, "CODIGO_BANCO",
           "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO ORDER BY NOME", 2,
           &TF_Entidade2_Fornecedor::dbeBancoExit);
}

void TF_Entidade2_Fornecedor::b_layoutClick(TComponent*) {
  Pesquisa(DBEdit26, "ID_LAYOUT_ORDEM_COMPRA",
           "SELECT DESCRICAO \"Descrição\", ID_LAYOUT_ORDEM_COMPRA \"Código\" FROM KORVA_MAT.LAYOUT_ORDEM_COMPRA "
           "ORDER BY DESCRICAO",
           2, &TF_Entidade2_Fornecedor::DBEdit26Exit);
}

// Puts the type's code, not its id, into the record; VerificaTipoFornecedor finds
// ID_TIPO_FORNECEDOR from it before the post.
void TF_Entidade2_Fornecedor::b_TipoClick(TComponent*) {
  Pesquisa(DBEdit31, "CODIGO_TIPO_FORNECEDOR",
           "SELECT DESCRICAO \"Descrição\", CODIGO_TIPO_FORNECEDOR \"Código\" FROM KORVA_MAT.TIPO_FORNECEDOR "
           "ORDER BY DESCRICAO",
           2, &TF_Entidade2_Fornecedor::DBEdit31Exit);
}

void TF_Entidade2_Fornecedor::sbPesquisaContaContabilClick(TComponent*) {
  // Tested here as well as in Pesquisa, because the account check on the next line would otherwise
  // run on a form that cannot be edited.
  if (!Editavel()) return;
  VerificaContasDisponiveis(ContasFornecedor(), 0);
  // The list is not limited to the current company, and DISTINCT merges rows alike in number,
  // description and classification. Which company's account is meant is settled afterwards by
  // dbeContaContabilExit and VerificaContaContabil.
  Pesquisa(dbeContaContabil, "CONTA",
           "SELECT DISTINCT C.CONTA \"Conta\", C.DESCRICAO \"Descrição\", C.CLASSIFICACAO \"Classificação\" "
           "FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.ATIVA = 1 "
           "AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 "
           "AND C.CODIGO_CONTA_CONTABIL IN (SELECT CF.CODIGO_CONTA_CONTABIL FROM KORVA_FIS.CONTA_CONTABIL_FORNECEDOR CF) "
           "ORDER BY 3, 1",
           1, &TF_Entidade2_Fornecedor::dbeContaContabilExit);
}

void TF_Entidade2_Fornecedor::PesquisaHistoricoClick(TComponent*) {
  Pesquisa(DBEdit3, "CODIGO_HISTORICO",
           "SELECT DESCRICAO \"Descrição\", CODIGO_HISTORICO \"Código\" FROM KORVA_FIS.HISTORICO ORDER BY DESCRICAO",
           2, &TF_Entidade2_Fornecedor::DBEdit3Exit);
}

// An unknown bank leaves the name empty (and the branch disabled).
void TF_Entidade2_Fornecedor::dbeBancoExit(TComponent*) {
  if (!EmEdicao(qryFornecedor)) return;
  TField* banco = qryFornecedor->FieldByName("CODIGO_BANCO");
  const std::string codigo = Trim(banco->AsString());
  Variant nome;
  // A code with anything but digits is not looked up, since std::stoll would throw on "abc" and
  // read "12A" as 12. "001" is looked up as 1.
  if (!codigo.empty() && codigo.find_first_not_of("0123456789") == std::string::npos)
    nome = Valor("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :CHAVE",
                 Variant(static_cast<double>(std::stoll(codigo))));
  // Writing the name, even a null one, also settles the branch field: dsFornecedorDataChange
  // enables dbeAgencia just when DESCRICAO_BANCO has text.
  qryFornecedor->FieldByName("DESCRICAO_BANCO")->SetValue(nome);
}

void TF_Entidade2_Fornecedor::DBEdit26Exit(TComponent*) {
  if (!EmEdicao(qryFornecedor)) return;
  TField* layout = qryFornecedor->FieldByName("ID_LAYOUT_ORDEM_COMPRA");
  if (Vazio(layout)) return;
  // An id that is not found is not refused here; it leaves the description null.
  qryFornecedor->FieldByName("LAYOUT_ORDEM_COMPRA")
      ->SetValue(Valor("SELECT DESCRICAO FROM KORVA_MAT.LAYOUT_ORDEM_COMPRA WHERE ID_LAYOUT_ORDEM_COMPRA = :CHAVE",
                       layout->Value()));
}

void TF_Entidade2_Fornecedor::DBEdit31Exit(TComponent*) {
  if (!EmEdicao(qryFornecedor)) return;
  TField* tipo = qryFornecedor->FieldByName("CODIGO_TIPO_FORNECEDOR");
  if (Vazio(tipo)) return;
  qryFornecedor->FieldByName("DESCRICAO")
      ->SetValue(Valor("SELECT DESCRICAO FROM KORVA_MAT.TIPO_FORNECEDOR WHERE CODIGO_TIPO_FORNECEDOR = :CHAVE",
                       tipo->Value()));
}

void TF_Entidade2_Fornecedor::dbeContaContabilExit(TComponent*) {
  if (!EmEdicao(qryFornecedor)) return;
  TField* conta = qryFornecedor->FieldByName("CONTA");
  // With the number emptied, the description goes at once, while the stored account id is cleared
  // later by VerificaContaContabil.
  if (Vazio(conta)) {
    qryFornecedor->FieldByName("DESCRICAO_CONTA")->Clear();
    return;
  }
  // Adds two conditions to the shared account query: the account must be active and listed in
  // CONTA_CONTABIL_FORNECEDOR. VerificaContaContabil does not ask for that list, so it is on
  // leaving the field that an account not released for suppliers is stopped.
  auto q = ConsultaCadastro(std::string("SELECT C.DESCRICAO ") + kContasDaEmpresa +
                            "AND C.ATIVA = 1 AND C.CODIGO_CONTA_CONTABIL IN "
                            "(SELECT CF.CODIGO_CONTA_CONTABIL FROM KORVA_FIS.CONTA_CONTABIL_FORNECEDOR CF) " +
                            kOrdemDaEmpresa);
  q->ParamByName("CONTA")->SetAsString(Trim(conta->AsString()));
  q->ParamByName("EMPRESA")->SetValue(EmpresaAtual());
  q->Open();
  if (q->IsEmpty()) {
    MessageDlg("Conta não parametrizada, ou não existe no Tevarion", mtWarning, {mbOK});
    FocaControle(dbeContaContabil);
    // EAbort ends the event with no second message; the focus has already gone back to the account
    // so the user can correct it.
    throw EAbort();
  }
  qryFornecedor->FieldByName("DESCRICAO_CONTA")->SetValue(q->FieldByName("DESCRICAO")->Value());
}

void TF_Entidade2_Fornecedor::DBEdit3Exit(TComponent*) {
  if (!EmEdicao(qryFornecedor)) return;
  TField* descricao = qryFornecedor->FieldByName("DESCRICAO_HISTORICO");
  // Cleared before the lookup, so an emptied code does not keep the previous history's
  // description.
  descricao->Clear();
  TField* codigo = qryFornecedor->FieldByName("CODIGO_HISTORICO");
  if (Vazio(codigo)) return;
  descricao->SetValue(Valor("SELECT DESCRICAO FROM KORVA_FIS.HISTORICO WHERE CODIGO_HISTORICO = :CHAVE", codigo->Value()));
}

// ---- PIX key ----------------------------------------------------------------------------------

void TF_Entidade2_Fornecedor::rdgTipoChavePixClick(TComponent*) {
  const std::string tipo = rdgTipoChavePix->Value();
  // The limit is set before the early return below, so a loaded record gets it too. Types 01 and
  // 03 allow 14 characters, 02 allows 77 and 04 allows 40; any other type sets 0, which lifts the
  // limit.
  memChavePix->SetMaxLength(tipo == "01" ? 14 : tipo == "02" ? 77 : tipo == "03" ? 14 : tipo == "04" ? 40 : 0);
  // Only the user's change of the type empties the key, not the type loaded with the record.
  if (carregando_ || !EmEdicao(qryFornecedor) || tipo == tipo_chave_) return;
  // Remembering the new type makes a second click on the same choice return above, so a key typed
  // in the meantime is kept.
  tipo_chave_ = tipo;
  // The field and the memo are both emptied, because VerificaPadraoChavePix reads the memo's text
  // while the checks before post read the field.
  qryFornecedor->FieldByName("CHAVE_PIX")->Clear();
  memChavePix->SetText("");
}

// Tests the text on screen, before the save begins. An empty key passes here;
// VerificaFormaPagamento asks for it when the payment form is 'P'. Types other than 02 and 03 are
// not tested here.
void TF_Entidade2_Fornecedor::VerificaPadraoChavePix() {
  const std::string tipo = qryFornecedor->FieldByName("TIPO_CHAVE")->AsString();
  const std::string chave = Trim(memChavePix->Text());
  if (chave.empty()) return;
  if (tipo == "02" && chave.find('@') == std::string::npos)
    Recusa("Padrão tipo chave E-mail está incorreto! Por favor, verifique!", nullptr, nullptr);
  // The length alone is compared: 11 for a CPF and 14 for a CNPJ, both without punctuation. A CPF
  // typed with dots and dash also has 14 characters and passes.
  if (tipo == "03" && chave.size() != 11 && chave.size() != 14)
    Recusa("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!", nullptr, nullptr);
}

void TF_Entidade2_Fornecedor::memChavePixExit(TComponent*) { VerificaPadraoChavePix(); }

// ---- Receiving --------------------------------------------------------------------------------

void TF_Entidade2_Fornecedor::HabilitaInspecaoSanitaria() {
  // The SIF number and its inspection body can be entered for type P alone. The colour follows the
  // enabled state, so a closed field looks like part of the form.
  const bool materia_prima = qryFornecedor->FieldByName("TIPO_FORNECEDOR")->AsString() == "P" && Editavel();
  DBEditCodigoInspecao->SetEnabled(materia_prima);
  DBEditCodigoInspecao->SetColor(materia_prima ? clWindow : clBtnFace);
  DBLkCB_Orgao_Sanitario->SetEnabled(materia_prima);
  DBLkCB_Orgao_Sanitario->SetColor(materia_prima ? clWindow : clBtnFace);
}

// Applies the rule again when the supplier type is clicked, so the inspection fields open or close
// without a save.
void TF_Entidade2_Fornecedor::cxDBRadioGroup7Click(TComponent*) { HabilitaInspecaoSanitaria(); }

void TF_Entidade2_Fornecedor::DBLkpCb_FormaRecepProdMatChange(TComponent*) {
  if (!Editavel()) return;
  GaranteRegistro();
  const int item = DBLkpCb_FormaRecepProdMat->ItemIndex();
  TField* forma = qryFornecedor->FieldByName("FORMA_RECEPCAO_PROD_MAT");
  // The first entry is "Sem Regra Definida", then the rules 0 to 4.
  if (item <= 0)
    forma->Clear();
  else
    forma->SetValue(Variant(static_cast<double>(item - 1)));
  // The text is set by hand because it comes from a DECODE in the select and would otherwise stay
  // at the old rule until the record is read again. Entry 3, for example, stores rule 2.
  qryFornecedor->FieldByName("DESC_FORMA_RECEPCAO_PROD_MAT")->SetAsString(DBLkpCb_FormaRecepProdMat->Text());
  // Has to follow the write of the rule, since it reads the new value from the record to decide
  // which model to drop.
  AjustaModelosRecepcao();
}

// Keeps just the model that the receiving rule uses. Changing from rule 0 to rule 1 clears the
// file model and leaves the label model to be filled; rules 2 and 3, or no rule, clear both.
void TF_Entidade2_Fornecedor::AjustaModelosRecepcao() {
  if (!EmEdicao(qryFornecedor)) return;
  TField* forma = qryFornecedor->FieldByName("FORMA_RECEPCAO_PROD_MAT");
  // A null rule becomes -1, because 0 is a real rule and would keep the file model.
  const int64_t regra = forma->IsNull() ? -1 : forma->AsInteger();
  const bool arquivo = regra == 0;
  const bool etiqueta = regra == 1 || regra == 4;
  // Tests for null before clearing, so a call that finds nothing to drop does not touch the
  // record. The id and its description go together.
  auto limpa = [this](const char* campo, const char* texto) {
    if (!qryFornecedor->FieldByName(campo)->IsNull()) qryFornecedor->FieldByName(campo)->Clear();
    if (!qryFornecedor->FieldByName(texto)->IsNull()) qryFornecedor->FieldByName(texto)->Clear();
  };
  if (!arquivo) limpa("ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO_MODELO_ARQUIVO");
  if (!etiqueta) limpa("ID_LAYOUT_ETIQUETA_TERCEIROS", "DESCRICAO_MODELO_ETIQUETA");
}

void TF_Entidade2_Fornecedor::DBE_RecModeloArquivoExit(TComponent*) {
  if (!EmEdicao(qryFornecedor)) return;
  TField* modelo = qryFornecedor->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC");
  TField* texto = qryFornecedor->FieldByName("DESCRICAO_MODELO_ARQUIVO");
  if (Vazio(modelo)) {
    texto->Clear();
    return;
  }
  auto q = ConsultaCadastro("SELECT DESCRICAO, ATIVO, RECEPCAO FROM KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC "
                            "WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :CHAVE");
  q->ParamByName("CHAVE")->SetValue(modelo->Value());
  q->Open();
  // Empties the model and its description before refusing, so the rejected id does not stay in the
  // record. The code after each call counts on Recusa not returning: without a row there would be
  // no ATIVO to read.
  auto recusa = [&](const std::string& mensagem) {
    modelo->Clear();
    texto->Clear();
    Recusa(mensagem, nullptr, DBE_RecModeloArquivoFornecedor);
  };
  if (q->IsEmpty()) recusa("O Modelo Arquivo escolhido não existe ou ainda não foi cadastrado!");
  // A null ATIVO or RECEPCAO counts as 0 through Inteiro, so a layout with the flag unset is
  // refused.
  if (Inteiro(q->FieldByName("ATIVO")->Value()) == 0)
    recusa("O Modelo Arquivo escolhido não está Ativo! Por favor, verifique o Cadastro de Layout Arquivo "
           "Expedição/Recepção!");
  if (Inteiro(q->FieldByName("RECEPCAO")->Value()) == 0)
    recusa("O Modelo Arquivo escolhido não é do Tipo \"Recepção\"! Por favor, verifique o Cadastro de Layout "
           "Arquivo Expedição/Recepção!");
  texto->SetValue(q->FieldByName("DESCRICAO")->Value());
}

// Works like the file model's exit, but a label layout has no RECEPCAO flag, so just its existence
// and ATIVO are checked.
void TF_Entidade2_Fornecedor::DBE_RecModeloEtiquetaExit(TComponent*) {
  if (!EmEdicao(qryFornecedor)) return;
  TField* modelo = qryFornecedor->FieldByName("ID_LAYOUT_ETIQUETA_TERCEIROS");
  TField* texto = qryFornecedor->FieldByName("DESCRICAO_MODELO_ETIQUETA");
  if (Vazio(modelo)) {
    texto->Clear();
    return;
  }
  auto q = ConsultaCadastro("SELECT DESCRICAO, ATIVO FROM KORVA_VEN.LAYOUT_ETIQUETA_TERCEIROS "
                            "WHERE ID_LAYOUT_ETIQUETA_TERCEIROS = :CHAVE");
  q->ParamByName("CHAVE")->SetValue(modelo->Value());
  q->Open();
  auto recusa = [&](const std::string& mensagem) {
    modelo->Clear();
    texto->Clear();
    Recusa(mensagem, nullptr, DBE_RecModeloEtiquetaFornecedor);
  };
  // The order gives the more exact message: first whether the layout exists, then whether it is
  // active.
  if (q->IsEmpty())
    recusa("Modelo Etiqueta escolhido não existe ou ainda não foi cadastrado no Layout Etiqueta Terceiros!");
  if (Inteiro(q->FieldByName("ATIVO")->Value()) == 0)
    recusa("Modelo Etiqueta escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Etiqueta "
           "Terceiros!");
  texto->SetValue(q->FieldByName("DESCRICAO")->Value());
}

// ---- Checks before post -----------------------------------------------------------------------

void TF_Entidade2_Fornecedor::VerificaModelosRecepcao() {
  TField* forma = qryFornecedor->FieldByName("FORMA_RECEPCAO_PROD_MAT");
  // Without a rule no model is required.
  if (forma->IsNull()) return;
  const int64_t regra = forma->AsInteger();
  // The exit handler checks a model that was typed; this catches one never typed. The tab is
  // passed along because the missing field is on the receiving page, which may not be the one
  // showing.
  if (regra == 0 && Vazio(qryFornecedor->FieldByName("ID_LAYOUT_ARQUIVO_EXP_REC")))
    Recusa("Campo Modelo Arquivo é obrigatório preenchimento!\rFoi selecionada a Forma Recepção "
           "Produtos/Materiais \"Recepcionar pela Etiqueta do Fornecedor usando dados do arquivo\"!",
           tbsRecebimento, DBE_RecModeloArquivoFornecedor);
  // Rule 4 may carry a label model, as AjustaModelosRecepcao keeps it, but a model is required for
  // rules 0 and 1 alone.
  if (regra == 1 && Vazio(qryFornecedor->FieldByName("ID_LAYOUT_ETIQUETA_TERCEIROS")))
    Recusa("Campo Modelo Etiqueta obrigatório preenchimento!\rFoi selecionada a Forma Recepção "
           "Produtos/Materiais \"Recepcionar pela Etiqueta do Fornecedor usando dados do codbar\"!",
           tbsRecebimento, DBE_RecModeloEtiquetaFornecedor);
}

// The account is the session company's one with that number (or its group's,
// or one of no company): never another company's account of the same number.
void TF_Entidade2_Fornecedor::VerificaContaContabil() {
  TField* conta = qryFornecedor->FieldByName("CONTA");
  if (Vazio(conta)) {
    qryFornecedor->FieldByName("CODIGO_CONTA_CONTABIL")->Clear();
  } else {
    // Leaves ATIVA out of the conditions and reads it instead, so an unknown account and a
    // deactivated one get different messages.
    auto q = ConsultaCadastro(std::string("SELECT C.CODIGO_CONTA_CONTABIL, C.ATIVA ") + kContasDaEmpresa +
                              kOrdemDaEmpresa);
    q->ParamByName("CONTA")->SetAsString(Trim(conta->AsString()));
    q->ParamByName("EMPRESA")->SetValue(EmpresaAtual());
    q->Open();
    if (q->IsEmpty()) Recusa("Conta Contábil não cadastrada!", nullptr, dbeContaContabil);
    const TField* ativa = q->FieldByName("ATIVA");
    // A null ATIVA is accepted here, although the field's exit handler asks for ATIVA = 1.
    if (!ativa->IsNull() && ativa->AsInteger() != 1)
      Recusa("Conta Contábil informada está desativada!", nullptr, dbeContaContabil);
    // Stores the id found for this company, replacing any id left from an earlier account number
    // or from the default account.
    qryFornecedor->FieldByName("CODIGO_CONTA_CONTABIL")->SetValue(q->FieldByName("CODIGO_CONTA_CONTABIL")->Value());
  }
  TField* historico = qryFornecedor->FieldByName("CODIGO_HISTORICO");
  // A blank or unknown history code stores Null; unlike the account, it does not stop the save.
  qryFornecedor->FieldByName("ID_HISTORICO")
      ->SetValue(Vazio(historico)
                     ? Variant::Null()
                     : Valor("SELECT ID_HISTORICO FROM KORVA_FIS.HISTORICO WHERE CODIGO_HISTORICO = :CHAVE",
                             historico->Value()));
}

void TF_Entidade2_Fornecedor::VerificaTipoFornecedor() {
  TField* codigo = qryFornecedor->FieldByName("CODIGO_TIPO_FORNECEDOR");
  TField* id = qryFornecedor->FieldByName("ID_TIPO_FORNECEDOR");
  // An emptied code also removes the stored id, which would otherwise keep the old type in the
  // row.
  if (Vazio(codigo)) {
    id->Clear();
    return;
  }
  const Variant achado =
      Valor("SELECT ID_TIPO_FORNECEDOR FROM KORVA_MAT.TIPO_FORNECEDOR WHERE CODIGO_TIPO_FORNECEDOR = :CHAVE",
            codigo->Value());
  // The refusal must come before the id is written, or the Null result would erase the type
  // already stored.
  if (achado.IsNull()) Recusa("Tipo Fornecedor Inválido !", nullptr, DBEdit31);
  id->SetValue(achado);
}

void TF_Entidade2_Fornecedor::VerificaOrgaoSanitario() {
  TField* orgao = qryFornecedor->FieldByName("ORGAO_SANITARIO");
  const bool sif = !Vazio(qryFornecedor->FieldByName("SIF"));
  // Required just when a type P supplier has a SIF. Rows stored without a body are already loaded
  // with 'SIF' by the select, so this stops a body the user has emptied or a SIF typed without
  // one.
  if (Trim(qryFornecedor->FieldByName("TIPO_FORNECEDOR")->AsString()) == "P" && sif && Vazio(orgao))
    Recusa("Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!", tbsRecebimento,
           DBLkCB_Orgao_Sanitario);
  // Without a SIF the inspection body has no meaning, so it is dropped whatever the supplier type
  // is.
  if (!sif && !Vazio(orgao)) orgao->Clear();
}

// What is required depends on FORMA_LANCAMENTO: 'D' needs bank, branch and account, 'P' needs a
// key type and a key, and any other value, such as the default 'B', needs nothing.
void TF_Entidade2_Fornecedor::VerificaFormaPagamento() {
  const std::string forma = qryFornecedor->FieldByName("FORMA_LANCAMENTO")->AsString();
  auto exige = [this](const char* campo, const char* mensagem, TWinControl* controle) {
    if (Vazio(qryFornecedor->FieldByName(campo))) Recusa(mensagem, tsInformacoes, controle);
  };
  if (forma == "D") {
    exige("CODIGO_BANCO", "Atenção! É obrigatório informar o Banco! Por favor, verifique!!", dbeBanco);
    exige("CODIGO_AGENCIA", "Atenção! É obrigatório informar a Agência! Por favor, verifique!!", dbeAgencia);
    exige("CONTA_CORRENTE_FORNECEDOR", "Atenção! É obrigatório informar a Conta! Por favor, verifique!!",
          dbeContaCorrente);
  } else if (forma == "P") {
    exige("TIPO_CHAVE", "Atenção! É obrigatório informar o Tipo Chave Pix! Por favor, verifique!!",
          rdgTipoChavePix);
    exige("CHAVE_PIX", "Atenção! É obrigatório informar a Chave Pix! Por favor, verifique!!", memChavePix);
    // Tests the key again from the record itself, because a post does not have to come from the
    // save button, and that button's check reads the memo.
    const std::string tipo = qryFornecedor->FieldByName("TIPO_CHAVE")->AsString();
    const std::string chave = qryFornecedor->FieldByName("CHAVE_PIX")->AsString();
    const std::string aparada = Trim(chave);
    if (tipo == "02" && chave.find('@') == std::string::npos)
      Recusa("Padrão tipo chave E-mail está incorreto! Por favor, verifique!", nullptr, nullptr);
    if (tipo == "03" && aparada.size() != 11 && aparada.size() != 14)
      Recusa("Padrão tipo chave CPF/CNPJ está incorreto! Por favor, verifique!", nullptr, nullptr);
    // With the memo limited to 14 characters for type 01, this minimum means exactly 14. The test
    // before post is the first to check this type.
    if (tipo == "01" && aparada.size() < 14)
      Recusa("Padrão tipo chave Telefone está incorreto! Por favor, verifique!", nullptr, nullptr);
  }
}

// Runs on each post, before the row is written, so the ids that these checks put into the record
// are part of that write. The order decides which message comes first when several things are
// wrong.
void TF_Entidade2_Fornecedor::qryFornecedorBeforePost() {
  VerificaModelosRecepcao();
  VerificaContaContabil();
  VerificaTipoFornecedor();
  VerificaOrgaoSanitario();
  VerificaFormaPagamento();
}

// ---- The save ---------------------------------------------------------------------------------

bool TF_Entidade2_Fornecedor::GravaFornecedor() {
  // Hands GravaRegistro a step that fills the row from the party's data, so the supplier is stored
  // with the party as it stands at this save and not as it was when the form opened.
  return GravaRegistro(qryFornecedor, [this](const TEntidade& entidade) {
    GaranteRegistro();
    // A new supplier takes the party's own code as its supplier code; an existing one keeps the
    // code it has, even if the two differ.
    if (qryFornecedor->State() == dsInsert)
      qryFornecedor->FieldByName("CODIGO_FORNECEDOR")->SetValue(master_->CampoEntidade("CODIGO_ENTIDADE")->Value());
    struct Copia {
      const char* campo;
      const std::string& valor;
    };
    // The entries refer to the strings inside entidade without copying them, so the list is usable
    // only during this call.
    const Copia copias[] = {
        {"TIPO_PESSOA", entidade.TipoPessoa}, {"CGC", entidade.CGC},         {"INSCRICAO_ESTADUAL", entidade.IE},
        {"RAZAO_SOCIAL", entidade.Nome},      {"NOME_FANTASIA", entidade.Fantasia}, {"CEP", entidade.CEP},
        {"ENDERECO", entidade.Endereco},      {"NUMERO", entidade.Numero},   {"BAIRRO", entidade.Bairro},
        {"CIDADE", entidade.Cidade},          {"UF", entidade.UF},           {"CAIXA_POSTAL", entidade.CaixaPostal},
        {"E_MAIL", entidade.EMail},           {"FONE", entidade.Fone},       {"FAX", entidade.FAX}};
    qryFornecedor->FieldByName("ID_ENTIDADE")->SetValue(Variant(static_cast<double>(entidade.ID)));
    // These fields are overwritten at each save, so an address or phone number changed directly in
    // the supplier row would not last.
    for (const Copia& c : copias) qryFornecedor->FieldByName(c.campo)->SetAsString(c.valor);
  });
}

// Makes sure a stored supplier exists before something is attached to it, and saves pending edits
// on the way. It gives false when that save fails, and the caller must then stop.
bool TF_Entidade2_Fornecedor::Preambulo() {
  const std::string antes = VarToStr(CodigoFornecedor());
  if (qryFornecedor->IsEmpty() && qryFornecedor->State() != dsInsert) qryFornecedor->Insert();
  if (EmEdicao(qryFornecedor) && !GravaFornecedor()) return false;
  // The code changes when a new supplier has just been stored, for example from empty to 120; the
  // lists are then opened again for the new code.
  if (VarToStr(CodigoFornecedor()) != antes) AbreListas();
  return true;
}

// ---- Purchase blocking ------------------------------------------------------------------------

bool TF_Entidade2_Fornecedor::CompraBloqueada() const {
  const Variant codigo = CodigoFornecedor();
  if (codigo.IsNull()) return false;
  // The newest entry decides, since the rows are ordered by falling sequence and Valor reads the
  // first. The last entry 'B' means blocked; 'D' or no history means free.
  return VarToStr(Valor("SELECT TIPO FROM KORVA_MAT.HISTORICO_BLOQUEIO_FORNECEDOR WHERE CODIGO_FORNECEDOR = :CHAVE "
                        "ORDER BY SEQUENCIAL_HISTORICO_BLOQUEIO DESC",
                        codigo)) == "B";
}

// The caption names what the button will do next and not the present state.
void TF_Entidade2_Fornecedor::MostraBloqueio() {
  b_bloquear->SetCaption(CompraBloqueada() ? "Des&bloquear Compra" : "&Bloquear Compra");
}

// A party without a supplier row gets its row first (an entry must name its
// supplier); an entry without a reason is refused.
void TF_Entidade2_Fornecedor::b_bloquearClick(TComponent*) {
  if (!b_bloquear->Enabled() || !Editavel()) return;
  std::string motivo;
  // Cancelling the question leaves everything as it was, while confirming an empty reason is an
  // error.
  if (!InputQuery("Motivo", "Motivo: ", motivo)) return;
  if (Trim(motivo).empty()) {
    MessageDlg("É obrigatório informar o motivo! Por favor, verifique!", mtError, {mbOK});
    throw EAbort();
  }
  VerificaPadraoChavePix();
  // Pending changes of the form are saved here too, so blocking a purchase can also store edits
  // the user has not confirmed with the save button.
  if (!Preambulo()) return;
  auto insere = ConsultaCadastro("INSERT /*PRG # 4371*/ INTO KORVA_MAT.HISTORICO_BLOQUEIO_FORNECEDOR "
                                 "(SEQUENCIAL_HISTORICO_BLOQUEIO, MOTIVO, TIPO, USUARIO, CODIGO_FORNECEDOR) VALUES "
                                 "(KORVA_MAT.SQ_HISTORICO_BLOQUEIO_FORNEC.NEXTVAL, :MOTIVO, :TIPO, :USUARIO, "
                                 ":CODIGO_FORNECEDOR)");
  insere->ParamByName("MOTIVO")->SetAsString(motivo);
  // The entry is the opposite of the present state, read at this moment: a blocked supplier gets
  // 'D' and a free one gets 'B'.
  insere->ParamByName("TIPO")->SetAsString(CompraBloqueada() ? "D" : "B");
  insere->ParamByName("USUARIO")->SetAsString(UsuarioAtual());
  // Read after Preambulo, since a party without a supplier row had no code until then.
  insere->ParamByName("CODIGO_FORNECEDOR")->SetValue(CodigoFornecedor());
  insere->ExecSQL();
  MostraBloqueio();
  // Opened again so that the list shows the entry just written.
  qryBloqueio->Close();
  qryBloqueio->Open();
}

// ---- Show, editability, close -----------------------------------------------------------------

void TF_Entidade2_Fornecedor::Habilita() {
  // With the form closed to editing all its controls are switched off, and the exit button is
  // switched on again so the user can still leave.
  if (!Editavel()) {
    HabilitaControles(this, false);
    B_Sair->SetEnabled(true);
    return;
  }
  // Enables everything first and then narrows it, so the save button, the branch and the
  // inspection fields must be set after this line.
  HabilitaControles(this, true);
  B_Grava->SetEnabled(EmEdicao(qryFornecedor));
  dbeAgencia->SetEnabled(!Vazio(qryFornecedor->FieldByName("DESCRICAO_BANCO")));
  HabilitaInspecaoSanitaria();
}

void TF_Entidade2_Fornecedor::FormShow(TComponent*) {
  MostraBloqueio();
  // The warehouse tab is shown just for a company whose line of business is AGRI.
  tsArmazem->SetTabVisible(RamoAtividadeEmpresa(static_cast<double>(EmpresaAtual().AsInteger())) == "AGRI");
  const bool fisica = master_->CampoEntidade("TIPO_ENTIDADE")->AsString() == "F";
  pnlPessoaFisica->SetVisible(fisica);
  // Needs both the payroll setting and a natural person. It reads the type from the supplier row,
  // while the panel above reads it from the party.
  gbSefip->SetVisible(Inteiro(PegaConfiguracao("UTILIZA_FOLHA_PAGAMENTO")) == 1 &&
                      qryFornecedor->FieldByName("TIPO_PESSOA")->AsString() == "F");
  Habilita();
  cbPesqFornecimento->SetItemIndex(0);
  cbPesqMatFornecimento->SetItemIndex(0);
}

void TF_Entidade2_Fornecedor::PageControl1Change(TComponent*) {
  // Done at each change of page, so the receiving page opens with models that fit the rule;
  // outside edit mode the call returns at once.
  AjustaModelosRecepcao();
  if (PageControl1->ActivePage() == tsContabilidade) analitica->Entra();
  if (PageControl1->ActivePage() == tsFornecimento) FocaControle(edtPesqFornecimento);
}

void TF_Entidade2_Fornecedor::dsFornecedorDataChange(TDataSource*, TField* Field) {
  // A null Field means the whole record may have changed, not one value, so the state kept outside
  // the record is taken from it again.
  if (!Field) {
    // With the loaded type remembered, a click event for that same type is not taken as a change
    // and the key stays.
    tipo_chave_ = qryFornecedor->FieldByName("TIPO_CHAVE")->AsString();
    // The receiving rule's entry follows the record.
    TField* forma = qryFornecedor->FieldByName("FORMA_RECEPCAO_PROD_MAT");
    const int64_t regra = forma->IsNull() ? -1 : forma->AsInteger();
    // Moves the rule up by one to make room for the "no rule" entry: rule 2 selects entry 3. A
    // null rule or one outside 0 to 4 selects entry 0.
    DBLkpCb_FormaRecepProdMat->SetItemIndex(regra >= 0 && regra <= 4 ? static_cast<int>(regra) + 1 : 0);
  }
  if (!Editavel()) return;
  B_Grava->SetEnabled(EmEdicao(qryFornecedor));
  // Reacts to the bank name and not to its code, so an unknown bank keeps the branch field closed.
  dbeAgencia->SetEnabled(!Vazio(qryFornecedor->FieldByName("DESCRICAO_BANCO")));
}

void TF_Entidade2_Fornecedor::B_GravaClick(TComponent*) {
  if (!B_Grava->Enabled()) return;
  VerificaPadraoChavePix();
  // The form closes with mrOk after a successful save alone; otherwise it stays open with the
  // user's data.
  if (GravaFornecedor()) SetModalResult(mrOk);
}

void TF_Entidade2_Fornecedor::FormCloseQuery(TComponent*, bool& CanClose) {
  // Hands over the save as a function, so that the question asked on leaving can store the record,
  // and CanClose receives the outcome.
  PerguntaAoSair(qryFornecedor, CanClose, [this]() { return GravaFornecedor(); });
}

// This object registers the form as the supplier kind's window while the program starts, so no
// code has to call it by name.
const TKindFormRegistration kFornecedor(TTipo::Fornecedor, {.show = ShowKindFormModal<TF_Entidade2_Fornecedor>});
