// To refresh goldens deliberately, run only the cases to rewrite with the variable set, e.g.
//   QUILLET_UPDATE_GOLDEN=1 build/tests/test_layouts --gtest_filter='Golden/GoldenTest.*/varnhelm_*'
// Only the files of the cases that ran are rewritten; then read `git diff tests/layouts/data`.
//
// The golden pages of every document kind: outgoing invoices, the service
// loose invoice, returns, bank slips, the text-file bills and the sanitary
// certificates. Each case of the
// one table shapes the demo data, selects its documents as the host does,
// runs its layout routine on the host's form, checks how the run ended,
// compares what was printed (the page file, or the bytes sent to the port)
// with data/<golden>, and reads back the rows the run wrote. Every case runs
// on both engines against the same golden (<case>_PostgreSQL on the server).
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "core/library/library_globals.h"
#include "layouts/certificates/style_layouts.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/print/printer_ports.h"
#include "tests/layouts/certificates_fixture.h"
#include "tests/layouts/returns_fixture.h"
#include "tests/layouts/slips_fixture.h"
#include "tests/layouts/zulmaret_rows.h"

namespace {

// What a case runs: a layout routine of one of the host's forms.
struct Outgoing {  // TF_Nota_Faturada on the invoices of CHAVE 0; prints on the page file
  TLayoutRoutine routine;
};
struct TextBill {  // TF_Nota_Faturada on the invoices of CHAVE 0; sends its bytes to port PRN
  TLayoutRoutine routine;
};
struct Service {  // TF_Nota_Avulsa on the invoices of CHAVE 3
  TServiceLayoutRoutine routine;
};
struct Loose {  // TF_Nota_Avulsa on the loose invoices of CHAVE 0
  TServiceLayoutRoutine routine;
};
struct LooseText {  // TF_Nota_Avulsa on the loose invoices of CHAVE 0; sends its bytes to port PRN
  TServiceLayoutRoutine routine;
};
struct Return {  // TF_Devolucao_Nota_Saida on the returns of CHAVE 0
  TReturnLayoutRoutine routine;
};
struct Slips {  // Q_Impressao_Boleto on the titles of CHAVE 2
  TSlipLayout routine;
};
struct Certificate {  // TF_Rel_Nota_Avulsa_Certificado_Inspecao on the loose invoice of the first key
  TCertificateLayoutRoutine routine;
};
using Routine = std::variant<Outgoing, TextBill, Service, Loose, Return, Slips, Certificate, LooseText>;

// How a run ends: normally, silently (EAbort: item limit, hand-over), or with
// an error. `text` is the dialog shown before a silent end, or a part of the
// error's message.
struct Ending {
  enum Kind { kNormal, kSilent, kError } kind = kNormal;
  std::string text;
};
Ending Silent(std::string dialog = "") { return {Ending::kSilent, std::move(dialog)}; }
Ending Error(std::string message) { return {Ending::kError, std::move(message)}; }

// Rows read back after the run: each row's columns joined by "/", the rows
// by ";" (a null is empty); no value: as they were before the run.
struct Stored {
  std::string query;
  std::optional<std::string> value;
};

class GoldenTest;

struct GoldenCase {
  const char* name;                             // the test's name
  const char* golden;                           // data/<golden>.txt (or with its own extension); nullptr: nothing printed
  Routine routine;
  std::vector<int> keys;                        // invoices, returns or titles selected
  int cursor = 0;                               // the document under the form's cursor (0: the first key)
  double start = 0;                             // the start number the host passes (slips: the first slip's)
  Ending ending = {};
  int parameters_company = 0;                   // Q_Parametros left open on this company (0: closed)
  void (*arrange)(GoldenTest&) = nullptr;       // shapes the demo data or queues the user's answers
  std::vector<Stored> stored = {};
  // Where the rows of a statement without ORDER BY print (fiscal
  // classifications, tax lines, Senquiro's return items): each engine gives
  // them in an order of its own, so PostgreSQL leaves them out of the
  // comparison (MatchesGolden).
  std::vector<page_file::Place> unordered = {};
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

using GoldenForms = WithCertificateForm<WithSlipForm<WithServiceForm<ReturnLayoutTest>>>;

class GoldenTest : public GoldenForms,
                   public ::testing::WithParamInterface<std::tuple<GoldenCase, engines::Engine>> {
 public:
  db::Connection& Host() { return *host; }
  using LayoutTest::Ddl;
  using LayoutTest::Run;
  using LayoutTest::SetCounter;
  using LayoutTest::ui;
  hostforms::CertificateRequest& CertificateRequest() { return pedido_certificado; }
  TF_Rel_Nota_Avulsa_Certificado_Inspecao& CertificateForm() { return *certificado; }
  TRDprint& LoosePrinter() { return *impressora; }
  TF_Nota_Avulsa& LooseForm() { return *avulsa; }

 protected:
  engines::Engine DatabaseEngine() const override { return std::get<1>(GetParam()); }

  // The site's ports: the billing types' printers and PRN, a device file of
  // the case; temporary files go to a folder of the case.
  void SetUp() override {
    GoldenForms::SetUp();
    if (IsSkipped()) return;
    dir_ = std::filesystem::temp_directory_path() / ("quillet_golden_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "tmp");
    ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    SetPrinterPorts({{"LPT1", {PrinterPort::Kind::Queue, "matricial"}},
                     {"LPT2", {PrinterPort::Kind::Queue, "matricial2"}},
                     {"PRN", {PrinterPort::Kind::Device, (dir_ / "prn").string()}}});
  }
  void TearDown() override {
    RelogioLocal = nullptr;
    SetPrinterPorts({});
    ::unsetenv("TMPDIR");
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
    GoldenForms::TearDown();
  }

  // Runs the case's routine as its export does; true when it ended silently.
  bool RunRoutine(const GoldenCase& c) {
    if (const auto* r = std::get_if<Return>(&c.routine)) {
      SelectReturns(c.keys, c.cursor);
      return PrintReturns(r->routine);
    }
    if (const auto* s = std::get_if<Service>(&c.routine)) return PrintService(c.keys, s->routine);
    if (const auto* l = std::get_if<Loose>(&c.routine)) return PrintLoose(c.keys, l->routine);
    if (const auto* l = std::get_if<LooseText>(&c.routine)) return PrintLoose(c.keys, l->routine);
    if (const auto* r = std::get_if<Certificate>(&c.routine)) return PrintCertificate(r->routine, c.keys.front());
    if (const auto* s = std::get_if<Slips>(&c.routine)) {
      try {
        PrintSlips(s->routine, c.keys, c.start);
      } catch (const EAbort&) {
        return true;
      }
      return false;
    }
    Select(c.keys, c.cursor);
    if (c.parameters_company != 0) {
      form->Q_Parametros->Close();
      form->Q_Parametros->ParamByName("codigo_empresa")->SetValue(Variant(c.parameters_company));
      form->Q_Parametros->Open();
    }
    const auto* bill = std::get_if<TextBill>(&c.routine);
    return Print(bill ? bill->routine : std::get<Outgoing>(c.routine).routine, c.start);
  }

  static bool SendsToPrn(const GoldenCase& c) {
    return std::holds_alternative<TextBill>(c.routine) || std::holds_alternative<LooseText>(c.routine);
  }

  // What the case printed: the page file, or the bytes sent to PRN.
  std::string Printed(const GoldenCase& c) const {
    if (!SendsToPrn(c)) return PageText();
    std::ifstream in(dir_ / "prn", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string Rows(const std::string& query) {
    std::string text;
    for (const auto& row : Run(query).rows.rows) {
      if (!text.empty()) text += ";";
      for (size_t k = 0; k < row.size(); ++k) text += (k ? "/" : "") + row[k].AsString();
    }
    return text;
  }

  std::filesystem::path dir_;
};

// The selection's keys as an SQL list, and `value` once for each key.
std::string List(const std::vector<int>& keys) {
  std::string list;
  for (int key : keys) list += (list.empty() ? "" : ", ") + std::to_string(key);
  return list;
}
std::string Each(const std::vector<int>& keys, const std::string& value) {
  std::string text;
  for (size_t k = 0; k < keys.size(); ++k) text += (k ? ";" : "") + value;
  return text;
}

Stored InvoiceStates(const std::vector<int>& keys, const std::string& state) {
  return {"select situacao from korva_mat.nota_saida where sequencial_nota_saida in (" + List(keys) +
              ") order by sequencial_nota_saida",
          Each(keys, state)};
}
Stored InvoiceNumber(int key, const std::string& number) {
  return {"select nota_saida from korva_mat.nota_saida where sequencial_nota_saida = " + std::to_string(key),
          number};
}
Stored SeriesOf(const std::vector<int>& keys, const std::string& series) {
  return {"select serie from korva_mat.nota_saida where sequencial_nota_saida in (" + List(keys) +
              ") order by sequencial_nota_saida",
          series};
}
Stored Counter(int company, const std::string& value) {
  return {"select sequencia_nota from korva_mat.nota_saida_sequencia where codigo_empresa = " +
              std::to_string(company),
          value};
}
// The state the Zulmaret loose layouts store with each invoice, in key order.
Stored ZulmaretStates(const std::vector<int>& keys, const std::string& states) {
  return {"select uf from korva_mat.nota_saida where sequencial_nota_saida in (" + List(keys) +
              ") order by sequencial_nota_saida",
          states};
}
Stored LooseTitles(int key, const std::string& numbers) {
  return {"select t.numero_titulo from korva_fin.titulo_receber t, korva_fin.relacionamento_titulo_receber r"
          " where r.sequencial_titulo_receber = t.sequencial_titulo_receber and r.sequencial_nota_saida = " +
              std::to_string(key) + " order by t.numero_titulo",
          numbers};
}
std::string ReturnsIn(const std::vector<int>& keys, const std::string& columns) {
  return "select " + columns + " from korva_ven.devolucao_cliente where id_devolucao_cliente in (" + List(keys) +
         ") order by id_devolucao_cliente";
}
Stored ReturnStates(const std::vector<int>& keys, const std::string& state) {
  return {ReturnsIn(keys, "situacao"), Each(keys, state)};
}
// The entry invoices' numbers stored with the returns, in the returns' key order.
Stored EntryNumbers(const std::vector<int>& keys, const std::string& numbers) {
  return {ReturnsIn(keys, "numero_nota_entrada"), numbers};
}
// Printed ("I") with their entry invoice's number.
Stored WrittenBack(const std::vector<int>& keys) {
  return {"select dc.situacao, dc.numero_nota_entrada - ne.nota_entrada "
          "from korva_ven.devolucao_cliente dc, korva_mat.nota_entrada ne "
          "where ne.sequencial_nota_entrada = dc.sequencial_nota_entrada and dc.id_devolucao_cliente in (" +
              List(keys) + ") order by dc.id_devolucao_cliente",
          Each(keys, "I/0")};
}
// State and number as they were.
Stored Kept(const std::vector<int>& keys) { return {ReturnsIn(keys, "situacao, numero_nota_entrada"), {}}; }
// The documents of the demo batches 9601 to 9603, in their order.
Stored BatchDocuments(const std::string& documents) {
  return {"select documento from korva_ven.conta_corrente_produto "
          "where sequencial_conta_corrente in (9601, 9602, 9603) order by sequencial_conta_corrente",
          documents};
}
Stored BankNumbers(const std::vector<int>& titles, const std::string& numbers) {
  return {"select situacao, numero_titulo_banco from korva_fin.titulo_receber where sequencial_titulo_receber in (" +
              List(titles) + ") order by sequencial_titulo_receber",
          numbers};
}
Stored BillStates(const std::vector<int>& titles, const std::string& states) {
  return {"select situacao_duplicata from korva_fin.titulo_receber where sequencial_titulo_receber in (" +
              List(titles) + ") order by sequencial_titulo_receber",
          states};
}


// A remark of 130 characters after blanks, with a line break: two lines.
void CertificateWithRemark(GoldenTest& t) {
  t.CertificateRequest().observacao =
      "   Produto mantido sob refrigeracao entre 0 e 4 graus.\r\nTransporte em veiculo isotermico lacrado, "
      "sem paradas fora dos postos autorizados.  ";
}
void CertificateWithoutSealTime(GoldenTest& t) {
  t.CertificateRequest().hora_lacre = 0;
  t.CertificateRequest().grau1 = "-18";
  t.CertificateRequest().transporte = "";
}
void CertificateWithTooLongARemark(GoldenTest& t) {
  std::string remark;
  for (int k = 0; remark.size() < 1000; ++k) remark += "Linha " + std::to_string(k) + " da observacao. ";
  t.CertificateRequest().observacao = remark;
}
void CertificateAt4Degrees(GoldenTest& t) {
  t.CertificateRequest().grau1 = "4";
  t.CertificateRequest().vias = 12;
}
void CertificateWithRemarkFromThePreview(GoldenTest& t) {
  t.CertificateRequest().observacao = "Carga conferida na doca 2.";
  t.ui.ExpectPrintPreview(true);
}
void GuideOnTheAlternativeForm(GoldenTest& t) { t.CertificateForm().VarianteFormulario = 1; }
void ThreePagesOf1301(GoldenTest& t) { SetRowsOfInvoice1301(t.Host(), 45); }
// Only the foreign customer's invoice reads the order observation.
void OrderObservationGone(GoldenTest& t) {
  t.Ddl("alter table korva_ven.pedido rename column observacao_nota to obs_antiga");
}
// Invoice 11 printed before as 1501: a reprint shows 001501 and draws nothing.
void Invoice11PrintedAs1501(GoldenTest& t) {
  t.Run("update korva_mat.nota_saida set situacao = 'I', nota_saida = 1501 where sequencial_nota_saida = 11");
}
// Invoice 1072 with 34 product rows and no body text: 17 on the first sheet,
// 16 on the second after the carried total, the last one on a third.
void Invoice1072With34Rows(GoldenTest& t) {
  t.Run("update korva_mat.nota_saida set observacao_corpo = null where sequencial_nota_saida = 1072");
  t.Run("delete from korva_ven.item_saida_produto where sequencial_nota_saida = 1072");
  for (int i = 0; i < 34; ++i)
    t.Run("insert into korva_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
          "sequencial_produto, quantidade, peso, valor_unitario, valor_total, desconto, aliquota_icms, "
          "codigo_situacao_tributaria) values (:item, 1072, :produto, 1, 1, 10, 10, 0, 12, '000')",
          {{"ITEM", Variant(5000 + i)}, {"PRODUTO", Variant(1 + i % 5)}});
}
// The set-up dialog of the one invoice answered with the preview off.
void PrintingNotPreviewing(GoldenTest& t) {
  t.ui.ExpectPrinterSetup(true, [](PrinterSetupRequest& r) { r.preview = false; });
}
// The layout shows a preview: the user prints from it.
void PrintFromThePreview(GoldenTest& t) { t.ui.ExpectPrintPreview(true); }
// The local clock the forms that print the time of printing read.
TDateTime LocalClockAt1015() { return EncodeDateTime(2024, 3, 18, 10, 15, 0, 0); }
void LocalClockAndCounters(GoldenTest& t) {
  RelogioLocal = &LocalClockAt1015;
  t.SetCounter(3, 3200);
  t.SetCounter(1, 1500);
}
// Mervanti prints on the host's own page (72 lines of 170 columns at 20 cpi),
// shown in the preview first; the user prints from it.
void MervantiHostPage(GoldenTest& t) {
  t.LoosePrinter().TamanhoQteLinhas = 72;
  t.LoosePrinter().TamanhoQteColunas = 170;
  t.LoosePrinter().FonteTamanhoPadrao = S20cpp;
  t.ui.ExpectPrintDialog(true);
  t.ui.ExpectPrintPreview(true);
}
// A counter at 999999: the next number would print 000000.
void Company2CounterAt999999(GoldenTest& t) { t.SetCounter(2, 999999); }
// Invoices 11 and 12 numbered 126 and 127; title 101 collected by slip.
void BillsOfInvoice11(GoldenTest& t) {
  t.Run("update korva_mat.nota_saida set nota_saida = 127 where sequencial_nota_saida = 12");
  t.Run("update korva_mat.nota_saida set nota_saida = 126 where sequencial_nota_saida = 11");
  t.Run("update korva_fin.titulo_receber set tipo_cobranca = 'BO' where sequencial_titulo_receber = 101");
}
// Invoice 1501 with `rows` more product rows after its five.
void MoreRowsOf1501(GoldenTest& t, int rows) {
  for (int i = 0; i < rows; ++i)
    t.Run("insert into korva_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, "
          "sequencial_produto, quantidade, peso, valor_unitario, valor_total, desconto, aliquota_icms, "
          "codigo_situacao_tributaria) values (:item, 1501, :produto, 1, 1, 10, 10, 0, 12, '000')",
          {{"ITEM", Variant(150110 + i)}, {"PRODUTO", Variant(6 + i % 5)}});
}
// Company 1 retains the freight's ICMS (a base of 20 %).
void Company1RetainsFreightIcms(GoldenTest& t) {
  t.Run("update korva_ven.parametros set percentual_base = 20, imprime_frete_nota = 1 where codigo_empresa = 1");
}
// As above, a "SOAP" company, and invoice 1501 with ten rows and a promotional discount.
void RetainedFreightSoapTenRowsAndDiscount(GoldenTest& t) {
  Company1RetainsFreightIcms(t);
  t.Run("update korva_fis.empresa set ramo_atividade = 'SOAP' where codigo_empresa = 1");
  MoreRowsOf1501(t, 5);
  t.Run("insert into korva_mat.nota_saida_desconto (sequencial_nota_saida, tipo, percentual, valor) "
        "values (1501, 'PR', 10, 3522.05)");
}
// Company 1 prints the freight on the tax summary; invoice 1501 with 13 rows.
void FreightSummaryAndThirteenRows(GoldenTest& t) {
  t.Run("update korva_ven.parametros set percentual_base = 0, imprime_frete_nota = 1 where codigo_empresa = 1");
  MoreRowsOf1501(t, 8);
}
// Invoice 12 (titles 102 and 103) numbered 127.
void BillsOfInvoice12(GoldenTest& t) {
  t.Run("update korva_mat.nota_saida set nota_saida = 127 where sequencial_nota_saida = 12");
}
// Invoice 12 as above, and invoice 1502 numbered 4410, its order without titles.
void BillsOfInvoice12AndInstallmentsOf1502(GoldenTest& t) {
  BillsOfInvoice12(t);
  t.Run("delete from korva_fin.relacionamento_titulo_receber where sequencial_pedido = 1502");
  t.Run("update korva_mat.nota_saida set nota_saida = 4410 where sequencial_nota_saida = 1502");
}

const char* const kItemLimit = "A nota possui mais itens que o permitido!";

const std::vector<GoldenCase> kCases = {
    // ---- Outgoing invoices.
    // Dravenko and its plants Lemmadi and Parvik.
    {.name = "dravenko_one_page", .golden = "dravenko_one_page", .routine = Outgoing{&impressao_nota_saida_dravenko},
     .keys = {11}},
    {.name = "dravenko_item_limit", .golden = "dravenko_item_limit",
     .routine = Outgoing{&impressao_nota_saida_dravenko}, .keys = {41}, .ending = Silent(kItemLimit)},
    // A company-4 invoice under the cursor: the Lemmadi plant prints the selection.
    {.name = "dravenko_company4_cursor", .golden = "dravenko_company4_cursor",
     .routine = Outgoing{&impressao_nota_saida_dravenko}, .keys = {21, 11}, .cursor = 21, .ending = Silent()},
    // A company-5 invoice under the cursor: Dravenko hands over to Parvik.
    {.name = "dravenko_hands_over_to_parvik", .golden = "parvik_one_page",
     .routine = Outgoing{&impressao_nota_saida_dravenko}, .keys = {31}, .ending = Silent()},
    {.name = "lemmadi_one_page", .golden = "lemmadi_one_page",
     .routine = Outgoing{&impressao_nota_saida_dravenko_lemmadi}, .keys = {22}},
    {.name = "lemmadi_item_limit", .golden = "lemmadi_item_limit",
     .routine = Outgoing{&impressao_nota_saida_dravenko_lemmadi}, .keys = {41}, .ending = Silent(kItemLimit)},
    {.name = "parvik_one_page", .golden = "parvik_one_page", .routine = Outgoing{&impressao_nota_saida_dravenko_parvik},
     .keys = {31}},
    // A reprint prints the stored number and takes none from the counter.
    {.name = "dravenko_reprint", .golden = "dravenko_reprint", .routine = Outgoing{&impressao_nota_saida_dravenko},
     .keys = {11}, .arrange = &Invoice11PrintedAs1501, .stored = {InvoiceStates({11}, "I"), Counter(1, "1500")}},

    // Dravenko_Continuo: one page with freight, two pages of 30 items.
    {.name = "dravenko_continuo_one_page", .golden = "dravenko_continuo_one_page",
     .routine = Outgoing{&impressao_nota_saida_dravenko_continuo}, .keys = {1081}},
    {.name = "dravenko_continuo_two_pages", .golden = "dravenko_continuo_two_pages",
     .routine = Outgoing{&impressao_nota_saida_dravenko_continuo}, .keys = {1082}},
    // A company-4 invoice under the cursor: the Lemmadi layout prints it.
    {.name = "dravenko_continuo_hands_over_to_lemmadi", .golden = "lemmadi_one_page",
     .routine = Outgoing{&impressao_nota_saida_dravenko_continuo}, .keys = {22}, .ending = Silent()},

    // Varnhelm: one page, two pages with a body text, a foreign customer.
    {.name = "varnhelm_one_page", .golden = "varnhelm_one_page", .routine = Outgoing{&impressao_nota_saida_varnhelm},
     .keys = {1071}},
    {.name = "varnhelm_two_pages", .golden = "varnhelm_two_pages", .routine = Outgoing{&impressao_nota_saida_varnhelm},
     .keys = {1072}},
    {.name = "varnhelm_foreign_customer", .golden = "varnhelm_foreign_customer",
     .routine = Outgoing{&impressao_nota_saida_varnhelm}, .keys = {1073}},
    // 34 rows: three sheets, "Folha 01 / 03 - Continua..." to "Folha 03 / 03".
    {.name = "varnhelm_three_sheets", .golden = "varnhelm_three_sheets",
     .routine = Outgoing{&impressao_nota_saida_varnhelm}, .keys = {1072}, .arrange = &Invoice1072With34Rows},
    // A database error on the second invoice: the first one is printed whole
    // (each invoice is a job of its own), the second not at all.
    {.name = "varnhelm_error_on_the_second_invoice", .golden = "varnhelm_one_page",
     .routine = Outgoing{&impressao_nota_saida_varnhelm}, .keys = {1071, 1073}, .ending = Error("OBSERVACAO_NOTA"),
     .arrange = &OrderObservationGone},

    // Zulmaret: discount, group observation, note, freight ICMS note, first
    // title; 45 rows breaking after 20 and 19 rows with asterisks and
    // "DE TRANSPORTE"; ZulmaretNovo's IPI columns and a person at a rural
    // property with its own tax id.
    {.name = "zulmaret_one_page", .golden = "zulmaret_one_page", .routine = Outgoing{&impressao_nota_saida_zulmaret},
     .keys = {1300}},
    {.name = "zulmaret_three_pages", .golden = "zulmaret_three_pages",
     .routine = Outgoing{&impressao_nota_saida_zulmaret}, .keys = {1301}, .arrange = &ThreePagesOf1301},
    {.name = "zulmaret_novo_two_invoices", .golden = "zulmaret_novo_two_invoices",
     .routine = Outgoing{&ImpressaoNotaSaidaZulmaretNovo}, .keys = {1300, 1302}},

    // Corvanel, Ostwen (one page, three pages with carry lines) and Heskamor,
    // whose refused invoice is neither numbered nor written back.
    {.name = "corvanel_one_page", .golden = "corvanel_one_page", .routine = Outgoing{&impressao_nota_saida_corvanel},
     .keys = {1101}, .stored = {InvoiceStates({1101}, "I"), Counter(1, "1501")}},
    {.name = "corvanel_carry", .golden = "corvanel_carry", .routine = Outgoing{&impressao_nota_saida_corvanel},
     .keys = {1102}, .stored = {InvoiceStates({1102}, "I"), Counter(1, "1501")}, .unordered = {{3, 73, 3, 3}}},
    {.name = "ostwen_one_page", .golden = "ostwen_one_page", .routine = Outgoing{&impressao_nota_saida_dravenko_ostwen},
     .keys = {1101}, .stored = {InvoiceStates({1101}, "I"), Counter(1, "1501")}},
    {.name = "ostwen_carry", .golden = "ostwen_carry", .routine = Outgoing{&impressao_nota_saida_dravenko_ostwen},
     .keys = {1102}, .stored = {InvoiceStates({1102}, "I"), Counter(1, "1501")}, .unordered = {{3, 70, 3, 3}}},
    {.name = "heskamor_one_page", .golden = "heskamor_one_page", .routine = Outgoing{&ImpressaoNotaSaidaHeskamor},
     .keys = {1101}, .stored = {InvoiceStates({1101}, "I"), Counter(1, "1501")}},
    {.name = "heskamor_item_limit", .golden = "heskamor_item_limit", .routine = Outgoing{&ImpressaoNotaSaidaHeskamor},
     .keys = {1102}, .ending = Silent(kItemLimit), .stored = {InvoiceStates({1102}, "G"), Counter(1, "1500")}},

    // Lornavik and LornavikNorte, with Q_Parametros open as the host keeps it.
    {.name = "lornavik_one_page", .golden = "lornavik_one_page", .routine = Outgoing{&impressao_nota_saida_lornavik},
     .keys = {1201}, .parameters_company = 1},
    {.name = "lornaviknorte_one_page", .golden = "lornaviknorte_one_page",
     .routine = Outgoing{&impressao_nota_saida_lornaviknorte}, .keys = {1203}, .parameters_company = 1},

    // Ostravel, Quentra and Wolbeck: a customer of Goias with five titles
    // (four printed), a body text of three lines and a long observation; a
    // foreign customer; the 21st item line refused with nothing printed.
    {.name = "ostravel_one_page", .golden = "ostravel_one_page", .routine = Outgoing{&impressao_nota_saida_ostravel},
     .keys = {1501}, .stored = {InvoiceStates({1501}, "I"), Counter(1, "1501")}},
    {.name = "ostravel_foreign_customer", .golden = "ostravel_foreign_customer",
     .routine = Outgoing{&impressao_nota_saida_ostravel}, .keys = {1502},
     .stored = {InvoiceStates({1502}, "I"), Counter(1, "1501")}},
    {.name = "ostravel_item_limit", .golden = nullptr, .routine = Outgoing{&impressao_nota_saida_ostravel},
     .keys = {1503}, .ending = Silent(kItemLimit), .stored = {InvoiceStates({1503}, "G"), Counter(1, "1500")}},
    {.name = "quentra_one_page", .golden = "quentra_one_page", .routine = Outgoing{&ImpressaoNotaSaidaQuentra},
     .keys = {1501}, .stored = {InvoiceStates({1501}, "I"), Counter(1, "1501")}},
    {.name = "wolbeck_one_page", .golden = "wolbeck_one_page", .routine = Outgoing{&impressao_nota_saida_wolbeck},
     .keys = {1501}, .stored = {InvoiceStates({1501}, "I"), Counter(1, "1501")}},

    // Ambrelios: one job, a page per invoice, each numbered from the counter
    // (a body text and long observation, five titles; a foreign customer).
    {.name = "ambrelios_two_invoices", .golden = "ambrelios_two_invoices",
     .routine = Outgoing{&impressao_nota_saida_ambrelios}, .keys = {1501, 1502}, .parameters_company = 1,
     .stored = {InvoiceStates({1501, 1502}, "I"), Counter(1, "1502")}},

    // Calvadin: its own header query, one job, the running start number
    // stored with each invoice (five bills on three lines; one bill).
    {.name = "calvadin_two_invoices", .golden = "calvadin_two_invoices",
     .routine = Outgoing{&impressao_nota_saida_calvadin}, .keys = {1501, 1502}, .start = 700,
     .stored = {InvoiceStates({1501, 1502}, "I")}},

    // Senquiro: numbered from the counter before the page, a product with its
    // observation, bills in reais and in dollars.
    {.name = "senquiro_two_invoices", .golden = "senquiro_two_invoices",
     .routine = Outgoing{&impressao_nota_saida_senquiro}, .keys = {1501, 1502},
     .stored = {InvoiceStates({1501, 1502}, "I"), Counter(1, "1502")}},

    // Mervanti: the wide form at 20 cpi, numbered from the counter.
    {.name = "mervanti_two_invoices", .golden = "mervanti_two_invoices",
     .routine = Outgoing{&impressao_nota_saida_mervanti}, .keys = {1501, 1502}, .parameters_company = 1,
     .stored = {InvoiceStates({1501, 1502}, "I"), Counter(1, "1502")}},

    // The ICMS block by the base percentage: the transport service retained
    // (1501 within the state, 1502 to another state with the base and the
    // retained ICMS), a "SOAP" company's closing lines, ten rows with the
    // discount block; the summary with the freight taken off and 13 rows.
    {.name = "mervanti_retained_freight", .golden = "mervanti_retained_freight",
     .routine = Outgoing{&impressao_nota_saida_mervanti}, .keys = {1501, 1502}, .parameters_company = 1,
     .arrange = &RetainedFreightSoapTenRowsAndDiscount, .stored = {InvoiceStates({1501, 1502}, "I")}},
    {.name = "ambrelios_retained_freight", .golden = "ambrelios_retained_freight",
     .routine = Outgoing{&impressao_nota_saida_ambrelios}, .keys = {1501, 1502}, .parameters_company = 1,
     .arrange = &Company1RetainsFreightIcms, .stored = {InvoiceStates({1501, 1502}, "I")}},
    {.name = "ambrelios_freight_summary", .golden = "ambrelios_freight_summary",
     .routine = Outgoing{&impressao_nota_saida_ambrelios}, .keys = {1501}, .parameters_company = 1,
     .arrange = &FreightSummaryAndThirteenRows, .stored = {InvoiceStates({1501}, "I")}},

    // Pellurin on 1701 (domestic), 1702 (export), 1703 (22 items and six body
    // lines) and 1704 (company 6: handed over to Pellurin_Quimica); every
    // invoice written back.
    {.name = "pellurin_domestic", .golden = "pellurin_domestic", .routine = Outgoing{&impressao_nota_saida_pellurin},
     .keys = {1701}, .stored = {InvoiceStates({1701}, "I")}},
    {.name = "pellurin_export", .golden = "pellurin_export", .routine = Outgoing{&impressao_nota_saida_pellurin},
     .keys = {1702}, .stored = {InvoiceStates({1702}, "I")}},
    {.name = "pellurin_three_sheets", .golden = "pellurin_three_sheets",
     .routine = Outgoing{&impressao_nota_saida_pellurin}, .keys = {1703}, .stored = {InvoiceStates({1703}, "I")},
     .unordered = {{3, 23, 7, 1}, {3, 57, 2, 2}}},
    {.name = "pellurincp_domestic", .golden = "pellurincp_domestic",
     .routine = Outgoing{&impressao_nota_saida_pellurincp}, .keys = {1701}, .stored = {InvoiceStates({1701}, "I")}},
    {.name = "pellurin_quimica", .golden = "pellurin_quimica", .routine = Outgoing{&impressao_nota_saida_pellurin},
     .keys = {1704}, .ending = Silent(), .stored = {InvoiceStates({1704}, "I")}},

    // Brisolet and Torvastel on 1601 (first loading order, a seal, a body
    // text) and 1602 (22 items): forms with carry lines and sheet lines, the
    // stored number kept, the counter untouched.
    {.name = "brisolet_one_form", .golden = "brisolet_one_form", .routine = Outgoing{&impressao_nota_saida_brisolet},
     .keys = {1601}, .arrange = &PrintingNotPreviewing,
     .stored = {InvoiceStates({1601}, "I"), InvoiceNumber(1601, "7001"), Counter(1, "1500")}},
    {.name = "brisolet_three_forms", .golden = "brisolet_three_forms",
     .routine = Outgoing{&impressao_nota_saida_brisolet}, .keys = {1602}, .arrange = &PrintingNotPreviewing,
     .stored = {InvoiceStates({1602}, "I"), InvoiceNumber(1602, "7002"), Counter(1, "1500")},
     .unordered = {{3, 62, 2, 2}}},
    {.name = "torvastel_one_form", .golden = "torvastel_one_form",
     .routine = Outgoing{&impressao_nota_saida_torvastel}, .keys = {1601}, .arrange = &PrintingNotPreviewing,
     .stored = {InvoiceStates({1601}, "I"), InvoiceNumber(1601, "7001"), Counter(1, "1500")}},
    {.name = "torvastel_two_forms", .golden = "torvastel_two_forms",
     .routine = Outgoing{&impressao_nota_saida_torvastel}, .keys = {1602}, .arrange = &PrintingNotPreviewing,
     .stored = {InvoiceStates({1602}, "I"), InvoiceNumber(1602, "7002"), Counter(1, "1500")},
     .unordered = {{2, 78, 2, 3}}},

    // ---- The service loose invoice Fennoris, on TF_Nota_Avulsa.
    {.name = "fennoris_one_page", .golden = "fennoris_one_page",
     .routine = Service{&impressao_nota_saida_avulsa_servico_Fennoris}, .keys = {1251}},

    // ---- Loose invoices, on TF_Nota_Avulsa.
    // Lemmadi: five titles (the fifth on the right of line 19), a description
    // on three lines, the ICMS-group remarks, the CIF freight line, the
    // remark box, the summary and the foot section; written back, the
    // titles renumbered, the counter (7900) raised to the number.
    {.name = "loose_lemmadi", .golden = "loose_lemmadi",
     .routine = Loose{&impressao_nota_avulsa_dravenko_lemmadi}, .keys = {8301},
     .arrange = [](GoldenTest& t) { t.SetCounter(4, 7900); },
     .stored = {InvoiceStates({8301}, "I"), Counter(4, "7901"), LooseTitles(8301, "7901-1;7901-2;7901-3;7901-4;7901-5")}},
    // Parvik: four titles of five, paid freight in the totals; two invoices
    // (one printed before, company 4) on two pages; only the new one written.
    {.name = "loose_parvik_two_invoices", .golden = "loose_parvik_two_invoices",
     .routine = Loose{&impressao_nota_avulsa_dravenko_parvik}, .keys = {8302, 8304},
     .arrange = [](GoldenTest& t) { t.SetCounter(5, 100); },
     .stored = {InvoiceStates({8302}, "I"), InvoiceStates({8304}, "I"), Counter(5, "101"), Counter(4, "8000")}},
    // Heskamor: a person as customer, titles running on along line 18, the
    // descriptions whole; invoices below the counter leave it alone.
    {.name = "loose_heskamor", .golden = "loose_heskamor",
     .routine = Loose{&ImpressaoNotaAvulsaHeskamor}, .keys = {8303, 8306},
     .stored = {InvoiceStates({8303, 8306}, "I"), Counter(2, "300")}},
    // Twenty items and the freight line: the item area's 21st line stops the
    // run before the invoice is placed; the invoice before it is printed and
    // written back, the refused one is not.
    {.name = "loose_lemmadi_item_limit", .golden = "loose_lemmadi_item_limit",
     .routine = Loose{&impressao_nota_avulsa_dravenko_lemmadi}, .keys = {8301, 8305},
     .ending = Silent("A nota possui mais itens que o permitido!"),
     .arrange = [](GoldenTest& t) { t.SetCounter(4, 7900); },
     .stored = {InvoiceStates({8301}, "I"), InvoiceStates({8305}, "G"), Counter(4, "7901")}},
    // Yaverin (always previewed first; written back once printed from the
    // preview): twelve products and four services over two pages with the
    // carry lines, the voiding asterisks and the IRRF lines, four titles of
    // five, the ISS block; then an invoice of products only.
    {.name = "loose_yaverin_two_invoices", .golden = "loose_yaverin_two_invoices",
     .routine = Loose{&impressao_nota_avulsa_yaverin}, .keys = {8601, 8602}, .arrange = &PrintFromThePreview,
     .stored = {InvoiceStates({8601, 8602}, "I"), Counter(3, "3102"),
                LooseTitles(8601, "3101-1;3101-2;3101-3;3101-4;3101-5")}},
    // Oskelund's text file: two invoices, each from its own first page, to
    // PRN. 8604: fourteen items (the thirteenth line starts a second page
    // under the carried total), a discount, due dates (two titles of one
    // date and value in one line, one without due date), a remark of 200
    // characters in three lines; 8605 (printed before, a person): a page.
    // Both marked printed once the port took the job.
    {.name = "loose_oskelund_two_invoices", .golden = "loose_oskelund_two_invoices.bin",
     .routine = LooseText{&impressao_nota_avulsa_oskelund}, .keys = {8604, 8605},
     .stored = {InvoiceStates({8604, 8605}, "I"), InvoiceNumber(8604, "1480"), Counter(1, "1500")}},
    // Shown in the preview and closed without printing: nothing written.
    {.name = "loose_yaverin_preview_only", .golden = nullptr,
     .routine = Loose{&impressao_nota_avulsa_yaverin}, .keys = {8601},
     .stored = {InvoiceStates({8601}, "G"), Counter(3, "3102"), LooseTitles(8601, "0-1;0-2;0-3;0-4;0-5")}},
    // Lornavik: the unnumbered invoice takes the counter's next number (1501)
    // under its lock: fifteen items and a description of three lines carry
    // over to a second page (14 lines, the struck-out boxes, "DE TRANSPORTE"
    // on 19); written back with its number, its titles renumbered and the
    // counter raised. The one printed before shows 001490 and is not written.
    {.name = "loose_lornavik", .golden = "loose_lornavik",
     .routine = Loose{&impressao_nota_avulsa_lornavik}, .keys = {8651, 8652},
     .arrange = [](GoldenTest& t) { t.SetCounter(4, 1500); },
     .stored = {InvoiceStates({8651, 8652}, "I"), InvoiceNumber(8651, "1501"), InvoiceNumber(8652, "1490"),
                Counter(4, "1501"), LooseTitles(8651, "1501-1;1501-2")}},
    // LornavikNorte: twelve items on pages of eleven, every text at 12 cpi.
    {.name = "loose_lornaviknorte", .golden = "loose_lornaviknorte",
     .routine = Loose{&impressao_nota_avulsa_lornaviknorte}, .keys = {8653},
     .arrange = [](GoldenTest& t) { t.SetCounter(2, 300); },
     .stored = {InvoiceStates({8653}, "I"), InvoiceNumber(8653, "301"), Counter(2, "301"),
                LooseTitles(8653, "301-1")}},
    // Pimbrosk: the rural property's description as the street, the
    // customer's district; fifteen items, the 14th on the observations' first line.
    {.name = "loose_pimbrosk", .golden = "loose_pimbrosk",
     .routine = Loose{&impressao_nota_avulsa_pimbrosk}, .keys = {8654},
     .arrange = [](GoldenTest& t) { t.SetCounter(5, 120); },
     .stored = {InvoiceStates({8654}, "I"), InvoiceNumber(8654, "121"), Counter(5, "121"),
                LooseTitles(8654, "121-1")}},
    // Varnhelm: twenty items over two forms (carry lines, struck-out boxes
    // and the stub on the first), the body remarks cut at their line break
    // after the items, the summary with its heading, the additional remarks
    // in pieces of 79; then six rows of five description lines over two
    // forms, budgeted one. Both written back, the title renumbered, the
    // counter (1500) left above their numbers.
    {.name = "loose_varnhelm", .golden = "loose_varnhelm",
     .routine = Loose{&impressao_nota_avulsa_varnhelm}, .keys = {8901, 8902},
     .stored = {InvoiceStates({8901, 8902}, "I"), Counter(1, "1500"), LooseTitles(8901, "1401-1")}},
    // Calvadin: twenty items by product code over two forms (14 lines, the
    // blank line and "A TRANSPORTAR" on 36, the struck-out boxes and the
    // number at the foot; the header again, "DE TRANSPORTE" on 20), a
    // description of three lines, the ICMS-group remark in two pieces after
    // a blank line, eight titles by due date and a mark for the ninth. The
    // invoice abroad (printed before) prints no document and is not written;
    // the invoice of the order flow is not printed.
    {.name = "loose_calvadin", .golden = "loose_calvadin",
     .routine = Loose{&impressao_nota_avulsa_calvadin}, .keys = {9351, 9352, 9353},
     .arrange = [](GoldenTest& t) { t.Run("update korva_mat.nota_saida set origem = 'P' where sequencial_nota_saida = 9353"); },
     .stored = {InvoiceStates({9351, 9352}, "I"), InvoiceStates({9353}, "G"), SeriesOf({9351, 9352}, "1;1"), Counter(1, "1500")}},
    // Counting its forms: the unnumbered invoice takes the counter's next
    // number under its lock, stored with series "U"; the reprint keeps its own.
    {.name = "loose_calvadin_form_count", .golden = "loose_calvadin_form_count",
     .routine = Loose{&impressao_nota_avulsa_calvadin}, .keys = {9354, 9352},
     .arrange = [](GoldenTest& t) { t.Run("update korva.config_korva set controla_formulario = 1"); },
     .stored = {InvoiceNumber(9354, "1501"), SeriesOf({9352, 9354}, "1;U"), InvoiceStates({9354}, "I"),
                Counter(1, "1501"), InvoiceNumber(9352, "1352")}},
    // Not counting its forms, an invoice without a number is refused; the
    // run then holds no page, so no blank form goes out.
    {.name = "loose_calvadin_without_number", .golden = nullptr,
     .routine = Loose{&impressao_nota_avulsa_calvadin}, .keys = {9354},
     .arrange = [](GoldenTest& t) { t.ui.ExpectDialog("não tem número", mrOk); },
     .stored = {InvoiceStates({9354}, "G"), Counter(1, "1500")}},
    // Glendivar (always previewed first; written back once printed from the
    // preview): eight products of fourteen lines over two forms and their
    // discounts, seven titles (six and a mark), the remarks from line 70; the
    // services-only invoice with its discount after a blank line, the ISS and
    // a number of seven digits; the reprint whose services (fourteen lines)
    // go on to a second form. The titles renumbered, the counter untouched.
    {.name = "loose_glendivar", .golden = "loose_glendivar",
     .routine = Loose{&impressao_nota_avulsa_glendivar}, .keys = {9361, 9362, 9363}, .arrange = &PrintFromThePreview,
     .stored = {InvoiceStates({9361, 9362}, "I"), InvoiceNumber(9362, "1234567"), Counter(1, "1500"),
                LooseTitles(9361, "1361-1;1361-2;1361-3;1361-4;1361-5;1361-6;1361-7")}},
    // Shown in the preview and closed without printing: nothing written.
    {.name = "loose_glendivar_preview_only", .golden = nullptr,
     .routine = Loose{&impressao_nota_avulsa_glendivar}, .keys = {9361},
     .stored = {InvoiceStates({9361}, "G"), LooseTitles(9361, "0-1;0-2;0-3;0-4;0-5;0-6;0-7")}},
    // A tax remark that cannot be read stops the print: nothing shown, nothing written.
    {.name = "loose_glendivar_tax_remark_fails", .golden = nullptr,
     .routine = Loose{&impressao_nota_avulsa_glendivar}, .keys = {9361}, .ending = Error("ORA-00904"),
     .arrange = [](GoldenTest& t) { t.Ddl("alter table korva_mat.observacao_imposto rename column observacao to obs_antiga"); },
     .stored = {InvoiceStates({9361}, "G")}},
    // Dravenko: an amount in words of two lines, the titles from its second
    // line (five of six, the sixth counted in a mark), a description on four
    // lines, three of five summary rows with their mark, the additional
    // remarks under them; written back, the counter (300) raised.
    {.name = "loose_dravenko", .golden = "loose_dravenko",
     .routine = Loose{&impressao_nota_avulsa_dravenko}, .keys = {8701},
     .stored = {InvoiceStates({8701}, "I"), Counter(2, "1601"),
                LooseTitles(8701, "1601-1;1601-2;1601-3;1601-4;1601-5;1601-6")}},
    // 27 lines of item area: refused after the invoice before it was
    // printed and written back.
    {.name = "loose_dravenko_item_limit", .golden = "loose_dravenko",
     .routine = Loose{&impressao_nota_avulsa_dravenko}, .keys = {8701, 8702},
     .ending = Silent("A nota possui mais itens que o permitido!"),
     .stored = {InvoiceStates({8701}, "I"), InvoiceStates({8702}, "G"), Counter(2, "1601")}},
    // A company-4 invoice goes to the Lemmadi form, the company-2 one stays;
    // both written back.
    {.name = "loose_dravenko_hands_over_company_4", .golden = "loose_dravenko_hands_over_company_4",
     .routine = Loose{&impressao_nota_avulsa_dravenko}, .keys = {8301, 8701},
     .arrange = [](GoldenTest& t) { t.SetCounter(4, 7900); },
     .stored = {InvoiceStates({8301, 8701}, "I"), Counter(4, "7901"), Counter(2, "1601")}},
    // Only company 4: the Lemmadi form prints it all, then the silent end.
    {.name = "loose_dravenko_all_handed_over", .golden = "loose_lemmadi",
     .routine = Loose{&impressao_nota_avulsa_dravenko}, .keys = {8301}, .ending = Silent(),
     .arrange = [](GoldenTest& t) { t.SetCounter(4, 7900); },
     .stored = {InvoiceStates({8301}, "I"), Counter(4, "7901")}},
    // The continuous forms: the short invoice on one form, the long one on
    // two ("A TRANSPORTAR" at the foot of the first, its boxes struck out,
    // the header and "DE TRANSPORTE" on the second, the closing blocks on
    // the last); both written back with the tagged block.
    {.name = "loose_dravenko_continuo", .golden = "loose_dravenko_continuo",
     .routine = Loose{&impressao_nota_avulsa_dravenko_continuo}, .keys = {8701, 8702},
     .stored = {InvoiceStates({8701, 8702}, "I"), Counter(2, "1602"),
                LooseTitles(8702, "1602-1;1602-2;1602-3;1602-4;1602-5")}},
    {.name = "loose_dravenko_corvanel", .golden = "loose_dravenko_corvanel",
     .routine = Loose{&impressao_nota_avulsa_dravenko_corvanel}, .keys = {8701, 8702},
     .stored = {InvoiceStates({8701, 8702}, "I"), Counter(2, "1602")}},
    {.name = "loose_dravenko_ostwen", .golden = "loose_dravenko_ostwen",
     .routine = Loose{&impressao_nota_avulsa_dravenko_ostwen}, .keys = {8701, 8702},
     .stored = {InvoiceStates({8701, 8702}, "I"), Counter(2, "1602")}},
    // Brisolet, the preview switched off in the set-up dialog: eleven
    // products and six services over two pages (carry lines in both areas,
    // the struck-out boxes, the header again with the time), one withholding
    // line a service whatever its passes, seven titles three a line, the
    // reduced base from line 59; a public body's invoice with its ICMS not
    // paid and the additional remarks; a reprint. The new ones written back.
    {.name = "loose_brisolet", .golden = "loose_brisolet",
     .routine = Loose{&impressao_nota_avulsa_brisolet}, .keys = {9251, 9252, 9253}, .arrange = &PrintingNotPreviewing,
     .stored = {InvoiceStates({9251, 9252, 9253}, "I"), Counter(1, "2502"),
                LooseTitles(9251, "2501-1;2501-2;2501-3;2501-4;2501-5;2501-6;2501-7")}},
    // Left in the preview, whose print button is off: nothing written.
    {.name = "loose_brisolet_preview_only", .golden = nullptr,
     .routine = Loose{&impressao_nota_avulsa_brisolet}, .keys = {9251},
     .stored = {InvoiceStates({9251}, "G"), Counter(1, "1500"), LooseTitles(9251, "0-1;0-2;0-3;0-4;0-5;0-6;0-7")}},
    // Torvastel, printed from its preview: the same invoice on the wide form
    // (remarks under the last product, the stub's trade name and plate), and
    // one product with thirteen services: the product first, the services
    // over three pages. Both written back once printed from the preview.
    {.name = "loose_torvastel", .golden = "loose_torvastel",
     .routine = Loose{&impressao_nota_avulsa_torvastel}, .keys = {9251, 9254}, .arrange = &PrintFromThePreview,
     .stored = {InvoiceStates({9251, 9254}, "I"), Counter(1, "2503"),
                LooseTitles(9251, "2501-1;2501-2;2501-3;2501-4;2501-5;2501-6;2501-7")}},
    // The Ostravel family: four titles of five across the form (the fifth
    // in a mark), a description of 200 characters on four lines of 45, the
    // ICMS-group remark, six of seven summary rows beside the additional
    // remarks (six lines of 70 of 450 characters); written back, the titles
    // renumbered, the counter (1500) raised to the number.
    {.name = "loose_ostravel", .golden = "loose_ostravel", .routine = Loose{&impressao_nota_avulsa_ostravel},
     .keys = {9201},
     .stored = {InvoiceStates({9201}, "I"), Counter(1, "2201"),
                LooseTitles(9201, "2201-1;2201-2;2201-3;2201-4;2201-5")}},
    // 22 lines of item area: refused after the invoice before it was printed
    // and written back.
    {.name = "loose_ostravel_item_limit", .golden = "loose_ostravel", .routine = Loose{&impressao_nota_avulsa_ostravel},
     .keys = {9201, 9202}, .ending = Silent("A nota possui mais itens que o permitido!"),
     .stored = {InvoiceStates({9201}, "I"), InvoiceStates({9202}, "G"), Counter(1, "2201")}},
    // The company-3 invoice goes to the Yaverin form (previewed, printed from
    // the preview), the company-1 one stays; both written back.
    {.name = "loose_ostravel_hands_over_company_3", .golden = "loose_ostravel_hands_over_company_3",
     .routine = Loose{&impressao_nota_avulsa_ostravel}, .keys = {8601, 9201}, .arrange = &PrintFromThePreview,
     .stored = {InvoiceStates({8601, 9201}, "I"), Counter(3, "3102"), Counter(1, "2201")}},
    {.name = "loose_quentra", .golden = "loose_quentra", .routine = Loose{&ImpressaoNotaAvulsaQuentra},
     .keys = {9201}, .stored = {InvoiceStates({9201}, "I"), Counter(1, "2201")}},
    // Wolbeck: no summary, no classifications; the invoice printed before (a
    // customer abroad, no carrier, no ICMS: base 0,00) again, not written.
    {.name = "loose_wolbeck", .golden = "loose_wolbeck", .routine = Loose{&impressao_nota_avulsa_wolbeck},
     .keys = {9201, 9203},
     .stored = {InvoiceStates({9201, 9203}, "I"), Counter(1, "2201"), LooseTitles(9203, "0-1")}},
    // Pellurin: eight rows (a text line of unit '0', a service as text line,
    // products of two and three lines) over two forms, the last description
    // going on under the carried total of the product lines; then a short
    // invoice with its ICMS-group remark.
    {.name = "loose_pellurin", .golden = "loose_pellurin", .routine = Loose{&impressao_nota_avulsa_pellurin},
     .keys = {9210, 9211},
     .stored = {InvoiceStates({9210, 9211}, "I"), Counter(1, "2211"), LooseTitles(9210, "2210-1")}},
    // The company-6 invoice goes to the Pellurin_Quimica form (seven items of
    // two lines on two forms, two due dates on line 56), the company-1 one stays.
    {.name = "loose_pellurin_hands_over_company_6", .golden = "loose_pellurin_hands_over_company_6",
     .routine = Loose{&impressao_nota_avulsa_pellurin}, .keys = {9211, 9220},
     .stored = {InvoiceStates({9211, 9220}, "I"), Counter(6, "6220"), Counter(1, "2211"),
                LooseTitles(9220, "6220-1;6220-2")}},
    // PellurinCP: six items of two lines over two forms.
    {.name = "loose_pellurincp", .golden = "loose_pellurincp", .routine = Loose{&impressao_nota_avulsa_pellurincp},
     .keys = {9230}, .stored = {InvoiceStates({9230}, "I"), Counter(1, "2230")}},

    // Senquiro's export: company 3's invoice goes to the Ilvarre form (five
    // products of two lines over two forms, the services' area, the ISS,
    // four titles of five, the IRRF withheld; its number 3201 on the second
    // form and at the first one's foot), then Senquiro prints company 1's
    // (seven items of two lines over two forms, the number 1501 on the
    // second, the packaging notice for the product under lot control) and
    // company 2's printed before (its number kept, its additional remarks).
    // Written back with their numbers, titles, counters and the customer's state.
    {.name = "loose_senquiro_ilvarre", .golden = "loose_senquiro_ilvarre",
     .routine = Loose{&impressao_nota_avulsa_senquiro}, .keys = {9321, 9323, 9324}, .arrange = &LocalClockAndCounters,
     .stored = {InvoiceStates({9321, 9323, 9324}, "I"), InvoiceNumber(9321, "3201"), InvoiceNumber(9323, "1501"),
                InvoiceNumber(9324, "288"), Counter(3, "3201"), Counter(1, "1501"),
                LooseTitles(9321, "3201-1;3201-2;3201-3;3201-4;3201-5"), LooseTitles(9323, "1501-1;1501-2"),
                {"select uf from korva_mat.nota_saida where sequencial_nota_saida in (9321, 9323) "
                 "order by sequencial_nota_saida", "GO;"}}},
    // Company 7 alone: the Brandavo form prints it all (eleven items of two
    // lines over two forms, the product's remark at 17 cpi, the tax box of
    // type 11, the additional remarks at 12 cpi; no number printed), then
    // the silent end.
    {.name = "loose_brandavo", .golden = "loose_brandavo",
     .routine = Loose{&impressao_nota_avulsa_senquiro}, .keys = {9322}, .ending = Silent(),
     .arrange = &LocalClockAndCounters,
     .stored = {InvoiceStates({9322}, "I"), InvoiceNumber(9322, "701"), Counter(7, "701"), LooseTitles(9322, "701-1")}},
    // Mervanti: company 4's invoice with the type mark, eight items of two
    // lines over two forms (the number at each foot); company 1's with the
    // freight-service box. Written back once printed from the preview.
    {.name = "loose_mervanti", .golden = "loose_mervanti",
     .routine = Loose{&impressao_nota_avulsa_mervanti}, .keys = {9325, 9326}, .arrange = &MervantiHostPage,
     .stored = {InvoiceStates({9325, 9326}, "I"), InvoiceNumber(9325, "8001"), InvoiceNumber(9326, "1501"),
                Counter(4, "8001"), Counter(1, "1501"), LooseTitles(9325, "8001-1")}},
    // FennorisTrelluvon: the amount in words, seven of eight titles (the
    // seventh on the first item line), 35 item-area lines over two forms
    // (the carried total includes the item whose description goes on over
    // the break), the CIF freight line, the producer line; written back with
    // the number it carries. The one printed before (a foreign company:
    // "00.000.000/0000-00" and "ISENTO", FOB freight on line 61) is not.
    {.name = "loose_fennoris_trelluvon", .golden = "loose_fennoris_trelluvon",
     .routine = Loose{&ImpressaoNotaAvulsaFennorisTrelluvon}, .keys = {8661, 8662},
     .stored = {InvoiceStates({8661, 8662}, "I"), Counter(1, "1500"),
                LooseTitles(8661, "1411-1;1411-2;1411-3;1411-4;1411-5;1411-6;1411-7;1411-8")}},
    // Zulmaret: the unnumbered invoice takes 1501 under the counter's lock
    // and is written back before its page (its state stored too): fifteen
    // items, 14 on the first page, "A TRANSPORTAR" on 34, the struck-out
    // foot, "DE TRANSPORTE" on 18. The one printed before keeps 1495.
    {.name = "loose_zulmaret", .golden = "loose_zulmaret",
     .routine = Loose{&impressao_nota_avulsa_zulmaret}, .keys = {8663, 8664},
     .arrange = [](GoldenTest& t) { t.SetCounter(1, 1500); },
     .stored = {InvoiceStates({8663, 8664}, "I"), InvoiceNumber(8663, "1501"), InvoiceNumber(8664, "1495"),
                Counter(1, "1501"), LooseTitles(8663, "1501-1"), ZulmaretStates({8663}, "GO"), ZulmaretStates({8664}, "")}},
    // ZulmaretNovo on the form's rural property: printed in place of the
    // address of its owner's invoice only (the other customer's invoice keeps
    // its own); "." for its missing district, its producer registration. The
    // counter's next number 1000000 is skipped: 1000001, printed 000001. An
    // observation of two lines and a description of three.
    {.name = "loose_zulmaret_novo_rural_property", .golden = "loose_zulmaret_novo_rural_property",
     .routine = Loose{&ImpressaoNotaAvulsaZulmaretNovo}, .keys = {8664, 8665},
     .arrange = [](GoldenTest& t) {
       t.SetCounter(1, 999999);
       t.LooseForm().IdPropriedadeRural = 8665;
     },
     .stored = {InvoiceNumber(8665, "1000001"), Counter(1, "1000001"), LooseTitles(8665, "1000001-1;1000001-2"),
                ZulmaretStates({8664}, ""), ZulmaretStates({8665}, "GO")}},
    // A foreign customer (state EX): postal code, state, registration, phone
    // and tax id empty; its own state EX stored.
    {.name = "loose_zulmaret_foreign_customer", .golden = "loose_zulmaret_foreign_customer",
     .routine = Loose{&impressao_nota_avulsa_zulmaret}, .keys = {8665},
     .arrange = [](GoldenTest& t) {
       t.SetCounter(1, 1500);
       t.Run("update korva_fin.cliente set uf = 'EX' where codigo_cliente = 9400");
     },
     .stored = {InvoiceNumber(8665, "1501"), ZulmaretStates({8665}, "EX")}},
    // Items of no value first: "A TRANSPORTAR" with 0,00 and no "DE
    // TRANSPORTE" on the second page until a later check has a total.
    {.name = "loose_zulmaret_carry_of_zero", .golden = "loose_zulmaret_carry_of_zero",
     .routine = Loose{&impressao_nota_avulsa_zulmaret}, .keys = {8663},
     .arrange = [](GoldenTest& t) {
       t.SetCounter(1, 1500);
       t.Run("update korva_mat.item_nota_servico set valor_total = 0 where sequencial_nota_saida = 8663"
             " and sequencial_item_servico < 866315");
     },
     .stored = {InvoiceNumber(8663, "1501")}},
    // Descriptions of five lines each (75 lines for 15 counted): every full
    // page breaks, however many pages the count foresaw; nothing runs into
    // the totals.
    {.name = "loose_zulmaret_long_descriptions", .golden = "loose_zulmaret_long_descriptions",
     .routine = Loose{&impressao_nota_avulsa_zulmaret}, .keys = {8663},
     .arrange = [](GoldenTest& t) {
       t.SetCounter(1, 1500);
       t.Run("update korva_mat.item_nota_servico set descricao = substr(descricao ||"
             " ' - corte especial embalado a vacuo em pecas inteiras, lote destinado a rede de supermercados,"
             " conferido na expedicao e transportado sob refrigeracao entre zero e quatro graus celsius', 1, 200)"
             " where sequencial_nota_saida = 8663");
     },
     .stored = {InvoiceNumber(8663, "1501"), Counter(1, "1501")}},
    // Numbering by the form off ("controla_formulario" 1): the unnumbered
    // invoice is refused with a warning, the numbered one prints its number;
    // nothing is written.
    {.name = "loose_zulmaret_form_numbering_off", .golden = "loose_zulmaret_stored_number",
     .routine = Loose{&impressao_nota_avulsa_zulmaret}, .keys = {8663, 8664},
     .arrange = [](GoldenTest& t) {
       t.SetCounter(1, 1500);
       t.Run("update korva.config_korva set controla_formulario = 1");
       t.ui.ExpectDialog("A nota avulsa 8663 não tem número", mrOk);
     },
     .stored = {InvoiceStates({8663}, "G"), InvoiceNumber(8663, ""), Counter(1, "1500"), ZulmaretStates({8663}, "")}},
    // A company without a counter fails the second invoice's numbering: the
    // first stays numbered, written back and printed (the report is closed),
    // the second is rolled back.
    {.name = "loose_zulmaret_numbering_fails", .golden = "loose_zulmaret_first_of_two",
     .routine = Loose{&impressao_nota_avulsa_zulmaret}, .keys = {8663, 8665},
     .ending = Error("não possui sequência de numeração"),
     .arrange = [](GoldenTest& t) {
       t.SetCounter(1, 1500);
       t.Run("update korva_mat.nota_saida set codigo_empresa = 77 where sequencial_nota_saida = 8665");
     },
     .stored = {InvoiceStates({8663}, "I"), InvoiceStates({8665}, "G"), InvoiceNumber(8663, "1501"), InvoiceNumber(8665, ""),
                Counter(1, "1501"), LooseTitles(8665, "0-1;0-2")}},

    // ---- Returns.
    // Dravenko: a page with a discount line and two referenced invoices.
    {.name = "return_dravenko_one_page", .golden = "return_dravenko_one_page",
     .routine = Return{&impressao_nota_devolucao_dravenko}, .keys = {101}, .stored = {WrittenBack({101})}},
    // A natural person and an observation of two lines joined and cut in pieces.
    {.name = "return_dravenko_person_observation", .golden = "return_dravenko_person_observation",
     .routine = Return{&impressao_nota_devolucao_dravenko}, .keys = {102}, .stored = {WrittenBack({102})}},
    // 21 rows: refused before anything of it is placed; nothing written.
    {.name = "return_dravenko_item_limit", .golden = nullptr, .routine = Return{&impressao_nota_devolucao_dravenko},
     .keys = {103}, .ending = Silent(kItemLimit), .stored = {Kept({103})}},
    // The pages of the returns before the refused one are sent: they were written back.
    {.name = "return_dravenko_item_limit_after_a_page", .golden = "return_dravenko_one_page",
     .routine = Return{&impressao_nota_devolucao_dravenko}, .keys = {101, 103}, .ending = Silent(kItemLimit),
     .stored = {WrittenBack({101}), Kept({103})}},
    // Printed before: its stored number again, nothing written. Cancelled:
    // printed, not written back.
    {.name = "return_dravenko_reprint_and_cancelled", .golden = "return_dravenko_reprint_and_cancelled",
     .routine = Return{&impressao_nota_devolucao_dravenko}, .keys = {106, 107}, .stored = {Kept({106, 107})}},
    // Company 4 and company 5 under the cursor: the plant prints the whole selection.
    {.name = "return_dravenko_company4_cursor", .golden = "return_lemmadi_two_returns",
     .routine = Return{&impressao_nota_devolucao_dravenko}, .keys = {104, 101}, .cursor = 104, .ending = Silent(),
     .stored = {WrittenBack({104, 101})}},
    {.name = "return_dravenko_company5_cursor", .golden = "return_parvik_one_page",
     .routine = Return{&impressao_nota_devolucao_dravenko}, .keys = {105}, .ending = Silent(),
     .stored = {WrittenBack({105})}},
    {.name = "return_lemmadi_two_returns", .golden = "return_lemmadi_two_returns",
     .routine = Return{&impressao_nota_devolucao_dravenko_lemmadi}, .keys = {104, 101}, .cursor = 104,
     .stored = {WrittenBack({104, 101})}},
    {.name = "return_parvik_one_page", .golden = "return_parvik_one_page",
     .routine = Return{&impressao_nota_devolucao_dravenko_pavrik}, .keys = {105}, .stored = {WrittenBack({105})}},
    // Continuo: company 4 to Lemmadi, any other to Parvik; it ends normally.
    {.name = "return_continuo_company4", .golden = "return_lemmadi_two_returns",
     .routine = Return{&impressao_nota_devolucao_dravenko_continuo}, .keys = {104, 101}, .cursor = 104,
     .stored = {WrittenBack({104, 101})}},
    {.name = "return_continuo_company5", .golden = "return_parvik_one_page",
     .routine = Return{&impressao_nota_devolucao_dravenko_continuo}, .keys = {105}, .stored = {WrittenBack({105})}},
    {.name = "return_continuo_company2", .golden = "return_parvik_company2",
     .routine = Return{&impressao_nota_devolucao_dravenko_continuo}, .keys = {101}, .stored = {WrittenBack({101})}},
    {.name = "return_heskamor_one_page", .golden = "return_heskamor_one_page",
     .routine = Return{&ImpressaoNotaDevolucaoHeskamor}, .keys = {101}, .stored = {WrittenBack({101})}},
    {.name = "return_heskamor_item_limit", .golden = nullptr, .routine = Return{&ImpressaoNotaDevolucaoHeskamor},
     .keys = {103}, .ending = Silent(kItemLimit), .stored = {Kept({103})}},
    {.name = "return_ostravel_two_returns", .golden = "return_ostravel_two_returns",
     .routine = Return{&impressao_nota_devolucao_ostravel}, .keys = {101, 102}, .stored = {WrittenBack({101, 102})}},
    {.name = "return_quentra_one_page", .golden = "return_quentra_one_page",
     .routine = Return{&ImpressaoNotaDevolucaoQuentra}, .keys = {101}, .stored = {WrittenBack({101})}},
    // Corvanel: one page; the last of 23 rows goes to a second sheet with the
    // return's two observation pieces (23 + 2 lines pass the 24 of a sheet);
    // 50 rows take three sheets (24, 23 and 3 with the carried totals).
    {.name = "return_corvanel_one_page", .golden = "return_corvanel_one_page",
     .routine = Return{&impressao_nota_devolucao_dravenko_corvanel}, .keys = {101}, .stored = {WrittenBack({101})}},
    {.name = "return_corvanel_last_row_with_observation", .golden = "return_corvanel_last_row_with_observation",
     .routine = Return{&impressao_nota_devolucao_dravenko_corvanel}, .keys = {9201},
     .stored = {WrittenBack({9201})}},
    {.name = "return_corvanel_three_sheets", .golden = "return_corvanel_three_sheets",
     .routine = Return{&impressao_nota_devolucao_dravenko_corvanel}, .keys = {9202},
     .stored = {WrittenBack({9202})}},
    {.name = "return_corvanel_company4_cursor", .golden = "return_lemmadi_two_returns",
     .routine = Return{&impressao_nota_devolucao_dravenko_corvanel}, .keys = {104, 101}, .cursor = 104,
     .ending = Silent(), .stored = {WrittenBack({104, 101})}},
    // Varnhelm: one sheet; 23 rows on two sheets; 34 rows on three sheets
    // labelled 01/03 to 03/03 (17, 16 and 1 rows with the carried totals).
    {.name = "return_varnhelm_one_sheet", .golden = "return_varnhelm_one_sheet",
     .routine = Return{&impressao_nota_devolucao_varnhelm}, .keys = {101}, .stored = {WrittenBack({101})}},
    {.name = "return_varnhelm_two_and_three_sheets", .golden = "return_varnhelm_two_and_three_sheets",
     .routine = Return{&impressao_nota_devolucao_varnhelm}, .keys = {9201, 9203},
     .stored = {WrittenBack({9201, 9203})}},
    // Ostwen: 25 lines a first sheet, so 9201 fits one sheet; then two returns,
    // the second on three sheets.
    {.name = "return_ostwen_one_sheet_then_three", .golden = "return_ostwen_one_sheet_then_three",
     .routine = Return{&impressao_nota_devolucao_dravenko_ostwen}, .keys = {9201, 9202},
     .stored = {WrittenBack({9201, 9202})}},

    // Sheets of N rows with carry lines. Pellurin: 4 products, the discount
    // line and the body observation's three pieces (the first cut at its line
    // break) on one sheet; 20 rows: 14 and 6 below the carry-in line; 30 rows:
    // 14, 13 and 3, labelled 01/03 to 03/03 (the sheet lines count each
    // return's sheets); company 6 under the cursor: the chemical plant's
    // layout prints the selection.
    {.name = "return_pellurin_one_sheet", .golden = "return_pellurin_one_sheet",
     .routine = Return{&impressao_nota_devolucao_pellurin}, .keys = {9301}, .stored = {ReturnStates({9301}, "I")}},
    {.name = "return_pellurin_two_and_three_sheets", .golden = "return_pellurin_two_and_three_sheets",
     .routine = Return{&impressao_nota_devolucao_pellurin}, .keys = {9302, 9303},
     .stored = {ReturnStates({9302, 9303}, "I")}},
    {.name = "return_pellurin_company6", .golden = "return_pellurin_quimica_one_sheet",
     .routine = Return{&impressao_nota_devolucao_pellurin}, .keys = {9304}, .ending = Silent(),
     .stored = {ReturnStates({9304}, "I")}},
    // PellurinCP numbers in series 6 under the numbering lock. Highest series-6
    // invoice of company 6: entry 120, outgoing 118. 9305 and 9306 draw 121 and
    // 122 in one run (9306 on three sheets, its first carry-out line over the
    // authorisation text as the form has it); 9307, printed before as 119,
    // keeps it; the outgoing-invoice counter is not touched.
    {.name = "return_pellurincp_numbers", .golden = "return_pellurincp_numbers",
     .routine = Return{&impressao_nota_devolucao_pellurincp}, .keys = {9305, 9306, 9307},
     .stored = {EntryNumbers({9305, 9306, 9307}, "121;122;119"), Counter(6, "600")}},
    // Brisolet: the "KG" product's pieces in its description, a box product,
    // the discount line, the ICMS notes under the referenced invoice; 12 rows
    // on two sheets; 22 rows fill two sheets and no third is printed.
    {.name = "return_brisolet_one_sheet", .golden = "return_brisolet_one_sheet",
     .routine = Return{&impressao_nota_devolucao_brisolet}, .keys = {9401}, .stored = {ReturnStates({9401}, "I")}},
    {.name = "return_brisolet_two_sheets", .golden = "return_brisolet_two_sheets",
     .routine = Return{&impressao_nota_devolucao_brisolet}, .keys = {9402, 9403},
     .stored = {ReturnStates({9402, 9403}, "I")}},
    // A Suframa customer of the Free Trade Zone category: the Suframa line
    // with its code after the Suframa discount line, and no ICMS rate.
    {.name = "return_brisolet_suframa", .golden = "return_brisolet_suframa",
     .routine = Return{&impressao_nota_devolucao_brisolet}, .keys = {9411}, .stored = {ReturnStates({9411}, "I")}},
    {.name = "return_torvastel_one_and_two_sheets", .golden = "return_torvastel_one_and_two_sheets",
     .routine = Return{&impressao_nota_devolucao_torvastel}, .keys = {9401, 9403}, .arrange = &PrintFromThePreview,
     .stored = {ReturnStates({9401, 9403}, "I")}},
    // LornavikNorte and Mervanti: one page per return, numbered from company
    // 2's counter (301, 302), the observation on two lines, the ICMS tax lines.
    {.name = "return_lornaviknorte_two_returns", .golden = "return_lornaviknorte_two_returns",
     .routine = Return{&impressao_nota_devolucao_lornaviknorte}, .keys = {9501, 9502},
     .stored = {ReturnStates({9501, 9502}, "I")}},
    {.name = "return_mervanti_two_returns", .golden = "return_mervanti_two_returns",
     .routine = Return{&impressao_nota_devolucao_mervanti}, .keys = {9501, 9502}, .arrange = &PrintFromThePreview,
     .stored = {ReturnStates({9501, 9502}, "I")}},
    // Zulmaret numbers in the returns' order: 101 (3 items, each with its tax
    // note) on one page; 9201 (22 items, 44 lines) on three, counted in
    // advance with carry lines: 10 items, 9 after the carry-in line, and 3.
    {.name = "return_zulmaret_one_and_three_pages", .golden = "return_zulmaret_one_and_three_pages",
     .routine = Return{&impressao_nota_devolucao_zulmaret}, .keys = {9201, 101},
     .stored = {EntryNumbers({101, 9201}, "301;302"), ReturnStates({9201}, "I"), Counter(2, "302")}},
    // ZulmaretNovo prints the items' IPI; a next number whose last six digits
    // are zeros gives way: 1000001 is drawn and printed as its last six digits.
    {.name = "return_zulmaret_novo_one_page", .golden = "return_zulmaret_novo_one_page",
     .routine = Return{&ImpressaoNotaDevolucaoZulmaretNovo}, .keys = {101}, .arrange = &Company2CounterAt999999,
     .stored = {EntryNumbers({101}, "1000001"), Counter(2, "1000001")}},
    // Calvadine: 101 on one sheet; 9202 (49 items with their tax notes) on
    // sheets of nine items; 107 (entry invoice cancelled) printed and not
    // marked; no number is written.
    {.name = "return_calvadine_one_and_six_sheets", .golden = "return_calvadine_one_and_six_sheets",
     .routine = Return{&impressao_nota_devolucao_calvadine}, .keys = {9202, 101, 107},
     .stored = {ReturnStates({101, 9202}, "I"), ReturnStates({107}, "C"), EntryNumbers({101}, ""),
                Counter(2, "300")}},
    // Senquiro: 9601 on one sheet with its rural property; 9602 (14 items,
    // each with its tax note among the notes) on two; 9603 (26 items) on
    // three; 9604 without referenced invoices: no item row at all. Numbered
    // from company 5's counter, the number stored on 9601's batches.
    {.name = "return_senquiro_one_two_three_sheets", .golden = "return_senquiro_one_two_three_sheets",
     .routine = Return{&impressao_nota_devolucao_senquiro}, .keys = {9601, 9602, 9603, 9604},
     .stored = {ReturnStates({9601, 9602, 9603, 9604}, "I"), EntryNumbers({9601, 9602, 9603, 9604}, "121;122;123;124"),
                Counter(5, "124"), BatchDocuments("121;121;121")}},

    // ---- Bank slips on titles 100 (with the cooperative's observations) and
    // 103 (printed before at the bank as 4711), from slip number 500.
    {.name = "slip_banco_do_brasil", .golden = "slip_banco_do_brasil",
     .routine = Slips{&imprime_boletos_nota_saida_banco_do_brasil}, .keys = {100, 103}, .start = 500,
     .stored = {BankNumbers({100, 103}, "I/500;I/4711")}},
    {.name = "slip_bradesco", .golden = "slip_bradesco", .routine = Slips{&imprime_boletos_nota_saida_bradesco},
     .keys = {100, 103}, .start = 500, .stored = {BankNumbers({100, 103}, "I/500;I/4711")}},
    {.name = "slip_credinosp", .golden = "slip_credinosp", .routine = Slips{&imprime_boletos_nota_saida_credinosp},
     .keys = {100, 103}, .start = 500, .stored = {BankNumbers({100, 103}, "I/500;I/4711")}},
    {.name = "slip_real", .golden = "slip_real", .routine = Slips{&imprime_boletos_nota_saida_real},
     .keys = {100, 103}, .start = 500, .stored = {BankNumbers({100, 103}, "I/500;I/4711")}},
    {.name = "slip_mervanti", .golden = "slip_mervanti", .routine = Slips{&impressao_boleto_mervanti},
     .keys = {100, 103}, .start = 500, .stored = {BankNumbers({100, 103}, "I/500;I/4711")}},

    // ---- Text-file bills: Mervanti's bill of invoice 11, byte for byte (ESC
    // SI, the 36 lines in CR LF, ESC DC2 at the end); only the title not
    // collected by slip is billed and marked.
    {.name = "mervanti_bill", .golden = "mervanti_bill.bin", .routine = TextBill{&impressao_duplicata_mervanti},
     .keys = {11}, .arrange = &BillsOfInvoice11, .stored = {BillStates({100, 101}, "I;G")}},
    // Pimbrosk: the two titles of invoice 12 in their order, both marked.
    {.name = "pimbrosk_bill", .golden = "pimbrosk_bill.bin", .routine = TextBill{&impressao_duplicata_pimbrosk},
     .keys = {12}, .arrange = &BillsOfInvoice12, .stored = {BillStates({102, 103}, "I;I")}},
    // Ambrelios: the titles of invoice 12, then the two installments of 1502's
    // payment condition; nothing is marked.
    {.name = "ambrelios_bill", .golden = "ambrelios_bill.bin", .routine = TextBill{&impressao_duplicata_ambrelios},
     .keys = {12, 1502}, .arrange = &BillsOfInvoice12AndInstallmentsOf1502, .stored = {BillStates({102, 103}, "G;G")}},

    // ---- Sanitary certificates of loose invoices.
    // Lornavik, invoice 8103 of the plant whose certificates name company 4
    // as sender: fourteen items over two pages, the first closed by its
    // totals and "CONTINUA...", the second by the asterisks and two remark
    // lines, the remark's leading blanks and line break not printed.
    {.name = "certificado_lornavik", .golden = "certificado_lornavik", .routine = Certificate{
         &impressao_certificado_sanitario_lornavik}, .keys = {8103}, .arrange = &CertificateWithRemark},
    // LornavikNorte, invoice 8101: no page totals, the fixed sender, the row's shipper; degrees and no remark.
    {.name = "certificado_lornaviknorte", .golden = "certificado_lornaviknorte",
     .routine = Certificate{&impressao_certificado_sanitario_lornaviknorte}, .keys = {8101},
     .arrange = &CertificateAt4Degrees},
    // Pimbrosk, invoice 8104 of its plant: the remark after the two items,
    // padded with "X" to the footer; shown on screen and printed from there.
    {.name = "certificado_pimbrosk", .golden = "certificado_pimbrosk",
     .routine = Certificate{&impressao_certificado_sanitario_pimbrosk}, .keys = {8104},
     .arrange = &CertificateWithRemarkFromThePreview},
    // Dravenko, edible invoice 8101: three items from line 16, crossing lines
    // down to line 31, the 130-character remark on lines 32 and 33, the
    // footer from line 35.
    {.name = "certificado_dravenko", .golden = "certificado_dravenko",
     .routine = Certificate{&impressao_certificado_sanitario_dravenko}, .keys = {8101},
     .arrange = &CertificateWithRemark},
    // Dravenko, invoice 8102 of non-edible products only: the other arrangement, every free line crossed.
    {.name = "certificado_dravenko_outro", .golden = "certificado_dravenko_outro",
     .routine = Certificate{&impressao_certificado_sanitario_dravenko}, .keys = {8102}},
    // Dravenko_Corvanel, fourteen items and a two-line remark: twelve items
    // fill page 1; page 2 holds the last two, crossing lines and the remark
    // (printed once), each footer with its page's totals.
    {.name = "certificado_dravenko_corvanel", .golden = "certificado_dravenko_corvanel",
     .routine = Certificate{&impressao_certificado_sanitario_dravenko_corvanel}, .keys = {8103},
     .arrange = &CertificateWithRemark},
    // Dravenko_Ostwen without a seal time ("XXXXXX") and with the degrees.
    {.name = "certificado_dravenko_ostwen", .golden = "certificado_dravenko_ostwen",
     .routine = Certificate{&impressao_certificado_sanitario_dravenko_ostwen}, .keys = {8102},
     .arrange = &CertificateWithoutSealTime},
    // DravenkoPavrel: invoice 8104 names no product: the message, nothing printed.
    {.name = "certificado_dravenko_pavrel_sem_produtos", .golden = nullptr,
     .routine = Certificate{&ImpressaoCertificadoSanitarioDravenkoPavrel}, .keys = {8104},
     .ending = Silent("Não há produtos para imprimir!")},
    // DravenkoPavrel on the edible invoice 8101, with a remark past the eight
    // steps: eight lines, the last cut with "...".
    {.name = "certificado_dravenko_pavrel", .golden = "certificado_dravenko_pavrel",
     .routine = Certificate{&ImpressaoCertificadoSanitarioDravenkoPavrel}, .keys = {8101},
     .arrange = &CertificateWithTooLongARemark},
    // Zonnivet, edible invoice 8101: the edible arrangement with the shipment
    // data, the remark after the items padded with "*", the footer with the
    // page's totals from line 25.
    {.name = "certificado_zonnivet", .golden = "certificado_zonnivet",
     .routine = Certificate{&impressao_certificado_sanitario_zonnivet}, .keys = {8101},
     .arrange = &CertificateWithRemark},
    // Zonnivet, invoice 8103 (non-edible products): twelve items a page, the
    // first closed by its totals and "CONTINUA...".
    {.name = "certificado_zonnivet_outro", .golden = "certificado_zonnivet_outro",
     .routine = Certificate{&impressao_certificado_sanitario_zonnivet}, .keys = {8103}},

    // ---- Transit guides on the ladder run, the Lornavik guide and the Velquor certificate.
    // Dravenko guide, edible invoice 8131 (twenty items of four species):
    // eighteen items on page 1; page 2 the last two, crossing lines and the
    // two-line remark, series "1" printed "3".
    {.name = "guia_dravenko", .golden = "guia_dravenko", .routine = Certificate{&impressao_guia_transito_dravenko},
     .keys = {8131}, .arrange = &CertificateWithRemark},
    // Dravenko guide, invoice 8132 (by-products only): the standard arrangement,
    // no seal time, "ROD: " and the plate for the empty transport, the degrees.
    {.name = "guia_dravenko_padrao", .golden = "guia_dravenko_padrao",
     .routine = Certificate{&impressao_guia_transito_dravenko}, .keys = {8132},
     .arrange = &CertificateWithoutSealTime},
    // Dravenko Corvanel, invoice 8133 of swine and poultry, with the remark.
    {.name = "guia_dravenko_corvanel", .golden = "guia_dravenko_corvanel",
     .routine = Certificate{&impressao_guia_transito_dravenko_corvanel}, .keys = {8133},
     .arrange = &CertificateWithRemark},
    // Dravenko Pavrel, invoice 8131 with a remark past the eight steps: the
    // last of eight lines cut with "...", series as typed.
    {.name = "guia_dravenko_pavrel", .golden = "guia_dravenko_pavrel",
     .routine = Certificate{&ImpressaoGuiaTransitoDravenkoPavrel}, .keys = {8131},
     .arrange = &CertificateWithTooLongARemark},
    // Dravenko Pavrel: invoice 8104 names no product: the message, nothing printed.
    {.name = "guia_dravenko_pavrel_sem_produtos", .golden = nullptr,
     .routine = Certificate{&ImpressaoGuiaTransitoDravenkoPavrel}, .keys = {8104},
     .ending = Silent("Não há produtos para imprimir!")},
    // Pavrel, edible invoice 8131: product codes with the SIF, the brand in
    // the firm's place, a two-digit year; page 1's footer with the "3" at 60.
    {.name = "guia_pavrel", .golden = "guia_pavrel", .routine = Certificate{&impressao_guia_transito_pavrel},
     .keys = {8131}, .arrange = &CertificateWithRemark},
    // Pavrel, invoice 8132 (standard arrangement, no brand): one page.
    {.name = "guia_pavrel_padrao", .golden = "guia_pavrel_padrao",
     .routine = Certificate{&impressao_guia_transito_pavrel}, .keys = {8132}},
    // Fennori, invoice 8131 with a remark of eight 131-character lines: every
    // column 7 to the left, the date line on line 48 of its 48-line page.
    {.name = "guia_fennori", .golden = "guia_fennori", .routine = Certificate{&impressao_guia_transito_fennori},
     .keys = {8131}, .arrange = &CertificateWithTooLongARemark},
    // Lornavik, invoice 8131: sorted by product, company 2 named as sender by
    // the layout's settings; page 2 closed by the remark block and "X" lines.
    {.name = "guia_lornavik", .golden = "guia_lornavik", .routine = Certificate{&impressao_guia_transito_lornavik},
     .keys = {8131}, .arrange = &CertificateWithRemark},
    // Velquor certificate, edible invoice 8133: the edible arrangement's columns.
    {.name = "certificado_velquor", .golden = "certificado_velquor",
     .routine = Certificate{&impressao_certificado_sanitario_velquor}, .keys = {8133},
     .arrange = &CertificateWithRemark},
    // Velquor certificate, invoice 8132: the standard arrangement, the year at column 150.
    {.name = "certificado_velquor_padrao", .golden = "certificado_velquor_padrao",
     .routine = Certificate{&impressao_certificado_sanitario_velquor}, .keys = {8132},
     .arrange = &CertificateAt4Degrees},
    // ---- Certificates and transit guides on the style-A and style-B runs.
    // Pellurin, edible invoice 8101: three items, the closing line of '*',
    // the remark in two pieces, the block from line 24 without MARCA.
    {.name = "certificado_pellurin", .golden = "certificado_pellurin",
     .routine = Certificate{&impressao_certificado_sanitario_pellurin}, .keys = {8101},
     .arrange = &CertificateWithRemark},
    // Pellurin, invoice 8103: page 1 closes with the block (MARCA printed)
    // and "CONTINUA..." on line 23; page 2 the last four items.
    {.name = "certificado_pellurin_duas_paginas", .golden = "certificado_pellurin_duas_paginas",
     .routine = Certificate{&impressao_certificado_sanitario_pellurin}, .keys = {8103}},
    // Brisolet, invoice 8103 on its own page of 94 columns: descriptions cut
    // to 50, "CONTINUA..." under the last item, the remark in 86 characters.
    {.name = "certificado_brisolet", .golden = "certificado_brisolet",
     .routine = Certificate{&impressao_certificado_sanitario_brisolet}, .keys = {8103},
     .arrange = &CertificateWithRemark},
    // Kindrossa, invoice 8201: 22 items on page 1, two and the remark padded
    // with '*' on page 2, then '*' lines; the form's block from line 38.
    {.name = "certificado_kindrossa", .golden = "certificado_kindrossa",
     .routine = Certificate{&impressao_certificado_sanitario_kindrossa}, .keys = {8201},
     .arrange = &CertificateWithRemark},
    // Mervanti, invoice 8103: ten items, the block and "CONTINUA...", then
    // four items, the closing line and the remark.
    {.name = "certificado_mervanti", .golden = "certificado_mervanti",
     .routine = Certificate{&impressao_certificado_sanitario_mervanti}, .keys = {8103},
     .arrange = &CertificateWithRemark},
    // Tremazin, invoice 8202 of company 4 (its own data, no brand): 16 items
    // and "CONTINUA..." on line 29 close page 1; page 2 holds the last item,
    // the remark and '*' lines; the plant's fixed brand in both blocks.
    {.name = "certificado_tremazin", .golden = "certificado_tremazin",
     .routine = Certificate{&impressao_certificado_sanitario_tremazin}, .keys = {8202},
     .arrange = &CertificateWithRemark},
    // Sarnukel, invoice 8103: ten items a page, the quantity total in three decimals.
    {.name = "certificado_sarnukel", .golden = "certificado_sarnukel",
     .routine = Certificate{&impressao_certificado_sanitario_avulso_sarnukel}, .keys = {8103},
     .arrange = &CertificateWithRemark},
    // RolvexAlimentos, invoice 8101 with a remark of 1,000 characters: its
    // eight lines of 130 fill the item area to line 22, nothing lost.
    {.name = "certificado_rolvex", .golden = "certificado_rolvex",
     .routine = Certificate{&impressao_certificado_sanitario_rolvex_alimentos}, .keys = {8101},
     .arrange = &CertificateWithTooLongARemark},
    // Zonnivet guide, edible invoice 8101: the remark after "OBS: " in lines
    // of 133, '*' lines, its own block from line 26.
    {.name = "guia_zonnivet", .golden = "guia_zonnivet", .routine = Certificate{&ImpressaoGuiaTransitoZonnivet},
     .keys = {8101}, .arrange = &CertificateWithRemark},
    // Zonnivet guide, invoice 8104 without products: the message, nothing printed.
    {.name = "guia_zonnivet_sem_produtos", .golden = nullptr,
     .routine = Certificate{&ImpressaoGuiaTransitoZonnivet}, .keys = {8104},
     .ending = Silent("Não há produtos para imprimir!")},
    // Kindrossa guide, invoice 8101 without a remark: '*' lines to line 36.
    {.name = "guia_kindrossa", .golden = "guia_kindrossa", .routine = Certificate{&impressao_guia_transito_kindrossa},
     .keys = {8101}},
    // Castellun guide, invoice 8103: the form's footer with page totals, the
    // closing line in 10 cpi and the remark at column 12.
    {.name = "guia_castellun", .golden = "guia_castellun", .routine = Certificate{&impressao_guia_transito_castellun},
     .keys = {8103}, .arrange = &CertificateWithRemark},
    // Ulvestad guide, invoice 8201 and a remark past three pieces: eleven
    // items a page (lines 12 to 22, above the footer's line 23), the third
    // piece ends in "...".
    {.name = "guia_ulvestad", .golden = "guia_ulvestad", .routine = Certificate{&impressaoGuiaTransitoUlvestad},
     .keys = {8201}, .arrange = &CertificateWithTooLongARemark},
    // Ulvestad_Merrowind guide, invoice 8102 of company 4 (its own data):
    // on line 28 the company's name over the origin, as the table orders them.
    {.name = "guia_ulvestad_merrowind", .golden = "guia_ulvestad_merrowind",
     .routine = Certificate{&impressao_guia_transito_ulvestad_merrowind}, .keys = {8102},
     .arrange = &CertificateWithRemark},
    // Tremazin guide, invoice 8202: page 1 closes after 16 items; the remark
    // fills page 2 with its '*' lines; the plant's fixed brand.
    {.name = "guia_tremazin", .golden = "guia_tremazin", .routine = Certificate{&impressao_guia_transito_tremazin},
     .keys = {8202}, .arrange = &CertificateWithRemark},
    // Sarnukel guide, both arrangements on invoice 8101.
    {.name = "guia_sarnukel", .golden = "guia_sarnukel",
     .routine = Certificate{&impressao_guia_transito_avulso_sarnukel}, .keys = {8101},
     .arrange = &CertificateWithRemark},
    {.name = "guia_sarnukel_alternativa", .golden = "guia_sarnukel_alternativa",
     .routine = Certificate{&impressao_guia_transito_avulso_sarnukel}, .keys = {8101},
     .arrange = &GuideOnTheAlternativeForm},
    // RolvexAlimentos guide, invoice 8103: twelve items a page.
    {.name = "guia_rolvex", .golden = "guia_rolvex", .routine = Certificate{&impressao_guia_transito_rolvex_alimentos},
     .keys = {8103}, .arrange = &CertificateWithRemark},
};

TEST_P(GoldenTest, PrintsTheGoldenPages) {
  const GoldenCase& c = std::get<0>(GetParam());
  if (c.arrange) c.arrange(*this);
  std::vector<std::string> before;
  for (const Stored& s : c.stored) before.push_back(Rows(s.query));
  if (c.ending.kind == Ending::kSilent && !c.ending.text.empty()) ui.ExpectDialog(c.ending.text, mrOk);
  bool silent = false, failed = false;
  std::string message;
  try {
    silent = RunRoutine(c);
  } catch (const Exception& e) {
    failed = true;
    message = e.Message;
  }

  EXPECT_EQ(c.ending.kind == Ending::kSilent, silent) << "ended silently: " << silent;
  EXPECT_EQ(c.ending.kind == Ending::kError, failed) << message;
  if (failed) {
    EXPECT_NE(std::string::npos, message.find(c.ending.text)) << message;
  }
  EXPECT_EQ(0, ui.PendingAnswers()) << "the dialog \"" << c.ending.text << "\" was not shown";
  EXPECT_TRUE(ui.Failures().empty()) << ui.Failures().front();
  for (TRDprint* p : {form->RDprint, form->RDprint1, form->RDprint2, form->RDprint3, form->RDprint4,
                      form->RDPrintDup, impressora.get(), devolucao->RDprint1, detalhe->RDprint,
                      certificado->RDprint1})
    EXPECT_FALSE(p->Aberto()) << "a report was left open";

  const std::string printed = Printed(c);
  if (c.golden) {
    EXPECT_TRUE(page_file::MatchesGolden(c.golden, printed,
                                         IsPostgres() ? c.unordered : std::vector<page_file::Place>{}));
  } else {
    EXPECT_TRUE(page_file::SamePages("", printed));
  }
  for (size_t k = 0; k < c.stored.size(); ++k)
    EXPECT_EQ(c.stored[k].value.value_or(before[k]), Rows(c.stored[k].query)) << c.stored[k].query;
  if (std::holds_alternative<LooseText>(c.routine)) {
    // The kept copy, whole, in the user's private folder; nothing else.
    const std::filesystem::path kept = dir_ / "tmp" / ("quillet-" + std::to_string(::getuid()));
    std::ifstream in(kept / "Nota.txt", std::ios::binary);
    std::stringstream copy;
    copy << in.rdbuf();
    EXPECT_EQ(printed, copy.str());
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(kept), std::filesystem::directory_iterator()));
  } else if (SendsToPrn(c)) {
    EXPECT_TRUE(std::filesystem::is_empty(dir_ / "tmp")) << "a temporary file was left";
  }
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenTest, ::testing::Combine(::testing::ValuesIn(kCases), engines::kEngines),
                         engines::TableCaseName());

}  // namespace
