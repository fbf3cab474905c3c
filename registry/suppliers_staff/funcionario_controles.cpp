// The employee form's controls: the tool bar, the tabs "Geral",
// "Documentos", "Manutenção Industrial", the lists of companies,
// subordinates and cost objects, and the payroll pages; each label before
// its control, the searches beside their edits. The permissions tab is built
// in funcionario_permissoes.cpp.
#include <string>

#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/funcionario.h"

namespace {

// Builds the employee form's control tree and binds its data-aware controls to the form's data
// sources. CriaControles makes the frame and the tabs first, then runs one builder per group of
// tabs, since each builder uses those tabs as parents. Most fields come from tables of Linha that
// Linhas turns into rows; the controls are registered on the form under literal names, and Achado
// fetches by name the ones that members keep. The data sources have to be assigned before
// CriaControles runs, because their pointers are copied into the controls. The builders here
// attach no event handlers.
struct Linha {
  // Name of the edit and root of its neighbours' names: "dbeEmpresa" gives the row R_dbeEmpresa,
  // the label lbldbeEmpresa and the description txtdbeEmpresa. It has to be unique on the form,
  // because controls are looked up by name. All five members are strings, so values given in the
  // wrong order still compile.
  const char* nome;
  const char* campo;
  const char* legenda;
  const char* botao;      // search button ("" none)
  const char* descricao;  // description column shown beside ("" none)
};

// Makes one row panel per entry, in table order, with label, edit, search button and description
// added left to right in that sequence. It returns nothing; a caller that needs one of the
// controls asks Achado for it afterwards.
void Linhas(TForm* form, TWinControl* pai, TDataSource* ds, std::initializer_list<Linha> linhas) {
  for (const Linha& l : linhas) {
    auto* linha = NewChild<TRowPanel>(form, pai, std::string("R_") + l.nome);
    NovoControle<TLabel>(form, linha, std::string("lbl") + l.nome, l.legenda);
    auto* e = NovoControleDados<TDBEdit>(form, linha, l.nome, ds, l.campo);
    // Applies to every edit made here, so letters typed in any of these fields, the user name
    // included, are turned into capitals; numbers and dates are not affected.
    e->SetCharCase(ecUpperCase);
    // Only the first character is tested, so an entry without a button passes "" and never a null
    // pointer, which would be dereferenced here. The same holds for the description below.
    if (l.botao[0]) NovoControle<TSpeedButton>(form, linha, l.botao, "...");
    if (l.descricao[0]) {
      // The description is another column of the same row, not a lookup done by this control.
      // After a code is typed, the text changes only once something writes that column, which is
      // the part the exit of a TCodigo field plays.
      auto* t = NovoControleDados<TDBText>(form, linha, std::string("txt") + l.nome, ds, l.descricao);
      t->Font().SetStyle(fsBold);
      t->Font().SetColor(clNavy);
    }
  }
}

TSpeedButton* Botao(TForm* form, TWinControl* pai, const std::string& nome, const std::string& legenda) {
  return NovoControle<TSpeedButton>(form, pai, nome, legenda);
}

// Common base of the lists: bound, read-only and filling what the aligned panels leave of the
// parent. Rows are therefore changed through the buttons beside a grid, not by typing in it; a
// list that needs typing or ticking has to lift the read-only flag afterwards, as cxGrid1 does.
TDBGrid* ListaDe(TForm* form, TWinControl* pai, const std::string& nome, TDataSource* ds) {
  auto* g = NewChild<TDBGrid>(form, pai, nome);
  g->SetDataSource(ds);
  g->SetAlign(alClient);
  g->SetReadOnly(true);
  return g;
}

// Finds a control by the name it was created under. The cast verifies nothing: a name not created
// yet gives a null pointer, and a wrong T gives a pointer of the wrong type, so call it after
// Linhas and with the class Linhas used, TDBEdit for `nome` and TSpeedButton for `botao`.
template <class T>
T* Achado(TForm* form, const char* nome) {
  return static_cast<T*>(form->FindComponent(nome));
}

}  // namespace

void TF_Entidade2_Funcionario::CriaControles() {
  // Has to come before the rest, because ToolBar1 and PageControl1 are the parents of the button
  // and the tabs created below.
  CriaMoldura();
  B_Retornar = NewToolButton(this, ToolBar1, "B_Retornar", "&Retornar ao funcionário principal");
  B_Retornar->SetHint("Fechar a tela");
  // The visibility of this button is also state: VisaoDemissao() returns it to tell whether the
  // form is showing a dismissed admission. Hidden here means the form starts in its ordinary view,
  // so showing or hiding it for looks alone would change how the form behaves.
  B_Retornar->SetVisible(false);
  tsGeral = Aba(this, PageControl1, "tsGeral", "Geral");
  tsDocumentos = Aba(this, PageControl1, "tsDocumentos", "Documentos");
  tsEmpresaPermitida = Aba(this, PageControl1, "tsEmpresaPermitida", "Empresas Permitidas");
  tsSubordinados = Aba(this, PageControl1, "tsSubordinados", "Subordinados");
  tsObjCusto = Aba(this, PageControl1, "tsObjCusto", "Objetos de Custo");
  tbsFolhaPagamento = Aba(this, PageControl1, "tbsFolhaPagamento", "Folha Pagamento");
  tbsPermissoes = Aba(this, PageControl1, "tbsPermissoes", "Permissões");
  tbsManutencaoInd = Aba(this, PageControl1, "tbsManutencaoInd", "Manutenção Industrial");
  // The builders do not use each other's controls, but each needs its own tabs from the lines
  // above.
  CriaGeral();
  CriaListasControles();
  CriaFolha();
  CriaPermissoes();
}

void TF_Entidade2_Funcionario::CriaGeral() {
  TDataSource* ds = dsFuncionario;
  // "Geral".
  auto* geral = Painel(this, tsGeral, "pnlGeral", alLeft);
  geral->SetWidth(560);
  // CODIGO_FUNCAO is bound here and again under "Função" on the payroll page "Identificação". Both
  // edits work on the same field of the same row, so a change made in one shows in the other; they
  // need different component names to coexist on the form.
  Linhas(this, geral, ds,
         {{"dbeEmpresa", "CODIGO_EMPRESA", "Empresa", "sbPesquisaEmpresa", "RAZAO_SOCIAL_EMPRESA"},
          {"dbeObjCusto", "CODIGO_OBJETO_CUSTO", "Objeto de Custo", "sbPesquisaObjCusto", "DESCRICAO_OBJETO_CUSTO"},
          {"dbeUserName", "USERNAME", "\"User name\"", "sbPesquisaUserName", ""},
          {"DBEdit2", "NUMERO_CONTA", "Conta Contábil", "b_conta_contabil", "DESCRICAO_CONTA"},
          {"DBEdit56", "REFERENCIA_NUMERICA", "Referência Numérica", "SpeedButton2", ""},
          {"DBECodigoFuncao", "CODIGO_FUNCAO", "Código Função", "sbPesquisaCodigoFuncao", "DESCRICAO_FUNCAO"}});
  // Only some of the controls are kept in members. The others, such as sbPesquisaObjCusto, can be
  // reached only by name, and TCodigo also identifies its edit and button by strings, so renaming
  // a literal in the table means following it everywhere it is used.
  dbeEmpresa = Achado<TDBEdit>(this, "dbeEmpresa");
  sbPesquisaEmpresa = Achado<TSpeedButton>(this, "sbPesquisaEmpresa");
  dbeObjCusto = Achado<TDBEdit>(this, "dbeObjCusto");
  dbeUserName = Achado<TDBEdit>(this, "dbeUserName");
  sbPesquisaUserName = Achado<TSpeedButton>(this, "sbPesquisaUserName");
  DBEdit2 = Achado<TDBEdit>(this, "DBEdit2");
  DBEdit56 = Achado<TDBEdit>(this, "DBEdit56");
  DBEdit56->SetMaxLength(6);
  SpeedButton2 = Achado<TSpeedButton>(this, "SpeedButton2");
  SpeedButton2->SetHint("Gerar próximo código  Referência Numérica");
  // Each pair is the value stored in SITUACAO followed by its caption, so the captions may be
  // reworded freely but the letters are data.
  dbrgSituacao = Opcoes(this, geral, "dbrgSituacao", ds, "SITUACAO", "Situação", {{"A", "Ativo"}, {"D", "Desligado"}}, 2);
  auto* assinatura = NovoControle<TGroupBox>(this, tsGeral, "gbAssinatura", "Assinatura");
  assinatura->SetAlign(alClient);
  // A plain TImage without a data source, unlike the edits around it: moving to another row does
  // not change the picture, so code has to load or clear it. The same goes for Foto on
  // "Documentos".
  DBImage1 = NovoControle<TImage>(this, assinatura, "DBImage1");
  DBImage1->SetAlign(alClient);
  DBImage1->SetStretch(true);
  // The form is the owner and frees the dialog with itself, so it must not be deleted by hand.
  // This applies to LogoFoto and OpenDialog1 too.
  Assiantura = new TOpenDialog(this);
  Assiantura->SetName("Assiantura");
  Assiantura->SetFilter("Bitmaps (*.bmp)|*.bmp");

  // "Documentos".
  auto* documentos = Painel(this, tsDocumentos, "pnlDocumentos", alLeft);
  documentos->SetWidth(560);
  Linhas(this, documentos, ds, {{"dbePisPasep", "NUMERO_PIS", "Pis/Pasep", "", ""}});
  dbePisPasep = Achado<TDBEdit>(this, "dbePisPasep");
  // Linhas can only make edits, and the identity number is shown as text, so its row is built by
  // hand. Splitting the table into two calls keeps it between Pis/Pasep and the issuing body.
  auto* rg = NewChild<TRowPanel>(this, documentos, "R_RG");
  NovoControle<TLabel>(this, rg, "lblRG", "Carteira de Identidade - Número");
  NovoControleDados<TDBText>(this, rg, "txtRG", ds, "RG_INSCRICAO");
  Linhas(this, documentos, ds,
         {{"DBEdit17", "ORGAO_EMISSOR_RG", "Órgão Emissor", "", ""},
          {"cxDateEdit4", "DATA_EMISSAO_RG", "Data Emissão", "", ""},
          {"DBEdit18", "UF_EMISSAO_RG", "UF Emissão", "btnEstadoRG", ""},
          {"DBEdit19", "CNH", "CNH", "", ""},
          {"cxDBDateEdit2", "DATA_VALIDADE_CNH", "Data Validade", "", ""},
          {"edtSeguradora", "ID_SEGURADORA", "Seguradora", "btnSeguradora", "NOME_SEGURADORA"},
          {"edtCodigoSeguro", "CODIGO_SEGURO", "Código ", "", ""},
          {"edtVigenciaSeguro", "DATA_VIGENCIA_SEGURO", "Vigência ", "", ""}});
  auto* foto = NovoControle<TGroupBox>(this, tsDocumentos, "gbFoto", " Foto ");
  foto->SetAlign(alClient);
  foto->SetHint("Duplo click para selecionar a foto");
  Foto = NovoControle<TImage>(this, foto, "Foto");
  Foto->SetAlign(alClient);
  Foto->SetStretch(true);
  Foto->SetCenter(true);
  LogoFoto = new TOpenDialog(this);
  LogoFoto->SetName("LogoFoto");
  // The last entry lets any file be picked, so the code that loads the photo cannot take a bitmap
  // or a JPEG for granted.
  LogoFoto->SetFilter("Bitmaps (*.bmp)|*.bmp|Jpg (*.jpg)|*.jpg|(*.*)|*.*");

  // "Manutenção Industrial".
  auto* manutencao = Painel(this, tbsManutencaoInd, "pnlManutencao", alClient);
  Linhas(this, manutencao, ds,
         {{"DBEdit58", "CUSTO_HORA_NORMAL", "Custo da Hora Normal", "", ""},
          {"DBEdit59", "CUSTO_HORA_EXTRA", "Custo da Hora Extra", "", ""},
          {"DBEdit60", "CUSTO_HORA_TERCEIRO", "Custo da Hora Terceiro", "", ""}});
}

void TF_Entidade2_Funcionario::CriaListasControles() {
  // "Empresas Permitidas".
  auto* empresas = Painel(this, tsEmpresaPermitida, "pnlEmpresas", alTop, 30);
  sbAddEmpresa = Botao(this, empresas, "sbAddEmpresa", "&Adiciona");
  sbExcEmpresa = Botao(this, empresas, "sbExcEmpresa", "&Exclui");
  dbgFuncEmpresa = ListaDe(this, tsEmpresaPermitida, "dbgFuncEmpresa", dsFuncEmpresa);
  NovaColuna(dbgFuncEmpresa, "CODIGO_EMPRESA", "Empresa", 70);
  NovaColuna(dbgFuncEmpresa, "RAZAO_SOCIAL", "Razão Social", 380);
  NovaColuna(dbgFuncEmpresa, "CGC", "CNPJ", 160);
  // "Subordinados".
  auto* subordinados = Painel(this, tsSubordinados, "pnlSubordinados", alTop, 30);
  sbAddSubordinado = Botao(this, subordinados, "sbAddSubordinado", "&Adiciona");
  sbExcSubordinado = Botao(this, subordinados, "sbExcSubordinado", "&Exclui");
  dbgSubordinado = ListaDe(this, tsSubordinados, "dbgSubordinado", dsFuncSubordinado);
  NovaColuna(dbgSubordinado, "CODIGO_SUBORDINADO", "Código", 80);
  NovaColuna(dbgSubordinado, "NOME", "Nome", 380);
  NovaColuna(dbgSubordinado, "USERNAME", "\"User name\"", 140);
  // "Objetos de Custo": the check column is the only one that may change.
  auto* objetos = Painel(this, tsObjCusto, "pnlObjetos", alTop, 30);
  b_SelecionarTodos = Botao(this, objetos, "b_SelecionarTodos", "Selecionar Todos");
  b_SelecionarTodos->SetHint("Selecionar Todos");
  b_DesmarcarTodos = Botao(this, objetos, "b_DesmarcarTodos", "Desmarcar Todos");
  b_DesmarcarTodos->SetHint("Desmarcar Todos");
  b_InverterSelecao = Botao(this, objetos, "b_InverterSelecao", "Inverter Seleção");
  b_InverterSelecao->SetHint("Inverter Seleção");
  cxGrid1 = ListaDe(this, tsObjCusto, "cxGrid1", dsFuncObjCusto);
  // Undoes the flag set by ListaDe for the whole grid, after which each column but PERMITIDO is
  // locked one by one. A column added later without its own SetReadOnly(true) would be open to
  // typing.
  cxGrid1->SetReadOnly(false);
  NovaColuna(cxGrid1, "PERMITIDO", "", 30);
  NovaColuna(cxGrid1, "CODIGO_OBJETO_CUSTO", "Código", 70)->SetReadOnly(true);
  NovaColuna(cxGrid1, "CLASSIFICACAO", "Classificação", 120)->SetReadOnly(true);
  NovaColuna(cxGrid1, "DESCRICAO", "Descrição", 420)->SetReadOnly(true);
}

void TF_Entidade2_Funcionario::CriaFolha() {
  TDataSource* ds = dsFuncionario;
  // The copy panel above the payroll pages.
  auto* copia = Painel(this, tbsFolhaPagamento, "Panel2", alTop, 30);
  NovoControle<TLabel>(this, copia, "lblCopiar", "Copiar os dados do Funcionário");
  // Not bound to the data source: the code typed here only names the employee to copy from and
  // leaves the current row untouched until the copy is run.
  edtFuncionario = NovoControle<TEdit>(this, copia, "edtFuncionario");
  btnFuncionario = Botao(this, copia, "btnFuncionario", "...");
  lblFuncionario = NovoControle<TLabel>(this, copia, "lblFuncionario");
  btnExecutarCopia = Botao(this, copia, "btnExecutarCopia", "Copiar");
  PageControl3 = NewChild<TPageControl>(this, tbsFolhaPagamento, "PageControl3");
  PageControl3->SetAlign(alClient);
  TabSheet8 = Aba(this, PageControl3, "TabSheet8", "Identificação");
  TabSheet2 = Aba(this, PageControl3, "TabSheet2", "Admissão");
  TabSheet5 = Aba(this, PageControl3, "TabSheet5", "Dependentes");
  TabSheet6 = Aba(this, PageControl3, "TabSheet6", "Cálculo");
  TabSheet7 = Aba(this, PageControl3, "TabSheet7", "Demissão");
  TabSheetArquivosDigitais = Aba(this, PageControl3, "TabSheetArquivosDigitais", "Arquivos Digitais");

  // "Identificação", in two columns.
  auto* ident1 = Painel(this, TabSheet8, "pnlIdentificacao1", alLeft);
  ident1->SetWidth(470);
  // Most codes here bind the ID_ column directly, but schooling binds CODIGO_GRAU_INSTRUCAO;
  // IdsDosCodigos derives the matching ID_ column from the typed code. "Vínculo" and "FPAS" in the
  // second column work the same way.
  Linhas(this, ident1, ds,
         {{"DBEdit1", "ID_TIPO_FOLHA", "Tipo Folha", "btnTipoFolha", "DESCRICAO_TIPO_FOLHA"},
          {"DBEdit3", "ID_SINDICATO", "Sindicato", "btnSindicato", "NOME_SINDICATO"},
          {"DBEdit4", "ID_TIPO_FUNCIONARIO", "Tipo", "btnTipo", "DESCRICAO_TIPO_FUNCIONARIO"},
          {"DBEdit5", "ID_CARGO", "Cargo", "btnCargo", "DESCRICAO_CARGO"},
          {"DBEdit6", "ID_HORARIO_TRABALHO", "Horário", "btnHorario", "DESCRICAO_HORARIO_TRABALHO"},
          {"DBEdit7", "CODIGO_GRAU_INSTRUCAO", "Grau Instrução", "btnGrauInstrucao", "DESCRICAO_GRAU_INSTRUCAO"},
          {"DBEdit8", "ID_TIPO_PAGAMENTO", "Tipo Pagamento", "btnTipoPagamento", "DESCRICAO_TIPO_PAGAMENTO"},
          {"DBEdit9", "CODIGO_BANCO", "Banco", "btnBanco", "NOME_BANCO"},
          {"DBEdit10", "CODIGO_AGENCIA", "Agência", "", ""},
          {"DBEdit51", "DIGITO_AGENCIA", "Dígito", "", ""},
          {"DBEdit11", "CONTA_BANCARIA", "Conta Corrente", "", ""},
          {"DBEdit52", "DIGITO_CONTA_BANCARIA", "Dígito", "", ""}});
  auto* ident2 = Painel(this, TabSheet8, "pnlIdentificacao2", alClient);
  Linhas(this, ident2, ds,
         {{"DBEdit12", "CODIGO_VINCULO_EMPREGATICIO", "Vínculo", "btnVinculo", "DESCRICAO_VINCULO_EMPREGATICIO"},
          {"DBEdit13", "ID_JORNADA_TRABALHO", "Jornada", "btnJornada", "DESCRICAO_JORNADA_TRABALHO"},
          {"DBEdit14", "CODIGO_FPAS", "FPAS", "btnFPas", "DESCRICAO_FPAS"},
          {"DBEdit44", "ID_PLANO_SAUDE", "Plano Saúde", "btnPlanoSaude", "DESCRICAO_PLANO_SAUDE"},
          {"DBEdit46", "CODIGO_OCORRENCIA_SEFIP", "Ocorrência SEFIP", "btnSEFIP", "DESCRICAO_OCORRENCIA_SEFIP"},
          {"DBEdit47", "ID_CATEGORIA_TRABALHADOR", "Categoria Trabalhador", "btnCategoria", "DESCRICAO_CATEGORIA"},
          {"DBEdit57", "CODIGO_FUNCAO", "Função", "b_funcao", "DESCRICAO_FUNCAO"},
          {"DBEdit53", "CODIGO_RE", "Número Registro", "", ""}});
  auto* cbo = NewChild<TRowPanel>(this, ident2, "R_NumeroCbo");
  NovoControle<TLabel>(this, cbo, "lblNumeroCbo", "Número CBO");
  NovoControleDados<TDBText>(this, cbo, "txtNumeroCbo", ds, "NUMERO_CBO");
  auto* salario = NewChild<TRowPanel>(this, ident2, "R_Salario");
  NovoControle<TLabel>(this, salario, "lblSalario", "Salário");
  // SALARIO is shown as text and cannot be typed here; the salary that can be edited is
  // SALARIO_CONTRATUAL, on "Admissão".
  NovoControleDados<TDBText>(this, salario, "txtSalario", ds, "SALARIO");
  Opcoes(this, ident2, "DBRadioGroup1", ds, "TIPO_CONTA", "Tipo Conta",
         {{"C", "Conta Corrente"}, {"P", "Conta Poupança"}, {"S", "Conta Salário"}}, 3);
  Marca(this, ident2, "chkEstagiario", ds, "ESTAGIARIO", "Estagiário");
  DBEdit14 = Achado<TDBEdit>(this, "DBEdit14");
  btnFPas = Achado<TSpeedButton>(this, "btnFPas");

  // "Admissão".
  auto* admissao = Painel(this, TabSheet2, "pnlAdmissao", alLeft);
  admissao->SetWidth(470);
  Linhas(this, admissao, ds,
         {{"DBEdit15", "ID_CAGED_ADMISSAO", "Caged", "btnCagedA", "DESCRICAO_CAGEDA"},
          {"DateEdit1", "DATA_ADMISSAO", "Data Admissão", "", ""},
          {"DBEdit16", "SALARIO_CONTRATUAL", "Salário Contratual", "", ""}});
  DBEdit16 = Achado<TDBEdit>(this, "DBEdit16");
  Marca(this, admissao, "chkAprendiz", ds, "APRENDIZ", "Aprendiz");
  Marca(this, admissao, "chkContribuicaoAdmissao", ds, "CONTRIBUICAO_SINDICAL_ADMISSAO",
        "Contribuiu Sindical Ano Admissão");
  auto* experiencia = NovoControle<TGroupBox>(this, TabSheet2, "gbExperiencia", "Contrato Experiência");
  experiencia->SetAlign(alClient);
  auto* inicio = NewChild<TRowPanel>(this, experiencia, "R_Experiencia");
  NovoControle<TLabel>(this, inicio, "lblInicioExperiencia", "Início");
  // The four dates of the trial contract are texts because they are results: CalculaExperiencia
  // takes the admission date, the first period and the extension, and returns them. Making them
  // editable would let them disagree with those three inputs.
  NovoControleDados<TDBText>(this, inicio, "txtInicioExperiencia", ds, "DATA_INICIO_EXPERIENCIA");
  NovoControle<TLabel>(this, inicio, "lblFinalExperiencia", "Final");
  NovoControleDados<TDBText>(this, inicio, "txtFinalExperiencia", ds, "DATA_FINAL_EXPERIENCIA");
  auto* periodo = NewChild<TRowPanel>(this, experiencia, "R_cxDBComboBox2");
  NovoControle<TLabel>(this, periodo, "lblPrimeiroPeriodo", "Primeiro Período");
  auto* primeiro = NovoControleDados<TDBComboBox>(this, periodo, "cxDBComboBox2", ds, "DIAS_PRIMEIRO_PERIODO");
  // The contract lasts at most 90 days with its extension, so the choice fixes what is left for
  // it: 30 leaves 60, 45 leaves 45, 60 leaves 30 and 90 leaves nothing.
  for (const char* d : {"30", "45", "60", "90"}) primeiro->Items().Add(d);
  NovoControle<TLabel>(this, periodo, "lblDias1", "Dias");
  auto* prorrogacao = NewChild<TRowPanel>(this, experiencia, "R_DBEdit54");
  NovoControle<TLabel>(this, prorrogacao, "lblProrrogacao", "Prorrogação");
  // Empty is not the same as 0: an empty extension counts as not typed yet and stands for 90 less
  // the first period, so a first period of 60 gives 30 days.
  NovoControleDados<TDBEdit>(this, prorrogacao, "DBEdit54", ds, "DIAS_PRORROGACAO");
  NovoControle<TLabel>(this, prorrogacao, "lblDias2", "Dias");
  auto* datas = NewChild<TRowPanel>(this, experiencia, "R_Prorrogacao");
  NovoControle<TLabel>(this, datas, "lblInicioProrrogacao", "Início");
  NovoControleDados<TDBText>(this, datas, "txtInicioProrrogacao", ds, "DATA_INICIO_PRORROGACAO");
  NovoControle<TLabel>(this, datas, "lblFinalProrrogacao", "Final");
  NovoControleDados<TDBText>(this, datas, "txtFinalProrrogacao", ds, "DATA_FINAL_PRORROGACAO");
  auto* exame = NovoControle<TGroupBox>(this, experiencia, "gbExame", "Exame Médico");
  Opcoes(this, exame, "rgPeriodicidade", ds, "PERIODICIDADE_EXAME", "Periodicidade",
         {{"6", "6 meses"}, {"12", "12 meses"}}, 2);
  Linhas(this, exame, ds, {{"cxDateEdit9", "DATA_ULTIMO_EXAME", "Realizado em", "", ""}});

  // "Dependentes".
  auto* dep = Painel(this, TabSheet5, "pnlDependentes", alTop, 30);
  // The numbers in these names do not follow the order on screen: 21 adds, 23 modifies and 22
  // deletes. Check the caption before wiring or changing a handler.
  SpeedButton21 = Botao(this, dep, "SpeedButton21", "&Adiciona");
  SpeedButton23 = Botao(this, dep, "SpeedButton23", "&Modifica");
  SpeedButton22 = Botao(this, dep, "SpeedButton22", "&Exclui");
  DBGrid1 = ListaDe(this, TabSheet5, "DBGrid1", dsFuncDependente);
  NovaColuna(DBGrid1, "ID_DEPENDENTE", "Código", 70);
  NovaColuna(DBGrid1, "NOME", "Nome", 380);
  NovaColuna(DBGrid1, "CPF", "CPF", 140);

  // "Cálculo".
  auto* calculo = Painel(this, TabSheet6, "pnlCalculo", alClient);
  // The column name ends in PERICULOSIDAD, without a final E, which makes it exactly 30 characters
  // long. It has to match the dataset's column letter for letter, so do not complete the word.
  Marca(this, calculo, "chkPericulosidade", ds, "POSSUI_ADICIONAL_PERICULOSIDAD", "Possui Adicional Periculosidade");
  auto* insalubridade = NewChild<TRowPanel>(this, calculo, "R_Insalubridade");
  chkInsalubridade = Marca(this, insalubridade, "chkInsalubridade", ds, "POSSUI_ADICIONAL_INSALUBRIDADE",
                           "Possui Adicional Insalubridade");
  // The percentage is a column of its own, separate from the flag; these controls do not tie one
  // to the other.
  DBPossuiInsalubridade =
      NovoControleDados<TDBEdit>(this, insalubridade, "DBPossuiInsalubridade", ds, "PERCENTUAL_INSALUBRIDADE");
  lblPercentualInsalubridade = NovoControle<TLabel>(this, insalubridade, "lblPercentualInsalubridade", "%");
  const char* const kCalculo[][2] = {{"CONTRIBUI_PREVIDENCIA", "Contribui Previdência"},
                                     {"CONTRIBUI_MENSALIDADE", "Contribui Mensalidade Social"},
                                     {"UTILIZA_VALE_TRANSPORTE", "Utiliza Vale Transporte"},
                                     {"RECEBE_CESTA_BASICA", "Recebe Cesta Básica"},
                                     {"RECEBE_ADIANTAMENTO_SALARIAL", "Recebe Adiantamento Salarial"},
                                     {"RECEBE_HORA_EXTRA", "Recebe Hora Extra"},
                                     {"CARTAO_PONTO_AUTOMATICO", "Cartão Ponto Automático"},
                                     {"CONTRIBUI_CONFEDERATIVA", "Contribui Confederativa"},
                                     {"UTILIZA_VALE_REFEICAO", "Utiliza Vale Refeição"},
                                     {"RECEBE_GRATIFICACAO_FUNCAO", "Recebe Gratificação Função"},
                                     {"CONTRIBUI_SINDICAL", "Contribui Sindical"}};
  // The column serves as both binding and component name, as in chkCONTRIBUI_SINDICAL, so a new
  // check box takes just one more line in the table. The two names in the brackets must match the
  // two strings of each entry, or the loop does not compile.
  for (const auto& [coluna, legenda] : kCalculo)
    Marca(this, calculo, std::string("chk") + coluna, ds, coluna, legenda);

  // "Demissão".
  auto* demissao = Painel(this, TabSheet7, "pnlDemissao", alTop, 150);
  // Entries are component name, column and caption, in that order. All become TDBText, so the
  // dismissal can be read here but not edited; the notice type and the Caged entry bind
  // description columns rather than codes.
  const char* const kDemissao[][3] = {{"txtDataDemissao", "DATA_DEMISSAO", "Data"},
                                      {"txtCausaDemissao", "CAUSA_DEMISSAO", "Causa"},
                                      {"txtAvisoPrevio", "DATA_AVISO_PREVIO", "Data Aviso Prévio"},
                                      {"txtTipoAviso", "DESCRICAO_TIPO_AVISO", "Tipo Aviso"},
                                      {"txtCagedDemissao", "DESCRICAO_CAGEDD", "Caged"}};
  for (const auto& [nome, campo, legenda] : kDemissao) {
    auto* linha = NewChild<TRowPanel>(this, demissao, std::string("R_") + nome);
    NovoControle<TLabel>(this, linha, std::string("lbl") + nome, legenda);
    NovoControleDados<TDBText>(this, linha, nome, ds, campo);
  }
  sbReadimitirFuncionario = Botao(this, demissao, "sbReadimitirFuncionario", "Readmitir Funcionário");
  auto* registros = NovoControle<TGroupBox>(this, TabSheet7, "gbRegistroDemissoes", "Registro Demissões");
  registros->SetAlign(alClient);
  SpeedButton1 = Botao(this, registros, "SpeedButton1", "Exibir Detalhes");
  cxGrid2 = ListaDe(this, registros, "cxGrid2", dsRegistroDemissoes);
  NovaColuna(cxGrid2, "CODIGO_RE", "Número Registro", 120);
  NovaColuna(cxGrid2, "DATA_ADMISSAO", "Data Admissão", 120);
  NovaColuna(cxGrid2, "DATA_DEMISSAO", "Data Demissão", 120);

  // "Arquivos Digitais".
  auto* arquivos = Painel(this, TabSheetArquivosDigitais, "pnlArquivos", alTop, 30);
  B_AdicionaArquivo = Botao(this, arquivos, "B_AdicionaArquivo", "&Adiciona");
  B_AdicionaArquivo->SetHint("Adiciona Arquivo");
  B_ExcluiArquivo = Botao(this, arquivos, "B_ExcluiArquivo", "&Exclui");
  B_ExcluiArquivo->SetHint("Exclui Arquivo");
  DBGrid2 = ListaDe(this, TabSheetArquivosDigitais, "DBGrid2", DS_Arquivo);
  NovaColuna(DBGrid2, "DESCRICAO", "Descrição", 420);
  NovaColuna(DBGrid2, "TAMANHO", "Tamanho", 120);
  // Unlike the two picture dialogs it gets no filter, so a file of any type can be attached.
  OpenDialog1 = new TOpenDialog(this);
  OpenDialog1->SetName("OpenDialog1");
}
