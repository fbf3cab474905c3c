// The customer's preference lists on the nested pages of "Preferências":
// their queries, grids, buttons and checks, the detail forms they open and
// the writes they make at once, inside the entity master's transaction.
#include "registry/customers/cliente_preferencias_listas.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "core/lookup/ordena_coluna_grid.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/page_controls.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_menus.h"
#include "registry/customers/cliente_satelites.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// A plain SQL comment, spliced in after the verb of a statement; it carries no plus sign, so
// Oracle does not read it as a hint. The select texts below that carry it spell it out themselves,
// so a change here has to be repeated there.
const char* const kTag = "/*PRG#4358*/";
const char* const kAdvertencia = ".:: Advertência ::.";
const char* const kPergunta = "Deseja excluir registro?";

void Adverte(const std::string& mensagem) { Application()->MessageBox(mensagem, kAdvertencia, MB_ICONWARNING | MB_OK); }

// A 1/0 column shown as "Sim" or "Não", as a check box reads.
void SimNao(TDataSet* d, const char* campo) {
  // The handler changes the displayed text and leaves the stored number alone. Null shows as empty
  // text, 1 as "Sim" and every other number as "Não".
  d->FieldByName(campo)->OnGetText = [](TField* f, std::string& texto, bool) {
    texto = f->IsNull() ? std::string() : (f->AsInteger() == 1 ? "Sim" : "Não");
  };
}

// The outer join keeps a customer's row in the list even when its billing kind is not found; the
// description is then null. DECODE falls to its last value for anything unmatched, so a null or
// unlisted TIPO reads "À Vista". DESCRICAO_PADRAO is computed here, so
// Q_Especie_CobrancaBeforePost has to refresh it by hand after an edit.
const char* const kEspecies =
    "SELECT /*PRG#4358*/ EC.ID_ESPECIE_COBRANCA_CLIENTE, EC.CODIGO_CLIENTE, EC.ID_ESPECIE_COBRANCA, EC.PADRAO, "
    "E.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', "
    "'Cheque-Pré', 'À Vista') TIPO_COBRANCA, DECODE(EC.PADRAO, 1, 'Sim', 'Não') DESCRICAO_PADRAO "
    "FROM KORVA_FIN.ESPECIE_COBRANCA_CLIENTE EC, KORVA_FIN.ESPECIE_COBRANCA E "
    "WHERE E.ID_ESPECIE_COBRANCA(+) = EC.ID_ESPECIE_COBRANCA AND EC.CODIGO_CLIENTE = :CODIGO_CLIENTE "
    "ORDER BY E.DESCRICAO, EC.ID_ESPECIE_COBRANCA_CLIENTE";

// Both joins are outer, so an instruction row stays visible, with empty descriptions, when the
// customer or the instruction code has no match. The key in ORDER BY keeps the rows in a fixed
// order.
const char* const kInstrucoes =
    "SELECT /*PRG#4358*/ IC.ID_INSTRUCAO_CLIENTE, IC.CODIGO_CLIENTE, IC.CODIGO_INSTRUCAO_COBRANCA, IC.COMPLEMENTO, "
    "C.RAZAO_SOCIAL, I.DESCRICAO FROM KORVA_FIN.INSTRUCAO_CLIENTE IC, KORVA_FIN.CLIENTE C, "
    "KORVA_FIN.INSTRUCAO_COBRANCA I WHERE C.CODIGO_CLIENTE(+) = IC.CODIGO_CLIENTE "
    "AND I.CODIGO_INSTRUCAO_COBRANCA(+) = IC.CODIGO_INSTRUCAO_COBRANCA AND IC.CODIGO_CLIENTE = :CODIGO_CLIENTE "
    "ORDER BY IC.ID_INSTRUCAO_CLIENTE";

// Unlike the two lists above, this one joins strictly: a label whose layout is missing or has
// ATIVO other than 1 is not listed, although its row stays in CLIENTE_ETIQUETA. An empty grid
// therefore does not prove that the customer has no label rows.
const char* const kEtiquetas =
    "SELECT /*PRG#4358*/ CE.ID_CLIENTE_ETIQUETA, CE.CODIGO_CLIENTE, CE.ID_LAYOUT_EXP, L.DESCRICAO "
    "FROM KORVA_FIN.CLIENTE_ETIQUETA CE, KORVA_VEN.LAYOUT_EXP L WHERE L.ID_LAYOUT_EXP = CE.ID_LAYOUT_EXP "
    "AND L.ATIVO = 1 AND CE.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY CE.ID_LAYOUT_EXP, CE.ID_CLIENTE_ETIQUETA";

// DEFAULT is a reserved word in Oracle, so the column must stay in double quotes wherever it
// appears in SQL. The field in the data set is still called DEFAULT. DESCRICAO_DEFAULT is "Sim"
// for 1 and null otherwise, which the BeforePost step reproduces.
const char* const kCategorias =
    "SELECT /*PRG#4358*/ CPC.ID_CATEGORIA_PEDIDO_CLIENTE, CPC.CODIGO_CLIENTE, CPC.SEQUENCIAL_CATEGORIA_PEDIDO, "
    "CPC.\"DEFAULT\", CP.DESCRICAO, DECODE(CPC.\"DEFAULT\", 1, 'Sim', NULL) DESCRICAO_DEFAULT "
    "FROM KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE CPC, KORVA_VEN.CATEGORIA_PEDIDO CP "
    "WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO(+) = CPC.SEQUENCIAL_CATEGORIA_PEDIDO "
    "AND CPC.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY CPC.SEQUENCIAL_CATEGORIA_PEDIDO, "
    "CPC.ID_CATEGORIA_PEDIDO_CLIENTE";

const char* const kTabelasPreco =
    "SELECT CTP.ID_CLIENTE_TABELA_PRECO, CTP.CODIGO_CLIENTE, CTP.SEQUENCIAL_TABELA_PRECO, CTP.PADRAO, "
    "TP.NUMERO_TABELA, TP.DESCRICAO FROM KORVA_FIN.CLIENTE_TABELA_PRECO CTP, KORVA_VEN.TABELA_PRECO TP "
    "WHERE TP.SEQUENCIAL_TABELA_PRECO(+) = CTP.SEQUENCIAL_TABELA_PRECO AND CTP.CODIGO_CLIENTE = :CODIGO_CLIENTE "
    "ORDER BY TP.NUMERO_TABELA, CTP.ID_CLIENTE_TABELA_PRECO";

// The join to CNAE is strict, because the code, the description and the REVENDA mark shown in the
// grid come from that table. The second sort key settles the order of rows that share a code.
const char* const kCNAE =
    "SELECT CC.ID_CNAE_CLIENTE, CC.CODIGO_CLIENTE, CC.ID_CNAE, C.CODIGO_CNAE, C.DESCRICAO, C.REVENDA "
    "FROM KORVA_VEN.CNAE_CLIENTE CC, KORVA_VEN.CNAE C WHERE C.ID_CNAE = CC.ID_CNAE "
    "AND CC.CODIGO_CLIENTE = :CODIGO_CLIENTE ORDER BY C.CODIGO_CNAE, CC.ID_CNAE_CLIENTE";

}  // namespace

// The nested pages are built once, here; Abre later loads their rows for the current customer. The
// page-change handler is attached after the price-table page exists, since it uses that page's
// grid.
TClientePreferenciasListas::TClientePreferenciasListas(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  CriaEspecies(Aba("tsEspecieCobranca"));
  CriaInstrucoes(Aba("tsInstrucao"));
  CriaLinhas(Aba("tsLinhas"));
  CriaEtiquetas(Aba("tsModeloEtiqueta"));
  CriaCategorias(Aba("tsCategoriaPedido"));
  CriaTabelasPreco(Aba("tsTabelaPreco"));
  CriaCNAE(Aba("tsCNAE"));
  form->PgCtrl_Preferencias->OnChange = [this](TComponent* s) { PgCtrl_PreferenciasChange(s); };
}

// Declares one list as a child of the customer record. The short name gives the three component
// names: "CNAECliente" becomes Q_CNAECliente, Upd_CNAECliente and DS_CNAECliente. Every select
// passed in must have a :CODIGO_CLIENTE parameter, because Reabre sets it by that name before
// opening. The two event steps are optional; a list that needs another event assigns it to the
// returned query afterwards.
TDeclaredDataSet TClientePreferenciasListas::Lista(const std::string& nome, const std::string& select,
                                                   const TWriteStatements& escrita, const std::string& sequencia,
                                                   const std::string& chave,
                                                   TDataSet::TDataSetNotifyEvent depois_de_inserir,
                                                   TDataSet::TDataSetNotifyEvent antes_de_gravar) {
  return DeclareDataSet(form_, {.query_name = "Q_" + nome,
                                .update_name = "Upd_" + nome,
                                .source_name = "DS_" + nome,
                                .select = select,
                                .write = escrita,
                                .key_sequence = sequencia,
                                .key = chave,
                                .parent = form_->qryCliente,
                                .parent_key = "CODIGO_CLIENTE",
                                .after_insert = std::move(depois_de_inserir),
                                .before_post = std::move(antes_de_gravar)});
}

// A grid sorted by a click on a column title, whose double click acts as a press of its Modify
// button. The button is captured by value, so it must be created before this call; a null one
// leaves the double click without an action. Since the click is forwarded, the button handlers
// test Enabled themselves.
TDBGrid* TClientePreferenciasListas::GradeOrdenavel(TWinControl* aba, const std::string& nome, TDataSource* fonte,
                                                    TSpeedButton* modifica) {
  TDBGrid* g = Grade(aba, nome, fonte);
  g->OnTitleClick = [g](TColumn* coluna) { OrdenaColunaGrid(g, coluna); };
  if (modifica) g->OnDblClick = [modifica](TComponent*) { Encaminha(modifica); };
  return g;
}

// ---- Espécie Cobrança -----------------------------------------------------------------------

void TClientePreferenciasListas::CriaEspecies(TWinControl* aba) {
  TWriteStatements escrita =
      TableWriteStatements("KORVA_FIN.ESPECIE_COBRANCA_CLIENTE",
                           std::initializer_list<const char*>{"ID_ESPECIE_COBRANCA_CLIENTE", "CODIGO_CLIENTE",
                                                              "ID_ESPECIE_COBRANCA", "PADRAO"},
                           "ID_ESPECIE_COBRANCA_CLIENTE", kTag);
  // The update leaves out CODIGO_CLIENTE and the key, so editing a row can never move it to
  // another customer. The row is found by its OLD_ key, the value it had when it was read.
  escrita.modify = std::string("UPDATE ") + kTag +
                   " KORVA_FIN.ESPECIE_COBRANCA_CLIENTE SET ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA, "
                   "PADRAO = :PADRAO WHERE ID_ESPECIE_COBRANCA_CLIENTE = :OLD_ID_ESPECIE_COBRANCA_CLIENTE";
  // A new row starts with PADRAO at 0, so being the default billing kind is an explicit choice.
  // The checks are split in two: before the post the row is judged by itself, after the post it is
  // judged against the rest of the list.
  const TDeclaredDataSet d = Lista(
      "Especie_Cobranca", kEspecies, escrita, "KORVA_FIN.SQ_ESPECIE_COBRANCA_CLIENTE", "ID_ESPECIE_COBRANCA_CLIENTE",
      [](TDataSet* q) { q->FieldByName("PADRAO")->SetValue(Variant(0.0)); },
      [this](TDataSet*) { Q_Especie_CobrancaBeforePost(); });
  Q_Especie_Cobranca = d.query;
  DS_Especie_Cobranca = d.source;
  Q_Especie_Cobranca->AfterPost = [this](TDataSet*) { Q_Especie_CobrancaAfterPost(); };
  auto* botoes = Painel(form_, aba, "pnlEspecieCobranca", alTop, 33);
  // The three buttons share one handler, which tells them apart by the sender.
  auto clique = [this](TComponent* s) { SpeedButto11Click(s); };
  SpeedButton11 = Botao(botoes, "SpeedButton11", "Adiciona", 8, clique);
  SpeedButton12 = Botao(botoes, "SpeedButton12", "Modifica", 122, clique);
  SpeedButton13 = Botao(botoes, "SpeedButton13", "Exclui", 236, clique);
  DBGrid7 = GradeOrdenavel(aba, "DBGrid7", DS_Especie_Cobranca, SpeedButton12);
  NovaColuna(DBGrid7, "ID_ESPECIE_COBRANCA", "Espécie", 70);
  NovaColuna(DBGrid7, "DESCRICAO_ESPECIE_COBRANCA", "Descrição", 300);
  NovaColuna(DBGrid7, "TIPO_COBRANCA", "Tipo", 120);
  NovaColuna(DBGrid7, "DESCRICAO_PADRAO", "Padrão", 70);
}

// Add and Modify meet here; Delete is finished inside BotaoDoDetalhe, which then returns null. The
// order matters: the postal code is checked first, then the customer is saved, and the detail form
// is created only when both went through.
void TClientePreferenciasListas::SpeedButto11Click(TComponent* Sender) {
  TQuery* q = Q_Especie_Cobranca;
  TSpeedButton* botao = BotaoDoDetalhe(Sender, q, SpeedButton12, SpeedButton13);
  if (!botao) return;
  // The detail form opens only over a saved customer. An empty billing
  // postal code is left to the save, which says why it refuses it.
  const std::string cep = form_->qryCliente->FieldByName("CEP_COBRANCA")->AsString();
  // The postal code is tested only while the customer is being edited. A filled code that
  // CEPCadastrado does not accept stops the click before anything is saved.
  if (form_->Editando() && !Trim(cep).empty() && !form_->CEPCadastrado(cep)) return;
  if (!GravaClienteAntes()) return;
  FreedForm<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca> especie(
      NewForm<TF_Entidade2_Cliente_Detalhe_Especie_Cobranca>(form_, DS_Especie_Cobranca));
  // What remains here is Add or Modify, so a sender other than SpeedButton11 means Modify, whether
  // it was pressed or reached by a double click on the grid.
  ComDetalhe(q, [&] { botao == SpeedButton11 ? especie->NovoRegistro(q) : especie->AlteraRegistro(q); });
}

// Brings PADRAO to exactly 1 or 0 and rewrites its "Sim"/"Não" text, which the select computed and
// the grid would otherwise show stale. Then it refuses a default whose billing kind does not
// permit it; EAbort keeps the row from being posted.
void TClientePreferenciasListas::Q_Especie_CobrancaBeforePost() {
  TQuery* q = Q_Especie_Cobranca;
  const bool padrao = q->FieldByName("PADRAO")->AsInteger() == 1;
  q->FieldByName("PADRAO")->SetValue(Variant(padrao ? 1.0 : 0.0));
  q->FieldByName("DESCRICAO_PADRAO")->SetAsString(padrao ? "Sim" : "Não");
  const Variant especie = q->FieldByName("ID_ESPECIE_COBRANCA")->Value();
  const auto registro =
      PegaRegistro("KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO, PERMITE_PADRAO", "ID_ESPECIE_COBRANCA", "", especie);
  // Permission matters only for a default row, and a kind that is not found is let through. Below,
  // only the value "0" refuses; a null PERMITE_PADRAO counts as permitted.
  if (!padrao || !registro) return;
  if (Trim(registro->ParamByName("PERMITE_PADRAO")->AsString()) == "0") {
    MessageDlg("A Espécie de cobrança " + VarToStr(especie) + " - " + registro->ParamByName("DESCRICAO")->AsString() +
                   ", não possui permissão para ser utilizada como padrão! Por favor, verifique!",
               mtError, {mbOK});
    throw EAbort();
  }
}

// The uniqueness test runs after the post because it counts the rows of the list, the new one
// included. On failure the same row goes back into edit, and EAbort stops the steps that would
// follow the post, so the user can correct it.
void TClientePreferenciasListas::Q_Especie_CobrancaAfterPost() {
  if (VerificaEspeciePadrao()) return;
  Q_Especie_Cobranca->Edit();
  throw EAbort();
}

// Counts the default rows by walking the list itself, so rows not yet written count too. No
// default at all is valid; the walk stops at the second one. With PADRAO values 1, 0, 1 the count
// reaches 2 on the third row and the result is false.
bool TClientePreferenciasListas::VerificaEspeciePadrao() {
  TQuery* q = Q_Especie_Cobranca;
  const Variant atual = q->FieldByName("ID_ESPECIE_COBRANCA_CLIENTE")->Value();
  int padroes = 0;
  bool valido = true;
  // The walk moves the cursor, so the bound controls are switched off meanwhile; both the normal
  // and the failing path must switch them on again, or the grid would stop following the data.
  q->DisableControls();
  try {
    for (q->First(); !q->Eof(); q->Next()) {
      if (q->FieldByName("PADRAO")->AsInteger() == 1) ++padroes;
      if (padroes > 1) {
        valido = false;
        break;
      }
    }
    // Returns to the row that was just posted. The caller's Edit acts on the current row, so
    // without this it would open the row where the walk stopped.
    q->Locate("ID_ESPECIE_COBRANCA_CLIENTE", atual);
  } catch (...) {
    q->EnableControls();
    throw;
  }
  q->EnableControls();
  if (!valido)
    MessageDlg("ATENÇÃO: É permitido informar apenas 1 (uma) Espécie de Cobrança como padrão! Por favor verifique.",
               mtWarning, {mbOK});
  return valido;
}

// ---- Instrução Cobrança ---------------------------------------------------------------------

void TClientePreferenciasListas::CriaInstrucoes(TWinControl* aba) {
  TWriteStatements escrita =
      TableWriteStatements("KORVA_FIN.INSTRUCAO_CLIENTE",
                           std::initializer_list<const char*>{"ID_INSTRUCAO_CLIENTE", "CODIGO_CLIENTE",
                                                              "CODIGO_INSTRUCAO_COBRANCA", "COMPLEMENTO"},
                           "ID_INSTRUCAO_CLIENTE", kTag);
  // As with the billing kinds, the customer code is not among the updated columns; only the
  // instruction and its complement can change.
  escrita.modify = std::string("UPDATE ") + kTag +
                   " KORVA_FIN.INSTRUCAO_CLIENTE SET CODIGO_INSTRUCAO_COBRANCA = :CODIGO_INSTRUCAO_COBRANCA, "
                   "COMPLEMENTO = :COMPLEMENTO WHERE ID_INSTRUCAO_CLIENTE = :OLD_ID_INSTRUCAO_CLIENTE";
  const TDeclaredDataSet d =
      Lista("Instrucao_Cliente", kInstrucoes, escrita, "KORVA_FIN.SQ_INSTRUCAO_CLIENTE", "ID_INSTRUCAO_CLIENTE");
  Q_Instrucao_Cliente = d.query;
  DS_Instrucao_Cliente = d.source;
  auto* botoes = Painel(form_, aba, "pnlInstrucao", alTop, 33);
  auto clique = [this](TComponent* s) { SpeedButton7Click(s); };
  SpeedButton7 = Botao(botoes, "SpeedButton7", "&Adiciona", 8, clique);
  SpeedButton9 = Botao(botoes, "SpeedButton9", "&Modifica", 122, clique);
  SpeedButton10 = Botao(botoes, "SpeedButton10", "&Exclui", 236, clique);
  DBGrid6 = GradeOrdenavel(aba, "DBGrid6", DS_Instrucao_Cliente, SpeedButton9);
  NovaColuna(DBGrid6, "CODIGO_INSTRUCAO_COBRANCA", "Instrução", 80);
  NovaColuna(DBGrid6, "DESCRICAO", "Descrição", 300);
  NovaColuna(DBGrid6, "COMPLEMENTO", "Complemento", 260);
}

// Works like the billing-kind handler but without the postal-code test, and it leaves the customer
// in edit when the detail form opens.
void TClientePreferenciasListas::SpeedButton7Click(TComponent* Sender) {
  TQuery* q = Q_Instrucao_Cliente;
  TSpeedButton* botao = BotaoDoDetalhe(Sender, q, SpeedButton9, SpeedButton10);
  if (!botao) return;
  // The result is kept instead of tested at once, so that the customer record is back in edit
  // whether or not the save went through. Only then does a failed save end the click.
  const bool gravou = GravaClienteAntes();
  if (!form_->Editando()) form_->qryCliente->Edit();
  if (!gravou) return;
  FreedForm<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca> instrucao(
      NewForm<TF_Entidade2_Cliente_Itens_Instrucao_Cobranca>(form_, DS_Instrucao_Cliente));
  ComDetalhe(q, [&] { botao == SpeedButton7 ? instrucao->NovoRegistro(q) : instrucao->AlteraRegistro(q); });
}

// ---- Preferências por Linha de Produto ------------------------------------------------------

void TClientePreferenciasListas::CriaLinhas(TWinControl* aba) {
  // The line data sets come from a shared builder that receives the address of cliente_. The
  // handlers below therefore update the code inside that same object and never replace it.
  linhas = CriaLinhasCliente(form_, &cliente_);
  auto* botoes = Painel(form_, aba, "pnlLinhas", alTop, 33);
  B_Adiciona_linha =
      Botao(botoes, "B_Adiciona_linha", "Adiciona", 8, [this](TComponent* s) { B_Adiciona_linhaClick(s); });
  b_modifica_linha =
      Botao(botoes, "b_modifica_linha", "Modifica", 122, [this](TComponent* s) { b_modifica_linhaClick(s); });
  B_Exclui_Linha = Botao(botoes, "B_Exclui_Linha", "Exclui", 236, [this](TComponent* s) { B_Exclui_LinhaClick(s); });
  DBGrid_Linha = GradeOrdenavel(aba, "DBGrid_Linha", linhas.DS_Cliente_Linha, b_modifica_linha);
  NovaColuna(DBGrid_Linha, "CODIGO_LINHA", "Linha", 7);  // characters
  NovaColuna(DBGrid_Linha, "DESCRICAO", "Descrição", 240);
  NovaColuna(DBGrid_Linha, "LIMITE_DATA_PRODUCAO", "Dias Máximo Produção Aceito", 190);
  NovaColuna(DBGrid_Linha, "SIF_BLOQUEADO", "SIFs não permitidos", 220);
}

// The customer code is read after the save and put into cliente_ before the dialog is created,
// since the dialog receives that structure. The Enabled test comes first, so a disabled button
// does not save the customer.
void TClientePreferenciasListas::B_Adiciona_linhaClick(TComponent*) {
  if (!B_Adiciona_linha->Enabled() || !GravaClienteAntes()) return;
  cliente_.codigo_cliente = CodigoCliente();
  FreedForm<TF_Entidade2_ClienteLinha> linha(NewForm<TF_Entidade2_ClienteLinha>(nullptr, linhas, &cliente_));
  TQuery* q = linhas.Q_Cliente_Linha;
  ComDetalhe(q, [&] { linha->NovoRegistro(q); });
  Reabre(q);  // the restrictions the line lists
}

void TClientePreferenciasListas::b_modifica_linhaClick(TComponent*) {
  TQuery* q = linhas.Q_Cliente_Linha;
  if (!b_modifica_linha->Enabled() || q->IsEmpty() || !GravaClienteAntes()) return;
  cliente_.codigo_cliente = CodigoCliente();
  // The key is remembered before the dialog opens, because Reabre closes the query and loses the
  // position. Locate then brings the user back to the edited line.
  const Variant chave = q->FieldByName("ID_LINHA_CLIENTE")->Value();
  FreedForm<TF_Entidade2_ClienteLinha> linha(NewForm<TF_Entidade2_ClienteLinha>(nullptr, linhas, &cliente_));
  ComDetalhe(q, [&] { linha->AlteraRegistro(q); });
  Reabre(q);
  q->Locate("ID_LINHA_CLIENTE", chave);
}

// The key must be read before Delete, which leaves the cursor on another row or on none. The
// restrictions are removed by the extra step of Escreve, in the same unit of work as the line, so
// a failure in either statement abandons both. The step may capture the key by reference because
// Escreve runs it before returning.
void TClientePreferenciasListas::B_Exclui_LinhaClick(TComponent*) {
  TQuery* q = linhas.Q_Cliente_Linha;
  if (!B_Exclui_Linha->Enabled() || q->IsEmpty()) return;
  if (MessageDlg(kPergunta, mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  // The line's SIF restrictions go with it.
  const Variant chave = q->FieldByName("ID_LINHA_CLIENTE")->Value();
  q->Delete();
  Escreve(q, [&chave] {
    auto del = ConsultaCadastro("DELETE FROM KORVA_VEN.RESTRICAO_SIF_CLIENTE WHERE ID_LINHA_CLIENTE = :ID");
    del->ParamByName("ID")->SetValue(chave);
    del->ExecSQL();
  });
}

// ---- Modelo Etiqueta ------------------------------------------------------------------------

void TClientePreferenciasListas::CriaEtiquetas(TWinControl* aba) {
  const TDeclaredDataSet d = Lista(
      "Modelo_Etiqueta", kEtiquetas,
      TableWriteStatements("KORVA_FIN.CLIENTE_ETIQUETA",
                           std::initializer_list<const char*>{"ID_CLIENTE_ETIQUETA", "CODIGO_CLIENTE", "ID_LAYOUT_EXP"},
                           "ID_CLIENTE_ETIQUETA", kTag),
      "KORVA_FIN.SQ_CLIENTE_ETIQUETA", "ID_CLIENTE_ETIQUETA", {}, [](TDataSet* q) {
        // A newly added row does not come from the select, so its joined description would be
        // empty. It is looked up at each post, and the grid shows it without reopening the query.
        q->FieldByName("DESCRICAO")
            ->SetValue(PegaValorCampo("KORVA_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP", "",
                                      q->FieldByName("ID_LAYOUT_EXP")->Value()));
      });
  Q_Modelo_Etiqueta = d.query;
  DS_Modelo_Etiqueta = d.source;
  auto* botoes = Painel(form_, aba, "pnlModeloEtiqueta", alTop, 33);
  B_AdicionaEtiqueta =
      Botao(botoes, "B_AdicionaEtiqueta", "Adiciona", 8, [this](TComponent* s) { B_AdicionaEtiquetaClick(s); });
  B_ExcluiEtiqueta =
      Botao(botoes, "B_ExcluiEtiqueta", "Exclui", 122, [this](TComponent* s) { B_ExcluiEtiquetaClick(s); });
  DBGrid_Etiqueta = Grade(aba, "DBGrid_Etiqueta", DS_Modelo_Etiqueta);
  NovaColuna(DBGrid_Etiqueta, "ID_LAYOUT_EXP", "Modelo", 70);
  NovaColuna(DBGrid_Etiqueta, "DESCRICAO", "Etiqueta", 360);
}

// Adds a label straight from the search, without a detail form. An existing customer is not saved
// first, even while being edited; only a new one is, because the label row needs a stored customer
// to refer to.
void TClientePreferenciasListas::B_AdicionaEtiquetaClick(TComponent*) {
  if (!B_AdicionaEtiqueta->Enabled() || !ClienteNovoGravado()) return;
  FocaControle(DBGrid_Etiqueta);
  TQuery* pesquisa = F_PesquisaGlobal->Query;
  pesquisa->Close();
  // Offers the active layouts with DESTINO 'ET' that this customer does not have yet; NOT EXISTS
  // is what keeps duplicates out, as nothing later tests for them.
  pesquisa->SQL().SetText(
      "SELECT DISTINCT L.ID_LAYOUT_EXP \"Código\", L.DESCRICAO \"Descrição\" FROM KORVA_VEN.LAYOUT_EXP L "
      "WHERE L.DESCRICAO LIKE :WordSearch AND L.DESTINO = 'ET' AND L.ATIVO = 1 AND NOT EXISTS (SELECT 1 "
      "FROM KORVA_FIN.CLIENTE_ETIQUETA CE WHERE CE.ID_LAYOUT_EXP = L.ID_LAYOUT_EXP "
      "AND CE.CODIGO_CLIENTE = :CODIGO_CLIENTE) ORDER BY 1");
  pesquisa->ParamByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  F_PesquisaGlobal->ResultField = 1;
  F_PesquisaGlobal->WordSearch = true;
  const Variant layout = F_PesquisaGlobal->Open();
  // Closing the search without a choice gives null or empty text; the click then ends before a row
  // is appended.
  if (layout.IsNull() || VarToStr(layout).empty()) return;
  TQuery* q = Q_Modelo_Etiqueta;
  q->Append();
  q->FieldByName("ID_LAYOUT_EXP")->SetValue(layout);
  q->Post();
  Escreve(q);
}

void TClientePreferenciasListas::B_ExcluiEtiquetaClick(TComponent*) {
  if (B_ExcluiEtiqueta->Enabled()) ExcluiComPergunta(Q_Modelo_Etiqueta);
}

// ---- Categoria Pedido -----------------------------------------------------------------------

void TClientePreferenciasListas::CriaCategorias(TWinControl* aba) {
  TWriteStatements escrita;
  // The statements are written out by hand here. The column needs its quotes in each of them,
  // while the parameter :DEFAULT is unquoted and matches the data set's field name.
  escrita.insert = std::string("INSERT ") + kTag +
                   " INTO KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE (ID_CATEGORIA_PEDIDO_CLIENTE, CODIGO_CLIENTE, "
                   "SEQUENCIAL_CATEGORIA_PEDIDO, \"DEFAULT\") VALUES (:ID_CATEGORIA_PEDIDO_CLIENTE, :CODIGO_CLIENTE, "
                   ":SEQUENCIAL_CATEGORIA_PEDIDO, :DEFAULT)";
  escrita.modify =
      std::string("UPDATE ") + kTag +
      " KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE SET SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO, "
      "\"DEFAULT\" = :DEFAULT WHERE ID_CATEGORIA_PEDIDO_CLIENTE = :OLD_ID_CATEGORIA_PEDIDO_CLIENTE";
  escrita.remove = std::string("DELETE ") + kTag +
                   " FROM KORVA_VEN.CATEGORIA_PEDIDO_CLIENTE "
                   "WHERE ID_CATEGORIA_PEDIDO_CLIENTE = :OLD_ID_CATEGORIA_PEDIDO_CLIENTE";
  const TDeclaredDataSet d = Lista(
      "Categoria_Pedido_Cliente", kCategorias, escrita, "KORVA_VEN.SQ_CATEGORIA_PEDIDO_CLIENTE",
      "ID_CATEGORIA_PEDIDO_CLIENTE", [](TDataSet* q) { q->FieldByName("DEFAULT")->SetValue(Variant(0.0)); },
      [this](TDataSet*) { Q_Categoria_Pedido_ClienteBeforePost(); });
  Q_Categoria_Pedido_Cliente = d.query;
  DS_Categoria_Pedido_Cliente = d.source;
  auto* botoes = Painel(form_, aba, "pnlCategoriaPedido", alTop, 33);
  B_AdicionaCategoria =
      Botao(botoes, "B_AdicionaCategoria", "Adiciona", 8, [this](TComponent* s) { B_AdicionaCategoriaClick(s); });
  B_ModificaCategoria =
      Botao(botoes, "B_ModificaCategoria", "Modifica", 122, [this](TComponent* s) { B_ModificaCategoriaClick(s); });
  B_ExcluiCategoria =
      Botao(botoes, "B_ExcluiCategoria", "Exclui", 236, [this](TComponent* s) { B_ExcluiCategoriaClick(s); });
  DBGrid14 = GradeOrdenavel(aba, "DBGrid14", DS_Categoria_Pedido_Cliente, B_ModificaCategoria);
  NovaColuna(DBGrid14, "SEQUENCIAL_CATEGORIA_PEDIDO", "Código", 70);
  NovaColuna(DBGrid14, "DESCRICAO", "Descrição", 320);
  NovaColuna(DBGrid14, "DESCRICAO_DEFAULT", "Padrão", 70);
}

// Checks the category and fills the two display columns, which the select provides only when the
// query is opened.
void TClientePreferenciasListas::Q_Categoria_Pedido_ClienteBeforePost() {
  TQuery* q = Q_Categoria_Pedido_Cliente;
  TField* categoria = q->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
  // The category is tested only on a new row or when its code changed. A row whose category has
  // since become inactive can still have its default mark edited. The comparison is made on text,
  // so null and empty count as equal.
  const bool mudou = q->State() == dsInsert || VarToStr(categoria->OldValue()) != VarToStr(categoria->Value());
  if (mudou && !CategoriaPedidoAtiva(categoria->AsFloat())) {
    // categoria_ is set only while ComCategoria runs a dialog, hence the null test. The focus
    // returns to the code field before EAbort stops the post.
    if (categoria_ && categoria_->dbSequencialCateg->CanFocus()) categoria_->dbSequencialCateg->SetFocus();
    throw EAbort();
  }
  q->FieldByName("DESCRICAO")
      ->SetValue(PegaValorCampo("KORVA_VEN.CATEGORIA_PEDIDO", "DESCRICAO", "SEQUENCIAL_CATEGORIA_PEDIDO", "",
                                categoria->Value()));
  const int padrao = static_cast<int>(q->FieldByName("DEFAULT")->AsInteger());
  // Mirrors the select's DECODE: 1 gives "Sim" and 0 clears the text. Clearing matters when the
  // mark is taken off, as the old "Sim" would otherwise stay in the grid.
  if (padrao == 1)
    q->FieldByName("DESCRICAO_DEFAULT")->SetAsString("Sim");
  else if (padrao == 0)
    q->FieldByName("DESCRICAO_DEFAULT")->Clear();
}

// The dialog is created without an owner, so FreedForm is what releases it. ComCategoria wraps the
// operation so that the BeforePost step can reach the dialog while it is open.
void TClientePreferenciasListas::B_AdicionaCategoriaClick(TComponent*) {
  if (!B_AdicionaCategoria->Enabled() || !GravaClienteAntes()) return;
  FreedForm<TF_Entidade2_ClienteCateg> categoria(
      NewForm<TF_Entidade2_ClienteCateg>(nullptr, form_, DS_Categoria_Pedido_Cliente));
  TQuery* q = Q_Categoria_Pedido_Cliente;
  ComCategoria(categoria.get(), [&] { categoria->NovoRegistro(q); });
}

void TClientePreferenciasListas::B_ModificaCategoriaClick(TComponent*) {
  TQuery* q = Q_Categoria_Pedido_Cliente;
  if (!B_ModificaCategoria->Enabled() || q->IsEmpty() || !GravaClienteAntes()) return;
  FreedForm<TF_Entidade2_ClienteCateg> categoria(
      NewForm<TF_Entidade2_ClienteCateg>(nullptr, form_, DS_Categoria_Pedido_Cliente));
  ComCategoria(categoria.get(), [&] { categoria->AlteraRegistro(q); });
}

// Here the dialog's own ExcluiRegistro carries out the deletion, not ExcluiComPergunta as on the
// other pages. An empty list is answered with a warning, where the other delete buttons do
// nothing.
void TClientePreferenciasListas::B_ExcluiCategoriaClick(TComponent*) {
  if (!B_ExcluiCategoria->Enabled()) return;
  TQuery* q = Q_Categoria_Pedido_Cliente;
  if (q->IsEmpty()) {
    Adverte("Não existe nenhum registro para ser excluído!");
    return;
  }
  FreedForm<TF_Entidade2_ClienteCateg> categoria(
      NewForm<TF_Entidade2_ClienteCateg>(nullptr, form_, DS_Categoria_Pedido_Cliente));
  ComCategoria(categoria.get(), [&] { categoria->ExcluiRegistro(q, true, 0); });
}

// ---- Tabela Preço ---------------------------------------------------------------------------

void TClientePreferenciasListas::CriaTabelasPreco(TWinControl* aba) {
  const TDeclaredDataSet d =
      Lista("TabelaPreco", kTabelasPreco,
            TableWriteStatements("KORVA_FIN.CLIENTE_TABELA_PRECO",
                                 std::initializer_list<const char*>{"ID_CLIENTE_TABELA_PRECO", "CODIGO_CLIENTE",
                                                                    "SEQUENCIAL_TABELA_PRECO", "PADRAO"},
                                 "ID_CLIENTE_TABELA_PRECO"),
            "KORVA_FIN.SQ_CLIENTE_TABELA_PRECO", "ID_CLIENTE_TABELA_PRECO", {},
            [this](TDataSet*) { Q_TabelaPrecoBeforePost(); });
  Q_TabelaPreco = d.query;
  DS_TabelaPreco = d.source;
  // Automatic editing is off, so using the grid does not put a row in edit; the default mark
  // changes through cxGridTabelaPrecoPADRAOClick, which calls Edit itself.
  DS_TabelaPreco->SetAutoEdit(false);
  // The text handler belongs to a field, so it is attached each time the query has opened and its
  // fields can be found.
  Q_TabelaPreco->AfterOpen = [](TDataSet* q) { SimNao(q, "PADRAO"); };
  auto* botoes = Painel(form_, aba, "pnlTabelaPreco", alTop, 33);
  btnAdicionaTabelaPreco =
      Botao(botoes, "btnAdicionaTabelaPreco", "Adiciona", 8, [this](TComponent* s) { btnAdicionaTabelaPrecoClick(s); });
  btnExcluiTabelaPreco =
      Botao(botoes, "btnExcluiTabelaPreco", "Exclui", 122, [this](TComponent* s) { btnExcluiTabelaPrecoClick(s); });
  cxGridTabelaPreco = Grade(aba, "cxGridTabelaPreco", DS_TabelaPreco);
  for (auto [campo, titulo, largura] : {std::tuple{"NUMERO_TABELA", "Número", 80}, {"DESCRICAO", "Descrição", 320}})
    NovaColuna(cxGridTabelaPreco, campo, titulo, largura)->SetReadOnly(true);
  cxGridTabelaPrecoPADRAO = NovaColuna(cxGridTabelaPreco, "PADRAO", "Padrão", 70);
  cxGridTabelaPrecoPADRAO->SetReadOnly(true);  // ticked by a click, not typed
  cxGridTabelaPreco->OnCellClick = [this](TColumn* coluna) {
    if (coluna == cxGridTabelaPrecoPADRAO) cxGridTabelaPrecoPADRAOClick();
  };
}

// Allows one default price table per customer. The count is taken from the database, not from the
// list, and leaves out the row being posted. If table 10 is already the default and table 12 is
// ticked, the count is 1 and the post is refused; table 10 has to be unticked first.
void TClientePreferenciasListas::Q_TabelaPrecoBeforePost() {
  TQuery* q = Q_TabelaPreco;
  if (q->FieldByName("PADRAO")->AsInteger() != 1) return;
  auto outra = ConsultaCadastro(
      "SELECT COUNT(*) FROM KORVA_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE "
      "AND PADRAO = 1 AND ID_CLIENTE_TABELA_PRECO <> :ID");
  outra->ParamByName("CODIGO_CLIENTE")->SetValue(q->FieldByName("CODIGO_CLIENTE")->Value());
  outra->ParamByName("ID")->SetValue(q->FieldByName("ID_CLIENTE_TABELA_PRECO")->Value());
  outra->Open();
  if (outra->Fields(0)->AsInteger() == 0) return;
  MessageDlg("Atenção! Marque somente uma tabela de preço como padrão!", mtWarning, {mbOK});
  throw EAbort();
}

// Turns the mark around: 1 becomes 0, and 0 or null becomes 1. The change is posted and written at
// once, without waiting for the customer to be saved. The read-only test matters because this code
// sets the field itself, whatever the column allows.
void TClientePreferenciasListas::cxGridTabelaPrecoPADRAOClick() {
  TQuery* q = Q_TabelaPreco;
  if (cxGridTabelaPreco->ReadOnly() || !q->Active() || q->IsEmpty()) return;
  q->Edit();
  q->FieldByName("PADRAO")->SetValue(Variant(q->FieldByName("PADRAO")->AsInteger() == 1 ? 0.0 : 1.0));
  try {
    q->Post();
  } catch (...) {
    q->Cancel();  // the click is undone
    throw;
  }
  Escreve(q);
}

// Adds a price table chosen in the search. When the customer's type uses the standard table, the
// button stays enabled but only explains where the tables are maintained.
void TClientePreferenciasListas::btnAdicionaTabelaPrecoClick(TComponent*) {
  if (!btnAdicionaTabelaPreco->Enabled()) return;
  if (V_UtilizaTabelaPrecoPadrao) {
    MessageDlg(
        "Atenção! O Tipo deste cliente utiliza Tabela de Preço Padrão, favor realizar a manutenção no Tipo "
        "de Cliente  " +
            tipo_cliente_,
        mtWarning, {mbOK});
    return;
  }
  if (!ClienteNovoGravado()) return;
  auto parametros = ConsultaCadastro(
      "SELECT NVL(TABELA_PRECO_DESCENTRALIZADA, 0) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
  parametros->ParamByName("EMPRESA")->SetValue(EmpresaAtual());
  parametros->Open();
  // A missing parameters row or a null value means the price tables are not separated by company.
  // Otherwise both the search and the later lookup are limited to the current company, so the two
  // must stay in step.
  const bool descentralizada = !parametros->IsEmpty() && parametros->Fields(0)->AsInteger() == 1;
  std::string sql =
      "SELECT TP.NUMERO_TABELA \"Código\", TP.DESCRICAO \"Descrição\", TP.SEQUENCIAL_TABELA_PRECO "
      "\"Sequencial Tabela\" FROM KORVA_VEN.TABELA_PRECO TP WHERE NVL(TP.CANCELADO, 0) <> 1 AND NOT EXISTS "
      "(SELECT 1 FROM KORVA_FIN.CLIENTE_TABELA_PRECO CTP WHERE CTP.SEQUENCIAL_TABELA_PRECO = "
      "TP.SEQUENCIAL_TABELA_PRECO AND CTP.CODIGO_CLIENTE = :CLIENTE)";
  if (descentralizada) sql += " AND TP.CODIGO_EMPRESA = :EMPRESA";
  // This search receives its SQL as plain text and has no parameters to set, so both numbers go
  // through ComNumero first. Without the company condition the text holds no :EMPRESA for the
  // outer call.
  sql =
      ComNumero(ComNumero(sql + " ORDER BY TP.NUMERO_TABELA, TP.SEQUENCIAL_TABELA_PRECO", ":CLIENTE", CodigoCliente()),
                ":EMPRESA", EmpresaAtual());
  const Variant numero = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, "");
  if (numero.IsNull() || VarToStr(numero).empty()) return;
  auto contagem = ConsultaCadastro("SELECT COUNT(*) FROM KORVA_FIN.CLIENTE_TABELA_PRECO WHERE CODIGO_CLIENTE = :C");
  contagem->ParamByName("C")->SetValue(CodigoCliente());
  contagem->Open();
  // The customer's first price table becomes the default by itself: with no rows stored the count
  // is 0 and PADRAO starts at 1. Every later table starts at 0, which also lets it pass the
  // BeforePost check.
  const bool primeira = contagem->Fields(0)->AsInteger() == 0;
  auto tabela =
      ConsultaCadastro(std::string("SELECT SEQUENCIAL_TABELA_PRECO, DESCRICAO FROM KORVA_VEN.TABELA_PRECO "
                                   "WHERE NUMERO_TABELA = :NUMERO") +
                       (descentralizada ? " AND CODIGO_EMPRESA = :EMPRESA" : "") + " ORDER BY SEQUENCIAL_TABELA_PRECO");
  tabela->ParamByName("NUMERO")->SetValue(numero);
  if (descentralizada) tabela->ParamByName("EMPRESA")->SetValue(EmpresaAtual());
  tabela->Open();
  if (tabela->IsEmpty()) return;
  TQuery* q = Q_TabelaPreco;
  // Of the fields filled here, the number and the description only serve the display; they are not
  // among the columns written to CLIENTE_TABELA_PRECO.
  q->Append();
  q->FieldByName("NUMERO_TABELA")->SetValue(numero);
  q->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetValue(tabela->Fields(0)->Value());
  q->FieldByName("DESCRICAO")->SetValue(tabela->Fields(1)->Value());
  q->FieldByName("PADRAO")->SetValue(Variant(primeira ? 1.0 : 0.0));
  try {
    q->Post();
  } catch (...) {
    // A refused post would leave the appended row open in the list; Cancel drops it before the
    // error goes on.
    q->Cancel();
    throw;
  }
  Escreve(q);
  // Reading the list again puts the new table in its place in the number order instead of at the
  // end.
  Reabre(q);
}

// The same refusal as for adding applies when the type uses the standard table. Deleting the
// default table does not make another one the default.
void TClientePreferenciasListas::btnExcluiTabelaPrecoClick(TComponent*) {
  if (!btnExcluiTabelaPreco->Enabled()) return;
  if (V_UtilizaTabelaPrecoPadrao) {
    MessageDlg(
        "Atenção! O Tipo deste cliente utiliza Tabela de Preço Padrão, favor realizar a manutenção no Tipo "
        "de Cliente  " +
            tipo_cliente_,
        mtWarning, {mbOK});
    return;
  }
  ExcluiComPergunta(Q_TabelaPreco);
  Reabre(Q_TabelaPreco);
}

// ---- CNAE -----------------------------------------------------------------------------------

void TClientePreferenciasListas::CriaCNAE(TWinControl* aba) {
  const TDeclaredDataSet d =
      Lista("CNAECliente", kCNAE,
            TableWriteStatements("KORVA_VEN.CNAE_CLIENTE",
                                 std::initializer_list<const char*>{"ID_CNAE_CLIENTE", "CODIGO_CLIENTE", "ID_CNAE"},
                                 "ID_CNAE_CLIENTE"),
            "KORVA_VEN.SQ_CNAE_CLIENTE", "ID_CNAE_CLIENTE");
  Q_CNAECliente = d.query;
  DS_CNAECliente = d.source;
  // The customer code is set on every opening, so the query follows the current customer even when
  // it is not opened through Reabre.
  Q_CNAECliente->BeforeOpen = [this](TDataSet*) {
    Q_CNAECliente->ParamByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  };
  Q_CNAECliente->AfterOpen = [](TDataSet* q) { SimNao(q, "REVENDA"); };
  auto* botoes = Painel(form_, aba, "pnlCNAE", alTop, 33);
  B_AddCNAE = Botao(botoes, "B_AddCNAE", "Adiciona", 8, [this](TComponent* s) { B_AddCNAEClick(s); });
  B_ExcluiCNAE = Botao(botoes, "B_ExcluiCNAE", "Exclui", 122, [this](TComponent* s) { B_ExcluiCNAEClick(s); });
  CXG_CNAE = Grade(aba, "CXG_CNAE", DS_CNAECliente);
  NovaColuna(CXG_CNAE, "CODIGO_CNAE", "Código", 90);
  NovaColuna(CXG_CNAE, "DESCRICAO", "Descrição", 480);
  NovaColuna(CXG_CNAE, "REVENDA", "Revenda", 70);
}

// Adds an activity code and may change the customer's final-consumer mark as a result. The search
// leaves out codes the customer already has.
void TClientePreferenciasListas::B_AddCNAEClick(TComponent*) {
  if (!B_AddCNAE->Enabled() || !ClienteNovoGravado()) return;
  const std::string sql = ComNumero(
      "SELECT C.CODIGO_CNAE \"Código\", SUBSTR(C.DESCRICAO, 1, 250) \"Descrição\", "
      "DECODE(C.REVENDA, 1, 'Sim', 'Não') \"Revenda\" FROM KORVA_VEN.CNAE C WHERE NOT EXISTS (SELECT 1 "
      "FROM KORVA_VEN.CNAE_CLIENTE CC WHERE CC.ID_CNAE = C.ID_CNAE AND CC.CODIGO_CLIENTE = :CLIENTE) ORDER BY "
      "C.ID_CNAE",
      ":CLIENTE", CodigoCliente());
  const Variant codigo = F_PesquisaGlobal5->Open(sql, 1, 2, 1, pgWordSearch, "");
  if (codigo.IsNull() || VarToStr(codigo).empty()) return;
  // The search returns the code, but the row stores ID_CNAE, so the code is translated first. It
  // is passed as text, whatever type the search returned.
  const Variant cnae = PegaValorCampo("KORVA_VEN.CNAE", "ID_CNAE", "CODIGO_CNAE", "", Variant(VarToStr(codigo)));
  if (cnae.IsNull()) {
    MessageDlg("Código CNAE não encontrado! Por favor, verifique.", mtError, {mbOK});
    return;
  }
  TQuery* q = Q_CNAECliente;
  q->Append();
  q->FieldByName("ID_CNAE")->SetValue(cnae);
  q->Post();
  // The mark is recalculated inside the same unit of work and after the row has been applied, so
  // its count includes the new code. If the recalculation fails, the code is not kept either.
  Escreve(q, [this] { AtualizaConsumidorFinalPorCNAE(); });
  Reabre(q);
  MostraConsumidorFinal();
}

// The deletion follows the same path as the addition: write, recalculate, reopen, show. Removing
// the last resale code can therefore turn the customer into a final consumer.
void TClientePreferenciasListas::B_ExcluiCNAEClick(TComponent*) {
  TQuery* q = Q_CNAECliente;
  if (!B_ExcluiCNAE->Enabled() || !q->Active() || q->IsEmpty()) return;
  if (MessageDlg("Deseja excluir o registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  q->Delete();
  Escreve(q, [this] { AtualizaConsumidorFinalPorCNAE(); });
  Reabre(q);
  MostraConsumidorFinal();
}

// Sets the stored mark from the customer's codes, when the configuration is "1". The customer is a
// final consumer if there is at least one code and none is for resale. Two codes with REVENDA 0
// give 2 and 0, so the mark is 1; adding a resale code gives 3 and 1, so it becomes 0. With no
// codes it is 0.
void TClientePreferenciasListas::AtualizaConsumidorFinalPorCNAE() {
  if (Trim(VarToStr(PegaConfiguracao("ATUALIZA_CONSUMIDOR_FINAL"))) != "1") return;
  auto cnae = ConsultaCadastro(
      "SELECT COUNT(*), SUM(CASE WHEN C.REVENDA = 1 THEN 1 ELSE 0 END) FROM KORVA_VEN.CNAE_CLIENTE CC, "
      "KORVA_VEN.CNAE C WHERE C.ID_CNAE = CC.ID_CNAE AND CC.CODIGO_CLIENTE = :CODIGO_CLIENTE");
  cnae->ParamByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  cnae->Open();
  // The count is tested first because SUM over no rows is null, not zero. A null REVENDA falls
  // into the ELSE branch and counts as not for resale.
  const bool consumidor = cnae->Fields(0)->AsInteger() > 0 && cnae->Fields(1)->AsInteger() == 0;
  auto atualiza = ConsultaCadastro(std::string("UPDATE ") + kTag +
                                   " KORVA_FIN.CLIENTE SET CONSUMIDOR_FINAL = :CONSUMIDOR_FINAL "
                                   "WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE");
  atualiza->ParamByName("CONSUMIDOR_FINAL")->SetValue(Variant(consumidor ? 1.0 : 0.0));
  atualiza->ParamByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  atualiza->ExecSQL();
}

// The mark was updated directly in the table, so the record held by the form may still have the
// old value. It is read back and copied into the record, which is put in edit if necessary and
// stays in edit afterwards.
void TClientePreferenciasListas::MostraConsumidorFinal() {
  TQuery* registro = form_->qryCliente;
  auto gravado = ConsultaCadastro("SELECT CONSUMIDOR_FINAL FROM KORVA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO");
  gravado->ParamByName("CODIGO")->SetValue(CodigoCliente());
  gravado->Open();
  if (gravado->IsEmpty()) return;
  if (!form_->Editando()) registro->Edit();
  registro->FieldByName("CONSUMIDOR_FINAL")->SetValue(gravado->Fields(0)->Value());
}

// ---- What the lists share -------------------------------------------------------------------

void TClientePreferenciasListas::Abre(bool somente_leitura) {
  // Remembered because PgCtrl_PreferenciasChange needs it again later. The customer code goes into
  // cliente_ before the lists are opened, so the line data sets find the current customer.
  somente_leitura_ = somente_leitura;
  cliente_.codigo_cliente = CodigoCliente();
  for (TQuery* q : {Q_Especie_Cobranca, Q_Instrucao_Cliente, linhas.Q_Cliente_Linha, Q_Modelo_Etiqueta,
                    Q_Categoria_Pedido_Cliente, Q_TabelaPreco, Q_CNAECliente})
    Reabre(q);
  // The handlers test Enabled too, so disabling the buttons also blocks the double click that is
  // forwarded from a grid.
  for (TSpeedButton* b :
       {SpeedButton11, SpeedButton12, SpeedButton13, SpeedButton7, SpeedButton9, SpeedButton10, B_Adiciona_linha,
        b_modifica_linha, B_Exclui_Linha, B_AdicionaEtiqueta, B_ExcluiEtiqueta, B_AdicionaCategoria,
        B_ModificaCategoria, B_ExcluiCategoria, btnAdicionaTabelaPreco, btnExcluiTabelaPreco, B_AddCNAE, B_ExcluiCNAE})
    b->SetEnabled(!somente_leitura);
  P_HorarioRecebimento(form_);
  // The standard price table of the customer's type, read last.
  auto tipo = ConsultaCadastro(
      "SELECT NVL(UTILIZA_TABELA_PRECO_PADRAO, 0), CODIGO_TIPO_CLIENTE, DESCRICAO FROM KORVA_FIN.TIPO_CLIENTE "
      "WHERE SEQUENCIAL_TIPO_CLIENTE = :SEQUENCIAL");
  tipo->ParamByName("SEQUENCIAL")->SetValue(form_->qryCliente->FieldByName("SEQUENCIAL_TIPO_CLIENTE")->Value());
  tipo->Open();
  // A customer without a type, or with an unknown one, keeps its own price tables. The type's code
  // and name are kept for the refusal messages of the two price-table buttons.
  V_UtilizaTabelaPrecoPadrao = !tipo->IsEmpty() && tipo->Fields(0)->AsInteger() == 1;
  tipo_cliente_ = tipo->IsEmpty() ? std::string() : tipo->Fields(1)->AsString() + " - " + tipo->Fields(2)->AsString();
  cxGridTabelaPreco->SetReadOnly(somente_leitura || V_UtilizaTabelaPrecoPadrao);
}

void TClientePreferenciasListas::PgCtrl_PreferenciasChange(TComponent*) {
  // Applies the same lock as Abre each time the price-table page is shown, so the grid's state
  // there always follows both conditions.
  if (form_->PgCtrl_Preferencias->ActivePage() == Aba("tsTabelaPreco"))
    cxGridTabelaPreco->SetReadOnly(somente_leitura_ || V_UtilizaTabelaPrecoPadrao);
}

// Discards whatever was not written, then reads the rows again for the current customer. Call it
// after Escreve or to abandon changes on purpose, since pending rows are lost and the cursor
// position is not kept.
void TClientePreferenciasListas::Reabre(TQuery* q) {
  if (q->UpdatesPending()) q->CancelUpdates();
  q->Close();
  q->ParamByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  q->Open();
}

// Sorts out a click for the detail pages. It returns the button when a form should open, and null
// when there is nothing more to do: an unknown or disabled sender, a Delete already handled here,
// or a Modify on an empty list. Add passes even when the list is empty.
TSpeedButton* TClientePreferenciasListas::BotaoDoDetalhe(TComponent* Sender, TQuery* q, TSpeedButton* modifica,
                                                         TSpeedButton* exclui) {
  auto* botao = dynamic_cast<TSpeedButton*>(Sender);
  if (!botao || !botao->Enabled()) return nullptr;
  if (botao == exclui) {
    ExcluiComPergunta(q);
    return nullptr;
  }
  if (botao == modifica && q->IsEmpty()) return nullptr;
  return botao;
}

// Runs a detail form's work and makes sure no half-done row is left in the list. An error reopens
// the query before it travels on, so the grid shows what is stored.
void TClientePreferenciasListas::ComDetalhe(TQuery* q, const std::function<void()>& operacao) {
  try {
    operacao();
  } catch (...) {
    Reabre(q);
    throw;
  }
  // A row posted but not written (the form closed without saving) goes.
  if (q->UpdatesPending()) Reabre(q);
}

// Lends the open dialog to the BeforePost step for the time of the operation. The pointer must be
// cleared on both paths: the caller frees the dialog on return, and a later post would otherwise
// use a form that is gone.
void TClientePreferenciasListas::ComCategoria(TF_Entidade2_ClienteCateg* dialogo,
                                              const std::function<void()>& operacao) {
  categoria_ = dialogo;
  try {
    ComDetalhe(Q_Categoria_Pedido_Cliente, operacao);
  } catch (...) {
    categoria_ = nullptr;
    throw;
  }
  categoria_ = nullptr;
}

// Saves the customer only when it is still being inserted. Use it where an existing customer's
// open edits should stay unsaved; GravaClienteAntes is called directly where they must be saved
// first.
bool TClientePreferenciasListas::ClienteNovoGravado() {
  if (form_->qryCliente->State() != dsInsert) return true;
  return GravaClienteAntes();
}

// Writes the list's pending rows and the optional extra step as one unit: both are committed or
// neither. The extra step runs after ApplyUpdates, so its SQL sees the rows just written.
void TClientePreferenciasListas::Escreve(TQuery* q, const std::function<void()>& mais) {
  try {
    TUnitOfWork escrita(*q->Database());
    q->ApplyUpdates();
    if (mais) mais();
    escrita.Commit();
  } catch (...) {
    // The unit of work has already been destroyed when this runs, so the list is read again after
    // the failed write has ended, and the rejected rows are dropped from it.
    Reabre(q);
    throw;
  }
  // Marks the rows as written, and only after the commit succeeded. Without this they would still
  // count as pending, and ComDetalhe would reopen the list for nothing.
  q->CommitUpdates();
}

// Returns true only when a row was deleted and written. An empty list or a "no" gives false, and a
// failed write leaves as an exception after the list has been reopened.
bool TClientePreferenciasListas::ExcluiComPergunta(TQuery* q, const std::string& pergunta) {
  if (!q->Active() || q->IsEmpty()) return false;
  if (MessageDlg(pergunta, mtConfirmation, {mbYes, mbNo}) != mrYes) return false;
  q->Delete();
  Escreve(q);
  return true;
}

std::vector<std::string> HorariosRecebimento() {
  auto q = ConsultaCadastro(std::string("SELECT DISTINCT ") + kTag +
                            " HORARIO_RECEBIMENTO FROM KORVA_FIN.CLIENTE WHERE HORARIO_RECEBIMENTO IS NOT NULL");
  q->Open();
  std::vector<std::string> horarios;
  // The hours are text, so the sort below compares characters, not times: "08:00" comes before
  // "10:00", but "8:00" comes after it.
  for (q->First(); !q->Eof(); q->Next()) horarios.push_back(q->Fields(0)->AsString());
  // Sorted here: one order on every engine, whatever its collation.
  std::sort(horarios.begin(), horarios.end());
  // The result is never empty: with no hours stored it holds one empty text, so the combo box
  // still gets an item.
  if (horarios.empty()) horarios.emplace_back();
  return horarios;
}

// Finds the combo box by name, so renaming the component would silently leave its choices
// unfilled. The items are cleared first, so repeated calls do not pile up duplicates.
void P_HorarioRecebimento(TF_Entidade2_Cliente* form) {
  auto* combo = dynamic_cast<TComboBox*>(form->FindComponent("cxDBCB_HorarioRecebimento"));
  if (!combo) return;
  combo->Items().Clear();
  for (const std::string& h : HorariosRecebimento()) combo->Items().Add(h);
}
