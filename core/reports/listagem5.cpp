// The second-generation listing: its two bands (20 and 17 units high, without
// frame lines) and the columns taken from a TDBGrid or a DevExpress view,
// aligned by the type of the column's field.
#include "core/reports/listagem5.h"

#include <initializer_list>

#include "core/reports/listing_columns.h"
#include "platform/db/fields.h"
#include "platform/forms/cx_grid.h"
#include "platform/forms/grids.h"

namespace {

// A column without a field counts as no match, so both alignment functions put it to the left
// instead of reading a null pointer.
bool TypeIn(const TField* field, std::initializer_list<TFieldType> types) {
  if (!field) return false;
  for (TFieldType type : types)
    if (field->DataType() == type) return true;
  return false;
}

// Grid columns: numbers to the right.
TAlignment GridAlignment(const TField* field) {
  return TypeIn(field, {ftSmallint, ftInteger, ftWord, ftFloat, ftCurrency, ftBCD, ftLargeint})
             ? taRightJustify
             : taLeftJustify;
}

// View columns: texts, numbers and date-times to the right.
TAlignment ViewAlignment(const TField* field) {
  // ftString and ftDateTime are the difference from GridAlignment: the same text column prints to
  // the right from a view and to the left from a TDBGrid.
  return TypeIn(field, {ftString, ftSmallint, ftInteger, ftWord, ftFloat, ftCurrency, ftBCD,
                        ftDateTime, ftLargeint})
             ? taRightJustify
             : taLeftJustify;
}

}  // namespace

TF_Listagem5::TF_Listagem5(TComponent* owner) : TF_Relatorio_Default5(owner) {
  SetName("F_Listagem5");
  ColumnHeaderBand1 = listing::NewColumnHeaderBand(this, 20);
  DetailBand1 = listing::NewDetailBand(this, 17);
}

// The data set is assigned even when null, so the report does not keep an earlier one. The bands
// are not emptied here: a second call would place its columns after those already there.
void TF_Listagem5::CriaRelatorio(TDBGrid* Grid) {
  TDataSet* dataset = Grid ? Grid->DataSet() : nullptr;
  SetDataSet(dataset);
  if (!dataset) return;
  const listing::FooterItems footer{QRLabel5, QRSysData1, QRLabel6, QRSysData2};
  for (int i = 0; i < Grid->Columns().Count(); ++i) {
    const TColumn* column = Grid->Columns()[i];
    const TAlignment alignment = GridAlignment(column->Field());
    listing::ColumnSpec spec{column->TitleCaption(), column->Width(), column->FieldName(),
                             alignment, alignment};
    // The result is not used: a column that does not fit is left out and the loop goes on, so a
    // narrower one further on may still be placed. Numbers follow the grid's positions, so a
    // column left out leaves a gap in the component names.
    listing::AddColumn(this, ColumnHeaderBand1, DetailBand1, dataset, spec, footer, i + 1);
  }
}

namespace {

// Shared by both view overloads, which differ only in the columns they hand over. Numbering starts
// at 1 and counts the list received, so for a banded view hidden columns take no number.
void AddViewColumns(TF_Listagem5* report, TDataSet* dataset,
                    const std::vector<TcxCustomGridColumn*>& columns) {
  const listing::FooterItems footer{report->QRLabel5, report->QRSysData1, report->QRLabel6,
                                    report->QRSysData2};
  int number = 0;
  for (const TcxCustomGridColumn* column : columns) {
    const TAlignment alignment = ViewAlignment(column->Field());
    listing::ColumnSpec spec{column->Caption(), column->Width(), column->DataBinding().FieldName,
                             alignment, alignment};
    listing::AddColumn(report, report->ColumnHeaderBand1, report->DetailBand1, dataset, spec,
                       footer, ++number);
  }
}

}  // namespace

void TF_Listagem5::CriaRelatorio(TcxGridDBTableView* cxGridTV) {
  TDataSet* dataset = cxGridTV ? cxGridTV->DataController().DataSet() : nullptr;
  SetDataSet(dataset);
  if (!dataset) return;
  std::vector<TcxCustomGridColumn*> columns;
  // Visibility is not tested here, so hidden columns are copied too, in the view's own order.
  for (int i = 0; i < cxGridTV->ColumnCount(); ++i) columns.push_back(cxGridTV->Columns(i));
  AddViewColumns(this, dataset, columns);
}

void TF_Listagem5::CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV) {
  TDataSet* dataset = cxGridBDTV ? cxGridBDTV->DataController().DataSet() : nullptr;
  SetDataSet(dataset);
  if (!dataset) return;
  AddViewColumns(this, dataset, cxGridBDTV->VisibleColumns());
}
