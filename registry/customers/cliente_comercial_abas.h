// The customer form's commercial pages, each built into its tab sheet by
// its own file:
// - "Informações Comerciais" (cliente_info_comerciais.cpp): the customer's
//   classification, each code with its lookup, and the sales channel that
//   follows from the type and the service type;
// - "CND" (cliente_cnd.cpp): the debt-clearance certificates, edited in
//   their dialog, whose saves wait for the entity master;
// - "Suframa" (cliente_suframa.cpp): the PIS/COFINS benefit;
// - "Rede" (cliente_rede.cpp): the head office and its branches;
// - "ECF" (cliente_ecf.cpp): the point-of-sale discount and export;
// - "Bloqueios" (cliente_bloqueios.cpp): the block history, read only.
// The classification and options are columns of the customer record, saved
// with it; the record's query reads their descriptions with
// `ColunasInfoComerciais`.
#pragma once

#include <functional>
#include <string>

#include "core/forms/refusal.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/std_controls.h"
#include "registry/customers/cliente_abas.h"

class TF_Entidade2_Cliente_CND;

// The descriptions the customer record shows beside its commercial codes, as
// columns of its SELECT (the record's tables are CL, the customer, and TC,
// its type).
std::string ColunasInfoComerciais();

// A certificate row needs its number, its protocol and a validity after
// 30/12/1899 (`validade` as a date number; empty: null).
TRegra RegraCND(const std::string& numero, const std::string& protocolo, const Variant& validade);

// With the company asking for the classification (`obrigatorio`): the
// record's floor area, staff, level and tray option must be an item of its
// service type (`item_confere`), and its type and service type must give a
// sales channel.
TRegra RegraInfoComerciais(bool obrigatorio, bool item_confere, double id_canal_vendas);

// "Informações Comerciais".
class TClienteInfoComerciais : public TClienteAba {
 public:
  explicit TClienteInfoComerciais(TF_Entidade2_Cliente* form);

  TDBEdit* edtTipoCliente;
  TSpeedButton* btnTipoCliente;
  TDBEdit* edtTamanho;
  TSpeedButton* btnTamanho;
  TDBEdit* edtTipoAtendimento;
  TSpeedButton* btnTipoAtendimento;
  TDBEdit* edtMetragem;
  TSpeedButton* btnMetragem;
  TDBEdit* edtFuncionarios;
  TSpeedButton* btnFuncionarios;
  TDBEdit* edtPublico;
  TSpeedButton* btnPublico;
  TDBEdit* edtNivel;
  TSpeedButton* btnNivel;
  TDBRadioGroup* rdgBandejados;

  // The codes as shown, for the change tests of the exits.
  double vIdTipoAtendimentoOld = 0;
  double vCodigoTipoClienteOld = 0;
  double V_SequencialTipoCliente_OLD = 0;
  // The customer's type gives it the type's standard price table.
  bool V_UtilizaTabelaPrecoPadrao = false;

  // Keeps the codes as shown.
  void Abre(bool somente_leitura);

  // Each exit fills its description (and what follows from it); an
  // unregistered code is told, the focus stays and EAbort is raised.
  void edtTipoClienteExit();
  void edtTamanhoExit();
  void edtTipoAtendimentoExit();
  void edtMetragemExit();
  void edtFuncionariosExit();
  void edtPublicoExit();
  void edtNivelExit();
  // The lookups: the chosen code goes into the record and its exit runs.
  void btnTipoClienteClick(TComponent* Sender);
  void btnTamanhoClick(TComponent* Sender);
  void btnTipoAtendimentoClick(TComponent* Sender);
  void btnMetragemClick(TComponent* Sender);
  void btnFuncionariosClick(TComponent* Sender);
  void btnPublicoClick(TComponent* Sender);
  void btnNivelClick(TComponent* Sender);

  // The save's check of the classification (RegraInfoComerciais).
  void ConfereGravacao();

  // Replaces the customer's price tables by those of its type (inside the
  // master's transaction) and shows the new list.
  void AtualizaTabelaPrecoTipoCliente(double CodigoCliente, double SequencialTipoCliente);

 private:
  TField* Campo(const char* nome) const;
  void GaranteEdicao();
  // The sales channel of the record's type and service type (cleared when none).
  void BuscaCanalVendas();
  // The lookup of `tabela` (ordered by its code `chave`): the code chosen
  // goes into `coluna`, then `saida` runs.
  void Pesquisa(TDBEdit* edit, const std::string& sql, const char* coluna, void (TClienteInfoComerciais::*saida)());
  // A service type is required first; false after the warning.
  bool ExigeTipoAtendimento();
  // The warning of an unregistered code; EAbort keeps the focus in the edit left.
  [[noreturn]] void Recusa(const std::string& mensagem);
  // An exit: an empty code clears `descricao` (and the code when
  // `limpa_codigo`); otherwise `busca` gives the description, or null for
  // an unregistered code (told with `recusa`).
  void Descreve(const char* codigo, const char* descricao, bool limpa_codigo, const std::function<Variant()>& busca,
                const char* recusa);
};

// "CND".
class TClienteCND : public TClienteAba {
 public:
  explicit TClienteCND(TF_Entidade2_Cliente* form);

  TQuery* qryCND;
  TDataSource* dsCND;
  TDBGrid* cxGridCND;
  TSpeedButton* btnIncluirCND;
  TSpeedButton* btnAlterarCND;
  TSpeedButton* btnExcluiCND;
  TF_Entidade2_Cliente_CND* F_Entidade2_Cliente_CND;

  void Abre(bool somente_leitura);
  void btnIncluirCNDClick(TComponent* Sender);
  void btnAlterarCNDClick(TComponent* Sender);
  void btnExcluiCNDClick(TComponent* Sender);

 private:
  void Reabre();
  void dsCNDDataChange();
  void qryCNDAfterInsert();
  void qryCNDBeforePost();
};

// "Suframa".
class TClienteSuframa : public TClienteAba {
 public:
  explicit TClienteSuframa(TF_Entidade2_Cliente* form);

  TDBNumEdit* DBNumEdit1;  // PIS
  TDBNumEdit* DBNumEdit2;  // COFINS
  TDBCheckBox* DBCheckBox7;
  TDBCheckBox* DBCheckBox8;

  void Abre(bool somente_leitura);
  // Either box, on the page "Suframa": without a benefit the rates are
  // emptied and shut.
  void DBCheckBox7Click(TComponent* Sender);
};

// "Rede".
class TClienteRede : public TClienteAba {
 public:
  explicit TClienteRede(TF_Entidade2_Cliente* form);

  TQuery* qryMatriz;
  TDataSource* dsMatriz;
  TQuery* qryFilial;
  TDataSource* dsFilial;
  TDBText* dbtMatrizNome;
  TDBText* dbtMatrizCNPJ;
  TDBGrid* dbgRede;

  // The first column is titled as the document (`Label5`).
  void Abre(bool somente_leitura);
  // The head office of the record's CGC_MATRIZ and its branches.
  void AtualizaRede();
};

// "ECF".
class TClienteECF : public TClienteAba {
 public:
  explicit TClienteECF(TF_Entidade2_Cliente* form);

  TGroupBox* gbECF;
  TDBNumEdit* edtDescontoVendaECF;
  TDBCheckBox* cbExportarParaModuloPDV;

  // Shown only when the company runs the point-of-sale module.
  void Abre(bool somente_leitura);
  // The discount open (window colour) or shut (button face, 0 in edit).
  void habilitaDesabilitaECF(bool habilitar);
  // Unticking the export: refused for a customer already integrated (after
  // its warning); otherwise its pending export entries are cancelled.
  bool permiteDesabilitarECF();
  // The save's check: a customer whose export was turned off since it was
  // read is taken out of the point of sale, or the save is refused.
  bool PermiteGravar();
  void cbExportarParaModuloPDVClick(TComponent* Sender);

 private:
  bool RetiraDoPDV();
};

// "Bloqueios".
class TClienteBloqueios : public TClienteAba {
 public:
  explicit TClienteBloqueios(TF_Entidade2_Cliente* form);

  TQuery* Q_Bloqueio;
  TDataSource* DS_Bloqueio;
  TDBGrid* DBGrid3;

  void Abre(bool somente_leitura);
};
