// The return layouts' fixture: the layout fixture's database, library and
// page file, with the host's TF_Devolucao_Nota_Saida whose printer RDprint1
// writes to the same page file. Helpers write the selection rows, put the
// form's cursor on a return, run a return layout as its export does, and
// read a return's stored state back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/forms/devolucao_nota_saida.h"
#include "layouts/returns/return_layouts.h"
#include "tests/layouts/layouts_fixture.h"

using TReturnLayoutRoutine = void (*)(TF_Devolucao_Nota_Saida*, TRDprint*);

class ReturnLayoutTest : public LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    if (IsSkipped()) return;
    devolucao = std::make_unique<TF_Devolucao_Nota_Saida>(nullptr, *forms_session);
    devolucao->RDprint1->SetSink(sink);
  }
  void TearDown() override {
    if (devolucao && devolucao->RDprint1->Aberto()) devolucao->RDprint1->Abortar();
    devolucao.reset();
    LayoutTest::TearDown();
  }

  // The host's CHAVE 0 rows and its list on them, the cursor on `cursor`
  // (default: the first key).
  void SelectReturns(const std::vector<int>& keys, int cursor = 0) {
    Run("delete from korva.clausula_in");
    for (int key : keys)
      Run("insert into korva.clausula_in (chave, numero) values (0, :n)", {{"N", Variant(key)}});
    TSessionScope scope(forms_session->Session());
    devolucao->Q_Devolucao->Close();
    devolucao->Q_Devolucao->Open();
    devolucao->Q_Devolucao->Locate("ID_DEVOLUCAO_CLIENTE", Variant(cursor ? cursor : keys.front()));
  }

  // Runs a return layout as its export does; true when it ended silently.
  bool PrintReturns(TReturnLayoutRoutine layout) {
    TLibraryScope scope;
    try {
      layout(devolucao.get(), devolucao->RDprint1);
    } catch (const EAbort&) {
      return true;
    }
    return false;
  }

  // A column of the return `key` as it is stored.
  Variant ReturnColumn(const std::string& column, int key) {
    return Value("select " + column + " from korva_ven.devolucao_cliente where id_devolucao_cliente = :k",
                 {{"K", Variant(key)}});
  }
  std::string ReturnState(int key) { return ReturnColumn("situacao", key).AsString(); }

  std::unique_ptr<TF_Devolucao_Nota_Saida> devolucao;
};
