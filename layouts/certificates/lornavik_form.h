// The certificate form shared by the Lornavik, LornavikNorte and Pimbrosk
// certificates: twelve item lines from line 11 (description at 9, weight at
// 76, quantity at 97, package at 110, 17 cpi) and the footer block at lines
// 24 to 34 with the page totals, the shipment data, the seal, the copies and
// the date of issue. Positions are absolute (no column shift of the form).
#pragma once

#include <optional>
#include <string>

#include "layouts/certificates/certificate_run.h"

inline constexpr int kPrimeiraLinhaLornavik = 11;
inline constexpr int kLinhasItensLornavik = 12;
inline constexpr int kColunaObservacaoLornavik = 9;
inline constexpr int kColunaContinuaLornavik = 124;

struct TVarianteLornavik {
  const char* layout;           // the layout's name in the installation's settings
  bool imprime_totais;          // the page totals in the footer
  bool remetente_da_planta;     // sender and shipper settled from the first row and the plant's
                                // settings; else a fixed sender and the current row's shipper
};

// One certificate of the form: what its footers print besides the row's fields.
struct TCertificadoLornavik {
  TFormaCertificado& forma;
  const TVarianteLornavik& variante;
  std::string consignatario;  // the first row's
  std::string remetente;
  std::string embarcador;
  const TAreaItens* area = nullptr;  // the page totals
  std::optional<std::string> notas;  // in place of the current row's NOTAS
};

// The first row's consignee, and the sender and shipper of the variant:
// when the first row's sender is the plant's (setting REMETENTE_PLANTA), the
// sender is the legal name of the company of setting EMPRESA_REMETENTE and
// the shipper the setting EMBARCADOR; otherwise the row's own. Without the
// plant's sender the variant's sender is its setting REMETENTE.
void IniciaCertificadoLornavik(TCertificadoLornavik& certificado);
// The current row's item line at `linha`.
void ImprimeItemLornavik(TFormaCertificado& forma, int linha);
void ImprimeRodapeLornavik(const TCertificadoLornavik& certificado);
