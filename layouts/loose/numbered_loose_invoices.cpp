// What the numbering loose-invoice layouts share (see
// numbered_loose_invoices.h). Statements run on "Data_Base", freed on every
// path; values reach them as bound parameters.
#include "layouts/loose/numbered_loose_invoices.h"

#include <functional>
#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "layouts/common/invoice_write_back.h"
#include "layouts/common/layout_query.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/unit_of_work.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Mask for the title values of ImprimeQuatroTitulos; nine integer digits with separators and cents
// take 14 characters, so they fit the 15 it is aligned in.
const char* const kValor = "###,###,##0.00";

// The four places: number, due date and value columns, first line's offset.
struct TLugarTitulo {
  // `desce` is added to the caller's first line; the other three are absolute columns.
  int desce, numero, vencimento, valor;
};
const TLugarTitulo kLugaresTitulos[] = {{0, 2, 17, 31}, {1, 2, 17, 31}, {0, 50, 65, 78}, {1, 50, 65, 78}};

}  // namespace

// Tries the cheapest source first: the stored number when the site's setting says so, then the
// stored number of an invoice already marked "I", and only then the counter. Only the last path
// sets `sorteado`, which the write-back later reads to tell a drawn number from a stored one.
TNumeroDocumento NumeraNotaAvulsa(const TQuery& notas, TNumerador& numerador, bool grava,
                                  const TNumeracaoAvulsa& modo) {
  const TField* nota_saida = notas.FieldByName("NOTA_SAIDA");
  const double armazenado = nota_saida->AsFloat();
  // Decided before SITUACAO is looked at, so under stored numbering an invoice already printed
  // also comes back as `modo.armazenado`, not as a reprint.
  if (modo.pela_configuracao) {
    if (ControlaFormularioAvulsa()) {
      // An invoice without a number is refused rather than printed as 000000.
      if (nota_saida->IsNull())
        return {0, TResultadoNumero::Recusado, false,
                "A nota avulsa " + notas.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsString() +
                    " não tem número, e a numeração pelo formulário está desligada (controla_formulario). "
                    "A nota não foi impressa."};
      return {armazenado, modo.armazenado};
    }
  }
  if (notas.FieldByName("SITUACAO")->AsString() == "I") return {armazenado, TResultadoNumero::Reimpressao};
  TEstadoNota estado;
  const double sequencial = notas.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
  // Reads the state afresh instead of trusting the open query, whose row may predate another
  // host's printing, and keeps it in `estado` for the reprint result below.
  const auto impressa = [&] { return (estado = LeEstadoNota(sequencial)).Impressa(); };
  // Written back, its titles carry the number on the page too (under the
  // lock, committed with the write-back).
  const auto titulos = [sequencial](double numero) { RenumeraTitulosNotaAvulsa(sequencial, numero); };
  // The title callback is passed only when the number will be written back; otherwise an empty
  // function goes in and the titles keep their numbers.
  const double numero =
      numerador.Proxima(notas.FieldByName("CODIGO_EMPRESA")->AsFloat(), grava, impressa,
                        grava && modo.renumera_titulos ? std::function<void(double)>(titulos)
                                                       : std::function<void(double)>(),
                        modo.pula_numero_zerado);
  // Zero means no number was drawn because the fresh read found the invoice printed; the number
  // returned is the one that read brought, not `armazenado`, which may be out of date.
  if (numero == 0) return {estado.numero, TResultadoNumero::Reimpressao};
  return {numero, TResultadoNumero::Numerado, true};
}

// Replaces the first occurrence only; an empty `para` deletes the passage. Raising on a missing
// passage keeps a change in the shared select from silently yielding a different query.
void TrocaTrecho(std::string& texto, const std::string& de, const std::string& para) {
  const size_t pos = texto.find(de);
  if (pos == std::string::npos) throw Exception("Consulta de notas avulsas sem o trecho esperado: " + de);
  texto.replace(pos, de.size(), para);
}

// Edits the shared select by exact text, spaces and line breaks included, so a change to that
// select's wording must be repeated in these passages.
std::string TextoNotasNumeradas(const TConsultaNotasNumeradas& consulta, const TEmpresasNotaAvulsa& empresas) {
  std::string texto = TextoSelecaoNotasAvulsas(consulta.etiqueta, empresas);
  // The columns, the table and the join of alias E must go together: any one left behind would
  // refer to an alias no longer in the FROM, or leave the table unjoined.
  TrocaTrecho(texto, "       E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.SIF,\n", "");
  TrocaTrecho(texto, ", KORVA_FIS.EMPRESA E", "");
  TrocaTrecho(texto, "   AND E.CODIGO_EMPRESA = NOTA_SAIDA.CODIGO_EMPRESA\n", "");
  if (!consulta.nome_com_codigo)
    TrocaTrecho(texto, "ENTIDADE.CODIGO_ENTIDADE || ' - ' || ENTIDADE.NOME NOME_CLIENTE", "ENTIDADE.NOME NOME_CLIENTE");
  if (consulta.endereco == TEnderecoPropriedade::NomeEndereco)
    TrocaTrecho(texto, "ENTIDADE.ENDERECO || ' ' || ENTIDADE.NUMERO, PROPRIEDADE_RURAL.ENDERECO) ENDERECO_CLIENTE",
                "ENTIDADE.ENDERECO || ' ' || ENTIDADE.NUMERO,\n"
                "              PROPRIEDADE_RURAL.NOME || '-' || PROPRIEDADE_RURAL.ENDERECO) ENDERECO_CLIENTE");
  std::string colunas;
  // A subquery, so that several items do not multiply the invoice's row. An item of 200.00 at ISS
  // 5 adds 200 * (5 / 100) = 10.00.
  if (consulta.valor_iss)
    colunas += ",\n       (SELECT SUM(I.VALOR_TOTAL * (I.ISS / 100)) FROM KORVA_MAT.ITEM_NOTA_SERVICO I\n"
               "         WHERE I.SEQUENCIAL_NOTA_SAIDA = NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_ISS";
  if (consulta.propriedade_e_frete) colunas += ",\n       NOTA_SAIDA.ID_PROPRIEDADE_RURAL, NOTA_SAIDA.ALIQUOTA_FRETE";
  // Each added piece starts with its own comma, so they can follow the last column in any
  // combination.
  if (!colunas.empty()) TrocaTrecho(texto, " VALOR_TOTAL_IPI\n  FROM ", " VALOR_TOTAL_IPI" + colunas + "\n  FROM ");
  // Numbers are drawn in the order the invoices were keyed in.
  TrocaTrecho(texto, " ORDER BY NOTA_SAIDA.NOTA_SAIDA, NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA",
              " ORDER BY NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA");
  return texto;
}

// The base class is initialised first and reads `consulta.etiqueta` before `consulta` is moved
// into the member.
TNotasAvulsasNumeradas::TNotasAvulsasNumeradas(TConsultaNotasNumeradas consulta, TNumeracaoAvulsa numeracao,
                                               TGravacaoAvulsa gravacao, const TEmpresasNotaAvulsa& empresas,
                                               bool grava_em_preview)
    : TSelecaoNotasAvulsas(consulta.etiqueta, empresas), consulta_(std::move(consulta)), numeracao_(numeracao),
      gravacao_(std::move(gravacao)), grava_em_preview_(grava_em_preview) {}

void TNotasAvulsasNumeradas::AbreSelecao() {
  notas_ = QueryDoLayout(TextoNotasNumeradas(consulta_, empresas_));
  notas_->Open();
  notas_->First();
}

// SITUACAO is read from the current row, so the selection must be open and standing on the
// invoice.
bool TNotasAvulsasNumeradas::Grava(const TRDprint& impressora) {
  return (grava_em_preview_ || !impressora.OpcoesPreview.Preview) && Texto("SITUACAO") != "I";
}

TNumeroDocumento TNotasAvulsasNumeradas::Numera(TNumerador& numerador, bool grava) {
  return NumeraNotaAvulsa(*notas_, numerador, grava, numeracao_);
}

void TNotasAvulsasNumeradas::GravaDocumento(const TNumeroDocumento& numero) {
  Grava(numero.numero, Valor("CODIGO_EMPRESA"), Valor("SEQUENCIAL_NOTA_SAIDA"), numero.sorteado);
}

// Captures key, company and number while the query still stands on this invoice; GravaPendentes
// takes them from here after the run has moved on.
TGravacaoPendente TNotasAvulsasNumeradas::Pendente(const TNumeroDocumento& numero) {
  return {Valor("SEQUENCIAL_NOTA_SAIDA"), Valor("CODIGO_EMPRESA"), numero.numero};
}

// Passes `sorteado` as true, so the state-only branch of the private Grava is not taken here.
void TNotasAvulsasNumeradas::GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool) {
  for (const TGravacaoPendente& g : gravacoes) Grava(g.numero, g.empresa, g.chave, true);
}

std::string TNotasAvulsasNumeradas::Texto(const char* campo) const { return notas_->FieldByName(campo)->AsString(); }
double TNotasAvulsasNumeradas::Valor(const char* campo) const { return notas_->FieldByName(campo)->AsFloat(); }

// Common end of the immediate and the deferred write-back. A number that was not drawn may need
// only the printed state, when the layout asks for that.
void TNotasAvulsasNumeradas::Grava(double numero, double empresa, double chave, bool sorteado) const {
  if (gravacao_.so_estado_com_numero_armazenado && !sorteado) return GravaEstadoNotaAvulsa(chave, gravacao_.etiqueta);
  // Only a unique-key error naming this constraint is turned into the message for the user; other
  // database errors are rethrown unchanged.
  try {
    GravaNotaAvulsa(gravacao_.etiqueta, numero, empresa, chave, /*grava_numero=*/true,
                    gravacao_.uf ? Texto("UF_CLIENTE") : "");
  } catch (const EDatabaseError& e) {
    // A company's number, series and kind are unique: a counter behind the
    // numbers its invoices hold gives one that is taken.
    if (e.Message.find("ORA-00001") == std::string::npos || e.Message.find("MAT0148_0005") == std::string::npos)
      throw;
    throw Exception("O número " + FormatFloat("0", numero) + " já é de outra nota fiscal da empresa " +
                    FloatToStr(empresa) +
                    " (KORVA_MAT.NOTA_SAIDA): corrija a sequência (KORVA_MAT.NOTA_SAIDA_SEQUENCIA). "
                    "A nota não foi numerada nem impressa.");
  }
}

// Commit is reached only if the update did not raise. The tag becomes part of the statement text,
// while the key is bound.
void GravaEstadoNotaAvulsa(double sequencial, const std::string& etiqueta) {
  TDatabase& banco = *Session().DatabaseByName("Data_Base");
  if (!banco.Connected()) banco.Open();
  TUnitOfWork unidade(banco);
  auto estado = QueryDoLayout(" UPDATE " + (etiqueta.empty() ? "" : etiqueta + " ") +
                              "KORVA_MAT.NOTA_SAIDA \n        SET SITUACAO = 'I' \n"
                              "  WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ");
  estado->ParamByName("sequencial_nota_saida")->SetAsFloat(sequencial);
  estado->ExecSQL();
  unidade.Commit();
}

void ImprimeQuatroTitulos(TRDprint& impressora, const TQuery& nota, int linha) {
  auto titulos = QueryDoLayout(TextoTitulosNotaAvulsa(""));
  titulos->ParamByName("sequencial_nota_saida")->SetAsFloat(nota.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat());
  titulos->Open();
  // Stops at the first missing title, leaving the remaining places blank; a fifth title is never
  // read.
  for (const TLugarTitulo& l : kLugaresTitulos) {
    if (titulos->Eof()) break;
    impressora.Imp(linha + l.desce, l.numero, titulos->FieldByName("numero_titulo")->AsString());
    impressora.Imp(linha + l.desce, l.vencimento, titulos->FieldByName("data_vencimento")->AsString());
    impressora.Imp(linha + l.desce, l.valor, ValorAlinhado(kValor, titulos->FieldByName("VALOR")->AsFloat(), 15));
    titulos->Next();
  }
}

// Any TIPO_PESSOA other than "J", an empty one included, is formatted as a CPF.
std::string CgcClientePorPosicao(const TQuery& nota) {
  return FormataCgcCpf(nota.FieldByName("TIPO_PESSOA")->AsString() == "J" ? "J" : "F",
                       nota.FieldByName("CGC_CLIENTE")->AsString());
}

// 1234567 gives "234567", while 42 stays "42": short numbers are not padded with zeros.
std::string SeisUltimosDigitos(double numero) {
  const std::string texto = FormatFloat("0", numero);
  return texto.size() > 6 ? texto.substr(texto.size() - 6) : texto;
}

// The limit counts the code and the hyphen too: a five-character code leaves 19 for the
// description.
std::string NaturezaComCodigo(const TQuery& nota) {
  return Copy(nota.FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString() + "-" +
                  nota.FieldByName("DESCRICAO_NATUREZA_OPERACAO")->AsString(),
              1, 25);
}

// ImprimeRodape in the Mervanti layout works out how many lines this used from the same `inteira`,
// `largura` and `pedacos`, so a change to the splitting rule must be made there too.
void ImprimeEmPedacos(TRDprint& impressora, const TPosPedacos& p, const std::string& texto) {
  std::string juntas = JuntaLinhas(texto);
  // Cleaned before measuring, since the length tested against `inteira` must be that of the text
  // actually printed.
  if (p.limpa) juntas = LimpaTextoImpressao(juntas);
  if (juntas.empty()) return;
  // With `inteira` 80, a text of 80 characters stays on one line and one of 81 is split. `estilo`
  // reaches only the split pieces.
  if (Length(juntas) <= p.inteira) return ImprimeTexto(impressora, p.pos, juntas);
  int linha = p.pos.linha;
  for (const std::string& pedaco : PedacosDoTexto(juntas, p.largura, p.pedacos))
    ImprimeTexto(impressora, linha++, p.pos.coluna, pedaco, p.estilo);
}
