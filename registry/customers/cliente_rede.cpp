// The customer form's "Rede" page: the head office of the record's
// head-office CNPJ (the customer whose own CNPJ it is) and the branches that
// share it, read again whenever that CNPJ changes.
#include <string>

#include "platform/forms/std_controls.h"
#include "registry/customers/cliente_comercial_abas.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/form_parts.h"

namespace {

// Drives a two-level, display-only page. AtualizaRede opens the head-office query by hand with the
// record's CGC_MATRIZ, and the branches query hangs on it as a detail through dsMatriz. Abre does
// the first read; later ones come from the customer source's data-change event, which the
// constructor chains. Both sources have AutoEdit off, so typing in the page starts no edit.
const char* const kMatriz =
    "SELECT /*PRG#4358*/ CL.CGC_MATRIZ, E.NOME FROM KORVA_FIN.CLIENTE CL, KORVA_VEN.ENTIDADE E "
    "WHERE E.ID_ENTIDADE = CL.ID_ENTIDADE AND CL.CGC_MATRIZ = :matriz AND CL.CGC = CL.CGC_MATRIZ "
    "ORDER BY CL.CODIGO_CLIENTE";

// The parameter bears the name of a column of kMatriz, because the link through dsMatriz fills it
// by name. A row whose CPF_CNPJ is null drops out together with the head office, since the <> test
// is not true for null.
const char* const kFiliais =
    "SELECT /*PRG#4358*/ E.CPF_CNPJ, E.NOME, E.FANTASIA FROM KORVA_FIN.CLIENTE CL, KORVA_VEN.ENTIDADE E "
    "WHERE E.ID_ENTIDADE = CL.ID_ENTIDADE AND CL.CGC_MATRIZ = :CGC_MATRIZ AND E.CPF_CNPJ <> CL.CGC_MATRIZ "
    "ORDER BY E.CPF_CNPJ, CL.CODIGO_CLIENTE";

}  // namespace

TClienteRede::TClienteRede(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  TTabSheet* aba = Aba("tsRede");
  qryMatriz = NovaQuery(form, "qryMatriz", kMatriz);
  qryMatriz->AfterOpen = [this](TDataSet*) {
    qryMatriz->FieldByName("CGC_MATRIZ")->SetEditMask(form_->MASK_CNPJ);
  };
  dsMatriz = new TDataSource(form);
  dsMatriz->SetName("dsMatriz");
  dsMatriz->SetDataSet(qryMatriz);
  dsMatriz->SetAutoEdit(false);
  qryFilial = NovaQuery(form, "qryFilial", kFiliais);
  qryFilial->SetDataSource(dsMatriz);
  dsFilial = new TDataSource(form);
  dsFilial->SetName("dsFilial");
  dsFilial->SetDataSet(qryFilial);
  dsFilial->SetAutoEdit(false);
  auto* matriz = NovoControle<TGroupBox>(form, aba, "gbMatriz", "Matriz");
  matriz->SetAlign(alTop);
  matriz->SetHeight(50);
  auto* linha = NewChild<TRowPanel>(form, matriz, "R_Matriz");
  dbtMatrizNome = NovoControleDados<TDBText>(form, linha, "dbtMatrizNome", dsMatriz, "NOME");
  dbtMatrizNome->SetWidth(380);
  dbtMatrizCNPJ = NovoControleDados<TDBText>(form, linha, "dbtMatrizCNPJ", dsMatriz, "CGC_MATRIZ");
  dbtMatrizCNPJ->SetWidth(160);
  dbgRede = Grade(aba, "dbgRede", dsFilial);
  TDBGridOptions opcoes = dbgRede->Options();
  opcoes.insert(dgRowSelect);
  dbgRede->SetOptions(opcoes);
  NovaColuna(dbgRede, "CPF_CNPJ", "CNPJ", 160);
  NovaColuna(dbgRede, "NOME", "Razão Social", 330);
  NovaColuna(dbgRede, "FANTASIA", "Nome de Fantasia", 220);
  // The network follows the record: its own data change step, then this.
  auto anterior = form->dsCliente->OnDataChange;
  // The former handler is kept and called first; a later plain assignment to this event would cut
  // the page off from the record.
  form->dsCliente->OnDataChange = [this, anterior](TDataSource* s, TField* f) {
    if (anterior) anterior(s, f);
    AtualizaRede();
  };
}

void TClienteRede::Abre(bool) {
  dbgRede->Columns()[0]->Title().SetCaption(form_->Label5->Caption());
  AtualizaRede();
}

void TClienteRede::AtualizaRede() {
  TQuery* cliente = form_->qryCliente;
  if (!cliente->Active()) return;
  const Variant matriz = cliente->FieldByName("CGC_MATRIZ")->Value();
  // Only a new head-office CNPJ is read again.
  if (qryMatriz->Active() && qryFilial->Active() && qryMatriz->ParamByName("matriz")->Value() == matriz) return;
  qryMatriz->Close();
  // The value stays in the parameter and is what the next call compares with, so it also serves as
  // the memory of the last read.
  qryMatriz->ParamByName("matriz")->SetValue(matriz);
  qryMatriz->Open();
  // Opened by hand only while closed; once open, its refresh is left to the link through dsMatriz.
  if (!qryFilial->Active()) qryFilial->Open();
}
