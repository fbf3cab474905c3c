// The customer kind's step before its form: when the company checks customer
// addresses and the party is not a customer yet, the customers already at the
// party's address are shown, and the user says whether the party becomes a
// customer all the same. Registered in the kind-form table as the customer
// kind's `before_show`, beside the customer form.
#pragma once

#include "platform/forms/forms.h"

class TMestreEntidade;

// `TF_Entidade2_Cliente_EnderecoR`: the customers at the master's party's
// address (its own query, opened here), unshown.
TForm* CriaDialogoMesmoEndereco(TComponent* owner, TMestreEntidade* master);
