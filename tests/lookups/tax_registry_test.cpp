// TF_SEFAZ against the fake gateway: the answers of the registry (found,
// inactive, several blocks, not found, error answer, malformed, time-out,
// wrong credentials), the request as sent, the one-day cache, the dialog and
// the customer consult's rows.
#include <gtest/gtest.h>

#include "lookups_fixture.h"
#include "platform/forms/scripted_controls.h"
#include "registry/entities/consulta_sefaz_cliente.h"
#include "registry/entities/f_sefaz.h"

namespace lookups_test {
namespace {

// The city name is left empty here, so the GOIANIA that the tests expect is not in the registry's
// block; it is the postal-code answer for 74255220 in SetUp that carries it.
const std::string kEnderT9 = Ender("AVENIDA+T-9", "100", "QUADRA+1", "JARDIM+AMERICA", "5208707", "", "74255-220");

// The tests share one form per test and two tables of canned answers, the registry's by CNPJ and
// the postal-code service's by postal code. Both tables are read when a lookup runs, so a test may
// add or erase entries halfway through.
class TaxRegistryTest : public LookupsTest {
 protected:
  void SetUp() override {
    LookupsTest::SetUp();
    // The second field of a block is its status: "1" leads to result 0 and "2" to result 1. Of the
    // three blocks of 33444555000177 only 302 has status "1", which makes it the expected choice.
    // The entry for 55666777000133 never closes infCad, so it cannot be parsed. 99999999000191 has
    // no entry on purpose, as the tests use it for the not-found case.
    gateway_answers = {
        {"11222333000181", {200, RetConsCad("111", "Consulta cadastro com uma ocorrencia",
                                            {{"101", "1", "ALFA+%26+FILHOS+LTDA", "ALFA", "SIMPLES NACIONAL", "1011201", kEnderT9}})}},
        {"22333444000155", {200, RetConsCad("111", "Consulta cadastro com uma ocorrencia",
                                            {{"202", "2", "BETA+LTDA", "", "NORMAL", "4634601",
                                              Ender("RUA+1", "5", "", "CENTRO", "3550308", "SAO+PAULO", "01001000")}})}},
        {"33444555000177", {200, RetConsCad("112", "Consulta cadastro com mais de uma ocorrencia",
                                            {{"301", "2", "GAMA+UM", "", "NORMAL", "1", Ender("A", "1", "", "B", "", "X", "11111111")},
                                             {"302", "1", "GAMA+DOIS", "", "NORMAL", "2", Ender("C", "2", "", "D", "", "Y", "22222222")},
                                             {"303", "2", "GAMA+TRES", "", "NORMAL", "3", Ender("E", "3", "", "F", "", "Z", "33333333")}})}},
        {"44555666000100", {200, "EspdManNFeException|CNPJ informado invalido;", "text/plain"}},
        {"55666777000133", {200, "<retConsCad><infCons><cStat>111</cStat><infCad><xNome>X</xNome></infCons>"}},
        {"66777888000122", {200, RetConsCad("111", "ok", {{"1", "1", "LENTO", "", "NORMAL", "1", ""}}), "text/xml", 3000}},
    };
    // The keys are the eight digits without the hyphen, while the registry sends both "74255-220"
    // and "01001000". The street for 01001000 differs from the registry's RUA 1, so a test can
    // tell which of the two addresses was taken.
    cep.answers = {{"74255220", CepStructs({{"5208707", "74255220", "AVENIDA T-9", "GO", "GOIANIA", "JARDIM AMERICA"}})},
                   {"01001000", CepStructs({{"3550308", "01001000", "PRACA DA SE", "SP", "SAO PAULO", "SE"}})}};
    form = NewForm<TF_SEFAZ>(LibraryApplication());
    // The limit must stay below the 3000 ms delay of the 66777888000122 answer, or the time-out
    // case would turn into a normal answer.
    form->TempoLimiteMs = 1000;
  }
  // Reverse order of SetUp: the form was created after the base fixture was set up, so it goes
  // before the base fixture is taken down.
  void TearDown() override {
    form->Free();
    LookupsTest::TearDown();
  }

  // Nothing of the gateway's password anywhere the user or the database sees.
  void ExpectNoPassword() {
    // The text searched for is a prefix, so it also catches the longer wrong password that one
    // test stores. The form is checked in its current state only, which is why the tests call this
    // right after the lookup concerned.
    const TXMLCadastro& x = form->XMLCadastro;
    for (const std::string& texto : {x.XML, x.MotivoRetorno, form->LProgresso->Caption()})
      EXPECT_EQ(std::string::npos, texto.find("S3nha-Gateway")) << texto;
    EXPECT_EQ(0, Count("select count(*) from korva.cache_cadastro where xml like '%S3nha%'"));
    for (const auto& d : ui.Dialogs()) EXPECT_EQ(std::string::npos, d.request.text.find("S3nha"));
  }

  // Valid from SetUp to TearDown, which releases it through Free; a test must not free it.
  TF_SEFAZ* form = nullptr;
};

// All rows run on the same form, so the failing rows after GAMA DOIS also prove that a lookup
// clears the name and address left by the one before it.
TEST_F(TaxRegistryTest, AnswersOfTheRegistry) {
  struct Caso {
    // Holds __LINE__, so that a failure inside the shared loop names the row it came from.
    int line;
    std::string cnpj;
    // 0 is an active registration, 1 an inactive one and -1 no usable answer; the dialog test adds
    // 3 for a postal code that was not found.
    int resultado;
    std::string nome, endereco, cep, cidade, motivo;
  } casos[] = {
      {__LINE__, "11222333000181", 0, "ALFA & FILHOS LTDA", "AVENIDA T-9, QUADRA 1", "74255-220", "GOIANIA",
       "Consulta cadastro com uma ocorrencia"},
      {__LINE__, "22333444000155", 1, "BETA LTDA", "RUA 1", "01001-000", "SAO PAULO", "Consulta cadastro com uma ocorrencia"},
      {__LINE__, "33444555000177", 0, "GAMA DOIS", "C", "22222-222", "Y", "Consulta cadastro com mais de uma ocorrencia"},
      {__LINE__, "99999999000191", -1, "", "", "", "", "Rejeicao: CNPJ da consulta nao cadastrado"},
      {__LINE__, "44555666000100", -1, "", "", "", "", "CNPJ informado invalido"},
      {__LINE__, "55666777000133", -1, "", "", "", "", "XML inválido: "},
      {__LINE__, "66777888000122", -1, "", "", "", "", "Tempo esgotado aguardando resposta do servidor"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(c.resultado, form->ConsultaCNPJ(1, c.cnpj, "GO")) << "line " << c.line;
    const TXMLCadastro& x = form->XMLCadastro;
    EXPECT_EQ(c.nome, x.Nome) << "line " << c.line;
    EXPECT_EQ(c.endereco, x.Endereco) << "line " << c.line;
    EXPECT_EQ(c.cep, x.CEP) << "line " << c.line;
    EXPECT_EQ(c.cidade, x.Cidade) << "line " << c.line;
    // Position 0 means the reason must begin with the expected text. Whatever follows is left
    // open, as after "XML inválido: ", and is printed on failure.
    EXPECT_EQ(0u, x.MotivoRetorno.find(c.motivo)) << "line " << c.line << ": " << x.MotivoRetorno;
    ExpectNoPassword();
  }
  // The found registration's panel texts.
  form->ConsultaCNPJ(1, "11222333000181", "GO");
  EXPECT_EQ("ALFA & FILHOS LTDA", form->L_nome->Caption());
  // The panel puts the number after the complement: the address "AVENIDA T-9, QUADRA 1", then 100,
  // the district, and city and state joined by a hyphen.
  EXPECT_EQ("AVENIDA T-9, QUADRA 1 100 JARDIM AMERICA GOIANIA-GO", form->R_endereco1->Caption());
  EXPECT_EQ("SIMPLES NACIONAL", form->XMLCadastro.RegimeApuracao);
  // Several blocks: the customer's own registration wins even when inactive.
  Run("insert into korva_fin.cliente (codigo_cliente, id_entidade, cgc, inscricao_estadual) "
      "values (7, 7, '33.444.555/0001-77', '30.1')");
  // Without punctuation the stored 33.444.555/0001-77 and 30.1 are the CNPJ asked for and
  // registration 301. That block has status "2", so the result changes from 0 to 1. The loop above
  // already asked this question, so the block must be chosen anew for each lookup and not be
  // remembered with the cached answer.
  EXPECT_EQ(1, form->ConsultaCNPJ(1, "33444555000177", "GO"));
  EXPECT_EQ("GAMA UM", form->XMLCadastro.Nome);
}

// The steps build on each other, each changing the stored settings and then asking again with the
// same form, so the settings must be read for every lookup. 11222333000181 can be reused because
// none of these lookups succeeds; a success would be cached and the next step would never reach
// the gateway.
TEST_F(TaxRegistryTest, RequestIsEncodedAuthenticatedAndOverTls) {
  // A typed document cannot add parameters of its own to the query.
  EXPECT_EQ(-1, form->ConsultaCNPJ(1, "1&UF=SP&grupo=X", "GO"));
  const auto pedidos = gateway->Requests();
  ASSERT_EQ(1u, pedidos.size());
  const std::string& alvo = pedidos[0].target;
  // The typed & and = must arrive as %26 and %3D, which keeps "1&UF=SP&grupo=X" a single
  // CNPJConsCad value and leaves UF=GO as the state asked for.
  EXPECT_EQ(0u, alvo.find("/ManagerAPIWeb/nfe/conscad?grupo=GRUPO%201&cnpj=12.345.678%2F0001-95&"
                          "CNPJConsCad=1%26UF%3DSP%26grupo%3DX&UF=GO")) << alvo;
  EXPECT_EQ("true", pedidos[0].Header("encode"));
  // The headers carry the same values as the query but unencoded, with the slash and the space as
  // they are.
  EXPECT_EQ("12.345.678/0001-95", pedidos[0].Header("cnpj"));
  EXPECT_EQ("GRUPO 1", pedidos[0].Header("grupo"));

  // Wrong credentials: no answer, and the password shows nowhere.
  Sql("UPDATE \"KORVA_NFE.PARAMETROS\" SET \"EDOC_SENHA\" = 'S3nha-Gateway-velha'");
  EXPECT_EQ(-1, form->ConsultaCNPJ(1, "11222333000181", "GO"));
  EXPECT_EQ("O gateway respondeu com o código HTTP 401", form->XMLCadastro.MotivoRetorno);
  ExpectNoPassword();

  // A plain http gateway never gets the credentials.
  fake::Server plano([](const fake::Request&) { return fake::Response{200, "nunca"}; }, false);
  // The right password is put back here, so the refusal below can only be due to the http address
  // and not to the wrong password of the step before.
  Sql("UPDATE \"KORVA_NFE.PARAMETROS\" SET \"EDOC_HOST\" = 'http://127.0.0.1', \"EDOC_PORTA\" = '" +
      std::to_string(plano.Port()) + "', \"EDOC_SENHA\" = 'S3nha-Gateway'");
  EXPECT_EQ(-1, form->ConsultaCNPJ(1, "11222333000181", "GO"));
  // The refusal has to come before anything is sent: the fake server records a request before it
  // answers, so even a rejected one would show here.
  EXPECT_TRUE(plano.Requests().empty());
  EXPECT_NE(std::string::npos, form->XMLCadastro.MotivoRetorno.find("não é seguro"));
  ExpectNoPassword();

  // An untrusted certificate is refused; no settings: said so.
  Sql("UPDATE \"KORVA_NFE.PARAMETROS\" SET \"EDOC_HOST\" = '127.0.0.1', \"EDOC_PORTA\" = '" +
      std::to_string(gateway->Port()) + "'");
  // The host is now stored without a scheme and with the TLS gateway's port. That the certificate
  // is what gets refused shows that a bare host is reached over TLS.
  settings.Set("CERTIFICADOS_CA", fake::DataFile("other-ca.pem"));
  EXPECT_EQ(-1, form->ConsultaCNPJ(1, "11222333000181", "GO"));
  EXPECT_NE(std::string::npos, form->XMLCadastro.MotivoRetorno.find("Certificado do servidor recusado"));
  // This has to be the last step, since the earlier ones update the row in place and would change
  // nothing once it is gone.
  Sql("DELETE FROM \"KORVA_NFE.PARAMETROS\"");
  EXPECT_EQ(-1, form->ConsultaCNPJ(1, "11222333000181", "GO"));
  EXPECT_EQ("Parametros NFE não configurado para a empresa", form->XMLCadastro.MotivoRetorno);
}

TEST_F(TaxRegistryTest, AnswersAreCachedForOneDay) {
  ASSERT_EQ(0, form->ConsultaCNPJ(1, "11222333000181", "GO"));
  ASSERT_EQ(0, form->ConsultaCNPJ(1, "11222333000181", "GO"));
  EXPECT_EQ(1u, gateway->Requests().size());
  EXPECT_EQ(1, Count("select count(*) from korva.cache_cadastro"));
  // Another state is another question; an error answer is not cached.
  form->ConsultaCNPJ(1, "11222333000181", "SP");
  form->ConsultaCNPJ(1, "44555666000100", "GO");
  form->ConsultaCNPJ(1, "44555666000100", "GO");
  // One request from the first pair, one for SP, and two for the error answer, which is asked for
  // again each time: 1 + 1 + 2 = 4.
  EXPECT_EQ(4u, gateway->Requests().size());
  EXPECT_EQ(2, Count("select count(*) from korva.cache_cadastro"));
  // Older than a day: asked again and replaced; rows from two days back are purged.
  Run("update korva.cache_cadastro set data = sysdate - 25/24 where uf = 'GO'");
  // The GO row is now 25 hours old, just past the one-day limit, and the SP row is well past the
  // purge limit. Only GO is asked for next, so the SP row can disappear only if that lookup also
  // cleans up rows of other questions.
  Run("update korva.cache_cadastro set data = trunc(sysdate) - 3 where uf = 'SP'");
  ASSERT_EQ(0, form->ConsultaCNPJ(1, "11222333000181", "GO"));
  EXPECT_EQ(5u, gateway->Requests().size());
  // A date within the last hour proves that the row was written anew, and the total of one below
  // proves that the old GO row was replaced and the SP row purged.
  EXPECT_EQ(1, Count("select count(*) from korva.cache_cadastro where data > sysdate - 1/24"));
  EXPECT_EQ(1, Count("select count(*) from korva.cache_cadastro"));
  // An answer longer than 4000 characters is used but not kept.
  const std::string longo(4100, 'X');
  // The long text fills one field, so with the tags around it the whole answer is well over 4000
  // characters, while the name stays short enough to check.
  gateway_answers["77888999000111"] = {200, RetConsCad("111", "ok", {{"7", "1", "LONGA", longo, "NORMAL", "1", ""}})};
  EXPECT_EQ(0, form->ConsultaCNPJ(1, "77888999000111", "GO"));
  EXPECT_EQ("LONGA", form->XMLCadastro.Nome);
  EXPECT_EQ(0, Count("select count(*) from korva.cache_cadastro where cnpj = '77888999000111'"));
}

TEST_F(TaxRegistryTest, DialogChecksThePostalCodeAndKeepsInactiveAsInactive) {
  // The script is queued first and runs while ConsultaNovoCNPJ has the dialog open, so the
  // expectation must come before the call. The panel must be hidden at each opening, also when the
  // same form has already done a consult.
  auto consulta = [this](const std::string& cnpj, bool escolhe_cep) {
    ui.ExpectModal("F_SEFAZ", [escolhe_cep](TForm& f) {
      EXPECT_FALSE(FindControl<TPanel>(f, "Panel1").Visible());
      EXPECT_EQ("CNPJ", DisplayedText(f, "LTipoDocumento"));
      ChooseItem(f, "cmbUF", "GO");
      ClickOn(f, "cxButton1");
      if (escolhe_cep) ClickOn(f, "R_endereco2");
      ClickOn(f, "b_confirmar");
    });
    return form->ConsultaNovoCNPJ(cnpj, 1);
  };
  // Active, the postal code known and its address chosen.
  EXPECT_EQ(0, consulta("11222333000181", true));
  // Choosing the second address replaces the registry's "AVENIDA T-9, QUADRA 1" with the
  // postal-code street. That address has no number, so the registry's 100 must not remain next to
  // it.
  EXPECT_EQ("AVENIDA T-9", form->XMLCadastro.Endereco);
  EXPECT_EQ("", form->XMLCadastro.Numero);
  EXPECT_EQ("GOIANIA", form->XMLCadastro.Cidade);
  // Inactive with a known postal code: still inactive.
  EXPECT_EQ(1, consulta("22333444000155", false));
  // The second address was not chosen, so the registry's street stays and not PRACA DA SE.
  EXPECT_EQ("RUA 1", form->XMLCadastro.Endereco);
  // A postal code the service does not know: 3, its choice disabled.
  cep.answers.erase("74255220");
  // The registry's answer for this CNPJ is cached by now, but the postal code must still be looked
  // up afresh, or the erased entry would go unnoticed.
  ui.ExpectModal("F_SEFAZ", [](TForm& f) {
    ChooseItem(f, "cmbUF", "GO");
    ClickOn(f, "cxButton1");
    EXPECT_FALSE(FindControl<TRadioButton>(f, "R_endereco2").Enabled());
    EXPECT_EQ("CEP não encontrado!", DisplayedText(f, "LProgresso"));
    ClickOn(f, "b_confirmar");
  });
  EXPECT_EQ(3, form->ConsultaNovoCNPJ("11222333000181", 1));
  // A registration without postal code after one with: the old postal-code address is not offered.
  gateway_answers["12121212000112"] = {200, RetConsCad("111", "ok", {{"9", "1", "SEM+CEP", "", "NORMAL", "1", ""}})};
  ui.ExpectModal("F_SEFAZ", [](TForm& f) {
    ChooseItem(f, "cmbUF", "GO");
    ClickOn(f, "cxButton1");
    EXPECT_FALSE(FindControl<TRadioButton>(f, "R_endereco2").Enabled());
    ClickOn(f, "b_confirmar");
  });
  EXPECT_EQ(0, form->ConsultaNovoCNPJ("12121212000112", 1));
  // The form last held AVENIDA T-9, so an empty address shows that nothing of the earlier
  // registration was carried over.
  EXPECT_EQ("", form->XMLCadastro.Endereco);
  // Nothing usable: the question; No closes with -1. Closed without a lookup: -1.
  ui.ExpectModal("F_SEFAZ", [](TForm& f) {
    ChooseItem(f, "cmbUF", "GO");
    ClickOn(f, "cxButton1");
  });
  // Queued before the call like the dialog itself, because the question comes up while
  // ConsultaNovoCNPJ is still running. The script above never confirms; the answer No ends the
  // dialog.
  ui.ExpectDialog("Deseja efetuar nova consulta?", mrNo);
  EXPECT_EQ(-1, form->ConsultaNovoCNPJ("99999999000191", 1));
  // This CNPJ was found earlier with the same form, yet closing without a lookup must not return
  // that old result.
  ui.ExpectModal("F_SEFAZ", [](TForm& f) { f.UserClose(); });
  EXPECT_EQ(-1, form->ConsultaNovoCNPJ("11222333000181", 1));
}

// Each case uses its own customer code, 7, 8 or 9, so the row counts of one case cannot be
// disturbed by another.
TEST_F(TaxRegistryTest, CustomerConsultRecordsTheAnswer) {
  // Inactive: the occurrence with the whole answer and the blocking row.
  EXPECT_EQ(1, ConsultaSefazCliente(*form, "22333444000155", "GO", 7, 7));
  EXPECT_EQ("Consulta Automática Sefaz|Z|0", Text("select historico || '|' || tipo_consulta || '|' || tipo_ocorrencia "
                                                  "from korva_fin.ocorrencia_cliente where codigo_cliente = 7"));
  // The plus sign shows that the answer is stored as received, before decoding. In LIKE each
  // underscore stands for exactly one character, so the file name is the CNPJ, eight more
  // characters and .xml.
  EXPECT_EQ(1, Count("select count(*) from korva_fin.ocorrencia_cliente where arquivo like '%BETA+LTDA%' "
                     "and nome_arquivo like '22333444000155________.xml'"));
  EXPECT_EQ("NEGATIVADO - INATIVO NA SEFAZ|B|7",
            Text("select motivo || '|' || tipo || '|' || tipo_motivo from korva_fin.historico_bloqueio_cliente "
                 "where codigo_cliente = 7"));
  // Active, twice: both ask (the held CNPJ is cleared), no blocking row.
  EXPECT_EQ(0, ConsultaSefazCliente(*form, "11222333000181", "GO", 8, 8));
  EXPECT_EQ(0, ConsultaSefazCliente(*form, "11222333000181", "GO", 8, 8));
  // Every consult with a usable answer adds its own occurrence, even when customer and CNPJ
  // repeat.
  EXPECT_EQ(2, Count("select count(*) from korva_fin.ocorrencia_cliente where codigo_cliente = 8"));
  EXPECT_EQ(0, Count("select count(*) from korva_fin.historico_bloqueio_cliente where codigo_cliente = 8"));
  // No usable answer: nothing written.
  EXPECT_EQ(-1, ConsultaSefazCliente(*form, "99999999000191", "GO", 9, 9));
  EXPECT_EQ(0, Count("select count(*) from korva_fin.ocorrencia_cliente where codigo_cliente = 9"));
}

}  // namespace
}  // namespace lookups_test
