// The entity master's controls: the tool bar's own buttons aside, the
// inactive banner, the three tabs and what each holds. The tab "Dados" has two
// columns: the kinds, the legal form and the additional data at the right
// (the data group at a fixed place, its height by legal form), the party's
// fields at the left in rows of labels beside their edits, which the screen
// lays out; the telephone block keeps the tops the legal form moves it to.
#include <span>
#include <tuple>

#include "registry/entities/entidade2_detalhe.h"
#include "registry/entities/form_parts.h"

namespace {

using F = TF_Entidade2_Detalhe;

// One label and its edit in a row of "Dados"; the edit's width when it holds
// a short code (else it shares the row).
struct TCampoTela {
  // The component's name, which is not its caption: the caption is the next field and may be
  // rewritten at run time, while the name stays.
  const char* rotulo_nome;
  const char* rotulo;
  // A pointer to member, so one table row can say which field of the form receives the label. With
  // nullptr the label is still created and shown, but the form keeps no pointer to it.
  TLabel* F::*rotulo_membro;  // the label the form changes, or none
  const char* nome;
  // The column of the entity row, reached through dsEntidade.
  const char* campo;
  TDBEdit* F::*membro;
  // Left out of an entry it is 0, and CriaCampos hands that 0 to SetWidth as it stands; the
  // sharing of the row is then up to the row panel.
  int largura = 0;
};

// Label13 is kept because AjustaFormaJuridica renames it with the legal form: CNPJ, CPF, a
// configured name or a plain document number.
constexpr TCampoTela kDocumento[] = {
    {"Label1", "Entidade", nullptr, "dbeEntidade", "CODIGO_ENTIDADE", &F::dbeEntidade, 70},
    {"Label13", "CNPJ", &F::Label13, "dbeCPF_CNPJ", "CPF_CNPJ", &F::dbeCPF_CNPJ},
};
// RG_INSCRICAO is the registration that the legal-form rules fill with "ISENTO". The identity card
// number is another column, NUMERO_RG, with its own edit DBERG further down.
constexpr TCampoTela kInscricoes[] = {
    {"Label14", "Inscrição Estadual", &F::Label14, "dbeRG_IE", "RG_INSCRICAO", &F::dbeRG_IE},
    {"Label15", "Inscr. Municipal", nullptr, "DBIE_MUNI", "INSCRICAO_MUNICIPAL", &F::DBIE_MUNI},
};
// Label2 is kept because its caption changes to "Nome" for anyone but a legal person of a
// Brazilian company.
constexpr TCampoTela kRazaoSocial[] = {
    {"Label2", "Razão Social", &F::Label2, "dbeRazaoSocial", "NOME", &F::dbeRazaoSocial},
};
constexpr TCampoTela kFantasia[] = {
    {"Label3", "Nome de Fantasia", nullptr, "dbeNomeFantasia", "FANTASIA", &F::dbeNomeFantasia},
};
constexpr TCampoTela kCep[] = {{"Label4", "CEP", nullptr, "dbeCEP", "CEP", &F::dbeCEP, 80}};
constexpr TCampoTela kEndereco[] = {
    {"Label6", "Endereço", nullptr, "dbeEndereco", "ENDERECO", &F::dbeEndereco},
    {"Label7", "Número", nullptr, "DBENUMERO", "NUMERO", &F::DBENUMERO, 60},
};
constexpr TCampoTela kBairro[] = {{"Label8", "Bairro", nullptr, "dbeBairro", "BAIRRO", &F::dbeBairro}};
// AjustaFormaJuridica enables these two edits for form "E" alone; for the other forms the user
// cannot type in them.
constexpr TCampoTela kCidade[] = {
    {"Label9", "Cidade", nullptr, "dbeCidade", "CIDADE", &F::dbeCidade},
    {"Label10", "UF", nullptr, "dbeUF", "UF", &F::dbeUF, 50},
};
// Holds the country's code only; CriaControles adds the search button and the country's
// description to the same row.
constexpr TCampoTela kPais[] = {{"Label11", "País", nullptr, "DBEPais", "CODIGO_PAIS", &F::DBEPais, 60}};
constexpr TCampoTela kEmail[] = {{"Label12", "E-mail", nullptr, "dbeEMail", "E_MAIL", &F::dbeEMail}};
// The integration code shown to the user is stored in CODIGO_ANTIGO.
constexpr TCampoTela kCaixaPostal[] = {
    {"Label17", "Caixa Postal", nullptr, "dbeCaixaPostal", "CAIXA_POSTAL", &F::dbeCaixaPostal},
    {"Label18", "Código Integração", nullptr, "DBCodigoIntegracao", "CODIGO_ANTIGO", &F::DBCodigoIntegracao},
};
constexpr TCampoTela kContato[] = {{"Label19", "Contato", nullptr, "DBContato", "CONTATO", &F::DBContato}};
constexpr TCampoTela kObservacao[] = {
    {"Label20", "Observação", nullptr, "dbeObservacoes", "OBSERVACAO", &F::dbeObservacoes},
};
// The complement (parties abroad) and the telephone block last: their tops
// follow the legal form (PosicionaTelefones).
constexpr TCampoTela kComplemento[] = {
    {"Label21", "Complemento", &F::Label21, "DBECOMPLEMENTOENDERECO", "COMPLEMENTO_ENDERECO",
     &F::DBECOMPLEMENTOENDERECO},
};
// This label and those of FAX and mobile are kept because PosicionaTelefones sets their tops one
// by one.
constexpr TCampoTela kTelefone[] = {
    {"lblTelefone", "Telefone", &F::lblTelefone, "dbeTelefone", "FONE", &F::dbeTelefone, 150},
};
constexpr TCampoTela kFax[] = {{"lblFAX", "FAX", &F::lblFAX, "dbeFAX", "FAX", &F::dbeFAX, 150}};
// DBEdit1 is the mobile number's edit, although its name does not say so.
constexpr TCampoTela kCelular[] = {
    {"lblCelular", "Celular", &F::lblCelular, "DBEdit1", "CELULAR", &F::DBEdit1, 150},
};

// Creates the controls in table order, each label before its edit, and stores them in the form's
// fields. The order of the entries is therefore the order of the children in the row.
void CriaCampos(F& f, TWinControl* parent, std::span<const TCampoTela> campos) {
  for (const TCampoTela& c : campos) {
    auto* rotulo = NovoControle<TLabel>(&f, parent, c.rotulo_nome, c.rotulo);
    // A null pointer to member must not be dereferenced, so labels without a field are skipped
    // here.
    if (c.rotulo_membro) f.*c.rotulo_membro = rotulo;
    auto* edicao = NovoControleDados<TDBEdit>(&f, parent, c.nome, f.dsEntidade, c.campo);
    edicao->SetWidth(c.largura);
    // There is no null test for the edit: every table entry has to name a field of the form.
    f.*c.membro = edicao;
  }
}

// A row of the left column holding `campos` (and what the caller adds after).
TRowPanel* LinhaCampos(F& f, TWinControl* coluna, const std::string& nome, std::span<const TCampoTela> campos) {
  // The row is given back so that the caller can append buttons or a description after the edits.
  auto* linha = NovoControle<TRowPanel>(&f, coluna, nome);
  CriaCampos(f, linha, campos);
  return linha;
}

TSpeedButton* BotaoPesquisa(TComponent* owner, TWinControl* parent, const std::string& name,
                            const std::string& dica) {
  auto* b = NovoControle<TSpeedButton>(owner, parent, name, "...");
  b->SetHint(dica);
  b->SetShowHint(true);
  return b;
}

}  // namespace

// Builds the whole control tree once. The data sources dsEntidade, DTS_Telefones and Ds_emails are
// only used here, so they have to exist before the call; the form's control fields are usable only
// after it.
void TF_Entidade2_Detalhe::CriaControles() {
  // The width is set at show; the height is what the rows of "Dados" need.
  PnlEntidadeBloqueada = NovoControle<TPanel>(this, this, "PnlEntidadeBloqueada", "ENTIDADE INATIVADA");
  PnlEntidadeBloqueada->SetColor(clRed);
  PnlEntidadeBloqueada->Font().SetColor(clWhite);
  PnlEntidadeBloqueada->Font().SetStyle(fsBold);
  // The banner takes the top edge and PageControl1 the rest, so showing the banner pushes the tabs
  // down instead of covering them, and hiding it gives the room back.
  PnlEntidadeBloqueada->SetAlign(alTop);
  PnlEntidadeBloqueada->SetHeight(25);
  PnlEntidadeBloqueada->SetVisible(false);
  PageControl1 = NovoControle<TPageControl>(this, this, "PageControl1");
  PageControl1->SetAlign(alClient);
  // The sheets are created without a parent and joined to the page control by SetPageControl. The
  // order of these calls gives the order of the tabs: Dados, E-mail, Telefones.
  TabSheet1 = NovoControle<TTabSheet>(this, nullptr, "TabSheet1", "Dados");
  TabSheet1->SetPageControl(PageControl1);
  TabSheet2 = NovoControle<TTabSheet>(this, nullptr, "TabSheet2", "E&mail");
  TabSheet2->SetPageControl(PageControl1);
  TabSheet3 = NovoControle<TTabSheet>(this, nullptr, "TabSheet3", "&Telefones");
  TabSheet3->SetPageControl(PageControl1);

  // Right column: the kinds, the legal form and the additional data.
  gbTiposEntidade = NovoControle<TGroupBox>(this, TabSheet1, "gbTiposEntidade", "Tipos da Entidade");
  // The three groups of the right column share left 448 and width 266 and are stacked by hand:
  // this one ends at 4 + 196 = 200, the legal form runs from 206 to 266, and the additional data
  // starts at 275. A change of one height means moving those below it.
  gbTiposEntidade->SetBounds(448, 4, 266, 196);
  // Rows are 19 pixels apart, so index 2 lies at 4 + 38 = 42. The last row that fits the 196 pixel
  // box is index 9, ending at 4 + 171 + 17 = 192; an eleventh kind would need a taller box.
  for (int i = 0; i < kTiposEntidade; ++i) {
    const TTipoEntidadeInfo& t = TipoEntidade(i);
    // The check box shows whether the party has the kind; the radio button
    // beside it, with the kind's name, chooses the kind to act on.
    cbTipos[i] = NovoControle<TCheckBox>(this, gbTiposEntidade, t.check_box);
    // Disabled because it only reports; the user's choice goes through the radio button of the
    // same index, so both arrays must keep the order of TipoEntidade.
    cbTipos[i]->SetEnabled(false);
    cbTipos[i]->SetBounds(10, 4 + 19 * i, 18, 17);
    rbTipos[i] = NovoControle<TRadioButton>(this, gbTiposEntidade, t.radio, t.legenda);
    rbTipos[i]->SetBounds(32, 4 + 19 * i, 140, 17);
  }
  bbEditTipoEntidade = NovoControle<TButton>(this, gbTiposEntidade, "bbEditTipoEntidade", "&Detalhe");
  bbEditTipoEntidade->SetBounds(176, 4, 80, 25);
  // This button and the next start disabled, since no kind has been chosen while the form is being
  // built.
  bbEditTipoEntidade->SetEnabled(false);
  bbDelTipoEntidade = NovoControle<TButton>(this, gbTiposEntidade, "bbDelTipoEntidade", "&Excluir");
  bbDelTipoEntidade->SetBounds(176, 34, 80, 25);
  bbDelTipoEntidade->SetEnabled(false);

  dbrgFormaJuridica = NovoControle<TDBRadioGroup>(this, TabSheet1, "dbrgFormaJuridica");
  dbrgFormaJuridica->SetBounds(448, 206, 266, 60);
  dbrgFormaJuridica->SetColumns(2);
  for (const char* item : {"Pessoa Jurídica", "Pessoa Física", "Exterior"})
    dbrgFormaJuridica->Items().Add(item);
  // Values pair with Items by position: the second item, "Pessoa Física", stores "F". Reordering
  // one list without the other would save the wrong form, and these letters are the ones the rules
  // compare with.
  for (const char* v : {"J", "F", "E"}) dbrgFormaJuridica->Values().Add(v);
  dbrgFormaJuridica->SetDataSource(dsEntidade);
  dbrgFormaJuridica->SetDataField("TIPO_ENTIDADE");

  GrbDadosAdicionais = NovoControle<TGroupBox>(this, TabSheet1, "GrbDadosAdicionais", "Dados Adicionais");
  GrbDadosAdicionais->SetBounds(448, 275, 266, 123);
  // Stacked from the top: the legal person's or the natural person's panel,
  // then the tax marks and the special regime (hidden panels take no room).
  auto painel = [this](const std::string& name, int altura, const std::string& caption = {}) {
    auto* p = NovoControle<TPanel>(this, GrbDadosAdicionais, name, caption);
    // All panels of the group are aligned to the top, so a hidden one closes up. With the legal
    // person's panel the visible heights are 44 + 38 + 20 = 102, with the other 22 + 38 + 20 = 80;
    // AjustaFormaJuridica changes the group's height by the same 22.
    p->SetAlign(alTop);
    p->SetHeight(altura);
    p->SetBevelOuter(bvNone);
    return p;
  };
  auto marca = [this](TWinControl* parent, const std::string& name, const std::string& caption,
                      const std::string& campo, int top) {
    auto* c = NovoControleDados<TDBCheckBox>(this, parent, name, dsEntidade, campo);
    c->SetCaption(caption);
    // The stored values are 1 and 0. qryEntidadeAfterInsert writes 0 into these columns for a new
    // party, so the boxes start unchecked rather than undetermined.
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    c->SetBounds(8, top, 240, 17);
    return c;
  };
  // Shown for form "J" only. PnlDadosAddF below takes its place for every other form, a party
  // abroad included.
  PnlDadosAddJ = painel("PnlDadosAddJ", 44);
  marca(PnlDadosAddJ, "dbcSimplesNacional", "Optante Simples Nacional", "SIMPLES_NACIONAL", 2);
  SpeedButton1 = NovoControle<TSpeedButton>(this, PnlDadosAddJ, "SpeedButton1", "Consultar SEFAZ");
  SpeedButton1->SetHint("Obter dados na SEFAZ e atualizar");
  SpeedButton1->SetShowHint(true);
  SpeedButton1->SetBounds(8, 21, 130, 22);
  PnlDadosAddF = painel("PnlDadosAddF", 22);
  NovoControle<TLabel>(this, PnlDadosAddF, "Label5", "Data Nascimento")->SetBounds(8, 3, 112, 15);
  // The birth date may be left blank in general, but qryEntidadeBeforePost asks for it in one case
  // involving the kind Terceiro.
  DBDateEdit1 = NovoControleDados<TDBEdit>(this, PnlDadosAddF, "DBDateEdit1", dsEntidade, "DATA_NASCIMENTO");
  DBDateEdit1->SetBounds(122, 0, 100, 21);
  // Two boxes of 17 pixels at tops 1 and 19 end at 36, within the 38 of this panel.
  pnlDados = painel("pnlDados", 38);
  marca(pnlDados, "dbcNaoContribuinteICMS", "Não contribuinte de ICMS", "NAO_CONTRIBUINTE_ICMS", 1);
  marca(pnlDados, "dbcParteRelacionada", "Parte Relacionada", "PARTE_RELACIONADA", 19);
  pnlRegimeEspecial = painel("pnlRegimeEspecial", 20);
  marca(pnlRegimeEspecial, "dbcRegimeEspecial", "Regime Especial", "REGIME_ESPECIAL", 1);

  // Left column: everything left of the additional data's column, in rows.
  auto* dados = NovoControle<TPanel>(this, TabSheet1, "pnlCamposEntidade");
  dados->SetBevelOuter(bvNone);
  dados->SetAlign(alLeft);
  // The width is the group's left edge, 448, so the columns meet without overlapping; moving the
  // group before this line moves the limit of the fields as well.
  dados->SetWidth(GrbDadosAdicionais->Left());
  TRowPanel* linha = LinhaCampos(*this, dados, "pnlLinhaDocumento", kDocumento);
  sbPesquisaCPF_CNPJ = BotaoPesquisa(this, linha, "sbPesquisaCPF_CNPJ", "Pesquisa CPF/CNPJ existente");
  // Hidden until AjustaFormaJuridica decides; it stays hidden for a legal person of a Brazilian
  // company.
  sbPesquisaCPF_CNPJ->SetVisible(false);
  LinhaCampos(*this, dados, "pnlLinhaInscricoes", kInscricoes);
  linha = NovoControle<TRowPanel>(this, dados, "pnlLinhaRG");
  // A row inside the row: the legal-form switch hides Panel4 with the RG label and edit in one
  // step, while the provisional-document box beside it stays visible.
  Panel4 = NovoControle<TRowPanel>(this, linha, "Panel4");
  NovoControle<TLabel>(this, Panel4, "Label16", "RG");
  DBERG = NovoControleDados<TDBEdit>(this, Panel4, "DBERG", dsEntidade, "NUMERO_RG");
  CB_DocumentoTemporario = NovoControle<TDBCheckBox>(this, linha, "CB_DocumentoTemporario", "Doc. Temporário");
  CB_DocumentoTemporario->SetValueChecked("1");
  CB_DocumentoTemporario->SetValueUnchecked("0");
  CB_DocumentoTemporario->SetDataSource(dsEntidade);
  CB_DocumentoTemporario->SetDataField("DOCUMENTO_TEMPORARIO");
  LinhaCampos(*this, dados, "pnlLinhaRazaoSocial", kRazaoSocial);
  LinhaCampos(*this, dados, "pnlLinhaFantasia", kFantasia);
  linha = LinhaCampos(*this, dados, "pnlLinhaCep", kCep);
  sbPesquisaCEP = BotaoPesquisa(this, linha, "sbPesquisaCEP", "Pesquisa CEP (F3)");
  sbCadastroCep = NovoControle<TSpeedButton>(this, linha, "sbCadastroCep", "Cadastrar Cep");
  sbCadastroCep->SetHint("Cadastrar Cep");
  sbCadastroCep->SetShowHint(true);
  LinhaCampos(*this, dados, "pnlLinhaEndereco", kEndereco);
  LinhaCampos(*this, dados, "pnlLinhaBairro", kBairro);
  LinhaCampos(*this, dados, "pnlLinhaCidade", kCidade);
  linha = LinhaCampos(*this, dados, "pnlLinhaPais", kPais);
  b_pais = BotaoPesquisa(this, linha, "b_pais", "Pesquisa País (F3)");
  // Display only; the description is a column of the entity row and is cleared together with the
  // country's code when a new party is switched to "E".
  NovoControleDados<TDBText>(this, linha, "DBText1", dsEntidade, "DESCRICAO_PAIS");
  LinhaCampos(*this, dados, "pnlLinhaEmail", kEmail);
  LinhaCampos(*this, dados, "pnlLinhaCaixaPostal", kCaixaPostal);
  LinhaCampos(*this, dados, "pnlLinhaContato", kContato);
  LinhaCampos(*this, dados, "pnlLinhaObservacao", kObservacao);
  LinhaCampos(*this, dados, "pnlLinhaComplemento", kComplemento);
  LinhaCampos(*this, dados, "pnlLinhaTelefone", kTelefone);
  LinhaCampos(*this, dados, "pnlLinhaFax", kFax);
  LinhaCampos(*this, dados, "pnlLinhaCelular", kCelular);
  // Must come after the complement, telephone, FAX and mobile rows, because it uses their labels
  // and edits through the form's fields. It starts in the domestic layout; the legal-form switch
  // calls it again.
  PosicionaTelefones(false);

  // Bound to the CNAE column but never given a label or a row, and hidden from the start.
  dbeCNAE = NovoControleDados<TDBEdit>(this, dados, "dbeCNAE", dsEntidade, "CODIGO_CNAE");
  dbeCNAE->SetVisible(false);
  // A child of the form itself and not of a tab, so the notice does not depend on which page is
  // open. It is placed by fixed bounds and takes no part in the alignment.
  PnlSefaz = NovoControle<TPanel>(this, this, "PnlSefaz", "Realizando consulta na SEFAZ, por favor aguarde!");
  PnlSefaz->SetBounds(0, 276, 737, 40);
  PnlSefaz->SetBevelOuter(bvRaised);
  PnlSefaz->SetVisible(false);

  // The lists: their buttons in a column at the right, the grid filling the rest.
  auto botoes = [this](TTabSheet* tab, const std::string& name) {
    auto* p = NovoControle<TPanel>(this, tab, name);
    p->SetAlign(alRight);
    // 96 is the 80 pixels of a button with 8 on each side, matching the left of 8 used below.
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
  // Takes what the button column at the right leaves free.
  cc->SetAlign(alClient);
  cc->SetDataSource(DTS_Telefones);
  // The first entry spells out std::tuple so that the element type can be deduced; the bare braces
  // after it convert to that type. The order of the entries is the order of the grid's columns.
  for (auto [campo, titulo, largura] : {std::tuple{"DESCRICAO_TIPO", "Tipo", 110}, {"DDI", "DDI", 50},
                                        {"DDD", "DDD", 50}, {"NUMERO_TELEFONE", "Número", 160}}) {
    TColumn* c = cc->Columns().Add();
    c->SetFieldName(campo);
    c->Title().SetCaption(titulo);
    c->SetWidth(largura);
  }
  // TabSheet2 holds the e-mails and TabSheet3 the telephones, so the building order here is not
  // the order of the tabs.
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

// Makes room for the complement row by moving the telephone block down when the party is abroad:
// the telephone's edit goes from 358 to 380. The tops are computed from constants, not from the
// present position, so repeated calls do not add up.
void TF_Entidade2_Detalhe::PosicionaTelefones(bool exterior) {
  const int desce = exterior ? 22 : 0;
  // Only the visibility changes; a complement already stored in the row is left as it is.
  Label21->SetVisible(exterior);
  DBECOMPLEMENTOENDERECO->SetVisible(exterior);
  lblTelefone->SetTop(361 + desce);
  dbeTelefone->SetTop(358 + desce);
  lblFAX->SetTop(383 + desce);
  dbeFAX->SetTop(380 + (exterior ? 23 : 0));
  lblCelular->SetTop(405 + desce);
  DBEdit1->SetTop(403 + desce);
}

