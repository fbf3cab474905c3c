// The kind relation of the kind forms' save: the party gets the relation row
// of its kind (KORVA_VEN.RELACIONAMENTO_ENTIDADE) when it has none.
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/query.h"
#include "platform/rtl/variant.h"

// `etiqueta`: the tag comment of the form's statements.
void GaranteRelacaoTipo(const Variant& id_entidade, int64_t id_tipo_entidade, const std::string& etiqueta);

// The kind-form save: posts a pending edit of the kind row `q` (its
// ID_ENTIDADE set), writes it, then the kind relation. `falha` is true until
// all of it succeeded; on failure the row goes back to edit and the failure
// is raised again.
bool GravaTipo(TQuery* q, const Variant& id_entidade, int64_t id_tipo, const char* etiqueta, bool& falha);
