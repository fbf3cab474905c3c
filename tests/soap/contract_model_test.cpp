// The contract model on a small hand fixture: empty new contracts, setters
// and Specified flags, ownership and destruction order, enumerations, the
// value objects and the document/literal writer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract_fixture.h"
#include "destruction_log.h"
#include "platform/net/xml.h"
#include "platform/soap/contract_writer.h"

using namespace fixture;

namespace {

using ContractModel = DestructionLog;

// An account known in the destruction log as "Conta2:<banco>".
Conta2* NovaConta(const std::string& banco) {
  // The caller gets a plain pointer and hands it to a contract through SetContas; that contract's
  // destructor then frees it. The label is tied to the address, so it is attached after
  // construction.
  auto* conta = new Conta2;
  conta->SetBanco(banco);
  DestructionLog::Rotula(conta, "Conta2:" + banco);
  return conta;
}

std::string Escreve(const Pessoa2& pessoa) { return EscreveContrato(pessoa, "Pessoa", kNsPessoas); }

}  // namespace

// Of the twelve fields only Peso and Codigo lack the optional flag, so they alone appear, each
// with its initial 0. The loop also covers those two: being written does not make a field
// Specified.
TEST_F(ContractModel, NewContractIsEmptyAndWritesOnlyRequiredAndNillableFields) {
  Pessoa2 pessoa;
  EXPECT_EQ(pessoa.GetNome(), "");
  EXPECT_FALSE(pessoa.GetAtivo());
  EXPECT_EQ(pessoa.GetSaldo(), nullptr);
  EXPECT_EQ(pessoa.GetEndereco(), nullptr);
  EXPECT_EQ(pessoa.GetContas().size(), 0u);
  for (size_t i = 0; i < pessoa.Info().quantidade_campos; ++i)
    EXPECT_FALSE(pessoa.Especificado(i)) << pessoa.Info().campos[i].nome;
  EXPECT_EQ(Escreve(pessoa),
            "<ns1:Pessoa xmlns:ns1=\"urn:fixture:pessoas\"><ns1:Peso>0</ns1:Peso>"
            "<ns1:Codigo>0</ns1:Codigo></ns1:Pessoa>");
}

// The flag comes from calling the setter, not from the value: going back from "Rua B" to "" leaves
// it set. An empty string in a nillable field gives an empty element, not the nil marker, and
// Cidade appears unset because it is required.
TEST_F(ContractModel, AnAssignedEmptyValueIsWrittenAndStaysSpecified) {
  Endereco2 endereco;
  endereco.SetRua("");
  endereco.SetNumero(0);
  EXPECT_TRUE(endereco.Rua_Specified());
  EXPECT_TRUE(endereco.Numero_Specified());
  endereco.SetRua("Rua B");
  endereco.SetRua("");
  EXPECT_TRUE(endereco.Rua_Specified());
  EXPECT_EQ(EscreveContrato(endereco, "Endereco", kNsEnderecos),
            "<ns1:Endereco xmlns:ns1=\"urn:fixture:enderecos\"><ns1:Rua/>"
            "<ns1:Numero>0</ns1:Numero><ns1:Cidade/></ns1:Endereco>");
}

// The expected root declares namespaces in order of first need: xsi for the nil Saldo, ns2 for the
// address's child, ns3 for the phone items and xsd for the type of Extra.
TEST_F(ContractModel, WritesEveryKindOfFieldInDeclarationOrder) {
  Pessoa2 pessoa;
  pessoa.SetNome("Zé & Cia <Ltda>");
  pessoa.SetAtivo(true);
  auto* nascimento = new TXSDateTime;
  nascimento->XSToNative("1990-02-28T13:05:09.250-03:00");
  pessoa.SetNascimento(nascimento);
  pessoa.SetSaldo(nullptr);  // set, but no object: the nil marker
  auto* endereco = new Endereco2;
  endereco->SetCidade("Goiânia");
  pessoa.SetEndereco(endereco);
  auto* poupanca = NovaConta("Itaú");
  poupanca->SetTipo(TipoConta::Poupanca);
  // The empty slot keeps its place in the list and is written as a nil Conta.
  pessoa.SetContas({poupanca, nullptr});
  pessoa.SetTelefones({"62 3333-0000", ""});
  pessoa.SetTipos({TipoConta::Salario, TipoConta::Poupanca});
  // The three bytes 4D 61 6E form exactly one base64 group, TWFu, with no padding.
  pessoa.SetFoto({'M', 'a', 'n'});
  // 5000000000 does not fit in 32 bits, so the value is held as int64_t and typed xsd:long; a
  // plain 12 is typed xsd:int.
  pessoa.SetExtra(Variant(int64_t{5000000000}));
  pessoa.SetPeso(0.1);
  // This is -(2^53 + 1), which a double cannot hold; a detour through one would change the last
  // digit.
  pessoa.SetCodigo(-9007199254740993);
  EXPECT_EQ(Escreve(pessoa),
            "<ns1:Pessoa xmlns:ns1=\"urn:fixture:pessoas\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:ns2=\"urn:fixture:enderecos\" xmlns:ns3=\"urn:fixture:arrays\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">"
            "<ns1:Nome>Z\xC3\xA9 &amp; Cia &lt;Ltda&gt;</ns1:Nome>"
            "<ns1:Ativo>true</ns1:Ativo>"
            "<ns1:Nascimento>1990-02-28T13:05:09.250-03:00</ns1:Nascimento>"
            "<ns1:Saldo xsi:nil=\"true\"/>"
            "<ns1:Endereco><ns2:Cidade>Goi\xC3\xA2nia</ns2:Cidade></ns1:Endereco>"
            "<ns1:Contas><ns1:Conta><ns1:Banco>Ita\xC3\xBA</ns1:Banco>"
            "<ns1:Tipo>Poupan\xC3\xA7" "a</ns1:Tipo></ns1:Conta><ns1:Conta xsi:nil=\"true\"/>"
            "</ns1:Contas>"
            "<ns1:Telefones><ns3:string>62 3333-0000</ns3:string><ns3:string/></ns1:Telefones>"
            "<ns1:Tipos><ns1:TipoConta>Salario</ns1:TipoConta>"
            "<ns1:TipoConta>Poupan\xC3\xA7" "a</ns1:TipoConta></ns1:Tipos>"
            "<ns1:Foto>TWFu</ns1:Foto>"
            "<ns1:Extra xsi:type=\"xsd:long\">5000000000</ns1:Extra>"
            "<ns1:Peso>0.1</ns1:Peso><ns1:Codigo>-9007199254740993</ns1:Codigo></ns1:Pessoa>");
  // What was written is well-formed XML.
  EXPECT_NO_THROW(TXMLDocumento::Le(Escreve(pessoa)));
}

// The alias reports its own name but has an empty field table, so Nome, Peso and Codigo must come
// from the contract that Declarado returns.
TEST_F(ContractModel, AnAliasWritesTheFieldsOfItsContract) {
  Pessoa alias;
  alias.SetNome("A");
  EXPECT_STREQ(alias.Info().nome, "Pessoa");
  EXPECT_EQ(&alias.Info().Declarado(), &kInfoPessoa2);
  EXPECT_EQ(EscreveContrato(alias, "Pessoa", kNsPessoas),
            "<ns1:Pessoa xmlns:ns1=\"urn:fixture:pessoas\"><ns1:Nome>A</ns1:Nome>"
            "<ns1:Peso>0</ns1:Peso><ns1:Codigo>0</ns1:Codigo></ns1:Pessoa>");
}

TEST_F(ContractModel, WritesAnXmlDocumentAsItsElementsAndVariantsTypedByValue) {
  Conjunto2 conjunto;
  // With no document, the required schema is still written, as an empty element, while the unset
  // Valores is left out.
  EXPECT_EQ(EscreveContrato(conjunto, "Conjunto", kNsPessoas),
            "<ns1:Conjunto xmlns:ns1=\"urn:fixture:pessoas\"><ns1:schema/></ns1:Conjunto>");
  conjunto.Setschema(IXMLDocument::LoadFromXML("<xs:schema xmlns:xs=\"urn:x\"><xs:e/></xs:schema>"));
  // Each item's xsi:type follows the value held; the empty Variant has no type to state and
  // becomes nil.
  conjunto.SetValores({Variant(), Variant(true), Variant(12), Variant(2.5), Variant("t")});
  EXPECT_EQ(EscreveContrato(conjunto, "Conjunto", kNsPessoas),
            "<ns1:Conjunto xmlns:ns1=\"urn:fixture:pessoas\" xmlns:ns2=\"urn:fixture:arrays\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"><ns1:schema>"
            "<xs:schema xmlns:xs=\"urn:x\"><xs:e/></xs:schema></ns1:schema><ns1:Valores>"
            "<ns2:anyType xsi:nil=\"true\"/>"
            "<ns2:anyType xsi:type=\"xsd:boolean\">true</ns2:anyType>"
            "<ns2:anyType xsi:type=\"xsd:int\">12</ns2:anyType>"
            "<ns2:anyType xsi:type=\"xsd:double\">2.5</ns2:anyType>"
            "<ns2:anyType xsi:type=\"xsd:string\">t</ns2:anyType></ns1:Valores></ns1:Conjunto>");
}

TEST_F(ContractModel, DestroysListElementsThenObjectFieldsInDeclarationOrder) {
  {
    // The inner scope destroys pessoa before the log is compared.
    Pessoa2 pessoa;
    pessoa.SetSaldo(new TXSDecimal);
    pessoa.SetEndereco(new Endereco2);
    auto* segunda = NovaConta("B");
    auto* titular = new Pessoa2;
    titular->SetContas({NovaConta("C")});
    segunda->SetTitular(titular);
    // An empty slot between two accounts: the others are freed all the same.
    pessoa.SetContas({NovaConta("A"), nullptr, segunda});
  }
  // Lists go first, so the accounts precede Endereco2 although Endereco is declared earlier. A
  // contract is logged in its base destructor, after its properties are released: C goes, then the
  // holder that listed it, then B, which owned that holder. The last Pessoa2 is the outer one.
  EXPECT_EQ(destruidos_, (std::vector<std::string>{"Conta2:A", "Conta2:C", "Pessoa2",
                                                    "Conta2:B", "Endereco2", "Pessoa2"}));
}

// Setters only overwrite the pointer, so the replaced object must be freed by whoever still holds
// it.
TEST_F(ContractModel, ASetterLeavesTheObjectItReplacesToWhoeverHeldIt) {
  auto* primeiro = new Endereco2;
  {
    Pessoa2 pessoa;
    pessoa.SetEndereco(primeiro);
    pessoa.SetEndereco(new Endereco2);
    pessoa.SetContas({NovaConta("A")});
    // The copy holds the same account pointer. It has to be taken before the list is emptied, or
    // the account could no longer be reached and freed.
    ArrayOfConta anterior = pessoa.GetContas();
    pessoa.SetContas({});
    EXPECT_TRUE(destruidos_.empty());
    delete anterior[0];
  }
  EXPECT_EQ(destruidos_, (std::vector<std::string>{"Conta2:A", "Endereco2", "Pessoa2"}));
  // Freed after the comparison, so the Endereco2 in the expected log is the replacement, not this
  // one.
  delete primeiro;
}

TEST(Enumeration, RoundTripsOrdinalAndIdentifierWithTheExactSpelling) {
  for (int32_t ordinal = 0; ordinal < 3; ++ordinal)
    EXPECT_EQ(OrdinalEnumeracao(kTipoConta, IdentificadorEnumeracao(kTipoConta, ordinal)), ordinal);
  // The literal is split because the hex escape would otherwise take the following "a" as another
  // digit.
  EXPECT_EQ(IdentificadorEnumeracao(kTipoConta, 1), "Poupan\xC3\xA7" "a");
  // Unknown text, whether it differs by accent or by case, gives an empty result, whereas an
  // ordinal outside 0 to 2 throws.
  EXPECT_EQ(OrdinalEnumeracao(kTipoConta, "Poupanca"), std::nullopt);
  EXPECT_EQ(OrdinalEnumeracao(kTipoConta, "salario"), std::nullopt);
  EXPECT_THROW(IdentificadorEnumeracao(kTipoConta, 3), EConvertError);
  EXPECT_THROW(IdentificadorEnumeracao(kTipoConta, -1), EConvertError);
}

TEST(ValueObjects, DecimalKeepsEveryDigitInCanonicalForm) {
  // The plus sign, leading zeros and trailing fraction zeros go, and zero loses its minus, but 100
  // keeps its integer zeros. The long case has 38 digits, far beyond a double.
  const std::pair<const char*, const char*> kCasos[] = {
      {"0.1", "0.1"},
      {"-000123.4500", "-123.45"},
      {"+7", "7"},
      {"-0.000", "0"},
      {".5", "0.5"},
      {"12345678901234567890.123456789012345678", "12345678901234567890.123456789012345678"},
      {"100", "100"},
  };
  for (auto [texto, canonico] : kCasos) {
    TXSDecimal decimal;
    decimal.XSToNative(texto);
    EXPECT_EQ(decimal.DecimalString(), canonico) << texto;
  }
  // ".5" is accepted but "." is not: at least one digit is needed. Exponents, commas and leading
  // blanks are refused too.
  for (const char* invalido : {"", "-", "1.2.3", "1,5", "1e3", " 1", "."}) {
    TXSDecimal decimal;
    EXPECT_THROW(decimal.XSToNative(invalido), EConvertError) << invalido;
  }
}

TEST(ValueObjects, DateTimeReadsAndWritesTheXmlSchemaForm) {
  // A fraction is written with three digits: .1 becomes .100 and .123456 becomes .123. Offset
  // -00:00 turns into Z, while a value without a zone stays without one.
  const std::pair<const char*, const char*> kCasos[] = {
      {"2024-02-29T23:59:59", "2024-02-29T23:59:59"},
      {"2024-01-02T03:04:05Z", "2024-01-02T03:04:05Z"},
      {"2024-01-02T03:04:05.1+05:30", "2024-01-02T03:04:05.100+05:30"},
      {"2024-01-02T03:04:05.123456-00:00", "2024-01-02T03:04:05.123Z"},
  };
  for (auto [texto, escrito] : kCasos) {
    TXSDateTime data;
    data.XSToNative(texto);
    EXPECT_EQ(data.NativeToXS(), escrito) << texto;
  }
  // Covers a 29 February outside a leap year, month 13, a missing time, hour 24, a short offset
  // and a point with no digits after it.
  for (const char* invalido : {"2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-01-01",
                               "2024-01-01T24:00:00", "2024-01-01T00:00:00+5", "2024-01-01T00:00:00."}) {
    TXSDateTime data;
    EXPECT_THROW(data.XSToNative(invalido), EConvertError) << invalido;
  }
}

TEST(ValueObjects, XmlDocumentIsSharedByReferenceCountAndWrittenAsItsElements) {
  IXMLDocument documento = IXMLDocument::LoadFromXML("<?xml version=\"1.0\"?><a x=\"1\"><b/></a>");
  EXPECT_EQ(documento.RefCount(), 1);
  {
    // Copying shares the document and raises the count to 2; leaving the scope drops it to 1.
    IXMLDocument copia = documento;
    EXPECT_EQ(documento.RefCount(), 2);
  }
  EXPECT_EQ(documento.RefCount(), 1);
  // The XML declaration is not part of the output, which lets a document be embedded inside
  // another element.
  EXPECT_EQ(documento.XML(), "<a x=\"1\"><b/></a>");
  EXPECT_THROW(IXMLDocument::LoadFromXML("<a>"), EXMLError);
}
