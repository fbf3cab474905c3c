// The printed-state block of the return layout that numbers its returns'
// batches, as the layout runs it: the return marked printed and, by a cursor
// loop, the document of every batch movement of its items set to :nota;
// then COMMIT. Shared by the tests that run it on demo rows and on a small
// fixture.
#pragma once

inline const char* const kReturnPrintedStateBlock =
    "BEGIN \n"
    " UPDATE /*PRG #6470*/ korva_ven.devolucao_cliente \n"
    "    SET situacao = 'I' \n"
    "  WHERE id_devolucao_cliente = :id_devolucao_cliente; \n"
    " FOR reg IN (SELECT /*PRG #6470*/ l.sequencial_conta_corrente      \n"
    "               FROM korva_ven.devolucao_cliente_item_lote l, \n"
    "                    korva_ven.devolucao_cliente_item i,      \n"
    "                    korva_ven.devolucao_cliente_nota d       \n"
    "              WHERE l.Id_Devolucao_Cliente_Item = i.id_devolucao_cliente_item \n"
    "                AND i.id_devolucao_cliente_nota = d.id_devolucao_cliente_nota \n"
    "                AND d.id_devolucao_cliente      = :id_devolucao_cliente) LOOP \n"
    "                                                                              \n"
    "             UPDATE korva_ven.conta_corrente_produto                          \n"
    "                SET documento = :nota                                         \n"
    "              WHERE sequencial_conta_corrente = reg.sequencial_conta_corrente;\n"
    "                                                                              \n"
    " END LOOP;                                                                    \n"
    "COMMIT;           \n"
    "END;              \n";
