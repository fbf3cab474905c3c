// The bank slips' fixture: the host's TF_Nota_Faturada_Detalhe_Impressao,
// whose printer writes to the page file, on any layout fixture `Base`.
// Helpers select titles as the host does, run a slip layout on its
// Q_Impressao_Boleto and read a title's state and bank number back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/forms/nota_faturada_detalhe_impressao.h"
#include "tests/layouts/layouts_fixture.h"

using TSlipLayout = void (*)(TDataSet*, TRDprint*);

template <class Base>
class WithSlipForm : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (::testing::Test::IsSkipped()) return;
    detalhe = std::make_unique<TF_Nota_Faturada_Detalhe_Impressao>(nullptr, *this->forms_session);
    detalhe->RDprint->SetSink(this->sink);
  }
  void TearDown() override {
    detalhe.reset();
    Base::TearDown();
  }
  // Selects the titles as the host does (CHAVE 2) and runs the layout with
  // `first` the number of the first slip.
  void PrintSlips(TSlipLayout layout, const std::vector<int>& titles, double first = 500) {
    this->Run("delete from korva.clausula_in");
    for (int title : titles)
      this->Run("insert into korva.clausula_in (chave, numero) values (2, :n)", {{"N", Variant(title)}});
    TQuery& q = *detalhe->Q_Impressao_Boleto;
    q.Close();
    q.ParamByName("numero_primeiro_boleto")->SetAsFloat(first);
    TLibraryScope scope;
    layout(&q, detalhe->RDprint);
  }
  // "<state>/<bank number>" of a title.
  std::string BankNumber(int title) {
    return this
        ->Value("select situacao || '/' || numero_titulo_banco from korva_fin.titulo_receber "
                "where sequencial_titulo_receber = :t",
                {{"T", Variant(title)}})
        .AsString();
  }
  std::unique_ptr<TF_Nota_Faturada_Detalhe_Impressao> detalhe;
};
