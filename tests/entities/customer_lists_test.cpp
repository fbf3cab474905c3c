// The customer form's lists as a user works them, on the demo database and
// on both engines (customer 1001, party 1: two family/group ties, two
// occurrences, one with a PDF, an attachment and a supplier's information):
// the ties (a group of another family refused, a repeated tie refused by the
// database, change and delete), occurrences added and listed once written, a
// state tax-registry occurrence kept, the suppliers' information with its
// restricted values, files stored as bytes and shown through private copies
// (a hostile stored name writes nowhere else and runs nothing), and dialogs
// whose work waits for the entity master. The desktop's opener is replaced by
// a recorder; files go to a folder of the test's own.
#include <filesystem>
#include <string>
#include <vector>

#include "customer_form_fixture.h"
#include "test_folder.h"

namespace fs = std::filesystem;

namespace {

const std::string kPdf = "%PDF-1.4\n%%EOF\n";

// An office file as the user keeps it: every byte value, NULs and line
// breaks among them, after the compound-document mark.
std::string Planilha() {
  std::string bytes("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
  for (int volta = 0; volta < 4; ++volta)
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

// The user moves into `name` (the control left writes its field).
void FocusOn(TForm& form, const std::string& name) { FindControl<TWinControl>(form, name).SetFocus(); }

// The customer form of customer 1001 (party 1).
class CustomerListsTest : public CustomerFormFixture {
 protected:
  // Types a tie into the family/group dialog `botao` opens and saves it;
  // with `recusa`, the message that keeps the dialog open (then left with "No").
  void Tie(TForm& f, const char* botao, const char* familia, const char* grupo, const std::string& recusa = {}) {
    ui.ExpectModal("F_Entidade2_Cliente_Grupo", [&](TForm& d) {
      TypeInto(d, "dbeFamilia", familia);
      TypeInto(d, "dbegrupo", grupo);
      if (!recusa.empty()) ui.ExpectDialog(recusa, IDOK);
      ClickOn(d, "B_Grava");
      if (recusa.empty()) return;
      EXPECT_TRUE(d.Visible());
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(d, "B_Sair");
    });
    ClickOn(f, botao);
  }
  void StoredOccurrence(int seq, const std::string& tipo, const Variant& nome, const Variant& bytes) {
    Run("INSERT INTO korva_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, data, historico, "
        "tipo_ocorrencia, tipo_consulta, nome_arquivo, arquivo_ocorrencia) "
        "VALUES (:seq, 1001, sysdate - :seq, 'Registro ' || :seq, 0, :tipo, :nome, :bytes)",
        {{"seq", Variant(static_cast<double>(seq))}, {"tipo", Variant(tipo)}, {"nome", nome}, {"bytes", bytes}});
  }
  std::string Bytes(const std::string& sql) { return Run(sql).rows.rows.at(0).at(0).AsBlob().bytes; }
  int64_t Ties() { return Count("select count(*) from korva_fin.grupo_cliente where codigo_cliente = 1001"); }
  int64_t Occurrences() { return Count("select count(*) from korva_fin.ocorrencia_cliente where codigo_cliente = 1001"); }

  TestFolder pasta_;
  RecordingOpener abridor_;
};

// A group of another family is refused and nothing written; a repeated tie
// is refused by the database; a change of family clears the group; a new
// tie is written and shown; "No" deletes nothing, "Yes" deletes; a change is
// written over the old tie.
TEST_P(CustomerListsTest, FamilyAndGroupTies) {
  Session("Família/Grupo", [&](TForm& f) {
    TQuery* q = Abas().familia->qryGrupoCliente;
    EXPECT_EQ(2, q->RecordCount());
    Tie(f, "sbInsFamiliaGrupo", "2", "2", "O grupo informado não pertence à família informada.");
    Tie(f, "sbInsFamiliaGrupo", "1", "1", "Esta família e este grupo já estão cadastrados.");
    EXPECT_EQ(2, Ties());
    ui.ExpectModal("F_Entidade2_Cliente_Grupo", [&](TForm& d) {
      EXPECT_EQ("Família/Grupo", d.Caption());
      TypeInto(d, "dbeFamilia", "2");
      TypeInto(d, "dbegrupo", "1");
      TypeInto(d, "dbeFamilia", "1");
      EXPECT_EQ("", DisplayedText(d, "dbegrupo"));  // another family: the group goes
      TypeInto(d, "dbegrupo", "2");
      FocusOn(d, "dbeFamilia");
      EXPECT_EQ("Cortes dianteiros", DisplayedText(d, "DBText1"));
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "sbInsFamiliaGrupo");
    EXPECT_EQ(3, Ties());
    EXPECT_EQ(3, q->RecordCount());
    EXPECT_EQ("Cortes dianteiros", q->FieldByName("DESCRICAO_GRUPO")->AsString());  // on the new tie

    ASSERT_TRUE(q->Locate("CODIGO_FAMILIA", Variant(2.0)));
    ui.ExpectDialog("Deseja excluir esta linha (família Miúdos bovinos e grupo Vísceras)?", IDNO);
    ClickOn(f, "sbDelFamiliaGrupo");
    EXPECT_EQ(3, Ties());
    ui.ExpectDialog("Deseja excluir esta linha (família Miúdos bovinos e grupo Vísceras)?", IDYES);
    ClickOn(f, "sbDelFamiliaGrupo");
    EXPECT_EQ(2, Ties());

    ASSERT_TRUE(q->Locate("CODIGO_GRUPO", Variant(2.0)));
    Tie(f, "sbEditFamiliaGrupo", "2", "1");
    EXPECT_EQ(2, Ties());
    EXPECT_EQ(0, Count("select count(*) from korva_fin.grupo_cliente where codigo_cliente = 1001 and codigo_grupo = 2"));
    EXPECT_EQ(1, Count("select count(*) from korva_fin.grupo_cliente where codigo_cliente = 1001 and codigo_familia = 2"));
    EXPECT_TRUE(Abas().familia->sbDelFamiliaGrupo->Enabled());
  });
}

// Occurrences added in their dialog are in the list once written, with what
// the list adds (user, short history, kind); "Novo" writes the pending one
// and starts another. A state tax-registry occurrence opens read-only and
// cannot be deleted; another one can.
TEST_P(CustomerListsTest, OccurrencesAddedAndShown) {
  StoredOccurrence(7, "Z", Variant(), Variant());
  Session("Ocorrências", [&](TForm& f) {
    TQuery* q = Abas().ocorrencias->Q_Ocorrencia;
    EXPECT_EQ(3, q->RecordCount());
    ui.ExpectModal("F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia", [&](TForm& d) {
      EXPECT_EQ("O", q->FieldByName("TIPO_CONSULTA")->AsString());
      TypeInto(d, "memHistorico", "Cliente pediu novo prazo");
      ChooseItem(d, "rgTipoOcorrencia", "SPC");
      ClickOn(d, "B_Novo");
      TypeInto(d, "memHistorico", "Consulta Serasa sem restrições");
      ChooseItem(d, "rgTipoOcorrencia", "Serasa");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "SpeedButton14");
    EXPECT_EQ(5, Occurrences());
    ASSERT_EQ(5, q->RecordCount());
    EXPECT_EQ("Consulta Serasa sem restrições", q->FieldByName("HISTORICO_REDUZIDO")->AsString());
    EXPECT_EQ("Serasa", q->FieldByName("DESC_TIPO_CONSULTA")->AsString());
    EXPECT_NE("", q->FieldByName("USUARIO")->AsString());
    EXPECT_EQ("P", Text("select tipo_consulta from korva_fin.ocorrencia_cliente where historico = 'Cliente pediu novo prazo'"));

    ASSERT_TRUE(q->Locate("SEQUENCIAL_OCORRENCIA_CLIENTE", Variant(7.0)));
    ui.ExpectDialog("Não é possivel excluir uma ocorrência do Tipo Ocorrência Sefaz.", IDOK);
    ClickOn(f, "SpeedButton16");
    ui.ExpectModal("F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia", [&](TForm& d) {
      EXPECT_TRUE(FindControl<TDBMemo>(d, "memHistorico").ReadOnly());
      EXPECT_FALSE(FindControl<TDBRadioGroup>(d, "rgTipoOcorrencia").Enabled());
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(d, "B_Sair");
    });
    ClickOn(f, "SpeedButton15");
    EXPECT_EQ(5, q->RecordCount());

    ASSERT_TRUE(q->Locate("HISTORICO_REDUZIDO", Variant(std::string("Cliente pediu novo prazo"))));
    ui.ExpectDialog("Deseja excluir registro?", IDYES);
    ClickOn(f, "SpeedButton16");
    EXPECT_EQ(4, q->RecordCount());
    EXPECT_EQ(4, Occurrences());
  });
}

// The suppliers' information: a value outside a restricted type's list is
// refused; an accepted row is written, and listed under its supplier.
TEST_P(CustomerListsTest, SupplierInformation) {
  Session("Informações", [&](TForm& f) {
    TClienteInformacoes& info = *Abas().informacoes;
    EXPECT_EQ(1, info.Q_Entidade2_Fornecedor->RecordCount());
    EXPECT_EQ(2, info.Q_Entidade2_Informacao->RecordCount());
    ui.ExpectModal("F_Entidade2_Cliente_Informacao", [&](TForm& d) {
      TypeInto(d, "DBEdit1", "2");
      TypeInto(d, "DBEdit2", "2");
      TypeInto(d, "DBEdit3", "Z");
      ui.ExpectDialog("Valor inválido para este tipo de informação !", IDOK);
      ClickOn(d, "B_Grava");
      EXPECT_TRUE(d.Visible());
      TypeInto(d, "DBEdit3", "B");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "B_Adiciona_Info_Especificas");
    EXPECT_EQ(1, Count("select count(*) from korva_fin.cliente_fornecedor where codigo_cliente = 1001 "
                       "and codigo_fornecedor = 2 and valor = 'B'"));
    ASSERT_EQ(2, info.Q_Entidade2_Fornecedor->RecordCount());
    ASSERT_TRUE(info.Q_Entidade2_Fornecedor->Locate("CODIGO_FORNECEDOR", Variant(2.0)));
    ASSERT_EQ(1, info.Q_Entidade2_Informacao->RecordCount());
    EXPECT_EQ("Cliente regular", info.Q_Entidade2_Informacao->FieldByName("DESCRICAO_VALOR")->AsString());
  });
}

// A binary file stored as bytes, byte for byte, for an occurrence and as an
// attachment, and shown through private copies under generated names; one
// file per occurrence; the copies go with their forms.
TEST_P(CustomerListsTest, FilesRoundTripByteForByte) {
  const std::string planilha = Planilha();
  Session("Ocorrências", [&](TForm& f) {
    ui.ExpectModal("F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia", [&](TForm& d) {
      TypeInto(d, "memHistorico", "Balanço do cliente");
      ui.ExpectOpenDialog(pasta_.File("balanco.xls", planilha));
      ClickOn(d, "btnArquivo");
      EXPECT_FALSE(FindControl<TSpeedButton>(d, "btnArquivo").Enabled());
      EXPECT_EQ("balanco.xls", DisplayedText(d, "edtArquivo"));
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "SpeedButton14");
    const std::string onde = " from korva_fin.ocorrencia_cliente where historico = 'Balanço do cliente'";
    EXPECT_EQ("balanco.xls", Text("select nome_arquivo" + onde));
    EXPECT_EQ("<null>", Text("select arquivo" + onde));
    EXPECT_EQ(planilha, Bytes("select arquivo_ocorrencia" + onde));
    ClickOn(f, "btnArquivo");
    ASSERT_EQ(1u, abridor_.abertos.size());
    EXPECT_EQ(pasta_.Private() + "ocorrencia_3_balanco.xls", abridor_.abertos[0]);
    EXPECT_EQ(planilha, abridor_.conteudos[0]);
    ui.ExpectModal("F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia", [&](TForm& d) {
      EXPECT_FALSE(FindControl<TSpeedButton>(d, "btnArquivo").Enabled());  // one file per occurrence
      ui.ExpectDialog("Deseja gravar os dados?", IDNO);
      ClickOn(d, "B_Sair");
    });
    ClickOn(f, "SpeedButton15");
    ASSERT_TRUE(Abas().ocorrencias->Q_Ocorrencia->Locate("SEQUENCIAL_OCORRENCIA_CLIENTE", Variant(2.0)));
    ClickOn(f, "btnArquivo");  // the demo's SPC consultation, a PDF
    ASSERT_EQ(2u, abridor_.abertos.size());
    EXPECT_EQ(pasta_.Private() + "ocorrencia_2_consulta_spc_1001.pdf", abridor_.abertos[1]);
    EXPECT_EQ(0u, abridor_.conteudos[1].rfind("%PDF-", 0));

    ui.ExpectModal("F_Entidade2_Cliente_Anexo", [&](TForm& lista) {
      EXPECT_EQ(1, GridDataSet(lista, "DBGrid1")->RecordCount());
      ui.ExpectModal("F_Entidade2_Cliente_Anexo_Detalhe", [&](TForm& d) {
        TypeInto(d, "DBMemo1", "Balanço");
        ui.ExpectOpenDialog(pasta_.File("balanco.xls", planilha));
        ClickOn(d, "SpeedButton1");
        ClickOn(d, "B_Grava");
      });
      ClickOn(lista, "B_Novo");
      EXPECT_EQ(2, GridDataSet(lista, "DBGrid1")->RecordCount());
      GridDataSet(lista, "DBGrid1")->Last();
      ClickOn(lista, "SpeedButton1");
      ClickOn(lista, "B_Sair");
    });
    SelectPage(f, "PageControl1", "Dados pessoais");  // the attachments button's page
    ClickOn(f, "SpeedButton20");
    EXPECT_EQ(planilha, Bytes("select anexo from korva_fin.anexo_cliente where id_anexo = 2"));
    EXPECT_EQ("balanco.xls", Text("select nome_anexo from korva_fin.anexo_cliente where id_anexo = 2"));
    ASSERT_EQ(3u, abridor_.abertos.size());
    EXPECT_EQ(pasta_.Private() + "anexo_2_balanco.xls", abridor_.abertos[2]);
    EXPECT_EQ(planilha, abridor_.conteudos[2]);
  });
  cliente_.reset();
  EXPECT_TRUE(pasta_.Entries().empty());
}

// Stored names never become paths: the copy is written in the private folder
// under a generated name; a stored file that is no document (whatever its
// name claims) is kept there for the user and never handed to the opener; an
// occurrence without a file says so and writes nothing.
TEST_P(CustomerListsTest, StoredFilesAreShownSafelyOrSavedOnly) {
  const std::string script = "#!/bin/sh\ntouch /tmp/quillet-tocado\n";
  struct Case { int seq; std::string nome, bytes, gravado; bool aberto; };
  const Case cases[] = {
      {11, "../../x.sh", script, "ocorrencia_11_x.sh.bin", false},
      {12, "../../x.pdf", kPdf, "ocorrencia_12_x.pdf", true},
      {13, pasta_.base + "/fora.txt", "linha 1\r\nlinha 2\r\n", "ocorrencia_13_fora.txt", true},
      {14, "leia-me.txt", std::string("MZ\x90\0\3", 5), "ocorrencia_14_leia-me.txt.bin", false},
      {15, "planilha.xls", "=cmd|' /C calc'!A0", "ocorrencia_15_planilha.xls.bin", false},
  };
  for (const Case& c : cases) StoredOccurrence(c.seq, "O", Variant(c.nome), Variant(BlobData{c.bytes}));
  Session("Ocorrências", [&](TForm& f) {
    TQuery* q = Abas().ocorrencias->Q_Ocorrencia;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.nome);
      ASSERT_TRUE(q->Locate("SEQUENCIAL_OCORRENCIA_CLIENTE", Variant(static_cast<double>(c.seq))));
      abridor_.abertos.clear();
      if (!c.aberto) ui.ExpectDialog("não será aberto. Uma cópia foi salva em " + pasta_.Private() + c.gravado, IDOK);
      ClickOn(f, "btnArquivo");
      EXPECT_EQ(c.bytes, TestFolder::Read(pasta_.Private() + c.gravado));
      if (c.aberto) {
        ASSERT_EQ(1u, abridor_.abertos.size());
        EXPECT_EQ(pasta_.Private() + c.gravado, abridor_.abertos[0]);
      } else {
        EXPECT_TRUE(abridor_.abertos.empty());
      }
    }
    ASSERT_TRUE(q->Locate("SEQUENCIAL_OCORRENCIA_CLIENTE", Variant(1.0)));  // the demo's note, no file
    ui.ExpectDialog("Não há aquivo em anexo! Verifique.", IDOK);
    ClickOn(f, "btnArquivo");
    EXPECT_EQ(5u, pasta_.Entries().size());
  });
  EXPECT_FALSE(fs::exists(pasta_.base + "/x.sh"));
  EXPECT_FALSE(fs::exists("/tmp/quillet-tocado"));
  for (const std::string& nome : pasta_.Entries()) {
    const auto permissoes = fs::status(pasta_.Private() + nome).permissions();
    EXPECT_EQ(fs::perms::none, permissoes & (fs::perms::owner_exec | fs::perms::group_all | fs::perms::others_all))
        << nome;
  }
  cliente_.reset();
  EXPECT_TRUE(pasta_.Entries().empty());
}

// The dialogs' work waits in the master's transaction: a tie, an occurrence
// with its file, a dependant and an attachment written in their dialogs go
// when the user declines the master's close.
TEST_P(CustomerListsTest, DialogWorkWaitsForTheMaster) {
  Customer();
  ASSERT_TRUE(InTransaction());
  Session("Família/Grupo", [&](TForm& f) {
    Tie(f, "sbInsFamiliaGrupo", "1", "2");
    SelectPage(f, "PageControl1", "Ocorrências");
    ui.ExpectModal("F_Entidade2_Cliente_Detalhe_Historico_Ocorrencia", [&](TForm& d) {
      TypeInto(d, "memHistorico", "Pendente");
      ui.ExpectOpenDialog(pasta_.File("nota.pdf", kPdf));
      ClickOn(d, "btnArquivo");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "SpeedButton14");
    SelectPage(f, "PageControl1", "Dependentes");
    ui.ExpectModal("F_Entidade2_Cliente_Dependente", [&](TForm& d) {
      TypeInto(d, "DBEdit1", "Pedro Bom Preço");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "b_adiciona_dependente");
    ui.ExpectModal("F_Entidade2_Cliente_Dependente", [&](TForm& d) {
      TypeInto(d, "DBEdit1", "Ana Bom Preço");
      ChooseItem(d, "DBRadioGroup3", "Inativo");
      ClickOn(d, "B_Grava");
    });
    ClickOn(f, "b_adiciona_dependente");
    TQuery* dependentes = Abas().dependentes->Q_Dependentes;
    ASSERT_EQ(2, dependentes->RecordCount());
    dependentes->First();
    EXPECT_EQ("Masculino", dependentes->FieldByName("SEXO_DEPENDENTE")->AsString());
    EXPECT_EQ("Filho(a)", dependentes->FieldByName("PARENTESCO")->AsString());
    // The inactive dependant is listed in red, the active one in the grid's colour.
    const TDBGrid* lista = Abas().dependentes->DBGrid9;
    const int ana = dependentes->FieldByName("NOME")->AsString() == "Ana Bom Preço" ? 1 : 2;
    EXPECT_EQ(clRed, lista->RowTextColor(ana));
    EXPECT_EQ(clWindowText, lista->RowTextColor(3 - ana));
    SelectPage(f, "PageControl1", "Ocorrências");
    ui.ExpectModal("F_Entidade2_Cliente_Anexo", [&](TForm& lista) {
      ui.ExpectModal("F_Entidade2_Cliente_Anexo_Detalhe", [&](TForm& d) {
        TypeInto(d, "DBMemo1", "Contrato");
        ClickOn(d, "B_Grava");
      });
      ClickOn(lista, "B_Novo");
      ClickOn(lista, "B_Sair");
    });
    SelectPage(f, "PageControl1", "Dados pessoais");  // the attachments button's page
    ClickOn(f, "SpeedButton20");
    EXPECT_TRUE(InTransaction());
    EXPECT_EQ(3, Ties());
    EXPECT_EQ(3, Occurrences());
    EXPECT_EQ(2, Count("select count(*) from korva_fin.dependentes where codigo_cliente = 1001"));
    EXPECT_EQ(2, Count("select count(*) from korva_fin.anexo_cliente where codigo_cliente = 1001"));
  });
  DeclineMaster();
  EXPECT_FALSE(InTransaction());
  EXPECT_EQ(2, Ties());
  EXPECT_EQ(2, Occurrences());
  EXPECT_EQ(0, Count("select count(*) from korva_fin.dependentes where codigo_cliente = 1001"));
  EXPECT_EQ(1, Count("select count(*) from korva_fin.anexo_cliente where codigo_cliente = 1001"));
}

AGENT_SUITE(CustomerListsTest);

}  // namespace
