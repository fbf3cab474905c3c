// XML reading (malformed and hostile documents refused) and the SOAP run
// time: envelopes as a binding declares them, answers inline and by
// reference, faults, and a call through the fake server.
#include <gtest/gtest.h>

#include "fake_server.h"
#include "platform/net/xml.h"
#include "platform/soap/soap.h"

namespace {

// Checks an XML reader and a SOAP client against one declared operation, from the text sent to the
// records read back. The constants declare the service, the operation and the record array it
// returns, and the SOAP tests share them. Resposta wraps a fragment in an envelope, so a test
// states just the part of the answer it is about. MontaEnvelopeSoap and LeRespostaSoap are tried
// on plain strings first; ChamaSoap then joins both over a fake server, where the transport's own
// bounds also apply.
const TSoapEstrutura kItem{"Item", "urn:teste", {"codigo", "nome"}};
// Points at kItem, as kBusca points at this array: the declarations are linked by address, so they
// must outlive the calls that use them.
const TSoapArray kItens{"ItemArray", "urn:teste", &kItem};
// The marker in the action gives way to the operation's name: a call of Busca sends
// urn:U-IServico#Busca, which the last test checks.
const TSoapInterface kServico{"IServico", "urn:U-IServico", "urn:U-IServico#%operationName%", "/soap/IServico"};
// Arguments are matched to these parts by position: {"x", "1"} sends texto = x and limite = 1.
const TSoapOperacao kBusca{"Busca",
                           {{"texto", TSoapTipoSimples::Texto}, {"limite", TSoapTipoSimples::Inteiro}},
                           &kItens};

// The body goes in as it is, so corpo must already be well-formed markup. It may use the prefixes
// bound here: SOAP-ENV, NS1 for the service and NS2 for the record types.
std::string Resposta(const std::string& corpo) {
  return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
         "xmlns:NS1=\"urn:U-IServico\" xmlns:NS2=\"urn:teste\"><SOAP-ENV:Body>" + corpo +
         "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

TEST(XmlTest, ReadsByLocalNameAndRefusesBadDocuments) {
  const TXMLDocumento doc = TXMLDocumento::Le(
      "<a:raiz xmlns:a=\"urn:x\"><b>1</b><c><b>2 &amp; 3</b></c></a:raiz>");
  EXPECT_EQ("raiz", doc.Raiz().Nome());
  EXPECT_EQ("urn:x", doc.Raiz().NamespaceURI());
  // The search goes to any depth in document order: bs[0] is the b under the root, bs[1] the one
  // inside c.
  const auto bs = doc.Raiz().Descendentes("b");
  ASSERT_EQ(2u, bs.size());
  EXPECT_EQ("2 & 3", bs[1].Texto());
  // A missing element is a node that tests false and has empty text, so lookups can be chained
  // without a check at each step.
  EXPECT_FALSE(doc.Raiz().Descendente("nada"));
  EXPECT_EQ("", doc.Raiz().Descendente("nada").Texto());

  // The two documents with a DOCTYPE are well-formed, so it is the declaration that gets them
  // refused; the others break XML's syntax, or use an entity nobody declared.
  for (const char* ruim : {"", "<a><b></a>", "texto solto", "<a>&naoexiste;</a>",
                           "<!DOCTYPE a [<!ENTITY x \"xx\">]><a>&x;</a>",
                           "<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>"}) {
    EXPECT_THROW(TXMLDocumento::Le(ruim), EXMLError) << ruim;
  }
}

TEST(SoapTest, EnvelopeFollowsTheDeclaration) {
  // The first value is full of markup characters. Reading the envelope back must give the same
  // text, which holds only if it was escaped on the way out.
  const std::string envelope = MontaEnvelopeSoap(kServico, kBusca, {"a<b>&c", "30"});
  const TXMLDocumento doc = TXMLDocumento::Le(envelope);
  const TXMLNo chamada = doc.Raiz().Filho("Body").Filho("Busca");
  ASSERT_TRUE(chamada);
  EXPECT_EQ("urn:U-IServico", chamada.NamespaceURI());
  EXPECT_EQ("a<b>&c", chamada.Filho("texto").Texto());
  EXPECT_EQ("xsd:string", chamada.Filho("texto").Atributo("type"));
  EXPECT_EQ("xsd:int", chamada.Filho("limite").Atributo("type"));
  // rpc style: the operation is qualified by the service's namespace, its parts are not.
  EXPECT_EQ("", chamada.Filho("texto").NamespaceURI());
  EXPECT_EQ("", chamada.Filho("limite").NamespaceURI());
  // The parsed node tells just the resolved namespace; the raw text shows that the tag is written
  // without a prefix.
  EXPECT_NE(std::string::npos, envelope.find("<texto ")) << envelope;
  EXPECT_EQ("http://schemas.xmlsoap.org/soap/encoding/",
            doc.Raiz().Filho("Body").Atributo("encodingStyle"));
  // The value must fit the declared type, and there must be one value for each declared part: here
  // a word for an integer, then one value for two parts.
  EXPECT_THROW(MontaEnvelopeSoap(kServico, kBusca, {"x", "trinta"}), EConvertError);
  EXPECT_THROW(MontaEnvelopeSoap(kServico, kBusca, {"x"}), Exception);
}

TEST(SoapTest, ReadsArraysInlineAndByReferenceAndFaults) {
  const auto inline_ = LeRespostaSoap(kBusca, Resposta(
      "<NS1:BuscaResponse><return><item><codigo>1</codigo><nome>Um</nome></item>"
      "<item><codigo>2</codigo></item></return></NS1:BuscaResponse>"));
  ASSERT_EQ(2u, inline_.size());
  EXPECT_EQ("Um", inline_[0].at("nome"));
  // The second item leaves nome out, yet its record still has the field, as empty text.
  EXPECT_EQ("", inline_[1].at("nome"));

  // Two references to follow: return leads to the array with id 1, whose item leads to the record
  // with id 2. Both targets stand beside the response in the Body, not inside it.
  const auto por_referencia = LeRespostaSoap(kBusca, Resposta(
      "<NS1:BuscaResponse><return href=\"#1\"/></NS1:BuscaResponse>"
      "<NS2:ItemArray id=\"1\"><item href=\"#2\"/></NS2:ItemArray>"
      "<NS2:Item id=\"2\"><codigo>7</codigo><nome>Sete</nome></NS2:Item>"));
  ASSERT_EQ(1u, por_referencia.size());
  EXPECT_EQ("Sete", por_referencia[0].at("nome"));

  EXPECT_TRUE(LeRespostaSoap(kBusca, Resposta("<NS1:BuscaResponse><return/></NS1:BuscaResponse>")).empty());

  try {
    LeRespostaSoap(kBusca, Resposta("<SOAP-ENV:Fault><faultcode>x</faultcode><faultstring>Hash inválido</faultstring></SOAP-ENV:Fault>"));
    ADD_FAILURE();
  } catch (const ESoapFault& e) {
    // The message is built from faultstring alone; the faultcode does not show in it.
    EXPECT_EQ("Falha no serviço: Hash inválido", e.Message);
  }
  // Refused in turn: a response named after another operation, an Envelope with no Body, a
  // reference to an id that is nowhere, and text cut off inside a tag.
  EXPECT_THROW(LeRespostaSoap(kBusca, Resposta("<NS1:OutraResponse/>")), EXMLError);
  EXPECT_THROW(LeRespostaSoap(kBusca, "<Envelope/>"), EXMLError);
  EXPECT_THROW(LeRespostaSoap(kBusca, Resposta("<NS1:BuscaResponse><return href=\"#9\"/></NS1:BuscaResponse>")),
               EXMLError);
  EXPECT_THROW(LeRespostaSoap(kBusca, "<SOAP-ENV:Envelope"), EXMLError);
}

// A service cannot make the client hold what no answer of it plausibly
// holds: a fault's text is cut in the message, records past the bound and
// a body past the transport's size refuse the answer.
TEST(SoapTest, OversizedAnswersAreBounded) {
  try {
    LeRespostaSoap(kBusca, Resposta("<SOAP-ENV:Fault><faultstring>" + std::string(100000, 'e') +
                                    "</faultstring></SOAP-ENV:Fault>"));
    ADD_FAILURE();
  } catch (const ESoapFault& e) {
    EXPECT_EQ("Falha no serviço: " + std::string(kTamanhoMaximoFalha, 'e') + "... (texto cortado)", e.Message);
  }
  std::string itens;
  for (int i = 0; i < 4; ++i) itens += "<item><codigo>" + std::to_string(i) + "</codigo></item>";
  const std::string quatro = Resposta("<NS1:BuscaResponse><return>" + itens + "</return></NS1:BuscaResponse>");
  // The bound is inclusive: four records pass with a limit of 4 and are refused with 3.
  EXPECT_EQ(4u, LeRespostaSoap(kBusca, quatro, 4).size());
  try {
    LeRespostaSoap(kBusca, quatro, 3);
    ADD_FAILURE();
  } catch (const EXMLError& e) {
    EXPECT_NE(std::string::npos, e.Message.find("4 registros, mais que os 3")) << e.Message;
  }

  fake::Server server([&](const fake::Request&) { return fake::Response{200, quatro}; }, true);
  TSoapTransporte t{server.Url() + "/soap/IServico", 5000, fake::DataFile("test-ca.pem")};
  // One byte under the body's size. The exception type tells which bound was met: ENetError for
  // the size, EXMLError for the records.
  t.tamanho_maximo = quatro.size() - 1;
  EXPECT_THROW(ChamaSoap(kServico, kBusca, {"x", "1"}, t), ENetError);
  // The exact size passes, so the record bound is now the one that refuses.
  t.tamanho_maximo = quatro.size();
  t.registros_maximos = 3;
  EXPECT_THROW(ChamaSoap(kServico, kBusca, {"x", "1"}, t), EXMLError);
  t.registros_maximos = 4;
  EXPECT_EQ(4u, ChamaSoap(kServico, kBusca, {"x", "1"}, t).size());
}

TEST(SoapTest, CallPostsWithSoapAction) {
  fake::Server server([](const fake::Request& r) {
    // The quotes are part of the header's value. A wrong action is answered with a fault, which
    // makes the call below throw.
    if (r.Header("soapaction") != "\"urn:U-IServico#Busca\"")
      return fake::Response{500, Resposta("<SOAP-ENV:Fault><faultstring>acao</faultstring></SOAP-ENV:Fault>")};
    return fake::Response{200, Resposta("<NS1:BuscaResponse><return><item><codigo>1</codigo>"
                                        "<nome>Um</nome></item></return></NS1:BuscaResponse>")};
  }, true);
  const TSoapTransporte t{server.Url() + "/soap/IServico", 5000, fake::DataFile("test-ca.pem")};
  const auto r = ChamaSoap(kServico, kBusca, {"x", "1"}, t);
  ASSERT_EQ(1u, r.size());
  EXPECT_EQ("1", r[0].at("codigo"));
  const auto pedidos = server.Requests();
  // One call makes exactly one request; the lines below index it, hence the ASSERT.
  ASSERT_EQ(1u, pedidos.size());
  EXPECT_EQ("POST", pedidos[0].method);
  EXPECT_EQ("/soap/IServico", pedidos[0].target);
  EXPECT_EQ("text/xml; charset=utf-8", pedidos[0].Header("content-type"));
}

}  // namespace
