// The credit simulator: value, crop and base date give the crop's quantity,
// its hectares and its kilograms.
#include "registry/customers/credito_simulador.h"

#include <cmath>

#include "core/dbhelpers/db_helpers.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/keys.h"
#include "platform/rtl/sysutils.h"
#include "registry/customers/cliente_abas.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"

namespace {

// `a` / `b` to the nearest whole, halves away from zero (b > 0).
__int128 DivideArredondando(__int128 a, __int128 b) {
  // Adding half the divisor before a truncating division rounds to the nearest; doubling both
  // sides keeps that half whole when b is odd. For 5 / 2: (10 + 2) / 4 = 3; for 7 / 3: (14 + 3) /
  // 6 = 2. The sign is taken off first and put back after, so -5 / 2 gives -3.
  const __int128 q = (2 * (a < 0 ? -a : a) + b) / (2 * b);
  return a < 0 ? -q : q;
}

}  // namespace

// In ten-thousandths, the places the crop's figures are kept with, so a half
// is a half (1,0005 kg rounds up, as the database would).
TConversaoCultura ConverteQuantidade(double quantidade, double media_produtividade_ha, double fator_conversao_kg) {
  TConversaoCultura c;
  // Rounding to whole ten-thousandths drops the binary noise of the doubles before any division,
  // so 1.0005 becomes exactly 10005.
  const long long q = std::llround(quantidade * 10000.0);
  const long long media = std::llround(media_produtividade_ha * 10000.0);
  // With quantity 1.0005 and factor 1 the product below is 10005 * 10000 = 100,050,000; divided by
  // 100,000 that is 1000.5, rounded to 1001 thousandths, or 1.001 kg. The product is taken in 128
  // bits so that large quantities do not overflow.
  const long long fator = std::llround(fator_conversao_kg * 10000.0);
  // Both figures carry the same scale, so it cancels and the result is whole hectares: 100 units
  // at 40 per hectare are 2.5, kept as 3. A mean of zero would divide by zero, so the hectares
  // then keep their initial value.
  if (media > 0) c.hectares = static_cast<double>(DivideArredondando(q, media));
  // q * fator is in 1e-8 units: kilograms to the thousandth.
  c.quilos = static_cast<double>(DivideArredondando(static_cast<__int128>(q) * fator, 100000)) / 1000.0;
  return c;
}

TF_Simulador_Credito::TF_Simulador_Credito(TComponent* owner) : TFilter(owner) {
  SetName("F_Simulador_Credito");
  SetCaption("Simulador de Crédito");
  SetWidth(480);
  SetHeight(300);
  auto linha = [this](const std::string& nome, const std::string& rotulo) { return LinhaDialogo(this, nome, rotulo); };
  edValor = NovoControle<TcxCurrencyEdit>(this, linha("Valor", "Valor Solicitado"), "edValor");
  edValor->SetWidth(140);
  auto* cultura = linha("Cultura", "Tipo Garantia");
  edCultura = NovoControle<TNumEdit>(this, cultura, "edCultura");
  edCultura->SetWidth(70);
  SpeedButton1 = NovoControle<TSpeedButton>(this, cultura, "SpeedButton1", "...");
  SpeedButton1->OnClick = [this](TComponent* s) { SpeedButton1Click(s); };
  lbCultura = NovoControle<TLabel>(this, cultura, "lbCultura", "");
  lbCultura->SetWidth(200);
  edDataBase = NovoControle<TcxDateEdit>(this, linha("DataBase", "Data Base"), "edDataBase");
  edDataBase->SetWidth(110);
  auto* quantidade = linha("Quantidade", "Quantidade");
  edQuantidade = NovoControle<TNumEdit>(this, quantidade, "edQuantidade");
  edQuantidade->SetWidth(110);
  lbUnidade = NovoControle<TLabel>(this, quantidade, "lbUnidade", "");
  auto* hectares = linha("QuantidadeHA", "Quantidade");
  edQuantidadeHA = NovoControle<TNumEdit>(this, hectares, "edQuantidadeHA");
  edQuantidadeHA->SetWidth(110);
  edQuantidadeHA->SetReadOnly(true);
  NovoControle<TLabel>(this, hectares, "L_HA", "HA");
  auto* quilos = linha("QuantidadeKG", "Quantidade");
  edQuantidadeKG = NovoControle<TNumEdit>(this, quilos, "edQuantidadeKG");
  edQuantidadeKG->SetDisplayFormat("#,0.000;-#,0.000;#,0.000");
  edQuantidadeKG->SetWidth(140);
  edQuantidadeKG->SetReadOnly(true);
  NovoControle<TLabel>(this, quilos, "L_KG", "KG");
  edCultura->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) SpeedButton1->Click();
  };
  // Leaving the crop or the base date recalculates the quantity and then the conversion. Leaving
  // the quantity runs the conversion alone, so a quantity typed by hand is kept.
  edCultura->OnExit = [this](TComponent*) { edCulturaExit(); };
  edDataBase->OnExit = [this](TComponent*) { CalculaQuantidade(); };
  edQuantidade->OnExit = [this](TComponent*) { CalculaConversao(); };
  OnShow = [this](TComponent* s) { FormShow(s); };
}

// The member valor carries the amount both ways: it is shown here and taken back from the edit in
// B_OKClick.
void TF_Simulador_Credito::FormShow(TComponent*) {
  edValor->SetValue(valor);
  edDataBase->SetDate(DateOf(DataHoraServidor()));
}

void TF_Simulador_Credito::SpeedButton1Click(TComponent*) {
  if (edCultura->CanFocus()) edCultura->SetFocus();
  const Variant v = F_PesquisaGlobal5->Open(
      "SELECT codigo_cultura \"Código\", descricao \"Descrição\" FROM korva_agr.cultura", 1, 2, 1, pgWordSearch, "");
  if (v.IsNull()) return;
  edCultura->SetValue(v.AsFloat());
  // Called directly, because the focus is still in the edit and its exit event has not run for the
  // chosen crop.
  edCulturaExit();
}

void TF_Simulador_Credito::edCulturaExit() {
  lbCultura->SetCaption(
      PegaValorCampo("korva_agr.cultura", "descricao", "codigo_cultura", "", Variant(edCultura->Value())).AsString());
  CalculaQuantidade();
}

// The database function turns the amount into units of the crop at the base date. A crop code that
// is not found gives quantity 0 and no unit, and the conversion still runs so that no earlier
// figures stay on screen.
void TF_Simulador_Credito::CalculaQuantidade() {
  auto q = ConsultaCadastro(
      "SELECT korva_agr.pkg_cpr.converte_valor_unidade(ID_CULTURA, :valor, :data_base) "
      "quantidade, CODIGO_UNIDADE_MEDIDA FROM KORVA_AGR.CULTURA "
      "WHERE CODIGO_CULTURA = :codigo_cultura");
  q->ParamByName("valor")->SetValue(Variant(edValor->Value()));
  q->ParamByName("data_base")->SetValue(Variant::FromDate(DateOf(edDataBase->Date())));
  q->ParamByName("codigo_cultura")->SetValue(Variant(edCultura->Value()));
  q->Open();
  // Whole units of the crop, as the quantity is shown.
  edQuantidade->SetValue(q->IsEmpty() ? 0 : std::round(q->Fields(0)->AsFloat()));
  lbUnidade->SetCaption(q->IsEmpty() ? std::string() : q->Fields(1)->AsString());
  // Setting the quantity by code is not leaving its edit, so the conversion is asked for here.
  CalculaConversao();
}

// Reads the quantity from its edit, whether calculated or typed. A mean or factor missing in the
// database arrives as 0: without a mean no hectares are worked out, and without a factor the
// kilograms are 0.
void TF_Simulador_Credito::CalculaConversao() {
  auto q = ConsultaCadastro(
      "SELECT NVL(MEDIA_PRODUTIVIDADE_HA, 0), NVL(FATOR_CONVERSAO_KG, 0) "
      "FROM KORVA_AGR.CULTURA WHERE CODIGO_CULTURA = :codigo_cultura");
  q->ParamByName("codigo_cultura")->SetValue(Variant(edCultura->Value()));
  q->Open();
  TConversaoCultura c;
  if (!q->IsEmpty()) c = ConverteQuantidade(edQuantidade->Value(), q->Fields(0)->AsFloat(), q->Fields(1)->AsFloat());
  edQuantidadeHA->SetValue(c.hectares);
  edQuantidadeKG->SetValue(c.quilos);
}

void TF_Simulador_Credito::B_OKClick(TComponent* Sender) {
  SetActiveControl(nullptr);  // what is typed counts
  // Read only after the focus has left the edit, and stored before the base class handles the OK.
  valor = edValor->Value();
  TFilter::B_OKClick(Sender);
}
