// Detail forms of the customer's small lists, each over the current row of a
// list of the customer form (the data source it is given):
// - a collection instruction and a collection species, which write their row
//   at once with `GravaDetalheCliente` (a unit of work: inside the master's
//   transaction it waits for the master) and ask before closing;
// - an order category and a debt-clearance certificate, saved by the base
//   edit form (a unit of work of session scope).
#pragma once

#include <string>

#include "core/forms/detail_grid2.h"
#include "core/forms/detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/std_controls.h"

class TF_Entidade2_Cliente;

// What the collection instruction and species forms share: the own save,
// the tool bar that uses it and the question before closing.
class TF_Cliente_Detalhe_Cobranca : public TF_DetailGrid2 {
 public:
  TF_Cliente_Detalhe_Cobranca(TComponent* owner, TDataSource* fonte, const std::string& nome,
                              const std::string& legenda);

  TDBEdit* DBEdit3;       // the code
  TSpeedButton* Pesquisa;  // its lookup (F3 too)
  TDBText* DBText1;       // its description

  // Writes the row inside the open transaction, without a commit of its own;
  // a failure puts the row back in edit and is raised again.
  bool GravaDetalheCliente();
  void FormShow(TComponent* Sender) override;
  void B_NovoClick(TComponent* Sender) override;
  void B_GravaClick(TComponent* Sender) override;
  void B_SairClick(TComponent* Sender) override;
  void FormCloseQuery(TComponent* Sender, bool& CanClose);
  // Fills the description from the code.
  virtual void DBEdit3Exit(TComponent* Sender) = 0;

 protected:
  TDataSet* Linha() const { return fonte_->DataSet(); }
  // The code's edit, its lookup over `sql` and its description, in `corpo`.
  void CriaCodigo(TWinControl* corpo, const std::string& rotulo, const std::string& campo, const std::string& botao,
                  const std::string& campo_descricao, const std::string& sql);
  // The lookup over `sql`: its second column goes into `campo`.
  void Escolhe(const std::string& sql, const std::string& campo);

  TDataSource* fonte_;
};

class TF_Entidade2_Cliente_Itens_Instrucao_Cobranca : public TF_Cliente_Detalhe_Cobranca {
 public:
  TF_Entidade2_Cliente_Itens_Instrucao_Cobranca(TComponent* owner, TDataSource* DS_Instrucao_Cliente);
  TDBEdit* DBEdit5;  // the complement
  void DBEdit3Exit(TComponent* Sender) override;
};

class TF_Entidade2_Cliente_Detalhe_Especie_Cobranca : public TF_Cliente_Detalhe_Cobranca {
 public:
  TF_Entidade2_Cliente_Detalhe_Especie_Cobranca(TComponent* owner, TDataSource* DS_Especie_Cobranca);
  TDBCheckBox* DBCheckBox1;  // the default species
  void DBEdit3Exit(TComponent* Sender) override;
};

// The species kind as the list shows it.
std::string TipoCobranca(const std::string& tipo);

class TF_Entidade2_ClienteCateg : public TF_DetailGrid5 {
 public:
  TF_Entidade2_ClienteCateg(TComponent* owner, TF_Entidade2_Cliente* cliente, TDataSource* DS_Categoria_Pedido_Cliente);

  TDBEdit* dbSequencialCateg;
  TSpeedButton* psqCategoria;
  TDBText* dbLbDescricao;
  TDBCheckBox* ckDefault;

  void FormShow(TComponent* Sender) override;
  void dbSequencialCategExit(TComponent* Sender);
  void psqCategoriaClick(TComponent* Sender);
  // The lookup's statement: the active categories this customer has not yet.
  std::string SqlCategorias() const;

 private:
  TDataSet* Linha() const { return fonte_->DataSet(); }
  TF_Entidade2_Cliente* cliente_;
  TDataSource* fonte_;
};

class TF_Entidade2_Cliente_CND : public TF_DetailGrid5 {
 public:
  TF_Entidade2_Cliente_CND(TComponent* owner, TDataSource* dsCND);

  TDBText* txtCodigo;
  TDBEdit* edtNome;
  TDBEdit* edtProtocolo;
  TcxDBDateEdit* edtDataValidade;
};
