// The host's side of a waybill print (see fretes_ctrc_print_run.h).
#include "host/forms/fretes_ctrc_print_run.h"

#include "host/forms/fretes_ctrc.h"
#include "host/forms/host_form_session.h"
#include "platform/db/fields.h"
#include "platform/rtl/sysutils.h"

namespace hostforms {

// Appended to the messages of ParseWaybillArguments, so it has to change together with the options
// accepted there.
const char* const kWaybillUsage =
    "fretes EXPORTAÇÃO --fretes K1,K2,... [--preview|--imprimir] "
    "[--saida texto:ARQ|escp:ARQ|fila:NOME|pdf:ARQ|porta]";

// Matches the start of the name in any letter case: rfind with position 0 can only succeed at the
// first character.
bool IsWaybillExport(const std::string& export_name) {
  return LowerCase(export_name).rfind("ex_impressao_frete_ctrc", 0) == 0;
}

// Translates the waybill options into those of the invoice prints and lets ParsePrintArguments do
// the rest; "--fretes=7901,7902" becomes "--notas=7901,7902". The keys then come back in notas.
WaybillRequest ParseWaybillArguments(const std::vector<std::string>& args) {
  // The invoice prints' parser reads the keys (as its --notas) and the output options.
  std::vector<std::string> traduzidos;
  bool fretes = false;
  for (const std::string& arg : args) {
    // Refused before translation, as a --notas given by the user could no longer be told from a
    // translated --fretes.
    if (arg == "--notas" || arg.rfind("--notas=", 0) == 0 || arg.rfind("--romaneio", 0) == 0 ||
        arg.rfind("--devolucoes", 0) == 0 || arg.rfind("--titulos", 0) == 0 || arg.rfind("--inicio", 0) == 0)
      throw EPrintArguments("Opção desconhecida: " + arg + ". Uso: " + kWaybillUsage);
    if (arg == "--fretes" || arg.rfind("--fretes=", 0) == 0) {
      fretes = true;
      // "--fretes" has 8 characters, so what remains is either empty or "=K1,K2". In the first
      // case the keys are the next argument, which passes through unchanged.
      traduzidos.push_back("--notas" + arg.substr(8));
    } else {
      traduzidos.push_back(arg);
    }
  }
  if (!fretes) throw EPrintArguments("Informe os conhecimentos (--fretes). Uso: " + std::string(kWaybillUsage));
  WaybillRequest request;
  request.saida = ParsePrintArguments(traduzidos);
  request.export_name = request.saida.export_name;
  request.fretes = request.saida.notas;
  return request;
}

// Checks the keys against the table before touching the form, so an unknown waybill or a second
// company leaves the form as it was. Later failures leave it partly set.
void PrepareWaybills(TF_Fretes_CTRC& form, THostFormSession& data, const WaybillRequest& request,
                     std::shared_ptr<PrintSink> sink) {
  TSessionScope scope(data.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText(
      "SELECT CODIGO_EMPRESA, TRUNC(DATA_EMISSAO) DATA_EMISSAO FROM KORVA_PEC.FRETE_CTRC\n"
      " WHERE SEQUENCIAL_FRETE_CTRC = :frete");
  Variant empresa = Variant::Null();
  TDateTime primeira = 0, ultima = 0;
  for (int64_t key : request.fretes) {
    query.Close();
    query.ParamByName("frete")->SetAsFloat(static_cast<double>(key));
    query.Open();
    if (query.IsEmpty()) throw Exception("O conhecimento " + std::to_string(key) + " não existe.");
    const Variant deste = query.FieldByName("CODIGO_EMPRESA")->Value();
    if (!empresa.IsNull() && empresa.AsFloat() != deste.AsFloat())
      throw Exception("Os conhecimentos escolhidos são de mais de uma empresa.");
    empresa = deste;
    const TDateTime data_emissao = query.FieldByName("DATA_EMISSAO")->AsDateTime();
    // Zero marks a date not yet set. Waybills of 10 and 12 March give the range 10 to 13 March.
    if (primeira == 0 || data_emissao < primeira) primeira = data_emissao;
    // The list's last date is a date-time: the day's waybills of any hour fall before the next day.
    if (data_emissao + 1 > ultima) ultima = data_emissao + 1;
  }
  if (!form.DBLookupComboBox1->UserSelectKey(empresa))
    throw Exception("A empresa " + empresa.AsString() + " não está entre as permitidas ao usuário.");
  form.cbPendentes->SetChecked(true);
  form.cbImpressos->SetChecked(true);
  form.cbCancelados->SetChecked(true);
  form.AdrockDateTimeEdit1->SetDate(primeira);
  form.AdrockDateTimeEdit2->SetDate(ultima);
  // Reads with the values just set and clears the grid's selection, so it must come after the
  // controls and before the loop below.
  form.AtualizaFretes();
  for (int64_t key : request.fretes) {
    // Locate makes the waybill the current row, which is the one SelecionaAtual selects. A waybill
    // can exist and still be absent here, for instance when its sender has no ENTIDADE row, since
    // that join is not outer.
    if (!form.Q_Fretes->Locate("SEQUENCIAL_FRETE_CTRC", Variant(static_cast<double>(key))))
      throw Exception("O conhecimento " + std::to_string(key) + " não está na lista.");
    form.DBGrid1->SelectedRows.SelecionaAtual(*form.Q_Fretes);
  }
  form.RDprint1->SetSink(std::move(sink));
  form.RDprint1->OpcoesPreview.Preview = request.saida.preview;
}

// Queries the table again instead of using the form's list, which still holds the values read
// before the print.
std::string WaybillReport(THostFormSession& data, const std::vector<int64_t>& fretes) {
  TSessionScope scope(data.Session());
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().SetText("SELECT NUMERO_CTRC, SITUACAO FROM KORVA_PEC.FRETE_CTRC WHERE SEQUENCIAL_FRETE_CTRC = :frete");
  std::string text;
  for (int64_t key : fretes) {
    query.Close();
    query.ParamByName("frete")->SetAsFloat(static_cast<double>(key));
    query.Open();
    // The mask pads the number to six digits: 1201 becomes 001201.
    text += "Conhecimento " + std::to_string(key) + ": número " +
            FormatFloat("000000", query.FieldByName("NUMERO_CTRC")->AsFloat()) + ", situação " +
            query.FieldByName("SITUACAO")->AsString() + "\n";
  }
  return text;
}

}  // namespace hostforms
