// The table of the nine kinds. The removal of an employee or third party
// removes the rows still in force (no dismissal date) of its type; the
// rancher's resets the party's special regime.
#include "registry/entities/tipos_entidade.h"

#include <algorithm>
#include <array>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/consulta.h"

namespace {

// Maps the nine kinds a party can have to their codes, right bits, control names and SQL, and runs
// that SQL against the database. The entries stand in the order of TTipo, because TipoEntidade
// turns the enum value straight into an index, and TIdsTipos uses the same positions. LeIdsTipos
// has to run before ExigeIdsTipos, which refuses an incomplete set of ids, and LeTiposPermitidos,
// which turns setup rows into bits. A bit is 1 shifted left by the position, so Pecuarista at
// index 4 has 16, while the codes follow no such order.
const std::array<TTipoEntidadeInfo, kTiposEntidade> kTipos = {{
    {TTipo::Assessor, "Assessor", 6, 1, "cbAssessorPecuario", "rbAssessorPecuario",
     "Assessor Pecuário",
     "SELECT /*PRG#4370*/ ID_ASSESSOR_PECUARIO, ID_TIPO_COMISSAO FROM KORVA_PEC.ASSESSOR_PECUARIO "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE UNION ALL SELECT 0, 0 FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE",
     "Deseja excluir os dados de assessor pecuário?",
     "DELETE /*PRG#4370*/ FROM KORVA_PEC.ASSESSOR_PECUARIO WHERE ID_ENTIDADE = :ID_ENTIDADE", nullptr},
    {TTipo::Cliente, "Cliente", 1, 2, "cbCliente", "rbCliente", "Cliente",
     "SELECT /*PRG#4370*/ ID_ENTIDADE, CODIGO_CLIENTE, RAZAO_SOCIAL, ORIGEM FROM KORVA_FIN.V_CLIENTE "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE ORDER BY RAZAO_SOCIAL",
     "Deseja excluir os dados de cliente?",
     "DELETE /*PRG#4370*/ FROM KORVA_FIN.CLIENTE WHERE ID_ENTIDADE = :ID_ENTIDADE", nullptr},
    {TTipo::Fornecedor, "Fornecedor", 3, 4, "cbFornecedor", "rbFornecedor", "Fornecedor",
     "SELECT /*PRG#4370*/ CODIGO_FORNECEDOR FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE",
     "Deseja excluir os dados de fornecedor?",
     "DELETE /*PRG#4370*/ FROM KORVA_MAT.FORNECEDOR WHERE ID_ENTIDADE = :ID_ENTIDADE", nullptr},
    {TTipo::Funcionario, "Funcionario", 7, 8, "cbFuncionario", "rbFuncionario", "Funcionário",
     "SELECT /*PRG#4370*/ CODIGO_FUNCIONARIO, SITUACAO, DATA_DEMISSAO FROM KORVA_RH.FUNCIONARIO "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'PR' ORDER BY DATA_DEMISSAO DESC",
     "Deseja excluir os dados de funcionario?",
     "DELETE /*PRG#4370*/ FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE "
     "AND DATA_DEMISSAO IS NULL AND TIPO = 'PR'", nullptr},
    {TTipo::Pecuarista, "Pecuarista", 5, 16, "cbPecuarista", "rbPecuarista", "Pecuarista",
     "SELECT /*PRG#4370*/ ID_RELACIONAMENTO_ENTIDADE FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE",
     "Deseja excluir os dados de pecuarista?",
     "DELETE /*PRG#4370*/ FROM KORVA_PEC.PECUARISTA WHERE ID_ENTIDADE = :ID_ENTIDADE",
     "update /*PRG#4370*/ korva_ven.entidade    set regime_especial = 0  where id_entidade = :id_entidade"},
    {TTipo::Representante, "Representante", 2, 32, "cbRepresentante", "rbRepresentante", "Agente",
     "SELECT /*PRG#4370*/ CODIGO_REPRESENTANTE FROM KORVA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :ID_ENTIDADE",
     "Deseja excluir os dados de representante?",
     "DELETE /*PRG#4370*/ FROM KORVA_FIN.REPRESENTANTE WHERE ID_ENTIDADE = :ID_ENTIDADE", nullptr},
    {TTipo::Transportadora, "Transportadora", 4, 64, "cbTransportadora", "rbTransportadora",
     "Transportadora",
     "SELECT /*PRG#4370*/ SEQUENCIAL_TRANSPORTADORA FROM KORVA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = :ID_ENTIDADE",
     "Deseja excluir os dados de transportadora?",
     "DELETE /*PRG#4370*/ FROM KORVA_VEN.TRANSPORTADORA WHERE ID_ENTIDADE = :ID_ENTIDADE", nullptr},
    {TTipo::Cooperado, "Cooperado", 9, 128, "cbCooperado", "rbCooperado", "Cooperado",
     "SELECT /*PRG#4370*/ ID_COOPERADO FROM KORVA_COOP.COOPERADO WHERE ID_ENTIDADE = :ID_ENTIDADE",
     "Deseja excluir os dados do Cooperado?",
     "DELETE /*PRG#4370*/ FROM KORVA_COOP.COOPERADO WHERE ID_ENTIDADE = :ID_ENTIDADE", nullptr},
    {TTipo::Terceiro, "Terceiro", 10, 256, "cbTerceiro", "rbTerceiro", "Terceiro",
     "SELECT /*PRG#4370*/ CODIGO_FUNCIONARIO, SITUACAO, DATA_DEMISSAO FROM KORVA_RH.FUNCIONARIO "
     "WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO = 'TR' ORDER BY DATA_DEMISSAO DESC",
     "Deseja excluir os dados de Terceiro?",
     "DELETE /*PRG#4370*/ FROM KORVA_RH.FUNCIONARIO WHERE ID_ENTIDADE = :ID_ENTIDADE "
     "AND DATA_DEMISSAO IS NULL AND TIPO = 'TR'", nullptr},
}};

}  // namespace

// Indexes without a range check, so an entry moved in kTipos without the same move in TTipo would
// hand back another kind's SQL. TTipo::Fornecedor is 2 and must find the third entry.
const TTipoEntidadeInfo& TipoEntidade(TTipo tipo) { return kTipos[static_cast<int>(tipo)]; }
// For a plain number at() checks the range: a value outside 0 to 8 throws std::out_of_range.
const TTipoEntidadeInfo& TipoEntidade(int indice) { return kTipos.at(indice); }

// Deletes the kind's own rows, then the relation row, then resets the party where the kind asks
// for it. An exception in one step keeps the later ones from running, and the function neither
// commits nor rolls back, so keeping the steps together is left to the caller.
void ExcluiTipoDaEntidade(TTipo tipo, const Variant& id_entidade, int64_t id_tipo) {
  const TTipoEntidadeInfo& info = TipoEntidade(tipo);
  auto exclusao = ConsultaCadastro(info.exclusao);
  exclusao->ParamByName("ID_ENTIDADE")->SetValue(id_entidade);
  exclusao->ExecSQL();
  // The Assessor and Pecuarista queries take this relation row as proof of the kind, so if it
  // stayed, the party would still show as having the kind after the removal.
  auto relacao = ConsultaCadastro(
      "DELETE /*PRG#4370*/ FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE WHERE ID_ENTIDADE = :OLD_ID_ENTIDADE "
      "AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE");
  relacao->ParamByName("OLD_ID_ENTIDADE")->SetValue(id_entidade);
  // The id travels as a double, which holds whole numbers exactly up to 2^53.
  relacao->ParamByName("ID_TIPO_ENTIDADE")->SetValue(Variant(static_cast<double>(id_tipo)));
  relacao->ExecSQL();
  // Only Pecuarista carries this extra statement; for the other eight kinds the pointer is null
  // and the removal ends here.
  if (!info.exclusao_entidade) return;
  auto entidade = ConsultaCadastro(info.exclusao_entidade);
  // That statement spells the parameter :id_entidade, so the lookup by name has to ignore case.
  entidade->ParamByName("ID_ENTIDADE")->SetValue(id_entidade);
  entidade->ExecSQL();
}

// Closes the query first, so one already open for another party is run again with the new values.
void AbreConsultaTipo(TQuery& consulta, const Variant& id_entidade, int64_t id_tipo) {
  consulta.Close();
  consulta.ParamByName("ID_ENTIDADE")->SetValue(id_entidade);
  // FindParam is used because ID_TIPO_ENTIDADE appears in the Assessor and Pecuarista statements
  // alone; for the other kinds it gives null and the value is skipped.
  if (TParam* p = consulta.Params().FindParam("ID_TIPO_ENTIDADE")) p->SetValue(Variant(static_cast<double>(id_tipo)));
  consulta.Open();
}

// The nine copies of the type table have no join condition between them, so one missing code
// empties the whole first part. If just the Cliente code is missing, the result is eight zeros and
// the third party's id.
TIdsTipos LeIdsTipos() {
  // One row with the id of each fixed kind code; when a code is missing only
  // the second part's row comes, with the third-party id alone.
  auto q = ConsultaCadastro(
      "SELECT /*PRG#4370*/ T1.ID_TIPO_ENTIDADE \"Cliente\", T2.ID_TIPO_ENTIDADE \"Representante\", "
      "T3.ID_TIPO_ENTIDADE \"Fornecedor\", T4.ID_TIPO_ENTIDADE \"Assessor\", "
      "T5.ID_TIPO_ENTIDADE \"Transportadora\", T6.ID_TIPO_ENTIDADE \"Pecuarista\", "
      "T7.ID_TIPO_ENTIDADE \"Funcionario\", T8.ID_TIPO_ENTIDADE \"Cooperado\", "
      "T9.ID_TIPO_ENTIDADE \"Terceiro\" "
      "FROM KORVA_VEN.TIPO_ENTIDADE T1, KORVA_VEN.TIPO_ENTIDADE T2, KORVA_VEN.TIPO_ENTIDADE T3, "
      "KORVA_VEN.TIPO_ENTIDADE T4, KORVA_VEN.TIPO_ENTIDADE T5, KORVA_VEN.TIPO_ENTIDADE T6, "
      "KORVA_VEN.TIPO_ENTIDADE T7, KORVA_VEN.TIPO_ENTIDADE T8, KORVA_VEN.TIPO_ENTIDADE T9 "
      "WHERE T1.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_CLIENTE "
      "AND T2.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_REPRESENTANTE "
      "AND T3.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_FORNECEDOR "
      "AND T4.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_ASSESSOR "
      "AND T5.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_TRANSPORTADORA "
      "AND T6.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_PECUARISTA "
      "AND T7.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_FUNCIONARIO "
      "AND T8.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_COOPERADO "
      "AND T9.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_TERCEIRO "
      "UNION ALL "
      "SELECT /*Query aberta da tela de Cadastro de Veiculo de Terceiro*/ 0, 0, 0, 0, 0, 0, 0, 0, "
      "T.ID_TIPO_ENTIDADE FROM KORVA_VEN.TIPO_ENTIDADE T "
      "WHERE T.CODIGO_TIPO_ENTIDADE = :CODIGO_TIPO_TERCEIRO");
  // The parameter name is built from the kind's name, so Representante binds
  // CODIGO_TIPO_REPRESENTANTE to 2. Renaming a kind in the table means renaming its parameter and
  // its column alias in this statement too.
  for (const TTipoEntidadeInfo& t : kTipos)
    q->ParamByName("CODIGO_TIPO_" + UpperCase(t.nome))->SetValue(Variant(static_cast<double>(t.codigo)));
  q->Open();
  // Starts with zeros, the mark of a missing id; they all stay when no row comes back, which
  // happens when the third party's code is missing.
  TIdsTipos ids{};
  if (!q->Eof())
    for (int i = 0; i < kTiposEntidade; ++i) ids[i] = q->FieldByName(kTipos[i].nome)->AsInteger();
  return ids;
}

void ExigeIdsTipos(const TIdsTipos& ids) {
  // Ids without a zero need no further query, so the usual case ends here.
  if (std::find(ids.begin(), ids.end(), 0) == ids.end()) return;
  // The ids row then holds only zeros but the third party's: each code is looked up.
  auto codigo = ConsultaCadastro(
      "SELECT /*PRG#4370*/ COUNT(*) QUANTIDADE FROM KORVA_VEN.TIPO_ENTIDADE WHERE CODIGO_TIPO_ENTIDADE = :CODIGO");
  // Stops at the first missing code in table order: with codes 6 and 9 both absent the message
  // names Assessor. If all nine codes have a row, it returns without an exception even though the
  // array held a zero.
  for (const TTipoEntidadeInfo& t : kTipos) {
    // One query object serves all the lookups, so it is closed before the next code is bound.
    codigo->Close();
    codigo->ParamByName("CODIGO")->SetValue(Variant(static_cast<double>(t.codigo)));
    codigo->Open();
    if (codigo->FieldByName("QUANTIDADE")->AsInteger() == 0)
      throw Exception(std::string("O tipo de entidade \"") + t.nome + "\" (código " + std::to_string(t.codigo) +
                      ") não está cadastrado em KORVA_VEN.TIPO_ENTIDADE. Verifique o cadastro de tipos de entidade!");
  }
}

// Rights are matched by id and not by code, so the ids must have been read first. A database user
// with no setup rows gets 0, that is, no kind.
unsigned LeTiposPermitidos(const TIdsTipos& ids) {
  auto setup = ConsultaCadastro(
      "SELECT /*PRG#4370*/ TE.ID_TIPO_ENTIDADE, ISE.PERMISSAO_CADASTRO, ISE.PERMISSAO_APROVACAO, "
      "ISE.PERMISSAO_FULL FROM KORVA_VEN.TIPO_ENTIDADE TE, KORVA_VEN.ITEM_SETUP_ENTIDADE ISE "
      "WHERE TE.ID_TIPO_ENTIDADE = ISE.ID_TIPO_ENTIDADE AND ISE.ID_SETUP_ENTIDADE IN "
      "(SELECT S.ID_SETUP_ENTIDADE FROM KORVA_VEN.SETUP_ENTIDADE S WHERE UPPER(S.USERNAME) = USER)");
  setup->Open();
  unsigned permitidos = 0;
  for (; !setup->Eof(); setup->Next()) {
    // Either right is enough. PERMISSAO_APROVACAO is selected but not tested, so a row with
    // approval alone adds nothing.
    if (setup->FieldByName("PERMISSAO_CADASTRO")->AsInteger() != 1 &&
        setup->FieldByName("PERMISSAO_FULL")->AsInteger() != 1)
      continue;
    const int64_t id = setup->FieldByName("ID_TIPO_ENTIDADE")->AsInteger();
    // An id outside the nine adds no bit, and a repeated row changes nothing because the bits are
    // or-ed: Cliente (2) and Fornecedor (4) give 6.
    for (int i = 0; i < kTiposEntidade; ++i)
      if (ids[i] == id) permitidos |= kTipos[i].bit;
  }
  return permitidos;
}
