// What the layouts Calvadin and Senquiro share: their own header query (the
// host's list of keys is appended by the print sequence, after validation),
// the carrier's tax number from its party, the bill rows and factors, and the
// write-back of an invoice printed. Fixed text only; every value from outside is bound.
#pragma once

#include <map>
#include <string>

class TQuery;
class TRDprint;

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

// Senquiro's invoice printed (SITUACAO "I" and, `serie_u`, SERIE "U"), and
// its number on the stock movements of its lots; commits.
void GravaImpressaSenquiro(double sequencial_nota, double numero, bool serie_u);

// The factor of each of Senquiro's titles of an invoice, by its key: 1 for a
// title in reais (its index "REAL", or none), else its index's value at the
// invoice's issue date. An index without a value then is refused before the
// invoice is numbered or printed.
std::map<double, double> FatoresDosTitulos(const TQuery& cabecalho);

// The columns of one bill: number, due date, amount right-aligned in
// `largura_valor`.
struct TColunasParcela {
  int numero, vencimento, valor, largura_valor;
};
void ImprimeParcela(TRDprint& impressora, int linha, const TColunasParcela& colunas, const std::string& numero,
                    const std::string& vencimento, double valor);
