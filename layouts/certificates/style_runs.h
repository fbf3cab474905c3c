// The run of the certificate and guide layouts that print their item list
// and remark themselves and leave the data block to a footer routine (the
// certificate form's or their own), and its two ways of ending:
// - style A: the remark ("OBS: " and the memo's lines joined) in pieces of W
//   characters padded with '*', then '*' lines down to the end of the area;
// - style B: a closing line of '*' under the items, then at most three remark
//   pieces of W characters (cut with a mark past that).
// A page's footer shows that page's own totals: a page without items shows
// zeros, also in the form's TotalPeso and TotalQuantidade.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "layouts/certificates/certificate_run.h"

// Why a footer prints: some blocks print a field only at some breaks.
enum class TMotivoRodape { Item, Fechamento, PrimeiroPedaco, OutroPedaco, Observacao, Fim };

// The item area and item line of a layout.
struct TEstiloItens {
  int primeira, linhas;          // first item line F and area size N
  std::vector<TCampoNota> item;  // the item line (ItemCertificado)
  int coluna_continua;           // "CONTINUA..." of a full page, at the last item line
  int continua_abaixo = 0;       // ... so many lines below it
  TFonteEstilo fonte_continua = kFonte17;
};

// Style A: the closing break, the remark in padded pieces and the filling.
struct TEstiloA {
  int largura, coluna;            // W and the piece's column
  int coluna_fechamento = 0;      // "CONTINUA..." of the closing break; 0: no closing step
  TPos continua_observacao = {};  // "CONTINUA..." of a break inside the remark ({}: none)
};

// Style B: the closing line, then the three pieces.
struct TEstiloB {
  int coluna_fechamento;          // "CONTINUA..." of the closing break
  int estrelas, coluna_estrelas;  // the closing line of '*'
  TFonteEstilo fonte_estrelas = kFonte10;
  int largura, coluna;  // W and the piece's column
  TFonteEstilo fonte = kFonte17;
  int continua_primeiro,
      continua_outros;  // "CONTINUA..." before the first piece and the others
};

// Style B with a closing line of 70 '*' and pieces of 126 at the
// description's column, every "CONTINUA..." at one column.
TEstiloB EstiloBNaDescricao(int descricao, int continua);

class TCorridaEstilo {
 public:
  using TRodape = std::function<void(const TCorridaEstilo&)>;
  TCorridaEstilo(TFormaCertificado& forma, TEstiloItens itens, TRodape rodape);

  TFormaCertificado& forma;
  // The consignee the layout's own blocks print: the first row's, cut to
  // this many characters (0: whole); the comparison always uses it whole.
  int corte_consignatario = 0;

  int Linha() const { return linha_; }
  int Primeira() const { return itens_.primeira; }
  bool Cheia() const { return linha_ - itens_.primeira >= itens_.linhas; }
  double Peso() const { return peso_; }
  double Quantidade() const { return quantidade_; }
  TMotivoRodape Motivo() const { return motivo_; }
  std::string Consignatario() const;

  // From the first row to the end of Q_Relatorio: a full page closes with
  // the footer and "CONTINUA..."; after every item the form's totals and the
  // consignee comparison.
  void Itens();
  // Style A or B after the items, and the last footer.
  void TerminaA(const TEstiloA& estilo);
  void TerminaB(const TEstiloB& estilo);

 private:
  // The footer, the line back to F, "CONTINUA..." at `continua` (line 0:
  // none), a new page, totals 0.
  void Quebra(TMotivoRodape motivo, TPos continua);
  TPos ContinuaItem(int coluna) const { return {ultima_ + itens_.continua_abaixo, coluna}; }

  TEstiloItens itens_;
  TRodape rodape_;
  int linha_, ultima_ = 0;
  double peso_ = 0, quantidade_ = 0;
  TMotivoRodape motivo_ = TMotivoRodape::Item;
};

// One document: the items, then style A or B and the last footer. The
// layout's blocks print the first row's consignee cut to `corte` characters
// (0: whole).
void ImprimeEstiloA(TFormaCertificado& forma, const TEstiloItens& itens, TCorridaEstilo::TRodape rodape,
                    const TEstiloA& estilo, int corte = 0);
void ImprimeEstiloB(TFormaCertificado& forma, const TEstiloItens& itens, TCorridaEstilo::TRodape rodape,
                    const TEstiloB& estilo);

// The remark of style A: the memo trimmed, its lines joined, "OBS: " in front.
std::string ObservacaoJunta(const TFormaCertificado& forma);

// The data block of the plants whose blocks carry the same fields at their
// own places ({} : not printed).
struct TBlocoFirma {
  TPos notas, serie, peso_total, quantidade_total, graus, ponto_embarque, remetente, marca, consignatario, origem,
      embarcador, transporte, destino, hora_lacre, lacre, vias, local, dia, mes, ano;
  // The settings' layout whose "MARCA" prints where MARCA is blank ("": MARCA
  // as it comes).
  const char* marca_fixa = "";
  // The page quantity total as ",0.000" in 9 (as the certificate forms
  // have it) rather than ",0.00" in 10.
  bool quantidade_3_decimais = false;
};
void ImprimeBlocoFirma(const TCorridaEstilo& corrida, const TBlocoFirma& bloco);

// Texts of the data blocks.
bool ImprimeDadosEmpresa(const TFormaCertificado& forma);  // IMPRIME_DADOS_CERTIFICADO = 1
// "RODOVIARIO", the means of transport and the plate as the plants' blocks join
// them.
std::string TransporteRodoviario(const TFormaCertificado& forma);
// The seal time, "" when it is zero.
std::string HoraLacreNaoZero(const TFormaCertificado& forma);
// CIDADE or NOME_EMPRESA of the certified invoice's company.
std::string DadoDaEmpresa(const TFormaCertificado& forma, const char* coluna);
std::string DiversosOu(const TFormaCertificado& forma, const std::string& texto);
