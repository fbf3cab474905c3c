// The statements of the Calvadine and Senquiro return layouts (see
// calvadine_senquiro.h): variants of the return layouts' standard texts.
#include "layouts/returns/calvadine_senquiro.h"

#include "layouts/common/layout_query.h"
#include "layouts/returns/return_queries.h"
#include "platform/db/query.h"

// Builds the header statement by setting options of the shared text builder, and reads the volumes
// of one return through a query of its own.
std::string TextoCabecalhoCalvadineSenquiro(const std::string& etiqueta, bool tipo_nota) {
  return TextoCabecalhoDevolucao({.etiqueta = etiqueta, .sem_substituicao = true, .sem_hora_tipo = true,
                                  .observacao_da_devolucao = true, .tabelas_da_nota_entrada = true,
                                  .cliente_do_cadastro = true, .tipo_nota_apos_observacao = tipo_nota}) +
         "\n";
}

std::string VolumesCalvadineSenquiro(const TQuery& cabecalho, const std::string& etiqueta) {
  auto volumes = QueryDoLayout(TextoVolumesReferenciadas(etiqueta));
  volumes->ParamByName("id_devolucao_cliente")->SetAsFloat(cabecalho.FieldByName("ID_DEVOLUCAO_CLIENTE")->AsFloat());
  // Open runs the statement, so the return's id has to be bound first.
  volumes->Open();
  // Only the row current after Open is read, and the field is not touched when there is no row.
  return volumes->IsEmpty() ? std::string() : volumes->FieldByName("volumes")->AsString();
}
