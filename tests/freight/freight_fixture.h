// Fixture of the waybill tests, on both engines: a fresh demo database, the
// host's connection on it, libQuillet's core started and attached (DBSync)
// as the host does, the host's TF_Fretes_CTRC with its printer writing a text
// page file, and a scripted user interface. Helpers choose the list as a
// person does, select waybills in the grid and run a layout as its export.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/library/exports.h"
#include "core/library/library_globals.h"
#include "core/library/startup.h"
#include "customer_types_freight/frete_ctrc.h"
#include "dbside/database_side.h"
#include "host/forms/fretes_ctrc.h"
#include "host/forms/host_form_session.h"
#include "platform/db/fields.h"
#include "platform/forms/scripted_ui.h"
#include "platform/print/print_sinks.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "tests/layouts/page_file.h"
#include "tests/support/demo_database.h"

using TFreteRoutine = void (*)(TF_Fretes_CTRC**);

class FreightTest : public ::testing::TestWithParam<engines::Engine> {
 protected:
  void SetUp() override {
    dbside::InstallDatabaseSide();
    static int serial = 0;
    pages_path_ = (std::filesystem::temp_directory_path() /
                   ("quillet_freight_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) + ".txt"))
                      .string();
    std::filesystem::remove(pages_path_);
    database_ = engines::FreshDemoDatabase(GetParam());
    if (!database_->Available()) GTEST_SKIP() << engines::PgSkipReason();
    host_ = database_->Open();
    InicializaBiblioteca("Quillet");
    library_started_ = true;
    DBSync(nullptr, host_.get(), nullptr);
    forms_session_ = std::make_unique<THostFormSession>(host_.get());
    form = std::make_unique<TF_Fretes_CTRC>(nullptr, *forms_session_);
    form->RDprint1->SetSink(std::make_shared<TextPageFileSink>(pages_path_));
    form->RDprint1->OpcoesPreview.Preview = false;
  }
  void TearDown() override {
    if (form && form->RDprint1->Aberto()) form->RDprint1->Abortar();
    form.reset();
    forms_session_.reset();
    if (library_started_) FinalizaBiblioteca();
    library_started_ = false;
    host_.reset();
    database_.reset();
    std::filesystem::remove(pages_path_);
  }
  bool IsPostgres() const { return GetParam() == engines::Engine::Postgres; }

  // The list of `empresa` (0: none chosen) with the given situation boxes,
  // emission dates 01/03/2024 to 31/03/2024.
  void ShowList(int empresa, bool pendentes = true, bool impressos = true, bool cancelados = true) {
    TSessionScope scope(forms_session_->Session());
    if (empresa != 0) {
      ASSERT_TRUE(form->DBLookupComboBox1->UserSelectKey(Variant(empresa)));
    }
    form->cbPendentes->SetChecked(pendentes);
    form->cbImpressos->SetChecked(impressos);
    form->cbCancelados->SetChecked(cancelados);
    form->AdrockDateTimeEdit1->SetDate(EncodeDate(2024, 3, 1));
    form->AdrockDateTimeEdit2->SetDate(EncodeDate(2024, 3, 31));
    form->AtualizaFretes();
  }
  // Selects the waybills in the grid, in the order given.
  void Select(const std::vector<int>& keys) {
    for (int key : keys) {
      ASSERT_TRUE(form->Q_Fretes->Locate("SEQUENCIAL_FRETE_CTRC", Variant(key))) << key;
      form->DBGrid1->SelectedRows.SelecionaAtual(*form->Q_Fretes);
    }
  }
  // The list's waybills (NUMERO_CTRC) in its order.
  std::vector<int> ListedNumbers() {
    std::vector<int> numbers;
    if (!form->Q_Fretes->Active()) return numbers;
    for (form->Q_Fretes->First(); !form->Q_Fretes->Eof(); form->Q_Fretes->Next())
      numbers.push_back(form->Q_Fretes->FieldByName("NUMERO_CTRC")->AsInteger());
    return numbers;
  }
  // Runs `routine` as its export does, with the address of the form's variable.
  void Print(TFreteRoutine routine) {
    TF_Fretes_CTRC* variavel = form.get();
    TLibraryScope scope;
    routine(&variavel);
  }

  std::string PageText() const {
    std::ifstream in(pages_path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::vector<std::string>> Pages() const { return page_file::Pages(page_file::Lines(PageText())); }
  std::string At(int page, int line, int column, int length) const {
    return page_file::TextAt(Pages(), page, line, column, length);
  }

  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope{&ui};
  std::unique_ptr<TF_Fretes_CTRC> form;

 private:
  std::string pages_path_;
  std::unique_ptr<engines::FreshDatabase> database_;
  std::unique_ptr<db::Connection> host_;
  std::unique_ptr<THostFormSession> forms_session_;
  bool library_started_ = false;
};
