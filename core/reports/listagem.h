// `TF_Listagem`: the first-generation listing, a base report whose columns
// are generated from a list form's grid (`CriaRelatorio`), so that every
// list can print what it shows. Takes the grid's visible columns only; the
// caller sets the title (QRLabel1), previews and frees it. A grid without a
// data set gives an empty listing.
#pragma once

#include "core/reports/relatorio_default.h"

class TDBGrid;

class TF_Listagem : public TF_Relatorio_Default {
 public:
  explicit TF_Listagem(TComponent* owner = nullptr);

  TQRBand* ColumnHeaderBand1;
  TQRBand* DetailBand1;

  void CriaRelatorio(TDBGrid* Grid);
};
