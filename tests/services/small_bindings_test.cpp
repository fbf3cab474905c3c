// The types of the invoice-distribution server and of the invoice-archive
// lookup: what each registers and how the server's invoice record is written.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "platform/soap/contract_writer.h"
#include "platform/soap/soap_registry.h"
#include "services/documents/invoice_archive_lookup/invoice_archive_lookup_types.h"
#include "services/documents/invoice_server/invoice_server_types.h"

namespace {

// Replays a list of registration steps on a registry of its own and returns the calls it recorded.
// The log is returned by value because the registry is destroyed when the function ends.
std::vector<TChamadaRegistro> ChamadasDosTipos(std::span<const TPassoRegistro> passos) {
  TRemotableTypeRegistry registro;
  RegistraPassos(registro, passos);
  return registro.Chamadas();
}

}  // namespace

TEST(SmallBindingTypes, EachRegistersItsTypesUnderItsOwnNamesWithoutAliases) {
  using C = std::vector<TChamadaRegistro>;
  // The complete log is compared, so any further call, for instance one for an alias, would make
  // the lists differ.
  EXPECT_EQ(ChamadasDosTipos(invoice_server::types::Registro()),
            (C{{"RegisterXSClass", {"NFeStruct", "urn:U_VKT", "NFeStruct", "", "False", "ocDefault"}},
               {"RegisterXSInfo", {"NFeStructArray", "urn:U_VKT", "NFeStructArray", ""}}}));
  EXPECT_EQ(ChamadasDosTipos(invoice_archive_lookup::types::Registro()),
            (C{{"RegisterXSInfo",
                {"ObterDadosNFeResult", "http://tempuri.org/", "ObterDadosNFeResult", ""}},
               {"RegisterXSInfo",
                {"ObterListagemNFeResult", "http://tempuri.org/", "ObterListagemNFeResult", ""}}}));
}

TEST(SmallBindingTypes, TheLookupsTwoResultsAreTextsOfTypesOfTheirOwn) {
  // These checks stop the build and not the run. Being distinct types is not enough: the last one
  // also rules out an implicit conversion, so one operation's result cannot be handed over where
  // the other's is expected.
  static_assert(!std::is_same_v<invoice_archive_lookup::ObterDadosNFeResult,
                                invoice_archive_lookup::ObterListagemNFeResult>);
  static_assert(!std::is_same_v<invoice_archive_lookup::ObterDadosNFeResult, std::string>);
  static_assert(
      !std::is_convertible_v<invoice_archive_lookup::ObterDadosNFeResult,
                             invoice_archive_lookup::ObterListagemNFeResult>);
  const invoice_archive_lookup::ObterDadosNFeResult dados("<nfeProc/>");
  EXPECT_EQ(dados, "<nfeProc/>");
}

TEST(SmallBindingWriting, TheInvoiceRecordWritesEveryFieldInLowerCase) {
  // Only three fields are set, so the expected text also shows what an untouched record writes.
  invoice_server::NFeStruct nota;
  nota.Setchave("35200114200166000187550010000000011000000019");
  nota.Setnnf(1);
  nota.Setdtemissao("2020-01-15");
  // Unset text fields are written as empty elements and unset numbers as 0, so codnf and eventos
  // appear although nothing assigned them. The element order is part of the expectation: nnf, set
  // second, is written after cnpj.
  EXPECT_EQ(EscreveContrato(nota, "NFeStruct", "urn:U_VKT"),
            "<ns1:NFeStruct xmlns:ns1=\"urn:U_VKT\">"
            "<ns1:chave>35200114200166000187550010000000011000000019</ns1:chave><ns1:situacao/>"
            "<ns1:serie/><ns1:dtautorizacao/><ns1:dtemissao>2020-01-15</ns1:dtemissao>"
            "<ns1:dtcancelamento/><ns1:docdestinatario/><ns1:nomedestinatario/><ns1:cnpj/>"
            "<ns1:nnf>1</ns1:nnf><ns1:codnf>0</ns1:codnf><ns1:xmldestinatario/>"
            "<ns1:eventos>0</ns1:eventos><ns1:email/></ns1:NFeStruct>");
}
