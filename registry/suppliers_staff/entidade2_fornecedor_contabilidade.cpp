// The supplier's "Contabilidade" tab beyond the record's own account: the
// automatic analytic account and the accounts per company, the pieces the
// customer form has too, on the supplier's tables and package.
#include <string>

#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/form_parts.h"
#include "registry/suppliers_staff/entidade2_fornecedor.h"

// Gives the supplier's tables, package and parameter names to two shared parts, the automatic
// analytic account and the accounts per company, and builds both on the accounting tab. The names
// sit in one static record, made at the first call and returned by reference, so it stays valid
// until the program ends. CriaContabilidade needs the tab, edits and lookup buttons that
// CriaControles makes, and AbreListas later opens the per-company part it creates.
const TContasDoTipo& ContasFornecedor() {
  static const TContasDoTipo contas = {.tag = "/*PRG # 4371*/",
                                       .codigo = "CODIGO_FORNECEDOR",
                                       .parametro = "KORVA_FIS.PARAMETRO_FORNECEDOR",
                                       .chave_parametro = "ID_PARAMETRO_FORNECEDOR",
                                       .sequencia = "KORVA_FIS.SQ_PARAMETRO_FORNECEDOR",
                                       .liberadas = "KORVA_FIS.CONTA_CONTABIL_FORNECEDOR",
                                       .pacote = "KORVA_FIS.PKG_PARAMETRO_FORNECEDOR",
                                       .existe_conta = "EXISTE_CONTA_CONTABIL_FORNEC",
                                       .insere = "INSERE_CONTA_ANALITICA_FORNEC",
                                       .parametro_codigo = "p_codigo_fornecedor",
                                       .criar = "CRIAR_CONTA_ANALIT_FORNECEDOR",
                                       .tipo = "TIPO_CLASSIFICACAO_FORNEC",
                                       .registro = "KORVA_MAT.FORNECEDOR",
                                       .nome = "Fornecedor"};
  return contas;
}

// Turns a refusal raised as EAbort into false, so that a caller can simply stop; other exceptions
// pass through. The handlers that add group links or a category account call it before they open
// their dialog.
bool TF_Entidade2_Fornecedor::GravaAntes() {
  try {
    return Preambulo();
  } catch (const EAbort&) {
    return false;  // a refused check has said why
  }
}

void TF_Entidade2_Fornecedor::CriaContabilidade() {
  // The callbacks ask the form at the moment they are called, so a supplier code or an edit state
  // that changes after this method has run is still seen.
  const TDonoContas dono = {.form = this,
                            .registro = qryFornecedor,
                            .codigo = [this]() { return CodigoFornecedor(); },
                            .grava = [this]() { return GravaAntes(); },
                            .somente_leitura = [this]() { return !Editavel(); }};
  analitica = std::make_unique<TContaAnaliticaAutomatica>(ContasFornecedor(), dono, tsContabilidade);
  // porEmpresa is assigned only on the next line. The lambda reads the member when it runs, so it
  // must not fire before that assignment.
  analitica->AposCriar = [this]() { porEmpresa->Abre(); };
  porEmpresa = std::make_unique<TContasPorEmpresa>(ContasFornecedor(), dono);
  auto* grupo = NovoControle<TGroupBox>(this, tsContabilidade, "gbPorEmpresa", "Por Empresa");
  grupo->SetAlign(alTop);
  grupo->SetHeight(200);
  auto* botoes = Painel(this, grupo, "pnlPorEmpresa", alTop, 33);
  sbAdicionaParametroConta = NovoControle<TSpeedButton>(this, botoes, "sbAdicionaParametroConta", "Adiciona");
  sbAdicionaParametroConta->SetBounds(8, 4, 110, 25);
  sbExcluiParametroConta = NovoControle<TSpeedButton>(this, botoes, "sbExcluiParametroConta", "Exclui");
  sbExcluiParametroConta->SetBounds(122, 4, 110, 25);
  DBGrid3 = NewChild<TDBGrid>(this, grupo, "DBGrid3");
  DBGrid3->SetAlign(alClient);
  porEmpresa->Liga(DBGrid3, sbAdicionaParametroConta, sbExcluiParametroConta);

  // F3 on a coded edit presses its lookup button.
  auto f3 = [](TWinControl* edit, TSpeedButton* botao) {
    // The button pointer is captured by value, so the pairs below need their buttons already made.
    // With its button disabled, F3 does nothing here.
    edit->OnKeyDown = [botao](TComponent*, WORD& key, TShiftState) {
      if (key == VK_F3 && botao->Enabled()) botao->Click();
    };
  };
  f3(dbeBanco, sbPesquisaBanco);
  f3(DBEdit26, b_layout);
  f3(DBEdit31, b_Tipo);
  f3(dbeContaContabil, sbPesquisaContaContabil);
  f3(DBEdit3, PesquisaHistorico);
}
