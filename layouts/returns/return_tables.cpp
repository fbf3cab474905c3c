// The return layouts' shared tables (see return_tables.h).
#include "layouts/returns/return_tables.h"

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "platform/db/fields.h"
#include "platform/db/query.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
// Stands in the product columns for the line of the row being printed, since a product row has no
// fixed line of its own.
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";
const char* const kPeso = "#,##0.000";

void Poe(std::vector<TCampoNota>& campos, const TCampoNota& campo) {
  if (campo.linha > 0) campos.push_back(campo);
}

}  // namespace

// The fields keep the order of these calls. Places are filtered by line alone, so one with a line
// but column 0 still enters the table.
std::vector<TCampoNota> CamposCabecalhoDevolucao(const TPosCabecalhoDevolucao& p) {
  std::vector<TCampoNota> c;
  Poe(c, {"Entry mark", p.marca.linha, p.marca.coluna, F::Literal, "XX"});
  Poe(c, {"Number", p.numero.linha, p.numero.coluna, F::NumeroNota, "", "000000", 0, Expandido});
  Poe(c, {"Nature of operation", p.natureza.linha, p.natureza.coluna, F::Corta,
          "DESCRICAO_NATUREZA_OPERACAO", "", 40, p.estilo_natureza});
  Poe(c, {"Operation code", p.cfop.linha, p.cfop.coluna, F::Texto, "CODIGO_NATUREZA_OPERACAO"});
  Poe(c, {"Customer", p.cliente.linha, p.cliente.coluna, F::Texto, "RAZAO_SOCIAL_CLIENTE"});
  Poe(c, {"Issue date", p.emissao.linha, p.emissao.coluna, F::Texto, "DATA_EMISSAO"});
  Poe(c, {"Address", p.endereco.linha, p.endereco.coluna, F::Texto, "ENDERECO_CLIENTE"});
  Poe(c, {"District", p.bairro.linha, p.bairro.coluna, F::Texto, "BAIRRO_CLIENTE"});
  Poe(c, {"Postal code", p.cep.linha, p.cep.coluna, F::Texto, "CEP_CLIENTE"});
  Poe(c, {"Entry date", p.entrada.linha, p.entrada.coluna, F::Texto, "DATA_ENTRADA"});
  Poe(c, {"City", p.cidade.linha, p.cidade.coluna, F::Texto, "CIDADE_CLIENTE"});
  Poe(c, {"Phone", p.fone.linha, p.fone.coluna, F::Texto, "FONE_CLIENTE"});
  Poe(c, {"State", p.uf.linha, p.uf.coluna, F::Texto, "UF_CLIENTE"});
  Poe(c, {"State registration", p.inscricao.linha, p.inscricao.coluna, F::Texto,
          "INSCRICAO_ESTADUAL_CLIENTE"});
  Poe(c, {"Entry time", p.hora.linha, p.hora.coluna, F::Texto, "HORA_ENTRADA"});
  return c;
}

std::vector<TCampoNota> CamposProdutoDevolucao(const TColunasProdutoDevolucao& k) {
  std::vector<TCampoNota> c;
  // Poe can't filter here: each of these fields has the same line L, so a missing column shows
  // only in its own number. The column is passed twice, once for the test and once inside the
  // field.
  auto poe = [&](int coluna, const TCampoNota& campo) {
    if (coluna > 0) c.push_back(campo);
  };
  poe(k.codigo, {"Code", L, k.codigo, F::Valor, "CODIGO_PRODUTO", k.mascara_codigo, k.largura_codigo});
  poe(k.descricao, {"Description", L, k.descricao, F::Corta, "DESCRICAO_PRODUTO", "", k.largura_descricao});
  poe(k.quantidade, {"Quantity", L, k.quantidade, F::Valor, "QUANTIDADE", "00#.###", k.largura_quantidade});
  // The widths of this cut and of the unit's are fixed at 5 and 3, while the description's comes
  // from the layout.
  poe(k.classificacao, {"Fiscal classification", L, k.classificacao, F::Corta, "CLASSIFICACAO_FISCAL", "", 5});
  poe(k.situacao, {"Tax situation", L, k.situacao, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"});
  poe(k.unidade, {"Unit", L, k.unidade, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3});
  poe(k.peso, {"Weight", L, k.peso, F::Valor, "PESO", "#,###,###.000", k.largura_peso});
  poe(k.unitario, {"Unit value", L, k.unitario, F::Valor, "VALOR_UNITARIO", kValor, 10});
  poe(k.total, {"Total value", L, k.total, F::Valor, "VALOR_TOTAL_PRODUTO", kValor, 10});
  // The rate has a mask but no width, so the layout adjusts it only through the mask and the
  // column.
  poe(k.aliquota, {"ICMS rate", L, k.aliquota, F::Valor, "ALIQUOTA_ICMS", k.mascara_aliquota});
  return c;
}

std::vector<TCampoNota> CamposTotaisDevolucao(const TPosTotaisDevolucao& p) {
  std::vector<TCampoNota> c;
  auto valor = [&](const char* nome, TPos pos, const char* fonte, int largura) {
    Poe(c, {nome, pos.linha, pos.coluna, F::Valor, fonte, kValor, largura});
  };
  // A total width of 0 falls back to the common one: with largura_valor 10 and largura_total 0,
  // the products and the total also get 10; with largura_total 12 they get 12 and the other
  // amounts stay at 10.
  const int largura = p.largura_valor, largura_total = p.largura_total ? p.largura_total : p.largura_valor;
  auto zero = [&](const char* nome, TPos pos) { Poe(c, {nome, pos.linha, pos.coluna, F::Literal, "0,00"}); };
  auto texto = [&](const char* nome, TPos pos, const char* fonte, TFonteEstilo estilo = 0) {
    Poe(c, {nome, pos.linha, pos.coluna, F::Texto, fonte, "", 0, estilo});
  };
  valor("ICMS base", p.base_icms, "BASE_ICMS", largura);
  valor("ICMS", p.icms, "IMPOSTO_ICMS", largura);
  // Both branches fill the same two boxes. With the flag set, the table doesn't name the
  // substitution columns at all, so it can serve a header query that lacks them.
  if (p.substituicao_zerada) {
    zero("ICMS substitution base", p.base_st);
    zero("ICMS substitution", p.icms_st);
  } else {
    valor("ICMS substitution base", p.base_st, "BASE_ICMS_SUBSTITUICAO", largura);
    valor("ICMS substitution", p.icms_st, "IMPOSTO_ICMS_SUBSTITUICAO", largura);
  }
  valor("Products", p.produtos, "TOTAL_PRODUTOS", largura_total);
  // The entry invoice's freight, where the form has its box.
  valor("Freight", p.frete, "FRETE", largura);
  zero("Box beside the freight", p.zero);
  valor("Accessory expenses", p.despesas, "DESPESAS_ACESSORIAS", largura);
  valor("IPI", p.ipi, "VALOR_TOTAL_IPI", largura);
  valor("Total", p.total, "VALOR_TOTAL", largura_total);
  texto("Carrier", p.transportadora, "RAZAO_SOCIAL_TRANSPORTADORA");
  texto("Freight type", p.tipo_frete, "TIPO_FRETE");
  // The plate is the one text here with a style of its own; the others take the default 0.
  texto("Plate", p.placa, "PLACA_VEICULO", p.estilo_placa);
  texto("Carrier tax id", p.cgc_transp, "CGC_TRANSPORTADORA");
  texto("Carrier address", p.endereco_transp, "ENDERECO_TRANSPORTADORA");
  texto("Carrier city", p.cidade_transp, "CIDADE_TRANSPORTADORA");
  texto("Carrier state", p.uf_transp, "UF_TRANSPORTADORA");
  texto("Carrier registration", p.inscricao_transp, "INSCRICAO_ESTADUAL_TRANSP");
  texto("Volumes", p.volumes, "QUANTIDADE_VOLUMES");
  texto("Kind of volumes", p.especie, "ESPECIE_VOLUMES");
  // The weights bypass the helper for amounts: they need three decimals and keep width 9 whatever
  // largura_valor says.
  Poe(c, {"Gross weight", p.peso_bruto.linha, p.peso_bruto.coluna, F::Valor, "PESO_BRUTO", kPeso, 9});
  Poe(c, {"Net weight", p.peso_liquido.linha, p.peso_liquido.coluna, F::Valor, "PESO_LIQUIDO", kPeso, 9});
  return c;
}

TCampoNota CampoValor(const char* nome, int linha, int coluna, const char* fonte, int largura) {
  return {nome, linha, coluna, F::Valor, fonte, kValor, largura};
}

TCampoNota CampoTexto(const char* nome, int linha, int coluna, const char* fonte) {
  return {nome, linha, coluna, F::Texto, fonte};
}

TCampoNota CampoCaixa(int linha, int coluna, const char* texto) { return {"Box", linha, coluna, F::Literal, texto}; }

TCampoNota Asterisco(int linha, int coluna, const char* texto) {
  return {"Filler", linha, coluna, F::Literal, texto};
}

// The mask "0" gives whole digits without padding, so 42 stays "42". The cut keeps the right-hand
// end: 1234567 gives "234567", and 1000042 gives "000042" with its zeros.
std::string NumeroSeisDigitos(double numero) {
  const std::string digitos = FormatFloat("0", numero);
  return digitos.size() > 6 ? digitos.substr(digitos.size() - 6) : digitos;
}

// The "%" is added before aligning, so it counts in the width: 12 in width 4 gives " 12%". The
// mask has no decimals, so a rate of 17.6 prints as "18%".
std::string TaxaPercentual(const TField& taxa, int largura) {
  return AlinhaDireita(taxa.IsNull() ? "%" : FormatFloat("0", taxa.AsFloat()) + "%", largura);
}

std::string NumeroDaDevolucao(const TDevolucaoEmImpressao& devolucao) { return NumeroSeisDigitos(devolucao.numero); }

TValorDevolucao PedacoDoCabecalho(const char* coluna, int pedaco, int tamanho) {
  // The function outlives this call, so it captures by value. For the column name that copies only
  // the pointer: pass a literal or other text that lasts as long as the layout's table.
  return [=](const TDevolucaoEmImpressao& d) {
    // Lines are joined before cutting, so that each piece counts its characters over the same
    // single text. Copy counts from 1: with a size of 60, piece 0 starts at character 1, piece 1
    // at 61 and piece 2 at 121.
    return Copy(JuntaLinhas(d.cabecalho.FieldByName(coluna)->AsString()), 1 + tamanho * pedaco, tamanho);
  };
}

std::string CgcDoCliente(const TDevolucaoEmImpressao& devolucao) {
  return CgcDevolucao(devolucao.cabecalho.FieldByName("TIPO_PESSOA")->AsString(),
                      devolucao.cabecalho.FieldByName("CGC_CLIENTE")->AsString());
}

std::string CepDaPagina(const TDevolucaoEmImpressao& devolucao) {
  const std::string cep = devolucao.cabecalho.FieldByName("CEP_CLIENTE")->AsString();
  // The cut counts on eight plain digits: "12345678" becomes "12345-678" on a continued page,
  // while other pages show the column as stored. An empty code gives just "-" there.
  return devolucao.continuada ? Copy(cep, 1, 5) + "-" + Copy(cep, 6, 3) : cep;
}

TValorDevolucao TaxaDoItem(const char* coluna, int largura) {
  // The column is looked up at each call, so the rate is that of the item row the query stands on.
  // The name is held as a pointer here too and must outlast the table.
  return [=](const TDevolucaoEmImpressao& d) { return TaxaPercentual(*d.itens.FieldByName(coluna), largura); };
}

TPedacosFileira NotaDoItem(int coluna) {
  return {.coluna = coluna, .pedacos = [](const TQuery& itens) {
            const TField& nota = *itens.FieldByName("OBSERVACAO");
            // An empty list means no piece at all, which differs from a list holding one empty
            // text.
            if (nota.IsNull()) return std::vector<std::string>{};
            return std::vector<std::string>{Copy(JuntaLinhas(nota.AsString()), 1, 80)};
          }};
}
