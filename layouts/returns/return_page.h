// The page of a return: the header (its continued variant on a continued
// page), the item rows on the lines of the layout's paging policy with the
// return's observation, the totals, the referenced invoices, the layout's
// block of running lines and its last block, all from the layout's tables.
#pragma once

#include "layouts/common/print_run.h"
#include "layouts/returns/return_print_run.h"

class TQuery;

// Places the page of `devolucao`; `referenciadas`: the prepared query of
// the referenced invoices (none: the layout prints none).
void ImprimePaginaDevolucao(TDevolucaoEmImpressao& devolucao, const TLayoutDevolucao& layout,
                            TPoliticaPaginacao politica, TQuery* referenciadas);

// Rows and observation lines the return takes (toward the item limit): one
// per item row, the lines an observation row adds at its carriage returns,
// one per piece of the return's observation.
int LinhasDaDevolucao(TQuery& itens, const TQuery& cabecalho, const TObservacaoDevolucao& obs);
