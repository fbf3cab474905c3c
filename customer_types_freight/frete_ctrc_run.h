// The print run of the freight waybills (CTRC): one page per waybill selected
// in the host's waybill list, in the list's order, on a pre-printed form of
// the dot-matrix printer; then the host's list is re-read. A layout is its
// sheet and its page table; the rows read the waybill's columns of Q_Fretes,
// or a value computed from the waybill (the sender and receiver blocks fall
// back on the rural property, the payment boxes, the note on one line).
// Nothing is numbered and nothing is written back.
#pragma once

#include <string>
#include <vector>

#include "layouts/common/print_run.h"
#include "platform/print/rdprint.h"

class TDataSet;
class TF_Fretes_CTRC;

// What Q_PropriedadeRural says of the property of a rural sender or receiver.
struct TPropriedadeFrete {
  std::string propriedade, cidade, uf, endereco, inscricao, cpf;
};

// One waybill while its page is placed.
struct TFreteEmImpressao {
  const TDataSet& frete;           // Q_Fretes on the waybill
  TPropriedadeFrete remetente;     // read when the sender is a rural property
  TPropriedadeFrete destinatario;  // read when the receiver is a rural property
  std::string tipo_pagamento;      // the collection kind of the freight invoice's titles ("AV": none)
};

enum class TAlinhamentoFrete {
  Esquerda,  // the first character at the column
  Direita,   // ends at the column by the printer's width rule (ColunaAlinhadaDireita)
};

// A row of a waybill page: the text of `fonte` (through FormatFloat(mascara)
// when a mask is given) or the text `valor` computes; nothing is placed when
// it is empty.
struct TCampoFrete {
  const char* fonte = "";  // column of Q_Fretes, or what `valor` prints
  int linha = 0;
  int coluna = 0;
  const char* mascara = "";
  TAlinhamentoFrete alinhamento = TAlinhamentoFrete::Esquerda;
  int cpi = 0;  // the text's own pitch, 10 or 17; 0: the page's default pitch and style
  std::string (*valor)(const TFreteEmImpressao&) = nullptr;
};

struct TLayoutFrete {
  TFolhaImpressao folha;
  bool le_tipo_pagamento = false;  // the payment kind is read for each waybill
  const std::vector<TCampoFrete>* pagina = nullptr;
};

// Where a right-aligned text of `caracteres` characters starts so that it
// ends at `coluna`: max(1, coluna - g), g = w * n (n below 2) or w * n - 0.49,
// rounded to the nearest whole number, halves to the even one. w is 1 for a
// text in the page's default pitch (`cpi` 0), else the page's characters per
// inch over the divisor of the text's pitch (10, 12, 15, 17.1 for 17, 20),
// taken to four decimals.
int ColunaAlinhadaDireita(int coluna, int caracteres, int cpi, TFonteTamanho pitch_pagina);

// The waybills' payment kind: the first collection kind (ESPECIE_COBRANCA.TIPO)
// in alphabetical order among the receivable titles of the freight invoice
// `nota_frete`; "AV" when it has none.
std::string TipoPagamentoFrete(double nota_frete);

// Prints the waybills selected in `form`'s grid with `layout`, then re-reads
// the host's list. An error on a waybill ends the run: the pages placed
// before it are output as usual, the list is re-read, and the error is raised
// again naming the waybills already printed.
void ImprimeFretes(TF_Fretes_CTRC& form, const TLayoutFrete& layout);

// ---- Values the layouts' rows share ----------------------------------------

// Sender block: the party's, or the rural property's.
std::string EnderecoRemetente(const TFreteEmImpressao& f);
std::string CidadeRemetente(const TFreteEmImpressao& f);
std::string UfRemetente(const TFreteEmImpressao& f);
std::string InscricaoRemetente(const TFreteEmImpressao& f);
std::string CpfRemetente(const TFreteEmImpressao& f);
// Receiver block: the waybill's delivery address, city and state, each
// falling back on its own on the party's (or the rural property's).
std::string EnderecoDestinatario(const TFreteEmImpressao& f);
std::string CidadeDestinatario(const TFreteEmImpressao& f);
std::string UfDestinatario(const TFreteEmImpressao& f);
std::string InscricaoDestinatario(const TFreteEmImpressao& f);
std::string CpfDestinatario(const TFreteEmImpressao& f);
bool DestinatarioRural(const TFreteEmImpressao& f);
// The note trimmed, its line breaks made blanks.
std::string ObservacaoFrete(const TFreteEmImpressao& f);
// QUEMPAGA 0: the freight is paid.
bool FretePago(const TFreteEmImpressao& f);
