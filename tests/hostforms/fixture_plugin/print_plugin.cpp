// A small print plug-in for the host-forms tests: the protocol exports DBSync
// and LibExit, and a print export that does what an outgoing-invoice layout
// does with the host's form, in miniature: reads the selection through the
// header base, prints one line per invoice through RDprint after its setup
// dialog, and writes back through Q_Atualiza_NotaC unless previewing. It
// includes the form's header only: it needs no symbol of the host.
#include <memory>
#include <string>

#include "host/forms/nota_faturada.h"
#include "platform/db/database.h"
#include "platform/db/fields.h"
#include "platform/db/session.h"
#include "platform/rtl/exceptions.h"

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

TSession& LibrarySession() {
  static TSession session;
  return session;
}

std::unique_ptr<TDatabase> database1;

}  // namespace

TEST_EXPORT void DBSync(void*, db::Connection* handle, void*) {
  TSessionScope scope(LibrarySession());
  if (!database1) {
    database1 = std::make_unique<TDatabase>();
    database1->SetDatabaseName("Data_Base");
  }
  database1->SetHandle(handle);
  database1->Execute("delete from korva.korva_session where name like '*BDE*%'");
}

TEST_EXPORT void LibExit() {
  TSessionScope scope(LibrarySession());
  database1.reset();
}

namespace {

void PrintSelection(TF_Nota_Faturada* form) {
  TQuery* q = form->Q_Imprime_Nota;
  q->Close();
  q->SQL().Clear();
  q->SQL().Add(form->SQLBaseImprimeNota);
  q->SQL().Add(" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)");
  q->SQL().Add(" ORDER BY NOTA_SAIDA.NOTA_SAIDA");
  q->Open();
  for (q->First(); !q->Eof(); q->Next()) {
    // The number: the start number, or the company's next one.
    if (form->NumeroNotaInicial == 0) {
      TQuery next;
      next.SetDatabaseName("Data_Base");
      next.SQL().Add("Select Max(sequencia_nota) + 1 proxima_nota from korva_mat.nota_saida_sequencia");
      next.SQL().Add(" where codigo_empresa = :empresa ");
      next.ParamByName("empresa")->SetAsFloat(q->FieldByName("CODIGO_EMPRESA")->AsFloat());
      next.Open();
      form->NumeroNotaAtual = next.FieldByName("proxima_nota")->AsFloat();
    }
    form->RDprint->Abrir();
    if (!form->RDprint->Setup()) return;
    form->RDprint->Imp(2, 5, "NOTA " + std::to_string(static_cast<long long>(form->NumeroNotaAtual)) + " - " +
                                 q->FieldByName("NOME_CLIENTE")->AsString() + " - cursor " +
                                 form->Q_Nota_Fiscal->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsString());
    if (!form->RDprint->OpcoesPreview.Preview && q->FieldByName("SITUACAO")->AsString() != "I") {
      TQuery* w = form->Q_Atualiza_NotaC;
      w->ParamByName("nota")->SetAsFloat(form->NumeroNotaAtual);
      w->ParamByName("empresa")->SetAsFloat(q->FieldByName("CODIGO_EMPRESA")->AsFloat());
      w->ParamByName("sequencial_pedido")->SetAsFloat(q->FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
      w->ParamByName("sequencial_nota_saida")->SetAsFloat(q->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
      w->ParamByName("serie")->SetAsString(q->FieldByName("SERIE_CATEGORIA")->AsString());
      w->ParamByName("especie")->SetAsString(q->FieldByName("ESPECIE_CATEGORIA")->AsString());
      w->ExecSQL();
      form->NotaGravada(q->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
      if (form->NumeroNotaInicial > 0) form->NumeroNotaAtual += 1;
    }
    form->RDprint->Fechar();
  }
  q->Close();
}

}  // namespace

TEST_EXPORT void ex_impressao_nota_saida_teste(TF_Nota_Faturada* form) {
  TSessionScope scope(LibrarySession());
  PrintSelection(form);
}

// Prints and writes back, then ends as a layout does after a hand-over or an
// item-limit refusal (a silent abort), or with a database error.
TEST_EXPORT void ex_impressao_nota_saida_teste_aborta(TF_Nota_Faturada* form) {
  TSessionScope scope(LibrarySession());
  PrintSelection(form);
  throw EAbort();
}

TEST_EXPORT void ex_impressao_nota_saida_teste_falha(TF_Nota_Faturada* form) {
  TSessionScope scope(LibrarySession());
  PrintSelection(form);
  TQuery broken;
  broken.SetDatabaseName("Data_Base");
  broken.SQL().Add("select x from korva_mat.tabela_que_nao_existe");
  broken.Open();
}
