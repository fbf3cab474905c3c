// What every sanitary certificate shares: the host's certificate form reached
// through the host's reference, the start of a certificate and the consignee
// comparison (the "DIVERSOS" decision, made per certificate from all its
// rows), the line-break cleaner, the edible-product check by the invoice's
// key, the installation's settings of a layout, the formats of the form's
// edits, the remark cut into pieces, and the item area of a page with its
// page totals.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/forms/certificado_inspecao.h"
#include "layouts/common/print_fields.h"

using TFormaCertificado = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

// The form behind the host's reference; raises Exception when there is none.
TFormaCertificado& FormaCertificado(TFormaCertificado** referencia);

// The fields' source: the current row of Q_Relatorio.
inline TFonteCampos FonteDaForma(const TFormaCertificado& forma) {
  return {.dados = forma.Q_Relatorio, .numero_nota = 0, .tipo_pessoa = ""};
}
// The item line of every certificate at the running line, 17 cpi: the
// description, the weight (",0.000" right-aligned to 15), the quantity
// (",0.00" right-aligned to 10) and the package, at these columns.
std::vector<TCampoNota> ItemCertificado(int descricao, int peso, int quantidade, int embalagem);
// The text of `coluna` in the current row of Q_Relatorio; "" without rows.
std::string CampoDaLinha(const TFormaCertificado& forma, const char* coluna);

// Puts Q_Relatorio on its first row and starts the certificate's
// comparison: the first row's consignee and destination become the
// reference, the DIVERSOS flag is cleared.
void IniciaCertificado(TFormaCertificado& forma);
// The current row's consignee and destination (at the end of the rows: the
// last row's) become the current ones; when both differ from the reference
// (compared whole, case included) the certificate prints "DIVERSOS".
void VerificaTrocaConsignatario(TFormaCertificado& forma);
// Every carriage return and line feed among as many leading characters as
// the trimmed text has made one blank; the length is kept.
std::string RemoveQuebrasLinha(const std::string& texto);

// The edible-product check of the invoice the form certifies (read by its
// key): true when any of its products is edible. No product: the message
// "Não há produtos para imprimir!" and the silent end (EAbort). `marca`
// goes into the statement's first line after SELECT ("" : none).
bool NotaComComestivel(TFormaCertificado& forma, const std::string& marca = "");

// A setting of the layout `layout` in KORVA.CONFIG_CERTIFICADO; "" when none.
std::string ConfiguracaoCertificado(const std::string& layout, const std::string& parametro);

// The form's edits as the certificates print them.
std::string Graus(const TFormaCertificado& forma);      // edGrau1, " ", edGrau2
std::string HoraLacre(const TFormaCertificado& forma);  // the seal time, long time format
std::string Vias(const TFormaCertificado& forma);       // edVias, "00"
std::string TextoMemo(const TFormaCertificado& forma);  // Memo1, trimmed
// The date of issue: the database's clock.
TDateTime DataEmissao();

// The remark cut into pieces of `largura` characters from its trimmed text,
// at most `maximo` of them. A longer remark is cut there: its last piece
// ends in kMarcaCorte in place of its last characters. Each piece is trimmed
// and its line breaks made blanks.
inline constexpr const char* kMarcaCorte = "...";
std::vector<std::string> PedacosObservacao(const std::string& texto, int largura, int maximo);

// The item area of a page: lines `primeira` to `primeira` + `linhas` - 1,
// the running line and the page totals. `quebra` prints what closes a full
// page (footer, continuation mark); the area then begins the next page.
class TAreaItens {
 public:
  TAreaItens(TRDprint& impressora, int primeira, int linhas, std::function<void()> quebra)
      : impressora_(impressora), primeira_(primeira), linhas_(linhas), linha_(primeira), quebra_(std::move(quebra)) {}
  int Linha() const { return linha_; }
  int Primeira() const { return primeira_; }
  int Fim() const { return primeira_ + linhas_; }  // the line after the area
  bool Cheia() const { return linha_ >= Fim(); }
  bool NoInicio() const { return linha_ == primeira_; }
  // A full area: `quebra`, a new page, totals 0, the first line.
  void QuebraSeCheia();
  // `quebra`, then NovaPagina.
  void Quebra();
  // A new page, totals 0, the first line.
  void NovaPagina();
  void Avanca() { ++linha_; }
  void Soma(double peso, double quantidade) {
    peso_ += peso;
    quantidade_ += quantidade;
  }
  double Peso() const { return peso_; }
  double Quantidade() const { return quantidade_; }

 private:
  TRDprint& impressora_;
  int primeira_, linhas_, linha_;
  std::function<void()> quebra_;
  double peso_ = 0, quantidade_ = 0;
};

// Fonts of the certificates: 17 and 10 characters per inch.
inline constexpr TFonteEstilo kFonte17 = Comp17;
inline constexpr TFonteEstilo kFonte10 = Normal;
