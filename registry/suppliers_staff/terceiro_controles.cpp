// The third-party form's controls: the header, the seven tabs, each label
// before its control, the searches beside their edits, and the lists.
#include <string>

#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/terceiro.h"

namespace {

// Builds the controls of the third-party form and binds them to data sources that already exist.
// CriaControles goes tab by tab, and the small helpers above it turn each row of a table into a
// label, an edit and, where named, a search button and a description. Controls are registered
// under their names, so the few that other methods need are picked back with FindComponent into
// members. The person's tabs share dsFuncionario, while dependants, picture files, references and
// block history are lists over sources of their own. No event handler is set here.
TDBEdit* Campo(TComponent* owner, TWinControl* parent, const std::string& nome, TDataSource* ds,
               const std::string& campo, const std::string& legenda, bool maiusculas = true) {
  NovoControle<TLabel>(owner, parent, "lbl" + nome, legenda);
  auto* e = NovoControleDados<TDBEdit>(owner, parent, nome, ds, campo);
  if (maiusculas) e->SetCharCase(ecUpperCase);
  return e;
}

// Shows a column of the same row as display-only text in bold navy. It looks nothing up: when the
// code beside it changes, whoever changes it must also fill this column, or the old description
// stays on screen.
void Descricao(TComponent* owner, TWinControl* parent, const std::string& nome, TDataSource* ds,
               const std::string& campo) {
  auto* t = NovoControleDados<TDBText>(owner, parent, nome, ds, campo);
  t->Font().SetStyle(fsBold);
  t->Font().SetColor(clNavy);
}

// One line of a tab. The texts may be empty but not null, because Linhas reads their first
// character to decide whether a button or description is wanted.
struct Linha {
  const char* nome;
  const char* campo;
  const char* legenda;
  const char* botao;      // search button ("" none)
  const char* descricao;  // description column shown beside ("" none)
  // Passed on to Campo: true makes the edit force upper case, false leaves the input as typed.
  bool maiusculas;
};

// Creates the rows in the order given, each as label, edit, button, description. Names are derived
// from the edit's: DBEdit35 gives lblDBEdit35 and txtDBEdit35. The edit and button names must
// therefore be unique in the whole form, not only within one tab.
void Linhas(TComponent* owner, TWinControl* parent, TDataSource* ds, std::initializer_list<Linha> linhas) {
  for (const Linha& l : linhas) {
    Campo(owner, parent, l.nome, ds, l.campo, l.legenda, l.maiusculas);
    if (l.botao[0]) NovoControle<TSpeedButton>(owner, parent, l.botao, "...");
    if (l.descricao[0]) Descricao(owner, parent, std::string("txt") + l.nome, ds, l.descricao);
  }
}

TSpeedButton* Botao(TComponent* owner, TWinControl* parent, const std::string& nome, const std::string& legenda) {
  return NovoControle<TSpeedButton>(owner, parent, nome, legenda);
}

// A read-only grid, so rows change through the buttons and dialogs and not by typing in a cell. It
// takes the space the aligned panels of the tab leave free; the caller adds the columns
// afterwards.
TDBGrid* Lista(TComponent* owner, TWinControl* parent, const std::string& nome, TDataSource* ds) {
  auto* g = NewChild<TDBGrid>(owner, parent, nome);
  g->SetDataSource(ds);
  g->SetAlign(alClient);
  g->SetReadOnly(true);
  return g;
}

}  // namespace

// The data sources must be made before this runs: their pointers are copied into the controls
// here, so a source assigned to its member later would not reach them. For the picture list that
// means CriaArquivos comes first.
void TF_Entidade2_Terceiro::CriaControles() {
  CriaMoldura();
  TDataSource* ds = dsFuncionario;
  tsDadosPessoais = Aba(this, PageControl1, "tsDadosPessoais", "Dados Pessoais");
  tsDocumentos = Aba(this, PageControl1, "tsDocumentos", "Documentos");
  tsIdentificacao = Aba(this, PageControl1, "tsIdentificacao", "Identificação");
  tsDependentes = Aba(this, PageControl1, "tsDependentes", "Dependentes");
  tsFotos = Aba(this, PageControl1, "tsFotos", "Fotos");
  tsReferencias = Aba(this, PageControl1, "tsReferencias", "Referências");
  tsHistoricoBloqueio = Aba(this, PageControl1, "tsHistoricoBloqueio", "Histórico Bloqueio");

  // "Dados Pessoais".
  auto* pessoais = Painel(this, tsDadosPessoais, "pnlDadosPessoais", alLeft);
  pessoais->SetWidth(480);
  // The first row makes four controls: label, dbeEmpresa, sbPesquisaEmpresa and the company name
  // as text. The row of DBEdit33, with both last names empty, makes only a label and an edit.
  Linhas(this, pessoais, ds,
         {{"dbeEmpresa", "CODIGO_EMPRESA", "Empresa", "sbPesquisaEmpresa", "RAZAO_SOCIAL_EMPRESA", true},
          {"DBEdit56", "REFERENCIA_NUMERICA", "Referência Numérica", "SpeedButton2", "", true},
          {"DBECodigoFuncao", "CODIGO_FUNCAO", "Código Função", "sbPesquisaCodigoFuncao", "DESCRICAO_FUNCAO", true},
          {"DBEdit33", "LOCAL_NASCIMENTO", "Local Nascimento", "", "", true},
          {"DBEdit34", "UF_NASCIMENTO", "UF Nascimento", "btnEstado", "", true},
          {"DBEdit35", "CODIGO_NACIONALIDADE", "Nacionalidade", "btnNacionalidade", "DESCRICAO_NACIONALIDADE", false},
          {"DBEdit36", "NATURALIZADO", "Naturalizado", "", "", true},
          {"DBEdit37", "CODIGO_ESTADO_CIVIL", "Estado Civil", "btnEstadoCivil", "DESCRICAO_ESTADO_CIVIL", false},
          {"DBEdit38", "NOME_CONJUGE", "Nome Conjuge", "", "", true}});
  // The casts are unchecked, so each name and class must match what the rows above created.
  // Renaming a control in a row means renaming it here too, or the lookup finds nothing and the
  // member is null.
  dbeEmpresa = static_cast<TDBEdit*>(FindComponent("dbeEmpresa"));
  sbPesquisaEmpresa = static_cast<TSpeedButton*>(FindComponent("sbPesquisaEmpresa"));
  DBEdit56 = static_cast<TDBEdit*>(FindComponent("DBEdit56"));
  // Limits the numeric reference to six characters as it is typed.
  DBEdit56->SetMaxLength(6);
  SpeedButton2 = static_cast<TSpeedButton*>(FindComponent("SpeedButton2"));
  // This button sits in the row's search place, but its hint offers to generate the next reference
  // code, not to search.
  SpeedButton2->SetHint("Gerar próximo código  Referência Numérica");
  auto* familia = Painel(this, tsDadosPessoais, "pnlFamilia", alClient);
  // Each pair is the stored value and its caption: SITUACAO holds "A" or "D" while the user sees
  // "Ativo" or "Desligado".
  Opcoes(this, familia, "dbrgSituacao", ds, "SITUACAO", "Situação", {{"A", "Ativo"}, {"D", "Desligado"}}, 2);
  Opcoes(this, familia, "cxDBRadioGroup1", ds, "SEXO", "Sexo", {{"F", "Feminino"}, {"M", "Masculino"}}, 2);
  NovoControle<TLabel>(this, familia, "lblDataChegada", "Data Chegada");
  NovoControleDados<TDBEdit>(this, familia, "cxDateEdit7", ds, "DATA_CHEGADA");
  Marca(this, familia, "DBCheckBox51", ds, "CASADO_BRASILEIRO", "Casado Brasileiro(a)");
  // Both parents have the caption "Nacionalidade", yet code, description and button are separate
  // for each, and apart from the person's own in the other panel.
  Linhas(this, familia, ds,
         {{"DBEdit39", "NOME_MAE", "Nome Mãe", "", "", true},
          {"DBEdit40", "CODIGO_NACIONALIDADE_MAE", "Nacionalidade", "btnNacionalidadeMae",
           "DESCRICAO_NACIONALIDADE_MAE", false},
          {"DBEdit41", "NOME_PAI", "Nome Pai", "", "", true},
          {"DBEdit42", "CODIGO_NACIONALIDADE_PAI", "Nacionalidade", "btnNacionalidadePai",
           "DESCRICAO_NACIONALIDADE_PAI", false},
          {"DBEdit43", "CODIGO_COR_RACA", "Raça", "btnRaca", "DESCRICAO_COR_RACA", false}});
  NovoControle<TLabel>(this, familia, "lblGrupoSanguineo", "Grupo Sanguíneo");
  auto* sangue = NovoControleDados<TDBComboBox>(this, familia, "DBComboBox1", ds, "GRUPO_SANGUINEO");
  // The user can only choose an item, not type one, so the list below fixes what can be entered.
  sangue->SetStyle(csDropDownList);
  // The empty first item lets a recorded blood group be blanked again.
  for (const char* g : {"", "A", "A-", "A+", "AB", "AB-", "AB+", "B", "B-", "B+", "O", "O-", "O+"})
    sangue->Items().Add(g);
  DBCheckBox56 = Marca(this, familia, "DBCheckBox56", ds, "DEFICIENTE_FISICO", "Possui Deficiência");
  DBLookupComboBox1 = NovoControleDados<TDBLookupComboBox>(this, familia, "DBLookupComboBox1", ds, "TIPO_DEFICIENCIA");
  // The person's row stores only the key TIPO_DEFICIENCIA; the text shown comes from DESCRICAO in
  // dsTipoDeficiencia, matched on the column of the same name.
  DBLookupComboBox1->SetListSource(dsTipoDeficiencia);
  DBLookupComboBox1->SetKeyField("TIPO_DEFICIENCIA");
  DBLookupComboBox1->SetListField("DESCRICAO");

  auto* fotos = Painel(this, familia, "pnlFotoAssinatura", alBottom, 130);
  auto* foto = NovoControle<TGroupBox>(this, fotos, "gbFoto", " Foto ");
  foto->SetAlign(alLeft);
  foto->SetWidth(140);
  // Not bound to a column: CarregaFoto has to fill it whenever another person becomes current.
  imgFoto = NovoControle<TImage>(this, foto, "imgFoto");
  imgFoto->SetAlign(alClient);
  imgFoto->SetStretch(true);
  imgFoto->SetHint("Duplo click para selecionar a foto");
  auto* assinatura = NovoControle<TGroupBox>(this, fotos, "gbAssinatura", "Assinatura");
  assinatura->SetAlign(alClient);
  // A plain image in spite of its name. It is filled together with imgFoto by CarregaFoto, and a
  // double click on it goes on to store a new signature.
  DBImage1 = NovoControle<TImage>(this, assinatura, "DBImage1");
  DBImage1->SetAlign(alClient);
  DBImage1->SetStretch(true);
  // The three dialogs are owned by the form and go with it, so nothing deletes them. Their filters
  // only narrow the files listed, and this one also offers all files.
  LogoFoto = new TOpenDialog(this);
  LogoFoto->SetName("LogoFoto");
  LogoFoto->SetFilter("Bitmaps (*.bmp)|*.bmp|Jpg (*.jpg)|*.jpg|(*.*)|*.*");
  Assiantura = new TOpenDialog(this);
  Assiantura->SetName("Assiantura");
  Assiantura->SetFilter("Bitmaps (*.bmp)|*.bmp");
  OPPicture = new TOpenDialog(this);
  OPPicture->SetName("OPPicture");
  // These are the same endings that kSelectArquivos lists. Widen both together, or a file of a new
  // kind is stored but does not appear in the grid.
  OPPicture->SetFilter("Imagens (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp");

  // "Documentos".
  auto* documentos = Painel(this, tsDocumentos, "pnlDocumentos", alLeft);
  documentos->SetWidth(480);
  NovoControle<TLabel>(this, documentos, "lblRG", "Carteira de Identidade");
  // The identity number is display-only on this tab; only its issuer, date and state can be edited
  // here.
  NovoControleDados<TDBText>(this, documentos, "DBText36", ds, "RG_INSCRICAO");
  Linhas(this, documentos, ds,
         {{"DBEdit17", "ORGAO_EMISSOR_RG", "Órgão Emissor", "", "", true},
          {"cxDateEdit4", "DATA_EMISSAO_RG", "Data Emissão", "", "", false},
          {"DBEdit18", "UF_EMISSAO_RG", "UF Emissão", "btnEstadoRG", "", true},
          {"DBEdit19", "NUMERO_CARTEIRA_TRABALHO", "Carteira de Trabalho", "", "", true},
          {"cxDateEdit5", "DATA_EMISSAO_CARTEIRA", "Data Emissão", "", "", false},
          {"DBEdit20", "UF_EMISSAO_CARTEIRA", "UF Emissão", "btnEstadoCarteira", "", true},
          {"DBEdit21", "SERIE_CARTEIRA_TRABALHO", "Série", "", "", true},
          {"DBEdit22", "TITULO_ELEITOR", "Título de Eleitor", "", "", true},
          {"DBEdit24", "ZONA_TITULO_ELEITOR", "Zona", "", "", true},
          {"DBEdit23", "SECAO_TITULO_ELEITOR", "Seção", "", "", true},
          {"DBEdit28", "NUMERO_PIS", "Pis/Pasep", "", "", true}});
  DBEdit28 = static_cast<TDBEdit*>(FindComponent("DBEdit28"));
  auto* outros = Painel(this, tsDocumentos, "pnlOutrosDocumentos", alClient);
  // The FGTS bank, agency and account are columns of their own, separate from the bank account on
  // the tab "Identificação".
  Linhas(this, outros, ds,
         {{"DBEdit25", "NUMERO_CARTEIRA_RESERVISTA", "Certificado Reservista", "", "", true},
          {"DBEdit26", "CATEGORIA_RESERVISTA", "Categoria", "", "", true},
          {"DBEdit55", "CNH", "CNH", "", "", false},
          {"cxDBDateEdit2", "DATA_VALIDADE_CNH", "Data Validade", "", "", false},
          {"DBEdit45", "CODIGO_BANCO_FGTS", "FGTS Banco", "b_bancofgts", "NOME_BANCO_FGTS", false},
          {"DBEdit48", "CODIGO_AGENCIA_FGTS", "Agência", "", "", false},
          {"DBEdit49", "DIGITO_AGENCIA_FGTS", "Dígito", "", "", false},
          {"DBEdit27", "CONTA_FGTS", "Conta", "", "", true},
          {"DBEdit50", "DIGITO_CONTA_FGTS", "Dígito", "", "", false},
          {"edtSeguradora", "ID_SEGURADORA", "Seguradora", "btnSeguradora", "NOME_SEGURADORA", false},
          {"edtCodigoSeguro", "CODIGO_SEGURO", "Código", "", "", false},
          {"edtVigenciaSeguro", "DATA_VIGENCIA_SEGURO", "Vigência", "", "", false}});

  // "Identificação".
  auto* identificacao = Painel(this, tsIdentificacao, "pnlIdentificacao", alClient);
  Linhas(this, identificacao, ds,
         {{"DBEdit7", "CODIGO_GRAU_INSTRUCAO", "Grau Instrução", "btnGrauInstrucao", "DESCRICAO_GRAU_INSTRUCAO", false},
          {"DBEdit8", "ID_TIPO_PAGAMENTO", "Tipo Pagamento", "btnTipoPagamento", "DESCRICAO_TIPO_PAGAMENTO", false},
          {"DBEdit9", "CODIGO_BANCO", "Banco", "btnBanco", "NOME_BANCO", false},
          {"DBEdit10", "CODIGO_AGENCIA", "Agência", "", "", false},
          {"DBEdit51", "DIGITO_AGENCIA", "Dígito", "", "", false},
          {"DBEdit11", "CONTA_BANCARIA", "Conta Corrente", "", "", false},
          {"DBEdit52", "DIGITO_CONTA_BANCARIA", "Dígito", "", "", false},
          {"DBEdit12", "CODIGO_VINCULO_EMPREGATICIO", "Vínculo", "btnVinculo", "DESCRICAO_VINCULO_EMPREGATICIO",
           false},
          {"DBEdit47", "ID_CATEGORIA_TRABALHADOR", "Categoria Trabalhador", "btnCategoria", "DESCRICAO_CATEGORIA",
           false}});
  Opcoes(this, identificacao, "DBRadioGroup1", ds, "TIPO_CONTA", "Tipo Conta",
         {{"C", "Conta Corrente"}, {"P", "Conta Poupança"}, {"S", "Conta Salário"}}, 3);

  // "Dependentes".
  auto* dep = Painel(this, tsDependentes, "pnlDependentes", alTop, 30);
  // Mind the numbers: by their captions, SpeedButton23 modifies and SpeedButton22 deletes.
  SpeedButton21 = Botao(this, dep, "SpeedButton21", "&Adiciona");
  SpeedButton23 = Botao(this, dep, "SpeedButton23", "&Modifica");
  SpeedButton22 = Botao(this, dep, "SpeedButton22", "&Exclui");
  DBGrid1 = Lista(this, tsDependentes, "DBGrid1", dsFuncDependente);
  NovaColuna(DBGrid1, "ID_DEPENDENTE", "Código");
  NovaColuna(DBGrid1, "NOME", "Nome");
  NovaColuna(DBGrid1, "CPF", "CPF");

  // "Fotos": the list of picture files, the current one beside it.
  auto* arq = Painel(this, tsFotos, "pnlFotos", alTop, 30);
  B_AdicionaArquivo = Botao(this, arq, "B_AdicionaArquivo", "&Adiciona");
  B_AdicionaArquivo->SetHint("Adiciona Arquivo");
  B_ExcluiArquivo = Botao(this, arq, "B_ExcluiArquivo", "&Exclui");
  B_ExcluiArquivo->SetHint("Exclui Arquivo");
  auto* imagem = Painel(this, tsFotos, "pnlImagemFotos", alRight);
  imagem->SetWidth(420);
  // MostraArquivo draws here whenever the current row of DS_Arquivo changes. It touches this image
  // even when there is no row, to clear it, so Q_Arquivo must not be opened before the image
  // exists.
  imgFotos = NovoControle<TImage>(this, imagem, "imgFotos");
  imgFotos->SetAlign(alClient);
  imgFotos->SetStretch(true);
  grdFotos = Lista(this, tsFotos, "grdFotos", DS_Arquivo);
  NovaColuna(grdFotos, "DESCRICAO", "Arquivo");
  NovaColuna(grdFotos, "DATA_CRIACAO", "Data Criação");

  // "Referências".
  auto* ref = Painel(this, tsReferencias, "pnlReferencias", alTop, 30);
  btnAdicionarReferencias = Botao(this, ref, "btnAdicionarReferencias", "&Adiciona");
  btnAlterarReferencias = Botao(this, ref, "btnAlterarReferencias", "&Modifica");
  btnExcluirReferencias = Botao(this, ref, "btnExcluirReferencias", "&Exclui");
  DBGrid3 = Lista(this, tsReferencias, "DBGrid3", dsReferencias);
  NovaColuna(DBGrid3, "NOME", "Nome");
  NovaColuna(DBGrid3, "DESCRICAO_REFERENCIA", "Referência");
  NovaColuna(DBGrid3, "FONE1", "Telefone 1");
  NovaColuna(DBGrid3, "FONE2", "Telefone 2");
  // A different column from OBSERVACAO, which the reference dialog edits, so the set behind
  // dsReferencias has to supply both.
  NovaColuna(DBGrid3, "OBSERVACAO_LISTA", "Observação");

  // "Histórico Bloqueio": the state, the history, and the company links.
  auto* situacao = Painel(this, tsHistoricoBloqueio, "pnlSituacaoAtual", alTop, 30);
  NovoControle<TLabel>(this, situacao, "lblSituacaoAtual", "Situação Atual");
  // The current state is read from the person's row and the history below from ds_Historico, so
  // reopening one does not refresh the other.
  txtSituacaoAtual = NovoControleDados<TDBText>(this, situacao, "txtSituacaoAtual", ds, "DESCRICAO_BLOQUEIO");
  btnAdicionaEmpresa = Botao(this, situacao, "btnAdicionaEmpresa", "&Adiciona");
  btnExcluiEmpresa = Botao(this, situacao, "btnExcluiEmpresa", "&Exclui");
  cxGrdHistorico = Lista(this, tsHistoricoBloqueio, "cxGrdHistorico", ds_Historico);
  NovaColuna(cxGrdHistorico, "ID_HISTORICO_BLOQUEIO_TRANSP", "Chave Histórico");
  NovaColuna(cxGrdHistorico, "DATA_HISTORICO_BLOQUEIO", "Data Histórico");
  NovaColuna(cxGrdHistorico, "DATA_CRIACAO", "Data Criação");
  NovaColuna(cxGrdHistorico, "USUARIO_CRIACAO", "Usuário Criação");
  NovaColuna(cxGrdHistorico, "DESCRICAO_SITUACAO", "Situação");
  NovaColuna(cxGrdHistorico, "MOTIVO", "Motivo");
}
