// The sales-agent form's controls: the header, the main tabs and their
// nested pages, the rows of a label and its edit (each label before its
// control: the window sets them side by side), the lookups beside their
// edits, and the tab sheets the lists go on (representante_listas.cpp).
#include <string>
#include <utility>

#include "core/forms/global_form5.h"
#include "platform/forms/keys.h"
#include "registry/agents_carriers/entidade2_representante.h"
#include "registry/entities/form_parts.h"

// Builds the agent form in one pass: the toolbar first, then the main tabs, then the panels,
// groups and edits laid on those tabs. The data-aware controls are tied by column name to the
// agent's row in dsRepresentante or to the commission type in DS_Tipo_Comissao, so both sources
// and master_ must be set before the call. Controls needed again are kept in members, while the
// others can be reached only through their owner, parent or name. The F3 wiring comes last because
// it copies pointers to edits and buttons made earlier.
void TF_Entidade2_Representante::CriaControles() {
  const KindFormToolBar bar = CreateKindFormToolBar(this);
  B_Novo = bar.B_Novo;
  B_Grava = bar.B_Grava;
  B_Sair = bar.B_Sair;

  TDataSource* ds = dsRepresentante;
  // The pages are given the master's source, not the agent's, since party data comes from the
  // master and the tabs below edit the agent's own row.
  PageControl1 = CreateKindFormPages(this, master_->FonteEntidade());
  // The creation order of the sheets is their order on screen, so any code that picks a page by
  // index depends on this sequence.
  tsComissoes = Aba(this, PageControl1, "tsComissoes", "Comissões");
  tsClientes = Aba(this, PageControl1, "tsClientes", "Clientes");
  tsHistoricoBloqueio = Aba(this, PageControl1, "tsHistoricoBloqueio", "Histórico Bloqueio");
  tsPreferencias = Aba(this, PageControl1, "tsPreferencias", "Preferências");
  tsEquipeVendas = Aba(this, PageControl1, "tsEquipeVendas", "Equipe Vendas");
  tsSuplente = Aba(this, PageControl1, "tsSuplente", "Suplente");
  // The agent's customers and their block history are laid on these sheets by
  // the customers part (representante_clientes).

  // "Comissões": type, commission and closing types, the team commission
  // above; the commission criteria fill the rest.
  auto* comissoes = Painel(this, tsComissoes, "pnlComissoes", alTop, 350);
  // The group is docked right at 250 wide within the 350-high top panel. Its fields are TDBText,
  // which only displays: the percentages belong to the chosen commission type and are not edited
  // from the agent.
  auto* composicao = NovoControle<TGroupBox>(this, comissoes, "gbComposicao", "Composição");
  composicao->SetAlign(alRight);
  composicao->SetWidth(250);
  // Each pair is a column of DS_Tipo_Comissao and its label. The column also forms the control
  // names, so METODO gives lblMETODO and txtMETODO; renaming a column here renames both controls.
  const std::pair<const char*, const char*> percentuais[] = {
      {"COMISSAO_FIXA", "Fixa %"}, {"COMISSAO_VARIAVEL", "Variável %"}, {"FATURAMENTO", "Faturamento %"},
      {"LIQUIDACAO", "Liquidação %"}, {"METODO", "Método"}};
  for (const auto& [campo, rotulo] : percentuais) {
    NovoControle<TLabel>(this, composicao, std::string("lbl") + campo, rotulo);
    NovoControleDados<TDBText>(this, composicao, std::string("txt") + campo, DS_Tipo_Comissao, campo);
  }
  // The letter is the value held in TIPO_AGENTE and the word is what the user reads. The letters
  // are not always initials: S is Supervisor, so Suplente is P, and Filial is D. Changing a letter
  // would leave the rows already stored with the old one matching no option.
  dbrgTipoAgente = Opcoes(this, comissoes, "dbrgTipoAgente", ds, "TIPO_AGENTE", "Tipo do Agente",
                          {{"G", "Gerente"}, {"S", "Supervisor"}, {"V", "Vendedor"}, {"R", "Representante"},
                           {"D", "Filial"}, {"P", "Suplente"}, {"T", "Promotor"}, {"M", "Demonstrador"},
                           {"O", "Operador de Telemarketing"}, {"A", "Atendente"}},
                          5);
  NovoControle<TLabel>(this, comissoes, "lblTipoComissao", "Tipo Comissão");
  // The user types the key of the type, and the text beside it shows DESCRICAO_TIPO_COMISSAO from
  // the same row. The description follows a new key only once something refreshes that field.
  DBEdit1 = NovoControleDados<TDBEdit>(this, comissoes, "DBEdit1", ds, "ID_TIPO_COMISSAO");
  SpeedButton3 = NovoControle<TSpeedButton>(this, comissoes, "SpeedButton3", "...");
  NovoControleDados<TDBText>(this, comissoes, "txtTipoComissao", ds, "DESCRICAO_TIPO_COMISSAO");
  NovoControle<TLabel>(this, comissoes, "lblTipoFechamento", "Tipo Fechamento");
  DBEdit5 = NovoControleDados<TDBEdit>(this, comissoes, "DBEdit5", ds, "ID_TIPO_FECHAMENTO_COMISSAO");
  SpeedButton4 = NovoControle<TSpeedButton>(this, comissoes, "SpeedButton4", "...");
  NovoControleDados<TDBText>(this, comissoes, "txtTipoFechamento", ds, "DESC_TIPO_FECHAMENTO_COMISSAO");
  NovoControle<TLabel>(this, comissoes, "lblLogTipoComissao", "Log Tipo Comissão");
  // The date and user of the last change of commission type are display texts, so they can't be
  // altered by hand on this form.
  NovoControleDados<TDBText>(this, comissoes, "txtDataAlteracao", ds, "DATA_ALTERACAO_TIPO_COMISSAO");
  NovoControleDados<TDBText>(this, comissoes, "txtUsuarioAltera", ds, "USUARIO_ALTERA_TIPO_COMISSAO");
  gbComissaoEquipe = NovoControle<TGroupBox>(this, comissoes, "gbComissaoEquipe", "Comissão por Equipe");
  dbcbRecebeComissaoEquipe = Marca(this, gbComissaoEquipe, "dbcbRecebeComissaoEquipe", ds, "RECEBE_COMISSAO_EQUIPE",
                                   "Recebe Comissão por Equipe");
  NovoControle<TLabel>(this, gbComissaoEquipe, "lblTipoComissaoEquipe", "Tipo Comissão");
  DBEdit7 = NovoControleDados<TDBEdit>(this, gbComissaoEquipe, "DBEdit7", ds, "ID_TIPO_COMISSAO_EQUIPE");
  btnTipoComissaoEquipe = NovoControle<TSpeedButton>(this, gbComissaoEquipe, "btnTipoComissaoEquipe", "...");
  NovoControleDados<TDBText>(this, gbComissaoEquipe, "txtTipoComissaoEquipe", ds, "DESCRICAO_TIPO_COMISSAO_EQUIPE");
  pnlBaseCalculo = NovoControle<TPanel>(this, gbComissaoEquipe, "pnlBaseCalculo");
  // The base for the supervisor's commission is stored as C for the team's commission value or L
  // for the team's settled value. It sits on a panel of its own, so the choice can be handled as
  // one block.
  dbrgBaseComissaoSupervisor = Opcoes(this, pnlBaseCalculo, "dbrgBaseComissaoSupervisor", ds,
                                      "BASE_COMISSAO_SUPERVISOR", "Base para o Cálculo",
                                      {{"C", "Valor Comissão Equipe"}, {"L", "Valor Liquidação Equipe"}}, 2);
  // The criteria pages take the height left under the 350-high top panel, because alClient fills
  // what the docked controls leave free.
  PageControl3 = NewChild<TPageControl>(this, tsComissoes, "PageControl3");
  PageControl3->SetAlign(alClient);
  Aba(this, PageControl3, "tsCriterioVariavel", "Critério para Comissão Variável");
  Aba(this, PageControl3, "tsCriterioPagamento", "Critério para Pagamento Comissão");

  // "Preferências": channels, discounts, finance, account, cost object,
  // handheld password and wholesale or retail on the left; the order-number
  // lot above the nested lists on the right.
  auto* preferencias = Painel(this, tsPreferencias, "pnlPreferencias", alLeft);
  // The left panel keeps a fixed 370 and pnlListasPreferencias takes the remaining width, so
  // widening the form gives room to the lists, not to the edits.
  preferencias->SetWidth(370);
  // The channels the agent may sell through, and the default one.
  Marca(this, preferencias, "dbcbVendaBalcao", ds, "VENDA_BALCAO", "Venda Balcão Permitida");
  Marca(this, preferencias, "dbcbVendaTelefone", ds, "VENDA_TELEFONE", "Venda Telefone Permitida");
  Marca(this, preferencias, "dbcbVendaVisita", ds, "VENDA_VISITA", "Venda Visita Permitida");
  // The default channel is a column of its own, holding BA, TE or VI, apart from the three
  // permission flags above it.
  Opcoes(this, preferencias, "dbrgVendaPadrao", ds, "VENDA_PADRAO", "Venda Padrão",
         {{"BA", "Balcão"}, {"TE", "Telefone"}, {"VI", "Visita"}}, 3);
  Marca(this, preferencias, "dbcbDescontoPromocional", ds, "DESCONTO_PROMOCIONAL", "Promocional");
  Marca(this, preferencias, "dbcbBloqueioAutomatico", ds, "BLOQUEIO_AUTOMATICO",
        "Bloqueio automático para os Clientes");
  Marca(this, preferencias, "dbcbVerificaLimite", ds, "VERIFICA_LIMITE_CREDITO", "Verifica Limite de Crédito");
  Marca(this, preferencias, "dbcbParticipaCampanha", ds, "PARTICIPA_CAMPANHA_VENDA", "Participa Campanha Venda");
  Marca(this, preferencias, "dbcbAbatimentoAutomatico", ds, "ABATIMENTO_AUTOMATICO_TIT", "Abatimento Automático");
  Opcoes(this, preferencias, "dbrgCobranca", ds, "ACESSAR_COBRANCA", "Cobrança",
         {{"1", "Permitir"}, {"0", "Não permitir"}}, 2);
  NovoControle<TLabel>(this, preferencias, "lblConta", "Conta Contábil");
  DBEdit19 = NovoControleDados<TDBEdit>(this, preferencias, "DBEdit19", ds, "NUMERO_CONTA");
  b_conta = NovoControle<TSpeedButton>(this, preferencias, "b_conta", "...");
  // The account's description is a read-only edit instead of a text, so it can still take the
  // focus and answer F3 with the account lookup.
  DBEdit6 = NovoControleDados<TDBEdit>(this, preferencias, "DBEdit6", ds, "DESCRICAO_CONTA");
  DBEdit6->SetReadOnly(true);
  NovoControle<TLabel>(this, preferencias, "lblObjetoCusto", "Objeto Custo");
  dbObjCusto = NovoControleDados<TDBEdit>(this, preferencias, "dbObjCusto", ds, "CODIGO_OBJETO_CUSTO");
  b_objCusto = NovoControle<TSpeedButton>(this, preferencias, "b_objCusto", "...");
  NovoControleDados<TDBText>(this, preferencias, "txtObjetoCusto", ds, "DESCRICAO_OBJ_CUSTO");
  NovoControle<TLabel>(this, preferencias, "lblSenhaPocket", "Senha Pocket");
  // The handheld's password: typed masked, never shown (a plain masked edit
  // that writes the column; the data-aware edit would show the text).
  dbeSenhaPocket = NovoControle<TEdit>(this, preferencias, "dbeSenhaPocket");
  dbeSenhaPocket->SetPasswordChar(U'*');
  gbAcrescimo = NovoControle<TGroupBox>(this, preferencias, "gbAcrescimo", "Acréscimo Máx. Pedido");
  NovoControle<TLabel>(this, gbAcrescimo, "lblPercentualLimite", "% Máx. Item");
  NovoControleDados<TDBEdit>(this, gbAcrescimo, "dbePercentualLimite", ds, "PERCENTUAL_LIMITE_PEDIDO");
  // Unlike dbrgTipoAgente, this group has no data source or column: its choice has to be carried
  // to and from the row by code. That code sees positions, 0 for Atacado and 1 for Varejo, so the
  // order of the two Add calls matters.
  rgTipoAgente = NovoControle<TRadioGroup>(this, preferencias, "rgTipoAgente", "Tipo de Agente");
  rgTipoAgente->Items().Add("Atacado");
  rgTipoAgente->Items().Add("Varejo");
  rgTipoAgente->SetColumns(2);
  auto* listas = Painel(this, tsPreferencias, "pnlListasPreferencias", alClient);
  auto* lote = NovoControle<TGroupBox>(this, listas, "gbNumeracaoPedidos", "Numeração dos Pedidos");
  lote->SetAlign(alTop);
  lote->SetHeight(110);
  // PageControl2 fills what the 110-high order-number group leaves below it.
  PageControl2 = NewChild<TPageControl>(this, listas, "PageControl2");
  PageControl2->SetAlign(alClient);
  tsCategoriaPedido = Aba(this, PageControl2, "tsCategoriaPedido", "Categoria Pedido");
  Aba(this, PageControl2, "tsLinhas", "Linhas");
  Aba(this, PageControl2, "tsTabelasPreco", "Tabelas de Preço");
  Aba(this, PageControl2, "tsCondicoesPagamento", "Condições de Pagamento");
  Aba(this, PageControl2, "tsRegioesVenda", "Regiões de Venda");
  Aba(this, PageControl2, "tsEspeciePagamento", "Espécie Pagamento");
  tsCotas = Aba(this, PageControl2, "tsCotas", "Cotas");

  // "Equipe Vendas": the manager, then the team.
  auto* gerente = Painel(this, tsEquipeVendas, "pnlGerente", alTop, 30);
  NovoControle<TLabel>(this, gerente, "lblCodigoGerente", "Gerente");
  dbdtCODIGO_GERENTE = NovoControleDados<TDBEdit>(this, gerente, "dbdtCODIGO_GERENTE", ds, "CODIGO_GERENTE");
  B_gerente = NovoControle<TSpeedButton>(this, gerente, "B_gerente", "...");
  // This label is created without a caption and without a field, so the manager's name appears
  // only when code sets it.
  lblGerente = NovoControle<TLabel>(this, gerente, "lblGerente");

  // F3 in a coded field clicks its lookup.
  const std::pair<TDBEdit*, TSpeedButton*> f3[] = {
      {DBEdit1, SpeedButton3}, {DBEdit5, SpeedButton4}, {DBEdit7, btnTipoComissaoEquipe}, {DBEdit19, b_conta},
      {DBEdit6, b_conta}, {dbObjCusto, b_objCusto}, {dbdtCODIGO_GERENTE, B_gerente}};
  // The handler holds its own copy of the button pointer, since it runs long after this method has
  // returned and the loop variables are gone. Keys other than F3 pass through untouched.
  auto tecla = [](TSpeedButton* b) {
    return [b](TComponent*, WORD& key, TShiftState) {
      if (key == VK_F3) b->Click();
    };
  };
  // The table holds pointer values, so it has to be built after the edits and buttons exist. Two
  // edits may share one button, as DBEdit19 and DBEdit6 do with b_conta.
  for (const auto& [edit, botao] : f3) edit->OnKeyDown = tecla(botao);
  dbeSenhaPocket->OnKeyDown = tecla(b_conta);
}
