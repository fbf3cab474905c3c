// What the customer form's list tabs share, and the holder the form keeps.
#include "registry/customers/cliente_abas.h"

#include <utility>

#include "core/forms/detail_grid_common.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/file_dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_preferencias.h"
#include "registry/customers/cliente_preferencias_listas.h"
#include "registry/customers/cliente_comercial_abas.h"
#include "registry/customers/cliente_propriedades.h"
#include "registry/customers/cliente_secoes_contatos.h"
#include "registry/customers/cliente_credito.h"
#include "registry/customers/cliente_agentes.h"
#include "registry/customers/cliente_contabilidade.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/form_parts.h"

// Gives the customer form's tabs their common tools and holds the tabs themselves. The base class
// reads the customer's code from the form's query, saves a pending record before dependent rows
// are touched, and builds buttons and grids. `TClienteAbas` creates every tab with the form and
// later opens them all with one read-only flag. The free functions build labelled rows for dialogs
// and store a picked file through an UPDATE prepared by the caller.
Variant TClienteAba::CodigoCliente() const { return form_->qryCliente->FieldByName("CODIGO_CLIENTE")->Value(); }

// With no edit pending there is nothing to save and the answer is true at once. Only `EAbort`
// counts as a refusal; any other exception goes on to the caller, and then the record is not put
// back in edit here.
bool TClienteAba::GravaClienteAntes() {
  TQuery* q = form_->qryCliente;
  if (!EmEdicao(q)) return true;
  bool gravou = false;
  try {
    gravou = form_->GravaCliente();
  } catch (const EAbort&) {
    gravou = false;  // a refused check has said why
  }
  // A successful save may take the query out of edit mode, so it is reopened for the user to carry
  // on; after a refused save it may still be in edit, and `Edit` is then skipped.
  if (!EmEdicao(q)) q->Edit();
  return gravou;
}

// The size is fixed at 110 by 25, so neighbours need `left` values at least 110 apart, such as 4
// and 114.
TSpeedButton* TClienteAba::Botao(TWinControl* pai, const std::string& nome, const std::string& legenda, int left,
                                 TNotifyEvent clique) {
  auto* b = NovoControle<TSpeedButton>(form_, pai, nome, legenda);
  b->SetBounds(left, 4, 110, 25);
  b->OnClick = std::move(clique);
  return b;
}

TDBGrid* TClienteAba::Grade(TWinControl* pai, const std::string& nome, TDataSource* fonte) {
  auto* g = NewChild<TDBGrid>(form_, pai, nome);
  g->SetAlign(alClient);
  g->SetDataSource(fonte);
  g->SetReadOnly(true);
  return g;
}

// A missing component and one that is not a tab sheet both end as null after the cast, so both
// raise the same error instead of returning null.
TTabSheet* TClienteAba::Aba(const std::string& nome) const {
  auto* aba = dynamic_cast<TTabSheet*>(form_->FindComponent(nome));
  if (!aba) throw Exception("Aba não encontrada: " + nome);
  return aba;
}

// Every tab gets the same form, and those that look up their sheet with `Aba` need the pages to
// exist already. The form owns this holder as a component, and the holder owns the tabs. Members
// are initialized in the header's declaration order, so keep this list in step with it.
TClienteAbas::TClienteAbas(TF_Entidade2_Cliente* form)
    : TComponent(form),
      familia(std::make_unique<TClienteFamilia>(form)),
      dependentes(std::make_unique<TClienteDependentes>(form)),
      informacoes(std::make_unique<TClienteInformacoes>(form)),
      ocorrencias(std::make_unique<TClienteOcorrencias>(form)),
      preferencias(std::make_unique<TClientePreferencias>(form)),
      preferenciasListas(std::make_unique<TClientePreferenciasListas>(form)),
      infoComerciais(std::make_unique<TClienteInfoComerciais>(form)),
      cnd(std::make_unique<TClienteCND>(form)),
      suframa(std::make_unique<TClienteSuframa>(form)),
      rede(std::make_unique<TClienteRede>(form)),
      ecf(std::make_unique<TClienteECF>(form)),
      bloqueios(std::make_unique<TClienteBloqueios>(form)),
      secoes(std::make_unique<TClienteSecoes>(form)),
      contatos(std::make_unique<TClienteContatos>(form)),
      propriedades(std::make_unique<TClientePropriedades>(form)),
      credito(std::make_unique<TClienteCredito>(form)),
      agentes(std::make_unique<TClienteAgentes>(form)),
      contabilidade(std::make_unique<TClienteContabilidade>(form)) {
  SetName("ClienteAbas");
}

// Defined here rather than in the header, where several tab classes are only declared:
// `unique_ptr` needs the complete types to delete them.
TClienteAbas::~TClienteAbas() = default;

// A new tab needs a line here besides its member and its construction, or it is built but never
// opened. An exception from one tab leaves those after it unopened.
void TClienteAbas::Abre(bool somente_leitura) {
  familia->Abre(somente_leitura);
  dependentes->Abre(somente_leitura);
  informacoes->Abre(somente_leitura);
  ocorrencias->Abre(somente_leitura);
  preferencias->Abre(somente_leitura);
  preferenciasListas->Abre(somente_leitura);
  infoComerciais->Abre(somente_leitura);
  cnd->Abre(somente_leitura);
  suframa->Abre(somente_leitura);
  rede->Abre(somente_leitura);
  ecf->Abre(somente_leitura);
  bloqueios->Abre(somente_leitura);
  secoes->Abre(somente_leitura);
  contatos->Abre(somente_leitura);
  propriedades->Abre(somente_leitura);
  credito->Abre(somente_leitura);
  agentes->Abre(somente_leitura);
  contabilidade->Abre(somente_leitura);
}

TRowPanel* LinhaDialogo(TForm* form, const std::string& nome, const std::string& rotulo) {
  auto* r = NewChild<TRowPanel>(form, form, "R_" + nome);
  NovoControle<TLabel>(form, r, "L_" + nome, rotulo);
  return r;
}

// The code and its description are two fields of the same `fonte`, so its query must supply both
// `campo` and `campo_descricao`.
TCampoCodigo LinhaCodigo(TForm* form, TWinControl* pai, TDataSource* fonte, const std::string& rotulo,
                         const std::string& edit, const std::string& campo, const std::string& botao,
                         const std::string& texto, const std::string& campo_descricao, int largura) {
  auto* linha = NewChild<TRowPanel>(form, pai, "R_" + edit);
  NovoControle<TLabel>(form, linha, "L_" + edit, rotulo);
  TCampoCodigo c;
  c.edit = NovoControleDados<TDBEdit>(form, linha, edit, fonte, campo);
  c.edit->SetWidth(80);
  c.botao = NovoControle<TSpeedButton>(form, linha, botao, "...");
  c.descricao = NovoControleDados<TDBText>(form, linha, texto, fonte, campo_descricao);
  c.descricao->SetWidth(largura);
  return c;
}

std::optional<std::string> GravaArquivoEscolhido(TOpenDialog* dialogo, TQuery& update) {
  dialogo->SetFilter("|*.txt||*.pdf||*.doc||*.xls");
  // A cancelled dialog and a blank name both return an empty string, which differs from the
  // `nullopt` of an unreadable file; callers must test for both.
  if (!dialogo->Execute() || Trim(dialogo->FileName()).empty()) return std::string();
  std::string bytes;
  try {
    // Read before the unit of work starts, so a file that cannot be opened leaves nothing to undo
    // in the database.
    bytes = LeArquivoEscolhido(dialogo->FileName());
  } catch (const EFOpenError& e) {
    MessageDlg(e.Message, mtError, {mbOK});
    return std::nullopt;
  }
  const std::string nome = NomeSemPasta(dialogo->FileName());
  // The bytes as they are: a binary file read as text would lose them.
  TUnitOfWork arquivo(*update.Database());
  update.ParamByName("NOME")->SetAsString(nome);
  update.ParamByName("BYTES")->SetAsBlob(bytes);
  update.ExecSQL();
  // Reached only when the UPDATE succeeded; an exception from it leaves the unit uncommitted and
  // goes to the caller.
  arquivo.Commit();
  return nome;
}
