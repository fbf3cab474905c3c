// The numbering lock of outgoing invoices (see invoice_numbering.h for why it
// is taken twice when titles are renumbered). Statements run on "Data_Base"
// through queries created for the call and freed before returning.
#include "layouts/common/invoice_numbering.h"

#include <memory>

#include "layouts/common/layout_query.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Enough for any real contention: each further round means another user
// wrote an invoice back in between, so the users as a whole always progress.
constexpr int kMaxTentativas = 50;

std::string ComEtiqueta(const std::string& inicio, const std::string& etiqueta) {
  return etiqueta.empty() ? inicio : inicio + etiqueta + " ";
}

}  // namespace

TNumeracaoNotaSaida::TNumeracaoNotaSaida(std::string etiqueta) : etiqueta_(std::move(etiqueta)) {}

TNumeracaoNotaSaida::~TNumeracaoNotaSaida() {
  try {
    Libera();
  } catch (...) {
    // a failing rollback must not hide the error that unwinds through here
  }
}

std::string TNumeracaoNotaSaida::TextoBloqueio(const std::string& etiqueta) {
  return ComEtiqueta("Begin ", etiqueta) + "\n" +
         "lock table korva_mat.nota_saida_sequencia in exclusive mode; \n" + "End; ";
}

std::string TNumeracaoNotaSaida::TextoProximaNota(const std::string& etiqueta) {
  return ComEtiqueta("Select ", etiqueta) + "Max(sequencia_nota) + 1 proxima_nota \n" +
         "  from korva_mat.nota_saida_sequencia \n" + " where codigo_empresa = :empresa ";
}

TDatabase& TNumeracaoNotaSaida::Banco() const { return *Session().DatabaseByName("Data_Base"); }

void TNumeracaoNotaSaida::Bloqueia() {
  TDatabase& banco = Banco();
  if (!banco.Connected()) banco.Open();
  // Under auto-commit the lock would end with its own statement: it lives in
  // a transaction of ours unless the host keeps one open.
  if (!banco.InTransaction()) {
    banco.StartTransaction();
    transacao_nossa_ = true;
  }
  mantido_ = true;
  ++tentativas_;
  QueryDoLayout(TextoBloqueio(etiqueta_))->ExecSQL();
}

double TNumeracaoNotaSaida::LeProxima(double empresa) {
  auto query = QueryDoLayout(TextoProximaNota(etiqueta_));
  query->ParamByName("empresa")->SetAsFloat(empresa);
  query->Open();
  if (query->IsEmpty() || query->FieldByName("proxima_nota")->IsNull()) {
    Libera();
    throw Exception("A empresa " + FloatToStr(empresa) +
                    " não possui sequência de numeração de notas fiscais "
                    "(KORVA_MAT.NOTA_SAIDA_SEQUENCIA). A nota não foi numerada nem impressa.");
  }
  return query->FieldByName("proxima_nota")->AsFloat();
}

double PulaNumeroZerado(double numero) {
  const std::string texto = FormatFloat("0", numero);
  if (texto.size() > 6 && texto.compare(texto.size() - 6, 6, "000000") == 0) return numero + 1;
  return numero;
}

double TNumeracaoNotaSaida::Reserva(double empresa, bool manter,
                                    const std::function<void(double)>& titulos,
                                    const std::function<bool()>& impressa) {
  Libera();
  tentativas_ = 0;
  double titulos_com = 0;
  bool titulos_feitos = false;
  for (int rodada = 0; rodada < kMaxTentativas; ++rodada) {
    Bloqueia();
    if (impressa && impressa()) {
      Libera();
      return 0;
    }
    const double numero = LeProxima(empresa);
    if (titulos && !titulos_feitos) {
      // The titles' COMMIT ends the lock's transaction.
      titulos(numero);
      titulos_com = numero;
      titulos_feitos = true;
      Confirma();  // the renumbered titles stay, as the block means them to
      if (!manter) return numero;
      continue;  // take the lock again and check the number is still free
    }
    if (titulos && numero != titulos_com) {
      // Another user wrote an invoice back in between: follow the counter.
      Libera();
      titulos(numero);
      titulos_com = numero;
      continue;
    }
    if (!manter) Libera();
    return numero;
  }
  Libera();
  throw Exception("Não foi possível reservar um número de nota fiscal para a empresa " +
                  FloatToStr(empresa) + ": a numeração está sendo usada por outros usuários. "
                  "Tente novamente.");
}

void TNumeracaoNotaSaida::Confirma() {
  if (mantido_ && transacao_nossa_) {
    TDatabase& banco = Banco();
    if (banco.InTransaction()) banco.Commit();
  }
  mantido_ = false;
  transacao_nossa_ = false;
}

void TNumeracaoNotaSaida::Libera() {
  const bool nossa = mantido_ && transacao_nossa_;
  mantido_ = false;
  transacao_nossa_ = false;
  if (!nossa) return;
  TDatabase& banco = Banco();
  if (banco.InTransaction()) banco.Rollback();
}
