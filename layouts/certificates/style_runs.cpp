// The style-A and style-B runs (see style_runs.h).
#include "layouts/certificates/style_runs.h"

#include <utility>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_avulsa.h"
#include "platform/db/fields.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

// Prints the items, remark and footers of one document, page by page. ImprimeEstiloA and
// ImprimeEstiloB build a TCorridaEstilo, run Itens and then one ending, which relies on the
// current line, last item line and page totals that Itens leaves behind. A break goes through
// Quebra, which calls the layout's footer while those totals still stand and then clears them. A
// footer can pass the run to ImprimeBlocoFirma, which prints the totals, the fields of the report
// and the texts built by the helpers.
TEstiloB EstiloBNaDescricao(int descricao, int continua) {
  return {.coluna_fechamento = continua,
          .estrelas = 70,
          .coluna_estrelas = descricao,
          .largura = 126,
          .coluna = descricao,
          .continua_primeiro = continua,
          .continua_outros = continua};
}

TCorridaEstilo::TCorridaEstilo(TFormaCertificado& forma, TEstiloItens itens, TRodape rodape)
    : forma(forma), itens_(std::move(itens)), rodape_(std::move(rodape)), linha_(itens_.primeira) {}

std::string TCorridaEstilo::Consignatario() const {
  return corte_consignatario > 0 ? Copy(forma.ConsignatarioAnterior, 1, corte_consignatario)
                                 : forma.ConsignatarioAnterior;
}

// The order matters: the reason is stored before the footer, which may read it through Motivo();
// the line and totals are reset after it, since the footer reads them too; "CONTINUA..." goes out
// before ProximaPagina, so it lands on the page being closed.
void TCorridaEstilo::Quebra(TMotivoRodape motivo, TPos continua) {
  motivo_ = motivo;
  rodape_(*this);
  linha_ = itens_.primeira;
  if (continua.linha > 0) ImprimeTexto(*forma.RDprint1, continua, "CONTINUA...", itens_.fonte_continua);
  forma.RDprint1->ProximaPagina();
  peso_ = quantidade_ = 0;
  forma.TotalPeso = forma.TotalQuantidade = 0;
}

void TCorridaEstilo::Itens() {
  TQuery& relatorio = *forma.Q_Relatorio;
  IniciaCertificado(forma);
  forma.TotalPeso = forma.TotalQuantidade = 0;
  while (!relatorio.Eof()) {
    if (Cheia()) Quebra(TMotivoRodape::Item, ContinuaItem(itens_.coluna_continua));
    ImprimeCampos(*forma.RDprint1, itens_.item, FonteDaForma(forma), linha_);
    peso_ += relatorio.FieldByName("PESO")->AsFloat();
    quantidade_ += relatorio.FieldByName("QUANTIDADE")->AsFloat();
    relatorio.Next();
    // ultima_ stays on the item just printed (say 29) while linha_ moves to the next line (30);
    // ContinuaItem counts from ultima_.
    ultima_ = linha_++;
    forma.TotalPeso = peso_;
    forma.TotalQuantidade = quantidade_;
    VerificaTrocaConsignatario(forma);
  }
}

void ImprimeEstiloA(TFormaCertificado& forma, const TEstiloItens& itens, TCorridaEstilo::TRodape rodape,
                    const TEstiloA& estilo, int corte) {
  TCorridaEstilo corrida(forma, itens, std::move(rodape));
  // Set before Itens, because a break there already runs the footer, which may print
  // Consignatario().
  corrida.corte_consignatario = corte;
  corrida.Itens();
  corrida.TerminaA(estilo);
}

void ImprimeEstiloB(TFormaCertificado& forma, const TEstiloItens& itens, TCorridaEstilo::TRodape rodape,
                    const TEstiloB& estilo) {
  TCorridaEstilo corrida(forma, itens, std::move(rodape));
  corrida.Itens();
  corrida.TerminaB(estilo);
}

std::string ObservacaoJunta(const TFormaCertificado& forma) {
  const std::string texto = Trim(JuntaLinhas(TextoMemo(forma)));
  return texto.empty() ? texto : "OBS: " + texto;
}

void TCorridaEstilo::TerminaA(const TEstiloA& estilo) {
  TRDprint& impressora = *forma.RDprint1;
  // Memo lines force this break even if their text trims to nothing; the new page is then filled
  // with '*'. With column 0, a full page is left only when a remark piece needs room.
  if (estilo.coluna_fechamento > 0 && forma.Memo1->Lines().Count() > 0 && Cheia())
    Quebra(TMotivoRodape::Fechamento, ContinuaItem(estilo.coluna_fechamento));
  std::string resto = ObservacaoJunta(forma);
  while (!resto.empty()) {
    if (Cheia()) Quebra(TMotivoRodape::Observacao, estilo.continua_observacao);
    // With width 132, a remark of 300 characters gives pieces of 132, 132 and 36, the last padded
    // with 96 '*'. Copy counts from 1, so the rest starts at largura + 1.
    std::string pedaco = Copy(resto, 1, estilo.largura);
    pedaco += ReplicaCaractere(U'*', estilo.largura - Length(pedaco));
    resto = Copy(resto, estilo.largura + 1);
    impressora.ImpF(linha_++, estilo.coluna, pedaco, kFonte17);
  }
  for (; !Cheia(); ++linha_) impressora.ImpF(linha_, estilo.coluna, ReplicaCaractere(U'*', estilo.largura), kFonte17);
  motivo_ = TMotivoRodape::Fim;
  rodape_(*this);
}

void TCorridaEstilo::TerminaB(const TEstiloB& estilo) {
  TRDprint& impressora = *forma.RDprint1;
  // A full page without memo lines skips this step, so no page is opened just for the closing
  // line.
  if (forma.Memo1->Lines().Count() > 0 || !Cheia()) {
    if (Cheia()) Quebra(TMotivoRodape::Fechamento, ContinuaItem(estilo.coluna_fechamento));
    // After the closing break, or in a report without items, the line is still the first one and
    // no '*' line prints.
    if (linha_ != itens_.primeira)
      ImprimeTexto(impressora, linha_++, estilo.coluna_estrelas, ReplicaCaractere(U'*', estilo.estrelas),
                   estilo.fonte_estrelas);
  }
  const std::vector<std::string> pedacos = PedacosObservacao(forma.Memo1->Text(), estilo.largura, 3);
  for (size_t k = 0; k < pedacos.size(); ++k) {
    // The '*' line may have used up the page: in an area of 10 lines, 9 items and that line fill
    // it, so the first piece breaks with PrimeiroPedaco.
    if (Cheia())
      Quebra(k == 0 ? TMotivoRodape::PrimeiroPedaco : TMotivoRodape::OutroPedaco,
             ContinuaItem(k == 0 ? estilo.continua_primeiro : estilo.continua_outros));
    ImprimeTexto(impressora, linha_++, estilo.coluna, pedacos[k], estilo.fonte);
  }
  motivo_ = TMotivoRodape::Fim;
  rodape_(*this);
}

bool ImprimeDadosEmpresa(const TFormaCertificado& forma) {
  TQuery& q = *forma.Q_Verifica_Imprime_Dados;
  return !q.IsEmpty() && q.FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsFloat() == 1;
}

// With the company's data on, means "X" and plate "Y" give "RODOVIARIO - X - Y"; with it off, "X -
// Y", or "RODOVIARIO - Y" without a means. Blank fields are left out.
std::string TransporteRodoviario(const TFormaCertificado& forma) {
  const std::string meio = forma.edMeioTransporte->Text();
  const std::string placa = forma.edPlaca->Text();
  std::string texto;
  if (ImprimeDadosEmpresa(forma)) {
    texto = "RODOVIARIO";
    if (!Trim(meio).empty()) texto += " - " + meio;
  } else if (!Trim(meio).empty()) {
    texto = meio;
  }
  if (!Trim(placa).empty()) texto += (texto.empty() ? "RODOVIARIO" : "") + std::string(" - ") + placa;
  return texto;
}

std::string HoraLacreNaoZero(const TFormaCertificado& forma) {
  return forma.AdrockDateTimeEdit3->Time() == 0 ? std::string() : HoraLacre(forma);
}

std::string DadoDaEmpresa(const TFormaCertificado& forma, const char* coluna) {
  if (forma.NotaAvulsa == nullptr) throw Exception("O certificado não tem os dados da empresa.");
  return forma.NotaAvulsa->Q_Empresa->FieldByName(coluna)->AsString();
}

std::string DiversosOu(const TFormaCertificado& forma, const std::string& texto) {
  return forma.ConsignatarioDiversos ? "DIVERSOS" : texto;
}

void ImprimeBlocoFirma(const TCorridaEstilo& corrida, const TBlocoFirma& b) {
  const TFormaCertificado& forma = corrida.forma;
  TRDprint& impressora = *forma.RDprint1;
  auto poe = [&](TPos pos, const std::string& texto, TFonteEstilo fonte = kFonte17) {
    if (pos.linha > 0 && !texto.empty()) impressora.ImpF(pos.linha, pos.coluna, texto, fonte);
  };
  auto linha = [&](const char* coluna) { return CampoDaLinha(forma, coluna); };
  const std::string marca = linha("MARCA");
  // Read once, so that day, month and year come from the same date.
  const TDateTime hoje = DataEmissao();
  poe(b.notas, linha("NOTAS"));
  poe(b.serie, forma.edSerie->Text());
  poe(b.peso_total, AlinhaDireita(FormatFloat(",0.000", corrida.Peso()), 15));
  poe(b.quantidade_total, b.quantidade_3_decimais ? AlinhaDireita(FormatFloat(",0.000", corrida.Quantidade()), 9)
                                                  : AlinhaDireita(FormatFloat(",0.00", corrida.Quantidade()), 10));
  poe(b.graus, Graus(forma));
  poe(b.ponto_embarque, linha("PONTO_EMBARQUE"));
  poe(b.remetente, linha("REMETENTE"));
  // The replacement affects this field alone; the origin below uses the row's own MARCA, even when
  // blank.
  poe(b.marca, *b.marca_fixa != '\0' && Trim(marca).empty() ? ConfiguracaoCertificado(b.marca_fixa, "MARCA") : marca);
  poe(b.consignatario, DiversosOu(forma, corrida.Consignatario()));
  poe(b.origem, ImprimeDadosEmpresa(forma) ? marca + " - S.I.F " + linha("SIF")
                                           : linha("ESTABELECIMENTO_ORIGEM") + "- S.I.F " + forma.EdtSif->Text());
  poe(b.embarcador, linha("EMBARCADOR"));
  poe(b.transporte, TransporteRodoviario(forma));
  poe(b.destino, DiversosOu(forma, linha("DESTINO")));
  poe(b.hora_lacre, HoraLacreNaoZero(forma));
  poe(b.lacre, forma.edNumeroLacre->Text());
  poe(b.vias, Vias(forma));
  poe(b.local, AlinhaDireita(linha("CIDADE"), 24) + ",", kFonte10);
  poe(b.dia, FormatDateTime("dd", hoje), kFonte10);
  poe(b.mes, MesPorExtenso(DecompoeDataHora(hoje).Mes), kFonte10);
  poe(b.ano, FormatDateTime("yy", hoje), kFonte10);
}
