// Opening the host's session and writing the hand-over. Statements are Oracle
// text run through the host's own TDatabase ("Host_Base"), values always bound.
#include "host/host_database.h"

#include <cstdlib>
#include <filesystem>

#include "dbside/database_side.h"
#include "host/password_prompt.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"

namespace host {
namespace {

const char kHostDatabaseName[] = "Host_Base";
const char kMarker[] = "*BDE*";

// The demo database gets a login user only when the environment names one,
// as quillet-mkdb does.
void CreateDemoDatabase(const std::string& path) {
  dbside::CreateDatabase(path, /*demo_rows=*/true);
  const char* user = std::getenv("QUILLET_DEMO_USER");
  const char* password = std::getenv("QUILLET_DEMO_PASSWORD");
  if (user == nullptr || *user == '\0' || password == nullptr || *password == '\0') return;
  auto connection = db::OpenConnection({{"PATH", path}});
  dbside::CreateUser(*connection, user, password);
  dbside::GrantRole(*connection, user, "KORVA_USER");
}

}  // namespace

HostDatabase::HostDatabase(DatabaseLogin login)
    : user_(std::move(login.user)), password_(std::move(login.password)) {
  std::error_code ec;
  std::map<std::string, std::string> params;
  if (db::IsServerDatabase(login.path)) {  // a PostgreSQL server: nothing to create here
    path_ = login.path;
    params = db::ParamsForDatabase(path_);
  } else {
    std::filesystem::path absolute = std::filesystem::absolute(login.path, ec);
    path_ = ec ? login.path : absolute.lexically_normal().string();
    if (login.create_demo && !std::filesystem::exists(path_, ec)) {
      std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
      CreateDemoDatabase(path_);
      created_now_ = true;
    }
    params = {{"PATH", path_}};
  }
  if (!user_.empty()) {
    params["USER NAME"] = user_;
    params["PASSWORD"] = password_;
  }
  try {
    connection_ = db::OpenConnection(params);
  } catch (...) {
    WipeSecret(params["PASSWORD"]);
    throw;
  }
  WipeSecret(params["PASSWORD"]);
  database_ = std::make_unique<TDatabase>();
  database_->SetDatabaseName(kHostDatabaseName);
  database_->SetHandle(connection_.get());
}

HostDatabase::~HostDatabase() {
  database_.reset();
  connection_.reset();
  WipeSecret(password_);
}

std::string HostDatabase::UserName() const { return connection_->Session().user; }

void HostDatabase::InsertHandOverRow(const std::string& name, const std::string& value,
                                     int position) {
  TQuery query;
  query.SetDatabaseName(kHostDatabaseName);
  query.SQL().Add("insert into korva.korva_session (name, c_value, n_value)");
  query.SQL().Add("values (:name, :c_value, :n_value)");
  query.ParamByName("name")->SetAsString(kMarker + name);
  query.ParamByName("c_value")->SetAsString(value);
  query.ParamByName("n_value")->SetAsInteger(position);
  query.ExecSQL();
}

int HostDatabase::WriteHandOver(const HandOverSettings& settings) {
  // Rows a library left unread would mix with the new ones.
  ClearHandOver();
  int position = 0;
  InsertHandOverRow("SERVER NAME", path_, ++position);
  if (!user_.empty()) {
    InsertHandOverRow("USER NAME", user_, ++position);
    InsertHandOverRow("PASSWORD", password_, ++position);
  }
  InsertHandOverRow("LANGUAGE", std::to_string(settings.language), ++position);
  InsertHandOverRow("DEFAULT COMPANY", std::to_string(settings.default_company), ++position);
  // The session works for that company, as the ERP's login leaves it: the
  // libraries attach to this session and read it back through PKG_KORVA.
  TQuery empresa;
  empresa.SetDatabaseName(kHostDatabaseName);
  empresa.SQL().Add("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:empresa); END;");
  empresa.ParamByName("empresa")->SetAsInteger(settings.default_company);
  empresa.ExecSQL();
  return position;
}

void HostDatabase::ClearHandOver() {
  TQuery query;
  query.SetDatabaseName(kHostDatabaseName);
  query.SQL().Add("delete from korva.korva_session where name like :marker");
  query.ParamByName("marker")->SetAsString(std::string(kMarker) + "%");
  query.ExecSQL();
}

int HostDatabase::PendingHandOverRows() {
  TQuery query;
  query.SetDatabaseName(kHostDatabaseName);
  query.SQL().Add("select count(*) as quantidade from korva.korva_session");
  query.SQL().Add("where name like :marker");
  query.ParamByName("marker")->SetAsString(std::string(kMarker) + "%");
  query.Open();
  return static_cast<int>(query.FieldByName("quantidade")->AsInteger());
}

}  // namespace host
