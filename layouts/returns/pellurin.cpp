// Return layouts of the Pellurin firm: Pellurin, Pellurin_Quimica (company 6,
// by Pellurin's hand-over) and PellurinCP, one form of 66 lines by 166
// columns at 6 lines per inch and 20 characters per inch, the print dialog
// before the report, written back by the entry invoice's state. A return
// goes on over sheets of 14 item rows (13 after a carried total), each
// closed sheet with its authorisation text, fillers, "Folha" line and the
// number at its foot. PellurinCP numbers its returns in series "6" of the
// company's entry and outgoing invoices, under the numbering lock.
#include "layouts/common/layout_query.h"
#include "layouts/common/pellurin_forms.h"
#include "layouts/returns/return_layouts.h"
#include "layouts/returns/return_print_run.h"
#include "layouts/returns/return_tables.h"
#include "platform/db/query.h"

namespace {

using F = TFormatoCampo;
// The mask is 14 characters long, so the IPI value Quimica prints from column 150 reaches column
// 163 at most, inside the form's 166.
const char* const kValor = "###,###,##0.00";

// Where the three layouts differ: a value per layout.
struct TColunasPellurin {
  // The three tables below fill these members by position, not by name. All but the last are int,
  // so two swapped values still compile and only show on paper; a new member has to go into each
  // table at the same place.
  int cabecalho_linha;  // the first line of the header block (the mark's)
  int marca, natureza, cfop, cliente, cgc, endereco, bairro, cidade, uf;
  // The first item line of the first sheet and of a continued one. Layout derives the last item
  // line from the first value alone, by adding 13.
  int primeira_linha, primeira_linha_continuada;
  int autorizada, totais, transportadora, endereco_transp, volumes, folha, rodape;
  int transp_col, tipo_frete, placa, cidade_transp, uf_transp, especie, especie_asteriscos,
      asterisco_bruto, asterisco_liquido, marca_volumes, folha_col, rodape_col;
  TColunasProdutoDevolucao produto;
};

const TColunasPellurin kPellurin = {
    4, 123, 2, 49, 2, 104, 4, 90, 4, 95,
    20, 21,
    36, 39, 44, 46, 48, 56, 62,
    2, 98, 102, 82, 120, 20, 20, 116, 142, 50, 2, 144,
    {.codigo = 2, .descricao = 12, .quantidade = 87, .situacao = 75, .unidade = 81, .peso = 55, .unitario = 100,
     .total = 120, .aliquota = 136, .largura_peso = 12},
};
const TColunasPellurin kQuimica = {
    4, 108, 5, 50, 5, 105, 5, 90, 5, 96,
    20, 20,
    37, 39, 44, 46, 48, 56, 62,
    4, 100, 104, 84, 122, 21, 22, 118, 144, 52, 3, 142,
    {.codigo = 6, .descricao = 22, .quantidade = 82, .situacao = 67, .unidade = 75, .unitario = 97, .total = 112,
     .aliquota = 135, .mascara_aliquota = "#0"},
};
// The header sits lower on the first sheet, so items start at 25 there and run to 38, right above
// the authorisation on 39; a continued sheet starts them at 22.
const TColunasPellurin kCP = {
    8, 102, 2, 49, 2, 104, 4, 79, 4, 95,
    25, 22,
    39, 42, 47, 49, 51, 52, 63,
    2, 98, 102, 82, 120, 20, 20, 116, 142, 50, 2, 144,
    {.codigo = 2, .descricao = 12, .quantidade = 99, .situacao = 88, .unidade = 94, .peso = 72, .unitario = 119,
     .total = 145, .aliquota = 156, .largura_peso = 12},
};

std::vector<TCampoNota> Cabecalho(const TColunasPellurin& c) {
  // The header's lines below the mark's: natureza +5, customer +8, address
  // +10, city +12 on PellurinCP's form; the others' stand at 9, 12, 14, 16.
  const int n = c.cabecalho_linha == 4 ? 9 : 14;
  return CamposCabecalhoDevolucao({
      .marca = {c.cabecalho_linha, c.marca}, .numero = {4, 144}, .natureza = {n, c.natureza},
      .cfop = {n, c.cfop}, .cliente = {n + 3, c.cliente}, .emissao = {n + 3, 148},
      .endereco = {n + 5, c.endereco}, .bairro = {n + 5, c.bairro}, .cep = {n + 5, 124},
      .entrada = {n + 5, 148}, .cidade = {n + 7, c.cidade}, .fone = {n + 7, 66}, .uf = {n + 7, c.uf},
      .inscricao = {n + 7, 106}, .estilo_natureza = Comp17,
  });
}

// Goes into both the continuation block and the totals, so a closed sheet and the last one carry
// the number at the same place. The mask pads it to six digits: 417 prints as 000417.
TCampoNota Numero(const TColunasPellurin& c) {
  return {"Number at the foot", c.rodape, c.rodape_col, F::NumeroNota, "", "000000", 0, Expandido};
}

// The asterisks stand on the lines Totais uses for its figures, so a closed sheet shows no amounts
// where the last sheet has them. Column 128 for the carrier and 12 for the volumes are written out
// both here and in Totais and have to be changed in both.
std::vector<TCampoNota> BlocoContinuacao(const TColunasPellurin& c) {
  std::vector<TCampoNota> campos = CamposAsteriscosPellurin({
      c.totais, c.totais + 2, c.transportadora, c.endereco_transp, c.volumes,
      {c.transp_col, c.tipo_frete, c.placa, 128},
      {c.transp_col, c.cidade_transp, c.uf_transp, 128},
      {12, c.especie_asteriscos, c.asterisco_bruto, c.asterisco_liquido},
  });
  // Inserted in front so that the table keeps the order of the page: the authorisation's line is
  // above the totals in each of the three column tables.
  campos.insert(campos.begin(), {"Authorisation", c.autorizada, 12, F::Literal,
                                 "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"});
  campos.push_back(Numero(c));
  return campos;
}

std::vector<TCampoNota> Totais(const TColunasPellurin& c, bool pesos) {
  const int t = c.totais;
  std::vector<TCampoNota> campos = CamposTotaisDevolucao({
      .base_icms = {t, 12}, .icms = {t, 44}, .base_st = {t, 80}, .icms_st = {t, 110}, .produtos = {t, 138},
      .frete = {t + 2, 12}, .zero = {t + 2, 44}, .despesas = {t + 2, 80}, .ipi = {t + 2, 110},
      .total = {t + 2, 138}, .transportadora = {c.transportadora, c.transp_col},
      .tipo_frete = {c.transportadora, c.tipo_frete}, .placa = {c.transportadora, c.placa},
      .cgc_transp = {c.transportadora, 128}, .endereco_transp = {c.endereco_transp, c.transp_col},
      .cidade_transp = {c.endereco_transp, c.cidade_transp}, .uf_transp = {c.endereco_transp, c.uf_transp},
      .inscricao_transp = {c.endereco_transp, 128}, .volumes = {c.volumes, 12},
      .especie = {c.volumes, c.especie}, .peso_bruto = {pesos ? c.volumes : 0, 96},
      .peso_liquido = {pesos ? c.volumes : 0, 118}, .substituicao_zerada = true,
  });
  campos.push_back({"Brand of the volumes", c.volumes, c.marca_volumes, F::Literal, "PELLURIN"});
  campos.push_back(Numero(c));
  return campos;
}

// Turns one column table into a whole layout; the callers then change only what is particular to
// them. The items get no primeira_linha here because on sheets their lines come from transporte.
// The CGC's line, 12 or 17, is the customer's line in Cabecalho. The referenced invoices have a
// title on 53 and room for four lines, from column 23, which leaves columns 2 to 22 free for the
// "Folha" line that stands on 56 on two of the forms.
TLayoutDevolucao Layout(const char* nome, const TColunasPellurin& c, const TTextosDevolucao& textos, bool pesos) {
  // First and last line are both item rows, so adding 13 makes 14 rows: 20 to 33, or 25 to 38 on
  // PellurinCP's form.
  TPosTransporte transporte = TransportePellurin(c.primeira_linha, c.primeira_linha + 13);
  transporte.mascara_de_transporte = "###,##0.00";
  transporte.folha_linha = c.folha;
  transporte.folha_coluna = c.folha_col;
  transporte.primeira_linha_continuada = c.primeira_linha_continuada;
  return {
      .nome = nome,
      .portao = TPortaoDevolucao::DialogoImpressao,
      .teste = TTesteGravacao::NotaEntrada,
      .pagina = {.linhas = 66, .colunas = 166, .lpp = Seis, .pitch = S20cpp},
      .textos = textos,
      .cabecalho = Cabecalho(c),
      .cgc = {c.cabecalho_linha == 4 ? 12 : 17, c.cgc},
      .itens = {.produto = CamposProdutoDevolucao(c.produto), .coluna_desconto = 12, .coluna_valor_desconto = 120,
                .coluna_observacao = 2},
      .folhas = {.transporte = transporte, .bloco_continuacao = BlocoContinuacao(c),
                 .folha_final = {c.folha, c.folha_col}},
      .totais = Totais(c, pesos),
      .referenciadas = {.primeira_linha = 53, .ultima_linha = 57, .coluna = 23},
  };
}

// Pellurin and Quimica change a copy of this, and CP takes it as it stands, so a flag set here
// reaches all three.
const TTextosDevolucao kTextos = {.sem_substituicao = true, .sem_hora_tipo = true,
                                  .observacao_da_devolucao = true, .observacoes_corpo = true};

const TLayoutDevolucao& Pellurin() {
  static const TLayoutDevolucao layout = [] {
    TTextosDevolucao textos = kTextos;
    textos.etiqueta = "/*PRG#6214*/";
    textos.referenciadas_recuadas = true;
    TLayoutDevolucao l = Layout("impressao_nota_devolucao_pellurin", kPellurin, textos, /*pesos=*/true);
    l.consulta_empresa = TConsultaEmpresa::SemGuarda;
    l.etiqueta_empresa = "/*PRG#6214*/";
    // Holds the address of the sister's routine, not her layout, so building this layout does not
    // build Quimica's.
    l.irmas = {{6, &impressao_nota_devolucao_pellurin_quimica}};
    return l;
  }();
  return layout;
}

const TLayoutDevolucao& Quimica() {
  static const TLayoutDevolucao layout = [] {
    TTextosDevolucao textos = kTextos;
    textos.ipi_por_regime = true;
    TLayoutDevolucao l = Layout("impressao_nota_devolucao_pellurin_quimica", kQuimica, textos, /*pesos=*/false);
    // kLinhaCorrente ties both fields to the line of the item row being printed. They follow the
    // rate at column 135, and Quimica alone adds them.
    l.itens.produto.push_back({"IPI rate", kLinhaCorrente, 142, F::Valor, "ALIQUOTA_IPI", "#0"});
    l.itens.produto.push_back({"IPI", kLinhaCorrente, 150, F::Valor, "VALOR_IPI", kValor});
    return l;
  }();
  return layout;
}

// One above the company's highest number of series "6", kind "NF", over its
// entry and outgoing invoices; 0 when it has none.
const char* const kProximaNota =
    "        SELECT MAX(nota_entrada)+1 numero_nota \n"
    "          FROM ( \n"
    "        SELECT MAX(nota_entrada) nota_entrada \n"
    "          FROM korva_mat.nota_entrada \n"
    "         WHERE codigo_empresa = :codigo_empresa \n"
    "           AND serie = '6' \n"
    "           AND especie = 'NF' \n"
    "        UNION ALL \n"
    "        SELECT MAX(nota_saida) nota_entrada \n"
    "          FROM korva_mat.nota_saida \n"
    "         WHERE codigo_empresa = :codigo_empresa \n"
    "           AND serie = '6' \n"
    "           AND especie = 'NF' ) ";

// An aggregate without GROUP BY returns one row even when no invoice matches, so that case arrives
// as a NULL numero_nota and not as an empty result. MAX passes over NULLs, so one half of the
// union is enough: entry invoices up to 120 and no outgoing ones give 121, and outgoing ones up to
// 134 give 135.
double ProximaNotaSerie6(const TQuery& cabecalho) {
  auto query = QueryDoLayout(kProximaNota);
  query->ParamByName("codigo_empresa")->SetAsFloat(cabecalho.FieldByName("CODIGO_EMPRESA")->AsFloat());
  query->Open();
  return query->IsEmpty() ? 0 : query->FieldByName("numero_nota")->AsFloat();
}

// The return printed with its number, and its entry invoice stored as the
// series "6" invoice of that number, where the next-number query finds it;
// the company's outgoing-invoice counter is not touched.
const char* const kGravacaoCP =
    " BEGIN  \n"
    "  UPDATE KORVA_VEN.DEVOLUCAO_CLIENTE  \n"
    "         SET SITUACAO = 'I', \n"
    "             NUMERO_NOTA_ENTRADA = :nota \n"
    "   WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE; \n"
    "  UPDATE KORVA_MAT.NOTA_ENTRADA \n"
    "     SET NOTA_ENTRADA = :nota, SERIE = '6', ESPECIE = 'NF' \n"
    "   WHERE SEQUENCIAL_NOTA_ENTRADA = (SELECT SEQUENCIAL_NOTA_ENTRADA \n"
    "                                      FROM KORVA_VEN.DEVOLUCAO_CLIENTE \n"
    "                                     WHERE ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE); \n"
    " COMMIT;       \n"
    " END;          ";

const TLayoutDevolucao& CP() {
  static const TLayoutDevolucao layout = [] {
    TLayoutDevolucao l = Layout("impressao_nota_devolucao_pellurincp", kCP, kTextos, /*pesos=*/false);
    l.numeracao = TNumeracaoDevolucao::Configurada;
    l.numera_pela_devolucao = true;
    l.proximo_numero = &ProximaNotaSerie6;
    // Goes with the 0 that stands for a company without such an invoice: the first number of the
    // series is not made up here. %empresa and %devolucao are placeholders, so their spelling has
    // to stay.
    l.sem_proximo_numero =
        "A empresa %empresa não tem nota fiscal da série 6 para dar número à devolução %devolucao: "
        "ela não foi impressa nem marcada como impressa.";
    // Series '6' and kind 'NF' in this text have to equal the filters of kProximaNota; if they
    // differed, the stored invoice would not raise the maximum and the next return would get the
    // same number. Both updates stand before the one COMMIT, so an error in the second keeps the
    // block from reaching it.
    l.texto_gravacao = kGravacaoCP;
    return l;
  }();
  return layout;
}

}  // namespace

void impressao_nota_devolucao_pellurin(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Pellurin());
}

// Reached as an export and also through Pellurin's irmas for company 6, so its signature has to
// match the type of the pointers stored there.
void impressao_nota_devolucao_pellurin_quimica(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, Quimica());
}

void impressao_nota_devolucao_pellurincp(TF_Devolucao_Nota_Saida* form, TRDprint* impressora) {
  ImprimeDevolucoes(*form, *impressora, CP());
}
