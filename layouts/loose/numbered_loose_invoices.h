// What the loose-invoice layouts that number their invoices share
// (Lornavik, Pimbrosk, Mervanti, Ilvarre, Brandavo, Senquiro): the
// invoice's number under the counter's lock (or the stored one, where the
// site does not number its forms), the invoice query without the company's
// table, the write-back of a numbered invoice (its number, titles and
// counter; the customer's state where the form asks) or of its printed
// state alone, the four due-date places of the 66-line forms and the
// customer's tax id cut by position. The write-back runs once the page is
// placed, under the lock, never committing what the host has pending.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "layouts/common/print_fields.h"
#include "layouts/common/print_run.h"
#include "layouts/loose/loose_print_run.h"

class TQuery;

// How an invoice not printed before gets its number.
struct TNumeracaoAvulsa {
  // The site's "controla_formulario" decides: 0 numbers from the counter,
  // anything else (or null) prints the stored number.
  bool pela_configuracao = false;
  // A number whose last six digits are 000000 is skipped (forms that
  // print the last six).
  bool pula_numero_zerado = false;
  // What a stored number printed without numbering counts as.
  TResultadoNumero armazenado = TResultadoNumero::Numerado;
  // The invoice's titles take the number under the lock (else the layout's
  // write-back writes them).
  bool renumera_titulos = true;
};

// The number of the invoice under `notas`: the stored one (printed before,
// or the site does not number: refused when there is none), else the
// company's next number under the counter's lock, kept until the
// write-back when `grava`. One that another host printed meanwhile is a
// reprint of its stored number.
TNumeroDocumento NumeraNotaAvulsa(const TQuery& notas, TNumerador& numerador, bool grava,
                                  const TNumeracaoAvulsa& modo);

// What stands for the customer's address on an invoice of a rural property.
enum class TEnderecoPropriedade { Endereco, NomeEndereco };

// The run's invoice query without the company's table, in the order of the
// invoices' keys.
struct TConsultaNotasNumeradas {
  std::string etiqueta;         // program tag after the first word ("": none)
  bool nome_com_codigo = true;  // the customer as "code - name", else the name
  TEnderecoPropriedade endereco = TEnderecoPropriedade::Endereco;
  // Added columns: the services' ISS (VALOR_ISS), the rural property's key
  // and the freight's ICMS rate.
  bool valor_iss = false;
  bool propriedade_e_frete = false;
};
std::string TextoNotasNumeradas(const TConsultaNotasNumeradas& consulta, const TEmpresasNotaAvulsa& empresas);
// `de` in `texto` replaced by `para` (a statement shaped from the run's);
// raises when `de` is missing.
void TrocaTrecho(std::string& texto, const std::string& de, const std::string& para);

// What the write-back of an invoice printed here writes.
struct TGravacaoAvulsa {
  std::string etiqueta;
  bool uf = false;  // the customer's state (UF_CLIENTE) as the invoice's, when it has one
  // A stored number (the site does not number): the printed state alone.
  bool so_estado_com_numero_armazenado = false;
};

// The loose invoices of a numbering layout: its query over the selection,
// the number, and the write-back after the page (or, when the run waits for
// the preview's print, then).
class TNotasAvulsasNumeradas : public TSelecaoNotasAvulsas {
 public:
  TNotasAvulsasNumeradas(TConsultaNotasNumeradas consulta, TNumeracaoAvulsa numeracao, TGravacaoAvulsa gravacao,
                         const TEmpresasNotaAvulsa& empresas, bool grava_em_preview = false);
  void AbreSelecao() override;
  // Not an invoice printed before; in preview, only when the run writes back
  // once the user prints from it.
  bool Grava(const TRDprint& impressora) override;
  TNumeroDocumento Numera(TNumerador& numerador, bool grava) override;
  void GravaDocumento(const TNumeroDocumento& numero) override;
  TGravacaoPendente Pendente(const TNumeroDocumento& numero) override;
  void GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool sob_bloqueio) override;

 protected:
  const TQuery& Nota() const { return *notas_; }
  std::string Texto(const char* campo) const;
  double Valor(const char* campo) const;

 private:
  void Grava(double numero, double empresa, double chave, bool sorteado) const;

  TConsultaNotasNumeradas consulta_;
  TNumeracaoAvulsa numeracao_;
  TGravacaoAvulsa gravacao_;
  bool grava_em_preview_;
  std::string uf_;  // the state of the invoice waiting for the preview
};

// The printed state alone (SITUACAO 'I'), in a unit of its own.
void GravaEstadoNotaAvulsa(double sequencial, const std::string& etiqueta);

// Four due-date places: titles 1 and 2 on `linha` and the next at columns
// 2, 17 and 31, titles 3 and 4 at 50, 65 and 78 (number, due date, value
// right-aligned in 15), in due-date order; later titles are left out.
void ImprimeQuatroTitulos(TRDprint& impressora, const TQuery& nota, int linha);

// The customer's tax id cut by position: a CNPJ for TIPO_PESSOA "J", else a CPF.
std::string CgcClientePorPosicao(const TQuery& nota);
// The invoice's number as decimal text, its last six digits when longer.
std::string SeisUltimosDigitos(double numero);
// The first 25 characters of "code-nature" (a continued page's operation).
std::string NaturezaComCodigo(const TQuery& nota);
// The lines of `texto` (JuntaLinhas) whole on `pos` when it has at most
// `inteira` characters, else in `pedacos` pieces of `largura` a line in
// `estilo`; `limpa`: through LimpaTextoImpressao.
struct TPosPedacos {
  TPos pos;
  int inteira, largura, pedacos;
  TFonteEstilo estilo = 0;
  bool limpa = false;
};
void ImprimeEmPedacos(TRDprint& impressora, const TPosPedacos& pos, const std::string& texto);
