// The bank-slip run (see bank_slips.h). The title's printed state and bank
// number are read from the database for each slip; the write-back of every
// slip of the job runs after the job was accepted, then one COMMIT.
#include "layouts/outgoing/bank_slips.h"

#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_run.h"
#include "platform/db/dataset.h"
#include "platform/rtl/exceptions.h"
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

// The bank-slip kind: the host's titles, a running bank number from the
// first slip's for the titles not printed before, written back once the job
// was accepted.
class TBoletos : public TTipoDocumento {
 public:
  TBoletos(TDataSet& titulos, const TLayoutBoleto& layout) : t_(titulos), layout_(layout) {}

  void AbreSelecao() override {
    t_.Open();
    t_.First();
    if (t_.Eof()) return;
    proximo_ = Numero(t_, "numero_primeiro_boleto");
    VerificaNumeros(t_, proximo_);
  }
  bool Fim() const override { return t_.Eof(); }
  void Proximo() override { t_.Next(); }
  bool Grava(const TRDprint&) override {
    estado_ = EstadoTitulo(t_);
    return !estado_.first;
  }
  TNumeroDocumento Numera(TNumerador&, bool grava) override {
    if (!grava) return {estado_.second, TResultadoNumero::Reimpressao};
    return {proximo_++, TResultadoNumero::Numerado};
  }
  void ImprimePagina(TDocumentoEmImpressao& boleto) override {
    ImprimeCampos(boleto.impressora, layout_.campos, {&t_, boleto.numero.numero, ""});
    if (layout_.observacao.linha) ImprimeObservacoes(boleto.impressora, t_, layout_.observacao);
  }
  void GravaDocumento(const TNumeroDocumento&) override {}
  TGravacaoPendente Pendente(const TNumeroDocumento& numero) override {
    return {Numero(t_, "sequencial_titulo_receber"), 0, numero.numero};
  }
  void GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool) override {
    for (const TGravacaoPendente& g : gravacoes) {
      auto update = QueryDoLayout(
          "UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :numero_titulo_banco, SITUACAO = 'I' "
          "WHERE SEQUENCIAL_TITULO_RECEBER = :sequencial_titulo_receber");
      update->ParamByName("numero_titulo_banco")->SetAsFloat(g.numero);
      update->ParamByName("sequencial_titulo_receber")->SetAsFloat(g.chave);
      update->ExecSQL();
    }
    QueryDoLayout("COMMIT")->ExecSQL();
  }

 private:
  TDataSet& t_;
  const TLayoutBoleto& layout_;
  std::pair<bool, double> estado_;
  double proximo_ = 0;
};

}  // namespace

void ImprimeBoletos(TDataSet* titulos, TRDprint* impressora, const TLayoutBoleto& layout) {
  TExecucaoImpressao execucao;
  execucao.impressora = impressora;
  execucao.setup_cancelado = TSetupCancelado::Retorna;  // nothing printed, numbered or marked
  // No title: no job is sent.
  execucao.relatorio = TRelatorioImpressao::PrimeiroDocumento;
  execucao.gravacao = TMomentoGravacao::AposRelatorio;
  execucao.recusa_saida = "Nenhum boleto foi numerado nem impresso.";
  execucao.folha = {layout.linhas, layout.colunas, layout.lpp_oito ? Oito : impressora->TamanhoQteLPP,
                    layout.pitch};
  TBoletos boletos(*titulos, layout);
  ImprimeDocumentos(boletos, execucao);
}
