// The third-party kind form: the row of KORVA_RH.FUNCIONARIO (a new row's
// defaults, the checks before post, its save with the kind relation), the
// lookups of the data tabs, the numeric reference, the PIS check, and the
// lists' deletes. The controls are in terceiro_controles.cpp.
#include "registry/suppliers_staff/terceiro.h"

#include <algorithm>
#include <functional>
#include <span>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/document_files.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/detail_grid_common.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/relacao_tipo.h"
#include "registry/suppliers_staff/funcionario_consulta.h"
#include "registry/suppliers_staff/funcionario_empresa.h"
#include "registry/suppliers_staff/terceiro_dialogos.h"

// Points to the open form. The constructor sets it and the destructor clears it.
TF_Entidade2_Terceiro* F_Entidade2_Terceiro = nullptr;

namespace {

// An SQL comment handed to the base form and to the builders of this form's write statements.
const char kTag[] = "/*PRG # 4373*/";

// The person's columns the insert writes.
const char* const kColunasDados[] = {
    "CODIGO_FUNCIONARIO", "CODIGO_EMPRESA", "NOME", "SITUACAO", "TIPO_FUNCIONARIO", "CODIGO_ESTABELECIMENTO",
    "CODIGO_SECAO", "GERENTE_VENDAS", "ID_ENTIDADE", "TIPO", "ALTERAR_FINANCEIRO_MATRICULA",
    "APONTAMENTO_BIS", "MOTIVO_DEMISSAO", "CODIGO_BANCO", "ID_FPAS", "ID_NACIONALIDADE", "ID_GRAU_INSTRUCAO",
    "ID_ESTADO_CIVIL", "ID_TIPO_AVISO", "ID_VINCULO_EMPREGATICIO", "ID_NACIONALIDADE_PAI",
    "ID_NACIONALIDADE_MAE", "ID_TIPO_PAGAMENTO", "ID_COR_RACA", "ID_OCORRENCIA_SEFIP",
    "ID_CATEGORIA_TRABALHADOR", "ID_CAGED_DEMISSAO", "NUMERO_CARTEIRA_TRABALHO", "SERIE_CARTEIRA_TRABALHO",
    "DATA_EMISSAO_CARTEIRA", "UF_EMISSAO_CARTEIRA", "NOME_PAI", "NOME_MAE", "DATA_NASCIMENTO",
    "LOCAL_NASCIMENTO", "UF_NASCIMENTO", "NUMERO_CARTEIRA_RESERVISTA", "CATEGORIA_RESERVISTA",
    "TITULO_ELEITOR", "ZONA_TITULO_ELEITOR", "SECAO_TITULO_ELEITOR", "DATA_CHEGADA", "CASADO_BRASILEIRO",
    "NATURALIZADO", "NOME_CONJUGE", "NUMERO_PIS", "SEXO", "CONTA_FGTS", "CODIGO_AGENCIA", "CONTA_BANCARIA",
    "ORGAO_EMISSOR_RG", "DATA_EMISSAO_RG", "UF_EMISSAO_RG", "DEFICIENTE_FISICO", "CODIGO_BANCO_FGTS",
    "CODIGO_AGENCIA_FGTS", "DIGITO_AGENCIA", "DIGITO_CONTA_BANCARIA", "DIGITO_AGENCIA_FGTS",
    "DIGITO_CONTA_FGTS", "TIPO_DEFICIENCIA", "CNH", "GRUPO_SANGUINEO", "TIPO_CONTA", "REFERENCIA_NUMERICA",
    "DATA_VALIDADE_CNH", "CODIGO_FUNCAO", "CODIGO_SEGURO", "ID_SEGURADORA", "DATA_VIGENCIA_SEGURO",
};

// The permission modes and the flags a new third party gets as 'N', 2, 'I' or 1.
const char* const kModos[] = {
    "APROVACAO_MODO", "APROVACAO_ORCAMENTO", "LIBERACAO_MODO", "MODO_ALTERACAO_COMISSAO",
    "MODO_EMISSAO_DOCUMENTO_EDOC", "PERMITE_INF_QTDE_GANCHOS_ROMAN", "PERMITE_INF_QTDE_PALLET_ROMAN",
    "PERMITE_REABRIR_REQ_PRODUTO",
};

// The permission flags a new third party gets as 0.
const char* const kZeros[] = {
    "AJUSTAR_LIMITE_CLIENTE", "VISUALIZAR_TITULO_PAGAR", "LIBERAR_VENDA", "LIBERAR_DESCONTO",
    "ALTERAR_PARAMETRO_FINANCEIRO", "PERMISSAO_ORDEM_COMPRA_GADO", "LIBERAR_EXPEDICAO", "VISUALIZAR_PEDIDOS",
    "ALTERAR_PEDIDOS", "ALTERAR_NOTA_SAIDA", "OBSERVACAO_SIGILOSA", "APROVACAO_PAGAMENTO",
    "EXCLUIR_REQUISICAO", "CANCELAR_LIQUIDACAO", "VISUALIZAR_REGIOES", "VISUALIZAR_TITULO_RECEBER",
    "ALTERAR_TITULO", "DESBLOQUEIO_TABELA_PRECO", "LIBERA_TITULO_APROVACAO", "IMPRIMIR_ETIQUETA_DESOSSA",
    "IMPRIMIR_ETIQUETA_MIUDOS", "IMPRIMIR_ETIQUETA_TENDAL", "ALTERA_BALANCAO", "PESO_MANUAL",
    "ALTERAR_LANCAMENTO_CONTABIL", "LIBERAR_ACERTO", "APROVACAO_PEDIDO", "PERMITE_EXPEDICAO_MANUAL",
    "ALTERAR_DATA_BASE_LIQUIDACAO", "CANCELAR_PEDIDO", "PERMITE_ALTERAR_CONTA_CORRENTE",
    "VISUALIZA_PESO_CONTA_CORRENTE", "LIBERAR_BLOQUEIOS", "VISUALIZA_CRITERIO_EXPEDICAO",
    "ALTERAR_EMPENHO_SOLICIT_COMPRA", "ALTERAR_REGIAO_VENDA", "ALTERAR_MOVIMENTO_BANCARIO",
    "ALTERAR_DISTRIBUICAO", "PERMITE_VISUALIZAR_COMISSAO", "VISUALIZA_FRETE_PEDIDO",
    "IMPRIMIR_PESAGEM_CARCACA", "VISUALIZA_PERC_LIMITE_PEDIDO", "UTILIZA_PESO_PADRAO",
    "IMPRIME_RECEPCAO_PRODUTO", "ENCERRAR_ORDEM_PRODUCAO", "LIBERAR_REQUISICAO_EPI",
    "PERMITE_LIBERAR_PES_CARCACA", "PERMITE_ALTERAR_TARA_PRODUTO", "PERMITE_DESFAZER_DEV_PEDIDO",
    "VERIFICA_ESTOQUE", "ENCERRAR_ITEM_EXPEDICAO", "PERMITE_PESAGEM_DESOSSA_MANUAL",
    "VISUALIZA_RASTREABILIDADE", "IMPRIMIR_ETIQUETA_EMBUTIDOS", "PERMITE_DESFAZER_REMESSA_BANC",
    "PERMITE_PESAGEM_QUARTEIO_MAN", "ALTERA_PEDIDO_APROVADO", "IMPRIMIR_ETIQ_INDUSTRIALIZADO",
    "PERMITIR_PESAGEM_DESOSSA_AUT", "PERMITIR_PESAGEM_RECEPCAO_AUT", "PERMITE_ESTORNAR_PRODUCAO",
    "ALTERAR_VALOR_NOTA", "PERMITE_ALTERAR_PRECOS_LOTE", "ESTORNAR_PRODUCAO_LEITOR",
    "ESTORNAR_PRODUCAO_MANUAL", "PERMITE_ESTORNAR_RECEPCAO", "PERMITE_ACOMPANHAR_PESO_ABATE",
    "PERMITE_REIMPRESSAO_ETIQUETAS", "PERMITE_FECHAMENTO_FRETE_VENDA", "VISUALIZA_BENS_PATRIMONIAIS",
    "VISUALIZA_BENS_EQUIPAMENTOS", "VISUALIZA_BENS_VEICULOS", "PERMITE_ALTERAR_TABELA_PAUTA",
    "ALTERAR_VALOR_DEV_NF_SAIDA", "PERMITE_BLOQUEAR_PROPRIEDADE", "PERMITE_DESATIVAR_VALIDACAO",
    "PERMITE_CANCELAR_CALCULO_RH", "VISUALIZA_PEDIDOS_USUARIO", "PERMITE_IMP_ETQ_MAN_BRINCO",
    "ALTERAR_PROGRAMA_BONUS", "PERMITE_PRORROGAR_ENTR_VENC", "PERMITE_ALTERAR_REQUISICAO",
    "LIBERA_PEDIDO_SEM_SINTEGRA", "PERMITE_PESOMANUAL_RECEBIMENTO", "PERMITE_RECEPCIONAR_ESPECIE",
    "PERMITE_EXCLUIR_INSTRUCOES", "PERMITE_EXCLUIR_OCORRENCIA", "PERMITE_EXCLUIR_DISTRIB_FIN",
    "PESAGEM_DESOSSA_MANUAL", "PESAGEM_DESOSSA_LEITOR", "ALTERAR_VALOR_NEGOCIADO",
    "PERMITE_ALTERAR_CONTA_BANCARIO", "PERMITE_ALTERAR_PARAMETROS_NFE", "PERMITE_ESTORNO_FECH_EXPEDICAO",
    "PESAGEM_PRODUTO_MANUAL", "OBRIGA_NUMERO_CAIXA_RECEPCAO", "PERMITE_INCLUIR_AGENTE",
    "PERMITE_CLIENTE_DEV_ROMANEIO", "PERMITE_OPERACAO_EMISSOR_NFE", "PERMITE_ALTERAR_DATA_IMPRESSA",
    "PERMITE_ALTERAR_LOTE_IMP_EQTA", "SOLICITA_SENHA_ALTERA_LOTE", "CANCELAR_ORDEM_COMPRA_GADO",
    "REQ_TODOS_PROD_ALMOXARIFADO", "ALTERA_TAB_DESCONTO_GADO", "LIBERA_CARREGAMENTO_DIVERGENTE",
    "PERMITE_BLOQ_MANUAL_CLIENTE", "PERMITE_EFETIVAR_PRE_CAD_ENTID", "PERMITE_ESTORNO_EXPEDICAO",
    "PERMITE_BAIXA_CARCACA_MANUAL", "CTE_PERMITIR_FATURAR", "RECEBE_HORA_EXTRA",
    "RECEBE_ADIANTAMENTO_SALARIAL", "CONTRIBUI_SINDICAL", "CTE_PERMITIR_LANCAR_DESCONTO",
    "PERMITE_ENCERRAR_ROMANEIO_EXP",
};

// Kept by the modify: set only when the row is made.
const char* const kSoInsere[] = {"TIPO_FUNCIONARIO", "CODIGO_ESTABELECIMENTO", "CODIGO_SECAO", "GERENTE_VENDAS",
                                 "ALTERAR_FINANCEIRO_MATRICULA", "APONTAMENTO_BIS", "MOTIVO_DEMISSAO",
                                 "PERMITE_ENCERRAR_ROMANEIO_EXP", "PERMITE_INF_QTDE_GANCHOS_ROMAN",
                                 "PERMITE_INF_QTDE_PALLET_ROMAN", "PERMITE_REABRIR_REQ_PRODUTO"};

// The insert's columns (with the RE code the row is found by), or the
// modify's (with the dismissal cause, without the RE code).
std::vector<const char*> Colunas(bool insere) {
  // The two lists differ in more than the last column: the modify also leaves out the columns of
  // kSoInsere. A change to TIPO_FUNCIONARIO on a stored row, for instance, is therefore not
  // written.
  std::vector<const char*> colunas;
  // Spans let arrays of different lengths go through one loop. The vector keeps the pointers
  // themselves, which stay valid because they point to string literals.
  for (std::span<const char* const> grupo : {std::span<const char* const>(kColunasDados),
                                             std::span<const char* const>(kModos),
                                             std::span<const char* const>(kZeros)})
    for (const char* c : grupo)
      if (insere || std::none_of(std::begin(kSoInsere), std::end(kSoInsere),
                                 [c](const char* x) { return std::string(x) == c; }))
        colunas.push_back(c);
  // A new row stores its CODIGO_RE once and has no dismissal cause yet. A later change can set the
  // cause but leaves the RE code alone.
  colunas.push_back(insere ? "CODIGO_RE" : "ID_CAUSA_DEMISSAO");
  return colunas;
}

// Reads the TR rows of a party that also has the relation of type code 10. Rows without a
// dismissal date come first, then the latest dismissals, so the first record is the current one
// when there is one.
const std::string kSelectFuncionario = SelectFuncionario(
    "/*PRG # 4373*/", "", "",
    "AND F.ID_ENTIDADE = :ID_ENTIDADE AND F.TIPO = 'TR' "
    "AND EXISTS (SELECT 1 FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE R, KORVA_VEN.TIPO_ENTIDADE T "
    "WHERE R.ID_ENTIDADE = F.ID_ENTIDADE AND T.ID_TIPO_ENTIDADE = R.ID_TIPO_ENTIDADE "
    "AND T.CODIGO_TIPO_ENTIDADE = 10) "
    // 0 takes any RE code and company, a row without an RE code included.
    "AND (:CODIGO_RE = 0 OR F.CODIGO_RE = :CODIGO_RE) "
    "AND (:CODIGO_EMPRESA = 0 OR F.CODIGO_EMPRESA = :CODIGO_EMPRESA) "
    "ORDER BY F.DATA_DEMISSAO DESC NULLS FIRST, F.CODIGO_FUNCIONARIO");

// Dependants are listed whether or not their nationality and marital status
// are recorded.
const char kSelectDependentes[] =
    "SELECT /*PRG #7576*/ D.ID_DEPENDENTE, D.CODIGO_FUNCIONARIO, D.ID_NACIONALIDADE, D.ID_ESTADO_CIVIL, D.NOME, "
    "D.CPF, D.DATA_NASCIMENTO, D.LOCAL_NASCIMENTO, D.DATA_ENTREGA_CERTIDAO, D.GRAU_PARENTESCO, "
    "D.DEPENDE_SALARIO_FAMILIA, D.DEPENDE_IMPOSTO_RENDA, D.DEPENDE_PLANO_SAUDE, D.CARTORIO, D.NUMERO_REGISTRO, "
    "D.NUMERO_LIVRO, D.NUMERO_FOLHA, D.SEXO, N.DESCRICAO DESCRICAO_NACIONALIDADE, "
    "EC.DESCRICAO DESCRICAO_ESTADO_CIVIL "
    "FROM KORVA_RH.DEPENDENTE D, KORVA_RH.NACIONALIDADE N, KORVA_RH.ESTADO_CIVIL EC "
    "WHERE N.ID_NACIONALIDADE(+) = D.ID_NACIONALIDADE AND EC.ID_ESTADO_CIVIL(+) = D.ID_ESTADO_CIVIL "
    "AND D.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO ORDER BY D.ID_DEPENDENTE";

// The dialog edits the whole note; the list shows its first 200 characters.
const char kSelectReferencias[] =
    "SELECT /*PRG # 4373*/ R.CODIGO_FUNCIONARIO, R.ID_FUNCIONARIO_REFERENCIA, R.REFERENCIA, R.NOME, R.FONE1, "
    "R.FONE2, R.OBSERVACAO, SUBSTR(R.OBSERVACAO, 1, 200) OBSERVACAO_LISTA, "
    "CASE WHEN R.REFERENCIA = 'P' THEN 'Pessoal' ELSE 'Comercial' END DESCRICAO_REFERENCIA "
    "FROM KORVA_RH.FUNCIONARIO_REFERENCIA R WHERE R.CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO "
    "ORDER BY R.ID_FUNCIONARIO_REFERENCIA";

// DESCRICAO_REFERENCIA and OBSERVACAO_LISTA are missing here on purpose: the select computes them,
// and the table has the plain columns they come from.
const char* const kColunasReferencia[] = {"ID_FUNCIONARIO_REFERENCIA", "CODIGO_FUNCIONARIO", "REFERENCIA", "NOME",
                                          "FONE1", "FONE2", "OBSERVACAO"};

// Newest entry first, by id. D reads as Desbloqueado and everything else, a null included, as
// Bloqueado.
const char kSelectHistorico[] =
    "SELECT /*PRG # 4373*/ H.ID_HISTORICO_BLOQUEIO_TRANSP, H.CODIGO_EQUIPAMENTO, H.ID_ENTIDADE, "
    "H.DATA_HISTORICO_BLOQUEIO, H.DATA_CRIACAO, H.USUARIO_CRIACAO, H.SITUACAO, H.MOTIVO, "
    "CASE WHEN H.SITUACAO = 'D' THEN 'Desbloqueado' ELSE 'Bloqueado' END DESCRICAO_SITUACAO "
    "FROM KORVA_FIS.HISTORICO_BLOQUEIO_TRANSPORTE H WHERE H.ID_ENTIDADE = :ID_ENTIDADE "
    "ORDER BY H.ID_HISTORICO_BLOQUEIO_TRANSP DESC";




}  // namespace

namespace {

// Shared by the state of birth, of the identity card and of the work card. Their entries in
// kCodigos return column 2, the U.F., and name no description, so leaving those edits looks
// nothing up.
const char kPesquisaEstado[] =
    "SELECT nome \"Nome\", uf \"U.F.\" FROM KORVA_MAT.ESTADO WHERE nome LIKE :wordsearch ORDER BY nome";
// Shared by the nationality of the person, the mother and the father. The code is column 2, and
// each entry puts the description in a field of its own.
const char kPesquisaNacionalidade[] =
    "SELECT descricao \"Descrição\", codigo_nacionalidade \"Código\" FROM KORVA_rh.nacionalidade "
    "WHERE descricao LIKE :wordsearch ORDER BY descricao";
// Shared by the salary bank and the FGTS bank, which differ in the fields they fill and in what an
// empty code does.
const char kPesquisaBanco[] =
    "SELECT NOME \"Nome\", CODIGO_BANCO \"Código\" FROM KORVA_FIN.BANCO WHERE nome LIKE :wordsearch ORDER BY NOME";

}  // namespace

// The searches of the data tabs and the description each code's exit shows.
const TF_Entidade2_Terceiro::TCodigo TF_Entidade2_Terceiro::kCodigos[] = {
    {"DBEdit34", "btnEstado", "UF_NASCIMENTO",
     kPesquisaEstado, 2, "", "",
     "", "", true},
    {"DBEdit18", "btnEstadoRG", "UF_EMISSAO_RG",
     kPesquisaEstado, 2, "", "",
     "", "", true},
    {"DBEdit20", "btnEstadoCarteira", "UF_EMISSAO_CARTEIRA",
     kPesquisaEstado, 2, "", "",
     "", "", true},
    {"DBEdit35", "btnNacionalidade", "CODIGO_NACIONALIDADE",
     kPesquisaNacionalidade,
     2, "DESCRICAO_NACIONALIDADE", "KORVA_rh.nacionalidade", "Descricao", "codigo_nacionalidade", true},
    {"DBEdit40", "btnNacionalidadeMae", "CODIGO_NACIONALIDADE_MAE",
     kPesquisaNacionalidade,
     2, "DESCRICAO_NACIONALIDADE_MAE", "KORVA_rh.nacionalidade", "Descricao", "codigo_nacionalidade", true},
    {"DBEdit42", "btnNacionalidadePai", "CODIGO_NACIONALIDADE_PAI",
     kPesquisaNacionalidade,
     2, "DESCRICAO_NACIONALIDADE_PAI", "KORVA_rh.nacionalidade", "Descricao", "codigo_nacionalidade", true},
    {"DBEdit37", "btnEstadoCivil", "CODIGO_ESTADO_CIVIL",
     "SELECT descricao \"Descrição\", codigo_estado_civil \"Código\" FROM KORVA_rh.estado_civil "
     "WHERE descricao LIKE :wordsearch ORDER BY descricao",
     2, "DESCRICAO_ESTADO_CIVIL", "KORVA_rh.estado_civil", "Descricao", "codigo_estado_civil", false},
    {"DBEdit43", "btnRaca", "CODIGO_COR_RACA",
     "SELECT descricao \"Descrição\", codigo_cor_raca \"Código\" FROM KORVA_rh.cor_raca "
     "WHERE descricao LIKE :wordsearch ORDER BY descricao",
     2, "DESCRICAO_COR_RACA", "KORVA_rh.cor_raca", "Descricao", "codigo_cor_raca", true},
    {"DBEdit7", "btnGrauInstrucao", "CODIGO_GRAU_INSTRUCAO",
     "SELECT descricao \"Descrição\", codigo_grau_instrucao \"Código\" FROM KORVA_rh.GRAU_INSTRUCAO "
     "WHERE descricao LIKE :wordsearch ORDER BY descricao",
     2, "DESCRICAO_GRAU_INSTRUCAO", "KORVA_RH.GRAU_INSTRUCAO", "DESCRICAO", "CODIGO_GRAU_INSTRUCAO", true},
    {"DBEdit8", "btnTipoPagamento", "ID_TIPO_PAGAMENTO",
     "SELECT descricao \"Descrição\", id_tipo_pagamento \"Código\" FROM KORVA_rh.tipo_pagamento "
     "WHERE descricao LIKE :wordsearch ORDER BY descricao",
     2, "DESCRICAO_TIPO_PAGAMENTO", "KORVA_RH.TIPO_PAGAMENTO", "Descricao", "ID_TIPO_PAGAMENTO", true},
    {"DBEdit9", "btnBanco", "CODIGO_BANCO",
     kPesquisaBanco,
     2, "NOME_BANCO", "KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", true},
    {"DBEdit45", "b_bancofgts", "CODIGO_BANCO_FGTS",
     kPesquisaBanco,
     2, "NOME_BANCO_FGTS", "KORVA_FIN.BANCO", "NOME", "CODIGO_BANCO", false},
    {"DBEdit12", "btnVinculo", "CODIGO_VINCULO_EMPREGATICIO",
     "SELECT descricao \"Nome\", codigo_vinculo_empregaticio \"Código\" FROM KORVA_rh.VINCULO_EMPREGATICIO "
     "WHERE DESCRICAO LIKE :wordsearch ORDER BY descricao",
     2, "DESCRICAO_VINCULO_EMPREGATICIO", "KORVA_RH.VINCULO_EMPREGATICIO", "Descricao",
     "CODIGO_VINCULO_EMPREGATICIO", true},
    {"DBEdit47", "btnCategoria", "ID_CATEGORIA_TRABALHADOR",
     "SELECT descricao \"Descrição\", codigo_categoria_trabalhador \"Código\", id_categoria_trabalhador \"Chave\" "
     "FROM KORVA_rh.categoria_trabalhador WHERE descricao LIKE :wordsearch ORDER BY descricao",
     3, "DESCRICAO_CATEGORIA", "KORVA_RH.CATEGORIA_TRABALHADOR", "Descricao", "ID_CATEGORIA_TRABALHADOR", true},
    {"DBECodigoFuncao", "sbPesquisaCodigoFuncao", "CODIGO_FUNCAO",
     "SELECT DESCRICAO \"Descrição\", CODIGO_FUNCAO \"Código\" FROM KORVA_RH.FUNCAO "
     "WHERE descricao LIKE :wordsearch ORDER BY DESCRICAO",
     2, "DESCRICAO_FUNCAO", "KORVA_RH.FUNCAO", "DESCRICAO", "CODIGO_FUNCAO", true},
    {"edtSeguradora", "btnSeguradora", "ID_SEGURADORA",
     "SELECT ID_SEGURADORA \"Código\", NOME \"Nome\" FROM KORVA_FIS.SEGURADORA WHERE nome LIKE :wordsearch "
     "ORDER BY NOME",
     1, "NOME_SEGURADORA", "KORVA_FIS.SEGURADORA", "NOME", "ID_SEGURADORA", false},
    {"dbeEmpresa", "sbPesquisaEmpresa", "CODIGO_EMPRESA",
     "SELECT Razao_Social \"Razão Social\", Codigo_Empresa \"Código\" FROM KORVA_FIS.Empresa ORDER BY Razao_Social",
     2, "RAZAO_SOCIAL_EMPRESA", "KORVA_FIS.Empresa", "RAZAO_SOCIAL", "CODIGO_EMPRESA", true},
};

// Builds the whole form and opens it on the master's current party, so the master must already
// stand on that party.
TF_Entidade2_Terceiro::TF_Entidade2_Terceiro(TComponent* owner, TMestreEntidade* master)
    : TF_Entidade2_FormularioTipo(owner, master, TTipo::Terceiro, kTag) {
  SetName("F_Entidade2_Terceiro");
  SetCaption("Terceiro");
  SetWidth(1000);
  SetHeight(700);
  F_Entidade2_Terceiro = this;
  // The order matters: the events are tied to the data sources and controls made by the calls
  // before, and the query is opened last, when everything that shows it exists.
  CriaDados();
  CriaArquivos();
  CriaControles();
  LigaEventos();
  B_Novo->SetVisible(false);
  PageControl1->SetActivePage(tsDadosPessoais);
  // The zeros take any RE code and any company, as the select defines them.
  AbreQuery(master_->CampoEntidade("ID_ENTIDADE")->AsFloat(), 0, 0);
}

TF_Entidade2_Terceiro::~TF_Entidade2_Terceiro() {
  // Cleared only if it still points to this form, so that a newer instance is not lost.
  if (F_Entidade2_Terceiro == this) F_Entidade2_Terceiro = nullptr;
  // The references dialog is owned by the application, not by this form, and it works on this
  // form's data source. It has to go when the form goes.
  if (F_Entidade2_Funcionario_Referencias) F_Entidade2_Funcionario_Referencias->Free();
}

// Makes the form's queries and data sources and the statements that save them. The main row and
// the references can be edited through their queries; the other lists are read here and changed by
// dialogs or by direct deletes.
void TF_Entidade2_Terceiro::CriaDados() {
  const TDeclaredDataSet funcionario = DeclareDataSet(
      this, {.query_name = "qryFuncionario",
             .update_name = "usqlFuncionario",
             .source_name = "dsFuncionario",
             .select = kSelectFuncionario,
             .key = "CODIGO_FUNCIONARIO",
             .after_insert = DataSetHandler(this, &TF_Entidade2_Terceiro::qryFuncionarioAfterInsert),
             .before_post = DataSetHandler(this, &TF_Entidade2_Terceiro::qryFuncionarioBeforePost)});
  qryFuncionario = funcionario.query;
  dsFuncionario = funcionario.source;
  // Two columns do not take the field of their own name: ALTERAR_FINANCEIRO_MATRICULA is written
  // as 0, and DATA_NASCIMENTO takes NASCIMENTO_ENTIDADE, the party's birth date.
  const TWriteStatements insere =
      TableWriteStatements("KORVA_RH.FUNCIONARIO", Colunas(true), "CODIGO_FUNCIONARIO", kTag,
                           {{"ALTERAR_FINANCEIRO_MATRICULA", "0"}, {"DATA_NASCIMENTO", ":NASCIMENTO_ENTIDADE"}});
  // A release mode left null is stored as N, the same value a new row starts with.
  const TWriteStatements altera = TableWriteStatements(
      "KORVA_RH.FUNCIONARIO", Colunas(false), "CODIGO_FUNCIONARIO", kTag,
      {{"LIBERACAO_MODO", "NVL(:LIBERACAO_MODO, 'N')"}, {"DATA_NASCIMENTO", ":NASCIMENTO_ENTIDADE"}});
  // Each set of statements is built from one column list, so the insert comes from the full one
  // and the modify from the reduced one. The delete goes by the key.
  funcionario.update->InsertSQL().SetText(insere.insert);
  funcionario.update->ModifySQL().SetText(altera.modify);
  funcionario.update->DeleteSQL().SetText(altera.remove);
  AplicaAoGravar(qryFuncionario);
  qryFuncionario->OnUpdateError = std::bind_front(&TF_Entidade2_Terceiro::RegistroUpdateError, this);

  // No update statements are attached: dependants are written by their dialog and deleted by
  // SpeedButton22Click.
  qryFuncDependente = NovaQuery(this, "qryFuncDependente", kSelectDependentes);
  dsFuncDependente = new TDataSource(this);
  dsFuncDependente->SetName("dsFuncDependente");
  dsFuncDependente->SetDataSet(qryFuncDependente);
  const TDeclaredDataSet referencias = DeclareDataSet(
      this, {.query_name = "qryReferencias",
             .update_name = "updReferencias",
             .source_name = "dsReferencias",
             .select = kSelectReferencias,
             .write = TableWriteStatements("KORVA_RH.FUNCIONARIO_REFERENCIA", kColunasReferencia,
                                           "ID_FUNCIONARIO_REFERENCIA", kTag),
             .key_sequence = "KORVA_RH.SQ_FUNCIONARIO_REFERENCIA",
             .key = "ID_FUNCIONARIO_REFERENCIA",
             .after_insert =
                 [this](TDataSet*) {
                   // Ties the new reference to the person now shown, so that person's row must
                   // already have its code. Referencia sees to that before it opens the dialog.
                   qryReferencias->FieldByName("CODIGO_FUNCIONARIO")
                       ->SetValue(qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->Value());
                   // A new reference starts as personal.
                   qryReferencias->FieldByName("REFERENCIA")->SetAsString("P");
                 },
             .before_post =
                 [this](TDataSet*) {
                   // The select computes this text, so a row just edited would show the old one
                   // until the list is read again. The rule must match the CASE of
                   // kSelectReferencias: P is Pessoal, any other value Comercial.
                   qryReferencias->FieldByName("DESCRICAO_REFERENCIA")
                       ->SetAsString(qryReferencias->FieldByName("REFERENCIA")->AsString() == "P" ? "Pessoal"
                                                                                                 : "Comercial");
                 },
             .write_each_change = true});
  qryReferencias = referencias.query;
  dsReferencias = referencias.source;
  // Typing in a bound control does not start an edit. References are changed through the dialog
  // that Referencia opens.
  dsReferencias->SetAutoEdit(false);
  // Takes the references' data source, so it must come after the declaration above. The destructor
  // frees it.
  F_Entidade2_Funcionario_Referencias = new TF_Entidade2_Funcionario_Referencias(Application(), dsReferencias);
  Q_Historico = NovaQuery(this, "Q_Historico", kSelectHistorico);
  ds_Historico = new TDataSource(this);
  ds_Historico->SetName("ds_Historico");
  ds_Historico->SetDataSet(Q_Historico);
  qryFuncEmpresa = NovaQuery(this, "qryFuncEmpresa", SelectEmpresasFuncionario(kTag));
  // A fixed list, not a table: the numbers 1 to 6 are what TIPO_DEFICIENCIA stores, so they must
  // not be renumbered.
  qryTipoDeficiencia = NovaQuery(
      this, "qryTipoDeficiencia",
      "SELECT 1 TIPO_DEFICIENCIA, 'Fisíca' DESCRICAO FROM DUAL UNION ALL SELECT 2, 'Auditiva' FROM DUAL "
      "UNION ALL SELECT 3, 'Visual' FROM DUAL UNION ALL SELECT 4, 'Mental' FROM DUAL "
      "UNION ALL SELECT 5, 'Múltipla' FROM DUAL UNION ALL SELECT 6, 'Reabilitado' FROM DUAL ORDER BY 1");
  dsTipoDeficiencia = new TDataSource(this);
  dsTipoDeficiencia->SetName("dsTipoDeficiencia");
  dsTipoDeficiencia->SetDataSet(qryTipoDeficiencia);
}

// Ties the controls and data sources to their handlers. They must exist by now, as each is used
// without a test.
void TF_Entidade2_Terceiro::LigaEventos() {
  using F = TF_Entidade2_Terceiro;
  OnShow = std::bind_front(&F::FormShow, this);
  OnCloseQuery = std::bind_front(&F::FormCloseQuery, this);
  OnClose = std::bind_front(&F::FormClose, this);
  B_Grava->OnClick = std::bind_front(&F::B_GravaClick, this);
  SpeedButton2->OnClick = std::bind_front(&F::SpeedButton2Click, this);
  DBEdit28->OnExit = std::bind_front(&F::DBEdit28Exit, this);
  DBCheckBox56->OnClick = std::bind_front(&F::DBCheckBox56Click, this);
  SpeedButton22->OnClick = std::bind_front(&F::SpeedButton22Click, this);
  btnExcluirReferencias->OnClick = std::bind_front(&F::btnExcluirReferenciasClick, this);
  SpeedButton21->OnClick = std::bind_front(&F::SpeedButton21Click, this);
  SpeedButton23->OnClick = std::bind_front(&F::SpeedButton23Click, this);
  // A double click on a dependant edits it, exactly as the change button does. The references grid
  // below works the same way.
  DBGrid1->OnDblClick = [this](TComponent* s) { SpeedButton23Click(s); };
  btnAdicionarReferencias->OnClick = std::bind_front(&F::btnAdicionarReferenciasClick, this);
  btnAlterarReferencias->OnClick = std::bind_front(&F::btnAlterarReferenciasClick, this);
  DBGrid3->OnDblClick = [this](TComponent* s) { btnAlterarReferenciasClick(s); };
  btnAdicionaEmpresa->OnClick = std::bind_front(&F::btnAdicionaEmpresaClick, this);
  btnExcluiEmpresa->OnClick = std::bind_front(&F::btnExcluiEmpresaClick, this);
  // Called on changes of the row or of its state, which is how the save button follows the edit.
  dsFuncionario->OnDataChange = std::bind_front(&F::dsFuncionarioDataChange, this);
  imgFoto->OnClick = std::bind_front(&F::imgFotoDblClick, this);
  DBImage1->OnClick = std::bind_front(&F::DBImage1DblClick, this);
  imgFotos->OnClick = std::bind_front(&F::imgFotosDblClick, this);
  B_AdicionaArquivo->OnClick = std::bind_front(&F::B_AdicionaArquivoClick, this);
  B_ExcluiArquivo->OnClick = std::bind_front(&F::B_ExcluiArquivoClick, this);
  PageControl1->OnChange = std::bind_front(&F::PageControl1Change, this);
  // One loop serves the code edits: the button searches, the exit looks up the description. The
  // casts are unchecked, so the names in kCodigos must be those of the controls. The handlers keep
  // a reference to the entry, which is sound because the table is static and outlives the form.
  for (const TCodigo& c : kCodigos) {
    auto* edit = static_cast<TDBEdit*>(FindComponent(c.edit));
    auto* botao = static_cast<TSpeedButton*>(FindComponent(c.botao));
    botao->OnClick = [this, &c](TComponent*) { Pesquisa(c); };
    edit->OnExit = [this, &c](TComponent*) { SaiCodigo(c); };
    edit->OnKeyDown = [botao](TComponent*, WORD& key, TShiftState) {
      // F3 in the edit acts as its search button, if that is enabled.
      if (key == VK_F3 && botao->Enabled()) botao->Click();
    };
  }
}

// Reopens the row for a party. A codigo_re or codigo_empresa of 0 puts no condition on that
// column, and a non-zero one narrows the result to it.
void TF_Entidade2_Terceiro::AbreQuery(double id_entidade, double codigo_re, double codigo_empresa) {
  qryFuncionario->Close();
  qryFuncionario->ParamByName("ID_ENTIDADE")->SetValue(Variant(id_entidade));
  qryFuncionario->ParamByName("CODIGO_RE")->SetValue(Variant(codigo_re));
  qryFuncionario->ParamByName("CODIGO_EMPRESA")->SetValue(Variant(codigo_empresa));
  qryFuncionario->Open();
  // Both lists are read by the code of the row just opened, so they come after it.
  AtualizaGridEmpresa(-1);
  AtualizaGridDependente(-1);
}

void TF_Entidade2_Terceiro::AtualizaParametros() {
  PageControl1->SetActivePage(tsDadosPessoais);
  Legenda();
  qryTipoDeficiencia->Close();
  qryTipoDeficiencia->Open();
  // The type of deficiency is shown only for a person marked as having one. DBCheckBox56Click
  // keeps this up to date while the user edits.
  DBLookupComboBox1->SetVisible(qryFuncionario->FieldByName("DEFICIENTE_FISICO")->AsInteger() != 0);
}

void TF_Entidade2_Terceiro::Legenda() {
  // A row not yet stored has no name of its own to show, so the caption uses the party's code and
  // name.
  if (qryFuncionario->State() == dsInsert || qryFuncionario->IsEmpty())
    SetCaption("Terceiro: " + master_->CampoEntidade("CODIGO_ENTIDADE")->AsString() + " - " +
               master_->CampoEntidade("NOME")->AsString());
  else
    SetCaption("Terceiro: " + qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->AsString() + " - " +
               qryFuncionario->FieldByName("NOME")->AsString());
}

// ---- A new third party ------------------------------------------------------------------------

void TF_Entidade2_Terceiro::qryFuncionarioAfterInsert() {
  // Fills each permission column the insert writes, so a third party starts with its flags at 0
  // and its modes at neutral values, and not with nulls.
  TDataSet* q = qryFuncionario;
  Legenda();
  q->FieldByName("ID_ENTIDADE")->SetValue(master_->CampoEntidade("ID_ENTIDADE")->Value());
  q->FieldByName("SITUACAO")->SetAsString("A");
  for (const char* campo : {"APROVACAO_MODO", "APROVACAO_ORCAMENTO", "LIBERACAO_MODO"})
    q->FieldByName(campo)->SetAsString("N");
  // 2 allows a commission change both ways, the same value the employee form falls back to.
  q->FieldByName("MODO_ALTERACAO_COMISSAO")->SetValue(Variant(2.0));
  q->FieldByName("MODO_EMISSAO_DOCUMENTO_EDOC")->SetAsString("I");
  for (const char* campo : {"PERMITE_INF_QTDE_GANCHOS_ROMAN", "PERMITE_INF_QTDE_PALLET_ROMAN",
                            "PERMITE_REABRIR_REQ_PRODUTO"})
    q->FieldByName(campo)->SetValue(Variant(1.0));
  // A column added to kZeros is both defaulted here and written by the insert, with no other
  // change needed.
  for (const char* campo : kZeros) q->FieldByName(campo)->SetValue(Variant(0.0));
  // The select reads TR rows only. With another value the saved row would not be found again by
  // this form.
  q->FieldByName("TIPO")->SetAsString("TR");
  q->FieldByName("SEXO")->SetAsString("F");
  q->FieldByName("CASADO_BRASILEIRO")->SetValue(Variant(0.0));
  q->FieldByName("DEFICIENTE_FISICO")->SetValue(Variant(0.0));
  q->FieldByName("TIPO_DEFICIENCIA")->Clear();
  q->FieldByName("TIPO_CONTA")->SetAsString("S");
  // Copied from the party to be shown and checked, as ENDERECO is for drivers. These columns are
  // in neither the insert's nor the modify's list, so the form does not store them in this table.
  for (const char* campo : {"CEP", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "E_MAIL", "FONE"})
    q->FieldByName(campo)->SetAsString(master_->CampoEntidade(campo)->AsString());
  // The insert and the modify both take DATA_NASCIMENTO from this field.
  q->FieldByName("NASCIMENTO_ENTIDADE")->SetValue(master_->CampoEntidade("DATA_NASCIMENTO")->Value());
  const Variant id = master_->CampoEntidade("ID_ENTIDADE")->Value();
  // Rows of any kind count, not just third-party ones. The first row of a party uses the party's
  // id as its code: party 500 gets code 500. If a row exists, that code may be taken, so a new one
  // is drawn from the sequence.
  tinha_registros_ = !ValorDaChave("SELECT 1 FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :CHAVE", id).IsNull();
  q->FieldByName("CODIGO_FUNCIONARIO")
      ->SetValue(tinha_registros_ ? Variant(ProximoSequencial("KORVA_VEN.SQ_ENTIDADE")) : id);
}

// The RE code of a new row, which the read of a stored row may rely on: by
// the configuration, the row's own code ('E'), one more than the highest
// stored ('R', drawn under the table's lock, so two sessions never draw the
// same), or the next of the RE sequence.
Variant TF_Entidade2_Terceiro::CodigoRe() {
  // Any setting other than E or R, an empty one included, falls through to the sequence at the
  // end.
  const std::string modo = Trim(VarToStr(PegaConfiguracao("CODIGO_RE_FUNCIONARIO")));
  // For a party's first row ID_ENTIDADE is also the value given to CODIGO_FUNCIONARIO, so both
  // choices yield the row's own code.
  if (modo == "E")
    return tinha_registros_ ? qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->Value()
                            : qryFuncionario->FieldByName("ID_ENTIDADE")->Value();
  if (modo == "R") {
    // The lock lasts until the transaction ends, so a second session waits here and then sees the
    // row just stored. Reading the maximum first would let two sessions get the same number.
    auto trava = ConsultaCadastro("LOCK TABLE KORVA_RH.FUNCIONARIO IN EXCLUSIVE MODE");
    trava->ExecSQL();
    // With a highest code of 41 this gives 42. On an empty table NVL turns the null maximum into 0
    // and the first code is 1.
    auto q = ConsultaCadastro("SELECT NVL(MAX(CODIGO_RE), 0) + 1 FROM KORVA_RH.FUNCIONARIO");
    q->Open();
    return q->Fields(0)->Value();
  }
  return Variant(ProximoSequencial("KORVA_RH.SQ_CODIGO_RE"));
}

// ---- Checks before post -----------------------------------------------------------------------

void TF_Entidade2_Terceiro::qryFuncionarioBeforePost() {
  // Runs for new and changed rows alike. Some steps refuse the row, others (4, 5, 6 and 9) fill in
  // values derived from what was typed, so that they are written by the same post.
  TDataSet* q = qryFuncionario;
  auto campo = [q](const char* nome) { return q->FieldByName(nome); };
  // 1. The party is already an active employee of the company.
  if (q->State() == dsInsert) {
    // Rows of type TR do not count, nor do those in situation D. A null situation is taken as
    // active. The test is made on insert only, as FormShow leaves the company editable just for a
    // new row.
    auto outro = ConsultaCadastro(
        "SELECT 1 FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID AND CODIGO_EMPRESA = :EMPRESA "
        "AND TIPO <> 'TR' AND NVL(SITUACAO, 'A') <> 'D'");
    outro->ParamByName("ID")->SetValue(campo("ID_ENTIDADE")->Value());
    outro->ParamByName("EMPRESA")->SetValue(campo("CODIGO_EMPRESA")->Value());
    outro->Open();
    if (!outro->IsEmpty())
      Recusa(MensagemFuncionarioJaCadastrado(q), tsDadosPessoais, dbeEmpresa, mtInformation);
  }
  // 2. Another party's row with the same numeric reference.
  {
    // The party's own rows are left out, so one person may keep the same reference in several
    // rows.
    auto ref = ConsultaCadastro(
        "SELECT CODIGO_FUNCIONARIO, NOME FROM KORVA_RH.FUNCIONARIO WHERE NVL(REFERENCIA_NUMERICA, 0) = :REF "
        "AND ID_ENTIDADE <> :ID ORDER BY CODIGO_FUNCIONARIO");
    ref->ParamByName("REF")->SetValue(NumeroDigitado(campo("REFERENCIA_NUMERICA")));
    ref->ParamByName("ID")->SetValue(campo("ID_ENTIDADE")->Value());
    ref->Open();
    // NVL makes stored nulls equal to 0, so the query alone could find people who have no
    // reference at all. A match counts only if this row really has one.
    if (!ref->IsEmpty() && !CampoVazio(campo("REFERENCIA_NUMERICA")))
      Recusa(MensagemReferenciaCadastrada(q, ref.get()), tsDadosPessoais, DBEdit56, mtInformation);
  }
  // 3. A driver's address and CNH, when the commercial parameters ask for them.
  const Variant motorista = PegaConfiguracao("CODIGO_FUNCAO_MOTORISTA");
  // Compared as text. Without a driver function in the configuration, or without a function in the
  // row, the check does not apply.
  if (!motorista.IsNull() && !CampoVazio(campo("CODIGO_FUNCAO")) &&
      VarToStr(motorista) == Trim(campo("CODIGO_FUNCAO")->AsString())) {
    // The parameter is read for the current company, not for the company typed in the row.
    const Variant obriga = ValorDaChave("SELECT OBRIGATORIO_MOTORISTA_CTE FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CHAVE",
                                 EmpresaAtual());
    // A company without a parameter row gives null, which means the data is not required.
    if (!obriga.IsNull() && obriga.AsInteger() == 1) {
      if (CampoVazio(campo("ENDERECO")))
        Recusa("É obrigatório informar Endereço quando parâmetro Comercial obriga validar os dados do motorista!", nullptr, nullptr, mtInformation);
      if (CampoVazio(campo("CNH")))
        Recusa("É obrigatório informar CNH quando parâmetro Comercial obriga validar os dados do motorista!", nullptr, nullptr, mtInformation);
    }
  }
  // 4. The SEFIP occurrence's id from its code.
  campo("ID_OCORRENCIA_SEFIP")
      ->SetValue(CampoVazio(campo("CODIGO_OCORRENCIA_SEFIP"))
                     ? Variant::Null()
                     : PegaValorCampo("KORVA_RH.OCORRENCIA_SEFIP", "ID_OCORRENCIA_SEFIP", "CODIGO_OCORRENCIA_SEFIP",
                                      "", NumeroDigitado(campo("CODIGO_OCORRENCIA_SEFIP"))));
  // 5. Flags that depend on another.
  auto zero = [&](const char* se, std::initializer_list<const char*> entao) {
    // Repeats at save time what the boxes' rules do on screen, so a dependent flag cannot be
    // stored as set without the flag it needs.
    if (campo(se)->AsInteger() == 0)
      for (const char* c : entao) campo(c)->SetValue(Variant(0.0));
  };
  // One flag governs two here: with PERMITE_ESTORNAR_PRODUCAO at 0, both the reader and the manual
  // reversal are stored as 0.
  zero("PERMITE_ESTORNAR_PRODUCAO", {"ESTORNAR_PRODUCAO_LEITOR", "ESTORNAR_PRODUCAO_MANUAL"});
  zero("PERMITE_EXCLUIR_DISTRIB_FIN", {"ALTERAR_DISTRIBUICAO"});
  zero("PESO_MANUAL", {"OBRIGA_NUMERO_CAIXA_RECEPCAO"});
  zero("PERMITE_ALTERAR_LOTE_IMP_EQTA", {"SOLICITA_SENHA_ALTERA_LOTE"});
  // 6. Ids from the codes edited.
  IdsDosCodigos(q);
  // 7. The deficiency's type.
  if (campo("DEFICIENTE_FISICO")->AsInteger() == 0) {
    // A type chosen before the mark was removed would otherwise stay in the row, hidden, because
    // the combo is shown only with the mark.
    campo("TIPO_DEFICIENCIA")->Clear();
  } else if (campo("TIPO_DEFICIENCIA")->IsNull()) {
    Recusa("Informar o Tipo da Deficiência !", nullptr, DBLookupComboBox1, mtInformation);
  }
  // 8. The PIS.
  const std::string pis = Trim(campo("NUMERO_PIS")->AsString());
  // The number is optional. Only one that was typed is validated.
  if (!pis.empty()) {
    // The same database check as on leaving the edit. It is needed again because DBEdit28Exit
    // merely warns and the row can be posted all the same.
    auto v = ConsultaCadastro("SELECT KORVA.VALIDA_PIS(:PIS) RESULT FROM DUAL");
    v->ParamByName("PIS")->SetAsString(pis);
    v->Open();
    if (v->Fields(0)->AsInteger() == 0) Recusa("Número do PIS/PASEP Inválido!", nullptr, DBEdit28, mtError);
  }
  // 9.
  if (campo("CANCELAR_ORDEM_COMPRA_GADO")->IsNull())
    campo("CANCELAR_ORDEM_COMPRA_GADO")->SetValue(campo("CANCELAR_OC_GADO")->Value());
  // 10. A vehicle owner's mother.
  auto dono = ConsultaCadastro(
      "SELECT 1 FROM KORVA_VEN.ENTIDADE E WHERE E.CPF_CNPJ = :CPF AND E.TIPO_ENTIDADE = 'F' "
      "AND EXISTS (SELECT 1 FROM KORVA_FRO.PROPRIETARIO P WHERE P.CNPJ_CPF = E.CPF_CNPJ) "
      "AND EXISTS (SELECT 1 FROM KORVA_RH.FUNCIONARIO F WHERE F.ID_ENTIDADE = E.ID_ENTIDADE)");
  // Three things must hold: the party is a natural person, its CPF is that of a vehicle owner, and
  // a row of the party is already in FUNCIONARIO. FormClose uses the same test for the references.
  dono->ParamByName("CPF")->SetAsString(master_->CampoEntidade("CPF_CNPJ")->AsString());
  dono->Open();
  if (!dono->IsEmpty() && CampoVazio(campo("NOME_MAE")))
    Recusa("É Necessário Informar o Nome da Mãe!", nullptr, nullptr, mtError);
  // 11. The insurer exists.
  if (!campo("ID_SEGURADORA")->IsNull() &&
      ValorDaChave("SELECT 1 FROM KORVA_FIS.SEGURADORA WHERE ID_SEGURADORA = :CHAVE", campo("ID_SEGURADORA")->Value())
          .IsNull())
    Recusa("ATENÇÃO! Seguradora não localizada. Por favor verifique.", nullptr, nullptr, mtError);
  // The RE code the read finds the row by.
  if (q->State() == dsInsert && campo("CODIGO_RE")->IsNull()) campo("CODIGO_RE")->SetValue(CodigoRe());
}

// ---- The save ---------------------------------------------------------------------------------

bool TF_Entidade2_Terceiro::GravaTerceiro() {
  // GravaRegistro hands the entity to the callback, which copies its id and name, so the row
  // carries the party's values and not those read when the form opened. The result tells the
  // callers whether they may go on.
  return GravaRegistro(qryFuncionario, [this](const TEntidade& entidade) {
    // With no edit in progress there is no row to fill, and writing a field would not be allowed.
    if (!EmEdicao(qryFuncionario)) return;
    qryFuncionario->FieldByName("ID_ENTIDADE")->SetValue(Variant(static_cast<double>(entidade.ID)));
    qryFuncionario->FieldByName("NOME")->SetAsString(entidade.Nome);
  });
}

// ---- Lookups ----------------------------------------------------------------------------------

void TF_Entidade2_Terceiro::Pesquisa(const TCodigo& c) {
  // Common to the search buttons of kCodigos: runs the entry's select, takes the result column it
  // names, and writes it to the entry's field.
  if (!Editavel()) return;
  auto* edit = static_cast<TDBEdit*>(FindComponent(c.edit));
  // The company is the special case: its edit is disabled on a stored row, and its select has no
  // :wordsearch parameter.
  const bool empresa = std::string(c.campo) == "CODIGO_EMPRESA";
  // A disabled company edit cannot take the focus, so this is tested first for that entry.
  if (!empresa || edit->CanFocus()) FocaControle(edit);
  TQuery* q = F_PesquisaGlobal->Query;
  q->Close();
  q->SQL().SetText(c.pesquisa);
  F_PesquisaGlobal->ResultField = c.resultado;
  // Must agree with the select: the word search fills :wordsearch, which the company's select
  // lacks.
  F_PesquisaGlobal->WordSearch = !empresa;
  const Variant valor = F_PesquisaGlobal->Open();
  if (valor.IsNull()) return;
  // On a stored row the company may be looked at but not replaced.
  if (empresa && !edit->Enabled()) return;
  // A party without a row gets one now, and a stored row goes into edit. This waits until a value
  // was chosen, so a cancelled search changes nothing.
  if (!EmEdicao(qryFuncionario)) {
    if (qryFuncionario->IsEmpty())
      qryFuncionario->Insert();
    else
      qryFuncionario->Edit();
  }
  qryFuncionario->FieldByName(c.campo)->SetValue(valor);
  // Setting the field from code does not leave the edit, so the description is fetched here.
  // Entries without a description, the states, skip it.
  if (c.descricao[0]) SaiCodigo(c);
}

void TF_Entidade2_Terceiro::SaiCodigo(const TCodigo& c) {
  // Passing through an edit with no change pending does nothing, so simply tabbing over the fields
  // does not start an edit.
  if (!EmEdicao(qryFuncionario) || !c.descricao[0]) return;
  TField* codigo = qryFuncionario->FieldByName(c.campo);
  // Entries with pula_vazio keep the description as it is when the code is empty. Marital status,
  // FGTS bank and insurer do not have it, so their lookup runs and replaces the old description.
  if (c.pula_vazio && codigo->IsNull()) return;
  qryFuncionario->FieldByName(c.descricao)
      ->SetValue(PegaValorCampo(c.tabela, c.coluna, c.chave, "", NumeroDigitado(codigo)));
  // A new company may bring another FPAS, so its proposal follows the lookup of the name.
  if (std::string(c.campo) == "CODIGO_EMPRESA") dbeEmpresaExit(nullptr);
}

// The company's payroll FPAS, copied into the row.
void TF_Entidade2_Terceiro::PropoeFpas(bool sempre) {
  // sempre decides what happens when the company has no FPAS: true clears the row's, as after a
  // change of company, and false leaves the row alone, as when the form is shown.
  if (qryFuncionario->IsEmpty() && qryFuncionario->State() != dsInsert) return;
  auto q = ConsultaCadastro("SELECT F.CODIGO_FPAS, F.DESCRICAO FROM KORVA_rh.fpas F, KORVA_rh.parametro_folha P "
                            "WHERE P.ID_FPAS = F.ID_FPAS AND P.CODIGO_EMPRESA = :CHAVE");
  q->ParamByName("CHAVE")->SetValue(qryFuncionario->FieldByName("CODIGO_EMPRESA")->Value());
  q->Open();
  if (!sempre && q->IsEmpty()) return;
  // Put in edit only once there is something to write. With sempre false, showing a row starts an
  // edit only if an FPAS was found.
  if (!EmEdicao(qryFuncionario)) qryFuncionario->Edit();
  qryFuncionario->FieldByName("CODIGO_FPAS")->SetValue(q->IsEmpty() ? Variant::Null() : q->Fields(0)->Value());
  qryFuncionario->FieldByName("DESCRICAO_FPAS")->SetValue(q->IsEmpty() ? Variant::Null() : q->Fields(1)->Value());
}

void TF_Entidade2_Terceiro::dbeEmpresaExit(TComponent*) {
  // Applies only where the configuration says payroll is used, and only to a row already in edit.
  if (EmEdicao(qryFuncionario) && VarToStr(PegaConfiguracao("utiliza_folha_pagamento")) == "1") PropoeFpas(true);
}

// Walks the numbers in ascending order and stops where they leave the run 1, 2, 3 and so on: 1, 2,
// 4 gives 3, while 1, 2, 3 gives 4. An empty list, or one that starts at 2, gives 1. The input
// must be sorted.
int64_t TF_Entidade2_Terceiro::ProximaReferencia(const std::vector<int64_t>& ordenadas) {
  int64_t proxima = 1;
  for (int64_t r : ordenadas) {
    if (r != proxima) break;
    ++proxima;
  }
  return proxima;
}

void TF_Entidade2_Terceiro::SpeedButton2Click(TComponent*) {
  if (!Editavel()) return;
  // The order is what ProximaReferencia relies on, and nulls are left out because they would break
  // the run.
  auto q = ConsultaCadastro("SELECT REFERENCIA_NUMERICA FROM KORVA_RH.FUNCIONARIO "
                            "WHERE REFERENCIA_NUMERICA IS NOT NULL ORDER BY REFERENCIA_NUMERICA");
  q->Open();
  std::vector<int64_t> refs;
  for (; !q->Eof(); q->Next()) refs.push_back(q->Fields(0)->AsInteger());
  if (!EmEdicao(qryFuncionario)) {
    if (qryFuncionario->IsEmpty())
      qryFuncionario->Insert();
    else
      qryFuncionario->Edit();
  }
  // Only a proposal: the user may change it, and the post checks the result against the other
  // parties.
  qryFuncionario->FieldByName("REFERENCIA_NUMERICA")->SetValue(Variant(static_cast<double>(ProximaReferencia(refs))));
  FocaControle(DBEdit56);
}

void TF_Entidade2_Terceiro::DBEdit28Exit(TComponent*) {
  // Takes the text of the edit and not the field, so what the user sees is what gets checked.
  const std::string pis = Trim(DBEdit28->Text());
  if (pis.empty()) return;
  auto v = ConsultaCadastro("SELECT KORVA.VALIDA_PIS(:PIS) RESULT FROM DUAL");
  v->ParamByName("PIS")->SetAsString(pis);
  v->Open();
  // Warns and returns to the edit but raises nothing. The refusal itself is made before post.
  if (v->Fields(0)->AsInteger() == 0) {
    MessageDlg("Número do PIS/PASEP Inválido!", mtError, {mbOK});
    FocaControle(DBEdit28);
  }
}

void TF_Entidade2_Terceiro::DBCheckBox56Click(TComponent*) { DBLookupComboBox1->SetVisible(DBCheckBox56->Checked()); }

// ---- Lists ------------------------------------------------------------------------------------

void TF_Entidade2_Terceiro::AtualizaGridDependente(int CSeq) {
  qryFuncDependente->Close();
  // Without a person's row the list is asked for code 0, so the query still opens and the buttons
  // can test it.
  qryFuncDependente->ParamByName("CODIGO_FUNCIONARIO")
      ->SetValue(qryFuncionario->IsEmpty() ? Variant(0.0) : qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->Value());
  qryFuncDependente->Open();
  // Goes to the dependant asked for, or to the last one if it is not in the list. Callers pass -1
  // to land on the last.
  if (!qryFuncDependente->Locate("ID_DEPENDENTE", Variant(static_cast<double>(CSeq)))) qryFuncDependente->Last();
}

void TF_Entidade2_Terceiro::AtualizaGridEmpresa(int CSeq) {
  qryFuncEmpresa->Close();
  qryFuncEmpresa->ParamByName("CODIGO_FUNCIONARIO")
      ->SetValue(qryFuncionario->IsEmpty() ? Variant(0.0) : qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->Value());
  qryFuncEmpresa->Open();
  // A negative number skips the positioning and keeps the record the query opened on, unlike the
  // dependants' list, which goes to the end.
  if (CSeq >= 0 && !qryFuncEmpresa->Locate("SEQUENCIAL_FUNCIONARIO_EMPRESA", Variant(static_cast<double>(CSeq))))
    qryFuncEmpresa->Last();
}

void TF_Entidade2_Terceiro::SpeedButton22Click(TComponent*) {
  if (!SpeedButton22->Enabled() || qryFuncDependente->IsEmpty()) return;
  // The delete names both the person and the dependant. The last argument reads the list again so
  // that the grid matches the table.
  ExcluiLinhaLista(qryFuncDependente, "NOME",
              "DELETE /*PRG #7576*/ FROM KORVA_RH.DEPENDENTE "
              "WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO AND ID_DEPENDENTE = :ID_DEPENDENTE",
              "CODIGO_FUNCIONARIO", "ID_DEPENDENTE", [this]() { AtualizaGridDependente(-1); });
}

void TF_Entidade2_Terceiro::btnExcluirReferenciasClick(TComponent*) {
  if (!btnExcluirReferencias->Enabled()) return;
  // A half-typed reference is dropped first, so the delete works on a stored one. Cancelling a new
  // reference can leave the list empty, which is why the empty test comes after.
  if (EmEdicao(qryReferencias)) qryReferencias->Cancel();
  if (qryReferencias->IsEmpty()) return;
  const std::string nome = Trim(qryReferencias->FieldByName("NOME")->AsString());
  if (Application()->MessageBox("Deseja excluir esta linha (" + nome + ")?", "Mensagem",
                                MB_ICONQUESTION | MB_YESNO) != IDYES)
    return;
  // Goes through the query, which has its own delete statement and writes each change by itself,
  // unlike the dependants' direct delete.
  qryReferencias->Delete();
}

// Before a tab's action that needs the stored row: a party without a third
// party row gets one, an edited row is saved.
bool TF_Entidade2_Terceiro::Preambulo() {
  if (qryFuncionario->IsEmpty() && qryFuncionario->State() != dsInsert) qryFuncionario->Insert();
  // Nothing pending counts as success, and the save runs only for a row in edit. On false the
  // caller must stop, since its detail would have no stored row to belong to.
  return !EmEdicao(qryFuncionario) || GravaTerceiro();
}

void TF_Entidade2_Terceiro::AbreReferencias() {
  // A parameter change takes effect only on opening, so the query is closed first. Code 0 stands
  // for a party without a row.
  qryReferencias->Close();
  qryReferencias->ParamByName("CODIGO_FUNCIONARIO")
      ->SetValue(qryFuncionario->IsEmpty() ? Variant(0.0) : qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->Value());
  qryReferencias->Open();
}

void TF_Entidade2_Terceiro::Dependente(bool novo) {
  if (!Editavel() || (!novo && qryFuncDependente->IsEmpty())) return;
  // A dependant needs a stored person. If the save is refused, the dialog is not opened.
  if (!Preambulo()) return;
  // Read after the save step, because a party without a row gets its code only there.
  const int64_t cfunc = qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->AsInteger();
  FreedForm<TF_Entidade2_Funcionario_Dependente> dialogo(new TF_Entidade2_Funcionario_Dependente(this));
  if (novo)
    dialogo->PreparaDetalhe(cfunc, -1, true);
  else
    dialogo->PreparaDetalheAltera(cfunc, qryFuncDependente->FieldByName("ID_DEPENDENTE")->AsInteger(), -1, true);
  dialogo->Entidade = "Terceiro";
  dialogo->ShowModal();
}

void TF_Entidade2_Terceiro::SpeedButton21Click(TComponent*) { Dependente(true); }
void TF_Entidade2_Terceiro::SpeedButton23Click(TComponent*) { Dependente(false); }

void TF_Entidade2_Terceiro::Referencia(bool nova) {
  if (!Editavel() || (!nova && qryReferencias->IsEmpty())) return;
  // A new row is posted here, not saved through GravaTerceiro. The post runs the checks and ends
  // the insert, so the reference can take the row's code.
  if (qryFuncionario->State() == dsInsert) qryFuncionario->Post();
  // A party without a row gets one first, with the defaults of qryFuncionarioAfterInsert.
  if (qryFuncionario->IsEmpty()) {
    qryFuncionario->Insert();
    qryFuncionario->Post();
  }
  // The row stays in edit, so closing the form asks about it.
  if (!EmEdicao(qryFuncionario)) qryFuncionario->Edit();
  // An open list is kept, so that the reference chosen for a change is still the current one.
  if (!qryReferencias->Active()) AbreReferencias();
  try {
    if (nova)
      F_Entidade2_Funcionario_Referencias->NovoRegistro(qryReferencias);
    else
      F_Entidade2_Funcionario_Referencias->AlteraRegistro(qryReferencias);
  } catch (...) {
    // The list is read again after a failure too, which drops a reference left half done, and the
    // error then goes on to the caller.
    AbreReferencias();
    throw;
  }
  AbreReferencias();
}

void TF_Entidade2_Terceiro::btnAdicionarReferenciasClick(TComponent*) { Referencia(true); }
void TF_Entidade2_Terceiro::btnAlterarReferenciasClick(TComponent*) { Referencia(false); }

// A new company link of the stored third party, in the companies dialog;
// the dialog reads the list again after it saves.
void TF_Entidade2_Terceiro::btnAdicionaEmpresaClick(TComponent*) {
  if (!btnAdicionaEmpresa->Enabled() || !Editavel()) return;
  // The same steps as Preambulo: a missing row is inserted, a pending one is saved, and a refused
  // save ends the action.
  if (qryFuncionario->IsEmpty() && qryFuncionario->State() != dsInsert) qryFuncionario->Insert();
  if (EmEdicao(qryFuncionario) && !GravaTerceiro()) return;
  FreedForm<TF_Entidade2_Funcionario_Empresa> dialogo(NewForm<TF_Entidade2_Funcionario_Empresa>(this));
  // The code is read after the save, so the dialog links the company to a person who is in the
  // table.
  dialogo->PreparaDetalhe(qryFuncionario->FieldByName("CODIGO_FUNCIONARIO")->AsInteger(), -1, true);
  dialogo->Entidade = "Terceiro";
  dialogo->ShowModal();
}

// The link deleted is the one the list of links shows as current; with no
// link there is nothing to ask about.
void TF_Entidade2_Terceiro::btnExcluiEmpresaClick(TComponent*) {
  if (!btnExcluiEmpresa->Enabled() || !qryFuncEmpresa->Active() || qryFuncEmpresa->IsEmpty()) return;
  // The link is found by person and company together. Afterwards the list is read again from its
  // first record.
  ExcluiLinhaLista(qryFuncEmpresa, "RAZAO_SOCIAL",
              "DELETE /*PRG # 4373*/ FROM KORVA_RH.FUNCIONARIO_EMPRESA "
              "WHERE CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO AND CODIGO_EMPRESA = :CODIGO_EMPRESA",
              "CODIGO_FUNCIONARIO", "CODIGO_EMPRESA", [this]() { AtualizaGridEmpresa(-1); });
}

// ---- Show, close ------------------------------------------------------------------------------

void TF_Entidade2_Terceiro::PageControl1Change(TComponent*) {
  // The files are read when their tab is first opened, and not again while the query stays open.
  if (PageControl1->ActivePage() == tsFotos && !Q_Arquivo->Active()) AbreArquivos();
  // Coming back to the first tab loads the photo again, so a change made on the photos tab shows
  // here.
  if (PageControl1->ActivePage() == tsDadosPessoais) CarregaFoto();
}

// Brings the form to its starting state. What is enabled is decided in steps, the general rule
// first and the exceptions after it.
void TF_Entidade2_Terceiro::FormShow(TComponent*) {
  PageControl1->SetActivePage(tsDadosPessoais);
  CarregaFoto();
  // Proposed only where the row has none, so an FPAS already recorded is not replaced by the
  // company's.
  if (Editavel() && !qryFuncionario->IsEmpty() && qryFuncionario->FieldByName("CODIGO_FPAS")->IsNull())
    PropoeFpas(false);
  AtualizaParametros();
  // Worked out after the FPAS proposal, which may put a stored row in edit but does not make it
  // new.
  const bool nova = qryFuncionario->State() == dsInsert || qryFuncionario->IsEmpty();
  AbreReferencias();
  Q_Historico->Close();
  Q_Historico->ParamByName("ID_ENTIDADE")->SetValue(master_->CampoEntidade("ID_ENTIDADE")->Value());
  Q_Historico->Open();
  if (Editavel()) {
    HabilitaControles(this, true);
    // Enabling all controls also enables the save button, so it is set back right after to what
    // the edit state allows.
    B_Grava->SetEnabled(EmEdicao(qryFuncionario));
  } else {
    HabilitaControles(this, false);
    // Read-only disables everything, and the exit button must stay usable or the form could not be
    // left with it.
    B_Sair->SetEnabled(true);
  }
  // The company can be chosen for a new row alone. This must follow HabilitaControles, which would
  // otherwise undo it.
  dbeEmpresa->SetEnabled(Editavel() && nova);
  sbPesquisaEmpresa->SetEnabled(Editavel() && nova);
  dbeEmpresa->SetColor(Editavel() && nova ? clWindow : clMenu);
  if (Editavel() && nova && dbeEmpresa->CanFocus()) FocaControle(dbeEmpresa);
}

void TF_Entidade2_Terceiro::dsFuncionarioDataChange(TDataSource*, TField*) {
  if (!Editavel() || !qryFuncionario->Active()) return;
  // The button follows the edit state. On a row with a dismissal date it is left as it stands.
  if (qryFuncionario->FieldByName("DATA_DEMISSAO")->IsNull()) B_Grava->SetEnabled(EmEdicao(qryFuncionario));
}

void TF_Entidade2_Terceiro::B_GravaClick(TComponent*) {
  if (!B_Grava->Enabled()) return;
  if (GravaTerceiro()) {
    // Setting the result closes the modal form. When the save fails it is not set, and the form
    // stays open with the edit intact.
    SetModalResult(mrOk);
    // The row is stored now, so its company is fixed, just as FormShow has it for an existing row.
    dbeEmpresa->SetEnabled(false);
    sbPesquisaEmpresa->SetEnabled(false);
    dbeEmpresa->SetColor(clMenu);
  }
}

// A pending edit is asked about, also on a dismissed row: it is never dropped
// without a question.
void TF_Entidade2_Terceiro::FormCloseQuery(TComponent*, bool& CanClose) {
  // The save is passed in as a callback, so answering yes goes through the same checks as the save
  // button, and its result tells whether it worked.
  PerguntaAoSair(qryFuncionario, CanClose, [this]() { return GravaTerceiro(); });
}

void TF_Entidade2_Terceiro::FormClose(TComponent*, TCloseAction&) {
  auto dono = ConsultaCadastro(
      "SELECT 1 FROM KORVA_VEN.ENTIDADE E WHERE E.CPF_CNPJ = :CPF AND E.TIPO_ENTIDADE = 'F' "
      "AND EXISTS (SELECT 1 FROM KORVA_FRO.PROPRIETARIO P WHERE P.CNPJ_CPF = E.CPF_CNPJ) "
      "AND EXISTS (SELECT 1 FROM KORVA_RH.FUNCIONARIO F WHERE F.ID_ENTIDADE = E.ID_ENTIDADE)");
  dono->ParamByName("CPF")->SetAsString(master_->CampoEntidade("CPF_CNPJ")->AsString());
  dono->Open();
  // The owner's references are asked for with messages only. The close action is not touched, so
  // the form closes either way.
  if (!dono->IsEmpty() && qryReferencias->Active()) {
    bool pessoal = false, comercial = false;
    // Looks for one reference of each type. A list with nothing but P brings the message about the
    // commercial one, and an empty list brings both.
    for (qryReferencias->First(); !qryReferencias->Eof(); qryReferencias->Next()) {
      pessoal = pessoal || qryReferencias->FieldByName("REFERENCIA")->AsString() == "P";
      comercial = comercial || qryReferencias->FieldByName("REFERENCIA")->AsString() == "C";
    }
    if (!pessoal)
      MessageDlg("É Necessário Informar uma Referência do Tipo Pessoal na Aba Referências!", mtError, {mbOK});
    if (!comercial)
      MessageDlg("É Necessário Informar uma Referência do Tipo Comercial na Aba Referências!", mtError, {mbOK});
  }
  // Leaves the first tab active, the same state that FormShow sets.
  PageControl1->SetActivePage(tsDadosPessoais);
  qryFuncEmpresa->Close();
}

// Registers this form for the third-party kind. It is a namespace-scope object, so its constructor
// runs when the program starts and no other code has to call it.
const TKindFormRegistration kTerceiro(TTipo::Terceiro, {.show = ShowKindFormModal<TF_Entidade2_Terceiro>});
