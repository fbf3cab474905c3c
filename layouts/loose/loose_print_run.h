// The loose-invoice print run: invoices keyed in by hand on the host's
// loose-invoice form (ORIGEM 'M'), selected by the host in KORVA.CLAUSULA_IN
// (CHAVE 0), each printed with the number it carries on one page of the
// plant's pre-printed form. It is a document kind of the one print run
// (layouts/common/print_run.h): one report for the run, the setup dialog
// after it is opened (cancelled: nothing printed, nothing written), the item
// limit checked before anything of the invoice is placed (the pages before it
// are sent, the invoice and those after it are not printed), and the
// write-back of an invoice not printed before only when its page is really
// printed (never in preview): its state, its titles renumbered and the
// company's counter raised to its number (never lowered), in a transaction of
// the invoice's own (a savepoint when the host keeps one open), never
// committing what the host has pending.
//
// A layout is a variant (sheet, item-area limits, title places, which
// closing blocks it has) and its position tables; the steps below place
// them in the order of the form.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "layouts/common/print_fields.h"
#include "layouts/common/print_run.h"
#include "platform/db/query.h"

class TF_Nota_Avulsa;
class TRDprint;

// A title's place: its number, due date and value on one line.
struct TLugarTituloAvulso {
  int linha, numero, vencimento, valor;
};

// Titles that run on along a line, each "number  due date  value", wrapping
// to the next line (column 1) when one would pass `ultima_coluna`.
struct TTitulosCorridos {
  int linha = 0;  // 0: the titles take the places of `lugares`
  int coluna = 1;
  int ultima_coluna = 0;
  int espaco = 10;  // blank columns after a title
};

// The item area: item rows, the description's continuation lines, the body
// remarks, the ICMS-group remarks, a blank line when the area is short, and
// the CIF freight line; `limite` lines at most.
struct TAreaItensAvulsa {
  int linha_antes;                 // the line above the first item line
  std::vector<TCampoNota> item;    // an item row's fields (kLinhaCorrente)
  int coluna_descricao;
  int largura_descricao;           // characters a line
  int linhas_descricao;            // lines at most (1: the description whole on its line)
  bool limpa_descricao;            // LimpaTextoImpressao and JuntaLinhas, cut in pieces
  int coluna_observacao;           // body remarks and the first piece of an ICMS-group remark
  int largura_observacao;          // body remarks: two pieces
  int coluna_icms_seguinte;        // an ICMS-group remark's later pieces
  int largura_icms;                // ICMS-group remarks: three pieces
  int coluna_frete;
  int contagem_branco;             // a blank line when the count is below this
  int limite;                      // the most lines the area takes (a form that continues: none)
  int coluna_icms = 0;             // an ICMS-group remark's first piece (0: coluna_observacao)
  int pedacos_observacao = 2;      // pieces of the body remarks, of each ICMS-group remark
  int pedacos_icms = 3;
  bool frete = true;               // the CIF freight line
};

// The remark box: the producer line (when the company has a SIF) and the
// additional remarks, `largura` characters a line from `linha`.
struct TCaixaObservacoes {
  int linha = 0;  // 0: the layout has no remark box
  int coluna = 0;
  int largura = 48;
};

// The ICMS summary, one row a line from the line after `linha_antes`.
struct TPosResumoAvulsa {
  int linha_antes = 0;  // 0: no summary
  int cfop, base, observacao, imposto, aliquota;
  // A heading printed at `cabecalho` before the first row, only when there
  // are rows (line 0: none).
  TPos cabecalho{};
  const char* titulo = nullptr;
  int limite = 0;  // rows at most (0: every row); the rows left out are counted in a mark
};

// Fiscal classifications, `por_linha` to a line from `linha`, `linhas`
// lines at most; those left out are counted in a mark.
struct TPosClassificacoesAvulsa {
  int linha = 0;  // 0: none
  int colunas[4];
  int por_linha = 4;
  int linhas = 2;
};

// The places of the header fields (a place on line 0 is not printed).
struct TPosCabecalhoAvulsa {
  TPos marca, numero, natureza, cfop, cliente, cgc, emissao, endereco, bairro, cep, saida, cidade, fone, uf,
      inscricao, hora;
};
// "XX", the number (12 cpi), the nature (40 characters), the operation
// code, the customer and its address, the dates and the exit time.
std::vector<TCampoNota> CamposCabecalhoAvulsa(const TPosCabecalhoAvulsa& pos);

// The places of the totals and carrier fields.
struct TPosTotaisAvulsa {
  TPos base_icms, icms, base_st, icms_st, produtos, frete, seguro, despesas, ipi, total;
  TPos transportadora, tipo_frete, placa, cgc_transp, endereco_transp, cidade_transp, uf_transp,
      inscricao_transp, volumes, especie, peso_bruto, peso_liquido;
  const char* mascara_peso;
  bool st_zerada = false;  // "0,00" for the substitution base and value
  int largura_peso = 0;    // the weights right-aligned in it (0: as formatted)
};
// The freight total is the invoice's freight unless it is CIF; the
// insurance "0,00"; the plate at 12 cpi.
std::vector<TCampoNota> CamposTotaisAvulsa(const TPosTotaisAvulsa& pos);

class TNotaAvulsaEmImpressao;
using TBlocoNotaAvulsa = void (*)(TNotaAvulsaEmImpressao&);

struct TVarianteNotaAvulsa {
  const char* layout;             // the main routine's name
  TFolhaImpressao folha;
  std::string etiqueta;           // program tag after each statement's first word ("": none)
  bool unidade_do_produto = true; // an item's unit: its product's, else its own
  std::vector<TCampoNota> cabecalho;
  std::vector<TLugarTituloAvulso> titulos;  // in the titles' order
  TTitulosCorridos titulos_corridos{};
  TAreaItensAvulsa itens;
  std::vector<TCampoNota> totais;  // totals and carrier
  TCaixaObservacoes caixa{};
  TPosResumoAvulsa resumo{};
  TPosClassificacoesAvulsa classificacoes{};
  TBlocoNotaAvulsa fecho = nullptr;  // the layout's closing blocks (receipt stub and the like)
  bool confirma = false;             // the form's PrintDialog1 first (not confirmed: nothing printed)
  bool setup = true;                 // the setup dialog once the report is opened (none: the host's settings)
  // The layout places its item area itself, over as many forms as it needs
  // (no item limit); `itens` is then unused.
  TBlocoNotaAvulsa area_propria = nullptr;
  TBlocoNotaAvulsa apos_resumo = nullptr;  // right after the summary, before the classifications
  // Checks the whole selection before anything is printed or written.
  void (*verifica_selecao)(TQuery& notas) = nullptr;
  // A form that continues the invoice (transporte.primeira_linha > 0): the
  // item area has no limit; a full form ends with "A TRANSPORTAR" and the
  // items' total so far, its fixed boxes struck out by `asteriscos`, and the
  // next form gets the header again and "DE TRANSPORTE". The fixed blocks go
  // on the last form.
  TPosTransporte transporte{};
  std::vector<TCampoNota> asteriscos{};
  // Blocks of the first form placed before the item area (the amount in
  // words, titles whose line follows it).
  TBlocoNotaAvulsa abertura = nullptr;
  // Titles, summary rows and classifications past their places are counted
  // in a mark "(+n)" after the last one printed.
  bool marca_excedentes = false;
  // The preview's print button off while the preview is on.
  bool botao_preview = false;
  // In preview, an invoice is written back once the user prints it from
  // there (else a previewed invoice is never written back).
  bool grava_apos_preview = false;
};

// One invoice while its page is placed: the invoice row, its items and the
// number it prints.
class TNotaAvulsaEmImpressao {
 public:
  TNotaAvulsaEmImpressao(TRDprint& impressora, const TQuery& nota, TQuery& itens, double numero,
                         const TVarianteNotaAvulsa& variante)
      : impressora(impressora), nota(nota), itens(itens), numero(numero), variante(variante) {}
  TRDprint& impressora;
  const TQuery& nota;
  TQuery& itens;  // open, on its first item after each block that reads it
  double numero;
  int linha_resumo = 0;  // the line after the summary's rows (its first line when it has none)
  const TVarianteNotaAvulsa& variante;
  TFonteCampos Fonte() const;
  TFonteCampos FonteItens() const;
};

// The invoice's titles at `lugares`, in due-date order; returns how many
// found no place (counted in a mark when the variant asks for it).
int ImprimeTitulosAvulsos(TNotaAvulsaEmImpressao& nota, const std::vector<TLugarTituloAvulso>& lugares);
// The ICMS summary at `pos`; returns the line of its last row (linha_antes
// when it has none).
int ImprimeResumoAvulso(TNotaAvulsaEmImpressao& nota, const TPosResumoAvulsa& pos);
// The mark of `n` rows left out of a block, "(+n)"; empty when none.
std::string MarcaExcedentes(int n);

// The companies a run prints (a hand-over's share of a mixed selection).
struct TEmpresasNotaAvulsa {
  std::vector<int64_t> somente;  // empty: every company but those of `exceto`
  std::vector<int64_t> exceto;
  bool todas_entregues = false;  // a sister took every invoice of the selection
};

// Prints the selection on `impressora` in `variante`'s page. Ends normally,
// silently (EAbort: item limit, cancelled setup) or with the error that
// stopped it.
void ImprimeNotasAvulsas(TF_Nota_Avulsa* form, TRDprint* impressora, const TVarianteNotaAvulsa& variante,
                         const TEmpresasNotaAvulsa& empresas = {});

// A sister layout that prints the loose invoices of one company.
// The run of a loose-invoice layout over the host's form and printer
// component (refused when either is missing): one report for the run; the
// layout sets the rest.
TExecucaoImpressao ExecucaoNotasAvulsas(TF_Nota_Avulsa* form, TRDprint* impressora);

struct TEntregaAvulsa {
  int64_t empresa;
  void (*layout)(TF_Nota_Avulsa*, TRDprint*, const TEmpresasNotaAvulsa&);
};
// Hands the selection's invoices of each company that a sister serves to
// it, company by company; returns the companies left to the caller. The
// selection stays as the host wrote it, and so does the component's preview
// switch for the rest (a sister may turn it on for its own pages).
TEmpresasNotaAvulsa EntregaAvulsaPorEmpresa(TF_Nota_Avulsa* form, TRDprint* impressora,
                                            const std::vector<TEntregaAvulsa>& irmas);

// Hands the invoices of the companies that `irmas` serve to them, then
// prints the rest on `variante`; ends silently when the sisters took them all.
void ImprimeNotasAvulsasComEntregas(TF_Nota_Avulsa* form, TRDprint* impressora, const TVarianteNotaAvulsa& variante,
                                    const std::vector<TEntregaAvulsa>& irmas);

// The invoice's ICMS-group remarks, each whole, in a defined order;
// `condicao`: one more condition on the group item IG and the customer CL.
std::vector<std::string> ObservacoesIcmsAvulsa(const TQuery& nota, const std::string& etiqueta,
                                               const std::string& condicao = "");

// The invoice query and the write-back block, as the run executes them;
// `grava_numero`: the block also stores the number in NOTA_SAIDA;
// `grava_uf`: and the customer's state (:UF) in its UF.
std::string TextoNotasAvulsas(const std::string& etiqueta);
std::string TextoGravacaoNotaAvulsa(const std::string& etiqueta, bool grava_numero = false, bool grava_uf = false);
// Runs the write-back block for the invoice under `nota` with `numero`, in a
// unit of its own (inside the numbering lock's transaction: a savepoint that
// commits with the lock).
void GravaNotaAvulsa(const TQuery& nota, double numero, const std::string& etiqueta, bool grava_numero);
// The producer a company's goods are made by: the installation's setting
// "produtor_empresa_<company>" when it has one, else the company's name.
std::string ProdutorDaEmpresa(int64_t empresa, const std::string& razao_social);

// The run's statements and blocks, for a layout that places its pages
// itself: the selection (in the run's order), the titles and the
// ICMS-group remarks; the write-back of one invoice in a unit of its own
// (committed); the ICMS summary and the fiscal classifications.
std::string TextoSelecaoNotasAvulsas(const std::string& etiqueta, const TEmpresasNotaAvulsa& empresas);
std::string TextoTitulosNotaAvulsa(const std::string& etiqueta);
// The invoice's titles numbered with `numero` (the write-back's statement,
// alone: under the numbering lock, committed with it).
void RenumeraTitulosNotaAvulsa(double sequencial, double numero);
std::string TextoObservacoesIcmsNotaAvulsa(const std::string& etiqueta, const std::string& condicao = "");
void GravaNotaAvulsa(const std::string& etiqueta, double numero, double empresa, double sequencial,
                     bool grava_numero = false, const std::string& uf = "");
// The ICMS summary; returns the line after its rows (the first line when
// there are none).
int ImprimeResumoAvulsa(TRDprint& impressora, const TPosResumoAvulsa& resumo, double sequencial,
                         const std::string& etiqueta);
// The fiscal classifications; with `marca`, those past their places are
// counted in a mark after the last one printed.
void ImprimeClassificacoesAvulsa(TRDprint& impressora, const TPosClassificacoesAvulsa& classificacoes,
                                 double sequencial, const std::string& etiqueta, bool marca = false);

// Whether the site numbers its forms: "controla_formulario" not 0 (no
// configuration row counts as not 0).
bool ControlaFormularioAvulsa();

// A loose-invoice kind that walks the rows of its own invoice statement
// (TextoSelecao, in a defined order); an invoice is written back unless it
// was printed before or the pages are only previewed.
class TNotasAvulsasDoLayout : public TTipoDocumento {
 public:
  void AbreSelecao() override;
  bool Fim() const override;
  void Proximo() override;
  void FechaSelecao() override;
  bool Grava(const TRDprint& impressora) override;

 protected:
  virtual std::string TextoSelecao() const = 0;
  std::string Texto(const char* campo) const;
  std::unique_ptr<TQuery> notas_;
};

// A loose-invoice kind's selection: the run's invoice query over the host's
// selection, in the run's order, walked by the run.
class TSelecaoNotasAvulsas : public TTipoDocumento {
 public:
  TSelecaoNotasAvulsas(std::string etiqueta, const TEmpresasNotaAvulsa& empresas)
      : etiqueta_(std::move(etiqueta)), empresas_(empresas) {}
  void AbreSelecao() override;
  bool Fim() const override;
  void Proximo() override;
  void FechaSelecao() override;

 protected:
  std::string etiqueta_;
  const TEmpresasNotaAvulsa& empresas_;
  std::unique_ptr<TQuery> notas_;
};
