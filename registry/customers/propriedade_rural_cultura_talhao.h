// The crop and plot detail forms of a rural property: one crop of one season
// (`TF_PropriedadeRuralCulturaDetalhe`) and one plot with its previous and
// current crop and variety (`TF_PropriedadeRuralTalhaoDetalhe`), over the
// property form's lists. Each coded field has its look-up (the button, F3 in
// the edit) and its description, filled when the edit is left.
#pragma once

#include <string>

#include "core/forms/detail_grid5.h"
#include "platform/db/data_source.h"
#include "platform/forms/db_choice_controls.h"
#include "platform/forms/db_controls.h"
#include "platform/forms/std_controls.h"
#include "registry/customers/cliente_abas.h"

// Why a crop and variety typed by their codes cannot be kept: an unknown
// crop or variety, or a variety of another crop; "" when they can (either
// may be empty). Code values are read as numbers.
std::string RecusaCulturaVariedade(const Variant& cultura, const Variant& variedade);

// The look-up statement of the varieties: those of the crop `cultura` when
// one is typed and known, else all of them.
std::string SqlVariedades(const Variant& cultura);

class TF_PropriedadeRuralCulturaDetalhe : public TF_DetailGrid5 {
 public:
  TF_PropriedadeRuralCulturaDetalhe(TComponent* owner, TDataSource* Ds_CulturaSafra);

  TDBRadioGroup* RgPlantio;
  TDBEdit* DBEdit2;  // Área Plantio
  TCampoCodigo UnidadePlantio;        // DBEdit3, b_UnidadePlantio, DBText1
  TDBEdit* DBEdit4;  // Produtividade Estimada
  TCampoCodigo UnidadeProdutividade;  // DBEdit5, b_UnidadeProdutividade, DBText2
  TCampoCodigo Cultura;               // DBEdit6, b_Cultura, DBText3
  TCampoCodigo Variedade;             // DBEdit7, b_variedade, DBText4

 private:
  TDataSource* fonte_;
};

class TF_PropriedadeRuralTalhaoDetalhe : public TF_DetailGrid5 {
 public:
  TF_PropriedadeRuralTalhaoDetalhe(TComponent* owner, TDataSource* DS_Talhao);

  TDBEdit* DBEdit1;  // Nome
  TDBEdit* DBEdit2;  // Área
  TCampoCodigo UnidadeArea;        // DBEdit3, b_UnidadeArea, DBText1
  TDBEdit* DBEdit4;  // Coordenada Geo Referenciada
  TCampoCodigo CulturaAnterior;    // DBEdit10, b_CulturaAnterior, DBText3
  TCampoCodigo CulturaAtual;       // DBEdit12, b_CulturaAtual, DBText2
  TCampoCodigo VariedadeAnterior;  // DBEdit6, b_VariedadeAnterior, DBText4
  TCampoCodigo VariedadeAtual;     // DBEdit8, b_VariedadeAtual, DBText5

 private:
  TDataSource* fonte_;
};
