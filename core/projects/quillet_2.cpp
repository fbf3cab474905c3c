// Project file of libQuillet_2.so: the library's load and unload hooks and its
// export table. DBSync and LibExit come from the shared core
// (core/library/exports.h). An export joins this table when its layout or
// registry is built, never before; each forwards its arguments unchanged
// inside the library's scope (TLibraryScope).
#include <cstdio>

#include "core/library/exports.h"
#include "core/library/library_globals.h"
#include "core/library/startup.h"
#include "platform/rtl/exceptions.h"

namespace {

// Runs start-up when the host loads the library and frees what is left when
// it unloads it. A failure at load cannot reach the host (dlopen has no way
// to report it): it is written to the standard error and the exports then
// raise their own errors.
struct LibraryLoad {
  LibraryLoad() {
    try {
      InicializaBiblioteca("Quillet_2");
    } catch (const std::exception& e) {
      std::fprintf(stderr, "Quillet_2: falha na inicialização: %s\n", e.what());
    }
  }
  ~LibraryLoad() { FinalizaBiblioteca(); }
} library_load;

}  // namespace

// ---- Export table --------------------------------------------------------------
// (ex_entidade2 and the print exports are added here with their forms and layouts.)

// Outgoing-invoice layouts: one argument, the host's TF_Nota_Faturada. They
// end normally, silently (EAbort, which the host drops) or with an exception.
#include "layouts/outgoing/outgoing_layouts.h"

QUILLET_EXPORT void ex_impressao_nota_saida_dravenko(TF_Nota_Faturada* form) {
  TLibraryScope scope;
  impressao_nota_saida_dravenko(form);
}

QUILLET_EXPORT void ex_impressao_nota_saida_dravenko_lemmadi(TF_Nota_Faturada* form) {
  TLibraryScope scope;
  impressao_nota_saida_dravenko_lemmadi(form);
}

QUILLET_EXPORT void ex_impressao_nota_saida_dravenko_parvik(TF_Nota_Faturada* form) {
  TLibraryScope scope;
  impressao_nota_saida_dravenko_parvik(form);
}

QUILLET_EXPORT void ex_impressao_nota_saida_corvanel(TF_Nota_Faturada* form) {
  TLibraryScope scope;
  impressao_nota_saida_corvanel(form);
}

QUILLET_EXPORT void ex_impressao_nota_saida_dravenko_ostwen(TF_Nota_Faturada* form) {
  TLibraryScope scope;
  impressao_nota_saida_dravenko_ostwen(form);
}

QUILLET_EXPORT void ex_ImpressaoNotaSaidaHeskamor(TF_Nota_Faturada* form) {
  TLibraryScope scope;
  ImpressaoNotaSaidaHeskamor(form);
}

QUILLET_EXPORT void ex_impressao_nota_saida_zulmaret(TF_Nota_Faturada* form) {
  TLibraryScope scope;
  impressao_nota_saida_zulmaret(form);
}

QUILLET_EXPORT void ex_ImpressaoNotaSaidaZulmaretNovo(TF_Nota_Faturada* form) {
  TLibraryScope scope;
  ImpressaoNotaSaidaZulmaretNovo(form);
}

QUILLET_EXPORT void ex_impressao_nota_saida_varnhelm(TF_Nota_Faturada* form) {
  TLibraryScope scope;
  impressao_nota_saida_varnhelm(form);
}

QUILLET_EXPORT void ex_impressao_nota_saida_dravenko_continuo(TF_Nota_Faturada* form) {
  TLibraryScope scope;
  impressao_nota_saida_dravenko_continuo(form);
}

QUILLET_EXPORT void ex_impressao_nota_saida_lornavik(TF_Nota_Faturada* form) {
  TLibraryScope scope;
  impressao_nota_saida_lornavik(form);
}

QUILLET_EXPORT void ex_impressao_nota_saida_lornaviknorte(TF_Nota_Faturada* form) {
  TLibraryScope scope;
  impressao_nota_saida_lornaviknorte(form);
}

// The service loose invoice: the host's loose-invoice form and the printer
// component it prints on.

QUILLET_EXPORT void ex_impressao_nota_saida_avulsa_servico_Fennoris(TF_Nota_Avulsa* form,
                                                                     TRDprint* printer) {
  TLibraryScope scope;
  impressao_nota_saida_avulsa_servico_Fennoris(form, printer);
}
