// The kind relation of the kind forms' save: the party gets the relation row
// of its kind (KORVA_VEN.RELACIONAMENTO_ENTIDADE) when it has none.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/variant.h"

// `etiqueta`: the tag comment of the form's statements.
void GaranteRelacaoTipo(const Variant& id_entidade, int64_t id_tipo_entidade, const std::string& etiqueta);
