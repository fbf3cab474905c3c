// The customer form's "Informações Comerciais" page: the customer's type,
// size, service type (which proposes floor area, staff, level and tray
// option from its first item and limits floor areas and staff to its
// items), sales public and level, each typed or chosen in a lookup, and the
// sales channel that follows from the type and the service type. A type with
// a standard price table gives the customer that table at once, inside the
// entity master's transaction.
#include <functional>
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_comercial_abas.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// A description beside its code: (SELECT DESCRICAO ...) AS `nome`.
std::string Descricao(const char* tabela, const char* chave, const char* nome) {
  // For the level this gives "(SELECT X.DESCRICAO FROM KORVA_FIN.CLIENTE_NIVEIS X WHERE
  // X.ID_CLIENTE_NIVEIS = CL.ID_CLIENTE_NIVEIS) NIVEL". The statement around it must name the
  // customer table CL, and the key column must have the same name in both tables. A missing code
  // yields a null description and does not drop the customer's row.
  return std::string("(SELECT X.DESCRICAO FROM ") + tabela + " X WHERE X." + chave + " = CL." + chave + ") " + nome;
}

// The lookup's statement over a table of codes, ordered by the code.
std::string Lista(const std::string& codigo, const std::string& tabela, const std::string& condicao = {}) {
  // The condition is put straight after the table name, so a caller that passes one must begin it
  // with a space, as DoAtendimento does. The names are joined into the text as they are, so they
  // must be constants of the program and not user input.
  return "SELECT " + codigo + " \"Código\", DESCRICAO \"Descrição\" FROM " + tabela + condicao + " ORDER BY " + codigo;
}

// A channel set for the pair of customer type and service type wins over the type's own channel.
// If type 1 has channel 2 and a channel 5 for service type 7, service type 7 gives 5 and service
// type 8 gives 2. With a null service type the inner select finds nothing and NVL falls back to
// the type's channel.
const char* const kCanalVendas =
    "SELECT /*PRG#4358*/ CV.ID_CANAL_VENDAS, CV.DESCRICAO DESCRICAO_CANAL_VENDAS "
    "FROM KORVA_FIN.TIPO_CLIENTE TC, KORVA_VEN.CANAL_VENDAS CV WHERE TC.CODIGO_TIPO_CLIENTE = :CODIGO_TIPO_CLIENTE "
    "AND CV.ID_CANAL_VENDAS = NVL((SELECT TCC.ID_CANAL_VENDAS FROM KORVA_FIN.TIPO_CLIENTE_CANAL TCC "
    "WHERE TCC.SEQUENCIAL_TIPO_CLIENTE = TC.SEQUENCIAL_TIPO_CLIENTE AND TCC.ID_TIPO_ATENDIMENTO = :ID_TIPO_ATENDIMENTO), "
    "TC.ID_CANAL_VENDAS) ORDER BY TC.SEQUENCIAL_TIPO_CLIENTE";

const char* const kSemTipoAtendimento = "É Necessário Informar o Tipo de Atendimento!";

// A code of 0 counts as not informed, just like null. The handlers of this page rely on this to
// treat a typed 0 as a cleared edit.
bool Vazio(const TField* f) { return f->IsNull() || f->AsFloat() == 0; }

}  // namespace

// The customer select that takes these columns must use the alias CL for the customer and TC for
// the customer type. The column names given here are the ones the page binds its controls to and
// looks up by name, so a renamed column must be changed in both places.
std::string ColunasInfoComerciais() {
  return "TC.DESCRICAO DESCRICAO_TIPO_CLIENTE, TC.DETALHES DETALHE_TIPO_CLIENTE, "
         "NVL(TC.UTILIZA_TABELA_PRECO_PADRAO, 0) UTILIZA_TABELA_PRECO_PADRAO, "
         "TC.SEQUENCIAL_TABELA_PRECO TIPO_CLIENTE_SEQ_TABELA_PRECO, " +
         Descricao("KORVA_FIN.CLIENTE_TAMANHO", "ID_CLIENTE_TAMANHO", "DESCRICAO_CLIENTE_TAMANHO") + ", " +
         Descricao("KORVA_VEN.TIPO_ATENDIMENTO", "ID_TIPO_ATENDIMENTO", "DESCRICAO_TIPO_ATENDIMENTO") + ", " +
         Descricao("KORVA_FIN.CLIENTE_METRAGEM", "ID_CLIENTE_METRAGEM", "DESCRICAO_CLIENTE_METRAGEM") + ", " +
         Descricao("KORVA_FIN.CLIENTE_FUNCIONARIOS", "ID_CLIENTE_FUNCIONARIOS", "DESCRICAO_CLIENTE_FUNCIONARIO") + ", " +
         Descricao("KORVA_VEN.PUBLICO_VENDAS", "ID_PUBLICO_VENDAS", "DESCRICAO_PUBLICO_VENDAS") + ", " +
         Descricao("KORVA_FIN.CLIENTE_NIVEIS", "ID_CLIENTE_NIVEIS", "NIVEL") + ", " +
         Descricao("KORVA_VEN.CANAL_VENDAS", "ID_CANAL_VENDAS", "DESCRICAO_CANAL_VENDAS");
}

// No value means the save may go on. The order matters: when the data is not mandatory the other
// two arguments are ignored, and a mismatch with the service type's items is reported before a
// missing channel. The three-argument Recusa used here builds a result, unlike the page's own
// method of that name, which shows a message and throws.
TRegra RegraInfoComerciais(bool obrigatorio, bool item_confere, double id_canal_vendas) {
  if (!obrigatorio) return std::nullopt;
  if (!item_confere)
    return Recusa("Dados da Aba \"Informações Comerciais\" não Conferem!\r\n"
                  "Verifique o Cadastro de Tipo de Atendimento.",
                  {}, mtWarning);
  if (id_canal_vendas == 0)
    return Recusa("Canal de Vendas não localizado para o Tipo de Cliente e Tipo de Atendimento, "
                  "Verifique o Cadastro Tipo Cliente!",
                  {}, mtWarning);
  return std::nullopt;
}

// Builds the page row by row. The local helper makes the seven code rows alike, so each differs
// only in its names, its column and the two handlers it is given.
TClienteInfoComerciais::TClienteInfoComerciais(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("TabInfoComerciais");
  TDataSource* ds = form->dsCliente;
  auto* campos = Painel(form, aba, "pnlInfoComerciais", alClient);
  // A code with its label, lookup button and description, in a row.
  auto codigo = [&](const char* linha, const char* rotulo, const char* nome, const char* coluna, const char* botao,
                    const char* descricao, TSpeedButton** b, void (TClienteInfoComerciais::*clique)(TComponent*),
                    void (TClienteInfoComerciais::*saida)()) {
    auto* r = NewChild<TRowPanel>(form, campos, linha);
    NovoControle<TLabel>(form, r, std::string("L_") + nome, rotulo);
    auto* e = NovoControleDados<TDBEdit>(form, r, nome, ds, coluna);
    e->SetWidth(70);
    *b = NovoControle<TSpeedButton>(form, r, botao, "...");
    (*b)->OnClick = [this, clique](TComponent* s) { (this->*clique)(s); };
    // The lambda copies b, which is the address of the page's button member and not of a local
    // variable. It therefore stays valid after the constructor returns, and the click goes to the
    // button made for the same row.
    e->OnKeyDown = [b](TComponent*, WORD& key, TShiftState) {
      if (key == VK_F3) (*b)->Click();
    };
    // The method pointer is copied too, since the helper's parameters are gone by the time the
    // edit is left.
    e->OnExit = [this, saida](TComponent*) { (this->*saida)(); };
    // Skips the three letters "edt", so edtTamanho gets the text control txtTamanho. Each name
    // passed to the helper must therefore start with a prefix of three letters.
    NovoControleDados<TDBText>(form, r, std::string("txt") + (nome + 3), ds, descricao)->SetWidth(260);
    return e;
  };
  using T = TClienteInfoComerciais;
  edtTipoCliente = codigo("R_TipoCliente", "Tipo Cliente", "edtTipoCliente", "CODIGO_TIPO_CLIENTE", "btnTipoCliente",
                          "DESCRICAO_TIPO_CLIENTE", &btnTipoCliente, &T::btnTipoClienteClick, &T::edtTipoClienteExit);
  auto* detalhe = NewChild<TRowPanel>(form, campos, "R_DetalheTipoCliente");
  NovoControle<TLabel>(form, detalhe, "L_txtDetalheTipoCliente", "Detalhe");
  NovoControleDados<TDBText>(form, detalhe, "txtDetalheTipoCliente", ds, "DETALHE_TIPO_CLIENTE")->SetWidth(400);
  edtTamanho = codigo("R_Tamanho", "Tamanho", "edtTamanho", "ID_CLIENTE_TAMANHO", "btnTamanho",
                      "DESCRICAO_CLIENTE_TAMANHO", &btnTamanho, &T::btnTamanhoClick, &T::edtTamanhoExit);
  edtTipoAtendimento = codigo("R_TipoAtendimento", "Tipo Atendimento", "edtTipoAtendimento", "ID_TIPO_ATENDIMENTO",
                              "btnTipoAtendimento", "DESCRICAO_TIPO_ATENDIMENTO", &btnTipoAtendimento,
                              &T::btnTipoAtendimentoClick, &T::edtTipoAtendimentoExit);
  edtMetragem = codigo("R_Metragem", "Metragem", "edtMetragem", "ID_CLIENTE_METRAGEM", "btnMetragem",
                       "DESCRICAO_CLIENTE_METRAGEM", &btnMetragem, &T::btnMetragemClick, &T::edtMetragemExit);
  edtFuncionarios = codigo("R_Funcionarios", "Funcionários", "edtFuncionarios", "ID_CLIENTE_FUNCIONARIOS",
                           "btnFuncionarios", "DESCRICAO_CLIENTE_FUNCIONARIO", &btnFuncionarios,
                           &T::btnFuncionariosClick, &T::edtFuncionariosExit);
  edtPublico = codigo("R_Publico", "Publico Vendas", "edtPublico", "ID_PUBLICO_VENDAS", "btnPublico",
                      "DESCRICAO_PUBLICO_VENDAS", &btnPublico, &T::btnPublicoClick, &T::edtPublicoExit);
  edtNivel = codigo("R_Nivel", "Nível", "edtNivel", "ID_CLIENTE_NIVEIS", "btnNivel", "NIVEL", &btnNivel,
                    &T::btnNivelClick, &T::edtNivelExit);
  auto* bandejado = NewChild<TRowPanel>(form, campos, "R_Bandejado");
  rdgBandejados = NovoControleDados<TDBRadioGroup>(form, bandejado, "rdgBandejados", ds, "BANDEJADO");
  rdgBandejados->SetCaption("Bandejado");
  rdgBandejados->SetColumns(3);
  rdgBandejados->SetWidth(300);
  rdgBandejados->SetHeight(50);
  // Captions and stored values are two parallel lists matched by position: "Não" stores 0, "Sim"
  // stores 1 and "N/A" stores 2. An option added to one list must be added to the other at the
  // same place.
  for (auto [item, valor] : {std::pair{"Não", "0"}, {"Sim", "1"}, {"N/A", "2"}}) {
    rdgBandejados->Items().Add(item);
    rdgBandejados->Values().Add(valor);
  }
  auto* canal = NewChild<TRowPanel>(form, campos, "R_CanalVendas");
  NovoControle<TLabel>(form, canal, "L_txtCanalVendas", "Canal Vendas");
  // The channel is shown as plain text without an edit or lookup, because BuscaCanalVendas derives
  // it from the two types.
  NovoControleDados<TDBText>(form, canal, "txtCanalVendas", ds, "ID_CANAL_VENDAS")->SetWidth(70);
  NovoControleDados<TDBText>(form, canal, "txtDescricaoCanalVendas", ds, "DESCRICAO_CANAL_VENDAS")->SetWidth(260);
}

TField* TClienteInfoComerciais::Campo(const char* nome) const { return form_->qryCliente->FieldByName(nome); }

// Field values can be set only while the query is in edit, so the handlers call this before they
// write. It does nothing when an edit or insert is already under way.
void TClienteInfoComerciais::GaranteEdicao() {
  if (!EmEdicao(form_->qryCliente)) form_->qryCliente->Edit();
}

// Takes the loaded record's values as the starting point for later comparisons, so the customer
// query must already stand on the record. Without it, merely leaving the service type edit could
// replace the customer's own choices with the proposed ones, or leaving the type edit could assign
// the price table again.
void TClienteInfoComerciais::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  vIdTipoAtendimentoOld = Campo("ID_TIPO_ATENDIMENTO")->AsFloat();
  vCodigoTipoClienteOld = Campo("CODIGO_TIPO_CLIENTE")->AsFloat();
  V_SequencialTipoCliente_OLD = Campo("SEQUENCIAL_TIPO_CLIENTE")->AsFloat();
  V_UtilizaTabelaPrecoPadrao = Campo("UTILIZA_TABELA_PRECO_PADRAO")->AsInteger() == 1;
}

// Does not return: after the message it throws EAbort, which the form library treats as a silent
// stop. Callers count on this and write to the record on the next line without another test.
void TClienteInfoComerciais::Recusa(const std::string& mensagem) {
  MessageDlg(mensagem, mtWarning, {mbOK});
  // The edit being left keeps the focus.
  throw EAbort();
}

// Reports the missing service type by its result and does not throw, so a lookup button can simply
// return. The exit handlers throw EAbort themselves when they get false.
bool TClienteInfoComerciais::ExigeTipoAtendimento() {
  if (!Vazio(Campo("ID_TIPO_ATENDIMENTO"))) return true;
  MessageDlg(kSemTipoAtendimento, mtWarning, {mbOK});
  return false;
}

void TClienteInfoComerciais::BuscaCanalVendas() {
  auto q = ConsultaCadastro(kCanalVendas);
  q->ParamByName("CODIGO_TIPO_CLIENTE")->SetValue(Campo("CODIGO_TIPO_CLIENTE")->Value());
  q->ParamByName("ID_TIPO_ATENDIMENTO")->SetValue(Campo("ID_TIPO_ATENDIMENTO")->Value());
  q->Open();
  // When no channel is found both fields are cleared, so the channel of an earlier type cannot
  // stay behind. ConfereGravacao then reads the empty code as 0.
  Campo("ID_CANAL_VENDAS")->SetValue(q->IsEmpty() ? Variant() : q->FieldByName("ID_CANAL_VENDAS")->Value());
  Campo("DESCRICAO_CANAL_VENDAS")->SetValue(q->IsEmpty() ? Variant() : q->FieldByName("DESCRICAO_CANAL_VENDAS")->Value());
}

// Handles a changed customer type in two stages: first the fields that depend on the code, then
// the price table, which depends on the type's sequence number. The second stage also runs when
// the code is unchanged, but its own comparison stops it from acting twice.
void TClienteInfoComerciais::edtTipoClienteExit() {
  GaranteEdicao();
  TField* codigo = Campo("CODIGO_TIPO_CLIENTE");
  if (Vazio(codigo)) {
    for (const char* c : {"DESCRICAO_TIPO_CLIENTE", "SEQUENCIAL_TIPO_CLIENTE", "CODIGO_TIPO_CLIENTE", "ID_CANAL_VENDAS",
                          "DESCRICAO_CANAL_VENDAS"})
      Campo(c)->Clear();
    // Going back to 0 makes a code typed again count as new: 12, then empty, then 12 searches the
    // type once more and fills the cleared fields.
    vCodigoTipoClienteOld = 0;
    Campo("UTILIZA_TABELA_PRECO_PADRAO")->SetValue(Variant(0.0));
  } else if (codigo->AsFloat() != vCodigoTipoClienteOld) {
    auto q = ConsultaCadastro("SELECT /*PRG#4358*/ DESCRICAO, SEQUENCIAL_TIPO_CLIENTE, DETALHES, "
                              "NVL(UTILIZA_TABELA_PRECO_PADRAO, 0) UTILIZA_TABELA_PRECO_PADRAO, SEQUENCIAL_TABELA_PRECO "
                              "FROM KORVA_FIN.TIPO_CLIENTE WHERE CODIGO_TIPO_CLIENTE = :CODIGO");
    q->ParamByName("CODIGO")->SetValue(codigo->Value());
    q->Open();
    // Stops here before anything is written, so an unknown code does not mix with the description
    // and sequence number of another type.
    if (q->IsEmpty()) Recusa("Tipo Cliente não Cadastrado!");
    // Remembered once found: the same unknown code is told again.
    vCodigoTipoClienteOld = codigo->AsFloat();
    Campo("DESCRICAO_TIPO_CLIENTE")->SetValue(q->FieldByName("DESCRICAO")->Value());
    Campo("DETALHE_TIPO_CLIENTE")->SetValue(q->FieldByName("DETALHES")->Value());
    Campo("SEQUENCIAL_TIPO_CLIENTE")->SetValue(q->FieldByName("SEQUENCIAL_TIPO_CLIENTE")->Value());
    Campo("UTILIZA_TABELA_PRECO_PADRAO")->SetValue(q->FieldByName("UTILIZA_TABELA_PRECO_PADRAO")->Value());
    Campo("TIPO_CLIENTE_SEQ_TABELA_PRECO")->SetValue(q->FieldByName("SEQUENCIAL_TABELA_PRECO")->Value());
    // Without a service type the search is left for later, as edtTipoAtendimentoExit does it once
    // one is given.
    if (!Vazio(Campo("ID_TIPO_ATENDIMENTO"))) BuscaCanalVendas();
  }
  V_UtilizaTabelaPrecoPadrao = Campo("UTILIZA_TABELA_PRECO_PADRAO")->AsInteger() == 1;
  const double sequencial = Campo("SEQUENCIAL_TIPO_CLIENTE")->AsFloat();
  // With an old sequence number of 4 and a new one of 9, a type that uses the standard table
  // triggers the update. Leaving the edit again compares 9 with 9 and does nothing.
  if (sequencial != V_SequencialTipoCliente_OLD && V_UtilizaTabelaPrecoPadrao)
    AtualizaTabelaPrecoTipoCliente(CodigoCliente().AsFloat(), sequencial);
  // Stored after the update, so if that throws, the old number remains and the next exit tries
  // again. An emptied type stores 0, and choosing the same type later counts as a change.
  V_SequencialTipoCliente_OLD = sequencial;
}

// The parameter CodigoCliente hides the page's method of the same name, so inside this body it is
// the plain number passed by the caller.
void TClienteInfoComerciais::AtualizaTabelaPrecoTipoCliente(double CodigoCliente, double SequencialTipoCliente) {
  // The price-table list of the preferences, when the form has it.
  auto* lista = dynamic_cast<TQuery*>(form_->FindComponent("Q_TabelaPreco"));
  // The list is closed before the procedure runs and opened after the commit, so that it shows the
  // table just assigned. dynamic_cast gives null when the component is absent or is not a query,
  // and then both steps are skipped.
  if (lista) lista->Close();
  auto bloco = ConsultaCadastro(
      "BEGIN KORVA_FIN.PKG_TIPO_CLIENTE.ATUALIZAR_TABELA_PRECO_CLIENTE(:SEQUENCIAL_TIPO_CLIENTE, :CODIGO_CLIENTE); END;");
  bloco->ParamByName("SEQUENCIAL_TIPO_CLIENTE")->SetValue(Variant(SequencialTipoCliente));
  bloco->ParamByName("CODIGO_CLIENTE")->SetValue(Variant(CodigoCliente));
  // One unit inside the master's transaction: its decision keeps or drops it.
  TUnitOfWork atualizacao(*bloco->Database());
  bloco->ExecSQL();
  atualizacao.Commit();
  if (lista) {
    lista->ParamByName("CODIGO_CLIENTE")->SetValue(Variant(CodigoCliente));
    lista->Open();
  }
}

// Shared exit routine of the simple code fields. An empty code clears the description without
// calling the search, a found one fills it, and a null result is refused while the description
// still has its former value. With limpa_codigo a typed 0 is also turned into null; otherwise it
// stays as typed.
void TClienteInfoComerciais::Descreve(const char* codigo, const char* descricao, bool limpa_codigo,
                                      const std::function<Variant()>& busca, const char* recusa) {
  GaranteEdicao();
  if (Vazio(Campo(codigo))) {
    Campo(descricao)->Clear();
    if (limpa_codigo) Campo(codigo)->Clear();
    return;
  }
  // The search may itself throw EAbort, as those of floor area, staff and level do when the
  // service type is missing.
  const Variant d = busca();
  if (d.IsNull()) Recusa(recusa);
  Campo(descricao)->SetValue(d);
}

void TClienteInfoComerciais::edtTamanhoExit() {
  Descreve("ID_CLIENTE_TAMANHO", "DESCRICAO_CLIENTE_TAMANHO", true, [this] {
    return PegaValorCampo("KORVA_FIN.CLIENTE_TAMANHO", "DESCRICAO", "ID_CLIENTE_TAMANHO", "",
                          Campo("ID_CLIENTE_TAMANHO")->Value());
  }, "Tamanho Cliente não Cadastrado!");
}

// Differs from the size in one point: a code of 0 stays in the field, and only the description is
// cleared.
void TClienteInfoComerciais::edtPublicoExit() {
  Descreve("ID_PUBLICO_VENDAS", "DESCRICAO_PUBLICO_VENDAS", false, [this] {
    return PegaValorCampo("KORVA_VEN.PUBLICO_VENDAS", "DESCRICAO", "ID_PUBLICO_VENDAS", "",
                          Campo("ID_PUBLICO_VENDAS")->Value());
  }, "Publico Vendas não Cadastrado!");
}

// A new service type overwrites floor area, staff, level and tray option with those of its first
// item, then the channel is searched again. The steps run in this order because the three exit
// handlers called below read the codes written just before them.
void TClienteInfoComerciais::edtTipoAtendimentoExit() {
  GaranteEdicao();
  TField* tipo = Campo("ID_TIPO_ATENDIMENTO");
  if (Vazio(tipo)) {
    for (const char* c : {"DESCRICAO_TIPO_ATENDIMENTO", "ID_CLIENTE_NIVEIS", "ID_CLIENTE_METRAGEM",
                          "ID_CLIENTE_FUNCIONARIOS", "ID_TIPO_ATENDIMENTO"})
      Campo(c)->Clear();
    vIdTipoAtendimentoOld = 0;
    // With no service type left, the search falls back to the channel of the customer type itself.
    BuscaCanalVendas();
    // The codes are null by now, so these three calls take the empty branch of Descreve: they
    // clear the descriptions and do not ask for a service type.
    edtMetragemExit();
    edtFuncionariosExit();
    edtNivelExit();
    return;
  }
  // The customer type must come first, since the channel is searched by both types. The remembered
  // service type is not changed here, so the code is examined again at the next exit.
  if (Vazio(Campo("CODIGO_TIPO_CLIENTE"))) {
    MessageDlg("É Necessário informar o Tipo de Cliente!", mtWarning, {mbOK});
    FocaControle(edtTipoCliente);
    throw EAbort();
  }
  // Leaving the edit with the same code keeps any floor area, staff, level or tray option the user
  // has chosen since the last proposal.
  if (tipo->AsFloat() == vIdTipoAtendimentoOld) return;
  // What the service type proposes: its first item. A code without items
  // (an unknown one neither) is refused.
  auto item = ConsultaCadastro("SELECT /*PRG#4358*/ ID_CLIENTE_METRAGEM, ID_CLIENTE_FUNCIONARIOS, ID_CLIENTE_NIVEIS, "
                               "BANDEJADO FROM KORVA_VEN.TIPO_ATENDIMENTO_ITEM WHERE ID_TIPO_ATENDIMENTO = :TIPO "
                               "ORDER BY ID_TIPO_ATENDIMENTO_ITEM");
  item->ParamByName("TIPO")->SetValue(tipo->Value());
  item->Open();
  // Refused before the code is remembered, so leaving the edit again with the same code repeats
  // the refusal.
  if (item->IsEmpty()) Recusa("Itens do Tipo de Atendimento não Cadastrado!");
  vIdTipoAtendimentoOld = tipo->AsFloat();
  Campo("DESCRICAO_TIPO_ATENDIMENTO")->SetValue(
      PegaValorCampo("KORVA_VEN.TIPO_ATENDIMENTO", "DESCRICAO", "ID_TIPO_ATENDIMENTO", "", tipo->Value()));
  // Null values of the item are copied too, so nothing proposed by the former service type remains
  // in these four fields.
  for (const char* c : {"ID_CLIENTE_METRAGEM", "ID_CLIENTE_FUNCIONARIOS", "ID_CLIENTE_NIVEIS", "BANDEJADO"})
    Campo(c)->SetValue(item->FieldByName(c)->Value());
  // These calls fill the descriptions of the codes just copied. Floor area and staff pass the
  // check against the items, because they come from an item of this same service type.
  edtMetragemExit();
  edtFuncionariosExit();
  edtNivelExit();
  BuscaCanalVendas();
}

namespace {

// The description of a floor area or staff size the record's service type allows.
Variant DescricaoDoAtendimento(const char* tabela, const char* chave, const Variant& codigo, const Variant& tipo) {
  // EXISTS keeps the result to one row per code even when several items of the service type share
  // it; a join would repeat the row. The key name is used on both tables, so it must be the same
  // in each.
  auto q = ConsultaCadastro(std::string("SELECT /*PRG#4358*/ X.DESCRICAO FROM ") + tabela + " X WHERE X." + chave +
                            " = :CODIGO AND EXISTS (SELECT 1 FROM KORVA_VEN.TIPO_ATENDIMENTO_ITEM I "
                            "WHERE I.ID_TIPO_ATENDIMENTO = :TIPO AND I." + chave + " = X." + chave + ")");
  q->ParamByName("CODIGO")->SetValue(codigo);
  q->ParamByName("TIPO")->SetValue(tipo);
  q->Open();
  return q->IsEmpty() ? Variant() : q->Fields(0)->Value();
}

}  // namespace

// The service type is demanded inside the search, which Descreve calls only for a code that is not
// empty. A floor area left blank therefore raises no message about the service type.
void TClienteInfoComerciais::edtMetragemExit() {
  Descreve("ID_CLIENTE_METRAGEM", "DESCRICAO_CLIENTE_METRAGEM", true, [this] {
    if (!ExigeTipoAtendimento()) throw EAbort();
    return DescricaoDoAtendimento("KORVA_FIN.CLIENTE_METRAGEM", "ID_CLIENTE_METRAGEM",
                                  Campo("ID_CLIENTE_METRAGEM")->Value(), Campo("ID_TIPO_ATENDIMENTO")->Value());
  }, "Metragem Cliente não Cadastrada para este Tipo de Atendimento!");
}

void TClienteInfoComerciais::edtFuncionariosExit() {
  Descreve("ID_CLIENTE_FUNCIONARIOS", "DESCRICAO_CLIENTE_FUNCIONARIO", true, [this] {
    if (!ExigeTipoAtendimento()) throw EAbort();
    return DescricaoDoAtendimento("KORVA_FIN.CLIENTE_FUNCIONARIOS", "ID_CLIENTE_FUNCIONARIOS",
                                  Campo("ID_CLIENTE_FUNCIONARIOS")->Value(), Campo("ID_TIPO_ATENDIMENTO")->Value());
  }, "Funcionário Cliente não Cadastrado!");
}

// The level needs a service type but is looked up in the whole table of levels, not only among the
// service type's items.
void TClienteInfoComerciais::edtNivelExit() {
  Descreve("ID_CLIENTE_NIVEIS", "NIVEL", true, [this] {
    if (!ExigeTipoAtendimento()) throw EAbort();
    return PegaValorCampo("KORVA_FIN.CLIENTE_NIVEIS", "DESCRICAO", "ID_CLIENTE_NIVEIS", "",
                          Campo("ID_CLIENTE_NIVEIS")->Value());
  }, "Níveis Cliente não Cadastrado!");
}

// Common path of the lookup buttons. The chosen code goes into the field and then through the same
// exit handler as a typed one, so both ways meet the same checks and fill the same descriptions.
void TClienteInfoComerciais::Pesquisa(TDBEdit* edit, const std::string& sql, const char* coluna,
                                      void (TClienteInfoComerciais::*saida)()) {
  GaranteEdicao();
  FocaControle(edit);
  const Variant codigo = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, "");
  // A null or blank result means nothing was chosen, and the field keeps its code.
  if (codigo.IsNull() || Trim(codigo.AsString()).empty()) return;
  Campo(coluna)->SetValue(codigo);
  (this->*saida)();
}

// The customer type is the starting point of the page, so its list is not filtered and asks for
// nothing beforehand.
void TClienteInfoComerciais::btnTipoClienteClick(TComponent*) {
  Pesquisa(edtTipoCliente, Lista("CODIGO_TIPO_CLIENTE", "KORVA_FIN.TIPO_CLIENTE"), "CODIGO_TIPO_CLIENTE",
           &TClienteInfoComerciais::edtTipoClienteExit);
}

void TClienteInfoComerciais::btnTamanhoClick(TComponent*) {
  Pesquisa(edtTamanho, Lista("ID_CLIENTE_TAMANHO", "KORVA_FIN.CLIENTE_TAMANHO"), "ID_CLIENTE_TAMANHO",
           &TClienteInfoComerciais::edtTamanhoExit);
}

void TClienteInfoComerciais::btnTipoAtendimentoClick(TComponent*) {
  Pesquisa(edtTipoAtendimento, Lista("ID_TIPO_ATENDIMENTO", "KORVA_VEN.TIPO_ATENDIMENTO"), "ID_TIPO_ATENDIMENTO",
           &TClienteInfoComerciais::edtTipoAtendimentoExit);
}

void TClienteInfoComerciais::btnPublicoClick(TComponent*) {
  Pesquisa(edtPublico, Lista("ID_PUBLICO_VENDAS", "KORVA_VEN.PUBLICO_VENDAS"), "ID_PUBLICO_VENDAS",
           &TClienteInfoComerciais::edtPublicoExit);
}

// The service type is tested before the lookup opens, because the exit handler would reject
// whatever was chosen without it.
void TClienteInfoComerciais::btnNivelClick(TComponent*) {
  if (!ExigeTipoAtendimento()) return;
  Pesquisa(edtNivel, Lista("ID_CLIENTE_NIVEIS", "KORVA_FIN.CLIENTE_NIVEIS"), "ID_CLIENTE_NIVEIS",
           &TClienteInfoComerciais::edtNivelExit);
}

namespace {

// Only the codes the service type `tipo` (a number read from the record) lists.
std::string DoAtendimento(const char* chave, double tipo) {
  // Pesquisa takes only a finished statement, so the number is written into the text. The cast to
  // an integer drops any fraction and leaves nothing but a whole number there. For service type 7
  // the condition ends in "I.ID_TIPO_ATENDIMENTO = 7)", and its leading space separates it from
  // the table name in Lista.
  return std::string(" WHERE ") + chave + " IN (SELECT I." + chave + " FROM KORVA_VEN.TIPO_ATENDIMENTO_ITEM I " +
         "WHERE I.ID_TIPO_ATENDIMENTO = " + IntToStr(static_cast<int64_t>(tipo)) + ")";
}

}  // namespace

// The list holds only floor areas found in the service type's items, which is the same limit the
// exit handler applies, so a chosen code agrees with that check.
void TClienteInfoComerciais::btnMetragemClick(TComponent*) {
  if (!ExigeTipoAtendimento()) return;
  Pesquisa(edtMetragem,
           Lista("ID_CLIENTE_METRAGEM", "KORVA_FIN.CLIENTE_METRAGEM",
                 DoAtendimento("ID_CLIENTE_METRAGEM", Campo("ID_TIPO_ATENDIMENTO")->AsFloat())),
           "ID_CLIENTE_METRAGEM", &TClienteInfoComerciais::edtMetragemExit);
}

// Filtered like the floor areas, but by the staff codes of the service type's items.
void TClienteInfoComerciais::btnFuncionariosClick(TComponent*) {
  if (!ExigeTipoAtendimento()) return;
  Pesquisa(edtFuncionarios,
           Lista("ID_CLIENTE_FUNCIONARIOS", "KORVA_FIN.CLIENTE_FUNCIONARIOS",
                 DoAtendimento("ID_CLIENTE_FUNCIONARIOS", Campo("ID_TIPO_ATENDIMENTO")->AsFloat())),
           "ID_CLIENTE_FUNCIONARIOS", &TClienteInfoComerciais::edtFuncionariosExit);
}

// Gathers the facts for RegraInfoComerciais: whether the current company demands this data,
// whether the record equals one of the service type's items, and the channel found.
void TClienteInfoComerciais::ConfereGravacao() {
  auto parametro = ConsultaCadastro("SELECT /*PRG#4358*/ NVL(OBRIG_INF_ADIC_PRE_CADASTRO, 0) "
                                    "FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
  parametro->ParamByName("EMPRESA")->SetValue(EmpresaAtual());
  parametro->Open();
  // A company without a parameter row, or with a null there, does not demand the data.
  const bool obrigatorio = !parametro->IsEmpty() && parametro->Fields(0)->AsInteger() == 1;
  bool confere = false;
  if (obrigatorio) {
    // Empty codes count as 0 on both sides.
    auto item = ConsultaCadastro(
        "SELECT /*PRG#4358*/ COUNT(*) FROM KORVA_VEN.TIPO_ATENDIMENTO_ITEM WHERE ID_TIPO_ATENDIMENTO = :TIPO "
        "AND NVL(ID_CLIENTE_METRAGEM, 0) = :METRAGEM AND NVL(ID_CLIENTE_FUNCIONARIOS, 0) = :FUNCIONARIOS "
        "AND NVL(ID_CLIENTE_NIVEIS, 0) = :NIVEIS AND BANDEJADO = :BANDEJADO");
    // A missing service type is bound as null and matches no item, so the count is 0.
    item->ParamByName("TIPO")->SetValue(Campo("ID_TIPO_ATENDIMENTO")->Value());
    // An item with floor area 2, no staff code and level 1 matches a record with 2, empty and 1,
    // since the empty staff code is 0 on both sides. All values must agree within a single item,
    // which need not be the first one.
    for (auto [parametro_item, coluna] : {std::pair{"METRAGEM", "ID_CLIENTE_METRAGEM"},
                                          {"FUNCIONARIOS", "ID_CLIENTE_FUNCIONARIOS"},
                                          {"NIVEIS", "ID_CLIENTE_NIVEIS"}})
      item->ParamByName(parametro_item)->SetValue(Variant(Campo(coluna)->AsFloat()));
    item->ParamByName("BANDEJADO")->SetValue(Campo("BANDEJADO")->Value());
    item->Open();
    confere = item->Fields(0)->AsInteger() > 0;
  }
  // An empty channel is read as 0, the value the rule takes as not found.
  ExigeRegra(*form_, form_->dsCliente,
             RegraInfoComerciais(obrigatorio, confere, Campo("ID_CANAL_VENDAS")->AsFloat()));
}
