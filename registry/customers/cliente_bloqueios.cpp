// The customer form's "Bloqueios" page: the customer's blocks and releases,
// oldest first, read only.
#include <string>

#include "registry/customers/cliente_comercial_abas.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/entities/form_parts.h"

namespace {

// Fills a read-only grid with a customer's block history. The constructor builds the query, source
// and grid but reads nothing; rows appear once Abre has bound the customer's code and opened the
// query. In the SELECT only type 'B' reads as "Bloqueado"; any other value, null included, reads
// as "Desbloqueado".
const char* const kBloqueios =
    "SELECT /*PRG#4358*/ H.ID_HISTORICO_BLOQUEIO, H.DATA, H.MOTIVO, "
    "DECODE(H.TIPO, 'B', 'Bloqueado', 'Desbloqueado') TIPO, H.USUARIO "
    "FROM KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE H WHERE H.CODIGO_CLIENTE = :CODIGO_CLIENTE "
    "ORDER BY H.DATA, H.ID_HISTORICO_BLOQUEIO";

}  // namespace

TClienteBloqueios::TClienteBloqueios(TF_Entidade2_Cliente* form) : TClienteAba(form) {
  Q_Bloqueio = NovaQuery(form, "Q_Bloqueio", kBloqueios);
  DS_Bloqueio = new TDataSource(form);
  DS_Bloqueio->SetName("DS_Bloqueio");
  DS_Bloqueio->SetDataSet(Q_Bloqueio);
  DS_Bloqueio->SetAutoEdit(false);
  DBGrid3 = Grade(Aba("TsHitorico_Bloqueio"), "DBGrid3", DS_Bloqueio);
  NovaColuna(DBGrid3, "DATA", "Data", 130);
  NovaColuna(DBGrid3, "MOTIVO", "Motivo", 360);
  NovaColuna(DBGrid3, "TIPO", "Tipo", 110);
  NovaColuna(DBGrid3, "USUARIO", "Usuário", 120);
}

// The read-only flag is ignored, since the page offers no changes. Closing first makes Open run
// the query again for the current customer.
void TClienteBloqueios::Abre(bool) {
  Q_Bloqueio->Close();
  Q_Bloqueio->ParamByName("CODIGO_CLIENTE")->SetValue(CodigoCliente());
  Q_Bloqueio->Open();
}
