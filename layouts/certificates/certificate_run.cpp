// The shared steps of the sanitary certificates (see certificate_run.h).
#include "layouts/certificates/certificate_run.h"

#include <algorithm>

#include "core/dbhelpers/db_helpers.h"
#include "host/forms/nota_avulsa.h"
#include "layouts/common/layout_query.h"
#include "platform/db/fields.h"
#include "platform/forms/dialogs.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

// Holds the steps that certificate layouts share: checking the form, watching for a change of
// consignee, reading settings, formatting the form's controls, cutting long remarks and turning
// full item pages. IniciaCertificado has to run first, because it stores the consignee and
// destination with which VerificaTrocaConsignatario compares the current row. The flag that
// results, ConsignatarioDiversos, is what the footers read, so the rows must be checked before a
// footer prints.
std::string CampoDaLinha(const TFormaCertificado& forma, const char* coluna) {
  TQuery& relatorio = *forma.Q_Relatorio;
  return relatorio.IsEmpty() ? std::string() : relatorio.FieldByName(coluna)->AsString();
}

// The arguments are print columns only; the line is the running item line, so one list serves each
// row of the report.
std::vector<TCampoNota> ItemCertificado(int descricao, int peso, int quantidade, int embalagem) {
  return {{.campo = "descrição", .linha = kLinhaCorrente, .coluna = descricao, .formato = TFormatoCampo::Texto,
           .fonte = "DESCRICAO", .estilo = kFonte17},
          {.campo = "peso", .linha = kLinhaCorrente, .coluna = peso, .formato = TFormatoCampo::Valor,
           .fonte = "PESO", .mascara = ",0.000", .largura = 15, .estilo = kFonte17},
          {.campo = "quantidade", .linha = kLinhaCorrente, .coluna = quantidade, .formato = TFormatoCampo::Valor,
           .fonte = "QUANTIDADE", .mascara = ",0.00", .largura = 10, .estilo = kFonte17},
          {.campo = "embalagem", .linha = kLinhaCorrente, .coluna = embalagem, .formato = TFormatoCampo::Texto,
           .fonte = "NATUREZA_VOLUME", .estilo = kFonte17}};
}

TFormaCertificado& FormaCertificado(TFormaCertificado** referencia) {
  // Both levels are tested because the caller passes the address of a variable, and that variable
  // may itself hold null.
  if (referencia == nullptr || *referencia == nullptr)
    throw Exception("O formulário de certificado não foi informado.");
  return **referencia;
}

void IniciaCertificado(TFormaCertificado& forma) {
  // Must precede the reads below: the first row supplies the values later rows are compared with.
  forma.Q_Relatorio->First();
  forma.ConsignatarioAnterior = CampoDaLinha(forma, "CONSIGNATARIO");
  forma.DestinoAnterior = CampoDaLinha(forma, "DESTINO");
  forma.ConsignatarioAtual = forma.ConsignatarioAnterior;
  forma.DestinoAtual = forma.DestinoAnterior;
  forma.ConsignatarioDiversos = false;
  forma.TrocaVerificada = false;
}

void VerificaTrocaConsignatario(TFormaCertificado& forma) {
  forma.ConsignatarioAtual = CampoDaLinha(forma, "CONSIGNATARIO");
  forma.DestinoAtual = CampoDaLinha(forma, "DESTINO");
  // Both must differ. After A/X, a row A/Y changes nothing, but B/Y sets the flag. It is not
  // cleared here, so one such row marks the certificate until IniciaCertificado runs again.
  if (forma.ConsignatarioAnterior != forma.ConsignatarioAtual && forma.DestinoAnterior != forma.DestinoAtual)
    forma.ConsignatarioDiversos = true;
  forma.TrocaVerificada = true;
}

// Among as many leading characters as the trimmed text has: callers pass
// trimmed text, so all of it.
std::string RemoveQuebrasLinha(const std::string& texto) {
  std::string saida = texto;
  int restantes = Length(Trim(texto));
  for (char& c : saida) {
    // UTF-8 continuation bytes (10xxxxxx) do not start a character, so "ã" uses up one of
    // restantes and not two.
    const bool inicio_caractere = (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (inicio_caractere && restantes-- <= 0) break;
    // Each control character becomes one blank, so "\r\n" gives two and the text keeps its length.
    if (c == '\r' || c == '\n') c = ' ';
  }
  return saida;
}

bool NotaComComestivel(TFormaCertificado& forma, const std::string& marca) {
  if (forma.NotaAvulsa == nullptr || forma.NotaAvulsa->Q_Nota_Saida->IsEmpty())
    throw Exception("O certificado não tem nota avulsa.");
  const double chave = forma.NotaAvulsa->Q_Nota_Saida->FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat();
  bool comestivel = false;
  // Tells a note without products from one whose products are all not edible; both would leave
  // comestivel false.
  bool algum = false;
  {
    // marca lands between SELECT and DISTINCT, with its own trailing blank only when given.
    // DISTINCT leaves one row per value, and a single 1 makes the whole note edible.
    auto query = QueryDoLayout("SELECT " + (marca.empty() ? "" : marca + " ") +
                               "DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL \n"
                               "  FROM KORVA_MAT.NOTA_SAIDA NOTA \n"
                               "     , KORVA_MAT.ITEM_NOTA_SERVICO ITEM \n"
                               "     , KORVA_VEN.PRODUTO PROD\n"
                               " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA = ITEM.SEQUENCIAL_NOTA_SAIDA\n"
                               "   AND ITEM.CODIGO_PRODUTO        = PROD.CODIGO_PRODUTO \n"
                               "   AND NOTA.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA");
    AbreDaNota(*query, "SEQUENCIAL_NOTA_SAIDA", chave);
    for (; !query->Eof(); query->Next()) {
      algum = true;
      if (query->FieldByName("COMESTIVEL")->AsFloat() == 1) comestivel = true;
    }
  }
  if (!algum) {
    MessageDlg("Não há produtos para imprimir!", mtError, {mbOK});
    // The user has already seen the message; EAbort then stops the print, by VCL convention
    // without an error text of its own.
    throw EAbort();
  }
  return comestivel;
}

std::string ConfiguracaoCertificado(const std::string& layout, const std::string& parametro) {
  auto query = QueryDoLayout(
      "SELECT VALOR FROM KORVA.CONFIG_CERTIFICADO WHERE LAYOUT = :LAYOUT AND PARAMETRO = :PARAMETRO");
  query->ParamByName("LAYOUT")->SetAsString(layout);
  query->ParamByName("PARAMETRO")->SetAsString(parametro);
  query->Open();
  // A missing row and a blank value look the same to the caller.
  return query->IsEmpty() ? std::string() : query->FieldByName("VALOR")->AsString();
}

std::string Graus(const TFormaCertificado& forma) {
  return forma.edGrau1->Text() + " " + forma.edGrau2->Text();
}

std::string HoraLacre(const TFormaCertificado& forma) {
  return FormatDateTime(LongTimeFormat, forma.AdrockDateTimeEdit3->Time());
}

std::string Vias(const TFormaCertificado& forma) { return FormatFloat("00", forma.edVias->Value()); }

std::string TextoMemo(const TFormaCertificado& forma) { return Trim(forma.Memo1->Text()); }

TDateTime DataEmissao() { return DataHoraServidor(); }

std::vector<std::string> PedacosObservacao(const std::string& texto, int largura, int maximo) {
  const std::string aparado = Trim(texto);
  const int tamanho = Length(aparado);
  // Rounds up, so largura must be above zero. An empty text gives no pieces.
  const int pedacos = (tamanho + largura - 1) / largura;
  std::vector<std::string> saida;
  for (int i = 0; i < std::min(pedacos, maximo); ++i) {
    std::string pedaco = Copy(aparado, i * largura + 1, largura);
    // With 250 characters, largura 100 and maximo 2, three pieces would be needed: the second is
    // shortened to make room for kMarcaCorte, and the rest is dropped.
    if (i == maximo - 1 && pedacos > maximo)
      pedaco = Trim(Copy(pedaco, 1, largura - Length(kMarcaCorte))) + kMarcaCorte;
    saida.push_back(RemoveQuebrasLinha(Trim(pedaco)));
  }
  return saida;
}

void TAreaItens::QuebraSeCheia() {
  if (Cheia()) Quebra();
}

void TAreaItens::Quebra() {
  // The callback runs while the printer is still on the full page and the page's totals stand;
  // NovaPagina then clears them.
  quebra_();
  NovaPagina();
}

void TAreaItens::NovaPagina() {
  impressora_.ProximaPagina();
  // Weight and quantity restart with each page, so they are page sums and not the certificate's.
  peso_ = quantidade_ = 0;
  linha_ = primeira_;
}
