// `TF_Entidade2_Cliente`: the customer data of a party (KORVA_FIN.CLIENTE),
// opened by the entity master for the customer kind. Its record's defaults
// and checks, the save that writes the record and the customer kind of the
// party, and the close with the owner and sales-agent requirement.
#pragma once

#include <memory>
#include <string>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"
#include "registry/entities/kind_forms.h"

class TClienteAbas;
class TClienteLocaisEntrega;
class TAbaDadosPessoais;
class TAbaEnderecos;

class TF_Entidade2_Cliente : public TF_Entidade2_TipoBase {
 public:
  TF_Entidade2_Cliente(TComponent* owner, TMestreEntidade* master);
  ~TF_Entidade2_Cliente() override;

  TQuery* qryCliente;
  TDataSource* dsCliente;
  TSpeedButton* B_Grava;
  TSpeedButton* B_Sair;
  TPageControl* PageControl1;
  TTabSheet* tsDadosPessoais;
  TTabSheet* tsEnderecoCobranca;
  TTabSheet* tabObservacoes;
  TTabSheet* tsPreferencias;
  TPageControl* PgCtrl_Preferencias;  // the nested pages of "Preferências"
  TLabel* Label5;  // the document's caption
  TDBEdit* dbeCGC;
  TDBEdit* DBESITUACAO;
  TDBEdit* dbeRegiaoVenda;
  TDBEdit* DBEdit20;  // registration type code
  TDBEdit* dbeCEP;    // billing postal code
  TDBMemo* dbmObservacao;
  // Family/group, dependants, information and occurrences (cliente_abas.h).
  TClienteAbas* abas = nullptr;
  // The pages built by their own files.
  std::unique_ptr<TAbaDadosPessoais> abaDadosPessoais;
  std::unique_ptr<TAbaEnderecos> abaEnderecos;

  std::string MASK_CNPJ, MASK_CPF;
  bool inserindoNovo = false;

  // The pages' lists and dialogs.
  TClienteLocaisEntrega* locaisEntrega = nullptr;

  // Writes the record and the party's customer kind, and with `insere_limite`
  // the request of the limit typed, all as one unit; false (nothing kept)
  // when the billing postal code is unknown. A refused check raises EAbort.
  bool GravaCliente(bool insere_limite = false);
  // The initial credit-limit request of the customer of `AQuery`, for its
  // adjusted limit.
  void InsereLimiteCredito(TQuery* AQuery);
  // The limit typed differs from the one shown (found by the save).
  bool SolicitouAlteracaoCredito() const { return FSolicitouAlteracaoCredito; }
  void SetSolicitouAlteracaoCredito(bool Value) { FSolicitouAlteracaoCredito = Value; }
  // The text of the limit edit when the form was shown.
  const std::string& GuardaValorCredito() const { return FGuardaValorCredito; }
  void SetGuardaValorCredito(const std::string& Value) { FGuardaValorCredito = Value; }
  void FormShow(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void B_GravaClick(TComponent* Sender);
  void B_SairClick(TComponent* Sender);
  void PageControl1Change(TComponent* Sender);
  // A foreign customer passes; an empty code fails silently; an unknown one
  // is told ("O CEP %s não está cadastrado.") and fails.
  bool CEPCadastrado(const std::string& CEP);

  TMestreEntidade* Mestre() const { return master_; }
  std::string Config(const std::string& coluna) const;
  // The company looks postal codes up in the outside service.
  bool UsaServicoCEP() const;
  // A foreign customer: no postal-code checks, addresses typed whole.
  bool Estrangeiro() const;
  bool Editando() const;

 private:
  void CriaDados();
  void CriaControles();
  void qryClienteAfterInsert();
  void qryClienteBeforePost();
  void dsClienteDataChange();
  // The owner and sales agent a registration type asks for; false: the form stays.
  bool ProprietarioEAgentePresentes();
  // The billing postal code is known (to the service or the local tables); says so when not.
  bool CEPCobrancaConhecido();
  // The personal-data page's show steps, after the controls are unlocked.
  void MostraDadosPessoais(const std::string& forma);

  TMestreEntidade* master_;
  bool somente_leitura_ = false;
  bool FSolicitouAlteracaoCredito = false;
  std::string FGuardaValorCredito;
};
