// The ladder run (see ladder.h).
#include "layouts/certificates/ladder.h"

#include <utility>

#include "core/printtext/print_text.h"
#include "platform/db/fields.h"
#include "platform/rtl/sysutils.h"

namespace {

// Reads whatever row is current when the footer prints. At a break inside the items that is
// already the next item's row, because the item loop advances before it tests for a full page.
std::string Linha(const TDocumentoEscada& d, const char* coluna) { return CampoDaLinha(d.forma, coluna); }

std::string Notas(const TDocumentoEscada& d) { return Linha(d, "NOTAS"); }
std::string PesoTotal(const TDocumentoEscada& d) { return ValorAlinhado(",0.000", d.peso, 15); }
std::string QuantidadeTotal(const TDocumentoEscada& d) { return ValorAlinhado(",0.00", d.quantidade, 10); }
// Only the exact text "0" in the first edit suppresses the field; edGrau2 is not looked at. An
// empty result is not printed.
std::string GrausSeNaoZero(const TDocumentoEscada& d) {
  return d.forma.edGrau1->Text() == "0" ? std::string() : Graus(d.forma);
}
std::string PontoEmbarque(const TDocumentoEscada& d) { return Linha(d, "PONTO_EMBARQUE"); }
std::string Firma(const TDocumentoEscada& d) { return d.layout.marca_no_lugar_da_firma ? Linha(d, "MARCA") : d.firma; }
// Blanks alone count as not typed and give the row's SIF, while a typed number prints untrimmed.
// The prefix prints in either case.
std::string Sif(const TDocumentoEscada& d) {
  const std::string digitado = d.forma.EdtSif->Text();
  return "SIF - " + (!d.layout.sif_digitado || Trim(digitado).empty() ? Linha(d, "SIF") : digitado);
}
std::string Embarcador(const TDocumentoEscada& d) { return d.embarcador; }
std::string Transporte(const TDocumentoEscada& d) {
  const std::string meio = d.forma.edMeioTransporte->Text();
  return meio.empty() ? "ROD: " + d.forma.edPlaca->Text() : meio;
}
std::string Destino(const TDocumentoEscada& d) { return Linha(d, "DESTINO"); }
// A time value of 0 stands for no seal time. The layout's text then takes its place: "XXXXXX" for
// Ostwen, and by default an empty text, which leaves the field out.
std::string Hora(const TDocumentoEscada& d) {
  return d.forma.AdrockDateTimeEdit3->Time() == 0 ? d.layout.sem_hora_lacre : HoraLacre(d.forma);
}
std::string Lacre(const TDocumentoEscada& d) { return d.forma.edNumeroLacre->Text(); }

// The footer block of a plan: its places, then its extra fields.
std::vector<TCampoEscada> Rodape(const TPlanoEscada& p) {
  const std::vector<std::pair<TPos, TValorEscada>> lugares = {
      {p.notas, &Notas},           {p.serie, &SerieEscada},
      {p.peso_total, &PesoTotal},  {p.quantidade_total, &QuantidadeTotal},
      {p.graus, &GrausSeNaoZero},  {p.ponto_embarque, &PontoEmbarque},
      {p.remetente, &RemetenteEscada}, {p.firma, &Firma},
      {p.consignatario, &ConsignatarioEscada}, {p.sif, &Sif},
      {p.embarcador, &Embarcador}, {p.transporte, &Transporte},
      {p.destino, &Destino},       {p.hora_lacre, &Hora},
      {p.lacre, &Lacre},           {p.vias, &ViasEscada},
      {p.local, &LocalEscada},     {p.dia, &DiaEscada},
      {p.mes, &MesEscada},         {p.ano, &AnoEscada}};
  std::vector<TCampoEscada> tabela;
  for (const auto& [pos, valor] : lugares)
    if (pos.linha != 0) tabela.push_back({.campo = "rodapé", .pos = pos, .valor = valor});
  tabela.insert(tabela.end(), p.extras.begin(), p.extras.end());
  return tabela;
}

// One document on its page plan, every column moved by `deslocamento`.
class TImpressaoEscada {
 public:
  // Keeps references to the document and the plan, so both must outlive the object.
  TImpressaoEscada(TDocumentoEscada& documento, const TPlanoEscada& plano, int deslocamento)
      : d_(documento), plano_(plano), deslocamento_(deslocamento), impressora_(*documento.forma.RDprint1),
        rodape_(Rodape(plano)), item_(ItemCertificado(plano.descricao, plano.peso, plano.quantidade,
                                                      plano.embalagem)),
        linha_(plano.primeira_linha) {
    if (plano.codigo_produto != 0)
      item_.insert(item_.begin(), {.campo = "código do produto", .linha = kLinhaCorrente,
                                   .coluna = plano.codigo_produto, .formato = TFormatoCampo::Texto,
                                   .fonte = "CODIGO_PRODUTO_SIF", .estilo = kFonte17});
    // Runs after the product code is inserted, so that column moves as well. Remark and footer
    // columns get the same shift when they print.
    for (TCampoNota& campo : item_) campo.coluna += deslocamento;
  }

  void Imprime(const std::vector<std::string>& observacao) {
    TQuery& relatorio = *d_.forma.Q_Relatorio;
    const int fim = plano_.primeira_linha + plano_.linhas;  // the line after the item area
    const int ultima_riscada = fim - 1 - static_cast<int>(observacao.size());  // G
    const int largura = d_.layout.largura_observacao;
    // The row is printed and added before Next, and the consignee comparison then sees the new
    // row.
    for (; !relatorio.Eof(); ++linha_, VerificaTrocaConsignatario(d_.forma)) {
      if (linha_ >= fim) Quebra(kQuebraItens);
      ImprimeCampos(impressora_, item_, FonteDaForma(d_.forma), linha_);
      d_.peso += relatorio.FieldByName("PESO")->AsFloat();
      d_.quantidade += relatorio.FieldByName("QUANTIDADE")->AsFloat();
      relatorio.Next();
    }
    size_t proximo = 0;
    // Runs until the remark is out and the area is used up. In the area 16 to 33, 10 items and 3
    // pieces give cross-outs on 26 to 30 and the remark on 31 to 33.
    while (proximo < observacao.size() || linha_ < fim) {
      if (linha_ >= fim) Quebra(kQuebraFechamento);
      if (linha_ <= ultima_riscada) {
        Texto(linha_, ReplicaCaractere(U'x', largura));
      } else if (proximo < observacao.size()) {
        Texto(linha_, observacao[proximo++]);
      }
      ++linha_;
    }
    ImprimeRodape(kFimDocumento);
  }

 private:
  void Texto(int linha, const std::string& texto) {
    if (!texto.empty()) impressora_.ImpF(linha, plano_.coluna_observacao + deslocamento_, texto, kFonte17);
  }
  void ImprimeRodape(TLugarRodape lugar) {
    for (const TCampoEscada& campo : rodape_) {
      // The places are bits: a field with 5 prints at item breaks and at the end, but not at a
      // closing break.
      if ((campo.lugares & lugar) == 0) continue;
      const std::string texto = campo.valor(d_);
      if (!texto.empty())
        ImprimeTexto(impressora_, campo.pos.linha, campo.pos.coluna + deslocamento_, texto, campo.estilo);
    }
  }
  // The footer must come first, since it reads the totals that are cleared here. The consignee and
  // shipper copies stay for the next page.
  void Quebra(TLugarRodape lugar) {
    ImprimeRodape(lugar);
    impressora_.ProximaPagina();
    d_.peso = d_.quantidade = 0;
    linha_ = plano_.primeira_linha;
  }

  TDocumentoEscada& d_;
  const TPlanoEscada& plano_;
  int deslocamento_;
  TRDprint& impressora_;
  std::vector<TCampoEscada> rodape_;
  std::vector<TCampoNota> item_;
  int linha_;
};

}  // namespace

std::string SerieEscada(const TDocumentoEscada& d) {
  const std::string serie = d.forma.edSerie->Text();
  return d.layout.serie_um_como_tres && serie == "1" ? "3" : serie;
}
// Complements TresSeSerieUm: for series "1" this one is empty and the other gives "3", so the two
// can stand at different places.
std::string SerieSeNaoUm(const TDocumentoEscada& d) {
  const std::string serie = d.forma.edSerie->Text();
  return serie == "1" ? std::string() : serie;
}
std::string TresSeSerieUm(const TDocumentoEscada& d) { return d.forma.edSerie->Text() == "1" ? "3" : ""; }
std::string ViasEscada(const TDocumentoEscada& d) { return Vias(d.forma); }
std::string RemetenteEscada(const TDocumentoEscada& d) { return Linha(d, "REMETENTE"); }
// The copy taken at the start; the comparison made in the item loop does not change it.
std::string ConsignatarioEscada(const TDocumentoEscada& d) { return d.consignatario; }
std::string LocalEscada(const TDocumentoEscada& d) { return AlinhaDireita(Linha(d, "PONTO_EMBARQUE"), 30); }
std::string DiaEscada(const TDocumentoEscada&) { return FormatDateTime("dd", DataEmissao()); }
std::string MesEscada(const TDocumentoEscada&) { return MesPorExtenso(DecompoeDataHora(DataEmissao()).Mes); }
std::string AnoEscada(const TDocumentoEscada& d) { return FormatDateTime(d.layout.formato_ano, DataEmissao()); }

void ImprimeEscada(TFormaCertificado& forma, const TLayoutEscada& layout) {
  // The check comes before the page length is set, so an invoice without products leaves the
  // report's settings untouched.
  const TPlanoEscada& plano = NotaComComestivel(forma, layout.marca_verificacao) ? layout.comestivel : layout.padrao;
  if (layout.linhas_pagina != 0) {
    forma.RDprint1->TamanhoQteLinhas = layout.linhas_pagina;
    forma.RDprint1->TamanhoQteLPP = layout.linhas_polegada;
  }
  // Must precede the copies below, which read the current row and need it to be the first.
  IniciaCertificado(forma);
  const std::string firma = ConfiguracaoCertificado(layout.nome, "FIRMA");
  TDocumentoEscada documento{.forma = forma, .layout = layout,
                             .consignatario = CampoDaLinha(forma, "CONSIGNATARIO"),
                             .embarcador = CampoDaLinha(forma, "EMBARCADOR"),
                             .firma = firma.empty() ? layout.firma : firma};
  const std::vector<std::string> observacao =
      PedacosObservacao(forma.Memo1->Text(), layout.largura_observacao, layout.passos);
  // With width 120 and 8 steps, a trimmed remark of 841 characters or more takes every step and
  // shifts the columns; one of 840 needs 7 and does not.
  const bool passos_cheios = static_cast<int>(observacao.size()) == layout.passos;
  TImpressaoEscada(documento, plano, passos_cheios ? layout.deslocamento_passos_cheios : 0).Imprime(observacao);
}
