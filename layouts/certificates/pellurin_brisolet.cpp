// The Pellurin and Brisolet certificates: style B (a closing line of '*'
// under the items, at most three remark pieces) with a data block of their
// own on lines 24 to 34. Brisolet sets the report's page to 44 lines of 94
// columns at 10 cpi and prints in the component's default font; a text past
// column 94 is dropped by the component.
#include <vector>

#include "core/printtext/print_text.h"
#include "layouts/certificates/style_layouts.h"
#include "layouts/certificates/style_runs.h"
#include "platform/rtl/sysutils.h"

namespace {

using TCampo = TCampoPagina<TCorridaEstilo>;

// Read at print time from the current row, so a footer's row fields follow the query's position
// and are not kept from the start of the run.
std::string Linha(const TCorridaEstilo& c, const char* coluna) { return CampoDaLinha(c.forma, coluna); }
std::string Notas(const TCorridaEstilo& c) { return Linha(c, "NOTAS"); }
std::string Serie(const TCorridaEstilo& c) { return c.forma.edSerie->Text(); }
std::string GrausDoCertificado(const TCorridaEstilo& c) { return Graus(c.forma); }
std::string Remetente(const TCorridaEstilo& c) { return Linha(c, "REMETENTE"); }
std::string Embarcador(const TCorridaEstilo& c) { return Linha(c, "EMBARCADOR"); }
std::string Placa(const TCorridaEstilo& c) { return c.forma.edPlaca->Text(); }
// The destination passes through DiversosOu together with the form, as the consignee does in both
// blocks; a change there reaches both certificates.
std::string Destino(const TCorridaEstilo& c) { return DiversosOu(c.forma, Linha(c, "DESTINO")); }
std::string Lacre(const TCorridaEstilo& c) { return c.forma.edNumeroLacre->Text(); }
std::string Dia(const TCorridaEstilo&) { return FormatDateTime("dd", DataEmissao()); }
std::string Mes(const TCorridaEstilo&) { return MesPorExtenso(DecompoeDataHora(DataEmissao()).Mes); }
std::string Ano(const TCorridaEstilo&) { return FormatDateTime("yy", DataEmissao()); }

// ---- Pellurin.

const TEstiloB kEstiloPellurin = {.coluna_fechamento = 124,
                                  .estrelas = 73,
                                  .coluna_estrelas = 6,
                                  .largura = 126,
                                  .coluna = 6,
                                  .continua_primeiro = 124,
                                  .continua_outros = 124};

// MARCA prints in the blocks of a break before an item, the closing line
// or the first remark piece only, as the plant's form has it.
std::string MarcaNaQuebra(const TCorridaEstilo& c) {
  // The reason for the footer comes from the run, so the same table serves every footer. Any
  // reason not named here, including one added to TMotivoRodape later, leaves the brand's place
  // with an empty text.
  const TMotivoRodape m = c.Motivo();
  return m == TMotivoRodape::Item || m == TMotivoRodape::Fechamento || m == TMotivoRodape::PrimeiroPedaco
             ? Linha(c, "MARCA")
             : std::string();
}

// Unlike Brisolet's block, the consignee here is the one held by the run, not the current row's
// column. The block has no page totals and no copies. The comma after the city is part of the text
// and prints even when CIDADE is blank.
const std::vector<TCampo> kBlocoPellurin = {
    Calculado<TCorridaEstilo>("notas", 24, 22, &Notas, kFonte17),
    Calculado<TCorridaEstilo>("série", 24, 52, &Serie, kFonte17),
    Calculado<TCorridaEstilo>(
        "temperatura", 24, 110, [](const TCorridaEstilo& c) { return "Temp.: " + Graus(c.forma); }, kFonte17),
    Calculado<TCorridaEstilo>("remetente", 26, 90, &Remetente, kFonte17),
    Calculado<TCorridaEstilo>("marca", 27, 35, &MarcaNaQuebra, kFonte17),
    Calculado<TCorridaEstilo>(
        "consignatário", 27, 90, [](const TCorridaEstilo& c) { return DiversosOu(c.forma, c.Consignatario()); },
        kFonte17),
    Calculado<TCorridaEstilo>("embarcador", 28, 90, &Embarcador, kFonte17),
    Calculado<TCorridaEstilo>("placa", 29, 50, &Placa, kFonte17),
    Calculado<TCorridaEstilo>("destino", 29, 90, &Destino, kFonte17),
    Calculado<TCorridaEstilo>(
        "hora do lacre", 30, 35, [](const TCorridaEstilo& c) { return HoraLacre(c.forma); }, kFonte17),
    Calculado<TCorridaEstilo>("lacre", 30, 90, &Lacre, kFonte17),
    Calculado<TCorridaEstilo>(
        "local", 34, 55, [](const TCorridaEstilo& c) { return Linha(c, "CIDADE") + ","; }, kFonte10),
    Calculado<TCorridaEstilo>("dia", 34, 88, &Dia, kFonte10),
    Calculado<TCorridaEstilo>("mês", 34, 102, &Mes, kFonte10),
    Calculado<TCorridaEstilo>("ano", 34, 129, &Ano, kFonte10),
};

// ---- Brisolet: the default font unless 17 cpi is said.

const TEstiloB kEstiloBrisolet = {.coluna_fechamento = 4,
                                  .estrelas = 90,
                                  .coluna_estrelas = 3,
                                  .fonte_estrelas = 0,
                                  .largura = 86,
                                  .coluna = 4,
                                  .fonte = 0,
                                  .continua_primeiro = 4,
                                  .continua_outros = 4};

// The columns are fitted to Brisolet's 94-column page. The weight takes 55 to 64 and the quantity
// 66 to 72, which leaves one free column between them. The description is cut at 50 characters, so
// it stays left of the weight even when counted in full-width columns. The package has no width of
// its own: from 78 it has 17 columns before the page's edge. Fields without .estilo print in the
// default font; only the description asks for 17 cpi. A wider field means moving those to its
// right.
std::vector<TCampoNota> ItemBrisolet() {
  return {{.campo = "descrição",
           .linha = kLinhaCorrente,
           .coluna = 4,
           .formato = TFormatoCampo::Corta,
           .fonte = "DESCRICAO",
           .largura = 50,
           .estilo = kFonte17},
          {.campo = "peso",
           .linha = kLinhaCorrente,
           .coluna = 55,
           .formato = TFormatoCampo::Valor,
           .fonte = "PESO",
           .mascara = ",0.000",
           .largura = 10},
          {.campo = "quantidade",
           .linha = kLinhaCorrente,
           .coluna = 66,
           .formato = TFormatoCampo::Valor,
           .fonte = "QUANTIDADE",
           .mascara = ",0.00",
           .largura = 7},
          {.campo = "embalagem",
           .linha = kLinhaCorrente,
           .coluna = 78,
           .formato = TFormatoCampo::Texto,
           .fonte = "NATUREZA_VOLUME"}};
}

// The plant owner's firm name: a setting of the installation.
std::string Firma(const TCorridaEstilo&) { return ConfiguracaoCertificado("BRISOLET", "FIRMA"); }

// The shipper's slot (28, 56) prints REMETENTE, as the plant's form has it.
const std::vector<TCampo> kBlocoBrisolet = {
    Calculado<TCorridaEstilo>("notas", 24, 12, &Notas),
    Calculado<TCorridaEstilo>("série", 24, 45, &Serie),
    Calculado<TCorridaEstilo>("graus", 24, 75, &GrausDoCertificado),
    Calculado<TCorridaEstilo>("remetente", 26, 18, &Remetente),
    Calculado<TCorridaEstilo>("consignatário", 26, 56,
                              [](const TCorridaEstilo& c) { return DiversosOu(c.forma, Linha(c, "CONSIGNATARIO")); }),
    Calculado<TCorridaEstilo>("firma e S.I.F.", 27, 17,
                              [](const TCorridaEstilo& c) { return Firma(c) + " - SIF " + Linha(c, "SIF"); }),
    Calculado<TCorridaEstilo>("firma", 28, 23, &Firma),
    Calculado<TCorridaEstilo>("remetente no lugar do embarcador", 28, 56, &Remetente),
    Calculado<TCorridaEstilo>("placa", 29, 18, &Placa),
    Calculado<TCorridaEstilo>("destino", 29, 53, &Destino),
    Calculado<TCorridaEstilo>("hora do lacre", 30, 24,
                              [](const TCorridaEstilo& c) { return HoraLacreNaoZero(c.forma); }),
    Calculado<TCorridaEstilo>("lacre", 31, 13, &Lacre),
    Calculado<TCorridaEstilo>("vias", 32, 55,
                              [](const TCorridaEstilo& c) { return FormatFloat(",0", c.forma.edVias->Value()); }),
    Calculado<TCorridaEstilo>(
        "ponto de embarque", 34, 47, [](const TCorridaEstilo& c) { return Copy(Linha(c, "PONTO_EMBARQUE"), 1, 21); },
        kFonte17),
    Calculado<TCorridaEstilo>("dia", 34, 66, &Dia),
    Calculado<TCorridaEstilo>("mês", 34, 71, &Mes),
    Calculado<TCorridaEstilo>("ano", 34, 89, &Ano),
};

// The returned function keeps a reference to the table, not a copy, so the table must outlive the
// run. Both callers pass constants of this file, which do; a table built inside the calling
// function and kept past its return, or a temporary, would leave the reference dangling.
TCorridaEstilo::TRodape Bloco(const std::vector<TCampo>& bloco) {
  // The form's font is looked up at each footer, not when the function is made.
  return [&bloco](const TCorridaEstilo& c) { ImprimeCamposPagina(*c.forma.RDprint1, bloco, c, FonteDaForma(c.forma)); };
}

}  // namespace

void impressao_certificado_sanitario_pellurin(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  // The weight (from 70, in 15) would end under the quantity's first two
  // columns: the quantity keeps its right edge (92) in 8 columns from 85.
  std::vector<TCampoNota> item = ItemCertificado(6, 70, 85, 102);
  // Picks the quantity by its position, third after description and weight. If ItemCertificado
  // ever returned its fields in another order, this would narrow the wrong one. From 85, eight
  // columns end at 92.
  item[2].largura = 8;
  const TEstiloItens itens = {.primeira = 14, .linhas = 10, .item = item, .coluna_continua = 124};
  ImprimeEstiloB(FormaCertificado(forma), itens, Bloco(kBlocoPellurin), kEstiloPellurin);
}

// Differs from Pellurin in that the report's page is set up first. The style's measures depend on
// that page: 90 asterisks from column 3 end at 92 and a remark of 86 from column 4 ends at 89,
// both inside the 94 columns.
void impressao_certificado_sanitario_brisolet(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  TFormaCertificado& f = FormaCertificado(forma);
  // These three settings go to the component before ImprimeEstiloB starts printing, since the
  // positions in the item, the block and the style are all laid out for this page. The block's
  // last line, 34, fits well within the 44.
  f.RDprint1->TamanhoQteLinhas = 44;
  f.RDprint1->TamanhoQteColunas = 94;
  f.RDprint1->FonteTamanhoPadrao = S10cpp;
  const TEstiloItens itens = {.primeira = 12,
                              .linhas = 10,
                              .item = ItemBrisolet(),
                              .coluna_continua = 4,
                              .continua_abaixo = 1,
                              .fonte_continua = 0};
  // The same run as Pellurin's; only the three parameter sets differ, so a change inside
  // ImprimeEstiloB affects both certificates.
  ImprimeEstiloB(f, itens, Bloco(kBlocoBrisolet), kEstiloBrisolet);
}
