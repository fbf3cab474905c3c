// The header rows of the Brisolet and Torvastel forms (brisolet_torvastel_forms.h).
#include "layouts/common/brisolet_torvastel_forms.h"

#include <vector>

#include "platform/db/dataset.h"

namespace {
const char* const kValor = "###,###,##0.00";
}  // namespace

// Builds the header rows of both forms from one list: p places them, condensado sets styles and
// cuts, and documento picks the mark's label, the customer's name field and the date.
std::vector<TCampoNota> CamposCabecalhoBrisoletTorvastel(const TPosCabecalhoBrisoletTorvastel& p,
                                                         TDocumentoFormulario documento) {
  using F = TFormatoCampo;
  const bool nota = documento == TDocumentoFormulario::Nota;
  const bool c = p.condensado;
  // A text cut to `largura` and condensed on the Brisolet form, as it is on Torvastel's.
  auto texto = [c](const char* campo, TPos pos, const char* fonte, int largura) {
    // Without condensado, largura has no effect: the text goes whole.
    return c ? TCampoNota{campo, pos.linha, pos.coluna, F::Corta, fonte, "", largura, Comp17}
             : TCampoNota{campo, pos.linha, pos.coluna, F::Texto, fonte};
  };
  const char* const cliente = nota ? "NOME_CLIENTE" : "RAZAO_SOCIAL_CLIENTE";
  // The nature of operation is cut to 40 characters on both forms; condensado changes only its
  // style.
  return {
      {nota ? "Exit mark" : "Entry mark", p.marca.linha, p.marca.coluna, F::Literal, "XX"},
      {"Number", p.numero.linha, p.numero.coluna, F::NumeroNota, "", "000000", 0, c ? Expandido : 0},
      {"Nature of operation", p.natureza.linha, p.natureza.coluna, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 40,
       c ? Comp17 : 0},
      {"Operation code", p.cfop.linha, p.cfop.coluna, F::Cfop, "CODIGO_NATUREZA_OPERACAO", "", 0, c ? Comp20 : 0},
      texto("Customer", p.cliente, cliente, 94),
      {"Customer tax id", p.cgc.linha, p.cgc.coluna, F::CgcCpf, "CGC_CLIENTE"},
      {"Issue date", p.emissao.linha, p.emissao.coluna, F::Texto, "DATA_EMISSAO"},
      texto("Address", p.endereco, "ENDERECO_CLIENTE", 77),
      texto("District", p.bairro, "BAIRRO_CLIENTE", 23),
      {"Postal code", p.cep.linha, p.cep.coluna, F::Texto, "CEP_CLIENTE"},
      {nota ? "Exit date" : "Entry date", p.data.linha, p.data.coluna, F::Texto, nota ? "DATA_SAIDA" : "DATA_ENTRADA"},
      {"City", p.cidade.linha, p.cidade.coluna, F::Texto, "CIDADE_CLIENTE"},
      {"Phone", p.fone.linha, p.fone.coluna, F::Texto, "FONE_CLIENTE", "", 0, c ? Comp17 : 0},
      {"State", p.uf.linha, p.uf.coluna, F::Texto, "UF_CLIENTE"},
      {"State registration", p.inscricao.linha, p.inscricao.coluna, F::Inscricao, "INSCRICAO_ESTADUAL_CLIENTE"},
  };
}

void ImprimeVencimentosEmLinhas(TRDprint& impressora, TDataSet& titulos, const TPosVencimentosEmLinhas& pos) {
  // The divisor for both the line and the pair below, so colunas needs at least one pair.
  const size_t por_linha = pos.colunas.size();
  size_t k = 0;
  for (titulos.First(); !titulos.Eof(); titulos.Next(), ++k) {
    const int linha = pos.primeira_linha + static_cast<int>(k / por_linha);
    const TPosVencimentosEmLinhas::TPar& par = pos.colunas[k % por_linha];
    // True for the first title of each line after the first: with three pairs, k = 3, 6 and so on.
    // Its value takes the mask without the millions group.
    const bool abre_linha = k >= por_linha && k % por_linha == 0;
    impressora.Imp(linha, par.vencimento, titulos.FieldByName("data_vencimento")->AsString());
    impressora.Imp(linha, par.valor, ValorAlinhado(abre_linha ? "###,##0.00" : kValor,
                                                   titulos.FieldByName("valor")->AsFloat(), 10));
  }
}

// Built on the first call and kept for the life of the program, so callers can hold the reference.
const std::vector<TLinhaAsteriscos>& AsteriscosBrisolet() {
  static const std::vector<TLinhaAsteriscos> asteriscos = {
      {47, {{2, 10}, {20, 10}, {36, 10}, {50, 10}, {67, 10}}},
      {49, {{2, 10}, {20, 10}, {36, 10}, {50, 10}, {67, 10}}},
      {52, {{2, 20}, {53, 10}, {63, 2}, {67, 10}}},
      {54, {{2, 20}, {44, 20}, {63, 2}, {67, 10}}},
      {56, {{2, 2}, {15, 10}, {33, 10}, {44, 10}, {57, 10}, {71, 10}}},
  };
  return asteriscos;
}

const std::vector<TLinhaAsteriscos>& AsteriscosTorvastel() {
  static const std::vector<TLinhaAsteriscos> asteriscos = {
      {60, {{3, 10}, {40, 10}, {77, 10}, {115, 10}, {145, 10}}},
      {63, {{3, 10}, {40, 10}, {77, 10}, {115, 10}, {145, 10}}},
      {67, {{3, 20}, {89, 2}, {105, 10}, {124, 2}, {135, 10}}},
      {69, {{3, 20}, {75, 20}, {124, 2}, {135, 10}}},
      {72, {{3, 2}, {30, 10}, {45, 10}, {75, 10}, {105, 10}, {150, 10}}},
  };
  return asteriscos;
}

std::vector<TCampoNota> CamposUltimaFolha(const TPosUltimaFolha& p) {
  using F = TFormatoCampo;
  auto valor = [](const char* campo, TPos pos, const char* fonte, const char* mascara) {
    return TCampoNota{campo, pos.linha, pos.coluna, F::Valor, fonte, mascara, 10};
  };
  auto texto = [](const char* campo, TPos pos, const char* fonte) {
    return TCampoNota{campo, pos.linha, pos.coluna, F::Texto, fonte};
  };
  // The plate is spelt out because the texto helper takes no style. The net weight has its own
  // mask, without thousands groups.
  std::vector<TCampoNota> campos = {
      valor("ICMS base", p.base_icms, "BASE_ICMS", kValor), valor("ICMS", p.icms, "IMPOSTO_ICMS", kValor),
      valor("Products total", p.produtos, "TOTAL_PRODUTOS", kValor),
      valor("Other expenses", p.despesas, "DESPESAS_ACESSORIAS", kValor),
      valor("IPI", p.ipi, "VALOR_TOTAL_IPI", kValor), valor("Invoice total", p.total, "VALOR_TOTAL", kValor),
      texto("Carrier", p.transportadora, "RAZAO_SOCIAL_TRANSPORTADORA"), texto("Freight payer", p.frete, "TIPO_FRETE"),
      {"Plate", p.placa.linha, p.placa.coluna, F::Texto, "PLACA_VEICULO", "", 0, p.estilo_placa},
      texto("Carrier address", p.endereco_transp, "ENDERECO_TRANSPORTADORA"),
      texto("Carrier city", p.cidade_transp, "CIDADE_TRANSPORTADORA"),
      texto("Carrier state", p.uf_transp, "UF_TRANSPORTADORA"), texto("Volumes", p.volumes, "QUANTIDADE_VOLUMES"),
      texto("Kind", p.especie, "ESPECIE_VOLUMES"), texto("Brand", p.marca, "MARCA"),
      valor("Net weight", p.peso_liquido, "PESO_LIQUIDO", "###.00"),
  };
  std::erase_if(campos, [](const TCampoNota& campo) { return campo.linha == 0; });
  return campos;
}

// condensado matters to the spacing here: the address may take 77 characters while the district
// starts only 47 columns after it, at 49 against 2.
std::vector<TCampoNota> CabecalhoNotaBrisolet() {
  return CamposCabecalhoBrisoletTorvastel(
      {.marca = {6, 52}, .numero = {6, 70}, .natureza = {11, 2}, .cfop = {11, 28}, .cliente = {14, 2},
       .cgc = {14, 53}, .emissao = {14, 73}, .endereco = {16, 2}, .bairro = {16, 49}, .cep = {16, 62},
       .data = {16, 73}, .cidade = {18, 2}, .fone = {18, 38}, .uf = {18, 49}, .inscricao = {18, 53},
       .condensado = true},
      TDocumentoFormulario::Nota);
}

// condensado is left at its default, so customer, address and district are not cut; the address
// has 88 columns before the district at 90.
std::vector<TCampoNota> CabecalhoNotaTorvastel() {
  return CamposCabecalhoBrisoletTorvastel(
      {.marca = {4, 110}, .numero = {4, 155}, .natureza = {11, 2}, .cfop = {11, 62}, .cliente = {15, 2},
       .cgc = {15, 110}, .emissao = {15, 151}, .endereco = {17, 2}, .bairro = {17, 90}, .cep = {17, 130},
       .data = {17, 151}, .cidade = {20, 2}, .fone = {20, 75}, .uf = {20, 103}, .inscricao = {20, 115}},
      TDocumentoFormulario::Nota);
}

TPosVencimentosEmLinhas VencimentosBrisolet() {
  return {.primeira_linha = 21, .colunas = {{8, 19}, {34, 45}, {60, 71}}};
}

TPosVencimentosEmLinhas VencimentosTorvastel() { return {.primeira_linha = 25, .colunas = {{90, 52}, {149, 120}}}; }
