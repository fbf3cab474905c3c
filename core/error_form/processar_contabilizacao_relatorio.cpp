// The printed list of accounting inconsistencies (`Relatorio`): A4 portrait
// over the form's query; header with the title, the company and period
// labels filled before print and the column titles; one detail per row with
// the whole error description wrapped; footer with product line, issue date
// and time and page number. Layout in millimetres.
#include "core/error_form/processar_contabilizacao_inconsistencia.h"

namespace {

// Lays out the printed list once, when the form is constructed; rows and header texts arrive
// later, at print time. The small helpers create an item inside a band with shared defaults, and
// callers override what differs, as the title does with its height and font. A single column table
// drives both the header titles and the detail fields, so a title and its data share the same left
// edge and width. The bands are created from header to footer on a report that already has its
// page set, since band widths are used for the title and the lines.
template <class T>
T* NewItem(TQRBand* band, const std::string& name, double left, double top, double width) {
  T* item = new T(band);
  item->SetName(name);
  item->SetBounds(left, top, width, 4);
  item->Font().Size = 8;
  return item;
}

// Automatic sizing is off so the label keeps the width given: centring needs it, and a long
// caption cannot widen the label into its neighbour.
TppLabel* NewLabel(TQRBand* band, const std::string& name, const std::string& caption,
                   double left, double top, double width, bool bold = false) {
  auto* label = NewItem<TppLabel>(band, name, left, top, width);
  label->SetAutoSize(false);
  label->SetCaption(caption);
  label->Font().Bold = bold;
  return label;
}

// Spans the full band, so it follows the page size and margins without a width of its own.
TppLine* NewLine(TQRBand* band, const std::string& name, double top) {
  auto* line = new TppLine(band);
  line->SetName(name);
  line->SetShape(qrsHorLine);
  line->SetBounds(0, top, band->Width(), 1);
  return line;
}

// A column of the list: its title in the header and its place in the detail.
struct Column {
  const char* field;
  const char* title;
  double left, width;
};
// Titles are 4 high, so they end at 28, just above the line at 28.5 and inside the header's 31.
constexpr double kTitlesTop = 24;
// Each column starts 2 after the previous one ends: 0 + 14 leaves 16 for the next, and 62 + 80
// leaves 144. The last ends at 166 + 28 = 194, which is the 210 of A4 less two margins of 8.
// Widening one column means taking the space from another.
const Column kColumns[] = {
    {"CODIGO_EMPRESA", "Empresa", 0, 14},  {"ESPECIE", "Espécie", 16, 18},
    {"DOCUMENTO", "Documento", 36, 24},    {"DESCRICAO_ERRO", "Descrição", 62, 80},
    {"DATA", "Data", 144, 20},             {"CHAVE", "Chave", 166, 28},
};

}  // namespace

void TF_ProcessarContabilizacaoInconsistencia::CreateRelatorio() {
  Relatorio = new TppReport(this);
  Relatorio->SetName("Relatorio");
  Relatorio->SetReportTitle("Relação Inconsistências Contabilização");
  Relatorio->Page().SetPaperSize(A4);
  Relatorio->Page().SetOrientation(poPortrait);
  Relatorio->Page().SetMargins(8);
  // Takes the data set from the data source, so the constructor must have linked the query before
  // this method runs.
  Relatorio->SetDataSet(DS_Inconsistencia->DataSet());
  Relatorio->BeforePrint = [this](TQuickRep* sender, bool& print_report) {
    RelatorioBeforePrint(sender, print_report);
  };

  ppHeaderBand1 = new TppHeaderBand(Relatorio);
  ppHeaderBand1->SetName("ppHeaderBand1");
  ppHeaderBand1->SetHeight(31);
  // With a height of 7 from top 2 the title ends at 9, clear of the company line at 12.
  auto* title = NewLabel(ppHeaderBand1, "ppLabelTitulo", "Relação Inconsistências Contabilização",
                         0, 2, ppHeaderBand1->Width(), true);
  title->SetAlignment(taCenter);
  title->SetHeight(7);
  title->Font().Size = 14;
  NewLabel(ppHeaderBand1, "ppLabelEmpresa", "Empresa:", 0, 12, 16, true);
  // Created empty and kept in a member, because RelatorioBeforePrint fills it; the same holds for
  // pplbPeriodo.
  pplbEmpresa = NewLabel(ppHeaderBand1, "pplbEmpresa", "", 17, 12, 120);
  NewLabel(ppHeaderBand1, "ppLabelPeriodo", "Período:", 0, 18, 16, true);
  pplbPeriodo = NewLabel(ppHeaderBand1, "pplbPeriodo", "", 17, 18, 120);
  for (const Column& c : kColumns)
    NewLabel(ppHeaderBand1, std::string("ppLabelTitulo") + c.field, c.title, c.left, kTitlesTop,
             c.width, true);
  NewLine(ppHeaderBand1, "ppLineCabecalho", 28.5);

  ppDetailBand1 = new TppDetailBand(Relatorio);
  ppDetailBand1->SetName("ppDetailBand1");
  ppDetailBand1->SetHeight(5);
  for (const Column& c : kColumns) {
    const std::string field = c.field;
    // Only the description may need several lines, so it gets a memo; the other fields are
    // single-line texts. The memo is handled through the base pointer, which lets the settings
    // below serve both kinds.
    TppDBText* text = field == "DESCRICAO_ERRO"
                          ? NewItem<TppDBMemo>(ppDetailBand1, "ppDBMemo" + field, c.left, 0.5, c.width)
                          : NewItem<TppDBText>(ppDetailBand1, "ppDBText" + field, c.left, 0.5, c.width);
    text->SetAutoSize(false);
    text->SetDataSet(Relatorio->DataSet());
    text->SetDataField(field);
    if (field == "DATA") text->SetMask("dd/mm/yyyy");
  }

  ppFooterBand1 = new TppFooterBand(Relatorio);
  ppFooterBand1->SetName("ppFooterBand1");
  ppFooterBand1->SetHeight(8);
  NewLine(ppFooterBand1, "ppLineRodape", 0);
  NewLabel(ppFooterBand1, "ppLabelRodape", "Korva - Sistemas Corporativos - RB", 0, 2.5, 80);
  NewLabel(ppFooterBand1, "ppLabelEmissao", "Emissão:", 104, 2.5, 14);
  // The items meet edge to edge: the caption covers 104 to 118 and the value starts at 118. The
  // page number likewise follows its caption at 178 and ends at 194, the right edge of the last
  // column.
  auto* issued = NewItem<TppSystemVariable>(ppFooterBand1, "ppSystemVariableEmissao", 118, 2.5, 34);
  issued->SetData(qrsDateTime);
  NewLabel(ppFooterBand1, "ppLabelPagina", "Pag.:", 168, 2.5, 10);
  auto* page = NewItem<TppSystemVariable>(ppFooterBand1, "ppSystemVariablePagina", 178, 2.5, 16);
  page->SetData(qrsPageNumber);
  page->SetAlignment(taRightJustify);
}
