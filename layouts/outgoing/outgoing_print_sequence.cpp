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
#include "layouts/common/stop_point.h"
#include "platform/db/query.h"
#include "platform/forms/dialogs.h"
#include "platform/print/print_dialog.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

void ConfiguraPagina(TRDprint& impressora, const TPaginaNota& pagina) {
  if (pagina.linhas > 0) {
    impressora.TamanhoQteLinhas = pagina.linhas;
    impressora.TamanhoQteColunas = pagina.colunas;
    if (pagina.define_lpp_pitch) {
      impressora.TamanhoQteLPP = pagina.lpp;
      impressora.FonteTamanhoPadrao = pagina.pitch;
    }
    impressora.UsaGerenciadorImpr = pagina.usa_gerenciador;
  }
}

void MontaSelecao(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante) {
  TQuery& cabecalho = *form.Q_Imprime_Nota;
  cabecalho.Close();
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

void AbreRelatorio(TRDprint& impressora, const TVarianteNotaSaida& variante) {
  impressora.Abrir();
  if (variante.mostra_setup && !impressora.Setup())
    throw EAbort();  // the component discarded the report
  if (variante.botao_preview)
    impressora.OpcoesPreview.BotaoImprimir = impressora.OpcoesPreview.Preview ? Inativo : Ativo;
}

// Where the pages go is checked before the invoice is numbered: an output
// that cannot be written is found before anything is written back. A preview
// whose print button is off sends nothing there.
void VerificaSaida(const TRDprint& impressora) {
  if (impressora.OpcoesPreview.Preview && impressora.OpcoesPreview.BotaoImprimir == Inativo) return;
  try {
    impressora.VerificaSaida();
  } catch (const EAbort&) {
    throw;
  } catch (const Exception& e) {
    const bool ponto = !e.Message.empty() && e.Message.back() == '.';
    throw Exception(e.Message + (ponto ? "" : ".") + " A nota não foi numerada nem impressa.");
  }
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
  titulos.ExecSQL();
}

// The number an invoice prints. A layout that numbers (next or own number)
// prints an invoice printed before ("I") with its stored number and draws
// nothing; its state is read again under the numbering lock, so an invoice
// another session printed meanwhile is a reprint too. When a write-back
// follows, the lock is held from here to it (start numbers too), and the
// titles are renumbered inside its transaction.
TNumeroNota Numera(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante, TQuery& cabecalho,
                   TNumeracaoNotaSaida& numeracao, bool grava, const std::string& situacao) {
  const double armazenado = cabecalho.FieldByName("NOTA_SAIDA")->AsFloat();
  if (variante.numeracao != TNumeracaoNota::Armazenada && situacao == "I") return {armazenado, true};
  std::function<void(double)> titulos;
  if (variante.titulos_antes && situacao != "I" && (grava || !variante.titulos_so_gravados))
    titulos = [&](double numero) { RenumeraTitulos(form, cabecalho, numero, grava); };
  const double sequencial = cabecalho.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
  TEstadoNota estado;
  const auto impressa = [&] { return (estado = LeEstadoNota(sequencial)).impressa(); };
  switch (variante.numeracao) {
    case TNumeracaoNota::Proxima: {
      if (form.NumeroNotaInicial == 0) {
        const double numero = numeracao.Reserva(cabecalho.FieldByName("CODIGO_EMPRESA")->AsFloat(),
                                                grava, titulos, impressa);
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

double TNotaEmImpressao::Numero() const { return numero_; }

double TNotaEmImpressao::SequencialNota() const {
  return cabecalho.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
}

std::string TNotaEmImpressao::Situacao() const {
  return cabecalho.FieldByName("SITUACAO")->AsString();
}

TFonteCampos TNotaEmImpressao::Fonte() const {
  TFonteCampos fonte;
  fonte.dados = &cabecalho;
  fonte.numero_nota = numero_;
  fonte.tipo_pessoa = cabecalho.FieldByName("TIPO_PESSOA")->AsString();
  return fonte;
}

void TNotaEmImpressao::VerificaLimite(int linhas_corpo) {
  if (variante.limite_itens <= 0 || linhas_corpo <= variante.limite_itens) return;
  numeracao_.Libera();    // before the dialog: no lock is held while the user reads
  impressora.Abortar();   // the next print must find no open report
  MessageDlg("A nota possui mais itens que o permitido!", mtInformation, {mbOK});
  throw EAbort();
}

void ImprimeNotasSaida(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante,
                       const TImprimeNota& imprime) {
  TRDprint& impressora = *(form.*variante.impressora);
  if (variante.portao && !form.PrintDialog1->Execute()) return;
  ConfiguraPagina(impressora, variante.pagina);
  MontaSelecao(form, variante);
  TQuery& cabecalho = *form.Q_Imprime_Nota;
  cabecalho.Open();
  cabecalho.First();
  // Whatever ends the print early leaves no open report behind.
  TRDprintReportGuard descarte(impressora);
  bool primeira = true;
  while (!cabecalho.Eof()) {
    if (variante.PreparaNota) variante.PreparaNota(form, cabecalho);
    if (variante.relatorio_por_nota || primeira) AbreRelatorio(impressora, variante);
    else impressora.ProximaPagina();
    primeira = false;
    const std::string situacao = cabecalho.FieldByName("SITUACAO")->AsString();
    const bool grava = GravacaoPermitida(variante, impressora, situacao);
    VerificaSaida(impressora);
    TNumeracaoNotaSaida numeracao(variante.etiqueta_numeracao, variante.maior_numero);
    const TNumeroNota numero = Numera(form, variante, cabecalho, numeracao, grava, situacao);
    ParadaDeTeste("numero");
    TNotaEmImpressao nota(form, impressora, cabecalho, variante, numeracao, numero.numero,
                          numero.reimpressao);
    imprime(nota);
    ParadaDeTeste("pagina");
    if (grava && !numero.reimpressao) {
      Grava(form, variante, cabecalho);
      form.NotaGravada(nota.SequencialNota());
      numeracao.Confirma();
      ParadaDeTeste("gravacao");
    } else {
      numeracao.Libera();
    }
    cabecalho.Next();
    if (variante.relatorio_por_nota) impressora.Fechar();
  }
  if (!variante.relatorio_por_nota && impressora.Aberto()) impressora.Fechar();
  cabecalho.Close();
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
