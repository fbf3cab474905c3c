// The maps from columns of the system's bank-slip data to the properties of
// the outside bank-slip registration service's JSON (titles, print kind,
// beneficiary, account and agreement), built when the library loads and
// freed when it unloads. They name properties only: no value, and no
// credential, is kept here.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/variant.h"

// The kind of a property's JSON value.
enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON {
 public:
  TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon)
      : FNomeColunaDataSet(std::move(ANomeColunaDataSet)),
        FNomeColunaAPI(std::move(ANomeColunaAPI)),
        FTipoDoCampoJSON(ATipoDoCampoJSon) {}

  const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
  void SetNomeColunaDataSet(const std::string& valor) { FNomeColunaDataSet = valor; }
  const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
  void SetNomeColunaAPI(const std::string& valor) { FNomeColunaAPI = valor; }
  TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
  void SetTipoDoCampoJSON(TJSONTipoCampo valor) { FTipoDoCampoJSON = valor; }

 private:
  std::string FNomeColunaDataSet;
  std::string FNomeColunaAPI;
  TJSONTipoCampo FTipoDoCampoJSON;
};

// A map: texts in the order they were added, each owning its entry; a text
// may occur more than once and a lookup finds the first.
class TMapeamentoJSON {
 public:
  int Count() const { return static_cast<int>(itens_.size()); }
  void AddObject(const std::string& chave, std::unique_ptr<TDeDadosParaJSON> entrada);
  const std::string& Strings(int indice) const { return itens_.at(indice).first; }
  TDeDadosParaJSON* Objects(int indice) const { return itens_.at(indice).second.get(); }
  int IndexOf(const std::string& chave) const;  // -1 when absent

 private:
  std::vector<std::pair<std::string, std::unique_ptr<TDeDadosParaJSON>>> itens_;
};

// The five maps; none before the library loads and after it unloads.
extern TMapeamentoJSON* MapeamentoTitulo;
extern TMapeamentoJSON* MapeamentoTipoImpressao;
extern TMapeamentoJSON* MapeamentoCedente;
extern TMapeamentoJSON* MapeamentoConta;
extern TMapeamentoJSON* MapeamentoConvenio;

// Builds the maps (the library's load runs it) and frees them (its unload).
void CriaMapeamentosJSON();
void LiberaMapeamentosJSON();

// The record of a bank-slip homologation; nothing fills or reads it.
struct THomologacaoBoleto {
  double Id_homologacao_boleto = 0;
  Variant Homologado;
  std::u16string Chave_boleto;
  std::string Data_chave_boleto;
  std::string Usuario_chave_boleto;
  std::string Versao_chave_boleto;
  std::string Descricao_conta;
  double Sequencial_titulo_receber = 0;
  double Id_especie_cobranca = 0;
  double sequencial_conta_corrente = 0;
};
extern THomologacaoBoleto* HomologacaoBoleto;
