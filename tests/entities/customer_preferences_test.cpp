// The customer form's "Preferências" page and its "Dias Fixos de Vencimento"
// and "Frete" pages: the week days' stored text and the due days' keys
// without a form; over the demo database on both engines, the descriptions
// the record reads, the freight modalities in code order, the layouts' exit
// checks, the enabling that follows the boxes, and the page's fields written
// by the customer's save, and, under the master's transaction, a save on
// the page and a price-table type registered from it waiting for the
// master's answer.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../agents/agents_fixture.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/keys.h"
#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_preferencias.h"
#include "registry/customers/entidade2_cliente.h"

namespace {

// ---- Without a form ----

TEST(CustomerPreferenceRules, WeekDaysAreStoredAsTheirNumbers) {
  struct Case {
    std::vector<int> dias;  // 0 = Sunday
    const char* texto;
  };
  const Case cases[] = {{{}, ""}, {{1, 4}, "2,5"}, {{0}, "1"}, {{6}, "7"}, {{0, 1, 2, 3, 4, 5, 6}, "1,2,3,4,5,6,7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.texto);
    bool dias[7] = {};
    for (int d : c.dias) dias[d] = true;
    EXPECT_EQ(c.texto, CodificaDiasSemana(dias));
    bool lidos[7] = {true, true, true, true, true, true, true};
    DecodificaDiasSemana(c.texto, lidos);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(dias[i], lidos[i]) << i;
  }
  // What is not a day is ignored.
  bool lidos[7];
  DecodificaDiasSemana(" 3, 9,x,0,,7", lidos);
  EXPECT_EQ("3,7", CodificaDiasSemana(lidos));
}

TEST(CustomerPreferenceRules, DueDaysTakeDigitsAndCommasOnly) {
  for (char32_t tecla : {U'0', U'5', U'9', U',', char32_t{8}, char32_t{13}}) {
    char32_t k = tecla;
    FiltraTeclaDiasVencimento(k);
    EXPECT_EQ(tecla, k) << static_cast<int>(tecla);
  }
  for (char32_t tecla : {U'a', U' ', U'.', U';', U'-', U'ç', char32_t{27}}) {
    char32_t k = tecla;
    FiltraTeclaDiasVencimento(k);
    EXPECT_EQ(char32_t{0}, k) << static_cast<int>(tecla);
  }
}

// ---- Over the demo database, both engines ----

class CustomerPreferencesTest : public AgentEngineTest {
 protected:
  void TearDown() override {
    cliente_.reset();
    AgentEngineTest::TearDown();
  }
  TF_Entidade2_Cliente& Customer(int64_t id, bool mostra = true) {
    cliente_.reset();
    if (master) master->Free();
    Master(id);
    cliente_.reset(NewForm<TF_Entidade2_Cliente>(LibraryApplication(), master));
    if (mostra) cliente_->FormShow(nullptr);
    return *cliente_;
  }
  // The form of party `id` shown modally, `steps` run on it on its page
  // "Preferências", closed by "Sair" (`resposta`: the answer to the save
  // question, 0 when none comes).
  void Session(int64_t id, const std::function<void(TF_Entidade2_Cliente&)>& steps, int resposta = 0) {
    Customer(id, false);
    ui.ExpectModal("F_Entidade2_Cliente", [&](TForm& f) {
      SelectPage(f, "PageControl1", "Preferências");
      steps(static_cast<TF_Entidade2_Cliente&>(f));
      if (resposta) ui.ExpectDialog("Deseja gravar os dados?", resposta);
      ClickOn(f, "B_Sair");
    });
    cliente_->ShowModal();
  }
  TClientePreferencias& Page() { return *cliente_->abas->preferencias; }
  TField* Field(const char* name) { return cliente_->qryCliente->FieldByName(name); }
  std::string Value(const char* name) { return Field(name)->IsNull() ? "<null>" : Field(name)->AsString(); }

  std::unique_ptr<TF_Entidade2_Cliente> cliente_;
};

// The record reads each code's description; the modalities come in the
// order of their codes as numbers; the boxes of the stored flags set the
// enabling; the week days show as stored.
TEST_P(CustomerPreferencesTest, DemoCustomersShowTheirPreferences) {
  TF_Entidade2_Cliente& c = Customer(1);
  EXPECT_EQ(dsBrowse, c.qryCliente->State());
  EXPECT_EQ("Tabela de venda padrão", Value("DESCRICAO_TIPO_TABELA"));
  EXPECT_EQ("Venda", Value("DESCRICAO_TIPO_FATURAMENTO"));
  EXPECT_EQ("EDI Supermercados (PROCEDA)", Value("DESCRICAO_ARQUIVO_FATURAMENTO"));
  EXPECT_EQ("Exportação EDI supermercados", Value("LAYOUT_ETQ_CLIENTE_DESCRICAO"));
  EXPECT_EQ("Análise interna", Value("DESC_FORMA_ANALISE_CREDITO"));
  EXPECT_EQ("Romaneio de expedição (texto)", Value("DESCRICAO_LAYOUT"));
  TClientePreferencias& p = Page();
  std::vector<std::string> modalidades;
  for (const auto& [chave, texto] : p.cmdCombobox->ListItems()) modalidades.push_back(texto.substr(0, 4));
  EXPECT_EQ((std::vector<std::string>{"0 - ", "1 - ", "2 - ", "3 - ", "4 - ", "9 - "}), modalidades);
  EXPECT_EQ("0 - Contratação do Frete por conta do Remetente (CIF)", p.cmdCombobox->Text());
  ASSERT_TRUE(p.Q_ModalidadeFrete->Locate("CODIGO_MODALIDADE_FRETE", Variant("4")));
  EXPECT_EQ("Próprio", p.Q_ModalidadeFrete->FieldByName("TIPO_TRANSPORTE_DESC")->AsString());
  ASSERT_TRUE(p.Q_ModalidadeFrete->Locate("CODIGO_MODALIDADE_FRETE", Variant("9")));
  EXPECT_EQ("-", p.Q_ModalidadeFrete->FieldByName("TIPO_TRANSPORTE_DESC")->AsString());
  // E-mail on: the layout may change; fixed month days: their edit only.
  EXPECT_TRUE(p.DBEdit_LayoutExpedicao->Enabled());
  EXPECT_TRUE(p.btn_LayoutExpedicao->Enabled());
  EXPECT_TRUE(p.grbDiasFixos->Enabled());
  EXPECT_TRUE(p.edtDiasPermitidos->Enabled());
  EXPECT_FALSE(p.rdgDiasSemana->Enabled());
  EXPECT_FALSE(p.DBCheckBox3->Enabled());  // telemarketing once checked stays
  EXPECT_FALSE(p.DBCheckBox10->Enabled());  // the final-consumer flag follows the CNAE codes
  EXPECT_FALSE(p.DBEditFormaAnaliseCredito->Enabled());  // no third-party credit analysis
  EXPECT_FALSE(p.b_formaAnaliseCredito->Enabled());
  std::vector<std::string> horarios;
  for (int i = 0; i < p.cxDBCB_HorarioRecebimento->Items().Count(); ++i)
    horarios.push_back(p.cxDBCB_HorarioRecebimento->Items()[i]);
  EXPECT_EQ((std::vector<std::string>{"06:00 ÀS 10:00", "13:00 ÀS 17:00"}), horarios);

  Customer(4);
  TClientePreferencias& q = Page();
  EXPECT_FALSE(q.DBEdit_LayoutExpedicao->Enabled());
  EXPECT_FALSE(q.edtDiasPermitidos->Enabled());
  EXPECT_TRUE(q.rdgDiasSemana->Enabled());
  std::string marcados;
  for (int i = 0; i < 7; ++i)
    if (q.rdgDiasSemana->Dia(i)->Checked()) marcados += q.rdgDiasSemana->Dia(i)->Caption();
  EXPECT_EQ("SegQui", marcados);
  EXPECT_EQ("9 - Sem Ocorrência de Transporte", q.cmdCombobox->Text());
  EXPECT_EQ(dsBrowse, cliente_->qryCliente->State());
}

// A customer of another origin is shown locked: no box or lookup of the
// page is enabled again by its show steps.
TEST_P(CustomerPreferencesTest, AReadOnlyCustomerStaysLocked) {
  Run("update korva_fin.cliente set origem = 'I' where codigo_cliente = 1001");
  Customer(1);
  TClientePreferencias& p = Page();
  for (TControl* c : std::initializer_list<TControl*>{p.btn_LayoutExpedicao, p.b_tipo_tabela, p.b_cad_tipo_tabela,
                                                      p.DBCheckBox10, p.chkDiasFixos, p.DBCkB_Calcula_Icmsst_Antecipado,
                                                      p.rdgTipoMes, p.cmdCombobox, p.cxDBCB_HorarioRecebimento})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  EXPECT_TRUE(p.DBEdit_LayoutExpedicao->ReadOnly());
  EXPECT_EQ(dsBrowse, cliente_->qryCliente->State());
}

// The label layout: an inactive or unknown code is refused with its box,
// its description cleared and the code kept; the expedition layout: an
// inactive one, one for receiving only or an unknown one is refused and its
// code cleared too; good codes bring their descriptions.
TEST_P(CustomerPreferencesTest, LayoutExitsRefuseWhatCannotBeUsed) {
  Customer(1);
  cliente_->qryCliente->Edit();
  TClientePreferencias& p = Page();
  struct Case {
    const char* campo;
    const char* codigo;
    const char* mensagem;  // nullptr: accepted
    const char* codigo_depois;
    const char* descricao;
  };
  const Case cases[] = {
      {"LAYOUT_ETQ_CLIENTE_EXPEDICAO", "2", "O Layout (2) encontra-se inativo! Por favor, verifique! ", "2", "<null>"},
      {"LAYOUT_ETQ_CLIENTE_EXPEDICAO", "77", "Layout (77) inexistente! Por favor, verifique!", "77", "<null>"},
      {"LAYOUT_ETQ_CLIENTE_EXPEDICAO", "1", nullptr, "1", "Exportação EDI supermercados"},
      {"ID_LAYOUT_ARQUIVO_EXP_REC", "3",
       "O Layout Arquivo escolhido não é do Tipo \"Expedição\"!  Por favor, verifique o Cadastro de Layout Arquivo "
       "Expedição/Recepção!",
       "<null>", "<null>"},
      {"ID_LAYOUT_ARQUIVO_EXP_REC", "2",
       "O Layout Arquivo escolhido não está Ativo!  Por favor, verifique o Cadastro de Layout Arquivo "
       "Expedição/Recepção!",
       "<null>", "<null>"},
      {"ID_LAYOUT_ARQUIVO_EXP_REC", "88", "O Layout Arquivo escolhido não existe ou ainda não foi cadastrado!",
       "<null>", "<null>"},
      {"ID_LAYOUT_ARQUIVO_EXP_REC", "1", nullptr, "1", "Romaneio de expedição (texto)"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.campo) + " " + k.codigo);
    const bool etiqueta = std::string(k.campo) == "LAYOUT_ETQ_CLIENTE_EXPEDICAO";
    const char* descricao = etiqueta ? "LAYOUT_ETQ_CLIENTE_DESCRICAO" : "DESCRICAO_LAYOUT";
    Field(descricao)->SetAsString("antes");
    Field(k.campo)->SetAsString(k.codigo);
    auto sai = [&] { etiqueta ? p.DBE_LayoutEtiquetaExit() : p.DBEdit_LayoutExpedicaoExit(); };
    if (k.mensagem) {
      ui.ExpectDialog(k.mensagem, mrOk);
      EXPECT_THROW(sai(), EAbort);
    } else {
      sai();
    }
    EXPECT_EQ(k.codigo_depois, Value(k.campo));
    EXPECT_EQ(k.descricao, Value(descricao));
  }
  // An empty expedition layout gives an empty description.
  Field("ID_LAYOUT_ARQUIVO_EXP_REC")->Clear();
  p.DBEdit_LayoutExpedicaoExit();
  EXPECT_EQ("", Field("DESCRICAO_LAYOUT")->AsString());
}

// The lookups write the chosen code and its description, the record put
// into edit; a lookup closed without a choice changes nothing.
TEST_P(CustomerPreferencesTest, LookupsWriteCodeAndDescription) {
  Customer(4);
  TClientePreferencias& p = Page();
  ui.ExpectModal("F_PesquisaGlobal", [](TForm& d) { ClickOn(d, "B_Cancela"); });
  WORD f3 = VK_F3;
  p.dbeTipoFaturamento->OnKeyDown(p.dbeTipoFaturamento, f3, {});
  EXPECT_EQ(dsBrowse, cliente_->qryCliente->State());
  ui.ExpectModal("F_PesquisaGlobal5", [](TForm& d) {
    ChooseRow(d, "DBGrid1", 2);  // by description: EDI, Planilha
    ClickOn(d, "B_OK");
  });
  p.btnArquivoExportarFaturamento->Click();
  EXPECT_EQ(dsEdit, cliente_->qryCliente->State());
  EXPECT_EQ("2", Value("ID_ARQUIVO_FATURAMENTO"));
  EXPECT_EQ("Planilha de pedidos faturados", Value("DESCRICAO_ARQUIVO_FATURAMENTO"));
  ui.ExpectModal("F_PesquisaGlobal", [](TForm& d) {
    ChooseRow(d, "DBGrid1", 1);  // Tipo_Tabela by the search: all four
    ClickOn(d, "B_OK");
  });
  p.b_tipo_tabela->Click();
  EXPECT_FALSE(Field("ID_TIPO_TABELA")->IsNull());
  EXPECT_EQ(Text("select descricao from korva_ven.tipo_tabela where id_tipo_tabela = " + Value("ID_TIPO_TABELA")),
            Value("DESCRICAO_TIPO_TABELA"));
}

// The boxes: unchecking the fixed days disables the whole group whatever
// the kind; unchecking "Não calcula Antecipação do ICMS ST" takes the reason
// back to "Possui Liminar" and disables it; unchecking the e-mail disables
// the layout and its button and keeps the layout's code.
TEST_P(CustomerPreferencesTest, EnablingFollowsTheBoxes) {
  Session(1, [&](TF_Entidade2_Cliente& c) {
    TClientePreferencias& p = Page();
    EXPECT_EQ("tsEspecieCobranca", c.PgCtrl_Preferencias->ActivePage()->Name());
    EXPECT_FALSE(p.RdG_MotivoAntecipacaoICMSST->Enabled());

    SelectPage(c, "PgCtrl_Preferencias", "Dias Fixos de Vencimento");
    for (const char* tipo : {"Dias do Mês Permitidos", "Dias Semana Permitidos"}) {
      SCOPED_TRACE(tipo);
      if (!p.chkDiasFixos->Checked()) ClickOn(c, "chkDiasFixos");
      ChooseItem(c, "rdgTipoMes", tipo);
      EXPECT_TRUE(p.grbDiasFixos->Enabled());
      ClickOn(c, "chkDiasFixos");
      EXPECT_FALSE(p.grbDiasFixos->Enabled());
    }

    ClickOn(c, "DBCkB_Calcula_Icmsst_Antecipado");
    EXPECT_TRUE(p.RdG_MotivoAntecipacaoICMSST->Enabled());
    ChooseItem(c, "RdG_MotivoAntecipacaoICMSST", "Envia Guia Paga");
    EXPECT_EQ("1", Value("MOTIVO_ICMSST_ANTECIPADO"));
    ClickOn(c, "DBCkB_Calcula_Icmsst_Antecipado");
    EXPECT_EQ("0", Value("MOTIVO_ICMSST_ANTECIPADO"));
    EXPECT_FALSE(p.RdG_MotivoAntecipacaoICMSST->Enabled());
    EXPECT_EQ("Possui Liminar", DisplayedText(*p.RdG_MotivoAntecipacaoICMSST));

    ClickOn(c, "DBCHK_enviaemail");
    EXPECT_FALSE(p.DBEdit_LayoutExpedicao->Enabled());
    EXPECT_FALSE(p.btn_LayoutExpedicao->Enabled());
    EXPECT_EQ("1", Value("ID_LAYOUT_ARQUIVO_EXP_REC"));
    ClickOn(c, "DBCHK_enviaemail");
    EXPECT_TRUE(p.btn_LayoutExpedicao->Enabled());
  }, IDNO);
}

// The page's fields as the user sets them are written by the customer's
// save and read back as set.
TEST_P(CustomerPreferencesTest, ThePagesFieldsAreSaved) {
  Session(1, [&](TF_Entidade2_Cliente& c) {
    for (const char* caixa : {"DBCheckBox4", "DBCheckBox5", "DBCheckBox6", "DBCheckBox9",
                              "DBCheckBoxIsenscaoSubstituicao", "ckbExigeInfPedidoCompraXML",
                              "ckbExpedirProdutosVencidos", "DBCHK_LiminarExcluirICMS", "cbxImprimePesoPadrao",
                              "DBCkB_Calcula_Icmsst_Antecipado"})
      ClickOn(c, caixa);
    ChooseItem(c, "RdG_MotivoAntecipacaoICMSST", "Envia Guia Paga");
    ChooseItem(c, "DBRadioGroup1", "Gerar na moeda nacional");
    SelectPage(c, "PgCtrl_Preferencias", "Frete");
    ChooseItem(c, "cmdCombobox", "3 - Transporte Próprio por conta do Remetente");
    SelectPage(c, "PgCtrl_Preferencias", "Dias Fixos de Vencimento");
    ChooseItem(c, "rdgTipoMes", "Dias Semana Permitidos");  // the month days go with the save
    ClickOn(c, "rdgDiasSemana_Seg");
    ClickOn(c, "rdgDiasSemana_Sab");
    TypeInto(c, "DBETIPOTAB", "2");
    PressKeyOn(c, "cxDBCB_HorarioRecebimento", VK_SHIFT);  // leaves the type's edit
    EXPECT_EQ("Campanha promocional", DisplayedText(c, "txtDBETIPOTAB"));
    EXPECT_EQ("Campanha promocional", Value("DESCRICAO_TIPO_TABELA"));
    Field("HORARIO_RECEBIMENTO")->SetAsString("14:00 ÀS 18:00 (PORTARIA DOS FUNDOS, DOCA 2)");
    ASSERT_TRUE(c.GravaCliente());
  });
  EXPECT_EQ("1|1|1|1|1|1|1|1|1|1|1|1|0|3|2,7|S|<null>|2|14:00 ÀS 18:00 (PORTARIA DOS FUNDOS, DOCA 2)",
            Text("select to_char(incluir_taxa_adicional) || '|' || to_char(permitir_desconto_especial) || '|' || "
                 "to_char(regime_ricms_decreto_49113) || '|' || to_char(isenta_peps) || '|' || "
                 "to_char(isento_substituicao_tributaria) || '|' || to_char(exige_inf_pedido_compra_xml) || '|' || "
                 "to_char(permite_expedir_prod_vencido) || '|' || to_char(liminar_excluir_icms_base_pis) || '|' || "
                 "to_char(imprimir_peso_padrao_danfe) || '|' || to_char(calcula_icmsst_antecipado) || '|' || "
                 "to_char(motivo_icmsst_antecipado) || '|' || to_char(cobrar_frete_venda) || '|' || "
                 "to_char(utiliza_parametro_exportacao) || '|' || to_char(codigo_modalidade_frete) || '|' || "
                 "dias_semana_permitidos || '|' || tipo_dias_permitidos || '|' || "
                 "nvl(dias_vencimento_permitidos, '<null>') || '|' || to_char(id_tipo_tabela) || '|' || "
                 "horario_recebimento from korva_fin.cliente where codigo_cliente = 1001"));
  // Read again, the form shows what was written.
  Customer(1);
  EXPECT_EQ("Campanha promocional", Value("DESCRICAO_TIPO_TABELA"));
  EXPECT_TRUE(Page().rdgDiasSemana->Dia(6)->Checked());
  EXPECT_EQ("3 - Transporte Próprio por conta do Remetente", Page().cmdCombobox->Text());
}

// With the sales parameters asking for them, a customer without receiving
// hours is not saved: the message, and the page "Preferências" shown.
TEST_P(CustomerPreferencesTest, ReceivingHoursWhenTheParametersAskForThem) {
  Run("update korva_ven.parametros set obriga_inf_horario_recebimento = 1");
  TF_Entidade2_Cliente& c = Customer(1);
  c.qryCliente->Edit();
  Field("HORARIO_RECEBIMENTO")->SetAsString("  ");
  ui.ExpectDialog("Atenção! Informe o campo Horário Recebimento na aba Preferências.", mrOk);
  EXPECT_THROW(c.GravaCliente(), EAbort);
  EXPECT_EQ(c.tsPreferencias, c.PageControl1->ActivePage());
  EXPECT_EQ("06:00 ÀS 10:00", Text("select horario_recebimento from korva_fin.cliente where codigo_cliente = 1001"));
  Field("HORARIO_RECEBIMENTO")->SetAsString("07:00");
  ASSERT_TRUE(c.GravaCliente());
  EXPECT_EQ("07:00", Text("select horario_recebimento from korva_fin.cliente where codigo_cliente = 1001"));
}

// Under the master's held transaction with a pending change of its own: a
// price-table type registered from the page and a save of the page's fields
// wait for the master; its "No" leaves none of them.
TEST_P(CustomerPreferencesTest, TheMastersNoTakesThePagesWorkWithIt) {
  TDatabase& base = *LibrarySession()->DatabaseByName("Data_Base");
  if (!base.InTransaction()) base.StartTransaction();
  {
    TTransactionHold mestre(base);
    Run("update korva_ven.entidade set nome = 'Nome Pendente' where id_entidade = 1");
    Session(1, [&](TF_Entidade2_Cliente& c) {
      ui.ExpectModal("F_Tipo_Tabela", [&](TForm& lista) {
        ui.ExpectModal("F_Tipo_Tabela_Detalhe", [&](TForm& d) {
          TypeInto(d, "DBEdit1", "Tabela de feira");
          ClickOn(d, "B_Grava");
        });
        ClickOn(lista, "B_Novo");
        ClickOn(lista, "B_Sair");
      });
      ClickOn(c, "b_cad_tipo_tabela");
      EXPECT_EQ(5, Count("select count(*) from korva_ven.tipo_tabela"));
      TypeInto(c, "DBETIPOTAB", "5");
      ClickOn(c, "DBCheckBox5");
      ASSERT_TRUE(c.GravaCliente());
    });
    EXPECT_EQ("5|1", Text("select to_char(id_tipo_tabela) || '|' || to_char(permitir_desconto_especial) "
                          "from korva_fin.cliente where codigo_cliente = 1001"));
    EXPECT_TRUE(base.InTransaction());
    EXPECT_EQ("Nome Pendente", Text("select nome from korva_ven.entidade where id_entidade = 1"));
  }
  base.Rollback();
  EXPECT_NE("Nome Pendente", Text("select nome from korva_ven.entidade where id_entidade = 1"));
  EXPECT_EQ(4, Count("select count(*) from korva_ven.tipo_tabela"));
  EXPECT_EQ("1|0", Text("select to_char(id_tipo_tabela) || '|' || to_char(permitir_desconto_especial) "
                        "from korva_fin.cliente where codigo_cliente = 1001"));
}

AGENT_SUITE(CustomerPreferencesTest);

}  // namespace
