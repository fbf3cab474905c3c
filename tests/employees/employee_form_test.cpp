// The employee form on both engines: a new employee (codes, defaults, the
// kind once), the permission profile as an access right (only a profile
// administrator changes it, whatever reaches the row), the checks before
// post, the registration numbers per company under the table's lock, the
// dismissed admissions and the readmission, the company and subordinate
// dialogs (also from the third party), the cost objects, and the
// per-company list.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "dbside/database_side.h"
#include "platform/rtl/sysutils.h"
#include "registry/suppliers_staff/funcionario.h"
#include "registry/suppliers_staff/funcionario_empresa.h"
#include "registry/suppliers_staff/funcionario_perfil.h"
#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/terceiro.h"
#include "registry/suppliers_staff/terceiro_dialogos.h"
#include "tests/agents/agents_fixture.h"

namespace {

class EmployeeTest : public AgentTest, public ::testing::WithParamInterface<engines::Engine> {
 protected:
  engines::Engine Engine() const override { return GetParam(); }
  void SetUp() override {
    AgentTest::SetUp();
    if (IsSkipped()) return;
    SemAdministrador();
  }
  void TearDown() override {
    form_.reset();
    if (host) SemAdministrador();
    AgentTest::TearDown();
  }
  // A server's roles outlive its databases: the session user holds no
  // administration role but in the cases that grant it.
  void SemAdministrador() {
    if (host->Dialect() != "postgres") return;
    host->Execute("DO $$ BEGIN IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'KORVA_ADMIN') THEN "
                  "REVOKE \"KORVA_ADMIN\" FROM CURRENT_USER; END IF; END $$",
                  {});
  }
  // The session user becomes a profile administrator (the role KORVA_ADMIN).
  // On a server the role is the cluster's: only one case grants it.
  void Administrador() {
    const std::string usuario = Text("select user from dual");
    try {
      dbside::CreateRole(*host, "KORVA_ADMIN");
    } catch (const std::exception&) {
    }
    if (Count("select count(*) from sys.user$ where name = '" + usuario + "'") == 0)
      dbside::CreateUser(*host, usuario, "Senha2026x");
    try {
      dbside::GrantRole(*host, usuario, "KORVA_ADMIN");
    } catch (const std::exception&) {
      // A server's login role keeps the case it was made with.
      host->Execute("GRANT \"KORVA_ADMIN\" TO CURRENT_USER", {});
    }
  }
  TF_Entidade2_Funcionario* Funcionario(int64_t id) {
    Master(id);
    form_.reset(NewForm<TF_Entidade2_Funcionario>(LibraryApplication(), master));
    return form_.get();
  }
  // Shows the form, runs `steps`, and closes it with `close` (an answer to
  // "Deseja gravar os dados?", or 0 when no question comes).
  void Session(const std::function<void(TForm&)>& steps, int close = 0) {
    ui.ExpectModal("F_Entidade2_Funcionario", [&](TForm& f) {
      steps(f);
      if (close) ui.ExpectDialog("Deseja gravar os dados?", close);
      ClickOn(f, "B_Sair");
    });
    form_->ShowModal();
  }
  TQuery* Record() { return form_->qryFuncionario; }

  std::unique_ptr<TF_Entidade2_Funcionario> form_;
};
AGENT_SUITE(EmployeeTest);

// Party 9862 has no row: its code is the party's id, the new row carries the
// profile's defaults and the payroll defaults, and the kind is added once.
TEST_P(EmployeeTest, NewEmployeeIsSavedWithDefaultsAndTheKind) {
  Funcionario(9862);
  Session([&](TForm& f) {
    EXPECT_TRUE(form_->dbeEmpresa->Enabled());
    TypeInto(f, "dbeEmpresa", "1");
    EXPECT_EQ("Funcionário: 9862 - Patrícia Gomes Rezende", f.Caption());
    ClickOn(f, "B_Grava");
  });
  auto row = Run("select codigo_funcionario, tipo, situacao, sexo, tipo_conta, dias_primeiro_periodo, "
                 "periodicidade_exame, recebe_hora_extra, visualiza_pedidos_usuario, permite_reabrir_pedido, "
                 "cancelar_ordem_compra_gado, permite_alterar_km_negociado, liberar_venda, modo_alteracao_comissao, "
                 "aprovacao_modo, modo_emissao_documento_edoc, alterar_financeiro_matricula, nome "
                 "from korva_rh.funcionario where id_entidade = 9862")
                 .rows.rows;
  ASSERT_EQ(1u, row.size());
  const std::vector<std::string> esperado = {"9862", "PR", "A", "F", "S", "30", "6", "1", "1", "1",
                                             "1",    "1",  "0", "2", "N", "I",  "0", "Patrícia Gomes Rezende"};
  for (size_t i = 0; i < esperado.size(); ++i)
    EXPECT_EQ(esperado[i], row[0][i].IsNull() ? "<null>" : row[0][i].AsString()) << i;
  EXPECT_EQ(1, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 9862 "
                     "and id_tipo_entidade = 107"));
}

// The profile is an access right: a user without the administration role
// sees no permissions tab, cannot name a database user nor copy another
// profile, and whatever reaches the row's flags is saved as stored; the
// administrator's change is saved.
TEST_P(EmployeeTest, OnlyAProfileAdministratorChangesTheProfile) {
  struct Caso {
    bool administrador;
    const char* liberar_venda;
    const char* username;
  };
  for (const Caso& c : {Caso{false, "1", "MARCELO"}, Caso{true, "0", "INTRUSO"}}) {
    SCOPED_TRACE(c.administrador);
    if (c.administrador) Administrador();
    Funcionario(9861);
    Session([&](TForm&) {
      EXPECT_EQ(c.administrador, form_->tbsPermissoes->TabVisible());
      EXPECT_EQ(!c.administrador, form_->dbeUserName->ReadOnly());
      EXPECT_EQ(c.administrador, form_->btnExecutarCopia->Enabled());
      Record()->FieldByName("LIBERAR_VENDA")->SetValue(Variant(0.0));
      Record()->FieldByName("APROVACAO_PAGAMENTO")->SetValue(Variant(0.0));
      Record()->FieldByName("USERNAME")->SetAsString("INTRUSO");
      Record()->FieldByName("PERMITE_BLOQUEAR_ENTIDADE")->SetValue(Variant(1.0));
      ClickOn(*form_, "B_Grava");
    });
    EXPECT_EQ(c.liberar_venda, Text("select liberar_venda from korva_rh.funcionario where codigo_funcionario = 9861"));
    EXPECT_EQ(c.username, Text("select username from korva_rh.funcionario where codigo_funcionario = 9861"));
    EXPECT_EQ(c.administrador ? "1" : "0",
              Text("select permite_bloquear_entidade from korva_rh.funcionario where codigo_funcionario = 9861"));
  }
  // Saving with the approval unchecked stores no approval mode.
  EXPECT_EQ("N", Text("select aprovacao_modo from korva_rh.funcionario where codigo_funcionario = 9861"));
}

TEST(EmployeeProfile, AdministratorIsTheRoleOrTheOwnerAccount) {
  EXPECT_TRUE(PodeAlterarPerfil(true, "MARCELO"));
  EXPECT_TRUE(PodeAlterarPerfil(false, "korva"));
  EXPECT_FALSE(PodeAlterarPerfil(false, "MARCELO"));
  EXPECT_FALSE(PodeAlterarPerfil(false, "KORVA2"));
}

// Dismissal clears the profile's user, whoever saves.
TEST_P(EmployeeTest, DismissedEmployeeGivesNoUserAProfile) {
  Funcionario(9861);
  Session([&](TForm& f) {
    ChooseItem(f, "dbrgSituacao", "Desligado");
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ("<null>", Text("select username from korva_rh.funcionario where codigo_funcionario = 9861"));
}

struct CheckCase {
  const char* name;
  const char* campo;
  const char* valor;
  const char* mensagem;
};

const CheckCase kChecks[] = {
    {"ReferenceOfAnotherParty", "REFERENCIA_NUMERICA", "1", "A Referência Numérica 1 ,  já está cadastrada"},
    {"DeficiencyWithoutType", "DEFICIENTE_FISICO", "1", "Informar o Tipo da Deficiência !"},
    {"UnknownInsurer", "ID_SEGURADORA", "77", "Seguradora não localizada"},
    {"UnknownSefipOccurrence", "CODIGO_OCORRENCIA_SEFIP", "77", "Ocorrência SEFIP não localizada"},
};

TEST_P(EmployeeTest, ChecksRefuseThePost) {
  for (const CheckCase& c : kChecks) {
    SCOPED_TRACE(c.name);
    Funcionario(9861);
    Session(
        [&](TForm&) {
          Record()->FieldByName(c.campo)->SetAsString(c.valor);
          ui.ExpectDialog(c.mensagem, mrOk);
          ClickOn(*form_, "B_Grava");
          EXPECT_EQ(dsEdit, Record()->State());
        },
        IDNO);
  }
  // A second row of the same party, company and type.
  Funcionario(9864);
  form_->AbreQuery(9864, 0, -1);
  Session(
      [&](TForm& f) {
        TypeInto(f, "dbeEmpresa", "2");
        ui.ExpectDialog("já cadastrado para empresa 2", mrOk);
        ClickOn(f, "B_Grava");
      },
      IDNO);
  EXPECT_EQ(2, Count("select count(*) from korva_rh.funcionario where id_entidade = 9864"));
}

// A known SEFIP code is saved as its occurrence's key (code 1 is key 2).
TEST_P(EmployeeTest, SefipCodeIsSavedAsItsKey) {
  Funcionario(9861);
  Session([&](TForm&) {
    Record()->FieldByName("CODIGO_OCORRENCIA_SEFIP")->SetAsString("1");
    ClickOn(*form_, "B_Grava");
  });
  EXPECT_EQ("2", Text("select id_ocorrencia_sefip from korva_rh.funcionario where codigo_funcionario = 9861"));
}

// 'R' numbering: a new row of company 2 takes 1 + the company's highest
// number; a number another row of the company holds is replaced by the next
// one when the user agrees.
TEST_P(EmployeeTest, RegistrationNumbersArePerCompany) {
  Run("update korva.config_korva set codigo_re_funcionario = 'R'");
  Funcionario(9862);
  Session([&](TForm& f) {
    TypeInto(f, "dbeEmpresa", "2");
    Leave(f, "dbeObjCusto");
    EXPECT_EQ("9868", Record()->FieldByName("CODIGO_RE")->AsString());
    Record()->FieldByName("CODIGO_RE")->SetValue(Variant(9867.0));
    ui.ExpectDialog("Número de Registro 9867 já cadastrado para o funcionário \"DENISE CARVALHO MOURA\", na empresa 2",
                    IDYES);
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ("9868", Text("select codigo_re from korva_rh.funcionario where id_entidade = 9862"));
}

// Two sessions number at once in company 2: while this form holds the new
// row's number, another session's draw under the same lock waits until the
// master commits the saved row, and then takes the next number.
TEST_P(EmployeeTest, TwoSessionsDrawDistinctRegistrationNumbers) {
  Run("update korva.config_korva set codigo_re_funcionario = 'R'");
  auto outra = OpenOther();
  auto prepara = [&](const std::string& texto) {
    return oracle::Translate(texto, outra->GetCatalog(), outra->Dialect());
  };
  auto trava = prepara("LOCK TABLE KORVA_RH.FUNCIONARIO IN EXCLUSIVE MODE");
  auto proximo = prepara("SELECT NVL(MAX(CODIGO_RE) + 1, 1) FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_EMPRESA = 2");
  auto insere = prepara(
      "INSERT INTO KORVA_RH.FUNCIONARIO (ID_ENTIDADE, CODIGO_FUNCIONARIO, CODIGO_EMPRESA, CODIGO_RE, SEXO, NOME, TIPO) "
      "VALUES (9861, 99861, 2, :RE, 'M', 'Outra Sessão', 'PR')");
  std::atomic<bool> travou{false};
  Variant numero_outra;
  std::string erro_outra;
  std::thread segunda;
  Funcionario(9862);
  Session([&](TForm& f) {
    TypeInto(f, "dbeEmpresa", "2");
    Leave(f, "dbeObjCusto");
    EXPECT_EQ("9868", Record()->FieldByName("CODIGO_RE")->AsString());
    EXPECT_TRUE(InTransaction()) << "the number is drawn outside a transaction: its lock ends at once";
    segunda = std::thread([&] {
      try {
        outra->Begin();
        oracle::Run(*trava, *outra, {});
        travou = true;
        numero_outra = oracle::Run(*proximo, *outra, {}).rows.rows.at(0).at(0);
        oracle::Run(*insere, *outra, {{"RE", numero_outra}});
        outra->Commit();
      } catch (const std::exception& e) {
        erro_outra = e.what();
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(travou) << "the other session drew while this one held its number";
    ClickOn(f, "B_Grava");
  });
  EXPECT_FALSE(travou) << "the lock ended before the master's commit";
  host->Commit();  // the master's commit when the form returns
  if (segunda.joinable()) segunda.join();
  EXPECT_EQ("", erro_outra);
  EXPECT_EQ("9868", Text("select codigo_re from korva_rh.funcionario where id_entidade = 9862"));
  EXPECT_EQ("9869", numero_outra.AsString());
}

// Rogério's current admission lists the two closed ones; showing one of them
// disables its edits and closing asks nothing; a dismissed current admission
// is readmitted as a new row of the same company.
TEST_P(EmployeeTest, ClosedAdmissionsAndReadmission) {
  Run("update korva.config_korva set utiliza_folha_pagamento = 1");
  Funcionario(9863);
  Session([&](TForm& f) {
    SelectPage(f, "PageControl1", "Folha Pagamento");
    SelectPage(f, "PageControl3", "Demissão");
    EXPECT_EQ("9863", Record()->FieldByName("CODIGO_FUNCIONARIO")->AsString());
    EXPECT_EQ(2, form_->Q_RegistroDemissoes->RecordCount());
    EXPECT_FALSE(form_->sbReadimitirFuncionario->Enabled());
    form_->Q_RegistroDemissoes->Last();
    ClickOn(f, "SpeedButton1");
    EXPECT_EQ("9865", Record()->FieldByName("CODIGO_FUNCIONARIO")->AsString());
    EXPECT_TRUE(form_->B_Retornar->Visible());
    EXPECT_FALSE(form_->dbeObjCusto->Enabled());
    EXPECT_FALSE(form_->B_Grava->Enabled());
    EXPECT_EQ(1, form_->Q_RegistroDemissoes->RecordCount());
    ClickOn(f, "B_Retornar");
    EXPECT_EQ("9863", Record()->FieldByName("CODIGO_FUNCIONARIO")->AsString());
  });
  Run("update korva_rh.funcionario set data_demissao = to_date('31/01/2026', 'dd/mm/yyyy') "
      "where codigo_funcionario = 9863");
  Funcionario(9863);
  Session([&](TForm& f) {
    SelectPage(f, "PageControl1", "Folha Pagamento");
    SelectPage(f, "PageControl3", "Demissão");
    EXPECT_TRUE(form_->sbReadimitirFuncionario->Enabled());
    EXPECT_FALSE(form_->B_Grava->Enabled());
    ClickOn(f, "sbReadimitirFuncionario");
    EXPECT_TRUE(Record()->FieldByName("DATA_DEMISSAO")->IsNull());
    EXPECT_NE("9863", Record()->FieldByName("CODIGO_FUNCIONARIO")->AsString());
  });
  EXPECT_EQ(1, Count("select count(*) from korva_rh.funcionario where id_entidade = 9863 and data_demissao is null "
                     "and codigo_empresa = 1 and tipo = 'PR' and nome = 'Rogério Lima Bastos'"));
}

// The readmitted row's registration number by CODIGO_RE_FUNCIONARIO: 'E'
// its new employee code, 'R' one more than company 1's highest number.
TEST_P(EmployeeTest, ReadmissionNumbersTheNewRowByTheSetting) {
  for (const char* modo : {"E", "R"}) {
    SCOPED_TRACE(modo);
    Run("update korva.config_korva set utiliza_folha_pagamento = 1, codigo_re_funcionario = :MODO",
        {{"MODO", Variant(std::string(modo))}});
    Run("update korva_rh.funcionario set data_demissao = to_date('31/01/2026', 'dd/mm/yyyy') "
        "where id_entidade = 9863 and data_demissao is null");
    const int64_t maior = Count("select max(codigo_re) from korva_rh.funcionario where codigo_empresa = 1");
    Funcionario(9863);
    Session([&](TForm& f) {
      SelectPage(f, "PageControl1", "Folha Pagamento");
      SelectPage(f, "PageControl3", "Demissão");
      ClickOn(f, "sbReadimitirFuncionario");
    });
    auto novo = Run("select codigo_funcionario, codigo_re from korva_rh.funcionario "
                    "where id_entidade = 9863 and data_demissao is null")
                    .rows.rows;
    ASSERT_EQ(1u, novo.size());
    EXPECT_EQ(std::string(modo) == "E" ? novo[0][0].AsInteger() : maior + 1, novo[0][1].AsInteger());
  }
}

// The company dialog: a company already linked is refused and the dialog
// stays; a saved link keeps its key when saved again; from the third party,
// the third party's list is read again.
TEST_P(EmployeeTest, CompanyDialogSavesOnceAndRefusesARepeatedCompany) {
  Funcionario(9861);
  Session([&](TForm& f) {
    SelectPage(f, "PageControl1", "Empresas Permitidas");
    ui.ExpectModal("F_Entidade2_Funcionario_Empresa", [&](TForm& d) {
      TypeInto(d, "dbeEmpresa", "1");
      ui.ExpectDialog("Esta empresa já está cadastrada.", IDOK);
      ClickOn(d, "B_Grava");
      TypeInto(d, "dbeEmpresa", "4");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "sbAddEmpresa");
    EXPECT_EQ(3, form_->qryFuncEmpresa->RecordCount());
    EXPECT_EQ("4", form_->qryFuncEmpresa->FieldByName("CODIGO_EMPRESA")->AsString());
    ui.ExpectModal("F_Entidade2_Funcionario_Subordinado", [&](TForm& d) {
      TypeInto(d, "dbeSubordinado", "9864");
      ui.ExpectDialog("Este subordinado já está cadastrado.", IDOK);
      ClickOn(d, "B_Grava");
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(d, "B_Sair");
    });
    SelectPage(f, "PageControl1", "Subordinados");
    ClickOn(f, "sbAddSubordinado");
  });
  EXPECT_EQ(1, Count("select count(*) from korva_rh.funcionario_empresa where codigo_funcionario = 9861 "
                     "and codigo_empresa = 4"));
  EXPECT_EQ(1, Count("select count(*) from korva_rh.funcionario_subordinado where codigo_funcionario = 9861"));
}

TEST_P(EmployeeTest, ThirdPartyAddsACompanyLink) {
  Master(9851);
  std::unique_ptr<TF_Entidade2_Terceiro> terceiro(NewForm<TF_Entidade2_Terceiro>(LibraryApplication(), master));
  ui.ExpectModal("F_Entidade2_Terceiro", [&](TForm& f) {
    terceiro->PageControl1->SetActivePage(terceiro->tsHistoricoBloqueio);
    ui.ExpectModal("F_Entidade2_Funcionario_Empresa", [&](TForm& d) {
      TypeInto(d, "dbeEmpresa", "5");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "btnAdicionaEmpresa");
    EXPECT_EQ("5", terceiro->qryFuncEmpresa->FieldByName("CODIGO_EMPRESA")->AsString());
    ClickOn(f, "B_Sair");
  });
  terceiro->ShowModal();
  EXPECT_EQ(3, Count("select count(*) from korva_rh.funcionario_empresa where codigo_funcionario = 9851"));
}

// Select all adds only the missing active ones; invert swaps both sets.
TEST_P(EmployeeTest, CostObjectsSwitchOneStatementEach) {
  Funcionario(9861);
  auto permitidos = [&]() {
    return Count("select count(*) from korva_ger.objeto_custo_funcionario f, korva_ger.objeto_custo o "
                 "where o.codigo_objeto_custo = f.codigo_objeto_custo and o.ativo = 1 and f.codigo_funcionario = 9861");
  };
  Session([&](TForm& f) {
    SelectPage(f, "PageControl1", "Objetos de Custo");
    const int ativos = form_->qryFuncObjCusto->RecordCount();
    EXPECT_EQ(1, permitidos());
    ClickOn(f, "b_SelecionarTodos");
    EXPECT_EQ(ativos, permitidos());
    ClickOn(f, "b_InverterSelecao");
    EXPECT_EQ(0, permitidos());
    ClickOn(f, "b_InverterSelecao");
    EXPECT_EQ(ativos, permitidos());
  });
  // The inactive one's link stays, not shown.
  EXPECT_EQ(1, Count("select count(*) from korva_ger.objeto_custo_funcionario where codigo_objeto_custo = 9864"));
}

// "Exclui" removes the employee row of the line chosen, the first or the
// last, and keeps the other company's.
TEST_P(EmployeeTest, PerCompanyListDeletesTheChosenLine) {
  struct Caso {
    bool primeira;
    const char* removido;
    const char* mantido;
  };
  for (const Caso& c : {Caso{true, "9864", "9867"}, Caso{false, "9867", "9864"}}) {
    SCOPED_TRACE(c.removido);
    Master(9864);
    auto lista = FreedForm<TF_Entidade2_Detalhe_Funcionario_Empresa>(
        NewForm<TF_Entidade2_Detalhe_Funcionario_Empresa>(LibraryApplication(), master));
    lista->MainTable->ParamByName("id_entidade")->SetValue(Variant(9864.0));
    ui.ExpectModal("F_Entidade2_Detalhe_Funcionario_Empresa", [&](TForm& l) {
      if (c.primeira) {
        lista->MainTable->Last();
        lista->MainTable->First();
      } else {
        lista->MainTable->Last();
      }
      ui.ExpectDialog("Deseja excluir registro?", mrYes);
      ClickOn(l, "B_Exclui");
      ASSERT_EQ(1, lista->MainTable->RecordCount());
      EXPECT_EQ(c.mantido, lista->MainTable->FieldByName("CODIGO_FUNCIONARIO")->AsString());
      ClickOn(l, "B_Sair");
    });
    lista->ShowModal();
    EXPECT_EQ(0, Count(std::string("select count(*) from korva_rh.funcionario where codigo_funcionario = ") +
                       c.removido));
    EXPECT_EQ(1, Count(std::string("select count(*) from korva_rh.funcionario where codigo_funcionario = ") +
                       c.mantido));
    lista.reset();  // before the library ends
    TearDown();
    SetUp();
  }
}

// One line per company; "Altera" opens that company's row; "Exclui" asks.
TEST_P(EmployeeTest, PerCompanyList) {
  Master(9864);
  FreedForm<TF_Entidade2_Detalhe_Funcionario_Empresa> lista(
      NewForm<TF_Entidade2_Detalhe_Funcionario_Empresa>(LibraryApplication(), master));
  lista->MainTable->ParamByName("id_entidade")->SetValue(Variant(9864.0));
  ui.ExpectModal("F_Entidade2_Detalhe_Funcionario_Empresa", [&](TForm& l) {
    EXPECT_EQ("Funcionário: 9864 - Denise Carvalho Moura", l.Caption());
    EXPECT_EQ(2, lista->MainTable->RecordCount());
    lista->MainTable->Last();
    ui.ExpectModal("F_Entidade2_Funcionario", [&](TForm& f) {
      EXPECT_EQ("9867", static_cast<TF_Entidade2_Funcionario&>(f).qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")
                            ->AsString());
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(f, "B_Sair");
    });
    ClickOn(l, "B_Altera");
    lista->MainTable->Last();
    ui.ExpectDialog("Deseja excluir registro?", mrNo);
    ClickOn(l, "B_Exclui");
    ui.ExpectDialog("Deseja excluir registro?", mrYes);
    ClickOn(l, "B_Exclui");
    EXPECT_EQ(1, lista->MainTable->RecordCount());
    ClickOn(l, "B_Sair");
  });
  lista->ShowModal();
  EXPECT_EQ(0, Count("select count(*) from korva_rh.funcionario where codigo_funcionario = 9867"));
}

// The dependants' dialog shown on its own (no owner form): choosing the
// relationship applies its rule to the child dates.
TEST_P(EmployeeTest, DependantDialogWithoutAnOwner) {
  FreedForm<TF_Entidade2_Funcionario_Dependente> dialogo(new TF_Entidade2_Funcionario_Dependente(nullptr));
  dialogo->PreparaDetalhe(9861, -1, true);
  ui.ExpectModal("F_Entidade2_Funcionario_Dependente", [&](TForm& d) {
    ChooseItem(d, "cxDBRadioGroup1", "Filho(a)");
    EXPECT_TRUE(dialogo->cxDBDateEdit1->Enabled());
    ChooseItem(d, "cxDBRadioGroup1", "Conjuge");
    EXPECT_FALSE(dialogo->cxDBDateEdit1->Enabled());
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(d, "B_Sair");
  });
  dialogo->ShowModal();
}

// The experience contract: at most 90 days with its extension.
TEST(EmployeeExperience, ContractOfAtMostNinetyDays) {
  const TDateTime marco = EncodeDate(2024, 3, 1);
  struct Caso {
    int line;
    int primeiro;
    std::optional<int> prorrogacao;
    int final_dias, dias_prorrogacao, final_prorrogacao_dias;  // days after the admission; -1 none
  };
  const Caso casos[] = {
      {__LINE__, 30, std::nullopt, 29, 60, 89},
      {__LINE__, 90, 10, 89, 0, -1},
      {__LINE__, 45, 50, 44, 45, 89},
      {__LINE__, 40, std::nullopt, 39, 50, 89},
      {__LINE__, 30, 0, 29, 0, -1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.line);
    const TExperiencia e = CalculaExperiencia(marco, c.primeiro, c.prorrogacao);
    EXPECT_EQ(marco, e.inicio);
    EXPECT_EQ(marco + c.final_dias, e.final);
    EXPECT_EQ(c.dias_prorrogacao, e.dias_prorrogacao);
    EXPECT_EQ(c.final_prorrogacao_dias >= 0, e.final_prorrogacao.has_value());
    if (e.final_prorrogacao) {
      EXPECT_EQ(e.final + 1, *e.inicio_prorrogacao);
      EXPECT_EQ(marco + c.final_prorrogacao_dias, *e.final_prorrogacao);
    }
  }
  // 1 March + 30 days: 30 March, then 31 March to 29 May.
  const TExperiencia e = CalculaExperiencia(marco, 30, std::nullopt);
  EXPECT_EQ(EncodeDate(2024, 3, 30), e.final);
  EXPECT_EQ(EncodeDate(2024, 5, 29), *e.final_prorrogacao);
}

}  // namespace
