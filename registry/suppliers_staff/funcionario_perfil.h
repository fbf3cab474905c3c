// The per-user permission profile an employee row carries: its flags and
// modes (column, check box caption, default, page), who may change it, the
// normalisations of a save, and the profile kept as stored when the user may
// not change it. A profile grants rights in every screen of the ERP to the
// database user named in USERNAME, so only a holder of the administration
// role (or the KORVA owner account) may change it: the rule is applied to
// the row before each post, whatever the form's controls let through.
#pragma once

#include <string>
#include <vector>

#include "platform/db/dataset.h"

enum class TPaginaPerfil { Vendas, Financeiro, Estoque, Producao, Patrimonio, Folha, NFe, CTe, MateriaPrima, Outros,
                           SemControle };

struct TPermissao {
  const char* coluna;
  const char* legenda;  // the check box's caption ("" no control)
  int padrao;           // a new row's value
  TPaginaPerfil pagina;
};

// Every 1/0 flag of the profile, by page and in the order of the controls.
const std::vector<TPermissao>& PermissoesPerfil();

// The profile's columns that are not 1/0 flags: the modes and USERNAME.
extern const char* const kModosPerfil[];
extern const size_t kQuantidadeModosPerfil;

// Every column of the profile (flags, modes, USERNAME).
std::vector<std::string> ColunasPerfil();

// Writes a new employee's profile defaults into the row being inserted.
void PadroesPerfil(TDataSet* q);

// The session user may change profiles: holds KORVA_ADMIN, or is the owner
// account KORVA.
bool PodeAlterarPerfil(bool possui_role_admin, const std::string& usuario);
bool PodeAlterarPerfil();

// The save's normalisations of flags tied to another (steps 1 to 6), with
// `pagamento_orcamento`: the unbound "Pagamento Orçamento" box is checked.
void NormalizaPerfil(TDataSet* q, bool pagamento_orcamento);
// The profile of the row left as it is stored (a new row: its defaults,
// no user name), for a user who may not change profiles.
void PreservaPerfil(TDataSet* q);
