// The Lornavik transit guide: the host's rows re-sorted by product (on a
// copy of the host's query: the form's own query text never changes), fifteen
// item lines from line 12, a footer block with the page totals at every page
// end, and after the last item the remark block: a line of 126 "*", then
// "Obs:" and the remark in lines of 126 characters, the rest of the item area
// filled with lines of "X". Without a remark a line of "*" closes the items.
// The remark prints once, on the last page; when the items leave it no room
// it goes on to a page of its own; a remark longer than the item area is cut
// where the area ends, with a mark. Sender and shipper as the Lornavik
// certificate settles them, from the settings of layout GUIA_LORNAVIK.
#include "layouts/certificates/certificate_layouts.h"
#include "layouts/certificates/lornavik_form.h"

#include <algorithm>
#include <vector>

#include "core/printtext/print_text.h"
#include "layouts/common/layout_query.h"
#include "platform/db/fields.h"
#include "platform/rtl/sysutils.h"

namespace {

inline constexpr int kPrimeiraLinha = 12;
inline constexpr int kLinhasItens = 15;
inline constexpr int kColunaObservacao = 5;
inline constexpr int kLarguraObservacao = 126;

const TVarianteLornavik kGuiaLornavik = {
    .layout = "GUIA_LORNAVIK", .imprime_totais = true, .remetente_da_planta = true};

// The item line: quantities right-aligned in 9 columns.
std::vector<TCampoNota> ItemGuia() {
  std::vector<TCampoNota> item = ItemCertificado(kColunaObservacao, 76, 96, 115);
  for (TCampoNota& campo : item)
    if (std::string(campo.fonte) == "QUANTIDADE") campo.largura = 9;
  return item;
}

std::string Linha(const TCertificadoLornavik& c, const char* coluna) { return CampoDaLinha(c.forma, coluna); }
std::string Notas(const TCertificadoLornavik& c) { return Linha(c, "NOTAS"); }
std::string Serie(const TCertificadoLornavik& c) { return c.forma.edSerie->Text(); }
std::string PesoTotal(const TCertificadoLornavik& c) { return ValorAlinhado(",0.000", c.area->Peso(), 15); }
std::string QuantidadeTotal(const TCertificadoLornavik& c) { return ValorAlinhado(",0.00", c.area->Quantidade(), 9); }
std::string GrausDaForma(const TCertificadoLornavik& c) { return Graus(c.forma); }
std::string PontoEmbarque(const TCertificadoLornavik& c) { return Linha(c, "PONTO_EMBARQUE"); }
std::string Remetente(const TCertificadoLornavik& c) { return c.remetente; }
std::string Carimbo(const TCertificadoLornavik&) { return "CARIMBO OFICIAL"; }
std::string Consignatario(const TCertificadoLornavik& c) { return c.consignatario; }
std::string Origem(const TCertificadoLornavik& c) {
  const std::string origem = Linha(c, "ESTABELECIMENTO_ORIGEM");
  return origem.empty() ? "S.I.F " + Linha(c, "SIF") : origem;
}
std::string Embarcador(const TCertificadoLornavik& c) { return c.embarcador; }
std::string Transporte(const TCertificadoLornavik& c) { return c.forma.edMeioTransporte->Text(); }
std::string Destino(const TCertificadoLornavik& c) { return Linha(c, "DESTINO"); }
std::string Hora(const TCertificadoLornavik& c) { return HoraLacre(c.forma); }
std::string Lacre(const TCertificadoLornavik& c) {
  return c.forma.edNumeroLacre->Text() + " / S.I.F " + Linha(c, "SIF");
}
std::string ViasDaForma(const TCertificadoLornavik& c) { return Vias(c.forma); }
std::string Cidade(const TCertificadoLornavik& c) { return Linha(c, "CIDADE"); }
std::string Dia(const TCertificadoLornavik&) { return FormatDateTime("dd", DataEmissao()); }
std::string Mes(const TCertificadoLornavik&) { return MesPorExtenso(DecompoeDataHora(DataEmissao()).Mes); }
std::string Ano(const TCertificadoLornavik&) { return FormatDateTime("yyyy", DataEmissao()); }

using TCampo = TCampoPagina<TCertificadoLornavik>;
const std::vector<TCampo> kRodape = {
    Calculado("notas", 27, 18, &Notas, kFonte17),
    Calculado("série", 27, 58, &Serie, kFonte17),
    Calculado("graus", 27, 122, &GrausDaForma, kFonte17),
    Calculado("peso total da página", 27, 76, &PesoTotal, kFonte17),
    Calculado("quantidade total da página", 27, 96, &QuantidadeTotal, kFonte17),
    Calculado("ponto de embarque", 29, 28, &PontoEmbarque, kFonte17),
    Calculado("remetente", 29, 84, &Remetente, kFonte17),
    Calculado("carimbo", 31, 28, &Carimbo, kFonte17),
    Calculado("consignatário", 31, 84, &Consignatario, kFonte17),
    Calculado("estabelecimento de origem", 32, 35, &Origem, kFonte17),
    Calculado("embarcador", 32, 86, &Embarcador, kFonte17),
    Calculado("transporte", 34, 33, &Transporte, kFonte17),
    Calculado("destino", 34, 84, &Destino, kFonte17),
    Calculado("hora do lacre", 35, 35, &Hora, kFonte17),
    Calculado("lacre", 35, 84, &Lacre, kFonte17),
    Calculado("vias", 37, 74, &ViasDaForma, kFonte17),
    Calculado("cidade", 39, 72, &Cidade, kFonte17),
    Calculado("dia de emissão", 39, 98, &Dia, kFonte10),
    Calculado("mês de emissão", 39, 110, &Mes, kFonte10),
    Calculado("ano de emissão", 39, 128, &Ano, kFonte10),
};

// The form's rows sorted by product on a query of their own, in the form's
// place for one print; the form gets its own query back on every path.
class TRelatorioPorProduto {
 public:
  explicit TRelatorioPorProduto(TFormaCertificado& forma) : forma_(forma), original_(forma.Q_Relatorio) {
    copia_.SetDatabaseName(original_->DatabaseName());
    copia_.SQL().SetText("SELECT * FROM ( " + original_->SQL().Text() +
                         " ) ORDER BY NVL(PRODUTO, ' '), DESCRICAO, NATUREZA_VOLUME");
    copia_.Params().AssignValues(original_->Params());
    copia_.Open();
    forma_.Q_Relatorio = &copia_;
  }
  ~TRelatorioPorProduto() { forma_.Q_Relatorio = original_; }
  TRelatorioPorProduto(const TRelatorioPorProduto&) = delete;
  TRelatorioPorProduto& operator=(const TRelatorioPorProduto&) = delete;

 private:
  TFormaCertificado& forma_;
  TQuery* original_;
  TQuery copia_;
};

// The remark block's lines: 126 "*", then "Obs:" and the remark, its last
// line filled with "X"; none without a remark.
std::vector<std::string> LinhasObservacao(const std::string& memo) {
  if (memo.empty()) return {};
  const std::string texto = ReplicaTexto("*", kLarguraObservacao) + "Obs:" + memo;
  std::vector<std::string> linhas;
  for (int inicio = 1; inicio <= Length(texto); inicio += kLarguraObservacao) {
    std::string linha = Copy(texto, inicio, kLarguraObservacao);
    linha += ReplicaCaractere(U'X', kLarguraObservacao - Length(linha));
    linhas.push_back(RemoveQuebrasLinha(Trim(linha)));
  }
  return linhas;
}

void ImprimeGuia(TFormaCertificado& forma) {
  TRDprint& impressora = *forma.RDprint1;
  TRelatorioPorProduto por_produto(forma);
  TQuery& relatorio = *forma.Q_Relatorio;
  IniciaCertificado(forma);
  TCertificadoLornavik guia{.forma = forma, .variante = kGuiaLornavik, .consignatario = "", .remetente = "",
                            .embarcador = "", .area = nullptr, .notas = std::nullopt};
  IniciaCertificadoLornavik(guia);
  TAreaItens area(impressora, kPrimeiraLinha, kLinhasItens,
                  [&] { ImprimeCamposPagina(impressora, kRodape, guia, FonteDaForma(forma)); });
  guia.area = &area;
  const std::vector<TCampoNota> item = ItemGuia();
  const bool com_itens = !relatorio.Eof();

  for (; !relatorio.Eof(); area.Avanca(), VerificaTrocaConsignatario(forma)) {
    area.QuebraSeCheia();
    ImprimeCampos(impressora, item, FonteDaForma(forma), area.Linha());
    area.Soma(relatorio.FieldByName("PESO")->AsFloat(), relatorio.FieldByName("QUANTIDADE")->AsFloat());
    relatorio.Next();
  }

  const std::vector<std::string> observacao = LinhasObservacao(TextoMemo(forma));
  if (observacao.empty()) {
    if (!area.NoInicio() && !area.Cheia()) {
      impressora.ImpF(area.Linha(), kColunaObservacao, ReplicaCaractere(U'*', kLarguraObservacao), kFonte17);
      area.Avanca();
    }
  } else if (com_itens) {
    const int livres = area.Fim() - area.Linha();
    if (livres < std::min<int>(observacao.size(), kLinhasItens)) area.Quebra();
    for (size_t k = 0; !area.Cheia(); ++k, area.Avanca()) {
      std::string linha = k < observacao.size() ? observacao[k] : ReplicaCaractere(U'X', kLarguraObservacao);
      if (area.Linha() == area.Fim() - 1 && k + 1 < observacao.size())
        linha = Copy(linha, 1, kLarguraObservacao - Length(kMarcaCorte)) + kMarcaCorte;
      impressora.ImpF(area.Linha(), kColunaObservacao, linha, kFonte17);
    }
  }
  ImprimeCamposPagina(impressora, kRodape, guia, FonteDaForma(forma));
}

}  // namespace

void impressao_guia_transito_lornavik(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeGuia(FormaCertificado(forma));
}
