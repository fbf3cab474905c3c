// The registry's forms in real windows (Qt's offscreen platform): each fits a
// 1024x768 screen and shows every caption whole (labels, check boxes, radio
// buttons, group titles); the entity list searches on Enter in its content,
// and the master shows an inactive party's fields read-only.
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPalette>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../qtforms/qt_fixture.h"
#include "core/forms/login_confirmacao.h"
#include "core/library/library_globals.h"
#include "customer_types_freight/tipo_cliente.h"
#include "entities_fixture.h"
#include "registry/agents_carriers/entidade2_transportadora.h"
#include "registry/entities/cep_cadastro.h"
#include "registry/entities/entidade2.h"
#include "registry/entities/entidade2_assessor.h"
#include "registry/entities/entidade2_pecuarista.h"
#include "registry/customers/cliente_abas.h"
#include "registry/customers/cliente_grupo.h"
#include "registry/customers/cliente_locais_entrega.h"
#include "registry/customers/cliente_propriedades.h"
#include "registry/customers/propriedade_rural.h"
#include "registry/customers/cliente_mesmo_endereco.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/entidade2_tipo_minimo.h"
#include "registry/entities/entidade_pecuarista_documentos.h"
#include "registry/entities/f_cep.h"
#include "registry/entities/f_sefaz.h"
#include "registry/entities/historico_entidade.h"
#include "registry/suppliers_staff/entidade2_fornecedor.h"
#include "dbside/database_side.h"
#include "registry/suppliers_staff/funcionario.h"
#include "registry/suppliers_staff/funcionario_empresa.h"
#include "registry/suppliers_staff/terceiro.h"
#include "registry/suppliers_staff/fornecedor_conta_categoria.h"
#include "registry/suppliers_staff/fornecedor_fornecimento.h"
#include "registry/suppliers_staff/fornecedor_satelites.h"
#include "registry/entities/pre_cadastro_entidade.h"

namespace {

using namespace qttest;

constexpr int kTelaLargura = 1024;
// Qt's width() and height() leave out the window frame, so the height checks subtract the title
// bar: 768 - 32 leaves at most 736 pixels for a form's own area.
constexpr int kTelaAltura = 768;
constexpr int kMolduraAltura = 32;  // the window manager's title bar
// Ticks spent answering a message box, or waiting for the window to exist, are not counted. 300
// counted ticks at 100 ms are therefore at least half a minute of asking before the program is
// ended.
constexpr int kTentativas = 300;    // closes asked of one form, 100 ms apart

class RegistryWindowsTest : public EntityMasterTest {
 protected:
  // Shows `f` modally in a window, runs `script` on it, then closes it: a
  // timer answers any message box ("No" where offered; only the question of
  // a form that edits, whether to save, is expected) and asks the window to
  // close until its modal loop has ended; the form is freed. The close is
  // posted: a question it asks runs a loop of its own, and the timer must be
  // free to answer it there. Any other window on top is unexpected: it is
  // reported and closed, as f's loop waits for it. A form that will not
  // close ends the program after kTentativas tries rather than hang it.
  void InWindow(TForm* f, const std::function<void(QWidget*)>& script) {
    // Set just before the script runs, so the script runs once, on the first tick that finds the
    // form's window with nothing above it. Later ticks only repeat the request to close. If it is
    // still false after the modal loop, the form was never examined and the test fails.
    bool visto = false;
    int tentativas = 0;
    QTimer fecha;
    // The lambda holds the locals, f and script by reference. That holds up because the timer is
    // stopped before f is freed and is itself destroyed when this method returns.
    QObject::connect(&fecha, &QTimer::timeout, [&] {
      QWidget* topo = QApplication::activeModalWidget();
      // Message boxes come first because an open box is the active modal window and blocks the
      // form beneath it. A box that is not a question counts as a failure, but it is still
      // answered so that the loop can go on.
      if (auto* box = qobject_cast<QMessageBox*>(topo)) {
        if (box->icon() != QMessageBox::Question) ADD_FAILURE() << f->Name() << ": " << box->text().toStdString();
        // The No button is looked up by its object name, "Button" followed by the number of mbNo.
        // A box without one is dismissed through reject().
        if (auto* nao = box->findChild<QAbstractButton*>("Button" + QString::number(mbNo))) nao->click();
        else box->reject();
        return;
      }
      // No window yet means the form is still being shown; the next tick looks again.
      QWidget* window = WindowOf(*f);
      if (!window) return;
      if (++tentativas > kTentativas) {
        ADD_FAILURE() << f->Name() << " does not close";
        // abort() need not flush the stdio buffers, so without this the failure just added could
        // be missing from the output.
        std::fflush(stdout);
        std::abort();
      }
      // Checked before the script runs, so that a script never measures a form while another
      // window covers it. The tick ends here and the form gets its turn once the other window is
      // gone.
      if (topo && topo != window) {
        ADD_FAILURE() << f->Name() << ": a window on top, \"" << topo->objectName().toStdString() << "\" \""
                      << topo->windowTitle().toStdString() << "\"";
        QMetaObject::invokeMethod(topo, &QWidget::close, Qt::QueuedConnection);
        return;
      }
      if (!visto) {
        visto = true;
        // Delivers the pending layout and paint events first, as sizes read before them could be
        // those of an unfinished layout.
        QApplication::processEvents();
        Shot(*f, window);
        script(window);
      }
      QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    });
    // Started before ShowModal, which does not return until the form closes. The lambda above runs
    // inside that modal loop.
    fecha.start(100);
    f->ShowModal();
    fecha.stop();
    EXPECT_TRUE(visto) << f->Name();
    // The form is gone after this call. A caller must not use it again, must pass each form once,
    // and frees only the owners it created itself.
    f->Free();
  }

  // With QUILLET_REGISTRY_SHOTS set, the window as a PNG in that folder.
  static void Shot(const TForm& f, QWidget* window, const std::string& sufixo = {}) {
    // The file name is the form's name plus the suffix. Tests that walk through pages pass a
    // suffix for each page, since without it every page would overwrite the same image.
    if (const char* pasta = std::getenv("QUILLET_REGISTRY_SHOTS"))
      window->grab().save(QString::fromStdString(std::string(pasta) + "/" + f.Name() + sufixo + ".png"));
  }

  // The window fits the screen and no caption is cut.
  static void FitsWithCaptionsWhole(const TForm& f, QWidget* window) {
    SCOPED_TRACE(f.Name());
    EXPECT_LE(window->width(), kTelaLargura);
    EXPECT_LE(window->height(), kTelaAltura - kMolduraAltura);
    // The size hint is checked besides the actual height: a window can currently be low enough
    // while its layout asks for more than the 736 pixels available.
    EXPECT_LE(window->minimumSizeHint().height(), kTelaAltura - kMolduraAltura);
    // findChildren searches the whole tree, so widgets nested in panels and page controls are
    // measured too.
    for (QWidget* w : window->findChildren<QWidget*>()) {
      // Skips hidden widgets and those on pages that are not current. A form with pages is
      // therefore covered only as far as the caller selects each page and calls this method again.
      if (!w->isVisibleTo(window)) continue;
      QString texto;
      int precisa = 0;
      // A label with word wrap may continue on another line, so its width alone says nothing about
      // a cut, and a label that holds a picture has no caption to measure.
      if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && label->pixmap().isNull()) {
        texto = label->text();
        precisa = label->sizeHint().width();
      } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
        // The caption's own width, beside the box or circle of a choice.
        texto = button->text();
        // Drops the ampersand that marks a shortcut key, which takes no width on screen: "&Grava"
        // is measured as "Grava". In a doubled one only the second is removed, so "A && B" is
        // measured as "A & B", the way it is drawn.
        const QString sem_atalho = QString(texto).remove(QRegularExpression("&(?!&)"));
        precisa = button->fontMetrics().horizontalAdvance(sem_atalho);
        // Check boxes and radio buttons draw their mark and a gap beside the text, so both are
        // added from the current style. With a text of 80 pixels, a mark of 13 and a gap of 6, the
        // widget must be at least 99 wide. A push button needs only the width of its text here.
        const bool marca = qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w);
        if (marca)
          precisa += w->style()->pixelMetric(qobject_cast<QCheckBox*>(w) ? QStyle::PM_IndicatorWidth
                                                                           : QStyle::PM_ExclusiveIndicatorWidth) +
                     w->style()->pixelMetric(qobject_cast<QCheckBox*>(w) ? QStyle::PM_CheckBoxLabelSpacing
                                                                           : QStyle::PM_RadioButtonLabelSpacing);
      } else if (auto* group = qobject_cast<QGroupBox*>(w); group && !group->title().isEmpty()) {
        texto = group->title();
        // The title is measured as it stands, so an ampersand in it adds to the width required.
        precisa = group->fontMetrics().horizontalAdvance(group->title());
      }
      // Empty for widgets that carry no caption, such as edits, and for the labels excluded above;
      // neither check below applies to them.
      if (texto.isEmpty()) continue;
      EXPECT_GE(w->width(), precisa) << "cut: \"" << texto.toStdString() << "\"";
      // Inside the window, left and right.
      const QRect na_janela(w->mapTo(window, QPoint(0, 0)), w->size());
      // mapTo gives the position in the window's coordinates, as a widget's own position is
      // relative to its parent. QRect::right() is left + width - 1: a caption 100 wide at x = 900
      // in a window 1000 wide gives 999 and passes.
      EXPECT_LE(na_janela.right(), window->width()) << "beyond the window: \"" << texto.toStdString() << "\"";
    }
  }

  // As a member of the fixture it is built before SetUp and the test body run, and destroyed after
  // TearDown, so the window interface stays in place for the whole test.
  TUserInterfaceScope windows_{&Windows()};
  // Plain pointers that the vector does not free; a test that adds a form here calls Free on it at
  // its end.
  std::vector<TForm*> donos_;
};

TEST_F(RegistryWindowsTest, EveryRegistryFormFitsTheScreenWithItsCaptionsWhole) {
  // Opened first because the forms for a kind of party below receive this master, `form`, as an
  // argument.
  Master(1);
  TApplication* app = LibraryApplication();
  // Collects the owners while the factories run. It is captured by reference and must outlive the
  // loop that calls them.
  std::vector<TForm*> donos;
  // Holds factories, not forms: each form is created just before it is shown and freed by InWindow
  // before the next is made. A new form is covered by adding a factory here, together with its
  // owner in `donos` if it works on another form's data.
  std::vector<std::function<TForm*()>> formularios = {
      [&] { return NewForm<TF_Entidade2>(app); },
      [&] { return NewForm<TF_CepCadastro>(app); },
      [&] { return NewForm<TF_Historico_Entidade>(app); },
      [&] { return NewForm<TF_ConsultaPreCadastroEntidade>(app); },
      [&] { return NewForm<TF_PreCadastroEntidadeMotivoCancelamento>(app); },
      [&] { return NewForm<TF_Login_Confirmacao>(app); },
      [&] { return CriaDialogoMesmoEndereco(app, form); },
      [&] { return NewForm<TF_Entidade2_Detalhe_Funcionario_Empresa>(app, form); },
      [&] { return NewForm<TF_Entidade2_AssessorPecuario>(app, form); },
      [&] { return NewForm<TF_Entidade2_Cooperado>(app, form); },
      [&] { return NewForm<TF_Entidade2_Pecuarista>(app, form); },
      [&] { return NewForm<TF_Entidade2_TipoMinimo>(app, form, TTipo::Fornecedor); },
      [&] { return NewForm<TF_Entidade2_Cliente>(app, form); },
      [&] { return NewForm<TF_Entidade2_Transportadora>(app, form); },
      [&] { return NewForm<TF_CEP>(app); },
      [&] { return NewForm<TF_SEFAZ>(app); },
      // Forms over another form's data: the list or kind form that owns them
      // lives to the end of the test.
      [&] {
        auto* lista = NewForm<TF_CepCadastro>(app);
        donos.push_back(lista);
        return NewForm<TF_CepCadastroDetalhe>(lista, lista->DS_Cep);
      },
      [&] {
        auto* pecuarista = NewForm<TF_Entidade2_Pecuarista>(app, form);
        donos.push_back(pecuarista);
        return NewForm<TF_EntidadePecuaristaDocumentos>(pecuarista, pecuarista->dtsDocumentos);
      },
      [&] {
        auto* cliente = NewForm<TF_Entidade2_Cliente>(app, form);
        donos.push_back(cliente);
        return NewForm<TF_Entidade2_Cliente_Local_Entrega>(cliente, cliente, cliente->locaisEntrega->dsLocalEntrega);
      },
      [&] { return NewForm<TF_Tipo_Cliente>(app); },
      [&] {
        auto* tipos = NewForm<TF_Tipo_Cliente>(app);
        donos.push_back(tipos);
        // This factory returns a form that `tipos` already holds instead of creating one. Its
        // query is opened first so that the detail is shown over an open dataset.
        tipos->Q_Tipo_Cliente->Open();
        return tipos->F_Tipo_Cliente_Detalhe;
      },
      [&] {
        // A second TF_Tipo_Cliente is needed, as InWindow has by now freed the detail form of the
        // previous one, and the item form is reached through the detail.
        auto* tipos = NewForm<TF_Tipo_Cliente>(app);
        donos.push_back(tipos);
        return tipos->F_Tipo_Cliente_Detalhe->F_Tipo_Cliente_Detalhe_Item;
      },
  };
  for (const auto& cria : formularios) {
    TForm* f = cria();
    InWindow(f, [&](QWidget* window) { FitsWithCaptionsWhole(*f, window); });
  }
  // Only now have all dependent forms been closed and freed, so nothing shown still reads from the
  // datasets of these owners.
  for (TForm* dono : donos) dono->Free();
  // The master itself, on each legal form.
  for (const char* forma : {"J", "F", "E"}) {
    SCOPED_TRACE(forma);
    // The field can be assigned only while the dataset is in edit state. The click handler is then
    // called by hand, with the radio group as sender, to make the form follow the new legal form.
    form->qryEntidade->Edit();
    form->qryEntidade->FieldByName("TIPO_ENTIDADE")->SetAsString(forma);
    form->dbrgFormaJuridicaClick(form->dbrgFormaJuridica);
    // The master does not go through InWindow, which would free it after the first round, while it
    // is shown three times here. The callback is registered before ShowModal because that call
    // blocks until the window closes.
    WhenShown([&] {
      QWidget* window = WindowOf(*form);
      ASSERT_NE(nullptr, window);
      QApplication::processEvents();
      // All three rounds would write to the same file name, so only the last one takes a picture.
      if (std::string(forma) == "E") Shot(*form, window);
      FitsWithCaptionsWhole(*form, window);
      // Drops the changed TIPO_ENTIDADE before closing. No timer is running here to answer a
      // question about saving, and the next round must start from the stored row.
      form->qryEntidade->Cancel();
      window->close();
    });
    form->ShowModal();
  }
}

// An inactive party's fields look read-only (the window's colour, not the
// field's white) and take no typing; activated fields look editable again.
TEST_F(RegistryWindowsTest, InactivePartyShowsItsFieldsReadOnly) {
  Master(2);  // inactive
  WhenShown([&] {
    auto* nome = WidgetOf<QLineEdit>(*form->dbeRazaoSocial);
    ASSERT_NE(nullptr, nome);
    EXPECT_TRUE(nome->isReadOnly());
    // In a line edit's palette, Base is the background of the text area and Window that of the
    // surface around it; equal colours make the field look like part of the form.
    EXPECT_EQ(nome->palette().color(QPalette::Window), nome->palette().color(QPalette::Base));
    // Keys are sent to the widget itself, and the next check reads the dataset, which proves that
    // the typing did not reach the party's data either.
    QTest::keyClicks(nome, "x");
    EXPECT_EQ("Beta Carnes Ltda", form->qryEntidade->FieldByName("NOME")->AsString());
    WindowOf(*form)->close();
  });
  form->ShowModal();
  // The comma operator frees the form first and then yields nullptr, so `form` does not point at a
  // destroyed object when the next master is opened.
  form = (form->Free(), nullptr);
  Master(1);  // active
  WhenShown([&] {
    auto* nome = WidgetOf<QLineEdit>(*form->dbeRazaoSocial);
    ASSERT_NE(nullptr, nome);
    EXPECT_FALSE(nome->isReadOnly());
    EXPECT_NE(nome->palette().color(QPalette::Window), nome->palette().color(QPalette::Base));
    WindowOf(*form)->close();
  });
  form->ShowModal();
}

// The customer form's list pages, each with rows, and the dialogs they open
// fit the screen with their captions whole.
TEST_F(RegistryWindowsTest, CustomerListPagesFitTheScreen) {
  // Parents come before the rows that refer to them: family 1, then group 1 of that family, then
  // customer 1's link to both. The rows and the configuration switches are in place before the
  // master and the customer form are created.
  for (const char* sql : {
           "INSERT INTO korva_mat.familia (codigo_familia, descricao) VALUES (1, 'Carne bovina')",
           "INSERT INTO korva_mat.grupo (codigo_familia, codigo_grupo, descricao) VALUES (1, 1, 'Cortes traseiros')",
           "INSERT INTO korva_fin.grupo_cliente (codigo_cliente, codigo_familia, codigo_grupo) VALUES (1, 1, 1)",
           "UPDATE korva.config_korva SET controla_dependente = 1, cliente_fornecedor = 1",
           "INSERT INTO korva_fin.dependentes (sequencial_dependentes, codigo_cliente, nome, sexo, grau_parentesco, "
           "inativo) VALUES (1, 1, 'Ana Alfa', 'F', 1, 0)",
           "INSERT INTO korva_fin.tipo_informacao (id_tipo_informacao, descricao, restricao_valor) VALUES (1, 'Prazo', 0)",
           "INSERT INTO korva_fin.cliente_fornecedor (id_cliente_fornecedor, codigo_cliente, codigo_fornecedor, "
           "id_tipo_informacao, valor) VALUES (1, 1, 1, 1, '28')",
           "INSERT INTO korva_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, data, historico, "
           "tipo_ocorrencia, tipo_consulta, usuario, nome_arquivo) VALUES (1, 1, sysdate, 'Consulta SPC sem "
           "restrições', 0, 'P', 'SYSTEM', 'consulta.pdf')",
       })
    Run(sql);
  Master(1);
  TApplication* app = LibraryApplication();
  auto* cliente = NewForm<TF_Entidade2_Cliente>(app, form);
  InWindow(cliente, [&](QWidget* window) {
    for (const char* aba : {"tsFamiliaGrupo", "TabSheet1", "TsDependentes", "TsInformacoes"}) {
      SCOPED_TRACE(aba);
      // Pages are found by component name and the result is not tested, so these names must match
      // the form's components exactly. Renaming a page means changing this list.
      cliente->PageControl1->SetActivePage(static_cast<TTabSheet*>(cliente->FindComponent(aba)));
      QApplication::processEvents();
      if (const char* pasta = std::getenv("QUILLET_REGISTRY_SHOTS"))
        window->grab().save(QString::fromStdString(std::string(pasta) + "/F_Entidade2_Cliente_" + aba + ".png"));
      FitsWithCaptionsWhole(*cliente, window);
    }
  });
  // The first customer form was freed by InWindow. This one is never shown; it only supplies the
  // dialogs and the datasets they work on.
  auto* outro = NewForm<TF_Entidade2_Cliente>(app, form);
  donos_.push_back(outro);
  auto* grupo = new TF_Entidade2_Cliente_Grupo(app, {});
  // The keys are those of the grupo_cliente row inserted above: customer 1, family 1, group 1.
  grupo->PreparaDetalhe(1, 1, 1, false);
  std::vector<TForm*> dialogos = {grupo};
  for (const char* nome : {"F_Entidade2_Cliente_Dependente", "F_Entidade2_Cliente_Informacao"})
    dialogos.push_back(static_cast<TForm*>(outro->FindComponent(nome)));
  // Called directly because `outro` never gets a window that would trigger it. It must come before
  // the two Append calls, which need open datasets.
  outro->FormShow(nullptr);  // its lists open
  // The dependant and information dialogs are shown on a new, unsaved row. If closing one asks
  // whether to save, the timer in InWindow answers No.
  outro->abas->dependentes->Q_Dependentes->Append();
  outro->abas->informacoes->Q_Entidade2_Informacao->Append();
  for (TForm* f : dialogos) InWindow(f, [&](QWidget* window) { FitsWithCaptionsWhole(*f, window); });
  // Freed last, after the dialogs found inside it have been shown and freed.
  for (TForm* dono : donos_) dono->Free();
}

// Each page the customer form fills fits the window with its captions whole:
// a company with its owners and its preferences.
TEST_F(RegistryWindowsTest, CustomerPagesFitWithTheirCaptionsWhole) {
  Sql("INSERT INTO \"KORVA_FIN.CLIENTE_PROPRIETARIO\" (\"ID_CLIENTE_PROPRIETARIO\", \"CODIGO_CLIENTE\", \"NOME\", "
      "\"CPF\", \"PERCENTUAL\") VALUES (1, 1, 'Marcos Vieira', '111.444.777-35', 60)");
  // Its preferences, each code with its description.
  Sql(R"sql(
INSERT INTO "KORVA_VEN.TIPO_TABELA" ("ID_TIPO_TABELA", "DESCRICAO") VALUES (1, 'Tabela de venda padrão');
INSERT INTO "KORVA_VEN.TIPO_FATURAMENTO" ("ID_TIPO_FATURAMENTO", "DESCRICAO") VALUES (5, 'Venda avulsa (NA 150)');
INSERT INTO "KORVA_VEN.ARQUIVO_FATURAMENTO" ("ID_ARQUIVO_FATURAMENTO", "DESCRICAO") VALUES (1, 'EDI Supermercados (PROCEDA)');
INSERT INTO "KORVA_VEN.LAYOUT_EXP" ("ID_LAYOUT_EXP", "DESCRICAO", "ATIVO") VALUES (1, 'Exportação EDI supermercados', 1);
INSERT INTO "KORVA_FIN.TIPO_ANALISE_CREDITO" ("ID_TIPO_ANALISE_CREDITO", "DESCRICAO") VALUES (2, 'Seguradora de crédito');
INSERT INTO "KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC" ("ID_LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO", "EXPEDICAO", "RECEPCAO", "ATIVO")
  VALUES (1, 'Romaneio de expedição (texto)', 1, 0, 1);
INSERT INTO "KORVA_FIS.MODALIDADE_FRETE_NFE" ("CODIGO_MODALIDADE_FRETE", "DESCRICAO", "TIPO_TRANSPORTE")
  VALUES ('1', 'Contratação do Frete por conta do Destinatário (FOB)', 'T');
UPDATE "KORVA_FIN.CLIENTE" SET "ID_TIPO_TABELA" = 1, "ID_TIPO_FATURAMENTO" = 5, "ID_ARQUIVO_FATURAMENTO" = 1,
  "LAYOUT_ETQ_CLIENTE_EXPEDICAO" = 1, "FORMA_ANALISE_CREDITO" = 2, "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL" = 1,
  "ID_LAYOUT_ARQUIVO_EXP_REC" = 1, "HORARIO_RECEBIMENTO" = '06:00 ÀS 10:00', "UTILIZA_DIAS_FIXOS_VENCIMENTO" = 1,
  "TIPO_DIAS_PERMITIDOS" = 'S', "DIAS_SEMANA_PERMITIDOS" = '2,5', "CODIGO_MODALIDADE_FRETE" = 1
  WHERE "CODIGO_CLIENTE" = 1;
)sql");
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"APROVACAO_LIMITE_CREDITO\" = 1");  // the credit page shows
  // The credit panel of the personal data, with the limit in force.
  Sql("INSERT INTO \"KORVA_VEN.PARAMETROS\" (\"CODIGO_EMPRESA\", \"ATIVAR_CONTROLE_ANALI_CREDITO\") VALUES (1, 1)");
  Sql("UPDATE \"KORVA_FIN.CLIENTE\" SET \"LIMITE_CREDITO\" = 150000 WHERE \"CODIGO_CLIENTE\" = 1");
  Master(1);
  auto* cliente = NewForm<TF_Entidade2_Cliente>(LibraryApplication(), form);
  InWindow(cliente, [&](QWidget* window) {
    for (int i = 0; i < cliente->PageControl1->PageCount(); ++i) {
      TTabSheet* pagina = cliente->PageControl1->Pages(i);
      // Pages that are disabled or hidden for this customer cannot be reached by a user, so they
      // are not measured. The rows and switches set up above decide what there is to see.
      if (!pagina->Enabled() || !pagina->TabVisible()) continue;
      SCOPED_TRACE(pagina->Caption());
      cliente->PageControl1->UserSelectPage(pagina);
      QTest::qWait(100);  // the window follows the page on its next sync
      Shot(*cliente, window, "_" + pagina->Name());
      FitsWithCaptionsWhole(*cliente, window);
      // The preferences page has a page control of its own, and only its current page is visible
      // to the check. The inner loop selects the others while this outer page stays active.
      if (pagina != cliente->tsPreferencias) continue;
      // Its nested pages, each in turn.
      for (int j = 0; j < cliente->PgCtrl_Preferencias->PageCount(); ++j) {
        TTabSheet* interna = cliente->PgCtrl_Preferencias->Pages(j);
        if (!interna->Enabled()) continue;
        SCOPED_TRACE(interna->Caption());
        cliente->PgCtrl_Preferencias->UserSelectPage(interna);
        QTest::qWait(100);
        Shot(*cliente, window, "_" + interna->Name());
        FitsWithCaptionsWhole(*cliente, window);
      }
    }
  });
}

// The supplier form, page by page, in an agricultural company (every page shows).
TEST_F(RegistryWindowsTest, SupplierPagesFitWithTheirCaptionsWhole) {
  Sql("UPDATE \"KORVA_FIS.EMPRESA\" SET \"RAMO_ATIVIDADE\" = 'AGRI'");
  Master(1);
  auto* fornecedor = NewForm<TF_Entidade2_Fornecedor>(LibraryApplication(), form);
  InWindow(fornecedor, [&](QWidget* window) {
    for (int i = 0; i < fornecedor->PageControl1->PageCount(); ++i) {
      TTabSheet* pagina = fornecedor->PageControl1->Pages(i);
      if (!pagina->TabVisible()) continue;
      SCOPED_TRACE(pagina->Caption());
      fornecedor->PageControl1->UserSelectPage(pagina);
      QTest::qWait(100);
      Shot(*fornecedor, window, "_" + pagina->Name());
      FitsWithCaptionsWhole(*fornecedor, window);
    }
  });
}

// The supplier's dialogs, over rows of the supplier 1 (party 2): an
// occurrence, a bank account, a family/group link, a material, a category
// rule and a warehouse.
TEST_F(RegistryWindowsTest, SupplierDialogsFitWithTheirCaptionsWhole) {
  // The rows build on each other: family 3, its group 1, material 301 in that group, then the
  // links of supplier 1 to them. The calls that prepare the dialogs below use these same keys.
  Sql(R"sql(
INSERT INTO "KORVA_MAT.FAMILIA" ("CODIGO_FAMILIA", "DESCRICAO") VALUES (3, 'Embalagens');
INSERT INTO "KORVA_MAT.GRUPO" ("CODIGO_FAMILIA", "CODIGO_GRUPO", "DESCRICAO", "ATIVO") VALUES (3, 1, 'Caixas de papelão', 1);
INSERT INTO "KORVA_MAT.UNIDADE_MEDIDA" ("CODIGO_UNIDADE_MEDIDA", "DESCRICAO") VALUES ('UN', 'Unidade');
INSERT INTO "KORVA_MAT.MATERIAL" ("CODIGO_MATERIAL", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "CODIGO_FAMILIA", "CODIGO_GRUPO")
  VALUES (301, 'Caixa de papelão 20 kg', 'UN', 3, 1);
INSERT INTO "KORVA_MAT.GRUPO_FORNECEDOR" ("CODIGO_FORNECEDOR", "CODIGO_FAMILIA", "CODIGO_GRUPO") VALUES (1, 3, 1);
INSERT INTO "KORVA_MAT.MATERIAL_FORNECEDOR" ("SEQUENCIAL_MATERIAL_FORNECEDOR", "CODIGO_FORNECEDOR", "CODIGO_MATERIAL",
  "CODIGO_UNIDADE_MEDIDA", "CODIGO_MATERIAL_FORNECEDOR", "DESCRICAO", "CATEGORIA", "SUBCATEGORIA", "GRUPO", "SUBGRUPO")
  VALUES (1, 1, 301, 'UN', 'PG-CX20', 'Caixa ondulada parede dupla 20 kg', 'Embalagem secundária', 'Caixas',
          'Papelão ondulado', 'Parede dupla');
INSERT INTO "KORVA_MAT.CATEGORIA_NOTA_ENTRADA" ("SEQUENCIAL_CATEGORIA_ENTRADA", "DESCRICAO", "ATIVA")
  VALUES (2, 'Compra de embalagens', 1);
INSERT INTO "KORVA_FIS.CONTA_CONTABIL" ("CODIGO_CONTA_CONTABIL", "CONTA", "DESCRICAO", "CLASSIFICACAO", "ATIVA",
  "CODIGO_EMPRESA") VALUES (961, '2111', 'Fornecedores nacionais', '2.1.1.01', 1, 1);
INSERT INTO "KORVA_FIS.HISTORICO" ("ID_HISTORICO", "CODIGO_HISTORICO", "DESCRICAO")
  VALUES (1, 40, 'Compra de mercadorias conforme nota');
INSERT INTO "KORVA_MAT.CONTA_CATEGORIA" ("SEQUENCIAL_CONTA_CATEGORIA", "SEQUENCIAL_CATEGORIA_ENTRADA",
  "CODIGO_FORNECEDOR", "CODIGO_EMPRESA", "CODIGO_CONTA_CONTABIL", "ID_HISTORICO") VALUES (1, 2, 1, NULL, 961, 1);
INSERT INTO "KORVA_MAT.OCORRENCIA_FORNECEDOR" ("ID_OCORRENCIA_FORNECEDOR", "CODIGO_FORNECEDOR", "USUARIO",
  "HISTORICO") VALUES (1, 1, 'SYSTEM', 'Atraso de cinco dias na entrega.');
INSERT INTO "KORVA_MAT.ARMAZEM" ("ID_ARMAZEM", "CODIGO_FORNECEDOR", "NOME", "ENDERECO", "BAIRRO", "CEP", "CIDADE",
  "ESTADO", "FONE", "OBSERVACAO", "CAPACIDADE_ARMAZENAMENTO", "UNIDADE_MEDIDA") VALUES (1, 1, 'SILO SEDE',
  'Avenida T-9', 'Jardim América', '74255-220', 'Goiânia', 'GO', '(62) 3281-7700', 'Dois silos metálicos.', 12000.5, 'UN');
)sql");
  Master(2);
  auto* fornecedor = NewForm<TF_Entidade2_Fornecedor>(LibraryApplication(), form);
  auto* grupo = NewForm<TF_Entidade2_Fornecedor_Grupo>(fornecedor, fornecedor);
  // Supplier 1, family 3, group 1: the GRUPO_FORNECEDOR row inserted above.
  grupo->PreparaDetalhe(1, 3, 1, false);
  auto* material = NewForm<TF_Entidade2_Fornecedor_Material>(fornecedor, fornecedor);
  fornecedor->modifica = true;
  // The same supplier, family and group, followed by material 301, which is the
  // MATERIAL_FORNECEDOR row.
  material->PreparaDetalhe(1, 3, 1, 301, false);
  auto* categoria = NewForm<TF_Entidade2_Fornecedor_Conta_Categoria>(fornecedor, fornecedor);
  categoria->PreparaDetalhe(1, 1, false);
  // Puts the warehouse row in edit state before its dialog is built over dsArmazem; the matching
  // Cancel follows once all dialogs are closed.
  fornecedor->qryArmazem->Edit();
  TForm* dialogos[] = {NewForm<TF_Entidade2_Fornecedor_Ocorrencia>(fornecedor, fornecedor->dsOcorrencia),
                       NewForm<TF_Entidade2_Fornecedor_ContasBancarias>(fornecedor, fornecedor->DsContaCorrenteEntidade),
                       grupo,
                       NewForm<TF_Entidade2_Fornecedor_Grupo_Adiciona>(fornecedor, fornecedor),
                       material,
                       categoria,
                       NewForm<TF_Entidade2_FornecedorArmazemDetalhe>(fornecedor, fornecedor->dsArmazem)};
  // All the dialogs exist before the first is shown, and InWindow frees them one by one. The
  // supplier form they work on has to stay alive until this loop ends.
  for (TForm* dialogo : dialogos) InWindow(dialogo, [&](QWidget* window) { FitsWithCaptionsWhole(*dialogo, window); });
  fornecedor->qryArmazem->Cancel();
  fornecedor->Free();
}

// The rural property form, a new property, page by page.
TEST_F(RegistryWindowsTest, RuralPropertyPagesFitWithTheirCaptionsWhole) {
  Master(1);
  auto* cliente = NewForm<TF_Entidade2_Cliente>(LibraryApplication(), form);
  TClientePropriedades& propriedades = *cliente->abas->propriedades;
  // The parameter must have its value before Open, as the query is run with it; 1 is the party
  // opened by Master. Append then needs the open dataset to add the new property.
  propriedades.Q_Propriedade->ParamByName("ID_ENTIDADE")->SetValue(Variant(1.0));
  propriedades.Q_Propriedade->Open();
  propriedades.Q_Propriedade->Append();
  TF_PropriedadeRuralDetalhe* f = propriedades.F_PropriedadeRuralDetalhe;
  InWindow(f, [&](QWidget* window) {
    for (int i = 0; i < f->PageControl1->PageCount(); ++i) {
      TTabSheet* pagina = f->PageControl1->Pages(i);
      if (!pagina->TabVisible()) continue;
      SCOPED_TRACE(pagina->Caption());
      f->PageControl1->UserSelectPage(pagina);
      QTest::qWait(100);
      Shot(*f, window, "_" + pagina->Name());
      FitsWithCaptionsWhole(*f, window);
    }
  });
  // The property form works on datasets held by the customer form, so the customer form goes only
  // after InWindow has finished.
  cliente->Free();
}

// The third-party form of a party that is no third party yet, page by page.
TEST_F(RegistryWindowsTest, ThirdPartyPagesFitWithTheirCaptionsWhole) {
  Master(1);
  auto* terceiro = NewForm<TF_Entidade2_Terceiro>(LibraryApplication(), form);
  InWindow(terceiro, [&](QWidget* window) {
    // Every page is selected, with no test for visibility, unlike in the supplier and customer
    // tests.
    for (int i = 0; i < terceiro->PageControl1->PageCount(); ++i) {
      TTabSheet* pagina = terceiro->PageControl1->Pages(i);
      SCOPED_TRACE(pagina->Caption());
      terceiro->PageControl1->UserSelectPage(pagina);
      QTest::qWait(100);
      Shot(*terceiro, window, "_" + pagina->Name());
      FitsWithCaptionsWhole(*terceiro, window);
    }
  });
}

// The employee form of a party that is no employee yet, page by page, the
// payroll and permission pages included (a profile administrator's view).
TEST_F(RegistryWindowsTest, EmployeePagesFitWithTheirCaptionsWhole) {
  // The switch, the role and its grant are all set up before the master and the employee form are
  // created, so both start with them in force.
  Sql("UPDATE \"KORVA.CONFIG_KORVA\" SET \"UTILIZA_FOLHA_PAGAMENTO\" = 1");
  const std::string usuario = Text("select user from dual");
  dbside::CreateRole(*host, "KORVA_ADMIN");
  // The connected user may already exist in the database's user table, so it is created only when
  // the count is 0. Both the role and the user must exist before the grant below.
  if (Text("select count(*) from sys.user$ where name = '" + usuario + "'") == "0")
    dbside::CreateUser(*host, usuario, "Senha2026x");
  dbside::GrantRole(*host, usuario, "KORVA_ADMIN");
  Master(1);
  auto* funcionario = NewForm<TF_Entidade2_Funcionario>(LibraryApplication(), form);
  InWindow(funcionario, [&](QWidget* window) {
    // Walks one page control. The prefix goes into the image names and keeps the pages of the
    // three controls apart, as in "_folha_" for the payroll pages.
    auto percorre = [&](TPageControl* paginas, const std::string& prefixo) {
      for (int i = 0; i < paginas->PageCount(); ++i) {
        TTabSheet* pagina = paginas->Pages(i);
        if (!pagina->TabVisible()) continue;
        SCOPED_TRACE(pagina->Caption());
        paginas->UserSelectPage(pagina);
        QTest::qWait(100);
        Shot(*funcionario, window, prefixo + pagina->Name());
        FitsWithCaptionsWhole(*funcionario, window);
      }
    };
    percorre(funcionario->PageControl1, "_");
    // The walk above ends on the last visible outer page. The payroll page has to be selected
    // again, because the inner pages count as hidden, and would go unmeasured, while their outer
    // page is not current. The permission pages need the same step.
    funcionario->PageControl1->UserSelectPage(funcionario->tbsFolhaPagamento);
    percorre(funcionario->PageControl3, "_folha_");
    funcionario->PageControl1->UserSelectPage(funcionario->tbsPermissoes);
    percorre(funcionario->PageControl2, "_permissoes_");
  });
}

}  // namespace
