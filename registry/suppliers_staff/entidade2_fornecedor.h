// `TF_Entidade2_Fornecedor`: the supplier kind form. It edits the party's row
// of KORVA_MAT.FORNECEDOR (purchasing, payment and PIX data, receiving
// settings, fiscal data, performance indices, the ledger account and
// standard text), with the defaults of a new supplier, the checks before post
// and the save `GravaFornecedor`, and lists the supplier's families and
// groups, materials, accounts per company and per category, purchase-blocking
// history, occurrences, warehouses and bank accounts. Opened by the entity
// master for the supplier kind; everything it writes waits in the master's
// transaction, its save is a unit of work.
#pragma once

#include <memory>
#include <string>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/edit_controls.h"
#include "platform/forms/grid_selection.h"
#include "platform/forms/grids.h"
#include "platform/forms/page_controls.h"
#include "registry/entities/contas_entidade.h"
#include "registry/entities/kind_form_base.h"
#include "registry/entities/mestre_entidade.h"

// The supplier's tables and texts of the accounts per company and of the
// automatic analytic account.
const TContasDoTipo& ContasFornecedor();

class TF_Entidade2_Fornecedor : public TF_Entidade2_FormularioTipo {
 public:
  TF_Entidade2_Fornecedor(TComponent* owner, TMestreEntidade* master);

  // The supplier record.
  TQuery* qryFornecedor = nullptr;
  TDataSource* dsFornecedor = nullptr;
  // The lists of the supplier (read here; see the tabs).
  TQuery* qryGrupoFornecedor = nullptr;
  TQuery* qryFornecimento = nullptr;
  TQuery* qryContaCategoria = nullptr;
  TQuery* qryBloqueio = nullptr;
  TQuery* Q_Ocorrencia = nullptr;
  TQuery* qryArmazem = nullptr;
  TQuery* Q_ContaCorrenteEntidade = nullptr;
  TDataSource* dsOcorrencia = nullptr;
  TDataSource* DsContaCorrenteEntidade = nullptr;

  TSpeedButton* b_bloquear = nullptr;
  TTabSheet* tsInformacoes = nullptr;
  TTabSheet* tbsRecebimento = nullptr;
  TTabSheet* TabFiscal = nullptr;
  TTabSheet* tsDesenpenho = nullptr;
  TTabSheet* tsFornecimento = nullptr;
  TTabSheet* tsContabilidade = nullptr;
  TTabSheet* tsHistBloqueio = nullptr;
  TTabSheet* tsOcorrencia = nullptr;
  TTabSheet* tsArmazem = nullptr;
  TTabSheet* TabSheet1 = nullptr;

  // "Informações".
  TDBEdit* dbeBanco = nullptr;
  TSpeedButton* sbPesquisaBanco = nullptr;
  TDBEdit* dbeAgencia = nullptr;
  TDBEdit* dbeContaCorrente = nullptr;
  TDBRadioGroup* rdgFormaLancamento = nullptr;
  TDBRadioGroup* rdgTipoChavePix = nullptr;
  TDBMemo* memChavePix = nullptr;
  TDBEdit* DBEdit26 = nullptr;  // ID_LAYOUT_ORDEM_COMPRA
  TSpeedButton* b_layout = nullptr;
  TDBEdit* DBEdit31 = nullptr;  // CODIGO_TIPO_FORNECEDOR
  TSpeedButton* b_Tipo = nullptr;
  TPanel* pnlPessoaFisica = nullptr;
  TGroupBox* gbSefip = nullptr;
  TDBRadioGroup* cxDBRadioGroup7 = nullptr;  // TIPO_FORNECEDOR
  // "Recebimento".
  TDBComboBox* DBLkCB_Orgao_Sanitario = nullptr;
  TDBEdit* DBEditCodigoInspecao = nullptr;
  TComboBox* DBLkpCb_FormaRecepProdMat = nullptr;
  TDBEdit* DBE_RecModeloArquivoFornecedor = nullptr;
  TDBEdit* DBE_RecModeloEtiquetaFornecedor = nullptr;
  // "Contabilidade".
  TDBEdit* dbeContaContabil = nullptr;
  TSpeedButton* sbPesquisaContaContabil = nullptr;
  TDBEdit* DBEdit3 = nullptr;  // CODIGO_HISTORICO
  TSpeedButton* PesquisaHistorico = nullptr;
  // "Contabilidade": the accounts per company and the automatic analytic account.
  std::unique_ptr<TContasPorEmpresa> porEmpresa;
  std::unique_ptr<TContaAnaliticaAutomatica> analitica;
  TDBGrid* DBGrid3 = nullptr;
  TSpeedButton* sbAdicionaParametroConta = nullptr;
  TSpeedButton* sbExcluiParametroConta = nullptr;
  // "Fornecimento": the grids and their buttons.
  TDBGrid* dbgGrupoFornecedor = nullptr;
  TDBGridSelecao* DBGrid5 = nullptr;
  TSpeedButton* sbInsGrupoFornecedor = nullptr;
  TSpeedButton* sbEditGrupoFornecedor = nullptr;
  TSpeedButton* sbDelGrupoFornecedor = nullptr;
  TSpeedButton* sbAdicionaTodosGrupoFornecedor = nullptr;
  TSpeedButton* sbInsMaterialFornecedor = nullptr;
  TSpeedButton* sbEditMaterialFornecedor = nullptr;
  TSpeedButton* sbDelMaterialFornecedor = nullptr;
  // "Pesquisa": the column searched and the text typed, over each list.
  TComboBox* cbPesqFornecimento = nullptr;
  TEdit* edtPesqFornecimento = nullptr;
  TComboBox* cbPesqMatFornecimento = nullptr;
  TEdit* edtPesqMatFornecimento = nullptr;
  // The material dialog opens to change a row (true) or to add one.
  bool modifica = false;
  // "Contabilidade", per category of incoming invoice.
  TDBGrid* dbeContabilidade = nullptr;
  TSpeedButton* sbAdicionaContaCategoria = nullptr;
  TSpeedButton* sbModificaContaCategoria = nullptr;
  TSpeedButton* sbExcluiContaCategoria = nullptr;
  // "Ocorrência" and "Contas Bancárias": the lists with their dialogs' buttons.
  TDBGrid* DBGrid1 = nullptr;
  TSpeedButton* sbAdicionaOcorrencia = nullptr;
  TSpeedButton* sbModificaOcorrencia = nullptr;
  TSpeedButton* sbExcluiOcorrencia = nullptr;
  TDBGrid* DBGrid4 = nullptr;
  TSpeedButton* sbAdicionaConta = nullptr;
  TSpeedButton* sbModificaConta = nullptr;
  TSpeedButton* sbExcluiConta = nullptr;
  // "Armazém": the list with its dialog's buttons.
  TDataSource* dsArmazem = nullptr;
  TDBGrid* DBGrid2 = nullptr;
  TSpeedButton* sbAdicionaArmazem = nullptr;
  TSpeedButton* sbModificaArmazem = nullptr;
  TSpeedButton* sbExcluiArmazem = nullptr;

  // The save; true when saved, raises otherwise (EAbort after a check's
  // message).
  bool GravaFornecedor();
  // The supplier's code (null before the first save).
  Variant CodigoFornecedor() const;
  // Re-reads the supplier's lists for its code.
  void AbreListas();
  // Before an operation that needs the supplier's code: a party without a
  // supplier row gets one, an edited record is saved; false when the save
  // did not complete.
  bool Preambulo();
  // Whether the supplier's purchases are blocked (its latest entry is "B").
  bool CompraBloqueada() const;

  void FormShow(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void B_GravaClick(TComponent* Sender);
  void b_bloquearClick(TComponent* Sender);
  // Adds every material of the current family and group the supplier does
  // not supply yet, all or none.
  void sbInsMaterialFornecedorClick(TComponent* Sender);
  // Re-reads the materials of the current family and group.
  void AbreMateriais();
  // Called back by the dialogs after a save: the list read again and placed
  // on the saved row (the last row when it is not there).
  void AtualizaGridFamiliaGrupo(int CFornec, int CFamilia, int CGrupo);
  void AtualizaGridMaterial(int CFornec, int CMaterial);
  void AtualizaGridContabilidade(int CFornec);
  // The family and group buttons.
  void sbInsGrupoFornecedorClick(TComponent* Sender);
  void sbEditGrupoFornecedorClick(TComponent* Sender);
  void sbDelGrupoFornecedorClick(TComponent* Sender);
  void sbAdicionaTodosGrupoFornecedorClick(TComponent* Sender);
  void sbEditMaterialFornecedorClick(TComponent* Sender);
  // Deletes the selected materials from the supplier.
  void sbDelMaterialFornecedorClick(TComponent* Sender);
  // Each change of the text moves to the first row whose chosen column
  // begins with it.
  void edtPesqFornecimentoChange(TComponent* Sender);
  void edtPesqMatFornecimentoChange(TComponent* Sender);
  // The category accounts' buttons.
  void sbAdicionaContaCategoriaClick(TComponent* Sender);
  void sbModificaContaCategoriaClick(TComponent* Sender);
  void sbExcluiContaCategoriaClick(TComponent* Sender);
  void dbeBancoExit(TComponent* Sender);
  void DBEdit26Exit(TComponent* Sender);
  void DBEdit31Exit(TComponent* Sender);
  void dbeContaContabilExit(TComponent* Sender);
  void DBEdit3Exit(TComponent* Sender);
  void memChavePixExit(TComponent* Sender);
  void rdgTipoChavePixClick(TComponent* Sender);
  void cxDBRadioGroup7Click(TComponent* Sender);
  void DBLkpCb_FormaRecepProdMatChange(TComponent* Sender);
  void DBE_RecModeloArquivoExit(TComponent* Sender);
  void DBE_RecModeloEtiquetaExit(TComponent* Sender);
  void sbPesquisaBancoClick(TComponent* Sender);
  void b_layoutClick(TComponent* Sender);
  void b_TipoClick(TComponent* Sender);
  void sbPesquisaContaContabilClick(TComponent* Sender);
  void PesquisaHistoricoClick(TComponent* Sender);
  void dsFornecedorDataChange(TDataSource* Sender, TField* Field);
  void PageControl1Change(TComponent* Sender);

 private:
  void CriaDados();
  void CriaListas();
  void CriaControles();
  void CriaControlesListas();
  void CriaContabilidade();
  void CriaSatelites();
  void CriaControlesSatelites();
  void Q_OcorrenciaAfterInsert();
  void qryArmazemAfterInsert();
  // The buttons of the supply tab follow its two lists.
  void HabilitaFornecimento();
  // Opens a material dialog for the current family and group.
  void DialogoMaterial(double CMaterial, bool Insere);
  void Q_ContaCorrenteEntidadeAfterInsert();
  void Q_ContaCorrenteEntidadeBeforePost();
  // Opens the dialog `Dialogo` over `fonte` for `operacao` on `q`, after the
  // supplier's preamble; the list is read again afterwards.
  template <class Dialogo, class Operacao>
  void Satelite(TDataSource* fonte, TQuery* q, Operacao operacao);
  // Saves a pending record (a party without a supplier row gets one) before
  // a tab's action that needs its code; false when it did not save.
  bool GravaAntes();
  void LigaEventos();
  void qryFornecedorAfterInsert();
  void qryFornecedorBeforePost();
  // The checks of a post, in their order.
  void VerificaModelosRecepcao();
  void VerificaContaContabil();
  void VerificaTipoFornecedor();
  void VerificaOrgaoSanitario();
  void VerificaFormaPagamento();
  // The check of the PIX key's pattern as the memo is left.
  void VerificaPadraoChavePix();
  // The models kept by the receiving rule.
  void AjustaModelosRecepcao();
  void HabilitaInspecaoSanitaria();
  void GaranteRegistro();
  void Habilita();
  // The blocking button's caption as the latest entry says.
  void MostraBloqueio();
  void Pesquisa(TDBEdit* edit, const std::string& campo, const std::string& sql, int resultado,
                void (TF_Entidade2_Fornecedor::*saida)(TComponent*));

  bool carregando_ = false;  // the record's values going onto the controls
  std::string tipo_chave_;   // the PIX key type as loaded or last chosen
  std::string MASK_CNPJ;
};
