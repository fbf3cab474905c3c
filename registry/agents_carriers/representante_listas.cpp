// The sales agent's twelve linked lists, one table driving them all: each
// list's data set, grid and buttons, and its operations. Every operation
// first saves an edited agent record (the preamble), so that the agent row
// exists under its code. A row added, changed or deleted here, and every
// "Adicionar Todas", is a unit of work inside the master's transaction: all of
// it or nothing, kept or dropped with the master's work.
#include "registry/agents_carriers/representante_listas.h"

#include <functional>
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/detail_grid_common.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "core/lookup/ordena_coluna_grid.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/forms/menus.h"
#include "platform/rtl/exceptions.h"
#include "registry/agents_carriers/entidade2_representante.h"
#include "registry/agents_carriers/regras_representante.h"
#include "registry/agents_carriers/representante_detalhes.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// Amounts, percentages and dates as the lists show them.
constexpr const char* kValor = ",0.00;-,0.00";
// Like kValor, this text holds both a comma and a zero, which FormataCampos takes as the sign of a
// numeric field that also needs an edit format.
constexpr const char* kPercentualCriterio = ",#,##,0.00";
// It has neither a comma nor a zero, so FormataCampos sets just the display format and leaves the
// editing of dates alone.
constexpr const char* kData = "dd/mm/yyyy";

}  // namespace

// Gives the named fields their display format, whether or not the query is open. A field name that
// is misspelt in the table goes through this call, so new entries must match a column or alias of
// the list's select.
void FormataCampos(TDataSet* q, const std::vector<std::pair<const char*, const char*>>& formatos) {
  for (const auto& [campo, formato] : formatos) {
    // An open query already has its fields, so the field is looked up. A closed one is given the
    // field by name, with the type left as ftUnknown because no result has been described yet.
    TField* f = q->Active() ? q->FieldByName(campo) : q->AddField(campo, ftUnknown);
    f->SetDisplayFormat(formato);
    const std::string texto = formato;
    // The format's own text decides whether the field is numeric. ",0.00;-,0.00" has a comma and a
    // zero, so editing uses plain "0.00" without thousands separators, while "dd/mm/yyyy" has
    // neither and is skipped. A numeric format written without a comma would get no edit format.
    if (texto.find(',') != std::string::npos && texto.find('0') != std::string::npos) f->SetEditFormat("0.00");
  }
}

// Describes the lists as data, and the methods below read it instead of naming lists. In an entry,
// select fills the grid, colunas names the columns written back to tabela, and todas returns in
// its first column the keys not linked yet. A column shown in the grid but absent from colunas,
// such as DESCRICAO, comes from a join and is not written. The designated initializers must follow
// the order in which TListaAgenteDef declares its members, or the table does not compile.
const std::vector<TListaAgenteDef>& ListasAgente() {
  // Static because CriaListas keeps pointers to these entries in the form's lists. The vector is
  // built on the first call and stays unchanged afterwards, so those pointers hold for every form
  // created.
  static const std::vector<TListaAgenteDef> listas = {
      {.query = "Q_Numeracao_Pedidos", .fonte = "DS_Numeracao_Pedidos", .grade = "grdNumeracaoPedidos",
       .aba = "gbNumeracaoPedidos",
       .select = "SELECT /* PRG #4379 */ N.ID_PEDIDO_CONTROLE_NUMERO, N.CODIGO_REPRESENTANTE, N.SEQUENCIAL_GRUPO, "
                 "N.VALOR_LIMITE, N.ULTIMO_PEDIDO FROM KORVA_VEN.PEDIDO_CONTROLE_NUMERO N "
                 "WHERE N.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE ORDER BY N.ID_PEDIDO_CONTROLE_NUMERO",
       .tabela = "KORVA_VEN.PEDIDO_CONTROLE_NUMERO", .chave = "ID_PEDIDO_CONTROLE_NUMERO",
       .sequencia = "KORVA_VEN.SQ_PEDIDO_CONTROLE_NUMERO",
       .colunas = {"ID_PEDIDO_CONTROLE_NUMERO", "CODIGO_REPRESENTANTE", "SEQUENCIAL_GRUPO", "VALOR_LIMITE",
                   "ULTIMO_PEDIDO"},
       .colunas_grade = {{"SEQUENCIAL_GRUPO", "Lote"}, {"VALOR_LIMITE", "Limite"}, {"ULTIMO_PEDIDO", "Último Pedido"}},
       .formatos = {{"VALOR_LIMITE", kValor}},
       .adicao = TAdicaoAgente::Lote, .exclui = true},
      {.query = "Q_Categoria_Pedido", .ordena = true, .fonte = "DS_Categoria_Pedido", .grade = "grdCategoriaPedido",
       .aba = "tsCategoriaPedido",
       .select = "SELECT /* PRG #4379 */ CR.ID_CATEGORIA_PEDIDO_REPRESENT, CR.CODIGO_REPRESENTANTE, "
                 "CR.SEQUENCIAL_CATEGORIA_PEDIDO, CR.\"DEFAULT\", C.DESCRICAO, "
                 "CASE WHEN CR.\"DEFAULT\" = 1 THEN 'Sim' END DESCRICAO_DEFAULT "
                 "FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE CR, KORVA_VEN.CATEGORIA_PEDIDO C "
                 "WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO(+) = CR.SEQUENCIAL_CATEGORIA_PEDIDO "
                 "AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
                 "ORDER BY CR.SEQUENCIAL_CATEGORIA_PEDIDO, CR.ID_CATEGORIA_PEDIDO_REPRESENT",
       .tabela = "KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE", .chave = "ID_CATEGORIA_PEDIDO_REPRESENT",
       .sequencia = "KORVA_VEN.SQ_CATEGORIA_PEDIDO_REPRESENT",
       .colunas = {"ID_CATEGORIA_PEDIDO_REPRESENT", "CODIGO_REPRESENTANTE", "SEQUENCIAL_CATEGORIA_PEDIDO",
                   "DEFAULT"},
       .colunas_grade = {{"SEQUENCIAL_CATEGORIA_PEDIDO", "Código"}, {"DESCRICAO", "Nome"},
                         {"DESCRICAO_DEFAULT", "Padrão"}},
       .adicao = TAdicaoAgente::Dialogo, .dialogo = TDialogoAgente::Categoria, .modifica = true, .exclui = true,
       .preambulo_exclui = TPreambuloAgente::Nunca, .exclui_pelo_dialogo = true,
       .verificacao = TVerificacaoAgente::Categoria,
       .pergunta_todas = "Confirma a inclusão de todas as categorias?",
       // Inactive categories are not linked: a single add refuses them too.
       .todas = "SELECT C.SEQUENCIAL_CATEGORIA_PEDIDO FROM KORVA_VEN.CATEGORIA_PEDIDO C WHERE C.ATIVA = 1 "
                "AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE X "
                "WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO "
                "AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE) ORDER BY C.SEQUENCIAL_CATEGORIA_PEDIDO",
       .campo_todas = "SEQUENCIAL_CATEGORIA_PEDIDO"},
      {.query = "Q_Linha", .ordena = true, .fonte = "DS_Linha", .grade = "grdLinha", .aba = "tsLinhas",
       .select = "SELECT /* PRG #4379 */ LR.SEQUENCIAL_LINHA_REPRESENTANTE, LR.CODIGO_REPRESENTANTE, "
                 "LR.SEQUENCIAL_LINHA, LR.DESCONTO, LR.ACRESCIMO, LR.PRINCIPAL, L.CODIGO_LINHA, L.SIGLA, "
                 "L.DESCRICAO DESCRICAO_LINHA, NVL((SELECT MAX(V.VALOR) FROM KORVA_VEN.VERBA_LINHA V "
                 "WHERE V.CODIGO_REPRESENTANTE = LR.CODIGO_REPRESENTANTE AND V.SEQUENCIAL_LINHA = LR.SEQUENCIAL_LINHA), 0) "
                 "VALOR, CASE WHEN LR.PRINCIPAL = 1 THEN 'Sim' ELSE 'Não' END AGENTE_PRINCIPAL "
                 "FROM KORVA_VEN.LINHA_REPRESENTANTE LR, KORVA_VEN.LINHA L "
                 "WHERE L.SEQUENCIAL_LINHA(+) = LR.SEQUENCIAL_LINHA AND LR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
                 "ORDER BY L.DESCRICAO, LR.SEQUENCIAL_LINHA_REPRESENTANTE",
       .tabela = "KORVA_VEN.LINHA_REPRESENTANTE", .chave = "SEQUENCIAL_LINHA_REPRESENTANTE",
       .sequencia = "KORVA_VEN.SQ_LINHA_REPRESENTANTE",
       .colunas = {"SEQUENCIAL_LINHA_REPRESENTANTE", "CODIGO_REPRESENTANTE", "SEQUENCIAL_LINHA", "DESCONTO",
                   "ACRESCIMO", "PRINCIPAL"},
       .colunas_grade = {{"AGENTE_PRINCIPAL", "Principal"}, {"CODIGO_LINHA", "Código"},
                         {"DESCRICAO_LINHA", "Descrição"}, {"ACRESCIMO", "Acréscimo"}, {"DESCONTO", "Desconto"},
                         {"VALOR", "Verba Atual"}},
       .formatos = {{"VALOR", kValor}, {"DESCONTO", kValor}, {"ACRESCIMO", kValor}},
       .adicao = TAdicaoAgente::Dialogo, .dialogo = TDialogoAgente::Linha, .modifica = true, .exclui = true,
       .verificacao = TVerificacaoAgente::Linha,
       .pergunta_todas = "Confirma a inclusão de todas as linhas?",
       .todas = "SELECT L.SEQUENCIAL_LINHA FROM KORVA_VEN.LINHA L WHERE NOT EXISTS (SELECT 1 "
                "FROM KORVA_VEN.LINHA_REPRESENTANTE X WHERE X.SEQUENCIAL_LINHA = L.SEQUENCIAL_LINHA "
                "AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE) ORDER BY L.SEQUENCIAL_LINHA",
       .campo_todas = "SEQUENCIAL_LINHA", .valores_todas = {{"DESCONTO", 0}, {"ACRESCIMO", 0}}},
      {.query = "Q_Tabela_Preco", .ordena = true, .fonte = "DS_Tabela_Preco", .grade = "grdTabelaPreco", .aba = "tsTabelasPreco",
       .select = "SELECT /* PRG #4379 */ TR.ID_TABELA_PRECO_REPRESENTANTE, TR.CODIGO_REPRESENTANTE, "
                 "TR.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA, T.DESCRICAO, T.TIPO_PRECO "
                 "FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE TR, KORVA_VEN.TABELA_PRECO T "
                 "WHERE T.SEQUENCIAL_TABELA_PRECO(+) = TR.SEQUENCIAL_TABELA_PRECO "
                 "AND TR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
                 "ORDER BY T.NUMERO_TABELA, TR.ID_TABELA_PRECO_REPRESENTANTE",
       .tabela = "KORVA_VEN.TABELA_PRECO_REPRESENTANTE", .chave = "ID_TABELA_PRECO_REPRESENTANTE",
       .sequencia = "KORVA_VEN.SQ_TABELA_PRECO_REPRESENTANTE",
       .colunas = {"ID_TABELA_PRECO_REPRESENTANTE", "CODIGO_REPRESENTANTE", "SEQUENCIAL_TABELA_PRECO"},
       .colunas_grade = {{"NUMERO_TABELA", "Número"}, {"DESCRICAO", "Descrição"}, {"TIPO_PRECO", "Preço"}},
       .adicao = TAdicaoAgente::Pesquisa,
       .pesquisa = "SELECT T.DESCRICAO \"DESCRIÇÃO\", T.NUMERO_TABELA \"NÚMERO TABELA\", "
                   "T.SEQUENCIAL_TABELA_PRECO \"SEQUENCIAL\" FROM KORVA_VEN.TABELA_PRECO T "
                   "WHERE NVL(T.CANCELADO, 0) <> 1 AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE X "
                   "WHERE X.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "
                   "AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
       .resultado = 3, .padrao = 1, .campo_pesquisa = "SEQUENCIAL_TABELA_PRECO", .exclui = true,
       .pergunta_todas = "Confirma a inclusão de todas as tabelas de preço?",
       // Cancelled tables are not linked: the lookup does not offer them either.
       .todas = "SELECT T.SEQUENCIAL_TABELA_PRECO FROM KORVA_VEN.TABELA_PRECO T WHERE NVL(T.CANCELADO, 0) <> 1 "
                "AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.TABELA_PRECO_REPRESENTANTE X "
                "WHERE X.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO "
                "AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE) ORDER BY T.SEQUENCIAL_TABELA_PRECO",
       .campo_todas = "SEQUENCIAL_TABELA_PRECO"},
      {.query = "Q_Condicao_Pagamento", .ordena = true, .fonte = "DS_Condicao_Pagamento", .grade = "grdCondicaoPagamento",
       .aba = "tsCondicoesPagamento",
       .select = "SELECT /* PRG #4379 */ CR.ID_CONDICAO_PAGAMENTO_REPRES, CR.SEQUENCIAL_CONDICAO_PAGAMENTO, "
                 "CR.CODIGO_REPRESENTANTE, C.CODIGO_CONDICAO_PAGAMENTO, C.DESCRICAO, "
                 "(SELECT CASE WHEN COUNT(*) = 0 THEN 1 ELSE COUNT(*) END FROM KORVA_VEN.PARCELA_CONDICAO P "
                 "WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = CR.SEQUENCIAL_CONDICAO_PAGAMENTO) QTDE_PARCELAS "
                 "FROM KORVA_VEN.CONDICAO_PAGAMENTO_REPRES CR, KORVA_VEN.CONDICAO_PAGAMENTO C "
                 "WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO(+) = CR.SEQUENCIAL_CONDICAO_PAGAMENTO "
                 "AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
                 "ORDER BY C.CODIGO_CONDICAO_PAGAMENTO, CR.ID_CONDICAO_PAGAMENTO_REPRES",
       .tabela = "KORVA_VEN.CONDICAO_PAGAMENTO_REPRES", .chave = "ID_CONDICAO_PAGAMENTO_REPRES",
       .sequencia = "KORVA_VEN.SQ_CONDICAO_PAGAMENTO_REPRES",
       .colunas = {"ID_CONDICAO_PAGAMENTO_REPRES", "SEQUENCIAL_CONDICAO_PAGAMENTO", "CODIGO_REPRESENTANTE"},
       .colunas_grade = {{"CODIGO_CONDICAO_PAGAMENTO", "Código"}, {"DESCRICAO", "Descrição"},
                         {"QTDE_PARCELAS", "Qtde. Parcelas"}},
       .adicao = TAdicaoAgente::Pesquisa,
       .pesquisa = "SELECT C.CODIGO_CONDICAO_PAGAMENTO \"Código\", C.DESCRICAO \"Descrição\" "
                   "FROM KORVA_VEN.CONDICAO_PAGAMENTO C WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.CONDICAO_PAGAMENTO_REPRES X "
                   "WHERE X.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO "
                   "AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
       .resultado = 1, .padrao = 2, .campo_pesquisa = "CODIGO_CONDICAO_PAGAMENTO",
       .chave_pesquisa = "SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM KORVA_VEN.CONDICAO_PAGAMENTO "
                         "WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO ORDER BY SEQUENCIAL_CONDICAO_PAGAMENTO",
       .campo_chave_pesquisa = "SEQUENCIAL_CONDICAO_PAGAMENTO", .exclui = true,
       .pergunta_todas = "Confirma a inclusão de todas as condições de pagamento?",
       .todas = "SELECT C.SEQUENCIAL_CONDICAO_PAGAMENTO FROM KORVA_VEN.CONDICAO_PAGAMENTO C WHERE NOT EXISTS "
                "(SELECT 1 FROM KORVA_VEN.CONDICAO_PAGAMENTO_REPRES X "
                "WHERE X.SEQUENCIAL_CONDICAO_PAGAMENTO = C.SEQUENCIAL_CONDICAO_PAGAMENTO "
                "AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE) ORDER BY C.SEQUENCIAL_CONDICAO_PAGAMENTO",
       .campo_todas = "SEQUENCIAL_CONDICAO_PAGAMENTO"},
      {.query = "Q_Regiao_Venda", .fonte = "DS_Regiao_Venda", .grade = "grdRegiaoVenda", .aba = "tsRegioesVenda",
       .select = "SELECT /* PRG #4379 */ RR.SEQUENCIAL_REGIAO_REPRESENTANT, RR.SEQUENCIAL_REGIAO_VENDA, "
                 "RR.CODIGO_REPRESENTANTE, R.NOME NOME_REGIAO, R.SEQUENCIAL_SETOR_VENDA, S.NOME NOME_SETOR "
                 "FROM KORVA_FIN.REGIAO_REPRESENTANTE RR, KORVA_FIN.REGIAO_VENDA R, KORVA_FIN.SETOR_VENDA S "
                 "WHERE R.SEQUENCIAL_REGIAO_VENDA = RR.SEQUENCIAL_REGIAO_VENDA "
                 "AND S.SEQUENCIAL_SETOR_VENDA(+) = R.SEQUENCIAL_SETOR_VENDA "
                 "AND RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
                 "AND R.SEQUENCIAL_SETOR_VENDA = :SEQUENCIAL_SETOR_VENDA "
                 "ORDER BY RR.SEQUENCIAL_REGIAO_VENDA, RR.SEQUENCIAL_REGIAO_REPRESENTANT",
       .tabela = "KORVA_FIN.REGIAO_REPRESENTANTE", .chave = "SEQUENCIAL_REGIAO_REPRESENTANT",
       .sequencia = "KORVA_FIN.SQ_REGIAO_REPRESENTANTE",
       .colunas = {"SEQUENCIAL_REGIAO_REPRESENTANT", "SEQUENCIAL_REGIAO_VENDA", "CODIGO_REPRESENTANTE"},
       .colunas_grade = {{"SEQUENCIAL_REGIAO_VENDA", "Região"}, {"NOME_REGIAO", "Descrição"}},
       .adicao = TAdicaoAgente::Dialogo, .dialogo = TDialogoAgente::Regiao, .exclui = true,
       .verificacao = TVerificacaoAgente::Regiao,
       .pergunta_todas = "Confirma a inclusão de todas as regiões de venda?",
       .todas = "SELECT R.SEQUENCIAL_REGIAO_VENDA FROM KORVA_FIN.REGIAO_VENDA R WHERE NOT EXISTS (SELECT 1 "
                "FROM KORVA_FIN.REGIAO_REPRESENTANTE X WHERE X.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA "
                "AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE) ORDER BY R.SEQUENCIAL_REGIAO_VENDA",
       .campo_todas = "SEQUENCIAL_REGIAO_VENDA"},
      {.query = "Q_Especie_Pagamento", .ordena = true, .fonte = "DS_Especie_Pagamento", .grade = "grdEspeciePagamento",
       .aba = "tsEspeciePagamento",
       .select = "SELECT /* PRG #4379 */ ER.ID_ESPECIE_COBRANCA_REPRES, ER.CODIGO_REPRESENTANTE, "
                 "ER.ID_ESPECIE_COBRANCA, ER.PEDIDO_MINIMO, E.DESCRICAO, CASE E.TIPO WHEN 'CO' THEN 'COBRANÇA' "
                 "WHEN 'CA' THEN 'CARTEIRA' WHEN 'CH' THEN 'CHEQUE PRÉ' ELSE 'A VISTA' END TIPO "
                 "FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES ER, KORVA_FIN.ESPECIE_COBRANCA E "
                 "WHERE E.ID_ESPECIE_COBRANCA(+) = ER.ID_ESPECIE_COBRANCA "
                 "AND ER.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
                 "ORDER BY ER.ID_ESPECIE_COBRANCA, ER.ID_ESPECIE_COBRANCA_REPRES",
       .tabela = "KORVA_FIN.ESPECIE_COBRANCA_REPRES", .chave = "ID_ESPECIE_COBRANCA_REPRES",
       .sequencia = "KORVA_FIN.SQ_ESPECIE_COBRANCA_REPRES",
       .colunas = {"ID_ESPECIE_COBRANCA_REPRES", "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA", "PEDIDO_MINIMO"},
       .colunas_grade = {{"ID_ESPECIE_COBRANCA", "Código"}, {"DESCRICAO", "Descrição"}, {"TIPO", "Tipo"},
                         {"PEDIDO_MINIMO", "Pedido Mínimo"}},
       .formatos = {{"PEDIDO_MINIMO", kValor}},
       .adicao = TAdicaoAgente::Dialogo, .dialogo = TDialogoAgente::Especie, .modifica = true, .exclui = true,
       .verificacao = TVerificacaoAgente::Especie,
       .pergunta_todas = "Confirma a inclusão de todas as espécies de pagamento?",
       .todas = "SELECT E.ID_ESPECIE_COBRANCA FROM KORVA_FIN.ESPECIE_COBRANCA E WHERE NOT EXISTS (SELECT 1 "
                "FROM KORVA_FIN.ESPECIE_COBRANCA_REPRES X WHERE X.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA "
                "AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE) ORDER BY E.ID_ESPECIE_COBRANCA",
       .campo_todas = "ID_ESPECIE_COBRANCA", .valores_todas = {{"PEDIDO_MINIMO", 1}}},
      {.query = "Q_Cota", .ordena = true, .menu = true, .fonte = "DS_Cota", .grade = "grdCota", .aba = "tsCotas",
       .select = "SELECT /* PRG #4379 */ CR.ID_COTA_VENDA_REPRESENTANTE, CR.CODIGO_REPRESENTANTE, CR.ID_COTA_VENDA, "
                 "C.CODIGO_COTA, C.DESCRICAO, CASE WHEN C.ESPECIE = 'QT' THEN 'Quantidade Vendida' "
                 "ELSE 'Valor Vendido' END ESPECIE, CASE WHEN C.VOLUME_GERAL = 0 THEN 'Não' ELSE 'Sim' END "
                 "VOLUME_GERAL FROM KORVA_VEN.COTA_VENDA_REPRESENTANTE CR, KORVA_VEN.COTA_VENDA C "
                 "WHERE C.ID_COTA_VENDA(+) = CR.ID_COTA_VENDA AND CR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
                 "ORDER BY C.CODIGO_COTA, CR.ID_COTA_VENDA_REPRESENTANTE",
       .tabela = "KORVA_VEN.COTA_VENDA_REPRESENTANTE", .chave = "ID_COTA_VENDA_REPRESENTANTE",
       .sequencia = "KORVA_VEN.SQ_COTA_VENDA_REPRESENTANTE",
       .colunas = {"ID_COTA_VENDA_REPRESENTANTE", "CODIGO_REPRESENTANTE", "ID_COTA_VENDA"},
       .colunas_grade = {{"CODIGO_COTA", "Código"}, {"DESCRICAO", "Descrição"}, {"ESPECIE", "Espécie"},
                         {"VOLUME_GERAL", "Volume Geral de Vendas"}},
       .adicao = TAdicaoAgente::Pesquisa,
       .pesquisa = "SELECT C.CODIGO_COTA \"Código\", C.DESCRICAO \"Descrição\", C.ID_COTA_VENDA \"Sequencial\" "
                   "FROM KORVA_VEN.COTA_VENDA C WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.COTA_VENDA_REPRESENTANTE X "
                   "WHERE X.ID_COTA_VENDA = C.ID_COTA_VENDA AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
       .resultado = 3, .padrao = 2, .campo_pesquisa = "ID_COTA_VENDA", .exclui = true,
       .pergunta_todas = "Confirma a inclusão de todas as cotas?",
       .todas = "SELECT C.ID_COTA_VENDA FROM KORVA_VEN.COTA_VENDA C WHERE NOT EXISTS (SELECT 1 "
                "FROM KORVA_VEN.COTA_VENDA_REPRESENTANTE X WHERE X.ID_COTA_VENDA = C.ID_COTA_VENDA "
                "AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE) ORDER BY C.ID_COTA_VENDA",
       .campo_todas = "ID_COTA_VENDA"},
      {.query = "Q_AgenteVendedor", .ordena = true, .fonte = "DS_AgenteVendedor", .grade = "grdAgenteVendedor",
       .aba = "tsEquipeVendas",
       .select = "SELECT /* PRG #4379 */ AV.ID_AGENTE_VENDEDOR, AV.CODIGO_REPRESENTANTE, AV.CODIGO_VENDEDOR, "
                 "R.NOME_FANTASIA \"NOME VENDEDOR\" FROM KORVA_FIN.AGENTE_VENDEDOR AV, KORVA_FIN.REPRESENTANTE R "
                 "WHERE R.CODIGO_REPRESENTANTE(+) = AV.CODIGO_VENDEDOR AND AV.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
                 "ORDER BY AV.CODIGO_VENDEDOR, AV.ID_AGENTE_VENDEDOR",
       .tabela = "KORVA_FIN.AGENTE_VENDEDOR", .chave = "ID_AGENTE_VENDEDOR", .sequencia = "KORVA_FIN.SQ_AGENTE_VENDEDOR",
       .colunas = {"ID_AGENTE_VENDEDOR", "CODIGO_REPRESENTANTE", "CODIGO_VENDEDOR"},
       .colunas_grade = {{"CODIGO_VENDEDOR", "Código"}, {"NOME VENDEDOR", "Vendedor"}},
       .adicao = TAdicaoAgente::Pesquisa,
       .pesquisa = "SELECT R.NOME_FANTASIA \"Fantasia\", R.CODIGO_REPRESENTANTE \"Código\", R.CGC_CPF \"CPF/CNPJ\" "
                   "FROM KORVA_FIN.REPRESENTANTE R WHERE R.CODIGO_REPRESENTANTE <> :CODIGO_REPRESENTANTE "
                   "AND NOT EXISTS (SELECT 1 FROM KORVA_FIN.AGENTE_VENDEDOR X WHERE X.CODIGO_VENDEDOR = "
                   "R.CODIGO_REPRESENTANTE AND X.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)",
       .resultado = 2, .padrao = 1, .campo_pesquisa = "CODIGO_VENDEDOR", .exclui = true,
       .pergunta_exclusao = "Deseja excluir este registro?"},
      {.query = "Q_Suplente", .fonte = "DS_Suplente", .grade = "grdSuplente", .aba = "tsSuplente",
       .select = "SELECT /* PRG #4379 */ S.ID_SUPLENTE, S.CODIGO_REPRESENTANTE, TRUNC(S.DATA_INICIAL) DATA_INICIAL, "
                 "TRUNC(S.DATA_FINAL) DATA_FINAL, S.CODIGO_SUPLENTE, R.RAZAO_SOCIAL, R.FONE, R.FONE_CELULAR, R.E_MAIL "
                 "FROM KORVA_FIN.SUPLENTE S, KORVA_FIN.REPRESENTANTE R "
                 "WHERE R.CODIGO_REPRESENTANTE(+) = S.CODIGO_SUPLENTE AND S.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
                 "ORDER BY S.DATA_INICIAL, S.ID_SUPLENTE",
       .tabela = "KORVA_FIN.SUPLENTE", .chave = "ID_SUPLENTE", .sequencia = "KORVA_FIN.SQ_SUPLENTE",
       .colunas = {"ID_SUPLENTE", "CODIGO_REPRESENTANTE", "DATA_INICIAL", "DATA_FINAL", "CODIGO_SUPLENTE"},
       .colunas_grade = {{"CODIGO_SUPLENTE", "Código"}, {"RAZAO_SOCIAL", "Suplente"}, {"DATA_INICIAL", "Data Inicial"},
                         {"DATA_FINAL", "Data Final"}, {"FONE", "Telefone"}, {"FONE_CELULAR", "Celular"},
                         {"E_MAIL", "E-Mail"}},
       .formatos = {{"DATA_INICIAL", kData}, {"DATA_FINAL", kData}},
       .adicao = TAdicaoAgente::Dialogo, .dialogo = TDialogoAgente::Suplente, .modifica = true, .exclui = true,
       // A record being edited is not saved first; one not stored yet is,
       // so that the substitute refers to the agent's code.
       .preambulo_adiciona = TPreambuloAgente::SoNovo, .preambulo_modifica = TPreambuloAgente::Nunca,
       .preambulo_exclui = TPreambuloAgente::Nunca, .exclui_pelo_dialogo = true},
      {.query = "Q_PagamentoComissao", .fonte = "DS_PagamentoComissao", .grade = "grdPagamentoComissao",
       .aba = "tsCriterioPagamento",
       .select = "SELECT /* PRG #4379 */ C.ID_CRITERIO_PAGAMENTO_COMISSAO, C.CODIGO_REPRESENTANTE, "
                 "C.SEQUENCIAL_ESPECIE_TITULO, C.PERCENTUAL_PAGAMENTO, C.ID_ENTIDADE, C.CODIGO_EMPRESA, "
                 "ET.CODIGO_ESPECIE, ET.DESCRICAO, E.CODIGO_ENTIDADE, E.NOME, F.RAZAO_SOCIAL EMPRESA, "
                 "(SELECT SUM(X.PERCENTUAL_PAGAMENTO) FROM KORVA_FIN.CRITERIO_PAGAMENTO_COMISSAO X "
                 "WHERE X.CODIGO_REPRESENTANTE = C.CODIGO_REPRESENTANTE AND X.CODIGO_EMPRESA = C.CODIGO_EMPRESA) "
                 "PERCENTUAL_TOTAL FROM KORVA_FIN.CRITERIO_PAGAMENTO_COMISSAO C, KORVA_FIN.ESPECIE_TITULO ET, "
                 "KORVA_VEN.ENTIDADE E, KORVA_FIS.EMPRESA F "
                 "WHERE ET.SEQUENCIAL_ESPECIE_TITULO(+) = C.SEQUENCIAL_ESPECIE_TITULO "
                 "AND E.ID_ENTIDADE(+) = C.ID_ENTIDADE AND F.CODIGO_EMPRESA(+) = C.CODIGO_EMPRESA "
                 "AND C.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
                 "ORDER BY C.CODIGO_EMPRESA, E.NOME, C.ID_CRITERIO_PAGAMENTO_COMISSAO",
       .tabela = "KORVA_FIN.CRITERIO_PAGAMENTO_COMISSAO", .chave = "ID_CRITERIO_PAGAMENTO_COMISSAO",
       .sequencia = "KORVA_FIN.SQ_CRITERIO_PAGAMENTO_COMISSAO",
       .colunas = {"ID_CRITERIO_PAGAMENTO_COMISSAO", "CODIGO_REPRESENTANTE", "SEQUENCIAL_ESPECIE_TITULO",
                   "PERCENTUAL_PAGAMENTO", "ID_ENTIDADE", "CODIGO_EMPRESA"},
       .colunas_grade = {{"CODIGO_EMPRESA", "Empresa"}, {"CODIGO_ESPECIE", "Código Espécie"},
                         {"PERCENTUAL_PAGAMENTO", "% Pagamento"}, {"CODIGO_ENTIDADE", "Código Entidade"},
                         {"NOME", "Razão Social"}, {"PERCENTUAL_TOTAL", "Percentual Total"}},
       .formatos = {{"PERCENTUAL_PAGAMENTO", kPercentualCriterio}, {"PERCENTUAL_TOTAL", kPercentualCriterio}},
       .adicao = TAdicaoAgente::Dialogo, .dialogo = TDialogoAgente::Criterio, .modifica = true, .exclui = true,
       .exclui_pelo_dialogo = true, .verificacao = TVerificacaoAgente::Criterio},
      {.query = "Q_Tipo_Comissao_Variavel", .fonte = "DS_Tipo_Comissao_Variavel", .grade = "grdComissaoVariavel",
       .aba = "tsCriterioVariavel",
       .select = "SELECT /* PRG #4379 */ V.ID_TIPO_COMISSAO_VARIAVEL, V.TIPO, V.DESCRICAO, V.FAIXA_INICIAL, "
                 "V.FAIXA_FINAL, V.PREMIO FROM KORVA_FIN.TIPO_COMISSAO_VARIAVEL V "
                 "WHERE V.ID_TIPO_COMISSAO = :ID_TIPO_COMISSAO ORDER BY V.FAIXA_INICIAL, V.ID_TIPO_COMISSAO_VARIAVEL",
       .colunas_grade = {{"TIPO", "Tipo"}, {"DESCRICAO", "Descrição"}, {"FAIXA_INICIAL", "De %"},
                         {"FAIXA_FINAL", "Até %"}, {"PREMIO", "Prêmio %"}}},
  };
  return listas;
}

// Writes the agent's code into the SQL text itself, because the lookup opened by AdicionaClick is
// handed finished SQL and no parameter values. With code 57, "R.CODIGO_REPRESENTANTE <>
// :CODIGO_REPRESENTANTE" becomes "R.CODIGO_REPRESENTANTE <> 57". The match is on plain text, so a
// placeholder whose name merely begins with this one would be replaced in part; keep such names
// out of the lookups.
std::string ComCodigoAgente(std::string sql, const Variant& codigo) {
  const std::string nome = ":CODIGO_REPRESENTANTE";
  // The value passes through an integer, so what goes into the SQL is a number and needs no
  // quotes. A null code becomes 0, which keeps the statement valid where an empty text would leave
  // "<> " with nothing after it.
  const std::string valor = std::to_string(codigo.IsNull() ? 0LL : static_cast<long long>(codigo.AsInteger()));
  // The placeholder may occur several times, as in the lookup of Q_AgenteVendedor, which uses it
  // twice. The search goes on behind the number just inserted: with 57 written at position p, it
  // resumes at p + 2.
  for (size_t p = sql.find(nome); p != std::string::npos; p = sql.find(nome, p + valor.size()))
    sql.replace(p, nome.size(), valor);
  // Text without the placeholder comes back unchanged.
  return sql;
}

namespace {

// Writes the list's cached changes as one unit; on failure they are dropped.
void GravaLista(TQuery* q) {
  // Declared outside the try, so the unit is still open while the handler below runs and is left
  // without a commit once the exception goes on to the caller.
  TUnitOfWork escrita(*q->Database());
  try {
    // Sends every pending change of the data set, not just the latest one. The callers therefore
    // save after each single post or delete, so that one failure does not take earlier work with
    // it.
    q->ApplyUpdates();
    escrita.Commit();
  } catch (...) {
    // Without this the refused row would stay in the cache, and the next save of the same list
    // would try to send it again.
    q->CancelUpdates();
    // The caller has to see the failure: the steps after GravaLista, such as reopening the list or
    // setting a flag, must not run for a change that was not written.
    throw;
  }
  // Comes after the commit on purpose. It marks the cached rows as stored and forgets the pending
  // changes, so calling it earlier would leave nothing to cancel if the commit failed.
  q->CommitUpdates();
}

}  // namespace

// Finds a list by its data set name, comparing the text of the names. The reference points into
// Listas, so it holds only while that vector is not resized.
TListaAgente& TF_Entidade2_Representante::Lista(const std::string& query_name) {
  for (TListaAgente& l : Listas)
    if (l.def->query == query_name) return l;
  // Reached when a name used in the code, such as "Q_Regiao_Venda", no longer matches the table.
  // Renaming an entry there means changing these calls too.
  throw Exception("Lista do agente desconhecida: " + query_name);
}

// Declares the data sets and their events, with no visual controls. It has to run before
// CriaControlesListas, which loops over the Listas filled here, and before AbreListas, which needs
// Q_Setor.
void TF_Entidade2_Representante::CriaListas() {
  // All the room is taken at once, so adding the entries does not move those already stored.
  Listas.reserve(ListasAgente().size());
  for (const TListaAgenteDef& def : ListasAgente()) {
    TListaAgente lista;
    // Keeps a pointer to the table entry, not a copy, so the definition is shared and must not be
    // changed through the form.
    lista.def = &def;
    // The position the entry will have once it is pushed at the end of the loop. For Q_Linha, the
    // third entry of the table, two lists are already stored and the index is 2.
    const size_t indice = Listas.size();
    TDataSetDeclaration declaracao{.query_name = def.query, .update_name = std::string("Upd_") + def.query,
                                   .source_name = def.fonte, .select = def.select};
    // A list with no table name is for display: it gets no write statements, no key and no check
    // before a post. Q_Tipo_Comissao_Variavel is such a list, and its entry names no key or
    // sequence either.
    if (*def.tabela) {
      declaracao.write = TableWriteStatements(def.tabela, def.colunas, def.chave, "/* PRG #4379 */");
      // The add operations below fill neither the key nor CODIGO_REPRESENTANTE of a new row. They
      // leave both to this declaration: the key to the sequence, the agent's code to the parent
      // link.
      declaracao.key_sequence = def.sequencia;
      declaracao.key = def.chave;
      declaracao.parent = qryRepresentante;
      declaracao.parent_key = "CODIGO_REPRESENTANTE";
      // Captures the index because the entry does not exist in Listas yet; a reference to the
      // local variable would dangle after this pass of the loop. Every post of the list goes
      // through this check, whether it comes from a lookup, a dialog, the grid or the bulk add.
      declaracao.before_post = [this, indice](TDataSet*) { ListaBeforePost(Listas[indice]); };
    }
    const TDeclaredDataSet feito = DeclareDataSet(this, declaracao);
    lista.query = feito.query;
    lista.source = feito.source;
    FormataCampos(lista.query, def.formatos);
    // Pushed after the query and source are set, since the vector stores a copy and later changes
    // to the local variable would be lost.
    Listas.push_back(lista);
  }
  // The sectors of the agent's regions drive the region list.
  Q_Setor = NovaQuery(this, "Q_Setor",
                      "SELECT /* PRG #4379 */ DISTINCT S.SEQUENCIAL_SETOR_VENDA, S.NOME NOME_SETOR "
                      "FROM KORVA_FIN.SETOR_VENDA S, KORVA_FIN.REGIAO_VENDA R, KORVA_FIN.REGIAO_REPRESENTANTE RR "
                      "WHERE R.SEQUENCIAL_SETOR_VENDA = S.SEQUENCIAL_SETOR_VENDA "
                      "AND RR.SEQUENCIAL_REGIAO_VENDA = R.SEQUENCIAL_REGIAO_VENDA "
                      "AND RR.SEQUENCIAL_REGIAO_REPRESENTANT > 0 AND RR.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE "
                      "ORDER BY S.SEQUENCIAL_SETOR_VENDA");
  // The sector query is built apart from the table because it is not a linked list of its own: it
  // is derived from the agent's regions and offers nothing to add or delete.
  DS_Setor = new TDataSource(this);
  DS_Setor->SetName("DS_Setor");
  DS_Setor->SetDataSet(Q_Setor);
  // Moving to another sector reopens the region list, whose select filters by the current sector.
  // The list is looked up by name at each scroll, so no reference has to be kept.
  Q_Setor->AfterScroll = [this](TDataSet*) { AbreLista(Lista("Q_Regiao_Venda")); };
  // The order numbering is the one list typed straight into its grid, so no method is there to
  // save after the post. This event does it. If the save fails, the exception skips HabilitaLote
  // and the row is dropped by GravaLista.
  Lista("Q_Numeracao_Pedidos").query->AfterPost = [this](TDataSet*) {
    GravaLista(Lista("Q_Numeracao_Pedidos").query);
    HabilitaLote();
  };
}

// Builds the buttons and the grid of every list from its table entry. The handlers keep references
// to the elements of Listas, so after this call the vector must not grow, shrink or be reordered.
void TF_Entidade2_Representante::CriaControlesListas() {
  using F = TF_Entidade2_Representante;
  for (TListaAgente& lista : Listas) {
    const TListaAgenteDef& def = *lista.def;
    // The cast gives null both when no component has that name and when the one found cannot hold
    // controls, so the check below covers both cases.
    auto* aba = dynamic_cast<TWinControl*>(FindComponent(def.aba));
    // Stops the form's creation at once: without a parent, neither the panel nor the grid could be
    // placed.
    if (!aba) throw Exception(std::string("Aba da lista não encontrada: ") + def.aba);
    // The panel takes a strip at the top of the tab. The grid created later is aligned to the
    // client area and gets what the panel, and for regions the sector grid, leave over.
    auto* botoes = Painel(this, aba, std::string("pnl_") + def.query, alTop, 28);
    // Makes one button and ties it to an operation. The component name joins the prefix and the
    // query name, as in "b_adiciona_Q_Linha", which keeps the names unique on a form that owns the
    // buttons of all lists.
    auto botao = [&](const char* prefixo, const char* legenda, void (F::*acao)(TListaAgente&)) {
      auto* b = NovoControle<TSpeedButton>(this, botoes, std::string(prefixo) + def.query, legenda);
      // Captures the list element by reference and the method pointer by value. The pointer is a
      // parameter of the helper and is gone by the time the button is clicked.
      b->OnClick = [this, &lista, acao](TComponent*) { (this->*acao)(lista); };
      return b;
    };
    // The buttons that an entry does not ask for stay unset in the list. The click methods test
    // for that, because a grid's double click or menu can reach them without a button.
    if (def.adicao != TAdicaoAgente::Nenhuma) lista.adiciona = botao("b_adiciona_", "Adiciona", &F::AdicionaClick);
    if (def.modifica) lista.modifica = botao("b_modifica_", "Modifica", &F::ModificaClick);
    if (def.exclui) lista.exclui = botao("b_exclui_", "Exclui", &F::ExcluiClick);
    // The question text doubles as the switch: a list without one has no bulk add. An entry that
    // has the question also needs todas and campo_todas, which AdicionarTodasClick uses without
    // testing them.
    if (*def.pergunta_todas) lista.todas = botao("b_todas_", "Adicionar Todas", &F::AdicionarTodasClick);
    // With no button at all the panel would be an empty strip above the grid, as for the variable
    // commission list.
    if (!lista.adiciona && !lista.modifica && !lista.exclui && !lista.todas) botoes->SetVisible(false);
    // The form keeps this button under a name of its own as well, so that code outside the lists
    // can reach it without a search.
    if (def.adicao == TAdicaoAgente::Lote) b_adiciona_pedidos = lista.adiciona;
    // The region tab is the one with two grids. The sector grid goes to the left and shares
    // DS_Setor, so choosing a row there is what moves Q_Setor and fires its AfterScroll.
    if (std::string(def.query) == "Q_Regiao_Venda") {
      grdSetor = NewChild<TDBGrid>(this, aba, "grdSetor");
      grdSetor->SetAlign(alLeft);
      grdSetor->SetWidth(200);
      grdSetor->SetDataSource(DS_Setor);
      // The rows come from a DISTINCT over a join and have no table to be written to.
      grdSetor->SetReadOnly(true);
      NovaColuna(grdSetor, "SEQUENCIAL_SETOR_VENDA", "Setor");
      NovaColuna(grdSetor, "NOME_SETOR", "Descrição");
    }
    lista.grid = NewChild<TDBGrid>(this, aba, def.grade);
    lista.grid->SetAlign(alClient);
    lista.grid->SetDataSource(lista.source);
    // Typing in the grid is allowed just for the order numbering, whose AfterPost saves the row.
    // In the other lists a typed row would be posted to the cache with nothing to write it.
    lista.grid->SetReadOnly(def.adicao != TAdicaoAgente::Lote);
    for (const auto& [campo, titulo] : def.colunas_grade) NovaColuna(lista.grid, campo, titulo);
    // Same path as the button, so a disabled Modifica button also blocks the double click.
    if (def.modifica) lista.grid->OnDblClick = [this, &lista](TComponent*) { ModificaClick(lista); };
    // Captures the grid pointer by value, since the handler needs nothing else from the list.
    if (def.ordena) lista.grid->OnTitleClick = [grade = lista.grid](TColumn* c) { OrdenaColunaGrid(grade, c); };
    if (def.menu) {
      auto* menu = new TPopupMenu(this);
      menu->SetName(std::string("pm_") + def.query);
      // The shortcuts call the same methods as the buttons. Those test the button's Enabled state
      // first, so disabling the button is enough to disable Insert as well.
      NewMenuItem(this, menu->Items(), std::string("mi_adiciona_") + def.query, "Adiciona", ShortCut(VK_INSERT, {}))
          ->OnClick = [this, &lista](TComponent*) { AdicionaClick(lista); };
      // Deleting asks for Ctrl with the key, so a plain Delete does not start it.
      NewMenuItem(this, menu->Items(), std::string("mi_exclui_") + def.query, "Exclui", ShortCut(VK_DELETE, ssCtrl))
          ->OnClick = [this, &lista](TComponent*) { ExcluiClick(lista); };
      lista.grid->SetPopupMenu(menu);
    }
  }
}

// Reads a list again for the current agent. The parameters are looked up by name and bound if the
// select has them, so one method serves lists with different filters. Reopening loses the current
// row, so callers that need a position must restore it.
void TF_Entidade2_Representante::AbreLista(TListaAgente& lista) {
  TQuery* q = lista.query;
  // Closed before the binding, because new parameter values take effect when the query is opened
  // again.
  q->Close();
  if (TParam* p = q->Params().FindParam("CODIGO_REPRESENTANTE")) p->SetValue(CodigoRepresentante());
  // Just the variable commission list has this parameter. It hangs on the agent's commission type
  // and not on the agent's code, so it has to be reopened when that type changes.
  if (TParam* p = q->Params().FindParam("ID_TIPO_COMISSAO"))
    p->SetValue(qryRepresentante->FieldByName("ID_TIPO_COMISSAO")->Value());
  // With no sector, null is bound. A comparison with null is true for no row, so the region list
  // comes out empty and does not keep regions of the agent shown before.
  if (TParam* p = q->Params().FindParam("SEQUENCIAL_SETOR_VENDA"))
    p->SetValue(Q_Setor->Active() && !Q_Setor->IsEmpty() ? Q_Setor->FieldByName("SEQUENCIAL_SETOR_VENDA")->Value()
                                                         : Variant::Null());
  q->Open();
}

// Refreshes everything after the agent changes. It assumes CriaListas has run.
void TF_Entidade2_Representante::AbreListas() {
  Q_Setor->Close();
  Q_Setor->ParamByName("CODIGO_REPRESENTANTE")->SetValue(CodigoRepresentante());
  // Opened before the lists, because AbreLista reads the current sector from it to filter the
  // regions. In the opposite order the regions would be filtered by the previous agent's sector or
  // by none.
  Q_Setor->Open();
  for (TListaAgente& lista : Listas) AbreLista(lista);
  // Called after the numbering list has been read, as it also is after a lot is posted or deleted.
  HabilitaLote();
}

// ---- Operations ----------------------------------------------------------------------------

void TF_Entidade2_Representante::PreambuloDe(TPreambuloAgente quando) {
  // Each list chooses in the table when the agent record is saved before an operation. For Sempre
  // the save is left to Preambulo, whose failure, if thrown, ends the operation before any row of
  // the list is touched.
  switch (quando) {
    case TPreambuloAgente::Sempre: Preambulo(); break;
    case TPreambuloAgente::SoNovo:
      // True while the agent is being inserted or no agent is loaded. An agent already stored,
      // even with unsaved edits, does not trigger the save here.
      if (qryRepresentante->State() == dsInsert || qryRepresentante->IsEmpty()) Preambulo();
      break;
    // Used where the operation can work on the list with the agent's edits still pending.
    case TPreambuloAgente::Nunca: break;
  }
}

// Starts the add in the way the table asks for: a row in the grid, a value from a lookup, or a
// dialog. The lookup branch writes the row itself, whereas the other two leave the saving to the
// AfterPost event and to the dialog.
void TF_Entidade2_Representante::AdicionaClick(TListaAgente& lista) {
  // The test is repeated here because the popup menu's shortcut calls this method directly, past
  // the button.
  if (!lista.adiciona || !lista.adiciona->Enabled()) return;
  const TListaAgenteDef& def = *lista.def;
  // Must come first: the lookup is filtered by the agent's code and the new row refers to it.
  PreambuloDe(def.preambulo_adiciona);
  TQuery* q = lista.query;
  switch (def.adicao) {
    case TAdicaoAgente::Lote:
      // The row is left open for typing. It is written when the user posts it, through the
      // AfterPost set in CriaListas.
      q->Append();
      FocaControle(lista.grid);
      break;
    // The lookup returns the column whose number is resultado, counted from 1. For Q_Tabela_Preco,
    // 3 is the third selected column, SEQUENCIAL, and goes into SEQUENCIAL_TABELA_PRECO. When the
    // columns of a lookup are reordered, this number has to follow.
    case TAdicaoAgente::Pesquisa: {
      const Variant valor =
          F_PesquisaGlobal2->Open(ComCodigoAgente(def.pesquisa, CodigoRepresentante()), def.resultado, def.padrao, 1,
                                  pgWordSearch);
      // No choice was made. The return comes before Append, so no half-filled row is left in the
      // list.
      if (valor.IsNull() || valor.AsString().empty()) return;
      q->Append();
      q->FieldByName(def.campo_pesquisa)->SetValue(valor);
      // The code chosen names its row: its key is read by the code, as text.
      if (*def.chave_pesquisa) {
        // Needed for the payment conditions: the lookup returns CODIGO_CONDICAO_PAGAMENTO, which
        // belongs to the joined table, while the link stores SEQUENCIAL_CONDICAO_PAGAMENTO.
        auto chave = ConsultaCadastro(def.chave_pesquisa);
        chave->ParamByName("CODIGO")->SetAsString(valor.AsString());
        chave->Open();
        // If several conditions share the code, the first row counts, which by the query's order
        // is the one with the lowest sequence. If none matches, the key stays null and the save is
        // left to accept or refuse it.
        q->FieldByName(def.campo_chave_pesquisa)->SetValue(chave->IsEmpty() ? Variant::Null() : chave->Fields(0)->Value());
      }
      // Goes into the cache after ListaBeforePost. The lookup lists name no check there; their NOT
      // EXISTS filter already keeps linked rows out of the choice.
      q->Post();
      GravaLista(q);
      // The new row has no values yet in the columns that come from joins, such as DESCRICAO.
      // Reading the list again fills them and puts the row in its sorted place.
      AbreLista(lista);
      break;
    }
    case TAdicaoAgente::Dialogo:
      // The dialog works on the list's own data set, so its post still runs ListaBeforePost.
      AbreDialogo(lista, TOperacaoDialogo::Inclui);
      break;
    case TAdicaoAgente::Nenhuma: break;
  }
}

void TF_Entidade2_Representante::ModificaClick(TListaAgente& lista) {
  // The empty test matters for the double click, which can fall on a grid without rows. It comes
  // before the preamble, so the agent is not saved for nothing.
  if (!lista.modifica || !lista.modifica->Enabled() || lista.query->IsEmpty()) return;
  PreambuloDe(lista.def->preambulo_modifica);
  AbreDialogo(lista, TOperacaoDialogo::Altera);
}

// Deletes the current row either here or through the list's dialog. The order is fixed: check for
// a row, save the agent, ask, delete, write, refresh.
void TF_Entidade2_Representante::ExcluiClick(TListaAgente& lista) {
  if (!lista.exclui || !lista.exclui->Enabled()) return;
  const TListaAgenteDef& def = *lista.def;
  TQuery* q = lista.query;
  if (q->IsEmpty()) {
    // The dialog kind serves here to recognise the category list, the one list that tells the user
    // there is nothing to delete. The others simply return.
    if (def.dialogo == TDialogoAgente::Categoria)
      Application()->MessageBox("Não existe nenhum registro para ser excluído!", ".:: Advertência ::.",
                                MB_ICONWARNING);
    return;
  }
  PreambuloDe(def.preambulo_exclui);
  // The dialog's delete asks its own question, so this path returns before the one below;
  // otherwise the user would be asked twice.
  if (def.exclui_pelo_dialogo) {
    AbreDialogo(lista, TOperacaoDialogo::Exclui);
    return;
  }
  if (MessageDlg(def.pergunta_exclusao, mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  // Removes the row from the cached set. If GravaLista then fails, its cancel brings the row back
  // and the exception skips the refresh below.
  q->Delete();
  GravaLista(q);
  if (def.dialogo == TDialogoAgente::Regiao) {
    // Set after the write has gone through, so the flag is not raised for a refused delete.
    Excluiu_Regiao_Representante = true;
    // The region may have been the last one of its sector. If sector 3 was there because of region
    // 12 alone, it has to vanish from Q_Setor, which a refresh of the region list would not do.
    AbreSetores();
  }
  // One lot fewer can change what the add button may do.
  if (def.adicao == TAdicaoAgente::Lote) HabilitaLote();
}

// Links every registry row the agent does not have yet. The rows are first gathered in the cache
// and then written together, so a refusal at any row leaves none of them.
void TF_Entidade2_Representante::AdicionarTodasClick(TListaAgente& lista) {
  if (!lista.todas || !lista.todas->Enabled()) return;
  const TListaAgenteDef& def = *lista.def;
  // Runs whatever preamble the list has for single adds, and before the question: answering No
  // still leaves the agent saved.
  Preambulo();
  if (MessageDlg(def.pergunta_todas, mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  // The select skips keys already linked, so a second run adds nothing. With no keys the loop does
  // not run and an empty unit is committed, which does no harm.
  auto chaves = ConsultaCadastro(def.todas);
  chaves->ParamByName("CODIGO_REPRESENTANTE")->SetValue(CodigoRepresentante());
  chaves->Open();
  TQuery* q = lista.query;
  // Every link or none.
  TUnitOfWork escrita(*q->Database());
  try {
    // The keys come from a query separate from the list, so appending to the list does not move
    // this cursor.
    for (chaves->First(); !chaves->Eof(); chaves->Next()) {
      q->Append();
      q->FieldByName(def.campo_todas)->SetValue(chaves->Fields(0)->Value());
      // Columns a user would fill in the dialog get fixed values: a product line starts with
      // DESCONTO and ACRESCIMO at 0, a payment species with PEDIDO_MINIMO at 1.
      for (const auto& [campo, valor] : def.valores_todas) q->FieldByName(campo)->SetValue(Variant(valor));
      // Each row passes ListaBeforePost too. Its duplicate check reads stored rows, not those
      // waiting in this cache, so todas must return each key once.
      q->Post();
    }
    // A single call after the loop, inside the unit: writing row by row would work as well, but
    // the check of one row would then see the ones before it.
    q->ApplyUpdates();
    escrita.Commit();
  } catch (...) {
    // Drops all rows gathered so far, also when the failure was a check in the middle of the loop.
    q->CancelUpdates();
    AbreLista(lista);
    throw;
  }
  // As in GravaLista, the cache is cleared once the commit has succeeded.
  q->CommitUpdates();
  // New regions can bring in sectors that were not listed, so the sectors are read again and the
  // first is made current before the region list is reopened.
  if (def.dialogo == TDialogoAgente::Regiao) {
    AbreSetores();
    Q_Setor->First();
  }
  // Fetches the joined columns, which the loop did not fill, and the order of the select.
  AbreLista(lista);
}

// Reads the sectors again for the current agent, used after regions were added or deleted. Since
// the query is reopened, the user's place in the sector list is not kept.
void TF_Entidade2_Representante::AbreSetores() {
  Q_Setor->Close();
  Q_Setor->ParamByName("CODIGO_REPRESENTANTE")->SetValue(CodigoRepresentante());
  Q_Setor->Open();
  // Called outright so that the regions are refreshed even if opening the sectors did not fire
  // AfterScroll, for example when no sector is left.
  AbreLista(Lista("Q_Regiao_Venda"));
}

// ---- Checks of a posted link ---------------------------------------------------------------

namespace {

// Another link of the agent to the same registry row (the row's own key aside).
bool Repetido(TDataSet* q, const char* tabela, const char* coluna, const char* chave) {
  auto c = ConsultaCadastro(std::string("SELECT COUNT(*) FROM ") + tabela + " WHERE " + coluna + " = :VALOR " +
                            "AND CODIGO_REPRESENTANTE = :CODIGO AND " + chave + " <> :CHAVE");
  c->ParamByName("VALOR")->SetValue(q->FieldByName(coluna)->Value());
  c->ParamByName("CODIGO")->SetValue(q->FieldByName("CODIGO_REPRESENTANTE")->Value());
  // The row needs its key by now. Compared with null, the condition would be true for no row and a
  // duplicate would go unnoticed.
  c->ParamByName("CHAVE")->SetValue(q->FieldByName(chave)->Value());
  c->Open();
  return c->Fields(0)->AsInteger() > 0;
}

// Reads a flag that may be unset: null and empty text count as 0, so callers can compare with 1
// directly.
int64_t Inteiro(const Variant& v) { return v.IsNull() || v.AsString().empty() ? 0 : v.AsInteger(); }

// Lets a check run just when its column matters. Both values are compared as text, so null and
// empty text count as equal. A link whose category has since become inactive can still have its
// other columns edited.
bool Mudou(TDataSet* q, const char* coluna) {
  return q->State() == dsInsert || VarToStr(q->FieldByName(coluna)->Value()) != VarToStr(q->FieldByName(coluna)->OldValue());
}

}  // namespace

// Runs before each post of a writable list and either returns, letting the row into the cache, or
// throws, leaving it in edit for the user to correct. It may also adjust fields of the row, which
// are then part of the same post.
void TF_Entidade2_Representante::ListaBeforePost(TListaAgente& lista) {
  TQuery* q = lista.query;
  const TListaAgenteDef& def = *lista.def;
  // An empty rule result means the row passes. Otherwise the message is shown first and the post
  // is then stopped.
  auto exige = [&](const TRegra& regra, TWinControl* foco) {
    if (!regra) return;
    MessageDlg(regra->mensagem, mtInformation, {mbOK});
    if (foco) FocaControle(foco);
    // EAbort is the silent exception: it stops the post without a second error box after the
    // message just shown.
    throw EAbort();
  };
  switch (def.verificacao) {
    case TVerificacaoAgente::Categoria:
      // Checked on a new row or a changed category. The bulk add selects ATIVA = 1, so its rows
      // are expected to pass here.
      if (Mudou(q, "SEQUENCIAL_CATEGORIA_PEDIDO") &&
          !CategoriaPedidoAtiva(q->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsFloat())) {
        FocaControle(F_Categoria->DBEdit1);
        throw EAbort();
      }
      // This text comes from the select and is not written to the table. It is set by hand so that
      // the grid agrees with the row before the next reading: DEFAULT 1 gives "Sim", 0 or null
      // gives null, just as the CASE in the select does.
      q->FieldByName("DESCRICAO_DEFAULT")->SetValue(Inteiro(q->FieldByName("DEFAULT")->Value()) == 1 ? Variant("Sim")
                                                                                                  : Variant::Null());
      break;
    case TVerificacaoAgente::Linha:
      // The column holds 1 or null. A 0 from a cleared check box becomes null, and the select
      // still shows both as "Não".
      if (Inteiro(q->FieldByName("PRINCIPAL")->Value()) != 1) q->FieldByName("PRINCIPAL")->Clear();
      // Changing just the discount of a linked line skips the count query.
      if (Mudou(q, "SEQUENCIAL_LINHA"))
        exige(RegraVinculoRepetido(Repetido(q, def.tabela, "SEQUENCIAL_LINHA", def.chave), "Linha já cadastrada!",
                                   "SEQUENCIAL_LINHA"),
              nullptr);
      break;
    case TVerificacaoAgente::Regiao:
      // Checked without asking Mudou: this list offers no Modifica, so a row posted here is a new
      // one.
      exige(RegraVinculoRepetido(Repetido(q, def.tabela, "SEQUENCIAL_REGIAO_VENDA", def.chave),
                                 "Região de venda já cadastrada!", "SEQUENCIAL_REGIAO_VENDA"),
            nullptr);
      break;
    case TVerificacaoAgente::Especie:
      // PEDIDO_MINIMO can be edited alone without repeating the search for duplicates.
      if (Mudou(q, "ID_ESPECIE_COBRANCA"))
        exige(RegraVinculoRepetido(Repetido(q, def.tabela, "ID_ESPECIE_COBRANCA", def.chave),
                                   "Espécie pagamento já cadastrada!", "ID_ESPECIE_COBRANCA"),
              nullptr);
      break;
    case TVerificacaoAgente::Criterio: {
      // Asks whether the entity of the criterion is registered as a supplier. The count runs on
      // every post, also when the entity did not change.
      auto f = ConsultaCadastro("SELECT COUNT(*) FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID");
      f->ParamByName("ID")->SetValue(q->FieldByName("ID_ENTIDADE")->Value());
      f->Open();
      // The rule is told true when an entity is filled in and has at least one supplier row. With
      // no entity the first test already gives false, whatever the count returned.
      exige(RegraCriterioFornecedor(!q->FieldByName("ID_ENTIDADE")->IsNull() && f->Fields(0)->AsInteger() > 0),
            nullptr);
      break;
    }
    // The row is posted as it stands; for the lookup lists, repeats are held back by the lookup's
    // own filter.
    case TVerificacaoAgente::Nenhuma: break;
  }
}
