// The numbering of fiscal documents (outgoing invoices today): the exclusive lock of
// KORVA_MAT.NOTA_SAIDA_SEQUENCIA and the company's next number, held from the
// read of the number until the invoice's write-back commits. It owns the
// transaction it opens on "Data_Base" and nothing else: the write-back blocks
// are the host's, and the counter is advanced only by them. It refuses a
// company without a counter, and a counter whose next number the invoice
// cannot hold: no invoice gets a number the counter never gave, and no
// write-back can leave the counter unusable.
//
// When a write-back follows, whatever the print writes for the number before
// it (the titles renumbered for the page) runs inside the lock's transaction
// and commits only with the write-back's COMMIT: a print that stops before
// the write-back (an error, a killed process) leaves nothing numbered, and two
// users never print the same number.
//
// When no write-back follows (preview, an invoice printed before) the lock
// is released as soon as the number is read (and the titles renumbered): no
// number is used up, and no other user waits while the preview is on screen.
// A refusal releases it before its message. Inside a transaction the host
// keeps open, the lock is the host's: it is not rolled back here, and ends
// with the host's COMMIT.
#pragma once

#include <functional>
#include <optional>
#include <string>

class TDatabase;

// A counter's number whose last six digits are 000000 is skipped (the forms
// that show six digits would print it as 000000).
double PulaNumeroZerado(double numero);

// The largest number the counter may give: fifteen digits, what a number
// read as a double holds exactly and prints in full (FloatToStr).
inline constexpr double kMaiorNumeroNota = 999999999999999;

// The largest number the six-digit number field of the forms holds. A
// layout that prints only the last six digits (skipping those ending in
// 000000) numbers on up to kMaiorNumeroNota.
inline constexpr double kMaiorNumeroFormulario = 999999;

class TNumeracaoNotaSaida {
 public:
  // `etiqueta`: the program tag the layout writes into both statements ("" for none).
  // `maior`: the largest number the layout's form prints.
  explicit TNumeracaoNotaSaida(std::string etiqueta = {}, double maior = kMaiorNumeroFormulario);
  ~TNumeracaoNotaSaida();  // releases a lock still held, writing nothing
  TNumeracaoNotaSaida(const TNumeracaoNotaSaida&) = delete;
  TNumeracaoNotaSaida& operator=(const TNumeracaoNotaSaida&) = delete;

  // The company's next number. `titulos`, when given, renumbers the invoice's
  // titles with it under the lock: with `manter` it must not commit (its
  // writes commit with the write-back); without, what it writes is committed.
  // `manter`: keep the lock until Confirma/Libera (a write-back follows);
  // otherwise it is released before returning. Raises Exception when the
  // company has no counter row (or a null counter) or its next number passes
  // kMaiorNumeroNota or is not whole, or passes what the form prints
  // (`maior`), after releasing the lock.
  // `impressa`, when given, re-reads the document's state once the lock is
  // taken, before anything else: when another session has printed it
  // meanwhile, the lock is released and 0 is returned (no number is drawn).
  double Reserva(double empresa, bool manter, const std::function<void(double)>& titulos = {},
                 const std::function<bool()>& impressa = {});

  // The lock for a number that does not come from the counter (a start
  // number), held until Confirma/Libera. False, with the lock released, when
  // `impressa` finds the document printed meanwhile.
  bool Toma(const std::function<bool()>& impressa = {});

  // After the write-back: commits what is still open of the lock's
  // transaction (the host's blocks have normally committed it already).
  void Confirma();
  // Without a write-back (refusal, error, preview): rolls the lock's
  // transaction back, so nothing of it is written.
  void Libera();

  bool Mantido() const { return mantido_; }
  // Another company's next number while the lock is held (Reserva's
  // refusals), for a run that numbers several documents under one lock.
  double ProximaSobBloqueio(double empresa) { return LeProxima(empresa); }

  // The statements, as the layouts run them.
  static std::string TextoBloqueio(const std::string& etiqueta);
  static std::string TextoProximaNota(const std::string& etiqueta);

  // While `impressa` re-reads the document's state under the lock just
  // taken, the numbering that holds it (null otherwise): the state is read
  // with the company's next number in one statement, which LeProxima then
  // takes instead of reading it again (nothing changes the counter under
  // the lock in between).
  static TNumeracaoNotaSaida* Relendo();
  // The state's statement with the next number of the invoice's company
  // (columns SITUACAO, NOTA_SAIDA, CODIGO_EMPRESA, PROXIMA_NOTA).
  std::string TextoEstadoComProxima() const;
  void GuardaProxima(double empresa, double proxima, bool nula);

 private:
  double LeProxima(double empresa);
  void Bloqueia();
  TDatabase& Banco() const;

  std::string etiqueta_;
  double maior_;
  bool transacao_nossa_ = false;  // we opened the transaction the lock lives in
  bool mantido_ = false;
  // The next number read with the state under the lock held now.
  struct Guardada {
    double empresa = 0, proxima = 0;
    bool nula = false;
  };
  std::optional<Guardada> guardada_;
};
