// The change history of a party: the log rows of the seventeen registry
// tables, matched to their party through each table's own key.
#include "registry/entities/historico_entidade.h"

#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/form_parts.h"

// Shows the logged changes of one party, or of all parties for users with full permission, in a
// read-only grid filtered by date range and table. MostraHistoricoEntidade finds or creates the
// form under the master, hands it the party's id and shows it modally. The constructor puts the
// history query into the inherited MainTable; FormCreate fills in the default filter, and
// b_executaClick checks the dates, binds the parameters and opens the query. This global points to
// the form last shown and is cleared by its destructor.
TF_Historico_Entidade* F_Historico_Entidade = nullptr;

namespace {

// Must stay equal to the literal '<<TODAS>>' in kSqlHistorico, where it switches the table filter
// off.
const char* const kTodas = "<<TODAS>>";

// These names are bound as they stand to :NOME_TABELA, so each must also be in the query's IN
// list. A new table further needs a key: either its own branch in the query's union M, or a place
// in the CASE that maps it to the CLIENTE or TRANSPORTADORA family.
const char* const kTabelas[] = {
    "KORVA_PEC.PECUARISTA", "KORVA_PEC.ASSESSOR_PECUARIO", "KORVA_FIN.REPRESENTANTE", "KORVA_COOP.COOPERADO",
    "KORVA_VEN.TRANSPORTADORA", "KORVA_VEN.ENTIDADE", "KORVA_RH.FUNCIONARIO", "KORVA_FIN.CLIENTE",
    "KORVA_MAT.FORNECEDOR", "KORVA_VEN.TRANSPORTADORA_SEGURO", "KORVA_FIN.INSTRUCAO_CLIENTE",
    "KORVA_FIN.ESPECIE_COBRANCA_CLIENTE", "KORVA_VEN.LINHA_CLIENTE", "KORVA_FIN.CLIENTE_ETIQUETA",
    "KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE", "KORVA_FIN.CLIENTE_TABELA_PRECO", "KORVA_VEN.CNAE_CLIENTE"};

// Each log row reaches its party through the key of its own table: a
// customer's detail tables are keyed by the customer, the carrier's insurance
// by the carrier, every other table by its own key.
const char* const kSqlHistorico =
    "SELECT * FROM (SELECT /*PRG# 8419*/ L.DATA_ALTERACAO, L.USUARIO, L.NOME_TABELA, L.CHAVE_TABELA, "
    "L.NOME_CAMPO, L.VALOR_ANTERIOR, L.VALOR_ATUAL, E.CODIGO_ENTIDADE, E.ID_ENTIDADE "
    "FROM KORVA.PARAMETRO_LOG L, ("
    "SELECT 'CLIENTE' FAMILIA, TO_CHAR(CODIGO_CLIENTE) CHAVE, ID_ENTIDADE FROM KORVA_FIN.CLIENTE "
    "UNION ALL SELECT 'TRANSPORTADORA', TO_CHAR(SEQUENCIAL_TRANSPORTADORA), ID_ENTIDADE FROM KORVA_VEN.TRANSPORTADORA "
    "UNION ALL SELECT 'KORVA_VEN.ENTIDADE', TO_CHAR(ID_ENTIDADE), ID_ENTIDADE FROM KORVA_VEN.ENTIDADE "
    "UNION ALL SELECT 'KORVA_MAT.FORNECEDOR', TO_CHAR(CODIGO_FORNECEDOR), ID_ENTIDADE FROM KORVA_MAT.FORNECEDOR "
    "UNION ALL SELECT 'KORVA_FIN.REPRESENTANTE', TO_CHAR(CODIGO_REPRESENTANTE), ID_ENTIDADE FROM KORVA_FIN.REPRESENTANTE "
    "UNION ALL SELECT 'KORVA_PEC.PECUARISTA', TO_CHAR(ID_PECUARISTA), ID_ENTIDADE FROM KORVA_PEC.PECUARISTA "
    "UNION ALL SELECT 'KORVA_PEC.ASSESSOR_PECUARIO', TO_CHAR(ID_ASSESSOR_PECUARIO), ID_ENTIDADE FROM KORVA_PEC.ASSESSOR_PECUARIO "
    "UNION ALL SELECT 'KORVA_COOP.COOPERADO', TO_CHAR(ID_COOPERADO), ID_ENTIDADE FROM KORVA_COOP.COOPERADO "
    "UNION ALL SELECT 'KORVA_RH.FUNCIONARIO', TO_CHAR(CODIGO_FUNCIONARIO), ID_ENTIDADE FROM KORVA_RH.FUNCIONARIO"
    ") M, KORVA_VEN.ENTIDADE E "
    "WHERE L.NOME_TABELA IN ('KORVA_PEC.PECUARISTA', 'KORVA_PEC.ASSESSOR_PECUARIO', 'KORVA_FIN.REPRESENTANTE', "
    "'KORVA_COOP.COOPERADO', 'KORVA_VEN.TRANSPORTADORA', 'KORVA_VEN.ENTIDADE', 'KORVA_RH.FUNCIONARIO', "
    "'KORVA_FIN.CLIENTE', 'KORVA_MAT.FORNECEDOR', 'KORVA_VEN.TRANSPORTADORA_SEGURO', 'KORVA_FIN.INSTRUCAO_CLIENTE', "
    "'KORVA_FIN.ESPECIE_COBRANCA_CLIENTE', 'KORVA_VEN.LINHA_CLIENTE', 'KORVA_FIN.CLIENTE_ETIQUETA', "
    "'KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE', 'KORVA_FIN.CLIENTE_TABELA_PRECO', 'KORVA_VEN.CNAE_CLIENTE') "
    "AND TRUNC(L.DATA_ALTERACAO) BETWEEN :DATA_ALTERACAO_INICIAL AND :DATA_ALTERACAO_FINAL "
    "AND (L.NOME_TABELA = :NOME_TABELA OR :NOME_TABELA = '<<TODAS>>') "
    "AND M.FAMILIA = CASE WHEN L.NOME_TABELA IN ('KORVA_FIN.CLIENTE', 'KORVA_FIN.INSTRUCAO_CLIENTE', "
    "'KORVA_FIN.ESPECIE_COBRANCA_CLIENTE', 'KORVA_VEN.LINHA_CLIENTE', 'KORVA_FIN.CLIENTE_ETIQUETA', "
    "'KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE', 'KORVA_FIN.CLIENTE_TABELA_PRECO', 'KORVA_VEN.CNAE_CLIENTE') THEN 'CLIENTE' "
    "WHEN L.NOME_TABELA IN ('KORVA_VEN.TRANSPORTADORA', 'KORVA_VEN.TRANSPORTADORA_SEGURO') THEN 'TRANSPORTADORA' "
    "ELSE L.NOME_TABELA END "
    "AND M.CHAVE = L.CHAVE_TABELA AND E.ID_ENTIDADE = M.ID_ENTIDADE "
    "AND (E.ID_ENTIDADE = :ID_ENTIDADE OR :VE_TODAS = 1) "
    "ORDER BY L.DATA_ALTERACAO DESC)";

// The date of a masked date edit; false when it holds no date.
bool LeData(const TEdit* edit, TDateTime& data) {
  // The digits tell an untouched mask from a partly typed date. An edit holding just separators
  // returns false and leaves `data` alone, while something like "12/0" has digits, fails the
  // conversion and raises.
  std::string digitos;
  for (char c : edit->Text())
    if (c >= '0' && c <= '9') digitos += c;
  if (digitos.empty()) return false;
  if (!TryStrToDate(Trim(edit->Text()), data))
    throw Exception("'" + Trim(edit->Text()) + "' não é uma data válida");
  return true;
}

}  // namespace

TF_Historico_Entidade::TF_Historico_Entidade(TComponent* owner) : TF_EntryGrid5(owner) {
  SetName("F_Historico_Entidade");
  SetCaption("Histórico de alterações Efetuadas...");
  MainTable->SQL().Clear();
  // A log row's table picks a family in M and its key picks the party. For example, a
  // KORVA_FIN.INSTRUCAO_CLIENTE row with key 12 falls in family CLIENTE, matches the customer with
  // CODIGO_CLIENTE 12 and takes that customer's ID_ENTIDADE. Rows whose key no longer matches a
  // row in M are left out, because the join is an inner one.
  MainTable->SQL().Add(kSqlHistorico);

  // Of the list's tool bar only the exit stays.
  for (TControl* c : {static_cast<TControl*>(B_Novo), static_cast<TControl*>(B_Altera),
                      static_cast<TControl*>(B_Exclui), static_cast<TControl*>(Template_Separator1),
                      static_cast<TControl*>(B_Localiza), static_cast<TControl*>(B_Pesquisa_Principal),
                      static_cast<TControl*>(B_Filtro), static_cast<TControl*>(B_Print),
                      static_cast<TControl*>(Template_Separator2), static_cast<TControl*>(Template_Separator3)})
    c->SetVisible(false);
  for (TMenuItem* m : {Novo1, Altera1, Exclui1, N1, Filtro1, Imprime1, N2}) m->SetVisible(false);

  // The dates and the table in a row above the changes, which take the rest.
  SetWidth(960);
  SetHeight(500);
  TPanel* filtro = Painel(this, this, "pnlFiltro", alTop, 46);
  dtAlteracaoInicial = NovoControle<TEdit>(this, filtro, "dtAlteracaoInicial");
  dtAlteracaoInicial->SetEditMask("!99/99/9999;1;_");
  lblDataInicial = NovoControle<TLabel>(this, filtro, "lblDataInicial", "Data Inicial");
  // The filter row is laid out by hand, with 6 points between neighbours: this edit ends at 4 +
  // 100 = 104 and the next starts at 110. Changing one width means moving everything to its right.
  RotuloAcima(lblDataInicial, dtAlteracaoInicial, 4, 4, 100);
  dtAlteracaoFinal = NovoControle<TEdit>(this, filtro, "dtAlteracaoFinal");
  dtAlteracaoFinal->SetEditMask("!99/99/9999;1;_");
  lblDataFinal = NovoControle<TLabel>(this, filtro, "lblDataFinal", "Data Final");
  RotuloAcima(lblDataFinal, dtAlteracaoFinal, 110, 4, 100);
  cboTabela = NovoControle<TComboBox>(this, filtro, "cboTabela");
  cboTabela->SetStyle(csDropDownList);
  cboTabela->Items().Add(kTodas);
  for (const char* t : kTabelas) cboTabela->Items().Add(t);
  lblTabela = NovoControle<TLabel>(this, filtro, "lblTabela", "Tabela");
  RotuloAcima(lblTabela, cboTabela, 216, 4, 260);
  // no picture here: the button says what its hint says
  b_executa = NovoControle<TSpeedButton>(this, filtro, "b_executa", "Pesquisar");
  b_executa->SetHint("Pesquisar");
  b_executa->SetBounds(482, 19, 80, 23);

  cxGrid1 = NovoControle<TDBGrid>(this, this, "cxGrid1");
  cxGrid1->SetAlign(alClient);
  cxGrid1->SetDataSource(DS_MainTable);
  cxGrid1->SetReadOnly(true);
  NovaColuna(cxGrid1, "DATA_ALTERACAO", "Data", 130);
  NovaColuna(cxGrid1, "USUARIO", "Usuário", 90);
  NovaColuna(cxGrid1, "NOME_TABELA", "Tabela", 150);
  NovaColuna(cxGrid1, "CODIGO_ENTIDADE", "Código Entidade", 100);
  NovaColuna(cxGrid1, "NOME_CAMPO", "Campo", 150);
  NovaColuna(cxGrid1, "VALOR_ANTERIOR", "Valor Anterior", 150);
  NovaColuna(cxGrid1, "VALOR_ATUAL", "Valor Novo", 150);
  Grid = cxGrid1;

  b_executa->OnClick = [this](TComponent* s) { b_executaClick(s); };
  // Leaving the final date runs the search with the table chosen at that moment. The combo box has
  // no handler, so a table picked afterwards needs the button.
  dtAlteracaoFinal->OnExit = [this](TComponent* s) { dtAlteracaoFinalExit(s); };
}

TF_Historico_Entidade::~TF_Historico_Entidade() {
  // Called here because, once this destructor ends, virtual calls on the object resolve to the
  // base class.
  BeforeDestruction();
  // The test keeps the destruction of one instance from clearing a pointer that already names
  // another.
  if (F_Historico_Entidade == this) F_Historico_Entidade = nullptr;
}

// The list's own creation and showing steps are replaced: the grid stays
// empty until the first search.
void TF_Historico_Entidade::FormCreate(TComponent*) {
  // The day comes from the server's clock, not the workstation's. Both edits get it, so the
  // default range is today alone.
  const std::string hoje = DateToStr(DataHoraServidor());
  dtAlteracaoInicial->SetText(hoje);
  dtAlteracaoFinal->SetText(hoje);
  // Item 0 is kTodas, which the constructor adds before the table names.
  cboTabela->SetItemIndex(0);
}

void TF_Historico_Entidade::FormShow(TComponent*) {
  if (dtAlteracaoInicial->CanFocus()) SetActiveControl(dtAlteracaoInicial);
}

// Full permission is one setup item with PERMISSAO_FULL = 1 for the current database user. The
// stored name is upper-cased to compare with Oracle's USER. COUNT(*) returns one row even when
// nothing matches, so the field can be read without testing for an empty result.
bool TF_Historico_Entidade::VeTodas() {
  std::unique_ptr<TQuery> q(NovaQuery(
      nullptr, "Q_PermissaoTotal",
      "SELECT COUNT(*) FROM KORVA_VEN.SETUP_ENTIDADE S, KORVA_VEN.ITEM_SETUP_ENTIDADE I "
      "WHERE S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE AND UPPER(S.USERNAME) = USER AND I.PERMISSAO_FULL = 1"));
  q->Open();
  return q->Fields(0)->AsInteger() > 0;
}

void TF_Historico_Entidade::b_executaClick(TComponent*) {
  TDateTime inicial = 0, data_final = 0;
  // Both dates are read before either is judged. A malformed one raises here, so the search stops
  // with the grid still showing its previous rows.
  const bool tem_inicial = LeData(dtAlteracaoInicial, inicial);
  const bool tem_final = LeData(dtAlteracaoFinal, data_final);
  if (!tem_inicial || !tem_final) {
    MessageDlg("Informe uma data inicial e final.", mtInformation, {mbOK});
    return;
  }
  // Equal dates are allowed and mean a single day.
  if (data_final < inicial) {
    MessageDlg("A data inicial não pode ser maior que a data final.", mtInformation, {mbOK});
    return;
  }
  // Closed only after the checks pass, so a rejected filter keeps the earlier result on screen.
  // The query must be closed and opened again for the new parameters to take effect.
  MainTable->Close();
  MainTable->ParamByName("DATA_ALTERACAO_INICIAL")->SetAsDateTime(inicial);
  // Bound without a time of day. The query truncates the log's timestamp to its day, so a change
  // made at 15:30 on the final date is still included.
  MainTable->ParamByName("DATA_ALTERACAO_FINAL")->SetAsDateTime(data_final);
  MainTable->ParamByName("NOME_TABELA")->SetValue(Variant(cboTabela->Text()));
  // The id travels as a double, which is exact for whole numbers up to 2^53.
  MainTable->ParamByName("ID_ENTIDADE")->SetValue(Variant(static_cast<double>(IdEntidade)));
  // Read again at each search. With 1 the condition on ID_ENTIDADE is bypassed and changes of
  // every party are listed, which the entity-code column then tells apart.
  MainTable->ParamByName("VE_TODAS")->SetValue(Variant(VeTodas() ? 1.0 : 0.0));
  MainTable->Open();
}

void TF_Historico_Entidade::dtAlteracaoFinalExit(TComponent* Sender) { b_executaClick(Sender); }

void MostraHistoricoEntidade(TForm* master, int64_t id_entidade) {
  // The search by name relies on the SetName call in the constructor; the two texts must agree, or
  // each call would create another form.
  auto* form = dynamic_cast<TF_Historico_Entidade*>(master->FindComponent("F_Historico_Entidade"));
  if (!form) form = NewForm<TF_Historico_Entidade>(master);
  F_Historico_Entidade = form;
  // Must be set before ShowModal, because the searches made while the form is open read it.
  form->IdEntidade = id_entidade;
  form->ShowModal();
}
