// The first-generation listing: its two bands (18 and 14 units high, without
// frame lines) and the columns taken from a TDBGrid: the visible ones, with
// the title's and the column's alignments as the grid has them.
#include "core/reports/listagem.h"

#include "core/reports/listing_columns.h"
#include "platform/forms/grids.h"

TF_Listagem::TF_Listagem(TComponent* owner) : TF_Relatorio_Default(owner) {
  SetName("F_Listagem");
  ColumnHeaderBand1 = listing::NewColumnHeaderBand(this, 18);
  DetailBand1 = listing::NewDetailBand(this, 14);
}

void TF_Listagem::CriaRelatorio(TDBGrid* Grid) {
  TDataSet* dataset = Grid ? Grid->DataSet() : nullptr;
  SetDataSet(dataset);
  if (!dataset) return;
  const listing::FooterItems footer{QRLabel5, QRSysData1, QRLabel6, QRSysData2};
  for (int i = 0; i < Grid->Columns().Count(); ++i) {
    const TColumn* column = Grid->Columns()[i];
    if (!column->Visible()) continue;
    listing::ColumnSpec spec{column->TitleCaption(), column->Width(), column->FieldName(),
                             column->Title().Alignment(), column->Alignment()};
    listing::AddColumn(this, ColumnHeaderBand1, DetailBand1, dataset, spec, footer, i + 1);
  }
}
