// The employee form's lists and pages: the companies allowed, the
// subordinates and the cost objects of the employee; the payroll pages'
// lookups, experience contract, dependants and digital files; the photo and
// signature; the dismissal page with the other admissions and the
// readmission. Everything the lists write waits in the master's transaction.
#include <memory>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/document_files.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid_common.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/desktop_opener.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/funcionario.h"
#include "registry/suppliers_staff/funcionario_consulta.h"
#include "registry/suppliers_staff/funcionario_empresa.h"
#include "registry/suppliers_staff/funcionario_fotos.h"
#include "registry/suppliers_staff/terceiro_dialogos.h"

namespace {

// Fills and runs the employee form's side lists and payroll pages around the row held in
// qryFuncionario. CriaListas builds the queries and LigaEventos binds the controls to the
// handlers. A list action first sees that the employee is stored, through Preambulo or
// GravaFuncionario, then opens a dialog or runs its own statement; the Atualiza methods close a
// list and read it again. The payroll pages are brought up to date when they are shown, and the
// dismissal buttons exchange the row under the form through AbreQuery.
const char kTag[] = "/*PRG #4375*/";


// The name and user name come from the subordinate's own employee row by an inner join, so a link
// whose CODIGO_SUBORDINADO has no such row is not listed. SEQUENCIAL_SUBORDINADO breaks ties
// between equal names and is the key AtualizaGridSubordinados looks for.
const char kSelectSubordinados[] =
    "SELECT /*PRG #4375*/ S.SEQUENCIAL_SUBORDINADO, S.CODIGO_FUNCIONARIO, S.CODIGO_SUBORDINADO, F.NOME, "
    "F.USERNAME FROM KORVA_RH.FUNCIONARIO_SUBORDINADO S, KORVA_RH.FUNCIONARIO F "
    "WHERE F.CODIGO_FUNCIONARIO = S.CODIGO_SUBORDINADO AND S.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
    "ORDER BY F.NOME, S.SEQUENCIAL_SUBORDINADO";

// Active cost objects, each with whether the employee may use it.
const char kSelectObjetos[] =
    "SELECT /*PRG #4375*/ CASE WHEN EXISTS (SELECT 1 FROM KORVA_GER.OBJETO_CUSTO_FUNCIONARIO X "
    "WHERE X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO AND X.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO) "
    "THEN 1 ELSE 0 END PERMITIDO, O.CODIGO_OBJETO_CUSTO, O.CLASSIFICACAO, "
    "SUBSTR(LPAD(' ', 4 * KORVA_GER.PKG_OBJETO_CUSTO_FUNCIONARIO.NIVEL(O.CLASSIFICACAO)) || O.DESCRICAO, 2, 120) "
    "DESCRICAO FROM KORVA_GER.OBJETO_CUSTO O WHERE O.ATIVO = 1 ORDER BY O.CLASSIFICACAO, O.CODIGO_OBJETO_CUSTO";

// The outer joins keep a dependant whose nationality or marital status is not filled in; the
// description is then null. An inner join would hide that dependant from the grid.
const char kSelectDependentes[] =
    "SELECT /*PRG #4375*/ D.ID_DEPENDENTE, D.CODIGO_FUNCIONARIO, D.ID_NACIONALIDADE, D.ID_ESTADO_CIVIL, D.NOME, "
    "D.CPF, D.DATA_NASCIMENTO, D.LOCAL_NASCIMENTO, D.DATA_ENTREGA_CERTIDAO, D.GRAU_PARENTESCO, "
    "D.DEPENDE_SALARIO_FAMILIA, D.DEPENDE_IMPOSTO_RENDA, D.DEPENDE_PLANO_SAUDE, D.CARTORIO, D.NUMERO_REGISTRO, "
    "D.NUMERO_LIVRO, D.NUMERO_FOLHA, D.SEXO, N.DESCRICAO DESCRICAO_NACIONALIDADE, "
    "EC.DESCRICAO DESCRICAO_ESTADO_CIVIL FROM KORVA_RH.DEPENDENTE D, KORVA_RH.NACIONALIDADE N, "
    "KORVA_RH.ESTADO_CIVIL EC WHERE N.ID_NACIONALIDADE(+) = D.ID_NACIONALIDADE "
    "AND EC.ID_ESTADO_CIVIL(+) = D.ID_ESTADO_CIVIL AND D.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
    "ORDER BY D.ID_DEPENDENTE";

// The party's files, each with its size in KB or MB.
const char kSelectArquivos[] =
    "SELECT /*PRG #4375*/ A.ID_FUNCIONARIO_ARQUIVO, A.ID_FUNCIONARIO, A.DESCRICAO, A.ARQUIVO, A.DATA_CRIACAO, "
    "CASE WHEN LENGTH(A.ARQUIVO) < 1048576 THEN TRIM(TO_CHAR(LENGTH(A.ARQUIVO) / 1024, '999,999.00')) || ' KB' "
    "ELSE TRIM(TO_CHAR(LENGTH(A.ARQUIVO) / 1048576, '999,999.00')) || ' MB' END TAMANHO "
    "FROM KORVA_RH.FUNCIONARIO_ARQUIVO A WHERE A.ID_FUNCIONARIO = :ID_FUNCIONARIO ORDER BY A.ID_FUNCIONARIO_ARQUIVO";

// The party's closed admissions but the one shown.
const char kSelectDemissoes[] =
    "SELECT /*PRG #4375*/ CODIGO_RE, ID_ENTIDADE, DATA_ADMISSAO, DATA_DEMISSAO, CODIGO_EMPRESA "
    "FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE AND DATA_DEMISSAO IS NOT NULL "
    "AND DATA_DEMISSAO <> :DATA_DEMISSAO ORDER BY DATA_DEMISSAO DESC, CODIGO_FUNCIONARIO DESC";

}  // namespace

// Each entry ties a code edit and its search button to a field of the employee row, a search
// select, and the table and columns that describe the code. The number is the position, from 1, of
// the code's column in that select: 2 for the companies, where "Código" comes second, 3 for the
// worker category, where the key "Chave" comes third. Reordering a select's columns means changing
// its number too. CODIGO_FUNCAO appears twice because two different edits show the same field.
const TF_Entidade2_Funcionario::TCodigo TF_Entidade2_Funcionario::kCodigos[] = {
    {"dbeEmpresa", "sbPesquisaEmpresa", "CODIGO_EMPRESA",
     "SELECT Razao_Social \"Razão Social\", Codigo_Empresa \"Código\" FROM KORVA_FIS.EMPRESA ORDER BY Razao_Social",
     2, "RAZAO_SOCIAL_EMPRESA", "KORVA_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA"},
    {"dbeObjCusto", "sbPesquisaObjCusto", "CODIGO_OBJETO_CUSTO",
     "SELECT O.DESCRICAO \"Descrição\", O.CODIGO_OBJETO_CUSTO \"Código\" FROM KORVA_GER.OBJETO_CUSTO O "
     "WHERE O.ATIVO = 1 AND O.DESCRICAO LIKE :wordsearch AND NOT EXISTS (SELECT 1 FROM "
     "KORVA_GER.OBJETO_CUSTO_FUNCIONARIO X WHERE X.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO "
     "AND X.CODIGO_FUNCIONARIO = :codigo_funcionario) ORDER BY O.DESCRICAO",
     2, "", "", "", ""},
    {"DBEdit2", "b_conta_contabil", "NUMERO_CONTA",
     "SELECT C.DESCRICAO \"Descrição\", C.CONTA \"Conta\", C.CLASSIFICACAO \"Classificação\", "
     "C.CODIGO_CONTA_CONTABIL \"Código\" FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.DESCRICAO LIKE :wordsearch "
     "AND KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0 AND C.ATIVA = 1 "
     "AND (C.CODIGO_EMPRESA = :codigo_empresa OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA "
     "FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :codigo_empresa)) ORDER BY C.DESCRICAO",
     2, "DESCRICAO_CONTA", "KORVA_FIS.CONTA_CONTABIL", "DESCRICAO", "CONTA"},
    {"DBECodigoFuncao", "sbPesquisaCodigoFuncao", "CODIGO_FUNCAO",
     "SELECT DESCRICAO \"Descrição\", CODIGO_FUNCAO \"Código\" FROM KORVA_RH.FUNCAO WHERE DESCRICAO LIKE :wordsearch "
     "ORDER BY DESCRICAO",
     2, "DESCRICAO_FUNCAO", "KORVA_RH.FUNCAO", "DESCRICAO", "CODIGO_FUNCAO"},
    {"DBEdit57", "b_funcao", "CODIGO_FUNCAO",
     "SELECT DESCRICAO \"Descrição\", CODIGO_FUNCAO \"Código\" FROM KORVA_RH.FUNCAO WHERE DESCRICAO LIKE :wordsearch "
     "ORDER BY DESCRICAO",
     2, "DESCRICAO_FUNCAO", "KORVA_RH.FUNCAO", "DESCRICAO", "CODIGO_FUNCAO"},
    {"DBEdit18", "btnEstadoRG", "UF_EMISSAO_RG",
     "SELECT NOME \"Nome\", UF \"U.F.\" FROM KORVA_MAT.ESTADO WHERE NOME LIKE :wordsearch ORDER BY NOME", 2, "", "",
     "", ""},
    {"edtSeguradora", "btnSeguradora", "ID_SEGURADORA",
     "SELECT ID_SEGURADORA \"Código\", NOME \"Nome\" FROM KORVA_FIS.SEGURADORA WHERE NOME LIKE :wordsearch "
     "ORDER BY NOME",
     1, "NOME_SEGURADORA", "KORVA_FIS.SEGURADORA", "NOME", "ID_SEGURADORA"},
    {"DBEdit1", "btnTipoFolha", "ID_TIPO_FOLHA",
     "SELECT DESCRICAO \"Descrição\", ID_TIPO_FOLHA \"Código\" FROM KORVA_RH.TIPO_FOLHA "
     "WHERE DESCRICAO LIKE :wordsearch ORDER BY DESCRICAO",
     2, "DESCRICAO_TIPO_FOLHA", "KORVA_RH.TIPO_FOLHA", "DESCRICAO", "ID_TIPO_FOLHA"},
    {"DBEdit3", "btnSindicato", "ID_SINDICATO",
     "SELECT NOME \"Nome\", ID_SINDICATO \"Código\" FROM KORVA_RH.SINDICATO WHERE NOME LIKE :wordsearch "
     "ORDER BY NOME",
     2, "NOME_SINDICATO", "KORVA_RH.SINDICATO", "NOME", "ID_SINDICATO"},
    {"DBEdit4", "btnTipo", "ID_TIPO_FUNCIONARIO",
     "SELECT DESCRICAO \"Descrição\", ID_TIPO_FUNCIONARIO \"Código\" FROM KORVA_RH.TIPO_FUNCIONARIO "
     "WHERE DESCRICAO LIKE :wordsearch ORDER BY DESCRICAO",
     2, "DESCRICAO_TIPO_FUNCIONARIO", "KORVA_RH.TIPO_FUNCIONARIO", "DESCRICAO", "ID_TIPO_FUNCIONARIO"},
    {"DBEdit5", "btnCargo", "ID_CARGO",
     "SELECT DESCRICAO \"Descrição\", ID_CARGO \"Código\" FROM KORVA_RH.CARGO WHERE DESCRICAO LIKE :wordsearch "
     "ORDER BY DESCRICAO",
     2, "DESCRICAO_CARGO", "KORVA_RH.CARGO", "DESCRICAO", "ID_CARGO"},
    {"DBEdit6", "btnHorario", "ID_HORARIO_TRABALHO",
     "SELECT DESCRICAO \"Descrição\", ID_HORARIO_TRABALHO \"Código\" FROM KORVA_RH.HORARIO_TRABALHO "
     "WHERE DESCRICAO LIKE :wordsearch ORDER BY DESCRICAO",
     2, "DESCRICAO_HORARIO_TRABALHO", "KORVA_RH.HORARIO_TRABALHO", "DESCRICAO", "ID_HORARIO_TRABALHO"},
    {"DBEdit7", "btnGrauInstrucao", "CODIGO_GRAU_INSTRUCAO",
     "SELECT DESCRICAO \"Descrição\", CODIGO_GRAU_INSTRUCAO \"Código\" FROM KORVA_RH.GRAU_INSTRUCAO "
     "WHERE DESCRICAO LIKE :wordsearch ORDER BY DESCRICAO",
     2, "DESCRICAO_GRAU_INSTRUCAO", "KORVA_RH.GRAU_INSTRUCAO", "DESCRICAO", "CODIGO_GRAU_INSTRUCAO"},
    {"DBEdit8", "btnTipoPagamento", "ID_TIPO_PAGAMENTO",
     "SELECT DESCRICAO \"Descrição\", ID_TIPO_PAGAMENTO \"Código\" FROM KORVA_RH.TIPO_PAGAMENTO "
     "WHERE DESCRICAO LIKE :wordsearch ORDER BY DESCRICAO",
     2, "DESCRICAO_TIPO_PAGAMENTO", "KORVA_RH.TIPO_PAGAMENTO", "DESCRICAO", "ID_TIPO_PAGAMENTO"},
    {"DBEdit9", "btnBanco", "CODIGO_BANCO",
     "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO WHERE NOME LIKE :wordsearch ORDER BY NOME",
     2, "NOME_BANCO", "KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO"},
    {"DBEdit12", "btnVinculo", "CODIGO_VINCULO_EMPREGATICIO",
     "SELECT DESCRICAO \"Nome\", CODIGO_VINCULO_EMPREGATICIO \"Código\" FROM KORVA_RH.VINCULO_EMPREGATICIO "
     "WHERE DESCRICAO LIKE :wordsearch ORDER BY DESCRICAO",
     2, "DESCRICAO_VINCULO_EMPREGATICIO", "KORVA_RH.VINCULO_EMPREGATICIO", "DESCRICAO",
     "CODIGO_VINCULO_EMPREGATICIO"},
    {"DBEdit13", "btnJornada", "ID_JORNADA_TRABALHO",
     "SELECT DESCRICAO \"Descrição\", ID_JORNADA_TRABALHO \"Código\" FROM KORVA_RH.JORNADA_TRABALHO "
     "WHERE DESCRICAO LIKE :wordsearch ORDER BY DESCRICAO",
     2, "DESCRICAO_JORNADA_TRABALHO", "KORVA_RH.JORNADA_TRABALHO", "DESCRICAO", "ID_JORNADA_TRABALHO"},
    {"DBEdit14", "btnFPas", "CODIGO_FPAS",
     "SELECT CODIGO_FPAS \"Código\", DESCRICAO \"Descrição\" FROM KORVA_RH.FPAS ORDER BY CODIGO_FPAS", 1,
     "DESCRICAO_FPAS", "KORVA_RH.FPAS", "DESCRICAO", "CODIGO_FPAS"},
    {"DBEdit44", "btnPlanoSaude", "ID_PLANO_SAUDE",
     "SELECT DESCRICAO \"Descrição\", ID_PLANO_SAUDE \"Código\" FROM KORVA_RH.PLANO_SAUDE "
     "WHERE DESCRICAO LIKE :wordsearch ORDER BY DESCRICAO",
     2, "DESCRICAO_PLANO_SAUDE", "KORVA_RH.PLANO_SAUDE", "DESCRICAO", "ID_PLANO_SAUDE"},
    {"DBEdit46", "btnSEFIP", "CODIGO_OCORRENCIA_SEFIP",
     "SELECT CODIGO_OCORRENCIA_SEFIP \"Código\", DESCRICAO \"Descrição\" FROM KORVA_RH.OCORRENCIA_SEFIP "
     "WHERE DESCRICAO LIKE :wordsearch ORDER BY CODIGO_OCORRENCIA_SEFIP",
     1, "DESCRICAO_OCORRENCIA_SEFIP", "KORVA_RH.OCORRENCIA_SEFIP", "DESCRICAO", "CODIGO_OCORRENCIA_SEFIP"},
    {"DBEdit47", "btnCategoria", "ID_CATEGORIA_TRABALHADOR",
     "SELECT DESCRICAO \"Descrição\", CODIGO_CATEGORIA_TRABALHADOR \"Código\", ID_CATEGORIA_TRABALHADOR \"Chave\" "
     "FROM KORVA_RH.CATEGORIA_TRABALHADOR WHERE DESCRICAO LIKE :wordsearch ORDER BY DESCRICAO",
     3, "DESCRICAO_CATEGORIA", "KORVA_RH.CATEGORIA_TRABALHADOR", "DESCRICAO", "ID_CATEGORIA_TRABALHADOR"},
    {"DBEdit15", "btnCagedA", "ID_CAGED_ADMISSAO",
     "SELECT CODIGO_CAGED \"Código\", DESCRICAO \"Descrição\" FROM KORVA_RH.CAGED WHERE DESCRICAO LIKE :wordsearch "
     "ORDER BY CODIGO_CAGED",
     1, "DESCRICAO_CAGEDA", "KORVA_RH.CAGED", "DESCRICAO", "ID_CAGED"},
};

// Creates the side queries with their data sources, owned by the form; nothing is opened here. It
// has to run before LigaEventos, which hangs a handler on qryFuncObjCusto.
void TF_Entidade2_Funcionario::CriaListas() {
  qryFuncEmpresa = NovaQuery(this, "qryFuncEmpresa", SelectEmpresasFuncionario(kTag));
  dsFuncEmpresa = new TDataSource(this);
  dsFuncEmpresa->SetName("dsFuncEmpresa");
  dsFuncEmpresa->SetDataSet(qryFuncEmpresa);
  qryFuncSubordinado = NovaQuery(this, "qryFuncSubordinado", kSelectSubordinados);
  dsFuncSubordinado = new TDataSource(this);
  dsFuncSubordinado->SetName("dsFuncSubordinado");
  dsFuncSubordinado->SetDataSet(qryFuncSubordinado);
  // The cost objects' check marks are kept in the list only: each switch is
  // written by a statement of its own.
  qryFuncObjCusto = NovaQuery(this, "qryFuncObjCusto", kSelectObjetos);
  // PERMITIDO is computed by a CASE in the select and is not a column that could be written back.
  // Cached updates let the grid edit and post the mark in memory, while AlternaObjetoCusto stores
  // it as a row of OBJETO_CUSTO_FUNCIONARIO.
  qryFuncObjCusto->SetCachedUpdates(true);
  dsFuncObjCusto = new TDataSource(this);
  dsFuncObjCusto->SetName("dsFuncObjCusto");
  dsFuncObjCusto->SetDataSet(qryFuncObjCusto);
  qryFuncDependente = NovaQuery(this, "qryFuncDependente", kSelectDependentes);
  // The mask is put on after each opening, when the CPF field is there to take it, and comes from
  // the configuration, not from a constant.
  qryFuncDependente->AfterOpen = [this](TDataSet*) {
    qryFuncDependente->FieldByName("CPF")->SetEditMask(VarToStr(PegaConfiguracao("mascara_cpf")));
  };
  dsFuncDependente = new TDataSource(this);
  dsFuncDependente->SetName("dsFuncDependente");
  dsFuncDependente->SetDataSet(qryFuncDependente);
  // The select already brings the size as text in TAMANHO: a file of 1536 bytes reads 1.50 KB and
  // one of 1572864 bytes 1.50 MB, since the unit changes at 1048576 bytes.
  const TDeclaredDataSet arquivos = DeclaraArquivosPessoa(this, kSelectArquivos, kTag);
  Q_Arquivo = arquivos.query;
  DS_Arquivo = arquivos.source;
  Q_RegistroDemissoes = NovaQuery(this, "Q_RegistroDemissoes", kSelectDemissoes);
  dsRegistroDemissoes = new TDataSource(this);
  dsRegistroDemissoes->SetName("dsRegistroDemissoes");
  dsRegistroDemissoes->SetDataSet(Q_RegistroDemissoes);
}

// Binds the form's events once its controls and queries exist. The components fetched by name are
// cast and used without a test, so each name given here and in kCodigos must match a component of
// the form.
void TF_Entidade2_Funcionario::LigaEventos() {
  using F = TF_Entidade2_Funcionario;
  OnShow = std::bind_front(&F::FormShow, this);
  OnCloseQuery = std::bind_front(&F::FormCloseQuery, this);
  OnClose = std::bind_front(&F::FormClose, this);
  B_Grava->OnClick = std::bind_front(&F::B_GravaClick, this);
  B_Retornar->OnClick = std::bind_front(&F::B_RetornarClick, this);
  PageControl1->OnChange = std::bind_front(&F::PageControl1Change, this);
  PageControl3->OnChange = std::bind_front(&F::PageControl3Change, this);
  dsFuncionario->OnDataChange = std::bind_front(&F::dsFuncionarioDataChange, this);
  // Set before the loop over kCodigos below, which gives its general exit handler only to edits
  // that have none. Moved after the loop, this line would replace the general handler instead of
  // keeping it away.
  dbeObjCusto->OnExit = std::bind_front(&F::dbeObjCustoExit, this);
  dbePisPasep->OnExit = std::bind_front(&F::dbePisPasepExit, this);
  SpeedButton2->OnClick = std::bind_front(&F::SpeedButton2Click, this);
  // The handlers of the signature and the photo carry DblClick in their names but are bound to
  // OnClick, so a single click opens the file dialog.
  DBImage1->OnClick = std::bind_front(&F::DBImage1DblClick, this);
  Foto->OnClick = std::bind_front(&F::FotoDblClick, this);
  sbAddEmpresa->OnClick = std::bind_front(&F::sbAddEmpresaClick, this);
  sbExcEmpresa->OnClick = std::bind_front(&F::sbExcEmpresaClick, this);
  sbAddSubordinado->OnClick = std::bind_front(&F::sbAddSubordinadoClick, this);
  sbExcSubordinado->OnClick = std::bind_front(&F::sbExcSubordinadoClick, this);
  // A mark switched in the grid is written when its row is posted. MarcaObjetos posts rows as
  // well, which is why PermitidoClick looks at marcando_ first.
  qryFuncObjCusto->AfterPost = [this](TDataSet*) { PermitidoClick(cxGrid1); };
  b_SelecionarTodos->OnClick = std::bind_front(&F::b_SelecionarTodosClick, this);
  b_DesmarcarTodos->OnClick = std::bind_front(&F::b_DesmarcarTodosClick, this);
  b_InverterSelecao->OnClick = std::bind_front(&F::b_InverterSelecaoClick, this);
  SpeedButton21->OnClick = std::bind_front(&F::SpeedButton21Click, this);
  SpeedButton23->OnClick = std::bind_front(&F::SpeedButton23Click, this);
  // A double click on a dependant does the same as the change button, including its test of
  // whether SpeedButton23 is enabled.
  DBGrid1->OnDblClick = std::bind_front(&F::SpeedButton23Click, this);
  SpeedButton22->OnClick = std::bind_front(&F::SpeedButton22Click, this);
  B_AdicionaArquivo->OnClick = std::bind_front(&F::B_AdicionaArquivoClick, this);
  B_ExcluiArquivo->OnClick = std::bind_front(&F::B_ExcluiArquivoClick, this);
  DBGrid2->OnDblClick = std::bind_front(&F::DBGrid2CellClick, this);
  sbReadimitirFuncionario->OnClick = std::bind_front(&F::sbReadimitirFuncionarioClick, this);
  SpeedButton1->OnClick = std::bind_front(&F::SpeedButton1Click, this);
  auto* admissao = static_cast<TDBEdit*>(FindComponent("DateEdit1"));
  admissao->OnEnter = std::bind_front(&F::DateEdit1Enter, this);
  admissao->OnExit = std::bind_front(&F::DateEdit1Exit, this);
  static_cast<TDBComboBox*>(FindComponent("cxDBComboBox2"))->OnExit = std::bind_front(&F::PrimeiroPeriodoExit, this);
  static_cast<TDBEdit*>(FindComponent("DBEdit54"))->OnExit = std::bind_front(&F::ProrrogacaoExit, this);
  // The percentage and its label are shown only while the box is checked. PageControl3Change
  // repeats this when the page opens, because a value loaded with the row need not pass through a
  // click.
  chkInsalubridade->OnClick = [this](TComponent*) {
    DBPossuiInsalubridade->SetVisible(chkInsalubridade->Checked());
    lblPercentualInsalubridade->SetVisible(chkInsalubridade->Checked());
  };
  // The lambdas keep a reference to the entry, which stays valid because kCodigos is a static
  // array that outlives the form. Looping over a copy would leave them with a dangling reference.
  for (const TCodigo& c : kCodigos) {
    auto* edit = static_cast<TDBEdit*>(FindComponent(c.edit));
    auto* botao = static_cast<TSpeedButton*>(FindComponent(c.botao));
    botao->OnClick = [this, &c](TComponent*) { Pesquisa(c); };
    if (!edit->OnExit) edit->OnExit = [this, &c](TComponent*) { SaiCodigo(c); };
    // F3 in a code edit presses its search button, but only while that button is enabled, so a
    // field locked for the user cannot be filled through the keyboard.
    edit->OnKeyDown = [botao](TComponent*, WORD& key, TShiftState) {
      if (key == VK_F3 && botao->Enabled()) botao->Click();
    };
  }
  LigaPermissoes();
}

// ---- Companies allowed and subordinates -------------------------------------------------------

void TF_Entidade2_Funcionario::AtualizaGridEmpresa(int CSeq) {
  // The query is closed before its parameter changes and then opened again, so the list shows what
  // the master's transaction holds now. An employee without a code yet is asked for as 0 instead
  // of null.
  qryFuncEmpresa->Close();
  qryFuncEmpresa->ParamByName("CODIGO_FUNCIONARIO")
      ->SetValue(CodigoFuncionario().IsNull() ? Variant(0.0) : CodigoFuncionario());
  qryFuncEmpresa->Open();
  // With a key of 0 or more the cursor goes to that row, or to the last row when the key is not in
  // the list. With -1, as after a delete, it stays on the first row where the opening left it.
  if (CSeq >= 0 && !qryFuncEmpresa->Locate("SEQUENCIAL_FUNCIONARIO_EMPRESA", Variant(static_cast<double>(CSeq))))
    qryFuncEmpresa->Last();
  HabilitaExclusoes();
}

void TF_Entidade2_Funcionario::AtualizaGridSubordinados(int CSeq) {
  // Same steps as for the companies, over the subordinates: reopen for the current employee, find
  // the row by SEQUENCIAL_SUBORDINADO, else go to the last one.
  qryFuncSubordinado->Close();
  qryFuncSubordinado->ParamByName("CODIGO_FUNCIONARIO")
      ->SetValue(CodigoFuncionario().IsNull() ? Variant(0.0) : CodigoFuncionario());
  qryFuncSubordinado->Open();
  if (CSeq >= 0 && !qryFuncSubordinado->Locate("SEQUENCIAL_SUBORDINADO", Variant(static_cast<double>(CSeq))))
    qryFuncSubordinado->Last();
  // The delete buttons depend on whether the list has rows, so they are worked out again after
  // each reading.
  HabilitaExclusoes();
}

void TF_Entidade2_Funcionario::AtualizaGridDependente(int CSeq) {
  // The dependants' list is reread in the same way, keyed by ID_DEPENDENTE. HabilitaExclusoes is
  // not called here because it governs only the company and subordinate buttons.
  qryFuncDependente->Close();
  qryFuncDependente->ParamByName("CODIGO_FUNCIONARIO")
      ->SetValue(CodigoFuncionario().IsNull() ? Variant(0.0) : CodigoFuncionario());
  qryFuncDependente->Open();
  if (CSeq >= 0 && !qryFuncDependente->Locate("ID_DEPENDENTE", Variant(static_cast<double>(CSeq))))
    qryFuncDependente->Last();
}

// The delete buttons: a row to delete, an employee not dismissed (and for
// subordinates an active party).
void TF_Entidade2_Funcionario::HabilitaExclusoes() {
  // The method may be reached before the buttons are built or while the employee query is closed;
  // reading DATA_DEMISSAO would then have nothing to work on.
  if (!sbExcEmpresa || !qryFuncionario->Active()) return;
  // An empty employee query counts as not dismissed, so the test of DATA_DEMISSAO is only made
  // when there is a row. A dismissal on the row, the view of a past admission or a form that is
  // not editable locks both buttons.
  const bool ativo = Editavel() && !VisaoDemissao() &&
                     (qryFuncionario->IsEmpty() || qryFuncionario->FieldByName("DATA_DEMISSAO")->IsNull());
  sbExcEmpresa->SetEnabled(ativo && qryFuncEmpresa->Active() && !qryFuncEmpresa->IsEmpty());
  sbExcSubordinado->SetEnabled(ativo && qryFuncSubordinado->Active() && !qryFuncSubordinado->IsEmpty() &&
                               master_->CampoEntidade("ATIVA")->AsInteger() == 1);
}

void TF_Entidade2_Funcionario::sbAddEmpresaClick(TComponent*) {
  if (!sbAddEmpresa->Enabled()) return;
  // A row has to exist before its company can be tested on the next line.
  GaranteLinha();
  if (qryFuncionario->FieldByName("CODIGO_EMPRESA")->IsNull()) {
    Application()->MessageBox("Preencha o campo código da empresa.", "Campo não preenchido!", MB_ICONWARNING | MB_OK);
    PageControl1->SetActivePage(tsGeral);
    if (dbeEmpresa->CanFocus()) FocaControle(dbeEmpresa);
    return;
  }
  // A pending edit is stored first because the dialog receives CODIGO_FUNCIONARIO and its rows
  // point to that employee. When the save is refused the dialog does not open.
  if (EmEdicao(qryFuncionario) && !GravaFuncionario()) return;
  FreedForm<TF_Entidade2_Funcionario_Empresa> dialogo(NewForm<TF_Entidade2_Funcionario_Empresa>(this));
  dialogo->PreparaDetalhe(qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->AsInteger(), -1, true);
  // Set before ShowModal, since the dialog uses it to know which list of companies to read again.
  dialogo->Entidade = "Funcionario";
  dialogo->ShowModal();
}

void TF_Entidade2_Funcionario::sbAddSubordinadoClick(TComponent*) {
  if (!sbAddSubordinado->Enabled()) return;
  // Preambulo stands for the checks and the save before any satellite row; when it answers false
  // nothing is opened.
  if (!Preambulo()) return;
  FreedForm<TF_Entidade2_Funcionario_Subordinado> dialogo(NewForm<TF_Entidade2_Funcionario_Subordinado>(this));
  dialogo->PreparaDetalhe(qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->AsInteger(), true);
  dialogo->ShowModal();
}


void TF_Entidade2_Funcionario::sbExcEmpresaClick(TComponent*) {
  if (!sbExcEmpresa->Enabled() || qryFuncEmpresa->IsEmpty()) return;
  // The delete goes by employee and company, not by the row's sequential key, so a second row with
  // the same pair would go with it. The callback rereads the list from its first row.
  ExcluiLinhaLista(qryFuncEmpresa, "RAZAO_SOCIAL",
                   "DELETE /*PRG #4375*/ FROM KORVA_RH.FUNCIONARIO_EMPRESA WHERE CODIGO_FUNCIONARIO = "
                   ":CODIGO_FUNCIONARIO AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
                   "CODIGO_FUNCIONARIO", "CODIGO_EMPRESA", [this]() { AtualizaGridEmpresa(-1); });
}

void TF_Entidade2_Funcionario::sbExcSubordinadoClick(TComponent*) {
  if (!sbExcSubordinado->Enabled() || qryFuncSubordinado->IsEmpty()) return;
  // NOME is the column that names the row to the user. As with the companies, the pair of codes
  // and not the sequential key chooses what is deleted.
  ExcluiLinhaLista(qryFuncSubordinado, "NOME",
                   "DELETE /*PRG #4375*/ FROM KORVA_RH.FUNCIONARIO_SUBORDINADO WHERE CODIGO_FUNCIONARIO = "
                   ":CODIGO_FUNCIONARIO AND CODIGO_SUBORDINADO = :CODIGO_SUBORDINADO",
                   "CODIGO_FUNCIONARIO", "CODIGO_SUBORDINADO", [this]() { AtualizaGridSubordinados(-1); });
}

// ---- Cost objects -----------------------------------------------------------------------------

// One switch written as a unit inside the master's transaction.
void TF_Entidade2_Funcionario::AlternaObjetoCusto(const Variant& objeto, bool permitido) {
  // `permitido` is the new state of the mark: true inserts the link between cost object and
  // employee with a key from the sequence, false deletes it. Both statements use the same two
  // parameters, so they are filled once below.
  auto q = ConsultaCadastro(
      permitido ? "INSERT /*PRG #4375*/ INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (SEQUENCIAL_OBJETO_FUNCIONARIO, "
                  "CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (KORVA_GER.SQ_OBJETO_FUNCIONARIO.NEXTVAL, "
                  ":codigo_objeto_custo, :codigo_funcionario)"
                : "DELETE /*PRG #4375*/ FROM KORVA_GER.OBJETO_CUSTO_FUNCIONARIO WHERE codigo_objeto_custo = "
                  ":codigo_objeto_custo AND codigo_funcionario = :codigo_funcionario");
  q->ParamByName("codigo_objeto_custo")->SetValue(objeto);
  q->ParamByName("codigo_funcionario")->SetValue(CodigoFuncionario());
  try {
    // If the statement throws, Commit is not reached and the unit ends without being confirmed;
    // the handlers below then decide what the user reads.
    TUnitOfWork escrita(*q->Database());
    q->ExecSQL();
    escrita.Commit();
  } catch (const EAbort&) {
    // EAbort is caught apart so that a silent cancel passes on as it is and is not turned into an
    // error message by the next handler.
    throw;
  } catch (const std::exception& e) {
    // Only a failed insert gets the text about including a cost object; a failed delete passes on
    // with its own message.
    if (permitido) throw Exception("Erro ao incluir Objeto de Custo !\r" + std::string(e.what()));
    throw;
  }
}

// A switch of the grid: the employee is stored first (a switch never names
// an employee that was not saved).
void TF_Entidade2_Funcionario::PermitidoClick(TComponent*) {
  // MarcaObjetos writes each switch itself and then posts the row, which fires this handler;
  // without this test the same link would be written twice.
  if (marcando_) return;
  // The code and the mark are copied before Preambulo, so the switch written is the one the user
  // made even if storing the employee moves or rereads the list.
  const Variant objeto = qryFuncObjCusto->FieldByName("CODIGO_OBJETO_CUSTO")->Value();
  const bool permitido = qryFuncObjCusto->FieldByName("PERMITIDO")->AsInteger() == 1;
  if (!Preambulo()) return;
  AlternaObjetoCusto(objeto, permitido);
}

// 1 select all, 0 deselect all, -1 invert; each row switched is written on
// its own, a failure ends the run.
void TF_Entidade2_Funcionario::MarcaObjetos(int modo) {
  if (!cxGrid1->Enabled() || cxGrid1->ReadOnly()) return;
  if (!Preambulo()) return;
  // The guard raises marcando_ for the length of the run and lowers it on every way out, an
  // exception included. Left raised, later clicks on the grid would no longer be written.
  struct Marcando {
    bool& b;
    explicit Marcando(bool& x) : b(x) { b = true; }
    ~Marcando() { b = false; }
  } marcando{marcando_};
  // The codes are gathered in a first pass and each row is then found again by code, so editing
  // and posting rows cannot disturb the walk over the list.
  std::vector<Variant> codigos;
  for (qryFuncObjCusto->First(); !qryFuncObjCusto->Eof(); qryFuncObjCusto->Next())
    codigos.push_back(qryFuncObjCusto->FieldByName("CODIGO_OBJETO_CUSTO")->Value());
  for (const Variant& codigo : codigos) {
    if (!qryFuncObjCusto->Locate("CODIGO_OBJETO_CUSTO", codigo)) continue;
    const bool atual = qryFuncObjCusto->FieldByName("PERMITIDO")->AsInteger() == 1;
    // With -1 a marked row becomes unmarked and the reverse; with 1 or 0 the new state is the same
    // for all rows. A row already in the wanted state is skipped, so "select all" over 10 rows
    // with 4 marked runs 6 inserts.
    const bool novo = modo < 0 ? !atual : modo == 1;
    if (novo == atual) continue;
    qryFuncObjCusto->Edit();
    qryFuncObjCusto->FieldByName("PERMITIDO")->SetValue(Variant(novo ? 1.0 : 0.0));
    // The statement runs before the Post, so the new mark is posted in the list only after the
    // database has accepted the switch.
    AlternaObjetoCusto(codigo, novo);
    qryFuncObjCusto->Post();
  }
}

void TF_Entidade2_Funcionario::b_SelecionarTodosClick(TComponent*) { MarcaObjetos(1); }
void TF_Entidade2_Funcionario::b_DesmarcarTodosClick(TComponent*) { MarcaObjetos(0); }
void TF_Entidade2_Funcionario::b_InverterSelecaoClick(TComponent*) { MarcaObjetos(-1); }

// ---- Payroll pages ----------------------------------------------------------------------------

void TF_Entidade2_Funcionario::PageControl3Change(TComponent*) {
  // Each branch prepares one page at the moment it is shown, so values changed on other pages or
  // loaded with another row are taken into account.
  TTabSheet* pagina = PageControl3->ActivePage();
  if (pagina == TabSheet8) {
    // The FPAS code is open to change only when the first column of the payroll parameters is not
    // zero; a closed or empty parameter query counts as no permission.
    const bool personaliza = qryParametroFolha->Active() && !qryParametroFolha->IsEmpty() &&
                             qryParametroFolha->Fields(0)->AsInteger() != 0;
    const bool pode = personaliza && !VisaoDemissao() && Editavel();
    DBEdit14->SetEnabled(pode);
    btnFPas->SetEnabled(pode);
    DBEdit14->SetColor(pode ? clWhite : clMenu);
  } else if (pagina == TabSheet2) {
    // The dates are worked out only for an admission that can still change: there is a row with an
    // admission date, no dismissal, and the form is editable. Showing this page therefore puts the
    // row into edit, as writing the calculated fields requires.
    if (!qryFuncionario->IsEmpty() && !qryFuncionario->FieldByName("DATA_ADMISSAO")->IsNull() && Editavel() &&
        qryFuncionario->FieldByName("DATA_DEMISSAO")->IsNull() && !VisaoDemissao()) {
      if (!EmEdicao(qryFuncionario)) qryFuncionario->Edit();
      CalculaDatasExperiencia();
    }
    // DBEdit16 accepts typing only while SALARIO_CONTRATUAL is zero. An empty query counts as
    // zero.
    const double contratual = qryFuncionario->IsEmpty() ? 0 : qryFuncionario->FieldByName("SALARIO_CONTRATUAL")->AsFloat();
    DBEdit16->SetEnabled(contratual == 0 && Editavel());
    DBEdit16->SetColor(contratual == 0 ? clWhite : clMenu);
  } else if (pagina == TabSheet6) {
    DBPossuiInsalubridade->SetVisible(chkInsalubridade->Checked());
    lblPercentualInsalubridade->SetVisible(chkInsalubridade->Checked());
  } else if (pagina == TabSheetArquivosDigitais) {
    AbreArquivos();
  }
}

// Works out the experience contract from the admission date and the days of its two periods, and
// writes the results into the row. Callers make sure the row is in edit first; without an
// admission date the fields stay as they are.
void TF_Entidade2_Funcionario::CalculaDatasExperiencia() {
  TDataSet* q = qryFuncionario;
  if (q->FieldByName("DATA_ADMISSAO")->IsNull()) return;
  const int primeiro = static_cast<int>(q->FieldByName("DIAS_PRIMEIRO_PERIODO")->AsInteger());
  TField* prorrogacao = q->FieldByName("DIAS_PRORROGACAO");
  // An extension that was never filled in is passed as nullopt and not as 0, so that
  // CalculaExperiencia can tell "not informed" from "no extension".
  const TExperiencia e = CalculaExperiencia(
      q->FieldByName("DATA_ADMISSAO")->AsDateTime(), primeiro,
      prorrogacao->IsNull() ? std::nullopt : std::optional<int>(static_cast<int>(prorrogacao->AsInteger())));
  q->FieldByName("DATA_INICIO_EXPERIENCIA")->SetAsDateTime(e.inicio);
  q->FieldByName("DATA_FINAL_EXPERIENCIA")->SetAsDateTime(e.final);
  // The extension's days are written back even when the user left them empty. From then on the
  // field is filled, and the next calculation takes it as informed.
  prorrogacao->SetValue(Variant(static_cast<double>(e.dias_prorrogacao)));
  // The start and the end of the extension belong together: the end is read whenever the start
  // exists. Without an extension both fields are cleared, so the dates of an earlier calculation
  // do not stay behind.
  if (e.inicio_prorrogacao) {
    q->FieldByName("DATA_INICIO_PRORROGACAO")->SetAsDateTime(*e.inicio_prorrogacao);
    q->FieldByName("DATA_FINAL_PRORROGACAO")->SetAsDateTime(*e.final_prorrogacao);
  } else {
    q->FieldByName("DATA_INICIO_PRORROGACAO")->Clear();
    q->FieldByName("DATA_FINAL_PRORROGACAO")->Clear();
  }
}

void TF_Entidade2_Funcionario::DateEdit1Enter(TComponent*) {
  // Remembers the date found on entering the field, so that DateEdit1Exit can tell a change from a
  // mere pass through it.
  admissao_ao_entrar_ = qryFuncionario->IsEmpty() ? Variant::Null() : qryFuncionario->FieldByName("DATA_ADMISSAO")->Value();
}

void TF_Entidade2_Funcionario::DateEdit1Exit(TComponent*) {
  if (!EmEdicao(qryFuncionario)) return;
  TField* admissao = qryFuncionario->FieldByName("DATA_ADMISSAO");
  // A changed admission date also becomes the date of the last medical exam, but only when that
  // one is empty. If the field goes from empty to a date, the exam takes the same date; an exam
  // already informed is kept.
  if (qryFuncionario->FieldByName("DATA_ULTIMO_EXAME")->IsNull() && !admissao->IsNull() &&
      VarToStr(admissao->Value()) != VarToStr(admissao_ao_entrar_))
    qryFuncionario->FieldByName("DATA_ULTIMO_EXAME")->SetValue(admissao->Value());
  // Runs even when the date did not change; the result follows from the row's current values.
  CalculaDatasExperiencia();
}

void TF_Entidade2_Funcionario::PrimeiroPeriodoExit(TComponent*) {
  // Leaving the field of the first period's days moves the end of the experience and so the
  // extension. Outside edit the row cannot be written and nothing is calculated.
  if (EmEdicao(qryFuncionario)) CalculaDatasExperiencia();
}

void TF_Entidade2_Funcionario::ProrrogacaoExit(TComponent*) {
  if (EmEdicao(qryFuncionario)) CalculaDatasExperiencia();
}

// ---- Dependants -------------------------------------------------------------------------------

void TF_Entidade2_Funcionario::Dependente(bool novo) {
  // A change needs a chosen dependant, while a new one may be added to an empty list.
  if (!novo && qryFuncDependente->IsEmpty()) return;
  if (!Preambulo()) return;
  // Read after Preambulo, which may have just stored the employee, so the dialog gets the code of
  // a saved row.
  const int64_t cfunc = qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->AsInteger();
  FreedForm<TF_Entidade2_Funcionario_Dependente> dialogo(new TF_Entidade2_Funcionario_Dependente(this));
  if (novo)
    dialogo->PreparaDetalhe(cfunc, -1, true);
  else
    dialogo->PreparaDetalheAltera(cfunc, qryFuncDependente->FieldByName("ID_DEPENDENTE")->AsInteger(), -1, true);
  dialogo->Entidade = "Funcionario";
  dialogo->ShowModal();
}

void TF_Entidade2_Funcionario::SpeedButton21Click(TComponent*) {
  if (SpeedButton21->Enabled()) Dependente(true);
}

void TF_Entidade2_Funcionario::SpeedButton23Click(TComponent*) {
  if (SpeedButton23->Enabled()) Dependente(false);
}

void TF_Entidade2_Funcionario::SpeedButton22Click(TComponent*) {
  if (!SpeedButton22->Enabled() || qryFuncDependente->IsEmpty()) return;
  // Both the employee and the dependant's key are in the condition, so the delete cannot reach a
  // dependant of another employee.
  ExcluiLinhaLista(qryFuncDependente, "NOME",
                   "DELETE /*PRG #4375*/ FROM KORVA_RH.DEPENDENTE WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
                   "AND ID_DEPENDENTE = :ID_DEPENDENTE",
                   "CODIGO_FUNCIONARIO", "ID_DEPENDENTE", [this]() { AtualizaGridDependente(-1); });
}

// ---- Digital files ----------------------------------------------------------------------------

void TF_Entidade2_Funcionario::AbreArquivos() {
  Q_Arquivo->Close();
  // The files are kept under the party's code from the master and not under the code of the
  // admission shown, so another admission of the same party shows the same files.
  Q_Arquivo->ParamByName("ID_FUNCIONARIO")->SetValue(master_->CampoEntidade("CODIGO_ENTIDADE")->Value());
  Q_Arquivo->Open();
}

TArquivosTemporarios& TF_Entidade2_Funcionario::Temporarios() {
  // The holder of temporary files is created when the first file is opened and is kept by the form
  // for those that follow.
  if (!temporarios_) temporarios_ = std::make_unique<TArquivosTemporarios>();
  return *temporarios_;
}

void TF_Entidade2_Funcionario::B_AdicionaArquivoClick(TComponent*) {
  if (!B_AdicionaArquivo->Enabled()) return;
  if (!qryFuncionario->IsEmpty() && qryFuncionario->FieldByName("CODIGO_EMPRESA")->IsNull()) {
    MessageDlg("A Empresa deve ser selecionada", mtWarning, {mbOK});
    return;
  }
  // Rereads the list on the ways out below, including a cancelled file dialog. It is declared
  // after the company test, so a refusal there does not touch the list.
  struct Reabre {
    TF_Entidade2_Funcionario* f;
    ~Reabre() { f->AbreArquivos(); }
  } depois{this};
  if (!Preambulo()) return;
  if (!OpenDialog1->Execute() || Trim(OpenDialog1->FileName()).empty()) return;
  // The content is read before Insert, so a file that cannot be read leaves no half-filled row in
  // the list.
  const std::string bytes = LeArquivoEscolhido(OpenDialog1->FileName());
  if (!Q_Arquivo->Active()) AbreArquivos();
  Q_Arquivo->Insert();
  Q_Arquivo->FieldByName("ID_FUNCIONARIO")->SetValue(master_->CampoEntidade("CODIGO_ENTIDADE")->Value());
  Q_Arquivo->FieldByName("DESCRICAO")->SetAsString(NomeSemPasta(OpenDialog1->FileName()));
  Q_Arquivo->FieldByName("ARQUIVO")->SetAsBlob(bytes);
  // The creation date comes from the server, so the clock of the user's machine does not matter.
  Q_Arquivo->FieldByName("DATA_CRIACAO")->SetAsDateTime(DataHoraServidor());
  // The data set is declared to write each change, so this Post draws the key and sends the INSERT
  // at once.
  Q_Arquivo->Post();
}

void TF_Entidade2_Funcionario::B_ExcluiArquivoClick(TComponent*) {
  // A row without a key has not been stored, so there is nothing in the table to delete.
  if (!B_ExcluiArquivo->Enabled() || !Q_Arquivo->Active() || Q_Arquivo->IsEmpty() ||
      Q_Arquivo->FieldByName("ID_FUNCIONARIO_ARQUIVO")->IsNull())
    return;
  if (MessageDlg("Deseja excluir o arquivo?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  Q_Arquivo->Delete();
  AbreArquivos();
}

// A stored file is written under a generated name into the user's private
// folder, and handed to the desktop only when it is a document the desktop
// may open (never a program); anything else is left there for the user.
void TF_Entidade2_Funcionario::DBGrid2CellClick(TComponent*) {
  if (!Q_Arquivo->Active() || Q_Arquivo->IsEmpty()) return;
  bool documento = false;
  // The name on disk comes from the key, as in "arquivo_42" for file 42, and the stored
  // description is passed separately. `documento` is filled by the call and decides between
  // opening the file and only telling where it was written.
  const std::string caminho = Temporarios().GravaParaUsuario(
      "arquivo_" + Q_Arquivo->FieldByName("ID_FUNCIONARIO_ARQUIVO")->AsString(),
      Q_Arquivo->FieldByName("DESCRICAO")->AsString(), Q_Arquivo->FieldByName("ARQUIVO")->AsBlob(), documento);
  if (documento)
    AbreArquivoNoDesktop(caminho);
  else
    MessageDlg("O arquivo não é um documento que possa ser aberto; foi gravado em " + caminho, mtInformation, {mbOK});
}

// ---- Photo and signature ----------------------------------------------------------------------

void TF_Entidade2_Funcionario::CarregaFoto() { CarregaFotoFuncionario(CodigoFuncionario(), Foto, DBImage1); }

void TF_Entidade2_Funcionario::FotoDblClick(TComponent*) {
  if (!Editavel() || VisaoDemissao()) return;
  // The photo goes to the database by a separate UPDATE on the employee's code, so pending changes
  // of the row are stored first and a refused save stops here.
  if (EmEdicao(qryFuncionario) && !GravaFuncionario()) return;
  // After a successful store the images are read back from the row, since GravaFotoFuncionario
  // does not touch the one on screen.
  if (GravaFotoFuncionario(LogoFoto, CodigoFuncionario(), kTag)) CarregaFoto();
}

void TF_Entidade2_Funcionario::DBImage1DblClick(TComponent*) {
  if (!Editavel() || VisaoDemissao()) return;
  if (!Preambulo()) return;
  // The row goes into edit through the callback, and only once a valid bitmap was read. No reload
  // follows because GravaAssinaturaFuncionario already shows the new signature.
  GravaAssinaturaFuncionario(Assiantura, DBImage1, CodigoFuncionario(), kTag, [this]() {
    if (!EmEdicao(qryFuncionario)) qryFuncionario->Edit();
  });
}

// ---- Dismissal --------------------------------------------------------------------------------

void TF_Entidade2_Funcionario::AbreRegistroDemissoes() {
  Q_RegistroDemissoes->Close();
  // With no employee row the party comes from the master, so the past admissions can still be
  // listed.
  const bool vazio = qryFuncionario->IsEmpty();
  Q_RegistroDemissoes->ParamByName("ID_ENTIDADE")
      ->SetValue(vazio ? master_->CampoEntidade("ID_ENTIDADE")->Value()
                       : qryFuncionario->FieldByName("ID_ENTIDADE")->Value());
  TField* demissao = vazio ? nullptr : qryFuncionario->FieldByName("DATA_DEMISSAO");
  // Date 0 is passed when the row shown has no dismissal. A null would make the comparison
  // DATA_DEMISSAO <> :DATA_DEMISSAO true for no row and leave the list empty.
  Q_RegistroDemissoes->ParamByName("DATA_DEMISSAO")
      ->SetAsDateTime(demissao && !demissao->IsNull() ? demissao->AsDateTime() : 0);
  Q_RegistroDemissoes->Open();
  SpeedButton1->SetEnabled(!Q_RegistroDemissoes->IsEmpty());
}

// "Exibir Detalhes": the chosen closed admission shown read-only.
void TF_Entidade2_Funcionario::SpeedButton1Click(TComponent*) {
  if (!SpeedButton1->Enabled() || Q_RegistroDemissoes->IsEmpty()) return;
  if (EmEdicao(qryFuncionario) && !GravaFuncionario()) return;
  // The three keys are copied before AbreQuery changes the row under the form. Together they point
  // to one admission: party, registration and company.
  const double empresa = Q_RegistroDemissoes->FieldByName("CODIGO_EMPRESA")->AsFloat();
  const double registro = Q_RegistroDemissoes->FieldByName("CODIGO_RE")->AsFloat();
  const double entidade = Q_RegistroDemissoes->FieldByName("ID_ENTIDADE")->AsFloat();
  B_Retornar->SetVisible(true);
  AbreQuery(entidade, registro, empresa);
  AtualizaParametros();
  // Locks the whole form for reading; the lines after it have the last word and open the two ways
  // out, return and exit, again.
  AtualizaComponente(false);
  sbReadimitirFuncionario->SetEnabled(false);
  B_Retornar->SetEnabled(true);
  B_Sair->SetEnabled(true);
}

void TF_Entidade2_Funcionario::B_RetornarClick(TComponent*) {
  // The way back prefers the company chosen in the per-company list, when that list is visible and
  // has rows; otherwise 0 is passed and no company is named.
  TF_Entidade2_Detalhe_Funcionario_Empresa* lista = Lista();
  const double empresa =
      lista && lista->Visible() && !lista->MainTable->IsEmpty() ? lista->MainTable->FieldByName("CODIGO_EMPRESA")->AsFloat() : 0;
  B_Retornar->SetVisible(false);
  // The registration is passed as 0 here, where SpeedButton1Click names the exact CODIGO_RE of a
  // past admission.
  AbreQuery(master_->CampoEntidade("ID_ENTIDADE")->AsFloat(), 0, empresa);
  AtualizaParametros();
}

// A new admission of the dismissed employee in the same company; it waits
// in the master's transaction.
void TF_Entidade2_Funcionario::sbReadimitirFuncionarioClick(TComponent*) {
  if (!sbReadimitirFuncionario->Enabled() || qryFuncionario->IsEmpty()) return;
  TDataSet* q = qryFuncionario;
  // Company and party are copied now because they are needed again for AbreQuery at the end, after
  // the insert.
  const Variant empresa = q->FieldByName("CODIGO_EMPRESA")->Value();
  const Variant entidade = q->FieldByName("ID_ENTIDADE")->Value();
  // Drawn outside the try: a failure here passes on to the caller before anything was written,
  // without the message below.
  const double codigo = ProximoSequencial("KORVA_VEN.SQ_ENTIDADE");
  bool readmitido = false;
  try {
    TUnitOfWork escrita(*qryFuncionario->Database());
    const std::string modo = ModoRegistro();
    // The mode decides the new registration number. With a drawn code of 5012, "E" registers the
    // employee as 5012 too, "R" takes the next number of the company, and any other mode draws
    // from SQ_CODIGO_RE.
    Variant registro = modo == "E"   ? Variant(codigo)
                       : modo == "R" ? ProximoRegistro(empresa)
                                     : Variant(ProximoSequencial("KORVA_RH.SQ_CODIGO_RE"));
    // Only the keys, sex, name and the type 'PR' are given to the new admission. Salary, position
    // and the other data of the old one are not carried over.
    auto insere = ConsultaCadastro(
        "INSERT /*PRG #4375*/ INTO KORVA_RH.FUNCIONARIO (ID_ENTIDADE, CODIGO_FUNCIONARIO, CODIGO_EMPRESA, CODIGO_RE, "
        "SEXO, NOME, TIPO) VALUES (:ID_ENTIDADE, :CODIGO_FUNCIONARIO, :CODIGO_EMPRESA, :CODIGO_RE, :SEXO, :NOME, 'PR')");
    insere->ParamByName("ID_ENTIDADE")->SetValue(entidade);
    insere->ParamByName("CODIGO_FUNCIONARIO")->SetValue(Variant(codigo));
    insere->ParamByName("CODIGO_EMPRESA")->SetValue(empresa);
    insere->ParamByName("CODIGO_RE")->SetValue(registro);
    insere->ParamByName("SEXO")->SetValue(q->FieldByName("SEXO")->Value());
    insere->ParamByName("NOME")->SetValue(q->FieldByName("NOME")->Value());
    insere->ExecSQL();
    escrita.Commit();
    // Set only after Commit, so the company field at the end opens only for an admission that was
    // really stored.
    readmitido = true;
  } catch (const std::exception&) {
    dbeEmpresa->SetEnabled(false);
    sbPesquisaEmpresa->SetEnabled(false);
    dbeEmpresa->SetColor(clMenu);
    MessageDlg("Não foi possível readimitir o funcionário!", mtError, {mbOK});
  }
  // Runs after success and failure alike: the form is read again from the database, so it shows
  // what is stored there and not what was attempted.
  AbreQuery(entidade.AsFloat(), 0, empresa.AsFloat());
  AtualizaParametros();
  AtualizaComponente(true);
  // These two come after AtualizaComponente(true) so that its general unlocking does not undo
  // them: a second readmission cannot be started from here, and saving starts disabled.
  sbReadimitirFuncionario->SetEnabled(false);
  B_Grava->SetEnabled(false);
  // The new admission may still move to another company.
  dbeEmpresa->SetEnabled(readmitido);
  sbPesquisaEmpresa->SetEnabled(readmitido);
  dbeEmpresa->SetColor(readmitido ? clWindow : clMenu);
}
