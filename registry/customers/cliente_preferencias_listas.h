// The seven lists of the customer's preferences, each a nested page of
// "Preferências": collection species and instructions (edited in their
// detail forms), product lines with their SIF restrictions, label models,
// order categories, price tables and economic-activity codes (CNAE). Every
// change a list makes is written at once as a unit of work inside the entity
// master's transaction: the master's "No" takes it back with the rest. A
// failure reaches the user and leaves the list as it is stored.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/forms/declared_data_set.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/grids.h"
#include "platform/forms/std_controls.h"
#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_atual.h"
#include "registry/customers/cliente_linhas.h"

class TF_Entidade2_ClienteCateg;

class TClientePreferenciasListas : public TClienteAba {
 public:
  explicit TClientePreferenciasListas(TF_Entidade2_Cliente* form);

  // "Espécie Cobrança"
  TQuery* Q_Especie_Cobranca;
  TDataSource* DS_Especie_Cobranca;
  TDBGrid* DBGrid7;
  TSpeedButton* SpeedButton11;  // Adiciona
  TSpeedButton* SpeedButton12;  // Modifica
  TSpeedButton* SpeedButton13;  // Exclui
  // "Instrução Cobrança"
  TQuery* Q_Instrucao_Cliente;
  TDataSource* DS_Instrucao_Cliente;
  TDBGrid* DBGrid6;
  TSpeedButton* SpeedButton7;   // &Adiciona
  TSpeedButton* SpeedButton9;   // &Modifica
  TSpeedButton* SpeedButton10;  // &Exclui
  // "Preferências por Linha de Produto" (Q_Cliente_Linha, Q_RestricaoSIFCliente)
  TLinhasCliente linhas;
  TDBGrid* DBGrid_Linha;
  TSpeedButton* B_Adiciona_linha;
  TSpeedButton* b_modifica_linha;
  TSpeedButton* B_Exclui_Linha;
  // "Modelo Etiqueta"
  TQuery* Q_Modelo_Etiqueta;
  TDataSource* DS_Modelo_Etiqueta;
  TDBGrid* DBGrid_Etiqueta;
  TSpeedButton* B_AdicionaEtiqueta;
  TSpeedButton* B_ExcluiEtiqueta;
  // "Categoria Pedido"
  TQuery* Q_Categoria_Pedido_Cliente;
  TDataSource* DS_Categoria_Pedido_Cliente;
  TDBGrid* DBGrid14;
  TSpeedButton* B_AdicionaCategoria;
  TSpeedButton* B_ModificaCategoria;
  TSpeedButton* B_ExcluiCategoria;
  // "Tabela Preço"
  TQuery* Q_TabelaPreco;
  TDataSource* DS_TabelaPreco;
  TDBGrid* cxGridTabelaPreco;
  TColumn* cxGridTabelaPrecoPADRAO;
  TSpeedButton* btnAdicionaTabelaPreco;
  TSpeedButton* btnExcluiTabelaPreco;
  // "CNAE"
  TQuery* Q_CNAECliente;
  TDataSource* DS_CNAECliente;
  TDBGrid* CXG_CNAE;
  TSpeedButton* B_AddCNAE;
  TSpeedButton* B_ExcluiCNAE;

  // The customer's type imposes a standard price table (read at show).
  bool V_UtilizaTabelaPrecoPadrao = false;

  // The show steps: the seven lists opened for the customer, then the flag.
  void Abre(bool somente_leitura);

  void SpeedButto11Click(TComponent* Sender);  // species: add, change, delete
  void SpeedButton7Click(TComponent* Sender);  // instructions: add, change, delete
  void B_Adiciona_linhaClick(TComponent* Sender);
  void b_modifica_linhaClick(TComponent* Sender);
  void B_Exclui_LinhaClick(TComponent* Sender);
  void B_AdicionaEtiquetaClick(TComponent* Sender);
  void B_ExcluiEtiquetaClick(TComponent* Sender);
  void B_AdicionaCategoriaClick(TComponent* Sender);
  void B_ModificaCategoriaClick(TComponent* Sender);
  void B_ExcluiCategoriaClick(TComponent* Sender);
  void btnAdicionaTabelaPrecoClick(TComponent* Sender);
  void btnExcluiTabelaPrecoClick(TComponent* Sender);
  // The "Padrão" cell of a price table: ticks or unticks it, written at once.
  void cxGridTabelaPrecoPADRAOClick();
  void B_AddCNAEClick(TComponent* Sender);
  void B_ExcluiCNAEClick(TComponent* Sender);
  void PgCtrl_PreferenciasChange(TComponent* Sender);

  // At most one default species in the list; false after the warning.
  bool VerificaEspeciePadrao();
  // The customer's final-consumer flag from its CNAE codes, when the
  // configuration asks for it; a statement of the caller's unit of work.
  void AtualizaConsumidorFinalPorCNAE();

 private:
  void CriaEspecies(TWinControl* aba);
  void CriaInstrucoes(TWinControl* aba);
  void CriaLinhas(TWinControl* aba);
  void CriaEtiquetas(TWinControl* aba);
  void CriaCategorias(TWinControl* aba);
  void CriaTabelasPreco(TWinControl* aba);
  void CriaCNAE(TWinControl* aba);
  // A list of the customer: Q_<nome>, Upd_<nome> and DS_<nome>, its new rows
  // keyed from `sequencia` and given the customer's code.
  TDeclaredDataSet Lista(const std::string& nome, const std::string& select, const TWriteStatements& escrita,
                         const std::string& sequencia, const std::string& chave,
                         TDataSet::TDataSetNotifyEvent depois_de_inserir = {},
                         TDataSet::TDataSetNotifyEvent antes_de_gravar = {});
  TDBGrid* GradeOrdenavel(TWinControl* aba, const std::string& nome, TDataSource* fonte, TSpeedButton* modifica);
  void Reabre(TQuery* q);
  // The customer row exists before a row of a list refers to it: a customer
  // being inserted is saved first; false when that failed.
  bool ClienteNovoGravado();
  void Q_Especie_CobrancaBeforePost();
  void Q_Especie_CobrancaAfterPost();
  void Q_Categoria_Pedido_ClienteBeforePost();
  void Q_TabelaPrecoBeforePost();
  // The button (add or change) of a shared handler that is to open its
  // detail form; null when it is disabled, when there is no row to change,
  // or once "Exclui" has deleted the row after its question.
  TSpeedButton* BotaoDoDetalhe(TComponent* Sender, TQuery* q, TSpeedButton* modifica, TSpeedButton* exclui);
  // Runs a detail form's operation on `q`: its failure reads the list again
  // and reaches the user; a row it left unwritten goes.
  void ComDetalhe(TQuery* q, const std::function<void()>& operacao);
  // The same for the order-category form, whose list's check may focus it.
  void ComCategoria(TF_Entidade2_ClienteCateg* dialogo, const std::function<void()>& operacao);
  // Writes the cached changes of `q` (and `mais`, in the same unit); a
  // failure drops them, reads the list again and is raised.
  void Escreve(TQuery* q, const std::function<void()>& mais = {});
  // Asks "Deseja excluir registro?" and deletes the current row at once.
  bool ExcluiComPergunta(TQuery* q, const std::string& pergunta = "Deseja excluir registro?");
  // The final-consumer box shows the stored value; the record's other
  // changes not yet saved stay pending.
  void MostraConsumidorFinal();

  TClienteAtual cliente_;
  std::string tipo_cliente_;                        // "code - description" of the customer's type
  TF_Entidade2_ClienteCateg* categoria_ = nullptr;  // while its form is open
};

// The receiving hours customers already use: the distinct values, in order;
// one empty item when there is none.
std::vector<std::string> HorariosRecebimento();
// Fills the items of the receiving-hour combo `cxDBCB_HorarioRecebimento` of
// the customer form with them; nothing while the form has no such combo.
void P_HorarioRecebimento(TF_Entidade2_Cliente* form);
