// `TF_Entidade2_Representante`: the sales-agent kind form. It edits the
// party's row of KORVA_FIN.REPRESENTANTE (types, commissions, lookups,
// defaults, checks before post, the save `GravaRepresentante`), the
// wholesale/retail choice and the twelve lists tied to the agent's code
// (representante_listas.cpp), and checks the commission criteria and the
// company's demands when it closes. Opened by the entity master for the
// sales-agent kind, or read only for an agent's code
// (`MostraRepresentanteConsulta`). Everything it writes waits in the master's
// transaction; what must be all or nothing is a unit of work.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/forms/declared_data_set.h"
#include "core/forms/refusal.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/page_controls.h"
#include "registry/entities/kind_forms.h"
#include "registry/entities/mestre_entidade.h"

struct TListaAgenteDef;

// One of the agent's linked lists as the form holds it: its declaration row,
// data set, grid and buttons (none where the list has no such operation).
struct TListaAgente {
  const TListaAgenteDef* def = nullptr;
  TQuery* query = nullptr;
  TDataSource* source = nullptr;
  TDBGrid* grid = nullptr;
  TSpeedButton* adiciona = nullptr;
  TSpeedButton* modifica = nullptr;
  TSpeedButton* exclui = nullptr;
  TSpeedButton* todas = nullptr;
};

class TF_Entidade2_Representante_Detalhe_Regiao;
class TF_Entidade2_Representante_Detalhe_Linha;
class TF_Entidade2_Representante_Detalhe_Especie_Cobranca;
class TF_Entidade2_Representante_Detalhe_Suplente;
class TF_Entidade2_RepresentanteCateg;
class TDetalheAgente;
class TRepresentanteClientes;
enum class TDialogoAgente;
enum class TPreambuloAgente;

// What a list's detail dialog is opened for.
enum class TOperacaoDialogo { Inclui, Altera, Exclui };

class TF_Entidade2_Representante : public TF_Entidade2_TipoBase {
 public:
  TF_Entidade2_Representante(TComponent* owner, TMestreEntidade* master);
  ~TF_Entidade2_Representante() override;

  // The agent record and its commission type.
  TQuery* qryRepresentante = nullptr;
  TDataSource* dsRepresentante = nullptr;
  TQuery* Q_Tipo_Comissao = nullptr;
  TDataSource* DS_Tipo_Comissao = nullptr;

  // The lists, in the order of their declaration table.
  std::vector<TListaAgente> Listas;
  TListaAgente& Lista(const std::string& query_name);

  TSpeedButton* B_Novo = nullptr;
  TSpeedButton* B_Grava = nullptr;
  TSpeedButton* B_Sair = nullptr;
  TPageControl* PageControl1 = nullptr;
  TPageControl* PageControl2 = nullptr;
  TPageControl* PageControl3 = nullptr;
  TTabSheet* tsComissoes = nullptr;
  TTabSheet* tsClientes = nullptr;
  TTabSheet* tsHistoricoBloqueio = nullptr;
  TTabSheet* tsPreferencias = nullptr;
  TTabSheet* tsEquipeVendas = nullptr;
  TTabSheet* tsSuplente = nullptr;
  TTabSheet* tsCategoriaPedido = nullptr;
  TTabSheet* tsCotas = nullptr;

  TDBRadioGroup* dbrgTipoAgente = nullptr;
  TDBEdit* DBEdit1 = nullptr;  // ID_TIPO_COMISSAO
  TSpeedButton* SpeedButton3 = nullptr;
  TDBEdit* DBEdit5 = nullptr;  // ID_TIPO_FECHAMENTO_COMISSAO
  TSpeedButton* SpeedButton4 = nullptr;
  TGroupBox* gbComissaoEquipe = nullptr;
  TDBCheckBox* dbcbRecebeComissaoEquipe = nullptr;
  TDBEdit* DBEdit7 = nullptr;  // ID_TIPO_COMISSAO_EQUIPE
  TSpeedButton* btnTipoComissaoEquipe = nullptr;
  TPanel* pnlBaseCalculo = nullptr;
  TDBRadioGroup* dbrgBaseComissaoSupervisor = nullptr;
  TDBEdit* DBEdit19 = nullptr;  // NUMERO_CONTA
  TSpeedButton* b_conta = nullptr;
  TDBEdit* DBEdit6 = nullptr;  // the account's description
  TDBEdit* dbObjCusto = nullptr;
  TSpeedButton* b_objCusto = nullptr;
  TEdit* dbeSenhaPocket = nullptr;  // masked; writes SENHA_POCKET
  TDBEdit* dbdtCODIGO_GERENTE = nullptr;
  TSpeedButton* B_gerente = nullptr;
  TLabel* lblGerente = nullptr;
  TGroupBox* gbAcrescimo = nullptr;
  TRadioGroup* rgTipoAgente = nullptr;  // wholesale or retail
  TSpeedButton* b_adiciona_pedidos = nullptr;

  // The form's save; true when saved, raises otherwise.
  bool GravaRepresentante();
  void HabilitaComissaoEquipe(int Recebe);
  // Asked by an opener before showing: the form stays read only.
  void AbreSomenteConsulta() { somente_consulta_ = true; }
  bool SomenteConsulta() const { return somente_consulta_; }
  // The agent's code (null before the first save).
  Variant CodigoRepresentante() const;
  // The preamble of a list operation: an edited record is saved, then the
  // record goes (back) into edit.
  void Preambulo();

  bool Excluiu_Regiao_Representante = false;
  Variant tipoComissaoAnterior;

  void FormShow(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void FormClose(TComponent* Sender, TCloseAction& Action);
  void B_GravaClick(TComponent* Sender);
  void B_SairClick(TComponent* Sender);
  void PageControl1Change(TComponent* Sender);
  void dbrgTipoAgenteChange(TComponent* Sender);
  void dbcbRecebeComissaoEquipeClick(TComponent* Sender);
  void rgTipoAgenteClick(TComponent* Sender);
  void DBEdit1Exit(TComponent* Sender);
  void DBEdit5Exit(TComponent* Sender);
  void DBEdit7Exit(TComponent* Sender);
  void DBEdit19Exit(TComponent* Sender);
  void dbObjCustoExit(TComponent* Sender);
  void dbdtCODIGO_GERENTEExit(TComponent* Sender);
  void SpeedButton3Click(TComponent* Sender);
  void SpeedButton4Click(TComponent* Sender);
  void btnTipoComissaoEquipeClick(TComponent* Sender);
  void b_contaClick(TComponent* Sender);
  void b_objCustoClick(TComponent* Sender);
  void B_gerenteClick(TComponent* Sender);
  void dsRepresentanteDataChange(TDataSource* Sender, TField* Field);
  void dbeSenhaPocketChange(TComponent* Sender);

  // List operations (representante_listas.cpp), by list.
  void AdicionaClick(TListaAgente& lista);
  void ModificaClick(TListaAgente& lista);
  void ExcluiClick(TListaAgente& lista);
  void AdicionarTodasClick(TListaAgente& lista);
  // Re-reads a list for the agent's code (the regions for the current sector).
  void AbreLista(TListaAgente& lista);
  void AbreListas();
  // The sectors of the agent's regions, and the regions of the first.
  void AbreSetores();
  // The agent's customers and block history, for the agent's code.
  void AbreClientes();
  TQuery* Q_Setor = nullptr;
  TDataSource* DS_Setor = nullptr;
  TDBGrid* grdSetor = nullptr;

  // The detail dialogs, made with the form.
  TF_Entidade2_Representante_Detalhe_Regiao* F_Regiao = nullptr;
  TF_Entidade2_Representante_Detalhe_Linha* F_Linha = nullptr;
  TF_Entidade2_Representante_Detalhe_Especie_Cobranca* F_Especie = nullptr;
  TF_Entidade2_Representante_Detalhe_Suplente* F_Suplente = nullptr;
  TF_Entidade2_RepresentanteCateg* F_Categoria = nullptr;
  // The "Clientes" and "Histórico Bloqueio" tabs.
  TRepresentanteClientes* Clientes = nullptr;

  TMestreEntidade* Mestre() const { return master_; }

 private:
  void CriaDados();
  void CriaControles();
  void CriaListas();
  void CriaControlesListas();
  void LigaEventos();
  void qryRepresentanteAfterInsert();
  void qryRepresentanteBeforePost();
  void LeTipoComissao();
  void Habilita();
  void HabilitaLote();
  void MostraGerente();
  void GaranteRegistro();
  bool Editavel() const { return ativa_ && !somente_consulta_; }
  // Runs the lookup and, when a value is chosen, stores it and runs `saida`.
  void Pesquisa(TDBEdit* edit, const std::string& campo, const std::string& sql, int resultado, int padrao,
                void (TF_Entidade2_Representante::*saida)(TComponent*));
  void ExigeRegraAgente(const TRegra& regra);
  void ListaBeforePost(TListaAgente& lista);
  // Runs `operacao` through the list's detail dialog, then re-reads the list.
  void AbreDialogo(TListaAgente& lista, TOperacaoDialogo operacao);
  TDetalheAgente* Dialogo(TDialogoAgente qual);
  // The preamble as an operation of a list asks for it.
  void PreambuloDe(TPreambuloAgente quando);

  TMestreEntidade* master_;
  bool ativa_ = true;
  bool somente_consulta_ = false;
  bool mudando_tipo_ = false;
  bool mostrando_senha_ = false;
};

// Shows the agent of `codigo_representante` read only, without the entity
// master: its party is read for the form's header and copies.
void MostraRepresentanteConsulta(TComponent* owner, double codigo_representante);
