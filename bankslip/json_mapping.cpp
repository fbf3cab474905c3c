// The five column-to-JSON maps, in the order the service's requests list
// their properties. Title entries with a data column are keyed by it; those
// without one have an empty key. The other maps are keyed by the property.
#include "bankslip/json_mapping.h"

// These pointers own their objects. CriaMapeamentosJSON fills them and LiberaMapeamentosJSON
// deletes the objects and sets them back to null, so code that runs before the one or after the
// other finds null.
TMapeamentoJSON* MapeamentoTitulo = nullptr;
TMapeamentoJSON* MapeamentoTipoImpressao = nullptr;
TMapeamentoJSON* MapeamentoCedente = nullptr;
TMapeamentoJSON* MapeamentoConta = nullptr;
TMapeamentoJSON* MapeamentoConvenio = nullptr;
THomologacaoBoleto* HomologacaoBoleto = nullptr;

// Takes ownership of the entry and appends it without looking for the key, so duplicates are kept
// and the order of the calls is the order of the map.
void TMapeamentoJSON::AddObject(const std::string& chave, std::unique_ptr<TDeDadosParaJSON> entrada) {
  itens_.emplace_back(chave, std::move(entrada));
}

// A linear search with exact, case-sensitive comparison that returns the first match, or -1 when
// there is none. The title entries without a data column share one key, so a search by it finds
// only the first of them.
int TMapeamentoJSON::IndexOf(const std::string& chave) const {
  for (size_t i = 0; i < itens_.size(); ++i)
    if (itens_[i].first == chave) return static_cast<int>(i);
  return -1;
}

namespace {

// A row of constant data; CriaMapeamentosJSON turns each one into an entry that the map owns.
struct TEntradaTitulo {
  const char* coluna;  // "" when the entry has no data column
  const char* propriedade;
  TJSONTipoCampo tipo;
};

// Row order becomes map order, so a new property goes where the request expects it. Some rows
// repeat the property name as their column, and a lookup must then use that name. VALOR is the
// only row typed tpMoney; the discount and fine amounts are typed as strings.
constexpr TEntradaTitulo kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};

// The row shared by the beneficiary, account and agreement tables, which name no data column.
struct TEntradaPropriedade {
  const char* propriedade;
  TJSONTipoCampo tipo;
};

constexpr TEntradaPropriedade kCedente[] = {
    {"CedenteRazaoSocial", tpString},        {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},            {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},     {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},     {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString}, {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

constexpr TEntradaPropriedade kConta[] = {
    {"ContaCodigoBanco", tpString},          {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},            {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},             {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString},   {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},      {"ContaImpressaoAtualizada", tpBoolean},
};

// The type differs from row to row here: flags are tpBoolean, and a few numbers are tpInteger
// while others, such as ConvenioNumero, are strings.
constexpr TEntradaPropriedade kConvenio[] = {
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

// Taking the array by reference lets the compiler deduce N, so tables of different lengths share
// this code and no count has to be kept in step with them.
template <size_t N>
TMapeamentoJSON* MapaDePropriedades(const TEntradaPropriedade (&entradas)[N]) {
  // The caller receives ownership; CriaMapeamentosJSON stores the result in a global that
  // LiberaMapeamentosJSON later deletes.
  auto* mapa = new TMapeamentoJSON;
  for (const TEntradaPropriedade& e : entradas)
    mapa->AddObject(e.propriedade, std::make_unique<TDeDadosParaJSON>("", "", e.tipo));
  return mapa;
}

// Takes the pointer by reference so that the global itself becomes null. Deleting null does
// nothing, so a second release is harmless.
void Libera(TMapeamentoJSON*& mapa) {
  delete mapa;
  mapa = nullptr;
}

// Built at the library's load and freed at its unload, as the maps' unit is.
struct TCargaMapeamentos {
  TCargaMapeamentos() { CriaMapeamentosJSON(); }
  ~TCargaMapeamentos() { LiberaMapeamentosJSON(); }
  // A copy's destructor would free the global maps while the first object still counts on them.
  TCargaMapeamentos(const TCargaMapeamentos&) = delete;
  TCargaMapeamentos& operator=(const TCargaMapeamentos&) = delete;
};
// Defining this object is what builds the maps. The pointers and tables above it are
// constant-initialized, so they are ready when its constructor runs. Static initializers in other
// source files have no fixed order relative to it and may still find the maps null.
const TCargaMapeamentos kCargaMapeamentos;

}  // namespace

// Releases first, so a second call rebuilds everything instead of leaking the earlier objects. Any
// pointer taken from a map before that call is then dangling, and callers must fetch it again from
// the globals.
void CriaMapeamentosJSON() {
  LiberaMapeamentosJSON();
  MapeamentoTitulo = new TMapeamentoJSON;
  for (const TEntradaTitulo& e : kTitulo)
    MapeamentoTitulo->AddObject(e.coluna, std::make_unique<TDeDadosParaJSON>(e.coluna, e.propriedade, e.tipo));
  // This map has a single entry, and its key is the data column, as in the title map, not the
  // property name.
  MapeamentoTipoImpressao = new TMapeamentoJSON;
  MapeamentoTipoImpressao->AddObject(
      "TIPO_IMPRESSAO_PLUGBOLETO",
      std::make_unique<TDeDadosParaJSON>("TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger));
  MapeamentoCedente = MapaDePropriedades(kCedente);
  MapeamentoConta = MapaDePropriedades(kConta);
  MapeamentoConvenio = MapaDePropriedades(kConvenio);
  // Starts over with a default-constructed object, so values set on the previous one are lost when
  // the maps are rebuilt.
  HomologacaoBoleto = new THomologacaoBoleto;
}

// Runs both at unload and at the start of CriaMapeamentosJSON, the first time with every pointer
// still null, so each step must accept null.
void LiberaMapeamentosJSON() {
  Libera(MapeamentoTitulo);
  Libera(MapeamentoTipoImpressao);
  Libera(MapeamentoCedente);
  Libera(MapeamentoConta);
  Libera(MapeamentoConvenio);
  // Not a TMapeamentoJSON, so Libera cannot take it; the delete and the reset are written out and
  // must stay together, or the next release would delete it twice.
  delete HomologacaoBoleto;
  HomologacaoBoleto = nullptr;
}
