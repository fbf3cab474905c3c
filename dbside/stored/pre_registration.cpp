// Stand-ins of the pre-registration's stored code: KORVA.FORMATA_CNPJ and
// KORVA.FORMATA_CPF (a document cut into its usual groups) and the procedure
// KORVA_VEN.PKG_ENTIDADE.EFETIVAR_PRE_CADASTRO_CLIENTE, which turns a pending
// pre-registration into a party and writes the party's key back into it.
#include <cctype>
#include <string>

#include "dbside/stored/stored_code.h"
#include "platform/rtl/exceptions.h"

namespace dbside {

// Filters the text, pads it and cuts it at fixed positions, without checking the check digits. As
// a CPF, "1234567890" has ten digits, is padded to "01234567890" and gives "012.345.678-90".
std::string FormataDocumento(const std::string& documento, bool cnpj) {
  // A CNPJ keeps its letters (alphanumeric CNPJ); a CPF only its digits.
  std::string chars;
  // Punctuation is dropped, so an already masked document comes out with the same mask. Letters in
  // a CPF are skipped, not refused.
  for (unsigned char c : documento)
    if (std::isdigit(c) || (cnpj && std::isalpha(c))) chars += static_cast<char>(std::toupper(c));
  const size_t largura = cnpj ? 14 : 11;
  // Must come before the padding: the subtraction below is unsigned and would wrap for a longer
  // text, and an empty one would turn into a document of zeros.
  if (chars.empty() || chars.size() > largura) return documento;
  chars.insert(0, largura - chars.size(), '0');
  // "12345678000195" gives "12.345.678/0001-95".
  if (cnpj)
    return chars.substr(0, 2) + "." + chars.substr(2, 3) + "." + chars.substr(5, 3) + "/" +
           chars.substr(8, 4) + "-" + chars.substr(12, 2);
  return chars.substr(0, 3) + "." + chars.substr(3, 3) + "." + chars.substr(6, 3) + "-" + chars.substr(9, 2);
}

namespace {

// The party's columns filled from the pre-registration's, in pairs.
const char* const kColunas[][2] = {
    {"NOME", "RAZAO_SOCIAL"},        {"FANTASIA", "FANTASIA"},
    {"TIPO_ENTIDADE", "TIPO_ENTIDADE"}, {"CPF_CNPJ", "CPF_CNPJ"},
    {"RG_INSCRICAO", "RG_INSCRICAO"}, {"INSCRICAO_MUNICIPAL", "INSCRICAO_MUNICIPAL"},
    {"ENDERECO", "ENDERECO"},        {"NUMERO", "ENDERECO_NUMERO"},
    {"COMPLEMENTO_ENDERECO", "ENDERECO_COMPLEMENTO"}, {"BAIRRO", "ENDERECO_BAIRRO"},
    {"CIDADE", "CIDADE"},            {"CEP", "CEP"},
    {"UF", "UF"},                    {"ID_PAIS", "ID_PAIS"},
    {"E_MAIL", "E_MAIL"},            {"CAIXA_POSTAL", "CAIXA_POSTAL"},
    {"FONE", "FONE"},                {"FAX", "FAX"},
    {"CELULAR", "CELULAR"},          {"CONTATO", "CONTATO"},
    {"DATA_NASCIMENTO", "DATA_NASCIMENTO"}, {"OBSERVACAO", "OBSERVACAO"},
};

// Every check comes before the sequence is drawn and the first write, so a refused call leaves no
// party behind.
void EfetivaPreCadastro(db::Connection& c, const Variant& chave) {
  const Variant id_pre = NumberArgument(chave);
  if (id_pre.IsNull()) throw EDatabaseError("ORA-20001: Pré cadastro não informado.");
  auto linha = c.Query(
      "SELECT \"SITUACAO\" FROM \"KORVA_VEN.ENTIDADE_PRE_CADASTRO\" WHERE \"ID_ENTIDADE_PRE_CADASTRO\" = ?1",
      {id_pre});
  if (linha.rows.empty()) throw EDatabaseError("ORA-20001: Pré cadastro não encontrado.");
  // A null status is refused like any other that is not "P". Since success sets "E", a second call
  // for the same key stops here instead of creating another party.
  if (linha.rows[0][0].IsNull() || linha.rows[0][0].AsString() != "P")
    throw EDatabaseError("ORA-20002: Somente um pré cadastro pendente pode ser efetivado.");

  // The key is drawn up front because both the insert and the update need it.
  const int64_t id = c.Query("SELECT ora_nextval('KORVA_VEN.SQ_ENTIDADE')", {}).rows.at(0).at(0).AsInteger();
  // The two lists are matched by position, so an entry added to one needs its partner at the same
  // place in the other. ?2 appears twice: key 57 also becomes code 57.
  std::string destino = "\"ID_ENTIDADE\", \"CODIGO_ENTIDADE\", \"DATA_CADASTRO\", \"ATIVA\"";
  std::string origem = "?2, ?2, ora_sysdate(), 1";
  // The pair NOME, RAZAO_SOCIAL adds "NOME" to the target list and P."RAZAO_SOCIAL" to the source
  // list.
  for (const auto& par : kColunas) {
    destino += std::string(", \"") + par[0] + "\"";
    origem += std::string(", P.\"") + par[1] + "\"";
  }
  c.Execute("INSERT INTO \"KORVA_VEN.ENTIDADE\" (" + destino + ") SELECT " + origem +
                " FROM \"KORVA_VEN.ENTIDADE_PRE_CADASTRO\" P WHERE P.\"ID_ENTIDADE_PRE_CADASTRO\" = ?1",
            {id_pre, Variant(static_cast<long long>(id))});
  c.Execute(
      "UPDATE \"KORVA_VEN.ENTIDADE_PRE_CADASTRO\" SET \"ID_ENTIDADE\" = ?2, \"SITUACAO\" = 'E', "
      "\"DATA_EFETIVACAO\" = ora_sysdate(), \"USUARIO_CRIACAO_EFETIVA\" = ora_user() "
      "WHERE \"ID_ENTIDADE_PRE_CADASTRO\" = ?1",
      {id_pre, Variant(static_cast<long long>(id))});
}

}  // namespace

void RegisterPreRegistration(db::Connection& connection) {
  // The flag is captured by value, so each routine keeps its own after the loop ends.
  for (bool cnpj : {true, false})
    connection.RegisterRoutine({cnpj ? "KORVA.FORMATA_CNPJ" : "KORVA.FORMATA_CPF", 1, false, db::ColumnKind::Text,
                                [cnpj](db::Connection&, const std::vector<Variant>& args) {
                                  if (args[0].IsNull()) return Variant::Null();
                                  return Variant(FormataDocumento(args[0].AsString(), cnpj));
                                }});
  connection.RegisterRoutine({"KORVA_VEN.PKG_ENTIDADE.EFETIVAR_PRE_CADASTRO_CLIENTE", 1, true,
                              db::ColumnKind::Unknown,
                              [](db::Connection& c, const std::vector<Variant>& args) {
                                EfetivaPreCadastro(c, args[0]);
                                return Variant::Null();
                              }});
}

}  // namespace dbside
