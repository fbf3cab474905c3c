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
#include "platform/forms/lookup_combo.h"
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
  // Subcontracting payment and card data (entidade2_transportadora_subcontratacao.cpp).
  TQuery* Q_ConfigKorva;
  TPageControl* PageControlFrete;
  TPageControl* PageControl2;  // the card group's "Dados do Cartão" and "Portador"
  TSpeedButton* btnPesquisaEmpresaLocalPag;
  TSpeedButton* btnPesquisaEspecieTituloPag;
  TSpeedButton* btnPesquisaContaContabilPag;
  TSpeedButton* btnPesquisaBanco;
  // Not bound: they take their keys from the row when it opens and give them
  // back before it is posted.
  TcxLookupComboBox* cbxTipoCartao;        // TIPO_CARTAO
  TcxLookupComboBox* cbxOperadoraCelular;  // OPERADORA_CELULAR
  TcxLookupComboBox* cbxTipoPropriedade;   // TIPO_PROPRIEDADE
  TcxDBDateEdit* edtResideDesde;
  TcxDBDateEdit* edtPortadorDataNascimento;
  void cbxSubcontratadoClick(TComponent* Sender);
  void rdgTipoSubcontratoClick(TComponent* Sender);
  void PageControlFreteChanging(TComponent* Sender, bool& AllowChange);
  void PageControl2Changing(TComponent* Sender, bool& AllowChange);
  void btnPesquisaEmpresaLocalPagClick(TComponent* Sender);
  void dbeEmpresaLocalPagExit(TComponent* Sender);
  void dbeEmpresaLocalPagKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);
  void btnPesquisaEspecieTituloPagClick(TComponent* Sender);
  void dbeEspecieTituloPagExit(TComponent* Sender);
  void dbeEspecieTituloPagKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);
  void btnPesquisaContaContabilPagClick(TComponent* Sender);
  void dbeContaContabilPagExit(TComponent* Sender);
  void dbeContaContabilPagKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);
  void btnPesquisaBancoClick(TComponent* Sender);
  void dbeBancoExit(TComponent* Sender);
  void dbeBancoKeyDown(TComponent* Sender, WORD& Key, TShiftState Shift);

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
  void CriaSubcontratacao(TWinControl* aba);
  bool ValidaTipoSubcontratacao(int Indice);
  void SugereTituloSubcontratacao();
  // The subcontracting rules and the card's keys as the row shows.
  void MostraSubcontratacao();
  // The card's combo boxes back into the row, before it is posted.
  void GravaCombosCartao();
  // A payment field's search (while its button is enabled): the chosen code
  // goes to the row and the field's exit rule runs.
  void PesquisaPagamento(TSpeedButton* botao, TDBEdit* edit, const char* campo, const std::string& sql);
  // A payment field's code: its description, or the message when it names no
  // row (from code: the focus to `edit`; leaving an edit: it keeps the focus).
  void ConfereCodigoPagamento(TComponent* Sender, TDBEdit* edit, const char* campo, const char* campo_descricao,
                              const std::string& sql, const char* mensagem);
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
  // The subcontracting rules answer the user once the form shows.
  bool regras_subcontratacao_ = false;
};
