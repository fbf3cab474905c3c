// The value lookups of the database helpers: company, user, clock, one column
// or row by key, the configuration, sequences, roles, order categories and
// export layouts. Each routine runs its own query on "Data_Base" and frees it.
// Names that enter SQL are checked in db_names.cpp; values are always bound.
// Controls, records and pictures are in db_controls.cpp and db_image.cpp.
#include "core/dbhelpers/db_helpers.h"

#include "core/dbhelpers/db_names.h"
#include "core/dbhelpers/db_query.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace dbhelpers {

// Returns the query unopened, one SQL line per string, so that the caller can bind parameters
// before Open. The caller owns it, and it is freed on return and on an exception alike.
std::unique_ptr<TQuery> HelperQuery(const std::vector<std::string>& lines) {
  auto query = std::make_unique<TQuery>();
  query->SetDatabaseName("Data_Base");
  for (const std::string& line : lines) query->SQL().Add(line);
  return query;
}

}  // namespace dbhelpers

using namespace dbhelpers;

namespace {

// The picture kind of stored bytes, for TPicture::Format.
std::string PictureFormat(const std::string& bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return "BMP";
  // Plain char may be signed, in which case the byte 0xFF would compare as -1; hence the casts.
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xD8) {
    return "JPG";
  }
  return {};
}

}  // namespace

std::string NomeDaEmpresa(double Codigo) {
  // Zero and negative codes stand for all companies and need no query; a positive code without a
  // row gives an empty string instead.
  if (Codigo <= 0) return "<Todas>";
  auto query = HelperQuery({"select RAZAO_SOCIAL NOME from KORVA_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"});
  query->ParamByName("empresa")->SetAsFloat(Codigo);
  query->Open();
  if (query->IsEmpty()) return {};
  return AnsiUpperCase(query->FieldByName("NOME")->AsString());
}

std::unique_ptr<TPicture> LogotipoEmpresa() {
  // Any failure means "no logo": a print goes on without it.
  try {
    auto query = HelperQuery({"SELECT LOGOTIPO FROM KORVA_FIS.EMPRESA",
                              " WHERE CODIGO_EMPRESA = KORVA.PKG_KORVA.GET_EMPRESA"});
    query->Open();
    if (query->IsEmpty()) return nullptr;
    TField* field = query->FieldByName("LOGOTIPO");
    if (field->IsNull()) return nullptr;
    std::string bytes = field->AsBlob();
    if (bytes.empty()) return nullptr;
    auto picture = std::make_unique<TPicture>();
    // The format has to be worked out before the next line moves the bytes away; in a single call
    // the order of the arguments would not be guaranteed.
    const std::string format = PictureFormat(bytes);
    picture->LoadFromBytes(std::move(bytes), format);
    return picture;
  } catch (const std::exception&) {
    return nullptr;
  }
}

std::string UsuarioAtual() {
  // USER is a reserved word in Oracle, so the alias needs its quotes. DUAL yields exactly one row,
  // which is why no empty check follows.
  auto query = HelperQuery({"select user \"USER\" from dual"});
  query->Open();
  return query->FieldByName("USER")->AsString();
}

Variant PegaValorCampo(const std::string& Tabela, const std::string& Campo,
                       const std::string& CampoChave, const std::string& Condicao,
                       const Variant& Chave) {
  auto query = HelperQuery(LookupStatement(Tabela, Campo, CampoChave, Condicao));
  // LookupStatement writes the placeholder as ":1", hence the parameter name "1". The key is bound
  // as text here, while PegaRegistro binds the Variant as it comes.
  query->ParamByName("1")->SetAsString(VarToStr(Chave));
  query->Open();
  if (query->IsEmpty()) return Variant::Null();
  // Only the first column of the first row is returned, even when Campo is a list or "*".
  return query->Fields(0)->Value();
}

std::unique_ptr<TParams> PegaRegistro(const std::string& Tabela, const std::string& Campo,
                                      const std::string& CampoChave, const std::string& Condicao,
                                      const Variant& Chave) {
  auto query = HelperQuery(LookupStatement(Tabela, Campo, CampoChave, Condicao));
  query->ParamByName("1")->SetValue(Chave);
  query->Open();
  if (query->IsEmpty()) return nullptr;
  // The row is copied into parameters of its own, so the result stays usable after the query is
  // freed on return.
  auto params = std::make_unique<TParams>();
  for (int i = 0; i < query->FieldCount(); ++i) {
    TField* field = query->Fields(i);
    TParam* param = params->CreateParam(field->DataType(), field->FieldName(), ptInputOutput);
    // Each parameter is created with its column's type but is given the value as text, and a null
    // column arrives as an empty string. Callers therefore cannot tell null from empty.
    param->SetValue(field->IsNull() ? std::string() : field->AsString());
  }
  return params;
}

Variant PegaConfiguracao(const std::string& Coluna) {
  // A column name cannot be a bound value, so it must pass this check before it is joined into the
  // statement.
  CheckPlainSqlName(Coluna, "coluna");
  auto query = HelperQuery({"SELECT " + Coluna + " FROM KORVA.CONFIG_KORVA"});
  query->Open();
  if (query->IsEmpty()) return Variant::Null();
  return query->FieldByName(Coluna)->Value();
}

Variant EmpresaAtual() {
  auto query = HelperQuery({"select KORVA.PKG_KORVA.Get_Empresa EMPRESA from dual"});
  query->Open();
  return Variant(static_cast<long long>(query->FieldByName("EMPRESA")->AsInteger()));
}

double ProximoSequencial(const std::string& Sequence) {
  const std::string name = Trim(Sequence);
  // The try covers the name check, the query and the read, so each of these failures surfaces as
  // the same "não existe" message, whatever its cause was.
  try {
    CheckPlainSqlName(name, "sequence");
    // NEXTVAL uses up a number on every successful call, and a rollback does not give it back;
    // gaps in the sequence are normal.
    auto query = HelperQuery({"SELECT " + name + ".NEXTVAL SEQUENCIAL FROM DUAL"});
    query->Open();
    return query->FieldByName("SEQUENCIAL")->AsFloat();
  } catch (const std::exception&) {
    throw Exception("Sequence " + name + " não existe!");
  }
}

TDateTime DataHoraServidor() {
  // Oracle folds unquoted aliases to upper case; the quotes keep "Data" spelled as the field
  // lookup below asks for it.
  auto query = HelperQuery({"select sysdate \"Data\" from dual"});
  query->Open();
  return query->FieldByName("Data")->AsDateTime();
}

// Looks for a grant in the Oracle dictionary tables, so the session needs read rights on them. The
// join goes one level deep: a role that reaches the user through another role is not found. The
// name is compared exactly, so a role created without quotes must be passed in upper case.
bool UsuarioPossuiRole(const std::string& Role) {
  auto query = HelperQuery({"SELECT name USERNAME, user# USER_ID",
                            "    FROM sys.user$",
                            "    WHERE exists (select * from sys.sysauth$ privs, sys.user$ role",
                            "                          where privs.grantee# = user$.user#",
                            "                            and privs.privilege# = role.user#",
                            "                            and role.name = :ROLE)",
                            "      AND name = USER"});
  query->ParamByName("ROLE")->SetAsString(Role);
  query->Open();
  return !query->IsEmpty();
}

std::string RamoAtividadeEmpresa(double CodigoEmpresa) {
  auto query = HelperQuery({"SELECT RAMO_ATIVIDADE FROM KORVA_FIS.EMPRESA ",
                            " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA "});
  query->ParamByName("CODIGO_EMPRESA")->SetAsFloat(CodigoEmpresa);
  query->Open();
  // An unknown company gives an empty string, not an error.
  if (query->IsEmpty()) return {};
  return query->FieldByName("RAMO_ATIVIDADE")->AsString();
}

bool CategoriaPedidoAtiva(double Sequencial) {
  // Sequencial 0 passes as active with no query and no message.
  if (Sequencial == 0) return true;
  auto query = HelperQuery({" Select Ativa ",
                            "   from korva_ven.categoria_pedido ",
                            "  where sequencial_categoria_pedido = :sequencial_categoria_pedido"});
  query->ParamByName("sequencial_categoria_pedido")->SetAsFloat(Sequencial);
  query->Open();
  // Both refusals show their own message box before returning false, so a caller need not report
  // them again, and the call waits on the user.
  if (query->IsEmpty()) {
    Application()->MessageBox("Categoria não cadastrada!", "Atenção", MB_ICONWARNING);
    return false;
  }
  // A null flag reads as 0, as the original's AsInteger does.
  if (query->FieldByName("Ativa")->Value().AsFloatDef(0) == 0) {
    Application()->MessageBox("Atenção! Esta categoria está desativada!", "Atenção",
                              MB_ICONERROR);
    return false;
  }
  return true;
}

double LayoutExportacaoAtivo(double IdLayout) {
  auto query = HelperQuery({"SELECT ativo FROM korva_ven.layout_exp WHERE id_layout_exp = :id_layout_exp"});
  query->ParamByName("id_layout_exp")->SetAsFloat(IdLayout);
  query->Open();
  if (query->IsEmpty()) return 0;
  // Returns the flag's number itself rather than a bool. Null or non-numeric content reads as 0,
  // the same result as a missing layout.
  return query->FieldByName("ativo")->Value().AsFloatDef(0);
}
