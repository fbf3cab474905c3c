// The supplier's lists on the form's tabs, read for its code: families and
// groups with the current one's materials, accounts per company and per
// incoming-invoice category, the purchase-blocking history, occurrences,
// warehouses and the party's bank accounts (active first).
#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/detail_grid_common.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/dialogs.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/entidade2_fornecedor.h"
#include "registry/suppliers_staff/unidade_medida.h"

namespace {

struct TColunaLista {
  const char* campo;
  const char* titulo;
};

// A read-only grid over `q` filling `parent`.
TDBGrid* Lista(TComponent* owner, TWinControl* parent, const std::string& nome, TQuery* q,
               std::initializer_list<TColunaLista> colunas) {
  auto* fonte = new TDataSource(owner);
  fonte->SetName("ds" + q->Name());
  fonte->SetDataSet(q);
  auto* grid = NewChild<TDBGrid>(owner, parent, nome);
  grid->SetDataSource(fonte);
  grid->SetAlign(alClient);
  grid->SetReadOnly(true);
  for (const TColunaLista& c : colunas) NovaColuna(grid, c.campo, c.titulo);
  return grid;
}

void Reabre(TQuery* q, const char* parametro, const Variant& valor) {
  q->Close();
  q->ParamByName(parametro)->SetValue(valor);
  q->Open();
}

}  // namespace

void TF_Entidade2_Fornecedor::CriaListas() {
  qryGrupoFornecedor = NovaQuery(
      this, "qryGrupoFornecedor",
      "SELECT * FROM (SELECT /*PRG # 4371*/ G.CODIGO_FORNECEDOR, G.CODIGO_FAMILIA, G.CODIGO_GRUPO, "
      "F.DESCRICAO DESCRICAO_FAMILIA, GR.DESCRICAO DESCRICAO_GRUPO FROM KORVA_MAT.GRUPO_FORNECEDOR G, "
      "KORVA_MAT.FAMILIA F, KORVA_MAT.GRUPO GR WHERE F.CODIGO_FAMILIA(+) = G.CODIGO_FAMILIA "
      "AND GR.CODIGO_FAMILIA(+) = G.CODIGO_FAMILIA AND GR.CODIGO_GRUPO(+) = G.CODIGO_GRUPO "
      "AND G.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR) ORDER BY CODIGO_FAMILIA, CODIGO_GRUPO");
  qryFornecimento = NovaQuery(
      this, "qryFornecimento",
      "SELECT * FROM (SELECT /*PRG # 4371*/ V.CODIGO_FORNECEDOR, V.CODIGO_MATERIAL, V.NOME_MATERIAL, "
      "V.CODIGO_MATERIAL_FORNECEDOR, V.DESCRICAO, V.CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.V_MATERIAL_FORNECEDOR V "
      "WHERE V.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR AND V.CODIGO_FAMILIA_MATERIAL = :CODIGO_FAMILIA "
      "AND V.CODIGO_GRUPO_MATERIAL = :CODIGO_GRUPO) ORDER BY CODIGO_MATERIAL");
  qryContaCategoria = NovaQuery(
      this, "qryContaCategoria",
      "SELECT /*PRG # 4371*/ CC.SEQUENCIAL_CONTA_CATEGORIA, CC.SEQUENCIAL_CATEGORIA_ENTRADA, CC.CODIGO_FORNECEDOR, "
      "CC.CODIGO_EMPRESA, CC.CODIGO_CONTA_CONTABIL, CC.ID_HISTORICO, N.DESCRICAO DESCRICAO_CATEGORIA_ENTRADA, "
      "C.CONTA NUMERO_CONTA, C.DESCRICAO DESCRICAO_CONTA, SUBSTR(H.DESCRICAO, 1, 40) DESCRICAO_HISTORICO "
      "FROM KORVA_MAT.CONTA_CATEGORIA CC, KORVA_MAT.CATEGORIA_NOTA_ENTRADA N, KORVA_FIS.CONTA_CONTABIL C, "
      "KORVA_FIS.HISTORICO H WHERE N.SEQUENCIAL_CATEGORIA_ENTRADA = CC.SEQUENCIAL_CATEGORIA_ENTRADA "
      "AND C.CODIGO_CONTA_CONTABIL(+) = CC.CODIGO_CONTA_CONTABIL AND H.ID_HISTORICO(+) = CC.ID_HISTORICO "
      "AND CC.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
      "ORDER BY CC.CODIGO_EMPRESA, CC.SEQUENCIAL_CATEGORIA_ENTRADA, CC.SEQUENCIAL_CONTA_CATEGORIA");
  qryBloqueio = NovaQuery(
      this, "qryBloqueio",
      "SELECT /*PRG # 4371*/ B.SEQUENCIAL_HISTORICO_BLOQUEIO, B.DATA, "
      "DECODE(B.TIPO, 'B', 'Bloqueado', 'Desbloqueado') SITUACAO, B.MOTIVO, B.USUARIO "
      "FROM KORVA_MAT.HISTORICO_BLOQUEIO_FORNECEDOR B WHERE B.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR "
      "ORDER BY B.SEQUENCIAL_HISTORICO_BLOQUEIO DESC");
  qryArmazem = NovaQuery(
      this, "qryArmazem",
      "SELECT /*PRG # 4371*/ A.ID_ARMAZEM, A.CODIGO_FORNECEDOR, A.NOME, A.ENDERECO, A.BAIRRO, A.CEP, A.CIDADE, "
      "A.ESTADO, A.FONE, A.OBSERVACAO, A.CAPACIDADE_ARMAZENAMENTO, A.UNIDADE_MEDIDA FROM KORVA_MAT.ARMAZEM A "
      "WHERE A.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR ORDER BY A.NOME, A.ID_ARMAZEM");
  CriaSatelites();
}

void TF_Entidade2_Fornecedor::CriaControlesListas() {
  auto* grupos = Painel(this, tsFornecimento, "pnlGrupos", alTop, 220);
  dbgGrupoFornecedor = Lista(this, grupos, "dbgGrupoFornecedor", qryGrupoFornecedor,
        {{"CODIGO_FAMILIA", "Família"}, {"DESCRICAO_FAMILIA", "Nome"}, {"CODIGO_GRUPO", "Grupo"},
         {"DESCRICAO_GRUPO", "Nome"}});
  // Moving among the families and groups shows the current one's materials.
  dbgGrupoFornecedor->DataSource()->OnDataChange = [this](TDataSource*, TField* campo) {
    if (!campo) AbreMateriais();
  };
  auto* materiais = Painel(this, tsFornecimento, "pnlMateriais", alTop, 30);
  sbInsMaterialFornecedor = NovoControle<TSpeedButton>(this, materiais, "sbInsMaterialFornecedor", "Adiciona");
  sbInsMaterialFornecedor->OnClick = [this](TComponent* s) { sbInsMaterialFornecedorClick(s); };
  DBGrid5 = Lista(this, tsFornecimento, "DBGrid5", qryFornecimento,
        {{"CODIGO_MATERIAL", "Material"}, {"NOME_MATERIAL", "Descrição Material"},
         {"CODIGO_MATERIAL_FORNECEDOR", "Fabricante"}, {"DESCRICAO", "Descrição Material Fornecedor"},
         {"CODIGO_UNIDADE_MEDIDA", "Und."}});
  CriaContabilidade();
  auto* por_categoria = NovoControle<TGroupBox>(this, tsContabilidade, "gbPorCategoria", "Por Categoria de Entrada");
  por_categoria->SetAlign(alClient);
  Lista(this, por_categoria, "dbeContabilidade", qryContaCategoria,
        {{"CODIGO_EMPRESA", "Empresa"}, {"SEQUENCIAL_CATEGORIA_ENTRADA", "Categoria Entrada"},
         {"DESCRICAO_CATEGORIA_ENTRADA", "Descrição"}, {"NUMERO_CONTA", "Conta Contábil"},
         {"DESCRICAO_CONTA", "Descrição"}, {"DESCRICAO_HISTORICO", "Histórico"}});
  Lista(this, tsHistBloqueio, "dbgBloqueio", qryBloqueio,
        {{"DATA", "Data"}, {"SITUACAO", "Situação"}, {"MOTIVO", "Motivo"}, {"USUARIO", "Usuário"}});
  // The units of measure a warehouse's capacity is given in.
  auto* armazem = Painel(this, tsArmazem, "pnlArmazem", alTop, 30);
  b_UnidadeMedida = NovoControle<TSpeedButton>(this, armazem, "b_UnidadeMedida", "Unidades de Medida");
  b_UnidadeMedida->OnClick = [](TComponent*) { AbreCadastroUnidadeMedida(); };
  Lista(this, tsArmazem, "dbgArmazem", qryArmazem,
        {{"NOME", "Nome"}, {"CIDADE", "Cidade"}, {"ESTADO", "UF"}, {"CAPACIDADE_ARMAZENAMENTO", "Capacidade"},
         {"UNIDADE_MEDIDA", "Unid."}, {"FONE", "Fone"}});
  CriaControlesSatelites();
}

void TF_Entidade2_Fornecedor::AbreListas() {
  const Variant codigo = CodigoFornecedor();
  Reabre(qryGrupoFornecedor, "CODIGO_FORNECEDOR", codigo);
  AbreMateriais();
  porEmpresa->Abre();
  Reabre(qryContaCategoria, "CODIGO_FORNECEDOR", codigo);
  Reabre(qryBloqueio, "CODIGO_FORNECEDOR", codigo);
  Reabre(Q_Ocorrencia, "CODIGO_FORNECEDOR", codigo);
  Reabre(qryArmazem, "CODIGO_FORNECEDOR", codigo);
  Reabre(Q_ContaCorrenteEntidade, "ID_ENTIDADE", master_->CampoEntidade("ID_ENTIDADE")->Value());
}

void TF_Entidade2_Fornecedor::AbreMateriais() {
  qryFornecimento->Close();
  qryFornecimento->ParamByName("CODIGO_FORNECEDOR")->SetValue(CodigoFornecedor());
  qryFornecimento->ParamByName("CODIGO_FAMILIA")->SetValue(qryGrupoFornecedor->FieldByName("CODIGO_FAMILIA")->Value());
  qryFornecimento->ParamByName("CODIGO_GRUPO")->SetValue(qryGrupoFornecedor->FieldByName("CODIGO_GRUPO")->Value());
  qryFornecimento->Open();
  sbInsMaterialFornecedor->SetEnabled(Editavel() && !qryGrupoFornecedor->IsEmpty());
}

// The materials are added as one unit of work inside the master's
// transaction: all of them or, on a failure, none; they stay only with the
// master's work.
void TF_Entidade2_Fornecedor::sbInsMaterialFornecedorClick(TComponent*) {
  if (!sbInsMaterialFornecedor->Enabled() || qryGrupoFornecedor->IsEmpty()) return;
  const Variant familia = qryGrupoFornecedor->FieldByName("CODIGO_FAMILIA")->Value();
  const Variant grupo = qryGrupoFornecedor->FieldByName("CODIGO_GRUPO")->Value();
  const std::string nomes = qryGrupoFornecedor->FieldByName("DESCRICAO_FAMILIA")->AsString() + " e grupo " +
                            qryGrupoFornecedor->FieldByName("DESCRICAO_GRUPO")->AsString();
  auto todos = ConsultaCadastro("SELECT COUNT(*) FROM KORVA_MAT.MATERIAL WHERE CODIGO_FAMILIA = :CODIGO_FAMILIA "
                                "AND CODIGO_GRUPO = :CODIGO_GRUPO");
  todos->ParamByName("CODIGO_FAMILIA")->SetValue(familia);
  todos->ParamByName("CODIGO_GRUPO")->SetValue(grupo);
  todos->Open();
  if (todos->Fields(0)->AsInteger() == 0) {
    MessageDlg("Não existe materiais cadastrados pertencentes a família " + nomes, mtError, {mbOK});
    return;
  }
  auto faltam = ConsultaCadastro(
      "SELECT /*PRG # 4371*/ M.DESCRICAO NOME, M.CODIGO_MATERIAL, M.CODIGO_UNIDADE_MEDIDA FROM KORVA_MAT.MATERIAL M "
      "WHERE M.CODIGO_FAMILIA = :CODIGO_FAMILIA AND M.CODIGO_GRUPO = :CODIGO_GRUPO AND NOT EXISTS "
      "(SELECT 1 FROM KORVA_MAT.MATERIAL_FORNECEDOR MF WHERE MF.CODIGO_MATERIAL = M.CODIGO_MATERIAL "
      "AND MF.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR) ORDER BY M.CODIGO_MATERIAL");
  faltam->ParamByName("CODIGO_FAMILIA")->SetValue(familia);
  faltam->ParamByName("CODIGO_GRUPO")->SetValue(grupo);
  faltam->ParamByName("CODIGO_FORNECEDOR")->SetValue(CodigoFornecedor());
  faltam->Open();
  if (faltam->IsEmpty()) {
    MessageDlg("Todos os materiais desta família/grupo já foram adicionados", mtError, {mbOK});
    return;
  }
  if (MessageDlg("Deseja incluir todos os materiais pertencentes a família " + nomes + " ?", mtInformation,
                 {mbYes, mbNo}) != mrYes)
    return;
  {
    TUnitOfWork inclusao(*qryFornecedor->Database());
    auto insere = ConsultaCadastro(
        "INSERT /*PRG # 4371*/ INTO KORVA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, "
        "CODIGO_FORNECEDOR, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, CODIGO_MATERIAL_FORNECEDOR) "
        "VALUES (:SEQUENCIAL, :CODIGO_FORNECEDOR, :CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA, :CODIGO_MATERIAL_FORNECEDOR)");
    for (; !faltam->Eof(); faltam->Next()) {
      insere->ParamByName("SEQUENCIAL")->SetValue(Variant(ProximoSequencial("KORVA_MAT.SQ_MATERIAL_FORNECEDOR")));
      insere->ParamByName("CODIGO_FORNECEDOR")->SetValue(CodigoFornecedor());
      insere->ParamByName("CODIGO_MATERIAL")->SetValue(faltam->FieldByName("CODIGO_MATERIAL")->Value());
      insere->ParamByName("CODIGO_UNIDADE_MEDIDA")->SetValue(faltam->FieldByName("CODIGO_UNIDADE_MEDIDA")->Value());
      insere->ParamByName("CODIGO_MATERIAL_FORNECEDOR")->SetAsString(faltam->FieldByName("CODIGO_MATERIAL")->AsString());
      insere->ExecSQL();
    }
    inclusao.Commit();
  }
  AbreMateriais();
}
