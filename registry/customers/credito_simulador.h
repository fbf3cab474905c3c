// `TF_Simulador_Credito`: a requested credit value as a quantity of a crop
// given as guarantee, its area and its weight; OK hands a changed value back.
#pragma once

#include "core/forms/filter.h"
#include "platform/forms/value_edits.h"

// Hectares (whole, half away from zero; none when the crop's average yield
// is 0) and kilograms (three places) of `quantidade` units of a crop.
struct TConversaoCultura {
  double hectares = 0;
  double quilos = 0;
};
TConversaoCultura ConverteQuantidade(double quantidade, double media_produtividade_ha, double fator_conversao_kg);

class TF_Simulador_Credito : public TFilter {
 public:
  explicit TF_Simulador_Credito(TComponent* owner);

  double valor = 0;
  TcxCurrencyEdit* edValor;
  TNumEdit* edCultura;
  TSpeedButton* SpeedButton1;
  TLabel* lbCultura;
  TcxDateEdit* edDataBase;
  TNumEdit* edQuantidade;
  TLabel* lbUnidade;
  TNumEdit* edQuantidadeHA;
  TNumEdit* edQuantidadeKG;

  void FormShow(TComponent* Sender);
  void B_OKClick(TComponent* Sender) override;
  void SpeedButton1Click(TComponent* Sender);
  void edCulturaExit();
  void CalculaQuantidade();
  void CalculaConversao();
};
