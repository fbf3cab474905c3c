// The savepoint around a committing write of the rancher form.
#include "registry/entities/ponto_salvo.h"

#include "platform/db/database.h"
#include "platform/db/driver.h"

void ConfirmaEmPontoSalvo(TDatabase* db, const std::string& ponto, const std::function<void()>& trabalho) {
  db::Connection& conn = db->Connection();
  const bool propria = !db->InTransaction();
  if (propria) db->StartTransaction();
  else conn.Savepoint(ponto);
  try {
    trabalho();
  } catch (...) {
    try {
      if (conn.InTransaction()) {
        if (propria) {
          db->Rollback();
        } else {
          conn.RollbackToSavepoint(ponto);
          conn.ReleaseSavepoint(ponto);
        }
      }
    } catch (...) {
      // the work's own failure is the one to report
    }
    throw;
  }
  if (!propria && conn.InTransaction()) conn.ReleaseSavepoint(ponto);
  if (db->InTransaction()) db->Commit();
}
