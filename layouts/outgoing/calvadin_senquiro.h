// The statements of the layouts Calvadin and Senquiro, which read their own
// header query (the host's list of keys is appended by the print sequence,
// after validation), the carrier's tax number from its party, and write an
// invoice printed. Fixed text only; every value from outside is bound.
#pragma once

#include <string>

class TQuery;

// Calvadin's header SELECT, ending in its WHERE conditions on NOTA_SAIDA.
std::string TextoCabecalhoCalvadin();
// Senquiro's header SELECT, ending likewise.
std::string TextoCabecalhoSenquiro();

// The carrier's tax number: that of its party (CNPJ for kind "J", CPF
// otherwise) when the header names a carrier, else CGC_TRANSPORTADORA as a
// CNPJ.
std::string CgcTransportadora(const TQuery& cabecalho);

// The invoice printed: SITUACAO "I" and, `com_numero`, SERIE "U" and the
// number printed; commits.
void GravaImpressaCalvadin(double sequencial_nota, bool com_numero, double numero);
