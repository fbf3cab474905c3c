// The entity master: its data sets and controls, the preparation of a party,
// the kinds area (check boxes, radio buttons, detail and removal), the
// transaction and its commit step, the tool bar, show and close.
// The transaction is the host's: the master starts it when none is open and
// commits it at the points the form states; a kind form's writes stand under
// a savepoint and are undone when that form raised or left its save failed.
#include "registry/entities/entidade2_detalhe.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/global_form5.h"
#include "core/library/library_globals.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"
#include "registry/entities/consulta.h"
#include "registry/entities/entidade2_tipo_minimo.h"
#include "registry/entities/cep_cadastro.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/historico_entidade.h"
#include "registry/entities/kind_forms.h"

TF_Entidade2_Detalhe* F_Entidade2_Detalhe = nullptr;

namespace {

// The party columns the master reads and writes. SENHA_EMAIL_REMETENTE, a
// mailbox password kept by other parts of the ERP, is left out on purpose:
// it is neither read nor written here, so it stays as it is.
const char* const kColunas[] = {
    "ID_ENTIDADE", "CODIGO_ENTIDADE", "ID_SETUP_TIPO_CADASTRO", "NOME", "FANTASIA",
    "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO", "INSCRICAO_MUNICIPAL", "NUMERO_RG",
    "DOCUMENTO_TEMPORARIO", "CEP", "ENDERECO", "NUMERO", "COMPLEMENTO_ENDERECO", "BAIRRO",
    "CIDADE", "UF", "ID_PAIS", "CAIXA_POSTAL", "E_MAIL", "FONE", "FAX", "CELULAR", "CONTATO",
    "OBSERVACAO", "CODIGO_ANTIGO", "DATA_NASCIMENTO", "CODIGO_CNAE", "SIMPLES_NACIONAL",
    "NAO_CONTRIBUINTE_ICMS", "PARTE_RELACIONADA", "REGIME_ESPECIAL", "ATIVA", "APROVACAO",
    "DATA_CADASTRO", "USUARIO", "DATA_VALIDADE", "IERG", "COMISSAO"};

}  // namespace

TF_Entidade2_Detalhe::TF_Entidade2_Detalhe(TComponent* owner) : TF_DetailGrid2(owner) {
  SetName("F_Entidade2_Detalhe");
  SetCaption("Entidade Detalhe");
  B_Novo->SetHint("Abre uma nona entidade");
  B_Grava->SetHint("Grava os dados da entidade atual");
  B_Sair->SetHint("Fecha o formulário de detalhe");
  B_Historico = NewToolButton(this, ToolBar1, "B_Historico", "&Histórico", "Histórico de alterações");
  B_Bloquear = NewToolButton(this, ToolBar1, "B_Bloquear", "&Inativar", "Ativar/Inativar Entidade");

  std::string colunas;
  for (const char* c : kColunas) colunas += std::string(colunas.empty() ? "" : ", ") + "E." + c;
  const TDeclaredDataSet entidade = DeclareDataSet(
      this, {.query_name = "qryEntidade",
             .update_name = "usqlEntidade",
             .source_name = "dsEntidade",
             .select = "SELECT /*PRG#4370*/ " + colunas + ",\n"
                       "       E.CODIGO_ENTIDADE || ' - ' || E.NOME DESCRICAO_ENTIDADE,\n"
                       "       E.USUARIO || ' - ' || TO_CHAR(E.DATA_CADASTRO, 'DD/MM/YYYY') CADASTRO,\n"
                       "       P.DESCRICAO DESCRICAO_PAIS, P.CODIGO_PAIS CODIGO_PAIS,\n"
                       "       (SELECT MAX(F.CODIGO_FUNCIONARIO) FROM KORVA_RH.FUNCIONARIO F\n"
                       "         WHERE F.ID_ENTIDADE = E.ID_ENTIDADE) CODIGO_FUNCIONARIO\n"
                       "  FROM KORVA_VEN.ENTIDADE E, KORVA_FIS.PAIS P\n"
                       " WHERE P.ID_PAIS(+) = E.ID_PAIS AND E.ID_ENTIDADE = :ID_ENTIDADE",
             .write = TableWriteStatements("KORVA_VEN.ENTIDADE", kColunas, "ID_ENTIDADE", "/*PRG#4370*/"),
             .key_sequence = "KORVA_VEN.SQ_ENTIDADE",
             .key = "ID_ENTIDADE",
             .after_insert = DataSetHandler(this, &TF_Entidade2_Detalhe::qryEntidadeAfterInsert),
             .before_post = DataSetHandler(this, &TF_Entidade2_Detalhe::qryEntidadeBeforePost)});
  qryEntidade = entidade.query;
  usqlEntidade = entidade.update;
  dsEntidade = entidade.source;

  CriaDadosDeTipos();
  Q_ConfigKorva = NovaQuery(this, "Q_ConfigKorva", "SELECT /*PRG#4370*/ * FROM KORVA.CONFIG_KORVA");
  // One row with the id of each fixed kind code; when a code is missing only
  // the second part's row comes, with the third-party id alone.
  Q_Parametro_Setup = NovaQuery(
      this, "Q_Parametro_Setup",
      "SELECT /*PRG#4370*/ T1.ID_TIPO_ENTIDADE \"Cliente\", T2.ID_TIPO_ENTIDADE \"Representante\", "
      "T3.ID_TIPO_ENTIDADE \"Fornecedor\", T4.ID_TIPO_ENTIDADE \"Assessor\", "
      "T5.ID_TIPO_ENTIDADE \"Transportadora\", T6.ID_TIPO_ENTIDADE \"Pecuarista\", "
      "T7.ID_TIPO_ENTIDADE \"Funcionario\", T8.ID_TIPO_ENTIDADE \"Cooperado\", "
      "T9.ID_TIPO_ENTIDADE \"Terceiro\" "
      "FROM KORVA_VEN.TIPO_ENTIDADE T1, KORVA_VEN.TIPO_ENTIDADE T2, KORVA_VEN.TIPO_ENTIDADE T3, "
      "KORVA_VEN.TIPO_ENTIDADE T4, KORVA_VEN.TIPO_ENTIDADE T5, KORVA_VEN.TIPO_ENTIDADE T6, "
      "KORVA_VEN.TIPO_ENTIDADE T7, KORVA_VEN.TIPO_ENTIDADE T8, KORVA_VEN.TIPO_ENTIDADE T9 "
      "WHERE T1.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_CLIENTE "
      "AND T2.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_REPRESENTANTE "
      "AND T3.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_FORNECEDOR "
      "AND T4.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ASSESSOR "
      "AND T5.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_TRANSPORTADORA "
      "AND T6.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_PECUARISTA "
      "AND T7.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_FUNCIONARIO "
      "AND T8.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_COOPERADO "
      "AND T9.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_TERCEIRO "
      "UNION ALL "
      "SELECT /*Query aberta da tela de Cadastro de Veiculo de Terceiro*/ 0, 0, 0, 0, 0, 0, 0, 0, "
      "T.ID_TIPO_ENTIDADE FROM KORVA_VEN.TIPO_ENTIDADE T "
      "WHERE T.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_TERCEIRO");
  qrySetupEntidade = NovaQuery(
      this, "qrySetupEntidade",
      "SELECT /*PRG#4370*/ TE.ID_TIPO_ENTIDADE, ISE.PERMISSAO_CADASTRO, ISE.PERMISSAO_APROVACAO, "
      "ISE.PERMISSAO_FULL FROM KORVA_VEN.TIPO_ENTIDADE TE, KORVA_VEN.ITEM_SETUP_ENTIDADE ISE "
      "WHERE TE.ID_TIPO_ENTIDADE = ISE.ID_TIPO_ENTIDADE AND ISE.ID_SETUP_ENTIDADE IN "
      "(SELECT S.ID_SETUP_ENTIDADE FROM KORVA_VEN.SETUP_ENTIDADE S WHERE UPPER(S.USERNAME) = USER)");
  qryLocalizaEnderecoClientes = NovaQuery(
      this, "qryLocalizaEnderecoClientes",
      "SELECT /*PRG#4370*/ CODIGO_CLIENTE, RAZAO_SOCIAL, CGC CNPJ, CEP, ENDERECO, NUMERO, BAIRRO, "
      "DATA_CADASTRO FROM KORVA_FIN.CLIENTE WHERE CEP = :CEP AND ENDERECO = :ENDERECO "
      "AND NUMERO = :NUMERO AND ID_ENTIDADE <> :ID_ENTIDADE ORDER BY DATA_CADASTRO DESC");
  dsLocalizaEnderecoClientes = new TDataSource(this);
  dsLocalizaEnderecoClientes->SetName("dsLocalizaEnderecoClientes");
  dsLocalizaEnderecoClientes->SetDataSet(qryLocalizaEnderecoClientes);
  Q_Proprietario = NovaQuery(
      this, "Q_Proprietario",
      "SELECT /*PRG#4370*/ F.NOME_MAE, F.NUMERO_PIS, E.DATA_NASCIMENTO, E.FONE "
      "FROM KORVA_VEN.ENTIDADE E, KORVA_FRO.PROPRIETARIO P, KORVA_RH.FUNCIONARIO F "
      "WHERE P.CNPJ_CPF = E.CPF_CNPJ AND E.ID_ENTIDADE = F.ID_ENTIDADE AND E.TIPO_ENTIDADE = 'F' "
      "AND E.CPF_CNPJ = :CPF_CNPJ");

  const TDeclaredDataSet telefones = DeclareDataSet(
      this,
      {.query_name = "Q_Telefones",
       .update_name = "Upd_Telefones",
       .source_name = "DTS_Telefones",
       .select = "SELECT /*PRG# 4370*/ T.*, DECODE(T.TIPO_TELEFONE, 'PR', 'Principal', 'CO', 'Comercial', "
                 "'RS', 'Residencial', 'CE', 'Celular', 'OU', 'Outros', 'RC', 'Recado', 'FX', 'Fax') "
                 "DESCRICAO_TIPO FROM KORVA_VEN.TELEFONE_ENTIDADE T WHERE T.ID_ENTIDADE = :ID_ENTIDADE "
                 "ORDER BY T.ID_TELEFONE_ENTIDADE",
       .write = {.insert = "INSERT INTO KORVA_VEN.TELEFONE_ENTIDADE (ID_TELEFONE_ENTIDADE, ID_ENTIDADE, "
                           "TIPO_TELEFONE, DDI, DDD, NUMERO_TELEFONE) VALUES (:ID_TELEFONE_ENTIDADE, :ID_ENTIDADE, "
                           ":TIPO_TELEFONE, :DDI, :DDD, :NUMERO_TELEFONE)",
                 .modify = "UPDATE KORVA_VEN.TELEFONE_ENTIDADE SET TIPO_TELEFONE = :TIPO_TELEFONE, DDI = :DDI, "
                           "DDD = :DDD, NUMERO_TELEFONE = :NUMERO_TELEFONE "
                           "WHERE ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE",
                 .remove = "DELETE FROM KORVA_VEN.TELEFONE_ENTIDADE "
                           "WHERE ID_TELEFONE_ENTIDADE = :OLD_ID_TELEFONE_ENTIDADE"},
       .key_sequence = "KORVA_VEN.SQ_TELEFONE_ENTIDADE",
       .key = "ID_TELEFONE_ENTIDADE",
       .parent = qryEntidade,
       .parent_key = "ID_ENTIDADE",
       .before_post = DataSetHandler(this, &TF_Entidade2_Detalhe::Q_TelefonesBeforePost),
       .write_each_change = true});
  Q_Telefones = telefones.query;
  Upd_Telefones = telefones.update;
  DTS_Telefones = telefones.source;

  const TDeclaredDataSet emails = DeclareDataSet(
      this, {.query_name = "Q_Email",
             .update_name = "Upd_Email",
             .source_name = "Ds_emails",
             .select = "SELECT /*PRG#4370*/ * FROM KORVA_VEN.ENTIDADE_EMAIL WHERE ID_ENTIDADE = :ID_ENTIDADE "
                       "ORDER BY ID_ENTIDADE_EMAIL",
             .write = {.insert = "INSERT INTO KORVA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, "
                                 "EMAIL) VALUES (:ID_ENTIDADE_EMAIL, :ID_ENTIDADE, :TIPO_MAIL, :EMAIL)",
                       .modify = "UPDATE KORVA_VEN.ENTIDADE_EMAIL SET ID_ENTIDADE_EMAIL = :ID_ENTIDADE_EMAIL, "
                                 "ID_ENTIDADE = :ID_ENTIDADE, TIPO_MAIL = :TIPO_MAIL, EMAIL = :EMAIL "
                                 "WHERE ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL",
                       .remove = "DELETE FROM KORVA_VEN.ENTIDADE_EMAIL "
                                 "WHERE ID_ENTIDADE_EMAIL = :OLD_ID_ENTIDADE_EMAIL"},
             .key_sequence = "KORVA_VEN.SQ_ENTIDADE_EMAIL",
             .key = "ID_ENTIDADE_EMAIL",
             .parent = qryEntidade,
             .parent_key = "ID_ENTIDADE",
             .after_insert = DataSetHandler(this, &TF_Entidade2_Detalhe::Q_EmailAfterInsert),
             .before_post = DataSetHandler(this, &TF_Entidade2_Detalhe::Q_EmailBeforePost),
             .write_each_change = true});
  Q_Email = emails.query;
  Upd_Email = emails.update;
  Ds_emails = emails.source;
  Q_TipoEmail = NovaQuery(this, "Q_TipoEmail", "SELECT V.CODIGO, V.DESCRICAO FROM KORVA_VEN.V_TIPO_EMAIL V");

  CriaControles();
  LigaEventosProprios();
}

TF_Entidade2_Detalhe::~TF_Entidade2_Detalhe() {
  BeforeDestruction();
  if (F_Entidade2_Detalhe == this) F_Entidade2_Detalhe = nullptr;
  if (F_CEP == cep_.get()) F_CEP = nullptr;
  if (F_SEFAZ == sefaz_.get()) F_SEFAZ = nullptr;
}

void TF_Entidade2_Detalhe::CriaDadosDeTipos() {
  for (int i = 0; i < kTiposEntidade; ++i) {
    const TTipoEntidadeInfo& t = TipoEntidade(i);
    qryTipos[i] = NovaQuery(this, std::string("qry") + t.nome, t.consulta);
  }
}

namespace {

// The tab "Dados" in rows: a label at the left of each edit, rows 23 points
// apart, the telephone block at the height the legal-form layout moves it to.
constexpr int kRotulo = 8;      // left of the labels
constexpr int kCampo = 125;     // left of the edits
constexpr int kAlturaCampo = 21;
constexpr int Linha(int n) { return 13 + 23 * n; }

TLabel* Rotulo(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& caption,
               int left, int top, int width = 115) {
  auto* l = NovoControle<TLabel>(owner, parent, name, caption);
  l->SetBounds(left, top + 3, width, 15);
  return l;
}

template <class T>
T* Campo(T* c, int left, int top, int width) {
  c->SetBounds(left, top, width, kAlturaCampo);
  return c;
}

TSpeedButton* BotaoPesquisa(TComponent* owner, TWinControl* parent, const std::string& name, int left,
                            int top) {
  auto* b = NovoControle<TSpeedButton>(owner, parent, name, "...");
  b->SetBounds(left, top, 22, kAlturaCampo);
  return b;
}

}  // namespace

void TF_Entidade2_Detalhe::CriaControles() {
  SetHeight(545);  // the width is set at show
  PnlEntidadeBloqueada = NovoControle<TPanel>(this, this, "PnlEntidadeBloqueada", "ENTIDADE INATIVADA");
  PnlEntidadeBloqueada->SetColor(clRed);
  PnlEntidadeBloqueada->Font().SetColor(clWhite);
  PnlEntidadeBloqueada->Font().SetStyle(fsBold);
  PnlEntidadeBloqueada->SetAlign(alTop);
  PnlEntidadeBloqueada->SetHeight(25);
  PnlEntidadeBloqueada->SetVisible(false);
  PageControl1 = NovoControle<TPageControl>(this, this, "PageControl1");
  PageControl1->SetAlign(alClient);
  TabSheet1 = NovoControle<TTabSheet>(this, nullptr, "TabSheet1", "Dados");
  TabSheet1->SetPageControl(PageControl1);
  TabSheet2 = NovoControle<TTabSheet>(this, nullptr, "TabSheet2", "E&mail");
  TabSheet2->SetPageControl(PageControl1);
  TabSheet3 = NovoControle<TTabSheet>(this, nullptr, "TabSheet3", "&Telefones");
  TabSheet3->SetPageControl(PageControl1);

  // Right column: the kinds, the legal form and the additional data.
  gbTiposEntidade = NovoControle<TGroupBox>(this, TabSheet1, "gbTiposEntidade", "Tipos da Entidade");
  gbTiposEntidade->SetBounds(448, 4, 266, 196);
  for (int i = 0; i < kTiposEntidade; ++i) {
    const TTipoEntidadeInfo& t = TipoEntidade(i);
    // The check box shows whether the party has the kind; the radio button
    // beside it, with the kind's name, chooses the kind to act on.
    cbTipos[i] = NovoControle<TCheckBox>(this, gbTiposEntidade, t.check_box);
    cbTipos[i]->SetEnabled(false);
    cbTipos[i]->SetBounds(10, 4 + 19 * i, 18, 17);
    rbTipos[i] = NovoControle<TRadioButton>(this, gbTiposEntidade, t.radio, t.legenda);
    rbTipos[i]->SetBounds(32, 4 + 19 * i, 140, 17);
  }
  bbEditTipoEntidade = NovoControle<TButton>(this, gbTiposEntidade, "bbEditTipoEntidade", "&Detalhe");
  bbEditTipoEntidade->SetBounds(176, 4, 80, 25);
  bbEditTipoEntidade->SetEnabled(false);
  bbDelTipoEntidade = NovoControle<TButton>(this, gbTiposEntidade, "bbDelTipoEntidade", "&Excluir");
  bbDelTipoEntidade->SetBounds(176, 34, 80, 25);
  bbDelTipoEntidade->SetEnabled(false);

  dbrgFormaJuridica = NovoControle<TDBRadioGroup>(this, TabSheet1, "dbrgFormaJuridica");
  dbrgFormaJuridica->SetBounds(448, 206, 266, 60);
  dbrgFormaJuridica->SetColumns(2);
  for (const char* item : {"Pessoa Jurídica", "Pessoa Física", "Exterior"})
    dbrgFormaJuridica->Items().Add(item);
  for (const char* v : {"J", "F", "E"}) dbrgFormaJuridica->Values().Add(v);
  dbrgFormaJuridica->SetDataSource(dsEntidade);
  dbrgFormaJuridica->SetDataField("TIPO_ENTIDADE");

  GrbDadosAdicionais = NovoControle<TGroupBox>(this, TabSheet1, "GrbDadosAdicionais", "Dados Adicionais");
  GrbDadosAdicionais->SetBounds(448, 275, 266, 123);
  // Stacked from the top: the legal person's or the natural person's panel,
  // then the tax marks and the special regime (hidden panels take no room).
  auto painel = [this](const std::string& name, int altura, const std::string& caption = {}) {
    auto* p = NovoControle<TPanel>(this, GrbDadosAdicionais, name, caption);
    p->SetAlign(alTop);
    p->SetHeight(altura);
    p->SetBevelOuter(bvNone);
    return p;
  };
  auto marca = [this](TWinControl* parent, const std::string& name, const std::string& caption,
                      const std::string& campo, int top) {
    auto* c = NovoControleDados<TDBCheckBox>(this, parent, name, dsEntidade, campo);
    c->SetCaption(caption);
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    c->SetBounds(8, top, 240, 17);
    return c;
  };
  PnlDadosAddJ = painel("PnlDadosAddJ", 44);
  marca(PnlDadosAddJ, "dbcSimplesNacional", "Optante Simples Nacional", "SIMPLES_NACIONAL", 2);
  SpeedButton1 = NovoControle<TSpeedButton>(this, PnlDadosAddJ, "SpeedButton1", "Consultar SEFAZ");
  SpeedButton1->SetHint("Obter dados na SEFAZ e atualizar");
  SpeedButton1->SetShowHint(true);
  SpeedButton1->SetBounds(8, 21, 130, 22);
  PnlDadosAddF = painel("PnlDadosAddF", 22);
  Rotulo(this, PnlDadosAddF, "Label5", "Data Nascimento", 8, 0, 112);
  DBDateEdit1 = Campo(NovoControleDados<TDBEdit>(this, PnlDadosAddF, "DBDateEdit1", dsEntidade, "DATA_NASCIMENTO"),
                      122, 0, 100);
  pnlDados = painel("pnlDados", 38);
  marca(pnlDados, "dbcNaoContribuinteICMS", "Não contribuinte de ICMS", "NAO_CONTRIBUINTE_ICMS", 1);
  marca(pnlDados, "dbcParteRelacionada", "Parte Relacionada", "PARTE_RELACIONADA", 19);
  pnlRegimeEspecial = painel("pnlRegimeEspecial", 20);
  marca(pnlRegimeEspecial, "dbcRegimeEspecial", "Regime Especial", "REGIME_ESPECIAL", 1);

  // Left column.
  TWinControl* dados = TabSheet1;
  Rotulo(this, dados, "Label1", "Entidade", kRotulo, Linha(0));
  dbeEntidade = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeEntidade", dsEntidade, "CODIGO_ENTIDADE"),
                      kCampo, Linha(0), 70);
  // Wide enough for "NºDocumento" of a party abroad.
  Label13 = Rotulo(this, dados, "Label13", "CNPJ", 200, Linha(0), 92);
  dbeCPF_CNPJ = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeCPF_CNPJ", dsEntidade, "CPF_CNPJ"), 294,
                      Linha(0), 128);
  sbPesquisaCPF_CNPJ = BotaoPesquisa(this, dados, "sbPesquisaCPF_CNPJ", 424, Linha(0));
  sbPesquisaCPF_CNPJ->SetHint("Pesquisa CPF/CNPJ existente");
  sbPesquisaCPF_CNPJ->SetShowHint(true);
  sbPesquisaCPF_CNPJ->SetVisible(false);

  Label14 = Rotulo(this, dados, "Label14", "Inscrição Estadual", kRotulo, Linha(1));
  dbeRG_IE = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeRG_IE", dsEntidade, "RG_INSCRICAO"), kCampo,
                   Linha(1), 120);
  Rotulo(this, dados, "Label15", "Inscr. Municipal", 252, Linha(1), 95);
  DBIE_MUNI = Campo(NovoControleDados<TDBEdit>(this, dados, "DBIE_MUNI", dsEntidade, "INSCRICAO_MUNICIPAL"), 350,
                    Linha(1), 90);

  Panel4 = NovoControle<TPanel>(this, dados, "Panel4");
  Panel4->SetBevelOuter(bvNone);
  Panel4->SetBounds(kRotulo, Linha(2), 240, kAlturaCampo);
  Rotulo(this, Panel4, "Label16", "RG", 0, 0);
  DBERG = Campo(NovoControleDados<TDBEdit>(this, Panel4, "DBERG", dsEntidade, "NUMERO_RG"), kCampo - kRotulo, 0,
                120);
  CB_DocumentoTemporario = NovoControle<TDBCheckBox>(this, dados, "CB_DocumentoTemporario", "Doc. Temporário");
  CB_DocumentoTemporario->SetValueChecked("1");
  CB_DocumentoTemporario->SetValueUnchecked("0");
  CB_DocumentoTemporario->SetDataSource(dsEntidade);
  CB_DocumentoTemporario->SetDataField("DOCUMENTO_TEMPORARIO");
  CB_DocumentoTemporario->SetBounds(282, Linha(2) + 2, 150, 17);

  Label2 = Rotulo(this, dados, "Label2", "Razão Social", kRotulo, Linha(3));
  dbeRazaoSocial = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeRazaoSocial", dsEntidade, "NOME"), kCampo,
                         Linha(3), 315);
  Rotulo(this, dados, "Label3", "Nome de Fantasia", kRotulo, Linha(4));
  dbeNomeFantasia = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeNomeFantasia", dsEntidade, "FANTASIA"),
                          kCampo, Linha(4), 315);

  Rotulo(this, dados, "Label4", "CEP", kRotulo, Linha(5));
  dbeCEP = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeCEP", dsEntidade, "CEP"), kCampo, Linha(5), 80);
  sbPesquisaCEP = BotaoPesquisa(this, dados, "sbPesquisaCEP", 208, Linha(5));
  sbPesquisaCEP->SetHint("Pesquisa CEP (F3)");
  sbPesquisaCEP->SetShowHint(true);
  sbCadastroCep = NovoControle<TSpeedButton>(this, dados, "sbCadastroCep", "Cadastrar Cep");
  sbCadastroCep->SetHint("Cadastrar Cep");
  sbCadastroCep->SetShowHint(true);
  sbCadastroCep->SetBounds(233, Linha(5), 100, kAlturaCampo);
  Rotulo(this, dados, "Label6", "Endereço", kRotulo, Linha(6));
  dbeEndereco = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeEndereco", dsEntidade, "ENDERECO"), kCampo,
                      Linha(6), 205);
  Rotulo(this, dados, "Label7", "Número", 336, Linha(6), 52);
  DBENUMERO = Campo(NovoControleDados<TDBEdit>(this, dados, "DBENUMERO", dsEntidade, "NUMERO"), 390, Linha(6), 50);
  Rotulo(this, dados, "Label8", "Bairro", kRotulo, Linha(7));
  dbeBairro = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeBairro", dsEntidade, "BAIRRO"), kCampo, Linha(7),
                    315);
  Rotulo(this, dados, "Label9", "Cidade", kRotulo, Linha(8));
  dbeCidade = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeCidade", dsEntidade, "CIDADE"), kCampo, Linha(8),
                    225);
  Rotulo(this, dados, "Label10", "UF", 360, Linha(8), 25);
  dbeUF = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeUF", dsEntidade, "UF"), 390, Linha(8), 50);
  Rotulo(this, dados, "Label11", "País", kRotulo, Linha(9));
  DBEPais = Campo(NovoControleDados<TDBEdit>(this, dados, "DBEPais", dsEntidade, "CODIGO_PAIS"), kCampo, Linha(9),
                  60);
  b_pais = BotaoPesquisa(this, dados, "b_pais", 188, Linha(9));
  b_pais->SetHint("Pesquisa País (F3)");
  b_pais->SetShowHint(true);
  auto* pais = NovoControleDados<TDBText>(this, dados, "DBText1", dsEntidade, "DESCRICAO_PAIS");
  pais->SetBounds(216, Linha(9) + 3, 224, 15);

  Rotulo(this, dados, "Label12", "E-mail", kRotulo, Linha(10));
  dbeEMail = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeEMail", dsEntidade, "E_MAIL"), kCampo, Linha(10),
                   315);
  Rotulo(this, dados, "Label17", "Caixa Postal", kRotulo, Linha(11));
  dbeCaixaPostal = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeCaixaPostal", dsEntidade, "CAIXA_POSTAL"),
                         kCampo, Linha(11), 85);
  Rotulo(this, dados, "Label18", "Código Integração", 218, Linha(11), 112);
  DBCodigoIntegracao = Campo(
      NovoControleDados<TDBEdit>(this, dados, "DBCodigoIntegracao", dsEntidade, "CODIGO_ANTIGO"), 332, Linha(11),
      108);
  Rotulo(this, dados, "Label19", "Contato", kRotulo, Linha(12));
  DBContato = Campo(NovoControleDados<TDBEdit>(this, dados, "DBContato", dsEntidade, "CONTATO"), kCampo, Linha(12),
                    315);
  Rotulo(this, dados, "Label20", "Observação", kRotulo, Linha(13));
  dbeObservacoes = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeObservacoes", dsEntidade, "OBSERVACAO"),
                         kCampo, Linha(13), 315);

  // The complement (parties abroad) and the telephone block; their tops
  // follow the legal form (PosicionaTelefones).
  Label21 = Rotulo(this, dados, "Label21", "Complemento", kRotulo, 358);
  DBECOMPLEMENTOENDERECO = Campo(
      NovoControleDados<TDBEdit>(this, dados, "DBECOMPLEMENTOENDERECO", dsEntidade, "COMPLEMENTO_ENDERECO"), kCampo,
      358, 315);
  lblTelefone = Rotulo(this, dados, "lblTelefone", "Telefone", kRotulo, 358);
  dbeTelefone = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeTelefone", dsEntidade, "FONE"), kCampo, 358,
                      150);
  lblFAX = Rotulo(this, dados, "lblFAX", "FAX", kRotulo, 380);
  dbeFAX = Campo(NovoControleDados<TDBEdit>(this, dados, "dbeFAX", dsEntidade, "FAX"), kCampo, 380, 150);
  lblCelular = Rotulo(this, dados, "lblCelular", "Celular", kRotulo, 403);
  DBEdit1 = Campo(NovoControleDados<TDBEdit>(this, dados, "DBEdit1", dsEntidade, "CELULAR"), kCampo, 403, 150);
  PosicionaTelefones(false);

  dbeCNAE = NovoControleDados<TDBEdit>(this, dados, "dbeCNAE", dsEntidade, "CODIGO_CNAE");
  dbeCNAE->SetVisible(false);
  PnlSefaz = NovoControle<TPanel>(this, this, "PnlSefaz", "Realizando consulta na SEFAZ, por favor aguarde!");
  PnlSefaz->SetBounds(0, 276, 737, 40);
  PnlSefaz->SetBevelOuter(bvRaised);
  PnlSefaz->SetVisible(false);

  // The lists: their buttons in a column at the right, the grid filling the rest.
  auto botoes = [this](TTabSheet* tab, const std::string& name) {
    auto* p = NovoControle<TPanel>(this, tab, name);
    p->SetAlign(alRight);
    p->SetWidth(96);
    p->SetBevelOuter(bvNone);
    return p;
  };
  auto botao = [this](TPanel* p, const std::string& name, const std::string& caption, int top) {
    auto* b = NovoControle<TSpeedButton>(this, p, name, caption);
    b->SetBounds(8, top, 80, 25);
    return b;
  };
  TPanel* botoes_telefones = botoes(TabSheet3, "pnlBotoesTelefones");
  B_Adiciona = botao(botoes_telefones, "B_Adiciona", "Adiciona", 8);
  B_Adiciona->SetHint("Inclui Itens Pedido");
  B_Exclui = botao(botoes_telefones, "B_Exclui", "Exclui", 38);
  B_Exclui->SetHint("Exclui Itens Pedido");
  cc = NovoControle<TDBGrid>(this, TabSheet3, "cc");
  cc->SetAlign(alClient);
  cc->SetDataSource(DTS_Telefones);
  for (auto [campo, titulo, largura] : {std::tuple{"DESCRICAO_TIPO", "Tipo", 110}, {"DDI", "DDI", 50},
                                        {"DDD", "DDD", 50}, {"NUMERO_TELEFONE", "Número", 160}}) {
    TColumn* c = cc->Columns().Add();
    c->SetFieldName(campo);
    c->Title().SetCaption(titulo);
    c->SetWidth(largura);
  }
  TPanel* botoes_emails = botoes(TabSheet2, "pnlBotoesEmails");
  SpeedButton24 = botao(botoes_emails, "SpeedButton24", "&Adiciona", 8);
  SpeedButton25 = botao(botoes_emails, "SpeedButton25", "E&xclui", 38);
  cxGrid1 = NovoControle<TDBGrid>(this, TabSheet2, "cxGrid1");
  cxGrid1->SetAlign(alClient);
  cxGrid1->SetDataSource(Ds_emails);
  for (auto [campo, titulo, largura] : {std::tuple{"TIPO_MAIL", "Tipo", 80}, {"EMAIL", "E-Mail", 400}}) {
    TColumn* c = cxGrid1->Columns().Add();
    c->SetFieldName(campo);
    c->Title().SetCaption(titulo);
    c->SetWidth(largura);
  }
}

void TF_Entidade2_Detalhe::PosicionaTelefones(bool exterior) {
  const int desce = exterior ? 22 : 0;
  Label21->SetVisible(exterior);
  DBECOMPLEMENTOENDERECO->SetVisible(exterior);
  lblTelefone->SetTop(361 + desce);
  dbeTelefone->SetTop(358 + desce);
  lblFAX->SetTop(383 + desce);
  dbeFAX->SetTop(380 + (exterior ? 23 : 0));
  lblCelular->SetTop(405 + desce);
  DBEdit1->SetTop(403 + desce);
}

void TF_Entidade2_Detalhe::LigaEventosProprios() {
  auto* f = this;
  OnCloseQuery = [f](TComponent* s, bool& can) { f->FormCloseQuery(s, can); };
  B_Historico->OnClick = [f](TComponent* s) { f->B_HistoricoClick(s); };
  B_Bloquear->OnClick = [f](TComponent* s) { f->B_BloquearClick(s); };
  for (TRadioButton* rb : rbTipos) rb->OnClick = [f](TComponent* s) { f->rbAssessorPecuarioClick(s); };
  bbEditTipoEntidade->OnClick = [f](TComponent* s) { f->bbEditTipoEntidadeClick(s); };
  bbDelTipoEntidade->OnClick = [f](TComponent* s) { f->bbDelTipoEntidadeClick(s); };
  dsEntidade->OnDataChange = [f](TDataSource*, TField*) { f->dsEntidadeDataChange(); };
  dsEntidade->OnStateChange = [f](TDataSource*) {
    f->dsEntidadeDataChange();
    f->AtualizaRadios();
  };
  dbrgFormaJuridica->OnClick = [f](TComponent* s) { f->dbrgFormaJuridicaClick(s); };
  dbrgFormaJuridica->OnExit = [f](TComponent* s) { f->dbrgFormaJuridicaExit(s); };
  dbeCPF_CNPJ->OnExit = [f](TComponent* s) { f->dbeCPF_CNPJExit(s); };
  dbeRazaoSocial->OnExit = [f](TComponent* s) { f->dbeRazaoSocialExit(s); };
  for (TDBEdit* e : {dbeRG_IE, DBIE_MUNI}) e->OnExit = [f](TComponent* s) { f->dbeRG_IEExit(s); };
  for (TDBEdit* e : {dbeRG_IE, DBIE_MUNI, DBERG})
    e->OnKeyPress = [f](TComponent* s, char32_t& k) { f->dbeRG_IEKeyPress(s, k); };
  dbeCEP->OnExit = [f](TComponent* s) { f->dbeCEPExit(s); };
  sbPesquisaCPF_CNPJ->OnClick = [f](TComponent* s) { f->sbPesquisaCPF_CNPJClick(s); };
  // F3 in the postal code and the country starts their lookups.
  dbeCEP->OnKeyDown = [f](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) f->sbPesquisaCEP->Click();
  };
  DBEPais->OnKeyDown = [f](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3 && f->b_pais->Enabled()) f->b_pais->Click();
  };
  sbPesquisaCEP->OnClick = [f](TComponent* s) { f->sbPesquisaCEPClick(s); };
  sbCadastroCep->OnClick = [](TComponent*) { AbreCadastroCep(); };
  b_pais->OnClick = [f](TComponent* s) { f->b_paisClick(s); };
  DBEPais->OnExit = [f](TComponent* s) { f->DBEPaisExit(s); };
  SpeedButton1->OnClick = [f](TComponent* s) { f->SpeedButton1Click(s); };
  for (TDBEdit* e : {dbeTelefone, dbeFAX, DBEdit1})
    e->OnExit = [f](TComponent* s) { f->dbeTelefoneExit(s); };
  B_Adiciona->OnClick = [f](TComponent* s) { f->B_AdicionaClick(s); };
  B_Exclui->OnClick = [f](TComponent* s) { f->B_ExcluiClick(s); };
  SpeedButton24->OnClick = [f](TComponent* s) { f->SpeedButton24Click(s); };
  SpeedButton25->OnClick = [f](TComponent* s) { f->SpeedButton25Click(s); };

  qryEntidade->AfterOpen = [f](TDataSet*) { f->qryEntidadeAfterOpen(); };
  qryEntidade->OnNewRecord = [f](TDataSet*) { f->qryEntidadeNewRecord(); };
  qryEntidade->AfterPost = [f](TDataSet*) { f->qryEntidadeAfterPost(); };
  qryEntidade->OnUpdateRecord = [f](TDataSet*, TUpdateKind k, TUpdateAction& a) {
    f->qryEntidadeUpdateRecord(k, a);
  };
  qryEntidade->OnUpdateError = [f](TDataSet*, EDatabaseError& e, TUpdateKind, TUpdateAction& a) {
    f->qryEntidadeUpdateError(e, a);
  };
}

std::string TF_Entidade2_Detalhe::Config(const std::string& coluna) const {
  if (!Q_ConfigKorva->Active() || Q_ConfigKorva->IsEmpty()) return {};
  TField* f = Q_ConfigKorva->FindField(coluna);
  return f ? f->AsString() : std::string();
}

int TF_Entidade2_Detalhe::ConfigInt(const std::string& coluna) const {
  return StrToIntDef(Trim(Config(coluna)), 0);
}

std::string TF_Entidade2_Detalhe::Forma() const {
  if (!TemLinha()) return "J";
  const std::string t = qryEntidade->FieldByName("TIPO_ENTIDADE")->AsString();
  return t.empty() ? "J" : t;
}

// ---- Creation and preparation ------------------------------------------------------------------

void TF_Entidade2_Detalhe::FormCreate(TComponent* Sender) {
  TF_DetailGrid2::FormCreate(Sender);
  Q_ConfigKorva->Close();
  Q_ConfigKorva->Open();
  Q_Parametro_Setup->Close();
  static const std::pair<const char*, int> kCodigos[] = {
      {"CODIGO_TIPO_CLIENTE", 1},        {"CODIGO_TIPO_REPRESENTANTE", 2},
      {"CODIGO_TIPO_FORNECEDOR", 3},     {"CODIGO_TIPO_ASSESSOR", 6},
      {"CODIGO_TIPO_TRANSPORTADORA", 4}, {"CODIGO_TIPO_PECUARISTA", 5},
      {"CODIGO_TIPO_FUNCIONARIO", 7},    {"CODIGO_TIPO_COOPERADO", 9},
      {"CODIGO_TIPO_TERCEIRO", 10}};
  for (const auto& [parametro, codigo] : kCodigos)
    Q_Parametro_Setup->ParamByName(parametro)->SetValue(Variant(static_cast<double>(codigo)));
  Q_Parametro_Setup->Open();
  // The first row: every kind's id, or only the third party's when a code is missing.
  ids_tipos_.fill(0);
  if (!Q_Parametro_Setup->Eof())
    for (int i = 0; i < kTiposEntidade; ++i)
      ids_tipos_[i] = Q_Parametro_Setup->FieldByName(TipoEntidade(i).nome)->AsInteger();
  cep_ = CriaConsultaCEP();
  sefaz_ = CriaConsultaSEFAZ();
  F_CEP = cep_.get();
  F_SEFAZ = sefaz_.get();
}

void TF_Entidade2_Detalhe::AbreTipos(int64_t id) {
  for (int i = 0; i < kTiposEntidade; ++i) {
    TQuery* q = qryTipos[i];
    q->Close();
    q->ParamByName("ID_ENTIDADE")->SetValue(Variant(static_cast<double>(id)));
    if (TParam* p = q->Params().FindParam("ID_TIPO_ENTIDADE"))
      p->SetValue(Variant(static_cast<double>(ids_tipos_[i])));
    q->Open();
  }
}

void TF_Entidade2_Detalhe::PreparaDetalhe(int64_t IDEnt, bool Insere) {
  // A kind without its code would give its rows the id 0: refuse to open,
  // naming a kind whose code is missing (the ids row then holds only zeros
  // but the third party's, so each code is looked up).
  if (std::find(ids_tipos_.begin(), ids_tipos_.end(), 0) != ids_tipos_.end()) {
    std::unique_ptr<TQuery> codigo(NovaQuery(nullptr, "",
        "SELECT /*PRG#4370*/ COUNT(*) QUANTIDADE FROM KORVA_VEN.TIPO_ENTIDADE "
        "WHERE CODIGO_TIPO_ENTIDADE = :CODIGO"));
    for (int i = 0; i < kTiposEntidade; ++i) {
      codigo->Close();
      codigo->ParamByName("CODIGO")->SetValue(Variant(static_cast<double>(TipoEntidade(i).codigo)));
      codigo->Open();
      if (codigo->FieldByName("QUANTIDADE")->AsInteger() == 0)
        throw Exception(std::string("O tipo de entidade \"") + TipoEntidade(i).nome + "\" (código " +
                        std::to_string(TipoEntidade(i).codigo) +
                        ") não está cadastrado em KORVA_VEN.TIPO_ENTIDADE. Verifique o cadastro de tipos de entidade!");
    }
  }
  for (TQuery* q : qryTipos) q->Close();
  qryEntidade->Close();
  qryEntidade->ParamByName("ID_ENTIDADE")->SetValue(Variant(static_cast<double>(IDEnt)));
  qryEntidade->Open();
  AbreTipos(IDEnt);
  documento_original_ = qryEntidade->IsEmpty() ? "" : qryEntidade->FieldByName("CPF_CNPJ")->AsString();
  if (Insere) qryEntidade->Append();
  TiposPermitidos = 0;
  qrySetupEntidade->Close();
  qrySetupEntidade->Open();
  for (qrySetupEntidade->First(); !qrySetupEntidade->Eof(); qrySetupEntidade->Next()) {
    if (qrySetupEntidade->FieldByName("PERMISSAO_CADASTRO")->AsInteger() != 1 &&
        qrySetupEntidade->FieldByName("PERMISSAO_FULL")->AsInteger() != 1)
      continue;
    const int64_t id = qrySetupEntidade->FieldByName("ID_TIPO_ENTIDADE")->AsInteger();
    for (int i = 0; i < kTiposEntidade; ++i)
      if (ids_tipos_[i] == id) TiposPermitidos |= TipoEntidade(i).bit;
  }
  for (int i = 0; i < kTiposEntidade; ++i) cbTipos[i]->SetChecked(!qryTipos[i]->IsEmpty());
  AtualizaRadios();
  GaranteTransacao();
}

void TF_Entidade2_Detalhe::PegaDadosEntidade(TEntidade& e) {
  auto s = [&](const char* c) { return qryEntidade->FieldByName(c)->AsString(); };
  e.ID = qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger();
  e.CodigoEntidade = qryEntidade->FieldByName("CODIGO_ENTIDADE")->AsInteger();
  e.TipoPessoa = s("TIPO_ENTIDADE").substr(0, 1);
  e.CGC = s("CPF_CNPJ");
  e.IE = s("RG_INSCRICAO");
  e.Nome = s("NOME");
  e.DataNascimento = qryEntidade->FieldByName("DATA_NASCIMENTO")->IsNull()
                         ? 0
                         : qryEntidade->FieldByName("DATA_NASCIMENTO")->AsDateTime();
  e.Fantasia = s("FANTASIA");
  e.CEP = s("CEP");
  e.Endereco = s("ENDERECO");
  e.Numero = s("NUMERO");
  e.Bairro = s("BAIRRO");
  e.Cidade = s("CIDADE");
  e.UF = s("UF");
  e.CaixaPostal = s("CAIXA_POSTAL");
  e.EMail = s("E_MAIL");
  e.Fone = s("FONE");
  e.FAX = s("FAX");
  e.Obs = s("OBSERVACAO");
  e.Celular = s("CELULAR");
}

bool TF_Entidade2_Detalhe::PossuiTipo(TTipo tipo) const {
  return cbTipos[static_cast<int>(tipo)]->Checked();
}

bool TF_Entidade2_Detalhe::Verifica_Permissao_Manutencao_Agente() {
  auto q = ConsultaCadastro("SELECT /*PRG#4370*/ F.PERMITE_INCLUIR_AGENTE FROM KORVA_RH.FUNCIONARIO F "
                    "WHERE TRIM(F.USERNAME) = TRIM(USER)");
  q->Open();
  if (q->IsEmpty() || q->Fields(0)->IsNull() || q->Fields(0)->AsInteger() == 0) {
    Application()->MessageBox(
        "Usuário sem Permissão para efetuar manutenção dos Agentes de Vendas! Verificar com o "
        "Administrador do Sistema as permissões no cadastro de Funcionário!",
        "Atenção", MB_ICONWARNING);
    return false;
  }
  return true;
}

// ---- Kinds area -------------------------------------------------------------------------------

bool TF_Entidade2_Detalhe::TipoSelecionado(TTipo& tipo) const {
  for (int i = 0; i < kTiposEntidade; ++i)
    if (rbTipos[i]->Checked()) {
      tipo = TipoEntidade(i).tipo;
      return true;
    }
  return false;
}

void TF_Entidade2_Detalhe::AtualizaRadios() {
  if (!TemLinha()) return;
  const bool ativa = qryEntidade->FieldByName("ATIVA")->AsInteger() == 1;
  for (int i = 0; i < kTiposEntidade; ++i) {
    const bool permitido = (TiposPermitidos & TipoEntidade(i).bit) != 0;
    rbTipos[i]->SetEnabled(permitido && (ativa || cbTipos[i]->Checked()));
  }
  rbAssessorPecuarioClick(nullptr);
}

void TF_Entidade2_Detalhe::rbAssessorPecuarioClick(TComponent*) {
  TTipo tipo{};
  const bool algum = TipoSelecionado(tipo);
  bbEditTipoEntidade->SetCaption("&Detalhe");
  bbEditTipoEntidade->SetEnabled(algum);
  const bool ativa = TemLinha() &&
                     qryEntidade->FieldByName("ATIVA")->AsInteger() == 1;
  bool excluir = algum && PossuiTipo(tipo) && ativa && !NO_Delete;
  if (excluir && tipo == TTipo::Cliente) {
    TQuery* q = qryTipos[static_cast<int>(TTipo::Cliente)];
    if (q->Active() && !q->IsEmpty() && q->FieldByName("ORIGEM")->AsString() != "C") excluir = false;
  }
  if (excluir && tipo == TTipo::Funcionario) {
    TQuery* q = qryTipos[static_cast<int>(TTipo::Funcionario)];
    if (q->Active() && !q->IsEmpty()) {
      q->First();
      if (!q->FieldByName("DATA_DEMISSAO")->IsNull()) excluir = false;
    }
  }
  bbDelTipoEntidade->SetEnabled(excluir);
}

void TF_Entidade2_Detalhe::dsEntidadeDataChange() {
  const bool permitido = qryEntidade->State() == dsInsert ? !NO_Insert : !NO_Update;
  B_Grava->SetEnabled(EmEdicao(qryEntidade) && permitido);
}

void TF_Entidade2_Detalhe::GaranteTransacao() {
  TDatabase* db = qryEntidade->Database();
  if (!transacao_) transacao_ = std::make_unique<TTransactionHold>(*db);
  if (!db->InTransaction()) db->StartTransaction();
}

bool TF_Entidade2_Detalhe::ConfirmaTransacao() {
  TDatabase* db = qryEntidade->Database();
  if (!db->InTransaction()) return true;
  try {
    db->Commit();
    return true;
  } catch (const Exception&) {
    try {
      if (db->InTransaction()) db->Rollback();
    } catch (const Exception&) {
      // the commit's failure is what the user learns about
    }
    Application()->MessageBox(
        "Problemas ao confirmar as alterações no Banco.\rAs alterações foram descartadas.",
        ".:: Advertência ::.", MB_ICONERROR);
    return false;
  }
}

void TF_Entidade2_Detalhe::AbreFormularioTipo(TTipo tipo) {
  if (!ShowKindForm(LibraryApplication(), this, tipo)) throw EAbort();
}

void TF_Entidade2_Detalhe::bbEditTipoEntidadeClick(TComponent*) {
  std::optional<TUnitOfWork> escrita_tipo;  // what the kind form writes
  TTipo tipo = TTipo::Cliente;
  const bool algum = TipoSelecionado(tipo);
  // The commit step runs last in every case, also for a party without kind;
  // a kind form that raised or left its save failed has its writes undone
  // first (its unit of work below), so nothing partial is kept.
  auto conclui = [&]() { ConfirmaTransacao(); };
  GaranteTransacao();
  try {
    if (!GravaEntidade()) {
      conclui();
      return;
    }
    auto marcado = [&](TTipo t) { return PossuiTipo(t) || (algum && tipo == t); };
    if ((marcado(TTipo::Cliente) || marcado(TTipo::Fornecedor) || marcado(TTipo::Transportadora)) &&
        Trim(qryEntidade->FieldByName("RG_INSCRICAO")->AsString()).empty() && PaisBrasil()) {
      Application()->MessageBox(Label14->Caption() + " não informado!", "Atenção", MB_ICONWARNING);
      conclui();
      return;
    }
    if (!algum) {
      conclui();
      return;
    }
    const std::string codigo = qryEntidade->FieldByName("CODIGO_ENTIDADE")->AsString();
    auto primeira_situacao = [&](TTipo t) {
      TQuery* q = qryTipos[static_cast<int>(t)];
      q->First();
      return q->IsEmpty() ? std::string() : q->FieldByName("SITUACAO")->AsString();
    };
    if (tipo == TTipo::Funcionario && PossuiTipo(TTipo::Terceiro) && primeira_situacao(TTipo::Terceiro) != "D") {
      MessageDlg("A Entidade " + codigo + " já está cadastrada como \"Terceiro\"!", mtInformation, {mbOK});
      conclui();
      return;
    }
    if (tipo == TTipo::Terceiro && PossuiTipo(TTipo::Funcionario) && primeira_situacao(TTipo::Funcionario) != "D") {
      MessageDlg("A Entidade " + codigo + " já está cadastrada como \"Funcionário\"!", mtInformation, {mbOK});
      conclui();
      return;
    }
    if (tipo == TTipo::Cliente) {
      cadastraEnderecoCliente = true;
      if (ConfigInt("VALIDAR_ENDERECO_CLIENTE") == 1 && !PossuiTipo(TTipo::Cliente)) {
        qryLocalizaEnderecoClientes->Close();
        for (const char* c : {"CEP", "ENDERECO", "NUMERO", "ID_ENTIDADE"})
          qryLocalizaEnderecoClientes->ParamByName(c)->SetValue(qryEntidade->FieldByName(c)->Value());
        qryLocalizaEnderecoClientes->Open();
        if (!qryLocalizaEnderecoClientes->IsEmpty()) {
          std::unique_ptr<TForm> dialogo(CriaDialogoMesmoEndereco(LibraryApplication(), this));
          dialogo->ShowModal();
        }
      }
      if (!cadastraEnderecoCliente) {
        rbTipos[static_cast<int>(TTipo::Cliente)]->SetChecked(false);
        conclui();
        return;
      }
    }
    escrita_tipo.emplace(*qryEntidade->Database());
    AbreFormularioTipo(tipo);
    escrita_tipo->Commit();
    escrita_tipo.reset();
    PreparaDetalhe(qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger(), false);
    ConfirmaTransacao();
  } catch (...) {
    // The kind form's writes go first, then the party is shown as it stands.
    escrita_tipo.reset();
    try {
      if (TemLinha() && !EmEdicao(qryEntidade))
        PreparaDetalhe(qryEntidade->FieldByName("ID_ENTIDADE")->AsInteger(), false);
    } catch (...) {
      // the first failure is the one to report
    }
    if (!ConfirmaTransacao()) throw EAbort();
    throw;
  }
}

void TF_Entidade2_Detalhe::bbDelTipoEntidadeClick(TComponent*) {
  GaranteTransacao();
  TTipo tipo;
  if (!TipoSelecionado(tipo) || NO_Delete) return;
  const TTipoEntidadeInfo& info = TipoEntidade(tipo);
  if (Application()->MessageBox(info.pergunta, "Mensagem", MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  const Variant id = qryEntidade->FieldByName("ID_ENTIDADE")->Value();
  auto exclusao = ConsultaCadastro(info.exclusao);
  exclusao->ParamByName("ID_ENTIDADE")->SetValue(id);
  exclusao->ExecSQL();
  auto relacao = ConsultaCadastro(
      "DELETE /*PRG#4370*/ FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE "
      "AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE");
  relacao->ParamByName("OLD_ID_ENTIDADE")->SetValue(id);
  relacao->ParamByName("ID_TIPO_ENTIDADE")->SetValue(Variant(static_cast<double>(IdTipo(tipo))));
  relacao->ExecSQL();
  if (tipo == TTipo::Pecuarista) {
    pnlRegimeEspecial->SetVisible(false);
    auto regime = ConsultaCadastro("update /*PRG#4370*/ korva_ven.entidade    set regime_especial = 0  where id_entidade = :id_entidade");
    regime->ParamByName("id_entidade")->SetValue(id);
    regime->ExecSQL();
  }
  PreparaDetalhe(id.AsInteger(), false);
}

// ---- Tool bar, show and close -------------------------------------------------------------------

void TF_Entidade2_Detalhe::B_GravaClick(TComponent*) {
  if (!VerificaDocumentoDuplicado()) return;
  if (ConfigInt("UTILIZA_WEBSERVICE_CEP") == 1 && Forma() != "E") {
    const int r = F_CEP->Consulta(qryEntidade->FieldByName("CEP")->AsString());
    if (r != 0) return;
  }
  if (GravaEntidade()) SetModalResult(mrOk);
  PostaEmailPendente(true);
}

void TF_Entidade2_Detalhe::B_SairClick(TComponent*) {
  PostaEmailPendente(false);
  RegraEmailFaturamento();
  SetModalResult(mrCancel);
}

void TF_Entidade2_Detalhe::B_NovoClick(TComponent*) {
  PostaEmailPendente(false);
  RegraEmailFaturamento();
  bool algum = false;
  for (TCheckBox* cb : cbTipos) algum = algum || cb->Checked();
  if (!algum) {
    MessageDlg("É necessario relacionar o novo registro a um Tipo de Entidade!", mtInformation, {mbOK});
    return;
  }
  const bool gravou = EmEdicao(qryEntidade) ? GravaEntidade() : true;
  if (!ConfirmaTransacao()) return;
  if (gravou) PreparaDetalhe(0, true);
  situacao = "N";
  dbrgFormaJuridica->SetEnabled(true);
  dbrgFormaJuridicaClick(dbrgFormaJuridica);
  dbeEntidade->SetEnabled(true);
  dbeEntidade->SetReadOnly(false);
  AbreTelefonesEEmails();
  PageControl1->SetActivePage(TabSheet1);
  dbeCPF_CNPJ->SetEnabled(true);
  dbeCPF_CNPJ->SetReadOnly(false);
}

void TF_Entidade2_Detalhe::B_HistoricoClick(TComponent*) {
  TField* id = qryEntidade->Active() ? qryEntidade->FindField("ID_ENTIDADE") : nullptr;
  MostraHistoricoEntidade(this, id && !id->IsNull() ? id->AsInteger() : 0);
}

void TF_Entidade2_Detalhe::FormCloseQuery(TComponent*, bool& CanClose) {
  descartar_ = false;
  PostaEmailPendente(false);
  RegraEmailFaturamento();
  if (!EmEdicao(qryEntidade)) return;
  switch (Application()->MessageBox("Deseja gravar os dados?", "Mensagem",
                                    MB_ICONQUESTION | MB_YESNOCANCEL)) {
    case IDYES: CanClose = GravaEntidade(); break;
    case IDNO:
      // Nothing of this party since the last commit is kept.
      descartar_ = true;
      qryEntidade->Cancel();
      break;
    default: CanClose = false; break;
  }
}

void TF_Entidade2_Detalhe::FormClose(TComponent*, TCloseAction& Action) {
  TDatabase* db = qryEntidade->Database();
  if (descartar_) {
    if (db->InTransaction()) db->Rollback();
    return;
  }
  if (!RegraTelefoneObrigatorio()) {
    Action = caNone;
    return;
  }
  if (situacao == "N" && !EmEdicao(qryEntidade)) {
    bool algum = false;
    for (TCheckBox* cb : cbTipos) algum = algum || cb->Checked();
    if (!algum) {
      MessageDlg("É necessario relacionar o novo registro a um Tipo de Entidade!", mtInformation, {mbOK});
      Action = caNone;
      return;
    }
  }
  if (!ConfirmaTransacao()) {
    Action = caNone;
    return;
  }
  PostaEmailPendente(false);
}

void TF_Entidade2_Detalhe::LeConfiguracao() {
  auto q = ConsultaCadastro("select /*PRG#4370*/ mascara_cnpj, mascara_cpf from korva.config_korva");
  q->Open();
  MASK_CNPJ = q->IsEmpty() ? "" : q->FieldByName("MASCARA_CNPJ")->AsString();
  MASK_CPF = q->IsEmpty() ? "" : q->FieldByName("MASCARA_CPF")->AsString();
}

void TF_Entidade2_Detalhe::AplicaDireitos() {
  const TDireitos d = LeDireitos();
  NO_Insert = d.NO_Insert;
  NO_Update = d.NO_Update;
  NO_Delete = d.NO_Delete;
  B_Novo->SetEnabled(!NO_Insert);
  Novo1->SetEnabled(!NO_Insert);
  if (NO_Update && situacao == "A") {
    HabilitaControles(this, false);
    for (TControl* c : {static_cast<TControl*>(B_Sair), static_cast<TControl*>(B_Historico)})
      c->SetEnabled(true);
    B_Bloquear->SetEnabled(false);
  }
  dsEntidadeDataChange();
  rbAssessorPecuarioClick(nullptr);
}

void TF_Entidade2_Detalhe::DireitoAlterarDocumento() {
  std::string codigos;
  for (TTipo t : {TTipo::Cliente, TTipo::Representante, TTipo::Fornecedor, TTipo::Transportadora,
                  TTipo::Pecuarista, TTipo::Funcionario, TTipo::Assessor, TTipo::Cooperado,
                  TTipo::Terceiro})
    if (PossuiTipo(t)) codigos += (codigos.empty() ? "" : ",") + std::to_string(TipoEntidade(t).codigo);
  if (codigos.empty()) codigos = "0";
  // The list holds fixed kind codes only, never user text.
  auto q = ConsultaCadastro(
      "SELECT /*PRG#4370*/ I.ALTERA_CPF_CNPJ FROM KORVA_VEN.SETUP_ENTIDADE S, "
      "KORVA_VEN.ITEM_SETUP_ENTIDADE I, KORVA_VEN.TIPO_ENTIDADE T "
      "WHERE S.ID_SETUP_ENTIDADE = I.ID_SETUP_ENTIDADE AND I.ID_TIPO_ENTIDADE = T.ID_TIPO_ENTIDADE "
      "AND T.CODIGO_TIPO_ENTIDADE IN (" + codigos + ") AND UPPER(S.USERNAME) = USER "
      "ORDER BY I.ALTERA_CPF_CNPJ");
  q->Open();
  // Without a setup row for the party's kinds the document stays locked.
  const bool pode = !q->IsEmpty() && q->Fields(0)->AsInteger() != 0;
  dbeCPF_CNPJ->SetEnabled(pode);
  dbeCPF_CNPJ->SetReadOnly(!pode);
}

void TF_Entidade2_Detalhe::FormShow(TComponent*) {
  SetWidth(745);
  sbCadastroCep->SetVisible(ConfigInt("UTILIZA_WEBSERVICE_CEP") == 0);
  PageControl1->SetActivePage(TabSheet1);
  LeConfiguracao();
  dbrgFormaJuridicaClick(dbrgFormaJuridica);
  if (situacao == "A") dbrgFormaJuridica->SetEnabled(false);
  dbeEntidade->SetEnabled(situacao == "N");
  dbeEntidade->SetReadOnly(situacao != "N");
  pnlRegimeEspecial->SetVisible(PossuiTipo(TTipo::Pecuarista));
  const bool telemarketing = ConfigInt("UTILIZA_TELEMARKETING") == 1;
  TabSheet3->SetTabVisible(telemarketing);
  for (TControl* c : std::initializer_list<TControl*>{lblTelefone, dbeTelefone, lblFAX, dbeFAX, lblCelular, DBEdit1})
    c->SetVisible(!telemarketing);
  if (qryEntidade->Active()) GaranteTransacao();
  CB_DocumentoTemporario->SetVisible(Config("UTILIZA_CONTROLE_CNPJ_TEMP") != "0");
  AbreTelefonesEEmails();
  Q_TipoEmail->Close();
  Q_TipoEmail->Open();
  ExibeAtivacao();
  if (situacao == "A" && qryEntidade->FieldByName("ATIVA")->AsInteger() != 0) DireitoAlterarDocumento();
  AplicaDireitos();
}

void AbreEntidade2Detalhe(TComponent* owner, int64_t id_entidade) {
  auto* form = NewForm<TF_Entidade2_Detalhe>(owner);
  std::unique_ptr<TF_Entidade2_Detalhe, void (*)(TF_Entidade2_Detalhe*)> guarda(
      form, [](TF_Entidade2_Detalhe* f) { f->Free(); });
  F_Entidade2_Detalhe = form;
  form->PreparaDetalhe(id_entidade, id_entidade == 0);
  form->situacao = id_entidade == 0 ? "N" : "A";
  form->ShowModal();
}
