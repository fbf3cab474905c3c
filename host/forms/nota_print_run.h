// One print of outgoing invoices from the host: the command's arguments, the
// selection it hands a layout (KORVA.CLAUSULA_IN rows with CHAVE 0, and
// CHAVE 1 for the Senquiro trade bill, the key
// list, Q_Nota_Fiscal on the first invoice, the start number), where the
// printer components send their pages, the answers the host gives the
// printer dialogs, and what happened to each invoice. Calling the export
// (dlsym) is the host command's (host/host_commands.cpp).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/forms/dialogs.h"
#include "platform/print/rdprint.h"
#include "platform/rtl/exceptions.h"

class TF_Nota_Faturada;
class THostFormSession;

namespace hostforms {

// A bad command line of the print command (the message says what).
class EPrintArguments : public Exception {
 public:
  using Exception::Exception;
};

struct PrintRequest {
  std::string export_name;
  std::vector<int64_t> notas;  // invoice keys (SEQUENCIAL_NOTA_SAIDA), in the given order
  int64_t romaneio = 0;        // or: every invoice of this delivery
  std::vector<int64_t> devolucoes;  // or: customer returns (ID_DEVOLUCAO_CLIENTE), in the given order
  std::vector<int64_t> titulos;     // or: receivable titles (bank slips, Zulmaret's trade bill)
  double inicio = 0;           // start number; 0: the counter's next
  bool preview = false;        // --preview (else --imprimir)
  std::string saida_kind;      // "texto", "escp", "fila", "pdf", "porta"; empty: the page text on the output
  std::string saida_target;    // file or queue name
};

// EXPORT [--notas K1,K2,...|--romaneio R|--devolucoes K1,K2,...|--titulos K1,K2,...] [--inicio N]
//        [--preview|--imprimir]
//        [--saida texto:ARQ|escp:ARQ|fila:NOME|pdf:ARQ|porta]; "--opção=valor" also.
PrintRequest ParsePrintArguments(const std::vector<std::string>& args);
extern const char* const kPrintUsage;

// The sink of the request's --saida; without one, the pages' text goes to `out`.
std::shared_ptr<PrintSink> MakePrintSink(const PrintRequest& request, std::ostream& out);

// What the host hands the layout, kept for the length of one call: writes the
// selection rows at construction and deletes them at destruction.
class PrintSelection {
 public:
  // Raises Exception (Portuguese) for an unknown invoice, a loose invoice, an
  // invoice outside any delivery, a delivery without invoices, or a start
  // number whose running number would pass kMaiorNumeroInicial over the
  // invoices still to be numbered. The printers get `sink` wrapped so that
  // each job delivered marks the invoices written back so far as printed.
  PrintSelection(TF_Nota_Faturada& form, THostFormSession& data, const PrintRequest& request,
                 std::shared_ptr<PrintSink> sink);
  ~PrintSelection();
  PrintSelection(const PrintSelection&) = delete;
  PrintSelection& operator=(const PrintSelection&) = delete;

  const std::vector<int64_t>& Keys() const { return keys_; }

  struct Outcome {
    int64_t key = 0;
    std::string nota;      // NOTA_SAIDA after the call ("" when none)
    std::string situacao;  // SITUACAO after the call
    bool gravada = false;  // written back by the call's layout
    bool impressa = true;  // written back and a job delivered after it (or no sink to watch)
  };
  // Completes the output after the export (one PDF for the run). When it
  // cannot be written, no invoice counts as printed and the error is raised.
  void FinishOutput();
  // Reads each selected invoice again (after the export returned).
  std::vector<Outcome> Outcomes() const;
  // One line per invoice: "Nota 11: número 001501, numerada e gravada"; an
  // invoice written back whose pages never reached the output: "numerada e
  // gravada, não impressa"; one written back without a number (a layout that
  // prints the invoice's own number when it has none): "gravada sem número";
  // one printed before (by an earlier call or another session meanwhile) and
  // not written back: "reimpressão, não gravada".
  static std::string Report(const std::vector<Outcome>& outcomes);

 private:
  struct State {
    std::string nota, situacao;
  };
  void ClearRows();
  // NOTA_SAIDA and SITUACAO of each selected invoice, in the keys' order, in
  // one statement over the selection rows.
  std::vector<State> ReadStates() const;
  // After a job was delivered: every invoice written back so far is printed.
  void MarkDelivered();
  TF_Nota_Faturada& form_;
  THostFormSession& data_;
  std::vector<int64_t> keys_;
  std::vector<State> before_;  // as each invoice was before the call
  std::set<int64_t> written_;  // keys the layout wrote back in this call
  std::shared_ptr<PrintSink> sink_;  // the request's sink, as given
  bool watched_ = false;        // a sink was given: deliveries are followed
  std::vector<bool> delivered_;
  std::unordered_map<int64_t, size_t> posicao_;  // an invoice's place in keys_
};

// The host's answers to the printer dialogs during a print: the setup dialog
// is confirmed with the preview box as requested, the print dialog is
// confirmed, the preview window writes its pages to `out` and, unless a
// preview was asked for, takes its print action (a layout that always
// shows its preview prints and writes back as from the window).
// Messages and modal forms go to the interface that was installed before.
class PrintDialogsInterface : public UserInterface {
 public:
  PrintDialogsInterface(UserInterface* outer, bool preview, std::ostream& out)
      : outer_(outer), preview_(preview), out_(out) {}
  int ShowMessageDialog(const MessageRequest& request) override;
  void RunModal(TForm& form) override;
  bool ShowPrinterSetup(PrinterSetupRequest& request) override;
  bool ShowPrintPreview(const PrintPreviewRequest& request) override;
  bool ShowPrintDialog(PrintDialogRequest& request) override;

 private:
  UserInterface* outer_;
  bool preview_;
  std::ostream& out_;
};

}  // namespace hostforms
