// The Lornavik and LornavikNorte certificates on the Lornavik form
// (lornavik_form.h): twelve item lines a page, a full page closed by the
// footer and "CONTINUA..." at its last item line, a closing line of 73
// asterisks (10 cpi) after the items, then up to three remark lines of 126
// characters, and the footer of the last page. LornavikNorte prints no page
// totals, a fixed sender and the current row's shipper.
#include "layouts/certificates/certificate_layouts.h"
#include "layouts/certificates/lornavik_form.h"

#include "core/printtext/print_text.h"

namespace {

const TVarianteLornavik kLornavik = {.layout = "LORNAVIK", .imprime_totais = true, .remetente_da_planta = true};
const TVarianteLornavik kLornavikNorte = {
    .layout = "LORNAVIKNORTE", .imprime_totais = false, .remetente_da_planta = false};

inline constexpr int kLinhasObservacao = 3;
inline constexpr int kLarguraObservacao = 126;
inline constexpr int kAsteriscosFechamento = 73;

void ImprimeCertificado(TFormaCertificado& forma, const TVarianteLornavik& variante) {
  TRDprint& impressora = *forma.RDprint1;
  TQuery& relatorio = *forma.Q_Relatorio;
  IniciaCertificado(forma);
  TCertificadoLornavik certificado{.forma = forma, .variante = variante, .consignatario = "", .remetente = "",
                                   .embarcador = "", .area = nullptr, .notas = std::nullopt};
  IniciaCertificadoLornavik(certificado);
  TAreaItens* pagina = nullptr;
  TAreaItens area(impressora, kPrimeiraLinhaLornavik, kLinhasItensLornavik, [&] {
    ImprimeRodapeLornavik(certificado);
    impressora.ImpF(pagina->Linha() - 1, kColunaContinuaLornavik, "CONTINUA...", kFonte17);
  });
  pagina = &area;
  certificado.area = &area;

  for (; !relatorio.Eof(); area.Avanca(), VerificaTrocaConsignatario(forma)) {
    area.QuebraSeCheia();
    ImprimeItemLornavik(forma, area.Linha());
    area.Soma(relatorio.FieldByName("PESO")->AsFloat(), relatorio.FieldByName("QUANTIDADE")->AsFloat());
    relatorio.Next();
  }
  if (forma.Memo1->Lines().Count() > 0 || !area.Cheia()) {
    area.QuebraSeCheia();
    if (!area.NoInicio()) {
      impressora.ImpF(area.Linha(), kColunaObservacaoLornavik, ReplicaCaractere(U'*', kAsteriscosFechamento),
                      kFonte10);
      area.Avanca();
    }
  }
  for (const std::string& pedaco : PedacosObservacao(forma.Memo1->Text(), kLarguraObservacao, kLinhasObservacao)) {
    area.QuebraSeCheia();
    if (!pedaco.empty()) impressora.ImpF(area.Linha(), kColunaObservacaoLornavik, pedaco, kFonte17);
    area.Avanca();
  }
  ImprimeRodapeLornavik(certificado);
}

}  // namespace

void impressao_certificado_sanitario_lornavik(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeCertificado(FormaCertificado(forma), kLornavik);
}

void impressao_certificado_sanitario_lornaviknorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeCertificado(FormaCertificado(forma), kLornavikNorte);
}
