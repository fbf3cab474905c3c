// The steps of the Lornavik invoice forms. The layout's own queries (state
// registration, collection kind of the order) run on "Data_Base" and are
// freed here; everything is printed on the layout's own printer component.
#include "layouts/outgoing/lornavik_family.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/outgoing_invoice_steps.h"
#include "layouts/common/layout_query.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

namespace {

// Prints one invoice by writing each text at a line and column taken from a TPaginaLornavik.
// ImprimeNotaLornavik runs the steps in a fixed order because they hand state on. The item step
// passes the last row's quantity to the totals and leaves Q_Observacao open for the fiscal
// observations, which walk it and close it. The declaration step reports whether it printed, and
// that decides where the due dates go. All steps work on the host form's shared queries, so
// PreparaItensLornavik must set the item query's text before the item step opens it.
const char* const kValor = "###,###,##0.00";

// The slaughter declarations of the two plants, a fixed text per company.
const char* const kDeclaracaoEmpresa1[] = {
    "OS BOVINOS DESTA NOTA FORAM ABATIDOS NO ESTABELECIMENTO DE FRIGORIFICO LORNAVIK LTDA",
    "RIO VERDE - GO - CNPJ 07.412.368/0001-06"};
// ImprimeDeclaracao reads entries 0 and 1 through a bare pointer that carries no length, so each
// declaration needs at least two lines, and a third would not be printed.
const char* const kDeclaracaoEmpresa2[] = {
    "OS BOVINOS DESTA NOTA FORAM ABATIDOS NO ESTABELECIMENTO DE LORNAVIK COMERCIO DE CARNES LTDA",
    "GOIANIA - GO - CNPJ 07.412.368/0002-97"};

std::string Texto(const TQuery& query, const char* campo) {
  return query.FieldByName(campo)->AsString();
}

// Only the exact code "J" selects the company format; a blank or any other code is formatted as a
// person's document.
std::string CnpjOuCpf(const std::string& tipo_pessoa, const std::string& documento) {
  return FormataCgcCpf(tipo_pessoa == "J" ? "J" : "F", documento);
}

}  // namespace

namespace {

// The table p.cabecalho covers the fields that print as stored. The ones written one by one here
// need a rule, such as a cut, a mask or a condition.
void ImprimeCabecalho(TNotaEmImpressao& nota, const TPaginaLornavik& p) {
  TRDprint& imp = nota.impressora;
  const TQuery& cab = nota.cabecalho;
  const TFonteEstilo e = p.estilo_cabecalho;
  const std::string numero = NumeroLornavik(nota.Numero(), p.numero_seis_ultimos);
  ImprimeTexto(imp, p.marca.linha, p.marca.coluna, "XX", e);
  ImprimeTexto(imp, p.numero.linha, p.numero.coluna, numero, e);
  // The cut applies to the description alone. When the code is put in front, the printed text is
  // longer than tamanho_natureza by the code and its dash.
  const std::string descricao = Copy(Texto(cab, "DESCRICAO_NATUREZA_OPERACAO"), 1, p.tamanho_natureza);
  ImprimeTexto(imp, p.natureza.linha, p.natureza.coluna,
               p.natureza_com_codigo ? Texto(cab, "CODIGO_NATUREZA_OPERACAO") + "-" + descricao
                                     : descricao,
               e);
  // The code has its own place as well, so a page with natureza_com_codigo shows it twice.
  ImprimeTexto(imp, p.codigo_natureza.linha, p.codigo_natureza.coluna, Texto(cab, "CODIGO_NATUREZA_OPERACAO"),
               e);
  ImprimeCampos(imp, p.cabecalho, nota.Fonte());
  ImprimeTexto(imp, p.cgc.linha, p.cgc.coluna, CnpjOuCpf(Texto(cab, "TIPO_PESSOA"), Texto(cab, "CGC_CLIENTE")),
               e);
  ImprimeTexto(imp, p.inscricao.linha, p.inscricao.coluna, InscricaoEstadualCliente(cab), e);
  // The time comes from the server at the moment of printing, not from the invoice. Five
  // characters keep hours and minutes, so "14:05:33" becomes "14:05".
  ImprimeTexto(imp, p.hora.linha, p.hora.coluna, Copy(TimeToStr(DataHoraServidor()), 1, 5));
  // Q_Parametros as it stands: the host's for the first invoice, then ours.
  if (nota.form.Q_Parametros->FieldByName("utiliza_selo_fiscal")->AsFloat() == 1)
    ImprimeTexto(imp, p.selo.linha, p.selo.coluna,
                 "ESTA NF ACOMPANHA SELO FISCAL N. " + Texto(cab, "SELO_FISCAL"), e);
}

// Items and the body text; returns the item query's last row's QUANTIDADE.
double ImprimeItensECorpo(TNotaEmImpressao& nota, const TPaginaLornavik& p) {
  TQuery& itens = *nota.form.Q_Item_Nota;
  AbreDaNota(itens, "sequencial_nota_saida", nota.SequencialNota());
  const TFonteCampos fonte{&itens, nota.Numero(), ""};
  // The line and the row count advance together: the line places the row, and the count later
  // picks where the body text starts.
  int linha = p.primeira_linha_item;
  int contagem = 0;
  for (itens.First(); !itens.Eof(); itens.Next(), ++linha, ++contagem)
    ImprimeCampos(nota.impressora, p.item, fonte, linha);
  if (!itens.IsEmpty()) itens.Last();  // the freight kind and volumes read the last row

  // Ten rows fit above the first start line as nine do.
  linha = contagem <= 10 ? p.corpo_ate_9 : contagem <= 12 ? p.corpo_11_e_12 : p.corpo_acima_12;
  AplicaRegraObservacao(nota.form);
  // Opened here but not read in this step; ImprimeObservacoesFiscais goes through it after the
  // totals are printed.
  AbreDaNota(*nota.form.Q_Observacao, "sequencial_nota_saida", nota.SequencialNota());
  const TField* corpo = nota.cabecalho.FieldByName("OBSERVACOES_CORPO");
  if (!corpo->IsNull()) {
    // The stored line breaks are joined first, so the text is cut only by largura_corpo, and each
    // piece takes the next line.
    for (const std::string& pedaco : QuebraTexto(JuntaLinhas(corpo->AsString()), p.largura_corpo))
      nota.impressora.Imp(linha++, p.coluna_corpo, pedaco);
  }
  // The query still stands on its last row here. An invoice without items gives 0, which
  // ImprimeTotais treats like a quantity of 1.
  return itens.IsEmpty() ? 0 : itens.FieldByName("QUANTIDADE")->AsFloat();
}

void ImprimeTotais(TNotaEmImpressao& nota, const TPaginaLornavik& p, double ultima_quantidade) {
  TRDprint& imp = nota.impressora;
  const TQuery& cab = nota.cabecalho;
  const TFonteEstilo e = p.estilo_cabecalho;
  AbreParametrosEFrete(nota);
  // Must be open before the net weight is read at the end of this step.
  AbreDaNota(*nota.form.Q_PesoNota, "SEQUENCIAL_NOTA_SAIDA", nota.SequencialNota());
  if (!nota.cabecalho.FieldByName("OBSERVACOES")->IsNull())
    imp.Imp(p.observacoes.linha, p.observacoes.coluna, Texto(cab, "OBSERVACOES"));
  ImprimeCampos(imp, p.totais, nota.Fonte());
  ImprimeTexto(imp, p.caixa_frete.linha, p.caixa_frete.coluna, TextoCaixaFrete(nota), e);
  std::string cgc = Texto(cab, "CGC_TRANSPORTADORA");
  // Only a value of exactly 14 characters is masked. One stored with its punctuation has 18 and
  // prints unchanged, so it is not masked twice.
  if (p.mascara_cgc_transportadora && StringToCodePoints(cgc).size() == 14) cgc = FormataCgcCpf("J", cgc);
  ImprimeTexto(imp, p.cgc_transportadora.linha, p.cgc_transportadora.coluna, cgc, e);
  // The last item's quantity alone decides: 1 or less prints the stored kind, 1.5 or 20 prints
  // "DIVERSOS", however many rows the invoice has.
  ImprimeTexto(imp, p.especie_volumes.linha, p.especie_volumes.coluna,
               ultima_quantidade <= 1 ? Texto(cab, "ESPECIE_VOLUMES") : std::string("DIVERSOS"), e);
  // The mask has no compulsory digit before the decimals, so a weight of half a kilo prints
  // without a leading zero.
  ImprimeTexto(imp, p.peso_liquido.linha, p.peso_liquido.coluna,
               FormatFloat("###.000", nota.form.Q_PesoNota->FieldByName("peso_liquido")->AsFloat()), e);
}

void ImprimeObservacoesFiscais(TNotaEmImpressao& nota, const TPaginaLornavik& p) {
  TQuery& observacao = *nota.form.Q_Observacao;
  int linha = p.primeira_obs_fiscal;
  for (observacao.First(); !observacao.Eof(); observacao.Next()) {
    for (const std::string& pedaco :
         QuebraTexto(JuntaLinhas(observacao.FieldByName("observacao")->AsString()), p.largura_obs_fiscal)) {
      // The last line is inclusive. With a range of 60 to 62, the fourth piece would fall on 63:
      // it is counted but not printed, and the same holds for everything after it.
      if (linha <= p.ultima_obs_fiscal) nota.impressora.ImpF(linha, p.coluna_obs_fiscal, pedaco, Comp17);
      ++linha;
    }
  }
  observacao.Close();
}

// The plant's declaration; false when the invoice carries none.
bool ImprimeDeclaracao(TNotaEmImpressao& nota, const TPaginaLornavik& p) {
  const int64_t empresa = nota.cabecalho.FieldByName("CODIGO_EMPRESA")->AsInteger();
  const double categoria = nota.cabecalho.FieldByName("Categoria_pedido_nota")->AsFloat();
  const char* const* linhas = nullptr;
  // Company 1 carries its text only below category 210, so 209 prints it and 210 does not. Company
  // 2 carries its text whatever the category, and other companies have none.
  if (empresa == 1 && categoria < 210) linhas = kDeclaracaoEmpresa1;
  else if (empresa == 2) linhas = kDeclaracaoEmpresa2;
  if (linhas == nullptr) return false;
  ImprimeTexto(nota.impressora, p.declaracao.linha, p.declaracao.coluna, linhas[0], p.estilo_item);
  ImprimeTexto(nota.impressora, p.declaracao.linha + 1, p.declaracao.coluna, linhas[1], p.estilo_item);
  return true;
}

// Due dates of an order collected as "CO", on one line.
void ImprimeVencimentos(TNotaEmImpressao& nota, const TPaginaLornavik& p, bool com_declaracao) {
  // The query selects a constant because only the existence of a row matters: it tells whether
  // this order is collected as "CO".
  auto cobranca = QueryDoLayout(
      "Select 1 \n  from korva_ven.pedido p,\n       korva_fin.especie_cobranca e\n"
      " where p.sequencial_pedido = :sequencial_pedido \n"
      "   and p.id_especie_cobranca = e.id_especie_cobranca\n   and e.tipo = 'CO' ");
  cobranca->ParamByName("sequencial_pedido")
      ->SetAsFloat(nota.cabecalho.FieldByName("SEQUENCIAL_PEDIDO")->AsFloat());
  cobranca->Open();
  // Returning here leaves Q_Fatura unopened and the line blank.
  if (cobranca->IsEmpty()) return;
  TQuery& fatura = *nota.form.Q_Fatura;
  AbreDaNota(fatura, "Sequencial_Nota_Saida", nota.SequencialNota());
  // Each date is followed by two blanks. If the invoice has no Q_Fatura rows, the label still
  // prints alone.
  std::string texto = "Venc. ";
  for (fatura.First(); !fatura.Eof(); fatura.Next())
    texto += fatura.FieldByName("data_vencimento")->AsString() + "  ";
  fatura.Close();
  // The due dates have a separate position for invoices on which the declaration's two lines were
  // printed.
  const TPos& pos = com_declaracao ? p.vencimentos_com_declaracao : p.vencimentos_sem_declaracao;
  nota.impressora.ImpF(pos.linha, pos.coluna, texto, Comp17);
}

void ImprimeCanhoto(TNotaEmImpressao& nota, const TPaginaLornavik& p) {
  TRDprint& imp = nota.impressora;
  const TFonteEstilo e = p.estilo_item;
  ImprimeTexto(imp, p.canhoto_rg.linha, p.canhoto_rg.coluna, "RG:", e);
  // Uses the same function and flag as the header, so the stub and the form show the same number.
  ImprimeTexto(imp, p.canhoto_numero.linha, p.canhoto_numero.coluna,
               NumeroLornavik(nota.Numero(), p.numero_seis_ultimos), e);
  ImprimeTexto(imp, p.canhoto_cliente.linha, p.canhoto_cliente.coluna, Texto(nota.cabecalho, "NOME_CLIENTE"), e);
  ImprimeTexto(imp, p.canhoto_total.linha, p.canhoto_total.coluna,
               "R$ " + FormatFloat(kValor, nota.cabecalho.FieldByName("VALOR_TOTAL")->AsFloat()), e);
}

}  // namespace

// With seis_ultimos, 1234567 gives "234567"; without it, all seven digits stay, since the mask
// only sets a minimum width. In both cases 42 gives "000042".
std::string NumeroLornavik(double numero, bool seis_ultimos) {
  const std::string texto = FormatFloat("0", numero);
  if (seis_ultimos && texto.size() > 6) return texto.substr(texto.size() - 6);
  return FormatFloat("000000", numero);
}

void PreparaItensLornavik(TF_Nota_Faturada& form, const std::string& calculo) {
  // Case and surrounding blanks in the setting are ignored, so " metodo_e " also matches.
  if (UpperCase(Trim(calculo)) != "METODO_E") return;
  form.Q_Item_Nota->Close();
  // The text is replaced on the host's own query, so it applies to every later opening until
  // something assigns another one.
  form.Q_Item_Nota->SQL().Assign(form.Q_Item_Nota_MetodoC->SQL());
}

void ImprimeNotaLornavik(TNotaEmImpressao& nota, const TPaginaLornavik& pagina) {
  ImprimeCabecalho(nota, pagina);
  const double ultima_quantidade = ImprimeItensECorpo(nota, pagina);
  ImprimeTotais(nota, pagina, ultima_quantidade);
  ImprimeObservacoesFiscais(nota, pagina);
  const bool declaracao = ImprimeDeclaracao(nota, pagina);
  // The flag is tested first, so a page without due dates never runs the collection query.
  if (pagina.vencimentos) ImprimeVencimentos(nota, pagina, declaracao);
  ImprimeCanhoto(nota, pagina);
}
