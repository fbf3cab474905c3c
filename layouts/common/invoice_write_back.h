// The write-back of a numbered document and the re-read of its state, for
// every family that prints fiscal numbers: the host's write-back blocks
// (Q_Atualiza_NotaC with series and kind, Q_Atualiza_Nota without) bound for
// the document under the header query, the short block of the stored-number
// layouts, and the state and stored number read again from the database (the
// header query's row may be older than another session's print).
#pragma once

#include <string>

class TQuery;

// Binds `bloco` (nota, empresa, sequencial_pedido, sequencial_nota_saida and,
// `com_serie_especie`, serie and especie of the order category) from the
// header row and executes it; the block commits.
void ExecutaGravacaoNota(TQuery& bloco, double numero, const TQuery& cabecalho, bool com_serie_especie);

// The short block: printed state, the company's series (or "1") and the
// order's print date, with `etiqueta` after each UPDATE; it commits.
void ExecutaGravacaoCurta(const TQuery& cabecalho, const std::string& etiqueta);
// The short block with the series given.
void ExecutaGravacaoCurtaSerie(const TQuery& cabecalho, const std::string& etiqueta, const std::string& serie);

// A host block without its COMMIT statements (lines holding only "COMMIT;"):
// run inside a transaction that a later block's COMMIT ends.
std::string BlocoSemCommit(const std::string& bloco);

// The invoice's SITUACAO and NOTA_SAIDA as they stand in the database.
struct TEstadoNota {
  std::string situacao;
  double numero = 0;
  bool Impressa() const { return situacao == "I"; }
};
TEstadoNota LeEstadoNota(double sequencial_nota);
