// The six detail dialogs of the sales agent's lists: a sales region, a
// product line, a payment species, a substitute, an order category and a
// commission payment criterion. One family: each edits the current row of
// one list of the agent form (its data source), its code fields with a lookup
// (F3 or the button beside) and an exit step that fills the descriptions. The
// first four derive from the first-generation edit form, the category and
// criterion dialogs from the second. The save is the base edit form's, a unit
// of work: inside the master's transaction it waits for the master.
#pragma once

#include <string>
#include <vector>

#include "core/forms/detail_grid2.h"
#include "core/forms/detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"

class TF_Entidade2_Representante;

// The lookup dialog a field opens: the first generation (a prepared query,
// its parameters bound from the row and the agent's code), the second, or
// the fifth.
enum class TPesquisaAgente { Global, Global2, Global5 };

// A field of a dialog: label, column, the description column shown beside it
// (none: empty), and its lookup (none: empty SQL; :CODIGO_REPRESENTANTE is the
// agent's code).
struct TCampoDetalheAgente {
  const char* rotulo;
  const char* campo;
  const char* descricao = "";
  const char* pesquisa = "";
  int resultado = 1;
  int padrao = 2;
  TPesquisaAgente dialogo = TPesquisaAgente::Global2;
  int operador = 1;
  bool palavra = true;  // the lookup offers a search word
  bool com_proximo = false;  // shares its row with the next field
};

// What the agent form asks of any of its dialogs.
class TDetalheAgente {
 public:
  virtual ~TDetalheAgente() = default;
  // The base's entry steps: a new row, the current row, the delete with its
  // question.
  virtual void IncluiLinha(TQuery* q) = 0;
  virtual void AlteraLinha(TQuery* q) = 0;
  virtual void ExcluiLinha(TQuery* q) = 0;
  TDBEdit* DBEdit1 = nullptr;  // the first code field
};

// A dialog over `Base`, the edit form of the first or second generation.
template <class Base>
class TF_Representante_Detalhe : public Base, public TDetalheAgente {
 public:
  TF_Representante_Detalhe(TComponent* owner, TF_Entidade2_Representante* agente, const std::string& nome,
                           const std::string& legenda, TDataSource* fonte, std::vector<TCampoDetalheAgente> campos,
                           bool pergunta_propria);

  // The data-aware edit of `campo`.
  TDBEdit* Edit(const std::string& campo) const;
  // The lookup button of `campo` (none: null).
  TSpeedButton* Botao(const std::string& campo) const;

  void IncluiLinha(TQuery* q) override { this->NovoRegistro(q); }
  void AlteraLinha(TQuery* q) override { this->AlteraRegistro(q); }
  void ExcluiLinha(TQuery* q) override;

  void FormShow(TComponent* Sender) override;
  void FormCloseQuery(TComponent* Sender, bool& CanClose);

 protected:
  TDataSet* Linha() const { return fonte_->DataSet(); }
  // The row in edit, for a lookup or an exit that writes it.
  void EmEdicaoLinha();
  // The exit step of a code field.
  virtual void Saida(const std::string& campo) = 0;
  void Pesquisa(const TCampoDetalheAgente& c);
  // The field's new value differs from the stored one, or the row is new.
  bool Mudou(const std::string& campo) const;

  TF_Entidade2_Representante* agente_;
  TDataSource* fonte_;
  std::vector<TCampoDetalheAgente> campos_;
  std::vector<TDBEdit*> edits_;
  std::vector<TSpeedButton*> botoes_;
};

extern template class TF_Representante_Detalhe<TF_DetailGrid2>;
extern template class TF_Representante_Detalhe<TF_DetailGrid5>;

class TF_Entidade2_Representante_Detalhe_Regiao : public TF_Representante_Detalhe<TF_DetailGrid2> {
 public:
  TF_Entidade2_Representante_Detalhe_Regiao(TComponent* owner, TF_Entidade2_Representante* agente);

 protected:
  void Saida(const std::string& campo) override;
};

class TF_Entidade2_Representante_Detalhe_Linha : public TF_Representante_Detalhe<TF_DetailGrid2> {
 public:
  TF_Entidade2_Representante_Detalhe_Linha(TComponent* owner, TF_Entidade2_Representante* agente);

 protected:
  void Saida(const std::string& campo) override;
};

class TF_Entidade2_Representante_Detalhe_Especie_Cobranca : public TF_Representante_Detalhe<TF_DetailGrid2> {
 public:
  TF_Entidade2_Representante_Detalhe_Especie_Cobranca(TComponent* owner, TF_Entidade2_Representante* agente);

 protected:
  void Saida(const std::string& campo) override;
};

class TF_Entidade2_Representante_Detalhe_Suplente : public TF_Representante_Detalhe<TF_DetailGrid2> {
 public:
  TF_Entidade2_Representante_Detalhe_Suplente(TComponent* owner, TF_Entidade2_Representante* agente);

 protected:
  void Saida(const std::string& campo) override;
};

class TF_Entidade2_RepresentanteCateg : public TF_Representante_Detalhe<TF_DetailGrid5> {
 public:
  TF_Entidade2_RepresentanteCateg(TComponent* owner, TF_Entidade2_Representante* agente);

 protected:
  void Saida(const std::string& campo) override;
};

class TF_CriterioPagamentoComissao : public TF_Representante_Detalhe<TF_DetailGrid5> {
 public:
  TF_CriterioPagamentoComissao(TComponent* owner, TF_Entidade2_Representante* agente);

 protected:
  void Saida(const std::string& campo) override;
};
