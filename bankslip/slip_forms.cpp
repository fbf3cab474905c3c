/*
 * Turns a slip design, given in pixels, into a report form measured in millimetres, and draws a
 * bank's logo as a PNG. The form's constructor picks the design by form type, creates the lines,
 * texts and images band by band, and enters the named controls in campos_. Rotulo, Memo and Imagem
 * only read that index, so a control that is missing from it cannot be filled by name.
 * PngLogoBanco uses no form state and works directly on a cairo surface.
 */
#include "bankslip/slip_forms.h"

#include <cairo.h>

#include "bankslip/bar_code_picture.h"

#include "platform/rtl/exceptions.h"

namespace {

double Mm(int unidades) { return PixelsToMm(unidades); }

// Letters other than 'C' and 'R' give left alignment.
TAlignment Alinhamento(char a) {
  return a == 'C' ? taCenter : a == 'R' ? taRightJustify : taLeftJustify;
}

// The new control is not returned: it is attached to the band through its constructor, and the
// form later finds it in the band's ControlList. A memo wraps its text inside a box of fixed
// height, while a label takes a single caption.
void CriaTexto(TQRBand* banda, const TCampoDesenho& campo) {
  TQRCustomLabel* texto;
  if (campo.memo) {
    auto* memo = new TQRMemo(banda);
    memo->Lines().SetText(campo.texto);
    memo->SetWordWrap(true);
    memo->SetAutoStretch(false);
    texto = memo;
  } else {
    auto* rotulo = new TQRLabel(banda);
    rotulo->SetCaption(campo.texto);
    texto = rotulo;
  }
  texto->SetName(campo.nome);
  // With automatic sizing off, the box keeps the design's size whatever the length of the text.
  texto->SetAutoSize(false);
  texto->SetBounds(Mm(campo.r.left), Mm(campo.r.top), Mm(campo.r.width), Mm(campo.r.height));
  texto->Font().Name = "Arial";
  texto->Font().Size = TamanhoFonte(campo.fonte);
  texto->Font().Bold = campo.negrito;
  texto->SetAlignment(Alinhamento(campo.alinhamento));
}

// The box is 1 mm thick and starts half a millimetre before the position, so the position falls in
// its middle: a line at 40 mm gets a box from 39.5 to 40.5.
void CriaLinha(TQRBand* banda, TQRShapeType tipo, const TLinhaDesenho& l) {
  auto* linha = new TQRShape(banda);
  linha->SetShape(tipo);
  linha->SetPenWidth(0.5);
  linha->SetDotted(l.corte);
  // Horizontal: top, left, width; vertical: left, top, height.
  if (tipo == qrsHorLine) linha->SetBounds(Mm(l.b), Mm(l.a) - 0.5, Mm(l.c), 1);
  else linha->SetBounds(Mm(l.a) - 0.5, Mm(l.b), 1, Mm(l.c));
}

void CriaImagem(TQRBand* banda, const std::string& nome, const TRetanguloDesenho& r, bool stretch,
                bool habilitada) {
  auto* imagem = new TQRImage(banda);
  imagem->SetName(nome);
  imagem->SetBounds(Mm(r.left), Mm(r.top), Mm(r.width), Mm(r.height));
  imagem->SetStretch(stretch);
  imagem->SetEnabled(habilitada);
}

// There is no default label, so a compiler can warn when a new form type is left out; fbBoleto
// leaves the switch and takes the common design.
TDesenhoBoleto Desenho(TTipoFormularioBoleto tipo) {
  switch (tipo) {
    case fbBoleto021: return DesenhoBoleto021();
    case fbBoleto104: return DesenhoBoleto104();
    case fbBoletoSemRegistro: return DesenhoBoletoSemRegistro();
    case fbBoleto: break;
  }
  return DesenhoBoleto();
}

// Null stands for an unknown name. A dynamic_cast of null is null too, so the callers need one
// test for both a missing name and a control of another kind.
TQRPrintable* Campo(const std::map<std::string, TQRPrintable*>& campos, const std::string& nome) {
  auto it = campos.find(nome);
  return it == campos.end() ? nullptr : it->second;
}

}  // namespace

TFormularioBoleto::TFormularioBoleto(TTipoFormularioBoleto tipo) : tipo_(tipo) {
  Page().SetTopMargin(5);
  Page().SetLeftMargin(10);
  Page().SetRightMargin(10);
  Page().SetBottomMargin(0);
  const TDesenhoBoleto desenho = Desenho(tipo);
  // The position in this array is the index that Secao takes, so the order must match the design's
  // sections.
  const TQRBandType tipos[] = {rbTitle, rbSubDetail, rbSubDetail, rbSummary};
  for (int i = 0; i < 4; ++i) {
    const TSecaoDesenho& secao = desenho.secoes[i];
    TQRBand* banda = new TQRBand(this, tipos[i]);
    banda->SetName(secao.banda);
    banda->SetHeight(Mm(secao.altura));
    secoes_[i] = banda;
    for (const TLinhaDesenho& l : secao.horizontais) CriaLinha(banda, qrsHorLine, l);
    for (const TLinhaDesenho& l : secao.verticais) CriaLinha(banda, qrsVertLine, l);
    for (const TCampoDesenho& campo : secao.campos) CriaTexto(banda, campo);
    // The logos come after the texts: a logo covers the bank-name label under it.
    for (const TLogoDesenho& logo : secao.logos)
      CriaImagem(banda, logo.nome, logo.r, logo.ajuste == 'S', logo.habilitada);
    // A width of 0 means that the section has no bar code.
    if (secao.codigo_barras.width > 0)
      CriaImagem(banda, "imgCodigoBarras3", secao.codigo_barras, true, true);
    // Lines are left out because CriaLinha gives them no name. Names must be unique across the
    // four bands, since a later control replaces an earlier one of the same name in the map.
    for (TQRPrintable* controle : banda->ControlList())
      if (!controle->Name().empty()) campos_[controle->Name()] = controle;
  }
}

// Throws also when the name belongs to a control of another kind, so Tem can be true for a name
// that Rotulo refuses.
TQRLabel* TFormularioBoleto::Rotulo(const std::string& nome) const {
  if (auto* rotulo = dynamic_cast<TQRLabel*>(Campo(campos_, nome))) return rotulo;
  throw Exception("Campo do boleto não encontrado: " + nome);
}

TQRMemo* TFormularioBoleto::Memo(const std::string& nome) const {
  if (auto* memo = dynamic_cast<TQRMemo*>(Campo(campos_, nome))) return memo;
  throw Exception("Campo do boleto não encontrado: " + nome);
}

TQRImage* TFormularioBoleto::Imagem(const std::string& nome) const {
  if (auto* imagem = dynamic_cast<TQRImage*>(Campo(campos_, nome))) return imagem;
  throw Exception("Imagem do boleto não encontrada: " + nome);
}

std::string PngLogoBanco(const std::string& numero, const std::string& nome, int largura, int altura,
                         int escala) {
  // The sizes below are fractions of the height: at 100 x 40 and scale 3 the picture is 300 x 120,
  // the number starts at x = 24 in size 50.4, and the name starts at 24 + 50.4 * 2.2 = 134.88.
  const int w = largura * escala, h = altura * escala;
  cairo_surface_t* superficie = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(superficie);
  // A new image surface starts out black, so it is painted white first.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  // The pen grows with the scale, so the frame stays one design unit thick.
  cairo_set_line_width(cr, escala);
  cairo_rectangle(cr, 1, 1, w - 2, h - 2);
  cairo_stroke(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, h * 0.42);
  cairo_move_to(cr, h * 0.2, h * 0.62);
  cairo_show_text(cr, numero.c_str());
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, h * 0.26);
  cairo_move_to(cr, h * 0.2 + h * 0.42 * 2.2, h * 0.6);
  cairo_show_text(cr, nome.c_str());
  cairo_destroy(cr);
  return PngDaSuperficie(superficie, "Erro ao gerar o logotipo do banco: ");
}
