// The customer-type registry on both engines, over the demo's types (codes 1
// to 6; 5 with the closed table 85020 of company 1, 6 with the table 85010 of
// company 2) and price tables (20 and 85010 approved, 85020 closed, 85030
// pending, 85040 closed by date alone): the price-table check in each state
// and across companies, a new type with a pair saved first, the option
// unchecked dropping the table, and the export's modal clock check and its
// one modeless list.
#include <filesystem>
#include <string>
#include <vector>

#include "../agents/agents_fixture.h"
#include "core/reports/listagem5.h"
#include "customer_types_freight/tipo_cliente.h"
#include "platform/forms/dialogs.h"
#include "registry/entities/form_parts.h"

namespace {

TDateTime local_clock = 0;
TDateTime SkewedLocalClock() { return local_clock; }

class CustomerTypesTest : public AgentEngineTest {
 protected:
  void TearDown() override {
    RelogioLocal = nullptr;
    if (F_Tipo_Cliente) F_Tipo_Cliente->Free();
    AgentEngineTest::TearDown();
  }
  // The list shown modally by the export, `steps` run on it, then closed.
  void Lista(const std::function<void(TF_Tipo_Cliente&)>& steps) {
    ui.ExpectModal("F_Tipo_Cliente", [&](TForm& f) {
      steps(static_cast<TF_Tipo_Cliente&>(f));
      ClickOn(f, "B_Sair");
    });
    AbreCadastroTipoCliente(nullptr, true);
  }
  int ListasAbertas() {
    int n = 0;
    for (int i = 0; i < LibraryApplication()->ComponentCount(); ++i)
      if (dynamic_cast<TF_Tipo_Cliente*>(LibraryApplication()->Components(i))) ++n;
    return n;
  }
};
AGENT_SUITE(CustomerTypesTest);

// A table is accepted only when the look-up would offer it: of the session's
// company, approved or closed, not cancelled; a cancelled table is reported
// as cancelled even while pending.
TEST_P(CustomerTypesTest, PriceTableCheckByStateAndCompany) {
  Run("insert into korva_ven.tabela_preco (sequencial_tabela_preco, descricao, numero_tabela, codigo_empresa, "
      "cancelado) values (8505, 'Tabela cancelada', 85050, 1, 1)");
  struct Case {
    int line;
    int empresa;
    double numero;
    const char* mensagem;  // empty: accepted
    const char* gravado;   // key|description left in the type row
  };
  const Case cases[] = {
      {__LINE__, 1, 20, "", "2|Tabela atacado março/2024"},
      {__LINE__, 1, 85020, "", "8502|Tabela food service 2024"},
      {__LINE__, 1, 85010, "Atenção! Tabela Preços Padrão não localizada.", "|"},
      {__LINE__, 1, 999, "Atenção! Tabela Preços Padrão não localizada.", "|"},
      {__LINE__, 1, 85030,
       "Atenção! Tabela Preços Padrão \"Tabela promocional inverno\" está com a Situação Pendente de Fechamento.",
       "99|antes"},
      {__LINE__, 1, 85040,
       "Atenção! Tabela Preços Padrão \"Tabela festas de fim de ano\" está com a Situação Pendente de Aprovação.",
       "99|antes"},
      {__LINE__, 1, 85050, "Atenção! Tabela Preços Padrão \"Tabela cancelada\" está Desativada.", "99|antes"},
      {__LINE__, 2, 85010, "", "8501|Tabela atacado Sul 2024"},
      {__LINE__, 2, 20, "Atenção! Tabela Preços Padrão não localizada.", "|"},
  };
  auto* lista = NewForm<TF_Tipo_Cliente>(LibraryApplication());
  const FreedForm<TF_Tipo_Cliente> guarda(lista);
  TQuery* q = lista->Q_Tipo_Cliente;
  q->Open();
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    Run("begin korva.pkg_korva.set_empresa(" + std::to_string(c.empresa) + "); end;");
    q->Edit();
    q->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsFloat(99);
    q->FieldByName("DESCRICAO_TABELA_PRECO")->SetAsString("antes");
    ui.ClearLog();
    if (*c.mensagem) {
      ui.ExpectDialog(c.mensagem, mrOk);
      EXPECT_THROW(lista->LocalizaTabelaPreco(c.numero), EAbort);
      ASSERT_EQ(1u, ui.Dialogs().size());
      EXPECT_EQ(c.mensagem, ui.Dialogs()[0].request.text);
    } else {
      lista->LocalizaTabelaPreco(c.numero);
      EXPECT_TRUE(ui.Dialogs().empty());
    }
    EXPECT_EQ(c.gravado, q->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsString() + "|" +
                             q->FieldByName("DESCRICAO_TABELA_PRECO")->AsString());
    q->Cancel();
  }
}

// Inclui on a new type saves it first; the pair carries its key and is
// written at its own save. A new type starts without the option and with the
// table's field and look-up disabled.
TEST_P(CustomerTypesTest, NewTypeWithAPairSavedFirst) {
  Lista([&](TF_Tipo_Cliente& f) {
    EXPECT_EQ(6, f.Q_Tipo_Cliente->RecordCount());
    ui.ExpectModal("F_Tipo_Cliente_Detalhe", [&](TForm& d) {
      auto& detalhe = static_cast<TF_Tipo_Cliente_Detalhe&>(d);
      EXPECT_EQ("[ ] Utilizar Tabela de Preços Padrão nos Clientes Relacionados",
                DisplayedText(d, "CkB_Utiliza_Tabela_Preco_Padrao"));
      EXPECT_FALSE(detalhe.Edt_SEQUENCIAL_TABELA_PRECO->Enabled());
      EXPECT_FALSE(detalhe.SpB_TabelaPrecoPadrao->Enabled());
      TypeInto(d, "DBEdit1", "7");
      TypeInto(d, "DBEdit2", "Hotelaria");
      TypeInto(d, "DBEdit3", "200");
      TypeInto(d, "edtCanal", "3");
      Leave(d, "DBEdit2");
      EXPECT_EQ("Food service", f.Q_Tipo_Cliente->FieldByName("DESCRICAO_CANAL")->AsString());
      ClickOn(d, "CkB_Utiliza_Tabela_Preco_Padrao");
      EXPECT_TRUE(detalhe.SpB_TabelaPrecoPadrao->Enabled());
      TypeInto(d, "Edt_SEQUENCIAL_TABELA_PRECO", "85020");
      Leave(d, "DBEdit2");
      ui.ExpectModal("F_Tipo_Cliente_Detalhe_Item", [&](TForm& i) {
        EXPECT_EQ(1, Count("select count(*) from korva_fin.tipo_cliente where sequencial_tipo_cliente = 7"));
        TypeInto(i, "edtAtendimento", "2");
        Leave(i, "edtCanal");
        TypeInto(i, "edtCanal", "1");
        Leave(i, "edtAtendimento");
        ClickOn(i, "B_Grava");
      });
      ClickOn(d, "btnNovoItem");
      EXPECT_EQ(dsEdit, f.Q_Tipo_Cliente->State());
      ASSERT_EQ(1, detalhe.Q_Itens->RecordCount());
      EXPECT_EQ("Televendas|Varejo tradicional",
                detalhe.Q_Itens->FieldByName("DESCRICAO_TIPO_ATENDIMENTO")->AsString() + "|" +
                    detalhe.Q_Itens->FieldByName("DESCRICAO_CANAL")->AsString());
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "B_Novo");
    EXPECT_EQ(7, f.Q_Tipo_Cliente->RecordCount());
  });
  EXPECT_EQ("7|Hotelaria|200|3|1|8502",
            Text("select codigo_tipo_cliente || '|' || descricao || '|' || limite_mensal_trocas || '|' || "
                 "id_canal_vendas || '|' || utiliza_tabela_preco_padrao || '|' || sequencial_tabela_preco "
                 "from korva_fin.tipo_cliente where sequencial_tipo_cliente = 7"));
  EXPECT_EQ("6|2|1", Text("select id_tipo_cliente_canal || '|' || id_tipo_atendimento || '|' || id_canal_vendas "
                          "from korva_fin.tipo_cliente_canal where sequencial_tipo_cliente = 7"));
}

// Unchecking the option and saving stores the type without a price table.
TEST_P(CustomerTypesTest, UncheckedOptionDropsThePriceTable) {
  Lista([&](TF_Tipo_Cliente& f) {
    ChooseRow(f, "grdPrincipal", "CODIGO_TIPO_CLIENTE", Variant(5.0));
    ui.ExpectModal("F_Tipo_Cliente_Detalhe", [&](TForm& d) {
      EXPECT_EQ("Tabela food service 2024", DisplayedText(d, "txt_SEQUENCIAL_TABELA_PRECO"));
      ClickOn(d, "CkB_Utiliza_Tabela_Preco_Padrao");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "B_Altera");
  });
  EXPECT_EQ("0|<null>", Text("select utiliza_tabela_preco_padrao || '|' || nvl(to_char(sequencial_tabela_preco), "
                             "'<null>') from korva_fin.tipo_cliente where sequencial_tipo_cliente = 5"));
}

// Modeless calls bring back the one open list; a modal call with the clocks
// more than 0.125 day apart refuses with the message, frees its own list and
// leaves the modeless one as it was.
TEST_P(CustomerTypesTest, ExportKeepsOneModelessListAndRefusesASkewedModalOpen) {
  AbreCadastroTipoCliente(nullptr, false);
  TF_Tipo_Cliente* primeira = F_Tipo_Cliente;
  ASSERT_NE(nullptr, primeira);
  EXPECT_TRUE(primeira->Visible());
  primeira->Hide();
  AbreCadastroTipoCliente(nullptr, false);
  EXPECT_EQ(primeira, F_Tipo_Cliente);
  EXPECT_TRUE(primeira->Visible());
  EXPECT_EQ(1, ListasAbertas());

  local_clock = Now() + 0.2;
  RelogioLocal = &SkewedLocalClock;
  ui.ExpectDialog("Data/hora do servidor é muito diferente do computador local.", mrOk);
  AbreCadastroTipoCliente(nullptr, true);
  EXPECT_TRUE(ui.ModalForms().empty());
  EXPECT_EQ(primeira, F_Tipo_Cliente);
  EXPECT_EQ(1, ListasAbertas());

  primeira->Free();
  EXPECT_EQ(nullptr, F_Tipo_Cliente);
}

// The listing holds the list's three columns and its types in code order,
// the limit as the list shows it; "&Imprime" previews its PDF.
TEST_P(CustomerTypesTest, TheListingPrintsTheTypesInCodeOrder) {
  Lista([&](TF_Tipo_Cliente& f) {
    TF_Listagem5 listagem;
    listagem.CriaRelatorio(f.grdPrincipal);
    const TQRPreparedReport& p = listagem.Prepare();
    ASSERT_EQ(1, p.PageCount());
    std::vector<std::string> titulos, codigos, limites;
    for (int k = 1; k <= 3; ++k) titulos.push_back(p.pages.at(0).Find("QRLabelColuna" + std::to_string(k))->JoinedText());
    for (const TQRPreparedItem* i : p.pages.at(0).FindAll("QRDBTextColuna1")) codigos.push_back(i->JoinedText());
    for (const TQRPreparedItem* i : p.pages.at(0).FindAll("QRDBTextColuna3")) limites.push_back(i->JoinedText());
    EXPECT_EQ((std::vector<std::string>{"Código", "Descrição", "Limite Mensal Trocas"}), titulos);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5", "6"}), codigos);
    EXPECT_EQ("800,00", limites.at(4));
    ClickOn(f, "B_Print");
    ASSERT_EQ(1u, ui.ReportPreviews().size());
    EXPECT_GT(std::filesystem::file_size(ui.ReportPreviews()[0].pdf_path), 0u);
  });
}

}  // namespace
