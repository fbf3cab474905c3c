// The statements of the return layouts (company lookup, referenced invoices,
// rural property, header, items, write-back) in the standard texts and the
// variants that the layouts state against them. The numbering lock and the
// next-number query are those of layouts/common/invoice_numbering.h.
#pragma once

#include <string>

// How a layout's texts differ from the standard ones.
struct TTextosDevolucao {
  // The program tag after the first word of the referenced-invoice, rural-
  // property, header and item queries and of the write-back block ("" : none).
  std::string etiqueta{};
  // The plants' header: TIPO_NOTA after the label model and the sales region,
  // the address lines indented by four blanks, the IPI column's comma last.
  bool ordem_plantas = false;
  // The header without the two substitution columns (the IPI column last).
  bool sem_substituicao = false;
  // The header without HORA_ENTRADA and TIPO_NOTA.
  bool sem_hora_tipo = false;
  // The header's HORA_ENTRADA right after SERIE (OBSERVACOES's line ending
  // in a blank), and TIPO_NOTA before CODIGO_CLIENTE.
  bool hora_apos_serie = false;
  bool tipo_nota_antes_cliente = false;
  // The item query as an inline view whose rows carry the row count
  // QTD_ITENS, sorted by description (discount lines among the products).
  bool itens_com_contagem = false;
  // The header's observation is the return's own (OBSERVACAO), and the
  // carrier's entity kind comes as TIPO_PESSOA_TRANSP (an outer join).
  bool observacao_da_devolucao = false;
  bool tipo_pessoa_transportadora = false;
  // The referenced-invoice query with its lines after the first indented by
  // one more blank.
  bool referenciadas_recuadas = false;
  // The item query's three branches of the referenced outgoing invoices'
  // body observation, in pieces of 130 characters, before its order.
  bool observacoes_corpo = false;
  // The item query's ICMS note left out for a customer outside the regime of
  // decree 49113, and its IPI rate and value (0 on the other rows).
  bool ipi_por_regime = false;
  // The header's CLIENTE.DATA_VALIDADE_SUFRAMA after CLIENTE.SUFRAMA.
  bool validade_suframa = false;
};

// The rural property's values (each "0" when the property leaves it empty).
struct TPropriedadeRural {
  std::string endereco, bairro, cidade, cep, uf, inscricao_produtor;
};

// `guardada`: the lookup's first line carries the tag "/*PRG #7956*/";
// otherwise `etiqueta`, when given.
std::string TextoEmpresaDevolucao(bool guardada, const std::string& etiqueta = {});
std::string TextoNotasReferenciadas(const TTextosDevolucao& textos);
std::string TextoPropriedadeRural(const TTextosDevolucao& textos);
// With `propriedade`, the address lines carry its values as literals.
std::string TextoCabecalhoDevolucao(const TTextosDevolucao& textos,
                                    const TPropriedadeRural* propriedade = nullptr);
std::string TextoItensDevolucao(const TTextosDevolucao& textos);
// The product rows alone, in item order, each line ending in a line break;
// `total_pelo_peso`: a "KG" product's total is its weight times the unit
// value; `ipi`: the item's IPI rate and value after its ICMS rate.
std::string TextoItensPorItem(bool total_pelo_peso, bool ipi = false);
// A layout's own header text with its six address lines from line
// `primeira_linha` (address, district, registration, city, postal code,
// state) replaced by the rural property's values as literals.
std::string ComPropriedadeRural(const std::string& texto, int primeira_linha, const TPropriedadeRural& propriedade);
// The write-back block: the return printed with its number, the company's
// counter raised to it (never lowered), COMMIT.
// `com_commit` false: without the COMMIT (the caller commits).
std::string TextoGravacaoDevolucao(const TTextosDevolucao& textos, bool com_commit = true);
