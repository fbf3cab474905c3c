// The slip forms: banded reports built from their designs (four sections:
// delivery receipt as the title band, payer's receipt and registration slip
// as sub-detail bands, compensation slip as the summary band), on A4 with
// 5 mm at the top, 10 mm at the sides and none at the bottom. A section that
// does not fit below the previous one starts a new page. Fields are reached
// by their design names.
#pragma once

#include <map>
#include <string>

#include "bankslip/slip_form_designs.h"
#include "platform/reports/quick_rep.h"
#include "platform/reports/report_band.h"
#include "platform/reports/report_controls.h"

enum TTipoFormularioBoleto { fbBoleto, fbBoleto021, fbBoleto104, fbBoletoSemRegistro };

class TFormularioBoleto : public TQuickRep {
 public:
  explicit TFormularioBoleto(TTipoFormularioBoleto tipo);

  TTipoFormularioBoleto Tipo() const { return tipo_; }
  // Sections 0 to 3: delivery receipt, payer's receipt, registration slip,
  // compensation slip.
  TQRBand* Secao(int indice) const { return secoes_[indice]; }
  // The field, memo or image of that name; an Exception when the form
  // has none (the fill asked for a field of another form).
  TQRLabel* Rotulo(const std::string& nome) const;
  TQRMemo* Memo(const std::string& nome) const;
  TQRImage* Imagem(const std::string& nome) const;
  bool Tem(const std::string& nome) const { return campos_.count(nome) != 0; }

 private:
  TTipoFormularioBoleto tipo_;
  TQRBand* secoes_[4] = {};
  std::map<std::string, TQRPrintable*> campos_;  // every field and image by name
};

// The printed size of a design's font size: the forms are designed for
// Arial, and the report's DejaVu Sans is wider, so every text is made a
// little smaller to keep within its box.
inline double TamanhoFonte(double pontos) { return pontos * 0.88; }

// A drawn placeholder of a bank's logo: a framed box with the bank's number
// and name, PNG of the image's size in design units times `escala` (a
// stretched image takes a finer picture; one at natural size scale 1).
std::string PngLogoBanco(const std::string& numero, const std::string& nome, int largura, int altura,
                         int escala);
