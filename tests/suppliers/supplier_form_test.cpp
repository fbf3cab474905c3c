// The supplier form on both engines: a new supplier (nothing kept until a
// change, the defaults, the party's code and data, the kind once), the checks
// before post as a table of refused inputs, the account of the session's
// company among accounts of the same number, the PIX key type change, the
// database's refusal with its cause, and the transaction rule (a save
// declined at the master's close does not stay).
#include <string>
#include <utility>
#include <vector>

#include "suppliers_fixture.h"

namespace {

class SupplierFormTest : public SupplierEngineTest {};
SUPPLIER_SUITE(SupplierFormTest);

// Party 5001 is no supplier yet.
TEST_P(SupplierFormTest, NewSupplierTakesThePartysCodeDataAndDefaults) {
  Supplier(5001);
  Session([&](TForm&) {
    EXPECT_FALSE(form_->B_Grava->Enabled());
    EXPECT_TRUE(form_->pnlPessoaFisica->Visible());  // a natural person
    EXPECT_FALSE(form_->tsArmazem->TabVisible());    // company 1 is no agricultural one
  });
  EXPECT_EQ(0, Count("select count(*) from korva_mat.fornecedor where id_entidade = 5001"));

  Session([&](TForm& f) {
    TypeInto(f, "dbeVendedor", "Carlos Mendes");
    EXPECT_TRUE(form_->B_Grava->Enabled());
    ClickOn(f, "B_Grava");
  });
  auto row = Run("select codigo_fornecedor, razao_social, cgc, tipo_pessoa, nome_vendedor, tipo_fornecedor, situacao, "
                 "tipo_conta, forma_envio_cotacao, forma_lancamento, forma_calculo_difal, sujeito_retencao_iva, "
                 "balanco_atual, natureza_estabelecimento from korva_mat.fornecedor where id_entidade = 5001")
                 .rows.rows;
  ASSERT_EQ(1u, row.size());
  const std::vector<std::string> esperado = {"5001", "Sebastião Ribeiro Pires", "123.456.789-09", "F",
                                             "CARLOS MENDES", "M", "A", "1", "W", "B", "U", "0", "B", "0"};
  for (size_t i = 0; i < esperado.size(); ++i) EXPECT_EQ(esperado[i], row[0][i].AsString()) << i;
  EXPECT_EQ(1, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 5001 "
                     "and id_tipo_entidade = 103"));

  // A second save keeps the one kind row.
  Reopen();
  Session([&](TForm& f) {
    ChooseItem(f, "cxDBRadioGroup2", "Inativo");
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ("I", Text("select situacao from korva_mat.fornecedor where id_entidade = 5001"));
  EXPECT_EQ(1, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 5001 "
                     "and id_tipo_entidade = 103"));
}

// Defaults that come from the configuration: the default account and the
// VAT retention of the country 5860.
TEST_P(SupplierFormTest, NewSupplierTakesTheConfiguredAccountAndRetention) {
  Run("update korva.config_korva set conta_contabil_default_fornec = 962, codigo_pais_empresa = 5860");
  Supplier(5001);
  Session([&](TForm& f) {
    TypeInto(f, "dbeVendedor", "X");
    EXPECT_EQ("2112", Record()->FieldByName("CONTA")->AsString());
    EXPECT_EQ("Fornecedores de embalagens", DisplayedText(f, "txtContaContabil"));
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ("962", Text("select codigo_conta_contabil from korva_mat.fornecedor where id_entidade = 5001"));
  EXPECT_EQ("1", Text("select sujeito_retencao_iva from korva_mat.fornecedor where id_entidade = 5001"));
}

// The checks before post, in their order, on a new supplier: each refusal
// shows its message and writes nothing.
struct CheckCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> campos;
  const char* mensagem;
};

class SupplierChecksTest : public SupplierTableTest<CheckCase> {};

const CheckCase kChecks[] = {
    {"FileModelMissing", {{"FORMA_RECEPCAO_PROD_MAT", "0"}}, "Campo Modelo Arquivo é obrigatório preenchimento!"},
    {"LabelModelMissing", {{"FORMA_RECEPCAO_PROD_MAT", "1"}}, "Campo Modelo Etiqueta obrigatório preenchimento!"},
    // Checked before the account: the receiving models come first.
    {"ModelsBeforeAccount", {{"FORMA_RECEPCAO_PROD_MAT", "0"}, {"CONTA", "9999"}}, "Campo Modelo Arquivo"},
    {"AccountUnknown", {{"CONTA", "9999"}}, "Conta Contábil não cadastrada!"},
    {"AccountInactive", {{"CONTA", "2113"}}, "Conta Contábil informada está desativada!"},
    {"AccountNotLastLevel", {{"CONTA", "2110"}}, "Conta Contábil não cadastrada!"},
    {"TypeUnknown", {{"CODIGO_TIPO_FORNECEDOR", "99"}}, "Tipo Fornecedor Inválido !"},
    {"SanitaryBodyMissing", {{"TIPO_FORNECEDOR", "P"}, {"SIF", "2145"}},
     "Atenção! Órgão Sanitário deve ser informado! Por favor, verifique!!"},
    {"DepositWithoutBank", {{"FORMA_LANCAMENTO", "D"}}, "É obrigatório informar o Banco!"},
    {"DepositWithoutAccount", {{"FORMA_LANCAMENTO", "D"}, {"CODIGO_BANCO", "237"}, {"CODIGO_AGENCIA", "12"}},
     "Atenção! É obrigatório informar a Conta! Por favor, verifique!!"},
    {"PixWithoutType", {{"FORMA_LANCAMENTO", "P"}}, "É obrigatório informar o Tipo Chave Pix!"},
    {"PixWithoutKey", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "04"}}, "É obrigatório informar a Chave Pix!"},
    {"PixEmailWithoutAt", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "compras.x.com"}},
     "Padrão tipo chave E-mail está incorreto!"},
    {"PixDocumentOf12", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "123456789012"}},
     "Padrão tipo chave CPF/CNPJ está incorreto!"},
    {"PixPhoneOf13", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "01"}, {"CHAVE_PIX", "+556299874102"}},
     "Padrão tipo chave Telefone está incorreto!"},
};

TEST_P(SupplierChecksTest, RefusedAndNothingWritten) {
  const CheckCase& c = Param();
  Supplier(5001);
  Session(
      [&](TForm& f) {
        Record()->Insert();
        for (const auto& [campo, valor] : c.campos) Record()->FieldByName(campo)->SetAsString(valor);
        ui.ExpectDialog(c.mensagem, mrOk);
        ClickOn(f, "B_Grava");
        EXPECT_EQ(dsInsert, Record()->State());  // the values typed stay
      },
      IDNO);
  EXPECT_EQ(0, Count("select count(*) from korva_mat.fornecedor where id_entidade = 5001"));
}

SUPPLIER_TABLE_SUITE(SupplierChecksTest, kChecks);

// Inputs the checks let through: what each stores.
struct SavedCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> campos;
  const char* coluna;
  const char* esperado;
};

class SupplierSavedTest : public SupplierTableTest<SavedCase> {};

const SavedCase kSaved[] = {
    {"TypeResolvedToItsId", {{"CODIGO_TIPO_FORNECEDOR", "20"}}, "id_tipo_fornecedor", "2"},
    {"SanitaryBodyWithoutSifDropped", {{"ORGAO_SANITARIO", "SIE"}}, "orgao_sanitario", "<null>"},
    {"BankSlipWithoutBank", {{"FORMA_LANCAMENTO", "B"}}, "forma_lancamento", "B"},
    {"PixDocumentOf11", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "12345678909"}},
     "chave_pix", "12345678909"},
    {"PixPhoneOf14", {{"FORMA_LANCAMENTO", "P"}, {"TIPO_CHAVE", "01"}, {"CHAVE_PIX", "+5562998741020"}},
     "chave_pix", "+5562998741020"},
    {"StandardTextResolved", {{"CODIGO_HISTORICO", "10"}}, "id_historico", "1"},
    {"StandardTextUnknown", {{"CODIGO_HISTORICO", "401"}}, "id_historico", "<null>"},
};

TEST_P(SupplierSavedTest, Stored) {
  const SavedCase& c = Param();
  Supplier(5001);
  Session([&](TForm& f) {
    Record()->Insert();
    for (const auto& [campo, valor] : c.campos) Record()->FieldByName(campo)->SetAsString(valor);
    ClickOn(f, "B_Grava");
    EXPECT_FALSE(form_->FalhaGravacao());
  });
  EXPECT_EQ(c.esperado, Text(std::string("select ") + c.coluna + " from korva_mat.fornecedor where id_entidade = 5001"));
}

SUPPLIER_TABLE_SUITE(SupplierSavedTest, kSaved);

// Account 2111 is numbered alike in companies 1 and 2: the check takes the
// session company's own, whichever was registered first.
TEST_P(SupplierFormTest, AccountOfTheSessionsCompany) {
  for (const auto& [empresa, conta] : {std::pair{1, "961"}, std::pair{2, "964"}}) {
    SCOPED_TRACE(empresa);
    Run("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(" + std::to_string(empresa) + "); END;");
    Supplier(9803);
    Session([&](TForm& f) {
      SelectPage(f, "PageControl1", "Contabilidade");
      TypeInto(f, "dbeContaContabil", "2111");
      Leave(f, "DBEdit3");
      ClickOn(f, "B_Grava");
    });
    EXPECT_EQ(conta, Text("select codigo_conta_contabil from korva_mat.fornecedor where id_entidade = 9803"));
    form_.reset();
    master->Free();
    master = nullptr;
  }
}

// An account of a company outside the session's group is not offered by the
// exit check either.
TEST_P(SupplierFormTest, AccountOfAnotherCompanyRefusedOnLeaving) {
  Supplier(9803);
  Session(
      [&](TForm& f) {
        SelectPage(f, "PageControl1", "Contabilidade");
        ui.ExpectDialog("Conta não parametrizada, ou não existe no Tevarion", mrOk);
        TypeInto(f, "dbeContaContabil", "2114");  // company 7's
        EXPECT_ANY_THROW(Leave(f, "DBEdit3"));     // the focus stays on the account
        EXPECT_EQ("", DisplayedText(f, "txtContaContabil"));
      },
      IDNO);
}

// The key is emptied when the user changes its type, not when a record with
// a key is loaded.
TEST_P(SupplierFormTest, KeyTypeChangeEmptiesTheKey) {
  Supplier(9801);
  Session(
      [&](TForm& f) {
        EXPECT_EQ("32654187000133", Record()->FieldByName("CHAVE_PIX")->AsString());
        ChooseItem(f, "rdgTipoChavePix", "E-mail");
        EXPECT_TRUE(Record()->FieldByName("CHAVE_PIX")->IsNull());
        EXPECT_EQ("", DisplayedText(f, "memChavePix"));
      },
      IDNO);
  EXPECT_EQ("32654187000133", Text("select chave_pix from korva_mat.fornecedor where id_entidade = 9801"));
}

// An unknown bank code empties the bank's name shown beside it, and the
// branch is disabled with it.
TEST_P(SupplierFormTest, UnknownBankClearsTheName) {
  Supplier(9801);
  Session(
      [&](TForm& f) {
        EXPECT_EQ("Banco Bradesco S.A.", DisplayedText(f, "txtBanco"));
        EXPECT_TRUE(form_->dbeAgencia->Enabled());
        TypeInto(f, "dbeBanco", "999");
        Leave(f, "dbeVendedor");
        EXPECT_EQ("", DisplayedText(f, "txtBanco"));
        EXPECT_FALSE(form_->dbeAgencia->Enabled());
      },
      IDNO);
}

// A refusal of the database is shown with its cause; the record stays in
// editing with its values and nothing of it is written.
TEST_P(SupplierFormTest, DatabaseRefusalShowsItsCause) {
  // Another supplier holds the code 5001 the new one would take.
  Run("insert into korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social) values (5001, 5003, 'X')");
  Supplier(5001);
  Session(
      [&](TForm& f) {
        TypeInto(f, "dbeVendedor", "Carlos");
        ui.ExpectDialog("Erro durante a gravação dos dados.\rORA-00001", mrOk);
        ClickOn(f, "B_Grava");
        EXPECT_TRUE(form_->FalhaGravacao());
        EXPECT_TRUE(Record()->State() == dsInsert || Record()->State() == dsEdit);
        EXPECT_EQ("CARLOS", Record()->FieldByName("NOME_VENDEDOR")->AsString());
      },
      IDNO);
  EXPECT_EQ(0, Count("select count(*) from korva_mat.fornecedor where id_entidade = 5001"));
}

// The supplier's save waits in the master's transaction: declined at the
// master's close, it does not stay.
TEST_P(SupplierFormTest, DeclinedAtTheMastersCloseNothingStays) {
  Supplier(5001);
  Session([&](TForm& f) {
    TypeInto(f, "dbeVendedor", "Carlos");
    ClickOn(f, "B_Grava");
  });
  EXPECT_EQ(1, Count("select count(*) from korva_mat.fornecedor where id_entidade = 5001"));
  EXPECT_TRUE(InTransaction());
  CloseMaster("Sebastião Ribeiro Pires Filho", IDNO);
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ(0, Count("select count(*) from korva_mat.fornecedor where id_entidade = 5001"));
}

}  // namespace

namespace {

class SupplierBlockingTest : public SupplierEngineTest {
 protected:
  // The reason box answered with `motivo` (OK), or cancelled.
  void Reason(const std::string& motivo) {
    ui.ExpectModal("InputBoxForm", [motivo](TForm& f) {
      TypeInto(f, "Edit", motivo);
      ClickOn(f, "OKButton");
    });
  }
  void ReasonCancelled() {
    ui.ExpectModal("InputBoxForm", [](TForm& f) { ClickOn(f, "CancelButton"); });
  }
};
SUPPLIER_SUITE(SupplierBlockingTest);

// The button follows the latest entry: blocked 9804 unblocks, then blocks again.
TEST_P(SupplierBlockingTest, ButtonTogglesWithTheLatestEntry) {
  Supplier(9804);
  Session([&](TForm& f) {
    EXPECT_EQ("Des&bloquear Compra", form_->b_bloquear->Caption());
    Reason("Certificado reapresentado");
    ClickOn(f, "b_bloquear");
    EXPECT_EQ("&Bloquear Compra", form_->b_bloquear->Caption());
    Reason("Lote recusado");
    ClickOn(f, "b_bloquear");
    EXPECT_EQ("Des&bloquear Compra", form_->b_bloquear->Caption());
    EXPECT_EQ(5, form_->qryBloqueio->RecordCount());
  });
  auto rows = Run("select tipo, motivo from korva_mat.historico_bloqueio_fornecedor where codigo_fornecedor = 9804 "
                  "and sequencial_historico_bloqueio > 3 order by sequencial_historico_bloqueio")
                  .rows.rows;
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ("D", rows[0][0].AsString());
  EXPECT_EQ("B", rows[1][0].AsString());
  EXPECT_EQ("Lote recusado", rows[1][1].AsString());
}

// An empty reason is refused; a cancelled one records nothing.
TEST_P(SupplierBlockingTest, EmptyOrCancelledReasonRecordsNothing) {
  Supplier(9801);
  Session([&](TForm& f) {
    Reason("   ");
    ui.ExpectDialog("É obrigatório informar o motivo!", mrOk);
    ClickOn(f, "b_bloquear");
    ReasonCancelled();
    ClickOn(f, "b_bloquear");
  });
  EXPECT_EQ(0, Count("select count(*) from korva_mat.historico_bloqueio_fornecedor where codigo_fornecedor = 9801"));
}

// A party without a supplier row gets its row first: the entry names it.
TEST_P(SupplierBlockingTest, PartyWithoutSupplierRowGetsItFirst) {
  Supplier(5001);
  Session([&](TForm& f) {
    Reason("Cadastro em análise");
    ClickOn(f, "b_bloquear");
    EXPECT_EQ("Des&bloquear Compra", form_->b_bloquear->Caption());
  });
  EXPECT_EQ(1, Count("select count(*) from korva_mat.fornecedor where id_entidade = 5001"));
  EXPECT_EQ("B", Text("select tipo from korva_mat.historico_bloqueio_fornecedor where codigo_fornecedor = 5001"));
}

}  // namespace

namespace {

// The packaging supplier 9801 supplies the family 3, group 1 (cardboard
// boxes): material 301 of its three.
class SupplierMaterialsTest : public SupplierEngineTest {
 protected:
  int64_t Linked() {
    return Count("select count(*) from korva_mat.material_fornecedor where codigo_fornecedor = 9801 "
                 "and codigo_material in (301, 302, 303)");
  }
  void AddAll(TForm& f) {
    SelectPage(f, "PageControl1", "Fornecimento");
    ui.ExpectDialog("Deseja incluir todos os materiais pertencentes a família Embalagens e grupo Caixas de papelão ?",
                    mrYes);
    ClickOn(f, "sbInsMaterialFornecedor");
  }
};
SUPPLIER_SUITE(SupplierMaterialsTest);

TEST_P(SupplierMaterialsTest, BulkAddLinksTheMissingMaterialsUnderTheirOwnCode) {
  Supplier(9801);
  Session([&](TForm& f) {
    EXPECT_EQ(1, form_->qryFornecimento->RecordCount());
    AddAll(f);
    EXPECT_EQ(3, form_->qryFornecimento->RecordCount());
    ui.ExpectDialog("Todos os materiais desta família/grupo já foram adicionados", mrOk);
    ClickOn(f, "sbInsMaterialFornecedor");
  });
  EXPECT_EQ(3, Linked());
  EXPECT_EQ("302", Text("select codigo_material_fornecedor from korva_mat.material_fornecedor "
                        "where codigo_fornecedor = 9801 and codigo_material = 302"));
}

// A failure half-way leaves none of the materials; the supplier's pending
// save stays.
TEST_P(SupplierMaterialsTest, BulkAddFailingHalfWayLeavesNothing) {
  // The key the second material would take is held already.
  Run("insert into korva_mat.material_fornecedor (sequencial_material_fornecedor, codigo_fornecedor, codigo_material) "
      "values (5, 9803, 311)");
  Supplier(9801);
  Session([&](TForm& f) {
    TypeInto(f, "dbeVendedor", "Wellington Borges Jr");
    ClickOn(f, "B_Grava");
  });
  Reopen();
  Session([&](TForm& f) {
    ui.ExpectModal("F_Erro", [](TForm& erro) { ClickOn(erro, "SpeedButton1"); });
    AddAll(f);
    EXPECT_EQ(1, form_->qryFornecimento->RecordCount());
  });
  EXPECT_EQ(1, Linked());
  EXPECT_EQ("WELLINGTON BORGES JR", Text("select nome_vendedor from korva_mat.fornecedor where id_entidade = 9801"));
}

// Added and then declined at the master's close: none stays.
TEST_P(SupplierMaterialsTest, DeclinedAtTheMastersCloseNothingStays) {
  Supplier(9801);
  Session([&](TForm& f) { AddAll(f); });
  EXPECT_EQ(3, Linked());
  CloseMaster("Papelão Goiás Embalagens S.A.", IDNO);
  EXPECT_EQ(1, Linked());
}

}  // namespace
