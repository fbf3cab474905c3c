// Body text cut at carriage returns (see body_text.h).
#include "layouts/common/body_text.h"

#include <algorithm>

#include "core/printtext/print_text.h"
#include "platform/print/rdprint.h"

// Dropping the line feeds makes a CR LF pair one cut: "A\r\nB\r" gives "A", "B" and an empty
// piece. An empty text gives one empty piece, so the result is never empty.
std::vector<std::string> PedacosTextoCorpo(const std::string& texto) {
  std::string resto = LimpaTextoImpressao(texto);
  resto.erase(std::remove(resto.begin(), resto.end(), '\n'), resto.end());
  std::vector<std::string> pedacos;
  for (size_t cr; (cr = resto.find('\r')) != std::string::npos;) {
    pedacos.push_back(resto.substr(0, cr));
    resto.erase(0, cr + 1);
  }
  pedacos.push_back(resto);
  return pedacos;
}

int ImprimeTextoCorpo(TRDprint& impressora, const std::string& texto, int coluna, int linha,
                      const std::function<int()>& proxima_linha) {
  bool primeira = true;
  for (const std::string& pedaco : PedacosTextoCorpo(texto)) {
    // Asked for only once a further piece exists, so whatever the caller does for a new line does
    // not run for the first piece.
    if (!primeira) linha = proxima_linha();
    primeira = false;
    if (!pedaco.empty()) impressora.Imp(linha, coluna, pedaco);
  }
  return linha;
}

int ImprimeTextoLimpoOuCorpo(TRDprint& impressora, const std::string& texto, int coluna, int linha,
                             const std::function<int()>& proxima_linha) {
  if (texto.find('\r') != std::string::npos)
    return ImprimeTextoCorpo(impressora, texto, coluna, linha, proxima_linha);
  impressora.Imp(linha, coluna, LimpaTextoImpressao(texto));
  return linha;
}

// Has to use the same test and the same cutting as ImprimeTextoLimpoOuCorpo, or the lines counted
// and those printed differ: "A\rB" takes one extra line.
int LinhasExtrasTextoLimpoOuCorpo(const std::string& texto) {
  if (texto.find('\r') == std::string::npos) return 0;
  return static_cast<int>(PedacosTextoCorpo(texto).size()) - 1;
}
