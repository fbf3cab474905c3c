// The bank-slip run (see bank_slips.h). The title's printed state and bank
// number are read from the database for each slip; the write-back of every
// slip of the job runs after the job was accepted, then one COMMIT.
#include "layouts/outgoing/bank_slips.h"

#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "layouts/common/layout_query.h"
#include "platform/db/dataset.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace {

std::string Texto(const TDataSet& t, const char* coluna) { return t.FieldByName(coluna)->AsString(); }
double Numero(const TDataSet& t, const char* coluna) { return t.FieldByName(coluna)->AsFloat(); }

std::string Moeda(double valor) { return FloatToStrF(valor, ffCurrency, 15, 2); }

std::string TextoCampo(const TCampoBoleto& c, const TDataSet& t, double numero_banco) {
  switch (c.conteudo) {
    case TConteudoBoleto::Texto: {
      std::string texto;
      for (size_t k = 0; k < c.fontes.size(); ++k) texto += (k ? c.separador : "") + Texto(t, c.fontes[k]);
      return c.prefixo + texto;
    }
    case TConteudoBoleto::Valor:
      return c.prefixo + FormatFloat("#,##0.00", Numero(t, c.fontes.at(0)));
    case TConteudoBoleto::Moeda:
      return c.prefixo + Moeda(Numero(t, c.fontes.at(0)));
    case TConteudoBoleto::MoraDiaria:
      return c.prefixo + Moeda(Numero(t, "MORA") * Numero(t, "VALOR"));
    case TConteudoBoleto::NumeroBanco:
      return c.prefixo + FormatFloat("#,##0", numero_banco);
    case TConteudoBoleto::Literal:
      return c.prefixo;
    case TConteudoBoleto::Taxa:
      if (Numero(t, "VALOR_MINIMO_BOLETO") <= Numero(t, "VALOR")) return "";
      return c.prefixo + FormatFloat("###,##0.00", Numero(t, "TAXA_ADICIONAL"));
  }
  return "";
}

void ImprimeCampo(TRDprint& p, const TCampoBoleto& c, const std::string& texto) {
  if (texto.empty()) return;
  const int coluna =
      c.alinha_fim ? c.coluna + 1 - static_cast<int>(StringToCodePoints(texto).size()) : c.coluna;
  if (c.estilo) p.ImpF(c.linha, coluna, texto, c.estilo);
  else p.Imp(c.linha, coluna, texto);
}

// "Nota Fiscal: " and the title's observation rows, in two pieces.
void ImprimeObservacoes(TRDprint& p, const TDataSet& t, int linha) {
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
  const std::vector<char32_t> cps = StringToCodePoints(texto);
  const auto pedaco = [&](size_t inicio, size_t tamanho) {
    if (inicio >= cps.size()) return std::string();
    return CodePointsToString({cps.begin() + inicio, cps.begin() + std::min(cps.size(), inicio + tamanho)});
  };
  p.ImpF(linha, 1, pedaco(0, 55), Comp20);
  p.ImpF(linha + 1, 1, pedaco(55, 111), Comp20);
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

// The bank numbers the run would give stay within the six digits of the
// slip form's field: checked on the whole selection before anything is
// printed or written.
void VerificaNumeros(TDataSet& t, double primeiro) {
  double ultimo = primeiro - 1;
  for (t.First(); !t.Eof(); t.Next())
    if (!EstadoTitulo(t).first) ultimo += 1;
  t.First();
  if (ultimo <= kMaiorNumeroBoleto) return;
  throw Exception("Com o número do primeiro boleto " + FormatFloat("0", primeiro) +
                  ", os números no banco dos boletos a numerar iriam até " + FormatFloat("0", ultimo) +
                  ", além de " + FormatFloat("0", kMaiorNumeroBoleto) +
                  ", o maior número que o formulário imprime. Nenhum boleto foi impresso nem numerado.");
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
  VerificaNumeros(t, numero);
  ConfiguraPagina(p, layout);
  p.Abrir();
  TRDprintReportGuard descarte(p);  // an error discards the job
  if (!p.Setup()) return;           // cancelled: nothing printed, numbered or marked

  std::vector<std::pair<double, double>> gravacoes;  // title key, bank number
  for (bool primeira = true; !t.Eof(); t.Next(), primeira = false) {
    if (!primeira) p.ProximaPagina();
    const auto [impresso, armazenado] = EstadoTitulo(t);
    const double numero_titulo = impresso ? armazenado : numero;
    for (const TCampoBoleto& campo : layout.campos) ImprimeCampo(p, campo, TextoCampo(campo, t, numero_titulo));
    if (layout.linha_observacao) ImprimeObservacoes(p, t, layout.linha_observacao);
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
