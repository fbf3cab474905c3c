// The ledger accounts a kind of party keeps beside its record's own account:
// one account per company, edited in place in a grid, and the automatic
// analytic account the database makes under a synthetic account the user
// chooses, where the companies' accounting parameters ask for it. The
// customer and supplier forms share them; they differ only in their tables,
// package and texts (`TContasDoTipo`). What they write waits in the master's
// transaction, each piece a unit of work.
#pragma once

#include <functional>
#include <string>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/forms.h"
#include "platform/forms/grids.h"
#include "platform/rtl/variant.h"

// What differs between the kinds.
struct TContasDoTipo {
  const char* tag;               // the statements' tag
  const char* codigo;            // the kind's code column ("CODIGO_CLIENTE")
  const char* parametro;         // the per-company table ("KORVA_FIS.PARAMETRO_CLIENTE")
  const char* chave_parametro;   // its key ("ID_PARAMETRO_CLIENTE")
  const char* sequencia;         // its key's sequence
  const char* liberadas;         // the accounts released for the kind ("KORVA_FIS.CONTA_CONTABIL_CLIENTE")
  const char* pacote;            // the kind's accounting package ("KORVA_FIS.PKG_PARAMETRO_CLIENTE")
  const char* existe_conta;      // its function: the kind has an account in the company
  const char* insere;            // its procedure making the analytic account
  const char* parametro_codigo;  // the functions' bound name of the kind's code ("p_codigo_cliente")
  const char* criar;             // the parameters' flag ("CRIAR_CONTA_ANALIT_CLIENTE")
  const char* tipo;              // the parameters' classification type ("TIPO_CLASSIFICACAO_CLIENTE")
  const char* registro;          // the kind's table, with the account it is booked under ("KORVA_FIN.CLIENTE")
  const char* nome;              // the kind's name in the messages ("Cliente")
};

// What the form lends its accounts.
struct TDonoContas {
  TForm* form = nullptr;
  // The kind's record: CONTA, CODIGO_CONTA_CONTABIL and DESCRICAO_CONTA.
  TQuery* registro = nullptr;
  std::function<Variant()> codigo;        // the kind's code
  std::function<bool()> grava;            // saves a pending record first; false when it did not
  std::function<bool()> somente_leitura;  // nothing may be changed
};

// The condition of the accounts usable for the kind (alias CC): active, of
// the last level, released for it.
std::string ContasUsaveis(const TContasDoTipo& tipo);

// Tells the user when no usable account exists (in the company; in any
// company for 0). The caller goes on either way.
void VerificaContasDisponiveis(const TContasDoTipo& tipo, double CodigoEmpresa);

// The accounts per company: `Q_ParametroConta` with its checks; the form
// builds the grid and the two buttons and hands them over.
class TContasPorEmpresa {
 public:
  TContasPorEmpresa(const TContasDoTipo& tipo, TDonoContas dono);

  TQuery* Q_ParametroConta = nullptr;
  TDataSource* DS_ParametroConta = nullptr;

  // Binds the grid (editable: company, its name, account, its description)
  // and the buttons "Adiciona" and "Exclui".
  void Liga(TDBGrid* grid, TSpeedButton* adiciona, TSpeedButton* exclui);
  void Abre();
  void Adiciona();
  void Exclui();
  // Leaving the company or the account column of a row being edited.
  void ColExit();
  // F3 on the company or the account of a row being edited: its lookup.
  void KeyDown(WORD& Key);

 private:
  void BeforePost();
  void ConfereEmpresa();
  void ConfereConta();

  const TContasDoTipo& tipo_;
  TDonoContas dono_;
  TDBGrid* grid_ = nullptr;
  TSpeedButton* adiciona_ = nullptr;
  TSpeedButton* exclui_ = nullptr;
  bool inserindo_ = false;  // "Adiciona" started the insert
};

// The automatic analytic account: its panel, the synthetic account's lookup
// and check, and "Confirma".
class TContaAnaliticaAutomatica {
 public:
  // Builds the panel on `parent`, aligned to its top.
  TContaAnaliticaAutomatica(const TContasDoTipo& tipo, TDonoContas dono, TWinControl* parent);

  TPanel* Pnl_ContaAnaliticaAutomatica = nullptr;
  TEdit* Edt_ContaSintetica = nullptr;
  TSpeedButton* SpB_ContaSintetica = nullptr;
  TLabel* Lbl_ContaAnalitica = nullptr;
  TSpeedButton* SpB_ConfirmaContaAnalitica = nullptr;
  // Run after the account was made (the per-company list may have changed).
  std::function<void()> AposCriar;

  // Each time the page becomes the active one: shown when the parameters
  // ask for it, enabled when the kind has no account in the company.
  void Entra();
  void PreparaContaAnaliticaAutomatica();
  bool UtilizaContaAnaliticaAutomatica(double CodigoEmpresa);
  bool ExisteContaContabil(double CodigoEmpresa, const Variant& codigo);
  bool ExisteContaVinculada(double CodigoEmpresa, const Variant& codigo);
  // The synthetic account's type is one the parameters ask for; warns when not.
  bool ValidaTipoContaSintetica(const std::string& TipoClassificacao, double CodigoEmpresa);

  void SpB_ContaSinteticaClick(TComponent* Sender);
  void Edt_ContaSinteticaExit(TComponent* Sender);
  void SpB_ConfirmaContaAnaliticaClick(TComponent* Sender);

 private:
  bool RespostaSim(const std::string& funcao, double CodigoEmpresa, const Variant& codigo);
  void Insere(double ContaSintetica, double CodigoEmpresa, const Variant& codigo);
  void CarregaConta(const Variant& codigo);
  void Habilita(bool habilita);

  const TContasDoTipo& tipo_;
  TDonoContas dono_;
};
