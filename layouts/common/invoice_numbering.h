// The numbering of fiscal documents (outgoing invoices today): the exclusive lock of
// KORVA_MAT.NOTA_SAIDA_SEQUENCIA and the company's next number, held from the
// read of the number until the invoice's write-back commits. It owns the
// transaction it opens on "Data_Base" and nothing else: the write-back blocks
// are the host's, and the counter is advanced only by them. It refuses a
// company without a counter: no invoice gets a number the counter never gave.
//
// Why the lock survives the titles' renumbering: the host's Q_Atualiza_Titulo
// ends in COMMIT, and it needs the number, so it runs inside the lock and its
// COMMIT releases it. Reserva() then takes the lock again in a new
// transaction and reads the counter again: when the number is still the next
// one, no write-back of it can have happened in between (only a write-back
// advances the counter, and only the lock holder writes one back under an
// automatic number), so the number is held from here to the write-back. When
// another user took it meanwhile, the titles are renumbered with the new
// number and the check repeats. A number is thus printed only while its lock
// is held, and two users never print the same one.
//
// When no write-back follows (preview, an invoice printed before) the lock
// is released as soon as the number is read: no number is used up, and no
// other user waits while the preview is on screen. A refusal releases it
// before its message. Inside a transaction the host keeps open, the lock is
// the host's: it is not rolled back here, and ends with the host's COMMIT.
#pragma once

#include <functional>
#include <string>

class TDatabase;

// A counter's number whose last six digits are 000000 is skipped (the forms
// that show six digits would print it as 000000).
double PulaNumeroZerado(double numero);

class TNumeracaoNotaSaida {
 public:
  // `etiqueta`: the program tag the layout writes into both statements ("" for none).
  explicit TNumeracaoNotaSaida(std::string etiqueta = {});
  ~TNumeracaoNotaSaida();  // releases a lock still held, writing nothing
  TNumeracaoNotaSaida(const TNumeracaoNotaSaida&) = delete;
  TNumeracaoNotaSaida& operator=(const TNumeracaoNotaSaida&) = delete;

  // The company's next number. `titulos`, when given, renumbers the invoice's
  // titles with a number (the host's Q_Atualiza_Titulo, which commits).
  // `manter`: keep the lock until Confirma/Libera (a write-back follows);
  // otherwise it is released before returning. Raises Exception when the
  // company has no counter row (or a null counter), after releasing the lock.
  // `impressa`, when given, re-reads the document's state each time the lock
  // is taken, before anything else: when another session has printed it
  // meanwhile, the lock is released and 0 is returned (no number is drawn).
  double Reserva(double empresa, bool manter, const std::function<void(double)>& titulos = {},
                 const std::function<bool()>& impressa = {});

  // After the write-back: commits what is still open of the lock's
  // transaction (the host's blocks have normally committed it already).
  void Confirma();
  // Without a write-back (refusal, error, preview): rolls the lock's
  // transaction back, so nothing of it is written.
  void Libera();

  bool Mantido() const { return mantido_; }
  // How many times the lock was taken by the last Reserva (tests, benchmarks).
  int Tentativas() const { return tentativas_; }

  // The statements, as the layouts run them.
  static std::string TextoBloqueio(const std::string& etiqueta);
  static std::string TextoProximaNota(const std::string& etiqueta);

 private:
  double LeProxima(double empresa);
  void Bloqueia();
  TDatabase& Banco() const;

  std::string etiqueta_;
  bool transacao_nossa_ = false;  // we opened the transaction the lock lives in
  bool mantido_ = false;
  int tentativas_ = 0;
};
