// The entity list: kinds, state and search over KORVA_VEN.ENTIDADE; new,
// alter and delete through the master and the user's rights; the print of
// the grid and the check-box preferences.
#include "registry/entities/entidade2.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/detail_grid_common.h"
#include "core/forms/global_form5.h"
#include "core/library/exibe_formulario.h"
#include "core/library/library_globals.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"
#include "registry/entities/entidade2_detalhe.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/pre_cadastro_entidade.h"

TF_Entidade2* F_Entidade2 = nullptr;

namespace {

const char* const kSqlEntidades[] = {
    "select e.id_entidade, e.codigo_entidade, e.id_setup_tipo_cadastro, e.nome, e.fantasia,",
    "       e.endereco, e.bairro, e.cidade, e.cep, e.uf, e.e_mail, e.caixa_postal, e.fone, e.fax,",
    "       e.tipo_entidade, e.cpf_cnpj, e.rg_inscricao, e.aprovacao, e.data_validade, e.observacao,",
    "       e.data_nascimento, e.codigo_antigo, e.celular, e.complemento_endereco,",
    "       e.simples_nacional, e.numero_rg, e.ativa,",
    "       (select max(f.codigo_funcionario) from korva_rh.funcionario f",
    "         where f.id_entidade = e.id_entidade and f.data_demissao is null) codigo_funcionario",
    "  from korva_ven.entidade e",
    " where (exists (select 1 from korva_ven.relacionamento_entidade r",
    "                 where r.id_entidade = e.id_entidade",
    "                   and r.id_tipo_entidade in (:tipo1, :tipo2, :tipo3, :tipo4, :tipo5,",
    "                                              :tipo6, :tipo7, :tipo8, :tipo9))",
    "        or not exists (select 1 from korva_ven.relacionamento_entidade r",
    "                        where r.id_entidade = e.id_entidade))",
    "   and e.ativa = :ativa",
    "/*CONTINUACAO DA CLAUSULA WHERE*/",
    "/* Clausula ORDER BY */"};

// The base text as lines, made once per library load; a query takes it in
// one step (one change of its text, not one per line).
const TStringList& LinhasBase() {
  static const TStringList linhas = [] {
    TStringList l;
    for (const char* linha : kSqlEntidades) l.Add(linha);
    return l;
  }();
  return linhas;
}

const char* const kMarcaWhere = "/*CONTINUACAO DA CLAUSULA WHERE*/";
const char* const kMarcaOrder = "/* Clausula ORDER BY */";

// The fields a search may name: columns of the party, written into the SQL
// only from this list.
const char* const kCampos[] = {
    "codigo_entidade", "nome", "fantasia", "endereco", "bairro", "cidade", "cep", "uf",
    "e_mail", "caixa_postal", "fone", "fax", "tipo_entidade", "cpf_cnpj", "rg_inscricao",
    "numero_rg", "aprovacao", "data_validade", "observacao", "id_entidade", "codigo_antigo"};

struct TCaixaTipo {
  const char* nome;
  const char* legenda;
  int posicoes[kTiposEntidade];  // left of the box in slot 1..9
};

// In the order of TipoEntidade(): Assessor, Cliente, ..., Terceiro.
const TCaixaTipo kCaixas[kTiposEntidade] = {
    {"CheckBox1", "Assessor Pecuário", {11}},
    {"CheckBox2", "Cliente", {11, 132}},
    {"CheckBox3", "Fornecedor", {11, 132, 199}},
    {"CheckBox4", "Funcionário", {11, 132, 216, 292}},
    {"CheckBox5", "Pecuarista", {11, 132, 216, 300, 393}},
    {"CheckBox6", "Agente", {11, 138, 220, 305, 395, 490}},
    {"CheckBox7", "Transportadora", {11, 132, 216, 300, 389, 483, 573}},
    {"CheckBox8", "Cooperado", {11, 132, 224, 308, 399, 483, 576, 687}},
    {"cbxTerceiro", "Terceiro", {11, 132, 224, 308, 399, 483, 576, 687, 773}},
};

std::string Formata(std::string texto, const std::string& a, const std::string& b = {}) {
  size_t p = texto.find("%s");
  if (p != std::string::npos) texto.replace(p, 2, a);
  p = texto.find("%s");
  if (p != std::string::npos) texto.replace(p, 2, b);
  return texto;
}

}  // namespace

TF_Entidade2::TF_Entidade2(TComponent* owner) : TF_EntryGrid2(owner) {
  SetName("F_Entidade2");
  SetCaption("Entidade");
  qryEntidades = NovaQuery(this, "qryEntidades", "");
  qryEntidades->SQL().Assign(LinhasBase());
  dsEntidades = new TDataSource(this);
  dsEntidades->SetName("dsEntidades");
  dsEntidades->SetDataSet(qryEntidades);
  Q_Tipo_Entidade = NovaQuery(
      this, "Q_Tipo_Entidade",
      "select codigo_tipo_entidade, id_tipo_entidade, nvl(ativado, 0) ativado "
      "from korva_ven.tipo_entidade where codigo_tipo_entidade in (1, 2, 3, 4, 5, 6, 7, 9, 10)");
  Q_PermissaoUsuario = NovaQuery(
      this, "Q_PermissaoUsuario",
      "select permite_efetivar_pre_cad_entid from korva_rh.funcionario where username = user");
  qryExcluiEntidade = NovaQuery(this, "qryExcluiEntidade",
                                "delete from korva_ven.entidade where id_entidade = :OLD_ID_ENTIDADE");

  // Tool bar: "&Novo", "&Altera", "&Exclui", separator, "&Pré Cadastros",
  // separator, "&Imprime", separator, "&Sair"; the filter hidden.
  B_PreCadastro = NewToolButton(this, ToolBar1, "B_PreCadastro", "&Pré Cadastros",
                                "Consulta os Pré Cadastros Pendentes");
  Divisor3 = NewChild<TPanel>(this, ToolBar1, "Divisor3");
  Divisor3->SetBevelOuter(bvNone);
  for (TControl* c : std::initializer_list<TControl*>{B_Filtro, B_Print, Divisor2, B_Sair}) {
    c->SetParent(nullptr);  // back to the end of the bar, after the new ones
    c->SetParent(ToolBar1);
  }
  B_Filtro->SetVisible(false);
  B_Filtro->SetEnabled(false);
  B_Print->SetEnabled(true);  // the listing of the grid
  Imprime1->SetEnabled(true);
  Filtro1->SetVisible(false);
  Filtro1->SetEnabled(false);
  PreCadastro1 = NewMenuItem(this, PopupMenu1->Items(), "PreCadastro1", "&Pré Cadastros");
  PreCadastro1->OnClick = [this](TComponent*) { B_PreCadastro->Click(); };

  // Above the list: the kinds and the state in one row, the search below them.
  SetWidth(990);
  SetHeight(560);
  PnlPesquisa = Painel(this, this, "PnlPesquisa", alTop, 118);
  GroupBox1 = NovoControle<TGroupBox>(this, PnlPesquisa, "GroupBox1");
  GroupBox1->SetBounds(4, 2, 862, 62);
  GroupBox1->Font().SetSize(8);  // the nine kinds fit their places in a row
  ckTodas = NovoControle<TCheckBox>(this, GroupBox1, "ckTodas", "Todas");
  ckTodas->SetBounds(11, 12, 80, 17);
  for (int i = 0; i < kTiposEntidade; ++i) {
    // the left follows the kinds in use (FormShow)
    CheckBoxes[i] = NovoControle<TCheckBox>(this, GroupBox1, kCaixas[i].nome, kCaixas[i].legenda);
    CheckBoxes[i]->SetBounds(kCaixas[i].posicoes[0], 36, 84, 17);
  }
  cxRGAtivas = NovoControle<TRadioGroup>(this, PnlPesquisa, "cxRGAtivas");
  cxRGAtivas->SetBounds(872, 2, 110, 62);
  cxRGAtivas->Items().Add("Ativas");
  cxRGAtivas->Items().Add("Inativas");
  cxRGAtivas->SetItemIndex(0);

  ComboBox1 = NovoControle<TComboBox>(this, PnlPesquisa, "ComboBox1");
  ComboBox1->SetStyle(csDropDownList);
  for (const char* campo : kCampos) ComboBox1->Items().Add(campo);
  Label1 = NovoControle<TLabel>(this, PnlPesquisa, "Label1", "&Campo");
  RotuloAcima(Label1, ComboBox1, 4, 70, 160);
  ComboBox2 = NovoControle<TComboBox>(this, PnlPesquisa, "ComboBox2");
  ComboBox2->SetStyle(csDropDownList);
  for (const char* op : kOperadoresPesquisa) ComboBox2->Items().Add(op);
  Label2 = NovoControle<TLabel>(this, PnlPesquisa, "Label2", "&Operador");
  RotuloAcima(Label2, ComboBox2, 170, 70, 110);
  Word_Search = NovoControle<TEdit>(this, PnlPesquisa, "Word_Search");
  Label3 = NovoControle<TLabel>(this, PnlPesquisa, "Label3", "Co&nteúdo");
  RotuloAcima(Label3, Word_Search, 286, 70, 300);
  RadioMaiuscula = NovoControle<TRadioButton>(this, PnlPesquisa, "RadioMaiuscula", "&Maiúsculas");
  RadioMaiuscula->SetBounds(596, 89, 95, 17);
  RadioMinuscula = NovoControle<TRadioButton>(this, PnlPesquisa, "RadioMinuscula", "Mi&núsculas");
  RadioMinuscula->SetBounds(694, 89, 95, 17);
  RadioIdentico = NovoControle<TRadioButton>(this, PnlPesquisa, "RadioIdentico", "&Idêntico");
  RadioIdentico->SetBounds(792, 89, 80, 17);
  RadioMaiuscula->SetChecked(true);
  B_Pesquisa = NovoControle<TButton>(this, PnlPesquisa, "B_Pesquisa", "&Pesquisar");
  B_Pesquisa->SetBounds(882, 85, 100, 25);

  ListaEntidades = NovoControle<TDBGrid>(this, this, "ListaEntidades");
  ListaEntidades->SetAlign(alClient);
  ListaEntidades->SetDataSource(dsEntidades);
  ListaEntidades->SetReadOnly(true);
  NovaColuna(ListaEntidades, "CODIGO_ENTIDADE", "Entidade", 70);
  NovaColuna(ListaEntidades, "NOME", "Razão Social", 320);
  NovaColuna(ListaEntidades, "FANTASIA", "Nome Fantasia", 220);
  NovaColuna(ListaEntidades, "CPF_CNPJ", "CPF / CNPJ", 150);
  NovaColuna(ListaEntidades, "RG_INSCRICAO", "Inscrição Estadual", 150);
  Grid = ListaEntidades;

  // The base's create, show and destroy steps are replaced; its handlers of
  // the buttons are bound by the base to this form's overrides.
  B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
  B_PreCadastro->OnClick = [this](TComponent* s) { B_PreCadastroClick(s); };
  ckTodas->OnClick = [this](TComponent* s) { ckTodasClick(s); };
  for (TCheckBox* box : CheckBoxes) box->OnClick = [this](TComponent* s) { Atualiza_Grid(s); };
  cxRGAtivas->OnClick = [this](TComponent* s) { Atualiza_Grid(s); };
  B_Pesquisa->OnClick = [this](TComponent* s) { B_PesquisaClick(s); };
  // Enter in the content searches: a shortcut of the field's own menu, taken
  // before the form's Enter navigation.
  PopupPesquisa = new TPopupMenu(this);
  PopupPesquisa->SetName("PopupPesquisa");
  Pesquisar1 = NewMenuItem(this, PopupPesquisa->Items(), "Pesquisar1", "&Pesquisar", VK_RETURN);
  Pesquisar1->OnClick = [this](TComponent* s) { B_PesquisaClick(s); };
  Word_Search->SetPopupMenu(PopupPesquisa);
  ListaEntidades->OnTitleClick = [this](TColumn* c) { ListaEntidadesTitleClick(c); };
  ListaEntidades->OnDblClick = [this](TComponent* s) { B_AlteraClick(s); };
}

TF_Entidade2::~TF_Entidade2() { BeforeDestruction(); }

void TF_Entidade2::FormCreate(TComponent*) {
  ComboBox1->SetItemIndex(ComboBox1->Items().IndexOf("nome"));
  ComboBox2->SetItemIndex(0);
}

void TF_Entidade2::FormShow(TComponent*) {
  Q_Tipo_Entidade->Close();
  Q_Tipo_Entidade->Open();
  std::array<bool, kTiposEntidade> em_uso{};
  for (Q_Tipo_Entidade->First(); !Q_Tipo_Entidade->Eof(); Q_Tipo_Entidade->Next()) {
    const int codigo = Q_Tipo_Entidade->FieldByName("CODIGO_TIPO_ENTIDADE")->AsInteger();
    for (int i = 0; i < kTiposEntidade; ++i) {
      if (TipoEntidade(i).codigo != codigo) continue;
      ids_tipos_[i] = Q_Tipo_Entidade->FieldByName("ID_TIPO_ENTIDADE")->AsInteger();
      em_uso[i] = Q_Tipo_Entidade->FieldByName("ATIVADO")->AsInteger() != 0;
    }
  }
  atualizando_ = true;
  int vaga = 0;
  for (int i = 0; i < kTiposEntidade; ++i) {
    CheckBoxes[i]->SetVisible(em_uso[i]);
    if (!em_uso[i]) {
      CheckBoxes[i]->SetChecked(false);
      continue;
    }
    CheckBoxes[i]->SetLeft(kCaixas[i].posicoes[vaga++]);
  }
  // Each box reaches the next one in use (the last one the group's edge).
  for (int i = 0; i < kTiposEntidade; ++i) {
    if (!em_uso[i]) continue;
    int direita = GroupBox1->Width() - 6;
    for (int j = i + 1; j < kTiposEntidade; ++j)
      if (em_uso[j]) {
        direita = CheckBoxes[j]->Left();
        break;
      }
    CheckBoxes[i]->SetWidth(std::max(20, direita - CheckBoxes[i]->Left() - 2));
  }
  ckTodas->SetChecked(true);
  for (TCheckBox* box : CheckBoxes) box->SetChecked(false);
  // The user's saved boxes come back before the list is read: what their
  // clicks would re-read one by one is read once, with the same outcome
  // ("Todas" follows the kind boxes).
  try {
    LePreferenciaUsuario(Name(), GroupBox1);
  } catch (...) {
    // A failed restore leaves the boxes as they were.
  }
  atualizando_ = false;
  Atualiza_Grid(this);

  // The user's insert, update and delete rights, as every list applies them,
  // and the pre-registration right: read while the list's first rows are
  // held (on a database file they share its read).
  const TDireitos direitos = LeDireitos();
  NO_Insert = direitos.NO_Insert;
  NO_Update = direitos.NO_Update;
  NO_Delete = direitos.NO_Delete;
  B_Novo->SetEnabled(!NO_Insert);
  B_Altera->SetCaption(NO_Update ? "&Visualiza" : "&Altera");
  B_Exclui->SetEnabled(!NO_Delete);
  Novo1->SetEnabled(B_Novo->Enabled());
  Exclui1->SetEnabled(B_Exclui->Enabled());

  Q_PermissaoUsuario->Close();
  Q_PermissaoUsuario->Open();
  const bool pre_cadastro = !Q_PermissaoUsuario->IsEmpty() &&
                            !Q_PermissaoUsuario->Fields(0)->IsNull() &&
                            Q_PermissaoUsuario->Fields(0)->AsInteger() == 1;
  for (TControl* c : {static_cast<TControl*>(B_PreCadastro), static_cast<TControl*>(Divisor3)}) {
    c->SetVisible(pre_cadastro);
    c->SetEnabled(pre_cadastro);
  }
  PreCadastro1->SetVisible(pre_cadastro);
  PreCadastro1->SetEnabled(pre_cadastro);
}

void TF_Entidade2::FormDestroy(TComponent*) {
  // The list goes first: the preference is saved in a transaction of its
  // own, and a transaction begins only after the open cursors were read to
  // their end.
  qryEntidades->Close();
  try {
    GravaPreferenciaUsuario(Name(), GroupBox1);
  } catch (...) {
    // Closing never fails for a preference that could not be stored.
  }
  if (F_Entidade2 == this) F_Entidade2 = nullptr;
}

void TF_Entidade2::AjustaParametros() {
  bool algum = false;
  for (TCheckBox* box : CheckBoxes) algum = algum || box->Checked();
  const bool ativo = atualizando_;
  atualizando_ = true;
  ckTodas->SetChecked(!algum);
  atualizando_ = ativo;
  for (int i = 0; i < kTiposEntidade; ++i) {
    const int64_t id = ckTodas->Checked() || CheckBoxes[i]->Checked() ? ids_tipos_[i] : 0;
    qryEntidades->ParamByName("tipo" + std::to_string(i + 1))->SetValue(Variant(id));
  }
  qryEntidades->ParamByName("ativa")->SetValue(Variant(cxRGAtivas->ItemIndex() == 1 ? 0 : 1));
}

void TF_Entidade2::Atualiza_Grid(TComponent*) {
  if (atualizando_) return;
  qryEntidades->Close();
  AjustaParametros();
  qryEntidades->Open();
}

void TF_Entidade2::ckTodasClick(TComponent*) {
  if (atualizando_) return;
  if (ckTodas->Checked()) {
    atualizando_ = true;
    for (TCheckBox* box : CheckBoxes) box->SetChecked(false);
    atualizando_ = false;
  }
  Atualiza_Grid(ckTodas);
}

std::string TF_Entidade2::Predicado(const std::string& operador, const std::string& conteudo,
                                    std::string& valor) const {
  std::string texto = conteudo;
  if (RadioMaiuscula->Checked()) texto = AnsiUpperCase(texto);
  else if (RadioMinuscula->Checked()) texto = AnsiLowerCase(texto);
  return CondicaoPesquisa(operador, Trim(texto), "conteudo", valor);
}

std::string TF_Entidade2::CampoPesquisa(const std::string& campo) const {
  // Numbers and dates have no case; a text is compared in the case the
  // content was put in, so "Maiúsculas" finds names kept in mixed case too.
  if (campo == "codigo_entidade" || campo == "id_entidade" || campo == "data_validade") return campo;
  if (RadioMaiuscula->Checked()) return "UPPER(" + campo + ")";
  if (RadioMinuscula->Checked()) return "LOWER(" + campo + ")";
  return campo;
}

void TF_Entidade2::B_PesquisaClick(TComponent*) {
  qryEntidades->Close();
  qryEntidades->SQL().Assign(LinhasBase());
  const std::string conteudo = Word_Search->Text();
  std::string valor;
  if (!conteudo.empty()) {
    const std::string campo = ComboBox1->Text();
    bool conhecido = false;
    for (const char* c : kCampos) conhecido = conhecido || campo == c;
    if (!conhecido) throw Exception("Campo de pesquisa inválido: " + campo);
    const std::string condicao = Predicado(ComboBox2->Text(), conteudo, valor);
    TStringList& sql = qryEntidades->SQL();
    sql.Insert(sql.IndexOf(kMarcaWhere) + 1, "AND " + CampoPesquisa(campo) + " " + condicao);
  }
  AjustaParametros();
  if (!conteudo.empty()) qryEntidades->ParamByName("conteudo")->SetValue(Variant(valor));
  qryEntidades->Open();
}

void TF_Entidade2::ListaEntidadesTitleClick(TColumn* Column) {
  // The parameters stay; only the order lines change.
  std::vector<Variant> valores;
  for (int i = 0; i < qryEntidades->Params().Count(); ++i)
    valores.push_back(qryEntidades->Params().Items(i)->Value());
  std::vector<std::string> nomes;
  for (int i = 0; i < qryEntidades->Params().Count(); ++i)
    nomes.push_back(qryEntidades->Params().Items(i)->Name());
  TStringList& sql = qryEntidades->SQL();
  const int marca = sql.IndexOf(kMarcaOrder);
  std::vector<std::string> linhas;
  for (int i = 0; i < (marca < 0 ? sql.Count() : marca); ++i) linhas.push_back(sql[i]);
  sql.Clear();
  for (const std::string& l : linhas) sql.Add(l);
  sql.Add(kMarcaOrder);
  sql.Add("ORDER BY \"" + Column->FieldName() + "\"");
  for (size_t i = 0; i < nomes.size(); ++i) qryEntidades->ParamByName(nomes[i])->SetValue(valores[i]);
  qryEntidades->Open();
}

void TF_Entidade2::B_NovoClick(TComponent*) {
  if (NO_Insert) return;
  AbreEntidade2Detalhe(this, 0);
}

void TF_Entidade2::B_AlteraClick(TComponent*) {
  if (!qryEntidades->Active() || qryEntidades->IsEmpty()) return;
  const int registro = qryEntidades->RecNo();
  try {
    AbreEntidade2Detalhe(this, qryEntidades->FieldByName("ID_ENTIDADE")->AsInteger());
  } catch (...) {
    if (qryEntidades->Active()) qryEntidades->SetRecNo(registro);
    throw;
  }
  if (qryEntidades->Active()) qryEntidades->SetRecNo(registro);
}

void TF_Entidade2::B_ExcluiClick(TComponent*) {
  if (!qryEntidades->Active() || qryEntidades->IsEmpty()) return;
  if (NO_Delete) {
    MessageDlg("Usuário sem permissão para excluir entidades!", mtError, {mbOK});
    return;
  }
  const std::string nome = qryEntidades->FieldByName("NOME")->AsString();
  const std::string codigo = qryEntidades->FieldByName("CODIGO_ENTIDADE")->AsString();
  if (Application()->MessageBox(Formata("Deseja excluir a entidade \"%s\" (código %s)?", nome, codigo),
                                "Mensagem", MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  // The delete stands alone: its own transaction, or a savepoint inside the
  // host's pending work (which it neither commits nor rolls back).
  try {
    TUnitOfWork exclusao(*qryExcluiEntidade->Database());
    qryExcluiEntidade->ParamByName("OLD_ID_ENTIDADE")->SetValue(qryEntidades->FieldByName("ID_ENTIDADE")->Value());
    qryExcluiEntidade->ExecSQL();
    exclusao.Commit();
  } catch (const Exception& e) {
    const std::string texto =
        e.Message.find("Master has detail records") != std::string::npos
            ? Formata("A entidade \"%s\" não pode ser excluída porque está relacionada a outras "
                      "informações no sistema.", nome)
            : e.Message;
    Application()->MessageBox(texto, "Mensagem", MB_ICONERROR | MB_OK);
    return;
  }
  ReabreLista();
}

void TF_Entidade2::ReabreLista() {
  qryEntidades->Close();
  qryEntidades->Open();
}

void TF_Entidade2::B_PreCadastroClick(TComponent*) {
  // Offered only to users with the right (FormShow).
  if (!B_PreCadastro->Enabled()) return;
  AbreConsultaPreCadastroEntidade(this);
  ReabreLista();
}

void TF_Entidade2::B_PrintClick(TComponent* Sender) {
  Grid = ListaEntidades;
  TF_EntryGrid2::B_PrintClick(Sender);
}

void AbreCadastroEntidade2(void*, bool Modal) {
  TApplication* app = LibraryApplication();
  InvokeEvent(app, [&] {
    F_Entidade2 = NewForm<TF_Entidade2>(app);
    ExibeFormulario(F_Entidade2, Modal);
  });
}
