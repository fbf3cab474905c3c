// The bank-slip run (see bank_slips.h). The title's printed state and bank
// number are read from the database for each slip; the write-back of every
// slip of the job runs after the job was accepted, then one COMMIT.
#include "layouts/outgoing/bank_slips.h"

#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "layouts/common/layout_query.h"
#include "platform/db/dataset.h"
#include "platform/rtl/sysutils.h"

namespace {

double Numero(const TDataSet& t, const char* coluna) { return t.FieldByName(coluna)->AsFloat(); }

// "Nota Fiscal: " and the title's observation rows, in two pieces.
void ImprimeObservacoes(TRDprint& p, const TDataSet& t, TPos pos) {
  const Variant cooperativa = PegaConfiguracao("CODIGO_COOPERATIVA");
  if (cooperativa.IsNull() || cooperativa.AsFloat() <= 0) return;
  auto query = QueryDoLayout(
      "select Observacao2 from KORVA_FIN.TITULO_RECEBER_OBSERVACAO where sequencial_titulo_receber = :seq");
  query->ParamByName("seq")->SetAsInteger(t.FieldByName("SEQUENCIAL_TITULO_RECEBER")->AsInteger());
  query->Open();
  if (query->IsEmpty()) return;
  std::string texto = "Nota Fiscal: ";
  for (bool primeira = true; !query->Eof(); query->Next(), primeira = false)
    texto += (primeira ? "" : "/") + query->FieldByName("Observacao2")->AsString();
  p.ImpF(pos.linha, pos.coluna, Copy(texto, 1, 55), Comp20);
  p.ImpF(pos.linha + 1, pos.coluna, Copy(texto, 56, 111), Comp20);
}

// The title's printed state as stored: printed ("I") keeps its bank number.
std::pair<bool, double> EstadoTitulo(const TDataSet& t) {
  auto query = QueryDoLayout(
      "SELECT SITUACAO, NUMERO_TITULO_BANCO FROM KORVA_FIN.TITULO_RECEBER "
      "WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber");
  query->ParamByName("sequencial_titulo_receber")->SetAsFloat(Numero(t, "sequencial_titulo_receber"));
  query->Open();
  if (query->IsEmpty() || query->FieldByName("SITUACAO")->AsString() != "I" ||
      query->FieldByName("NUMERO_TITULO_BANCO")->IsNull())
    return {false, 0};
  return {true, query->FieldByName("NUMERO_TITULO_BANCO")->AsFloat()};
}

void ConfiguraPagina(TRDprint& p, const TLayoutBoleto& layout) {
  if (layout.linhas == 0) return;
  p.TamanhoQteLinhas = layout.linhas;
  p.TamanhoQteColunas = layout.colunas;
  p.FonteTamanhoPadrao = layout.pitch;
  if (layout.lpp_oito) p.TamanhoQteLPP = Oito;
}

}  // namespace

void ImprimeBoletos(TDataSet* titulos, TRDprint* impressora, const TLayoutBoleto& layout) {
  TDataSet& t = *titulos;
  TRDprint& p = *impressora;
  t.Open();
  t.First();
  if (t.Eof()) return;  // no title: no job is sent
  double numero = Numero(t, "numero_primeiro_boleto");
  ConfiguraPagina(p, layout);
  p.Abrir();
  TRDprintReportGuard descarte(p);  // an error discards the job
  if (!p.Setup()) return;           // cancelled: nothing printed, numbered or marked

  std::vector<std::pair<double, double>> gravacoes;  // title key, bank number
  for (bool primeira = true; !t.Eof(); t.Next(), primeira = false) {
    if (!primeira) p.ProximaPagina();
    const auto [impresso, armazenado] = EstadoTitulo(t);
    const double numero_titulo = impresso ? armazenado : numero;
    ImprimeCampos(p, layout.campos, {&t, numero_titulo, ""});
    if (layout.observacao.linha) ImprimeObservacoes(p, t, layout.observacao);
    if (impresso) continue;
    gravacoes.emplace_back(Numero(t, "sequencial_titulo_receber"), numero);
    numero += 1;
  }
  p.Fechar();  // the destination took the job

  for (const auto& [chave, numero_banco] : gravacoes) {
    auto update = QueryDoLayout(
        "UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I' "
        "WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber");
    update->ParamByName("numero_titulo_banco")->SetAsFloat(numero_banco);
    update->ParamByName("sequencial_titulo_receber")->SetAsFloat(chave);
    update->ExecSQL();
  }
  if (!gravacoes.empty()) QueryDoLayout("COMMIT")->ExecSQL();
}
