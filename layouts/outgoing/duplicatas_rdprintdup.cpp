// Trade bills Zulmaret and Senquiro on the host's RDPrintDup (36 lines of 80
// columns as the host designs it), one print job per bill, the amount in
// words in three lines of 43 with its asterisk filler. Zulmaret: the titles
// of the selection (CHAVE 2), the special conditions asked once per form, the
// rural producer of a point-of-sale sale, the title's observations; a title
// is marked printed only once its job was accepted. Senquiro: the titles of
// the selected invoices (CHAVE 1) in the currency of each title's index
// (refused before anything prints when the index has no value); nothing is
// written back.
#include <map>
#include <memory>
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/amount_in_words.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "layouts/common/print_run.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/text_file_bills.h"
#include "platform/forms/input_box.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

std::string Texto(const TQuery& q, const char* campo) { return q.FieldByName(campo)->AsString(); }
double Valor(const TQuery& q, const char* campo) { return q.FieldByName(campo)->AsFloat(); }

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;

// The amount in words with its asterisk filler, in three lines of 43.
const TCorteExtenso kCorteExtenso = {.tamanho = 43, .linhas = 3, .asteriscos = 135, .para_impressora = true};

// The form's three lines of the amount in words from `pos` on.
void ImprimeExtenso(const TF_Nota_Faturada& form, TRDprint& p, TPos pos) {
  for (const std::string* linha : {&form.ExtensoLinha1, &form.ExtensoLinha2, &form.ExtensoLinha3})
    p.Imp(pos.linha++, pos.coluna, *linha);
}

// "19 DE MARÇO DE 2024".
std::string DataPorExtenso(TDateTime data) {
  // The whole name in capitals, "Ç" too.
  const std::string mes = AnsiUpperCase(MesPorExtenso(StrToInt(FormatDateTime("m", data))));
  return FormatDateTime("dd", data) + " DE " + mes + " DE " + FormatDateTime("yyyy", data);
}

std::string Vencimento(const TQuery& titulo) {
  const TField* vencimento = titulo.FieldByName("data_vencimento");
  if (!vencimento->IsNull() && vencimento->AsDateTime() == titulo.FieldByName("data_emissao")->AsDateTime())
    return "C/Apresen.";
  return vencimento->AsString();
}

std::string CgcCpf(const TQuery& titulo) {
  return FormataCgcCpf(Texto(titulo, "tipo_pessoa") == "J" ? "J" : "F", Texto(titulo, "cgc"));
}

// ---- Zulmaret ----

const char* const kTitulosZulmaret =
    "SELECT titulo.sequencial_titulo_receber, titulo.numero_titulo, titulo.data_emissao,\n"
    "       DECODE(c.impressao_vencimento_fat, 'O', titulo.data_vencimento_original,\n"
    "              titulo.data_vencimento) data_vencimento,\n"
    "       titulo.valor, titulo.desconto, titulo.data_desconto,\n"
    "       ec.descricao descricao_especie_cobranca, cli.razao_social,\n"
    "       cli.endereco || DECODE(cli.numero, NULL, NULL, ', ' || cli.numero) endereco,\n"
    "       cli.cep, cli.cgc, cli.tipo_pessoa, cli.inscricao_estadual,\n"
    "       cli.endereco_cobranca || DECODE(cli.numero_cobranca, NULL, NULL, ', ' || cli.numero_cobranca) ||\n"
    "       DECODE(cli.cep_cobranca, NULL, NULL, ' - CEP.' || cli.cep_cobranca) ||\n"
    "       DECODE(cli.cidade_cobranca, NULL, NULL, ' - ' || cli.cidade_cobranca) ||\n"
    "       DECODE(cli.uf_cobranca, NULL, NULL, '-' || cli.uf_cobranca) praca_pagamento,\n"
    "       NVL(cli.bairro_cobranca, NVL(cli.bairro, ' - ')) bairro_cobranca,\n"
    "       cli.cidade descricao, cli.uf,\n"
    "       DECODE(rep.codigo_representante, NULL, NULL,\n"
    "              rep.codigo_representante || ' - ' || rep.nome) representante,\n"
    "       titulo.abatimento, TO_CHAR(ns.data_saida, 'DD') nota_dia_saida\n"
    "  FROM korva_fin.titulo_receber titulo, korva_fin.cliente cli, korva_fin.representante rep,\n"
    "       korva_fin.banco, korva_fin.especie_cobranca ec, korva.config_korva c,\n"
    "       korva_mat.nota_saida ns, korva_fin.relacionamento_titulo_receber rt\n"
    " WHERE cli.codigo_cliente = titulo.codigo_cliente\n"
    "   AND rep.codigo_representante (+) = titulo.codigo_representante\n"
    "   AND banco.codigo_banco (+) = titulo.codigo_banco\n"
    "   AND ec.sigla = titulo.tipo_cobranca\n"
    "   AND rt.sequencial_titulo_receber (+) = titulo.sequencial_titulo_receber\n"
    "   AND ns.sequencial_nota_saida (+) = rt.sequencial_nota_saida\n"
    "   AND titulo.data_baixa is null\n"
    "   AND titulo.sequencial_titulo_receber IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 2)\n"
    " ORDER BY titulo.sequencial_titulo_receber";

const char* const kObservacaoTitulo =
    "select t.id_titulo_receber_observacao, t.sequencial_titulo_receber, t.observacao1,"
    "t.observacao2, t.observacao3, t.observacao4"
    " From Korva_fin.titulo_receber_observacao t"
    " Where t.sequencial_titulo_receber =:sequencial_titulo_receber";

const char* const kProdutor =
    "SELECT pr.inscricao_produtor, pr.endereco, pr.cidade, pr.cep, pr.uf\n"
    "  FROM korva_coop.propriedade_rural pr, korva_fin.venda_pdv v,\n"
    "       korva_fin.relacionamento_titulo_receber r\n"
    " WHERE pr.id_propriedade_rural = v.id_propriedade_rural\n"
    "   AND v.id_venda_pdv = r.id_venda_pdv\n"
    "   AND r.sequencial_titulo_receber = :p_sequencial_titulo_receber";

// "REF. ACORDO COMERCIAL" when the title has a commercial-agreement
// instruction and its order an item with a contractual discount.
const char* const kAcordo =
    "SELECT COUNT(*) quantidade\n"
    "  FROM korva_fin.instrucao_titulo it, korva_fin.instrucao_cobranca ic\n"
    " WHERE ic.id_instrucao_cobranca = it.id_instrucao_cobranca\n"
    "   AND ic.campo_modificacao = 'A'\n"
    "   AND it.sequencial_titulo_receber = :p_sequencial_titulo_receber\n"
    "   AND EXISTS (SELECT 1 FROM korva_fin.relacionamento_titulo_receber r, korva_ven.item_pedido ip\n"
    "                WHERE r.sequencial_titulo_receber = it.sequencial_titulo_receber\n"
    "                  AND ip.sequencial_pedido = r.sequencial_pedido\n"
    "                  AND ip.desconto_contratual > 0)";

void PerguntaCondicoesEspeciais(TF_Nota_Faturada& form) {
  if (form.CondicoesEspeciaisInformadas) return;
  const std::string resposta = InputBox("Condições Especiais", "", "5,00%");
  form.CondicoesEspeciais =
      Trim(resposta).empty() ? std::string() : "APOS VCTO COBRAR COMIS.DE PERMANEN.DE " + resposta + " AO MES";
  form.CondicoesEspeciaisInformadas = true;
}

// The Zulmaret bill: its places in the order they print (a later text
// wins where two meet).
const std::vector<TCampoNota> kValoresZulmaret = {
    {"Title number", 11, 29, F::Texto, "numero_titulo", "", 0, Comp17},
    {"Currency", 11, 38, F::Literal, "R$"},
    {"Amount", 11, 41, F::Valor, "valor", ",0.00", 10},
    {"Title number (order)", 11, 53, F::Texto, "numero_titulo", "", 0, Comp17},
};
const std::vector<TCampoNota> kSacadoZulmaret = {{"Customer", 15, 39, F::Texto, "razao_social"}};
const std::vector<TCampoNota> kCobrancaZulmaret = {
    {"Payment place", 18, 39, F::Corta, "praca_pagamento", "", 70, Comp17},
    {"Collection district", 19, 39, F::Corta, "bairro_cobranca", "", 50, Comp17},
};
const std::vector<TCampoNota> kRodapeZulmaret = {
    {"Invoice exit day", 31, 29, F::Texto, "nota_dia_saida"},
    {"Collection kind", 32, 29, F::Texto, "descricao_especie_cobranca"},
    {"Agent", 33, 29, F::Corta, "representante", "", 36, 0, "REPRESENTANTE.: "},
};
// A row of the title's observations a line, from kPaginaZulmaret.observacoes.
const std::vector<TCampoNota> kObservacaoZulmaret = {
    {"Observation 1", L, 2, F::Texto, "observacao1"},
    {"Observation 2", L, 5, F::Texto, "observacao2"},
    {"Observation 3", L, 13, F::Texto, "observacao3"},
    {"Observation 4", L, 17, F::Valor, "observacao4", "0.00", 10},
};
struct TPaginaZulmaret {
  TPos data_extenso, mes, ano;  // the issue date
  TPos vencimento;
  TPos abatimento;              // or the discount and its date
  TPos desconto, data_desconto;
  TPos condicoes;               // the special conditions
  TPos endereco, cidade, cep, uf, cgc, inscricao;  // the producer's, else the customer's
  TPos extenso;                 // three lines
  int observacoes;              // the first observation row's line
};
const TPaginaZulmaret kPaginaZulmaret = {
    .data_extenso = {7, 56}, .mes = {9, 7}, .ano = {9, 22}, .vencimento = {11, 62},
    .abatimento = {13, 36}, .desconto = {13, 38}, .data_desconto = {13, 60}, .condicoes = {14, 38},
    .endereco = {16, 39}, .cidade = {17, 39}, .cep = {17, 66}, .uf = {17, 77}, .cgc = {20, 39},
    .inscricao = {20, 66}, .extenso = {22, 38}, .observacoes = 13,
};

void ImprimeZulmaret(TF_Nota_Faturada& form, TRDprint& p, const TQuery& t, TQuery& produtor,
                     const std::string& acordo) {
  const TPaginaZulmaret& k = kPaginaZulmaret;
  produtor.Close();
  produtor.ParamByName("p_sequencial_titulo_receber")->SetAsFloat(Valor(t, "sequencial_titulo_receber"));
  produtor.Open();
  const auto do_produtor = [&](const char* campo_produtor, const char* campo_titulo) {
    const std::string valor = produtor.IsEmpty() ? std::string() : Texto(produtor, campo_produtor);
    return Trim(valor).empty() ? Texto(t, campo_titulo) : valor;
  };
  const TFonteCampos fonte{&t, 0, ""};
  const TDateTime emissao = t.FieldByName("data_emissao")->AsDateTime();
  ImprimeTexto(p, k.data_extenso, DataPorExtenso(emissao));
  ImprimeTexto(p, k.mes, AnsiUpperCase(MesPorExtenso(StrToInt(FormatDateTime("m", emissao)))));
  ImprimeTexto(p, k.ano, FormatDateTime("yyyy", emissao));
  ImprimeCampos(p, kValoresZulmaret, fonte);
  ImprimeTexto(p, k.vencimento, Vencimento(t), Comp12);
  if (Valor(t, "abatimento") > 0) {
    ImprimeTexto(p, k.abatimento, "R$ " + FormatFloat(",0.00", Valor(t, "abatimento")) + " " + acordo, Comp17);
  } else if (Valor(t, "desconto") > 0) {
    ImprimeTexto(p, k.desconto, FormatFloat(",0.00", Valor(t, "desconto")));
    ImprimeTexto(p, k.data_desconto, Texto(t, "data_desconto"));
  }
  if (!form.CondicoesEspeciais.empty()) ImprimeTexto(p, k.condicoes, form.CondicoesEspeciais, Comp17);
  ImprimeCampos(p, kSacadoZulmaret, fonte);
  ImprimeTexto(p, k.endereco, do_produtor("endereco", "endereco"));
  ImprimeTexto(p, k.cidade, do_produtor("cidade", "descricao"));
  ImprimeTexto(p, k.cep, do_produtor("cep", "cep"), Comp17);
  ImprimeTexto(p, k.uf, do_produtor("uf", "uf") + " ", Comp17);
  ImprimeCampos(p, kCobrancaZulmaret, fonte);
  ImprimeTexto(p, k.cgc, CgcCpf(t), Comp17);
  ImprimeTexto(p, k.inscricao, do_produtor("inscricao_produtor", "inscricao_estadual"), Comp17);
  ImprimeExtenso(form, p, k.extenso);
  ImprimeCampos(p, kRodapeZulmaret, fonte);
  TQuery& observacoes = *form.Q_Titulo_Observacao;
  observacoes.Close();
  observacoes.ParamByName("sequencial_titulo_receber")->SetAsFloat(Valor(t, "sequencial_titulo_receber"));
  observacoes.Open();
  const TFonteCampos fonte_observacoes{&observacoes, 0, ""};
  int linha = k.observacoes;
  for (observacoes.First(); !observacoes.Eof(); observacoes.Next(), ++linha)
    ImprimeCampos(p, kObservacaoZulmaret, fonte_observacoes, linha);
}

// ---- Senquiro ----

// The factor of the current title: 1 in reais (no index, or the index
// "REAL"), else the value of its index at the invoice's issue date; an index
// without a value is refused.
const char* const kIndiceTitulo =
    "SELECT korva_fin.valor_indice( t.codigo_indice, n.data_emissao) valor_indice,"
    " t.codigo_indice, i.descricao, n.data_emissao\n"
    "  FROM korva_fin.titulo_receber t, korva_fin.relacionamento_titulo_receber r,\n"
    "       korva_ven.pedido p, korva_mat.nota_saida n, korva_fin.indice i\n"
    " WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber\n"
    "   AND p.sequencial_pedido = r.sequencial_pedido\n"
    "   AND n.sequencial_pedido = p.sequencial_pedido\n"
    "   AND NVL(r.sequencial_nota_saida, n.sequencial_nota_saida) = n.sequencial_nota_saida\n"
    "   AND i.codigo_indice (+) = t.codigo_indice\n"
    "   AND t.sequencial_titulo_receber = :p_sequencial_titulo_receber";

double FatorTitulo(const TQuery& titulo) {
  const TField* chave = titulo.FindField("sequencial_titulo_receber");
  if (chave == nullptr || chave->IsNull()) return 1;
  auto indice = QueryDoLayout(kIndiceTitulo);
  indice->ParamByName("p_sequencial_titulo_receber")->SetAsFloat(chave->AsFloat());
  indice->Open();
  if (indice->IsEmpty() || indice->FieldByName("codigo_indice")->IsNull() ||
      UpperCase(Trim(indice->FieldByName("descricao")->AsString())) == "REAL")
    return 1;
  if (indice->FieldByName("valor_indice")->IsNull())
    throw Exception("O índice " + indice->FieldByName("codigo_indice")->AsString() + " do título " +
                    Texto(titulo, "numero_titulo") + " não tem valor em " +
                    indice->FieldByName("data_emissao")->AsString() + ". Nenhuma duplicata foi impressa.");
  return indice->FieldByName("valor_indice")->AsFloat();
}

// A column of the Senquiro rows, or of the invoice rows of the Zivuduru case
// that lack it.
const TField* Coluna(const TQuery& t, const char* campo, const char* alternativa) {
  const TField* f = t.FindField(campo);
  return f != nullptr ? f : t.FieldByName(alternativa);
}

// The Senquiro bill: its places in the order they print (a later text
// wins where two meet).
const std::vector<TCampoNota> kCifroesSenquiro = {
    {"Currency (invoice)", 12, 3, F::Literal, "R$"},
    {"Currency (bill)", 12, 28, F::Literal, "R$"},
};
const std::vector<TCampoNota> kNotaSenquiro = {{"Invoice number", 12, 16, F::Texto, "nota_saida"}};
const std::vector<TCampoNota> kTituloSenquiro = {{"Title number", 12, 41, F::Texto, "numero_titulo"}};
const std::vector<TCampoNota> kDescontoSenquiro = {
    {"Discount", 14, 28, F::Texto, "desconto"},
    {"Discount blank", 14, 43, F::Literal, "_", "", 0, Comp12},
    {"Discount date blank", 14, 50, F::Literal, "_", "", 0, Comp12, "", "data_desconto"},
    {"Discount date", 14, 50, F::Texto, "data_desconto", "", 0, 0, "", "", "data_desconto"},
};
const std::vector<TCampoNota> kSacadoSenquiro = {{"Customer", 18, 27, F::Texto, "razao_social"}};
const std::vector<TCampoNota> kCepSenquiro = {{"Collection postal code", 21, 63, F::Texto, "cep_cobranca", "", 0, Comp17}};
const std::vector<TCampoNota> kInscricaoSenquiro = {
    {"State registration", 22, 59, F::Texto, "inscricao_estadual", "", 0, Comp17}};
struct TPaginaSenquiro {
  TPos data_extenso;
  TPos valor_nota, valor, vencimento;  // the invoice's, the bill's (by the index)
  TPos endereco;                       // of collection, else the customer's
  TPos praca, uf, praca_cep;           // the payment place on two lines
  TPos cgc;
  TPos extenso;                        // three lines
  TPos mora;
  TPos dia, mes, ano;                  // the issue date
};
const TPaginaSenquiro kPaginaSenquiro = {
    .data_extenso = {7, 39}, .valor_nota = {12, 5}, .valor = {12, 30}, .vencimento = {12, 53},
    .endereco = {19, 27}, .praca = {20, 27}, .uf = {20, 63}, .praca_cep = {21, 27}, .cgc = {22, 27},
    .extenso = {24, 28}, .mora = {30, 27}, .dia = {32, 23}, .mes = {32, 29}, .ano = {32, 35},
};

void ImprimeSenquiro(TF_Nota_Faturada& form, TRDprint& p, const TQuery& t, double fator) {
  const TPaginaSenquiro& k = kPaginaSenquiro;
  const TFonteCampos fonte{&t, 0, ""};
  const TDateTime emissao = t.FieldByName("data_emissao")->AsDateTime();
  const double valor = Coluna(t, "valor_duplicata", "valor")->AsFloat() * fator;
  ImprimeTexto(p, k.data_extenso, DataPorExtenso(emissao));
  ImprimeCampos(p, kCifroesSenquiro, fonte);
  ImprimeTexto(p, k.valor_nota, ValorAlinhado(",0.00", Coluna(t, "valor_nota_saida", "valor_nota")->AsFloat(), 10));
  ImprimeCampos(p, kNotaSenquiro, fonte);
  ImprimeTexto(p, k.valor, ValorAlinhado(",0.00", valor, 10));
  ImprimeCampos(p, kTituloSenquiro, fonte);
  ImprimeTexto(p, k.vencimento, Vencimento(t), Comp12);
  ImprimeCampos(p, kDescontoSenquiro, fonte);
  const std::string endereco = Texto(t, "endereco_cobranca");
  const std::string praca = Coluna(t, "praca_pagamento", "cidade_cobranca")->AsString();
  ImprimeCampos(p, kSacadoSenquiro, fonte);
  ImprimeTexto(p, k.endereco, Trim(endereco).empty() ? Texto(t, "endereco") : endereco);
  ImprimeTexto(p, k.praca, praca);
  ImprimeTexto(p, k.uf, Texto(t, "uf_cobranca") + " ", Comp17);
  ImprimeTexto(p, k.praca_cep, praca);
  ImprimeCampos(p, kCepSenquiro, fonte);
  ImprimeTexto(p, k.cgc, CgcCpf(t), Comp17);
  ImprimeCampos(p, kInscricaoSenquiro, fonte);
  ImprimeExtenso(form, p, k.extenso);
  const TField* mora = t.FindField("mora_diaria");
  ImprimeTexto(p, k.mora, ValorAlinhado(",0.00", mora == nullptr ? 0.0 : mora->AsFloat(), 5));
  ImprimeTexto(p, k.dia, FormatDateTime("dd", emissao));
  ImprimeTexto(p, k.mes, FormatDateTime("mm", emissao));
  ImprimeTexto(p, k.ano, FormatDateTime("yyyy", emissao));
}

// The Zivuduru case of Senquiro: no title under the selection and a load of
// commission-3 agents; the invoice rows are read, and the host's SQL is
// restored afterwards.
void AbreTitulosSenquiro(TF_Nota_Faturada& form) {
  TQuery& titulos = *form.Q_Impressao_Duplicata_Senquiro;
  titulos.Close();
  titulos.Open();
  if (!titulos.IsEmpty()) return;
  TQuery& cursor = *form.Q_Nota_Fiscal;
  if (!cursor.Active() || cursor.IsEmpty()) return;
  TQuery& verifica = *form.Q_VerificaZivuduru;
  verifica.Close();
  verifica.ParamByName("SEQUENCIAL_ROMANEIO")->SetValue(cursor.FieldByName("SEQUENCIAL_ROMANEIO")->Value());
  verifica.Open();
  if (verifica.FieldByName("QUANTIDADE")->AsFloat() <= 0) return;
  titulos.Close();
  titulos.SQL().SetText(form.Q_Duplicata_Zivuduru->SQL().Text() +
                        "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) "
                        "\norder by nf.nota_saida");
  titulos.Open();
}

// The bill kinds of the print run: one report per bill on RDPrintDup, a
// cancelled setup dialog skips the bill; nothing is numbered.
TExecucaoImpressao ExecucaoDuplicata(TF_Nota_Faturada& form, TMomentoGravacao gravacao) {
  TExecucaoImpressao execucao;
  execucao.impressora = form.RDPrintDup;
  execucao.setup_cancelado = TSetupCancelado::Salta;
  execucao.relatorio = TRelatorioImpressao::PorDocumento;
  execucao.gravacao = gravacao;
  execucao.recusa_saida = "A duplicata não foi impressa nem marcada.";
  return execucao;
}

// Zulmaret: the titles of the selection, each marked printed once its job
// was accepted.
class TDuplicatasZulmaret : public TTipoDocumento {
 public:
  explicit TDuplicatasZulmaret(TF_Nota_Faturada& form) : form_(form), titulos_(*form.Q_Impressao_Duplicata) {}

  void AbreSelecao() override {
    titulos_.Close();
    titulos_.SQL().SetText(kTitulosZulmaret);
    titulos_.Open();
    form_.Q_Titulo_Observacao->Close();
    form_.Q_Titulo_Observacao->SQL().SetText(kObservacaoTitulo);
    produtor_ = QueryDoLayout(kProdutor);
    titulos_.First();
  }
  bool Fim() const override { return titulos_.Eof(); }
  void Proximo() override { titulos_.Next(); }
  void PreparaDocumento(TRDprint&) override {
    auto acordo = QueryDoLayout(kAcordo);
    acordo->ParamByName("p_sequencial_titulo_receber")->SetAsFloat(Valor(titulos_, "sequencial_titulo_receber"));
    acordo->Open();
    marca_ = acordo->FieldByName("quantidade")->AsFloat() > 0 ? "REF. ACORDO COMERCIAL" : "";
    GuardaExtenso(form_, Valor(titulos_, "valor"), kCorteExtenso);
  }
  bool Grava(const TRDprint&) override { return true; }
  TNumeroDocumento Numera(TNumerador&, bool) override { return {}; }
  void ImprimePagina(TDocumentoEmImpressao& duplicata) override {
    ImprimeZulmaret(form_, duplicata.impressora, titulos_, *produtor_, marca_);
  }
  void GravaDocumento(const TNumeroDocumento&) override {}
  TGravacaoPendente Pendente(const TNumeroDocumento&) override {
    return {Valor(titulos_, "sequencial_titulo_receber")};
  }
  void GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool) override {
    MarcaDuplicatas(gravacoes);
  }

 private:
  TF_Nota_Faturada& form_;
  TQuery& titulos_;
  std::unique_ptr<TQuery> produtor_;
  std::string marca_;
};

// Senquiro: the titles of the selected invoices in the currency of each
// title's index, every factor known before the first bill prints; nothing
// is written back. The titles' statement is the host's again afterwards.
class TDuplicatasSenquiro : public TTipoDocumento {
 public:
  explicit TDuplicatasSenquiro(TF_Nota_Faturada& form)
      : form_(form), titulos_(*form.Q_Impressao_Duplicata_Senquiro), sql_(titulos_.SQL().Text()) {}
  ~TDuplicatasSenquiro() override {
    if (titulos_.SQL().Text() == sql_) return;
    titulos_.Close();
    titulos_.SQL().SetText(sql_);
  }

  void AbreSelecao() override {
    AbreTitulosSenquiro(form_);
    for (titulos_.First(); !titulos_.Eof(); titulos_.Next()) fatores_.push_back(FatorTitulo(titulos_));
    titulos_.First();
  }
  bool Fim() const override { return titulos_.Eof(); }
  void Proximo() override {
    titulos_.Next();
    ++k_;
  }
  void PreparaDocumento(TRDprint&) override {
    GuardaExtenso(form_, Coluna(titulos_, "valor_duplicata", "valor")->AsFloat() * fatores_[k_], kCorteExtenso);
  }
  bool Grava(const TRDprint&) override { return false; }
  TNumeroDocumento Numera(TNumerador&, bool) override { return {0, TResultadoNumero::Reimpressao}; }
  void ImprimePagina(TDocumentoEmImpressao& duplicata) override {
    ImprimeSenquiro(form_, duplicata.impressora, titulos_, fatores_[k_]);
  }
  void GravaDocumento(const TNumeroDocumento&) override {}

 private:
  TF_Nota_Faturada& form_;
  TQuery& titulos_;
  const std::string sql_;
  std::vector<double> fatores_;
  size_t k_ = 0;
};

}  // namespace

void impressao_duplicata_zulmaret(TF_Nota_Faturada* form) {
  PerguntaCondicoesEspeciais(*form);
  TDuplicatasZulmaret duplicatas(*form);
  ImprimeDocumentos(duplicatas, ExecucaoDuplicata(*form, TMomentoGravacao::AposRelatorio));
}

void impressao_duplicata_senquiro(TF_Nota_Faturada* form) {
  TDuplicatasSenquiro duplicatas(*form);
  ImprimeDocumentos(duplicatas, ExecucaoDuplicata(*form, TMomentoGravacao::Pagina));
}
