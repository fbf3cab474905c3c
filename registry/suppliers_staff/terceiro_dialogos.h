// The third party's satellite dialogs: the dependant (one row of
// KORVA_RH.DEPENDENTE under its owner's CODIGO_FUNCIONARIO, shared with the
// employee form, told its owner by `Entidade`) and the reference, bound to
// the third-party form's list of references.
#pragma once

#include <string>

#include "core/forms/detail_grid2.h"
#include "core/forms/detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"

class TF_Entidade2_Funcionario_Dependente : public TF_DetailGrid2 {
 public:
  explicit TF_Entidade2_Funcionario_Dependente(TComponent* owner);
  ~TF_Entidade2_Funcionario_Dependente() override;

  TQuery* qryFuncDependente = nullptr;
  TDataSource* dsFuncDependente = nullptr;
  TDBEdit* DBEdit11 = nullptr;  // NOME
  TDBRadioGroup* cxDBRadioGroup1 = nullptr;  // GRAU_PARENTESCO
  TcxDBDateEdit* cxDBDateEdit1 = nullptr;    // DATA_FREQUENCIA_ESCOLAR
  TcxDBDateEdit* cxDBDateEdit2 = nullptr;    // DATA_ULTIMA_VACINACAO
  // The owner form: 'Terceiro' or 'Funcionario'.
  std::string Entidade;

  void PreparaDetalhe(int64_t CFunc, int CSeq, bool Insere);
  // A dependant that is not found is refused: the dialog never turns a
  // modification into a new dependant.
  void PreparaDetalheAltera(int64_t CFunc, int64_t CDependente, int CSeq, bool Edita);
  bool GravaDependente();

  void FormShow(TComponent* Sender) override;
  void FormClose(TComponent* Sender, TCloseAction& Action) override;
  void B_NovoClick(TComponent* Sender) override;
  void B_GravaClick(TComponent* Sender) override;
  void cxDBRadioGroup1Click(TComponent* Sender);

 private:
  void RegraParentesco();
  void Pesquisa(const char* edit, const char* campo, const char* sql, int resultado);
  void SaiCodigo(const char* campo, const char* descricao, const char* sql, bool pula_vazio);
  int64_t cfunc_ = 0;
};

extern TF_Entidade2_Funcionario_Dependente* F_Entidade2_Funcionario_Dependente;

class TF_Entidade2_Funcionario_Referencias : public TF_DetailGrid5 {
 public:
  TF_Entidade2_Funcionario_Referencias(TComponent* owner, TDataSource* referencias);
  ~TF_Entidade2_Funcionario_Referencias() override;
};

extern TF_Entidade2_Funcionario_Referencias* F_Entidade2_Funcionario_Referencias;
