// The Pimbrosk certificate on the Lornavik form (lornavik_form.h), shown on
// screen before it prints. A change of the rows' invoices (NOTAS, compared as
// text: a certificate over several invoices reads "n a m") closes the page
// with a footer carrying the invoices printed on it, without "CONTINUA...".
// The remark is a string of 126 "*", "Obs:" and the memo's trimmed text, cut
// at kLinhasObservacao lines (its end marked); it fills the last lines of
// the item area of a page whose items end just above them, else those after
// the last item, padded with "X" up to the footer.
#include "layouts/certificates/certificate_layouts.h"
#include "layouts/certificates/lornavik_form.h"

#include "core/printtext/print_text.h"
#include "platform/rtl/sysutils.h"

namespace {

const TVarianteLornavik kPimbrosk = {.layout = "PIMBROSK", .imprime_totais = true, .remetente_da_planta = true};

inline constexpr int kLarguraObservacao = 126;
// At most the item area less one line, so that a page's items can precede it.
inline constexpr int kLinhasObservacao = kLinhasItensLornavik - 1;

// The remark string: "*" x 126, "Obs:", the trimmed memo; "" with an empty memo.
std::string Observacao(const TFormaCertificado& forma) {
  const std::string memo = TextoMemo(forma);
  if (memo.empty()) return "";
  std::string texto = ReplicaTexto("*", kLarguraObservacao) + "Obs:" + memo;
  const int limite = kLarguraObservacao * kLinhasObservacao;
  if (Length(texto) > limite) texto = Copy(texto, 1, limite - Length(kMarcaCorte)) + kMarcaCorte;
  return texto;
}

int LinhasObservacao(const std::string& observacao) {
  return (Length(observacao) + kLarguraObservacao - 1) / kLarguraObservacao;
}

// The next line of the remark at the area's line, padded with "X"; an empty
// remark gives a line of "X".
void ImprimeLinhaObservacao(TRDprint& impressora, TAreaItens& area, std::string& resto) {
  if (Length(resto) < kLarguraObservacao) resto += ReplicaTexto("X", kLarguraObservacao - Length(resto));
  impressora.ImpF(area.Linha(), kColunaObservacaoLornavik,
                  RemoveQuebrasLinha(Trim(Copy(resto, 1, kLarguraObservacao))), kFonte17);
  resto = Copy(resto, kLarguraObservacao + 1);
  area.Avanca();
}

void ImprimeCertificado(TFormaCertificado& forma) {
  TRDprint& impressora = *forma.RDprint1;
  TQuery& relatorio = *forma.Q_Relatorio;
  impressora.OpcoesPreview.Preview = true;
  const std::string observacao = Observacao(forma);
  const int linhas_observacao = LinhasObservacao(observacao);
  IniciaCertificado(forma);
  TCertificadoLornavik certificado{.forma = forma, .variante = kPimbrosk, .consignatario = "", .remetente = "",
                                   .embarcador = "", .area = nullptr, .notas = std::nullopt};
  IniciaCertificadoLornavik(certificado);
  TAreaItens area(impressora, kPrimeiraLinhaLornavik, kLinhasItensLornavik, [&] {
    ImprimeRodapeLornavik(certificado);
    impressora.ImpF(kPrimeiraLinhaLornavik + kLinhasItensLornavik, kColunaContinuaLornavik, "CONTINUA...",
                    kFonte17);
  });
  certificado.area = &area;
  std::string notas = CampoDaLinha(forma, "NOTAS");

  for (; !relatorio.Eof(); relatorio.Next(), VerificaTrocaConsignatario(forma)) {
    const std::string notas_da_linha = relatorio.FieldByName("NOTAS")->AsString();
    if (notas_da_linha != notas) {
      certificado.notas = notas;
      ImprimeRodapeLornavik(certificado);
      certificado.notas.reset();
      area.NovaPagina();
      notas = notas_da_linha;
    }
    area.QuebraSeCheia();
    ImprimeItemLornavik(forma, area.Linha());
    area.Soma(relatorio.FieldByName("PESO")->AsFloat(), relatorio.FieldByName("QUANTIDADE")->AsFloat());
    area.Avanca();
    if (linhas_observacao > 0 && area.Linha() == area.Fim() - linhas_observacao) {
      std::string resto = observacao;
      while (!resto.empty()) ImprimeLinhaObservacao(impressora, area, resto);
    }
  }
  if (!area.NoInicio() && !area.Cheia()) {
    if (observacao.empty()) {
      impressora.ImpF(area.Linha(), kColunaObservacaoLornavik, ReplicaCaractere(U'*', kLarguraObservacao),
                      kFonte17);
      area.Avanca();
    } else {
      std::string resto = observacao;
      while (!area.Cheia()) ImprimeLinhaObservacao(impressora, area, resto);
    }
  }
  ImprimeRodapeLornavik(certificado);
}

}  // namespace

void impressao_certificado_sanitario_pimbrosk(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeCertificado(FormaCertificado(forma));
}
