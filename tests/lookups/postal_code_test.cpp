// TF_CEP against the fake postal-code service: lookup by code, the local
// tables, failures (none leaves a row behind), a service that never answers,
// the authentication values, and the search dialog.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "core/lookup/f_pesquisa_global2.h"
#include "lookups_fixture.h"
#include "platform/forms/scripted_controls.h"
#include "registry/entities/f_cep.h"
#include "registry/entities/ws_cep.h"

namespace lookups_test {
namespace {

const Cep kT9{"5208707", "74255220", "AVENIDA T-9", "GO", "GOIANIA", "JARDIM AMERICA"};
const Cep kSe{"3550308", "01001000", "PRACA DA SE", "SP", "SAO PAULO", "SE"};

class PostalCodeTest : public LookupsTest {
 protected:
  void SetUp() override {
    LookupsTest::SetUp();
    cep.answers = {
        {"74255220", CepStructs({kT9})},
        {"01001000", CepStructs({kSe, kT9, kT9})},
        {"88888888", CepStructs({{"", "88888888", "RUA SEM MUNICIPIO", "SC", "NOVA CIDADE", "CENTRO"}})},
        {"77777777", "!<SOAP-ENV:Envelope><quebrado"},
    };
    form = NewForm<TF_CEP>(LibraryApplication());
  }
  void TearDown() override {
    form->Free();
    LookupsTest::TearDown();
  }
  // A search that fails: the error form's text; the dialog stays open and is cancelled.
  std::string FailedSearch() {
    std::string memo;
    ui.ExpectModal("F_CEP", [](TForm& f) {
      ClickOn(f, "B_Localizar");
      ClickOn(f, "B_Cancela");
    });
    ui.ExpectModal("F_Erro", [&](TForm& f) {
      memo = FindControl<TMemo>(f, "Memo1").Text();
      ClickOn(f, "SpeedButton1");
    });
    EXPECT_EQ(-2, form->Pesquisa());
    return memo;
  }
  TF_CEP* form = nullptr;
};

TEST_F(PostalCodeTest, FoundCodeFillsDadosAndStoresItOnce) {
  ASSERT_EQ(0, form->Consulta("01001-000"));
  // The first of three elements; the eight digits get their dash back.
  EXPECT_EQ("01001-000", form->Dados.CEP);
  EXPECT_EQ("PRACA DA SE", form->Dados.Endereco);
  EXPECT_EQ("SAO PAULO", form->Dados.Municipio);
  EXPECT_EQ("SE", form->Dados.Bairro);
  EXPECT_EQ("3550308", form->Dados.CodigoMunicipio);
  // A new city: id = codigo = the next value of the sequence.
  EXPECT_EQ(101, form->Dados.IDCidade);
  EXPECT_EQ("101", Text("select codigo from korva_fin.cidade where descricao = 'SAO PAULO' and uf = 'SP'"));
  EXPECT_EQ("3550308", Text("select codigo_municipio_ibge from korva_fin.cidade where id_cidade = 101"));
  EXPECT_EQ("PRACA DA SE|101|SE",
            Text("select logradouro || '|' || codigo_cidade || '|' || bairro from korva_fin.cep where cep = '01001-000'"));

  const auto pedidos = cep_server->Requests();
  ASSERT_EQ(1u, pedidos.size());
  EXPECT_EQ("/WS/ConsultaCepWS.dll/soap/IVKTCep", pedidos[0].target);
  EXPECT_EQ("\"urn:U_VKT-IVKTCep#ConsultaCep\"", pedidos[0].Header("soapaction"));
  const TXMLDocumento enviado = TXMLDocumento::Le(pedidos[0].body);
  const TXMLNo chamada = enviado.Raiz().Filho("Body").Filho("ConsultaCep");
  EXPECT_EQ("urn:U_VKT-IVKTCep", chamada.NamespaceURI());
  EXPECT_EQ("01001000", chamada.Filho("cep").Texto());
  EXPECT_EQ(PegaIdentificacaoSessao(), chamada.Filho("pInfo").Texto());
  EXPECT_NE(std::string::npos, chamada.Filho("pInfo").Texto().find(" DB:QUILLETDEMO "));

  // A known city is reused; a code already stored inserts nothing.
  ASSERT_EQ(0, form->Consulta("74255-220"));
  EXPECT_EQ(40, form->Dados.IDCidade);
  ASSERT_EQ(0, form->Consulta("74255-220"));
  EXPECT_EQ(2, Count("select count(*) from korva_fin.cidade"));
  EXPECT_EQ(2, Count("select count(*) from korva_fin.cep"));
  EXPECT_EQ(3u, cep_server->Requests().size());
}

TEST_F(PostalCodeTest, WhatIsNoPostalCodeIsNotSent) {
  for (const char* codigo : {"74255220", "7425-5220", "742555-220", "", "74255-2200"}) {
    form->Dados.Endereco = "resto";
    EXPECT_EQ(-1, form->Consulta(codigo)) << codigo;
    EXPECT_EQ("", form->Dados.Endereco) << codigo;
  }
  EXPECT_TRUE(cep_server->Requests().empty());
  EXPECT_EQ(-1, form->Consulta("99999-999"));  // asked, empty answer
}

TEST_F(PostalCodeTest, FailuresGiveNineAndLeaveNothingBehind) {
  Run("insert into korva_fin.cep (cep, logradouro) values ('00000-001', 'Trabalho aberto')");
  host->Begin();
  Run("insert into korva_fin.cep (cep, logradouro) values ('00000-002', 'Trabalho do chamador')");

  struct Caso {
    int line;
    std::string codigo;
    std::function<void()> prepara;
  } casos[] = {
      {__LINE__, "77777-777", [] {}},                                   // malformed answer
      {__LINE__, "88888-888", [] {}},                                   // no municipality code
      {__LINE__, "74255-220", [this] { cep.expected_hash = "outro"; }},  // a fault
      {__LINE__, "74255-220", [this] { settings.Set("CEP_HASH_SUFIXO", ""); }},
      {__LINE__, "74255-220", [this] { settings.Set("CEP_CODIGO_SERVICO", "33"); }},
      {__LINE__, "74255-220", [this] { settings.Set("CERTIFICADOS_CA", fake::DataFile("other-ca.pem")); }},
      {__LINE__, "74255-220", [this] { settings.Set("CEP_SERVICO_ENDERECO", "http://127.0.0.1:" +
                                                    std::to_string(cep_server->Port())); }},
      {__LINE__, "74255-220", [this] { settings.Set("CEP_SERVICO_ENDERECO", "127.0.0.1:1"); }},
  };
  for (const Caso& c : casos) {
    const std::string hash = cep.expected_hash;
    c.prepara();
    EXPECT_EQ(9, form->Consulta(c.codigo)) << "line " << c.line;
    EXPECT_EQ("", form->Dados.CEP) << "line " << c.line;
    EXPECT_EQ(0, form->Dados.IDCidade) << "line " << c.line;
    cep.expected_hash = hash;
    DefaultSettings();
  }
  // A city inserted before the postal code's insert failed is undone, and the
  // caller's work stays as it was.
  host->Execute("CREATE TRIGGER \"RECUSA_CEP\" BEFORE INSERT ON \"KORVA_FIN.CEP\" "
                "WHEN NEW.\"CEP\" = '01001-000' BEGIN SELECT RAISE(ABORT, 'cep recusado'); END",
                {});
  EXPECT_EQ(9, form->Consulta("01001-000"));
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cidade"));
  EXPECT_TRUE(host->InTransaction());
  EXPECT_EQ(2, Count("select count(*) from korva_fin.cep"));
  host->Rollback();
  EXPECT_EQ(1, Count("select count(*) from korva_fin.cep"));
}

// A service on 127.0.0.1 that takes the connection and never answers.
class SilentService {
 public:
  SilentService() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd_, 4) != 0)
      throw std::runtime_error("silent service: cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
  }
  ~SilentService() { ::close(fd_); }
  int Port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// The call gives up after the form's time-out: the lookup fails (9) storing
// nothing, the search dialog shows the reason.
TEST_F(PostalCodeTest, AServiceThatNeverAnswersTimesOut) {
  SilentService silent;
  settings.Set("CEP_SERVICO_ENDERECO", "127.0.0.1:" + std::to_string(silent.Port()));
  form->TempoLimiteMs = 300;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(9, form->Consulta("74255-220"));
  // Well below the 30 s a call waits by default: the form's time-out applied.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ("", form->Dados.CEP);
  EXPECT_EQ(0, Count("select count(*) from korva_fin.cep"));

  EXPECT_EQ("Tempo esgotado aguardando resposta do servidor", FailedSearch());
  EXPECT_TRUE(cep_server->Requests().empty());
}

TEST_F(PostalCodeTest, HashOfTheSettings) {
  EXPECT_EQ("QUILLETDEMO12345678000195", PegaBancoCnpjEmpresa());
  EXPECT_EQ("D83A4F6945A44F8E2611B491BDF429E0", GeraHashAutenticacao("QUILLETDEMO123456780001953"));
  EXPECT_EQ("D83A4F6945A44F8E2611B491BDF429E0", HashAutenticacaoCep());
  settings.Set("CEP_HASH_PREFIXO", "1A");
  try {
    GeraHashAutenticacao("x");
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ("Configuração inválida do serviço de consulta de CEP (cep_hash_prefixo)", e.Message);
  }
  settings.Set("CEP_HASH_PREFIXO", "");
  EXPECT_THROW(GeraHashAutenticacao("x"), Exception);
}

TEST_F(PostalCodeTest, SearchDialog) {
  cep.address_answer = {kSe, kT9};
  ui.ExpectModal("F_CEP", [](TForm& f) {
    TypeInto(f, "edtUf", "go");
    TypeInto(f, "edtEnd", "avenida");
    ClickOn(f, "B_Localizar");
    ChooseRow(f, "DBGrid1", 2);
    ClickOn(f, "B_OK");
  });
  EXPECT_EQ(0, form->Pesquisa());
  EXPECT_EQ("74255-220", form->Dados.CEP);
  EXPECT_EQ("AVENIDA T-9", form->Dados.Endereco);
  EXPECT_EQ(2, form->CDS->RecordCount());
  const auto pedidos = cep_server->Requests();
  ASSERT_EQ(2u, pedidos.size());
  const TXMLDocumento enviado = TXMLDocumento::Le(pedidos[0].body);
  const TXMLNo chamada = enviado.Raiz().Filho("Body").Filho("ConsultaEndereco");
  EXPECT_EQ("GO", chamada.Filho("uf").Texto());
  EXPECT_EQ("AVENIDA", chamada.Filho("endereco").Texto());
  EXPECT_EQ("30", chamada.Filho("limit").Texto());

  // Cancelled after rows were found: -2; OK with an empty list: -1.
  ui.ExpectModal("F_CEP", [](TForm& f) {
    ClickOn(f, "B_Localizar");
    ClickOn(f, "B_Cancela");
  });
  EXPECT_EQ(-2, form->Pesquisa());
  cep.address_answer.clear();
  ui.ExpectModal("F_CEP", [](TForm& f) {
    ClickOn(f, "B_Localizar");
    ClickOn(f, "B_OK");
  });
  EXPECT_EQ(-1, form->Pesquisa());

  // A failed search reaches the error form; the dialog stays open.
  settings.Set("CEP_SERVICO_ENDERECO", "");
  EXPECT_EQ("Serviço de consulta de CEP não configurado (cep_servico_endereco)", FailedSearch());
}

}  // namespace
}  // namespace lookups_test
