// The document masks of the configuration follow the legal form: what the
// person types into the document takes the mask's shape, and the row keeps
// what the mask's save-literals flag says.
#include <string>

#include "entities_fixture.h"
#include "platform/forms/scripted_controls.h"

namespace {

using DocumentMaskTest = EntityMasterTest;

TEST_F(DocumentMaskTest, TypedDocumentTakesTheMaskOfTheLegalForm) {
  struct Case {
    int line;
    const char* mascara_cpf;
    const char* forma;
    const char* digitado;
    const char* mostrado;
    const char* gravado;
  };
  const Case cases[] = {
      {__LINE__, "999.999.999-99;0;_", "F", "12345678909", "123.456.789-09", "12345678909"},
      {__LINE__, "999.999.999-99;1;_", "F", "123.456.789-09", "123.456.789-09", "123.456.789-09"},
      {__LINE__, "999.999.999-99;0;_", "J", "11222333000181", "11.222.333/0001-81", "11222333000181"},
      {__LINE__, "999.999.999-99;0;_", "E", "A-77", "A-77", "A-77"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    Sql(std::string("UPDATE \"KORVA.CONFIG_KORVA\" SET \"MASCARA_CPF\" = '") + c.mascara_cpf + "'");
    Master(0);
    form->Show();
    form->qryEntidade->FieldByName("TIPO_ENTIDADE")->SetAsString(c.forma);
    form->dbrgFormaJuridicaClick(form->dbrgFormaJuridica);
    TypeInto(*form, "dbeCPF_CNPJ", c.digitado);
    EXPECT_EQ(c.mostrado, form->dbeCPF_CNPJ->EditText());
    form->dbeCPF_CNPJ->UpdateRecord();
    EXPECT_EQ(c.gravado, form->qryEntidade->FieldByName("CPF_CNPJ")->AsString());
    form->qryEntidade->Cancel();
    form = (form->Free(), nullptr);
  }
}

// Masks as the party opens: the state in two capital letters, the postal code
// and the document by legal form, none of these two for a party abroad.
TEST_F(DocumentMaskTest, MasksOfThePartyAsItOpens) {
  for (const char* forma : {"J", "E"}) {
    SCOPED_TRACE(forma);
    Sql(std::string("UPDATE \"KORVA_VEN.ENTIDADE\" SET \"TIPO_ENTIDADE\" = '") + forma +
        "' WHERE \"ID_ENTIDADE\" = 3");
    Master(3);
    const bool exterior = std::string(forma) == "E";
    EXPECT_EQ(">ll", form->qryEntidade->FieldByName("UF")->EditMask());
    EXPECT_EQ(exterior ? "" : "00000\\-000;1;_", form->qryEntidade->FieldByName("CEP")->EditMask());
    if (exterior) { EXPECT_EQ("", form->qryEntidade->FieldByName("CPF_CNPJ")->EditMask()); }
    form = (form->Free(), nullptr);
  }
  // Letters only, in capitals: a digit typed into the state changes nothing
  // (the state is typed for a party abroad).
  Master(3);
  form->Show();
  form->dbeUF->SetText("");
  TypeInto(*form, "dbeUF", "s1p");
  EXPECT_EQ("SP", form->dbeUF->EditText());
  form->dbeUF->UpdateRecord();
  EXPECT_EQ("SP", form->qryEntidade->FieldByName("UF")->AsString());
  form->qryEntidade->Cancel();
}

}  // namespace
