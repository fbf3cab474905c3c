// The host's side of a certificate print (see certificado_print_run.h). The
// invoice's key reaches SQL as a bound parameter only.
#include "host/forms/certificado_print_run.h"

#include <map>

#include "host/forms/certificado_inspecao.h"
#include "host/forms/host_form_session.h"
#include "host/forms/nota_avulsa.h"
#include "platform/db/fields.h"
#include "platform/rtl/sysutils.h"

namespace hostforms {

// Quoted in the error messages of ParseCertificateArguments; an option added to the parser or to
// kTextOptions has to be added here by hand.
const char* const kCertificateUsage =
    "certificado EXPORTAÇÃO --nota K [--serie S] [--graus G] [--graus-texto T] [--vias N] "
    "[--transporte T] [--placa P] [--lacre N] [--hora-lacre HH:MM] [--sif S] [--origem E] [--obs TEXTO] "
    "[--preview|--imprimir] [--saida texto:ARQ|escp:ARQ|fila:NOME|pdf:ARQ|porta]";

// Compares in lower case and only from the start of the name, so any suffix is accepted:
// "Ex_Impressao_Guia_Transito_2" matches. Each kind has two spellings, with and without
// underscores between the words.
bool IsCertificateExport(const std::string& export_name) {
  const std::string lower = LowerCase(export_name);
  return lower.rfind("ex_impressao_certificado_sanitario", 0) == 0 ||
         lower.rfind("ex_impressaocertificadosanitario", 0) == 0 ||
         lower.rfind("ex_impressao_guia_transito", 0) == 0 || lower.rfind("ex_impressaoguiatransito", 0) == 0;
}

namespace {

// The options that take the text of an edit as it is typed.
const std::map<std::string, std::string CertificateRequest::*> kTextOptions = {
    {"--serie", &CertificateRequest::serie},           {"--graus", &CertificateRequest::grau1},
    {"--graus-texto", &CertificateRequest::grau2},     {"--transporte", &CertificateRequest::transporte},
    {"--placa", &CertificateRequest::placa},           {"--lacre", &CertificateRequest::lacre},
    {"--sif", &CertificateRequest::sif},               {"--origem", &CertificateRequest::origem},
    {"--obs", &CertificateRequest::observacao},
};

}  // namespace

// Walks the arguments once, keeping the certificate's own values in the request and collecting the
// output options in `output`, which the invoice parser reads at the end. For example, "EXP --nota
// 12 --saida pdf:a.pdf" gives the list EXP, --saida, pdf:a.pdf, --notas, 12. A repeated option
// keeps its last value, and any error raises EPrintArguments.
CertificateRequest ParseCertificateArguments(const std::vector<std::string>& args) {
  CertificateRequest request;
  std::vector<std::string> output{""};  // the export's place, filled below
  for (size_t k = 0; k < args.size(); ++k) {
    std::string option = args[k];
    // An argument without leading dashes is the export's name; it may stand anywhere among the
    // options, but only once.
    if (option.rfind("--", 0) != 0) {
      if (!request.export_name.empty())
        throw EPrintArguments("Argumento inesperado: " + option + ". Uso: " + kCertificateUsage);
      request.export_name = option;
      continue;
    }
    std::string value;
    bool has_value = false;
    // Splits at the first "=", so a value may contain more of them: "--obs=a=b" gives "a=b".
    if (const size_t eq = option.find('='); eq != std::string::npos) {
      value = option.substr(eq + 1);
      option = option.substr(0, eq);
      has_value = true;
    }
    if (option == "--preview" || option == "--imprimir" || option == "--saida") {
      // Passed on unsplit, so both "--saida=X" and "--saida X" reach ParsePrintArguments as typed.
      // A final "--saida" without a value is passed on alone and left for that parser to judge.
      output.push_back(args[k]);
      if (option == "--saida" && !has_value && k + 1 < args.size()) output.push_back(args[++k]);
      continue;
    }
    if (!has_value) {
      if (k + 1 >= args.size()) throw EPrintArguments("Falta o valor de " + option + ".");
      // The next argument is the value whatever it begins with, even dashes. This also comes
      // before the option's name is checked, so an unknown option at the very end is reported as
      // lacking its value.
      value = args[++k];
    }
    if (option == "--nota") {
      int64_t key = 0;
      // Zero must be refused here because a `nota` of 0 means "not given" in the check after the
      // loop.
      if (!TryDecimalWhole(value, key) || key <= 0)
        throw EPrintArguments("Número de nota inválido: '" + value + "' (use um número inteiro positivo).");
      request.nota = key;
    } else if (option == "--vias") {
      int64_t vias = 0;
      if (!TryDecimalWhole(value, vias) || vias < 0 || vias > 99)
        throw EPrintArguments("Número de vias inválido: '" + value + "' (use de 0 a 99).");
      request.vias = static_cast<double>(vias);
    } else if (option == "--hora-lacre") {
      TDateTime hora = 0;
      if (!TryStrToTime(value, hora)) throw EPrintArguments("Hora do lacre inválida: '" + value + "' (use HH:MM).");
      request.hora_lacre = hora;
    } else if (auto text = kTextOptions.find(option); text != kTextOptions.end()) {
      // The map holds pointers to members, so one assignment serves every text option; a new one
      // needs only a field and a row in the map.
      request.*(text->second) = value;
    } else {
      throw EPrintArguments("Opção desconhecida: " + option + ". Uso: " + kCertificateUsage);
    }
  }
  if (request.export_name.empty())
    throw EPrintArguments("Falta a exportação. Uso: " + std::string(kCertificateUsage));
  if (request.nota == 0) throw EPrintArguments("Informe a nota avulsa (--nota).");
  // The output options as the invoice prints read them.
  output[0] = request.export_name;
  // The invoice parser is given the key too, as its own "--notas" list with one entry.
  output.push_back("--notas");
  output.push_back(std::to_string(request.nota));
  request.saida = ParsePrintArguments(output);
  return request;
}

// Checks the invoice first, then points the queries at it, fills the edits and sets the printer.
// Nothing on either form is touched until the checks pass, so an exception about the invoice
// leaves both as they were. The queries are left open for the print that follows.
void PrepareCertificate(TF_Nota_Avulsa& avulsa, TF_Rel_Nota_Avulsa_Certificado_Inspecao& form,
                        THostFormSession& data, const CertificateRequest& request,
                        std::shared_ptr<PrintSink> sink) {
  // Covers the local query, which names only its database, as well as the forms' queries opened
  // below.
  TSessionScope scope(data.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText(
      "SELECT ORIGEM, CODIGO_EMPRESA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota");
  query.ParamByName("nota")->SetAsFloat(static_cast<double>(request.nota));
  query.Open();
  const std::string name = "A nota fiscal " + std::to_string(request.nota);
  if (query.IsEmpty()) throw Exception(name + " não existe.");
  if (query.FieldByName("ORIGEM")->AsString() != "M") throw Exception(name + " não é uma nota avulsa.");
  // The company comes from the invoice itself and selects the rows of three queries below, so the
  // printed company data belong to the invoice.
  const double empresa = query.FieldByName("CODIGO_EMPRESA")->AsFloat();

  // Each query is closed, given its parameter and reopened, since a query already open would still
  // show the rows of the previous invoice.
  avulsa.Q_Nota_Saida->Close();
  avulsa.Q_Nota_Saida->ParamByName("codigo_empresa")->SetAsFloat(empresa);
  avulsa.Q_Nota_Saida->Open();
  // The query was opened by company, so it may hold many invoices; the cursor has to be moved to
  // the one being certified, because the footers read the current row.
  avulsa.Q_Nota_Saida->Locate("SEQUENCIAL_NOTA_SAIDA", Variant(static_cast<double>(request.nota)));
  avulsa.Q_Empresa->Close();
  avulsa.Q_Empresa->ParamByName("codigo_empresa")->SetAsFloat(empresa);
  avulsa.Q_Empresa->Open();
  form.NotaAvulsa = &avulsa;
  form.Q_Relatorio->Close();
  form.Q_Relatorio->ParamByName("NOTA_SAIDA")->SetAsFloat(static_cast<double>(request.nota));
  // The certificate rows require SITUACAO 'I', which is not among the checks above, so this can
  // open without rows.
  form.Q_Relatorio->Open();
  form.Q_Verifica_Imprime_Dados->Close();
  form.Q_Verifica_Imprime_Dados->ParamByName("CODIGO_EMPRESA")->SetAsFloat(empresa);
  form.Q_Verifica_Imprime_Dados->Open();

  // Each edit is overwritten, also with an empty text, so nothing from an earlier request or from
  // the design values remains.
  form.edSerie->SetText(request.serie);
  form.edGrau1->SetText(request.grau1);
  form.edGrau2->SetText(request.grau2);
  form.edVias->SetValue(request.vias);
  form.edMeioTransporte->SetText(request.transporte);
  form.edPlaca->SetText(request.placa);
  form.edNumeroLacre->SetText(request.lacre);
  form.AdrockDateTimeEdit3->SetTime(request.hora_lacre);
  form.EdtSif->SetText(request.sif);
  form.edtEstabelecimentoOrigem->SetText(request.origem);
  form.Memo1->SetText(request.observacao);
  // Ownership is shared through the pointer; the local `sink` is empty after the move and must not
  // be used below.
  form.RDprint1->SetSink(std::move(sink));
  form.RDprint1->OpcoesPreview.Preview = request.saida.preview;
}

}  // namespace hostforms
