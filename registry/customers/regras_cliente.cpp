/*
 * Checks the values of a customer row one rule at a time and returns either an empty result or a
 * refusal carrying the message, the field concerned and, in most rules, a message kind. The rules
 * read only the struct they are given and touch no database or control, so the caller must fill
 * the values and the existence flags first. RegrasCliente chains the rules and stops at the first
 * refusal.
 */
#include "registry/customers/regras_cliente.h"

#include "platform/rtl/datetime.h"
#include "platform/rtl/sysutils.h"

// A region of "0" counts as not filled, just like blank text.
TRegra RegraRegiaoVenda(const TValoresCliente& v) {
  const std::string regiao = Trim(v.regiao_venda);
  if (v.metodo_c && (regiao.empty() || regiao == "0"))
    return Recusa("É necessário incluir a região de venda", "SEQUENCIAL_REGIAO_VENDA", mtWarning);
  return {};
}

TRegra RegraTipoCliente(const TValoresCliente& v) {
  if (v.codigo_tipo_cliente != 0 && !v.tipo_cliente_existe)
    return Recusa("Tipo de Cliente não cadastrado!", "CODIGO_TIPO_CLIENTE", mtWarning);
  return {};
}

TRegra RegraQuebraNota(const TValoresCliente& v) {
  if (v.quebra_nota_itens == 1 && v.total_itens_quebra > v.total_itens_nota)
    return Recusa("O total de itens para quebra da Nota Fiscal não pode ultrapassar " +
                      FormatFloat("0.##", v.total_itens_nota) + "!",
                  "TOTAL_ITENS_QUEBRA", mtWarning);
  return {};
}

// Null is tested first, so a missing situation gets its own message and the existence flag matters
// only for a filled one.
TRegra RegraSituacao(const TValoresCliente& v) {
  if (v.situacao_nula) return Recusa("Atenção! Informe o campo Situação na aba Dados Pessoais.", "CODIGO_SITUACAO");
  if (!v.situacao_existe) return Recusa("Situação não cadastrada!", "CODIGO_SITUACAO", mtWarning);
  return {};
}

// An unknown code is refused whether or not credit approval is on; approval only adds the refusal
// of an empty one.
TRegra RegraTipoCadastro(const TValoresCliente& v) {
  const std::string codigo = Trim(v.tipo_cadastro);
  if (!codigo.empty() && !v.tipo_cadastro_existe)
    return Recusa("Tipo Cadastro não encontrado!", "CODIGO_TIPO_CADASTRO", mtInformation);
  if (v.aprovacao_limite_credito && codigo.empty())
    return Recusa("Preencher o campo Tipo Cadastro !", "CODIGO_TIPO_CADASTRO", mtWarning);
  return {};
}

TRegra RegraTabelaPreco(const TValoresCliente& v) {
  if (!v.numero_tabela_nulo && !v.tabela_preco_existe)
    return Recusa("Tabela de Preço não cadastrada para a empresa!", "NUMERO_TABELA", mtWarning);
  return {};
}

// With freight charged (1), modality 1 is refused while 0 and 3 pass; without the charge any
// modality passes.
TRegra RegraFrete(const TValoresCliente& v) {
  if (v.cobrar_frete_venda == 1 && v.modalidade_frete != 0 && v.modalidade_frete != 3)
    return Recusa("Atenção! Só é permitido cobrar frete para as modalidades 0 e 3.", "CODIGO_MODALIDADE_FRETE",
                  mtWarning);
  return {};
}

TRegra RegraHorarioRecebimento(const TValoresCliente& v) {
  if (v.obriga_horario_recebimento && Trim(v.horario_recebimento).empty())
    return Recusa("Atenção! Informe o campo Horário Recebimento na aba Preferências.", "HORARIO_RECEBIMENTO");
  return {};
}

TRegra RegraArquivoExpedicao(const TValoresCliente& v) {
  if (v.enviar_arquivo_email == 1 && v.id_layout_arquivo == 0)
    return Recusa("Quando marcar o campo \"Enviar Arquivo da Expedição por e-mail no Faturamento\" é necessário "
                  "informar o Layout! Por favor, verifique os campos na aba Preferências!",
                  "ID_LAYOUT_ARQUIVO_EXP_REC", mtInformation);
  return {};
}

// Type "M" needs the days of the month; any other type, even an empty one, needs the days of the
// week.
TRegra RegraDiasVencimento(const TValoresCliente& v) {
  if (v.dias_fixos_vencimento != 1) return {};
  if (v.tipo_dias != "M" && Trim(v.dias_semana).empty())
    return Recusa("É Necessário informar os dias da semana para o vencimento!", "DIAS_SEMANA_PERMITIDOS",
                  mtInformation);
  if (v.tipo_dias == "M" && Trim(v.dias_vencimento).empty())
    return Recusa("É Necessário informar os dias de vencimento!", "DIAS_VENCIMENTO_PERMITIDOS", mtInformation);
  return {};
}

// A refusal tests true and an empty result false, so the list order decides which message appears
// when several rules fail.
TRegra RegrasCliente(const TValoresCliente& v) {
  for (auto regra : {RegraRegiaoVenda, RegraTipoCliente, RegraQuebraNota, RegraSituacao, RegraTipoCadastro,
                     RegraTabelaPreco, RegraFrete, RegraHorarioRecebimento, RegraArquivoExpedicao,
                     RegraDiasVencimento})
    if (TRegra r = regra(v)) return r;
  return {};
}

// The limit is midnight starting 5 January 2004 and the comparison is strict: that exact value
// gives false, while noon of the same day gives true.
bool ExigeProprietarioEAgente(double data_cadastro) {
  return data_cadastro > EncodeDate(2004, 1, 5);
}
