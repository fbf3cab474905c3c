// The card actions on the demo database of each engine: the holder query of
// the demo carrier, the set-up rows, the log's sequence, and the log row
// written on a connection of its own surviving the form's rollback.
#include <gtest/gtest.h>

#include "core/library/exports.h"
#include "core/library/library_globals.h"
#include "core/library/startup.h"
#include "dbside/database_side.h"
#include "fake_server.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/scripted_ui.h"
#include "registry/agents_carriers/cartao_frete.h"
#include "tests/support/demo_database.h"
#include "tests/support/oracle_sql.h"

namespace {

using engines::Engine;

class FreightCardEngines : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    dbside::InstallDatabaseSide();
    database_ = engines::FreshDemoDatabase(GetParam());
    if (!database_->Available()) GTEST_SKIP() << engines::PgSkipReason();
    host = database_->Open();
    InicializaBiblioteca("Quillet_test");
    started_ = true;
    DBSync(nullptr, host.get(), nullptr);
    scope_.emplace();
    server = std::make_unique<fake::Server>(
        [](const fake::Request&) {
          return fake::Response{
              200, "<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
                   "<executeResponse><return><fields><key>r</key><value>0</value></fields><fields><key>m</key>"
                   "<value>Ok</value></fields><fields><key>c</key><value>1</value></fields><fields><key>t</key>"
                   "<value>1</value></fields><fields><key>p</key><value>X</value></fields><fields><key>s</key>"
                   "<value>2</value></fields><fields><key>d</key><value>ATIVO</value></fields></return>"
                   "</executeResponse></S:Body></S:Envelope>"};
        },
        true);
    ::setenv("QUILLET_PAMCARD_SERVICO_ENDERECO", (server->Url() + "/ws").c_str(), 1);
    ::setenv("QUILLET_CERTIFICADOS_CA", fake::DataFile("test-ca.pem").c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("QUILLET_PAMCARD_SERVICO_ENDERECO");
    ::unsetenv("QUILLET_CERTIFICADOS_CA");
    server.reset();
    scope_.reset();
    if (started_) FinalizaBiblioteca();
    host.reset();
    database_.reset();
    EXPECT_EQ(0, ui.PendingAnswers()) << "dialog answers left unused";
  }
  std::unique_ptr<db::Connection> OpenOwn() { return database_->Open(); }
  std::string Text(const std::string& oracle_sql) {
    const auto rows = RunOracle(*host, oracle_sql, {}).rows.rows;
    return rows.empty() || rows[0][0].IsNull() ? "<null>" : rows[0][0].AsString();
  }

  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope{&ui};
  std::unique_ptr<db::Connection> host;
  std::unique_ptr<fake::Server> server;

 private:
  std::unique_ptr<engines::FreshDatabase> database_;
  std::optional<TLibraryScope> scope_;
  bool started_ = false;
};

TEST_P(FreightCardEngines, HolderQueryAndLogOnItsOwnConnection) {
  const std::optional<TDadosPortador> p = TCartaoFrete::LeDadosPortador(5);
  ASSERT_TRUE(p);
  EXPECT_EQ("J", p->tipo_entidade);
  EXPECT_EQ("004158302", p->rntrc);
  EXPECT_EQ("5067220012345678", p->numero_cartao);
  EXPECT_EQ("39053344705", p->cpf);
  EXPECT_EQ("Valdir Nogueira Campos", p->portador_nome);
  EXPECT_EQ("12/09/1978", p->data_nascimento);
  EXPECT_EQ("01/06/2015", p->reside_desde);
  EXPECT_FALSE(TCartaoFrete::LeDadosPortador(6));  // a carrier without RNTRC

  // The form's transaction has written: the log row, on a connection of its
  // own, is there after the rollback (an embedded database lets one writer
  // at a time, so there the form has not written yet).
  auto propria = OpenOwn();
  TCartaoFrete cartao("07.412.368/0001-06", propria.get());
  host->Begin();
  if (GetParam() == Engine::Postgres)
    RunOracle(*host, "update korva_ven.transportadora set status = 'x' where sequencial_transportadora = 1", {});
  ui.ExpectDialog("Ok", mrOk);
  const TResultadoCartao r = cartao.Consultar("5067220012345678");
  EXPECT_TRUE(r.sucesso);
  host->Rollback();
  EXPECT_EQ("2|11|07412368000106|ATIVO|0",
            Text("select id_integracao_log || '|' || id_integracao_recurso || '|' || chave || '|' || situacao || '|' "
                 "|| resolve_integracao from korva_mat.integracao_log where id_integracao_log = 2"));
  EXPECT_EQ("ATIVO - 04/03/2024 10:15:00",
            Text("select status from korva_ven.transportadora where sequencial_transportadora = 1"));
}

// Without a connection of its own the row waits for the end of the
// session's transaction: a rollback writes it, and so does the session
// closing with its transaction still open.
TEST_P(FreightCardEngines, LogRowWaitsForTheSessionsTransactionToEnd) {
  const std::string logs = "select count(*) from korva_mat.integracao_log where id_integracao_log > 1";
  const std::string altera = "update korva_ven.transportadora set status = 'x' where sequencial_transportadora = 1";
  TCartaoFrete cartao("07.412.368/0001-06");
  host->Begin();
  RunOracle(*host, altera, {});
  ui.ExpectDialog("Ok", mrOk);
  EXPECT_TRUE(cartao.Consultar("5067220012345678").sucesso);
  EXPECT_EQ("0", Text(logs));
  host->Rollback();
  EXPECT_EQ("1", Text(logs));
  EXPECT_EQ("ATIVO - 04/03/2024 10:15:00",
            Text("select status from korva_ven.transportadora where sequencial_transportadora = 1"));

  host->Begin();
  RunOracle(*host, altera, {});
  ui.ExpectDialog("Ok", mrOk);
  EXPECT_TRUE(cartao.Consultar("5067220012345678").sucesso);
  host = OpenOwn();  // the old session closes
  DBSync(nullptr, host.get(), nullptr);
  EXPECT_EQ("2", Text(logs));
  EXPECT_EQ("ATIVO - 04/03/2024 10:15:00",
            Text("select status from korva_ven.transportadora where sequencial_transportadora = 1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, FreightCardEngines, engines::kEngines, engines::EngineCaseName);

}  // namespace
