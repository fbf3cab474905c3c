// The outgoing-invoice print sequence. The report of the invoice at which a
// print ends early (refusal, error) is discarded, and the numbering lock is
// released writing nothing; write-backs already committed stay.
#include "layouts/outgoing/outgoing_print_sequence.h"

#include <cmath>
#include <memory>

#include "host/forms/nota_faturada.h"
#include "layouts/common/invoice_numbering.h"
#include "layouts/common/invoice_write_back.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_run.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/forms/dialogs.h"
#include "platform/print/print_dialog.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

void MontaSelecao(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante) {
  TQuery& cabecalho = *form.Q_Imprime_Nota;
  cabecalho.Close();
  cabecalho.SetUniDirectional(true);  // the run reads every invoice, in order
  if (variante.selecao == TSelecaoNotas::Tabela) {
    cabecalho.SQL().SetText(form.SQLBaseImprimeNota + "\n" + TextoSelecaoTabela());
    return;
  }
  // The host's list holds whole numbers only; anything else is refused
  // rather than written into the statement.
  for (char c : form.ListaNotasSelecionadas) {
    if (!(c >= '0' && c <= '9') && c != ',' && c != ' ')
      throw Exception("Lista de notas selecionadas inválida: " + form.ListaNotasSelecionadas);
  }
  const std::string lista = Trim(form.ListaNotasSelecionadas).empty() ? "NULL"
                                                                       : form.ListaNotasSelecionadas;
  const std::string& base = variante.sql_cabecalho_lista.empty() ? form.SQLBaseImprimeNota
                                                                 : variante.sql_cabecalho_lista;
  cabecalho.SQL().SetText(base + "\n AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (" + lista + ")" +
                          "\n ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA");
}

bool GravacaoPermitida(const TVarianteNotaSaida& variante, const TRDprint& impressora,
                       const std::string& situacao) {
  if (variante.gravacao == TGravacaoNota::Nenhuma) return false;
  switch (variante.guarda) {
    case TGuardaGravacao::NaoPreviewNaoImpressa:
      return !impressora.OpcoesPreview.Preview && situacao != "I";
    case TGuardaGravacao::NaoImpressa:
      return situacao != "I";
    case TGuardaGravacao::Sempre:
      return true;
  }
  return false;
}

// The host's title block for the invoice. `no_bloqueio`: a write-back
// follows under the numbering lock; the block runs without its COMMIT, so the
// titles commit with the write-back and a print that stops before it leaves
// them as they were.
void RenumeraTitulos(TF_Nota_Faturada& form, TQuery& cabecalho, double numero, bool no_bloqueio) {
  TQuery& host = *form.Q_Atualiza_Titulo;
  std::unique_ptr<TQuery> sem_commit;
  if (no_bloqueio) sem_commit = QueryDoLayout(BlocoSemCommit(host.SQL().Text()));
  TQuery& titulos = no_bloqueio ? *sem_commit : host;
  titulos.Close();
  titulos.ParamByName("nota")->SetAsFloat(numero);
  titulos.ParamByName("sequencial_pedido")
      ->SetAsFloat(cabecalho.FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
  titulos.ParamByName("sequencial_nota_saida")
      ->SetAsFloat(cabecalho.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  // Under the lock the titles' UPDATE may go to a server with the page's
  // first reads, in one exchange (its failure is raised there).
  const db::WithNextStatement com_a_proxima(titulos.Connection(), &db::Connection::SetWriteWithNextStatement,
                                            no_bloqueio);
  titulos.ExecSQL();
}

// The number an invoice prints. A layout that numbers (next or own number)
// prints an invoice printed before ("I") with its stored number and draws
// nothing; its state is read again under the numbering lock, so an invoice
// another session printed meanwhile is a reprint too. When a write-back
// follows, the lock is held from here to it (start numbers too), and the
// titles are renumbered inside its transaction.
TNumeroNota Numera(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante, TQuery& cabecalho,
                   TNumerador& numeracao, bool grava, const std::string& situacao) {
  const double armazenado = cabecalho.FieldByName("NOTA_SAIDA")->AsFloat();
  if (variante.numeracao != TNumeracaoNota::Armazenada && situacao == "I") return {armazenado, true};
  std::function<void(double)> titulos;
  if (variante.titulos_antes && situacao != "I" && (grava || !variante.titulos_so_gravados))
    titulos = [&](double numero) { RenumeraTitulos(form, cabecalho, numero, grava); };
  const double sequencial = cabecalho.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
  TEstadoNota estado;
  const auto impressa = [&] { return (estado = LeEstadoNota(sequencial)).Impressa(); };
  switch (variante.numeracao) {
    case TNumeracaoNota::Proxima: {
      if (form.NumeroNotaInicial == 0) {
        const double numero = numeracao.Proxima(cabecalho.FieldByName("CODIGO_EMPRESA")->AsFloat(),
                                                grava, impressa, titulos);
        if (numero == 0) return {estado.numero, true};
        form.NumeroNotaAtual =
            variante.AjustaNumeroContador ? variante.AjustaNumeroContador(numero) : numero;
        return {form.NumeroNotaAtual, false};
      }
      // The running number of the start number, as the host left it.
      VerificaNumeroInicial(form.NumeroNotaAtual);
      if (grava ? !numeracao.Toma(impressa) : impressa()) return {estado.numero, true};
      break;
    }
    case TNumeracaoNota::Armazenada:
      form.NumeroNotaAtual = armazenado;
      break;
    case TNumeracaoNota::Propria: {
      const TNumeroNota proprio = variante.NumeroProprio(form);
      if (proprio.reimpressao) return proprio;
      form.NumeroNotaAtual = proprio.numero;
      break;
    }
  }
  if (titulos) titulos(form.NumeroNotaAtual);
  return {form.NumeroNotaAtual, false};
}

void Grava(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante, TQuery& cabecalho) {
  if (variante.gravacao == TGravacaoNota::Curta) {
    ExecutaGravacaoCurta(cabecalho, variante.etiqueta_curta);
    return;
  }
  const bool completa = variante.gravacao == TGravacaoNota::NotaC;
  ExecutaGravacaoNota(completa ? *form.Q_Atualiza_NotaC : *form.Q_Atualiza_Nota, form.NumeroNotaAtual,
                      cabecalho, completa);
  if (form.NumeroNotaInicial > 0) form.NumeroNotaAtual = form.NumeroNotaAtual + 1;
}

// The outgoing-invoice kind: the host's header query, selected by the
// variant; the page is the layout's routine.
class TNotasSaida : public TTipoDocumento {
 public:
  TNotasSaida(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante, const TImprimeNota& imprime)
      : form_(form), variante_(variante), imprime_(imprime), cabecalho_(*form.Q_Imprime_Nota) {}

  void AbreSelecao() override {
    MontaSelecao(form_, variante_);
    cabecalho_.Open();
    cabecalho_.First();
  }
  bool Fim() const override { return cabecalho_.Eof(); }
  void Proximo() override { cabecalho_.Next(); }
  void FechaSelecao() override { cabecalho_.Close(); }
  void PreparaDocumento(TRDprint&) override {
    if (variante_.PreparaNota) variante_.PreparaNota(form_, cabecalho_);
  }
  bool Grava(const TRDprint& impressora) override {
    situacao_ = cabecalho_.FieldByName("SITUACAO")->AsString();
    return GravacaoPermitida(variante_, impressora, situacao_);
  }
  TNumeroDocumento Numera(TNumerador& numerador, bool grava) override {
    const TNumeroNota numero = ::Numera(form_, variante_, cabecalho_, numerador, grava, situacao_);
    return {numero.numero, numero.reimpressao ? TResultadoNumero::Reimpressao : TResultadoNumero::Numerado};
  }
  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    TNotaEmImpressao nota(form_, cabecalho_, variante_, documento);
    imprime_(nota);
  }
  void GravaDocumento(const TNumeroDocumento&) override {
    ::Grava(form_, variante_, cabecalho_);
    form_.NotaGravada(cabecalho_.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  }

 private:
  TF_Nota_Faturada& form_;
  const TVarianteNotaSaida& variante_;
  const TImprimeNota& imprime_;
  TQuery& cabecalho_;
  std::string situacao_;
};

}  // namespace

std::string TextoSelecaoTabela() {
  return " AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE "
         "CHAVE = 0)\n ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA";
}

std::string TextoEmpresaSobCursor() {
  return " SELECT /*PRG#6197*/ codigo_empresa\n   FROM korva_mat.nota_saida\n"
         "  WHERE sequencial_nota_saida = :nota_saida";
}

void VerificaNumeroInicial(double numero) {
  if (numero >= 1 && numero <= kMaiorNumeroInicial && numero == std::floor(numero)) return;
  throw Exception("Número inicial inválido: " + FloatToStr(numero) +
                  " (o número da nota é inteiro, de 1 a " + FormatFloat("0", kMaiorNumeroInicial) +
                  ", o que o formulário imprime). A nota não foi numerada nem impressa.");
}

TNotaEmImpressao::TNotaEmImpressao(TF_Nota_Faturada& form, TQuery& cabecalho,
                                   const TVarianteNotaSaida& variante, TDocumentoEmImpressao& documento)
    : form(form), impressora(documento.impressora), cabecalho(cabecalho), variante(variante),
      documento_(documento), numero_(documento.numero.numero),
      reimpressao_(documento.numero.resultado == TResultadoNumero::Reimpressao) {}

double TNotaEmImpressao::Numero() const { return numero_; }

double TNotaEmImpressao::SequencialNota() const {
  return cabecalho.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
}

std::string TNotaEmImpressao::Situacao() const {
  return cabecalho.FieldByName("SITUACAO")->AsString();
}

TFonteCampos TNotaEmImpressao::Fonte() const { return FonteDoDocumento(cabecalho, numero_); }

void TNotaEmImpressao::VerificaLimite(int linhas_corpo) {
  if (variante.limite_itens <= 0 || linhas_corpo <= variante.limite_itens) return;
  documento_.RecusaLimite();
}

void TNotaEmImpressao::LiberaNumeracao() { documento_.LiberaNumeracao(); }

void ImprimeNotasSaida(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante,
                       const TImprimeNota& imprime) {
  TExecucaoImpressao execucao;
  execucao.impressora = form.*variante.impressora;
  execucao.portao = variante.portao ? form.PrintDialog1 : nullptr;
  execucao.setup = variante.mostra_setup;
  execucao.relatorio = variante.relatorio_por_nota ? TRelatorioImpressao::PorDocumento
                                                   : TRelatorioImpressao::PrimeiroDocumento;
  execucao.botao_preview = variante.botao_preview;
  execucao.etiqueta_numeracao = variante.etiqueta_numeracao;
  execucao.maior_numero = variante.maior_numero;
  const TPaginaNota& pagina = variante.pagina;
  execucao.folha = {pagina.linhas, pagina.colunas, pagina.lpp, pagina.pitch, pagina.define_lpp_pitch,
                    pagina.linhas > 0 ? std::optional<bool>(pagina.usa_gerenciador) : std::nullopt};
  TNotasSaida notas(form, variante, imprime);
  ImprimeDocumentos(notas, execucao);
}

void EntregaPorEmpresa(TF_Nota_Faturada& form, const std::vector<TEntregaEmpresa>& irmas) {
  TQuery& cursor = *form.Q_Nota_Fiscal;
  if (!cursor.Active() || cursor.IsEmpty()) return;  // no invoice under the cursor
  auto query = QueryDoLayout(TextoEmpresaSobCursor());
  query->ParamByName("nota_saida")->SetValue(cursor.FieldByName("SEQUENCIAL_NOTA_SAIDA")->Value());
  query->Open();
  if (query->IsEmpty()) return;
  const int64_t empresa = query->FieldByName("codigo_empresa")->AsInteger();
  query.reset();
  for (const TEntregaEmpresa& irma : irmas) {
    if (irma.empresa != empresa) continue;
    irma.layout(&form);
    throw EAbort();
  }
}

bool ObservacaoMetodoC(TF_Nota_Faturada& form) {
  auto quantidade = [](TQuery* query) {
    return query && query->Active() && !query->IsEmpty()
               ? query->FieldByName("QUANTIDADE")->AsFloat()
               : 0.0;
  };
  return quantidade(form.Q_VerificaZivuduru) <= 0 && quantidade(form.Q_VerificaDistribuicao) <= 0;
}

void AplicaRegraObservacao(TF_Nota_Faturada& form) {
  const bool metodo_c = ObservacaoMetodoC(form);
  TQuery& observacao = *form.Q_Observacao;
  observacao.Close();
  observacao.SQL().Assign(metodo_c ? form.Q_Observacao_MetodoC->SQL()
                                   : form.Q_ObservacaoZivuduru->SQL());
}
