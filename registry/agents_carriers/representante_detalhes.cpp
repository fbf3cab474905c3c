// The detail dialogs of the sales agent's lists: their fields, lookups and
// exit steps, each over the agent form's list row.
#include "registry/agents_carriers/representante_detalhes.h"

#include <functional>
#include <type_traits>
#include <utility>

#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/agents_carriers/entidade2_representante.h"
#include "registry/agents_carriers/representante_listas.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// The first row of `sql` (its parameters bound in order), or none.
std::unique_ptr<TQuery> Le(const std::string& sql, std::initializer_list<std::pair<const char*, Variant>> params) {
  // The query comes back open on its first row, or empty; callers test IsEmpty before reading a
  // field. It belongs to the caller and closes with the returned pointer.
  auto q = ConsultaCadastro(sql);
  for (const auto& [nome, valor] : params) q->ParamByName(nome)->SetValue(valor);
  q->Open();
  return q;
}

// Null, empty and blanks alone all count as empty: "   " is empty, " 7" is not.
bool Vazio(const TField* f) { return f->IsNull() || f->AsString().find_first_not_of(' ') == std::string::npos; }

}  // namespace

// Builds the dialog from the list of fields: a label, a data edit and, where the entry has them, a
// lookup button with its exit step and a description text. `edits_` and `botoes_` run parallel to
// `campos_`, and the handlers keep an index into it, so `campos_` must not be reordered or
// shortened after construction.
template <class Base>
TF_Representante_Detalhe<Base>::TF_Representante_Detalhe(TComponent* owner, TF_Entidade2_Representante* agente,
                                                         const std::string& nome, const std::string& legenda,
                                                         TDataSource* fonte, std::vector<TCampoDetalheAgente> campos,
                                                         bool pergunta_propria)
    : Base(owner), agente_(agente), fonte_(fonte), campos_(std::move(campos)) {
  // Base is a template parameter, so inherited members are reached through `this->`; without it
  // the compiler would not look for them in the base.
  this->SetName(nome);
  this->SetCaption(legenda);
  this->SetWidth(560);
  TWinControl* linha = nullptr;  // the row two fields share
  for (size_t i = 0; i < campos_.size(); ++i) {
    const TCampoDetalheAgente& c = campos_[i];
    // A field with `com_proximo` opens a row that the next field joins. In the substitute dialog
    // DATA_INICIAL creates rowDATA_INICIAL and leaves `linha` set; DATA_FINAL is then placed in
    // that row and, having no `com_proximo`, ends it, so a further field would go on the form
    // itself.
    if (c.com_proximo && !linha) linha = NewChild<TRowPanel>(this, this, std::string("row") + c.campo);
    TWinControl* pai = linha ? linha : static_cast<TWinControl*>(this);
    if (!c.com_proximo) linha = nullptr;
    NovoControle<TLabel>(this, pai, std::string("lbl") + c.campo, c.rotulo);
    TDBEdit* edit = NovoControleDados<TDBEdit>(this, pai, std::string("dbe") + c.campo, fonte_, c.campo);
    edits_.push_back(edit);
    TSpeedButton* botao = nullptr;
    // An empty query text means a field without lookup: it gets no button, no F3 and no exit step,
    // so Saida is not called for plain fields such as DESCONTO or PEDIDO_MINIMO. The pointer is
    // dereferenced and therefore must not be null.
    if (*c.pesquisa) {
      botao = NovoControle<TSpeedButton>(this, pai, std::string("btn") + c.campo, "...");
      botao->OnClick = [this, i](TComponent*) { Pesquisa(campos_[i]); };
      // F3 runs the lookup only while its button is enabled.
      edit->OnKeyDown = [botao](TComponent*, WORD& key, TShiftState) {
        if (key == VK_F3 && botao->Enabled()) botao->Click();
      };
      edit->OnExit = [this, i](TComponent*) { Saida(campos_[i].campo); };
    }
    // A null is stored for a field without lookup, which keeps the indexes of `botoes_` equal to
    // those of `campos_`.
    botoes_.push_back(botao);
    if (*c.descricao) NovoControleDados<TDBText>(this, pai, std::string("txt") + c.descricao, fonte_, c.descricao);
  }
  // The first field takes the focus on opening, and several exit steps send the focus back to it
  // after refusing a code. For that reason the code field comes first in those dialogs.
  if (!edits_.empty()) DBEdit1 = edits_[0];
  this->FirstTabField = DBEdit1;
  // The dialogs that pass true put the closing question through PerguntaAoFechar; for the others
  // OnCloseQuery stays as the base left it.
  if (pergunta_propria)
    this->OnCloseQuery = [this](TComponent* Sender, bool& CanClose) { FormCloseQuery(Sender, CanClose); };
}

template <class Base>
TDBEdit* TF_Representante_Detalhe<Base>::Edit(const std::string& campo) const {
  // The name is compared exactly, case included, and an unknown field gives null. Controls that a
  // derived dialog adds by itself, such as its check boxes, are not in `campos_` and cannot be
  // found here.
  for (size_t i = 0; i < campos_.size(); ++i)
    if (campo == campos_[i].campo) return edits_[i];
  return nullptr;
}

template <class Base>
TSpeedButton* TF_Representante_Detalhe<Base>::Botao(const std::string& campo) const {
  // Null has two meanings here: the field does not exist in this dialog, or it has no lookup.
  for (size_t i = 0; i < campos_.size(); ++i)
    if (campo == campos_[i].campo) return botoes_[i];
  return nullptr;
}

template <class Base>
void TF_Representante_Detalhe<Base>::ExcluiLinha(TQuery* q) {
  // The two bases take different arguments for the deletion. The test has to be `if constexpr`:
  // the branch not chosen is not instantiated, so each call only has to compile for its own base.
  if constexpr (std::is_same_v<Base, TF_DetailGrid5>)
    this->ExcluiRegistro(q, true, mrNo);
  else
    this->ExcluiRegistro(q);
}

template <class Base>
void TF_Representante_Detalhe<Base>::FormShow(TComponent* Sender) {
  this->FirstTabField = DBEdit1;
  Base::FormShow(Sender);
}

template <class Base>
void TF_Representante_Detalhe<Base>::FormCloseQuery(TComponent*, bool& CanClose) {
  // The save passed on always reports success when it returns, so a save that fails can make
  // itself known only by an exception.
  PerguntaAoFechar(Linha(), CanClose, [this]() {
    this->Grava();
    return true;
  });
}

template <class Base>
void TF_Representante_Detalhe<Base>::EmEdicaoLinha() {
  // A row already being inserted or edited is left in its state; Edit is called just for a row
  // that is being browsed.
  if (!EmEdicao(Linha())) Linha()->Edit();
}

template <class Base>
void TF_Representante_Detalhe<Base>::Pesquisa(const TCampoDetalheAgente& c) {
  // Stays null until a dialog gives a value. The three dialogs differ in how they receive the
  // query and the agent's code, but all of them end in the same steps after the switch.
  Variant valor;
  switch (c.dialogo) {
    case TPesquisaAgente::Global: {
      // A prepared query: the agent's code and the row's own columns bound.
      TQuery* q = F_PesquisaGlobal->Query;
      // The query belongs to the shared lookup form and may still hold the previous search, so it
      // is closed before its text is replaced.
      q->Close();
      q->SQL().SetText(c.pesquisa);
      // Parameters are filled by name: CODIGO_REPRESENTANTE from the agent form, WordSearch left
      // alone here, and any other from the column of that name in the current row. The region
      // lookup thus gets :SEQUENCIAL_SETOR_VENDA from the sector already entered. A new lookup
      // must name its parameters after columns of its list.
      for (int i = 0; i < q->Params().Count(); ++i) {
        TParam* p = q->Params()[i];
        if (p->Name() == "CODIGO_REPRESENTANTE")
          p->SetValue(agente_->CodigoRepresentante());
        else if (p->Name() != "WordSearch")
          p->SetValue(Linha()->FieldByName(p->Name())->Value());
      }
      // The column number counts from 1: the region lookup selects description and code and asks
      // for 2, the code, whereas the substitute lookup has the code first and asks for 1.
      F_PesquisaGlobal->ResultField = c.resultado;
      F_PesquisaGlobal->WordSearch = c.palavra;
      valor = F_PesquisaGlobal->Open();
      break;
    }
    case TPesquisaAgente::Global2:
      // This dialog and the next take the query as text, so the agent's code goes in through
      // ComCodigoAgente instead of a bound parameter.
      valor = F_PesquisaGlobal2->Open(ComCodigoAgente(c.pesquisa, agente_->CodigoRepresentante()), c.resultado,
                                      c.padrao, c.operador, pgWordSearch);
      break;
    case TPesquisaAgente::Global5:
      valor = F_PesquisaGlobal5->Open(ComCodigoAgente(c.pesquisa, agente_->CodigoRepresentante()), c.resultado,
                                      c.padrao, c.operador, pgWordSearch, "");
      break;
  }
  // A lookup that brings no value leaves the row as it was, and does not even put it into edit.
  if (valor.IsNull() || valor.AsString().empty()) return;
  // The row must be in edit before its field is set, and also for Saida, which returns at once on
  // a row that is not.
  EmEdicaoLinha();
  Linha()->FieldByName(c.campo)->SetValue(valor);
  // Runs the same step as leaving the edit, so a chosen code is checked and its description filled
  // in just like a typed one.
  Saida(c.campo);
}

template <class Base>
bool TF_Representante_Detalhe<Base>::Mudou(const std::string& campo) const {
  // A row being inserted always counts as changed, since it has no stored value to compare with.
  // For a stored row the texts are compared: 12 typed again over 12 is no change, 15 is.
  TField* f = Linha()->FieldByName(campo);
  return Linha()->State() == dsInsert || VarToStr(f->Value()) != VarToStr(f->OldValue());
}

// The member bodies are in this source and not in the header, so the template has to be
// instantiated here for each base in use. A dialog over another base needs its own line.
template class TF_Representante_Detalhe<TF_DetailGrid2>;
template class TF_Representante_Detalhe<TF_DetailGrid5>;

// ---- Sales region ---------------------------------------------------------------------------

TF_Entidade2_Representante_Detalhe_Regiao::TF_Entidade2_Representante_Detalhe_Regiao(
    TComponent* owner, TF_Entidade2_Representante* agente)
    : TF_Representante_Detalhe(
          owner, agente, "F_Entidade2_Representante_Detalhe_Regiao", "Detalhes Entidade Região Venda",
          agente->Lista("Q_Regiao_Venda").source,
          {{.rotulo = "Setor", .campo = "SEQUENCIAL_SETOR_VENDA", .descricao = "NOME_SETOR",
            // Sectors with a region the agent lacks, and sectors without regions.
            .pesquisa = "SELECT S.NOME \"Descrição\", S.SEQUENCIAL_SETOR_VENDA \"Código\" FROM KORVA_FIN.SETOR_VENDA S "
                        "WHERE S.SEQUENCIAL_SETOR_VENDA > 0 AND (EXISTS (SELECT 1 FROM KORVA_FIN.REGIAO_VENDA R "
                        "WHERE R.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA AND NOT EXISTS (SELECT 1 "
                        "FROM KORVA_FIN.REGIAO_REPRESENTANTE X WHERE X.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA "
                        "AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)) OR NOT EXISTS (SELECT 1 "
                        "FROM KORVA_FIN.REGIAO_VENDA R2 WHERE R2.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA)) "
                        "ORDER BY S.NOME, S.SEQUENCIAL_SETOR_VENDA",
            .resultado = 2, .dialogo = TPesquisaAgente::Global, .palavra = false},
           {.rotulo = "Região", .campo = "SEQUENCIAL_REGIAO_VENDA", .descricao = "NOME_REGIAO",
            // The regions of the row's sector not linked to the agent yet.
            .pesquisa = "SELECT R.NOME \"Descrição\", R.SEQUENCIAL_REGIAO_VENDA \"Código\" FROM KORVA_FIN.REGIAO_VENDA R "
                        "WHERE R.SEQUENCIAL_SETOR_VENDA = :SEQUENCIAL_SETOR_VENDA AND NOT EXISTS (SELECT 1 "
                        "FROM KORVA_FIN.REGIAO_REPRESENTANTE X WHERE X.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA "
                        "AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE) ORDER BY R.NOME, R.SEQUENCIAL_REGIAO_VENDA",
            .resultado = 2, .dialogo = TPesquisaAgente::Global, .palavra = false}},
          true) {}

void TF_Entidade2_Representante_Detalhe_Regiao::Saida(const std::string& campo) {
  // Passing through the field of a row that is only being looked at must change nothing, and
  // setting a field needs a row in edit.
  if (!EmEdicao(Linha())) return;
  if (campo == "SEQUENCIAL_SETOR_VENDA") {
    auto q = Le("SELECT NOME FROM KORVA_FIN.SETOR_VENDA WHERE SEQUENCIAL_SETOR_VENDA = :S",
                {{"S", Linha()->FieldByName(campo)->Value()}});
    // An unknown or empty code raises no message in this dialog: the name is simply set to null,
    // and the same goes for the region below.
    Linha()->FieldByName("NOME_SETOR")->SetValue(q->IsEmpty() ? Variant::Null() : q->Fields(0)->Value());
  } else {
    auto q = Le("SELECT NOME FROM KORVA_FIN.REGIAO_VENDA WHERE SEQUENCIAL_REGIAO_VENDA = :R",
                {{"R", Linha()->FieldByName(campo)->Value()}});
    Linha()->FieldByName("NOME_REGIAO")->SetValue(q->IsEmpty() ? Variant::Null() : q->Fields(0)->Value());
  }
}

// ---- Product line ---------------------------------------------------------------------------

TF_Entidade2_Representante_Detalhe_Linha::TF_Entidade2_Representante_Detalhe_Linha(TComponent* owner,
                                                                                   TF_Entidade2_Representante* agente)
    : TF_Representante_Detalhe(
          owner, agente, "F_Entidade2_Representante_Detalhe_Linha", "Detalhes Linha Entidade Representante",
          agente->Lista("Q_Linha").source,
          {{.rotulo = "Código", .campo = "CODIGO_LINHA", .descricao = "DESCRICAO_LINHA",
            .pesquisa = "SELECT L.DESCRICAO \"Descrição\", L.CODIGO_LINHA \"Código\", L.SIGLA \"Sigla\", "
                        "L.SEQUENCIAL_LINHA \"Sequencial\" FROM KORVA_VEN.LINHA L WHERE NOT EXISTS (SELECT 1 "
                        "FROM KORVA_VEN.LINHA_REPRESENTANTE X WHERE X.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA "
                        "AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
            .resultado = 2, .padrao = 1},
           {.rotulo = "Desconto %", .campo = "DESCONTO"},
           {.rotulo = "Acréscimo %", .campo = "ACRESCIMO"}},
          true) {
  // PRINCIPAL is added outside the field list, so it has no exit step. The box stores 1 or 0, not
  // a logical value.
  auto* principal = NovoControleDados<TDBCheckBox>(this, this, "dbcbPrincipal", fonte_, "PRINCIPAL");
  principal->SetCaption("Principal");
  principal->SetValueChecked("1");
  principal->SetValueUnchecked("0");
}

void TF_Entidade2_Representante_Detalhe_Linha::Saida(const std::string& campo) {
  if (!EmEdicao(Linha())) return;
  TField* codigo = Linha()->FieldByName(campo);
  // The query below leaves out lines already linked to the agent, and that includes the line of
  // the stored row itself. Without the test for a change, a user who edits just the discount of a
  // saved line and passes through its code would be told that it is already linked.
  if (Vazio(codigo) || !Mudou(campo)) return;
  // The code is bound as text. When several lines share it, the one with the lowest
  // SEQUENCIAL_LINHA that the agent does not have yet is taken.
  auto q = Le("SELECT L.DESCRICAO, L.SEQUENCIAL_LINHA FROM KORVA_VEN.LINHA L WHERE L.CODIGO_LINHA = :CODIGO "
              "AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.LINHA_REPRESENTANTE X WHERE X.SEQUENCIAL_LINHA = "
              "L.SEQUENCIAL_LINHA AND X.CODIGO_REPRESENTANTE = :AGENTE) ORDER BY L.SEQUENCIAL_LINHA",
              {{"CODIGO", Variant(codigo->AsString())}, {"AGENTE", agente_->CodigoRepresentante()}});
  if (q->IsEmpty()) {
    MessageDlg("Linha não cadastrada ou já vinculada ao agente!", mtError, {mbOK});
    FocaControle(DBEdit1);
    return;
  }
  Linha()->FieldByName("DESCRICAO_LINHA")->SetValue(q->FieldByName("DESCRICAO")->Value());
  // The user types CODIGO_LINHA, but links are compared by SEQUENCIAL_LINHA, so the exit step has
  // to fill in the sequence as well as the description.
  Linha()->FieldByName("SEQUENCIAL_LINHA")->SetValue(q->FieldByName("SEQUENCIAL_LINHA")->Value());
}

// ---- Payment species ------------------------------------------------------------------------

TF_Entidade2_Representante_Detalhe_Especie_Cobranca::TF_Entidade2_Representante_Detalhe_Especie_Cobranca(
    TComponent* owner, TF_Entidade2_Representante* agente)
    : TF_Representante_Detalhe(
          owner, agente, "F_Entidade2_Representante_Detalhe_Especie_Cobranca", "Detalhe Cobrança Entidade Representante",
          agente->Lista("Q_Especie_Pagamento").source,
          {{.rotulo = "Código", .campo = "ID_ESPECIE_COBRANCA", .descricao = "DESCRICAO",
            .pesquisa = "SELECT E.ID_ESPECIE_COBRANCA \"Código\", E.DESCRICAO \"Descrição\", E.TIPO \"Tipo\" "
                        "FROM KORVA_FIN.ESPECIE_COBRANCA E WHERE NOT EXISTS (SELECT 1 FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES X "
                        "WHERE X.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
            .resultado = 1, .padrao = 2},
           {.rotulo = "Pedido Mínimo", .campo = "PEDIDO_MINIMO"}},
          true) {}

void TF_Entidade2_Representante_Detalhe_Especie_Cobranca::Saida(const std::string& campo) {
  if (!EmEdicao(Linha())) return;
  auto q = Le("SELECT DESCRICAO FROM KORVA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :E",
              {{"E", Linha()->FieldByName(campo)->Value()}});
  // An empty code is refused with the same message as an unknown one, unlike the product line,
  // where an empty code passes. No test for a change is needed: the query does not leave out
  // species already linked, so a stored code is found again.
  if (Vazio(Linha()->FieldByName(campo)) || q->IsEmpty()) {
    MessageDlg("Espécie Cobrança não Cadastrada !", mtError, {mbOK});
    FocaControle(DBEdit1);
    return;
  }
  Linha()->FieldByName("DESCRICAO")->SetValue(q->Fields(0)->Value());
}

// ---- Substitute -----------------------------------------------------------------------------

TF_Entidade2_Representante_Detalhe_Suplente::TF_Entidade2_Representante_Detalhe_Suplente(
    TComponent* owner, TF_Entidade2_Representante* agente)
    : TF_Representante_Detalhe(
          owner, agente, "F_Entidade2_Representante_Detalhe_Suplente", "Detalhes Suplente",
          agente->Lista("Q_Suplente").source,
          {{.rotulo = "Suplente", .campo = "CODIGO_SUPLENTE", .descricao = "RAZAO_SOCIAL",
            .pesquisa = "SELECT R.CODIGO_REPRESENTANTE \"Código\", R.RAZAO_SOCIAL \"Descrição\" "
                        "FROM KORVA_FIN.REPRESENTANTE R, KORVA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = R.ID_ENTIDADE "
                        "AND R.TIPO_AGENTE = 'P' AND UPPER(R.RAZAO_SOCIAL) LIKE :WordSearch AND NOT EXISTS (SELECT 1 "
                        "FROM KORVA_FIN.SUPLENTE X WHERE X.CODIGO_SUPLENTE = R.CODIGO_REPRESENTANTE "
                        "AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE) ORDER BY R.RAZAO_SOCIAL, R.CODIGO_REPRESENTANTE",
            .resultado = 1, .dialogo = TPesquisaAgente::Global},
           {.rotulo = "Período", .campo = "DATA_INICIAL", .com_proximo = true},
           {.rotulo = "a", .campo = "DATA_FINAL"}},
          false) {
  // Contact data shown as text, not editable. These fields are not in the field list; their values
  // come from the exit step of CODIGO_SUPLENTE, which copies them into the row.
  for (const auto& [campo, rotulo] : {std::pair{"FONE", "Telefone"}, std::pair{"FONE_CELULAR", "Celular"},
                                      std::pair{"E_MAIL", "E-Mail"}}) {
    NovoControle<TLabel>(this, this, std::string("lbl") + campo, rotulo);
    NovoControleDados<TDBText>(this, this, std::string("txt") + campo, fonte_, campo);
  }
}

void TF_Entidade2_Representante_Detalhe_Suplente::Saida(const std::string& campo) {
  // An empty substitute passes without a message, so the user can leave the field and go on; the
  // refusal below is for a code that finds no agent.
  if (!EmEdicao(Linha()) || Vazio(Linha()->FieldByName(campo))) return;
  // The condition on TIPO_AGENTE is the one the lookup uses, so a typed code is held to the same
  // type of agent as a chosen one.
  auto q = Le("SELECT RAZAO_SOCIAL, FONE, FONE_CELULAR, E_MAIL FROM KORVA_FIN.REPRESENTANTE "
              "WHERE CODIGO_REPRESENTANTE = :C AND TIPO_AGENTE = 'P'",
              {{"C", Linha()->FieldByName(campo)->Value()}});
  if (q->IsEmpty()) {
    MessageDlg("Suplente Inválido !", mtError, {mbOK});
    FocaControle(DBEdit1);
    // The focus is moved first and the silent abort follows, which shows no second message and
    // also stops whatever called this step, such as Pesquisa. The other exit steps of these
    // dialogs return normally after a refusal.
    throw EAbort();
  }
  // Works because the columns carry the same names in the query and in the list's row; a column
  // added here has to exist in both.
  for (const char* c : {"RAZAO_SOCIAL", "FONE", "FONE_CELULAR", "E_MAIL"})
    Linha()->FieldByName(c)->SetValue(q->FieldByName(c)->Value());
}

// ---- Order category -------------------------------------------------------------------------

TF_Entidade2_RepresentanteCateg::TF_Entidade2_RepresentanteCateg(TComponent* owner, TF_Entidade2_Representante* agente)
    : TF_Representante_Detalhe(
          owner, agente, "F_Entidade2_RepresentanteCateg", "Categorias do Representante",
          agente->Lista("Q_Categoria_Pedido").source,
          {{.rotulo = "Código", .campo = "SEQUENCIAL_CATEGORIA_PEDIDO", .descricao = "DESCRICAO",
            .pesquisa = "SELECT /*PRG #7832*/ C.SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", C.DESCRICAO \"Descrição\" "
                        "FROM KORVA_VEN.CATEGORIA_PEDIDO C WHERE C.ATIVA = 1 AND NOT EXISTS (SELECT 1 "
                        "FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = "
                        "C.SEQUENCIAL_CATEGORIA_PEDIDO AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
            .resultado = 1, .padrao = 2, .dialogo = TPesquisaAgente::Global5, .operador = 3}},
          false) {
  // DEFAULT, like the product line's check box, stands outside the field list and stores 1 or 0.
  auto* padrao = NovoControleDados<TDBCheckBox>(this, this, "dbcbDefault", fonte_, "DEFAULT");
  padrao->SetCaption("Categoria Padrão");
  padrao->SetValueChecked("1");
  padrao->SetValueUnchecked("0");
}

void TF_Entidade2_RepresentanteCateg::Saida(const std::string& campo) {
  if (!EmEdicao(Linha())) return;
  TField* codigo = Linha()->FieldByName(campo);
  // An emptied code takes its description with it, so no text from the former category stays
  // beside an empty field.
  if (Vazio(codigo)) {
    Linha()->FieldByName("DESCRICAO")->Clear();
    return;
  }
  // An inactive category counts as unknown, as in the lookup: its code stays in the field and the
  // description becomes null, without a message.
  auto q = Le("SELECT DESCRICAO FROM KORVA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C AND ATIVA = 1",
              {{"C", codigo->Value()}});
  Linha()->FieldByName("DESCRICAO")->SetValue(q->IsEmpty() ? Variant::Null() : q->Fields(0)->Value());
}

// ---- Commission payment criterion -----------------------------------------------------------

TF_CriterioPagamentoComissao::TF_CriterioPagamentoComissao(TComponent* owner, TF_Entidade2_Representante* agente)
    : TF_Representante_Detalhe(
          owner, agente, "F_CriterioPagamentoComissao", "Critério Pagamento Comissão",
          agente->Lista("Q_PagamentoComissao").source,
          {{.rotulo = "Empresa", .campo = "CODIGO_EMPRESA", .descricao = "EMPRESA",
            .pesquisa = "SELECT CODIGO_EMPRESA \"Código Empresa\", RAZAO_SOCIAL \"Razão Social\" FROM KORVA_FIS.EMPRESA",
            .resultado = 1, .padrao = 2, .dialogo = TPesquisaAgente::Global5},
           {.rotulo = "Espécie Título", .campo = "CODIGO_ESPECIE", .descricao = "DESCRICAO",
            .pesquisa = "SELECT CODIGO_ESPECIE \"Código Espécie\", DESCRICAO \"Descrição\" FROM KORVA_FIN.ESPECIE_TITULO",
            .resultado = 1, .padrao = 2, .dialogo = TPesquisaAgente::Global5},
           {.rotulo = "Entidade", .campo = "CODIGO_ENTIDADE", .descricao = "NOME",
            .pesquisa = "SELECT CODIGO_ENTIDADE \"Código Entidade\", NOME \"Razão Social\" FROM KORVA_VEN.ENTIDADE",
            .resultado = 1, .padrao = 2, .dialogo = TPesquisaAgente::Global5},
           {.rotulo = "% Pagamento", .campo = "PERCENTUAL_PAGAMENTO"}},
          false) {}

// Codes that name no row leave the looked-up columns empty: the check at
// post refuses a criterion without its party.
void TF_CriterioPagamentoComissao::Saida(const std::string& campo) {
  if (!EmEdicao(Linha())) return;
  TField* codigo = Linha()->FieldByName(campo);
  if (codigo->IsNull()) return;
  // Reads one row by the code and copies its columns into the list's row, each pair being source
  // and target: RAZAO_SOCIAL of the company goes to the column EMPRESA. With no row found, all
  // targets are set to null, so an id from an earlier code cannot remain beside the new one.
  auto copia = [&](const char* sql, std::initializer_list<std::pair<const char*, const char*>> colunas) {
    auto q = Le(sql, {{"C", Variant(codigo->AsString())}});
    for (const auto& [origem, destino] : colunas)
      Linha()->FieldByName(destino)->SetValue(q->IsEmpty() ? Variant::Null() : q->FieldByName(origem)->Value());
  };
  // The company and entity codes are compared as text through TO_CHAR, so a typed code that is no
  // number finds no row instead of raising a conversion error. For species and entity the internal
  // id is copied along with the description; where a code occurs twice, the row with the lowest id
  // is used.
  if (campo == "CODIGO_EMPRESA")
    copia("SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE TO_CHAR(CODIGO_EMPRESA) = :C", {{"RAZAO_SOCIAL", "EMPRESA"}});
  else if (campo == "CODIGO_ESPECIE")
    copia("SELECT SEQUENCIAL_ESPECIE_TITULO, DESCRICAO FROM KORVA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :C "
          "ORDER BY SEQUENCIAL_ESPECIE_TITULO",
          {{"SEQUENCIAL_ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO"}, {"DESCRICAO", "DESCRICAO"}});
  else if (campo == "CODIGO_ENTIDADE")
    copia("SELECT ID_ENTIDADE, NOME FROM KORVA_VEN.ENTIDADE WHERE TO_CHAR(CODIGO_ENTIDADE) = :C ORDER BY ID_ENTIDADE",
          {{"ID_ENTIDADE", "ID_ENTIDADE"}, {"NOME", "NOME"}});
}

// ---- The agent form's side ------------------------------------------------------------------

TDetalheAgente* TF_Entidade2_Representante::Dialogo(TDialogoAgente qual) {
  // Criterio gives null here on purpose, since AbreDialogo makes that dialog itself; Nenhum stands
  // for a list without a dialog.
  switch (qual) {
    case TDialogoAgente::Regiao: return F_Regiao;
    case TDialogoAgente::Linha: return F_Linha;
    case TDialogoAgente::Especie: return F_Especie;
    case TDialogoAgente::Suplente: return F_Suplente;
    case TDialogoAgente::Categoria: return F_Categoria;
    case TDialogoAgente::Criterio:
    case TDialogoAgente::Nenhum: break;
  }
  return nullptr;
}

// Runs one operation of a list through its dialog and then reads the list again. The dialog works
// on the list's own query, so what the user sees in it is the list's current row.
void TF_Entidade2_Representante::AbreDialogo(TListaAgente& lista, TOperacaoDialogo operacao) {
  TDetalheAgente* dialogo = Dialogo(lista.def->dialogo);
  // The criterion dialog is made for each operation and released afterwards,
  // also on failure.
  std::unique_ptr<TF_CriterioPagamentoComissao> criterio;
  if (lista.def->dialogo == TDialogoAgente::Criterio) {
    // The form is passed twice, as owner and as the agent the dialog reads its list and code from.
    // `criterio` keeps the dialog alive until this method ends, after the list has been read
    // again.
    criterio.reset(NewForm<TF_CriterioPagamentoComissao>(this, this));
    dialogo = criterio.get();
  }
  // A list without a dialog is left alone: no operation and no new reading.
  if (!dialogo) return;
  TQuery* q = lista.query;
  try {
    switch (operacao) {
      case TOperacaoDialogo::Inclui: dialogo->IncluiLinha(q); break;
      case TOperacaoDialogo::Altera: dialogo->AlteraLinha(q); break;
      case TOperacaoDialogo::Exclui: dialogo->ExcluiLinha(q); break;
    }
  } catch (...) {
    // The failed operation may have left the row half changed, so the list is read again before
    // the exception goes on. This covers the silent abort as well, since everything is caught.
    AbreLista(lista);
    throw;
  }
  // After a region operation that went through, AbreSetores takes the place of AbreLista; the
  // failure path above uses AbreLista for all lists, regions included.
  if (lista.def->dialogo == TDialogoAgente::Regiao)
    AbreSetores();
  else
    AbreLista(lista);
}
