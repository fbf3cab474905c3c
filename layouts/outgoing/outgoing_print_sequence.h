// The one print sequence of the outgoing-invoice layouts: gate, page, the
// selection of the host's header query, one report per invoice (or one for
// all), numbering under the counter's lock, the titles before printing, the
// item-limit refusal, the guarded write-back and the running number. A layout
// supplies its variant and the routine that places one invoice's page; the
// hand-over by company and the host queries' SQL rules are shared here too.
// What a page holds, and where, belongs to each layout.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "layouts/outgoing/outgoing_variant.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"

class TF_Nota_Faturada;
class TQuery;
class TDocumentoEmImpressao;

// One invoice while its page is being placed.
class TNotaEmImpressao {
 public:
  TNotaEmImpressao(TF_Nota_Faturada& form, TQuery& cabecalho, const TVarianteNotaSaida& variante,
                   TDocumentoEmImpressao& documento);

  TF_Nota_Faturada& form;
  TRDprint& impressora;
  TQuery& cabecalho;  // the host's Q_Imprime_Nota on this invoice's row
  const TVarianteNotaSaida& variante;

  double Numero() const;          // the number printed
  // Printed before (now or by another session meanwhile): the stored number,
  // nothing drawn, nothing written back.
  bool Reimpressao() const { return reimpressao_; }
  double SequencialNota() const;  // SEQUENCIAL_NOTA_SAIDA
  std::string Situacao() const;   // SITUACAO ("G", "I", ...)
  // The source of the header's position tables.
  TFonteCampos Fonte() const;

  // The item limit: when `linhas_corpo` exceeds the variant's limit, shows
  // "A nota possui mais itens que o permitido!", releases the numbering lock
  // and discards the report (nothing of this invoice is written), and ends
  // the print silently (EAbort).
  void VerificaLimite(int linhas_corpo);

  // Releases the numbering lock, nothing of this invoice written: before a
  // message that waits on the user, no other print of the company waits.
  void LiberaNumeracao();

 private:
  TDocumentoEmImpressao& documento_;
  double numero_;
  bool reimpressao_;
};

using TImprimeNota = std::function<void(TNotaEmImpressao&)>;

// Prints the selected invoices through the sequence of `variante` (the
// outgoing-invoice kind of the print run, print_run.h).
void ImprimeNotasSaida(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante,
                       const TImprimeNota& imprime);

// A sister layout per company of the invoice under the host's cursor.
using TLayoutIrma = void (*)(TF_Nota_Faturada*);
struct TEntregaEmpresa {
  int empresa;
  TLayoutIrma layout;
};
// Reads the company of Q_Nota_Fiscal's current invoice; when a sister layout
// serves it, calls it with the same form and ends silently (EAbort), so the
// whole selection is printed by the sister. Returns when none does.
void EntregaPorEmpresa(TF_Nota_Faturada& form, const std::vector<TEntregaEmpresa>& irmas);

// The host's observation rule: Q_Observacao takes the SQL text of
// Q_Observacao_MetodoC unless the delivery has commission-3 agents or
// distribution rows, then that of Q_ObservacaoZivuduru.
void AplicaRegraObservacao(TF_Nota_Faturada& form);
// True when that rule takes Q_Observacao_MetodoC (no commission-3 agents and
// no distribution rows in the delivery).
bool ObservacaoMetodoC(TF_Nota_Faturada& form);

// A start number (and the running number after it) as the forms print it:
// whole, from 1 to kMaiorNumeroInicial; raises Exception otherwise, before
// anything of the invoice is written.
void VerificaNumeroInicial(double numero);

// The statements of the sequence, as they are run.
std::string TextoSelecaoTabela();  // the two lines appended to SQLBaseImprimeNota
std::string TextoEmpresaSobCursor();
