// The carrier form's subcontracting: whether the carrier works as a
// subcontractor and how it is paid (current account, freight letter, CIOT by
// hand or automatic), the paying company, title species and financial account
// with the configuration's defaults, the types a person kind may choose when
// the configuration restricts them, and the card's keys and holder data.
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/global_form5.h"
#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/agents_carriers/entidade2_transportadora.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/mestre_entidade.h"

namespace {

// The handlers read this configuration by column name through ValorConfig, and
// SugereTituloSubcontratacao builds two of those names from a CF or CIOT suffix. Renaming or
// dropping a column here breaks those lookups without any compile error.
const char kConfig[] =
    "SELECT CTE_VALIDA_CAD_SUBCONTRATADO, CTE_CODIGO_EMPENHO_CF, CTE_CODIGO_EMPENHO_CIOT, CTE_EMPRESA_TITULO_CF, "
    "CTE_EMPRESA_TITULO_CIOT, CTE_ESPECIE_TITULO_CF, CTE_ESPECIE_TITULO_CIOT, MASCARA_CPF "
    "FROM KORVA.CONFIG_KORVA ORDER BY ID_CONFIG_KORVA";

// The financial accounts a payable title may go to (leaves only).
const char kContas[] =
    " FROM KORVA_GER.EMPENHO E, KORVA_GER.GRUPO_EMPENHO G, KORVA_FIS.CONTA_CONTABIL CC "
    "WHERE G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO AND TO_CHAR(E.CODIGO_EMPENHO) = CC.CONTA AND "
    "G.TIPO IN ('R', 'I') AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND "
    "KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0";

// The payment fields and their lookups: the field, its description, the
// search, the description by :CODIGO, and the message for a code naming none.
struct TCampoPagamento {
  // Field of the carrier's row that holds the code; the code's edit is bound to it.
  const char* campo;
  // Field of the same row that receives the description found. The text beside the edit shows it,
  // so it must be rewritten whenever the code changes.
  const char* descricao;
  // A std::string rather than a plain pointer because the account's SQL is joined from pieces at
  // run time.
  std::string pesquisa;
  // Must name its parameter :CODIGO, the name the other lookup statements of these pages use too,
  // and select the description alone.
  std::string busca;
  // Shown by ConfereCodigoPagamento only when the lookup reports the code as not found.
  const char* mensagem;
};

// Built on the first call and kept for the life of the program, so handlers may hold the returned
// reference.
const TCampoPagamento& EmpresaLocal() {
  static const TCampoPagamento c{
      "EMPRESA_LOCAL_PAGAR", "DESCRICAO_LOCAL_PAGAR",
      "SELECT EM.CODIGO_EMPRESA \"Código\", EM.RAZAO_SOCIAL \"Descrição\" FROM KORVA_FIS.EMPRESA EM "
      "ORDER BY EM.RAZAO_SOCIAL, EM.CODIGO_EMPRESA",
      "SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :CODIGO",
      "ATENÇÃO! Empresa Local não localizada, por favor verifique!"};
  return c;
}

// The row stores CODIGO_ESPECIE, while the configuration names a species by
// SEQUENCIAL_ESPECIE_TITULO. A configured default is therefore translated before it is put in this
// field.
const TCampoPagamento& EspecieTitulo() {
  static const TCampoPagamento c{
      "CODIGO_ESPECIE", "DESCRICAO_ESPECIE_TITULO",
      "SELECT ET.CODIGO_ESPECIE \"Código\", ET.DESCRICAO \"Descrição\" FROM KORVA_FIN.ESPECIE_TITULO ET "
      "ORDER BY ET.DESCRICAO, ET.CODIGO_ESPECIE",
      "SELECT DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :CODIGO",
      "ATENÇÃO! Espécie do Título não localizada, por favor verifique!"};
  return c;
}

// Search and lookup share kContas, so a typed code is accepted under the same conditions that make
// an account appear in the search. Change the conditions there, not in one of the two statements.
const TCampoPagamento& ContaFinanceira() {
  static const TCampoPagamento c{
      "CODIGO_EMPENHO_PAGAR", "DESCRICAO_EMPENHO",
      std::string("SELECT /*PRG # 6003*/ E.CODIGO_EMPENHO \"Código\", E.DESCRICAO \"Descrição\"") + kContas +
          " ORDER BY E.CODIGO_EMPENHO",
      std::string("SELECT /*PRG # 6003*/ E.DESCRICAO") + kContas + " AND E.CODIGO_EMPENHO = :CODIGO ORDER BY E.DESCRICAO",
      "ATENÇÃO! Conta Contábil não localizada, por favor verifique!"};
  return c;
}

// The lists of the card's combo boxes: key and shown text.
struct TListaCartao {
  // Name given to the query. It has to start with the two characters "Q_", because the data
  // source's name is made by skipping them.
  const char* nome;
  const char* sql;
  const char* chave;
  const char* lista;
  // Field of the carrier's row that holds the chosen key. The combo is not bound to it:
  // MostraSubcontratacao reads it and GravaCombosCartao writes it.
  const char* campo;
};
// The order matters: three methods pair entry i with combo i of their own array (card type, phone
// operator, property type). A new list needs its combo added at the same position in each of them.
const TListaCartao kListasCartao[] = {
    {"Q_TipoCartao", "SELECT CODIGO \"Código\", DESCRICAO \"Descrição\" FROM KORVA_FIS.V_TIPO_CARTAO ORDER BY CODIGO",
     "Código", "Descrição", "TIPO_CARTAO"},
    {"Q_OperadoraCelular", "SELECT ID, DESCRICAO FROM KORVA_VEN.V_OPERADORA_CELULAR ORDER BY ID", "ID", "DESCRICAO",
     "OPERADORA_CELULAR"},
    {"Q_TipoPropriedade", "SELECT ID, DESCRICAO FROM KORVA_FIS.V_TIPO_PROPRIEDADE ORDER BY ID", "ID", "DESCRICAO",
     "TIPO_PROPRIEDADE"},
};

// Null and text made only of blanks both count as no code, which is also how a search closed
// without a choice is recognised.
bool Vazio(const Variant& v) { return v.IsNull() || Trim(v.AsString()).empty(); }

}  // namespace

// Builds the page in dependency order: the configuration query first, then the bound controls,
// then the events, and last the card's lists. The rules do not run from here on their own account;
// they wait for regras_subcontratacao_, which MostraSubcontratacao sets once the combos are
// loaded.
void TF_Entidade2_Transportadora::CriaSubcontratacao(TWinControl* aba) {
  auto* ds = DsqryTransportadora;
  Q_ConfigKorva = NovaQuery(this, "Q_ConfigKorva", kConfig);
  Q_ConfigKorva->Open();

  cbxSubcontratado = NovoControleDados<TDBCheckBox>(this, aba, "cbxSubcontratado", ds, "SUBCONTRATADO");
  cbxSubcontratado->SetCaption("Subcontratado");
  cbxSubcontratado->SetValueChecked("1");
  cbxSubcontratado->SetValueUnchecked("0");
  cbxSubcontratado->SetBounds(8, 8, 140, 17);
  rdgTipoSubcontrato = NovoControleDados<TDBRadioGroup>(this, aba, "rdgTipoSubcontrato", ds, "TIPO_SUBCONTRATACAO");
  rdgTipoSubcontrato->SetCaption("Tipo Subcontratação");
  rdgTipoSubcontrato->SetColumns(4);
  // Captions and the stored values below are parallel lists. Positions 0 to 3 stand for CC, CF, CI
  // and CA, and the rules test those positions as numbers, so reordering either list changes which
  // rule applies.
  for (const char* item : {"Conta Corrente", "Carta Frete", "CIOT Manual", "CIOT Automático"})
    rdgTipoSubcontrato->Items().Add(item);
  for (const char* v : {"CC", "CF", "CI", "CA"}) rdgTipoSubcontrato->Values().Add(v);
  rdgTipoSubcontrato->SetBounds(8, 30, 600, 60);

  // Each payment field: its label above the code, the search button and the
  // description beside it.
  auto campo = [this, aba, ds](const char* rotulo, const char* nome_rotulo, const char* edit, const char* botao,
                               const char* texto, const TCampoPagamento& c, int top, TSpeedButton*& pesquisa) {
    auto* e = NovoControleDados<TDBEdit>(this, aba, edit, ds, c.campo);
    RotuloAcima(NovoControle<TLabel>(this, aba, nome_rotulo, rotulo), e, 8, top, 90);
    pesquisa = NovoControle<TSpeedButton>(this, aba, botao, "...");
    pesquisa->SetBounds(100, top + 16, 23, 21);
    NovoControleDados<TDBText>(this, aba, texto, ds, c.descricao)->SetBounds(130, top + 18, 400, 21);
    return e;
  };
  dbeEmpresaLocalPag = campo("Empresa Local", "Label40", "dbeEmpresaLocalPag", "btnPesquisaEmpresaLocalPag", "DBText40",
                             EmpresaLocal(), 98, btnPesquisaEmpresaLocalPag);
  dbeEspecieTituloPag = campo("Espécie Título", "Label41", "dbeEspecieTituloPag", "btnPesquisaEspecieTituloPag",
                              "DBText41", EspecieTitulo(), 140, btnPesquisaEspecieTituloPag);
  dbeContaContabilPag = campo("Conta Contábil", "Label42", "dbeContaContabilPag", "btnPesquisaContaContabilPag",
                              "DBText42", ContaFinanceira(), 182, btnPesquisaContaContabilPag);
  // Has to come before the wiring below, which assigns handlers to card and holder controls that
  // this method does not create itself.
  CriaCartao(aba);

  cbxSubcontratado->OnClick = std::bind_front(&TF_Entidade2_Transportadora::cbxSubcontratadoClick, this);
  rdgTipoSubcontrato->OnClick = std::bind_front(&TF_Entidade2_Transportadora::rdgTipoSubcontratoClick, this);
  PageControlFrete->OnChanging = std::bind_front(&TF_Entidade2_Transportadora::PageControlFreteChanging, this);
  PageControl2->OnChanging = std::bind_front(&TF_Entidade2_Transportadora::PageControl2Changing, this);
  btnPesquisaEmpresaLocalPag->OnClick =
      std::bind_front(&TF_Entidade2_Transportadora::btnPesquisaEmpresaLocalPagClick, this);
  btnPesquisaEspecieTituloPag->OnClick =
      std::bind_front(&TF_Entidade2_Transportadora::btnPesquisaEspecieTituloPagClick, this);
  btnPesquisaContaContabilPag->OnClick =
      std::bind_front(&TF_Entidade2_Transportadora::btnPesquisaContaContabilPagClick, this);
  btnPesquisaBanco->OnClick = std::bind_front(&TF_Entidade2_Transportadora::btnPesquisaBancoClick, this);
  dbeEspecieTituloPag->OnExit = std::bind_front(&TF_Entidade2_Transportadora::dbeEspecieTituloPagExit, this);
  dbeEspecieTituloPag->OnKeyDown = std::bind_front(&TF_Entidade2_Transportadora::dbeEspecieTituloPagKeyDown, this);
  dbeContaContabilPag->OnExit = std::bind_front(&TF_Entidade2_Transportadora::dbeContaContabilPagExit, this);
  dbeContaContabilPag->OnKeyDown = std::bind_front(&TF_Entidade2_Transportadora::dbeContaContabilPagKeyDown, this);
  dbeBanco->OnExit = std::bind_front(&TF_Entidade2_Transportadora::dbeBancoExit, this);
  dbeBanco->OnKeyDown = std::bind_front(&TF_Entidade2_Transportadora::dbeBancoKeyDown, this);
  // Leaving the card's and the holder's edits checks the local company again.
  for (TDBEdit* e : {dbeEmpresaLocalPag, DBEdit10, DBEdit12, EDTPortador_Nome, EDTPortador_RG, EDTPortador_CPF}) {
    e->OnExit = std::bind_front(&TF_Entidade2_Transportadora::dbeEmpresaLocalPagExit, this);
    e->OnKeyDown = std::bind_front(&TF_Entidade2_Transportadora::dbeEmpresaLocalPagKeyDown, this);
  }

  // The card's lists.
  TcxLookupComboBox* combos[] = {cbxTipoCartao, cbxOperadoraCelular, cbxTipoPropriedade};
  for (size_t i = 0; i < std::size(kListasCartao); ++i) {
    const TListaCartao& l = kListasCartao[i];
    TQuery* lista = NovaQuery(this, l.nome, l.sql);
    auto* fonte = new TDataSource(this);
    // Skipping two characters turns "Q_TipoCartao" into "TipoCartao", which gives the data source
    // the name "DS_TipoCartao".
    fonte->SetName(std::string("DS_") + (l.nome + 2));
    fonte->SetDataSet(lista);
    lista->Open();
    combos[i]->SetListSource(fonte);
    combos[i]->SetKeyField(l.chave);
    combos[i]->SetListField(l.lista);
    // A choice is the row's change, kept with it.
    combos[i]->OnClick = [this](TComponent*) {
      // The combos are unbound, so a choice would not put the row in edit by itself. The value
      // stays in the combo until GravaCombosCartao copies it to the field.
      if (ativa_) GaranteEdicao();
    };
  }
}

// Loads what the data binding does not cover, then switches the rules on and runs them once for
// the row on show. The combos come first, because the checkbox's rule may reset them to 0.
void TF_Entidade2_Transportadora::MostraSubcontratacao() {
  const std::string mascara_cpf = ValorConfig(Q_ConfigKorva, "MASCARA_CPF");
  if (!mascara_cpf.empty()) QryTransportadora->FieldByName("PORTADOR_CPF")->SetEditMask(mascara_cpf);
  TcxLookupComboBox* combos[] = {cbxTipoCartao, cbxOperadoraCelular, cbxTipoPropriedade};
  for (size_t i = 0; i < std::size(kListasCartao); ++i) {
    const Variant chave = QryTransportadora->FieldByName(kListasCartao[i].campo)->Value();
    // A null field is shown as key 0, and GravaCombosCartao turns 0 back into null, so showing and
    // saving an untouched row does not change it.
    combos[i]->SetKeyValue(chave.IsNull() ? Variant(0) : chave);
  }
  // Must be set before the call below, since both click handlers return at once while it is false.
  regras_subcontratacao_ = true;
  cbxSubcontratadoClick(this);
}

// Copies the three combo keys to the row, touching a field only when its content differs. It does
// not open an edit itself; the combos' click handler does that when the user makes a choice.
void TF_Entidade2_Transportadora::GravaCombosCartao() {
  TcxLookupComboBox* combos[] = {cbxTipoCartao, cbxOperadoraCelular, cbxTipoPropriedade};
  for (size_t i = 0; i < std::size(kListasCartao); ++i) {
    const Variant chave = combos[i]->KeyValue();
    TField* f = QryTransportadora->FieldByName(kListasCartao[i].campo);
    // Key 0 is "none chosen".
    if (chave.IsNull() || chave.AsString() == "0") {
      // Clearing only a filled field keeps an already empty one from counting as a change.
      if (!f->IsNull()) f->Clear();
    } else if (f->AsString() != chave.AsString()) {
      f->SetValue(chave);
    }
  }
}

// Applies the checkbox to the row and then passes control to the type's rule. While the row is not
// being edited it only adjusts the controls, so merely showing a carrier writes nothing.
void TF_Entidade2_Transportadora::cbxSubcontratadoClick(TComponent*) {
  if (!regras_subcontratacao_) return;
  auto f = [this](const char* c) { return QryTransportadora->FieldByName(c); };
  const bool subcontratado = cbxSubcontratado->Checked();
  rdgTipoSubcontrato->SetEnabled(subcontratado && ativa_);
  if (subcontratado) {
    // A type is suggested only for an empty field and only with the configuration's restriction
    // on: "J" gets CF and another person kind gets CC, both choices that ValidaTipoSubcontratacao
    // falls back to as well.
    if (Editando() && f("TIPO_SUBCONTRATACAO")->AsString().empty() &&
        ValorConfigInt(Q_ConfigKorva, "CTE_VALIDA_CAD_SUBCONTRATADO") == 1)
      f("TIPO_SUBCONTRATACAO")->SetAsString(master_->CampoEntidade("TIPO_ENTIDADE")->AsString() == "J" ? "CF" : "CC");
  } else if (Editando()) {
    // A carrier that is no subcontractor keeps no payment, bank, card or holder data. The type is
    // in the list too, so the index worked out below comes from an empty value.
    for (const char* c : {"EMPRESA_LOCAL_PAGAR", "CODIGO_ESPECIE", "ESPECIE_TITULO_PAGAR", "CODIGO_EMPENHO_PAGAR",
                          "DESCRICAO_LOCAL_PAGAR", "DESCRICAO_ESPECIE_TITULO", "DESCRICAO_EMPENHO", "CODIGO_BANCO",
                          "DESCRICAO_BANCO", "NUMERO_CARTAO", "NUMERO_CONTROLE", "STATUS", "PORTADOR_CPF",
                          "PORTADOR_RG", "PORTADOR_NOME", "PORTADOR_DATA_NASCIMENTO", "RESIDE_DESDE", "TIPO_CARTAO",
                          "OPERADORA_CELULAR", "TIPO_PROPRIEDADE", "TIPO_SUBCONTRATACAO"})
      if (!f(c)->IsNull()) f(c)->Clear();
    // The combos are reset along with their fields; otherwise GravaCombosCartao would write the
    // old keys back.
    for (TcxLookupComboBox* c : {cbxTipoCartao, cbxOperadoraCelular, cbxTipoPropriedade}) c->SetKeyValue(Variant(0));
  }
  // The type's rule, on the type the row holds (the radio group may not show
  // it yet): a change of the group's choice runs it through its click.
  const int indice = rdgTipoSubcontrato->Values().IndexOf(f("TIPO_SUBCONTRATACAO")->AsString());
  if (rdgTipoSubcontrato->ItemIndex() != indice)
    rdgTipoSubcontrato->SetItemIndex(indice);
  else
    rdgTipoSubcontratoClick(this);
}

// Central rule of the type: it checks the choice, opens or locks the payment fields, fills or
// empties them, and finally brings the card up to date. It runs from the user's click, from
// cbxSubcontratadoClick, and again when a refused choice is put back.
void TF_Entidade2_Transportadora::rdgTipoSubcontratoClick(TComponent*) {
  if (!regras_subcontratacao_) return;
  const int indice = rdgTipoSubcontrato->ItemIndex();
  // On refusal ValidaTipoSubcontratacao has already moved the group to an allowed type, and that
  // move runs this handler anew. Going on here would apply the refused index over the result.
  if (!ValidaTipoSubcontratacao(indice)) return;
  // Position 0, the current account, takes no paying company, species or account; positions 1 to 3
  // do.
  const bool pago = indice != 0;
  for (TDBEdit* e : {dbeEmpresaLocalPag, dbeEspecieTituloPag, dbeContaContabilPag}) {
    e->SetReadOnly(!pago);
    e->SetTabStop(pago);
    e->SetColor(pago ? clWindow : clBtnFace);
  }
  // The edits are locked by read-only, but the buttons also need ativa_. PesquisaPagamento relies
  // on this state, so it governs the F3 key as well.
  for (TSpeedButton* b : {btnPesquisaEmpresaLocalPag, btnPesquisaEspecieTituloPag, btnPesquisaContaContabilPag})
    b->SetEnabled(pago && ativa_);
  if (pago) {
    SugereTituloSubcontratacao();
  } else if (Editando()) {
    // Codes and descriptions are cleared together, so no description is left standing beside an
    // empty code.
    for (const char* c : {"EMPRESA_LOCAL_PAGAR", "CODIGO_ESPECIE", "ESPECIE_TITULO_PAGAR", "CODIGO_EMPENHO_PAGAR",
                          "DESCRICAO_LOCAL_PAGAR", "DESCRICAO_ESPECIE_TITULO", "DESCRICAO_EMPENHO"}) {
      TField* f = QryTransportadora->FieldByName(c);
      if (!f->IsNull()) f->Clear();
    }
  }
  AtualizaCartao();
}

// With the configuration's restriction, a legal person pays by freight letter
// and a natural person by current account or CIOT by hand; either may choose
// the automatic CIOT, the type the freight card serves.
bool TF_Entidade2_Transportadora::ValidaTipoSubcontratacao(int Indice) {
  // Without the tick, or with the configuration value other than 1, every type passes and no
  // default account is filled in here.
  if (!cbxSubcontratado->Checked() || ValorConfigInt(Q_ConfigKorva, "CTE_VALIDA_CAD_SUBCONTRATADO") != 1) return true;
  const std::string pessoa = master_->CampoEntidade("TIPO_ENTIDADE")->AsString();
  // Person kinds other than "J" and "F" are not restricted.
  if (pessoa != "J" && pessoa != "F") return true;
  TField* tipo = QryTransportadora->FieldByName("TIPO_SUBCONTRATACAO");
  if (TipoSubcontratacaoPermitido(pessoa, Indice)) {
    // Only two pairs have a default account: "J" with position 1 (CF) and "F" with position 2
    // (CI). The others give 0, which means no default.
    const int conta_padrao = pessoa == "J" && Indice == 1 ? ValorConfigInt(Q_ConfigKorva, "CTE_CODIGO_EMPENHO_CF")
                             : pessoa == "F" && Indice == 2 ? ValorConfigInt(Q_ConfigKorva, "CTE_CODIGO_EMPENHO_CIOT")
                                                            : 0;
    TField* conta = QryTransportadora->FieldByName("CODIGO_EMPENHO_PAGAR");
    // An account already in the row is kept; null and 0 both count as not filled in.
    if (conta_padrao != 0 && (conta->IsNull() || conta->AsFloat() == 0) && Editando()) {
      conta->SetValue(Variant(conta_padrao));
      // The form passes itself as Sender, so a configured account that does not exist gives a
      // message and the focus instead of an exception in the middle of the rule.
      dbeContaContabilPagExit(this);
    }
    return true;
  }
  // A legal person goes back to CF. A natural person stays on CI if the row holds it at this
  // point, and otherwise goes to CC.
  const char* volta = pessoa == "J" ? "CF" : tipo->AsString() == "CI" ? "CI" : "CC";
  // The field is corrected before the group moves, so the click that follows finds the row and the
  // group in agreement.
  if (Editando() && tipo->AsString() != volta) tipo->SetAsString(volta);
  rdgTipoSubcontrato->SetItemIndex(rdgTipoSubcontrato->Values().IndexOf(volta));
  MessageDlg(pessoa == "J" ? "Para Transportadora do tipo Juridica só é permitido selecionar o Tipo Subcontratação - "
                             "Carta Frete."
                           : "Para Transportadora do tipo Fisica só é permitido selecionar os Tipos Subcontratação - "
                             "Conta Corrente e CIOT Manual.",
             mtInformation, {mbOK});
  return false;
}

// Fills company and species from the configuration for CF and CIOT Manual only. The account's
// default is not set here but in ValidaTipoSubcontratacao, which runs earlier in the same click.
void TF_Entidade2_Transportadora::SugereTituloSubcontratacao() {
  const int indice = rdgTipoSubcontrato->ItemIndex();
  if ((indice != 1 && indice != 2) || !Editando()) return;
  // Position 1 reads CTE_EMPRESA_TITULO_CF and CTE_ESPECIE_TITULO_CF; position 2 reads the same
  // names ending in CIOT.
  const std::string sufixo = indice == 1 ? "CF" : "CIOT";
  const std::string empresa = ValorConfig(Q_ConfigKorva, "CTE_EMPRESA_TITULO_" + sufixo);
  const std::string especie = ValorConfig(Q_ConfigKorva, "CTE_ESPECIE_TITULO_" + sufixo);
  TField* local = QryTransportadora->FieldByName("EMPRESA_LOCAL_PAGAR");
  TField* codigo_especie = QryTransportadora->FieldByName("CODIGO_ESPECIE");
  // All or nothing: both defaults must be configured and both fields still null. A company typed
  // beforehand thus stops the species from being suggested too, and the two are never mixed.
  if (empresa.empty() || especie.empty() || !local->IsNull() || !codigo_especie->IsNull()) return;
  local->SetAsString(empresa);
  // Assigning the field fires no exit event, so the lookup that fills the description is called by
  // hand.
  dbeEmpresaLocalPagExit(this);
  std::string codigo;
  // Translates the configured sequence number into the code the row stores. Text that is not a
  // number is searched as 0.
  Busca("SELECT CODIGO_ESPECIE FROM KORVA_FIN.ESPECIE_TITULO WHERE SEQUENCIAL_ESPECIE_TITULO = :CODIGO",
        Variant(StrToIntDef(especie, 0)), &codigo);
  codigo_especie->SetAsString(codigo);
  dbeEspecieTituloPagExit(this);
}

void TF_Entidade2_Transportadora::PageControlFreteChanging(TComponent*, bool&) {
  // Only the automatic CIOT needs the card refreshed before the page changes. The flag that could
  // stop the change is left alone.
  if (rdgTipoSubcontrato->ItemIndex() == kCiotAutomatico) AtualizaCartao();
}

// The holder's edits: a natural person's own data, locked; a legal person's
// holder typed.
void TF_Entidade2_Transportadora::PageControl2Changing(TComponent*, bool&) {
  // Locked first, so each way out below leaves them closed unless the person is "J" and the row is
  // in edit.
  for (TDBEdit* e : {EDTPortador_CPF, EDTPortador_RG, EDTPortador_Nome}) e->SetEnabled(false);
  if (!Editando()) return;
  if (master_->CampoEntidade("TIPO_ENTIDADE")->AsString() == "J") {
    for (TDBEdit* e : {EDTPortador_CPF, EDTPortador_RG, EDTPortador_Nome}) e->SetEnabled(ativa_);
    return;
  }
  // Pairs of holder field and entity field. They are copied again at each page change during an
  // edit, so a name or document changed on the entity reaches the holder.
  const std::pair<const char*, const char*> copias[] = {
      {"PORTADOR_CPF", "CPF_CNPJ"}, {"PORTADOR_RG", "NUMERO_RG"}, {"PORTADOR_NOME", "NOME"}};
  for (const auto& [campo, origem] : copias) {
    TField* f = QryTransportadora->FieldByName(campo);
    const std::string valor = master_->CampoEntidade(origem)->AsString();
    // Compared first, so that equal data does not mark the row as modified.
    if (f->AsString() != valor) f->SetAsString(valor);
  }
}

// Shared check of the three payment codes: looks up the code held by the row, refreshes the
// description and reports a code that names nothing. Sender decides how a failure ends: the form
// itself means a call from code, while a control means the user is leaving an edit.
void TF_Entidade2_Transportadora::ConfereCodigoPagamento(TComponent* Sender, TDBEdit* edit, const char* campo,
                                                         const char* campo_descricao, const std::string& sql,
                                                         const char* mensagem) {
  // The description is a field of the row as well, so the row has to be in edit before it can be
  // written.
  GaranteEdicao();
  std::string descricao;
  const TBusca busca = Busca(sql, QryTransportadora->FieldByName(campo)->Value(), &descricao);
  TField* f = QryTransportadora->FieldByName(campo_descricao);
  if (f->AsString() != descricao) f->SetAsString(descricao);
  // Any other outcome of the lookup ends quietly; only a code that was searched for and not found
  // is an error.
  if (busca != TBusca::NaoEncontrado) return;
  MessageDlg(mensagem, mtWarning, {mbOK});
  // Calls from code, such as the search or a suggested default, must carry on afterwards, so they
  // move the focus to the edit and return normally.
  if (Sender == this) {
    if (edit->CanFocus()) edit->SetFocus();
    return;
  }
  // An edit being left keeps the focus (moving it elsewhere from its exit
  // would leave it again).
  throw EAbort();
}

// Shared by the three payment searches: pick a code, store it, then run the edit's own exit check
// to fill in the description.
void TF_Entidade2_Transportadora::PesquisaPagamento(TSpeedButton* botao, TDBEdit* edit, const char* campo,
                                                    const std::string& sql) {
  // The F3 handlers call the click methods directly, without passing through the button, so a
  // disabled button must be tested here.
  if (!botao->Enabled()) return;
  if (edit->CanFocus()) edit->SetFocus();
  const Variant codigo = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, "");
  // Leaving before GaranteEdicao means that a cancelled search neither changes the row nor puts it
  // in edit.
  if (Vazio(codigo)) return;
  GaranteEdicao();
  QryTransportadora->FieldByName(campo)->SetValue(codigo);
  if (edit->CanFocus()) {
    edit->SetFocus();
    // The focus remains in the edit, so its exit event would not fire now. Passing the form as
    // Sender picks the branch that does not raise EAbort.
    edit->OnExit(this);
  }
}

void TF_Entidade2_Transportadora::btnPesquisaEmpresaLocalPagClick(TComponent*) {
  PesquisaPagamento(btnPesquisaEmpresaLocalPag, dbeEmpresaLocalPag, EmpresaLocal().campo, EmpresaLocal().pesquisa);
}

// Works on fixed names and not on Sender, because the card and holder edits share this handler. If
// the company is not found, EAbort stops the exit of whichever edit the user was leaving.
void TF_Entidade2_Transportadora::dbeEmpresaLocalPagExit(TComponent* Sender) {
  const TCampoPagamento& c = EmpresaLocal();
  ConfereCodigoPagamento(Sender, dbeEmpresaLocalPag, c.campo, c.descricao, c.busca, c.mensagem);
}

void TF_Entidade2_Transportadora::dbeEmpresaLocalPagKeyDown(TComponent*, WORD& Key, TShiftState) {
  if (Key == VK_F3) btnPesquisaEmpresaLocalPagClick(this);
}

void TF_Entidade2_Transportadora::btnPesquisaEspecieTituloPagClick(TComponent*) {
  PesquisaPagamento(btnPesquisaEspecieTituloPag, dbeEspecieTituloPag, EspecieTitulo().campo, EspecieTitulo().pesquisa);
}

void TF_Entidade2_Transportadora::dbeEspecieTituloPagExit(TComponent* Sender) {
  const TCampoPagamento& c = EspecieTitulo();
  ConfereCodigoPagamento(Sender, dbeEspecieTituloPag, c.campo, c.descricao, c.busca, c.mensagem);
}

void TF_Entidade2_Transportadora::dbeEspecieTituloPagKeyDown(TComponent*, WORD& Key, TShiftState) {
  if (Key == VK_F3) btnPesquisaEspecieTituloPagClick(this);
}

void TF_Entidade2_Transportadora::btnPesquisaContaContabilPagClick(TComponent*) {
  PesquisaPagamento(btnPesquisaContaContabilPag, dbeContaContabilPag, ContaFinanceira().campo,
                    ContaFinanceira().pesquisa);
}

// Also called by ValidaTipoSubcontratacao after it fills in the configured account, so the
// description follows the default.
void TF_Entidade2_Transportadora::dbeContaContabilPagExit(TComponent* Sender) {
  const TCampoPagamento& c = ContaFinanceira();
  ConfereCodigoPagamento(Sender, dbeContaContabilPag, c.campo, c.descricao, c.busca, c.mensagem);
}

void TF_Entidade2_Transportadora::dbeContaContabilPagKeyDown(TComponent*, WORD& Key, TShiftState) {
  if (Key == VK_F3) btnPesquisaContaContabilPagClick(this);
}

// The bank goes through the other search form, whose query is loaded with its SQL before opening,
// and not through PesquisaPagamento.
void TF_Entidade2_Transportadora::btnPesquisaBancoClick(TComponent*) {
  if (dbeBanco->CanFocus()) dbeBanco->SetFocus();
  // Closed before its SQL is replaced, as the query belongs to the search form and may still hold
  // an earlier search.
  F_PesquisaGlobal->Query->Close();
  F_PesquisaGlobal->Query->SQL().SetText(
      "SELECT /*PRG # 4371*/ NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO "
      "WHERE NOME LIKE :WordSearch ORDER BY NOME, CODIGO_BANCO");
  // Takes the second column, CODIGO_BANCO; the first is the name that the word search filters.
  // Swapping the columns requires changing this number.
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  const Variant codigo = F_PesquisaGlobal->Open();
  if (Vazio(codigo)) return;
  GaranteEdicao();
  QryTransportadora->FieldByName("CODIGO_BANCO")->SetValue(Variant(static_cast<int64_t>(codigo.AsInteger())));
  // Called by hand to bring the bank's name, since setting the field fires no exit event.
  dbeBancoExit(dbeBanco);
}

// Fills in the bank's name during an edit. Unlike the payment codes, an unknown bank gives no
// message and does not hold the focus.
void TF_Entidade2_Transportadora::dbeBancoExit(TComponent*) {
  if (!Editando()) return;
  const Variant codigo = QryTransportadora->FieldByName("CODIGO_BANCO")->Value();
  if (Vazio(codigo)) return;
  std::string nome;
  Busca("SELECT NOME FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = :CODIGO", codigo, &nome);
  QryTransportadora->FieldByName("DESCRICAO_BANCO")->SetAsString(nome);
}

void TF_Entidade2_Transportadora::dbeBancoKeyDown(TComponent*, WORD& Key, TShiftState) {
  if (Key == VK_F3) btnPesquisaBancoClick(this);
}
