// The dependant dialog (its row, defaults, relationship rule, searches and
// save with the owner's call back) and the reference dialog.
#include "registry/suppliers_staff/terceiro_dialogos.h"

#include "registry/suppliers_staff/funcionario.h"

#include <functional>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid_common.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/terceiro.h"

// Runs two detail dialogs of a person: one for a dependant, one for a reference. The dependant
// dialog has its own query of a single row: PreparaDetalhe or PreparaDetalheAltera must be called
// first to open it, the controls and searches then change it, and GravaDependente saves it and
// tells the form that shows the list. The reference dialog only lays controls over a data source
// it is given. Each constructor publishes its dialog in a global pointer, which its destructor
// clears.
TF_Entidade2_Funcionario_Dependente* F_Entidade2_Funcionario_Dependente = nullptr;
TF_Entidade2_Funcionario_Referencias* F_Entidade2_Funcionario_Referencias = nullptr;

namespace {

// The columns that are saved. The state name and the codes and descriptions of nationality and
// marital status come from joined tables and stay out, or the write statements would name columns
// the dependant's table lacks. A new saved column belongs both here and in kSelectDependente.
const char* const kColunasDependente[] = {
    "ID_DEPENDENTE", "CODIGO_FUNCIONARIO", "NOME", "CPF", "DATA_NASCIMENTO", "LOCAL_NASCIMENTO", "UF",
    "ID_NACIONALIDADE", "ID_ESTADO_CIVIL", "GRAU_PARENTESCO", "DEPENDE_SALARIO_FAMILIA", "DEPENDE_IMPOSTO_RENDA",
    "DEPENDE_PLANO_SAUDE", "DATA_ENTREGA_CERTIDAO", "CARTORIO", "NUMERO_REGISTRO", "NUMERO_LIVRO", "NUMERO_FOLHA",
    "SEXO", "DATA_FREQUENCIA_ESCOLAR", "DATA_ULTIMA_VACINACAO"};

// One dependant, found whatever of its state, nationality and marital status
// is recorded.
const char kSelectDependente[] =
    "SELECT /*PRG #7576*/ D.ID_DEPENDENTE, D.CODIGO_FUNCIONARIO, D.NOME, D.CPF, D.DATA_NASCIMENTO, "
    "D.LOCAL_NASCIMENTO, D.UF, D.ID_NACIONALIDADE, D.ID_ESTADO_CIVIL, D.GRAU_PARENTESCO, "
    "D.DEPENDE_SALARIO_FAMILIA, D.DEPENDE_IMPOSTO_RENDA, D.DEPENDE_PLANO_SAUDE, D.DATA_ENTREGA_CERTIDAO, "
    "D.CARTORIO, D.NUMERO_REGISTRO, D.NUMERO_LIVRO, D.NUMERO_FOLHA, D.SEXO, D.DATA_FREQUENCIA_ESCOLAR, "
    "D.DATA_ULTIMA_VACINACAO, E.NOME NOME_ESTADO, N.CODIGO_NACIONALIDADE, N.DESCRICAO DESCRICAO_NACIONALIDADE, "
    "C.CODIGO_ESTADO_CIVIL, C.DESCRICAO DESCRICAO_ESTADO_CIVIL "
    "FROM KORVA_RH.DEPENDENTE D, KORVA_MAT.ESTADO E, KORVA_RH.NACIONALIDADE N, KORVA_RH.ESTADO_CIVIL C "
    "WHERE E.UF(+) = D.UF AND N.ID_NACIONALIDADE(+) = D.ID_NACIONALIDADE "
    "AND C.ID_ESTADO_CIVIL(+) = D.ID_ESTADO_CIVIL "
    "AND D.CODIGO_FUNCIONARIO = :codigo_funcionario AND D.ID_DEPENDENTE = :id_dependente";

// Turns a typed code into a number. Surrounding spaces are ignored, and anything blank or with a
// character other than a digit gives 0: " 12 " gives 12, "1A" and "-3" give 0. A run of digits too
// long for 64 bits makes std::stoll throw.
Variant Numero(const TField* f) {
  const std::string t = Trim(f->AsString());
  if (t.empty() || t.find_first_not_of("0123456789") != std::string::npos) return Variant(0.0);
  return Variant(static_cast<double>(std::stoll(t)));
}

// The form is both owner and parent here, since this dialog has no tabs or panels.
TDBEdit* Campo(TForm* owner, const std::string& nome, TDataSource* ds, const std::string& campo,
               const std::string& legenda, bool maiusculas = true) {
  NovoControle<TLabel>(owner, owner, "lbl" + nome, legenda);
  auto* e = NovoControleDados<TDBEdit>(owner, owner, nome, ds, campo);
  if (maiusculas) e->SetCharCase(ecUpperCase);
  return e;
}

}  // namespace

// Declares the query, then the controls, then the events. The order matters: the controls need
// dsFuncDependente, and the searches look up by name the edits and buttons created before them.
TF_Entidade2_Funcionario_Dependente::TF_Entidade2_Funcionario_Dependente(TComponent* owner)
    : TF_DetailGrid2(owner) {
  SetName("F_Entidade2_Funcionario_Dependente");
  SetCaption("Detalhes do Dependente");
  SetWidth(620);
  SetHeight(560);
  F_Entidade2_Funcionario_Dependente = this;
  // The two hooks use members that are still unset at this point. That works because they read
  // them only when they run, so no row may be inserted or posted until the constructor has
  // finished.
  const TDeclaredDataSet dep = DeclareDataSet(
      this, {.query_name = "qryFuncDependente",
             .update_name = "updtFuncDependente",
             .source_name = "dsFuncDependente",
             .select = kSelectDependente,
             .write = TableWriteStatements("KORVA_RH.DEPENDENTE", kColunasDependente, "ID_DEPENDENTE"),
             .key_sequence = "korva_rh.sq_dependente",
             .key = "ID_DEPENDENTE",
             .after_insert =
                 [this](TDataSet*) {
                   TDataSet* q = qryFuncDependente;
                   // Taken from cfunc_, which is why PreparaDetalhe stores it before it calls
                   // Insert.
                   q->FieldByName("CODIGO_FUNCIONARIO")->SetValue(Variant(static_cast<double>(cfunc_)));
                   // 1 is "Filho(a)", so a new dependant starts as a child, with the two child
                   // dates open.
                   q->FieldByName("GRAU_PARENTESCO")->SetValue(Variant(1.0));
                   for (const char* c : {"DEPENDE_SALARIO_FAMILIA", "DEPENDE_IMPOSTO_RENDA", "DEPENDE_PLANO_SAUDE"})
                     q->FieldByName(c)->SetValue(Variant(0.0));
                   q->FieldByName("SEXO")->SetAsString("F");
                   RegraParentesco();
                 },
             .before_post =
                 [this](TDataSet*) {
                   TDataSet* q = qryFuncDependente;
                   // The user edits the code, but the table stores the id, so the id is looked up
                   // again at each post. A blank or non-numeric code is looked up as 0. Without
                   // this step, a changed code would show on screen while the old id was saved.
                   q->FieldByName("ID_NACIONALIDADE")
                       ->SetValue(PegaValorCampo("korva_rh.nacionalidade", "id_nacionalidade", "codigo_nacionalidade",
                                                 "", Numero(q->FieldByName("CODIGO_NACIONALIDADE"))));
                   q->FieldByName("ID_ESTADO_CIVIL")
                       ->SetValue(PegaValorCampo("korva_rh.estado_civil", "id_estado_civil", "codigo_estado_civil",
                                                 "", Numero(q->FieldByName("CODIGO_ESTADO_CIVIL"))));
                 }});
  qryFuncDependente = dep.query;
  dsFuncDependente = dep.source;
  MainTable = qryFuncDependente;
  TDataSource* ds = dsFuncDependente;

  NovoControle<TLabel>(this, this, "lblCodigo", "Código");
  NovoControleDados<TDBText>(this, this, "DBText17", ds, "ID_DEPENDENTE");
  DBEdit11 = Campo(this, "DBEdit11", ds, "NOME", "Nome");
  FirstTabField = DBEdit11;
  Campo(this, "DBEdit35", ds, "CODIGO_NACIONALIDADE", "Nacionalidade");
  NovoControle<TSpeedButton>(this, this, "btnNacionalidade", "...");
  NovoControleDados<TDBText>(this, this, "txtNacionalidade", ds, "DESCRICAO_NACIONALIDADE");
  NovoControle<TLabel>(this, this, "lblNascimento", "Nascimento");
  NovoControleDados<TcxDBDateEdit>(this, this, "cxDateEdit6", ds, "DATA_NASCIMENTO");
  Campo(this, "DBEdit33", ds, "LOCAL_NASCIMENTO", "Local Nascimento");
  // The stored values are the digits, not the captions. RegraParentesco compares with "1", so
  // renumbering the options would change which relationship opens the child dates.
  cxDBRadioGroup1 = Opcoes(this, this, "cxDBRadioGroup1", ds, "GRAU_PARENTESCO", "Grau Parentesco",
                           {{"1", "Filho(a)"}, {"2", "Pais"}, {"3", "Irmã(o)"}, {"4", "Conjuge"}, {"5", "Avós"},
                            {"6", "Neto(a)"}, {"7", "Sobrinho(a)"}, {"8", "Sogro(a)"}, {"9", "Outros"}},
                           3);
  Campo(this, "DBEdit1", ds, "CARTORIO", "Cartório");
  Campo(this, "DBEdit2", ds, "NUMERO_REGISTRO", "Número Registro");
  Campo(this, "DBEdit3", ds, "NUMERO_LIVRO", "Número Livro");
  Campo(this, "DBEdit4", ds, "NUMERO_FOLHA", "Número Folha");
  Opcoes(this, this, "cxDBRadioGroup2", ds, "SEXO", "Sexo", {{"F", "Feminino"}, {"M", "Masculino"}}, 2);
  Marca(this, this, "DBCheckBox1", ds, "DEPENDE_SALARIO_FAMILIA", "Depende Salário Família");
  Marca(this, this, "DBCheckBox2", ds, "DEPENDE_IMPOSTO_RENDA", "Depende Imposto Renda");
  Marca(this, this, "DBCheckBox3", ds, "DEPENDE_PLANO_SAUDE", "Depende Plano Saúde");
  Campo(this, "DBEdit5", ds, "CODIGO_ESTADO_CIVIL", "Estado Civil");
  NovoControle<TSpeedButton>(this, this, "btnEstadoCivil", "...");
  NovoControleDados<TDBText>(this, this, "txtEstadoCivil", ds, "DESCRICAO_ESTADO_CIVIL");
  Campo(this, "DBEdit6", ds, "CPF", "CPF");
  NovoControle<TLabel>(this, this, "lblEntregaCertidao", "Entrega Certidão");
  NovoControleDados<TcxDBDateEdit>(this, this, "cxDateEdit1", ds, "DATA_ENTREGA_CERTIDAO");
  Campo(this, "DBEdit7", ds, "UF", "UF");
  NovoControle<TSpeedButton>(this, this, "b_estado", "...");
  NovoControleDados<TDBText>(this, this, "txtEstado", ds, "NOME_ESTADO");
  NovoControle<TLabel>(this, this, "lblFrequencia", "Atestado Frequência Escolar em");
  // This and cxDBDateEdit2 are the child dates that RegraParentesco switches on and off. The
  // similarly named cxDateEdit1 is the certificate delivery date and is not affected.
  cxDBDateEdit1 = NovoControleDados<TcxDBDateEdit>(this, this, "cxDBDateEdit1", ds, "DATA_FREQUENCIA_ESCOLAR");
  NovoControle<TLabel>(this, this, "lblVacinacao", "Última Vacinação");
  cxDBDateEdit2 = NovoControleDados<TcxDBDateEdit>(this, this, "cxDBDateEdit2", ds, "DATA_ULTIMA_VACINACAO");

  using F = TF_Entidade2_Funcionario_Dependente;
  cxDBRadioGroup1->OnClick = std::bind_front(&F::cxDBRadioGroup1Click, this);
  OnShow = std::bind_front(&F::FormShow, this);
  OnClose = std::bind_front(&F::FormClose, this);
  // A pending row is settled before the form closes; GravaDependente is handed over as the way to
  // save it.
  OnCloseQuery = [this](TComponent*, bool& CanClose) {
    PerguntaAoFechar(qryFuncDependente, CanClose, [this]() { return GravaDependente(); });
  };
  B_Novo->OnClick = std::bind_front(&F::B_NovoClick, this);
  B_Grava->OnClick = std::bind_front(&F::B_GravaClick, this);
  // One code with its search: the edit and button by name, the column that holds the code, and the
  // two queries that choose a value and describe it.
  struct Busca {
    const char* edit;
    const char* botao;
    const char* campo;
    const char* sql;
    // Which column of the search query is returned, counted from 1: nationality selects
    // description then code and uses 2, the state selects UF then name and uses 1.
    int resultado;
    const char* descricao;
    // Takes the code as :CHAVE and must select the description as its first column.
    const char* exit_sql;
    // True leaves the description alone when the code is blank. For UF it is false, so clearing
    // the state also clears its name.
    bool pula_vazio;
  };
  // Static because the handlers below keep references to these entries and run long after the
  // constructor has returned.
  static const Busca kBuscas[] = {
      {"DBEdit35", "btnNacionalidade", "CODIGO_NACIONALIDADE",
       "SELECT /*PRG #7576*/ descricao \"Descrição\", codigo_nacionalidade \"Código\" FROM KORVA_rh.nacionalidade "
       "WHERE descricao LIKE :wordsearch ORDER BY descricao",
       2, "DESCRICAO_NACIONALIDADE",
       "SELECT /*PRG #7576*/ Descricao FROM KORVA_rh.nacionalidade WHERE codigo_nacionalidade = :CHAVE", true},
      {"DBEdit5", "btnEstadoCivil", "CODIGO_ESTADO_CIVIL",
       "SELECT /*PRG #7576*/ descricao \"Descrição\", codigo_estado_civil \"Código\" FROM KORVA_rh.estado_civil "
       "WHERE descricao LIKE :wordsearch ORDER BY descricao",
       2, "DESCRICAO_ESTADO_CIVIL",
       "SELECT /*PRG #7576*/ Descricao FROM KORVA_rh.estado_civil WHERE codigo_estado_civil = :CHAVE", true},
      {"DBEdit7", "b_estado", "UF",
       "SELECT /*PRG #7576*/ uf \"UF\", nome \"Nome\" FROM KORVA_mat.estado WHERE nome LIKE :wordsearch "
       "ORDER BY nome",
       1, "NOME_ESTADO", "SELECT /*PRG #7576*/ nome FROM korva_mat.estado WHERE uf = :CHAVE", false},
  };
  for (const Busca& b : kBuscas) {
    auto* edit = static_cast<TDBEdit*>(FindComponent(b.edit));
    auto* botao = static_cast<TSpeedButton*>(FindComponent(b.botao));
    // Setting the field from code does not fire the edit's OnExit, so the description is filled
    // here explicitly. After a cancelled search the second call merely looks up the code already
    // there.
    botao->OnClick = [this, &b](TComponent*) {
      Pesquisa(b.edit, b.campo, b.sql, b.resultado);
      SaiCodigo(b.campo, b.descricao, b.exit_sql, b.pula_vazio);
    };
    edit->OnExit = [this, &b](TComponent*) { SaiCodigo(b.campo, b.descricao, b.exit_sql, b.pula_vazio); };
    edit->OnKeyDown = [botao](TComponent*, WORD& key, TShiftState) {
      if (key == VK_F3) botao->Click();
    };
  }
}

// Clears the global only if it still points to this dialog, so destroying an older one does not
// hide a newer one.
TF_Entidade2_Funcionario_Dependente::~TF_Entidade2_Funcionario_Dependente() {
  if (F_Entidade2_Funcionario_Dependente == this) F_Entidade2_Funcionario_Dependente = nullptr;
}

// Opens the query for a new dependant of the given person. The unnamed middle argument is ignored.
// With Insere false the set is left open and empty.
void TF_Entidade2_Funcionario_Dependente::PreparaDetalhe(int64_t CFunc, int, bool Insere) {
  cfunc_ = CFunc;
  qryFuncDependente->Close();
  qryFuncDependente->ParamByName("codigo_funcionario")->SetValue(Variant(static_cast<double>(CFunc)));
  // No id equals null in SQL, so the query returns no row but still brings its fields, which
  // Insert and the mask need.
  qryFuncDependente->ParamByName("id_dependente")->SetValue(Variant::Null());
  qryFuncDependente->Open();
  qryFuncDependente->FieldByName("CPF")->SetEditMask(VarToStr(PegaConfiguracao("mascara_cpf")));
  if (Insere) qryFuncDependente->Insert();
}

// Opens an existing dependant. Both the person and the id must match, so an id that belongs to
// someone else counts as not found and raises the exception. With Edita false the row is only
// shown.
void TF_Entidade2_Funcionario_Dependente::PreparaDetalheAltera(int64_t CFunc, int64_t CDependente, int, bool Edita) {
  cfunc_ = CFunc;
  qryFuncDependente->Close();
  qryFuncDependente->ParamByName("codigo_funcionario")->SetValue(Variant(static_cast<double>(CFunc)));
  qryFuncDependente->ParamByName("id_dependente")->SetValue(Variant(static_cast<double>(CDependente)));
  qryFuncDependente->Open();
  qryFuncDependente->FieldByName("CPF")->SetEditMask(VarToStr(PegaConfiguracao("mascara_cpf")));
  if (qryFuncDependente->IsEmpty())
    throw Exception("Dependente " + std::to_string(CDependente) + " não encontrado!");
  if (Edita) qryFuncDependente->Edit();
}

// Returns true or throws; it has no path that returns false. Callers therefore stop on the
// exception, and their code after the call runs only once the row is saved.
bool TF_Entidade2_Funcionario_Dependente::GravaDependente() {
  try {
    qryFuncDependente->ApplyUpdates();
  } catch (...) {
    // A failed save can leave the row already posted locally and back in browse state. Returning
    // it to edit lets the user correct it and keeps EmEdicao true, so a new row or a search still
    // sees it as unsaved.
    if (qryFuncDependente->State() == dsBrowse && !qryFuncDependente->IsEmpty()) qryFuncDependente->Edit();
    throw;
  }
  // Drops the cached changes only after they were applied; done earlier, a failure would lose what
  // was typed.
  qryFuncDependente->CommitUpdates();
  const int id = static_cast<int>(qryFuncDependente->FieldByName("ID_DEPENDENTE")->AsInteger());
  // Any value of Entidade other than "Funcionario" refreshes the third-party form. If the chosen
  // form does not exist, the save stands and no list is refreshed.
  if (Entidade != "Funcionario") {
    if (F_Entidade2_Terceiro) F_Entidade2_Terceiro->AtualizaGridDependente(id);
  } else if (F_Entidade2_Funcionario) {
    F_Entidade2_Funcionario->AtualizaGridDependente(id);
  }
  return true;
}

// Child dates only for a child ("Filho(a)").
void TF_Entidade2_Funcionario_Dependente::RegraParentesco() {
  // The group's choice, which a click shows before its field holds it.
  const std::string grau = cxDBRadioGroup1->ItemIndex() >= 0 ? cxDBRadioGroup1->Value()
                           : qryFuncDependente->Active()   ? qryFuncDependente->FieldByName("GRAU_PARENTESCO")->AsString()
                                                           : std::string();
  // The clicked option wins over the field. If the field still holds "1" and the user clicks
  // "Pais", the group gives "2" and the dates are closed at once.
  const bool filho = grau == "1";
  for (TcxDBDateEdit* d : {cxDBDateEdit1, cxDBDateEdit2}) {
    // Clears only in edit and only a date that is filled, so merely showing a row neither writes
    // to it nor marks it as changed.
    if (!filho && EmEdicao(qryFuncDependente) && !qryFuncDependente->FieldByName(d->DataField())->IsNull())
      qryFuncDependente->FieldByName(d->DataField())->Clear();
    d->SetEnabled(filho);
    d->SetColor(filho ? clWhite : clMenu);
  }
}

void TF_Entidade2_Funcionario_Dependente::cxDBRadioGroup1Click(TComponent*) { RegraParentesco(); }

// The rule is applied again here because a row opened by PreparaDetalheAltera does not pass
// through the insert hook.
void TF_Entidade2_Funcionario_Dependente::FormShow(TComponent* Sender) {
  TF_DetailGrid2::FormShow(Sender);
  RegraParentesco();
}

void TF_Entidade2_Funcionario_Dependente::FormClose(TComponent*, TCloseAction&) { qryFuncDependente->Close(); }

// Saves the pending row first; if that throws, the new one is not started. The next dependant goes
// to the same person, kept in cfunc_.
void TF_Entidade2_Funcionario_Dependente::B_NovoClick(TComponent*) {
  if (EmEdicao(qryFuncDependente) && !GravaDependente()) return;
  PreparaDetalhe(cfunc_, -1, true);
}

// The modal result is set only after a successful save, so an error leaves the dialog open with
// the data in it.
void TF_Entidade2_Funcionario_Dependente::B_GravaClick(TComponent*) {
  if (GravaDependente()) SetModalResult(mrOk);
}

// Runs the shared search form and puts the chosen value into the field. That form's query serves
// other searches too, so its text, result column and word search are set each time before it
// opens.
void TF_Entidade2_Funcionario_Dependente::Pesquisa(const char* edit, const char* campo, const char* sql,
                                                   int resultado) {
  FocaControle(static_cast<TWinControl*>(FindComponent(edit)));
  TQuery* q = F_PesquisaGlobal->Query;
  q->Close();
  q->SQL().SetText(sql);
  F_PesquisaGlobal->ResultField = resultado;
  F_PesquisaGlobal->WordSearch = true;
  const Variant valor = F_PesquisaGlobal->Open();
  // Null means nothing was chosen. Leaving before Edit keeps a row that was only being viewed out
  // of edit state.
  if (valor.IsNull()) return;
  if (!EmEdicao(qryFuncDependente)) qryFuncDependente->Edit();
  qryFuncDependente->FieldByName(campo)->SetValue(valor);
}

// Fills the description for the current code. An unknown code sets the description to null but
// keeps the code as typed.
void TF_Entidade2_Funcionario_Dependente::SaiCodigo(const char* campo, const char* descricao, const char* sql,
                                                    bool pula_vazio) {
  // Tabbing through a row that is only being viewed must not write to it.
  if (!EmEdicao(qryFuncDependente)) return;
  TField* codigo = qryFuncDependente->FieldByName(campo);
  if (pula_vazio && Trim(codigo->AsString()).empty()) return;
  auto q = NovaQuery(nullptr, "", sql);
  // The query is created without an owner, so this pointer frees it on every way out, including an
  // exception from Open.
  std::unique_ptr<TQuery> dono(q);
  // UF is compared as text. The other codes go through Numero, so one such as "1A" is searched as
  // 0.
  q->ParamByName("CHAVE")->SetValue(std::string(campo) == "UF" ? Variant(codigo->AsString()) : Numero(codigo));
  q->Open();
  qryFuncDependente->FieldByName(descricao)->SetValue(q->IsEmpty() ? Variant::Null() : q->Fields(0)->Value());
}

// ---- The reference dialog ---------------------------------------------------------------------

TF_Entidade2_Funcionario_Referencias::TF_Entidade2_Funcionario_Referencias(TComponent* owner,
                                                                           TDataSource* ds)
    : TF_DetailGrid5(owner) {
  // Unlike the dependant dialog, this one opens no query and saves nothing itself: ds belongs to
  // the caller, must already be on the wanted row and must outlive the controls.
  SetName("F_Entidade2_Funcionario_Referencias");
  SetCaption("Detalhes da Referência");
  SetWidth(560);
  SetHeight(420);
  F_Entidade2_Funcionario_Referencias = this;
  NovoControle<TLabel>(this, this, "lblCodigo", "Código");
  NovoControleDados<TDBText>(this, this, "DBText1", ds, "ID_FUNCIONARIO_REFERENCIA");
  NovoControle<TLabel>(this, this, "lblNome", "Nome");
  auto* nome = NovoControleDados<TDBEdit>(this, this, "edtNome", ds, "NOME");
  FirstTabField = nome;
  // REFERENCIA stores the letter: "P" for personal, "C" for commercial.
  Opcoes(this, this, "rdgReferencia", ds, "REFERENCIA", "Tipo de Referência", {{"P", "Pessoal"}, {"C", "Comercial"}},
         2);
  NovoControle<TLabel>(this, this, "lblTelefones", "Telefones");
  NovoControleDados<TDBEdit>(this, this, "edtFone1", ds, "FONE1")->SetCharCase(ecUpperCase);
  NovoControleDados<TDBEdit>(this, this, "edtFone", ds, "FONE2")->SetCharCase(ecUpperCase);
  NovoControle<TLabel>(this, this, "lblObservacao", "Observação");
  NovoControleDados<TDBMemo>(this, this, "edtObservacao", ds, "OBSERVACAO");
}

// The same guard as in the dependant dialog: only the dialog currently published resets the
// pointer.
TF_Entidade2_Funcionario_Referencias::~TF_Entidade2_Funcionario_Referencias() {
  if (F_Entidade2_Funcionario_Referencias == this) F_Entidade2_Funcionario_Referencias = nullptr;
}
