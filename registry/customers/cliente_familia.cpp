// The customer form's "Família/Grupo" and "Dependentes" tabs: the ties to
// product families and groups (added and changed in their dialog, deleted
// here) and the dependants with their dialog.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid2.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_grupo.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/documentos.h"
#include "registry/entities/form_parts.h"

// The dependant dialog over the tab's list (the base edit form's save).
class TF_Entidade2_Cliente_Dependente : public TF_DetailGrid2 {
 public:
  // Needs the tab's data source to exist already, since its controls are bound to it here; the tab
  // therefore creates the dialog at the end of its own constructor.
  TF_Entidade2_Cliente_Dependente(TComponent* owner, TClienteDependentes* aba);

  TDBEdit* DBEdit1;
  TcxDBDateEdit* AdrockDBDateTimeEdit1;
  TDBEdit* DBEdit3;  // CPF
  TDBEdit* DBEdit2;  // RG
  // Bound to SEXO, stored as "M" or "F".
  TDBRadioGroup* DBRadioGroup1;
  // Bound to GRAU_PARENTESCO, stored as 1 to 8.
  TDBRadioGroup* DBRadioGroup2;
  // Bound to INATIVO: "0" is active, "1" inactive.
  TDBRadioGroup* DBRadioGroup3;

  void B_SairClick(TComponent* Sender) override;
  void FormClose(TComponent* Sender, TCloseAction& Action) override;

 private:
  void DBEdit3Exit();
  TClienteDependentes* aba_;
};

namespace {

// The group is joined on family and group code together, because a group is identified within its
// family. These are inner joins, so a tie whose family or group row does not exist is not listed.
const char* const kGrupos =
    "SELECT GC.CODIGO_CLIENTE, GC.CODIGO_FAMILIA, F.DESCRICAO DESCRICAO_FAMILIA, GC.CODIGO_GRUPO, "
    "G.DESCRICAO DESCRICAO_GRUPO FROM KORVA_FIN.GRUPO_CLIENTE GC, KORVA_MAT.FAMILIA F, KORVA_MAT.GRUPO G "
    "WHERE GC.CODIGO_CLIENTE = :CODIGO_CLIENTE AND F.CODIGO_FAMILIA = GC.CODIGO_FAMILIA "
    "AND G.CODIGO_FAMILIA = GC.CODIGO_FAMILIA AND G.CODIGO_GRUPO = GC.CODIGO_GRUPO "
    "ORDER BY GC.CODIGO_FAMILIA, GC.CODIGO_GRUPO";

// Brings the raw codes for the dialog and the decoded texts for the grid. The DECODE lists must
// agree with the values of the dialog's radio groups; a code missing from them shows as an empty
// cell. The sequence number keeps dependants of the same name in a fixed order.
const char* const kDependentes =
    "SELECT D.SEQUENCIAL_DEPENDENTES, D.CODIGO_CLIENTE, D.NOME, D.DATA_NASCIMENTO, D.GRAU_PARENTESCO, D.SEXO, "
    "DECODE(D.SEXO, 'M', 'Masculino', 'F', 'Feminino') SEXO_DEPENDENTE, "
    "DECODE(D.GRAU_PARENTESCO, 1, 'Filho(a)', 2, 'Pais', 3, 'Irmão(a)', 4, 'Avós', 5, 'Neto(a)', 6, 'Sobrinho(a)', "
    "7, 'Conjuge', 8, 'Outros') PARENTESCO, D.RG, D.CPF, D.INATIVO FROM KORVA_FIN.DEPENDENTES D "
    "WHERE D.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY D.NOME, D.SEQUENCIAL_DEPENDENTES";

template <class Form>
using Dialogo = FreedForm<Form>;

}  // namespace

// ---- Família/Grupo ----

TClienteFamilia::TClienteFamilia(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("tsFamiliaGrupo");
  qryGrupoCliente = NovaQuery(form, "qryGrupoCliente", kGrupos);
  dsGrupoCliente = new TDataSource(form);
  dsGrupoCliente->SetName("dsGrupoCliente");
  dsGrupoCliente->SetDataSet(qryGrupoCliente);
  // The grid only shows the ties; typing in it must not put the query into edit, as changes go
  // through the dialog.
  dsGrupoCliente->SetAutoEdit(false);
  // Rechecks the buttons whenever the current row or the data changes, so they follow a list that
  // becomes empty.
  dsGrupoCliente->OnDataChange = [this](TDataSource*, TField*) { dsGrupoClienteDataChange(); };
  auto* botoes = Painel(form, aba, "pnlFamiliaGrupo", alTop, 33);
  sbInsFamiliaGrupo = Botao(botoes, "sbInsFamiliaGrupo", "&Adiciona", 8,
                            [this](TComponent* s) { sbInsFamiliaGrupoClick(s); });
  sbEditFamiliaGrupo = Botao(botoes, "sbEditFamiliaGrupo", "&Modifica", 122,
                             [this](TComponent* s) { sbEditFamiliaGrupoClick(s); });
  sbDelFamiliaGrupo = Botao(botoes, "sbDelFamiliaGrupo", "&Exclui", 236,
                            [this](TComponent* s) { sbDelFamiliaGrupoClick(s); });
  dbgGrupoCliente = Grade(aba, "dbgGrupoCliente", dsGrupoCliente);
  NovaColuna(dbgGrupoCliente, "CODIGO_FAMILIA", "Família", 70);
  NovaColuna(dbgGrupoCliente, "DESCRICAO_FAMILIA", "Descrição", 260);
  NovaColuna(dbgGrupoCliente, "CODIGO_GRUPO", "Grupo", 70);
  NovaColuna(dbgGrupoCliente, "DESCRICAO_GRUPO", "Descrição", 260);
  // A double click is worth the Modify button and obeys the same enabling, so a read-only form
  // does not open the dialog this way.
  dbgGrupoCliente->OnDblClick = [this](TComponent* s) {
    if (sbEditFamiliaGrupo->Enabled()) sbEditFamiliaGrupoClick(s);
  };
}

// The flag is stored first because Reabre sets the buttons from it.
void TClienteFamilia::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  Reabre();
}

// Closes the query before binding the current customer, so the new code takes effect at the open.
// The buttons are then set explicitly, without relying on the data event.
void TClienteFamilia::Reabre() {
  qryGrupoCliente->Close();
  qryGrupoCliente->ParamByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  qryGrupoCliente->Open();
  dsGrupoClienteDataChange();
}

// Adding needs only a form that can be edited; changing and deleting also need a row to work on.
void TClienteFamilia::dsGrupoClienteDataChange() {
  const bool linhas = qryGrupoCliente->Active() && !qryGrupoCliente->IsEmpty();
  sbInsFamiliaGrupo->SetEnabled(!somente_leitura_);
  sbEditFamiliaGrupo->SetEnabled(!somente_leitura_ && linhas);
  sbDelFamiliaGrupo->SetEnabled(!somente_leitura_ && linhas);
}

// Called by the dialog after it writes a tie: reloads the list and goes to that tie by its three
// codes, or to the last row when it is not found.
void TClienteFamilia::AtualizaGridFamiliaGrupo(const Variant& CCliente, const Variant& CFamilia,
                                               const Variant& CGrupo) {
  Reabre();
  if (!qryGrupoCliente->Locate("CODIGO_CLIENTE;CODIGO_FAMILIA;CODIGO_GRUPO", {CCliente, CFamilia, CGrupo}))
    qryGrupoCliente->Last();
}

void TClienteFamilia::sbInsFamiliaGrupoClick(TComponent*) {
  // The tie carries the customer's code, so nothing goes on until the customer step has agreed;
  // the code is read only after it.
  if (!GravaClienteAntes()) return;
  std::vector<Variant> gravado;  // the last tie the dialog wrote
  // `gravado` is declared before the dialog and so outlives it, which the callback's reference to
  // it requires. Each write replaces the value, leaving the last one when the dialog closes.
  Dialogo<TF_Entidade2_Cliente_Grupo> dialogo(new TF_Entidade2_Cliente_Grupo(
      form_, [this, &gravado](const Variant& c, const Variant& f, const Variant& g) {
        gravado = {c, f, g};
        AtualizaGridFamiliaGrupo(c, f, g);
      }));
  try {
    // An insert passes -1 for family and group and true at the end; the edit below passes the
    // row's own codes and false.
    dialogo->PreparaDetalhe(CodigoCliente().AsFloat(), -1, -1, true);
    dialogo->ShowModal();
  } catch (...) {
    // The dialog may have written ties before the error, so the list is reloaded before the
    // exception goes on.
    Reabre();
    throw;
  }
  Reabre();
  // The reload loses the current row; the last tie written is selected again. If the user wrote
  // none, there is nothing to look for.
  if (!gravado.empty()) qryGrupoCliente->Locate("CODIGO_CLIENTE;CODIGO_FAMILIA;CODIGO_GRUPO", gravado);
}

void TClienteFamilia::sbEditFamiliaGrupoClick(TComponent*) {
  if (qryGrupoCliente->IsEmpty()) return;
  // Taken before the dialog opens, because its callback reloads the query and moves the current
  // row.
  const int linha = qryGrupoCliente->RecNo();
  Dialogo<TF_Entidade2_Cliente_Grupo> dialogo(new TF_Entidade2_Cliente_Grupo(
      form_, [this](const Variant& c, const Variant& f, const Variant& g) { AtualizaGridFamiliaGrupo(c, f, g); }));
  // Goes back by position and not by key, so it works even if the codes of the tie were changed.
  // The position is limited to the rows left: from row 5 with 4 remaining it goes to row 4.
  auto volta = [this, linha]() {
    Reabre();
    if (!qryGrupoCliente->IsEmpty()) qryGrupoCliente->SetRecNo(std::min(linha, qryGrupoCliente->RecordCount()));
  };
  try {
    // The three codes are read from the current row and passed as numbers, so the dialog does not
    // depend on the list staying on it.
    auto f = [this](const char* c) { return qryGrupoCliente->FieldByName(c)->AsFloat(); };
    dialogo->PreparaDetalhe(f("CODIGO_CLIENTE"), f("CODIGO_FAMILIA"), f("CODIGO_GRUPO"), false);
    dialogo->ShowModal();
  } catch (...) {
    // Runs on the error path as well, so the list is current and near the same row before the
    // exception goes on.
    volta();
    throw;
  }
  volta();
}

void TClienteFamilia::sbDelFamiliaGrupoClick(TComponent*) {
  if (qryGrupoCliente->IsEmpty()) return;
  // Returns the field of the current row, used both for the question and for the delete, so what
  // the user confirms is what is removed.
  auto f = [this](const char* c) { return qryGrupoCliente->FieldByName(c); };
  const std::string pergunta = "Deseja excluir esta linha (família " + f("DESCRICAO_FAMILIA")->AsString() +
                               " e grupo " + f("DESCRICAO_GRUPO")->AsString() + ")?";
  if (Application()->MessageBox(pergunta, "Mensagem", MB_ICONQUESTION | MB_YESNO) != IDYES) return;
  try {
    // The unit covers the single delete and takes effect at Commit; an error before that goes to
    // the handler below.
    TUnitOfWork exclusao(*qryGrupoCliente->Database());
    auto del = ConsultaCadastro(
        "DELETE FROM KORVA_FIN.GRUPO_CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE "
        "AND CODIGO_FAMILIA = :CODIGO_FAMILIA AND CODIGO_GRUPO = :CODIGO_GRUPO");
    // The parameters have the same names as the query's columns, so one list serves for both. All
    // three codes are needed: fewer would delete other ties of the customer.
    for (const char* c : {"CODIGO_CLIENTE", "CODIGO_FAMILIA", "CODIGO_GRUPO"})
      del->ParamByName(c)->SetValue(f(c)->Value());
    del->ExecSQL();
    exclusao.Commit();
  } catch (...) {
    // Shows what the table really holds after the failure, then lets the caller report it.
    Reabre();
    throw;
  }
  Reabre();
}

// ---- Dependentes ----

TF_Entidade2_Cliente_Dependente::TF_Entidade2_Cliente_Dependente(TComponent* owner, TClienteDependentes* aba)
    : TF_DetailGrid2(owner), aba_(aba) {
  SetName("F_Entidade2_Cliente_Dependente");
  SetCaption("Detalhe Dependentes");
  SetWidth(500);
  SetHeight(400);
  TDataSource* ds = aba->DS_Dependentes;
  // Makes one captioned row of the dialog for the control created in it.
  auto linha = [this](const std::string& nome, const std::string& rotulo) { return LinhaDialogo(this, nome, rotulo); };
  DBEdit1 = NovoControleDados<TDBEdit>(this, linha("Nome", "Nome"), "DBEdit1", ds, "NOME");
  AdrockDBDateTimeEdit1 = NovoControleDados<TcxDBDateEdit>(this, linha("Nascimento", "Data Nascimento"),
                                                          "AdrockDBDateTimeEdit1", ds, "DATA_NASCIMENTO");
  auto* documentos = linha("CPF", "CPF");
  DBEdit3 = NovoControleDados<TDBEdit>(this, documentos, "DBEdit3", ds, "CPF");
  DBEdit3->SetWidth(130);
  NovoControle<TLabel>(this, documentos, "L_RG", "RG");
  DBEdit2 = NovoControleDados<TDBEdit>(this, documentos, "DBEdit2", ds, "RG");
  DBEdit2->SetWidth(130);
  // Builds a radio group whose captions and stored values are added in pairs, so both lists keep
  // the same order. The columns stop at four: two options take two columns, the eight
  // relationships take four columns in two rows.
  auto grupo = [this, ds](const std::string& nome, const std::string& legenda, const std::string& campo,
                          std::initializer_list<std::pair<const char*, const char*>> itens) {
    auto* g = NovoControleDados<TDBRadioGroup>(this, this, nome, ds, campo);
    g->SetCaption(legenda);
    g->SetColumns(static_cast<int>(itens.size()) > 4 ? 4 : static_cast<int>(itens.size()));
    g->SetWidth(460);
    for (auto [texto, valor] : itens) {
      g->Items().Add(texto);
      g->Values().Add(valor);
    }
    return g;
  };
  DBRadioGroup1 = grupo("DBRadioGroup1", "Sexo", "SEXO", {{"Masculino", "M"}, {"Feminino", "F"}});
  // These values must match the codes decoded in kDependentes, or the grid would show another
  // relationship than the one chosen here.
  DBRadioGroup2 = grupo("DBRadioGroup2", "Grau Parentesco", "GRAU_PARENTESCO",
                        {{"Filho(a)", "1"}, {"Pais", "2"}, {"Irmão(a)", "3"}, {"Avós", "4"}, {"Neto(a)", "5"},
                         {"Sobrinho(a)", "6"}, {"Conjuge", "7"}, {"Outros", "8"}});
  DBRadioGroup3 = grupo("DBRadioGroup3", "Situação", "INATIVO", {{"Ativo", "0"}, {"Inativo", "1"}});
  DBEdit3->OnExit = [this](TComponent*) { DBEdit3Exit(); };
  FirstTabField = DBEdit1;
}

// Checks the number only when VALIDAR_CNPJ_CPF is "1", and accepts an empty one. An invalid number
// brings a message and the focus back to the edit; the text is not changed and no exception is
// raised.
void TF_Entidade2_Cliente_Dependente::DBEdit3Exit() {
  if (Trim(PegaConfiguracao("VALIDAR_CNPJ_CPF").AsString()) != "1") return;
  const std::string cpf = Trim(DBEdit3->Text());
  if (cpf.empty() || CPFValido(cpf)) return;
  MessageDlg("CPF inválido !", mtError, {mbOK});
  if (DBEdit3->CanFocus()) DBEdit3->SetFocus();
}

// A pending change is saved before closing. If Grava raises, Close is not reached and the dialog
// stays open with the data.
void TF_Entidade2_Cliente_Dependente::B_SairClick(TComponent*) {
  if (MainTable && EmEdicao(MainTable)) Grava();
  Close();
}

void TF_Entidade2_Cliente_Dependente::FormClose(TComponent* Sender, TCloseAction& Action) {
  // The base class runs first because it may refuse the close by setting caNone. Only a real close
  // reloads the tab's list, which also refreshes the decoded columns and the order by name.
  TF_DetailGrid2::FormClose(Sender, Action);
  if (Action != caNone) aba_->Reabre();
}

TClienteDependentes::TClienteDependentes(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("TsDependentes");
  // Declares the query, its write statements and its source together. Update and delete find the
  // row by the OLD_ value of the key. The event functions use Q_Dependentes, which is assigned
  // only after this call returns, so they must not run during it.
  const TDeclaredDataSet dependentes = DeclareDataSet(
      form,
      {.query_name = "Q_Dependentes",
       .update_name = "Upd_Dependentes",
       .source_name = "DS_Dependentes",
       .select = kDependentes,
       .write = {.insert = "INSERT INTO KORVA_FIN.DEPENDENTES (SEQUENCIAL_DEPENDENTES, NOME, CODIGO_CLIENTE, "
                           "DATA_NASCIMENTO, SEXO, GRAU_PARENTESCO, RG, CPF, INATIVO) VALUES "
                           "(:SEQUENCIAL_DEPENDENTES, :NOME, :CODIGO_CLIENTE, :DATA_NASCIMENTO, :SEXO, "
                           ":GRAU_PARENTESCO, :RG, :CPF, :INATIVO)",
                 .modify = "UPDATE KORVA_FIN.DEPENDENTES SET SEQUENCIAL_DEPENDENTES = :SEQUENCIAL_DEPENDENTES, "
                           "NOME = :NOME, CODIGO_CLIENTE = :CODIGO_CLIENTE, "
                           "DATA_NASCIMENTO = :DATA_NASCIMENTO, SEXO = :SEXO, "
                           "GRAU_PARENTESCO = :GRAU_PARENTESCO, RG = :RG, CPF = :CPF, INATIVO = :INATIVO "
                           "WHERE SEQUENCIAL_DEPENDENTES = :OLD_SEQUENCIAL_DEPENDENTES",
                 .remove = "DELETE FROM KORVA_FIN.DEPENDENTES "
                           "WHERE SEQUENCIAL_DEPENDENTES = :OLD_SEQUENCIAL_DEPENDENTES"},
       .key_sequence = "KORVA_FIN.SQ_DEPENDENTES",
       .key = "SEQUENCIAL_DEPENDENTES",
       .parent = form->qryCliente,
       .parent_key = "CODIGO_CLIENTE",
       .after_insert = [this](TDataSet*) {
         // A new dependant starts as "M", relationship 1 and active, so each radio group of the
         // dialog has an option selected.
         Q_Dependentes->FieldByName("SEXO")->SetAsString("M");
         Q_Dependentes->FieldByName("GRAU_PARENTESCO")->SetValue(Variant(1.0));
         Q_Dependentes->FieldByName("INATIVO")->SetValue(Variant(0.0));
       },
       .before_post = [this](TDataSet*) {
         // The birth date is a day.
         TField* nascimento = Q_Dependentes->FieldByName("DATA_NASCIMENTO");
         // The whole part of a date-time value is the day and the fraction is the time: 36526.75
         // is stored as 36526. An empty date is left empty.
         if (!nascimento->IsNull()) nascimento->SetAsDateTime(std::floor(nascimento->AsDateTime()));
       }});
  Q_Dependentes = dependentes.query;
  DS_Dependentes = dependentes.source;
  auto* botoes = Painel(form, aba, "pnlDependentes", alTop, 33);
  b_adiciona_dependente = Botao(botoes, "b_adiciona_dependente", "Adiciona", 8,
                                [this](TComponent* s) { b_adiciona_dependenteClick(s); });
  b_modifica_dependente = Botao(botoes, "b_modifica_dependente", "Modifica", 122,
                                [this](TComponent* s) { b_modifica_dependenteClick(s); });
  b_exclui_dependente = Botao(botoes, "b_exclui_dependente", "Exclui", 236,
                              [this](TComponent* s) { b_exclui_dependenteClick(s); });
  DBGrid9 = Grade(aba, "DBGrid9", DS_Dependentes);
  NovaColuna(DBGrid9, "NOME", "Nome", 220);
  NovaColuna(DBGrid9, "DATA_NASCIMENTO", "Data Nascimento", 100);
  NovaColuna(DBGrid9, "SEXO_DEPENDENTE", "Sexo", 80);
  NovaColuna(DBGrid9, "PARENTESCO", "Grau Parentesco", 100);
  NovaColuna(DBGrid9, "CPF", "CPF", 110);
  NovaColuna(DBGrid9, "RG", "RG", 100);
  // An inactive dependant is listed in red (the selected row keeps the highlight).
  DBGrid9->OnRowTextColor = [this] {
    return Q_Dependentes->FieldByName("INATIVO")->AsInteger() == 1 ? clRed : clWindowText;
  };
  // Follows the Modify button, so a read-only form does not open the dialog from the grid.
  DBGrid9->OnDblClick = [this](TComponent* s) {
    if (b_modifica_dependente->Enabled()) b_modifica_dependenteClick(s);
  };
  // Created last, because its constructor binds controls to DS_Dependentes. It is made once with
  // the form and used again for each dependant.
  F_Entidade2_Cliente_Dependente = new TF_Entidade2_Cliente_Dependente(form, this);
}

void TClienteDependentes::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  // Without CONTROLA_DEPENDENTE at "1" the tab is hidden and its query is not opened by this step.
  const bool controla = Trim(PegaConfiguracao("CONTROLA_DEPENDENTE").AsString()) == "1";
  Aba("TsDependentes")->SetTabVisible(controla);
  // Only the read-only mode counts here; an empty list does not disable the buttons, so the
  // handlers below test for rows themselves.
  for (TSpeedButton* b : {b_adiciona_dependente, b_modifica_dependente, b_exclui_dependente})
    b->SetEnabled(!somente_leitura);
  if (controla) Reabre();
}

// Also called by the dialog as it closes. The customer's code is read at each call, so the list
// follows the form's current customer.
void TClienteDependentes::Reabre() {
  Q_Dependentes->Close();
  Q_Dependentes->ParamByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  Q_Dependentes->Open();
}

// The dialog inserts into the tab's own query, so the customer's code and the defaults come from
// the declaration above.
void TClienteDependentes::b_adiciona_dependenteClick(TComponent*) {
  if (!b_adiciona_dependente->Enabled()) return;
  F_Entidade2_Cliente_Dependente->NovoRegistro(Q_Dependentes);
}

void TClienteDependentes::b_modifica_dependenteClick(TComponent*) {
  // The query may be closed or empty while the button is enabled, and there would then be no row
  // to change.
  if (!b_modifica_dependente->Enabled() || !Q_Dependentes->Active() || Q_Dependentes->IsEmpty()) return;
  F_Entidade2_Cliente_Dependente->AlteraRegistro(Q_Dependentes);
}

void TClienteDependentes::b_exclui_dependenteClick(TComponent*) {
  // The same conditions as for a change; the deletion itself is left to the dialog's base class,
  // on the current row.
  if (!b_exclui_dependente->Enabled() || !Q_Dependentes->Active() || Q_Dependentes->IsEmpty()) return;
  F_Entidade2_Cliente_Dependente->ExcluiRegistro(Q_Dependentes);
}
