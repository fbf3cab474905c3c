// What the layouts Calvadin and Senquiro share: their own header query (the
// host's list of keys is appended by the print sequence, after validation),
// the carrier's tax number from its party, the bill rows and factors, the
// write-back of an invoice printed, the rows both forms print alike and the
// run over the host's list. Fixed text only; every value from outside is bound.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "layouts/common/print_fields.h"

class TF_Nota_Faturada;
class TNotaEmImpressao;
class TQuery;
class TRDprint;
struct TVarianteNotaSaida;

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

// The header rows both forms print alike: exit mark, nature and its code, the
// customer's name, issue date, address, district, postal code, exit date (its
// first ten characters), city, state and state registration.
struct TPosCabecalhoCalvadinSenquiro {
  TPos marca, natureza, cfop, cliente, emissao, endereco, bairro, cep, saida, cidade, uf, inscricao;
};
std::vector<TCampoNota> CamposCabecalhoCalvadinSenquiro(const TPosCabecalhoCalvadinSenquiro& pos);

// The columns of a product row after its name: tax situation, unit, quantity,
// unit price (in `mascara_unitario`, width 12) and the product's total (width 14).
struct TPosValoresItem {
  int situacao, unidade, quantidade, unitario, total;
  const char* mascara_unitario;
};
std::vector<TCampoNota> CamposValoresItem(const TPosValoresItem& pos);

// The ICMS rate's box after a product row ("0%", "##%" when null),
// right-aligned, starting no earlier than the column after the product total.
struct TPosAliquotaItem {
  int coluna, largura, apos_total;
};
void ImprimeAliquotaItem(TRDprint& impressora, const TQuery& item, int linha, const TPosAliquotaItem& pos);

// The host's validated list through `variante`: `imprime` places each
// invoice; one not reprinted is then written back by `grava` and the running
// start number moves on (once more when the configuration controls forms).
void ImprimeListaCalvadinSenquiro(TF_Nota_Faturada& form, const TVarianteNotaSaida& variante,
                                  const std::function<void(TNotaEmImpressao&)>& imprime,
                                  const std::function<void(TNotaEmImpressao&)>& grava);
