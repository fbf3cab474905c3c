// The customer form's "Dados pessoais" page: the customer's documents, its
// sales classification (region, situation, delivery sector and sequence,
// route, registration type), municipal registration, Suframa, contact and
// EAN code, each code with its lookup and its description, the two rights
// of the page (the sales region, the situation) and the customer's owners
// with their checks.
#pragma once

#include <string>

#include "core/forms/detail_grid2.h"
#include "core/forms/refusal.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/grids.h"
#include "platform/forms/std_controls.h"

class TF_Entidade2_Cliente;

// An owner's document as the check reads it: its letters and digits, the
// mask's punctuation left out, letters in capitals.
std::string DocumentoProprietario(const std::string& texto);

// The document check of an owner (with the configuration's validation on):
// by its length without punctuation, 12 or 13 characters and a 14-character
// CNPJ whose check digits fail are "CNPJ inválido !", fewer than 11 and an
// 11-digit CPF whose check digits fail "CPF inválido !"; longer ones pass.
// `cnpj_valido` is asked only for a 14-character document.
TRegra RegraDocumentoProprietario(const std::string& documento, const std::function<bool()>& cnpj_valido);

// The owners' shares in hundredths: above 100% refused, below it the user is
// warned (the save goes on), exactly 100% silent.
TRegra RegraParticipacaoProprietarios(double total);

// `TF_Entidade2_Cliente_Proprietario` ("Cliente Proprietário"): an owner
// of the customer over the form's owners list.
class TF_Entidade2_Cliente_Proprietario : public TF_DetailGrid2 {
 public:
  TF_Entidade2_Cliente_Proprietario(TComponent* owner, TDataSource* fonte);
  TDBEdit* DBEdit3;  // name
  TDBEdit* DBEdit4;  // CPF/CNPJ
  TDBEdit* DBEdit1;  // share
  TDBEdit* DBEdit2;  // date of entry
  // The share typed, taken when the percentage is left.
  double percentual = 0;
  void FormShow(TComponent* Sender) override;
};

class TAbaDadosPessoais {
 public:
  explicit TAbaDadosPessoais(TF_Entidade2_Cliente* form);

  TDBEdit* dbeCNPJMatriz;
  TSpeedButton* sbPesquisaRegiao;
  TSpeedButton* sbCadastroRegiao;  // never shown; follows its neighbours
  TLabel* LabelSituacao;
  TSpeedButton* sbPesquisaSituacao;
  TSpeedButton* SpeedButton18;  // never shown; follows its neighbours
  TDBText* DBText4;
  TDBEdit* DBEdit19;  // delivery sector
  TSpeedButton* b_Setor;
  TDBEdit* edtRota;
  TSpeedButton* btnRota;
  TSpeedButton* b_tipo_cadastro;
  TLabel* Label40;
  TDBEdit* DBEdit21;  // municipal registration
  TDBEdit* dbeSuframa;
  TSpeedButton* SpeedButton20;  // "&Anexar Arquivo": the attachments
  // Owners.
  TQuery* Q_Entidade2_Proprietario;
  TDataSource* DS_Entidade2_Proprietario;
  TDBGrid* DBGrid10;
  TSpeedButton* B_ADICIONA2;
  TSpeedButton* B_MODIFICA2;
  TSpeedButton* B_EXCLUI2;
  TF_Entidade2_Cliente_Proprietario* F_Entidade2_Cliente_Proprietario;
  double old_percentual = 0;

  // Opens the owners of the customer (the form's show step; again once a
  // new customer has its code).
  void AbreProprietarios();
  bool PermiteAlterarRegiaoVenda();
  // The situation may be changed only until the party is a customer.
  void ControlaEdicaoSituacao(double IdEntidade);
  void dbeRegiaoVendaExit();
  void DBESITUACAOExit();
  void DBEdit19Exit();
  void DBEdit20Exit();
  void edtRotaExit();
  void sbPesquisaRegiaoClick();
  void sbPesquisaSituacaoClick();
  void b_SetorClick();
  void b_tipo_cadastroClick();
  void btnRotaClick();
  void B_ADICIONA2Click();
  void B_MODIFICA2Click();
  void B_EXCLUI2Click();

 private:
  // Writes a chosen code into the record (into edit first when needed).
  bool Escolhe(const Variant& valor, const char* coluna);
  void Descricao(const char* tabela, const char* campo, const char* chave, const char* codigo,
                 const char* descricao);
  void Q_Entidade2_ProprietarioAfterInsert();
  void Q_Entidade2_ProprietarioBeforePost();

  TF_Entidade2_Cliente* f_;
  bool modificando_ = false;
};
