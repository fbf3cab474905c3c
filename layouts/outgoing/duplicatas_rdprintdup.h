// What the trade bills on the host's RDPrintDup share (Zulmaret, Senquiro):
// 36 lines of 80 columns as the host designs it, one print job per bill, the
// amount in words cut into three lines of 43 with its asterisk filler, and
// the values both bills print (issue date in words, due date, tax number).
// Also the fixed statements of both; every value from outside is bound.
#pragma once

#include <string>

#include "layouts/common/amount_in_words.h"
#include "layouts/common/print_run.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

class TF_Nota_Faturada;

// The amount in words, three lines of 43 with the asterisk filler.
inline constexpr TCorteExtenso kCorteExtensoDuplicata = {
    .tamanho = 43, .linhas = 3, .asteriscos = 135, .para_impressora = true};

// A column of a bill's row, as text and as a number.
std::string TextoTitulo(const TQuery& titulo, const char* campo);
double ValorTitulo(const TQuery& titulo, const char* campo);

// "19 DE MARÇO DE 2024".
std::string DataPorExtenso(TDateTime data);
// The month's name in capitals.
std::string MesEmMaiusculas(TDateTime data);
// The due date; "C/Apresen." when it is the issue date.
std::string VencimentoDuplicata(const TQuery& titulo);
// CNPJ for TIPO_PESSOA "J", CPF otherwise.
std::string CgcCpfDuplicata(const TQuery& titulo);
// Line `n` (1 to 3) of the amount in words kept on the form.
std::string LinhaExtensoDuplicata(const TF_Nota_Faturada& form, int n);

// Values of the bill `D` being placed (its `form` and its row `titulo`) for
// the bills' position tables.
template <int N, class D>
std::string ExtensoDe(const D& d) { return LinhaExtensoDuplicata(d.form, N); }
template <class D>
std::string EmissaoPorExtensoDe(const D& d) { return DataPorExtenso(d.titulo.FieldByName("data_emissao")->AsDateTime()); }
template <class D>
std::string VencimentoDe(const D& d) { return VencimentoDuplicata(d.titulo); }
template <class D>
std::string CgcCpfDe(const D& d) { return CgcCpfDuplicata(d.titulo); }

// The run of a bill kind: one report per bill on RDPrintDup, a cancelled
// setup dialog skips the bill; nothing is numbered.
TExecucaoImpressao ExecucaoDuplicata(TF_Nota_Faturada& form, TMomentoGravacao gravacao);

// Zulmaret: the titles under CHAVE 2, a title's observations, the rural
// producer of a point-of-sale sale, and the count that tells a commercial
// agreement.
extern const char* const kTitulosZulmaret;
extern const char* const kObservacaoTitulo;
extern const char* const kProdutorTitulo;
extern const char* const kAcordoTitulo;
// Senquiro: the value of a title's index at its invoice's issue date.
extern const char* const kIndiceTitulo;
