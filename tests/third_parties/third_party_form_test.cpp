// The third-party form on both engines: a new third party (defaults, its
// code, the kind once, the RE code it is found by again), a stored one
// shown with its lists, the checks before post, the transaction rule, the
// numeric reference's proposal, and the deletes that ask first.
#include <string>
#include <vector>

#include "third_parties_fixture.h"

namespace {

class ThirdPartyTest : public ThirdPartyFixture {};
AGENT_SUITE(ThirdPartyTest);

// Party 9852 has no row in KORVA_RH.FUNCIONARIO: its code is the party's id,
// its RE code is written, and a second form finds the saved row.
TEST_P(ThirdPartyTest, NewThirdPartyIsSavedWithDefaultsAndFoundAgain) {
  Terceiro(9852);
  Session([&](TForm& f) {
    EXPECT_TRUE(form_->dbeEmpresa->Enabled());
    TypeInto(f, "dbeEmpresa", "1");
    TypeInto(f, "DBEdit33", "Anápolis");
    ClickOn(f, "B_Grava");
  });
  auto row = Run("select codigo_funcionario, tipo, situacao, sexo, tipo_conta, aprovacao_modo, "
                 "modo_alteracao_comissao, modo_emissao_documento_edoc, permite_inf_qtde_ganchos_roman, "
                 "liberar_venda, alterar_financeiro_matricula, local_nascimento, nome, permite_reabrir_pedido, "
                 "codigo_re from korva_rh.funcionario where id_entidade = 9852")
                 .rows.rows;
  ASSERT_EQ(1u, row.size());
  const std::vector<std::string> esperado = {"9852", "TR", "A", "F", "S", "N", "2", "I", "1", "0", "0",
                                             "ANÁPOLIS", "Lucimar Alves Cardoso", "<null>"};
  for (size_t i = 0; i < esperado.size(); ++i)
    EXPECT_EQ(esperado[i], row[0][i].IsNull() ? "<null>" : row[0][i].AsString()) << i;
  EXPECT_FALSE(row[0][14].IsNull());
  EXPECT_EQ(1, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 9852 "
                     "and id_tipo_entidade = 110"));
  // Found again; showing it proposes the company's payroll FPAS (an edit).
  Reopen();
  Session(
      [&](TForm&) {
        ASSERT_FALSE(Record()->IsEmpty());
        EXPECT_EQ("ANÁPOLIS", Record()->FieldByName("LOCAL_NASCIMENTO")->AsString());
        EXPECT_EQ("507", Record()->FieldByName("CODIGO_FPAS")->AsString());
        EXPECT_FALSE(form_->dbeEmpresa->Enabled());
      },
      IDNO);
}

// A party that already has an employee row gets its code from the sequence,
// and an active employee of the same company is refused.
TEST_P(ThirdPartyTest, ActiveEmployeeOfTheSameCompanyIsRefused) {
  Terceiro(9854);
  Session(
      [&](TForm& f) {
        TypeInto(f, "dbeEmpresa", "1");
        EXPECT_NE("9854", Record()->FieldByName("CODIGO_FUNCIONARIO")->AsString());
        ui.ExpectDialog("já cadastrado para empresa 1", mrOk);
        ClickOn(f, "B_Grava");
        EXPECT_EQ(dsInsert, Record()->State());
      },
      IDNO);
  EXPECT_EQ(0, Count("select count(*) from korva_rh.funcionario where id_entidade = 9854 and tipo = 'TR'"));
}

// The checks before post on the stored third party 9851.
struct CheckCase {
  const char* name;
  const char* campo;
  const char* valor;
  const char* mensagem;
};

const CheckCase kChecks[] = {
    {"ReferenceOfAnotherParty", "REFERENCIA_NUMERICA", "2", "A Referência Numérica 2 ,  já está cadastrada"},
    {"InvalidPis", "NUMERO_PIS", "12054638113", "Número do PIS/PASEP Inválido!"},
    {"DeficiencyWithoutType", "DEFICIENTE_FISICO", "1", "Informar o Tipo da Deficiência !"},
    {"UnknownInsurer", "ID_SEGURADORA", "77", "Seguradora não localizada"},
};

TEST_P(ThirdPartyTest, ChecksRefuseThePost) {
  for (const CheckCase& c : kChecks) {
    SCOPED_TRACE(c.name);
    Terceiro(9851);
    Session(
        [&](TForm&) {
          Record()->Edit();
          Record()->FieldByName(c.campo)->SetAsString(c.valor);
          ui.ExpectDialog(c.mensagem, mrOk);
          ClickOn(*form_, "B_Grava");
          EXPECT_EQ(dsEdit, Record()->State());
        },
        IDNO);
  }
  EXPECT_EQ("12054638112", Text("select numero_pis from korva_rh.funcionario where codigo_funcionario = 9851"));
}

// A driver's CNH is required when the commercial parameters say so.
TEST_P(ThirdPartyTest, DriverWithoutCnhIsRefusedWhenRequired) {
  Run("update korva_ven.parametros set obrigatorio_motorista_cte = 1");
  Terceiro(9851);
  Session(
      [&](TForm&) {
        Record()->Edit();
        Record()->FieldByName("CNH")->Clear();
        ui.ExpectDialog("É obrigatório informar CNH", mrOk);
        ClickOn(*form_, "B_Grava");
      },
      IDNO);
}

// A third party's save is a unit inside the master's transaction: declined at
// the master's close, it does not stay.
TEST_P(ThirdPartyTest, DeclinedAtTheMastersCloseNothingStays) {
  Terceiro(9852);
  Session([&](TForm& f) {
    TypeInto(f, "dbeEmpresa", "1");
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ(1, Count("select count(*) from korva_rh.funcionario where id_entidade = 9852"));
  EXPECT_TRUE(InTransaction());
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    TypeInto(f, "dbeRazaoSocial", "Lucimar Alves Cardoso Neta");
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  master->ShowModal();
  EXPECT_EQ(0, Count("select count(*) from korva_rh.funcionario where id_entidade = 9852"));
}

// The stored third party: its lists (dependants without nationality or
// marital status included), its blocking state, and an inactive party's
// state never set shows no "Bloqueado".
TEST_P(ThirdPartyTest, StoredThirdPartyShowsItsLists) {
  Terceiro(9851);
  Session([&](TForm&) {
    EXPECT_EQ(3, form_->qryFuncDependente->RecordCount());
    EXPECT_EQ(2, form_->qryReferencias->RecordCount());
    EXPECT_EQ(2, form_->Q_Historico->RecordCount());
    EXPECT_EQ("Desbloqueado", Record()->FieldByName("DESCRICAO_BLOQUEIO")->AsString());
    EXPECT_EQ("Terceiro: 9851 - Joaquim Batista Ferreira", form_->Caption());
    EXPECT_EQ("Indústria em geral", Record()->FieldByName("DESCRICAO_FPAS")->AsString());
  });
  Terceiro(9853);
  Session([&](TForm&) {
    EXPECT_EQ("", Record()->FieldByName("DESCRICAO_BLOQUEIO")->AsString());
    EXPECT_FALSE(form_->B_Grava->Enabled());
    EXPECT_TRUE(form_->B_Sair->Enabled());
  });
}

// Deletes ask first: No keeps the row, Yes removes the one the list shows.
TEST_P(ThirdPartyTest, DeletesAskFirst) {
  Terceiro(9851);
  Session([&](TForm&) {
    form_->PageControl1->SetActivePage(form_->tsDependentes);
    form_->qryFuncDependente->Locate("ID_DEPENDENTE", Variant(9852.0));
    ui.ExpectDialog("Deseja excluir esta linha (SILVANA MOURA FERREIRA)?", IDNO);
    ClickOn(*form_, "SpeedButton22");
    EXPECT_EQ(3, form_->qryFuncDependente->RecordCount());
    form_->PageControl1->SetActivePage(form_->tsReferencias);
    form_->qryReferencias->First();
    ui.ExpectDialog("Deseja excluir esta linha (Antônio Carlos Nogueira)?", IDYES);
    ClickOn(*form_, "btnExcluirReferencias");
    form_->PageControl1->SetActivePage(form_->tsHistoricoBloqueio);
    form_->AtualizaGridEmpresa(9852);
    ui.ExpectDialog("(Frigorífico", IDYES);
    ClickOn(*form_, "btnExcluiEmpresa");
  });
  EXPECT_EQ(3, Count("select count(*) from korva_rh.dependente where codigo_funcionario = 9851"));
  EXPECT_EQ(1, Count("select count(*) from korva_rh.funcionario_referencia where codigo_funcionario = 9851"));
  EXPECT_EQ(0, Count("select count(*) from korva_rh.funcionario_empresa where sequencial_funcionario_empresa = 9852"));
  EXPECT_EQ(1, Count("select count(*) from korva_rh.funcionario_empresa where sequencial_funcionario_empresa = 9851"));
}

TEST(ThirdPartyReference, ProposesTheFirstGap) {
  struct Caso {
    std::vector<int64_t> refs;
    int64_t esperado;
  };
  const Caso casos[] = {{{1, 2, 4}, 3}, {{2, 3}, 1}, {{}, 1}, {{1, 2, 3}, 4}};
  for (const Caso& c : casos) EXPECT_EQ(c.esperado, TF_Entidade2_Terceiro::ProximaReferencia(c.refs));
}

}  // namespace
