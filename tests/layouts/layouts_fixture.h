// Shared fixture of the layout tests: a fresh demo database (a file, or a
// copy of the demo on the PostgreSQL cluster for a suite that asks for that
// engine), the host's connection on it with a fixed database clock, the
// plug-in library started and attached (DBSync) as the host does, the host's
// TF_Nota_Faturada with its printer components writing text page files, and
// a scripted user interface. Helpers write the selection rows, put the host's
// cursor on an invoice, run a layout routine as its export does, and read rows
// and the printed pages back. ServiceLayoutTest adds the host's TF_Nota_Avulsa.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/library/exports.h"
#include "core/library/library_globals.h"
#include "core/library/startup.h"
#include "dbside/database_side.h"
#include "host/forms/host_form_session.h"
#include "host/forms/nota_avulsa.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/db/driver.h"
#include "platform/db/oracle/translator.h"
#include "platform/forms/scripted_ui.h"
#include "platform/print/print_sinks.h"
#include "platform/print/rdprint.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "tests/layouts/page_file.h"
#include "tests/support/demo_database.h"
#include "tests/support/oracle_sql.h"

using TLayoutRoutine = void (*)(TF_Nota_Faturada*);
using TServiceLayoutRoutine = void (*)(TF_Nota_Avulsa*, TRDprint*);

class LayoutTest : public ::testing::Test {
 protected:
  // The engine of the demo database; a suite run on both engines answers its parameter.
  virtual engines::Engine DatabaseEngine() const { return engines::Engine::Sqlite; }
  bool IsPostgres() const { return DatabaseEngine() == engines::Engine::Postgres; }

  // Skips the case, saying why, when its engine is not at hand; derived
  // fixtures return from their SetUp when IsSkipped().
  void SetUp() override {
    dbside::InstallDatabaseSide();
    static int serial = 0;
    pages_path_ = (std::filesystem::temp_directory_path() /
                   ("quillet_layouts_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) + ".txt"))
                      .string();
    std::filesystem::remove(pages_path_);
    database_ = engines::FreshDemoDatabase(DatabaseEngine());
    if (!database_->Available()) GTEST_SKIP() << engines::PgSkipReason();
    host = database_->Open();
    // 18/03/2024 10:15:00: the database clock of HORA_SAIDA and SYSDATE.
    host->Session().fixed_clock = EncodeDateTime(2024, 3, 18, 10, 15, 0, 0);
    InicializaBiblioteca("Quillet_2");
    library_started_ = true;
    DBSync(nullptr, host.get(), nullptr);
    forms_session = std::make_unique<THostFormSession>(host.get());
    form = std::make_unique<TF_Nota_Faturada>(nullptr, *forms_session);
    sink = std::make_shared<TextPageFileSink>(pages_path_);
    for (TRDprint* p : {form->RDprint, form->RDprint1, form->RDprint2, form->RDprint3,
                        form->RDprint4, form->RDPrintDup})
      p->SetSink(sink);
    ui.ClearLog();
    ui.ClearPrintLog();
    ui.SetPrinterDialogDefaults(/*setup_ok=*/true, /*preview_print=*/false, /*print_dialog_ok=*/true);
  }

  void TearDown() override {
    if (form && form->RDprint->Aberto()) form->RDprint->Abortar();
    form.reset();
    forms_session.reset();
    if (library_started_) FinalizaBiblioteca();
    library_started_ = false;
    host.reset();
    database_.reset();
    std::filesystem::remove(pages_path_);
  }

  // Oracle SQL (and DDL) on the host's connection, translated for its engine.
  oracle::RunResult Run(const std::string& text, const std::map<std::string, Variant>& params = {}) {
    return RunOracle(*host, text, params);
  }
  void Ddl(const std::string& text) { RunOracleDdl(*host, text); }
  Variant Value(const std::string& text, const std::map<std::string, Variant>& params = {}) {
    auto rows = Run(text, params).rows.rows;
    return rows.empty() ? Variant::Null() : rows.at(0).at(0);
  }

  // The host's selection rows and its cursor on `cursor_key` (default: the first key).
  void Select(const std::vector<int>& keys, int cursor_key = 0) {
    Run("delete from korva.clausula_in");
    for (int key : keys)
      Run("insert into korva.clausula_in (chave, numero) values (0, :n)", {{"N", Variant(key)}});
    std::string lista;
    for (int key : keys) lista += (lista.empty() ? "" : ",") + std::to_string(key);
    form->ListaNotasSelecionadas = lista;
    if (cursor_key == 0 && !keys.empty()) cursor_key = keys.front();
    TQuery& cursor = *form->Q_Nota_Fiscal;
    cursor.Close();
    if (cursor_key == 0) return;
    cursor.ParamByName("romaneio")->SetValue(
        Value("select sequencial_romaneio from korva_mat.nota_saida where sequencial_nota_saida = :k",
              {{"K", Variant(cursor_key)}}));
    cursor.Open();
    cursor.Locate("SEQUENCIAL_NOTA_SAIDA", Variant(cursor_key));
  }

  // Runs a layout as its export does; true when it ended silently (EAbort).
  bool Print(TLayoutRoutine layout, double start_number = 0) {
    form->NumeroNotaInicial = start_number;
    form->NumeroNotaAtual = start_number;
    TLibraryScope scope;
    try {
      layout(form.get());
    } catch (const EAbort&) {
      return true;
    }
    return false;
  }

  double Counter(int company) {
    return Value("select sequencia_nota from korva_mat.nota_saida_sequencia where codigo_empresa = :e",
                 {{"E", Variant(company)}})
        .AsFloat();
  }
  void SetCounter(int company, double value) {
    Run("update korva_mat.nota_saida_sequencia set sequencia_nota = :v where codigo_empresa = :e",
        {{"V", Variant(value)}, {"E", Variant(company)}});
  }
  Variant InvoiceNumber(int key) {
    return Value("select nota_saida from korva_mat.nota_saida where sequencial_nota_saida = :k",
                 {{"K", Variant(key)}});
  }
  std::string Situation(int key) {
    return Value("select situacao from korva_mat.nota_saida where sequencial_nota_saida = :k",
                 {{"K", Variant(key)}})
        .AsString();
  }

  // The page file written so far: its text, its lines, its pages (each
  // without its marker) and the text at a line and column of a page.
  std::string PageText() const {
    std::ifstream in(pages_path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> PageLines() const { return page_file::Lines(PageText()); }
  std::vector<std::vector<std::string>> Pages() const { return page_file::Pages(PageLines()); }
  int PageCount() const { return static_cast<int>(Pages().size()); }
  // `length` characters at 1-based `line` and `column` of page `page` (1-based).
  std::string PageAt(int page, int line, int column, int length) const {
    return page_file::TextAt(Pages(), page, line, column, length);
  }
  // The lines of page `page` (1-based) as one text, each ending in a line break.
  std::string PageTextOf(int page) const {
    const auto pages = Pages();
    std::string text;
    if (page >= 1 && static_cast<size_t>(page) <= pages.size())
      for (const std::string& line : pages[page - 1]) text += line + "\n";
    return text;
  }
  // PageAt on the first page.
  std::string At(int line, int column, int length) const { return PageAt(1, line, column, length); }
  // The page file against the golden file `name`, on PostgreSQL without the
  // `unordered` places: where the rows of a statement without ORDER BY print,
  // whose order each engine chooses for itself.
  ::testing::AssertionResult MatchesGolden(const std::string& name,
                                           const std::vector<page_file::Place>& unordered = {}) const {
    return page_file::MatchesGolden(name, PageText(), IsPostgres() ? unordered : std::vector<page_file::Place>{});
  }
  // An empty page file, or its first printed line named by page, line and column.
  ::testing::AssertionResult NothingPrinted() const { return page_file::SamePages("", PageText()); }

  // The SQLite file of the demo database ("" on a server).
  std::string DatabasePath() const {
    const auto params = database_->ParamsWith();
    return params.count("PATH") ? params.at("PATH") : "";
  }
  // Another session on the demo database; `extra` adds connection parameters.
  std::unique_ptr<db::Connection> OpenSession(const engines::Params& extra = {}) const {
    return database_->Open(extra);
  }

  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope{&ui};
  std::unique_ptr<db::Connection> host;
  std::unique_ptr<THostFormSession> forms_session;
  std::unique_ptr<TF_Nota_Faturada> form;
  std::shared_ptr<TextPageFileSink> sink;

 private:
  std::unique_ptr<engines::FreshDatabase> database_;
  bool library_started_ = false;
  std::string pages_path_;
};

// A layout fixture whose cases run on both engines: TEST_P with
// INSTANTIATE_TEST_SUITE_P(Engines, X, engines::kEngines, engines::EngineCaseName).
template <class Fixture>
class OnBothEngines : public Fixture, public ::testing::WithParamInterface<engines::Engine> {
 protected:
  engines::Engine DatabaseEngine() const override { return this->GetParam(); }
};

// The host's TF_Nota_Avulsa beside TF_Nota_Faturada, with a printer of its
// own on the same page file, for the service loose-invoice layout; on any
// layout fixture `Base`.
template <class Base>
class WithServiceForm : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    if (::testing::Test::IsSkipped()) return;
    avulsa = std::make_unique<TF_Nota_Avulsa>(nullptr, *this->forms_session);
    impressora = std::make_unique<TRDprint>(nullptr);
    impressora->SetSink(this->sink);
  }
  void TearDown() override {
    impressora.reset();
    avulsa.reset();
    Base::TearDown();
  }

  // The host's CHAVE 3 rows and its header query opened on them; true when
  // the layout ended silently.
  bool PrintService(const std::vector<int>& keys,
                    TServiceLayoutRoutine layout = &impressao_nota_saida_avulsa_servico_Fennoris) {
    this->Run("delete from korva.clausula_in");
    for (int key : keys)
      this->Run("insert into korva.clausula_in (chave, numero) values (3, :n)", {{"N", Variant(key)}});
    {
      TSessionScope scope(this->forms_session->Session());
      avulsa->Q_NotaSaida->Close();
      avulsa->Q_NotaSaida->Open();
    }
    return CallLoose(layout);
  }

  // The host's CHAVE 0 rows of loose invoices; true when the layout ended silently.
  bool PrintLoose(const std::vector<int>& keys, TServiceLayoutRoutine layout) {
    this->Run("delete from korva.clausula_in");
    for (int key : keys)
      this->Run("insert into korva.clausula_in (chave, numero) values (0, :n)", {{"N", Variant(key)}});
    return CallLoose(layout);
  }

  bool CallLoose(TServiceLayoutRoutine layout) {
    TLibraryScope scope;
    try {
      layout(avulsa.get(), impressora.get());
    } catch (const EAbort&) {
      return true;
    }
    return false;
  }

  std::unique_ptr<TF_Nota_Avulsa> avulsa;
  std::unique_ptr<TRDprint> impressora;
};
using ServiceLayoutTest = WithServiceForm<LayoutTest>;
