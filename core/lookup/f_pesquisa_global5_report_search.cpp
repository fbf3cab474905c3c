// The multi-select lookup's search (condition, status filter, one-hit
// answer), the marking of rows in the cache, and the cell colours.
#include "core/lookup/f_pesquisa_global5_report.h"

#include <cctype>

#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// The status column goes into the statement as a name: it must be a plain
// identifier and one of the result's columns.
void ConfereCampoAtivo(const std::string& name, const TDataSet& data_set) {
  // The first character must be a letter; later ones may also be digits, "_", "$" or "#". ATIVO
  // passes, while T.ATIVO fails at the dot. The casts are needed because the character tests are
  // undefined for negative values.
  bool plain = !name.empty() && std::isalpha(static_cast<unsigned char>(name[0]));
  for (char c : name)
    plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#');
  if (!plain || !data_set.FindField(name))
    throw Exception("Campo de situação inválido: \"" + name + "\"");
}

}  // namespace

// Gives the statement's half of the criterion, without the value: "Contendo" yields LIKE :valor
// whatever valor holds.
std::string TF_PesquisaGlobal5Report::Predicado(const std::string& operador,
                                                const std::string& valor) const {
  return MontaCriterio(operador, valor).texto;
}

OpcaoCaixa TF_PesquisaGlobal5Report::Caixa() const {
  if (RadioMaiuscula->Checked()) return OpcaoCaixa::Maiusculas;
  if (RadioMinuscula->Checked()) return OpcaoCaixa::Minusculas;
  return OpcaoCaixa::Identico;
}

void TF_PesquisaGlobal5Report::FormShow(TComponent*) {
  if (aberto_por_open_ && Word_Search->CanFocus()) {
    Word_Search->SetFocus();
    Word_Search->SelectAll();
  } else if (cxGrid1->CanFocus()) {
    cxGrid1->SetFocus();
  }
  {
    // The boxes' own click handlers would search as well: one search below.
    ajustando_situacao_ = true;
    struct Done {
      bool& flag;
      ~Done() { flag = false; }
    } done{ajustando_situacao_};
    // Each showing starts with active rows only, whatever was ticked the time before.
    chkAtivos->SetChecked(true);
    chkInativos->SetChecked(false);
  }
  // Called directly and not through the button, which is disabled while the search text is empty.
  // With a LIKE operator an empty text becomes a pattern of "%" signs, which matches any value
  // that is not null.
  B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(TComponent*) {
  const std::string& ativo = parametrosPesquisa.nomeCampoAtivo;
  const bool status = pnlAtivo->Visible();
  // Returns before the query is touched, so the grid keeps the rows it has.
  if (status && !chkAtivos->Checked() && !chkInativos->Checked()) {
    MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", mtInformation, {mbOK});
    return;
  }
  // Only a column of the dialog's list and an operator of its own list reach
  // the statement; the typed value is bound.
  const std::string coluna = ComboBox1->Text();
  const std::string operador = ComboBox2->Text();
  ConfereColuna(coluna, ComboBox1->Items());
  ConfereOperador(operador, OperadoresPesquisa5());
  if (status) ConfereCampoAtivo(ativo, *Query);
  const OpcaoCaixa caixa = Caixa();
  // The value gets the same case treatment as the column expression below. With Maiusculas and
  // "Iniciado", a typed "ana" is bound as "ANA%" and compared with Upper of the column.
  const CriterioBusca criterio = MontaCriterio(operador, ValorConforme(caixa, Word_Search->Text()));

  // Starting again from the bare text drops the condition of the previous search, so conditions do
  // not pile up.
  TextoBase();
  TStringList lines = Query->SQL();
  const int w = UltimaLinhaCom(lines, kMarcaWhere);
  const int o = UltimaLinhaCom(lines, kMarcaOrderBy);
  for (int i = w; i < o; ++i) lines.Delete(w);
  int at = w;
  lines.Insert(at++, kMarcaWhere);
  lines.Insert(at++, "WHERE " + ExpressaoColuna(caixa, coluna) + " " + criterio.texto);
  // Both boxes ticked means no status condition. With one ticked, a row whose status is neither 1
  // nor 0 is left out.
  if (status && chkAtivos->Checked() != chkInativos->Checked())
    lines.Insert(at++, " AND " + ativo + (chkAtivos->Checked() ? " = 1 " : " = 0 "));
  Query->SQL() = lines;
  // Bound after the new text is set, since the parameter comes from the :valor in it.
  Query->ParamByName("valor")->SetAsString(criterio.valor);
  Query->Close();
  Query->Open();

  const int rows = Query->RecordCount();
  // A single hit confirms the dialog at once; with no hit it stays open for another search.
  if (rows == 1) {
    B_OK->Click();
  } else if (rows > 1) {
    Query->First();
  }
}

void TF_PesquisaGlobal5Report::Localizar1Click(TComponent*) {
  B_Localiza->Click();
  // With the focus in the grid, the next Enter belongs to the grid's own menu, where it means OK.
  if (cxGrid1->CanFocus()) cxGrid1->SetFocus();
}

void TF_PesquisaGlobal5Report::Pesquisar1Click(TComponent*) { B_Localiza->Click(); }

void TF_PesquisaGlobal5Report::Word_SearchChange(TComponent*) {
  B_Localiza->SetEnabled(!Word_Search->Text().empty());
}

void TF_PesquisaGlobal5Report::Word_SearchKeyDown(TComponent*, WORD& key, TShiftState) {
  if (key == VK_RETURN) B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::chkAtivosClick(TComponent*) {
  if (!ajustando_situacao_) B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::chkInativosClick(TComponent*) {
  if (!ajustando_situacao_) B_Localiza->Click();
}

void TF_PesquisaGlobal5Report::MarcaLinhas(int (*marca)(int atual)) {
  if (!Query->Active()) Query->Open();
  if (Query->IsEmpty()) return;
  const int current = Query->RecNo();
  TField* sel = Query->FieldByName("SEL");
  // Keeps the grid from following the cursor through the whole scan; the guard switches it on
  // again even if a row fails.
  Query->DisableControls();
  struct Enable {
    TDataSet* ds;
    ~Enable() { ds->EnableControls(); }
  } enable{Query};
  for (Query->First(); !Query->Eof(); Query->Next()) {
    Query->Edit();
    // A null SEL counts as 0, so inverting marks it.
    sel->SetValue(marca(static_cast<int>(sel->Value().AsIntegerDef(0))));
    Query->Post();
  }
  // Returns to the user's row before the guard's destructor lets the grid refresh.
  Query->SetRecNo(current);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(TComponent*) {
  MarcaLinhas([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(TComponent*) {
  MarcaLinhas([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(TComponent*) {
  // Any value other than 0 counts as marked and becomes 0.
  MarcaLinhas([](int atual) { return atual == 0 ? 1 : 0; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(TComponent*) {
  if (!Query->Active() || Query->IsEmpty()) return;
  if (parametrosPesquisa.utilizaMultiplasSelecao) {
    Query->Edit();
    // The row is marked first because Resultado collects marked rows; rows marked earlier are
    // returned along with it.
    Query->FieldByName("SEL")->SetValue(1);
    Query->Post();
  }
  B_OK->Click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(
    TcxGridTableView*, TcxCustomGridColumn*, int, bool selected, TcxCellStyle& style, bool&) {
  if (selected) {
    style.TextColor = clWhite;
    style.Color = kCorLinhaSelecionada;
    return;
  }
  const TField* ativo = grdAtivo->Field();
  // Without a status filter all rows count as active. With one, anything but "1", including a null
  // or an unbound field, is drawn in red.
  const bool ativa = !pnlAtivo->Visible() || (ativo && ativo->AsString() == "1");
  style.TextColor = ativa ? clBlack : clRed;
}
