// Printing a position table of an invoice layout, and the shared field
// formats. A missing source column is the layout's error (EDatabaseError from
// FieldByName); a null value prints as nothing or as 0 by its format.
#include "layouts/common/print_fields.h"

#include "core/printtext/print_text.h"
#include "platform/db/dataset.h"
#include "platform/rtl/sysutils.h"

namespace {

// The lookup shared by the formats and the print conditions. `fonte.dados` must be set before a
// field with a source column is printed, because the pointer is not tested here; a Literal or
// NumeroNota field without conditions does not reach it.
const TField& Campo(const TFonteCampos& fonte, const char* nome) {
  return *fonte.dados->FieldByName(nome);
}

}  // namespace

// The start column is counted back from the box's end: 8 characters in a box of 12 at column 100
// start at 104 and end at 111. With `primeira_livre` at 106 they start there instead and run to
// 113, past the box, rather than over what is printed on the left.
void ImprimeAlinhadoAposTexto(TRDprint& impressora, int linha, int coluna, int largura, int primeira_livre,
                              const std::string& texto) {
  const std::string aparado = Trim(texto);
  const int inicio = coluna + largura - static_cast<int>(aparado.size());
  impressora.Imp(linha, inicio > primeira_livre ? inicio : primeira_livre, aparado);
}

// A width of 0 or less returns the formatted number without padding.
std::string ValorAlinhado(const std::string& mascara, double valor, int largura) {
  const std::string texto = FormatFloat(mascara, valor);
  return largura > 0 ? AlinhaDireita(texto, largura) : texto;
}

// The digits are cut by position, so `cgc` has to come without punctuation: "12345678901234" of
// kind "J" gives "12.345.678/9012-34", and "12345678901" of another kind gives "123.456.789-01".
// For kind "E" the stored code is not looked at.
std::string FormataCgcCpf(const std::string& tipo_pessoa, const std::string& cgc) {
  if (tipo_pessoa == "E") return "00.000.000/0000-00";
  if (tipo_pessoa == "J")
    return Copy(cgc, 1, 2) + "." + Copy(cgc, 3, 3) + "." + Copy(cgc, 6, 3) + "/" +
           Copy(cgc, 9, 4) + "-" + Copy(cgc, 13, 2);
  return Copy(cgc, 1, 3) + "." + Copy(cgc, 4, 3) + "." + Copy(cgc, 7, 3) + "-" + Copy(cgc, 10, 2);
}

std::string FormataCfop(const std::string& codigo) {
  const std::string t = Trim(codigo);
  return Copy(t, 1, 1) + "." + Copy(t, 2, 15);
}

// Copy counts from 1, hence the + 1. Text beyond `tamanho` * `pedacos` is dropped: 25 characters
// in pieces of 10 give 10, 10 and 5 with three pieces, but only the first 20 characters with two.
std::vector<std::string> PedacosDoTexto(const std::string& texto, int tamanho, int pedacos) {
  std::vector<std::string> saida;
  for (int i = 0; i < pedacos; ++i) {
    std::string pedaco = Copy(texto, i * tamanho + 1, tamanho);
    if (!pedaco.empty()) saida.push_back(std::move(pedaco));
  }
  return saida;
}

// The result keeps a pointer to `cabecalho`, so the data set must outlive it and stay on the
// document's row while the fields print; TIPO_PESSOA is copied now.
TFonteCampos FonteDoDocumento(const TDataSet& cabecalho, double numero) {
  return {.dados = &cabecalho, .numero_nota = numero, .tipo_pessoa = cabecalho.FieldByName("TIPO_PESSOA")->AsString()};
}

// Each format reads only the members of the field it needs, so an unused mask or width in a table
// row has no effect. The prefix, the style and the print conditions are left to ImprimeCampo.
std::string TextoCampo(const TCampoNota& campo, const TFonteCampos& fonte) {
  switch (campo.formato) {
    case TFormatoCampo::Texto: {
      std::string texto = Campo(fonte, campo.fonte).AsString();
      // The separator is added before each further column even when that column's text is empty.
      for (const char* outra : campo.mais_fontes) texto += campo.separador + Campo(fonte, outra).AsString();
      return texto;
    }
    case TFormatoCampo::TextoNaoZero:
      return Campo(fonte, campo.fonte).AsFloat() == 0 ? std::string()
                                                      : Campo(fonte, campo.fonte).AsString();
    case TFormatoCampo::Corta:
      return Copy(Campo(fonte, campo.fonte).AsString(), 1, campo.largura);
    case TFormatoCampo::Limpo: {
      // Cleaned before it is cut, so that the width counts the characters left to print.
      const std::string limpo = LimpaTextoImpressao(Campo(fonte, campo.fonte).AsString());
      return campo.largura > 0 ? Copy(limpo, 1, campo.largura) : limpo;
    }
    case TFormatoCampo::Literal:
      return campo.fonte;
    case TFormatoCampo::Valor:
      return ValorAlinhado(campo.mascara, Campo(fonte, campo.fonte).AsFloat(), campo.largura);
    case TFormatoCampo::ValorNaoZero: {
      // Zero is tested on the value itself, before formatting, so a small amount that the mask
      // rounds to zero is still printed.
      const double valor = Campo(fonte, campo.fonte).AsFloat();
      return valor == 0 ? std::string() : ValorAlinhado(campo.mascara, valor, campo.largura);
    }
    case TFormatoCampo::Moeda: {
      double valor = Campo(fonte, campo.fonte).AsFloat();
      // The product is rounded only when it is formatted: 2.5 times 3.333 is 8.3325 and prints
      // with two decimals as 8.33. A factor of 0 prints a zero amount, not a blank.
      for (const char* outra : campo.mais_fontes) valor *= Campo(fonte, outra).AsFloat();
      return FloatToStrF(valor, ffCurrency, 15, 2);
    }
    case TFormatoCampo::NumeroNota:
      return FormatFloat(campo.mascara, fonte.numero_nota);
    case TFormatoCampo::CgcCpf:
      return FormataCgcCpf(fonte.tipo_pessoa, Campo(fonte, campo.fonte).AsString());
    case TFormatoCampo::Cfop:
      return FormataCfop(Campo(fonte, campo.fonte).AsString());
    case TFormatoCampo::Inscricao:
      return fonte.tipo_pessoa == "E" ? std::string("ISENTO")
                                      : Campo(fonte, campo.fonte).AsString();
    case TFormatoCampo::TextoDireita:
      return AlinhaDireita(Campo(fonte, campo.fonte).AsString(), campo.largura);
    case TFormatoCampo::TextoEsquerda:
      return AlinhaEsquerda(Campo(fonte, campo.fonte).AsString(), campo.largura);
  }
  return {};
}

void ImprimeTexto(TRDprint& impressora, int linha, int coluna, const std::string& texto,
                  TFonteEstilo estilo) {
  if (estilo) impressora.ImpF(linha, coluna, texto, estilo);
  else impressora.Imp(linha, coluna, texto);
}

void ImprimeTexto(TRDprint& impressora, TPos pos, const std::string& texto, TFonteEstilo estilo) {
  ImprimeTexto(impressora, pos.linha, pos.coluna, texto, estilo);
}

// The three conditions are independent and all have to hold. Their names are tested by the first
// character, so an unused one must be "" and never a null pointer.
void ImprimeCampo(TRDprint& impressora, const TCampoNota& campo, const TFonteCampos& fonte, int linha) {
  if (*campo.quando_nulo && !Campo(fonte, campo.quando_nulo).IsNull()) return;
  if (*campo.quando_preenchido && Campo(fonte, campo.quando_preenchido).IsNull()) return;
  // The comparison is strict: equal values do not print.
  if (*campo.quando_maior &&
      !(Campo(fonte, campo.quando_maior).AsFloat() > Campo(fonte, campo.do_que).AsFloat()))
    return;
  // The prefix is joined before the test for empty text, so a field that has a prefix prints it
  // even when its value is empty. To drop both, the table row needs one of the conditions above.
  const std::string texto = std::string(campo.prefixo) + TextoCampo(campo, fonte);
  if (texto.empty()) return;
  const int em = campo.linha == kLinhaCorrente ? linha : campo.linha;
  // With `alinha_fim`, 5 characters at column 80 start at 76, so that the last one falls on 80.
  // The prefix counts in the length.
  const int coluna = campo.alinha_fim ? campo.coluna + 1 - Length(texto) : campo.coluna;
  ImprimeTexto(impressora, em, coluna, texto, campo.estilo);
}

void ImprimeCampos(TRDprint& impressora, const std::vector<TCampoNota>& tabela,
                   const TFonteCampos& fonte, int linha) {
  for (const TCampoNota& campo : tabela) ImprimeCampo(impressora, campo, fonte, linha);
}

// The groups follow the member order of TTextosAsteriscos: totals, carrier, address, volumes. The
// fields built from them keep pointers to these literals, which last as long as the program.
const TTextosAsteriscos kAsteriscosCheios = {
    "********", {"********", "*", "********", "********"}, {"********", "********", "**", "********"},
    {"********", "********", "********", "********"}};
const TTextosAsteriscos kAsteriscosPorCaixa = {
    "******", {"****************", "**", "********", "********"},
    {"****************", "****************", "***", "*********"}, {"***", "*****", "*******", "*******"}};

// Gives 22 literal fields: two totals lines of five, then three lines of four. The texts are not
// copied, so what `pos.textos` points to must outlive the returned table.
std::vector<TCampoNota> CamposAsteriscos(const TPosAsteriscos& pos) {
  std::vector<TCampoNota> campos;
  auto linha = [&](int linha, const int* colunas, int n, const char* const* textos) {
    for (int i = 0; i < n; ++i)
      campos.push_back({"Filler", linha, colunas[i], TFormatoCampo::Literal, textos ? textos[i] : pos.textos->totais});
  };
  // A null list of texts means that every box of the line takes the single totals text.
  linha(pos.linhas[0], pos.totais, 5, nullptr);
  linha(pos.linhas[1], pos.totais2, 5, nullptr);
  linha(pos.linhas[2], pos.transportadora, 4, pos.textos->transportadora);
  linha(pos.linhas[3], pos.endereco, 4, pos.textos->endereco);
  linha(pos.linhas[4], pos.volumes, 4, pos.textos->volumes);
  return campos;
}

// `a` is taken by value and extended, so the caller's table is unchanged unless it was moved in.
// The fields of `b` print last and win where the two overlap.
std::vector<TCampoNota> CamposJuntos(std::vector<TCampoNota> a, const std::vector<TCampoNota>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A count of 8 points at position 64 - 8 = 56 of the shared text, which leaves eight asterisks
// before its end. The count must stay between 0 and 64, or the pointer falls outside the text. The
// text is static because the fields keep only the pointer.
std::vector<TCampoNota> CamposAsteriscos(const std::vector<TLinhaAsteriscos>& linhas) {
  // Every count is a tail of one text that lives as long as the program.
  static const std::string kAsteriscos(64, '*');
  std::vector<TCampoNota> campos;
  for (const TLinhaAsteriscos& linha : linhas)
    for (const auto& [coluna, quantos] : linha.caixas)
      campos.push_back({"Filler", linha.linha, coluna, TFormatoCampo::Literal,
                        kAsteriscos.c_str() + kAsteriscos.size() - quantos});
  return campos;
}
