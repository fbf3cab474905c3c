// The price-table types: list, detail and listing.
#include "registry/customers/tipo_tabela.h"

#include <string>

#include "core/forms/declared_data_set.h"
#include "core/library/library_globals.h"
#include "platform/forms/application.h"
#include "registry/entities/form_parts.h"

namespace {

// Maintains the price-table types through a read-only list and a detail form made for a single
// operation. The list's constructor declares one query and its data source, and the detail's
// controls bind to that same source, so both forms work on the same current row. The buttons reach
// B_NovoClick, which tells insert, delete and edit apart by the sender. The query's own events
// fill a new row's defaults and refresh the "Sim"/"Não" texts before a post. FormCreate has to
// hand the query to the base form as MainTable.
const char* const kTag = "/*PRG #4751*/";

// The table's own columns, from which the write statements are built. DESCRICAO_TIPO_ALCADA and
// the "Sim"/"Não" columns exist just in the select, so they must stay out of this list.
const char* const kColunas[] = {"ID_TIPO_TABELA",         "DESCRICAO",    "NECESSITA_APROVACAO",
                                "NECESSITA_PERMISSAO",    "ID_TIPO_ALCADA", "PERMITIR_ALTERAR_PRECO",
                                "TABELA_CUSTO",           "CAMPANHA_VENDA", "TABELA_VENDA"};

// Each flag and the column that shows it as "Sim" or "Não".
const std::pair<const char*, const char*> kExibicao[] = {{"NECESSITA_APROVACAO", "CONFIRMAR"},
                                                        {"NECESSITA_PERMISSAO", "PERMISSAO"},
                                                        {"PERMITIR_ALTERAR_PRECO", "ALTERACAO"},
                                                        {"TABELA_CUSTO", "CUSTO"},
                                                        {"TABELA_VENDA", "VENDA"}};

std::string SelectTipos() {
  std::string sql = "SELECT T.ID_TIPO_TABELA, T.DESCRICAO, T.NECESSITA_APROVACAO, T.NECESSITA_PERMISSAO, "
                    "T.ID_TIPO_ALCADA, T.PERMITIR_ALTERAR_PRECO, T.TABELA_CUSTO, T.CAMPANHA_VENDA, T.TABELA_VENDA, "
                    "TA.DESCRICAO DESCRICAO_TIPO_ALCADA";
  // The pair TABELA_CUSTO/CUSTO adds ", DECODE(NVL(T.TABELA_CUSTO, 0), 0, 'Não', 'Sim') CUSTO":
  // null and 0 read "Não", other values "Sim". Q_Tipo_TabelaBeforePost repeats this rule on the
  // client, so the two must change together.
  for (auto [flag, coluna] : kExibicao)
    sql += std::string(", DECODE(NVL(T.") + flag + ", 0), 0, 'Não', 'Sim') " + coluna;
  // The (+) keeps a type that has no approval level; a plain join would drop it from the list. The
  // leading space separates FROM from the last alias the loop added.
  return sql + " FROM KORVA_VEN.TIPO_TABELA T, KORVA_GER.TIPO_ALCADA TA "
               "WHERE TA.ID_TIPO_ALCADA(+) = T.ID_TIPO_ALCADA ORDER BY T.ID_TIPO_TABELA";
}

}  // namespace

// ---- detail ----

TF_Tipo_Tabela_Detalhe::TF_Tipo_Tabela_Detalhe(TComponent* owner, TDataSource* DS_Tipo_Tabela)
    : TF_DetailGrid2(owner) {
  SetName("F_Tipo_Tabela_Detalhe");
  SetCaption("Detalhes Tipo Tabela");
  SetWidth(470);
  SetHeight(300);
  TPanel* dados = Painel(this, this, "pnlDados", alClient);
  // The key is shown as text and can't be typed; a new one comes from the sequence named in the
  // list's data set.
  DBText1 = NovoControleDados<TDBText>(this, dados, "DBText1", DS_Tipo_Tabela, "ID_TIPO_TABELA");
  NovoControle<TLabel>(this, dados, "Label1", "Código")->SetBounds(8, 8, 80, 15);
  DBText1->SetBounds(8, 26, 80, 15);
  DBEdit1 = NovoControleDados<TDBEdit>(this, dados, "DBEdit1", DS_Tipo_Tabela, "DESCRICAO");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label2", "Descrição"), DBEdit1, 8, 52, 440);
  int topo = 100;
  // Captures topo by reference, so each call places its box 26 below the one before: the five
  // boxes land at 100, 126, 152, 178 and 204. The order of the calls is therefore the order on
  // screen.
  auto caixa = [&](const char* nome, const char* campo, const char* legenda) {
    auto* c = NovoControleDados<TDBCheckBox>(this, dados, nome, DS_Tipo_Tabela, campo);
    c->SetCaption(legenda);
    // 1 and 0 are the values the defaults use and the ones the "Sim"/"Não" rule tells apart.
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    c->SetBounds(8, topo, 440, 19);
    topo += 26;
    return c;
  };
  DBCheckBox1 = caixa("DBCheckBox1", "NECESSITA_APROVACAO", "Necessita Aprovação");
  // Checked: order entry may change the table's price, as the list says.
  DBCheckBox3 = caixa("DBCheckBox3", "PERMITIR_ALTERAR_PRECO", "Permite Alterar Preço");
  chk_tabelaCusto = caixa("chk_tabelaCusto", "TABELA_CUSTO", "Tabela de Custo");
  ckbCampanhaVenda = caixa("ckbCampanhaVenda", "CAMPANHA_VENDA", "Campanha Venda");
  ckbTabelaVenda = caixa("ckbTabelaVenda", "TABELA_VENDA", "Tabela de Venda");
}

void TF_Tipo_Tabela_Detalhe::FormShow(TComponent* Sender) {
  // Set before the base's FormShow runs, so the field is already in place if the base uses it.
  FirstTabField = DBEdit1;
  TF_DetailGrid2::FormShow(Sender);
}

// ---- list ----

TF_Tipo_Tabela::TF_Tipo_Tabela(TComponent* owner) : TF_EntryGrid2(owner) {
  SetName("F_Tipo_Tabela");
  SetCaption("Tipos Tabela");
  // Declared before the grid, which needs the source. The two event lambdas capture this form, so
  // the query must not fire them after the form is gone.
  const TDeclaredDataSet tipos = DeclareDataSet(
      this, {.query_name = "Q_Tipo_Tabela",
             .update_name = "Upd_Tipo_Tabela",
             .source_name = "DS_Tipo_Tabela",
             .select = SelectTipos(),
             .write = TableWriteStatements("KORVA_VEN.TIPO_TABELA", kColunas, "ID_TIPO_TABELA", kTag),
             .key_sequence = "korva_ven.sq_tipo_tabela",
             .key = "ID_TIPO_TABELA",
             .after_insert = [this](TDataSet* d) { Q_Tipo_TabelaAfterInsert(d); },
             .before_post = [this](TDataSet* d) { Q_Tipo_TabelaBeforePost(d); }});
  Q_Tipo_Tabela = tipos.query;
  DS_Tipo_Tabela = tipos.source;

  SetWidth(1000);
  SetHeight(460);
  DBGrid1 = NovoControle<TDBGrid>(this, this, "DBGrid1");
  DBGrid1->SetAlign(alClient);
  DBGrid1->SetDataSource(DS_Tipo_Tabela);
  // Changes go through the detail form, not through the cells.
  DBGrid1->SetReadOnly(true);
  // Points wide (a width up to 60 would count characters on screen).
  NovaColuna(DBGrid1, "ID_TIPO_TABELA", "Código", 70);
  NovaColuna(DBGrid1, "DESCRICAO", "Descrição", 210);
  // From here on the columns show the derived texts, not the 0/1 flags. CAMPANHA_VENDA has no pair
  // in kExibicao and so no text column to show.
  NovaColuna(DBGrid1, "CONFIRMAR", "Necessita Aprovação", 130);
  NovaColuna(DBGrid1, "PERMISSAO", "Necessita Permissão", 130);
  NovaColuna(DBGrid1, "ALTERACAO", "Permite Alterar Preço", 130);
  NovaColuna(DBGrid1, "CUSTO", "Tabela Custo", 85);
  NovaColuna(DBGrid1, "VENDA", "Tabela Venda", 85);
  DBGrid1->OnTitleClick = [this](TColumn* c) { OnCliqueTitulo(c); };
  // Goes through the button, so the sender is neither "Novo" nor "Exclui" and B_NovoClick takes
  // its edit branch.
  DBGrid1->OnDblClick = [this](TComponent*) { B_Altera->Click(); };
  B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
  B_Print->SetEnabled(true);
}

TF_Tipo_Tabela::~TF_Tipo_Tabela() { BeforeDestruction(); }

void TF_Tipo_Tabela::FormCreate(TComponent* Sender) {
  TF_EntryGrid2::FormCreate(Sender);
  // The base form works on MainTable, so it must point to this list's query before a button is
  // used.
  MainTable = Q_Tipo_Tabela;
}

// Fills the flags of a new row so that none is left null. NECESSITA_PERMISSAO has no box in the
// detail, so this is where a new type gets its value; the approval level is left unset.
void TF_Tipo_Tabela::Q_Tipo_TabelaAfterInsert(TDataSet* DataSet) {
  for (auto [campo, valor] : {std::pair{"NECESSITA_APROVACAO", 0.0}, {"NECESSITA_PERMISSAO", 0.0},
                              {"PERMITIR_ALTERAR_PRECO", 1.0}, {"TABELA_CUSTO", 0.0}, {"CAMPANHA_VENDA", 0.0},
                              {"TABELA_VENDA", 1.0}})
    DataSet->FieldByName(campo)->SetValue(Variant(valor));
}

// The texts were computed by the select and don't follow an edit by themselves. Ticking
// TABELA_CUSTO, from 0 to 1, turns CUSTO to "Sim" here without reopening the query.
void TF_Tipo_Tabela::Q_Tipo_TabelaBeforePost(TDataSet* DataSet) {
  for (auto [flag, coluna] : kExibicao) {
    TField* f = DataSet->FieldByName(flag);
    DataSet->FieldByName(coluna)->SetAsString(!f->IsNull() && f->AsFloat() != 0 ? "Sim" : "Não");
  }
}

// Chooses the operation by comparing Sender with the buttons and menu items; a sender it doesn't
// know means edit. Delete and edit need a current row, so an empty list ends the call.
void TF_Tipo_Tabela::B_NovoClick(TComponent* Sender) {
  auto* detalhe = NewForm<TF_Tipo_Tabela_Detalhe>(this, DS_Tipo_Tabela);
  // Releases the detail on the early returns below and on an exception as well as at the normal
  // end.
  const FreedForm<TF_Tipo_Tabela_Detalhe> guarda(detalhe);
  if (Sender == B_Novo || Sender == Novo1) {
    if (NO_Insert) return;
    detalhe->NovoRegistro(Q_Tipo_Tabela);
  } else if (Sender == B_Exclui || Sender == Exclui1) {
    if (NO_Delete || Q_Tipo_Tabela->IsEmpty()) return;
    detalhe->ExcluiRegistro(Q_Tipo_Tabela);
  } else {
    if (Q_Tipo_Tabela->IsEmpty()) return;
    detalhe->AlteraRegistro(Q_Tipo_Tabela);
  }
}

// Sender is passed on unchanged, since B_NovoClick decides by it.
void TF_Tipo_Tabela::B_AlteraClick(TComponent* Sender) { B_NovoClick(Sender); }

void TF_Tipo_Tabela::B_ExcluiClick(TComponent* Sender) { B_NovoClick(Sender); }

void TF_Tipo_Tabela::B_PrintClick(TComponent* Sender) {
  // The base prints from Grid, so it is set before the call.
  Grid = DBGrid1;
  TF_EntryGrid2::B_PrintClick(Sender);
}

void AbreCadastroTipoTabela() {
  auto* form = NewForm<TF_Tipo_Tabela>(LibraryApplication());
  const FreedForm<TF_Tipo_Tabela> guarda(form);
  form->ShowModal();
}
