// The certificates of the Dravenko plants: Dravenko (two arrangements by the
// edible-product check), Dravenko_Corvanel, Dravenko_Ostwen and DravenkoPavrel
// (one arrangement each), one procedure over each form's table. A page has an
// item area of P lines from line T and a footer below it with the page's
// totals. The remark takes the last s lines of the item area (s: one line a
// 120 characters, at most eight; a longer remark is cut with a mark): under
// the items of the first page when exactly P - s items fill it, else on the
// last page after crossing lines of 120 "x" that strike out the free lines
// above it, continuing on a new page when the items leave it no room.
#include "layouts/certificates/certificate_layouts.h"
#include "layouts/certificates/certificate_run.h"

#include <vector>

#include "core/printtext/print_text.h"
#include "platform/db/fields.h"
#include "platform/rtl/sysutils.h"

namespace {

// The places of one form: its item area, its item columns and its footer.
struct TFormularioDravenko {
  int primeira_linha, linhas;  // T and P
  int peso, quantidade, embalagem;
  TPos notas, serie, peso_total, quantidade_total, graus, ponto_embarque, remetente, firma, consignatario, sif,
      embarcador, transporte, destino, hora_lacre, lacre, vias, local, dia, mes, ano;
  const char* sem_hora_lacre = "";  // printed when no seal time is given
  const char* formato_ano = "yyyy";
};

inline constexpr int kColunaDescricao = 8;
inline constexpr int kLarguraObservacao = 120;
inline constexpr int kLinhasObservacao = 8;

const TFormularioDravenko kComestivel = {
    .primeira_linha = 16, .linhas = 18, .peso = 80, .quantidade = 103, .embalagem = 122,
    .notas = {35, 30}, .serie = {35, 60}, .peso_total = {35, 80}, .quantidade_total = {35, 103},
    .graus = {35, 122}, .ponto_embarque = {37, 37}, .remetente = {37, 106}, .firma = {39, 37},
    .consignatario = {39, 106}, .sif = {41, 49}, .embarcador = {41, 106}, .transporte = {43, 36},
    .destino = {43, 106}, .hora_lacre = {45, 49}, .lacre = {45, 106}, .vias = {47, 99}, .local = {50, 64},
    .dia = {50, 101}, .mes = {50, 115}, .ano = {50, 150}};
const TFormularioDravenko kOutro = {
    .primeira_linha = 19, .linhas = 14, .peso = 78, .quantidade = 100, .embalagem = 119,
    .notas = {34, 30}, .serie = {34, 60}, .peso_total = {34, 78}, .quantidade_total = {34, 100},
    .graus = {34, 120}, .ponto_embarque = {36, 37}, .remetente = {36, 106}, .firma = {38, 37},
    .consignatario = {38, 106}, .sif = {40, 49}, .embarcador = {40, 106}, .transporte = {42, 36},
    .destino = {42, 106}, .hora_lacre = {45, 49}, .lacre = {45, 106}, .vias = {47, 95}, .local = {49, 62},
    .dia = {49, 101}, .mes = {49, 115}, .ano = {49, 150}};
const TFormularioDravenko kCorvanel = {
    .primeira_linha = 17, .linhas = 12, .peso = 85, .quantidade = 106, .embalagem = 130,
    .notas = {29, 30}, .serie = {29, 60}, .peso_total = {29, 85}, .quantidade_total = {29, 106},
    .graus = {29, 132}, .ponto_embarque = {33, 37}, .remetente = {33, 106}, .firma = {35, 37},
    .consignatario = {35, 106}, .sif = {37, 40}, .embarcador = {37, 106}, .transporte = {39, 34},
    .destino = {39, 106}, .hora_lacre = {41, 49}, .lacre = {41, 106}, .vias = {43, 85}, .local = {47, 62},
    .dia = {47, 101}, .mes = {47, 117}, .ano = {47, 150}};
const TFormularioDravenko kOstwen = {
    .primeira_linha = 20, .linhas = 16, .peso = 77, .quantidade = 100, .embalagem = 130,
    .notas = {38, 30}, .serie = {38, 60}, .peso_total = {38, 77}, .quantidade_total = {38, 100},
    .graus = {38, 130}, .ponto_embarque = {40, 37}, .remetente = {40, 115}, .firma = {42, 37},
    .consignatario = {42, 115}, .sif = {44, 40}, .embarcador = {44, 115}, .transporte = {46, 34},
    .destino = {46, 115}, .hora_lacre = {48, 49}, .lacre = {48, 115}, .vias = {50, 90}, .local = {53, 62},
    .dia = {53, 101}, .mes = {53, 117}, .ano = {53, 150}, .sem_hora_lacre = "XXXXXX", .formato_ano = "yy"};

// A layout: its form for each arrangement and the tag of its edible check.
struct TLayoutDravenko {
  const TFormularioDravenko& comestivel;
  const TFormularioDravenko& outro;
  const char* marca_verificacao = "";
};

struct TCertificadoDravenko {
  TFormaCertificado& forma;
  const TFormularioDravenko& formulario;
  std::string consignatario, embarcador;  // the first row's
  const TAreaItens* area = nullptr;
};

std::string Linha(const TCertificadoDravenko& c, const char* coluna) {
  return CampoDaLinha(c.forma, coluna);
}
std::string Notas(const TCertificadoDravenko& c) { return Linha(c, "NOTAS"); }
std::string Serie(const TCertificadoDravenko& c) { return c.forma.edSerie->Text(); }
std::string PesoTotal(const TCertificadoDravenko& c) {
  return AlinhaDireita(FormatFloat(",0.000", c.area->Peso()), 15);
}
std::string QuantidadeTotal(const TCertificadoDravenko& c) {
  return AlinhaDireita(FormatFloat(",0.00", c.area->Quantidade()), 10);
}
std::string GrausSeNaoZero(const TCertificadoDravenko& c) {
  return c.forma.edGrau1->Text() == "0" ? std::string() : Graus(c.forma);
}
std::string PontoEmbarque(const TCertificadoDravenko& c) { return Linha(c, "PONTO_EMBARQUE"); }
std::string Remetente(const TCertificadoDravenko& c) { return Linha(c, "REMETENTE"); }
std::string Firma(const TCertificadoDravenko&) { return "DRAVENKO"; }
std::string Consignatario(const TCertificadoDravenko& c) { return c.consignatario; }
std::string Sif(const TCertificadoDravenko& c) {
  const std::string digitado = c.forma.EdtSif->Text();
  return "SIF - " + (Trim(digitado).empty() ? Linha(c, "SIF") : digitado);
}
std::string Embarcador(const TCertificadoDravenko& c) { return c.embarcador; }
std::string Transporte(const TCertificadoDravenko& c) {
  const std::string meio = c.forma.edMeioTransporte->Text();
  return meio.empty() ? "ROD: " + c.forma.edPlaca->Text() : meio;
}
std::string Destino(const TCertificadoDravenko& c) { return Linha(c, "DESTINO"); }
std::string Hora(const TCertificadoDravenko& c) {
  return c.forma.AdrockDateTimeEdit3->Time() == 0 ? c.formulario.sem_hora_lacre : HoraLacre(c.forma);
}
std::string Lacre(const TCertificadoDravenko& c) { return c.forma.edNumeroLacre->Text(); }
std::string ViasDaForma(const TCertificadoDravenko& c) { return Vias(c.forma); }
std::string Local(const TCertificadoDravenko& c) { return AlinhaDireita(Linha(c, "PONTO_EMBARQUE"), 30); }
std::string Dia(const TCertificadoDravenko&) { return FormatDateTime("dd", DataEmissao()); }
std::string Mes(const TCertificadoDravenko&) { return MesPorExtenso(DecompoeDataHora(DataEmissao()).Mes); }
std::string Ano(const TCertificadoDravenko& c) { return FormatDateTime(c.formulario.formato_ano, DataEmissao()); }

using TCampo = TCampoPagina<TCertificadoDravenko>;
using TValor = std::string (*)(const TCertificadoDravenko&);

std::vector<TCampo> Rodape(const TFormularioDravenko& f) {
  const std::vector<std::pair<TPos, TValor>> campos = {
      {f.notas, &Notas},           {f.serie, &Serie},
      {f.peso_total, &PesoTotal},  {f.quantidade_total, &QuantidadeTotal},
      {f.graus, &GrausSeNaoZero},  {f.ponto_embarque, &PontoEmbarque},
      {f.remetente, &Remetente},   {f.firma, &Firma},
      {f.consignatario, &Consignatario}, {f.sif, &Sif},
      {f.embarcador, &Embarcador}, {f.transporte, &Transporte},
      {f.destino, &Destino},       {f.hora_lacre, &Hora},
      {f.lacre, &Lacre},           {f.vias, &ViasDaForma},
      {f.local, &Local},           {f.dia, &Dia},
      {f.mes, &Mes},               {f.ano, &Ano}};
  std::vector<TCampo> tabela;
  for (const auto& [pos, valor] : campos)
    tabela.push_back(Calculado("rodapé", pos.linha, pos.coluna, valor, kFonte17));
  return tabela;
}

std::vector<TCampoNota> Item(const TFormularioDravenko& f) {
  return ItemCertificado(kColunaDescricao, f.peso, f.quantidade, f.embalagem);
}

void ImprimeCertificado(TFormaCertificado& forma, const TLayoutDravenko& layout) {
  const TFormularioDravenko& f =
      NotaComComestivel(forma, layout.marca_verificacao) ? layout.comestivel : layout.outro;
  TRDprint& impressora = *forma.RDprint1;
  TQuery& relatorio = *forma.Q_Relatorio;
  const TFonteCampos fonte = FonteDaForma(forma);
  IniciaCertificado(forma);
  TCertificadoDravenko certificado{.forma = forma, .formulario = f,
                                   .consignatario = CampoDaLinha(forma, "CONSIGNATARIO"),
                                   .embarcador = CampoDaLinha(forma, "EMBARCADOR"), .area = nullptr};
  const std::vector<TCampo> rodape = Rodape(f);
  TAreaItens area(impressora, f.primeira_linha, f.linhas,
                  [&] { ImprimeCamposPagina(impressora, rodape, certificado, fonte); });
  certificado.area = &area;
  const std::vector<std::string> observacao =
      PedacosObservacao(forma.Memo1->Text(), kLarguraObservacao, kLinhasObservacao);
  const int s = static_cast<int>(observacao.size());
  const int sob_os_itens = f.linhas - s;  // the item count after which the remark follows the items
  const int ultima_riscada = area.Fim() - 1 - s;

  int itens = 0;
  for (; !relatorio.Eof(); area.Avanca(), VerificaTrocaConsignatario(forma)) {
    ++itens;
    area.QuebraSeCheia();
    ImprimeCampos(impressora, Item(f), fonte, area.Linha());
    area.Soma(relatorio.FieldByName("PESO")->AsFloat(), relatorio.FieldByName("QUANTIDADE")->AsFloat());
    relatorio.Next();
    if (itens == sob_os_itens) {
      for (const std::string& pedaco : observacao) {
        area.Avanca();
        if (!pedaco.empty()) impressora.ImpF(area.Linha(), kColunaDescricao, pedaco, kFonte17);
      }
    }
  }
  if (itens != sob_os_itens) {
    size_t proximo = 0;
    while (true) {
      if (area.Cheia()) {
        if (proximo >= observacao.size()) break;
        area.Quebra();
      }
      if (area.Linha() <= ultima_riscada) {
        impressora.ImpF(area.Linha(), kColunaDescricao, ReplicaCaractere(U'x', kLarguraObservacao), kFonte17);
      } else if (proximo < observacao.size() && !observacao[proximo++].empty()) {
        impressora.ImpF(area.Linha(), kColunaDescricao, observacao[proximo - 1], kFonte17);
      }
      area.Avanca();
    }
  }
  ImprimeCamposPagina(impressora, rodape, certificado, fonte);
}

const TLayoutDravenko kDravenko = {.comestivel = kComestivel, .outro = kOutro};
const TLayoutDravenko kDravenkoCorvanel = {.comestivel = kCorvanel, .outro = kCorvanel};
const TLayoutDravenko kDravenkoOstwen = {.comestivel = kOstwen, .outro = kOstwen};
const TLayoutDravenko kDravenkoPavrel = {
    .comestivel = kComestivel, .outro = kComestivel, .marca_verificacao = "/*PRG#8276*/"};

}  // namespace

void impressao_certificado_sanitario_dravenko(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeCertificado(FormaCertificado(forma), kDravenko);
}
void impressao_certificado_sanitario_dravenko_corvanel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeCertificado(FormaCertificado(forma), kDravenkoCorvanel);
}
void impressao_certificado_sanitario_dravenko_ostwen(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeCertificado(FormaCertificado(forma), kDravenkoOstwen);
}
void ImpressaoCertificadoSanitarioDravenkoPavrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeCertificado(FormaCertificado(forma), kDravenkoPavrel);
}
