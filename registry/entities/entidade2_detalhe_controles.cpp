// The entity master's controls: the tool bar's own buttons aside, the
// inactive banner, the three tabs and what each holds. The tab "Dados" has two
// columns at the places the form keeps: the kinds, the legal form and the
// additional data at the right (the data group sits at a fixed place and
// height), the party's fields at the left in rows, one table row per label and
// edit, with the telephone block at the heights the legal form moves it to.
#include <span>
#include <tuple>

#include "registry/entities/entidade2_detalhe.h"
#include "registry/entities/form_parts.h"

namespace {

using F = TF_Entidade2_Detalhe;

constexpr int kRotulo = 8;      // left of the labels
constexpr int kCampo = 125;     // left of the edits
constexpr int kAlturaCampo = 21;
constexpr int Linha(int n) { return 13 + 23 * n; }

// One label and its edit on the left column of "Dados".
struct TCampoTela {
  const char* rotulo_nome;
  const char* rotulo;
  int rotulo_left, rotulo_largura;
  TLabel* F::*rotulo_membro;  // the label the form changes, or none
  const char* nome;
  const char* campo;
  int left, largura;
  TDBEdit* F::*membro;
  int top;
};

constexpr TCampoTela kDocumento[] = {
    {"Label1", "Entidade", kRotulo, 115, nullptr, "dbeEntidade", "CODIGO_ENTIDADE", kCampo, 70, &F::dbeEntidade, Linha(0)},
    // Wide enough for "NºDocumento" of a party abroad.
    {"Label13", "CNPJ", 200, 92, &F::Label13, "dbeCPF_CNPJ", "CPF_CNPJ", 294, 128, &F::dbeCPF_CNPJ, Linha(0)},
};
constexpr TCampoTela kInscricoes[] = {
    {"Label14", "Inscrição Estadual", kRotulo, 115, &F::Label14, "dbeRG_IE", "RG_INSCRICAO", kCampo, 120, &F::dbeRG_IE, Linha(1)},
    {"Label15", "Inscr. Municipal", 252, 95, nullptr, "DBIE_MUNI", "INSCRICAO_MUNICIPAL", 350, 90, &F::DBIE_MUNI, Linha(1)},
};
constexpr TCampoTela kNomeECep[] = {
    {"Label2", "Razão Social", kRotulo, 115, &F::Label2, "dbeRazaoSocial", "NOME", kCampo, 315, &F::dbeRazaoSocial, Linha(3)},
    {"Label3", "Nome de Fantasia", kRotulo, 115, nullptr, "dbeNomeFantasia", "FANTASIA", kCampo, 315, &F::dbeNomeFantasia, Linha(4)},
    {"Label4", "CEP", kRotulo, 115, nullptr, "dbeCEP", "CEP", kCampo, 80, &F::dbeCEP, Linha(5)},
};
constexpr TCampoTela kEndereco[] = {
    {"Label6", "Endereço", kRotulo, 115, nullptr, "dbeEndereco", "ENDERECO", kCampo, 205, &F::dbeEndereco, Linha(6)},
    {"Label7", "Número", 336, 52, nullptr, "DBENUMERO", "NUMERO", 390, 50, &F::DBENUMERO, Linha(6)},
    {"Label8", "Bairro", kRotulo, 115, nullptr, "dbeBairro", "BAIRRO", kCampo, 315, &F::dbeBairro, Linha(7)},
    {"Label9", "Cidade", kRotulo, 115, nullptr, "dbeCidade", "CIDADE", kCampo, 225, &F::dbeCidade, Linha(8)},
    {"Label10", "UF", 360, 25, nullptr, "dbeUF", "UF", 390, 50, &F::dbeUF, Linha(8)},
    {"Label11", "País", kRotulo, 115, nullptr, "DBEPais", "CODIGO_PAIS", kCampo, 60, &F::DBEPais, Linha(9)},
};
// The complement (parties abroad) and the telephone block last: their tops
// follow the legal form (PosicionaTelefones).
constexpr TCampoTela kContato[] = {
    {"Label12", "E-mail", kRotulo, 115, nullptr, "dbeEMail", "E_MAIL", kCampo, 315, &F::dbeEMail, Linha(10)},
    {"Label17", "Caixa Postal", kRotulo, 115, nullptr, "dbeCaixaPostal", "CAIXA_POSTAL", kCampo, 85, &F::dbeCaixaPostal, Linha(11)},
    {"Label18", "Código Integração", 218, 112, nullptr, "DBCodigoIntegracao", "CODIGO_ANTIGO", 332, 108, &F::DBCodigoIntegracao, Linha(11)},
    {"Label19", "Contato", kRotulo, 115, nullptr, "DBContato", "CONTATO", kCampo, 315, &F::DBContato, Linha(12)},
    {"Label20", "Observação", kRotulo, 115, nullptr, "dbeObservacoes", "OBSERVACAO", kCampo, 315, &F::dbeObservacoes, Linha(13)},
    {"Label21", "Complemento", kRotulo, 115, &F::Label21, "DBECOMPLEMENTOENDERECO", "COMPLEMENTO_ENDERECO", kCampo, 315, &F::DBECOMPLEMENTOENDERECO, 358},
    {"lblTelefone", "Telefone", kRotulo, 115, &F::lblTelefone, "dbeTelefone", "FONE", kCampo, 150, &F::dbeTelefone, 358},
    {"lblFAX", "FAX", kRotulo, 115, &F::lblFAX, "dbeFAX", "FAX", kCampo, 150, &F::dbeFAX, 380},
    {"lblCelular", "Celular", kRotulo, 115, &F::lblCelular, "DBEdit1", "CELULAR", kCampo, 150, &F::DBEdit1, 403},
};

TLabel* Rotulo(TComponent* owner, TWinControl* parent, const std::string& name, const std::string& caption,
               int left, int top, int width = 115) {
  auto* l = NovoControle<TLabel>(owner, parent, name, caption);
  l->SetBounds(left, top + 3, width, 15);
  return l;
}

void CriaCampos(F& f, TWinControl* parent, std::span<const TCampoTela> campos) {
  for (const TCampoTela& c : campos) {
    TLabel* rotulo = Rotulo(&f, parent, c.rotulo_nome, c.rotulo, c.rotulo_left, c.top, c.rotulo_largura);
    if (c.rotulo_membro) f.*c.rotulo_membro = rotulo;
    auto* edicao = NovoControleDados<TDBEdit>(&f, parent, c.nome, f.dsEntidade, c.campo);
    edicao->SetBounds(c.left, c.top, c.largura, kAlturaCampo);
    f.*c.membro = edicao;
  }
}

TSpeedButton* BotaoPesquisa(TComponent* owner, TWinControl* parent, const std::string& name, int left, int top,
                            const std::string& dica) {
  auto* b = NovoControle<TSpeedButton>(owner, parent, name, "...");
  b->SetBounds(left, top, 22, kAlturaCampo);
  b->SetHint(dica);
  b->SetShowHint(true);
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
  DBDateEdit1 = NovoControleDados<TDBEdit>(this, PnlDadosAddF, "DBDateEdit1", dsEntidade, "DATA_NASCIMENTO");
  DBDateEdit1->SetBounds(122, 0, 100, kAlturaCampo);
  pnlDados = painel("pnlDados", 38);
  marca(pnlDados, "dbcNaoContribuinteICMS", "Não contribuinte de ICMS", "NAO_CONTRIBUINTE_ICMS", 1);
  marca(pnlDados, "dbcParteRelacionada", "Parte Relacionada", "PARTE_RELACIONADA", 19);
  pnlRegimeEspecial = painel("pnlRegimeEspecial", 20);
  marca(pnlRegimeEspecial, "dbcRegimeEspecial", "Regime Especial", "REGIME_ESPECIAL", 1);

  // Left column.
  TWinControl* dados = TabSheet1;
  CriaCampos(*this, dados, kDocumento);
  sbPesquisaCPF_CNPJ = BotaoPesquisa(this, dados, "sbPesquisaCPF_CNPJ", 424, Linha(0), "Pesquisa CPF/CNPJ existente");
  sbPesquisaCPF_CNPJ->SetVisible(false);
  CriaCampos(*this, dados, kInscricoes);
  Panel4 = NovoControle<TPanel>(this, dados, "Panel4");
  Panel4->SetBevelOuter(bvNone);
  Panel4->SetBounds(kRotulo, Linha(2), 240, kAlturaCampo);
  Rotulo(this, Panel4, "Label16", "RG", 0, 0);
  DBERG = NovoControleDados<TDBEdit>(this, Panel4, "DBERG", dsEntidade, "NUMERO_RG");
  DBERG->SetBounds(kCampo - kRotulo, 0, 120, kAlturaCampo);
  CB_DocumentoTemporario = NovoControle<TDBCheckBox>(this, dados, "CB_DocumentoTemporario", "Doc. Temporário");
  CB_DocumentoTemporario->SetValueChecked("1");
  CB_DocumentoTemporario->SetValueUnchecked("0");
  CB_DocumentoTemporario->SetDataSource(dsEntidade);
  CB_DocumentoTemporario->SetDataField("DOCUMENTO_TEMPORARIO");
  CB_DocumentoTemporario->SetBounds(282, Linha(2) + 2, 150, 17);
  CriaCampos(*this, dados, kNomeECep);
  sbPesquisaCEP = BotaoPesquisa(this, dados, "sbPesquisaCEP", 208, Linha(5), "Pesquisa CEP (F3)");
  sbCadastroCep = NovoControle<TSpeedButton>(this, dados, "sbCadastroCep", "Cadastrar Cep");
  sbCadastroCep->SetHint("Cadastrar Cep");
  sbCadastroCep->SetShowHint(true);
  sbCadastroCep->SetBounds(233, Linha(5), 100, kAlturaCampo);
  CriaCampos(*this, dados, kEndereco);
  b_pais = BotaoPesquisa(this, dados, "b_pais", 188, Linha(9), "Pesquisa País (F3)");
  auto* pais = NovoControleDados<TDBText>(this, dados, "DBText1", dsEntidade, "DESCRICAO_PAIS");
  pais->SetBounds(216, Linha(9) + 3, 224, 15);
  CriaCampos(*this, dados, kContato);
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

