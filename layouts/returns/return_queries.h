// The statements of the return layouts (company lookup, referenced invoices
// and their volumes, rural property, header, items, write-back) in the
// standard texts and the variants that the layouts state against them. The
// numbering lock and the next-number query are those of
// layouts/common/invoice_numbering.h.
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
  // The header of the forms that read the entry invoice first: its tables
  // and joins from the entry invoice on, the volumes as 0, the tax columns'
  // lines without trailing blanks.
  bool tabelas_da_nota_entrada = false;
  // With them, the customer as its own row has it (its name and tax id; no
  // entity, configuration, collection address or volumes), in the order of
  // the entry-invoice numbers.
  bool cliente_do_cadastro = false;
  // The header's TIPO_NOTA right after the observation.
  bool tipo_nota_apos_observacao = false;
  // The collection address's name with a blank before its comma, the
  // carrier address's after two blanks.
  bool enderecos_espacados = false;
};

// The rural property's values (each "0" when the property leaves it empty).
struct TPropriedadeRural {
  std::string endereco, bairro, cidade, cep, uf, inscricao_produtor;
};

// `guardada`: the lookup's first line carries the tag "/*PRG #7956*/";
// otherwise `etiqueta`, when given.
std::string TextoEmpresaDevolucao(bool guardada, const std::string& etiqueta = {});
std::string TextoNotasReferenciadas(const TTextosDevolucao& textos);
// The volumes of the return's referenced invoices (VOLUMES), bound by
// id_devolucao_cliente, each line ending in a line break.
std::string TextoVolumesReferenciadas(const std::string& etiqueta);
std::string TextoPropriedadeRural(const TTextosDevolucao& textos);
// With `propriedade`, the address lines carry its values as literals.
std::string TextoCabecalhoDevolucao(const TTextosDevolucao& textos,
                                    const TPropriedadeRural* propriedade = nullptr);
std::string TextoItensDevolucao(const TTextosDevolucao& textos);
// How the item query of the product rows alone differs.
struct TItensPorItem {
  // A "KG" product's total is its weight times the unit value.
  bool total_pelo_peso = false;
  // The item's IPI rate and value after its ICMS rate.
  bool ipi = false;
  // The product's IPI rate after its unit and the code of its fiscal
  // classification (an outer join), the rows in product-code order.
  bool classificacao_fiscal = false;
};
// The product rows alone, in item order, each line ending in a line break.
std::string TextoItensPorItem(const TItensPorItem& itens);
// The write-back block: the return printed with its number, the company's
// counter raised to it (never lowered), COMMIT.
// `com_commit` false: without the COMMIT (the caller commits).
std::string TextoGravacaoDevolucao(const TTextosDevolucao& textos, bool com_commit = true);
