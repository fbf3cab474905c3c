// The Kindrossa certificate (style A, no closing step) and the Mervanti
// certificate (style B), their data blocks printed by the certificate form's
// footers. Mervanti's places follow the billing method, as its footer's do.
#include "layouts/certificates/certificate_footers.h"
#include "layouts/certificates/style_layouts.h"
#include "layouts/certificates/style_runs.h"

void impressao_certificado_sanitario_kindrossa(TF_Rel_Nota_Avulsa_Certificado_Inspecao** referencia) {
  // A break inside the remark prints the guide's footer: the same block.
  ImprimeEstiloA(FormaCertificado(referencia),
                 {.primeira = 15, .linhas = 22, .item = ItemCertificado(7, 93, 113, 130), .coluna_continua = 120},
                 [](const TCorridaEstilo& c) {
                   if (c.Motivo() == TMotivoRodape::Observacao)
                     ImprimeRodapeGuiaKindrossa(c.forma);
                   else
                     ImprimeRodapeCertificadoKindrossa(c.forma);
                 },
                 {.largura = 150, .coluna = 7});
}

void impressao_certificado_sanitario_mervanti(TF_Rel_Nota_Avulsa_Certificado_Inspecao** referencia) {
  TFormaCertificado& forma = FormaCertificado(referencia);
  const bool m = MetodoC();
  const int descricao = m ? 5 : 15, continua = m ? 115 : 125;
  ImprimeEstiloB(
      forma,
      {.primeira = m ? 13 : 12,
       .linhas = 10,
       .item = m ? ItemCertificado(5, 66, 87, 103) : ItemCertificado(15, 76, 97, 113),
       .coluna_continua = continua},
      [](const TCorridaEstilo& c) { ImprimeRodapeCertificadoUlvestad(c.forma); },
      EstiloBNaDescricao(descricao, continua));
}
