// The list's validation and the numbering before the page of the layouts
// printing the host's list of keys (see listed_invoices.h).
#include "layouts/outgoing/listed_invoices.h"

#include <cctype>

#include "core/dbhelpers/text_routines.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/invoice_numbering.h"
#include "layouts/common/invoice_write_back.h"
#include "layouts/outgoing/outgoing_print_sequence.h"
#include "platform/db/query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

std::string ListaDeChavesValidada(const std::string& lista) {
  std::string saida, numero;
  bool fim_do_numero = false;  // blanks after digits: only a comma may follow
  auto recusa = [&]() {
    throw Exception("Lista de notas selecionadas inválida: \"" + lista +
                    "\". São aceitos apenas números inteiros separados por vírgula.");
  };
  auto fecha = [&]() {
    if (numero.empty()) recusa();
    saida += (saida.empty() ? "" : ",") + numero;
    numero.clear();
    fim_do_numero = false;
  };
  bool algum = false;
  for (char c : lista) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      if (fim_do_numero) recusa();
      numero += c;
      algum = true;
    } else if (c == ' ' || c == '\t') {
      if (!numero.empty()) fim_do_numero = true;
    } else if (c == ',') {
      fecha();
    } else {
      recusa();
    }
  }
  if (!algum && saida.empty()) {
    if (lista.find(',') != std::string::npos) recusa();
    return {};  // an empty selection prints nothing
  }
  fecha();
  return saida;
}

// Number and write-back before the page. Without a start number an invoice
// not printed yet takes the counter's next number (skipping one that ends in
// 000000) and is written back by the host's Q_Atualiza_Nota, whose COMMIT
// ends the transaction the lock lives in: lock, read and write-back are one
// transaction, so two users never get the same number and no number outlives
// a failure (the rollback undoes it). An invoice found printed under the lock
// keeps its own number. With a start number every invoice of the run takes
// the running number (500, 501, 502 ...) and nothing is written back: the
// counter never gave those numbers.
TNumeroNota NumeroAntesDaPagina(TF_Nota_Faturada& form) {
  TQuery& q = *form.Q_Imprime_Nota;
  const double sequencial = q.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
  TEstadoNota estado;
  const auto impressa = [&] { return (estado = LeEstadoNota(sequencial)).Impressa(); };
  if (form.NumeroNotaInicial != 0) {
    VerificaNumeroInicial(form.NumeroNotaAtual);
    if (impressa()) return {estado.numero, true};
    return {form.NumeroNotaAtual, false};
  }
  // Rolls back on every path that does not confirm; the form prints the last six digits.
  TNumeracaoNotaSaida numeracao({}, kMaiorNumeroNota);
  const double proxima = numeracao.Reserva(q.FieldByName("CODIGO_EMPRESA")->AsFloat(), /*manter=*/true, {}, impressa);
  if (proxima == 0) return {estado.numero, true};
  const double numero = PulaNumeroZerado(proxima);
  ExecutaGravacaoNota(*form.Q_Atualiza_Nota, numero, q, /*com_serie_especie=*/false);
  form.NotaGravada(sequencial);
  numeracao.Confirma();
  return {numero, false};
}

std::string TextoNumeroCurto(double numero) {
  const std::string texto = FloatToStr(numero);
  return texto.size() > 6 ? texto.substr(texto.size() - 6) : texto;
}


double ImprimeFileirasItens(TRDprint& impressora, TQuery& itens, TTransporteItens& transporte,
                            const TFileirasItens& fileiras,
                            const std::function<void(const TQuery&, int)>& apos_produto) {
  const TFonteCampos fonte{&itens, 0, ""};
  double total = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) {
    transporte.AbreFileira(total);
    int linha = transporte.Avanca();
    transporte.Conta();
    const bool sem_observacao = itens.FieldByName("OBSERVACAO")->IsNull();
    if (itens.FieldByName("ID_ITEM_SAIDA_PRODUTO")->AsFloat() != 0) {
      ImprimeCampos(impressora, fileiras.produto, fonte, linha);
      if (apos_produto) apos_produto(itens, linha);
      total += itens.FieldByName("VALOR_TOTAL_PRODUTO")->AsFloat();
    } else if (sem_observacao && !fileiras.desconto.empty()) {
      ImprimeCampos(impressora, fileiras.desconto, fonte, linha);
      transporte.Conta();
    } else if (!sem_observacao) {
      if (fileiras.branco_antes_observacao) linha = transporte.Avanca();
      ImprimeTexto(impressora, linha, fileiras.coluna_observacao,
                   JuntaLinhas(itens.FieldByName("OBSERVACAO")->AsString()));
      transporte.Conta();
      if (!fileiras.branco_antes_observacao) transporte.Avanca();
    }
    transporte.VerificaFolha(total);
  }
  return total;
}

int ContaFileiras(TQuery& itens) {
  int linhas = 0;
  for (itens.First(); !itens.Eof(); itens.Next()) ++linhas;
  return linhas;
}

TPosTransporte TransporteListado(TPosTransporte forma) {
  forma.a_transportar = "A TRANSPORTAR....    ";
  forma.de_transporte = "DE TRANSPORTE .....  ";
  forma.mascara = "##,###,##0.00";
  forma.largura = 0;
  forma.mascara_de_transporte = "###,###,##0.00";
  return forma;
}
