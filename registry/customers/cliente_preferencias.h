// The customer form's "Preferências" page: the customer's commercial and
// fiscal preferences kept in its own row, above the page's nested pages
// (price-table and billing types, billing export file, expedition label and
// file layouts, credit-analysis form, each code with its lookup and its
// description; receiving hours; yes/no options), and two of those nested
// pages: "Dias Fixos de Vencimento" and "Frete". Everything is bound to the
// customer record and written when the customer is saved.
#pragma once

#include <functional>
#include <string>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/field_link.h"
#include "platform/forms/lookup_combo.h"
#include "platform/forms/std_controls.h"
#include "registry/customers/cliente_abas.h"

// The week days of DIAS_SEMANA_PERMITIDOS: the numbers of the chosen days,
// 1 (Sunday) to 7 (Saturday), ascending, separated by commas ("2,5" is
// Monday and Thursday); no day chosen is null, never an empty text.
std::string CodificaDiasSemana(const bool (&dias)[7]);
// The days a stored text chooses; numbers out of 1..7 and other text are
// ignored.
void DecodificaDiasSemana(const std::string& texto, bool (&dias)[7]);

// `rdgDiasSemana`: seven check boxes in one row ("Dom" … "Sab") over one
// text column of a data source, in the encoding above. A user's check puts
// the data set in edit first (refused when it may not change).
class TDBDiasSemana : public TGroupBox {
 public:
  explicit TDBDiasSemana(TComponent* owner);
  ~TDBDiasSemana() override;

  void SetDataSource(TDataSource* source);
  void SetDataField(const std::string& name) { link_.SetFieldName(name); }
  TCheckBox* Dia(int indice) const { return dias_[indice]; }  // 0 = Sunday

 private:
  void ShowField();
  void DiaClicado(int indice);

  TFieldDataLink link_;
  TCheckBox* dias_[7] = {};
  bool mostrando_ = false;
};

// The key filter of the due-days edit: digits, the comma, backspace and
// Enter pass; any other key is dropped (0).
void FiltraTeclaDiasVencimento(char32_t& key);

// The company's sales parameters require every customer's receiving hours.
bool ObrigaHorarioRecebimento();

class TClientePreferencias : public TClienteAba {
 public:
  explicit TClientePreferencias(TF_Entidade2_Cliente* form);

  // The coded fields: edit, lookup button, description.
  TDBEdit* DBETIPOTAB;
  TSpeedButton* b_tipo_tabela;
  TSpeedButton* b_cad_tipo_tabela;  // "Cadastrar Tipo de Tabela"
  TDBEdit* dbeTipoFaturamento;
  TSpeedButton* b_TipoFaturamento;
  TDBEdit* edtArquivoExportarFaturamento;
  TSpeedButton* btnArquivoExportarFaturamento;
  TDBEdit* DBE_LayoutEtiqueta;
  TSpeedButton* Btn_LayoutEtiqueta;
  TDBEdit* DBEditFormaAnaliseCredito;
  TSpeedButton* b_formaAnaliseCredito;
  TDBEdit* DBEdit_LayoutExpedicao;
  TSpeedButton* btn_LayoutExpedicao;
  TcxDBComboBox* cxDBCB_HorarioRecebimento;
  // The yes/no options ("1"/"0").
  TDBCheckBox* DBCheckBox4;  // INCLUIR_TAXA_ADICIONAL
  TDBCheckBox* DBCheckBox5;  // PERMITIR_DESCONTO_ESPECIAL
  TDBCheckBox* DBCheckBox6;  // REGIME_RICMS_DECRETO_49113
  TDBCheckBox* DBCheckBox3;  // INCLUIR_TELEMARKETING
  TDBCheckBox* DBCheckBox9;  // ISENTA_PEPS
  TDBCheckBox* DBCheckBox10; // CONSUMIDOR_FINAL
  TDBCheckBox* DBCheckBoxIsenscaoSubstituicao;
  TDBCheckBox* ckbExigeInfPedidoCompraXML;
  TDBCheckBox* ckbExpedirProdutosVencidos;
  TDBCheckBox* DBCkB_Calcula_Icmsst_Antecipado;
  TDBCheckBox* DBCHK_LiminarExcluirICMS;
  TDBCheckBox* DBCHK_enviaemail;
  TDBCheckBox* cbxImprimePesoPadrao;
  TDBRadioGroup* DBRadioGroup1;                // UTILIZA_PARAMETRO_EXPORTACAO
  TDBRadioGroup* RdG_MotivoAntecipacaoICMSST;  // MOTIVO_ICMSST_ANTECIPADO
  // "Dias Fixos de Vencimento".
  TDBCheckBox* chkDiasFixos;
  TGroupBox* grbDiasFixos;
  TDBRadioGroup* rdgTipoMes;
  TDBEdit* edtDiasPermitidos;
  TDBDiasSemana* rdgDiasSemana;
  // "Frete".
  TDBCheckBox* chkCobrarFreteVenda;
  TQuery* Q_ModalidadeFrete;
  TDataSource* DS_ModalidadeFrete;
  TcxDBLookupComboBox* cmdCombobox;
  // The receiving hours the customers have.
  TQuery* Q_HorarioRecebimento;

  // The form's show steps of this page.
  void Abre(bool somente_leitura);
  // The page became the form's active page.
  void Ativa();

  void b_tipo_tabelaClick();
  void DBETIPOTABExit();
  void b_cad_tipo_tabelaClick();
  void b_TipoFaturamentoClick();
  void dbeTipoFaturamentoExit();
  void btnArquivoExportarFaturamentoClick();
  void edtArquivoExportarFaturamentoExit();
  void Btn_LayoutEtiquetaClick();
  void DBE_LayoutEtiquetaExit();
  void b_formaAnaliseCreditoClick();
  void DBEditFormaAnaliseCreditoExit();
  void btn_LayoutExpedicaoClick();
  void DBEdit_LayoutExpedicaoExit();
  void DBCHK_enviaemailClick();
  void DBCkB_Calcula_Icmsst_AntecipadoClick();
  void chkDiasFixosClick();
  void rdgTipoMesClick();
  void HabilitaLayoutExpedicao(bool flag);
  void HabilitaMotivoIcmsSt(bool flag);
  // Fills the receiving-hour choices: every hour in use, or one empty item.
  void P_HorarioRecebimento();

 private:
  TField* Campo(const char* nome) const;
  // A lookup button: the focus in its edit, then `consulta`; its choice goes
  // into `coluna` (the record into edit first) and the edit's exit step runs.
  // A lookup closed without a choice changes nothing.
  void Pesquisa(TDBEdit* edit, const char* coluna, void (TClientePreferencias::*saida)(),
                const std::function<Variant()>& consulta);
  // The exit step of a code: its description looked up (while the record is
  // edited). A null code leaves the description as it is, or empties it
  // (`vazio_em_branco`, which also stores a missing one as empty text).
  void Descreve(const char* tabela, const char* campo, const char* chave, const char* codigo, const char* descricao,
                bool vazio_em_branco);
  // Enables or disables `c`; a read-only form keeps the lock it was shown with.
  void Habilita(TControl* c, bool habilita);
  // Refuses an exit: its box, the focus back in `edit`, and EAbort.
  [[noreturn]] void RecusaSaida(TDBEdit* edit, const std::string& mensagem);
};
