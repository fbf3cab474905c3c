// The answer's reading: error answers, one registration block, the city of a
// municipality code.
#include "registry/entities/sefaz_resposta.h"

#include <memory>

#include "core/printtext/print_text.h"
#include "platform/db/query.h"
#include "platform/net/http_client.h"
#include "platform/rtl/sysutils.h"

namespace {

std::string Tag(const TXMLNo& no, const std::string& nome) { return no.Descendente(nome).Texto(); }

std::string Decodificado(const TXMLNo& no, const std::string& nome) {
  return URLDecode(Tag(no, nome));
}

// A code that is not a number gives an empty city without touching the database, as does a code
// unknown in that state.
std::string CidadeDoMunicipio(const std::string& cmun, const std::string& uf) {
  int64_t codigo = 0;
  if (!TryStrToInt(Trim(cmun), codigo)) return {};
  TQuery q;
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(
      "SELECT DESCRICAO FROM KORVA_FIN.CIDADE WHERE CODIGO_MUNICIPIO_IBGE = :CMUN AND UF = :UF");
  q.ParamByName("CMUN")->SetAsInteger(codigo);
  q.ParamByName("UF")->SetAsString(uf);
  q.Open();
  return q.IsEmpty() ? std::string() : q.FieldByName("DESCRICAO")->AsString();
}

}  // namespace

// Text that cannot be parsed as XML counts as having no cStat; only that parsing error is
// absorbed.
bool TemCStat(const std::string& resposta) {
  try {
    return static_cast<bool>(TXMLDocumento::Le(resposta).Raiz().Descendente("cStat"));
  } catch (const EXMLError&) {
    return false;
  }
}

bool RespostaDeErro(const std::string& resposta) {
  return resposta.find("EXCEPTION") != std::string::npos ||
         resposta.find("EspdManNFeException") != std::string::npos;
}

std::string MotivoDoErro(const std::string& resposta) {
  std::string motivo = resposta;
  // The order matters because case is ignored: removing "EXCEPTION" first would cut
  // "EspdManNFeException" down to "EspdManNFe" and leave that in the reason.
  // "EXCEPTION|EspdManNFeException;Falha" becomes "Falha".
  for (const char* marca : {"EspdManNFeException", "EXCEPTION", "|", ";"})
    motivo = StringReplace(motivo, marca, "", {rfReplaceAll, rfIgnoreCase});
  return Trim(motivo);
}

void LeBlocoCadastro(const TXMLNo& bloco, bool sempre, TXMLCadastro& x) {
  x.SituacaoCadastro = Trim(Tag(bloco, "cSit"));
  x.Nome = Decodificado(bloco, "xNome");
  x.Fantasia = Decodificado(bloco, "xFant");
  x.CNPJ = Tag(bloco, "CNPJ");
  x.IE = Tag(bloco, "IE");
  x.UF = Tag(bloco, "UF");
  x.RegimeApuracao = Tag(bloco, "xRegApur");
  x.CNAE = Tag(bloco, "CNAE");
  // The fields above are already filled at this point; the address fields keep what `x` held
  // before.
  if (!sempre && !bloco.Descendente("ender")) return;
  x.Endereco = Decodificado(bloco, "xLgr");
  const std::string complemento = Decodificado(bloco, "xCpl");
  // "Rua A" with the complement "Sala 2" becomes "Rua A, Sala 2"; without one no comma is added.
  if (!complemento.empty()) x.Endereco += ", " + complemento;
  x.Numero = Tag(bloco, "nro");
  x.Bairro = Decodificado(bloco, "xBairro");
  x.Cidade = bloco.Descendente("xMun") ? Decodificado(bloco, "xMun") : std::string();
  x.CEP = SomenteNumeros(Tag(bloco, "CEP"));
  // A lone "-" counts as no city. The lookup needs `x.UF`, so the state must be read before this
  // step.
  if ((x.Cidade.empty() || x.Cidade == "-") && bloco.Descendente("cMun"))
    x.Cidade = CidadeDoMunicipio(Tag(bloco, "cMun"), x.UF);
}
