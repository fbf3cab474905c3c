// The card service's binding, its request keys and the reading of its replies.
#include "registry/agents_carriers/ws_transacional.h"

#include "core/library/installation_settings.h"
#include "platform/net/http_client.h"
#include "platform/net/xml.h"
#include "platform/rtl/sysutils.h"

// Turns a list of numbered request keys into one SOAP call and the answer into ordered code and
// value pairs. `getPamCard` drives the path: `Campos` translates the caller's keys through the
// tables below, `GetWSTransacional` builds a binding from the installation settings, and `Execute`
// posts the request and flattens the reply. The first reply item is then parsed as the result
// code, and callers read the rest by position through `Valor`. The tables are indexed by the enums
// of the header, so both sides must change together. Network, SOAP and XML errors leave
// `getPamCard` as `EPamCard` with a message for the user.
const TSoapEstrutura kFieldTO{"fieldTO", "", {"key", "value"}};
// Keeps the address of `kFieldTO` as its item type, so that object must live as long as this one;
// both are namespace-scope constants. Their `extern` declarations in the header give them external
// linkage, which a plain `const` at this scope would not have.
const TSoapArray kResponseTO{"responseTO", "", &kFieldTO};

namespace {

// The service's namespace unless the installation names another.
const char* const kNamespacePadrao = "http://webservice.pamcard.com.br/";
// In milliseconds, so 30 seconds; used when the setting is absent, not a number, zero or negative.
const long kTempoLimitePadraoMs = 30000;

// Ties the operation to `kResponseTO`, whose items have the members `key` and `value`; `Execute`
// reads exactly those two names from each record.
const TSoapOperacao kExecute{"execute", {{"arg0", TSoapTipoSimples::Texto}}, &kResponseTO};

// Indexed by `TContext`, so the order must be that of the enum: `cFinCard` (0) gives "FindCard"
// and `cCancelTrip` (6) gives "CancelTrip". An entry too many does not compile, but one too few
// would leave a null pointer at the end, which `contextTitle` cannot turn into a string.
const char* const kContextos[kQuantidadeContextos] = {
    "FindCard",          "FindFavored",       "FindRNTRC",  "FindFleet",
    "InsertCardFreight", "InsertFreightContract", "CancelTrip", "CloseFreightContract",
};

// Indexed by `TFields`, with the ordinal beside each entry. Inserting or removing one in the
// middle shifts every later key and silently sends values under the wrong names, so new keys go at
// the end, together with a larger `kQuantidadeCampos`. Ordinals 3 and 20 hold the same text, so
// the text does not identify an ordinal. The last two entries are patterns whose "%s" only
// `Campos` fills in.
const char* const kCampos[kQuantidadeCampos] = {
    "viagem.contratante.documento.numero",  // 0
    "viagem.unidade.documento.tipo",  // 1
    "viagem.unidade.documento.numero",  // 2
    "viagem.cartao.numero",  // 3
    "viagem.favorecido.documento.numero",  // 4
    "viagem.favorecido.documento.tipo",  // 5
    "viagem.favorecido2.documento.numero",  // 6
    "viagem.favorecido2.documento.tipo",  // 7
    "viagem.obter.cartao",  // 8
    "viagem.obter.conta",  // 9
    "viagem.favorecido.documento.qtde",  // 10
    "viagem.favorecido.documento1.tipo",  // 11
    "viagem.favorecido.documento1.numero",  // 12
    "viagem.favorecido.documento2.tipo",  // 13
    "viagem.favorecido.documento2.numero",  // 14
    "viagem.veiculo.qtde",  // 15
    "viagem.veiculo1.placa",  // 16
    "viagem.veiculo2.placa",  // 17
    "viagem.veiculo3.placa",  // 18
    "viagem.veiculo4.placa",  // 19
    "viagem.cartao.numero",  // 20
    "viagem.cartao.numero.controle",  // 21
    "viagem.cartao.portador.documento.tipo",  // 22
    "viagem.cartao.portador.documento.numero",  // 23
    "viagem.cartao.portador.rg",  // 24
    "viagem.cartao.portador.uf.rg",  // 25
    "viagem.cartao.portador.rg.emissor.id",  // 26
    "viagem.cartao.portador.rg.emissao.data",  // 27
    "viagem.cartao.portador.rntrc",  // 28
    "viagem.cartao.portador.nome",  // 29
    "viagem.cartao.portador.data.nascimento",  // 30
    "viagem.cartao.portador.nacionalidade.id",  // 31
    "viagem.cartao.portador.naturalidade.ibge",  // 32
    "viagem.cartao.portador.sexo",  // 33
    "viagem.cartao.portador.endereco.logradouro",  // 34
    "viagem.cartao.portador.endereco.numero",  // 35
    "viagem.cartao.portador.endereco.complemento",  // 36
    "viagem.cartao.portador.endereco.bairro",  // 37
    "viagem.cartao.portador.endereco.cidade",  // 38
    "viagem.cartao.portador.endereco.uf",  // 39
    "viagem.cartao.portador.endereco.pais",  // 40
    "viagem.cartao.portador.endereco.cep",  // 41
    "viagem.cartao.portador.endereco.propriedade.tipo.id",  // 42
    "viagem.cartao.portador.endereco.reside.desde",  // 43
    "viagem.cartao.portador.telefone.ddd",  // 44
    "viagem.cartao.portador.telefone.numero",  // 45
    "viagem.cartao.portador.celular.operadora.id",  // 46
    "viagem.cartao.portador.celular.ddd",  // 47
    "viagem.cartao.portador.celular.numero",  // 48
    "viagem.cartao.portador.email",  // 49
    "viagem.cartao.empresa.nome",  // 50
    "viagem.cartao.empresa.cnpj",  // 51
    "viagem.cartao.empresa.rntrc",  // 52
    "viagem.favorecido.qtde",  // 53
    "viagem.favorecido1.tipo",  // 54
    "viagem.favorecido1.nome",  // 55
    "viagem.favorecido1.data.nascimento",  // 56
    "viagem.favorecido1.endereco.logradouro",  // 57
    "viagem.favorecido1.endereco.numero",  // 58
    "viagem.favorecido1.endereco.bairro",  // 59
    "viagem.favorecido1.endereco.complemento",  // 60
    "viagem.favorecido1.endereco.cep",  // 61
    "viagem.favorecido1.telefone.ddd",  // 62
    "viagem.favorecido1.telefone.numero",  // 63
    "viagem.favorecido1.meio.pagamento",  // 64
    "viagem.favorecido1.cartao.numero",  // 65
    "viagem.favorecido1.empresa.nome",  // 66
    "viagem.favorecido1.empresa.cnpj",  // 67
    "viagem.favorecido1.empresa.rntrc",  // 68
    "viagem.favorecido1.documento1.tipo",  // 69
    "viagem.favorecido1.documento.qtde",  // 70
    "viagem.favorecido1.documento1.numero",  // 71
    "viagem.contrato.numero",  // 72
    "viagem.id.cliente",  // 73
    "viagem.data.partida",  // 74
    "viagem.data.termino",  // 75
    "viagem.veiculo1.rntrc",  // 76
    "viagem.veiculo2.rntrc",  // 77
    "viagem.veiculo3.rntrc",  // 78
    "viagem.veiculo4.rntrc",  // 79
    "viagem.distancia.km",  // 80
    "viagem.carga.tipo",  // 81
    "viagem.carga.natureza",  // 82
    "viagem.carga.peso",  // 83
    "viagem.carga.perfil.id",  // 84
    "viagem.documento.qtde",  // 85
    "viagem.documento1.tipo",  // 86
    "viagem.documento1.numero",  // 87
    "viagem.documento1.serie",  // 88
    "viagem.documento1.quantidade",  // 89
    "viagem.documento1.especie",  // 90
    "viagem.documento1.cubagem",  // 91
    "viagem.documento1.natureza",  // 92
    "viagem.documento1.peso",  // 93
    "viagem.documento1.mercadoria.valor",  // 94
    "viagem.documento1.pessoafiscal.qtde",  // 95
    "viagem.documento1.pessoafiscal1.tipo",  // 96
    "viagem.documento1.pessoafiscal1.documento.tipo",  // 97
    "viagem.documento1.pessoafiscal1.documento.numero",  // 98
    "viagem.documento1.pessoafiscal1.nome",  // 99
    "viagem.documento1.pessoafiscal1.endereco.logradouro",  // 100
    "viagem.documento1.pessoafiscal1.endereco.numero",  // 101
    "viagem.documento1.pessoafiscal1.endereco.complemento",  // 102
    "viagem.documento1.pessoafiscal1.endereco.bairro",  // 103
    "viagem.documento1.pessoafiscal1.endereco.cidade.ibge",  // 104
    "viagem.documento1.pessoafiscal1.endereco.cep",  // 105
    "viagem.documento2.tipo",  // 106
    "viagem.documento2.numero",  // 107
    "viagem.documento2.serie",  // 108
    "viagem.documento2.quantidade",  // 109
    "viagem.documento2.especie",  // 110
    "viagem.documento2.cubagem",  // 111
    "viagem.documento2.natureza",  // 112
    "viagem.documento2.peso",  // 113
    "viagem.documento2.mercadoria.valor",  // 114
    "viagem.documento2.pessoafiscal.qtde",  // 115
    "viagem.documento2.pessoafiscal1.tipo",  // 116
    "viagem.documento2.pessoafiscal1.documento.tipo",  // 117
    "viagem.documento2.pessoafiscal1.documento.numero",  // 118
    "viagem.documento2.pessoafiscal1.nome",  // 119
    "viagem.documento2.pessoafiscal1.endereco.logradouro",  // 120
    "viagem.documento2.pessoafiscal1.endereco.numero",  // 121
    "viagem.documento2.pessoafiscal1.endereco.complemento",  // 122
    "viagem.documento2.pessoafiscal1.endereco.bairro",  // 123
    "viagem.documento2.pessoafiscal1.endereco.cidade.ibge",  // 124
    "viagem.documento2.pessoafiscal1.endereco.cep",  // 125
    "viagem.documento2.pessoafiscal2.tipo",  // 126
    "viagem.documento2.pessoafiscal2.documento.tipo",  // 127
    "viagem.documento2.pessoafiscal2.documento.numero",  // 128
    "viagem.documento2.pessoafiscal2.nome",  // 129
    "viagem.documento2.pessoafiscal2.endereco.logradouro",  // 130
    "viagem.documento2.pessoafiscal2.endereco.numero",  // 131
    "viagem.documento2.pessoafiscal2.endereco.complemento",  // 132
    "viagem.documento2.pessoafiscal2.endereco.bairro",  // 133
    "viagem.documento2.pessoafiscal2.endereco.cidade.ibge",  // 134
    "viagem.documento2.pessoafiscal2.endereco.cep",  // 135
    "viagem.documento3.tipo",  // 136
    "viagem.documento3.numero",  // 137
    "viagem.documento3.serie",  // 138
    "viagem.documento3.quantidade",  // 139
    "viagem.documento3.especie",  // 140
    "viagem.documento3.cubagem",  // 141
    "viagem.documento3.natureza",  // 142
    "viagem.documento3.peso",  // 143
    "viagem.documento3.mercadoria.valor",  // 144
    "viagem.documento3.pessoafiscal.qtde",  // 145
    "viagem.documento3.pessoafiscal1.tipo",  // 146
    "viagem.documento3.pessoafiscal1.documento.tipo",  // 147
    "viagem.documento3.pessoafiscal1.documento.numero",  // 148
    "viagem.documento3.pessoafiscal1.nome",  // 149
    "viagem.documento3.pessoafiscal1.endereco.logradouro",  // 150
    "viagem.documento3.pessoafiscal1.endereco.numero",  // 151
    "viagem.documento3.pessoafiscal1.endereco.complemento",  // 152
    "viagem.documento3.pessoafiscal1.endereco.bairro",  // 153
    "viagem.documento3.pessoafiscal1.endereco.cidade.ibge",  // 154
    "viagem.documento3.pessoafiscal1.endereco.cep",  // 155
    "viagem.documento3.pessoafiscal2.tipo",  // 156
    "viagem.documento3.pessoafiscal2.documento.tipo",  // 157
    "viagem.documento3.pessoafiscal2.documento.numero",  // 158
    "viagem.documento3.pessoafiscal2.nome",  // 159
    "viagem.documento3.pessoafiscal2.endereco.logradouro",  // 160
    "viagem.documento3.pessoafiscal2.endereco.numero",  // 161
    "viagem.documento3.pessoafiscal2.endereco.complemento",  // 162
    "viagem.documento3.pessoafiscal2.endereco.bairro",  // 163
    "viagem.documento3.pessoafiscal2.endereco.cidade.ibge",  // 164
    "viagem.documento3.pessoafiscal2.endereco.cep",  // 165
    "viagem.documento4.tipo",  // 166
    "viagem.documento4.numero",  // 167
    "viagem.documento4.serie",  // 168
    "viagem.documento4.quantidade",  // 169
    "viagem.documento4.especie",  // 170
    "viagem.documento4.cubagem",  // 171
    "viagem.documento4.natureza",  // 172
    "viagem.documento4.peso",  // 173
    "viagem.documento4.mercadoria.valor",  // 174
    "viagem.documento4.pessoafiscal.qtde",  // 175
    "viagem.documento4.pessoafiscal1.tipo",  // 176
    "viagem.documento4.pessoafiscal1.documento.tipo",  // 177
    "viagem.documento4.pessoafiscal1.documento.numero",  // 178
    "viagem.documento4.pessoafiscal1.nome",  // 179
    "viagem.documento4.pessoafiscal1.endereco.logradouro",  // 180
    "viagem.documento4.pessoafiscal1.endereco.numero",  // 181
    "viagem.documento4.pessoafiscal1.endereco.complemento",  // 182
    "viagem.documento4.pessoafiscal1.endereco.bairro",  // 183
    "viagem.documento4.pessoafiscal1.endereco.cidade.ibge",  // 184
    "viagem.documento4.pessoafiscal1.endereco.cep",  // 185
    "viagem.documento4.pessoafiscal2.tipo",  // 186
    "viagem.documento4.pessoafiscal2.documento.tipo",  // 187
    "viagem.documento4.pessoafiscal2.documento.numero",  // 188
    "viagem.documento4.pessoafiscal2.nome",  // 189
    "viagem.documento4.pessoafiscal2.endereco.logradouro",  // 190
    "viagem.documento4.pessoafiscal2.endereco.numero",  // 191
    "viagem.documento4.pessoafiscal2.endereco.complemento",  // 192
    "viagem.documento4.pessoafiscal2.endereco.bairro",  // 193
    "viagem.documento4.pessoafiscal2.endereco.cidade.ibge",  // 194
    "viagem.documento4.pessoafiscal2.endereco.cep",  // 195
    "viagem.rota.id",  // 196
    "viagem.rota.nome",  // 197
    "viagem.origem.cidade.ibge",  // 198
    "viagem.origem.cidade.latitude",  // 199
    "viagem.origem.cidade.longitude",  // 200
    "viagem.origem.cidade.cep",  // 201
    "viagem.destino.cidade.ibge",  // 202
    "viagem.destino.cidade.latitude",  // 203
    "viagem.destino.cidade.longitude",  // 204
    "viagem.destino.cidade.cep",  // 205
    "viagem.ponto.qtde",  // 206
    "viagem.ponto1.pais.nome",  // 207
    "viagem.obter.uf",  // 208
    "viagem.veiculo.categoria",  // 209
    "viagem.pedagio.cartao.numero",  // 210
    "viagem.pedagio.idavolta",  // 211
    "viagem.pedagio.obter.praca",  // 212
    "viagem.pedagio.roteirizar",  // 213
    "viagem.pedagio.solucao.id",  // 214
    "viagem.posto.qtde",  // 215
    "viagem.posto1.documento.numero",  // 216
    "viagem.frete.valor.bruto",  // 217
    "viagem.frete.item.qtde",  // 218
    "viagem.frete.item1.tipo",  // 219
    "viagem.frete.item1.tarifa.quantidade",  // 220
    "viagem.frete.item1.valor",  // 221
    "viagem.parcela.qtde",  // 222
    "viagem.parcela1.data",  // 223
    "viagem.parcela1.efetivacao.tipo",  // 224
    "viagem.parcela1.favorecido.id",  // 225
    "viagem.parcela1.numero.cliente",  // 226
    "viagem.parcela1.status.id",  // 227
    "viagem.parcela1.tipo",  // 228
    "viagem.parcela1.valor",  // 229
    "viagem.carga.valorunitario",  // 230
    "viagem.diferencafrete.credito",  // 231
    "viagem.diferencafrete.debito",  // 232
    "viagem.diferencafrete.tarifamotorista",  // 233
    "viagem.comprovacao.observacao",  // 234
    "viagem.frete.item2.tipo",  // 235
    "viagem.frete.item2.tarifa.quantidade",  // 236
    "viagem.frete.item2.valor",  // 237
    "viagem.documento1.pessoafiscal2.tipo",  // 238
    "viagem.documento1.pessoafiscal2.documento.tipo",  // 239
    "viagem.documento1.pessoafiscal2.documento.numero",  // 240
    "viagem.documento1.pessoafiscal2.nome",  // 241
    "viagem.documento1.pessoafiscal2.endereco.logradouro",  // 242
    "viagem.documento1.pessoafiscal2.endereco.numero",  // 243
    "viagem.documento1.pessoafiscal2.endereco.complemento",  // 244
    "viagem.documento1.pessoafiscal2.endereco.bairro",  // 245
    "viagem.documento1.pessoafiscal2.endereco.cidade.ibge",  // 246
    "viagem.documento1.pessoafiscal2.endereco.cep",  // 247
    "viagem.parcela1.subtipo",  // 248
    "viagem.parcela2.data",  // 249
    "viagem.parcela2.efetivacao.tipo",  // 250
    "viagem.parcela2.favorecido.id",  // 251
    "viagem.parcela2.numero.cliente",  // 252
    "viagem.parcela2.status.id",  // 253
    "viagem.parcela2.tipo",  // 254
    "viagem.parcela2.valor",  // 255
    "viagem.parcela2.subtipo",  // 256
    "viagem.pedagio.tag.emissor.id",  // 257
    "viagem.veiculo.altodesempenho.indicador",  // 258
    "viagem.carga.destinacaocomercial.indicador",  // 259
    "viagem.retorno.frete.indicador",  // 260
    "viagem.retorno.cep",  // 261
    "viagem.retorno.distancia.km",  // 262
    "viagem.ciot.emissor.cliente.documento.tipo",  // 263
    "viagem.ciot.emissor.cliente.documento.numero",  // 264
    "viagem.ciot.emissor.cliente.nome",  // 265
    "viagem.ciot.emissor.cliente.rntrc",  // 266
    "viagem.contratacao.tipo",  // 267
    "viagem.pedagio.roteirizar.tipo",  // 268
    "viagem.id",  // 269
    "viagem.antt.ciot.numero",  // 270
    "viagem.antt.cancelamento.motivo",  // 271
    "viagem.frete.item%s.tipo",  // 272
    "viagem.frete.item%s.valor",  // 273
};

// Reads a setting that has no default: one that is missing or only blanks stops the call with the
// setting's name in the message, before any request is made.
std::string Configurada(const std::string& chave) {
  const std::string valor = Trim(ConfiguracaoInstalacao(chave));
  if (valor.empty()) throw EPamCard("Serviço PamCard não configurado (" + chave + ")");
  return valor;
}

}  // namespace

// Does not translate errors: what the SOAP call throws passes through, and `getPamCard` turns it
// into `EPamCard`. The reply keeps the order in which the records came, on which
// `TReturnPamCard::Valor` depends.
std::vector<WSTransacional::fieldTO> WSTransacional::Execute(const std::string& context,
                                                             const std::vector<fieldTO>& fields) {
  // An element is its name, its text and its children. `arg0` has no text of its own; it starts
  // with the `context` child, and the fields are appended after it.
  TSoapElemento arg0{"arg0", {}, {{"context", context, {}}}};
  // Each pair becomes its own `fields` element directly under `arg0`, with no list element around
  // them. Two pairs thus give `context`, `fields`, `fields`, and repeated keys are sent as they
  // are, not merged.
  for (const fieldTO& f : fields)
    arg0.filhos.push_back({"fields", {}, {{"key", f.key, {}}, {"value", f.value, {}}}});
  const TSoapInterface interface{"WSTransacional", namespace_uri_, "", ""};
  std::vector<fieldTO> resposta;
  // The operation is sent with the namespace given at construction, so an installation can change
  // it without touching `kExecute`.
  for (const TSoapRegistro& r : ChamaSoapLiteral(interface, kExecute, {arg0}, transporte_))
    resposta.push_back({r.at("key"), r.at("value")});
  return resposta;
}

// Builds the binding without contacting the service. The WSDL is not downloaded: its address
// serves only to derive the service's own. A wrong host therefore shows up in `Execute`, while a
// missing address or one that is not https fails here.
WSTransacional GetWSTransacional(bool UseWSDL, const std::string& Addr) {
  // A given `Addr` wins over both settings, and then neither address setting has to exist.
  // `UseWSDL` still applies to it, so a "?wsdl" ending is removed from a given address too.
  std::string url = Addr.empty() ? Configurada(UseWSDL ? "pamcard_wsdl_endereco" : "pamcard_servico_endereco")
                                 : Addr;
  if (UseWSDL) {
    // The search runs on a lower-case copy, but the cut is made in the original, so the path keeps
    // its letter case: "/Servico?WSDL" becomes "/Servico". Everything from the last "?wsdl"
    // onwards goes; an address without it stays whole.
    const size_t q = LowerCase(url).rfind("?wsdl");
    if (q != std::string::npos) url = url.substr(0, q);
  }
  if (LowerCase(url.substr(0, 8)) != "https://")
    throw EPamCard("O serviço PamCard deve ser acessado por https (" + url + ")");
  // Unlike the address, the namespace may be left out of the settings: blank means
  // `kNamespacePadrao`.
  std::string ns = Trim(ConfiguracaoInstalacao("pamcard_namespace"));
  if (ns.empty()) ns = kNamespacePadrao;
  long tempo = kTempoLimitePadraoMs;
  int64_t configurado = 0;
  // Both conditions are needed: the first refuses text that is not a number, the second zero and
  // negative limits. "5000" gives 5000 ms, while "0", "-1" or "abc" leave the 30000 ms default
  // without an error.
  if (TryStrToInt(Trim(ConfiguracaoInstalacao("pamcard_tempo_limite_ms")), configurado) && configurado > 0)
    tempo = static_cast<long>(configurado);
  TSoapTransporte transporte;
  transporte.url = url;
  transporte.tempo_limite_ms = tempo;
  transporte.ca_file = ConfiguracaoInstalacao("certificados_ca");
  return WSTransacional(std::move(transporte), ns);
}

// The separator comes before each item, so a non-empty text starts with a CR: the pairs (a, 1) and
// (b, 2) give CR "a - 1" CR "b - 2". An empty reply gives an empty text.
std::string TReturnPamCard::toString() const {
  std::string texto;
  for (const TRecResposta& r : FArrayReturn) texto += "\r" + r.codigo + " - " + r.valor;
  return texto;
}

// Gives the name of a reply key, not a status read from this reply. Only `cFinCard` has one; every
// other context gives an empty text, which callers must be ready for.
std::string TReturnPamCard::Status(TContext context) const {
  return context == cFinCard ? "viagem.cartao.status.descricao" : "";
}

// The result refers to the string stored in `FArrayReturn`, so it is valid only while this object
// lives and its list is unchanged; copy it when calling on a temporary.
const std::string& TReturnPamCard::Valor(size_t indice) const {
  // Positions count from 0 while the message counts items: with 3 items, `Valor(2)` is the last
  // one, and `Valor(3)` reports 3 items where at least 4 were expected.
  if (indice >= FArrayReturn.size())
    throw EPamCard("Resposta incompleta do serviço PamCard: " + std::to_string(FArrayReturn.size()) +
                   " itens, esperados ao menos " + std::to_string(indice + 1));
  return FArrayReturn[indice].valor;
}

// Swaps the two separators, turning "1.234,56" into "1,234.56" and back again; applying it twice
// restores the text.
std::string TReturnPamCard::TrocaVirgPPto(const std::string& Valor) {
  std::string r = Valor;
  // One pass with `else if` decides each character once. Replacing all commas first and all points
  // afterwards would turn the new points back into commas.
  for (char& c : r) {
    if (c == ',') c = '.';
    else if (c == '.') c = ',';
  }
  return r;
}

// There is no range check: the argument must be one of the enum's members, since it is used
// directly as the array index.
std::string TTComunicacaoPamCard::contextTitle(TContext context) { return kContextos[context]; }

// Accepts ordinals 0 to 273, including those without a named member, cast to `TFields`. For 272
// and 273 it returns the raw pattern, still with its "%s"; only keys that went through `Campos`
// are ready to send.
std::string TTComunicacaoPamCard::fieldsTitle(TFields field) { return kCampos[field]; }

// Order matters for freight items. A type opens a new item and a value joins the latest one, so
// type, value, type, value gives item1.tipo, item1.valor, item2.tipo, item2.valor. A caller must
// put each type before its value. No item count is added: `viagem.frete.item.qtde` is an ordinary
// key (218) that the caller supplies.
std::vector<WSTransacional::fieldTO> TTComunicacaoPamCard::Campos(const ARFields& keys) {
  std::vector<WSTransacional::fieldTO> campos;
  int item = 0;
  for (const RFields& k : keys) {
    // Must stay ahead of the counter, so that an empty type takes no number and leaves no gap. It
    // also means that a value following an empty type gets the previous item's number, so a pair
    // should be filled in or left out as a whole.
    if (k.value.empty()) continue;
    if (k.field == fFreteItemTipo) ++item;
    std::string chave = fieldsTitle(k.field);
    // Ordinals 219, 221, 235 and 237 already spell out the type and value keys of items 1 and 2.
    // Mixing those with the numbered pairs in one request would send the same key twice.
    if (k.field == fFreteItemTipo || k.field == fFreteItemValor)
      chave = ReplaceStr(chave, "%s", std::to_string(item));
    campos.push_back({chave, k.value});
  }
  return campos;
}

// Each call builds its own binding and reply, and the object keeps nothing between calls. An
// `EPamCard` from the settings checks matches none of the handlers below and reaches the caller
// with its own message.
TReturnPamCard TTComunicacaoPamCard::getPamCard(TContext context, const ARFields& keys) const {
  std::vector<WSTransacional::fieldTO> resposta;
  try {
    // No address is given and `UseWSDL` is false, so the service address setting is the one used
    // here; the WSDL setting is not read on this path.
    resposta = GetWSTransacional(false, "").Execute(contextTitle(context), Campos(keys));
  } catch (const ENetError& e) {
    throw EPamCard("Não foi possível comunicar com o serviço PamCard: " + e.Message);
  } catch (const ESoapFault& e) {
    // The only one of the three messages that names the operation, for example "FindCard", because
    // here the service answered and refused that request.
    throw EPamCard("O serviço PamCard recusou a operação " + contextTitle(context) + ". " + e.Message);
  } catch (const EXMLError& e) {
    throw EPamCard("Resposta inválida do serviço PamCard: " + e.Message);
  }
  TReturnPamCard r;
  // Copied in order and without merging repeated codes, because `Valor` finds items by position,
  // not by code.
  for (const auto& f : resposta) r.FArrayReturn.push_back({f.key, f.value});
  // A reply without items is not an error at this point: the result code keeps its initial 0.
  // `Valor(0)` does throw in that case, so reading the code through it tells an empty reply from a
  // real 0.
  if (!r.FArrayReturn.empty()) {
    int64_t codigo = 0;
    // Item 0 is taken as the result code whatever its key says. Surrounding blanks are accepted,
    // so " 12 " gives 12, but an empty or non-numeric text rejects the whole reply.
    if (!TryStrToInt(Trim(r.FArrayReturn[0].valor), codigo))
      throw EPamCard("Resposta inválida do serviço PamCard: o código de resultado \"" +
                     r.FArrayReturn[0].valor + "\" não é um número");
    r.FCodigoResultado = static_cast<int>(codigo);
  }
  return r;
}
