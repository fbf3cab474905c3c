// The rancher kind form: its save from the master (kind row and relation row,
// nothing kept on failure), the checks before its row is posted (batch
// ranges, the foreign registration's check digit, the counter-note CNPJ),
// the Funrural rules, process links and the master's carry of a new document.
#include <string>

#include "entities_fixture.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/scripted_controls.h"
#include "registry/entities/entidade2_pecuarista.h"

namespace {

class RancherFormTest : public EntityMasterTest {
 protected:
  // The rancher form of party `id`, created as the master creates it.
  TF_Entidade2_Pecuarista* Rancher(int64_t id) {
    Master(id);
    rancher_.reset(NewForm<TF_Entidade2_Pecuarista>(LibraryApplication(), form));
    return rancher_.get();
  }
  void Field(const char* name, const std::string& value) {
    rancher_->Q_Pecuarista->FieldByName(name)->SetAsString(value);
  }
  void TearDown() override {
    rancher_.reset();
    EntityMasterTest::TearDown();
  }
  std::unique_ptr<TF_Entidade2_Pecuarista> rancher_;
};

// From the master: a party without rancher row gets one with the insert
// values, and the relation row, both committed by the master.
TEST_F(RancherFormTest, SaveFromTheMasterWritesTheRowAndTheRelation) {
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    ClickOn(f, "rbPecuarista");
    ClickOn(f, "bbEditTipoEntidade");
    ClickOn(f, "B_Sair");
  });
  ui.ExpectModal("F_Entidade2_Pecuarista", [&](TForm& f) {
    auto& r = static_cast<TF_Entidade2_Pecuarista&>(f);
    EXPECT_EQ("CNPJ", r.Label2->Caption());
    EXPECT_EQ("99.999.999/9999-99;0;_", r.MascaraCPF_CNPJ);
    EXPECT_FALSE(r.pnlLoteAbate->Visible());
    EXPECT_EQ(413, r.Height());
    EXPECT_TRUE(r.B_Grava->Enabled());
    ClickOn(f, "B_Grava");
  });
  AbreEntidade2Detalhe(LibraryApplication(), 1);
  auto row = Run("select cpf_cnpj, tipo_pessoa, incidencia_funrural, previdencia_contribuicao, nr_lote_inicial, "
                 "destaca_funrural, id_pecuarista from korva_pec.pecuarista where id_entidade = 1").rows.rows;
  ASSERT_EQ(1u, row.size());
  EXPECT_EQ("11.222.333/0001-81", row[0][0].AsString());
  EXPECT_EQ("J", row[0][1].AsString());
  EXPECT_EQ("R", row[0][2].AsString());
  EXPECT_EQ("1", row[0][3].AsString());
  EXPECT_EQ(0, row[0][4].AsInteger());
  EXPECT_EQ(0, row[0][5].AsInteger());
  EXPECT_EQ(1, row[0][6].AsInteger());  // from KORVA_PEC.SQ_PECUARISTA
  EXPECT_EQ(1, Count("select count(*) from korva_ven.relacionamento_entidade where id_entidade = 1 and id_tipo_entidade = 105"));
  EXPECT_FALSE(InTransaction());
}

// A refused save leaves nothing: the form stays open, "No" closes it, and the
// master undoes what the form wrote.
TEST_F(RancherFormTest, RefusedSaveFromTheMasterKeepsNothing) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"LOTES_ABATE_MANUAL_RESERVADOS\" = 1");
  ui.ExpectModal("F_Entidade2_Detalhe", [&](TForm& f) {
    ClickOn(f, "rbPecuarista");
    ClickOn(f, "bbEditTipoEntidade");
    EXPECT_FALSE(FindControl<TCheckBox>(f, "cbPecuarista").Checked());
    ClickOn(f, "B_Sair");
  });
  ui.ExpectModal("F_Entidade2_Pecuarista", [&](TForm& f) {
    EXPECT_EQ(502, f.Height());
    ui.ExpectDialog("Atenção! O campo Lote Inicial deve conter valor maior que Zero. ", mrOk);
    ClickOn(f, "B_Grava");
    EXPECT_TRUE(f.Visible());
    ui.ExpectDialog("Deseja gravar os dados?", IDNO);
    ClickOn(f, "B_Sair");
  });
  AbreEntidade2Detalhe(LibraryApplication(), 1);
  EXPECT_EQ(0, Count("select count(*) from korva_pec.pecuarista"));
  EXPECT_EQ(0, Count("select count(*) from korva_ven.relacionamento_entidade where id_tipo_entidade = 105"));
  EXPECT_FALSE(InTransaction());
}

TEST_F(RancherFormTest, SlaughterBatchRanges) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"LOTES_ABATE_MANUAL_RESERVADOS\" = 1");
  struct Case { const char* inicial; const char* final_; const char* mensagem; };
  const Case cases[] = {
      {"0", "0", "Atenção! O campo Lote Inicial deve conter valor maior que Zero. "},
      {"-3", "5", "Atenção! O campo Lote Inicial deve conter valor maior que Zero. "},
      {"", "5", "Atenção! O campo Lote Inicial deve conter valor maior que Zero. "},
      {"5", "0", "Atenção! O campo Lote Final deve conter valor maior que Zero. "},
      {"6", "5", "O lote Final não pode ser menor que o Inicial!"},
      {"5", "5", nullptr},
      {"5", "9", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.inicial) + " a " + c.final_);
    Rancher(1);
    Field("NR_LOTE_INICIAL", c.inicial);
    Field("NR_LOTE_FINAL", c.final_);
    if (c.mensagem) {
      ui.ExpectDialog(c.mensagem, mrOk);
      EXPECT_THROW(rancher_->GravaDados(), EAbort);
      EXPECT_TRUE(rancher_->FalhaGravacao());
      EXPECT_EQ(dsInsert, rancher_->Q_Pecuarista->State());
    } else {
      EXPECT_TRUE(rancher_->GravaDados());
      EXPECT_FALSE(rancher_->FalhaGravacao());
    }
    EXPECT_EQ(c.mensagem ? 0 : 1, Count("select count(*) from korva_pec.pecuarista where id_entidade = 1"));
    Sql("DELETE FROM \"KORVA_PEC.PECUARISTA\"");
    rancher_.reset();
    form->Free();
    form = nullptr;
  }
}

// A company abroad checks the registration's last character against the
// database's check digit, except for a natural person; in Brazil the
// counter-note CNPJ is checked when ticked.
TEST_F(RancherFormTest, DocumentChecks) {
  struct Case { int pais; const char* tipo_pessoa; const char* documento; int possui_cnpj; const char* cnpj;
                const char* mensagem; };
  const Case cases[] = {
      {5860, "J", "80012345-0", 0, "", nullptr},
      {5860, "J", "80012345-6", 0, "", "Dígito Verificador do RUC inválido! "},
      {5860, "A", "80012345-6", 0, "", "Dígito Verificador do RUC inválido! "},
      {5860, "F", "80012345-6", 0, "", nullptr},
      {55, "J", "80012345-6", 0, "12.345.678/0001-00", nullptr},
      {55, "J", "11.222.333/0001-81", 1, "12.345.678/0001-00", "CNPJ Inválido!"},
      {55, "J", "11.222.333/0001-81", 1, "99.999.999/9999-99", "CNPJ Inválido!"},
      {55, "J", "11.222.333/0001-81", 1, "45.781.234/0001-51", nullptr},
  };
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"VALIDA_RUC_REGISTRO_EXTERIOR\" = 1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.documento) + " " + c.tipo_pessoa + " " + c.cnpj);
    Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"CODIGO_PAIS_EMPRESA\" = " + std::to_string(c.pais));
    Rancher(1);
    Field("TIPO_PESSOA", c.tipo_pessoa);
    Field("CPF_CNPJ", c.documento);
    Field("POSSUI_CNPJ", std::to_string(c.possui_cnpj));
    Field("CNPJ", c.cnpj);
    if (c.mensagem) {
      ui.ExpectDialog(c.mensagem, mrOk);
      EXPECT_THROW(rancher_->GravaDados(), EAbort);
    } else {
      EXPECT_TRUE(rancher_->GravaDados());
    }
    Sql("DELETE FROM \"KORVA_PEC.PECUARISTA\"");
    rancher_.reset();
    form->Free();
    form = nullptr;
  }
}

// Labels and masks abroad, and the natural-person default of legal form "E".
TEST_F(RancherFormTest, LabelsAbroad) {
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"CODIGO_PAIS_EMPRESA\" = 5860, "
      "\"NOMENCLATURA_REGISTRO_EXTERIOR\" = 'RUC', \"EXTERIOR_MASCARA_PESSOA_JURID\" = '99999999-9'");
  Rancher(1);
  EXPECT_EQ("RUC", rancher_->Label2->Caption());
  EXPECT_EQ("99999999-9", rancher_->MascaraCPF_CNPJ);
  EXPECT_EQ("99.999.999/9999-99;0;_", rancher_->MascaraCNPJ);
  rancher_.reset();
  form->Free();
  Sql("UPDATE \"KORVA_VEN.ENTIDADE\" SET \"TIPO_ENTIDADE\" = 'E' WHERE \"ID_ENTIDADE\" = 1");
  Rancher(1);
  EXPECT_EQ("NºDocumento", rancher_->Label2->Caption());
  EXPECT_EQ("F", rancher_->Q_Pecuarista->FieldByName("TIPO_PESSOA")->AsString());
}

TEST_F(RancherFormTest, FunruralRules) {
  Sql("INSERT INTO \"KORVA_PEC.PECUARISTA\" (\"ID_PECUARISTA\", \"ID_ENTIDADE\", \"DESTACA_FUNRURAL\", "
      "\"INCIDENCIA_FUNRURAL\", \"ALIQUOTA_FUNRURAL\") VALUES (7, 1, 1, 'F', 1.5)");
  ui.ExpectModal("F_Entidade2_Pecuarista", [&](TForm& f) {
    auto& r = static_cast<TF_Entidade2_Pecuarista&>(f);
    EXPECT_TRUE(r.DBEFunrural->Enabled());  // "F" keeps the rate open
    ClickOn(f, "DBCheckBox1");             // unticked: rate 0, "R", both locked
    EXPECT_EQ(0, r.Q_Pecuarista->FieldByName("ALIQUOTA_FUNRURAL")->AsFloat());
    EXPECT_EQ("R", r.Q_Pecuarista->FieldByName("INCIDENCIA_FUNRURAL")->AsString());
    EXPECT_FALSE(r.DBEFunrural->Enabled());
    EXPECT_TRUE(r.cxDBRGpFunrural->ReadOnly());
    ClickOn(f, "DBCheckBox1");  // ticked again: the choice opens, the rate only with "F"
    EXPECT_FALSE(r.cxDBRGpFunrural->ReadOnly());
    EXPECT_FALSE(r.DBEFunrural->Enabled());
    ChooseItem(f, "cxDBRGpFunrural", "Incidência sobre Folha de Pagamento");
    EXPECT_TRUE(r.DBEFunrural->Enabled());
    ClickOn(f, "B_Grava");
  });
  Master(1);
  std::unique_ptr<TForm> rancher(NewForm<TF_Entidade2_Pecuarista>(LibraryApplication(), form));
  rancher->ShowModal();
  EXPECT_EQ("F", Text("select incidencia_funrural from korva_pec.pecuarista where id_pecuarista = 7"));
  EXPECT_EQ("0", Text("select aliquota_funrural from korva_pec.pecuarista where id_pecuarista = 7"));
}

// Process links: the lookup offers unlinked processes only; the same
// validity as a linked process is refused.
TEST_F(RancherFormTest, ProcessLinks) {
  Sql("INSERT INTO \"KORVA_FIS.REINF_PROCESSO\" (\"ID_REINF_PROCESSO\", \"CODIGO_EMPRESA\", \"CODIGO_TIPO_PROCESSO\", "
      "\"NUMERO_PROCESSO\", \"INICIO_VALIDADE\", \"FIM_VALIDADE\") VALUES "
      "(1, 1, '2', 'PROC-A', 46000, 46365), (2, 1, '2', 'PROC-B', 46000, 46365), (3, 1, '1', 'PROC-C', 46400, 46700)");
  Rancher(1);
  auto escolhe = [&](const std::string& numero) {
    ui.ExpectModal("F_PesquisaGlobal5", [numero](TForm& f) {
      TypeInto(f, "Word_Search", numero);
      ClickOn(f, "B_Localiza");  // one row: answers by itself
    });
    rancher_->SpeedButton1Click(nullptr);
  };
  escolhe("PROC-A");
  EXPECT_EQ(1, Count("select count(*) from korva_pec.pecuarista where id_entidade = 1"));  // written first
  EXPECT_EQ("Judicial", rancher_->Q_Processos->FieldByName("TIPO")->AsString());
  ui.ExpectDialog("Operação Não Permitida. Já Existe Um Processo com a mesma Validade!", IDOK);
  escolhe("PROC-B");
  escolhe("PROC-C");
  EXPECT_EQ(2, Count("select count(*) from korva_pec.pecuarista_processo_judicial"));
  ui.ExpectModal("F_PesquisaGlobal5", [](TForm& f) {
    auto& d = static_cast<TF_PesquisaGlobal5&>(f);
    EXPECT_EQ(1, d.Query->RecordCount());  // PROC-B alone is unlinked
    ClickOn(f, "B_Cancela");
  });
  rancher_->SpeedButton1Click(nullptr);
  ui.ExpectDialog("Deseja excluir registro?", mrYes);
  rancher_->SpeedButton2Click(nullptr);
  EXPECT_EQ(1, Count("select count(*) from korva_pec.pecuarista_processo_judicial"));
}

// The master's save carries a new document into the rancher row through the
// unshown rancher form, whose refusal refuses the save.
TEST_F(RancherFormTest, MasterCarriesANewDocument) {
  Sql("INSERT INTO \"KORVA_PEC.PECUARISTA\" (\"ID_PECUARISTA\", \"ID_ENTIDADE\", \"CPF_CNPJ\", \"NR_LOTE_INICIAL\", "
      "\"NR_LOTE_FINAL\") VALUES (7, 1, '11.222.333/0001-81', 0, 0);"
      "INSERT INTO \"KORVA_VEN.RELACIONAMENTO_ENTIDADE\" VALUES (9, 1, 105)");
  Master(1);
  form->qryEntidade->Edit();
  Set("CPF_CNPJ", "45.781.234/0001-51");
  Sql("DELETE FROM \"KORVA_MAT.FORNECEDOR\"; DELETE FROM \"KORVA_VEN.RELACIONAMENTO_ENTIDADE\" WHERE \"ID_ENTIDADE\" = 2; "
      "DELETE FROM \"KORVA_FIN.CLIENTE\" WHERE \"ID_ENTIDADE\" = 2; DELETE FROM \"KORVA_VEN.ENTIDADE\" WHERE \"ID_ENTIDADE\" = 2");
  ASSERT_TRUE(form->GravaEntidade());
  EXPECT_EQ("45.781.234/0001-51", Text("select cpf_cnpj from korva_pec.pecuarista where id_pecuarista = 7"));
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"LOTES_ABATE_MANUAL_RESERVADOS\" = 1");
  form->qryEntidade->Edit();
  Set("CPF_CNPJ", "11.222.333/0001-81");
  ui.ExpectDialog("Atenção! O campo Lote Inicial deve conter valor maior que Zero. ", mrOk);
  EXPECT_ANY_THROW(form->GravaEntidade());
  EXPECT_EQ("45.781.234/0001-51", Text("select cpf_cnpj from korva_pec.pecuarista where id_pecuarista = 7"));
}

}  // namespace
