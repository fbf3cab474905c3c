// The least kind forms: one class, a row per kind of what it writes. A save
// inserts the kind row when the party has none (key from the kind's own
// sequence or rule, shared data copied from the master's party) and the
// relation row when missing, without committing: the master commits.
#include "registry/entities/entidade2_tipo_minimo.h"

#include <memory>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/global_form5.h"
#include "platform/db/query.h"
#include "platform/forms/application.h"
#include "platform/db/data_source.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "registry/entities/consulta.h"
#include "registry/entities/mestre_entidade.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/relacao_tipo.h"

namespace {

// Opens one modal form for a kind of party and, on save, writes that kind's row and its relation
// row. The constructor finds the kind's entry in kFormularios and decides whether anything is
// pending. Grava takes a snapshot of the party from the master and runs the entry's insert with
// it. pendente_ and the state of B_Grava together decide whether closing asks to save, and
// falha_gravacao_ carries a failed save out to the caller of MostraTipoMinimo.
struct TFormularioTipo {
  TTipo tipo;
  const char* nome;
  const char* legenda;
  const char* sequencia;  // key of a new row; empty: the party's code
  // Placeholders are matched by name with the values Grava supplies, and a statement may use just
  // some of them. A new placeholder name also needs a Define call in Grava, or no value reaches
  // it.
  const char* insercao;
};

// The column names differ between the kinds' tables while the placeholders stay the same: :CGC
// feeds CGC, CPF_CNPJ, CGC_CPF or CPF, depending on the table.
const TFormularioTipo kFormularios[] = {
    {TTipo::Assessor, "F_Entidade2_AssessorPecuario", "Assessor Pecuário", "KORVA_PEC.SQ_ASSESSOR_PECUARIO",
     "INSERT INTO KORVA_PEC.ASSESSOR_PECUARIO (ID_ASSESSOR_PECUARIO, ID_ENTIDADE) VALUES (:CHAVE, :ID_ENTIDADE)"},
    {TTipo::Cliente, "F_Entidade2_Cliente", "Entidade Cliente", "",
     "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, "
     "RAZAO_SOCIAL, NOME_FANTAZIA, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, FONE, E_MAIL, "
     "DATA_CADASTRO, TIPO_TROCA, ORIGEM) VALUES (:CHAVE, :ID_ENTIDADE, :TIPO_PESSOA, :CGC, :IE, :NOME, "
     ":FANTASIA, :CEP, :ENDERECO, :NUMERO, :BAIRRO, :CIDADE, :UF, :FONE, :EMAIL, TRUNC(SYSDATE), 'ND', 'C')"},
    {TTipo::Fornecedor, "F_Entidade2_Fornecedor", "Fornecedor", "KORVA_MAT.SQ_CODIGO_FORNECEDOR",
     "INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, TIPO_PESSOA, CGC, INSCRICAO_ESTADUAL, "
     "RAZAO_SOCIAL, NOME_FANTASIA, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, FONE, E_MAIL) VALUES (:CHAVE, "
     ":ID_ENTIDADE, :TIPO_PESSOA, :CGC, :IE, :NOME, :FANTASIA, :CEP, :ENDERECO, :NUMERO, :BAIRRO, :CIDADE, "
     ":UF, :FONE, :EMAIL)"},
    {TTipo::Pecuarista, "F_Entidade2_Pecuarista", "Pecuarista", "KORVA_PEC.SQ_PECUARISTA",
     "INSERT INTO KORVA_PEC.PECUARISTA (ID_PECUARISTA, ID_ENTIDADE, CPF_CNPJ, TIPO_PESSOA) VALUES (:CHAVE, "
     ":ID_ENTIDADE, :CGC, :TIPO_PESSOA)"},
    {TTipo::Representante, "F_Entidade2_Representante", "Agente", "",
     "INSERT INTO KORVA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE, NOME, FANTASIA, TIPO_PESSOA, "
     "CGC_CPF, INSCRICAO_ESTADUAL_RG, RAZAO_SOCIAL, NOME_FANTASIA, CEP, ENDERECO, NUMERO, BAIRRO, CIDADE, "
     "UF, FONE, E_MAIL) VALUES (:CHAVE, :ID_ENTIDADE, :NOME, :FANTASIA, :TIPO_PESSOA, :CGC, :IE, :NOME, "
     ":FANTASIA, :CEP, :ENDERECO, :NUMERO, :BAIRRO, :CIDADE, :UF, :FONE, :EMAIL)"},
    {TTipo::Transportadora, "F_Entidade2_Transportadora", "Detalhes Transportadora", "KORVA_VEN.SQ_TRANSPORTADORA",
     "INSERT INTO KORVA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, TIPO_PESSOA, "
     "CGC, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, CEP, TELEFONE) VALUES (:CHAVE, "
     ":ID_ENTIDADE, :NOME, :TIPO_PESSOA, :CGC, :IE, :ENDERECO, :NUMERO, :BAIRRO, :CIDADE, :UF, :CEP, :FONE)"},
    {TTipo::Cooperado, "F_Entidade2_Cooperado", "Cooperado", "KORVA_COOP.SQ_COOPERADO",
     "INSERT INTO KORVA_COOP.COOPERADO (ID_COOPERADO, CODIGO_COOPERADO, ID_ENTIDADE, DATA_ADMISSAO, "
     "TIPO_PESSOA) VALUES (:CHAVE, :CHAVE, :ID_ENTIDADE, TRUNC(SYSDATE), :TIPO_PESSOA)"},
    {TTipo::Terceiro, "F_Entidade2_Terceiro", "Terceiro", "KORVA_RH.SQ_FUNCIONARIO",
     "INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_EMPRESA, CODIGO_FUNCIONARIO, ID_ENTIDADE, NOME, TIPO, CPF, "
     "DATA_NASCIMENTO, FONE, E_MAIL, SITUACAO) VALUES (:EMPRESA, :CHAVE, :ID_ENTIDADE, :NOME, 'TR', :CGC, "
     ":NASCIMENTO, :FONE, :EMAIL, 'A')"},
};

// Returns a reference into the constant table, so it stays valid for the whole run. A kind without
// an entry throws, which stops the constructor before it builds a control.
const TFormularioTipo& Formulario(TTipo tipo) {
  for (const TFormularioTipo& f : kFormularios)
    if (f.tipo == tipo) return f;
  throw Exception("Tipo de entidade sem formulário");
}

// Skips a name the statement does not have. This lets Grava offer the same full list of values to
// every insert, short or long.
void Define(TQuery& q, const char* nome, const Variant& valor) {
  if (TParam* p = q.Params().FindParam(nome)) p->SetValue(valor);
}

}  // namespace

TF_Entidade2_TipoMinimo::TF_Entidade2_TipoMinimo(TComponent* owner, TMestreEntidade* master,
                                                 TTipo tipo, bool nova_linha)
    : TF_Entidade2_TipoBase(owner), master_(master), tipo_(tipo), nova_linha_(nova_linha) {
  const TFormularioTipo& f = Formulario(tipo);
  SetName(f.nome);
  SetCaption(f.legenda);
  ToolBarLayout layout = CreateToolBarLayout(this);
  B_Grava = NewToolButton(this, layout.ToolBar1, "B_Grava", "&Grava");
  B_Sair = NewToolButton(this, layout.ToolBar1, "B_Sair", "&Sair");
  B_Grava->OnClick = [this](TComponent* s) { B_GravaClick(s); };
  B_Sair->OnClick = [this](TComponent* s) { B_SairClick(s); };
  // The party the kind is for, as the master shows it.
  NovoControle<TLabel>(this, this, "Label1", "Entidade");
  NovoControleDados<TDBText>(this, this, "DBText1", master_->FonteEntidade(), "DESCRICAO_ENTIDADE");
  OnCloseQuery = [this](TComponent* s, bool& c) { FormCloseQuery(s, c); };
  // With nova_linha_ set the query is skipped, as a row is wanted in any case. Without it, a party
  // that already has its row opens with nothing pending, so the save button is off and closing
  // asks nothing.
  pendente_ = nova_linha_ || !PossuiLinha();
  const bool ativa = master_->CampoEntidade("ATIVA")->AsInteger() == 1;
  // For an inactive party the form still opens and pendente_ may be true, but the button stays
  // off. FormCloseQuery tests the button too, so such a form closes without offering a save.
  B_Grava->SetEnabled(pendente_ && ativa);
}

// Runs the kind's own query from TipoEntidade with the party's ID and the master's type ID, and
// asks only whether it gives a row.
bool TF_Entidade2_TipoMinimo::PossuiLinha() const {
  auto q = ConsultaCadastro(TipoEntidade(tipo_).consulta);
  AbreConsultaTipo(*q, master_->CampoEntidade("ID_ENTIDADE")->Value(), master_->IdTipo(tipo_));
  return !q->IsEmpty();
}

// Works from one snapshot of the master's data, so the key, the copied columns and the relation
// all speak of the same party. An exception at any step leaves the later ones undone and goes up
// to B_GravaClick's caller.
void TF_Entidade2_TipoMinimo::Grava() {
  TEntidade e;
  master_->PegaDadosEntidade(e);
  const TFormularioTipo& f = Formulario(tipo_);
  // The table is asked again instead of trusting pendente_, so a row that appeared after the form
  // opened is not inserted twice. nova_linha_ overrides this and inserts regardless.
  if (nova_linha_ || !PossuiLinha()) {
    // The test looks at the first character of the sequence name. With a name, the next sequence
    // value is the key; with an empty one, a party whose CodigoEntidade is 120 gets the key 120.
    const double chave = *f.sequencia ? ProximoSequencial(f.sequencia) : static_cast<double>(e.CodigoEntidade);
    auto q = ConsultaCadastro(f.insercao);
    Define(*q, "CHAVE", Variant(chave));
    Define(*q, "ID_ENTIDADE", Variant(static_cast<double>(e.ID)));
    Define(*q, "EMPRESA", EmpresaAtual());
    Define(*q, "TIPO_PESSOA", Variant(e.TipoPessoa));
    Define(*q, "CGC", Variant(e.CGC));
    Define(*q, "IE", Variant(e.IE));
    Define(*q, "NOME", Variant(e.Nome));
    Define(*q, "FANTASIA", Variant(e.Fantasia));
    Define(*q, "CEP", Variant(e.CEP));
    Define(*q, "ENDERECO", Variant(e.Endereco));
    Define(*q, "NUMERO", Variant(e.Numero));
    Define(*q, "BAIRRO", Variant(e.Bairro));
    Define(*q, "CIDADE", Variant(e.Cidade));
    Define(*q, "UF", Variant(e.UF));
    Define(*q, "FONE", Variant(e.Fone));
    Define(*q, "EMAIL", Variant(e.EMail));
    // A birth date of 0 stands for no date and goes in as NULL; otherwise the column would hold
    // the calendar's day zero as if it were a real birth date.
    Define(*q, "NASCIMENTO", e.DataNascimento == 0 ? Variant::Null() : Variant::FromDate(e.DataNascimento));
    q->ExecSQL();
    // A new legal-person customer is recorded against the state tax registry.
    if (tipo_ == TTipo::Cliente && e.TipoPessoa == "J")
      master_->ConsultarDadosSefaz(e.CGC, e.UF, chave, chave, TTipoConsulta::Consulta);
  }
  // Stands outside the test above, so the relation is ensured even when the kind row was already
  // there. It comes after the insert, so a failed insert adds no relation.
  GaranteRelacaoTipo(Variant(static_cast<double>(e.ID)), master_->IdTipo(tipo_), "");
}

// The failure flag is raised before the work and lowered after it. If Grava throws, the lines
// below are skipped: the flag stays true, the row stays pending and the button stays on, so the
// user can try again. A later successful save clears the flag.
void TF_Entidade2_TipoMinimo::B_GravaClick(TComponent*) {
  falha_gravacao_ = true;
  Grava();
  falha_gravacao_ = false;
  pendente_ = false;
  // Once the row is written the request for an extra one is used up; left true, another Grava
  // would insert a second row.
  nova_linha_ = false;
  B_Grava->SetEnabled(false);
}

void TF_Entidade2_TipoMinimo::B_SairClick(TComponent*) { Close(); }

// Closing is allowed unless the answer says otherwise: CanClose is only ever set to false here,
// for an answer that is neither yes nor no.
void TF_Entidade2_TipoMinimo::FormCloseQuery(TComponent*, bool& CanClose) {
  if (!pendente_ || !B_Grava->Enabled()) return;
  switch (Application()->MessageBox("Deseja gravar os dados?", "Mensagem", MB_ICONQUESTION | MB_YESNOCANCEL)) {
    case IDYES:
      B_GravaClick(this);
      break;
    // Leaves without writing. If an earlier save failed, its flag is still true and the caller
    // still learns of the failure.
    case IDNO: break;
    default: CanClose = false; break;
  }
}

namespace {

// The result tells whether the last save attempt failed, not whether a row was written. The form
// is freed on return, also when an exception passes through.
bool MostraTipoMinimo(TComponent* owner, TMestreEntidade* master, TTipo tipo) {
  std::unique_ptr<TF_Entidade2_TipoMinimo> form(NewForm<TF_Entidade2_TipoMinimo>(owner, master, tipo));
  form->ShowModal();
  return !form->FalhaGravacao();
}

// Registered during static initialisation, before the entity master can ask for a form; the unit
// must therefore be linked into the program for the registration to exist.
const TKindFormRegistration kMinimo(TKindForm{.show = MostraTipoMinimo});

}  // namespace
