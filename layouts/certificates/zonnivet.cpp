// The Zonnivet certificate: the edible-product check chooses the edible
// arrangement (items from line 15, ten a page, columns four to the left, the
// shipment data filled) or the other (items from line 12, twelve a page). A
// full page closes with the footer and "CONTINUA..."; the remark ("OBS: " and
// the memo's lines joined) follows the items in lines of 132 characters
// padded with "*", then "*" lines fill the item area. The footer from line 25
// prints the page totals the layout summed.
#include "layouts/certificates/certificate_layouts.h"
#include "layouts/certificates/certificate_run.h"
#include "layouts/certificates/style_runs.h"

#include <vector>

#include "core/printtext/print_text.h"
#include "platform/db/fields.h"
#include "platform/rtl/sysutils.h"

namespace {

inline constexpr int kLinhaRodape = 25;
inline constexpr int kColunaContinua = 124;
inline constexpr int kColunaObservacao = 4;
inline constexpr int kLarguraObservacao = 132;

struct TArranjoZonnivet {
  int primeira_linha, linhas;
  int peso, quantidade, embalagem;  // item and total columns
  bool dados_embarque;              // the shipment data, copies and place of issue
  int dia, mes, ano;
};
const TArranjoZonnivet kComestivel = {15, 10, 72, 92, 109, true, 94, 107, 130};
const TArranjoZonnivet kOutro = {12, 12, 76, 96, 113, false, 75, 103, 121};

struct TCertificadoZonnivet {
  TFormaCertificado& forma;
  const TArranjoZonnivet& arranjo;
  // Read once before the items are walked, so a footer printed later still shows the value the run
  // began with.
  std::string consignatario;
  const TAreaItens* area = nullptr;
};

std::string Linha(const TCertificadoZonnivet& c, const char* coluna) { return CampoDaLinha(c.forma, coluna); }
// An empty query counts as no, and is tested first so that the field is read only when there is a
// row.
bool ImprimeDados(const TCertificadoZonnivet& c) {
  TQuery& q = *c.forma.Q_Verifica_Imprime_Dados;
  return !q.IsEmpty() && q.FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsFloat() == 1;
}
std::string Marca(const TCertificadoZonnivet& c) {
  const std::string marca = Linha(c, "MARCA");
  return Trim(marca).empty() ? "SIF " + ConfiguracaoCertificado("ZONNIVET", "SIF") : marca;
}
std::string Inspecao(const TCertificadoZonnivet& c) {
  return ImprimeDados(c) ? Linha(c, "MARCA") + " - S.I.F " + Linha(c, "SIF")
                         : Linha(c, "ESTABELECIMENTO_ORIGEM") + "- S.I.F " + c.forma.EdtSif->Text();
}
std::string Transporte(const TCertificadoZonnivet& c) { return TransporteRodoviario(c.forma); }

struct TCampoZonnivet {
  int linha;  // from the footer's first line
  int coluna_comestivel, coluna_outro;  // 0: not placed
  std::string (*valor)(const TCertificadoZonnivet&);
  TFonteEstilo fonte = kFonte17;
};

// The columns of weight, quantity and the Graus text repeat those of kComestivel and kOutro (72
// and 76, 92 and 96, 109 and 113), so moving an item column means moving it here too.
const std::vector<TCampoZonnivet> kRodape = {
    {0, 22, 22, [](const TCertificadoZonnivet& c) { return Linha(c, "NOTAS"); }},
    {0, 55, 55, [](const TCertificadoZonnivet& c) { return c.forma.edSerie->Text(); }},
    {0, 72, 76,
     [](const TCertificadoZonnivet& c) { return AlinhaDireita(FormatFloat(",0.000", c.area->Peso()), 15); }},
    {0, 92, 96,
     [](const TCertificadoZonnivet& c) { return AlinhaDireita(FormatFloat(",0.000", c.area->Quantidade()), 9); }},
    {0, 109, 113, [](const TCertificadoZonnivet& c) { return Graus(c.forma); }},
    {2, 33, 0, [](const TCertificadoZonnivet& c) { return Linha(c, "PONTO_EMBARQUE"); }},
    {3, 33, 0, &Marca},
    {4, 33, 0, &Inspecao},
    {5, 33, 0, &Transporte},
    {6, 33, 33,
     [](const TCertificadoZonnivet& c) {
       return c.forma.AdrockDateTimeEdit3->Time() == 0 ? std::string() : HoraLacre(c.forma);
     }},
    {6, 89, 89, [](const TCertificadoZonnivet& c) { return c.forma.edNumeroLacre->Text(); }},
    {2, 89, 89, [](const TCertificadoZonnivet& c) { return Linha(c, "REMETENTE"); }},
    {3, 89, 89, [](const TCertificadoZonnivet& c) { return c.consignatario; }},
    {4, 89, 89, [](const TCertificadoZonnivet& c) { return Linha(c, "EMBARCADOR"); }},
    {5, 89, 89, [](const TCertificadoZonnivet& c) { return Linha(c, "DESTINO"); }},
    {8, 71, 0, [](const TCertificadoZonnivet& c) { return Vias(c.forma); }},
    {10, 62, 0, [](const TCertificadoZonnivet& c) { return AlinhaDireita(Linha(c, "CIDADE") + ",", 30); }},
    {10, 94, 75, [](const TCertificadoZonnivet&) { return FormatDateTime("dd", DataEmissao()); }, kFonte10},
    {10, 107, 103,
     [](const TCertificadoZonnivet&) { return MesPorExtenso(DecompoeDataHora(DataEmissao()).Mes); }, kFonte10},
    {10, 130, 121, [](const TCertificadoZonnivet&) { return FormatDateTime("yy", DataEmissao()); }, kFonte10},
};

void ImprimeRodape(const TCertificadoZonnivet& c) {
  for (const TCampoZonnivet& campo : kRodape) {
    const int coluna = c.arranjo.dados_embarque ? campo.coluna_comestivel : campo.coluna_outro;
    // Tested before the value is asked for, so a field the arrangement lacks is not even read.
    if (coluna == 0) continue;
    const std::string texto = campo.valor(c);
    if (!texto.empty()) c.forma.RDprint1->ImpF(kLinhaRodape + campo.linha, coluna, texto, campo.fonte);
  }
}

std::vector<TCampoNota> Item(const TArranjoZonnivet& a) {
  return ItemCertificado(4, a.peso, a.quantidade, a.embalagem);
}

// The memo's lines trimmed and joined by single blanks, after "OBS: ".
std::string Observacao(const TFormaCertificado& forma) {
  // Blank lines add nothing, not even a separator: "A", "" and " B " give "OBS: A B". With no text
  // at all the result stays empty, without the prefix, and the remark loop does not run.
  std::string texto;
  const TStringList& linhas = forma.Memo1->Lines();
  for (int k = 0; k < linhas.Count(); ++k) {
    const std::string linha = Trim(linhas[k]);
    if (!linha.empty()) texto += (texto.empty() ? "" : " ") + linha;
  }
  return texto.empty() ? texto : "OBS: " + texto;
}

void ImprimeCertificado(TFormaCertificado& forma) {
  const TArranjoZonnivet& a = NotaComComestivel(forma) ? kComestivel : kOutro;
  TRDprint& impressora = *forma.RDprint1;
  TQuery& relatorio = *forma.Q_Relatorio;
  IniciaCertificado(forma);
  TCertificadoZonnivet certificado{
      .forma = forma, .arranjo = a, .consignatario = CampoDaLinha(forma, "CONSIGNATARIO"), .area = nullptr};
  int linha_continua = 0;
  // The area calls this when a break is due. It captures by reference, so it prints the totals and
  // the linha_continua of that moment.
  TAreaItens area(impressora, a.primeira_linha, a.linhas, [&] {
    ImprimeRodape(certificado);
    impressora.ImpF(linha_continua, kColunaContinua, "CONTINUA...", kFonte17);
  });
  // The area's callback needs the certificate and the footer's totals dereference the area, so the
  // pointer is filled in here, ahead of the first possible break.
  certificado.area = &area;
  const std::vector<TCampoNota> item = Item(a);
  // The consignee check runs after Next, so it sees the following row, or the end of the query
  // after the last one.
  for (; !relatorio.Eof(); area.Avanca(), VerificaTrocaConsignatario(forma)) {
    // Noted before the break moves the area: after ten edible items the line is 25, so
    // "CONTINUA..." goes on 24, beside the last item.
    linha_continua = area.Linha() - 1;
    // Breaking just before a row is printed keeps this loop from closing a page as continued when
    // the last row fills it. The row is summed after the break, so it stays out of the closed
    // page's totals.
    area.QuebraSeCheia();
    ImprimeCampos(impressora, item, FonteDaForma(forma), area.Linha());
    area.Soma(relatorio.FieldByName("PESO")->AsFloat(), relatorio.FieldByName("QUANTIDADE")->AsFloat());
    forma.TotalPeso = area.Peso();
    forma.TotalQuantidade = area.Quantidade();
    relatorio.Next();
  }
  std::string observacao = Observacao(forma);
  // From here on a break puts "CONTINUA..." on the footer's first line instead of beside an item.
  linha_continua = kLinhaRodape;
  while (!observacao.empty()) {
    area.QuebraSeCheia();
    std::string pedaco = Copy(observacao, 1, kLarguraObservacao);
    // A remark of 200 characters makes two lines: 132 characters, then 68 with 64 asterisks. A
    // full piece gets no padding.
    pedaco += ReplicaCaractere(U'*', kLarguraObservacao - Length(pedaco));
    observacao = Copy(observacao, kLarguraObservacao + 1);
    impressora.ImpF(area.Linha(), kColunaObservacao, pedaco, kFonte17);
    area.Avanca();
  }
  // No break happens here: the loop stops when the area is full, and does nothing if items or
  // remark filled it already.
  for (; !area.Cheia(); area.Avanca())
    impressora.ImpF(area.Linha(), kColunaObservacao, ReplicaCaractere(U'*', kLarguraObservacao), kFonte17);
  // Called directly and not through a break, so the last page carries no "CONTINUA...".
  ImprimeRodape(certificado);
}

}  // namespace

void impressao_certificado_sanitario_zonnivet(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeCertificado(FormaCertificado(forma));
}
