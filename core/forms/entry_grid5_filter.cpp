// The second-generation list form's criteria filter (the remembered rows go
// into the dialog and come back when it applied a filter) and its listing,
// titled in the active language. The dialog rewrites and reopens MainTable.
#include <memory>

#include "core/filters/filtro_global2.h"
#include "core/forms/entry_grid5.h"
#include "core/reports/listagem5.h"

void TF_EntryGrid5::B_FiltroClick(TComponent*) {
  F_FiltroGlobal2 = NewForm<TF_FiltroGlobal2>(this);
  struct Release {
    TF_FiltroGlobal2*& dialog;
    ~Release() {
      dialog->Free();
      dialog = nullptr;
    }
  } release{F_FiltroGlobal2};
  if (!Q_Criterio_Filtro2->Active()) Q_Criterio_Filtro2->Open();
  CopiaCriterios(Q_Criterio_Filtro2, F_FiltroGlobal2->Q_Criterio);
  F_FiltroGlobal2->Filtro(*MainTable);
  if (F_FiltroGlobal2->OK) CopiaCriterios(F_FiltroGlobal2->Q_Criterio, Q_Criterio_Filtro2);
}

void TF_EntryGrid5::B_PrintClick(TComponent*) {
  if (!Grid && !cxGridTV && !cxGridBandTV) return;
  auto report = std::make_unique<TF_Listagem5>();
  if (Grid)
    report->CriaRelatorio(Grid);
  else if (cxGridTV)
    report->CriaRelatorio(cxGridTV);
  else
    report->CriaRelatorio(cxGridBandTV);
  report->QRLabel1->SetCaption(siLang_F_EntryGrid5->GetTextOrDefault("IDS_0") + Caption());
  report->Preview();
}
