// The customer form's sections, contacts and rural properties as a user works
// them, on the demo database and on both engines (customer 1001, party 1: two
// sections, two contacts, two properties, one without units or notary
// state): the rules of section and contact rows, rows typed into the grids,
// a contact left in edit kept when the form closes, the properties listed
// for an agricultural company only (whole: one lacks units), a property added with a crop and a plot
// and read back, and all of it undone by the master's "No".
#include <string>

#include "platform/forms/keys.h"
#include "platform/forms/page_controls.h"
#include "platform/forms/scripted_controls.h"
#include "platform/forms/scripted_ui.h"
#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_propriedades.h"
#include "registry/customers/cliente_secoes_contatos.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/customers/propriedade_rural.h"
#include "registry/customers/propriedade_rural_cultura_talhao.h"
#include "tests/entities/customer_form_fixture.h"

namespace {

TEST(CustomerContactRules, NameAndTelephoneMakeAContact) {
  struct Case {
    TContatoDigitado contato;
    bool em_branco;
    const char* falta;
  };
  const Case cases[] = {
      {{"Ana", "(62) 3333-0000", false}, false, ""},  // no birthday: kept
      {{"Ana", "(62) 3333-0000", true}, false, ""},
      {{"Ana", "", true}, false, "Informe o telefone do contato."},
      {{"", "(62) 3333-0000", false}, false, "Informe o nome do contato."},
      {{"  ", " ", true}, false, "Informe o nome do contato."},
      {{"", "", false}, true, "Informe o nome do contato."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contato.nome + "/" + c.contato.telefone + "/" + std::to_string(c.contato.tem_aniversario));
    EXPECT_EQ(c.em_branco, ContatoEmBranco(c.contato));
    EXPECT_EQ(c.falta, FaltaNoContato(c.contato));
  }
  EXPECT_TRUE(SecaoCompleta(Variant(1.0), Variant(41.0)));
  EXPECT_FALSE(SecaoCompleta(Variant(1.0), Variant()));
  EXPECT_FALSE(SecaoCompleta(Variant(), Variant(41.0)));
  EXPECT_FALSE(SecaoCompleta(Variant(" "), Variant(41.0)));
}

// A contract valid for some months falls due that many months on, the day
// clipped to the end of a shorter month.
TEST(RuralTenancy, DueDateCountsMonths) {
  struct Case {
    int ano, mes, dia, meses, ano_v, mes_v, dia_v;
  };
  const Case cases[] = {
      {2024, 3, 15, 12, 2025, 3, 15}, {2024, 1, 31, 1, 2024, 2, 29}, {2023, 1, 31, 1, 2023, 2, 28},
      {2024, 2, 29, 12, 2025, 2, 28}, {2024, 8, 31, 6, 2025, 2, 28}, {2024, 11, 30, 3, 2025, 2, 28},
      {2024, 5, 10, 0, 2024, 5, 10},  {2023, 12, 31, 26, 2026, 2, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ano) + "-" + std::to_string(c.mes) + "-" + std::to_string(c.dia) + " +" +
                 std::to_string(c.meses));
    EXPECT_EQ(EncodeDate(c.ano_v, c.mes_v, c.dia_v),
              VencimentoArrendamento(EncodeDate(c.ano, c.mes, c.dia), c.meses));
  }
}

class CustomerRuralTest : public CustomerFormFixture {
 protected:
  // The master closed with "No": what the customer form wrote goes with it.
  void MasterDeclines() {
    DeclineMaster();
    EXPECT_FALSE(InTransaction());
  }
  static void Key(TForm& f, const char* grade, WORD tecla) { PressKeyOn(f, grade, tecla); }
  int64_t Sections() { return Count("select count(*) from korva_ven.secao_comercial_cliente where codigo_cliente = 1001"); }
  int64_t Contacts() { return Count("select count(*) from korva_fin.cliente_contato where codigo_cliente = 1001"); }
};

// Section rows typed into the grid: the descriptions follow the codes, the
// table is found by its number in the current company, an incomplete row is
// refused without a word (no new row after a blank one, no post without a
// table), a complete one is written when the last column is left.
TEST_P(CustomerRuralTest, SectionsTypedIntoTheGrid) {
  Run("insert into korva_ven.tabela_preco (sequencial_tabela_preco, descricao, numero_tabela, codigo_empresa) "
      "values (99, 'Tabela da fazenda', 10, 7)");
  Customer();
  Session("Seções", [&](TForm& f) {
    TQuery* q = Abas().secoes->Q_Secao;
    ASSERT_EQ(2, q->RecordCount());
    q->First();
    EXPECT_EQ("Açougue", q->FieldByName("DESCRICAO_SECAO")->AsString());
    EXPECT_EQ("Tabela atacado março/2024", q->FieldByName("DESCRICAO_TABELA")->AsString());
    ClickOn(f, "b_add_secao");
    ASSERT_EQ(dsInsert, q->State());
    const double chave = q->FieldByName("ID_SECAO_COMERCIAL_CLIENTE")->AsFloat();
    ClickOn(f, "b_add_secao");  // a blank row starts no other
    EXPECT_EQ(dsInsert, q->State());
    EXPECT_EQ(chave, q->FieldByName("ID_SECAO_COMERCIAL_CLIENTE")->AsFloat());
    TypeInto(f, "DBGrid17", "3");
    Key(f, "DBGrid17", VK_TAB);
    EXPECT_EQ("Food service", q->FieldByName("DESCRICAO_SECAO")->AsString());
    Key(f, "DBGrid17", VK_TAB);
    Key(f, "DBGrid17", VK_TAB);
    Key(f, "DBGrid17", VK_TAB);  // past the last column without a table: refused silently
    EXPECT_EQ(dsInsert, q->State());
    EXPECT_EQ(2, Sections());
    Key(f, "DBGrid17", VK_TAB);
    Key(f, "DBGrid17", VK_TAB);
    TypeInto(f, "DBGrid17", "10");  // company 1's table 10 (company 7 has a table 10 too)
    Key(f, "DBGrid17", VK_TAB);
    EXPECT_EQ("Pauta fiscal 2024", q->FieldByName("DESCRICAO_TABELA")->AsString());
    Key(f, "DBGrid17", VK_TAB);
    EXPECT_EQ(dsBrowse, q->State());
    EXPECT_EQ(0, FindControl<TDBGrid>(f, "DBGrid17").SelectedIndex());
    EXPECT_EQ(3, Sections());
    EXPECT_EQ(1, Count("select count(*) from korva_ven.secao_comercial_cliente where codigo_cliente = 1001 "
                       "and id_secao_comercial = 3 and sequencial_tabela_preco = 1"));
    // Past the last column of a saved row: a new row starts.
    for (int i = 0; i < 4; ++i) Key(f, "DBGrid17", VK_TAB);
    EXPECT_EQ(dsInsert, q->State());
    Key(f, "DBGrid17", VK_ESCAPE);
    ui.ExpectDialog("Deseja excluir o registro ?", IDYES);
    ClickOn(f, "b_del_secao");
    EXPECT_EQ(2, Sections());
  });
}

// Contacts: a name and a telephone make a contact (no birthday needed); a row
// without a telephone is refused with a message; a row left in edit is
// written when the form closes. Then the master's "No" takes the sections'
// and contacts' work back.
TEST_P(CustomerRuralTest, ContactsAndTheMastersNo) {
  Customer();
  ASSERT_TRUE(InTransaction());
  Session("Contatos", [&](TForm& f) {
    // Company 1 is no agricultural company: no rural properties.
    EXPECT_FALSE(FindControl<TTabSheet>(f, "TabPropriedade").TabVisible());
    EXPECT_FALSE(Abas().propriedades->Q_Propriedade->Active());
    TQuery* q = Abas().contatos->qryContatoCliente;
    ASSERT_EQ(2, q->RecordCount());
    ClickOn(f, "SpeedButton27");
    TypeInto(f, "DBGrid16", "Ana Ribeiro");
    Key(f, "DBGrid16", VK_TAB);
    Key(f, "DBGrid16", VK_TAB);
    TypeInto(f, "DBGrid16", "(62) 3333-0000");
    Key(f, "DBGrid16", VK_UP);
    EXPECT_EQ(dsBrowse, q->State());
    EXPECT_EQ(3, Contacts());
    EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente_contato where nome = 'Ana Ribeiro' "
                       "and data_aniversario is null"));
    ClickOn(f, "SpeedButton27");
    TypeInto(f, "DBGrid16", "Sem Telefone");
    ui.ExpectDialog("Informe o telefone do contato.", IDOK);
    Key(f, "DBGrid16", VK_DOWN);
    EXPECT_EQ(dsInsert, q->State());
    Key(f, "DBGrid16", VK_ESCAPE);
    Key(f, "DBGrid16", VK_ESCAPE);
    ASSERT_EQ(dsBrowse, q->State());
    // A change left in edit is kept at the close.
    ChooseRow(f, "DBGrid16", "NOME", Variant("Márcia Lopes"));
    ClickOn(f, "SpeedButton28");
    TypeInto(f, "DBGrid16", "Márcia Lopes Prado");
    SelectPage(f, "PageControl1", "Seções");
    ClickOn(f, "b_add_secao");
    TypeInto(f, "DBGrid17", "3");
    for (int i = 0; i < 2; ++i) Key(f, "DBGrid17", VK_TAB);
    TypeInto(f, "DBGrid17", "20");
    for (int i = 0; i < 2; ++i) Key(f, "DBGrid17", VK_TAB);
    EXPECT_EQ(3, Sections());
  });
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente_contato where nome = 'Márcia Lopes Prado'"));
  EXPECT_TRUE(InTransaction());
  MasterDeclines();
  EXPECT_EQ(2, Contacts());
  EXPECT_EQ(2, Sections());
  EXPECT_EQ(0, Count("select count(*) from korva_fin.cliente_contato where nome = 'Márcia Lopes Prado'"));
}

// A contact typed and left incomplete keeps the form open at the close, on
// the contacts' page.
TEST_P(CustomerRuralTest, AnIncompleteContactKeepsTheFormOpen) {
  Customer();
  ui.ExpectModal("F_Entidade2_Cliente", [&](TForm& f) {
    SelectPage(f, "PageControl1", "Contatos");
    ClickOn(f, "SpeedButton27");
    TypeInto(f, "DBGrid16", "Só Nome");
    SelectPage(f, "PageControl1", "Observações");
    ui.ExpectDialog("Informe o telefone do contato.", IDOK);
    ClickOn(f, "B_Sair");
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ("Contatos", DisplayedText(f, "PageControl1"));
    PressKeyOn(f, "DBGrid16", VK_ESCAPE);
    PressKeyOn(f, "DBGrid16", VK_ESCAPE);
    ClickOn(f, "B_Sair");
  });
  cliente_->ShowModal();
  EXPECT_EQ(2, Contacts());
}

// An agricultural company lists both of party 1's properties, the one
// without units or notary state too, and opens one with its lists.
TEST_P(CustomerRuralTest, PropertiesOfAnAgriculturalCompany) {
  Run("update korva_fis.empresa set ramo_atividade = 'AGRI' where codigo_empresa = 1");
  Customer();
  Session("Propriedades Rurais", [&](TForm& f) {
    TQuery* q = Abas().propriedades->Q_Propriedade;
    ASSERT_EQ(2, q->RecordCount());
    q->Last();
    EXPECT_EQ("Sítio Córrego Fundo", q->FieldByName("Nome")->AsString());
    EXPECT_TRUE(q->FieldByName("Desc Unidade Area")->IsNull());
    q->First();
    EXPECT_EQ("Hectare", q->FieldByName("Desc Unidade Area")->AsString());
    EXPECT_EQ("Goiás", q->FieldByName("Desc Estado Cartório")->AsString());
    EXPECT_EQ("Posto Rio Verde", q->FieldByName("Nome Posto")->AsString());
    // The partner's list of the first property, read on show; its crops with
    // an unregistered unit are listed.
    ui.ExpectModal("F_PropriedadeRuralDetalhe", [&](TForm& p) {
      auto& form = static_cast<TF_PropriedadeRuralDetalhe&>(p);
      EXPECT_EQ(3, form.Q_CulturaSafra->RecordCount());
      EXPECT_EQ(2, form.Q_Talhao->RecordCount());
      EXPECT_EQ(1, form.Q_Socios->RecordCount());
      EXPECT_FALSE(form.TabArrendatario->TabVisible());  // an owner
      EXPECT_TRUE(FindControl<TDBEdit>(p, "DBEdit11").Visible());
      // An unknown postal code is told and keeps the focus; a known one
      // brings its city and state (the street typed stays).
      TypeInto(p, "DBEdit7", "99999-999");
      ui.ExpectDialog("Cep inexistente no cadastro!", IDOK);
      EXPECT_THROW(TypeInto(p, "DBEdit10", "1"), EUserInterfaceScriptError);
      EXPECT_EQ(p.FindComponent("DBEdit7"), p.ActiveControl());
      FindControl<TDBEdit>(p, "DBEdit7").SelectAll();  // the user marks the wrong code
      p.TypeText("74230-010");
      TypeInto(p, "DBEdit10", "10.498.221-7");
      EXPECT_EQ("Goiânia", form.Linha()->FieldByName("Cidade")->AsString());
      EXPECT_EQ("Rodovia GO-174, Km 38", form.Linha()->FieldByName("Endereço")->AsString());
      ui.ExpectDialog("Dados alterados. Deseja gravar o registro?", IDNO);
      ClickOn(p, "B_Sair");
    });
    DoubleClickOn(f, "DBGrid13");
  });
}

// A new property with a crop and a plot, saved and read back; a variety of
// another crop is refused with a message. Then the master's "No" leaves
// nothing of it.
TEST_P(CustomerRuralTest, APropertyWithCropsAndPlots) {
  Run("update korva_fis.empresa set ramo_atividade = 'AGRI' where codigo_empresa = 1");
  Customer();
  Session("Propriedades Rurais", [&](TForm& f) {
    ui.ExpectModal("F_PropriedadeRuralDetalhe", [&](TForm& p) {
      auto& form = static_cast<TF_PropriedadeRuralDetalhe&>(p);
      EXPECT_EQ("Proprietário", DisplayedText(p, "AdrockDBRadioGroup1"));
      EXPECT_FALSE(form.TabArrendatario->TabVisible());
      TypeInto(p, "DBEditNome", "Fazenda Nova Aurora");
      ChooseItem(p, "AdrockDBRadioGroup1", "Arrendatário");
      EXPECT_TRUE(form.TabArrendatario->TabVisible());
      SelectPage(p, "PageControl1", "Cultura");
      ui.ExpectModal("F_PropriedadeRuralCulturaDetalhe", [&](TForm& c) {
        EXPECT_EQ("Safra", DisplayedText(c, "RgPlantio"));
        TypeInto(c, "DBEdit6", "10");
        TypeInto(c, "DBEdit7", "201");  // a variety of maize
        TypeInto(c, "DBEdit2", "300");
        TypeInto(c, "DBEdit3", "HA");
        TypeInto(c, "DBEdit4", "60");
        EXPECT_EQ("Soja", DisplayedText(c, "DBText3"));
        EXPECT_EQ("Hectare", DisplayedText(c, "DBText1"));
        ui.ExpectDialog("A variedade não pertence à cultura!", IDOK);
        ClickOn(c, "B_Grava");
        EXPECT_TRUE(c.Visible());
        TypeInto(c, "DBEdit7", "102");
        ChooseItem(c, "RgPlantio", "Safrinha");
        ClickOn(c, "B_Grava");
      });
      ClickOn(p, "BtAdicionaSafra");  // the property is stored first
      const double id = form.Q_CulturaSafra->FieldByName("ID_PROPRIEDADE_RURAL")->AsFloat();
      EXPECT_GE(id, 9701);
      EXPECT_EQ(1, Count("select count(*) from korva_agr.propriedade_rural where id_propriedade_rural = " +
                         std::to_string(static_cast<int64_t>(id)) + " and codigo_propriedade_rural = " +
                         std::to_string(static_cast<int64_t>(id)) + " and tipo_posse = 'A'"));
      SelectPage(p, "PageControl1", "Talhão");
      ui.ExpectModal("F_PropriedadeRuralTalhaoDetalhe", [&](TForm& t) {
        TypeInto(t, "DBEdit1", "Talhão Norte");
        TypeInto(t, "DBEdit2", "120");
        TypeInto(t, "DBEdit3", "HA");
        TypeInto(t, "DBEdit10", "10");
        TypeInto(t, "DBEdit6", "101");
        TypeInto(t, "DBEdit12", "20");
        TypeInto(t, "DBEdit8", "999");  // no such variety
        ui.ExpectDialog("Variedade não cadastrada!", IDOK);
        ClickOn(t, "B_Grava");
        TypeInto(t, "DBEdit8", "202");
        ClickOn(t, "B_Grava");
      });
      ClickOn(p, "BtAdicionaTalhao");
      ClickOn(p, "B_Grava");
    });
    ClickOn(f, "b_add_propriedade");
    TQuery* q = Abas().propriedades->Q_Propriedade;
    EXPECT_EQ(3, q->RecordCount());
    // Read back from the tables.
    EXPECT_EQ(1, Count("select count(*) from korva_agr.propriedade_rural pr, korva_agr.propriedade_rural_cultura c "
                       "where pr.nome = 'Fazenda Nova Aurora' and pr.id_entidade = 1 and c.id_propriedade_rural = "
                       "pr.id_propriedade_rural and c.id_cultura = 1 and c.id_variedade = 2 and c.safra_safrinha = 0 "
                       "and c.area_plantio = 300 and c.unidade_plantio = 'HA'"));
    EXPECT_EQ(1, Count("select count(*) from korva_agr.propriedade_rural pr, korva_agr.talhao t "
                       "where pr.nome = 'Fazenda Nova Aurora' and t.id_propriedade_rural = pr.id_propriedade_rural "
                       "and t.nome = 'Talhão Norte' and t.id_cultura_anterior = 1 and t.id_variedade_anterior = 1 "
                       "and t.id_cultura_atual = 2 and t.id_variedade_atual = 4 and t.area = 120"));
    // The changed crop of a stored plot is stored too.
    ui.ExpectModal("F_PropriedadeRuralDetalhe", [&](TForm& p) {
      SelectPage(p, "PageControl1", "Talhão");
      ui.ExpectModal("F_PropriedadeRuralTalhaoDetalhe", [&](TForm& t) {
        EXPECT_EQ("Milho", DisplayedText(t, "DBText2"));
        TypeInto(t, "DBEdit8", "201");
        ClickOn(t, "B_Grava");
      });
      DoubleClickOn(p, "GridTalhao");
      ClickOn(p, "B_Sair");
    });
    ChooseRow(f, "DBGrid13", "Nome", Variant("Fazenda Nova Aurora"));
    ClickOn(f, "b_mod_propriedade");
    EXPECT_EQ(1, Count("select count(*) from korva_agr.talhao where nome = 'Talhão Norte' and id_variedade_atual = 3"));
  });
  EXPECT_TRUE(InTransaction());
  MasterDeclines();
  EXPECT_EQ(0, Count("select count(*) from korva_agr.propriedade_rural where nome = 'Fazenda Nova Aurora'"));
  EXPECT_EQ(0, Count("select count(*) from korva_agr.talhao where nome = 'Talhão Norte'"));
  EXPECT_EQ(3, Count("select count(*) from korva_agr.propriedade_rural_cultura"));
}

AGENT_SUITE(CustomerRuralTest);

}  // namespace
