// `TF_Entidade2_Transportadora`: the carrier data of a party
// (KORVA_VEN.TRANSPORTADORA) and the freight it works with: purchase freight
// and its apportionment per company, sales-freight methods per company.
// Opened by the entity master for the carrier kind; the master holds the
// transaction, freight rows are written into it as they are posted.
#pragma once

#include <string>

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/page_controls.h"
#include "registry/agents_carriers/cartao_frete.h"
#include "registry/agents_carriers/regras_transportadora.h"
#include "registry/entities/kind_forms.h"

class TDocumentosTransportadora;
class TSeguroTransportadora;

class TF_Entidade2_Transportadora : public TF_Entidade2_TipoBase {
  friend class TDocumentosTransportadora;
  friend class TSeguroTransportadora;

 public:
  TF_Entidade2_Transportadora(TComponent* owner, TMestreEntidade* master);

  TQuery* QryTransportadora;
  TDataSource* DsqryTransportadora;
  TQuery* Q_Rateio_Frete_Compra;
  TDataSource* DS_Rateio_Frete_Compra;
  TQuery* Q_Transportadora_Frete_Venda;
  TDataSource* DS_Transportadora_Frete_Venda;

  TSpeedButton* B_Grava;
  TSpeedButton* B_Sair;
  TDBEdit* DBEdit_Placa;
  TDBEdit* edtGerente;
  TSpeedButton* btnGerente;
  TPageControl* PageControl1;
  // Purchase freight.
  TDBEdit* DBEdit2;
  TSpeedButton* b_calculo_frete1;
  TDBCheckBox* DBCheckBox1;
  TDBEdit* DBEdit3;
  TDBEdit* DBEdit4;
  TDBEdit* DBEdit5;
  TDBEdit* DBEdit6;
  TDBEdit* DBEdit7;
  TDBGrid* DBGrid1;
  TSpeedButton* b_adiciona_rateio;
  TSpeedButton* b_exclui_rateio;
  // Sales freight.
  TDBGrid* DBGrid2;
  TSpeedButton* b_adiciona;
  TSpeedButton* b_modifica;
  TSpeedButton* b_exclui;
  TLabel* Lbl_StatusGrid2;
  TDBCheckBox* CbDescontarTaxaMonitoramento;
  TDBEdit* edtTaxaMonitoramento;
  TDBRadioGroup* rgFormaDesconto;
  TDBCheckBox* cbComestivel;
  TDBCheckBox* cbNaoComestivel;
  TDBCheckBox* ckbEnviarEmailTransp;
  TDBEdit* edtAutoTextoTransp;
  TSpeedButton* btnAutoTextoTransp;
  // Subcontracting fields the checks before post read.
  TDBCheckBox* cbxSubcontratado;
  TDBRadioGroup* rdgTipoSubcontrato;
  TDBEdit* dbeEmpresaLocalPag;
  TDBEdit* dbeEspecieTituloPag;
  TDBEdit* dbeContaContabilPag;
  // The freight card ("Cartão"), shown for "CIOT Automático".
  TGroupBox* gbCartao;
  TDBEdit* dbeBanco;
  TDBEdit* DBEdit10;  // NUMERO_CARTAO
  TDBEdit* DBEdit12;  // NUMERO_CONTROLE
  TSpeedButton* SpeedButton2;  // "Consultar"
  TSpeedButton* SpeedButton3;  // "Incluir Cartão"
  TDBEdit* EDTPortador_Nome;
  TDBEdit* EDTPortador_RG;
  TDBEdit* EDTPortador_CPF;
  // The transport-document tabs, and the insurance and CND pages.
  TDocumentosTransportadora* Documentos = nullptr;
  TSeguroTransportadora* Seguros = nullptr;

  // The carrier kind's show: a company without its KORVA_FIS.EMPRESA row
  // cannot open the form (the message says so).
  static bool Mostra(TComponent* owner, TMestreEntidade* master, TTipo tipo);

  bool GravaTransportadora();
  void FormShow(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void B_GravaClick(TComponent* Sender);
  void PageControl1Change(TComponent* Sender);
  void edtGerenteExit(TComponent* Sender);
  void DBCheckBox1Click(TComponent* Sender);
  void CbDescontarTaxaMonitoramentoClick(TComponent* Sender);
  void controlaCheckEnvEmail();
  void edtAutoTextoTranspExit(TComponent* Sender);
  void b_adiciona_rateioClick(TComponent* Sender);
  void b_exclui_rateioClick(TComponent* Sender);
  void b_adicionaClick(TComponent* Sender);
  void b_modificaClick(TComponent* Sender);
  void b_excluiClick(TComponent* Sender);
  void DBGrid2KeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);
  void SpeedButton2Click(TComponent* Sender);
  void SpeedButton3Click(TComponent* Sender);
  // The card group visible exactly for the subcontracting type "CIOT Automático".
  void AtualizaCartao();

 private:
  void CriaDados();
  void CriaControles();
  void CriaFreteCompra(TWinControl* aba);
  void CriaFreteVenda(TWinControl* aba);
  void CriaCartao(TWinControl* pai);
  // The card calls, with the log on a connection of their own when one opens.
  TCartaoFrete Cartao();
  void QryTransportadoraAfterInsert();
  void QryTransportadoraBeforePost();
  void Q_Rateio_Frete_CompraAfterInsert();
  void Q_Rateio_Frete_CompraBeforePost();
  void Q_Transportadora_Frete_VendaAfterInsert();
  void Q_Transportadora_Frete_VendaBeforePost();
  // Saves a carrier row still being inserted, so a freight row points to it.
  void GravaAntesDoFrete();
  // Posts the freight rows still being edited; false when one was refused.
  bool GravaFretesPendentes();
  void AtualizaBotaoGrava();
  bool Editando() const;
  void GaranteEdicao();
  // Looks `codigo` up with `sql` (one parameter :CODIGO).
  TBusca Busca(const std::string& sql, const Variant& codigo, std::string* descricao = nullptr);
  void Descreve(const char* campo_codigo, const char* campo_descricao, const std::string& sql);
  void Pesquisa(TDBEdit* edit, const std::string& sql, const char* campo);

  TMestreEntidade* master_;
  bool ativa_ = true;
  TDatabase* Database_Cartao = nullptr;
};
