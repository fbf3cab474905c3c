// The supplier's lists on the form's tabs, read for its code: families and
// groups with the current one's materials, accounts per company and per
// incoming-invoice category, the purchase-blocking history, occurrences,
// warehouses and the party's bank accounts (active first); the searches of
// the supply tab's two lists.
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/detail_grid_common.h"
#include "core/forms/refusal.h"
#include "core/lookup/ordena_coluna_grid.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/agents_carriers/entidade2_transportadora_documentos.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/entidade2_fornecedor.h"
#include "registry/suppliers_staff/fornecedor_partes.h"

namespace {

// Makes the queries and grids of the supplier's lists, fills them for the current supplier and
// keeps their buttons in step with the data. CriaListas creates the queries without opening them,
// CriaControlesListas binds grids, searches, menus and handlers to them, and AbreListas then reads
// them, so the three run in that order. The group list leads: moving to another row makes
// AbreMateriais read that link's materials, and HabilitaFornecimento then decides which buttons
// are usable. Dialogs can call the AtualizaGrid methods to read a list again after saving.
struct TColunaLista {
  const char* campo;
  const char* titulo;
};

// A read-only grid over `q` filling `parent`.
template <class Grid = TDBGrid>
Grid* Lista(TComponent* owner, TWinControl* parent, const std::string& nome, TQuery* q,
            std::initializer_list<TColunaLista> colunas) {
  // The form owns the source, so nothing here frees it. Its name comes from the query, for example
  // "dsqryBloqueio", so two grids made over one query would get sources of the same name.
  auto* fonte = new TDataSource(owner);
  fonte->SetName("ds" + q->Name());
  fonte->SetDataSet(q);
  auto* grid = NewChild<Grid>(owner, parent, nome);
  grid->SetDataSource(fonte);
  grid->SetAlign(alClient);
  // The grid never edits a row in place; additions, changes and deletions go through the buttons'
  // handlers, which work with the form's transaction.
  grid->SetReadOnly(true);
  for (const TColunaLista& c : colunas) NovaColuna(grid, c.campo, c.titulo);
  return grid;
}

// A column a list's search can look in; a code column takes digits only.
struct TColunaPesquisa {
  const char* campo;
  const char* titulo;
  // When true, CriaPesquisa lets only digits be typed for this column; the search itself compares
  // text in either case.
  bool codigo;
};
// The order here is also the order of the items in the combo, and ColunaEscolhida turns the chosen
// index straight back into an entry.
const TColunaPesquisa kPesquisaGrupo[] = {{"CODIGO_FAMILIA", "Código Família", true},
                                          {"DESCRICAO_FAMILIA", "Descrição Família", false},
                                          {"CODIGO_GRUPO", "Código Grupo", true},
                                          {"DESCRICAO_GRUPO", "Descrição Grupo", false}};
const TColunaPesquisa kPesquisaMaterial[] = {{"CODIGO_MATERIAL", "Código Material", true},
                                             {"NOME_MATERIAL", "Descrição Material", false}};

// The array is taken by reference so that its length N is known from the type. The combo must have
// been filled from the same array, or an index would name the wrong column.
template <size_t N>
const TColunaPesquisa* ColunaEscolhida(const TComboBox* combo, const TColunaPesquisa (&colunas)[N]) {
  const int i = combo->ItemIndex();
  // With the two material columns, index 1 gives NOME_MATERIAL, while -1, meaning nothing chosen,
  // gives a null pointer that Procura and the key filter both accept.
  return i >= 0 && i < static_cast<int>(N) ? &colunas[i] : nullptr;
}

// The group "Pesquisa" at the foot of `pai`: the column, chosen only from
// the list (the focus then goes to the text), and the text, digits only
// while a code column is chosen.
template <size_t N>
void CriaPesquisa(TComponent* owner, TWinControl* pai, const std::string& nome, const TColunaPesquisa (&colunas)[N],
                  TComboBox*& combo, TEdit*& texto) {
  auto* grupo = NovoControle<TGroupBox>(owner, pai, "gb" + nome, "Pesquisa");
  grupo->SetAlign(alBottom);
  grupo->SetHeight(72);
  combo = NewChild<TComboBox>(owner, grupo, "cb" + nome);
  combo->SetStyle(csDropDownList);
  combo->SetBounds(8, 18, 160, 21);
  for (const TColunaPesquisa& c : colunas) combo->Items().Add(c.titulo);
  // The first column is chosen before OnChange is assigned, so this does not call FocaControle on
  // an edit that does not exist yet.
  combo->SetItemIndex(0);
  texto = NewChild<TEdit>(owner, grupo, "edt" + nome);
  texto->SetBounds(176, 18, 300, 21);
  // A zeroed key is discarded, so the choice cannot be altered by typing characters.
  combo->OnKeyPress = [](TComponent*, char32_t& tecla) { tecla = 0; };
  combo->OnChange = [texto](TComponent*) { FocaControle(texto); };
  // combo is captured as a copy of the pointer but colunas as a reference, so the array must
  // outlive the edit. Both arrays passed in are constants at namespace level.
  texto->OnKeyPress = [combo, &colunas](TComponent*, char32_t& tecla) {
    const TColunaPesquisa* coluna = ColunaEscolhida(combo, colunas);
    // Code 8 is the backspace and has to pass, or a wrong digit could not be erased. In a code
    // column '7' passes and 'a' is dropped; in a description column no key is filtered.
    if (coluna && coluna->codigo && tecla != 8 && (tecla < '0' || tecla > '9')) tecla = 0;
  };
}

// Moves `q` to its first row whose `campo` begins with `texto`, case
// ignored; without one it stays where it was. A failing search is ignored.
void Procura(TDataSet* q, const TColunaPesquisa* coluna, const std::string& texto) {
  // Cleared text leaves the cursor where the last search put it; it does not go back to the first
  // row.
  if (!coluna || texto.empty() || !q->Active() || q->IsEmpty()) return;
  try {
    const std::string procurado = AnsiUpperCase(texto);
    TField* campo = q->FieldByName(coluna->campo);
    const TBookmark onde = q->GetBookmark();
    bool achou = false;
    // Without this, each step over the groups would raise the grid's data change and read that
    // group's materials from the database. The controls are enabled again on success and on
    // failure.
    q->DisableControls();
    try {
      // The scan follows the list's present order and compares text, so "12" stops at 12, 120 or
      // 1250, whichever comes first. Sorting by a title click can therefore change which row is
      // found.
      for (q->First(); !q->Eof(); q->Next())
        if (AnsiUpperCase(campo->AsString()).starts_with(procurado)) {
          achou = true;
          break;
        }
      // Only an unsuccessful scan goes back to the bookmark; after a match the cursor must stay on
      // the row found.
      if (!achou) q->GotoBookmark(onde);
    } catch (...) {
      q->EnableControls();
      throw;
    }
    q->EnableControls();
  } catch (const Exception&) {
  }
}

// The query is closed before its parameter changes, so the rows of the previous supplier are gone
// before the new value is used.
void Reabre(TQuery* q, const char* parametro, const Variant& valor) {
  q->Close();
  q->ParamByName(parametro)->SetValue(valor);
  q->Open();
}

}  // namespace

// No query is opened here. They get their parameters and their first rows in AbreListas, once the
// supplier's code can be read.
void TF_Entidade2_Fornecedor::CriaListas() {
  // The outer joins keep a link visible when its family or group row is missing; such a link shows
  // with an empty description and can still be selected.
  qryGrupoFornecedor = NovaQuery(
      this, "qryGrupoFornecedor",
      "SELECT * FROM (SELECT /*PRG # 4371*/ G.CODIGO_FORNECEDOR, G.CODIGO_FAMILIA, G.CODIGO_GRUPO, "
      "F.DESCRICAO DESCRICAO_FAMILIA, GR.DESCRICAO DESCRICAO_GRUPO FROM KORVA_MAT.GRUPO_FORNECEDOR G, "
      "KORVA_MAT.FAMILIA F, KORVA_MAT.GRUPO GR WHERE F.CODIGO_FAMILIA(+) = G.CODIGO_FAMILIA "
      "AND GR.CODIGO_FAMILIA(+) = G.CODIGO_FAMILIA AND GR.CODIGO_GRUPO(+) = G.CODIGO_GRUPO "
      "AND G.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR) ORDER BY CODIGO_FAMILIA, CODIGO_GRUPO");
  // Besides the supplier, this query needs the family and group of the current link, so
  // AbreMateriais sets its three parameters together and Reabre, which sets one, is not used for
  // it.
  qryFornecimento = NovaQuery(
      this, "qryFornecimento",
      "SELECT * FROM (SELECT /*PRG # 4371*/ V.CODIGO_FORNECEDOR, V.CODIGO_MATERIAL, V.NOME_MATERIAL, "
      "V.CODIGO_MATERIAL_FORNECEDOR, V.DESCRICAO, V.CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.V_MATERIAL_FORNECEDOR V "
      "WHERE V.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND V.CODIGO_FAMILIA_MATERIAL = :CODIGO_FAMILIA "
      "AND V.CODIGO_GRUPO_MATERIAL = :CODIGO_GRUPO) ORDER BY CODIGO_MATERIAL");
  // Account and standard text are outer joined, so a row without them still appears, but the
  // category is an inner join and must exist. The standard text is cut to its first 40 characters
  // for the grid.
  qryContaCategoria = NovaQuery(
      this, "qryContaCategoria",
      "SELECT /*PRG # 4371*/ CC.SEQUENCIAL_CONTA_CATEGORIA, CC.SEQUENCIAL_CATEGORIA_ENTRADA, CC.CODIGO_FORNECEDOR, "
      "CC.CODIGO_EMPRESA, CC.CODIGO_CONTA_CONTABIL, CC.ID_HISTORICO, N.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, "
      "C.CONTA NUMERO_CONTA, C.DESCRICAO DESCRICAO_CONTA, SUBSTR(H.DESCRICAO, 1, 40) DESCRICAO_HISTORICO "
      "FROM KORVA_MAT.CONTA_CATEGORIA CC, KORVA_MAT.CATEGORIA_NOTA_ENTRADA N, KORVA_FIS.CONTA_CONTABIL C, "
      "KORVA_FIS.HISTORICO H WHERE N.SEQUENCIAL_CATEGORIA_ENTRADA = CC.SEQUENCIAL_CATEGORIA_ENTRADA "
      "AND C.CODIGO_CONTA_CONTABIL(+) = CC.CODIGO_CONTA_CONTABIL AND H.ID_HISTORICO(+) = CC.ID_HISTORICO "
      "AND CC.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
      "ORDER BY CC.CODIGO_EMPRESA, CC.SEQUENCIAL_CATEGORIA_ENTRADA, CC.SEQUENCIAL_CONTA_CATEGORIA");
  // DECODE shows B as "Bloqueado" and any other value, null included, as "Desbloqueado". The
  // descending sequence puts the latest entry on top.
  qryBloqueio = NovaQuery(
      this, "qryBloqueio",
      "SELECT /*PRG # 4371*/ B.SEQUENCIAL_HISTORICO_BLOQUEIO, B.DATA, "
      "DECODE(B.TIPO, 'B', 'Bloqueado', 'Desbloqueado') SITUACAO, B.MOTIVO, B.USUARIO "
      "FROM KORVA_MAT.HISTORICO_BLOQUEIO_FORNECEDOR B WHERE B.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
      "ORDER BY B.SEQUENCIAL_HISTORICO_BLOQUEIO DESC");
  CriaSatelites();
}

// Needs the tabs from CriaControles and the queries from CriaListas. Panels are made in the order
// in which they stack, and the buttons before the handlers and menus that refer to them.
void TF_Entidade2_Fornecedor::CriaControlesListas() {
  auto* grupos = Painel(this, tsFornecimento, "pnlGrupos", alTop, 220);
  auto* botoes_grupo = Painel(this, grupos, "pnlBotoesGrupo", alTop, 33);
  sbInsGrupoFornecedor = BotaoLista(this, botoes_grupo, "sbInsGrupoFornecedor", "&Adiciona", 8);
  sbEditGrupoFornecedor = BotaoLista(this, botoes_grupo, "sbEditGrupoFornecedor", "&Modifica", 122);
  sbDelGrupoFornecedor = BotaoLista(this, botoes_grupo, "sbDelGrupoFornecedor", "&Exclui", 236);
  sbAdicionaTodosGrupoFornecedor = BotaoLista(this, botoes_grupo, "sbAdicionaTodosGrupoFornecedor", "Adicionar &Todos", 350);
  dbgGrupoFornecedor = Lista(this, grupos, "dbgGrupoFornecedor", qryGrupoFornecedor,
        {{"CODIGO_FAMILIA", "Família"}, {"DESCRICAO_FAMILIA", "Nome"}, {"CODIGO_GRUPO", "Grupo"},
         {"DESCRICAO_GRUPO", "Nome"}});
  // Moving among the families and groups shows the current one's materials.
  dbgGrupoFornecedor->DataSource()->OnDataChange = [this](TDataSource*, TField* campo) {
    // A null field means that the row or the whole dataset changed; a change to a single field
    // passes that field and needs no new reading of the materials.
    if (!campo) AbreMateriais();
  };
  CriaPesquisa(this, grupos, "PesqFornecimento", kPesquisaGrupo, cbPesqFornecimento, edtPesqFornecimento);
  auto* materiais = Painel(this, tsFornecimento, "pnlMateriais", alTop, 33);
  sbInsMaterialFornecedor = BotaoLista(this, materiais, "sbInsMaterialFornecedor", "Adiciona", 8);
  sbEditMaterialFornecedor = BotaoLista(this, materiais, "sbEditMaterialFornecedor", "Modifica", 122);
  sbDelMaterialFornecedor = BotaoLista(this, materiais, "sbDelMaterialFornecedor", "Exclui", 236);
  CriaPesquisa(this, tsFornecimento, "PesqMatFornecimento", kPesquisaMaterial, cbPesqMatFornecimento,
               edtPesqMatFornecimento);
  // This grid uses TDBGridSelecao because the deletion handler reads its SelectedRows; the other
  // lists need just the current row.
  DBGrid5 = Lista<TDBGridSelecao>(this, tsFornecimento, "DBGrid5", qryFornecimento,
        {{"CODIGO_MATERIAL", "Material"}, {"NOME_MATERIAL", "Descrição Material"},
         {"CODIGO_MATERIAL_FORNECEDOR", "Fabricante"}, {"DESCRICAO", "Descrição Material Fornecedor"},
         {"CODIGO_UNIDADE_MEDIDA", "Und."}});
  DBGrid5->DataSource()->OnDataChange = [this](TDataSource*, TField* campo) {
    // Runs when the materials' row or dataset changes, so the edit and delete buttons go off when
    // the list becomes empty.
    if (!campo) HabilitaFornecimento();
  };
  // A click selects the row clicked; the materials read again drop the
  // selection.
  TDBGridOptions opcoes = DBGrid5->Options();
  // The options are added to the set the grid already has, so its defaults remain in force.
  opcoes.insert({dgRowSelect, dgAlwaysShowSelection, dgMultiSelect});
  DBGrid5->SetOptions(opcoes);
  DBGrid5->OnCellClick = [this](TColumn*) {
    // Clearing first makes a plain click leave one selected row, the one clicked, instead of
    // adding to the earlier selection. The check below keeps an empty list from selecting
    // anything.
    DBGrid5->SelectedRows.Clear();
    if (qryFornecimento->Active() && !qryFornecimento->IsEmpty()) DBGrid5->SelectedRows.SelecionaAtual(*qryFornecimento);
  };
  // The selection holds bookmarks into the rows just closed. It has to be dropped on each close,
  // whichever method caused it, because they mean nothing in the next result.
  qryFornecimento->AfterClose = [this](TDataSet*) { DBGrid5->SelectedRows.Clear(); };
  using F = TF_Entidade2_Fornecedor;
  sbInsGrupoFornecedor->OnClick = std::bind_front(&F::sbInsGrupoFornecedorClick, this);
  sbEditGrupoFornecedor->OnClick = std::bind_front(&F::sbEditGrupoFornecedorClick, this);
  sbDelGrupoFornecedor->OnClick = std::bind_front(&F::sbDelGrupoFornecedorClick, this);
  sbAdicionaTodosGrupoFornecedor->OnClick = std::bind_front(&F::sbAdicionaTodosGrupoFornecedorClick, this);
  sbInsMaterialFornecedor->OnClick = std::bind_front(&F::sbInsMaterialFornecedorClick, this);
  sbEditMaterialFornecedor->OnClick = std::bind_front(&F::sbEditMaterialFornecedorClick, this);
  sbDelMaterialFornecedor->OnClick = std::bind_front(&F::sbDelMaterialFornecedorClick, this);
  edtPesqFornecimento->OnChange = std::bind_front(&F::edtPesqFornecimentoChange, this);
  edtPesqMatFornecimento->OnChange = std::bind_front(&F::edtPesqMatFornecimentoChange, this);
  // The double click calls the handler directly, passing over the button. It still respects a
  // disabled button because the handler tests Enabled itself.
  dbgGrupoFornecedor->OnDblClick = [this](TComponent* s) { sbEditGrupoFornecedorClick(s); };
  DBGrid5->OnDblClick = [this](TComponent* s) { sbEditMaterialFornecedorClick(s); };
  // A title click sorts the list by its column; the popups repeat the buttons.
  dbgGrupoFornecedor->OnTitleClick = [this](TColumn* c) { OrdenaColunaGrid(dbgGrupoFornecedor, c); };
  DBGrid5->OnTitleClick = [this](TColumn* c) { OrdenaColunaGrid(DBGrid5, c); };
  // The menu items are given the buttons themselves, so the buttons must exist by now. Adding all
  // has no shortcut, and deleting takes Ctrl with Delete, so a bare Delete key is not bound to it.
  MenuDaGrade(this, dbgGrupoFornecedor, "pmGrupoFornecedor",
              {{"miAdicionaGrupoFornecedor", "&Adiciona", sbInsGrupoFornecedor, ShortCut(VK_INSERT, {})},
               {"miModificaGrupoFornecedor", "&Modifica", sbEditGrupoFornecedor, ShortCut(VK_RETURN, {})},
               {"miExcluiGrupoFornecedor", "&Exclui", sbDelGrupoFornecedor, ShortCut(VK_DELETE, ssCtrl)},
               {"miAdicionaTodosGrupoFornecedor", "Adiciona Todos", sbAdicionaTodosGrupoFornecedor}});
  MenuDaGrade(this, DBGrid5, "pmMaterialFornecedor",
              {{"miAdicionaMaterialFornecedor", "&Adiciona", sbInsMaterialFornecedor, ShortCut(VK_INSERT, {})},
               {"miModificaMaterialFornecedor", "&Modifica", sbEditMaterialFornecedor, ShortCut(VK_RETURN, {})},
               {"miExcluiMaterialFornecedor", "&Exclui", sbDelMaterialFornecedor, ShortCut(VK_DELETE, ssCtrl)}});

  // Must come before the category group: the earlier groups stick to the top, and the alClient
  // group made next takes the space they leave. It also creates porEmpresa, which AbreListas uses.
  CriaContabilidade();
  auto* por_categoria = NovoControle<TGroupBox>(this, tsContabilidade, "gbPorCategoria", "Por Categoria de Entrada");
  por_categoria->SetAlign(alClient);
  auto* botoes_categoria = Painel(this, por_categoria, "pnlBotoesCategoria", alTop, 33);
  sbAdicionaContaCategoria = BotaoLista(this, botoes_categoria, "sbAdicionaContaCategoria", "Adiciona", 8);
  sbModificaContaCategoria = BotaoLista(this, botoes_categoria, "sbModificaContaCategoria", "Modifica", 122);
  sbExcluiContaCategoria = BotaoLista(this, botoes_categoria, "sbExcluiContaCategoria", "Exclui", 236);
  dbeContabilidade = Lista(this, por_categoria, "dbeContabilidade", qryContaCategoria,
        {{"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria Entrada"},
         {"DESCRICAO_CATEGORIA_ENTRADA", "Descrição"}, {"NUMERO_CONTA", "Conta Contábil"},
         {"DESCRICAO_CONTA", "Descrição"}, {"DESCRICAO_HISTORICO", "Histórico"}});
  // The accounts per category do not depend on the current family and group, but the same method
  // sets their buttons, so a move in this list calls it too.
  dbeContabilidade->DataSource()->OnDataChange = [this](TDataSource*, TField* campo) {
    if (!campo) HabilitaFornecimento();
  };
  sbAdicionaContaCategoria->OnClick = std::bind_front(&F::sbAdicionaContaCategoriaClick, this);
  sbModificaContaCategoria->OnClick = std::bind_front(&F::sbModificaContaCategoriaClick, this);
  sbExcluiContaCategoria->OnClick = std::bind_front(&F::sbExcluiContaCategoriaClick, this);
  dbeContabilidade->OnDblClick = [this](TComponent* s) { sbModificaContaCategoriaClick(s); };
  Lista(this, tsHistBloqueio, "dbgBloqueio", qryBloqueio,
        {{"DATA", "Data"}, {"SITUACAO", "Situação"}, {"MOTIVO", "Motivo"}, {"USUARIO", "Usuário"}});
  CriaControlesSatelites();
}

// Every list is read for the same supplier, whose code is fetched once at the start. CriaListas
// and CriaControlesListas must have run, since the queries and porEmpresa are used without a null
// check.
void TF_Entidade2_Fornecedor::AbreListas() {
  const Variant codigo = CodigoFornecedor();
  Reabre(qryGrupoFornecedor, "CODIGO_FORNECEDOR", codigo);
  // Reading the groups can already trigger this through the grid's data change. The direct call
  // makes sure the materials belong to the new supplier whatever events were raised, at the cost
  // of a possible second reading.
  AbreMateriais();
  porEmpresa->Abre();
  Reabre(qryContaCategoria, "CODIGO_FORNECEDOR", codigo);
  Reabre(qryBloqueio, "CODIGO_FORNECEDOR", codigo);
  Reabre(Q_Ocorrencia, "CODIGO_FORNECEDOR", codigo);
  Reabre(qryArmazem, "CODIGO_FORNECEDOR", codigo);
  // Bank accounts belong to the party and not to its supplier record, so this list is keyed by the
  // master's ID_ENTIDADE instead of the supplier's code.
  Reabre(Q_ContaCorrenteEntidade, "ID_ENTIDADE", master_->CampoEntidade("ID_ENTIDADE")->Value());
}

// The group query must be open, because two of the three parameters come from its current row. If
// family and group are null, the comparison matches no row in SQL and the list opens empty.
void TF_Entidade2_Fornecedor::AbreMateriais() {
  qryFornecimento->Close();
  qryFornecimento->ParamByName("CODIGO_FORNECEDOR")->SetValue(CodigoFornecedor());
  qryFornecimento->ParamByName("CODIGO_FAMILIA")->SetValue(qryGrupoFornecedor->FieldByName("CODIGO_FAMILIA")->Value());
  qryFornecimento->ParamByName("CODIGO_GRUPO")->SetValue(qryGrupoFornecedor->FieldByName("CODIGO_GRUPO")->Value());
  qryFornecimento->Open();
  // Called directly so that the buttons match the new rows even when the data change event does
  // not come, for instance while controls are disabled.
  HabilitaFornecimento();
}

// Works in steps: an editable form allows adding links, a current link allows changing it and
// adding materials, and a current material allows changing or deleting that. For example, an
// editable form on a link without materials enables "Adiciona" for materials but not "Modifica" or
// "Exclui".
void TF_Entidade2_Fornecedor::HabilitaFornecimento() {
  const bool grupo = Editavel() && qryGrupoFornecedor->Active() && !qryGrupoFornecedor->IsEmpty();
  const bool material = grupo && qryFornecimento->Active() && !qryFornecimento->IsEmpty();
  for (TSpeedButton* b : {sbInsGrupoFornecedor, sbAdicionaTodosGrupoFornecedor, sbAdicionaContaCategoria})
    if (b) b->SetEnabled(Editavel());
  for (TSpeedButton* b : {sbEditGrupoFornecedor, sbDelGrupoFornecedor, sbInsMaterialFornecedor})
    if (b) b->SetEnabled(grupo);
  for (TSpeedButton* b : {sbEditMaterialFornecedor, sbDelMaterialFornecedor})
    if (b) b->SetEnabled(material);
  // The category buttons depend on the form and on their own list alone, so a supplier without any
  // group link can still have its category accounts changed.
  const bool categoria = Editavel() && qryContaCategoria->Active() && !qryContaCategoria->IsEmpty();
  for (TSpeedButton* b : {sbModificaContaCategoria, sbExcluiContaCategoria})
    if (b) b->SetEnabled(categoria);
}

// Runs at each change of the text, so the cursor moves on as the user types. The match found then
// becomes the current link and its materials are shown.
void TF_Entidade2_Fornecedor::edtPesqFornecimentoChange(TComponent*) {
  Procura(qryGrupoFornecedor, ColunaEscolhida(cbPesqFornecimento, kPesquisaGrupo), edtPesqFornecimento->Text());
}

// Searches only the materials already read for the current family and group, so a material of
// another group is not found from here.
void TF_Entidade2_Fornecedor::edtPesqMatFornecimentoChange(TComponent*) {
  Procura(qryFornecimento, ColunaEscolhida(cbPesqMatFornecimento, kPesquisaMaterial), edtPesqMatFornecimento->Text());
}

namespace {

// Reopens `q` and puts it on the row of `valores` in `campos`, or on its last.
void ReabreEm(TQuery* q, const std::string& campos, const std::vector<Variant>& valores) {
  // The parameters are left as they were, so the query returns the same supplier's rows, now with
  // what has been saved since.
  q->Close();
  q->Open();
  // The names are separated by semicolons and the values follow in the same order. Falling back to
  // the last row gives the list a definite position when the key is not found, as after a
  // deletion.
  if (!q->Locate(campos, valores)) q->Last();
}

}  // namespace

void TF_Entidade2_Fornecedor::AtualizaGridFamiliaGrupo(int CFornec, int CFamilia, int CGrupo) {
  // The codes are widened to double before they go into the Variants, so the key is compared as
  // numbers and not as text.
  ReabreEm(qryGrupoFornecedor, "CODIGO_FORNECEDOR;CODIGO_FAMILIA;CODIGO_GRUPO",
           {Variant(double(CFornec)), Variant(double(CFamilia)), Variant(double(CGrupo))});
}

void TF_Entidade2_Fornecedor::AtualizaGridMaterial(int CFornec, int CMaterial) {
  ReabreEm(qryFornecimento, "CODIGO_FORNECEDOR;CODIGO_MATERIAL", {Variant(double(CFornec)), Variant(double(CMaterial))});
  // The reopening may turn an empty list into one with a row, or the reverse, so the edit and
  // delete buttons are set again.
  HabilitaFornecimento();
}

// The argument is unnamed and unused: the list is read again without looking for a row.
// sbModificaContaCategoriaClick restores its own position after the dialog closes.
void TF_Entidade2_Fornecedor::AtualizaGridContabilidade(int) {
  qryContaCategoria->Close();
  qryContaCategoria->Open();
}

// The materials are added as one unit of work inside the master's
// transaction: all of them or, on a failure, none; they stay only with the
// master's work.
void TF_Entidade2_Fornecedor::sbInsMaterialFornecedorClick(TComponent*) {
  if (!sbInsMaterialFornecedor->Enabled() || qryGrupoFornecedor->IsEmpty()) return;
  // Family, group and names are copied before the dialogs and queries, so the messages and both
  // selects speak of the same link throughout.
  const Variant familia = qryGrupoFornecedor->FieldByName("CODIGO_FAMILIA")->Value();
  const Variant grupo = qryGrupoFornecedor->FieldByName("CODIGO_GRUPO")->Value();
  const std::string nomes = qryGrupoFornecedor->FieldByName("DESCRICAO_FAMILIA")->AsString() + " e grupo " +
                            qryGrupoFornecedor->FieldByName("DESCRICAO_GRUPO")->AsString();
  auto todos = ConsultaCadastro("SELECT COUNT(*) FROM KORVA_MAT.MATERIAL WHERE CODIGO_FAMILIA = :CODIGO_FAMILIA "
                                "AND CODIGO_GRUPO = :CODIGO_GRUPO");
  todos->ParamByName("CODIGO_FAMILIA")->SetValue(familia);
  todos->ParamByName("CODIGO_GRUPO")->SetValue(grupo);
  todos->Open();
  // This case is told apart from the one below: here the group has no material registered at all,
  // whereas further down its materials exist but are all linked to the supplier.
  if (todos->Fields(0)->AsInteger() == 0) {
    MessageDlg("Não existe materiais cadastrados pertencentes a família " + nomes, mtError, {mbOK});
    return;
  }
  // NOT EXISTS leaves out materials the supplier already has, so repeating the command makes no
  // duplicates. With 10 materials in the group and 7 linked, this returns 3 rows and 3 are
  // inserted.
  auto faltam = ConsultaCadastro(
      "SELECT /*PRG # 4371*/ M.DESCRICAO NOME, M.CODIGO_MATERIAL, M.CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.MATERIAL M "
      "WHERE M.CODIGO_FAMILIA = :CODIGO_FAMILIA AND M.CODIGO_GRUPO = :CODIGO_GRUPO AND NOT EXISTS "
      "(SELECT 1 FROM KORVA_MAT.MATERIAL_FORNECEDOR MF WHERE MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
      "AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR) ORDER BY M.CODIGO_MATERIAL");
  faltam->ParamByName("CODIGO_FAMILIA")->SetValue(familia);
  faltam->ParamByName("CODIGO_GRUPO")->SetValue(grupo);
  faltam->ParamByName("CODIGO_FORNECEDOR")->SetValue(CodigoFornecedor());
  faltam->Open();
  if (faltam->IsEmpty()) {
    MessageDlg("Todos os materiais desta família/grupo já foram adicionados", mtError, {mbOK});
    return;
  }
  if (MessageDlg("Deseja incluir todos os materiais pertencentes a família " + nomes + " ?", mtInformation,
                 {mbYes, mbNo}) != mrYes) {
    // A No does not cancel the command; it opens the dialog to add a single material, with -1
    // because no material is chosen yet.
    DialogoMaterial(-1, true);
    return;
  }
  {
    // An exception inside the loop leaves this block without Commit, so the rows inserted so far
    // do not stay.
    TUnitOfWork inclusao(*qryFornecedor->Database());
    // One statement serves the whole loop. Its five parameters are set anew for each row, so no
    // value is carried over from the previous material.
    auto insere = ConsultaCadastro(
        "INSERT /*PRG # 4371*/ INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, "
        "CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR) "
        "VALUES (:SEQUENCIAL, :CODIGO_FORNECEDOR, :CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA, :CODIGO_MATERIAL_FORNECEDOR)");
    for (; !faltam->Eof(); faltam->Next()) {
      insere->ParamByName("SEQUENCIAL")->SetValue(Variant(ProximoSequencial("KORVA_MAT.SQ_MATERIAL_FORNECEDOR")));
      insere->ParamByName("CODIGO_FORNECEDOR")->SetValue(CodigoFornecedor());
      insere->ParamByName("CODIGO_MATERIAL")->SetValue(faltam->FieldByName("CODIGO_MATERIAL")->Value());
      insere->ParamByName("CODIGO_UNIDADE_MEDIDA")->SetValue(faltam->FieldByName("CODIGO_UNIDADE_MEDIDA")->Value());
      // The supplier's own code for the material is not known at this point, so the column starts
      // with our code as text: material 1234 gets "1234". It can be changed later through the
      // material dialog.
      insere->ParamByName("CODIGO_MATERIAL_FORNECEDOR")->SetAsString(faltam->FieldByName("CODIGO_MATERIAL")->AsString());
      insere->ExecSQL();
    }
    inclusao.Commit();
  }
  // Placed after the block so that the unit of work has ended when the list is read. The new rows
  // then appear and the buttons are set to match.
  AbreMateriais();
}
