// The table of the nine kinds. The removal of an employee or third party
// removes the rows still in force (no dismissal date) of its type.
#include "registry/entities/tipos_entidade.h"

#include <array>

namespace {

const std::array<TTipoEntidadeInfo, kTiposEntidade> kTipos = {{
    {TTipo::Assessor, "Assessor", 6, 1, "cbAssessorPecuario", "rbAssessorPecuario",
     "Assessor Pecuário",
     "SELECT /*PRG#4370*/ ID_ASSESSOR_PECUARIO, ID_TIPO_COMISSAO FROM KORVA_PEC.ASSESSOR_PECUARIO "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE UNION ALL SELECT 0, 0 FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE",
     "Deseja excluir os dados de assessor pecuário?",
     "DELETE /*PRG#4370*/ FROM KORVA_PEC.ASSESSOR_PECUARIO WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {TTipo::Cliente, "Cliente", 1, 2, "cbCliente", "rbCliente", "Cliente",
     "SELECT /*PRG#4370*/ ID_ENTIDADE, CODIGO_CLIENTE, RAZAO_SOCIAL, ORIGEM FROM KORVA_FIN.V_CLIENTE "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE ORDER BY RAZAO_SOCIAL",
     "Deseja excluir os dados de cliente?",
     "DELETE /*PRG#4370*/ FROM KORVA_FIN.CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {TTipo::Fornecedor, "Fornecedor", 3, 4, "cbFornecedor", "rbFornecedor", "Fornecedor",
     "SELECT /*PRG#4370*/ CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE",
     "Deseja excluir os dados de fornecedor?",
     "DELETE /*PRG#4370*/ FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {TTipo::Funcionario, "Funcionario", 7, 8, "cbFuncionario", "rbFuncionario", "Funcionário",
     "SELECT /*PRG#4370*/ CODIGO_FUNCIONARIO, SITUACAO, DATA_DEMISSAO FROM KORVA_RH.FUNCIONARIO "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'PR' ORDER BY DATA_DEMISSAO DESC",
     "Deseja excluir os dados de funcionario?",
     "DELETE /*PRG#4370*/ FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE "
     "AND DATA_DEMISSAO IS NULL AND TIPO = 'PR'"},
    {TTipo::Pecuarista, "Pecuarista", 5, 16, "cbPecuarista", "rbPecuarista", "Pecuarista",
     "SELECT /*PRG#4370*/ ID_RELACIONAMENTO_ENTIDADE FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE",
     "Deseja excluir os dados de pecuarista?",
     "DELETE /*PRG#4370*/ FROM KORVA_PEC.PECUARISTA WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {TTipo::Representante, "Representante", 2, 32, "cbRepresentante", "rbRepresentante", "Agente",
     "SELECT /*PRG#4370*/ CODIGO_REPRESENTANTE FROM KORVA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :ID_ENTIDADE",
     "Deseja excluir os dados de representante?",
     "DELETE /*PRG#4370*/ FROM KORVA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {TTipo::Transportadora, "Transportadora", 4, 64, "cbTransportadora", "rbTransportadora",
     "Transportadora",
     "SELECT /*PRG#4370*/ SEQUENCIAL_TRANSPORTADORA FROM KORVA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = :ID_ENTIDADE",
     "Deseja excluir os dados de transportadora?",
     "DELETE /*PRG#4370*/ FROM KORVA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {TTipo::Cooperado, "Cooperado", 9, 128, "cbCooperado", "rbCooperado", "Cooperado",
     "SELECT /*PRG#4370*/ ID_COOPERADO FROM KORVA_COOP.COOPERADO WHERE ID_ENTIDADE = :ID_ENTIDADE",
     "Deseja excluir os dados do Cooperado?",
     "DELETE /*PRG#4370*/ FROM KORVA_COOP.COOPERADO WHERE ID_ENTIDADE = :ID_ENTIDADE"},
    {TTipo::Terceiro, "Terceiro", 10, 256, "cbTerceiro", "rbTerceiro", "Terceiro",
     "SELECT /*PRG#4370*/ CODIGO_FUNCIONARIO, SITUACAO, DATA_DEMISSAO FROM KORVA_RH.FUNCIONARIO "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'TR' ORDER BY DATA_DEMISSAO DESC",
     "Deseja excluir os dados de Terceiro?",
     "DELETE /*PRG#4370*/ FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE "
     "AND DATA_DEMISSAO IS NULL AND TIPO = 'TR'"},
}};

}  // namespace

const TTipoEntidadeInfo& TipoEntidade(TTipo tipo) { return kTipos[static_cast<int>(tipo)]; }
const TTipoEntidadeInfo& TipoEntidade(int indice) { return kTipos.at(indice); }
