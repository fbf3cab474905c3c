// The numbering lock of outgoing invoices (see invoice_numbering.h). Statements
// run on "Data_Base" through queries created for the call and freed before
// returning.
#include "layouts/common/invoice_numbering.h"

#include <cmath>
#include <memory>
#include <utility>

#include "layouts/common/layout_query.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

std::string ComEtiqueta(const std::string& inicio, const std::string& etiqueta) {
  return etiqueta.empty() ? inicio : inicio + etiqueta + " ";
}

}  // namespace

TNumeracaoNotaSaida::TNumeracaoNotaSaida(std::string etiqueta, double maior)
    : etiqueta_(std::move(etiqueta)), maior_(maior) {}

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
  // On a server the lock goes with the statement that follows it (the
  // invoice's state read again, or the next number): one exchange, the
  // statement running once the lock is held.
  const db::WithNextStatement com_a_proxima(banco.Connection(), &db::Connection::SetLockWithNextStatement, true);
  QueryDoLayout(TextoBloqueio(etiqueta_))->ExecSQL();
}

std::string TNumeracaoNotaSaida::TextoEstadoComProxima() const {
  return "SELECT N.SITUACAO, N.NOTA_SAIDA, N.CODIGO_EMPRESA, \n" + ComEtiqueta("       (Select ", etiqueta_) +
         "Max(S.sequencia_nota) + 1 \n" + "          from korva_mat.nota_saida_sequencia S \n" +
         "         where S.codigo_empresa = N.CODIGO_EMPRESA) PROXIMA_NOTA \n" +
         "  FROM KORVA_MAT.NOTA_SAIDA N \n WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ";
}

void TNumeracaoNotaSaida::GuardaProxima(double empresa, double proxima, bool nula) {
  if (mantido_) guardada_ = Guardada{empresa, proxima, nula};
}

double TNumeracaoNotaSaida::LeProxima(double empresa) {
  double proxima = 0;
  bool nula = true;
  if (guardada_ && guardada_->empresa == empresa) {
    proxima = guardada_->proxima;
    nula = guardada_->nula;
  } else {
    auto query = QueryDoLayout(TextoProximaNota(etiqueta_));
    query->ParamByName("empresa")->SetAsFloat(empresa);
    query->Open();
    nula = query->IsEmpty() || query->FieldByName("proxima_nota")->IsNull();
    if (!nula) proxima = query->FieldByName("proxima_nota")->AsFloat();
  }
  guardada_.reset();
  if (nula) {
    Libera();
    throw Exception("A empresa " + FloatToStr(empresa) +
                    " não possui sequência de numeração de notas fiscais "
                    "(KORVA_MAT.NOTA_SAIDA_SEQUENCIA). A nota não foi numerada nem impressa.");
  }
  // Past fifteen digits a number no longer reads back as written: two
  // invoices would share it and every later one would fail.
  if (!(proxima >= 1 && proxima <= kMaiorNumeroNota && proxima == std::floor(proxima))) {
    Libera();
    throw Exception("A sequência de numeração de notas fiscais da empresa " + FloatToStr(empresa) +
                    " (KORVA_MAT.NOTA_SAIDA_SEQUENCIA) não dá um próximo número válido (" +
                    FloatToStr(proxima) + "): o número da nota é inteiro, de 1 a " +
                    FormatFloat("0", kMaiorNumeroNota) +
                    ". Corrija a sequência. A nota não foi numerada nem impressa.");
  }
  // A number wider than the form's field would run into the next column.
  if (proxima > maior_) {
    Libera();
    throw Exception("A sequência de numeração de notas fiscais da empresa " + FloatToStr(empresa) +
                    " (KORVA_MAT.NOTA_SAIDA_SEQUENCIA) chegou a " + FormatFloat("0", proxima - 1) +
                    ": o próximo número, " + FormatFloat("0", proxima) +
                    ", não cabe no campo de número do formulário, que imprime até " +
                    FormatFloat("0", maior_) + ". A nota não foi numerada nem impressa.");
  }
  return proxima;
}

double PulaNumeroZerado(double numero) {
  const std::string texto = FormatFloat("0", numero);
  if (texto.size() > 6 && texto.compare(texto.size() - 6, 6, "000000") == 0) return numero + 1;
  return numero;
}

namespace {

thread_local TNumeracaoNotaSaida* relendo = nullptr;

}  // namespace

TNumeracaoNotaSaida* TNumeracaoNotaSaida::Relendo() { return relendo; }

bool TNumeracaoNotaSaida::Toma(const std::function<bool()>& impressa) {
  Libera();
  Bloqueia();
  if (!impressa) return true;
  bool ja_impressa = false;
  {
    struct Restaura {
      TNumeracaoNotaSaida* anterior;
      ~Restaura() { relendo = anterior; }
    } restaura{std::exchange(relendo, this)};
    ja_impressa = impressa();
  }
  if (ja_impressa) {
    Libera();
    return false;
  }
  return true;
}

double TNumeracaoNotaSaida::Reserva(double empresa, bool manter,
                                    const std::function<void(double)>& titulos,
                                    const std::function<bool()>& impressa) {
  if (!Toma(impressa)) return 0;
  const double numero = LeProxima(empresa);
  if (titulos) {
    try {
      titulos(numero);
    } catch (...) {
      Libera();
      throw;
    }
  }
  if (!manter) {
    // The titles stay renumbered, as the block means them to; nothing else was written.
    if (titulos) Confirma();
    else Libera();
  }
  return numero;
}

void TNumeracaoNotaSaida::Confirma() {
  if (mantido_ && transacao_nossa_) {
    TDatabase& banco = Banco();
    if (banco.InTransaction()) banco.Commit();
  }
  mantido_ = false;
  transacao_nossa_ = false;
  guardada_.reset();
}

void TNumeracaoNotaSaida::Libera() {
  const bool nossa = mantido_ && transacao_nossa_;
  mantido_ = false;
  transacao_nossa_ = false;
  guardada_.reset();
  if (!nossa) return;
  TDatabase& banco = Banco();
  if (banco.InTransaction()) banco.Rollback();
}
