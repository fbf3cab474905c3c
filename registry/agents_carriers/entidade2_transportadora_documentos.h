// The carrier form's transport-document tabs: the electronic waybill (CT-e:
// series, out-of-state series, PIS/COFINS, RNTRC, the series per company and
// their dialog), the electronic cargo manifest (MDF-e: emitter and
// transporter type, order category, the MDF-e series per company) and the
// trip-monitoring flag. The series rows (KORVA_VEN.TRANSPORTADORA_CTE) are
// written inside the master's transaction.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "core/forms/detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/menus.h"
#include "platform/forms/page_controls.h"
#include "registry/agents_carriers/regras_transportadora.h"

class TF_Entidade2_Transportadora;

// The PIS/COFINS situation `codigo`: none typed, found (its operation in
// `operacao`) or not found.
TBusca LeSituacaoPisCofins(const Variant& codigo, std::string* operacao);

// An item of a grid's popup: it runs its button while the button is enabled.
struct TItemGrade {
  const char* nome;
  const char* legenda;
  TSpeedButton* botao;
  TShortCut atalho = scNone;
};
// The popup `nome` of `grade` with `itens`; `criados` (when given) receives
// the items in their order.
TPopupMenu* MenuDaGrade(TComponent* owner, TDBGrid* grade, const char* nome, std::initializer_list<TItemGrade> itens,
                        TMenuItem** criados = nullptr);

// A list with its buttons: a panel of buttons (name, caption) across the top
// of `pai`, the read-only grid over `fonte` filling the rest.
struct TListaComBotoes {
  TPanel* painel;
  std::vector<TSpeedButton*> botoes;
  TDBGrid* grade;
};
TListaComBotoes CriaListaComBotoes(TComponent* owner, TWinControl* pai, const char* painel,
                                   std::initializer_list<std::pair<const char*, const char*>> botoes,
                                   const char* grade, TDataSource* fonte);

// The lookup of a code edit: focuses `edit` and opens the lookup over `sql`
// (result column 1); a value chosen goes into the edit's field, its row put
// in edit, and the edit's exit runs.
void PesquisaNoCampo(TDBEdit* edit, const std::string& sql, int padrao, int operador);

// "Detalhes Configuração por Empresa": the CT-e series of one company.
class TF_Entidade2_Transportadora_Serie : public TF_DetailGrid5 {
 public:
  TF_Entidade2_Transportadora_Serie(TComponent* owner, TF_Entidade2_Transportadora* transportadora,
                                    TDataSource* fonte);

  TDBEdit* edtNomeEmpresa;
  TSpeedButton* SpeedButton3;
  TDBEdit* edtSerie;
  TDBEdit* edtSerieForaEstado;
  TDBEdit* edtMDFE;

  void FormShow(TComponent* Sender) override;
  void SpeedButton3Click(TComponent* Sender);
  void edtNomeEmpresaExit(TComponent* Sender);
  void edtMDFEExit(TComponent* Sender);

 private:
  TF_Entidade2_Transportadora* transportadora_;
  TDataSource* fonte_;
};

// The three tabs, owned by the carrier form; their controls are the form's.
class TDocumentosTransportadora : public TComponent {
 public:
  TDocumentosTransportadora(TF_Entidade2_Transportadora* form, TTabSheet* cte, TTabSheet* mdfe,
                            TTabSheet* monitoramento);

  bool AcionaEventoChkBox = false;
  bool AcionaEventoCbxManifesto = false;

  TQuery* qryTransportadora_Serie;
  TDataSource* dsQryTransportadora_Serie;
  TQuery* Q_SerieEmpresa;
  TDataSource* DS_SerieEmpresa;
  TQuery* qryTipoEmitente;
  TDataSource* dsTipoEmitente;
  TQuery* Q_tipoTransportador;
  TDataSource* DS_tipoTransportador;
  TF_Entidade2_Transportadora_Serie* F_Entidade2_Transportadora_Serie;

  // CT-e, sub-tab "Geral".
  TPageControl* pgConhecimento;  // "Geral", then the insurance and CND pages
  TCheckBox* chkGerarConhecimentoTransporte;
  TDBEdit* edtSerie;
  TCheckBox* ckbUtilizaSerieForaDoEstado;
  TDBEdit* edtSerieForaEstado;
  TDBEdit* edtSituacaoTributariaPisCofins;
  TSpeedButton* btnPesquisaSituacaoTributariaPisCofins;
  TDBEdit* edtAliquotaPis;
  TDBEdit* edtAliquotaCofins;
  TDBEdit* edtRTNRC;
  // CT-e, sub-tab "Configuração por Empresa".
  TPanel* pnlBotoesConfEmpresa;
  TSpeedButton* btnIncluirconfempresa;
  TSpeedButton* btnAlterarconfempresa;
  TSpeedButton* btnExcluirconfempresa;
  TDBGrid* cxgConfigEmpresa;
  TPopupMenu* popConfEmpresa;
  // MDF-e.
  TCheckBox* cbxGerarManifesto;
  TDBEdit* edtRntrcManifesto;
  TDBLookupComboBox* cbxTipoEmitente;
  TDBLookupComboBox* dbTpTrnsp;
  TDBEdit* edtCategoriaPedido;
  TSpeedButton* btnCategoriaPedido;
  TDBCheckBox* cbxMDFeAutomatico;
  TSpeedButton* B_IncluiSerieEmpresa;
  TSpeedButton* B_ExcluiSerieEmpresa;
  TDBGrid* cxGridSerieEmpresa;
  TPopupMenu* popSerieEmpresa;

  // The form's show: the grids of the carrier, the check boxes from the row.
  void Mostra();
  // Entering the CT-e or MDF-e tab applies its check box's rule.
  void EntraNaPagina(const std::string& pagina);
  // Posts a pending carrier edit (its checks run) and puts the row back in edit.
  void GravaEReedita();
  // Writes the MDF-e series still pending (before the carrier is saved).
  void AplicaSerieEmpresa();
  // The PIS/COFINS situation of the row, found and of exit.
  bool ValidaSituacaoTributariaPisCofins();

  void chkGerarConhecimentoTransporteClick(TComponent* Sender);
  void ckbUtilizaSerieForaDoEstadoClick(TComponent* Sender);
  void btnPesquisaSituacaoTributariaPisCofinsClick(TComponent* Sender);
  void edtSituacaoTributariaPisCofinsExit(TComponent* Sender);
  void btnIncluirconfempresaClick(TComponent* Sender);
  void btnAlterarconfempresaClick(TComponent* Sender);
  void btnExcluirconfempresaClick(TComponent* Sender);
  void cxgConfigEmpresaExit(TComponent* Sender);
  void cbxGerarManifestoClick(TComponent* Sender);
  void cbxTipoEmitenteCloseUp(TComponent* Sender);
  void btnCategoriaPedidoClick(TComponent* Sender);
  void edtCategoriaPedidoExit(TComponent* Sender);
  void B_IncluiSerieEmpresaClick(TComponent* Sender);
  void B_ExcluiSerieEmpresaClick(TComponent* Sender);
  void cxGridSerieEmpresaExit(TComponent* Sender);
  void HabilitaExclusaoSerieEmpresa();

 private:
  void CriaDados();
  void CriaConhecimento(TTabSheet* aba);
  void CriaManifesto(TTabSheet* aba);
  void qryTransportadora_SerieBeforePost();
  void AbreSerieEmpresa();
  void AbreSeries();
  Variant Chave() const;
  TField* Campo(const char* nome) const;

  TF_Entidade2_Transportadora* t_;
};
