// The freight card service against a fake one on 127.0.0.1: the request keys
// and their numbering, the query and registration requests, replies of seven
// and fewer items, faults, a time-out, the set-up checks and the log row of
// every call (personal data masked, the CNPJ as text, surviving a rollback
// when written on its own connection).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "lookups_fixture.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/sysutils.h"
#include "registry/agents_carriers/cartao_frete.h"
#include "registry/agents_carriers/ws_transacional.h"

namespace lookups_test {
namespace {

using Pares = std::vector<std::pair<std::string, std::string>>;

// The fake card service: records each call's context and fields and answers
// with `reply` items, or with the raw `raw` text when set.
struct FakePamCard {
  // The order counts: the tests take the result code as the first item and drop the last one to
  // get a reply of six.
  Pares reply;
  fake::Response raw;
  // Chosen after the request has been recorded, so `context` and `fields` are filled for raw
  // answers too.
  bool use_raw = false;
  std::string context;
  Pares fields;
  fake::Response Answer(const fake::Request& r) {
    // A body that is not XML with an `execute` call cannot be recorded here. The lookups give
    // element names without their namespace prefix.
    const TXMLDocumento doc = TXMLDocumento::Le(r.body);
    const TXMLNo arg0 = doc.Raiz().Filho("Body").Filho("execute").Filho("arg0");
    context = arg0.Filho("context").Texto();
    // Cleared for each call, so after two calls on one fixture `fields` holds only the second, as
    // the registration test expects.
    fields.clear();
    for (const TXMLNo& f : arg0.Filhos())
      if (f.Nome() == "fields") fields.push_back({f.Filho("key").Texto(), f.Filho("value").Texto()});
    if (use_raw) return raw;
    std::string itens;
    // Keys and values go in unescaped, so a test reply must not contain characters such as & or <.
    for (const auto& [k, v] : reply) itens += "<fields><key>" + k + "</key><value>" + v + "</value></fields>";
    return {200, "<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                 "<S:Body><ns2:executeResponse xmlns:ns2=\"http://webservice.pamcard.com.br/\"><return>" +
                     itens + "</return></ns2:executeResponse></S:Body></S:Envelope>"};
  }
};

// A complete reply to a card query: the result code first, the message second and the status text
// last. The query's log row takes its situation, "ATIVO", from that last item. Code "0" is the
// accepted result.
Pares SeteItens(const std::string& codigo) {
  return {{"viagem.retorno.codigo", codigo},         {"viagem.retorno.mensagem", "Consulta realizada"},
          {"viagem.cartao.numero", "5067220012345678"}, {"viagem.cartao.tipo", "1"},
          {"viagem.cartao.portador", "VALDIR"},         {"viagem.cartao.status.id", "2"},
          {"viagem.cartao.status.descricao", "ATIVO"}};
}

// Kept with its punctuation because the request sends it exactly so, while the log's key column
// holds only the digits, 07412368000106.
constexpr const char* kCnpj = "07.412.368/0001-06";

class FreightCardTest : public LookupsTest {
 protected:
  void SetUp() override {
    LookupsTest::SetUp();
    // The handler reads the `pamcard` member at each request, so a test can change the reply, or
    // assign a whole new FakePamCard, while the server is running.
    pamcard_server = std::make_unique<fake::Server>([this](const fake::Request& r) { return pamcard.Answer(r); }, true);
    // Set only once the server exists, because the address comes from its Url().
    settings.Set("PAMCARD_SERVICO_ENDERECO", pamcard_server->Url() + "/pamcard/WSTransacional");
    // Resources 11 and 12 are the query and the registration under API 1. Party 50 is a natural
    // person with an employee row and no mobile number. Party 51 is a company whose card holder is
    // typed on the carrier row. Party 52 is a company whose carrier row has no RNTRC. The tests
    // pass these party keys to IncluirCartao, not the carrier keys 1 to 3.
    for (const char* sql : {
             "insert into korva_mat.integracao_api (id_integracao_api, nome) values (1, 'PamCard')",
             "insert into korva_mat.integracao_recurso values (11, 1, 'FindCard')",
             "insert into korva_mat.integracao_recurso values (12, 1, 'InsertCardFreight')",
             "insert into korva_fis.pais (id_pais, codigo_pais, descricao) values (1, 55, 'BRASIL')",
             "insert into korva_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, numero_rg, "
             "endereco, numero, complemento_endereco, bairro, cidade, uf, cep, id_pais, fone, celular, data_nascimento) "
             "values (50, 50, 'Valdir Nogueira', 'F', '39053344705', '4512337', 'Rua 7', '45A', 'Casa 2', 'Centro', "
             "'Rio Verde', 'GO', '75905-440', 1, '(064) 3623-9000', NULL, to_date('12/09/1978', 'dd/mm/yyyy'))",
             "insert into korva_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, endereco, "
             "numero, bairro, cidade, uf, cep, id_pais, fone, celular) values (51, 51, 'Cerrado Transportes Ltda', 'J', "
             "'01583027000131', 'Av. Goiás', '3900', 'Vila Maria', 'Rio Verde', 'GO', '75905-000', 1, "
             "'64 3623-9000', '+55 (64) 98123-4567')",
             "insert into korva_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj) values (52, 52, "
             "'Sem RNTRC', 'J', '11444777000161')",
             "insert into korva_rh.funcionario (codigo_empresa, codigo_funcionario, id_entidade, nome, uf_emissao_rg, "
             "data_emissao_rg, sexo) values (1, 1, 50, 'Valdir Nogueira', 'GO', to_date('03/02/1998', 'dd/mm/yyyy'), 'M')",
             "insert into korva_ven.transportadora (sequencial_transportadora, id_entidade, razao_social, rntrc, "
             "numero_cartao, numero_controle, tipo_propriedade, operadora_celular, reside_desde) values (1, 50, "
             "'Valdir Nogueira', '4158302', '5067 2200 1234 5678', '381', 1, 2, to_date('01/06/2015', 'dd/mm/yyyy'))",
             "insert into korva_ven.transportadora (sequencial_transportadora, id_entidade, razao_social, rntrc, "
             "numero_cartao, portador_nome, portador_cpf, portador_rg, portador_data_nascimento) values (2, 51, "
             "'Cerrado Transportes Ltda', '12345678', '5067 0000 0000 0001', 'Ana Campos', '52998224725', 'MG123', "
             "to_date('20/01/1980', 'dd/mm/yyyy'))",
             "insert into korva_ven.transportadora (sequencial_transportadora, id_entidade, razao_social) values (3, 52, "
             "'Sem RNTRC')",
         })
      Run(sql);
    // Every test starts from an accepted, complete reply and changes only what it needs.
    pamcard.reply = SeteItens("0");
  }
  void TearDown() override {
    // The server goes before the base fixture is taken down, the reverse of the order in SetUp.
    pamcard_server.reset();
    LookupsTest::TearDown();
  }

  // The log rows as "recurso|identificador|chave|situacao|mensagem|resolve", oldest first.
  std::vector<std::string> Log() {
    std::vector<std::string> linhas;
    for (const auto& row : Run("select id_integracao_recurso || '|' || identificador || '|' || chave || '|' || situacao "
                               "|| '|' || mensagem_retorno || '|' || resolve_integracao from korva_mat.integracao_log "
                               "order by id_integracao_log").rows.rows)
      linhas.push_back(row[0].AsString());
    return linhas;
  }
  // Finds the row by the highest key, so it gives the latest call only while log keys grow with
  // each call. Read it right after the call under test.
  std::string UltimoEnvio() {
    return Text("select json_envio from korva_mat.integracao_log where id_integracao_log = "
                "(select max(id_integracao_log) from korva_mat.integracao_log)");
  }

  // Declared before the server because members are destroyed in reverse order: the server, whose
  // handler uses this object, must go first.
  FakePamCard pamcard;
  std::unique_ptr<fake::Server> pamcard_server;
};

TEST(FreightCardKeys, KeyTableNumberingAndReplyText) {
  EXPECT_EQ("FindCard", TTComunicacaoPamCard::contextTitle(cFinCard));
  EXPECT_EQ("InsertCardFreight", TTComunicacaoPamCard::contextTitle(cInsertCardFreight));
  EXPECT_EQ("CloseFreightContract", TTComunicacaoPamCard::contextTitle(cCloseFreightContract));
  // The ordinals are written as numbers on purpose: they tie the position of each TFields value to
  // its text, so a value inserted in the middle of the enumeration shows up here. Ordinals 3 and
  // 20 share one text, and 272 and 273 keep the %s that the numbering fills in.
  const std::pair<int, const char*> chaves[] = {
      {0, "viagem.contratante.documento.numero"}, {3, "viagem.cartao.numero"}, {20, "viagem.cartao.numero"},
      {43, "viagem.cartao.portador.endereco.reside.desde"}, {52, "viagem.cartao.empresa.rntrc"},
      {196, "viagem.rota.id"}, {271, "viagem.antt.cancelamento.motivo"}, {272, "viagem.frete.item%s.tipo"},
      {273, "viagem.frete.item%s.valor"}};
  for (const auto& [ordinal, texto] : chaves)
    EXPECT_EQ(texto, TTComunicacaoPamCard::fieldsTitle(static_cast<TFields>(ordinal))) << ordinal;
  // rfind with start 0 gives 0 only when the text begins with the prefix, so an empty or missing
  // table entry fails as well.
  for (int i = 0; i < kQuantidadeCampos; ++i)
    EXPECT_EQ(0u, TTComunicacaoPamCard::fieldsTitle(static_cast<TFields>(i)).rfind("viagem.", 0)) << i;

  // Freight items numbered by their type pairs; an empty value is not sent and does not count.
  const auto campos = TTComunicacaoPamCard::Campos({{fFreteItemTipo, "A"}, {fFreteItemValor, "10"},
                                                    {fFreteItemTipo, ""}, {fCartaoNum, ""},
                                                    {fFreteItemTipo, "B"}, {fFreteItemValor, "20"}});
  // The empty type between A and B does not raise the number, so B is item2 and not item3. Each
  // value takes the number of the type sent before it: 10 goes with item1 and 20 with item2.
  std::vector<std::string> enviados;
  for (const auto& c : campos) enviados.push_back(c.key + "=" + c.value);
  EXPECT_EQ((std::vector<std::string>{"viagem.frete.item1.tipo=A", "viagem.frete.item1.valor=10",
                                      "viagem.frete.item2.tipo=B", "viagem.frete.item2.valor=20"}),
            enviados);

  TReturnPamCard r;
  r.FArrayReturn = {{"a", "1"}, {"b", "2"}};
  // Here the carriage return comes before each item, unlike the logged request, where it ends each
  // pair.
  EXPECT_EQ("\ra - 1\rb - 2", r.toString());
  // For the query, Status gives the key under which the reply carries the status, not the status
  // itself. An operation without such a key gives an empty text.
  EXPECT_EQ("viagem.cartao.status.descricao", r.Status(cFinCard));
  EXPECT_EQ("", r.Status(cFindFleet));
  // Points and commas change places, both in one pass: replacing one after the other would turn
  // them all into the same sign.
  EXPECT_EQ("1.234,56", TReturnPamCard::TrocaVirgPPto("1,234.56"));
  // The two items stand at 0 and 1, so 2 is the first position past the end. It must throw rather
  // than give an empty value.
  EXPECT_THROW(r.Valor(2), EPamCard);
}

TEST(FreightCardKeys, TelephoneSplitByDigitsAndCiotRule) {
  // The area code comes out with three digits. Two of the numbers have eleven digits and are told
  // apart by the leading zero: 06436239000 splits into 064 and 36239000, while 62981234567 splits
  // into 062 and 981234567. Eight digits alone mean no area code, and the country code 55 is
  // dropped from the thirteen-digit number.
  const std::tuple<const char*, const char*, const char*> fones[] = {
      {"(62) 3224-5510", "062", "32245510"},   {"(064) 3623-9000", "064", "36239000"},
      {"62 98123-4567", "062", "981234567"},   {"6232245510", "062", "32245510"},
      {"3224-5510", "", "32245510"},          {"+55 (64) 98123-4567", "064", "981234567"},           {"", "", ""},
  };
  for (const auto& [fone, ddd, numero] : fones) {
    const TTelefone t = DivideTelefone(fone);
    EXPECT_EQ(ddd, t.ddd) << fone;
    EXPECT_EQ(numero, t.numero) << fone;
  }
  // With the restriction on, either kind may choose "CIOT Automático" (index 3).
  for (const char* tipo : {"F", "J"}) EXPECT_TRUE(TipoSubcontratacaoPermitido(tipo, kCiotAutomatico)) << tipo;
  // Apart from index 3 the two kinds exclude each other: a legal person may choose only 1 of the
  // first three, a natural person only 0 and 2.
  EXPECT_TRUE(TipoSubcontratacaoPermitido("J", 1));
  EXPECT_FALSE(TipoSubcontratacaoPermitido("J", 0));
  EXPECT_FALSE(TipoSubcontratacaoPermitido("J", 2));
  EXPECT_TRUE(TipoSubcontratacaoPermitido("F", 0));
  EXPECT_TRUE(TipoSubcontratacaoPermitido("F", 2));
  EXPECT_FALSE(TipoSubcontratacaoPermitido("F", 1));
}

TEST_F(FreightCardTest, QuerySendsTheCardAndLogsTheReply) {
  // Without a second argument the log row is written through the session's own connection.
  TCartaoFrete cartao(kCnpj);
  ui.ExpectDialog("Consulta realizada", mrOk);
  const TResultadoCartao r = cartao.Consultar("5067 2200 1234 5678");
  EXPECT_TRUE(r.sucesso);
  // The status is the reply's last item, " - " and the moment of the query. The first 8 characters
  // are "ATIVO - " and the next 10 the date; the time of day is not compared, since the clock
  // moves on between the call and this check.
  EXPECT_EQ("ATIVO - ", r.status.substr(0, 8));
  EXPECT_EQ(DateTimeToStr(Now()).substr(0, 10), r.status.substr(8, 10));

  const auto pedidos = pamcard_server->Requests();
  ASSERT_EQ(1u, pedidos.size());
  EXPECT_EQ("/pamcard/WSTransacional", pedidos[0].target);
  // The header must be present with an empty quoted value; SOAP 1.1 requires it on HTTP requests.
  EXPECT_EQ("\"\"", pedidos[0].Header("soapaction"));
  const TXMLDocumento enviado = TXMLDocumento::Le(pedidos[0].body);
  const TXMLNo chamada = enviado.Raiz().Filho("Body").Filho("execute");
  // `execute` belongs to the service's namespace but `arg0` to none. A default xmlns on `execute`
  // would pass this check and fail the next, because child elements inherit it.
  EXPECT_EQ("http://webservice.pamcard.com.br/", chamada.NamespaceURI());
  EXPECT_EQ("", chamada.Filho("arg0").NamespaceURI());
  EXPECT_EQ("FindCard", pamcard.context);
  // The query sends the card number as it was given, spaces included. The registration below sends
  // the stored number with its spaces removed.
  EXPECT_EQ((Pares{{"viagem.contratante.documento.numero", kCnpj}, {"viagem.cartao.numero", "5067 2200 1234 5678"}}),
            pamcard.fields);

  // The resource's own key; the CNPJ's digits as text, leading zero kept.
  EXPECT_EQ((std::vector<std::string>{"11|FindCard|07412368000106|ATIVO|Consulta realizada|0"}), Log());
  // Each pair is logged as "key = value" and closed by a carriage return, the last one too, so
  // counting carriage returns counts the pairs.
  EXPECT_EQ("viagem.contratante.documento.numero = 07.412.368/0001-06\rviagem.cartao.numero = 5067 2200 1234 5678\r",
            UltimoEnvio());
  // The 72 characters are 26 for the first item with its leading carriage return, 45 for the
  // second, and the carriage return that opens the third.
  EXPECT_EQ("\rviagem.retorno.codigo - 0\rviagem.retorno.mensagem - Consulta realizada\r",
            Text("select substr(json_retorno, 1, 72) from korva_mat.integracao_log"));
  // The log stores the date alone, so its time part reads midnight. Rows of one day can be put in
  // order only by their key.
  EXPECT_EQ("00:00:00", Text("select to_char(timestamp_log, 'hh24:mi:ss') from korva_mat.integracao_log"));
}

TEST_F(FreightCardTest, RegistrationPairsOfBothPersonKinds) {
  TCartaoFrete cartao(kCnpj);
  // A natural person: 28 pairs, the holder is the party; empty values not sent.
  ui.ExpectDialog("viagem.retorno.codigo - 0", mrOk);
  ASSERT_TRUE(cartao.IncluirCartao(50).sucesso);
  EXPECT_EQ("InsertCardFreight", pamcard.context);
  // Used for lookups only: a map keeps one entry per key and would hide a pair sent twice. The
  // number of pairs is therefore checked on `pamcard.fields`.
  std::map<std::string, std::string> enviados(pamcard.fields.begin(), pamcard.fields.end());
  // Several values are derived from the stored ones. The RNTRC 4158302 is filled with zeros to
  // nine digits. House number 45A is sent as 45, and the full text moves to the complement. The
  // postal code loses its hyphen, and the residence date is cut to month and year.
  const Pares esperados = {
      {"viagem.contratante.documento.numero", kCnpj},
      {"viagem.cartao.numero", "5067220012345678"},
      {"viagem.cartao.portador.documento.tipo", "2"},
      {"viagem.cartao.portador.documento.numero", "39053344705"},
      {"viagem.cartao.portador.rg", "4512337"},
      {"viagem.cartao.portador.uf.rg", "GO"},
      {"viagem.cartao.portador.rg.emissao.data", "03/02/1998"},
      {"viagem.cartao.portador.rntrc", "004158302"},
      {"viagem.cartao.portador.nome", "Valdir Nogueira"},
      {"viagem.cartao.portador.data.nascimento", "12/09/1978"},
      {"viagem.cartao.portador.sexo", "M"},
      {"viagem.cartao.portador.endereco.numero", "45"},
      {"viagem.cartao.portador.endereco.complemento", "Casa 2, número 45A"},
      {"viagem.cartao.portador.endereco.pais", "BRASIL"},
      {"viagem.cartao.portador.endereco.cep", "75905440"},
      {"viagem.cartao.portador.endereco.reside.desde", "06/2015"},
      {"viagem.cartao.portador.telefone.ddd", "064"},
      {"viagem.cartao.portador.telefone.numero", "36239000"},
      {"viagem.cartao.portador.celular.ddd", "064"},  // no mobile: the telephone
      {"viagem.cartao.portador.celular.numero", "36239000"},
  };
  // operator[] adds an empty entry for a key that was not sent, so a missing pair fails as a wrong
  // value. Checks that a key is absent must use count() on keys not looked up this way.
  for (const auto& [chave, valor] : esperados) EXPECT_EQ(valor, enviados[chave]) << chave;
  EXPECT_EQ(0u, enviados.count("viagem.cartao.empresa.nome"));
  EXPECT_EQ(28u, pamcard.fields.size());
  std::string envio = UltimoEnvio();
  // No value of this person is empty, so the number of pairs logged equals the number sent.
  EXPECT_EQ(28, std::count(envio.begin(), envio.end(), '\r'));
  // Personal data masked in the log, other values in clear.
  EXPECT_NE(std::string::npos, envio.find("viagem.cartao.portador.documento.numero = *********05\r"));
  // The mask leaves the last two characters and puts one asterisk for each of the others: the ten
  // characters of 12/09/1978 become eight asterisks and 78. In "Rua 7" the two characters kept are
  // the space and the 7.
  EXPECT_NE(std::string::npos, envio.find("viagem.cartao.portador.data.nascimento = ********78\r"));
  EXPECT_NE(std::string::npos, envio.find("viagem.cartao.portador.endereco.logradouro = *** 7\r"));
  // Searches the whole logged request, so the full number may not turn up under any other key
  // either.
  EXPECT_EQ(std::string::npos, envio.find("39053344705"));
  EXPECT_EQ(std::string::npos, envio.find("4512337"));
  EXPECT_NE(std::string::npos, envio.find("viagem.cartao.portador.endereco.cidade = Rio Verde\r"));

  // A legal person: 31 pairs, the typed holder, the company's data; a refused registration.
  pamcard.reply = {{"viagem.retorno.codigo", "5"}, {"viagem.retorno.mensagem", "Cartão já vinculado"}};
  ui.ExpectDialog("Cartão já vinculado", mrOk);
  // `sucesso` is true although the service refused with code 5: it says that a usable answer came
  // back, not that the card was registered. The refusal shows in the log row, as "Erro de
  // Inclusão" with the last field 1. Two reply items are enough for a registration, while a query
  // needs all seven.
  ASSERT_TRUE(cartao.IncluirCartao(51).sucesso);
  enviados = std::map<std::string, std::string>(pamcard.fields.begin(), pamcard.fields.end());
  // For a company the holder's data come from the carrier row's own holder columns, and the party
  // supplies the company fields.
  EXPECT_EQ("52998224725", enviados["viagem.cartao.portador.documento.numero"]);
  EXPECT_EQ("Ana Campos", enviados["viagem.cartao.portador.nome"]);
  EXPECT_EQ("Cerrado Transportes Ltda", enviados["viagem.cartao.empresa.nome"]);
  EXPECT_EQ("01583027000131", enviados["viagem.cartao.empresa.cnpj"]);
  // Eight digits, 12345678, get one leading zero to make nine.
  EXPECT_EQ("012345678", enviados["viagem.cartao.empresa.rntrc"]);
  EXPECT_EQ("064", enviados["viagem.cartao.portador.celular.ddd"]);
  EXPECT_EQ("981234567", enviados["viagem.cartao.portador.celular.numero"]);
  // Six empty values (no employee row: RG state and date, sex; no property
  // type, mobile operator, residence date) are not sent but still logged.
  EXPECT_EQ(0u, enviados.count("viagem.cartao.portador.uf.rg"));
  // 31 pairs less the six empty ones.
  EXPECT_EQ(25u, pamcard.fields.size());
  envio = UltimoEnvio();
  // An empty value is logged as the key, " = " and the closing carriage return, so the log shows
  // what was left out of the request.
  EXPECT_NE(std::string::npos, envio.find("viagem.cartao.portador.uf.rg = \r"));
  EXPECT_EQ(31, std::count(envio.begin(), envio.end(), '\r'));
  // The last field is 0 when nothing is left to settle and 1 when the call failed or was refused.
  EXPECT_EQ((std::vector<std::string>{"12|InsertCardFreight|07412368000106|Inclusão OK|Consulta realizada|0",
                                      "12|InsertCardFreight|07412368000106|Erro de Inclusão|Cartão já vinculado|1"}),
            Log());
}

TEST_F(FreightCardTest, FailuresAreShownAndLogged) {
  // A SOAP fault, sent below with HTTP status 500. The message shown must still carry the fault's
  // own text and the name of the operation.
  const std::string falha = "<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                            "<S:Body><S:Fault><faultcode>S:Server</faultcode><faultstring>Contratante não "
                            "autorizado</faultstring></S:Fault></S:Body></S:Envelope>";
  // `prepara` changes the fake or the settings just before the call, and `mensagem` must appear
  // both in the dialog and in the log row.
  struct Caso {
    int line;
    bool consulta;
    std::function<void()> prepara;
    std::string mensagem;
  } casos[] = {
      {__LINE__, true, [this] { pamcard.reply.pop_back(); }, "Resposta incompleta do serviço PamCard: 6 itens"},
      {__LINE__, false, [this] { pamcard.reply.resize(1); }, "Resposta incompleta do serviço PamCard: 1 itens"},
      {__LINE__, true, [&] { pamcard.use_raw = true; pamcard.raw = {500, falha}; },
       "O serviço PamCard recusou a operação FindCard. Falha no serviço: Contratante não autorizado"},
      {__LINE__, true, [this] { pamcard.use_raw = true; pamcard.raw = {200, "<S:Envelope><quebrado"}; },
       "Resposta inválida do serviço PamCard"},
      {__LINE__, false, [this] { pamcard.reply[0].second = "X1"; },
       "o código de resultado \"X1\" não é um número"},
      {__LINE__, true, [this] {
         pamcard.use_raw = true;
         // The reply is held back for 1500 ms against a limit of 300 ms, so the call gives up long
         // before the answer comes.
         pamcard.raw = {200, "", "text/xml", 1500};
         settings.Set("PAMCARD_TEMPO_LIMITE_MS", "300");
       }, "Não foi possível comunicar com o serviço PamCard"},
      {__LINE__, true, [this] { settings.Set("PAMCARD_SERVICO_ENDERECO", "http://127.0.0.1:1/pamcard"); },
       "O serviço PamCard deve ser acessado por https"},
      {__LINE__, true, [this] { settings.Set("PAMCARD_SERVICO_ENDERECO", ""); },
       "Serviço PamCard não configurado (pamcard_servico_endereco)"},
  };
  TCartaoFrete cartao(kCnpj);
  // Counts the calls made so far: each failing call must add exactly one log row.
  int linhas = 0;
  for (const Caso& c : casos) {
    c.prepara();
    ui.ExpectDialog(c.mensagem, mrOk);
    const TResultadoCartao r = c.consulta ? cartao.Consultar("5067") : cartao.IncluirCartao(50);
    // `chamou` is true even where the address is empty or not https and no request goes out. It
    // means that the set-up checks were passed; those failures are still logged, unlike the ones
    // in the next test.
    EXPECT_TRUE(r.chamou) << "line " << c.line;
    EXPECT_FALSE(r.sucesso) << "line " << c.line;
    EXPECT_EQ("", r.status) << "line " << c.line;
    // An ASSERT, because the checks below take the last element of Log(), which must not be empty.
    ASSERT_EQ(static_cast<size_t>(++linhas), Log().size()) << "line " << c.line;
    // 18 is the length of "|Falha na chamada|" with both bars, so the row is compared up to the
    // start of its message. If the text is not found, npos + 18 wraps round to 17 and the
    // comparison simply fails.
    EXPECT_EQ(std::string(c.consulta ? "11|FindCard" : "12|InsertCardFreight") + "|07412368000106|Falha na chamada|",
              Log().back().substr(0, Log().back().find("|Falha na chamada|") + 18))
        << "line " << c.line;
    EXPECT_NE(std::string::npos, Log().back().find(c.mensagem)) << "line " << c.line;
    EXPECT_EQ('1', Log().back().back()) << "line " << c.line;
    // Puts back the complete reply, the address and the time limit, so that no case inherits the
    // one before it.
    pamcard = FakePamCard{};
    pamcard.reply = SeteItens("0");
    settings.Set("PAMCARD_SERVICO_ENDERECO", pamcard_server->Url() + "/pamcard/WSTransacional");
    settings.Set("PAMCARD_TEMPO_LIMITE_MS", "");
  }
}

TEST_F(FreightCardTest, SetUpChecksStopBeforeTheCall) {
  TCartaoFrete cartao(kCnpj);
  ui.ExpectDialog("Não existe cartão cadastrado. Verifique.", mrOk);
  // A card number of blanks counts as no card.
  EXPECT_FALSE(cartao.Consultar("  ").chamou);
  ui.ExpectDialog("Verifique o RNTRC está preenchido na aba Conhecimento de Transporte.", mrOk);
  // Party 52 has a carrier row, but without an RNTRC, so the registration ends before any request.
  EXPECT_FALSE(cartao.IncluirCartao(52).chamou);

  // The registration needs its own resource; the query still works.
  Run("delete from korva_mat.integracao_recurso where id_integracao_recurso = 12");
  ui.ExpectDialog("referente a inclusão de cartão da PamCard", mrOk);
  EXPECT_FALSE(cartao.IncluirCartao(50).chamou);
  // A resource of that name under another API does not count.
  Run("insert into korva_mat.integracao_api values (2, 'Outra')");
  // Only resource 11, the query's, is left at this point; it keeps its name but now hangs under
  // API 2.
  Run("update korva_mat.integracao_recurso set id_integracao_api = 2");
  ui.ExpectDialog("ATENÇÃO! Não foi encontrado nenhum cadastro do recurso referente a consulta de cartão da PamCard.", mrOk);
  EXPECT_FALSE(cartao.Consultar("5067").chamou);
  Run("delete from korva_mat.integracao_recurso");
  Run("delete from korva_mat.integracao_api");
  // With both the API and its resources gone the message names the API, so that check comes before
  // the one for the resource.
  ui.ExpectDialog("ATENÇÃO! Não foi encontrado nenhum cadastro de API referente a PamCard para executar a consulta.", mrOk);
  EXPECT_FALSE(cartao.Consultar("5067").chamou);
  // None of the calls above may reach the service or leave a log row: a failed set-up check only
  // shows its message.
  EXPECT_TRUE(pamcard_server->Requests().empty());
  EXPECT_TRUE(Log().empty());
}

TEST_F(FreightCardTest, LogOnItsOwnConnectionSurvivesTheRollback) {
  // A second connection to the same database file, with a short wait for locks so that a blocked
  // write fails quickly instead of hanging the test.
  auto propria = db::OpenConnection({{"PATH", DatabasePath()}, {"BUSY TIMEOUT", "200"}});
  // TCartaoFrete gets a plain pointer, so the connection must outlive it; being declared first, it
  // is destroyed last.
  TCartaoFrete cartao(kCnpj, propria.get());
  // The session only opens its transaction and writes nothing, which leaves the file free for the
  // log's own connection.
  host->Begin();
  ui.ExpectDialog("Consulta realizada", mrOk);
  ASSERT_TRUE(cartao.Consultar("5067").sucesso);
  host->Rollback();
  // Read through the session after its rollback, so the row must have been committed by the other
  // connection.
  EXPECT_EQ(1u, Log().size());

  // The service failing inside a transaction: the failure's row stays too.
  host->Begin();
  pamcard.use_raw = true;
  pamcard.raw = {200, "<S:Envelope><quebrado"};
  ui.ExpectDialog("Resposta inválida do serviço PamCard", mrOk);
  EXPECT_FALSE(cartao.Consultar("5067").sucesso);
  host->Rollback();
  // The row of the first call and that of the failure: the error path also writes through the
  // separate connection.
  EXPECT_EQ(2u, Log().size());
}

}  // namespace
}  // namespace lookups_test
