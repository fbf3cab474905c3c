// `TF_Entidade2_Cliente`: the customer data of a party (KORVA_FIN.CLIENTE),
// opened by the entity master for the customer kind. Its record's defaults
// and checks, the save that writes the record and the customer kind of the
// party, and the close with the owner and sales-agent requirement.
#pragma once

#include <string>

#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/std_controls.h"
#include "registry/entities/kind_forms.h"

class TClienteAbas;
class TClienteLocaisEntrega;

class TF_Entidade2_Cliente : public TF_Entidade2_TipoBase {
 public:
  TF_Entidade2_Cliente(TComponent* owner, TMestreEntidade* master);

  TQuery* qryCliente;
  TDataSource* dsCliente;
  TSpeedButton* B_Grava;
  TSpeedButton* B_Sair;
  TPageControl* PageControl1;
  TTabSheet* tsDadosPessoais;
  TTabSheet* tabObservacoes;
  TLabel* Label5;  // the document's caption
  TDBEdit* dbeCGC;
  TDBEdit* DBESITUACAO;
  TDBEdit* dbeRegiaoVenda;
  TDBEdit* DBEdit20;  // registration type code
  TDBEdit* dbeCEP;    // billing postal code
  TDBMemo* dbmObservacao;
  // Family/group, dependants, information and occurrences (cliente_abas.h).
  TClienteAbas* abas = nullptr;

  std::string MASK_CNPJ, MASK_CPF;
  bool inserindoNovo = false;

  // The pages' lists and dialogs.
  TClienteLocaisEntrega* locaisEntrega = nullptr;
  TMestreEntidade* Mestre() const { return master_; }

  // Writes the record and the party's customer kind; false (nothing kept)
  // when the billing postal code is unknown. A refused check raises EAbort.
  bool GravaCliente();
  void FormShow(TComponent* Sender);
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  void B_GravaClick(TComponent* Sender);
  void B_SairClick(TComponent* Sender);

 private:
  void CriaDados();
  void CriaControles();
  void qryClienteAfterInsert();
  void qryClienteBeforePost();
  void dsClienteDataChange();
  // The owner and sales agent a registration type asks for; false: the form stays.
  bool ProprietarioEAgentePresentes();
  bool CEPCobrancaConhecido();
  bool Editando() const;
  std::string Config(const std::string& coluna) const;

  TMestreEntidade* master_;
  bool somente_leitura_ = false;
};
