// The crop and plot details of a rural property.
#include "registry/customers/propriedade_rural_cultura_talhao.h"

#include <cmath>
#include <functional>
#include <optional>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/detail_grid_common.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/keys.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// The kind of code a coded field holds. It picks the table that Descricao reads and the order
// column of the look-up, and it decides whether the code is handled as a number (crop, variety) or
// as text (unit).
enum class TTipoCodigo { Cultura, Variedade, Unidade };

// A code read as a whole number; nullopt when empty or not a number.
std::optional<long long> Numero(const Variant& codigo) {
  // NAN as the default, rather than 0, keeps a typed 0 apart from text that is not a number. The
  // floor test then turns down fractions: 12 gives 12, while 12.5 gives nullopt and so matches no
  // record.
  const std::string texto = Trim(VarToStr(codigo));
  if (texto.empty()) return std::nullopt;
  const double valor = StrToFloatDef(texto, NAN);
  if (std::isnan(valor) || valor != std::floor(valor)) return std::nullopt;
  return static_cast<long long>(valor);
}

// The key and crop of a registered code, empty when there is none.
struct TRegistroCodigo {
  // Left null when the code is empty, not a whole number or not registered; callers test this
  // field to learn whether the record exists.
  Variant id;
  // Filled only by a statement with a second column, so it stays null for a crop. For a variety it
  // is the key of its crop, not the crop's code.
  Variant cultura;
};
// Runs one of the two statements below and reads its columns by position: the key first, then the
// optional crop key. A code that is no whole number returns before any query is made, and only the
// first row found is read.
TRegistroCodigo Registro(const char* sql, const Variant& codigo) {
  const auto numero = Numero(codigo);
  if (!numero) return {};
  auto q = ConsultaCadastro(sql);
  q->ParamByName("CODIGO")->SetAsFloat(static_cast<double>(*numero));
  q->Open();
  if (q->IsEmpty()) return {};
  return {q->Fields(0)->Value(), q->FieldCount() > 1 ? q->Fields(1)->Value() : Variant()};
}

// Both statements must keep the :CODIGO parameter and the key as first column, since Registro
// relies on them.
const char* const kCultura = "SELECT ID_CULTURA FROM KORVA_AGR.CULTURA WHERE CODIGO_CULTURA = :CODIGO";
const char* const kVariedade =
    "SELECT ID_VARIEDADE, ID_CULTURA FROM KORVA_AGR.VARIEDADE WHERE CODIGO_VARIEDADE = :CODIGO";

// Reads the description for a code straight from its table. An empty code, or a crop or variety
// code that is no whole number, gives a null value, and the caller writes that over the previous
// description so no stale text stays beside the new code.
Variant Descricao(TTipoCodigo tipo, const Variant& codigo) {
  if (tipo == TTipoCodigo::Unidade) {
    // Unit codes are looked up as trimmed text and skip Numero, which would turn down a code with
    // letters.
    const std::string texto = Trim(VarToStr(codigo));
    if (texto.empty()) return Variant();
    return PegaValorCampo("KORVA_MAT.UNIDADE_MEDIDA", "descricao", "codigo_unidade_medida", "", Variant(texto));
  }
  const auto numero = Numero(codigo);
  if (!numero) return Variant();
  const bool cultura = tipo == TTipoCodigo::Cultura;
  return PegaValorCampo(cultura ? "KORVA_AGR.CULTURA" : "KORVA_AGR.VARIEDADE", "descricao",
                        cultura ? "codigo_cultura" : "codigo_variedade", "", Variant(static_cast<double>(*numero)));
}

// Builds a coded field in a row of `pai`: the look-up offers `sql()` and
// writes the chosen code; leaving the edit fills the description.
TCampoCodigo NovoCampoCodigo(TForm* form, TWinControl* pai, TDataSource* fonte, const std::string& rotulo,
                             const std::string& edit, const std::string& campo, const std::string& botao,
                             const std::string& texto, const std::string& campo_descricao, TTipoCodigo tipo,
                             std::function<std::string()> sql) {
  TCampoCodigo c = LinhaCodigo(form, pai, fonte, rotulo, edit, campo, botao, texto, campo_descricao, 280);
  // Shared by the edit's exit and the look-up. It captures copies because the handlers outlive
  // this call, and asks the source for its dataset each time it runs. Outside insert or edit it
  // returns at once, so tabbing through a row that is only being viewed changes nothing.
  auto sai = [fonte, campo, campo_descricao, tipo] {
    TDataSet* q = fonte->DataSet();
    if (!EmEdicao(q)) return;
    q->FieldByName(campo_descricao)->SetValue(Descricao(tipo, q->FieldByName(campo)->Value()));
  };
  c.edit->OnExit = [sai](TComponent*) { sai(); };
  TDBEdit* e = c.edit;
  TSpeedButton* b = c.botao;
  // F3 goes through the button's click, so keyboard and mouse share the same look-up path.
  e->OnKeyDown = [b](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) b->Click();
  };
  // These are column aliases of the look-up statements: "Unidade Medida" in SqlUnidades,
  // "Descrição" in SqlCulturas and SqlVariedades. Renaming an alias there means changing it here
  // too.
  const char* ordem = tipo == TTipoCodigo::Unidade ? "Unidade Medida" : "Descrição";
  // The statement is built at each click, so it can depend on the row's current values. A null
  // result leaves before Edit, so closing the look-up without a choice does not put the row into
  // edit. After a choice, Edit has to come before the description step, which does nothing on a
  // row that is not being edited.
  b->OnClick = [e, fonte, campo, sql, sai, ordem](TComponent*) {
    if (e->CanFocus()) e->SetFocus();
    const Variant valor = F_PesquisaGlobal5->Open(sql(), 2, 1, 1, pgSingle, ordem);
    if (valor.IsNull()) return;
    TDataSet* q = fonte->DataSet();
    if (!EmEdicao(q)) q->Edit();
    q->FieldByName(campo)->SetValue(valor);
    sai();
  };
  return c;
}

// The three look-up statements list the description first and the code second, and share one Open
// call with fixed arguments; keep their shape alike.
std::string SqlCulturas() {
  return "SELECT descricao \"Descrição\",        codigo_cultura \"Cultura\"   FROM KORVA_AGR.CULTURA ";
}

std::string SqlUnidades() {
  return "SELECT descricao \"Descrição Unidade Medida\", codigo_unidade_medida \"Unidade Medida\" "
         "FROM KORVA_MAT.UNIDADE_MEDIDA";
}

// A plain labelled edit without look-up or description. The panel and label take their names from
// the edit's: DBEdit2 gives R_DBEdit2 and L_DBEdit2.
TDBEdit* CampoSimples(TForm* form, TWinControl* pai, TDataSource* fonte, const std::string& rotulo,
                      const std::string& nome, const std::string& campo) {
  auto* linha = NewChild<TRowPanel>(form, pai, "R_" + nome);
  NovoControle<TLabel>(form, linha, "L_" + nome, rotulo);
  auto* e = NovoControleDados<TDBEdit>(form, linha, nome, fonte, campo);
  e->SetWidth(160);
  return e;
}

}  // namespace

// Checks the crop first, then the variety, then whether they match. Say crop code 5 has key 12: a
// variety whose ID_CULTURA is 12 passes, one with 13 is refused. The comparison is between keys,
// never between typed codes.
std::string RecusaCulturaVariedade(const Variant& cultura, const Variant& variedade) {
  const bool tem_cultura = !Trim(VarToStr(cultura)).empty();
  const bool tem_variedade = !Trim(VarToStr(variedade)).empty();
  const TRegistroCodigo c = tem_cultura ? Registro(kCultura, cultura) : TRegistroCodigo{};
  if (tem_cultura && c.id.IsNull()) return "Cultura não cadastrada!";
  if (!tem_variedade) return {};
  const TRegistroCodigo v = Registro(kVariedade, variedade);
  if (v.id.IsNull()) return "Variedade não cadastrada!";
  // A variety registered without a crop is accepted with any crop, and with no crop typed there is
  // nothing to compare.
  if (tem_cultura && !v.cultura.IsNull() && v.cultura.AsFloat() != c.id.AsFloat())
    return "A variedade não pertence à cultura!";
  return {};
}

// Turns the typed crop code into its key and filters on that: a crop with key 12 adds "WHERE
// id_cultura = 12". An empty, non-numeric or unknown code adds no filter.
std::string SqlVariedades(const Variant& cultura) {
  std::string sql = "SELECT descricao \"Descrição\", codigo_variedade \"Variedade\" FROM KORVA_AGR.VARIEDADE";
  const TRegistroCodigo c = Registro(kCultura, cultura);
  // The crop's key as a whole number written by us: no typed text reaches the statement.
  if (!c.id.IsNull()) sql += " WHERE id_cultura = " + std::to_string(static_cast<long long>(c.id.AsFloat()));
  return sql;
}

TF_PropriedadeRuralCulturaDetalhe::TF_PropriedadeRuralCulturaDetalhe(TComponent* owner, TDataSource* Ds_CulturaSafra)
    : TF_DetailGrid5(owner), fonte_(Ds_CulturaSafra) {
  SetName("F_PropriedadeRuralCulturaDetalhe");
  SetCaption("Propriedade Rural Cultura");
  SetWidth(620);
  auto* corpo = Painel(this, this, "Panel1", alClient);
  RgPlantio = NovoControleDados<TDBRadioGroup>(this, corpo, "RgPlantio", fonte_, "Safra / Safrinha");
  RgPlantio->SetCaption("Período");
  RgPlantio->SetColumns(2);
  RgPlantio->SetWidth(300);
  // Items holds the captions and Values the matching field values, so both lists must be filled in
  // the same order; here the text shown is also the text stored.
  for (const char* s : {"Safra", "Safrinha"}) {
    RgPlantio->Items().Add(s);
    RgPlantio->Values().Add(s);
  }
  Cultura = NovoCampoCodigo(this, corpo, fonte_, "Cultura", "DBEdit6", "Cultura", "b_Cultura", "DBText3",
                            "Descrição Cultura", TTipoCodigo::Cultura, SqlCulturas);
  // The crop is read when the button is clicked, not when the form is built, so the list follows
  // the crop of the current row.
  Variedade = NovoCampoCodigo(this, corpo, fonte_, "Variedade", "DBEdit7", "Variedade", "b_variedade", "DBText4",
                              "Descrição Variedade", TTipoCodigo::Variedade,
                              [this] { return SqlVariedades(fonte_->DataSet()->FieldByName("Cultura")->Value()); });
  DBEdit2 = CampoSimples(this, corpo, fonte_, "Área Plantio", "DBEdit2", "Área Plantio");
  UnidadePlantio = NovoCampoCodigo(this, corpo, fonte_, "Unidade Plantio", "DBEdit3", "Unidade Plantio",
                                   "b_UnidadePlantio", "DBText1", "Desc Unidade Plantio", TTipoCodigo::Unidade,
                                   SqlUnidades);
  DBEdit4 = CampoSimples(this, corpo, fonte_, "Produtividade Estimada", "DBEdit4", "Produtividade Estimada");
  UnidadeProdutividade = NovoCampoCodigo(this, corpo, fonte_, "Unidade Produtividade", "DBEdit5",
                                         "Unidade Produtividade", "b_UnidadeProdutividade", "DBText2",
                                         "Desc Unidade Produtividade", TTipoCodigo::Unidade, SqlUnidades);
  // Entry starts at the crop, although the period group is built above it.
  FirstTabField = Cultura.edit;
}

// Builds the plot's fields from top to bottom. The previous and current crop and variety make two
// independent pairs, told apart by field name alone, since their labels repeat under the two bold
// headings.
TF_PropriedadeRuralTalhaoDetalhe::TF_PropriedadeRuralTalhaoDetalhe(TComponent* owner, TDataSource* DS_Talhao)
    : TF_DetailGrid5(owner), fonte_(DS_Talhao) {
  SetName("F_PropriedadeRuralTalhaoDetalhe");
  SetCaption("Propriedade Rural Talhão");
  SetWidth(620);
  auto* corpo = Painel(this, this, "Panel1", alClient);
  DBEdit1 = CampoSimples(this, corpo, fonte_, "Nome", "DBEdit1", "Nome");
  DBEdit1->SetWidth(300);
  DBEdit2 = CampoSimples(this, corpo, fonte_, "Área", "DBEdit2", "Área");
  UnidadeArea = NovoCampoCodigo(this, corpo, fonte_, "Unidade Área", "DBEdit3", "Unidade Área", "b_UnidadeArea",
                                "DBText1", "Desc Unidade Área", TTipoCodigo::Unidade, SqlUnidades);
  UnidadeArea.botao->SetHint("Pesquisa Unidade de Medida");
  DBEdit4 = CampoSimples(this, corpo, fonte_, "Coord. Geo Referenciada", "DBEdit4", "Coordenada Geo Referenciada");
  auto* culturas = NovoControle<TLabel>(this, corpo, "L_GrupoCultura", "Cultura");
  culturas->Font().SetStyle(fsBold);
  CulturaAnterior = NovoCampoCodigo(this, corpo, fonte_, "Anterior", "DBEdit10", "Cultura Anterior",
                                    "b_CulturaAnterior", "DBText3", "Descrição Cultura Anterior",
                                    TTipoCodigo::Cultura, SqlCulturas);
  CulturaAtual = NovoCampoCodigo(this, corpo, fonte_, "Atual", "DBEdit12", "Cultura Atual", "b_CulturaAtual",
                                 "DBText2", "Descrição Cultura Atual", TTipoCodigo::Cultura, SqlCulturas);
  auto* variedades = NovoControle<TLabel>(this, corpo, "L_GrupoVariedade", "Variedade");
  variedades->Font().SetStyle(fsBold);
  // Filtered by the previous crop; the current variety below uses the current crop, so each
  // look-up must name the crop field of its own pair.
  VariedadeAnterior = NovoCampoCodigo(
      this, corpo, fonte_, "Anterior", "DBEdit6", "Variedade Anterior", "b_VariedadeAnterior", "DBText4",
      "Descrição Variedade Anterior", TTipoCodigo::Variedade,
      [this] { return SqlVariedades(fonte_->DataSet()->FieldByName("Cultura Anterior")->Value()); });
  VariedadeAtual = NovoCampoCodigo(
      this, corpo, fonte_, "Atual", "DBEdit8", "Variedade Atual", "b_VariedadeAtual", "DBText5",
      "Descrição Variedade Atual", TTipoCodigo::Variedade,
      [this] { return SqlVariedades(fonte_->DataSet()->FieldByName("Cultura Atual")->Value()); });
  FirstTabField = DBEdit1;
}
