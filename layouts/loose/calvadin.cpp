// Loose-invoice layout Calvadin: the firm's form of 66 lines by 140 columns
// at 6 lines per inch and 17 characters per inch, no dialog (the preview is
// the component's own setting). Its own header query reads the customer's
// registry row; only loose invoices (ORIGEM 'M') of the selection print.
// Titles two a line from line 17 (eight places, those past them counted in a
// mark), items from line 21 on the budgeted carry (14 lines a form, 13 after
// a carried total; "A TRANSPORTAR" one line below the area), each ICMS-group
// remark after a blank line at 17 cpi. A full form gets its boxes struck out
// and its number at the foot; the next one the header again (the nature cut
// to 30 instead of 25) and "DE TRANSPORTE" on line 20.
//
// The number: the stored one while the site's "controla_formulario" is 0
// (an invoice without one is refused with a message); otherwise the
// company's next number, drawn under the counter's lock and stored with
// series "U" (an invoice printed before keeps its own). The write-back marks
// the invoice printed in a unit of its own, once its page was printed (from
// the preview, when the preview is on).
#include <memory>
#include <string>
#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/common/budgeted_carry.h"
#include "layouts/common/invoice_write_back.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "layouts/common/print_run.h"
#include "layouts/loose/loose_layouts.h"
#include "layouts/loose/loose_print_run.h"
#include "layouts/outgoing/calvadin_senquiro.h"
#include "layouts/outgoing/listed_invoices.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

// The customer from its own registry row (its document, registration,
// phone, postal code and state empty abroad).
const char* const kNotas =
    "SELECT NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.CODIGO_EMPRESA,\n"
    "       NOTA_SAIDA.SITUACAO, NOTA_SAIDA.DATA_SAIDA, NOTA_SAIDA.DATA_EMISSAO,\n"
    "       NOTA_SAIDA.TOTAL_PRODUTOS, NOTA_SAIDA.VALOR_TOTAL, NOTA_SAIDA.OBSERVACOES,\n"
    "       NOTA_SAIDA.DESCONTOS DESCONTO, NOTA_SAIDA.FRETE, NOTA_SAIDA.DESPESAS_ACESSORIAS,\n"
    "       NOTA_SAIDA.OBSERVACAO_CORPO OBSERVACOES_CORPO, NOTA_SAIDA.OBSERVACOES_ADICIONAIS,\n"
    "       NOTA_SAIDA.QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES, NOTA_SAIDA.MARCA,\n"
    "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
    "       NOTA_SAIDA.PESO_BRUTO, NOTA_SAIDA.PESO_LIQUIDO, NOTA_SAIDA.VALOR_IPI,\n"
    "       CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,\n"
    "       CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO ENDERECO_CLIENTE, CLIENTE.BAIRRO BAIRRO_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', '', CLIENTE.CGC) CGC_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', '', CLIENTE.INSCRICAO_ESTADUAL) INSCRICAO_ESTADUAL_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', '', CLIENTE.FONE) FONE_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', '', CLIENTE.CEP) CEP_CLIENTE,\n"
    "       CLIENTE.CIDADE CIDADE_CLIENTE, CLIENTE.TIPO_PESSOA,\n"
    "       DECODE(CLIENTE.UF, 'EX', '', CLIENTE.UF) UF_CLIENTE, CLIENTE.SUFRAMA,\n"
    "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.ENDERECO || ' ' || TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.BAIRRO BAIRRO_TRANSPORTADORA, TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.CEP CEP_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.CGC CGC_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
    "       NOTA_SAIDA.PLACA_VEICULO,\n"
    "       KORVA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,\n"
    "       KORVA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,\n"
    "       KORVA_FIS.ALIQUOTA_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) ALIQUOTA_ICMS,\n"
    "       KORVA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
    "       KORVA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
    "       KORVA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI,\n"
    "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA\n"
    "  FROM KORVA_MAT.NOTA_SAIDA, KORVA_VEN.TRANSPORTADORA, KORVA_FIN.CLIENTE,\n"
    "       KORVA_VEN.CATEGORIA_PEDIDO, KORVA_FIN.TIPO_CLIENTE\n"
    " WHERE TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
    "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "   AND CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    "   AND TIPO_CLIENTE.SEQUENCIAL_TIPO_CLIENTE (+) = CLIENTE.SEQUENCIAL_TIPO_CLIENTE\n"
    "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    "   AND NOTA_SAIDA.ORIGEM = 'M'\n"
    " ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA";

// The items by product code (the ICMS-group remarks follow them).
const char* const kItens =
    "SELECT I.SEQUENCIAL_ITEM_SERVICO ID_ITEM_SAIDA_PRODUTO, I.CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       I.CODIGO_UNIDADE_MEDIDA, I.QUANTIDADE, I.VALOR_UNITARIO, I.DESCRICAO NOME_PRODUTO,\n"
    "       I.ICMS ALIQUOTA_ICMS, I.IPI ALIQUOTA_IPI, I.IPI_VALOR VALOR_IPI,\n"
    "       I.VALOR_TOTAL VALOR_TOTAL_PRODUTO, C.CODIGO_CLASSIFICACAO, I.CODIGO_PRODUTO\n"
    "  FROM KORVA_MAT.ITEM_NOTA_SERVICO I, KORVA_VEN.PRODUTO P, KORVA_FIS.CLASSIFICACAO_FISCAL C\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota\n"
    "   AND P.CODIGO_PRODUTO (+) = I.CODIGO_PRODUTO\n"
    "   AND C.ID_CLASSIFICACAO_FISCAL (+) = P.ID_CLASSIFICACAO_FISCAL\n"
    " ORDER BY I.CODIGO_PRODUTO, I.SEQUENCIAL_ITEM_SERVICO";

// The invoice printed; with the form count, its number and series "U",
// and the company's counter raised to it (never lowered).
const char* const kGravacao =
    "UPDATE KORVA_MAT.NOTA_SAIDA\n"
    "   SET SITUACAO = 'I'\n"
    " WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida";
const char* const kGravacaoNumerada =
    "BEGIN\n"
    "  UPDATE KORVA_MAT.NOTA_SAIDA\n"
    "     SET SITUACAO = 'I', SERIE = 'U', NOTA_SAIDA = :nota\n"
    "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n"
    "  UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA\n"
    "     SET SEQUENCIA_NOTA = GREATEST(NVL(SEQUENCIA_NOTA, 0), :nota)\n"
    "   WHERE CODIGO_EMPRESA = :empresa;\n"
    "END;";

// The invoice being placed.
struct TNotaCalvadin {
  const TQuery& q;
  double numero;
  std::string Texto(const char* campo) const { return q.FieldByName(campo)->AsString(); }
};
using D = TNotaCalvadin;

std::string Numero(const D& d) { return TextoNumeroCurto(d.numero); }
// Cut by character position: a company's CNPJ, anyone else's CPF; nothing
// for a customer without a document (abroad).
std::string CgcCliente(const D& d) {
  const std::string cgc = d.Texto("CGC_CLIENTE");
  return cgc.empty() ? "" : FormataCgcCpf(d.Texto("TIPO_PESSOA") == "J" ? "J" : "F", cgc);
}
// The database clock, read for every header.
std::string Hora(const D&) { return FormatDateTime("hh:nn:ss", DataHoraServidor()); }

// The header of the first form (the nature in 25 characters) and of a
// continued one (in 30).
std::vector<TCampoPagina<D>> Cabecalho(int tamanho_natureza) {
  return CamposPagina<D>(
      {
          {"Exit mark", 2, 90, F::Literal, "X"},
          {"Nature of operation", 7, 2, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", tamanho_natureza},
          {"Operation code", 7, 47, F::Texto, "CODIGO_NATUREZA_OPERACAO"},
          {"Customer", 10, 2, F::Texto, "RAZAO_SOCIAL_CLIENTE"},
          {"Issue date", 10, 125, F::Texto, "DATA_EMISSAO"},
          {"Address", 12, 2, F::Texto, "ENDERECO_CLIENTE"},
          {"District", 12, 65, F::Texto, "BAIRRO_CLIENTE"},
          {"Postal code", 12, 104, F::Texto, "CEP_CLIENTE"},
          {"Exit date", 12, 125, F::Corta, "DATA_SAIDA", "", 10},
          {"City", 14, 2, F::Texto, "CIDADE_CLIENTE"},
          {"State", 14, 84, F::Texto, "UF_CLIENTE"},
          {"State registration", 14, 90, F::Texto, "INSCRICAO_ESTADUAL_CLIENTE"},
      },
      {Calculado("Invoice number", 3, 124, &Numero), Calculado("Customer tax id", 10, 90, &CgcCliente),
       Calculado("Print time", 14, 126, &Hora)});
}
const std::vector<TCampoPagina<D>> kCabecalho = Cabecalho(25);
const std::vector<TCampoPagina<D>> kCabecalhoContinuacao = Cabecalho(30);

// Titles two a line from line 17: odd ones on the left, even ones on the right.
constexpr int kLinhaTitulos = 17, kLinhasTitulos = 4;
const TColunasParcela kTituloEsquerda = {.numero = 2, .vencimento = 24, .valor = 44, .largura_valor = 21};
const TColunasParcela kTituloDireita = {.numero = 70, .vencimento = 89, .valor = 108, .largura_valor = 21};

// An item row; its description and ICMS rate are placed by the step.
const std::vector<TCampoNota> kItem = {
    {"Product code", L, 1, F::TextoDireita, "CODIGO_PRODUTO", "", 8},
    {"Classification", L, 62, F::Texto, "CODIGO_CLASSIFICACAO"},
    {"Tax situation", L, 67, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 74, F::Texto, "CODIGO_UNIDADE_MEDIDA"},
    {"Quantity", L, 84, F::Valor, "QUANTIDADE", ",0.00", 6},
    {"Unit price", L, 95, F::Valor, "VALOR_UNITARIO", "#,##0.00####", 12},
    {"Product total", L, 115, F::Valor, "VALOR_TOTAL_PRODUTO", kValor, 14},
};
constexpr int kColunaDescricao = 10, kLarguraDescricao = 50, kLinhasDescricao = 4;
const TPosAliquotaItem kAliquota = {.coluna = 132, .largura = 5, .apos_total = 115 + 14};
// An ICMS-group remark at 17 cpi: 55 characters, then 100.
constexpr int kColunaObservacao = 7, kPrimeiraObservacao = 55, kSegundaObservacao = 100;

// 14 lines from line 21; "A TRANSPORTAR" two lines below the last; a
// continued form brings its total in on line 20.
const TOrcamentoTransporte kTransporte = {
    .linha_antes = 20, .linha_antes_continua = 19, .linhas = 14,
    .coluna_a_transportar = 28, .a_transportar = "A TRANSPORTAR....    ", .mascara_a_transportar = "##,###,##0.00",
    .coluna_de_transporte = 10, .de_transporte = "DE TRANSPORTE .....  ", .mascara_de_transporte = kValor,
    .salto_a_transportar = 2,
};

// The body remarks from line 36, four lines of 90.
constexpr TPos kObservacoes = {36, 7};
constexpr int kLarguraObservacoes = 90, kLinhasObservacoes = 4;

const std::vector<TCampoNota> kTotais = {
    {"ICMS base", 42, 10, F::Valor, "BASE_ICMS", kValor, 15},
    {"ICMS", 42, 35, F::Valor, "IMPOSTO_ICMS", kValor, 15},
    {"Substitution base", 42, 72, F::Literal, "0,00"},
    {"Substitution ICMS", 42, 99, F::Literal, "0,00"},
    {"Products total", 42, 114, F::Valor, "TOTAL_PRODUTOS", kValor, 21},
    {"Freight", 44, 10, F::Valor, "FRETE", kValor, 15},
    {"Insurance", 44, 72, F::Literal, "0,00"},
    {"IPI", 44, 91, F::Valor, "VALOR_IPI", kValor, 12},
    {"Invoice total", 44, 114, F::Valor, "VALOR_TOTAL", kValor, 21},
    {"Carrier", 47, 2, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
    {"Freight payer", 47, 81, F::Texto, "TIPO_FRETE"},
    {"Plate", 47, 85, F::Texto, "PLACA_VEICULO"},
    {"Carrier CNPJ", 47, 107, F::Texto, "CGC_TRANSPORTADORA"},
    {"Carrier address", 49, 2, F::Texto, "ENDERECO_TRANSPORTADORA"},
    {"Carrier city", 49, 64, F::Texto, "CIDADE_TRANSPORTADORA"},
    {"Carrier state", 49, 101, F::Texto, "UF_TRANSPORTADORA"},
    {"Carrier registration", 49, 107, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
    {"Volumes", 51, 4, F::Texto, "QUANTIDADE_VOLUMES"},
    {"Kind of volumes", 51, 21, F::Texto, "ESPECIE_VOLUMES"},
    {"Gross weight", 51, 103, F::Valor, "PESO_BRUTO", "#,##0.000", 9},
    {"Net weight", 51, 126, F::Valor, "PESO_LIQUIDO", "#,##0.000", 9},
};

// The totals and carrier boxes of a form that goes on, struck out.
const std::vector<TCampoNota> kAsteriscos = CamposAsteriscos(std::vector<TLinhaAsteriscos>{
    {42, {{14, 6}, {40, 6}, {63, 6}, {93, 6}, {123, 6}}},
    {44, {{14, 6}, {40, 6}, {63, 6}, {93, 6}, {123, 6}}},
    {47, {{6, 16}, {82, 3}, {87, 8}, {102, 3}, {114, 8}}},
    {49, {{6, 16}, {65, 16}, {102, 3}, {114, 9}}},
    {51, {{6, 3}, {28, 5}, {103, 7}, {127, 7}}},
});

// The number at the foot of every form.
const std::vector<TCampoPagina<D>> kRodape = {Calculado("Invoice number (foot)", 63, 124, &Numero)};

TDatabase& Banco() {
  TDatabase& banco = *Session().DatabaseByName("Data_Base");
  if (!banco.Connected()) banco.Open();
  return banco;
}

class TNotasCalvadin : public TNotasAvulsasDoLayout {
 public:
  explicit TNotasCalvadin(TRDprint& impressora) : impressora_(impressora) {}

  void AbreSelecao() override {
    controla_formulario_ = ControlaFormularioAvulsa();
    TNotasAvulsasDoLayout::AbreSelecao();
  }

  // An invoice printed before is printed again and not written back.
  bool Grava(const TRDprint&) override { return Texto("SITUACAO") != "I"; }

  // The stored number (an invoice without one is refused); with the form
  // count the company's next one, drawn under the counter's lock (none when
  // the invoice was printed meanwhile).
  TNumeroDocumento Numera(TNumerador& numerador, bool grava) override {
    const double armazenado = notas_->FieldByName("NOTA_SAIDA")->AsFloat();
    if (!controla_formulario_) {
      if (!notas_->FieldByName("NOTA_SAIDA")->IsNull()) return {armazenado, TResultadoNumero::Numerado};
      return {0, TResultadoNumero::Recusado, false, SemNumero()};
    }
    if (Texto("SITUACAO") == "I") return {armazenado, TResultadoNumero::Reimpressao};
    TEstadoNota estado;
    const auto impressa = [&] { return (estado = LeEstadoNota(Sequencial())).Impressa(); };
    const double numero = numerador.Proxima(notas_->FieldByName("CODIGO_EMPRESA")->AsFloat(), grava, impressa);
    if (numero == 0) return {estado.numero, TResultadoNumero::Reimpressao};
    return {numero, TResultadoNumero::Numerado, true};
  }

  void ImprimePagina(TDocumentoEmImpressao& documento) override {
    const D nota{*notas_, documento.numero.numero};
    const TFonteCampos fonte = FonteDoDocumento(*notas_, nota.numero);
    const auto imprime = [&](const std::vector<TCampoPagina<D>>& tabela) {
      ImprimeCamposPagina(impressora_, tabela, nota, fonte);
    };
    imprime(kCabecalho);
    ImprimeTitulos();

    auto itens = QueryDoLayout(kItens);
    itens->ParamByName("sequencial_nota")->SetAsFloat(Sequencial());
    itens->Open();
    const std::vector<std::string> observacoes = ObservacoesIcmsAvulsa(*notas_, "");
    int previstas = 0;
    for (itens->First(); !itens->Eof(); itens->Next()) ++previstas;
    for (const std::string& observacao : observacoes)
      previstas += Length(JuntaLinhas(observacao)) > kPrimeiraObservacao ? 2 : 1;

    TTransporteOrcado transporte(impressora_, kTransporte, previstas, [&] {
      ImprimeCampos(impressora_, kAsteriscos, fonte);
      imprime(kRodape);
      impressora_.ProximaPagina();
      imprime(kCabecalhoContinuacao);
    });
    double total = 0;
    TFonteCampos fonte_item = fonte;
    fonte_item.dados = itens.get();
    for (itens->First(); !itens->Eof(); itens->Next()) {
      const int linha = transporte.Linha(total);
      ImprimeCampos(impressora_, kItem, fonte_item, linha);
      ImprimeAliquotaItem(impressora_, *itens, linha, kAliquota);
      total += itens->FieldByName("VALOR_TOTAL_PRODUTO")->AsFloat();
      const std::vector<std::string> pedacos = PedacosDoTexto(
          JuntaLinhas(LimpaTextoImpressao(itens->FieldByName("NOME_PRODUTO")->AsString())), kLarguraDescricao,
          kLinhasDescricao);
      for (size_t k = 0; k < pedacos.size(); ++k)
        impressora_.Imp(k == 0 ? linha : transporte.Linha(total), kColunaDescricao, pedacos[k]);
    }
    // Each remark after a blank line of the area, whole or in two pieces.
    for (const std::string& observacao : observacoes) {
      const std::string texto = JuntaLinhas(observacao);
      transporte.Linha(total);
      impressora_.ImpF(transporte.Linha(total), kColunaObservacao, Copy(texto, 1, kPrimeiraObservacao), Comp17);
      if (Length(texto) > kPrimeiraObservacao)
        impressora_.ImpF(transporte.Linha(total), kColunaObservacao,
                         Copy(texto, kPrimeiraObservacao + 1, kSegundaObservacao), Comp17);
    }

    int linha = kObservacoes.linha;
    for (const std::string& pedaco :
         PedacosDoTexto(JuntaLinhas(Texto("OBSERVACOES_CORPO")), kLarguraObservacoes, kLinhasObservacoes))
      impressora_.Imp(linha++, kObservacoes.coluna, pedaco);
    ImprimeCampos(impressora_, kTotais, fonte);
    imprime(kRodape);
  }

  void GravaDocumento(const TNumeroDocumento& numero) override {
    Grava({Sequencial(), notas_->FieldByName("CODIGO_EMPRESA")->AsFloat(), numero.numero});
  }
  TGravacaoPendente Pendente(const TNumeroDocumento& numero) override {
    return {Sequencial(), notas_->FieldByName("CODIGO_EMPRESA")->AsFloat(), numero.numero};
  }
  void GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool) override {
    for (const TGravacaoPendente& g : gravacoes) Grava(g);
  }

 private:
  std::string TextoSelecao() const override { return kNotas; }
  std::string SemNumero() const {
    return "A nota avulsa " + Texto("SEQUENCIAL_NOTA_SAIDA") +
           " não tem número, e o formulário não é numerado pela configuração (controla_formulario = 0). "
           "A nota não foi impressa.";
  }
  double Sequencial() const { return notas_->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat(); }

  // Every title, in due-date order; those past the eight places are counted
  // in a mark after the last one printed.
  void ImprimeTitulos() {
    auto titulos = QueryDoLayout(TextoTitulosNotaAvulsa(""));
    titulos->ParamByName("sequencial_nota_saida")->SetAsFloat(Sequencial());
    titulos->Open();
    int indice = 0;
    for (; !titulos->Eof(); titulos->Next(), ++indice) {
      if (indice >= 2 * kLinhasTitulos) continue;
      ImprimeParcela(impressora_, kLinhaTitulos + indice / 2, indice % 2 == 0 ? kTituloEsquerda : kTituloDireita,
                     titulos->FieldByName("numero_titulo")->AsString(),
                     titulos->FieldByName("data_vencimento")->AsString(), titulos->FieldByName("VALOR")->AsFloat());
    }
    if (indice > 2 * kLinhasTitulos)
      impressora_.Imp(kLinhaTitulos + kLinhasTitulos - 1,
                      kTituloDireita.valor + kTituloDireita.largura_valor + 1,
                      MarcaExcedentes(indice - 2 * kLinhasTitulos));
  }

  // The invoice printed, in a unit of its own (under the numbering lock: a
  // savepoint that commits with it).
  void Grava(const TGravacaoPendente& g) {
    TUnitOfWork unidade(Banco());
    auto gravacao = QueryDoLayout(controla_formulario_ ? kGravacaoNumerada : kGravacao);
    gravacao->ParamByName("sequencial_nota_saida")->SetAsFloat(g.chave);
    if (controla_formulario_) {
      gravacao->ParamByName("nota")->SetAsFloat(g.numero);
      gravacao->ParamByName("empresa")->SetAsFloat(g.empresa);
    }
    gravacao->ExecSQL();
    unidade.Commit();
  }

  TRDprint& impressora_;
  bool controla_formulario_ = false;
};

}  // namespace

void impressao_nota_avulsa_calvadin(TF_Nota_Avulsa* form, TRDprint* impressora) {
  TExecucaoImpressao execucao = ExecucaoNotasAvulsas(form, impressora);
  execucao.setup = false;
  execucao.gravacao = TMomentoGravacao::AposPreview;
  execucao.folha = {.linhas = 66, .colunas = 140, .lpp = Seis, .pitch = S17cpp};
  TNotasCalvadin notas(*impressora);
  ImprimeDocumentos(notas, execucao);
}
