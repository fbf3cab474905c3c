/*
 * Saves a kind row and makes sure the party is related to that kind. `GravaTipo` posts and applies
 * the row first, then has `GaranteRelacaoTipo` look for the relation and insert it under a new
 * sequence number if absent. The cached updates are committed last, once both writes have
 * succeeded.
 */
#include "registry/entities/relacao_tipo.h"

#include "core/forms/detail_grid_common.h"
#include "registry/entities/consulta.h"

void GaranteRelacaoTipo(const Variant& id_entidade, int64_t id_tipo_entidade, const std::string& etiqueta) {
  const Variant tipo(static_cast<double>(id_tipo_entidade));
  auto qryRelacEntidade = ConsultaCadastro(
      "SELECT " + etiqueta + " ID_RELACIONAMENTO_ENTIDADE FROM KORVA_VEN.RELACIONAMENTO_ENTIDADE "
      "WHERE ID_ENTIDADE = :ID_ENTIDADE AND ID_TIPO_ENTIDADE = :ID_TIPO_ENTIDADE");
  qryRelacEntidade->ParamByName("ID_ENTIDADE")->SetValue(id_entidade);
  qryRelacEntidade->ParamByName("ID_TIPO_ENTIDADE")->SetValue(tipo);
  qryRelacEntidade->Open();
  // An existing relation ends the work here, so saving the same kind again adds no second row.
  if (!qryRelacEntidade->IsEmpty()) return;
  auto qryProxIdRelacEntidade =
      ConsultaCadastro("SELECT KORVA_VEN.SQ_RELACIONAMENTO_ENTIDADE.NEXTVAL RESULT FROM DUAL");
  qryProxIdRelacEntidade->Open();
  auto qryInsRelacEntidade = ConsultaCadastro(
      "INSERT " + etiqueta + " INTO KORVA_VEN.RELACIONAMENTO_ENTIDADE (ID_RELACIONAMENTO_ENTIDADE, ID_ENTIDADE, "
      "ID_TIPO_ENTIDADE) VALUES (:ID, :ID_ENTIDADE, :ID_TIPO_ENTIDADE)");
  qryInsRelacEntidade->ParamByName("ID")->SetValue(qryProxIdRelacEntidade->FieldByName("RESULT")->Value());
  qryInsRelacEntidade->ParamByName("ID_ENTIDADE")->SetValue(id_entidade);
  qryInsRelacEntidade->ParamByName("ID_TIPO_ENTIDADE")->SetValue(tipo);
  qryInsRelacEntidade->ExecSQL();
}

bool GravaTipo(TQuery* q, const Variant& id_entidade, int64_t id_tipo, const char* etiqueta, bool& falha) {
  // Set before anything can raise, so a caller that catches the exception still reads a failure.
  falha = true;
  try {
    if (EmEdicao(q)) {
      q->FieldByName("ID_ENTIDADE")->SetValue(id_entidade);
      q->Post();
    }
    q->ApplyUpdates();
    GaranteRelacaoTipo(id_entidade, id_tipo, etiqueta);
  } catch (...) {
    // After a successful `Post` the row is in browse state and must be reopened; if `Post` itself
    // failed, it is still being edited.
    if (q->State() == dsBrowse && !q->IsEmpty()) q->Edit();
    throw;
  }
  q->CommitUpdates();
  falha = false;
  return true;
}
