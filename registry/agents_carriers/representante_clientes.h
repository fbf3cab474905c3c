// The customers of a sales agent and its block history, as two tabs of the
// sales-agent form. `TRepresentanteClientes` builds their controls into the
// tab sheets the form gives it and keeps them:
// - the customer links in two views, "Ativo" (active links) and "Excluído"
//   (removed links: a removed link keeps its row, stamped with the database's
//   date and user), with a selection column ("Selecionar Todos", "Desmarcar
//   Todos", "Inverter Seleção") that only lives in the list;
// - "Adiciona" opens the add-customers dialog, "Exclui" stamps the selected
//   links as removed, "Ativa" brings the selected removed links back; each
//   writes the selected rows as one unit of work (all or none), inside the
//   transaction the entity master holds;
// - the agent's block and unblock history, read only.
// The lists read their rows as they are shown (the query's cursor), so an
// agent with many customers opens at once. Queries run on the forms' session
// ("Data_Base"). Components are owned by the form (found by their names).
//
// The agent form:
// 1. constructs it in its own construction, with the two tab sheets, the
//    agent's code, the view-only flag and the two hooks below;
// 2. calls Abre() on show, and AtualizaBotoes() after every change of its
//    editability (show, page change), after its own HabilitaControles;
// 3. calls SetLegendaDocumento() with the tax-id caption of the party type.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/forms/cx_grid.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/std_controls.h"

struct TOpcoesClientesRepresentante {
  int64_t codigo_representante = 0;
  // A view-only opening: add, remove, bring back and the selection stay
  // disabled whatever the view.
  bool somente_leitura = false;
  // The right to maintain agents: the entity master's check, which warns the
  // user who lacks it. Required.
  std::function<bool()> permite_manutencao = {};
  // Runs before the add dialog opens (the agent form saves its record and
  // puts it back into edit); false stops the add. None: nothing to save.
  std::function<bool()> antes_de_adicionar = {};
};

class TRepresentanteClientes : public TComponent {
 public:
  // `aba_bloqueio` may be null (no history tab). std::invalid_argument
  // without `permite_manutencao`.
  TRepresentanteClientes(TComponent* owner, TWinControl* aba_clientes, TWinControl* aba_bloqueio,
                         TOpcoesClientesRepresentante opcoes);

  // Opens the agent's customers in the view checked and its block history.
  void Abre();
  // The agent's code, as the agent form's first save gives it.
  void SetCodigoRepresentante(int64_t codigo);
  int64_t CodigoRepresentante() const { return opcoes_.codigo_representante; }
  // Sets the three buttons by the view (and the view-only flag).
  void AtualizaBotoes();
  // The caption of the tax-id column ("CNPJ", "CPF", ...).
  void SetLegendaDocumento(const std::string& legenda);
  // Sets every row's selection: 1, 0, or 2 to invert it. Writes nothing.
  void MarcaClientes(int Modo);

  TQuery* Q_Cliente_Representante;
  TDataSource* DS_Cliente_Representante;
  TUpdateSQL* Upd_Cliente_Representante;
  TQuery* Q_Bloqueio;
  TDataSource* DS_Bloqueio;

  TPanel* pnlClientes;
  TRadioButton* rbAtivo;
  TRadioButton* rbExcluido;
  TSpeedButton* B_Seleciona_Todos;
  TSpeedButton* B_Desmarca_Todos;
  TSpeedButton* B_Inverte_Selecao;
  TSpeedButton* B_Adiciona_Cliente;
  TSpeedButton* B_Exclui_Cliente;
  TSpeedButton* B_Ativa_Cliente;
  TLabel* lblNaoAtualizado;
  TcxGrid* DBGrid3;
  TcxGridDBTableView* DBGrid3DBTableView1;
  TcxGridDBColumn* colSelecao;
  TcxGridDBColumn* colCGC;
  TcxGridDBColumn* colAtualizado;
  TcxGrid* grdBloqueio;
  TcxGridDBTableView* grdBloqueioDBTableView1;

  void rbAtivoClick(TComponent* Sender);
  void rbExcluidoClick(TComponent* Sender);
  void B_Seleciona_TodosClick(TComponent* Sender);
  void B_Desmarca_TodosClick(TComponent* Sender);
  void B_Inverte_SelecaoClick(TComponent* Sender);
  void B_Adiciona_ClienteClick(TComponent* Sender);
  void B_Exclui_ClienteClick(TComponent* Sender);
  void B_Ativa_ClienteClick(TComponent* Sender);
  void DBGrid3DBTableView1CustomDrawCell(TcxGridTableView* view, TcxCustomGridColumn* column, int record_index,
                                         bool selected, TcxCellStyle& style, bool& done);

 private:
  void CriaDados();
  void CriaControlesClientes(TWinControl* aba);
  void CriaControlesBloqueio(TWinControl* aba);
  void Q_Cliente_RepresentanteAfterInsert();
  void AbreClientes();
  // The keys of the selected links, in the list's order, read before any is written.
  std::vector<Variant> LinksSelecionados();
  // Runs `grava` on each selected link (made current) as one unit of work,
  // then reads the list again; on a failure nothing stays and it is raised.
  void GravaSelecionados(const std::function<void()>& grava);

  TOpcoesClientesRepresentante opcoes_;
};
