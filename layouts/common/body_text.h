// Body text of a document (an item row's OBSERVACAO_CORPO and the like) cut
// at carriage returns, for every family of layouts. The text is cleaned for
// the printer and its line feeds dropped; the first piece goes on the row's
// own line and each piece after the first is a body line of its own, an
// empty last piece too (a text ending in a carriage return takes its line).
// What a body line costs (count, page check, carry lines) is the caller's.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TRDprint;

// The pieces of `texto`, cleaned, cut at carriage returns.
std::vector<std::string> PedacosTextoCorpo(const std::string& texto);

// Places the pieces from `coluna`: the first on `linha`, each further one on
// the line `proxima_linha` returns. Empty pieces take their line and print
// nothing. Returns the line of the last piece.
int ImprimeTextoCorpo(TRDprint& impressora, const std::string& texto, int coluna, int linha,
                      const std::function<int()>& proxima_linha);

// A text without a carriage return goes cleaned, as one piece, on `linha`
// (an empty one too); one with them as ImprimeTextoCorpo places it. Returns
// the line of the last piece.
int ImprimeTextoLimpoOuCorpo(TRDprint& impressora, const std::string& texto, int coluna, int linha,
                             const std::function<int()>& proxima_linha);
// The lines ImprimeTextoLimpoOuCorpo takes below the first for `texto`.
int LinhasExtrasTextoLimpoOuCorpo(const std::string& texto);
