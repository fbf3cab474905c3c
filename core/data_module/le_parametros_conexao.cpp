// `LeParametrosConexao`: the connection parameters the host left for the
// library in KORVA.KORVA_SESSION ("*BDE*" + parameter name, value, order),
// read in the host's session and consumed there. The rows may hold passwords:
// they are never logged, and the text goes straight into Database1's params.
#include <memory>

#include "core/data_module/data_module_library.h"
#include "platform/db/query.h"
#include "platform/rtl/classes.h"
#include "platform/rtl/sysutils.h"

std::string LeParametrosConexao() {
  auto query = std::make_unique<TQuery>();
  query->SetDatabaseName("Data_Base");
  query->SQL().Add("select * from korva.korva_session");
  query->SQL().Add("where name like '*BDE*%'");
  query->SQL().Add("order by n_value");
  query->Open();

  TStringList lista;
  for (query->First(); !query->Eof(); query->Next()) {
    const std::string name = StringReplace(query->FieldByName("name")->AsString(), "*BDE*", "",
                                           rfReplaceAll);
    lista.Add(name + "=" + query->FieldByName("c_value")->AsString());
  }

  query->Close();
  query->SQL().Clear();
  query->SQL().Add("delete korva.korva_session where name like '*BDE*%'");
  query->ExecSQL();
  return lista.Text();
}
