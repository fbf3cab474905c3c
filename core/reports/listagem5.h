// `TF_Listagem5`: the second-generation listing, on TF_Relatorio_Default5,
// built from a `TDBGrid` (every column, hidden ones too), a DevExpress table
// view (every column) or a banded view (visible columns only). Data
// alignment follows the field's type. The caller sets the title
// (QRLabel1), previews and frees it; without a data set the listing is empty.
#pragma once

#include "core/reports/relatorio_default5.h"

class TDBGrid;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;

class TF_Listagem5 : public TF_Relatorio_Default5 {
 public:
  explicit TF_Listagem5(TComponent* owner = nullptr);

  TQRBand* ColumnHeaderBand1;
  TQRBand* DetailBand1;

  void CriaRelatorio(TDBGrid* Grid);
  void CriaRelatorio(TcxGridDBTableView* cxGridTV);
  void CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV);
};
