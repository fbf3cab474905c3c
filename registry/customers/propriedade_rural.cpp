// The rural property form with its five lists, and the partner, tenancy and
// registration details.
#include "registry/customers/propriedade_rural.h"

#include <cmath>
#include <tuple>
#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid_common.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/customers/propriedade_rural_cultura_talhao.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// Maps each stored column to the field name the form binds to. The key must stay first:
// EscrevePorApelidos takes the first entry as the row's key and leaves it out of an update's SET
// list. SqlPropriedade builds its select list from the same table, so an entry added here is both
// read and, when this table is passed to the writer, written. The names are also used as plain
// strings by the controls and handlers below, so renaming one means changing those too.
const TColunaApelido kPropriedade[] = {
    {"ID_PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL"},
    {"CODIGO_PROPRIEDADE_RURAL", "Propriedade Rural"},
    {"NOME", "Nome"},
    {"CIDADE", "Cidade"},
    {"FONE", "Fone"},
    {"ENDERECO", "Endereço"},
    {"UF", "UF"},
    {"CEP", "CEP"},
    {"COMPLEMENTO", "Complemento"},
    {"CELULAR", "Celular"},
    {"INSCRICAO_ESTADUAL", "Inscrição Estadual"},
    {"ID_ENTIDADE", "ID_ENTIDADE"},
    {"CARTORIO", "Cartório"},
    {"CIDADE_CARTORIO", "Cidade Cartório"},
    {"UF_CARTORIO", "UF Cartório"},
    {"FONE_CARTORIO", "Fone Cartório"},
    {"AREA_TOTAL", "Área Total"},
    {"UNIDADE_AREA", "Unidade Área"},
    {"AREA_PROPRIA", "Área Própria"},
    {"AREA_ARRENDADA", "Área Arrendada"},
    {"PRODUTOS_USADOS", "Produtos Usados"},
    {"COORDENADA_GEO_REFERENCIADA", "Coordenada Geo-Referenciada"},
    {"PRODUTIVIDADE", "Produtividade"},
    {"UNIDADE_PRODUTIVIDADE", "Unidade Produtividade"},
    {"AGRONOMO", "Agronomo"},
    {"FONE_AGRONOMO", "Fone Agronomo"},
    {"CELULAR_AGRONOMO", "Celular Agronomo"},
    {"CONTATO_AGRONOMO", "Contato Agronomo"},
    {"PLANTIO_DIRETO", "Plantio Direto"},
    {"NIVEL_TECNOLOGICO", "Nível Tecnológico"},
    {"AGRICULTURA_PRECISAO", "Agricultura Precisão"},
    {"POSSUI_AGRICULTURA_PRECISAO", "Possui Agricultura Precisão"},
    {"RESPONSAVEL_TECNICO", "Responsável Técnico"},
    {"FONE_RESPONSAVEL_TECNICO", "Fone Responsável Técnico"},
    {"ADMINISTRADOR", "Administrador"},
    {"FONE_ADMINISTRADOR", "Fone Administrador"},
    {"COMPRADOR", "Comprador"},
    {"FONE_COMPRADOR", "Fone Comprador"},
    {"NOME_GRUPO", "Nome Grupo"},
    {"TIPO_POSSE", "Tipo Posse"},
    {"ID_POSTO_COLETA", "ID_POSTO_COLETA"},
};

// The third member is the SQL expression that turns the field's value into the stored one, with
// `:V` standing for the value. The row holds crop and variety codes while the table holds their
// ids, so a sub-select finds the id, and a code with no match would be stored as null. The season
// is kept as 1 or 0: 'Safra' becomes 1 and other text 0, the reverse of the CASE in the select of
// Q_CulturaSafra.
const TColunaApelido kCultura[] = {
    {"ID_PROPRIEDADE_RURAL_CULTURA", "ID_PROPRIEDADE_RURAL_CULTURA"},
    {"ID_PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL"},
    {"ID_CULTURA", "Cultura", "(SELECT ID_CULTURA FROM KORVA_AGR.CULTURA WHERE CODIGO_CULTURA = :V)"},
    {"ID_VARIEDADE", "Variedade", "(SELECT ID_VARIEDADE FROM KORVA_AGR.VARIEDADE WHERE CODIGO_VARIEDADE = :V)"},
    {"SAFRA_SAFRINHA", "Safra / Safrinha", "CASE WHEN :V = 'Safra' THEN 1 ELSE 0 END"},
    {"AREA_PLANTIO", "Área Plantio"},
    {"UNIDADE_PLANTIO", "Unidade Plantio"},
    {"PRODUTIVIDADE_ESTIMADA", "Produtividade Estimada"},
    {"UNIDADE_PRODUTIVIDADE", "Unidade Produtividade"},
};

// The plot has two crop and variety pairs, previous and current. The fields carry codes and the
// table keeps ids, so the last four entries translate code to id as the statement runs. The
// descriptions the select also brings are missing here on purpose of display: they belong to other
// tables and are not written with the plot.
const TColunaApelido kTalhao[] = {
    {"ID_TALHAO", "ID_TALHAO"},
    {"ID_PROPRIEDADE_RURAL", "ID_PROPRIEDADE_RURAL"},
    {"NOME", "Nome"},
    {"AREA", "Área"},
    {"UNIDADE_AREA", "Unidade Área"},
    {"COORDENADA_GEO_REFERENCIADA", "Coordenada Geo Referenciada"},
    {"ID_CULTURA_ANTERIOR", "Cultura Anterior",
     "(SELECT ID_CULTURA FROM KORVA_AGR.CULTURA WHERE CODIGO_CULTURA = :V)"},
    {"ID_CULTURA_ATUAL", "Cultura Atual", "(SELECT ID_CULTURA FROM KORVA_AGR.CULTURA WHERE CODIGO_CULTURA = :V)"},
    {"ID_VARIEDADE_ANTERIOR", "Variedade Anterior",
     "(SELECT ID_VARIEDADE FROM KORVA_AGR.VARIEDADE WHERE CODIGO_VARIEDADE = :V)"},
    {"ID_VARIEDADE_ATUAL", "Variedade Atual",
     "(SELECT ID_VARIEDADE FROM KORVA_AGR.VARIEDADE WHERE CODIGO_VARIEDADE = :V)"},
};

// These three lists feed TableWriteStatements for tables whose field names equal their column
// names, so no alias mapping is needed. The key column is named again in those calls.
// ID_PROPRIEDADE_RURAL has to stay in each list, since it is the column that ties a new row to its
// property.
const char* const kSocio[] = {"ID_SOCIO", "ID_PROPRIEDADE_RURAL", "NOME", "DOCUMENTO", "PERCENTUAL_CAPITAL"};
const char* const kArrendatario[] = {"ID_PROPRIEDADE_RURAL_ARRENDAT", "ID_PROPRIEDADE_RURAL", "VALIDADE_CONTRATO",
                                     "DATA_VENCIMENTO", "NUMERO_REGISTRO", "NOME_PROPRIETARIO_ARRENDATARIO",
                                     "VALOR_CUSTO_CONTRATO"};
const char* const kMatricula[] = {"ID_PROPRIEDADE_RURAL_MATRICULA", "ID_PROPRIEDADE_RURAL", "NUMERO_MATRICULA",
                                  "AREA_PLANTADA", "AREA_TOTAL"};

// Replaces each occurrence of `de`, resuming the search after the text just inserted, so a
// replacement that itself contained `de` would not be replaced again. `de` must not be empty: an
// empty string is found at every position and the loop would not end. The texto parameter is a
// copy, so the column tables stay as they are.
std::string Substitui(std::string texto, const std::string& de, const std::string& para) {
  for (size_t p = texto.find(de); p != std::string::npos; p = texto.find(de, p + para.size()))
    texto.replace(p, de.size(), para);
  return texto;
}

// A label and the data-aware edit of `campo` on one row of `pai`.
TDBEdit* Campo(TForm* form, TWinControl* pai, TDataSource* fonte, const std::string& rotulo, const std::string& nome,
               const std::string& campo, int largura = 200) {
  // The component names are derived from `nome`: "R_" for the row and "L_" for the label. Other
  // code relies on this, as CriaGeral finds the collection post's label as "L_DBEdit11", so `nome`
  // has to be unique within its form and the prefixes have to stay.
  auto* linha = NewChild<TRowPanel>(form, pai, "R_" + nome);
  NovoControle<TLabel>(form, linha, "L_" + nome, rotulo);
  auto* e = NovoControleDados<TDBEdit>(form, linha, nome, fonte, campo);
  e->SetWidth(largura);
  return e;
}

// A code edit with its look-up button and the name of the code beside it.
TSpeedButton* Pesquisa(TForm* form, TDBEdit* edit, const std::string& botao, TDataSource* fonte,
                       const std::string& campo_nome) {
  // The button and the name are placed in the row that holds the edit, so the edit has to be a
  // direct child of a container control, as those made by Campo are.
  auto* linha = static_cast<TWinControl*>(edit->Parent());
  auto* b = NovoControle<TSpeedButton>(form, linha, botao, "...");
  auto* nome = NovoControleDados<TDBText>(form, linha, "T_" + botao, fonte, campo_nome);
  nome->SetWidth(240);
  // F3 inside the edit acts as a click on the button. The callers set the button's OnClick after
  // this returns, which works because the click looks the handler up when the key is pressed.
  edit->OnKeyDown = [b](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) b->Click();
  };
  return b;
}

// Declares one child list and hands back two things: the query as the result and its data source
// through `ds`. `depois` runs after a row is inserted and fills the new row's defaults. Lists that
// write through OnUpdateRecord pass empty write statements in `escrita`.
TQuery* ListaDeclarada(TComponent* owner, const char* nome, const char* fonte, const std::string& sql,
                       const TWriteStatements& escrita, const char* sequencia, const char* chave,
                       TDataSet::TDataSetNotifyEvent depois, TDataSource*& ds) {
  const TDeclaredDataSet d = DeclareDataSet(owner, {.query_name = nome,
                                                    .update_name = std::string("UPD_") + nome,
                                                    .source_name = fonte,
                                                    .select = sql,
                                                    .write = escrita,
                                                    .key_sequence = sequencia,
                                                    .key = chave,
                                                    .after_insert = std::move(depois)});
  ds = d.source;
  // With AutoEdit off, typing in a bound control does not put the row in edit by itself; editing
  // starts with an explicit insert or edit.
  ds->SetAutoEdit(false);
  return d.query;
}

}  // namespace

// Writes one row of a dataset whose fields are aliases rather than column names. The text of the
// statement is built from `colunas`, then its parameters are bound by position: entry i becomes
// `:P` plus i. For an insert into the crop list, entry 4 (the season) gives "CASE WHEN :P4 =
// 'Safra' THEN 1 ELSE 0 END" among the values. Update and delete find the row by `:OLD_CHAVE`.
// `colunas` must not be empty, and an update needs at least one column besides the key.
void EscrevePorApelidos(TDataSet* q, const std::string& tabela, std::span<const TColunaApelido> colunas,
                        TUpdateKind kind) {
  const TColunaApelido& chave = colunas.front();
  std::string sql;
  if (kind == ukInsert) {
    std::string nomes, valores;
    for (size_t i = 0; i < colunas.size(); ++i) {
      nomes += (i ? ", " : "") + std::string(colunas[i].coluna);
      valores += (i ? ", " : "") + Substitui(colunas[i].valor, ":V", ":P" + std::to_string(i));
    }
    sql = "INSERT INTO " + tabela + " (" + nomes + ") VALUES (" + valores + ")";
  } else if (kind == ukModify) {
    std::string sets;
    // Starts at 1 to keep the key out of the SET list; the separator test is `i > 1` for the same
    // reason, as entry 1 is the first one written.
    for (size_t i = 1; i < colunas.size(); ++i)
      sets += (i > 1 ? ", " : "") + std::string(colunas[i].coluna) + " = " +
              Substitui(colunas[i].valor, ":V", ":P" + std::to_string(i));
    sql = "UPDATE " + tabela + " SET " + sets + " WHERE " + chave.coluna + " = :OLD_CHAVE";
  } else {
    sql = "DELETE FROM " + tabela + " WHERE " + chave.coluna + " = :OLD_CHAVE";
  }
  auto exec = ConsultaCadastro(sql);
  // Has to agree with the text built above: an update contains no `:P0`, so binding starts at 1
  // there, while an insert also writes the key and starts at 0.
  const size_t primeiro = kind == ukModify ? 1 : 0;
  if (kind != ukDelete) {
    for (size_t i = primeiro; i < colunas.size(); ++i) {
      TField* f = q->FieldByName(colunas[i].apelido);
      TParam* p = exec->ParamByName("P" + std::to_string(i));
      // The type is set ahead of the value, so that a null still reaches the database as a
      // parameter of the field's own type.
      p->SetDataType(f->DataType());
      p->SetValue(f->IsNull() ? Variant::Null() : f->Value());
    }
  }
  if (kind != ukInsert) {
    TField* f = q->FieldByName(chave.apelido);
    TParam* p = exec->ParamByName("OLD_CHAVE");
    p->SetDataType(f->DataType());
    // The old value is the key as it was read, so the row is still found if the key field was
    // changed in memory since then.
    p->SetValue(f->OldValue());
  }
  exec->ExecSQL();
}

// The span points into a table with static lifetime, so callers may keep it. Its order carries
// meaning, with the key first.
std::span<const TColunaApelido> ColunasPropriedade() { return kPropriedade; }

// Selects the properties of one party, given in `:ID_ENTIDADE`. Every mapped column is followed by
// a comma, so the text after the loop must go on with further columns. The descriptions come from
// outer joins, which keeps a property in the list when its unit, state or collection post is blank
// or unknown. These joined names are not in kPropriedade, so they can be refilled on screen
// without being written to the property's table.
std::string SqlPropriedade() {
  std::string sql = "SELECT /*PRG#4358*/ ";
  for (const TColunaApelido& c : kPropriedade) sql += std::string("pr.") + c.coluna + " \"" + c.apelido + "\", ";
  return sql +
         "ua.descricao \"Desc Unidade Area\", up.descricao \"Desc Unidade Produtividade\", "
         "es.nome \"Desc Estado\", ec.nome \"Desc Estado Cartório\", "
         "pc.codigo_posto_coleta \"Código Posto Coleta\", pc.nome_posto \"Nome Posto\" "
         "FROM KORVA_AGR.PROPRIEDADE_RURAL pr, KORVA_MAT.UNIDADE_MEDIDA ua, KORVA_MAT.UNIDADE_MEDIDA up, "
         "KORVA_MAT.ESTADO es, KORVA_MAT.ESTADO ec, KORVA_AGR.POSTO_COLETA pc "
         "WHERE pr.ID_ENTIDADE = :ID_ENTIDADE AND ua.codigo_unidade_medida(+) = pr.UNIDADE_AREA "
         "AND up.codigo_unidade_medida(+) = pr.UNIDADE_PRODUTIVIDADE AND es.uf(+) = pr.UF "
         "AND ec.uf(+) = pr.UF_CARTORIO AND pc.id_posto_coleta(+) = pr.ID_POSTO_COLETA "
         "ORDER BY pr.CODIGO_PROPRIEDADE_RURAL, pr.ID_PROPRIEDADE_RURAL";
}

// Counts calendar months and not blocks of 30 days: 12 months from 10 March end on 10 March of the
// next year. Where the target month is shorter, the day falls back to its last one, so 31 January
// plus 1 month gives the end of February.
TDateTime VencimentoArrendamento(TDateTime inicio, int meses) { return IncMonth(inicio, meses); }

// ---- The property form ----

TF_PropriedadeRuralDetalhe::TF_PropriedadeRuralDetalhe(TComponent* owner, TDataSource* fonte)
    : TF_DetailGrid5(owner), DS_Propriedade(fonte) {
  SetName("F_PropriedadeRuralDetalhe");
  SetCaption("Propriedade Rural");
  SetWidth(760);
  SetHeight(560);
  // Has to come before the pages and the detail forms: it fills the query and data source
  // pointers, and the grids and details receive those pointers by value further down.
  CriaListas();
  auto* cabecalho = Painel(this, this, "pnlCabecalho", alTop, 34);
  auto* linha = NewChild<TRowPanel>(this, cabecalho, "R_Cabecalho");
  NovoControle<TLabel>(this, linha, "L_Codigo", "Propriedade Rural");
  NovoControleDados<TDBText>(this, linha, "DBTextCodigo", DS_Propriedade, "Propriedade Rural")->SetWidth(80);
  NovoControle<TLabel>(this, linha, "L_Nome", "Nome");
  auto* nome = NovoControleDados<TDBEdit>(this, linha, "DBEditNome", DS_Propriedade, "Nome");
  nome->SetWidth(360);
  PageControl1 = NewChild<TPageControl>(this, this, "PageControl1");
  PageControl1->SetAlign(alClient);
  // Pages appear in the order in which they are attached to the page control, so the order of the
  // calls below is the order of the tabs.
  auto pagina = [this](const std::string& nome, const std::string& legenda) {
    auto* aba = new TTabSheet(this);
    aba->SetName(nome);
    aba->SetCaption(legenda);
    aba->SetPageControl(PageControl1);
    return aba;
  };
  TabGeral = pagina("TabGeral", "Geral");
  CriaGeral(TabGeral);
  CriaTecnicos(pagina("TabDadosTecnicos", "Dados Técnicos"));
  CriaProfissionais(pagina("TabProfissionais", "Profissionais"));
  TTabSheet* socios = pagina("TabSocios", "Sócios");
  Campo(this, Painel(this, socios, "pnlNomeGrupo", alTop, 30), DS_Propriedade, "Nome do Grupo", "DBEditNomeGrupo",
        "Nome Grupo", 300);
  // The number passed here identifies the list from now on: it picks the button names in
  // PaginaLista, the detail form and query in Lista, and the cases in Adiciona and Modifica that
  // save the property first. Changing one number means changing all of those.
  GridSafra = PaginaLista(pagina("TabCultura", "Cultura"), 0, "GridSafra", Ds_CulturaSafra);
  GridTalhao = PaginaLista(pagina("TabTalhao", "Talhão"), 1, "GridTalhao", DS_Talhao);
  // The partners' list sits under the group's name.
  GridSocios = PaginaLista(socios, 2, "GridSocios", DS_Socios);
  TabArrendatario = pagina("TabArrendatario", "Arrendatário");
  DBGrid1 = PaginaLista(TabArrendatario, 3, "DBGrid1", DS_Arrendatario);
  DBGrid2 = PaginaLista(pagina("TabMatriculas", "Matrículas"), 4, "DBGrid2", DS_Matricula);
  // The second argument is the dataset's field name and the third the title shown. The crop and
  // plot lists use the aliases of their selects, while the other three use the bare column names.
  NovaColuna(GridSafra, "Descrição Cultura", "Cultura", 180);
  NovaColuna(GridSafra, "Descrição Variedade", "Variedade", 180);
  NovaColuna(GridSafra, "Área Plantio", "Área Plantio", 90);
  NovaColuna(GridSafra, "Unidade Plantio", "Un", 40);
  NovaColuna(GridSafra, "Safra / Safrinha", "Safra / Safrinha", 100);
  NovaColuna(GridTalhao, "Nome", "Nome", 200);
  NovaColuna(GridTalhao, "Área", "Área", 90);
  NovaColuna(GridTalhao, "Unidade Área", "Unidade Área", 90);
  NovaColuna(GridTalhao, "Coordenada Geo Referenciada", "Coord. Geo Referenciada", 200);
  NovaColuna(GridSocios, "NOME", "Nome", 240);
  NovaColuna(GridSocios, "DOCUMENTO", "Documento", 140);
  NovaColuna(GridSocios, "PERCENTUAL_CAPITAL", "(%) do Capital", 100);
  NovaColuna(DBGrid1, "VALIDADE_CONTRATO", "Validade Contrato (mês)", 140);
  NovaColuna(DBGrid1, "DATA_VENCIMENTO", "Vencimento", 90);
  NovaColuna(DBGrid1, "NUMERO_REGISTRO", "Número do Registro", 120);
  NovaColuna(DBGrid1, "NOME_PROPRIETARIO_ARRENDATARIO", "Arrendatário", 200);
  NovaColuna(DBGrid1, "VALOR_CUSTO_CONTRATO", "Valor Contrato", 100);
  NovaColuna(DBGrid2, "NUMERO_MATRICULA", "Número da Matrícula", 160);
  NovaColuna(DBGrid2, "AREA_PLANTADA", "Área Plantada", 100);
  NovaColuna(DBGrid2, "AREA_TOTAL", "Área Total", 100);
  for (TDBGrid* g : {GridSafra, GridTalhao, GridSocios, DBGrid1, DBGrid2})
    g->OnTitleClick = [this](TColumn* c) { CliqueTitulo(c); };
  // The tenancy page follows the kind of tenure as it is chosen.
  auto antes = DS_Propriedade->OnDataChange;
  DS_Propriedade->OnDataChange = [this, antes](TDataSource* s, TField* f) {
    if (antes) antes(s, f);
    // A null field means that the record as a whole changed, for instance by moving to another
    // row. While the form is hidden nothing is done here; FormShow sets the page's visibility
    // itself.
    if (Visible() && (!f || f->FieldName() == "Tipo Posse")) AdrockDBRadioGroup1Click();
  };
  // The details share the data source of the matching grid, so they edit the row the grid stands
  // on and need no copying back and forth. The form owns them.
  F_PropriedadeRuralCulturaDetalhe = NewForm<TF_PropriedadeRuralCulturaDetalhe>(this, Ds_CulturaSafra);
  F_PropriedadeRuralTalhaoDetalhe = NewForm<TF_PropriedadeRuralTalhaoDetalhe>(this, DS_Talhao);
  F_PropriedadeRuralSocioDetalhe = NewForm<TF_PropriedadeRuralSocioDetalhe>(this, DS_Socios);
  F_PropriedadeRuralDetalheArrendatario = NewForm<TF_PropriedadeRuralDetalheArrendatario>(this, DS_Arrendatario);
  F_PropriedadeRuralDetalheMatricula = NewForm<TF_PropriedadeRuralDetalheMatricula>(this, DS_Matricula);
  FirstTabField = nome;
}

void TF_PropriedadeRuralDetalhe::CriaListas() {
  // Ties a new child row to the property. The id is read at the moment of the insert, not when the
  // lists are created, so the same handler serves whichever property the form is showing.
  auto propriedade = [this](TDataSet* q) {
    q->FieldByName("ID_PROPRIEDADE_RURAL")->SetValue(Linha()->FieldByName("ID_PROPRIEDADE_RURAL")->Value());
  };
  // This select joins other tables and renames its columns, so it is given no write statements
  // (`{}`); the OnUpdateRecord handler below does the writing through kCultura. The outer joins
  // keep a crop row visible when its variety or units are blank.
  Q_CulturaSafra = ListaDeclarada(
      this, "Q_CulturaSafra", "Ds_CulturaSafra",
      "SELECT prc.ID_PROPRIEDADE_RURAL_CULTURA, prc.ID_PROPRIEDADE_RURAL, "
      "CASE WHEN prc.SAFRA_SAFRINHA = 1 THEN 'Safra' ELSE 'Safrinha' END \"Safra / Safrinha\", "
      "prc.AREA_PLANTIO \"Área Plantio\", prc.UNIDADE_PLANTIO \"Unidade Plantio\", "
      "prc.PRODUTIVIDADE_ESTIMADA \"Produtividade Estimada\", prc.UNIDADE_PRODUTIVIDADE \"Unidade Produtividade\", "
      "c.DESCRICAO \"Descrição Cultura\", c.CODIGO_CULTURA \"Cultura\", v.DESCRICAO \"Descrição Variedade\", "
      "v.CODIGO_VARIEDADE \"Variedade\", u1.DESCRICAO \"Desc Unidade Plantio\", "
      "u2.DESCRICAO \"Desc Unidade Produtividade\" "
      "FROM KORVA_AGR.PROPRIEDADE_RURAL_CULTURA prc, KORVA_AGR.CULTURA c, KORVA_AGR.VARIEDADE v, "
      "KORVA_MAT.UNIDADE_MEDIDA u1, KORVA_MAT.UNIDADE_MEDIDA u2 "
      "WHERE prc.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL AND c.ID_CULTURA(+) = prc.ID_CULTURA "
      "AND v.ID_VARIEDADE(+) = prc.ID_VARIEDADE AND u1.CODIGO_UNIDADE_MEDIDA(+) = prc.UNIDADE_PLANTIO "
      "AND u2.CODIGO_UNIDADE_MEDIDA(+) = prc.UNIDADE_PRODUTIVIDADE\n"
      "/* Clausula ORDER BY */\nORDER BY prc.ID_PROPRIEDADE_RURAL_CULTURA",
      {}, "KORVA_AGR.SQ_PROPRIEDADE_RURAL_CULTURA", "ID_PROPRIEDADE_RURAL_CULTURA",
      [propriedade](TDataSet* q) {
        propriedade(q);
        // The default has to be the exact text the select produces and kCultura compares with, or
        // the new row would be stored as 0.
        q->FieldByName("Safra / Safrinha")->SetAsString("Safra");
      },
      Ds_CulturaSafra);
  Q_CulturaSafra->OnUpdateRecord = [](TDataSet* q, TUpdateKind k, TUpdateAction& a) {
    EscrevePorApelidos(q, "KORVA_AGR.PROPRIEDADE_RURAL_CULTURA", kCultura, k);
    // Reports that the row has been written. It is set after the write, so an error raised there
    // leaves the handler before the row is marked as applied.
    a = uaApplied;
  };
  Q_CulturaSafra->BeforePost = [this](TDataSet*) { Q_CulturaSafraBeforePost(); };
  // Crop and variety are each joined twice, once for the previous planting and once for the
  // current one. The joins are outer ones because a plot may have neither, and it still has to
  // show in the list.
  Q_Talhao = ListaDeclarada(
      this, "Q_Talhao", "DS_Talhao",
      "SELECT t.ID_TALHAO, t.ID_PROPRIEDADE_RURAL, t.NOME \"Nome\", t.AREA \"Área\", t.UNIDADE_AREA \"Unidade Área\", "
      "t.COORDENADA_GEO_REFERENCIADA \"Coordenada Geo Referenciada\", ca.CODIGO_CULTURA \"Cultura Anterior\", "
      "ca.DESCRICAO \"Descrição Cultura Anterior\", ct.CODIGO_CULTURA \"Cultura Atual\", "
      "ct.DESCRICAO \"Descrição Cultura Atual\", va.CODIGO_VARIEDADE \"Variedade Anterior\", "
      "va.DESCRICAO \"Descrição Variedade Anterior\", vt.CODIGO_VARIEDADE \"Variedade Atual\", "
      "vt.DESCRICAO \"Descrição Variedade Atual\", u.DESCRICAO \"Desc Unidade Área\" "
      "FROM KORVA_AGR.TALHAO t, KORVA_AGR.CULTURA ca, KORVA_AGR.CULTURA ct, KORVA_AGR.VARIEDADE va, "
      "KORVA_AGR.VARIEDADE vt, KORVA_MAT.UNIDADE_MEDIDA u "
      "WHERE t.ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL AND ca.ID_CULTURA(+) = t.ID_CULTURA_ANTERIOR "
      "AND ct.ID_CULTURA(+) = t.ID_CULTURA_ATUAL AND va.ID_VARIEDADE(+) = t.ID_VARIEDADE_ANTERIOR "
      "AND vt.ID_VARIEDADE(+) = t.ID_VARIEDADE_ATUAL AND u.CODIGO_UNIDADE_MEDIDA(+) = t.UNIDADE_AREA\n"
      "/* Clausula ORDER BY */\nORDER BY t.NOME, t.ID_TALHAO",
      {}, "KORVA_AGR.SQ_TALHAO", "ID_TALHAO", propriedade, DS_Talhao);
  Q_Talhao->OnUpdateRecord = [](TDataSet* q, TUpdateKind k, TUpdateAction& a) {
    EscrevePorApelidos(q, "KORVA_AGR.TALHAO", kTalhao, k);
    a = uaApplied;
  };
  Q_Talhao->BeforePost = [this](TDataSet*) { Q_TalhaoBeforePost(); };
  Q_Socios = ListaDeclarada(this, "Q_Socios", "DS_Socios",
                            "SELECT * FROM KORVA_AGR.SOCIO WHERE ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
                            "/* Clausula ORDER BY */\nORDER BY NOME, ID_SOCIO",
                            TableWriteStatements("KORVA_AGR.SOCIO", kSocio, "ID_SOCIO"), "KORVA_AGR.SQ_SOCIO",
                            "ID_SOCIO", propriedade, DS_Socios);
  // The format is put on in AfterOpen because AbreListas closes and reopens the query for each
  // property, and the fields are there to be found once it is open. A share of 12.5 shows with two
  // decimals, as 12.50.
  Q_Socios->AfterOpen = [this](TDataSet*) {
    Q_Socios->FieldByName("PERCENTUAL_CAPITAL")->SetDisplayFormat("##,###,##0.00");
  };
  // Tenancies with the latest due date come first. Oracle puts nulls first in a descending sort,
  // so the CASE gives a missing date 1 and a present one 0, which sends the undated rows to the
  // end.
  Q_Arrendatario = ListaDeclarada(
      this, "Q_Arrendatario", "DS_Arrendatario",
      "SELECT * FROM KORVA_AGR.PROPRIEDADE_RURAL_ARRENDAT WHERE ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
      "/* Clausula ORDER BY */\nORDER BY CASE WHEN DATA_VENCIMENTO IS NULL THEN 1 ELSE 0 END, DATA_VENCIMENTO DESC, "
      "ID_PROPRIEDADE_RURAL_ARRENDAT",
      TableWriteStatements("KORVA_AGR.PROPRIEDADE_RURAL_ARRENDAT", kArrendatario, "ID_PROPRIEDADE_RURAL_ARRENDAT"),
      "KORVA_AGR.SQ_PROPRIEDADE_RURAL_ARRENDAT", "ID_PROPRIEDADE_RURAL_ARRENDAT",
      [propriedade](TDataSet* q) {
        propriedade(q);
        // Starts the contract value at zero unless the new row already has one.
        if (q->FieldByName("VALOR_CUSTO_CONTRATO")->IsNull()) q->FieldByName("VALOR_CUSTO_CONTRATO")->SetAsFloat(0);
      },
      DS_Arrendatario);
  Q_Matricula = ListaDeclarada(
      this, "Q_Matricula", "DS_Matricula",
      "SELECT * FROM KORVA_AGR.PROPRIEDADE_RURAL_MATRICULA WHERE ID_PROPRIEDADE_RURAL = :ID_PROPRIEDADE_RURAL\n"
      "/* Clausula ORDER BY */\nORDER BY NUMERO_MATRICULA, ID_PROPRIEDADE_RURAL_MATRICULA",
      TableWriteStatements("KORVA_AGR.PROPRIEDADE_RURAL_MATRICULA", kMatricula, "ID_PROPRIEDADE_RURAL_MATRICULA"),
      "KORVA_AGR.SQ_PROPRIEDADE_RURAL_MATRICULA", "ID_PROPRIEDADE_RURAL_MATRICULA", propriedade, DS_Matricula);
  Q_Matricula->AfterOpen = [this](TDataSet*) {
    // Areas show as whole numbers with thousands separators. This affects the display alone;
    // decimals in the stored value are kept.
    for (const char* c : {"AREA_PLANTADA", "AREA_TOTAL"}) Q_Matricula->FieldByName(c)->SetDisplayFormat(",0");
  };
}

// Builds the general page from top to bottom. Several fields here hold a code whose name is shown
// beside it; the name is refreshed when the edit is left and after a choice in the look-up, by the
// same routine.
void TF_PropriedadeRuralDetalhe::CriaGeral(TWinControl* pai) {
  TDataSource* ds = DS_Propriedade;
  DBEdit7 = Campo(this, pai, ds, "CEP", "DBEdit7", "CEP", 100);
  b_cep = Pesquisa(this, DBEdit7, "b_cep", ds, "Cidade");
  b_cep->SetHint("Consulta CEP");
  // The search returns the postal code, the first column of its select, or null when nothing is
  // chosen.
  b_cep->OnClick = [this](TComponent*) {
    const Variant v = F_PesquisaGlobal5->Open(
        "SELECT CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO \"Cidade\", C.UF \"Estado\" "
        "FROM KORVA_FIN.CEP CEP, KORVA_FIN.CIDADE C WHERE C.ID_CIDADE = CEP.CODIGO_CIDADE",
        1, 1, 1, pgWordSearch, "");
    if (!v.IsNull()) {
      if (!EmEdicao(Linha())) Linha()->Edit();
      Linha()->FieldByName("CEP")->SetValue(v);
      // Setting the field from code does not fire the edit's OnExit, so the address is filled by
      // calling the handler directly. If the code is refused there, EAbort ends this click and the
      // state's name below is not refreshed.
      DBEdit7Exit();
    }
    // Runs even when the search returned nothing, provided the row is being edited. The state's
    // name is a joined field and does not follow a change of UF by itself.
    if (EmEdicao(Linha()))
      Linha()->FieldByName("Desc Estado")
          ->SetValue(PegaValorCampo("KORVA_MAT.Estado", "Nome", "UF", "", Linha()->FieldByName("UF")->Value()));
  };
  DBEdit7->OnExit = [this](TComponent*) { DBEdit7Exit(); };
  Campo(this, pai, ds, "Endereço", "DBEditEndereco", "Endereço", 360);
  Campo(this, pai, ds, "Complemento", "DBEditComplemento", "Complemento", 240);
  Campo(this, pai, ds, "Cidade", "DBEditCidade", "Cidade", 240);
  // A code, its look-up over `sql` and the name the exit fills.
  auto codigo = [this, ds](TDBEdit* edit, const std::string& botao, const std::string& campo, const std::string& nome,
                           const std::string& sql, int resultado, int busca, pgStyle estilo, const std::string& ordem,
                           const std::string& tabela, const std::string& coluna_nome, const std::string& chave) {
    TSpeedButton* b = Pesquisa(this, edit, botao, ds, nome);
    // Looks up the name for the code now in the field. It captures its strings by value because
    // the handlers that hold it live on after this page has been built.
    auto sai = [this, campo, nome, tabela, coluna_nome, chave] {
      // Leaving the edit on a row that is merely being viewed must not write to it, as setting a
      // field needs the dataset in edit or insert.
      if (!EmEdicao(Linha())) return;
      Linha()->FieldByName(nome)->SetValue(
          PegaValorCampo(tabela, coluna_nome, chave, "", Linha()->FieldByName(campo)->Value()));
    };
    edit->OnExit = [sai](TComponent*) { sai(); };
    b->OnClick = [this, campo, sql, resultado, busca, estilo, ordem, sai](TComponent*) {
      const Variant v = F_PesquisaGlobal5->Open(sql, resultado, busca, 1, estilo, ordem);
      if (v.IsNull()) return;
      // The look-up button may be used on a row that is only being viewed, so the row is put in
      // edit before the chosen code is stored; a search that returns null has already left without
      // touching it.
      if (!EmEdicao(Linha())) Linha()->Edit();
      Linha()->FieldByName(campo)->SetValue(v);
      sai();
    };
    return b;
  };
  const char* estados = "Select uf \"Código\", Nome \"Descrição\" from Korva_Mat.Estado";
  DBEdit6 = Campo(this, pai, ds, "UF", "DBEdit6", "UF", 40);
  // Typed codes are turned to upper case, so "sp" is entered as "SP" and can match the code in the
  // states' table.
  DBEdit6->SetCharCase(ecUpperCase);
  b_UF = codigo(DBEdit6, "b_UF", "UF", "Desc Estado", estados, 1, 2, pgWordSearch, "", "KORVA_MAT.Estado", "Nome",
                "UF");
  Campo(this, pai, ds, "Fone", "DBEditFone", "Fone", 140);
  Campo(this, pai, ds, "Celular", "DBEditCelular", "Celular", 140);
  DBEdit10 = Campo(this, pai, ds, "Inscrição Estadual", "DBEdit10", "Inscrição Estadual", 160);
  AdrockDBRadioGroup1 = NovoControleDados<TDBRadioGroup>(this, pai, "AdrockDBRadioGroup1", ds, "Tipo Posse");
  AdrockDBRadioGroup1->SetCaption("Tipo Posse");
  AdrockDBRadioGroup1->SetColumns(2);
  AdrockDBRadioGroup1->SetWidth(300);
  // Items holds the captions and Values what is stored, paired by position, so both must be added
  // together. The tenancy page depends on the stored "A", tested in AdrockDBRadioGroup1Click.
  for (auto [texto, valor] : {std::pair{"Proprietário", "P"}, {"Arrendatário", "A"}}) {
    AdrockDBRadioGroup1->Items().Add(texto);
    AdrockDBRadioGroup1->Values().Add(valor);
  }
  DBEdit11 = Campo(this, pai, ds, "Posto Coleta", "DBEdit11", "Código Posto Coleta", 80);
  DBEdit11->SetCharCase(ecUpperCase);
  // The label made by Campo and, further down, the text made by Pesquisa are picked up by their
  // derived names. FormShow shows or hides both, so these names must match what the two helpers
  // generate.
  LabelPostoColeta = dynamic_cast<TLabel*>(FindComponent("L_DBEdit11"));
  b_posto_coleta = codigo(DBEdit11, "b_posto_coleta", "Código Posto Coleta", "Nome Posto",
                          "Select Codigo_Posto_Coleta \"Código Posto Coleta\", Nome_Posto \"Descrição\" from "
                          "Korva_Agr.Posto_Coleta",
                          1, 2, pgWordSearch, "", "KORVA_AGR.POSTO_COLETA", "Nome_Posto", "Codigo_Posto_Coleta");
  DBTextPosto = dynamic_cast<TDBText*>(FindComponent("T_b_posto_coleta"));
  auto* cartorio = NovoControle<TLabel>(this, pai, "L_GrupoCartorio", "Cartório");
  cartorio->Font().SetStyle(fsBold);
  Campo(this, pai, ds, "Cartório", "DBEditCartorio", "Cartório", 300);
  Campo(this, pai, ds, "Cidade", "DBEditCidadeCartorio", "Cidade Cartório", 240);
  DBEdit16 = Campo(this, pai, ds, "UF", "DBEdit16", "UF Cartório", 40);
  DBEdit16->SetCharCase(ecUpperCase);
  b_UFCartorio = codigo(DBEdit16, "b_UFCartorio", "UF Cartório", "Desc Estado Cartório", estados, 1, 2, pgWordSearch,
                        "", "KORVA_MAT.Estado", "Nome", "UF");
  Campo(this, pai, ds, "Fone", "DBEditFoneCartorio", "Fone Cartório", 140);
}

void TF_PropriedadeRuralDetalhe::CriaTecnicos(TWinControl* pai) {
  TDataSource* ds = DS_Propriedade;
  const std::string unidades =
      "SELECT descricao \"Descrição Unidade Medida\", codigo_unidade_medida \"Unidade Medida\" "
      "FROM KORVA_MAT.UNIDADE_MEDIDA";
  // The same pattern as the code look-ups of the general page, fixed to the units of measure. The
  // helper may hold `unidades` by reference because it is used only during this method; the click
  // handler runs later and therefore takes its own copy as `sql`.
  auto unidade = [this, ds, &unidades](TDBEdit* edit, const std::string& botao, const std::string& campo,
                                       const std::string& nome) {
    TSpeedButton* b = Pesquisa(this, edit, botao, ds, nome);
    auto sai = [this, campo, nome] {
      if (!EmEdicao(Linha())) return;
      Linha()->FieldByName(nome)->SetValue(PegaValorCampo("KORVA_MAT.UNIDADE_MEDIDA", "descricao",
                                                          "codigo_unidade_medida", "",
                                                          Linha()->FieldByName(campo)->Value()));
    };
    edit->OnExit = [sai](TComponent*) { sai(); };
    b->OnClick = [this, campo, sql = unidades, sai](TComponent*) {
      // The 2 asks for the second column of the select, the unit's code, since the description
      // comes first there.
      const Variant v = F_PesquisaGlobal5->Open(sql, 2, 1, 1, pgSingle, "Unidade Medida");
      if (v.IsNull()) return;
      if (!EmEdicao(Linha())) Linha()->Edit();
      Linha()->FieldByName(campo)->SetValue(v);
      sai();
    };
    return b;
  };
  DBEdit20 = Campo(this, pai, ds, "Unidade Área", "DBEdit20", "Unidade Área", 60);
  b_UnidadeArea = unidade(DBEdit20, "b_UnidadeArea", "Unidade Área", "Desc Unidade Area");
  Campo(this, pai, ds, "Área Própria", "DBEditAreaPropria", "Área Própria", 100);
  Campo(this, pai, ds, "Área Arrendada", "DBEditAreaArrendada", "Área Arrendada", 100);
  Campo(this, pai, ds, "Área Total", "DBEditAreaTotal", "Área Total", 100);
  Campo(this, pai, ds, "Coord. Geo-Referenciada", "DBEditCoordenada", "Coordenada Geo-Referenciada", 240);
  DBEdit25 = Campo(this, pai, ds, "Unidade Produtividade", "DBEdit25", "Unidade Produtividade", 60);
  b_UnidadeProducao = unidade(DBEdit25, "b_UnidadeProducao", "Unidade Produtividade", "Desc Unidade Produtividade");
  Campo(this, pai, ds, "Produtividade", "DBEditProdutividade", "Produtividade", 100);
  Campo(this, pai, ds, "Nível Tecnológico", "DBEditNivel", "Nível Tecnológico", 140);
  // Both check boxes store the text "1" when ticked and "0" when cleared.
  auto caixa = [this, ds, pai](const std::string& nome, const std::string& legenda, const std::string& campo) {
    auto* c = NewChild<TDBCheckBox>(this, pai, nome);
    c->SetCaption(legenda);
    c->SetDataSource(ds);
    c->SetDataField(campo);
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
  };
  caixa("DBCheckPlantioDireto", "Plantio Direto", "Plantio Direto");
  NovoControle<TLabel>(this, pai, "L_GrupoPrecisao", "Agricultura Precisão")->Font().SetStyle(fsBold);
  caixa("DBCheckPossuiPrecisao", "Possui", "Possui Agricultura Precisão");
  Campo(this, pai, ds, "Empresa", "DBEditEmpresaPrecisao", "Agricultura Precisão", 240);
  NovoControle<TLabel>(this, pai, "L_GrupoProdutos", " Produtos Anteriormente Aplicados ")->Font().SetStyle(fsBold);
  auto* memo = NovoControleDados<TDBMemo>(this, pai, "DBMemoProdutos", ds, "Produtos Usados");
  memo->SetHeight(80);
}

void TF_PropriedadeRuralDetalhe::CriaProfissionais(TWinControl* pai) {
  TDataSource* ds = DS_Propriedade;
  Campo(this, pai, ds, "Agrônomo", "DBEditAgronomo", "Agronomo", 300);
  Campo(this, pai, ds, "Fone", "DBEditFoneAgronomo", "Fone Agronomo", 140);
  Campo(this, pai, ds, "Celular", "DBEditCelularAgronomo", "Celular Agronomo", 140);
  Campo(this, pai, ds, "Contato", "DBEditContatoAgronomo", "Contato Agronomo", 240);
  // Each entry gives the caption, the edit's name, the field of the person and the field of that
  // person's telephone, from which two rows are made.
  for (auto [rotulo, nome, campo, fone] :
       {std::tuple{"Responsável Técnico", "DBEditResponsavel", "Responsável Técnico", "Fone Responsável Técnico"},
        {"Administrador", "DBEditAdministrador", "Administrador", "Fone Administrador"},
        {"Comprador", "DBEditComprador", "Comprador", "Fone Comprador"}}) {
    Campo(this, pai, ds, rotulo, nome, campo, 300);
    // The telephone edit takes the person's edit name plus "Fone", such as "DBEditCompradorFone",
    // which keeps component names distinct within the form.
    Campo(this, pai, ds, "Fone", std::string(nome) + "Fone", fone, 140);
  }
}

TDBGrid* TF_PropriedadeRuralDetalhe::PaginaLista(TTabSheet* aba, int lista, const std::string& grade,
                                                 TDataSource* fonte) {
  // The first index is the list's number and the second the action: 0 adds, 1 changes, 2 deletes.
  // The rows must stay in the order of the cases in Lista, or a button would carry the name of
  // another list.
  static const char* const kBotoes[5][3] = {
      {"BtAdicionaSafra", "BtModificaSafra", "BtExcluiSafra"},
      {"BtAdicionaTalhao", "BtModificaTalhao", "BtExcluiTalhao"},
      {"btadionasocio", "btmodificasocio", "btexcluisocio"},
      {"b_AdicionaArrend", "b_modificaArrend", "b_ExcluiArrend"},
      {"b_AdicionaMatricula", "b_ModificaMatricula", "b_ExcluiMatricula"}};
  auto* botoes = Painel(this, aba, "pnlBotoes" + aba->Name(), alTop, 33);
  const char* legendas[] = {"Adiciona", "Modifica", "Exclui"};
  for (int i = 0; i < 3; ++i) {
    auto* b = NovoControle<TSpeedButton>(this, botoes, kBotoes[lista][i], legendas[i]);
    // Buttons are 110 wide at steps of 114, so they start at 8, 122 and 236 with a gap of 4
    // between them.
    b->SetBounds(8 + 114 * i, 4, 110, 25);
    b->OnClick = [this, lista, i](TComponent*) { i == 0 ? Adiciona(lista) : i == 1 ? Modifica(lista) : Exclui(lista); };
  }
  auto* g = NewChild<TDBGrid>(this, aba, grade);
  g->SetAlign(alClient);
  g->SetDataSource(fonte);
  // Rows are not typed into the grid: changes go through the detail forms, and a double click
  // opens the same one as the middle button.
  g->SetReadOnly(true);
  g->OnDblClick = [this, lista](TComponent*) { Modifica(lista); };
  return g;
}

void TF_PropriedadeRuralDetalhe::FormShow(TComponent* Sender) {
  // Set again at each showing, before the base class runs its own show step, so that step starts
  // with the property's name as the first field.
  FirstTabField = dynamic_cast<TWinControl*>(FindComponent("DBEditNome"));
  TF_DetailGrid5::FormShow(Sender);
  PageControl1->SetActivePage(TabGeral);
  AbreListas();
  // Called directly because the data-change handler ignores changes while the form is hidden, so
  // the tenancy page may still reflect the property shown before.
  AdrockDBRadioGroup1Click();
  // The kind of tenure can be chosen for a property that is new when the form opens; for one
  // opened later it is shown but locked. The state is tested once per showing, so the choice stays
  // open after GravaAntes has saved the new property and gone back to editing it.
  AdrockDBRadioGroup1->SetEnabled(Linha()->State() == dsInsert);
  // The collection post concerns companies in the "AGRI" line of business. Its label, edit, button
  // and name are switched together so that no part is left alone on the page.
  const bool agri = RamoAtividadeEmpresa(EmpresaAtual().AsFloat()) == "AGRI";
  for (TControl* c : {static_cast<TControl*>(LabelPostoColeta), static_cast<TControl*>(DBEdit11),
                      static_cast<TControl*>(b_posto_coleta), static_cast<TControl*>(DBTextPosto)})
    c->SetVisible(agri);
}

// Points the five lists at the property now shown. A query has to be closed and opened again for
// the new parameter to take effect. A property with no child rows yet gives five empty lists.
void TF_PropriedadeRuralDetalhe::AbreListas() {
  const Variant id = Linha()->FieldByName("ID_PROPRIEDADE_RURAL")->Value();
  for (TQuery* q : {Q_CulturaSafra, Q_Talhao, Q_Socios, Q_Arrendatario, Q_Matricula}) {
    q->Close();
    q->ParamByName("ID_PROPRIEDADE_RURAL")->SetValue(id);
    q->Open();
  }
}

void TF_PropriedadeRuralDetalhe::AdrockDBRadioGroup1Click() {
  // Active is tested first because a field cannot be read from a closed dataset. A blank tenure
  // hides the page, just as "P" does.
  TabArrendatario->SetTabVisible(Linha()->Active() && Linha()->FieldByName("Tipo Posse")->AsString() == "A");
}

// Fills the address from the postal code. A blank code passes without a check, and so does a row
// that is not being edited. It is reached by leaving the edit and by choosing a code in the
// look-up.
void TF_PropriedadeRuralDetalhe::DBEdit7Exit() {
  if (!EmEdicao(Linha()) || Trim(DBEdit7->Text()).empty()) return;
  const Variant cep = Linha()->FieldByName("CEP")->Value();
  // The city is joined by an outer join, so a postal code whose city is missing still counts as
  // known; city and state are then set to null.
  auto q = ConsultaCadastro("SELECT CEP.LOGRADOURO, C.DESCRICAO, C.UF FROM KORVA_FIN.CEP CEP, KORVA_FIN.CIDADE C "
                            "WHERE C.ID_CIDADE(+) = CEP.CODIGO_CIDADE AND CEP.CEP = :CEP");
  q->ParamByName("CEP")->SetValue(cep);
  q->Open();
  if (q->IsEmpty()) {
    MessageDlg("Cep inexistente no cadastro!", mtError, {mbOK});
    // The user corrects the code where it was typed.
    if (DBEdit7->CanFocus()) DBEdit7->SetFocus();
    // EAbort stops the action in progress without a second message, so whatever called this, such
    // as the rest of the look-up click, does not go on with an unknown code.
    throw EAbort();
  }
  // A street already typed is kept, since it may carry a number or a detail the table lacks. City
  // and state, in contrast, are replaced by those of the postal code.
  if (Trim(Linha()->FieldByName("Endereço")->AsString()).empty())
    Linha()->FieldByName("Endereço")->SetAsString(q->Fields(0)->AsString());
  Linha()->FieldByName("Cidade")->SetValue(q->Fields(1)->Value());
  Linha()->FieldByName("UF")->SetValue(q->Fields(2)->Value());
}

// Saves the property before one of its child rows is handled, so that the row has a stored parent
// to refer to. A new property is saved in either case; one being edited is saved when
// `tambem_edicao` is true. In other states this does nothing.
void TF_PropriedadeRuralDetalhe::GravaAntes(bool tambem_edicao) {
  const TDataSetState estado = Linha()->State();
  if (estado != dsInsert && !(tambem_edicao && estado == dsEdit)) return;
  // A speed button takes no focus, so the edit last typed in has not been left when its click
  // arrives. The exit steps are therefore run by hand, ahead of the save. A refusal raised here
  // also keeps the child's form from opening.
  ExecutaOnExit();
  Grava();
  // The property goes back into edit after the save, so the user can carry on with it once the
  // detail is closed.
  Linha()->Edit();
}

// Pairs a list's number with its detail form and with the address of the query member, so callers
// read the pointer through `*q`. The default case serves list 4, the registrations, and would also
// catch a number outside the range.
std::pair<TF_DetailGrid5*, TQuery**> TF_PropriedadeRuralDetalhe::Lista(int lista) {
  switch (lista) {
    case 0: return {F_PropriedadeRuralCulturaDetalhe, &Q_CulturaSafra};
    case 1: return {F_PropriedadeRuralTalhaoDetalhe, &Q_Talhao};
    case 2: return {F_PropriedadeRuralSocioDetalhe, &Q_Socios};
    case 3: return {F_PropriedadeRuralDetalheArrendatario, &Q_Arrendatario};
    default: return {F_PropriedadeRuralDetalheMatricula, &Q_Matricula};
  }
}

void TF_PropriedadeRuralDetalhe::Adiciona(int lista) {
  // Adding to lists 0 to 3 saves the property if it is new; adding a registration, list 4, also
  // saves an edit in progress. The save comes before the insert because the child row takes its
  // property's id as it is created.
  GravaAntes(lista == 4);
  auto [detalhe, q] = Lista(lista);
  detalhe->NovoRegistro(*q);
}

void TF_PropriedadeRuralDetalhe::Modifica(int lista) {
  auto [detalhe, q] = Lista(lista);
  // Tested before the save, so a double click on an empty grid neither opens a form nor saves the
  // property.
  if ((*q)->IsEmpty()) return;
  // Tenancies save a new property first and registrations also save one being edited; the crop,
  // plot and partner lists open their detail without saving.
  if (lista >= 3) GravaAntes(lista == 4);
  detalhe->AlteraRegistro(*q);
}

void TF_PropriedadeRuralDetalhe::Exclui(int lista) {
  auto [detalhe, q] = Lista(lista);
  // The property is not saved first here, unlike in Adiciona: the action works on a row already in
  // the list, and an empty list is left alone.
  if (!(*q)->IsEmpty()) detalhe->ExcluiRegistro(*q, true, 0);
}

// A crop row names a registered crop and, optionally, one of its varieties.
void TF_PropriedadeRuralDetalhe::Q_CulturaSafraBeforePost() {
  const Variant cultura = Q_CulturaSafra->FieldByName("Cultura")->Value();
  // The crop is required, so a code made up of spaces counts as missing. Otherwise
  // RecusaCulturaVariedade gives the reason for a refusal, with empty text meaning accepted. The
  // check matters because the write turns codes into ids by sub-select, and an unknown code would
  // be stored as null without an error.
  std::string recusa = Trim(VarToStr(cultura)).empty()
                           ? std::string("Informe a cultura!")
                           : RecusaCulturaVariedade(cultura, Q_CulturaSafra->FieldByName("Variedade")->Value());
  if (recusa.empty()) return;
  MessageDlg(recusa, mtWarning, {mbOK});
  // Raised from BeforePost, this stops the post and leaves the row in edit for the user to
  // correct.
  throw EAbort();
}

// A plot's crops and varieties, when given, are registered and belong together.
void TF_PropriedadeRuralDetalhe::Q_TalhaoBeforePost() {
  auto v = [this](const char* c) { return Q_Talhao->FieldByName(c)->Value(); };
  std::string recusa = RecusaCulturaVariedade(v("Cultura Anterior"), v("Variedade Anterior"));
  // The current pair is checked once the previous pair has passed, so the user is shown one
  // refusal at a time. A variety is checked against the crop of its own pair, not that of the
  // other.
  if (recusa.empty()) recusa = RecusaCulturaVariedade(v("Cultura Atual"), v("Variedade Atual"));
  if (recusa.empty()) return;
  MessageDlg(recusa, mtWarning, {mbOK});
  throw EAbort();
}

// ---- Partner, tenancy and registration details ----

TF_PropriedadeRuralSocioDetalhe::TF_PropriedadeRuralSocioDetalhe(TComponent* owner, TDataSource* DS_Socios)
    : TF_DetailGrid5(owner) {
  // Edits the partner row on which the property form's list stands, through the same data source.
  // Its edits are called DBEdit1 to DBEdit3 as in the forms below; this causes no clash because a
  // component's name has to be unique within its owner, and each form owns its own.
  SetName("F_PropriedadeRuralSocioDetalhe");
  SetCaption("Propriedade Rural");
  SetWidth(520);
  auto* corpo = Painel(this, this, "Panel1", alClient);
  FirstTabField = Campo(this, corpo, DS_Socios, "Nome", "DBEdit1", "NOME", 300);
  Campo(this, corpo, DS_Socios, "Documento", "DBEdit2", "DOCUMENTO", 160);
  Campo(this, corpo, DS_Socios, "Percentual do Capital", "DBEdit3", "PERCENTUAL_CAPITAL", 100);
}

TF_PropriedadeRuralDetalheArrendatario::TF_PropriedadeRuralDetalheArrendatario(TComponent* owner,
                                                                               TDataSource* DS_Arrendatario)
    : TF_DetailGrid5(owner), fonte_(DS_Arrendatario) {
  SetName("F_PropriedadeRuralDetalheArrendatario");
  SetCaption("Detalhes do Arrendatário");
  SetWidth(520);
  auto* corpo = Painel(this, this, "Panel1", alClient);
  DBEdit1 = Campo(this, corpo, fonte_, "Validade do Contrato", "DBEdit1", "VALIDADE_CONTRATO", 60);
  // Placed in the row that Campo made for the edit, so the unit reads right after the number
  // typed.
  NovoControle<TLabel>(this, static_cast<TWinControl*>(DBEdit1->Parent()), "L_Meses", "mês (s)");
  DBEdit1->OnExit = [this](TComponent*) { DBEdit1Exit(); };
  // The row is built by hand because Campo makes plain edits and the due date needs a date
  // control.
  auto* linha = NewChild<TRowPanel>(this, corpo, "R_Vencimento");
  NovoControle<TLabel>(this, linha, "L_Vencimento", "Vencimento");
  NovoControleDados<TcxDBDateEdit>(this, linha, "DBDateVencimento", fonte_, "DATA_VENCIMENTO")->SetWidth(120);
  Campo(this, corpo, fonte_, "Número do Registro", "DBEdit3", "NUMERO_REGISTRO", 160);
  Campo(this, corpo, fonte_, "Nome", "DBEdit4", "NOME_PROPRIETARIO_ARRENDATARIO", 300);
  Campo(this, corpo, fonte_, "Valor do Contrato", "DBEdit5", "VALOR_CUSTO_CONTRATO", 120);
  FirstTabField = DBEdit1;
}

// Works out the due date from the number of months when the term's edit is left. It does nothing
// while the row is merely viewed or when the term is blank, so a date typed without a term stays
// as it is.
void TF_PropriedadeRuralDetalheArrendatario::DBEdit1Exit() {
  TDataSet* q = fonte_->DataSet();
  if (!EmEdicao(q) || q->FieldByName("VALIDADE_CONTRATO")->IsNull()) return;
  const int meses = static_cast<int>(q->FieldByName("VALIDADE_CONTRATO")->AsInteger());
  // The server's clock is used, not the workstation's. The whole part of a date-time is the day
  // and the fraction the time, so floor turns 10 March 14:30 into 10 March 00:00.
  const TDateTime hoje = std::floor(DataHoraServidor());
  // The term counts from today and replaces the date already in the field: 6 months entered on 10
  // March give 10 September. A due date set by hand should therefore be typed after the term.
  q->FieldByName("DATA_VENCIMENTO")->SetValue(Variant(VencimentoArrendamento(hoje, meses)));
}

TF_PropriedadeRuralDetalheMatricula::TF_PropriedadeRuralDetalheMatricula(TComponent* owner, TDataSource* DS_Matricula)
    : TF_DetailGrid5(owner) {
  // Edits the current registration of the property form's list. Both areas are labelled in
  // hectares by a fixed caption, with no unit stored beside them, unlike the property and its
  // plots, which have a unit field of their own.
  SetName("F_PropriedadeRuralDetalheMatricula");
  SetCaption("Detalhes Matrícula");
  SetWidth(520);
  auto* corpo = Painel(this, this, "Panel1", alClient);
  FirstTabField = Campo(this, corpo, DS_Matricula, "Número da Matrícula", "DBEdit1", "NUMERO_MATRICULA", 160);
  auto* plantada = Campo(this, corpo, DS_Matricula, "Área Plantada", "DBEdit2", "AREA_PLANTADA", 100);
  NovoControle<TLabel>(this, static_cast<TWinControl*>(plantada->Parent()), "L_Hectares1", "Hectares");
  auto* total = Campo(this, corpo, DS_Matricula, "Área Total", "DBEdit3", "AREA_TOTAL", 100);
  NovoControle<TLabel>(this, static_cast<TWinControl*>(total->Parent()), "L_Hectares2", "Hectares");
}
