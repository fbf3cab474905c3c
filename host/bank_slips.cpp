/*
 * Serves the "boletos" command: RunBankSlips picks the action, and both the slip and the
 * remittance actions take their titles from LeTitulos, which joins database rows with the
 * agreements in kConvenios. Slips are then written as PDF files, previewed, or printed through a
 * report output whose printer function pipes the PDF to `lp`. A remittance gathers one bank's
 * titles in a TbkCobranca and generates its file. A return file goes the other way, from
 * TbkCobranca through LinhasImpressas to the terminal or to RelatorioEmPdf. Failures are raised as
 * exceptions, so slips finished before one stay finished.
 */
#include "host/bank_slips.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <ostream>

#include "bankslip/bar_code.h"
#include "platform/reports/quick_rep.h"
#include "platform/reports/report_band.h"
#include "platform/reports/report_controls.h"
#include "bankslip/check_digits.h"
#include "bankslip/slip_output.h"
#include "host/forms/host_form_session.h"
#include "host/host_session.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/reports/report_output.h"
#include "platform/print/print_sinks.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/private_files.h"
#include "platform/rtl/sysutils.h"

extern char** environ;

namespace host {
namespace {

// The company's collection agreement with each bank. The database keeps no
// agreements, so the demo's live here, one a demo title.
struct TConvenioDemo {
  // The key SEQUENCIAL_TITULO_RECEBER of the title under this agreement; LeTitulos matches rows by
  // it.
  int titulo;
  // Bank codes are text because their leading zeros count: "001" is compared as a string with the
  // code GeraRemessa looks for.
  const char* banco;
  const char* agencia;
  const char* conta;
  const char* digito_conta;
  const char* cedente;
  const char* digito_cedente;
  const char* carteira;
  // Goes to CobrancaRegistrada. Titles 8406 and 8407 share bank 399 and its account, and 8407 is
  // the one row with 0.
  int registrada;
};

// Keep the rows in ascending key order: LeTitulos takes its query range from the first and the
// last row, so a lower key placed in the middle would never be fetched.
const TConvenioDemo kConvenios[] = {
    {8401, "001", "1606", "", "", "06809350", "", "31", 1},
    {8402, "033", "1234", "", "", "1234567", "", "101", 1},
    {8403, "104", "1234", "", "", "123456", "7", "RG", 1},
    {8404, "237", "1234", "12345", "", "", "", "19", 1},
    {8405, "341", "0057", "12345", "", "", "", "110", 1},
    {8406, "399", "1234", "12345", "67", "", "", "", 1},
    {8407, "399", "1234", "12345", "67", "1234567", "", "", 0},
    {8408, "021", "0123", "1234567890", "1", "", "", "", 1},
    {8409, "756", "4321", "", "", "123456", "7", "1", 1},
    {8410, "341", "0057", "12345", "6", "", "", "110", 1},
    {8411, "341", "0057", "12345", "6", "", "", "110", 1},
    {8412, "653", "0001", "45678", "9", "", "", "121", 1},
    {8413, "104", "1234", "000000012345", "7", "123456", "7", "14", 1},
    {8414, "104", "1234", "000000012345", "7", "123456", "7", "14", 1},
};

std::string Texto(TQuery& q, const char* campo) { return q.FieldByName(campo)->AsString(); }

// Keeps the ASCII digits and drops the punctuation of tax numbers and postal codes: "12.345-678"
// becomes "12345678". A text without digits gives an empty string.
std::string Digitos(const std::string& s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

// The demo titles in key order, as slips of their banks.
std::vector<std::unique_ptr<TbkTitulo>> LeTitulos(HostSession& session) {
  // The declaration order matters: the locals are destroyed in reverse, so the query goes before
  // the scope, and the scope before the session it refers to.
  THostFormSession data(session.Database().Handle());
  TSessionScope scope(data.Session());
  TQuery q;
  q.SetDatabaseName("Data_Base");
  q.SQL().SetText(
      "SELECT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DATA_EMISSAO, T.DATA_VENCIMENTO, T.VALOR, "
      "T.DESCONTO, T.NUMERO_TITULO_BANCO, C.RAZAO_SOCIAL, C.TIPO_PESSOA, C.CGC, C.ENDERECO_COBRANCA, "
      "C.NUMERO_COBRANCA, C.BAIRRO_COBRANCA, C.CIDADE_COBRANCA, C.UF_COBRANCA, C.CEP_COBRANCA, "
      "E.RAZAO_SOCIAL AS EMPRESA, E.CGC AS CGC_EMPRESA "
      "FROM KORVA_FIN.TITULO_RECEBER T "
      "JOIN KORVA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE "
      "JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA "
      "WHERE T.SEQUENCIAL_TITULO_RECEBER BETWEEN :primeiro AND :ultimo "
      "ORDER BY T.SEQUENCIAL_TITULO_RECEBER");
  // The bounds come from kConvenios, 8401 and 8414 at present, so adding a row at the end widens
  // the query without touching the SQL.
  q.ParamByName("primeiro")->SetAsFloat(kConvenios[0].titulo);
  q.ParamByName("ultimo")->SetAsFloat(std::end(kConvenios)[-1].titulo);
  q.Open();
  std::vector<std::unique_ptr<TbkTitulo>> titulos;
  for (; !q.Eof(); q.Next()) {
    const int chave = q.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger();
    const TConvenioDemo* c = nullptr;
    for (const TConvenioDemo& convenio : kConvenios)
      if (convenio.titulo == chave) c = &convenio;
    // BETWEEN also returns keys that lie inside the range but have no agreement; without one there
    // is no bank to make a slip for, so the row is passed over.
    if (c == nullptr) continue;
    auto t = std::make_unique<TbkTitulo>();
    TbkContaBancaria& conta = t->Cedente.ContaBancaria;
    conta.Banco.SetCodigo(c->banco);
    conta.CodigoAgencia = c->agencia;
    conta.NumeroConta = c->conta;
    conta.DigitoConta = c->digito_conta;
    t->Cedente.CodigoCedente = c->cedente;
    t->Cedente.DigitoCodigoCedente = c->digito_cedente;
    t->Carteira = c->carteira;
    t->CobrancaRegistrada = c->registrada;
    t->Cedente.Nome = Texto(q, "EMPRESA");
    t->Cedente.TipoInscricao = tiPessoaJuridica;
    // The database may hold the number with punctuation; only its digits go into the slip model.
    t->Cedente.NumeroCPFCGC = Digitos(Texto(q, "CGC_EMPRESA"));
    t->NossoNumero = Texto(q, "NUMERO_TITULO_BANCO");
    // Bank 104's own-number starts with its collection kind (14: registered,
    // issued by the company) followed by the number in 15 digits.
    if (t->Cedente.ContaBancaria.Banco.Codigo() == "104") t->NossoNumero = "14" + AjustaDigitos(t->NossoNumero, 15);
    t->NumeroDocumento = Texto(q, "NUMERO_TITULO");
    t->DataDocumento = q.FieldByName("DATA_EMISSAO")->AsDateTime();
    // The processing date repeats the issue date instead of today's, so it does not change with
    // the day of the run.
    t->DataProcessamento = t->DataDocumento;
    t->DataVencimento = q.FieldByName("DATA_VENCIMENTO")->AsDateTime();
    // The amount passes through text with two decimals, so the Currency value starts from whole
    // cents and not from a binary fraction: 12.5 is read as "12.50".
    t->ValorDocumento = Currency::FromText(FormatFloat("0.00", q.FieldByName("VALOR")->AsFloat()));
    t->DescontoAbatimento = Currency::FromText(FormatFloat("0.00", q.FieldByName("DESCONTO")->AsFloat()));
    t->Sacado.Nome = Texto(q, "RAZAO_SOCIAL");
    // Only "F" makes the payer a natural person; any other value, an empty one included, makes it
    // a company.
    t->Sacado.TipoInscricao = Texto(q, "TIPO_PESSOA") == "F" ? tiPessoaFisica : tiPessoaJuridica;
    t->Sacado.NumeroCPFCGC = Digitos(Texto(q, "CGC"));
    t->Sacado.Endereco.Rua = Texto(q, "ENDERECO_COBRANCA");
    t->Sacado.Endereco.Numero = Texto(q, "NUMERO_COBRANCA");
    t->Sacado.Endereco.Bairro = Texto(q, "BAIRRO_COBRANCA");
    t->Sacado.Endereco.Cidade = Texto(q, "CIDADE_COBRANCA");
    t->Sacado.Endereco.Estado = Texto(q, "UF_COBRANCA");
    t->Sacado.Endereco.CEP = Digitos(Texto(q, "CEP_COBRANCA"));
    t->Instrucoes = {"Não receber após 30 dias do vencimento"};
    titulos.push_back(std::move(t));
  }
  return titulos;
}

// Hands the PDF to `lp` (the user's default printer, or the queue given),
// without a shell: the queue's name is one argument, whatever it holds.
void ImprimeNaFila(const std::string& fila, const std::string& pdf, const TQRPrintJob& trabalho) {
  std::vector<std::string> argumentos = {"lp", "-t", trabalho.title};
  // An empty queue name leaves "-d" out, and `lp` then picks the default printer itself.
  if (!fila.empty()) argumentos.insert(argumentos.end(), {"-d", fila});
  std::vector<char*> argv;
  // argv points into the strings of `argumentos`, so that vector must not change or go away before
  // the spawn call. The list has to end in a null pointer.
  for (std::string& a : argumentos) argv.push_back(a.data());
  argv.push_back(nullptr);
  int tubo[2];
  if (::pipe(tubo) != 0) throw Exception("Falha ao enviar para a impressora: pipe");
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, tubo[0], STDIN_FILENO);
  // The child must not keep the writing end: while any copy of it is open, `lp` would never see
  // the end of its input and both processes would wait for each other.
  posix_spawn_file_actions_addclose(&acoes, tubo[1]);
  pid_t pid = 0;
  // posix_spawnp searches PATH for the program and returns the error number itself, so the result
  // is tested directly and errno is not consulted.
  const int erro = posix_spawnp(&pid, "lp", &acoes, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  ::close(tubo[0]);
  if (erro != 0) {
    ::close(tubo[1]);
    // Both pipe ends are closed by now, and as no child was started there is nothing to wait for.
    throw Exception("Falha ao enviar para a impressora: lp não pôde ser iniciado");
  }
  size_t escrito = 0;
  while (escrito < pdf.size()) {
    // A pipe may accept fewer bytes than offered, so each round continues at `escrito`. For
    // example, if 65536 of 100000 bytes are taken, the next call offers the remaining 34464.
    const ssize_t n = ::write(tubo[1], pdf.data() + escrito, pdf.size() - escrito);
    if (n <= 0) break;
    escrito += static_cast<size_t>(n);
  }
  ::close(tubo[1]);
  // The writing end is closed before the wait, because `lp` may go on reading until it sees the
  // end of the input.
  int estado = 0;
  ::waitpid(pid, &estado, 0);
  // Success needs all three: the whole PDF written, a normal exit rather than a signal, and status
  // 0. The exit status is only meaningful after a normal exit, hence the order of the tests.
  if (escrito < pdf.size() || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0)
    throw Exception("Falha ao enviar para a impressora " + (fila.empty() ? std::string("padrão") : fila));
}

// The remittance file of the demo titles of one bank, where the user says.
void GeraRemessa(HostSession& session, const std::vector<std::string>& args) {
  if (args.size() < 3) throw Exception(std::string("Uso: ") + kBankSlipsUsage);
  int64_t numero = 0;
  // The number parsed here serves only as a check; the code used below is made from the text. More
  // than three characters are refused before the code is brought to three digits.
  if (args[1].size() > 3 || !TryDecimalWhole(args[1], numero)) throw Exception("Banco inválido: " + args[1]);
  const std::string banco = AjustaDigitos(args[1], 3);
  TbkCobranca cobranca;
  cobranca.NomeArquivo = args[2];
  cobranca.DataArquivo = Now();
  cobranca.NumeroArquivo = 1;
  cobranca.LayoutArquivo = laCNAB400;
  cobranca.TipoMovimento = tmRemessa;
  // Options may come in any order, and a later layout word replaces an earlier one: "cnab240
  // cnab400" ends as CNAB400.
  for (size_t i = 3; i < args.size(); ++i) {
    if (args[i] == "cnab240") cobranca.LayoutArquivo = laCNAB240;
    else if (args[i] == "cnab400") cobranca.LayoutArquivo = laCNAB400;
    else if (args[i] == "teste") cobranca.TipoMovimento = tmRemessaTeste;
    else throw Exception("Opção inválida: " + args[i] + " (use cnab240, cnab400 ou teste).");
  }
  for (const std::unique_ptr<TbkTitulo>& titulo : LeTitulos(session)) {
    if (titulo->Cedente.ContaBancaria.Banco.Codigo() != banco) continue;
    // The title's own document number also becomes its SeuNumero; LeTitulos leaves that field
    // unset because the slips are made without it.
    titulo->SeuNumero = titulo->NumeroDocumento;
    cobranca.Titulos.Add(*titulo);
  }
  // Checked before generating, so a bank without demo titles gets its own message and GerarRemessa
  // is not called with an empty list.
  if (cobranca.Titulos.Count() == 0) throw Exception("Não há títulos de demonstração do banco " + banco + ".");
  if (!cobranca.GerarRemessa()) throw Exception("O banco " + banco + " não gera arquivo remessa neste layout.");
  session.Out() << "Arquivo remessa do banco " << banco << " ("
                << (cobranca.LayoutArquivo == laCNAB240 ? "CNAB240" : "CNAB400") << "): "
                << cobranca.Titulos.Count() << " título(s) -> " << cobranca.NomeArquivo << "\n";
}

// The report's entries as printed lines: an entry holding line breaks (the
// instructions) gives one line for each.
std::vector<std::string> LinhasImpressas(const TStringList& relatorio) {
  std::vector<std::string> linhas;
  for (int i = 0; i < relatorio.Count(); ++i) {
    TStringList partes;
    partes.SetText(relatorio[i]);
    // An empty entry splits into no parts at all, yet it is a blank line of the report and must
    // stay one. So an entry "A", an empty one and one holding "B" and "C" give four lines.
    if (partes.Count() == 0) linhas.emplace_back();
    for (int j = 0; j < partes.Count(); ++j) linhas.push_back(partes[j]);
  }
  return linhas;
}

// The report on A4 pages, one line of fixed-pitch text a detail, with the
// page number at the foot.
std::string RelatorioEmPdf(const std::vector<std::string>& linhas) {
  TQuickRep relatorio;
  relatorio.SetReportTitle("Relatorio da cobranca");
  // Margins of 15 on a page 210 mm wide leave 180, which is the width of the text label and also
  // where the page number ends (150 + 30).
  relatorio.Page().SetMargins(15);
  auto* detalhe = new TQRBand(&relatorio, rbDetail);
  detalhe->SetHeight(4.2);
  auto* texto = new TQRLabel(detalhe);
  texto->Font().Name = "Courier New";
  texto->Font().Size = 9;
  texto->SetBounds(0, 0.3, 180, 4);
  auto* rodape = new TQRBand(&relatorio, rbPageFooter);
  rodape->SetHeight(6);
  auto* pagina = new TQRSysData(rodape);
  // The page number is filled in by the report; the text set next is the words printed with it.
  pagina->SetData(qrsPageOfPages);
  pagina->SetText("Página ");
  pagina->Font().Size = 8;
  pagina->SetBounds(150, 2, 30, 4);
  pagina->SetAlignment(taRightJustify);
  size_t proxima = 0;
  // Called for the next detail: it hands over one line and advances `proxima`, or sets `mais` to
  // false when none is left. The callback refers to locals of this function, so the report must be
  // produced before it returns.
  relatorio.OnNeedData = [&](TQuickRep*, bool& mais) {
    mais = proxima < linhas.size();
    if (mais) texto->SetCaption(linhas[proxima++]);
  };
  return relatorio.PdfBytes();
}

// Reads a return file and shows the collection's report, or writes it as a PDF.
void LeRetorno(HostSession& session, const std::vector<std::string>& args) {
  if (args.size() < 2 || args.size() > 3) throw Exception(std::string("Uso: ") + kBankSlipsUsage);
  std::string pdf;
  if (args.size() == 3) {
    // The size test refuses a bare "pdf:", which would name no file.
    if (args[2].rfind("pdf:", 0) != 0 || args[2].size() == 4)
      throw Exception("Saída inválida: " + args[2] + " (use pdf:ARQUIVO).");
    pdf = args[2].substr(4);
    // Runs before the return file is read, so the target is looked at before any work is done.
    CheckWritableFile(pdf);
  }
  TbkCobranca cobranca;
  cobranca.NomeArquivo = args[1];
  if (!cobranca.LerRetorno())
    throw Exception("O arquivo " + args[1] + " tem menos de três registros: não é um arquivo retorno.");
  const std::vector<std::string> linhas = LinhasImpressas(*cobranca.Relatorio());
  // The count goes to the terminal in both modes; only the report itself is shown or written.
  session.Out() << "Arquivo retorno " << args[1] << ": " << cobranca.Titulos.Count() << " título(s)\n";
  if (pdf.empty()) {
    for (const std::string& linha : linhas) session.Out() << linha << "\n";
    return;
  }
  const std::string bytes = RelatorioEmPdf(linhas);
  // The PDF is complete in memory before the file is opened, so a failure while laying out the
  // report leaves the target untouched.
  const int fd = OpenPrivateFile(pdf, false);
  const bool escrito = fd >= 0 && WriteAll(fd, bytes.data(), bytes.size());
  // With no descriptor the test stops at once and nothing is closed. Otherwise close runs even
  // after a failed write, and its own result counts because the system may report a write error
  // only then.
  if (fd < 0 || ::close(fd) != 0 || !escrito) throw EFOpenError("Não foi possível gravar o arquivo " + pdf);
  session.Out() << "Relatório da cobrança -> " << pdf << "\n";
}

}  // namespace

// Needs at least one argument, the action, as args[0] is read unchecked. Remittance and return are
// handed on first because they check their own argument counts.
void RunBankSlips(HostSession& session, const std::vector<std::string>& args) {
  const std::string& acao = args[0];
  if (acao == "remessa") return GeraRemessa(session, args);
  if (acao == "retorno") return LeRetorno(session, args);
  // "pdf" needs exactly its folder, while the other slip actions take one argument more at most.
  // This runs before the action's name is checked, so an unknown action with two further arguments
  // gets the usage text.
  if ((acao == "pdf" && args.size() != 2) || args.size() > 2) throw Exception(std::string("Uso: ") + kBankSlipsUsage);
  if (acao != "pdf" && acao != "visualizar" && acao != "imprimir")
    throw Exception("Ação inválida: " + acao + " (use pdf, visualizar, imprimir, remessa ou retorno).");
  // Declared outside the `if` so that the printer output stays in force during the whole loop
  // below; it is dropped on return or when an exception passes.
  std::unique_ptr<TReportOutputScope> saida;
  if (acao == "imprimir") {
    const std::string fila = args.size() > 1 ? args[1] : std::string();
    // Starts from the current output settings and replaces the printer function alone.
    ReportOutput impressora = GetReportOutput();
    // The queue name is captured by value because the function is called after this block, and its
    // local `fila`, have ended.
    impressora.printer = [fila](const std::string& pdf, const TQRPrintJob& trabalho) {
      ImprimeNaFila(fila, pdf, trabalho);
    };
    saida = std::make_unique<TReportOutputScope>(impressora);
  }
  for (const std::unique_ptr<TbkTitulo>& titulo : LeTitulos(session)) {
    // Worked out before any output, so a title whose bar code raises an exception leaves no file,
    // preview or print behind.
    const std::string codigo = titulo->CodigoBarra()->LinhaDigitavel();
    if (acao == "pdf") {
      std::vector<std::string> instrucoes;
      auto arquivo = GerarPDF(*titulo, "", "A", instrucoes);
      // The path reported is the one WritePreviewFile returns, not one put together here from the
      // folder and the name.
      const std::string caminho = WritePreviewFile(args[1], NomeArquivoPDF(*titulo, Now()), arquivo->Bytes());
      session.Out() << "Boleto " << titulo->NumeroDocumento << " banco " << titulo->Cedente.ContaBancaria.Banco.Codigo()
                    << ": " << codigo << " -> " << caminho << "\n";
    } else {
      if (acao == "imprimir") Imprimir(*titulo);
      else Visualizar(*titulo);
      session.Out() << "Boleto " << titulo->NumeroDocumento << " banco " << titulo->Cedente.ContaBancaria.Banco.Codigo()
                    << ": " << codigo << "\n";
    }
  }
}

}  // namespace host
