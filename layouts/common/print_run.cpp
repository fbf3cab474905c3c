// The print run of every document kind (see print_run.h).
#include "layouts/common/print_run.h"

#include <memory>
#include <optional>

#include "layouts/common/port_file_report.h"
#include "layouts/common/stop_point.h"
#include "platform/forms/dialogs.h"
#include "platform/print/print_dialog.h"
#include "platform/rtl/exceptions.h"

namespace {

void ConfiguraFolha(TRDprint& impressora, const TFolhaImpressao& folha) {
  if (folha.preview) impressora.OpcoesPreview.Preview = true;
  if (folha.linhas > 0) {
    impressora.TamanhoQteLinhas = folha.linhas;
    impressora.TamanhoQteColunas = folha.colunas;
    if (folha.define_lpp_pitch) {
      if (!folha.mantem_lpp) impressora.TamanhoQteLPP = folha.lpp;
      impressora.FonteTamanhoPadrao = folha.pitch;
    }
  }
  if (folha.usa_gerenciador) impressora.UsaGerenciadorImpr = *folha.usa_gerenciador;
}

// Opens the report; false when the setup dialog was cancelled (the
// component discarded the report).
bool AbreRelatorio(TRDprint& impressora, const TExecucaoImpressao& execucao) {
  if (execucao.arquivo) {
    execucao.arquivo->Abre();
    return true;
  }
  impressora.Abrir();
  if (execucao.setup && !impressora.Setup()) return false;
  if (execucao.botao_preview)
    impressora.OpcoesPreview.BotaoImprimir = impressora.OpcoesPreview.Preview ? Inativo : Ativo;
  return true;
}

// Discards the byte report that the run leaves open when it ends early.
class TDescarteArquivo {
 public:
  explicit TDescarteArquivo(TRelatorioArquivo* arquivo) : arquivo_(arquivo) {}
  ~TDescarteArquivo() {
    if (arquivo_ && arquivo_->Aberto()) arquivo_->Descarta();
  }
  TDescarteArquivo(const TDescarteArquivo&) = delete;
  TDescarteArquivo& operator=(const TDescarteArquivo&) = delete;

 private:
  TRelatorioArquivo* arquivo_;
};

// The sink of a closing report, that tells whether the pages went out.
class TSaidaVigiada : public PrintSink {
 public:
  TSaidaVigiada(std::shared_ptr<PrintSink> destino, bool& impresso)
      : destino_(std::move(destino)), impresso_(impresso) {}
  void Print(const PrintJob& job) override {
    if (!destino_) throw Exception("Nenhuma impressora configurada.");
    destino_->Print(job);
    impresso_ = true;
  }
  void Finish() override {
    if (destino_) destino_->Finish();
  }
  void CheckDestination(const PrintJob& job) const override {
    if (destino_) destino_->CheckDestination(job);
  }

 private:
  std::shared_ptr<PrintSink> destino_;
  bool& impresso_;
};

// Closes the report (the preview first, when it is on); true when its pages
// were sent to the printer.
bool FechaImprimindo(TRDprint& impressora) {
  bool impresso = false;
  const std::shared_ptr<PrintSink> proprio = impressora.Sink();
  impressora.SetSink(std::make_shared<TSaidaVigiada>(proprio ? proprio : DefaultPrintSink(), impresso));
  try {
    impressora.Fechar();
  } catch (...) {
    impressora.SetSink(proprio);
    throw;
  }
  impressora.SetSink(proprio);
  return impresso;
}

thread_local TLeiturasDaExecucao* leituras_atuais = nullptr;

}  // namespace

TLeiturasDaExecucao::TLeiturasDaExecucao() : anterior_(leituras_atuais) { leituras_atuais = this; }

TLeiturasDaExecucao::~TLeiturasDaExecucao() { leituras_atuais = anterior_; }

Variant TLeiturasDaExecucao::Le(const std::string& chave, const std::function<Variant()>& le) {
  if (!leituras_atuais) return le();
  auto& valores = leituras_atuais->valores_;
  if (const auto achado = valores.find(chave); achado != valores.end()) return achado->second;
  Variant valor = le();  // a read that fails keeps nothing
  return valores.emplace(chave, std::move(valor)).first->second;
}

bool TLeiturasDaExecucao::Primeira(const std::string& chave) {
  if (!leituras_atuais) return true;
  return leituras_atuais->valores_.emplace(chave, Variant::Null()).second;
}

bool TLeiturasDaExecucao::Guardado(const std::string& chave, Variant& valor) {
  if (!leituras_atuais) return false;
  const auto achado = leituras_atuais->valores_.find(chave);
  if (achado == leituras_atuais->valores_.end()) return false;
  valor = achado->second;
  return true;
}

void TLeiturasDaExecucao::Guarda(const std::string& chave, Variant valor) {
  if (leituras_atuais) leituras_atuais->valores_.insert_or_assign(chave, std::move(valor));
}

double TNumerador::Proxima(double empresa, bool manter, const std::function<bool()>& impressa,
                           const std::function<void(double)>& titulos, bool pula_numero_zerado) {
  const auto ajusta = [&](double numero) {
    return numero > 0 && pula_numero_zerado ? PulaNumeroZerado(numero) : numero;
  };
  if (da_execucao_ == nullptr) return ajusta(bloqueio_.Reserva(empresa, manter, titulos, impressa));
  // One lock for the run; the company's numbers follow each other.
  double proximo = 0;
  if (const auto ultimo = ultimos_->find(empresa); ultimo != ultimos_->end()) proximo = ultimo->second + 1;
  else if (da_execucao_->Mantido()) proximo = da_execucao_->ProximaSobBloqueio(empresa);
  else proximo = da_execucao_->Reserva(empresa, /*manter=*/true, {}, impressa);
  proximo = ajusta(proximo);
  if (proximo > 0) {
    (*ultimos_)[empresa] = proximo;
    if (titulos) titulos(proximo);
  }
  return proximo;
}

void RecusaLimiteItens(TRDprint& impressora, bool envia_anteriores) {
  if (envia_anteriores) impressora.Fechar();
  else impressora.Abortar();  // the next print must find no open report
  MessageDlg("A nota possui mais itens que o permitido!", mtInformation, {mbOK});
  throw EAbort();
}

void TDocumentoEmImpressao::RecusaLimite() {
  numerador_.Bloqueio().Libera();  // before the dialog: no lock is held while the user reads
  RecusaLimiteItens(impressora, false);
}

void VerificaSaidaAntesDeNumerar(const TRDprint& impressora, const std::string& recusa) {
  if (impressora.OpcoesPreview.Preview && impressora.OpcoesPreview.BotaoImprimir == Inativo) return;
  try {
    impressora.VerificaSaida();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    const bool ponto = !e.Message.empty() && e.Message.back() == '.';
    throw Exception(e.Message + (ponto ? "" : ".") + " " + recusa);
  }
}

void ImprimeDocumentos(TTipoDocumento& tipo, const TExecucaoImpressao& execucao) {
  const TLeiturasDaExecucao leituras;  // dropped with the run
  switch (tipo.EntregaPorEmpresa()) {
    case TResultadoEntrega::Segue:
      break;
    case TResultadoEntrega::Encerra:
      return;
    case TResultadoEntrega::Entregue:
      throw EAbort();
  }
  if (execucao.portao && !execucao.portao->Execute()) return;
  // A byte report places no page on an RDprint: its documents get one that nothing prints on.
  std::optional<TRDprint> sem_impressora;
  TRDprint& impressora = execucao.impressora ? *execucao.impressora : sem_impressora.emplace();
  ConfiguraFolha(impressora, execucao.folha);
  // Whatever ends the run early leaves no open report behind.
  std::optional<TRDprintReportGuard> descarte;
  if (!execucao.arquivo) descarte.emplace(impressora);
  const TDescarteArquivo descarte_arquivo(execucao.arquivo);
  bool aberto = false;
  // False when the setup dialog was cancelled and the run returns.
  const auto abre = [&] {
    aberto = AbreRelatorio(impressora, execucao);
    if (!aberto && execucao.setup_cancelado == TSetupCancelado::Aborta) throw EAbort();
    return aberto;
  };
  // The report is closed; the write-backs that waited for it run once its
  // pages went out (in preview, when the user printed them).
  TNumeracaoNotaSaida da_execucao(execucao.etiqueta_numeracao, execucao.maior_numero);
  std::vector<TGravacaoPendente> pendentes;
  const auto fecha = [&](bool adiada) {
    aberto = false;
    if (!adiada) {
      if (execucao.arquivo) execucao.arquivo->Fecha();
      else impressora.Fechar();
    } else if (!FechaImprimindo(impressora)) {
      pendentes.clear();
      return da_execucao.Libera();
    }
    if (!pendentes.empty()) {
      // Under the lock the blocks commit together with it; without it
      // (stored numbers) each commits as usual.
      tipo.GravaPendentes(pendentes, da_execucao.Mantido());
      pendentes.clear();
    }
    da_execucao.Confirma();
  };
  // A report that no document placed a page on is dropped, not sent: a
  // blank sheet would waste a pre-printed form.
  const auto descarta = [&] {
    aberto = false;
    if (execucao.arquivo) execucao.arquivo->Descarta();
    else impressora.Abortar();
    da_execucao.Libera();
  };
  if (execucao.relatorio == TRelatorioImpressao::Execucao && !abre()) return;
  tipo.AbreSelecao();

  // Pages shown in the preview first: numbered under one lock and written
  // back only when the user prints them from there.
  const bool adiada = execucao.gravacao == TMomentoGravacao::AposPreview && impressora.OpcoesPreview.Preview;
  const bool apos_relatorio = adiada || execucao.gravacao == TMomentoGravacao::AposRelatorio;
  std::map<double, double> ultimos;  // the last number drawn per company under the run's lock

  bool paginas = false;  // the open report holds pages of documents before this one
  for (; !tipo.Fim(); tipo.Proximo()) {
    tipo.PreparaDocumento(impressora);
    if (execucao.relatorio == TRelatorioImpressao::PorDocumento || !aberto) {
      if (!abre()) {
        if (execucao.setup_cancelado == TSetupCancelado::Salta) continue;
        return;
      }
      paginas = false;
    }
    // The item limit before anything of the document is placed or numbered:
    // the pages before it, written back, are sent (not those waiting for the
    // preview: their numbers are not stored).
    if (tipo.ExcedeLimite()) {
      da_execucao.Libera();
      RecusaLimiteItens(impressora, paginas && !adiada);
    }
    const bool grava = tipo.Grava(impressora);
    // Where the pages go is checked before the document is numbered: an
    // output that cannot be written is found before anything is written back.
    // (A byte report writes nothing back before the port took it.)
    if (!execucao.arquivo) VerificaSaidaAntesDeNumerar(impressora, execucao.recusa_saida);
    TNumerador numerador(execucao.etiqueta_numeracao, execucao.maior_numero, adiada ? &da_execucao : nullptr,
                         &ultimos);
    const TNumeroDocumento numero = tipo.Numera(numerador, grava);
    if (numero.resultado == TResultadoNumero::Recusado) {
      numerador.Bloqueio().Libera();  // before the message: no lock is held while the user reads
      if (!numero.recusa.empty()) MessageDlg(numero.recusa, mtWarning, {mbOK});
      if (execucao.relatorio == TRelatorioImpressao::PorDocumento) descarta();
      continue;
    }
    ParadaDeTeste("numero");

    if (paginas && !execucao.arquivo) impressora.ProximaPagina();
    paginas = true;
    TDocumentoEmImpressao documento(impressora, execucao.paginacao, numerador, numero);
    documento.arquivo = execucao.arquivo;
    tipo.ImprimePagina(documento);
    ParadaDeTeste("pagina");

    const bool escreve = grava && numero.resultado == TResultadoNumero::Numerado;
    if (escreve && apos_relatorio) {
      pendentes.push_back(tipo.Pendente(numero));
    } else if (escreve) {
      tipo.GravaDocumento(numero);
      numerador.Bloqueio().Confirma();
      ParadaDeTeste("gravacao");
    } else {
      numerador.Bloqueio().Libera();
    }
    if (execucao.relatorio == TRelatorioImpressao::PorDocumento) fecha(adiada);
  }
  tipo.FechaSelecao();
  if (aberto && paginas) fecha(adiada);
  else if (aberto) descarta();
}
