// What the loose-invoice forms of the Senquiro group share (Senquiro,
// Brandavo, Ilvarre; 66 lines of 166 columns at 12 cpi): the item query with
// the product's remark and its material's lot control, the item row of the
// Senquiro and Ilvarre forms, their totals and carrier boxes and the
// asterisks that strike them out on a form that goes on, and the page set-up.
#pragma once

#include <string>
#include <vector>

#include "layouts/common/budgeted_carry.h"
#include "layouts/common/print_fields.h"
#include "layouts/common/print_run.h"

class TQuery;

// The invoice's items with their product's remark (OBSERVACAO), material's
// lot control (UTILIZA_LOTE_VALIDADE) and line (NOME_LINHA); `por_tipo`:
// products before services.
std::string TextoItensSenquiro(const std::string& etiqueta, bool por_tipo);

class TF_Nota_Avulsa;

// The run of the group's forms: 66 x 166 at 12 cpi (the component's own
// lines per inch), one report after the setup dialog, numbers of up to
// fifteen digits (the forms print the last six, or none); `etiqueta` of the
// numbering statements. Raises when the form or the printer is missing.
TExecucaoImpressao ExecucaoSenquiro(TF_Nota_Avulsa* form, TRDprint* impressora, const std::string& etiqueta);

// An item row of the Senquiro and Ilvarre forms: product code, tax
// situation, unit, quantity (one column after the unit's first character),
// unit price, total and ICMS rate; the description is the layout's.
std::vector<TCampoNota> ItemSenquiro();
inline constexpr int kColunaDescricaoSenquiro = 7;

// The totals from `linha` (two lines), the carrier three lines below the
// second and the volumes on the two lines after it; `limpa`: the carrier's
// name, address and city through LimpaTextoImpressao; `produtos`: the
// products total from the invoice row (else the layout prints its own).
std::vector<TCampoNota> TotaisSenquiro(int linha, bool limpa, bool produtos);
// The same boxes struck out.
std::vector<TCampoNota> AsteriscosSenquiro(int linha);

// An item's description from `linha`: through LimpaTextoImpressao and
// JuntaLinhas, pieces of `largura` at `coluna` (five at most), each later
// piece on the carry's next line (`total`: carried so far).
void ImprimeDescricaoSenquiro(TRDprint& impressora, TTransporteOrcado& transporte, double total, int linha,
                              const std::string& descricao, int coluna, int largura);
// A product's remark on the carry's next lines at 17 cpi: up to 55
// characters on one, else characters 1-55 and 56-155 on two; `limpa`:
// through LimpaTextoImpressao. Returns its line count (a budget's).
void ImprimeObservacaoProduto(TRDprint& impressora, TTransporteOrcado& transporte, double total,
                              const std::string& observacao, int coluna, bool limpa);
int LinhasObservacaoProduto(const std::string& observacao);

// The invoice a page of the group is placed for, and the number it prints:
// what the computed rows of its tables read.
struct TNotaSenquiro {
  const TQuery& q;
  double numero;
};
std::string CgcClienteSenquiro(const TNotaSenquiro& nota);       // by position, TIPO_PESSOA "J": CNPJ
std::string InscricaoSenquiro(const TNotaSenquiro& nota);        // korva.formata_rg_inscricao
std::string HoraImpressaoSenquiro(const TNotaSenquiro& nota);    // the local clock, "hh:nn:ss"
std::string NaturezaCodigoSenquiro(const TNotaSenquiro& nota);   // "code-nature", 25 characters
std::string NumeroSenquiro(const TNotaSenquiro& nota);           // "000000"
std::string NumeroSeisUltimosSenquiro(const TNotaSenquiro& nota);  // its last six digits when longer
