// The permission profile's table, its defaults, who may change it and the
// normalisations of a save.
#include "registry/suppliers_staff/funcionario_perfil.h"

#include "core/dbhelpers/db_helpers.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/consulta.h"

namespace {

using P = TPaginaPerfil;

// One row per 1/0 flag, and the only place a flag is declared: ColunasPerfil takes its name from
// here, PadroesPerfil its starting value, and PreservaPerfil selects it through ColunasPerfil. A
// column added here must therefore exist both in KORVA_RH.FUNCIONARIO and as a field of the
// dataset passed in. Rows under SemControle carry an empty caption but still get defaults and are
// still preserved, so dropping one for lack of a check box would leave that right outside both.
// The third value is what a new employee starts with, for example 1 for VISUALIZA_PEDIDOS_USUARIO
// and 0 for LIBERAR_VENDA.
const std::vector<TPermissao> kPermissoes = {
    // "Vendas".
    {"VISUALIZAR_REGIOES", "Visualizar todas as Regiões de venda", 0, P::Vendas},
    {"LIBERAR_VENDA", "Permite Liberar Venda", 0, P::Vendas},
    {"LIBERAR_DESCONTO", "Permite Liberar Desconto", 0, P::Vendas},
    {"VISUALIZAR_PEDIDOS", "Permite Visualizar Pedidos de todas Regiões de Venda", 0, P::Vendas},
    {"ALTERAR_PEDIDOS", "Permite Alterar os Pedidos enviados para a Expedição", 0, P::Vendas},
    {"DESBLOQUEIO_TABELA_PRECO", "Permite Desbloquear Tabela Preço", 0, P::Vendas},
    {"CANCELAR_PEDIDO", "Permite Cancelar Pedidos/Notas", 0, P::Vendas},
    {"ALTERAR_REGIAO_VENDA", "Permite Alterar Região de Venda", 0, P::Vendas},
    {"OBSERVACAO_SIGILOSA", "Permite ver Observação de Sigilo no Pedido", 0, P::Vendas},
    {"PERMITE_VISUALIZAR_COMISSAO", "Permite Visualizar Comissão", 0, P::Vendas},
    {"VISUALIZA_FRETE_PEDIDO", "Permite Visualizar Tipo Frete Pedido", 0, P::Vendas},
    {"VISUALIZA_PERC_LIMITE_PEDIDO", "Permite Visualizar Percentual do Limite do Pedido", 0, P::Vendas},
    {"ALTERA_PEDIDO_APROVADO", "Permite Alterar Pedido Aprovado", 0, P::Vendas},
    {"PERMITE_DESATIVAR_VALIDACAO", "Permitir Desativar Validação da Ordem Venda", 0, P::Vendas},
    {"VISUALIZA_PEDIDOS_USUARIO", "Visualizar Pedidos somente do Usuário", 1, P::Vendas},
    {"LIBERA_PEDIDO_SEM_SINTEGRA", "Permitir Liberar Pedidos Sem Consulta de Sintegra ", 0, P::Vendas},
    {"PERMITE_INCLUIR_AGENTE", "Permite Alterar / Incluir Agentes de Vendas nos Clientes", 1, P::Vendas},
    {"PERMITE_CLIENTE_DEV_ROMANEIO", "Permite incluir Cliente Inadimplente na montagem de Romaneio", 0, P::Vendas},
    {"LIBERA_CARREGAMENTO_DIVERGENTE", "Permite Liberar Carregamento com Peso Divergente", 0, P::Vendas},
    {"PERMITE_LIBERAR_CARGA_EXP", "Permite Liberar Carregamento com Carga Superior a Capacidade do Veículo", 0,
     P::Vendas},
    {"PERMITE_PREC_FORA_FX_LIBERACAO",
     "Permite Liberar Preços Fora da Faixa de Liberação (Sujeito a Aprovação do Pedido)", 0, P::Vendas},
    {"PERMITE_LIBERAR_PRECO_VENDA", "Permite Liberar Preço de Venda", 0, P::Vendas},
    {"PERMITE_REABRIR_PEDIDO", "Permite Reabrir Pedido", 1, P::Vendas},
    {"PERMITE_GERAR_ROM_TELA_PEDIDO", "Permite gerar Romaneio através das telas de Digitação de Pedido", 1,
     P::Vendas},
    {"PERMITE_DESATIVAR_COTA", "Permite Desativar Cota de Faturamento", 0, P::Vendas},
    {"VERIFICA_ESTOQUE", "Validar Disponibilidade de Estoque na Digitação do Pedido", 0, P::Vendas},
    // "Financeiro".
    {"VISUALIZAR_TITULO_PAGAR", "Visualizar Todos Títulos a Pagar", 0, P::Financeiro},
    {"VISUALIZAR_TITULO_RECEBER", "Visualizar Todos Títulos a Receber", 0, P::Financeiro},
    {"ALTERAR_TITULO", "Alterar Títulos", 0, P::Financeiro},
    {"ALTERAR_PARAMETRO_FINANCEIRO", "Alterar Parâmetros Financeiros", 0, P::Financeiro},
    {"APROVACAO_PAGAMENTO", "Permite aprovar Títulos a Pagar", 0, P::Financeiro},
    {"LIBERA_TITULO_APROVACAO",
     "Cancelar Visto e Aprovação de Títulos a Pagar, Instruções e Movimentos Bancários ", 0, P::Financeiro},
    {"LIBERAR_BLOQUEIOS", "Permite Liberar Bloqueios", 0, P::Financeiro},
    {"ALTERAR_MOVIMENTO_BANCARIO", "Permite Alterar Vencimento de Movimentação Bancária de Pagamentos", 0,
     P::Financeiro},
    {"ALTERAR_DATA_BASE_LIQUIDACAO", "Permite Alterar Data Base na Liquidação de Títulos", 0, P::Financeiro},
    {"ALTERAR_DISTRIBUICAO", "Permite Alterar Distribuição em Títulos Vistados e Aprovados", 0, P::Financeiro},
    {"PERMITE_DESFAZER_REMESSA_BANC", "Permite Desfazer Remessa Bancária", 0, P::Financeiro},
    {"PERMITE_EXCLUIR_INSTRUCOES", "Permite Excluir Instruções de Títulos a Receber", 0, P::Financeiro},
    {"PERMITE_EXCLUIR_OCORRENCIA", "Permite Excluir Ocorrências de Títulos a Pagar", 0, P::Financeiro},
    {"PERMITE_EXCLUIR_DISTRIB_FIN", "Permite Alterar / Excluir Distribuição Financeira de Títulos a Pagar", 0,
     P::Financeiro},
    {"PERMITE_ALTERAR_CONTA_BANCARIO", "Permite Alterar Conta Contábil/Objeto Custo de Movimentação Bancária", 0,
     P::Financeiro},
    {"CANCELAR_LIQUIDACAO", "Permite Cancelar Liquidação/Devolução Títulos e Cheques", 0, P::Financeiro},
    {"AJUSTAR_LIMITE_CLIENTE", "Permite Alterar Parâmetros Crédito/Bloqueio", 0, P::Financeiro},
    {"PERM_AJUSTAR_LIMITE_CONGELADO", "Permite Ajustar Limite de Crédito Congelado", 0, P::Financeiro},
    {"PERMITE_BLOQ_MANUAL_CLIENTE", "Permite Bloquear/Desbloquear Clientes Manualmente", 0, P::Financeiro},
    // "Estoque".
    {"LIBERAR_EXPEDICAO", "Liberar Expedição", 0, P::Estoque},
    {"EXCLUIR_REQUISICAO", "Excluir Requisições Atendidas", 0, P::Estoque},
    {"PERMITE_EXPEDICAO_MANUAL", "Permite Expedição Manual", 0, P::Estoque},
    {"VISUALIZA_PESO_CONTA_CORRENTE", "Permite Visualizar o Peso do Conta Corrente Produto", 0, P::Estoque},
    {"PERMITE_ALTERAR_CONTA_CORRENTE", "Permite Alteração no Conta Corrente Produto", 0, P::Estoque},
    {"VISUALIZA_CRITERIO_EXPEDICAO", "Visualiza Critério Expedição", 0, P::Estoque},
    {"ALTERAR_EMPENHO_SOLICIT_COMPRA", "Permite Alterar Empenho na Solicitação Compra", 0, P::Estoque},
    {"PERMITE_PRORROGAR_ENTR_VENC", "Permite Prorrogar Entrega / Vencimento de Ordens de Compra já Aprovadas", 0,
     P::Estoque},
    {"PERMITE_ALTERAR_REQUISICAO", "Permite Alterar Conta Contábil/Objeto Custo de Requisições Atendidas", 0,
     P::Estoque},
    {"REQ_TODOS_PROD_ALMOXARIFADO", "Permite Requisitar Todos  os  Produtos de um Almoxarifado numa Única Operação",
     0, P::Estoque},
    {"PERMITE_ESTORNO_EXPEDICAO", "Permite Efetuar Estorno na Expedição", 0, P::Estoque},
    {"PERMITE_REABRIR_REQ_PRODUTO", "Permite Reabrir Requisição de Produtos", 1, P::Estoque},
    {"PERMITE_ESTORNO_FECH_EXPEDICAO", "Permitir Estornar Fechamento da Expedição", 0, P::Estoque},
    {"CODBAR_MANUAL_EXPEDICAO", "Permite Código Barras Manual - Expedição", 0, P::Estoque},
    {"CODBAR_MANUAL_DEV_FISICA", "Permite Código Barras Manual - Recepção Física de Devolução", 0, P::Estoque},
    {"LIBERAR_REQUISICAO_BLOQUEADA",
     "Liberar requisições bloqueadas por erro de Leitura de Código de Barras na Saída de Materiais", 0, P::Estoque},
    // "Produção".
    {"IMPRIMIR_ETIQUETA_DESOSSA", "Imprimir Etiqueta Desossa ", 0, P::Producao},
    {"IMPRIMIR_ETIQUETA_MIUDOS", "Imprimir Etiqueta Miúdos ", 0, P::Producao},
    {"IMPRIMIR_ETIQUETA_TENDAL", "Imprimir Etiqueta Tendal", 0, P::Producao},
    {"UTILIZA_PESO_PADRAO", "Utiliza Peso Padrão", 0, P::Producao},
    {"ENCERRAR_ORDEM_PRODUCAO", "Permite Encerrrar Ordem Produção", 0, P::Producao},
    {"PERMITE_ALTERAR_TARA_PRODUTO", "Permite Alterar Taras dos Produtos no Cadastro", 0, P::Producao},
    {"PERMITE_PESAGEM_DESOSSA_MANUAL", "Permite Pesagem Desossa Manual", 0, P::Producao},
    {"IMPRIMIR_ETIQUETA_EMBUTIDOS", "Imprimir Etiqueta Embutidos", 0, P::Producao},
    {"PERMITE_PESAGEM_QUARTEIO_MAN", "Permite Pesagem Quarteio Manual", 0, P::Producao},
    {"IMPRIMIR_ETIQ_INDUSTRIALIZADO", "Imprimir Etiqueta Industrializados", 0, P::Producao},
    {"PERMITIR_PESAGEM_DESOSSA_AUT", "Permitir Pesagem Desossa Automática", 0, P::Producao},
    {"PERMITE_REIMPRESSAO_ETIQUETAS", "Permite Reimpressão de Etiquetas", 0, P::Producao},
    {"PERMITE_IMP_ETQ_MAN_BRINCO", "Permite Imprimir Etiquetas no Consulta Rastreabilidade ", 0, P::Producao},
    {"PESAGEM_DESOSSA_LEITOR", "Leitor/Balança", 0, P::Producao},
    {"PESAGEM_DESOSSA_MANUAL", "Manual", 0, P::Producao},
    {"PESAGEM_PRODUTO_MANUAL", "Permite Pesagem Produto Manual", 0, P::Producao},
    {"PERMITE_ALTERAR_DATA_IMPRESSA", "Permite Alterar Data Impressão Etiqueta", 1, P::Producao},
    {"PERMITE_ALTERAR_LOTE_IMP_EQTA", "Permite Alterar Lote Impressão Etiqueta", 0, P::Producao},
    {"SOLICITA_SENHA_ALTERA_LOTE", "Solicita Senha na Alteração do Lote Impressão Etiqueta", 0, P::Producao},
    {"PERMITE_IMPRESSAO_2_VIA", "Permite Impressão 2a via Etiquetas", 0, P::Producao},
    {"PERMITE_MONTAR_PALLET_MISTO", "Permite Montar Pallet Misto", 0, P::Producao},
    {"PERMITE_DIGIT_MANUAL_CRACHA", "Permite digitação manual de Crachá na Classificação Final Abate", 0,
     P::Producao},
    {"PERMITE_ENDERECAMENTO_MANUAL", "Permite digitação manual da caixa na Tela de Endereçamento de Caixa", 0,
     P::Producao},
    {"PERMITE_REORGANIZAR_SEQ_ABATE",
     "Permite Reorganizar / Desfazer Sequência de Abate na Consulta de Rastreabilidade", 0, P::Producao},
    // "Patrimônio".
    {"VISUALIZA_BENS_PATRIMONIAIS", "Visualiza Bens ", 0, P::Patrimonio},
    {"VISUALIZA_BENS_EQUIPAMENTOS", "Visualiza Equipamentos", 0, P::Patrimonio},
    {"VISUALIZA_BENS_VEICULOS", "Visualiza Veículos", 0, P::Patrimonio},
    // "Folha Pagamento" (its page is never shown).
    {"PERMITE_CANCELAR_CALCULO_RH", "Permite Cancelar Cálculos Folha Pagamento", 0, P::Folha},
    // "NFe" (MODO_EMISSAO_DOCUMENTO_EDOC, a mode, sits among them).
    {"PERMITE_ALTERAR_PARAMETROS_NFE", "Permite Alterar Parâmetros NFe", 0, P::NFe},
    {"PERMITE_OPERACAO_EMISSOR_NFE", "Permite Operacões Emissor Nfe", 0, P::NFe},
    {"ALTERAR_NOTA_SAIDA", "Alterar Notas Saída", 0, P::NFe},
    {"ALTERAR_VALOR_NOTA", "Alterar Valores de Notas", 0, P::NFe},
    // "CTe".
    {"CTE_PERMITIR_FATURAR", "Permite Faturar CTe", 1, P::CTe},
    // "Matéria-Prima".
    {"PERMISSAO_ORDEM_COMPRA_GADO", "Permite Visualizar Lote Abate na Ordem de Compra", 0, P::MateriaPrima},
    {"LIBERAR_ACERTO", "Liberar Acerto", 0, P::MateriaPrima},
    {"IMPRIMIR_PESAGEM_CARCACA", "Imprimir Pesagem de Carcaça", 0, P::MateriaPrima},
    {"PERMITE_LIBERAR_PES_CARCACA", "Permite Liberar Pesagem Carcaça", 0, P::MateriaPrima},
    {"VISUALIZA_RASTREABILIDADE", "Permite Consultar Dados da Rastreabilidade", 0, P::MateriaPrima},
    {"PERMITE_ALTERAR_PRECOS_LOTE", "Permite alterar Preços do Lote", 0, P::MateriaPrima},
    {"PERMITE_ACOMPANHAR_PESO_ABATE", "Permite Acompanhar peso Abate", 0, P::MateriaPrima},
    {"PERMITE_BLOQUEAR_PROPRIEDADE", "Permite Bloquear / Desbloquear Propriedade Rural", 0, P::MateriaPrima},
    {"ALTERAR_PROGRAMA_BONUS", "Permite Alterar Bônus Fidelidade/Qualidade", 0, P::MateriaPrima},
    {"PERMITE_PESOMANUAL_RECEBIMENTO", "Permite Pesagem Manual no Recebimento de Animais", 0, P::MateriaPrima},
    {"PERMITE_RECEPCIONAR_ESPECIE", "Permite Recepcionar Espécie não Negociada na Ordem de Compra", 0,
     P::MateriaPrima},
    {"ALTERAR_VALOR_NEGOCIADO", "Permite Alterar Preço e Prazo Negociado na Ordem de Compra de Animais", 0,
     P::MateriaPrima},
    {"CANCELAR_ORDEM_COMPRA_GADO", "Permite Cancelar Ordem Compra de Animais", 1, P::MateriaPrima},
    {"ALTERA_TAB_DESCONTO_GADO", "Permite alterar Tabela de Desconto Negociada na Compra de Animais", 0,
     P::MateriaPrima},
    {"PERMITE_BAIXA_CARCACA_MANUAL", "Permite dar Baixa Manualmente nas Carcaças que não Foram Pesadas no Quarteio",
     0, P::MateriaPrima},
    {"PERMITE_DESFAZER_FRETE_GADO", "Permite Desfazer Fechamento de Frete de Compra de Matéria-Prima", 0,
     P::MateriaPrima},
    {"PERMITE_ALTERAR_KM_NEGOCIADO", "Permite Alterar KM Negociado no Fechamento de Frete", 1, P::MateriaPrima},
    {"PERMITE_DESATIVAR_PISTOLA_AUT", "Permite Desativar Pistola Serial para Tipificação de Carcaças", 0,
     P::MateriaPrima},
    {"PERMITE_ENCER_LOTE_ACOMP_ABATE", "Permite Encerrar Lote no acompanhamento da Pesagem Abate", 0,
     P::MateriaPrima},
    {"PERMITE_PESAGEM_FETO_MANUAL", "Permite Registrar ou Excluir Pesagem de Feto Manualmente", 0, P::MateriaPrima},
    // "Outros".
    {"PESO_MANUAL", "Permite pesagem manual na Recepção de Produtos", 0, P::Outros},
    {"OBRIGA_NUMERO_CAIXA_RECEPCAO", "Obrigatório digitação do número da caixa", 0, P::Outros},
    {"ALTERAR_LANCAMENTO_CONTABIL", "Alterar Lançamentos Contábeis", 0, P::Outros},
    {"IMPRIME_RECEPCAO_PRODUTO", "Imprime Recepção de Produtos", 0, P::Outros},
    {"LIBERAR_REQUISICAO_EPI", "Requisitar Materiais que não atingiram a Durabilidade", 0, P::Outros},
    {"ENCERRAR_ITEM_EXPEDICAO", "Permite Encerrar Item na Expedição Produtos", 0, P::Outros},
    {"PERMITIR_PESAGEM_RECEPCAO_AUT", "Permitir Pesagem Automática na Recepção de Produtos", 0, P::Outros},
    {"PERMITE_ESTORNAR_RECEPCAO", "Permite Estornar Pesagem/Leitura na Recepção de Produtos ", 0, P::Outros},
    {"PERMITE_EFETIVAR_PRE_CAD_ENTID", "Permite Efetivar Pré Cadastro de Entidade", 0, P::Outros},
    {"PERMITE_AJUSTE_TOLERANCIA",
     "Permite efetuar ajustes no Fechamento da Recepção de Devolução para valores acima da tolerância", 0,
     P::Outros},
    {"PERMITE_ENCERRAR_ROMANEIO_EXP", "Permite Encerrar Romaneio na Expedição Produtos", 0, P::Outros},
    {"PERMITE_INF_QTDE_GANCHOS_ROMAN", "Permite Informar Quantidade de Ganchos no Romaneio", 1, P::Outros},
    {"PERMITE_INF_QTDE_PALLET_ROMAN", "Permite Informar Quantidade de Pallet no Romaneio", 1, P::Outros},
    {"PERMITE_BLOQUEAR_ENTIDADE", "Permite Inativar Entidade", 0, P::Outros},
    {"PERMITE_DESBLOQUEAR_ENTIDADE", "Permite Ativar Entidade", 0, P::Outros},
    {"PERMITE_DESFAZER_DEV_PEDIDO", "Permite Desfazer Devolução", 0, P::Outros},
    {"PERMITE_FECHAMENTO_FRETE_VENDA", "Permite Fechamento Frete Vendas", 0, P::Outros},
    {"PERMITE_ALTERAR_TABELA_PAUTA", "Permite Alterar Tabela de Pauta", 0, P::Outros},
    {"ALTERAR_VALOR_DEV_NF_SAIDA", "Permitir Alterar Valores Devolução Notas Saída", 0, P::Outros},
    {"PERMITE_ALTERAR_ROM_INTEGRADO", "Permite alterar Romaneio já Integrado", 0, P::Outros},
    {"PERMITE_ALTERAR_DADOS_SEGURO", "Permite Editar Dados do Seguro no Cadastro de Transportadora", 0, P::Outros},
    // Kept in the row without a control.
    {"ALTERA_BALANCAO", "", 0, P::SemControle},
    {"PERMITE_ESTORNAR_PRODUCAO", "", 0, P::SemControle},
    {"ESTORNAR_PRODUCAO_LEITOR", "", 0, P::SemControle},
    {"ESTORNAR_PRODUCAO_MANUAL", "", 0, P::SemControle},
    {"CTE_PERMITIR_LANCAR_DESCONTO", "", 0, P::SemControle},
};

// Clears the flags in `entao` when the flag `se` they depend on is off. It works in one direction:
// with `se` on, the dependents keep what the user chose, and a dependent that is on never switches
// `se` on.
void Zera(TDataSet* q, const char* se, std::initializer_list<const char*> entao) {
  // Any nonzero value counts as on, so the early return leaves the dependents untouched.
  if (q->FieldByName(se)->AsInteger() != 0) return;
  for (const char* c : entao) q->FieldByName(c)->SetValue(Variant(0.0));
}

}  // namespace

// The profile columns whose values are not plain flags, kept apart from kPermissoes because they
// have no common type of default. PadroesPerfil sets each of them by name, so a mode added here
// also needs a line there; otherwise a row that falls back to the defaults would keep whatever the
// form had put in it.
const char* const kModosPerfil[] = {"APROVACAO_PEDIDO", "MODO_ALTERACAO_COMISSAO", "APROVACAO_MODO", "LIBERACAO_MODO",
                                    "APROVACAO_ORCAMENTO", "MODO_EMISSAO_DOCUMENTO_EDOC", "USERNAME"};
// Computed here because the header declares the array without a bound, so std::size would not
// compile in a file that sees only that declaration. It follows the list by itself: with the seven
// names above it is 7.
const size_t kQuantidadeModosPerfil = std::size(kModosPerfil);

// Returns a reference to the one shared table, not a copy. The table is a vector filled during
// static initialisation, so it should not be read from another file's static initialiser, which
// may run earlier.
const std::vector<TPermissao>& PermissoesPerfil() { return kPermissoes; }

// Builds the list afresh on each call, flags first in table order and then the modes, ending with
// USERNAME. PreservaPerfil uses it as its SELECT list, so a column left out of both sources would
// not be restored for a user who may not change profiles.
std::vector<std::string> ColunasPerfil() {
  std::vector<std::string> colunas;
  for (const TPermissao& p : kPermissoes) colunas.emplace_back(p.coluna);
  for (const char* m : kModosPerfil) colunas.emplace_back(m);
  return colunas;
}

// Overwrites every column that ColunasPerfil lists, whatever the row held before. The dataset must
// already accept writes to its fields. The values agree with NormalizaPerfil: each flag or mode
// that it would reset already starts at its reset value, so normalising a row of defaults with the
// budget box unchecked changes nothing.
void PadroesPerfil(TDataSet* q) {
  // Covers the flags without a control too, so none of them is left unset in a new row.
  for (const TPermissao& p : kPermissoes) q->FieldByName(p.coluna)->SetValue(Variant(static_cast<double>(p.padrao)));
  q->FieldByName("APROVACAO_PEDIDO")->SetValue(Variant(0.0));
  // This mode starts at 2, not at zero like APROVACAO_PEDIDO, so the two cannot be merged into one
  // loop over a common default.
  q->FieldByName("MODO_ALTERACAO_COMISSAO")->SetValue(Variant(2.0));
  // These three are text modes. "N" is also the value NormalizaPerfil falls back to for
  // APROVACAO_MODO and APROVACAO_ORCAMENTO, so the two places have to change together.
  for (const char* c : {"APROVACAO_MODO", "LIBERACAO_MODO", "APROVACAO_ORCAMENTO"}) q->FieldByName(c)->SetAsString("N");
  q->FieldByName("MODO_EMISSAO_DOCUMENTO_EDOC")->SetAsString("I");
  // The profile's rights go to the database user named here, so the defaults leave the row tied to
  // nobody. It also discards a name typed by a user who may not change profiles, when
  // PreservaPerfil calls this for a new row.
  q->FieldByName("USERNAME")->Clear();
}

// The rule itself, free of session access: both facts come in as arguments, so it can be evaluated
// for any combination of them. Either one is enough.
bool PodeAlterarPerfil(bool possui_role_admin, const std::string& usuario) {
  // The name is trimmed and upper-cased before the comparison, so " korva " matches while "KORVA2"
  // does not. An empty name never matches and leaves the decision to the role.
  return possui_role_admin || UpperCase(Trim(usuario)) == "KORVA";
}

// Applies the rule to the current session. The role and user name are looked up again on each call
// and nothing is cached here.
bool PodeAlterarPerfil() { return PodeAlterarPerfil(UsuarioPossuiRole("KORVA_ADMIN"), UsuarioAtual()); }

// Makes dependent settings consistent with the ones they hang on, and only ever takes values back
// to 0 or "N". No step writes a column that another step tests, so their order does not affect the
// result, and running it twice gives the same row. A new step that breaks this independence would
// make the order matter.
void NormalizaPerfil(TDataSet* q, bool pagamento_orcamento) {
  // One parent governs two flags: with PERMITE_ESTORNAR_PRODUCAO at 0, a row holding LEITOR 1 and
  // MANUAL 1 is saved with both at 0.
  Zera(q, "PERMITE_ESTORNAR_PRODUCAO", {"ESTORNAR_PRODUCAO_LEITOR", "ESTORNAR_PRODUCAO_MANUAL"});
  // The flag to alter or delete the distribution is the parent here: 0 there with
  // ALTERAR_DISTRIBUICAO at 1 becomes 0 and 0, while 1 and 0 stays as it is.
  Zera(q, "PERMITE_EXCLUIR_DISTRIB_FIN", {"ALTERAR_DISTRIBUICAO"});
  Zera(q, "PESO_MANUAL", {"OBRIGA_NUMERO_CAIXA_RECEPCAO"});
  // Written out because Zera stores a numeric 0, whereas this mode is text and its neutral value
  // is "N".
  if (q->FieldByName("APROVACAO_PAGAMENTO")->AsInteger() == 0) q->FieldByName("APROVACAO_MODO")->SetAsString("N");
  // The condition comes from the caller, since no column of the row records that box. Passing
  // false overwrites a stored mode with "N", so the caller must pass the box's real state on every
  // save, not a fixed value.
  if (!pagamento_orcamento) q->FieldByName("APROVACAO_ORCAMENTO")->SetAsString("N");
  Zera(q, "PERMITE_ALTERAR_LOTE_IMP_EQTA", {"SOLICITA_SENHA_ALTERA_LOTE"});
}

// Puts the profile columns back and leaves the rest of the row alone, so a user without the right
// can still save other employee data. It has to run after the last edit to those columns and
// before the post, or later changes would slip through.
void PreservaPerfil(TDataSet* q) {
  // An inserted row has no stored profile to return to, so the defaults replace whatever was
  // entered.
  if (q->State() == dsInsert) {
    PadroesPerfil(q);
    return;
  }
  std::string colunas;
  // The separator is added only once the string has content, giving "VISUALIZAR_REGIOES,
  // LIBERAR_VENDA, ..., USERNAME" with no leading or trailing comma. The names come from the
  // constant tables; the key is bound as a parameter.
  for (const std::string& c : ColunasPerfil()) colunas += (colunas.empty() ? "" : ", ") + c;
  // Reads the values from the table instead of relying on the dataset's own old values, so what is
  // restored is what the database returns at this moment.
  auto armazenado = ConsultaCadastro("SELECT " + colunas +
                                     " FROM KORVA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO");
  TField* chave = q->FieldByName("CODIGO_FUNCIONARIO");
  // The old value is preferred because the key may have been edited in this same change: if 10 was
  // changed to 12, the stored row is still found under 10, and looking up 12 could bring in
  // another employee's profile. The current value serves only when there is no old one.
  armazenado->ParamByName("CODIGO_FUNCIONARIO")->SetValue(chave->OldValue().IsNull() ? chave->Value()
                                                                                     : chave->OldValue());
  armazenado->Open();
  // With no stored row to copy, the profile falls back to the defaults instead of keeping the
  // edited values, so a failed lookup grants nothing that was typed in the form.
  if (armazenado->IsEmpty()) {
    PadroesPerfil(q);
    return;
  }
  // Fields are matched by name, so the column order of the two datasets need not agree. The loop
  // covers exactly the selected profile columns, USERNAME included, and copies each value as a
  // Variant, which lets flags, text modes and nulls go through the same line.
  for (int i = 0; i < armazenado->FieldCount(); ++i)
    q->FieldByName(armazenado->Fields(i)->FieldName())->SetValue(armazenado->Fields(i)->Value());
}
