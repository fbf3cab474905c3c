/*
 * Takes a title through form, fill and prepared pages to a preview, a printer, a PDF or a PNG.
 * Each entry point gets its filled form from FormularioPreenchido and owns it for the length of
 * the call. The two picture functions use the common form, the others the form chosen for the
 * title. The compensation slip picture is cut out of a rendered page, which is read back through
 * LePng.
 */
#include "bankslip/slip_output.h"

#include <cairo.h>

#include <cstring>

#include "bankslip/bar_code_picture.h"
#include "bankslip/slip_fill.h"
#include "bankslip/slip_forms.h"
#include "platform/reports/pdf_writer.h"
#include "platform/rtl/exceptions.h"

namespace {

// ImagemFichaCompensacao cuts at MmToPixels positions and fixed columns, so a change here must
// keep those in step.
constexpr double kPontosPorPolegada = 96;

std::unique_ptr<TFormularioBoleto> FormularioPreenchido(TbkTitulo& titulo, TTipoFormularioBoleto tipo) {
  auto formulario = std::make_unique<TFormularioBoleto>(tipo);
  PreencherFormularioBoleto(titulo, *formulario);
  return formulario;
}

// Reading position in a PNG held in memory. It points to the bytes without owning them, so the
// string must outlive the reading.
struct TLeituraPng {
  const std::string* bytes;
  size_t posicao = 0;
};

// Cairo calls this repeatedly for successive pieces. A request past the end copies nothing: with
// 100 bytes and position 96, asking for 8 is a read error.
cairo_status_t LePng(void* fonte, unsigned char* dados, unsigned int tamanho) {
  auto* leitura = static_cast<TLeituraPng*>(fonte);
  if (leitura->posicao + tamanho > leitura->bytes->size()) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(dados, leitura->bytes->data() + leitura->posicao, tamanho);
  leitura->posicao += tamanho;
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// The form is a temporary that dies with this statement, so the pages are returned by value.
TQRPreparedReport PrepararBoleto(TbkTitulo& titulo) {
  return FormularioPreenchido(titulo, EscolheFormularioBoleto(titulo))->Prepare();
}

void Visualizar(TbkTitulo& titulo) { FormularioPreenchido(titulo, EscolheFormularioBoleto(titulo))->Preview(); }

void Imprimir(TbkTitulo& titulo) { FormularioPreenchido(titulo, EscolheFormularioBoleto(titulo))->Print(); }

std::unique_ptr<TArquivoPDFBoleto> GerarPDF(TbkTitulo& titulo, const std::string& Operacao,
                                            const std::string& /*OrigemGeracao*/,
                                            std::vector<std::string>& MensagemInstrucao) {
  auto formulario = FormularioPreenchido(titulo, EscolheFormularioBoleto(titulo));
  // Cleared only after the form is filled: if filling throws, the caller's list is untouched.
  MensagemInstrucao.clear();
  const TStringList& linhas = formulario->Memo("txtInstrucoes")->Lines();
  for (int i = 0; i < linhas.Count(); ++i) MensagemInstrucao.push_back(linhas[i]);
  auto arquivo = std::make_unique<TArquivoPDFBoleto>(titulo, formulario->Prepare());
  arquivo->Entrega(Operacao);
  return arquivo;
}

std::string ImagemBoleto(TbkTitulo& titulo) {
  auto formulario = FormularioPreenchido(titulo, fbBoleto);
  const TQRPreparedReport& paginas = formulario->Prepare();
  return qrpdf::RenderPagePng(paginas.pages.at(0), kPontosPorPolegada, true);
}

std::string ImagemFichaCompensacao(TbkTitulo& titulo) {
  auto formulario = FormularioPreenchido(titulo, fbBoleto);
  const TQRPreparedReport& paginas = formulario->Prepare();
  // The page that holds the compensation slip, and the slip's top on it.
  const double topo_linha = formulario->Rotulo("txtLinhaDigitavel3")->Top();
  // Stays null until a page holds the digitable line. The line's top on the page less its top in
  // the band gives the band's top: 190 mm on the page and 8 mm in the band put the slip at 182 mm.
  const TQRPreparedPage* pagina = nullptr;
  double topo_mm = 0;
  for (const TQRPreparedPage& p : paginas.pages)
    if (const TQRPreparedItem* linha = p.Find("txtLinhaDigitavel3")) {
      pagina = &p;
      topo_mm = linha->top - topo_linha;
    }
  if (pagina == nullptr) throw Exception("O boleto não tem a ficha de compensação");
  const std::string png = qrpdf::RenderPagePng(*pagina, kPontosPorPolegada, true);
  TLeituraPng leitura{&png};
  cairo_surface_t* inteira = cairo_image_surface_create_from_png_stream(LePng, &leitura);
  const int largura = cairo_image_surface_get_width(inteira);
  const int altura = cairo_image_surface_get_height(inteira);
  const int topo = static_cast<int>(MmToPixels(topo_mm));
  // Keeps the height at least 1, as a surface needs some height even if the slip starts at the
  // page's bottom.
  const int altura_ficha = std::max(1, altura - topo);
  cairo_surface_t* ficha = cairo_image_surface_create(CAIRO_FORMAT_RGB24, largura, altura_ficha);
  cairo_t* cr = cairo_create(ficha);
  const int esquerda = 35, direita = 762;
  // Only the width is stretched: 794 / 727 is about 1.092, so column 35 lands on 0 and column 762
  // on 794.
  cairo_scale(cr, static_cast<double>(largura) / (direita - esquerda), 1);
  // Must follow the scale, because cairo fixes the source to the transformation in force at this
  // call; the offsets are therefore in page pixels.
  cairo_set_source_surface(cr, inteira, -esquerda, -topo);
  // Nearest repeats whole pixels, so stretching adds no grey between black and white. It applies
  // to the current source, so it comes after setting it.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(inteira);
  return PngDaSuperficie(ficha, "Erro ao gerar a imagem da ficha: ");
}
