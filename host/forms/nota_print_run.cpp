// The host's side of one invoice print: argument parsing, the selection rows
// and the form's values before the call, the sinks of --saida, the answers to
// the printer dialogs, and the per-invoice report after the call. Keys reach
// SQL as bound parameters; the key list of ListaNotasSelecionadas is built
// from validated whole numbers only.
#include "host/forms/nota_print_run.h"

#include <algorithm>
#include <functional>
#include <ostream>

#include "host/forms/host_form_session.h"
#include "host/forms/nota_faturada.h"
#include "platform/db/fields.h"
#include "platform/print/print_sinks.h"
#include "platform/rtl/sysutils.h"

namespace hostforms {

const char* const kPrintUsage =
    "print EXPORTAÇÃO [--notas K1,K2,...|--romaneio R|--devolucoes K1,K2,...|--titulos K1,K2,...] "
    "[--inicio N] "
    "[--preview|--imprimir] "
    "[--saida texto:ARQ|escp:ARQ|fila:NOME|pdf:ARQ|porta]";

namespace {

// Oracle takes up to a thousand expressions in an IN list.
const size_t kChavesPorLista = 1000;

int64_t PositiveWhole(const std::string& text, const std::string& what) {
  int64_t value = 0;
  if (!TryDecimalWhole(text, value) || value <= 0)
    throw EPrintArguments(what + " inválido: '" + text + "' (use um número inteiro positivo).");
  return value;
}

// The text between commas; empty pieces are refused.
std::vector<int64_t> KeyList(const std::string& text, const std::string& what = "Número de nota") {
  std::vector<int64_t> keys;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    keys.push_back(PositiveWhole(text.substr(start, comma - start), what));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return keys;
}

std::string Text(TField* field) { return field->IsNull() ? std::string() : field->AsString(); }

// The forms print six digits: a start number past them is refused here,
// before anything is written.
double StartNumber(const std::string& text) {
  const int64_t value = PositiveWhole(text, "Número inicial");
  if (value > static_cast<int64_t>(kMaiorNumeroInicial))
    throw EPrintArguments("Número inicial inválido: '" + text + "' (use um número inteiro de 1 a " +
                          std::to_string(static_cast<int64_t>(kMaiorNumeroInicial)) +
                          ", o que o formulário imprime).");
  return static_cast<double>(value);
}

}  // namespace

PrintRequest ParsePrintArguments(const std::vector<std::string>& args) {
  PrintRequest request;
  bool have_notas = false, have_romaneio = false, have_mode = false, have_devolucoes = false,
       have_titulos = false;
  const char* const once =
      "Informe as notas (--notas), o romaneio (--romaneio), as devoluções (--devolucoes) ou os títulos "
      "(--titulos), uma vez só.";
  for (size_t k = 0; k < args.size(); ++k) {
    std::string option = args[k];
    std::string value;
    bool has_value = false;
    if (option.rfind("--", 0) == 0) {
      const size_t eq = option.find('=');
      if (eq != std::string::npos) {
        value = option.substr(eq + 1);
        option = option.substr(0, eq);
        has_value = true;
      }
    } else {
      if (!request.export_name.empty())
        throw EPrintArguments("Argumento inesperado: " + option + ". Uso: " + kPrintUsage);
      request.export_name = option;
      continue;
    }
    auto take_value = [&]() -> std::string {
      if (has_value) return value;
      if (k + 1 >= args.size()) throw EPrintArguments("Falta o valor de " + option + ".");
      return args[++k];
    };
    if (option == "--notas") {
      if (have_notas || have_romaneio || have_devolucoes || have_titulos) throw EPrintArguments(once);
      request.notas = KeyList(take_value());
      have_notas = true;
    } else if (option == "--devolucoes") {
      if (have_notas || have_romaneio || have_devolucoes || have_titulos) throw EPrintArguments(once);
      request.devolucoes = KeyList(take_value(), "Número de devolução");
      have_devolucoes = true;
    } else if (option == "--titulos") {
      if (have_notas || have_romaneio || have_devolucoes || have_titulos) throw EPrintArguments(once);
      request.titulos = KeyList(take_value(), "Número de título");
      have_titulos = true;
    } else if (option == "--romaneio") {
      if (have_notas || have_romaneio || have_devolucoes || have_titulos) throw EPrintArguments(once);
      request.romaneio = PositiveWhole(take_value(), "Romaneio");
      have_romaneio = true;
    } else if (option == "--inicio") {
      request.inicio = StartNumber(take_value());
    } else if (option == "--preview" || option == "--imprimir") {
      if (has_value) throw EPrintArguments(option + " não recebe valor.");
      if (have_mode) throw EPrintArguments("Use --preview ou --imprimir, não os dois.");
      request.preview = option == "--preview";
      have_mode = true;
    } else if (option == "--saida") {
      const std::string saida = take_value();
      if (saida == "porta") {  // the job's own port, as the site configured it
        request.saida_kind = saida;
        continue;
      }
      const size_t colon = saida.find(':');
      const std::string kind = saida.substr(0, colon);
      if (colon == std::string::npos || colon + 1 == saida.size() ||
          (kind != "texto" && kind != "escp" && kind != "fila" && kind != "pdf"))
        throw EPrintArguments("Saída inválida: '" + saida +
                              "' (use texto:ARQ, escp:ARQ, fila:NOME, pdf:ARQ ou porta).");
      request.saida_kind = kind;
      request.saida_target = saida.substr(colon + 1);
    } else {
      throw EPrintArguments("Opção desconhecida: " + option + ". Uso: " + kPrintUsage);
    }
  }
  if (request.export_name.empty()) throw EPrintArguments("Falta a exportação. Uso: " + std::string(kPrintUsage));
  if (!have_notas && !have_romaneio && !have_devolucoes && !have_titulos)
    throw EPrintArguments("Informe as notas (--notas) ou o romaneio (--romaneio).");
  if (have_devolucoes && request.inicio > 0)
    throw EPrintArguments("Devoluções não recebem número inicial (--inicio).");
  return request;
}

namespace {

// The page text of each job on the command's output.
class OutputPageSink : public PrintSink {
 public:
  explicit OutputPageSink(std::ostream& out) : out_(out) {}
  void Print(const PrintJob& job) override { out_ << RenderPageFileText(job); }

 private:
  std::ostream& out_;
};

// The request's sink, telling the selection each time a job was delivered.
class DeliverySink : public PrintSink {
 public:
  DeliverySink(std::shared_ptr<PrintSink> sink, std::function<void()> delivered)
      : sink_(std::move(sink)), delivered_(std::move(delivered)) {}
  void Print(const PrintJob& job) override {
    sink_->Print(job);
    delivered_();
  }
  void CheckDestination(const PrintJob& job) const override { sink_->CheckDestination(job); }

 private:
  std::shared_ptr<PrintSink> sink_;
  std::function<void()> delivered_;
};

}  // namespace

std::shared_ptr<PrintSink> MakePrintSink(const PrintRequest& request, std::ostream& out) {
  const std::string& target = request.saida_target;
  if (request.saida_kind == "texto") return std::make_shared<TextPageFileSink>(target);
  if (request.saida_kind == "escp") return std::make_shared<EscPSink>(EscPSink::ToFile(target));
  if (request.saida_kind == "fila") return std::make_shared<EscPSink>(EscPSink::ToQueue(target));
  if (request.saida_kind == "pdf") return std::make_shared<PdfPreviewSink>(target);
  if (request.saida_kind == "porta") return std::make_shared<EscPSink>(EscPSink::ForJob());
  return std::make_shared<OutputPageSink>(out);
}

PrintSelection::PrintSelection(TF_Nota_Faturada& form, THostFormSession& data,
                               const PrintRequest& request, std::shared_ptr<PrintSink> sink)
    : form_(form), data_(data) {
  TSessionScope scope(data_.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  int64_t romaneio = request.romaneio;
  if (request.notas.empty()) {
    form_.Q_Nota_Fiscal->Close();
    form_.Q_Nota_Fiscal->ParamByName("romaneio")->SetAsFloat(static_cast<double>(romaneio));
    form_.Q_Nota_Fiscal->Open();
    for (form_.Q_Nota_Fiscal->First(); !form_.Q_Nota_Fiscal->Eof(); form_.Q_Nota_Fiscal->Next())
      keys_.push_back(form_.Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger());
    if (keys_.empty())
      throw Exception("O romaneio " + std::to_string(romaneio) + " não tem notas fiscais.");
    form_.Q_Nota_Fiscal->First();  // the cursor on the first invoice
  } else {
    query.SQL().SetText(
        "SELECT ORIGEM, SEQUENCIAL_ROMANEIO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota");
    for (int64_t key : request.notas) {
      query.Close();
      query.ParamByName("nota")->SetAsFloat(static_cast<double>(key));
      query.Open();
      const std::string name = "A nota fiscal " + std::to_string(key);
      if (query.IsEmpty()) throw Exception(name + " não existe.");
      if (query.FieldByName("ORIGEM")->AsString() == "M")
        throw Exception(name + " é avulsa e não se imprime por aqui.");
      if (key == request.notas.front()) {
        if (query.FieldByName("SEQUENCIAL_ROMANEIO")->IsNull())
          throw Exception(name + " não pertence a um romaneio.");
        romaneio = query.FieldByName("SEQUENCIAL_ROMANEIO")->AsInteger();
      }
      if (std::find(keys_.begin(), keys_.end(), key) == keys_.end()) keys_.push_back(key);
    }
    form_.Q_Nota_Fiscal->Close();
    form_.Q_Nota_Fiscal->ParamByName("romaneio")->SetAsFloat(static_cast<double>(romaneio));
    form_.Q_Nota_Fiscal->Open();
    form_.Q_Nota_Fiscal->Locate("SEQUENCIAL_NOTA_SAIDA", Variant(keys_.front()));
  }

  // The list form's delivery checks, open as the host keeps them for the
  // observation rule of the layouts.
  for (TQuery* check : {form_.Q_VerificaZivuduru, form_.Q_VerificaDistribuicao}) {
    check->Close();
    check->ParamByName("SEQUENCIAL_ROMANEIO")->SetAsFloat(static_cast<double>(romaneio));
    check->Open();
  }

  // The sales parameters of the company under the cursor, open as the host
  // keeps them: some layouts read them before opening them themselves.
  form_.Q_Parametros->Close();
  form_.Q_Parametros->ParamByName("codigo_empresa")
      ->SetValue(form_.Q_Nota_Fiscal->FieldByName("CODIGO_EMPRESA")->Value());
  form_.Q_Parametros->Open();

  // The invoices under CHAVE 0, and under CHAVE 1 for the Senquiro trade
  // bill: a statement per thousand keys, the most an IN list takes.
  for (size_t i = 0; i < keys_.size(); ++i) posicao_.emplace(keys_[i], i);
  ClearRows();
  std::string list;
  for (size_t from = 0; from < keys_.size(); from += kChavesPorLista) {
    std::string chunk;
    for (size_t k = from; k < std::min(keys_.size(), from + kChavesPorLista); ++k)
      chunk += (chunk.empty() ? "" : ",") + std::to_string(keys_[k]);
    for (const char* chave : {"0", "1"}) {
      query.Close();
      query.SQL().SetText(std::string("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) SELECT ") + chave +
                          ", SEQUENCIAL_NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA IN (" +
                          chunk + ")");
      query.ExecSQL();
    }
    list += (list.empty() ? "" : ",") + chunk;
  }

  // What each invoice was before the call, to tell what the call wrote.
  before_ = ReadStates();
  if (request.inicio > 0) {
    const auto to_number = std::count_if(before_.begin(), before_.end(),
                                         [](const State& b) { return b.situacao != "I"; });
    const double last = request.inicio + static_cast<double>(to_number) - 1;
    if (last > kMaiorNumeroInicial) {
      ClearRows();  // the destructor does not run for a selection never made
      throw Exception("Com o número inicial " + FormatFloat("0", request.inicio) + ", as " +
                      std::to_string(to_number) + " notas a numerar iriam até " +
                      FormatFloat("0", last) + ", além de " + FormatFloat("0", kMaiorNumeroInicial) +
                      ", o maior número que o formulário imprime. Nenhuma nota foi impressa.");
    }
  }

  form_.ListaNotasSelecionadas = list;
  form_.NumeroNotaInicial = request.inicio;
  form_.NumeroNotaAtual = request.inicio;

  form_.AoGravarNota = [this](double sequencial) { written_.insert(static_cast<int64_t>(sequencial)); };
  watched_ = sink != nullptr;
  delivered_.assign(keys_.size(), false);
  sink_ = sink;
  if (watched_) sink = std::make_shared<DeliverySink>(std::move(sink), [this] { MarkDelivered(); });
  for (TRDprint* printer : {form_.RDprint, form_.RDprint1, form_.RDprint2, form_.RDprint3,
                            form_.RDprint4, form_.RDPrintDup}) {
    printer->SetSink(sink);
    printer->OpcoesPreview.Preview = request.preview;
  }
}

PrintSelection::~PrintSelection() {
  // The printers outlive the selection: they keep the request's sink, not
  // the one that reports to this selection.
  for (TRDprint* printer : {form_.RDprint, form_.RDprint1, form_.RDprint2, form_.RDprint3,
                            form_.RDprint4, form_.RDPrintDup})
    printer->SetSink(sink_);
  form_.AoGravarNota = nullptr;
  try {
    ClearRows();
  } catch (...) {
    // The rows are private to the session; a failure here must not hide the print's own.
  }
}

void PrintSelection::ClearRows() {
  TSessionScope scope(data_.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText("DELETE FROM KORVA.CLAUSULA_IN WHERE CHAVE IN (0, 1)");
  query.ExecSQL();
}

std::vector<PrintSelection::State> PrintSelection::ReadStates() const {
  TSessionScope scope(data_.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText(
      "SELECT SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, SITUACAO FROM KORVA_MAT.NOTA_SAIDA "
      "WHERE SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)");
  query.Open();
  std::vector<State> states(keys_.size());
  for (; !query.Eof(); query.Next()) {
    const auto found = posicao_.find(query.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsInteger());
    if (found == posicao_.end()) continue;
    states[found->second] = {Text(query.FieldByName("NOTA_SAIDA")), Text(query.FieldByName("SITUACAO"))};
  }
  return states;
}

std::vector<PrintSelection::Outcome> PrintSelection::Outcomes() const {
  const std::vector<State> states = ReadStates();
  std::vector<Outcome> outcomes(keys_.size());
  for (size_t i = 0; i < keys_.size(); ++i) {
    Outcome& outcome = outcomes[i];
    outcome.key = keys_[i];
    outcome.nota = states[i].nota;
    outcome.situacao = states[i].situacao;
    // Written back by this call's layout: an invoice another session
    // printed meanwhile was a reprint here, whatever its state now.
    outcome.gravada = written_.count(keys_[i]) > 0;
    outcome.impressa = !watched_ || delivered_[i];
  }
  return outcomes;
}

void PrintSelection::FinishOutput() {
  if (!sink_) return;
  try {
    sink_->Finish();
  } catch (...) {
    delivered_.assign(keys_.size(), false);
    throw;
  }
}

// What this call wrote back is known (AoGravarNota): a delivered job marks
// it printed without reading the invoices again.
void PrintSelection::MarkDelivered() {
  for (int64_t key : written_) {
    const auto found = posicao_.find(key);
    if (found != posicao_.end()) delivered_[found->second] = true;
  }
}

std::string PrintSelection::Report(const std::vector<Outcome>& outcomes) {
  std::string text;
  for (const Outcome& o : outcomes) {
    text += "Nota " + std::to_string(o.key) + ": número " +
            (o.nota.empty() ? std::string("(sem número)") : o.nota) + ", situação " + o.situacao +
            ", " +
            (!o.gravada        ? (o.situacao == "I" ? "reimpressão, não gravada" : "não gravada")
             : o.nota.empty()  ? (o.impressa ? "gravada sem número" : "gravada sem número, não impressa")
             : o.impressa      ? "numerada e gravada"
                               : "numerada e gravada, não impressa") +
            "\n";
  }
  return text;
}

int PrintDialogsInterface::ShowMessageDialog(const MessageRequest& request) {
  return outer_->ShowMessageDialog(request);
}

void PrintDialogsInterface::RunModal(TForm& form) { outer_->RunModal(form); }

bool PrintDialogsInterface::ShowPrinterSetup(PrinterSetupRequest& request) {
  request.preview = preview_;
  return true;
}

bool PrintDialogsInterface::ShowPrintPreview(const PrintPreviewRequest& request) {
  out_ << "Pré-visualização: " << request.title << " (" << request.pdf_path << ")\n";
  for (size_t i = 0; i < request.pages.size(); ++i)
    out_ << "--- Página " << (i + 1) << " ---\n" << request.pages[i];
  // A layout that always shows its preview: asked to print, the host takes
  // the preview's print action (when the layout left it on).
  if (preview_ || !request.print_button_enabled) return false;
  out_ << "Impressa pela pré-visualização.\n";
  return true;
}

bool PrintDialogsInterface::ShowPrintDialog(PrintDialogRequest&) { return true; }

}  // namespace hostforms
