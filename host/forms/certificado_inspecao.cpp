// Construction of the host's certificate and guide dialog: its queries on
// "Data_Base" of the host forms' session, its edits with their design values
// and its printer component. The page is wider and longer than the form's
// first design (44 x 142): the certificate footers place texts up to line 53
// and column 151, and the host's page must hold every one of them.
#include "host/forms/certificado_inspecao.h"

#include "host/forms/host_form_session.h"

namespace {

// One row per group of the invoice's printed items with the same
// description, package, product, invoice and company data; the product's
// code alone and followed by "/" and the company's SIF.
const char* const kRelatorio =
    "SELECT NVL(P.DESCRICAO_CERTIFICADO, I.DESCRICAO) DESCRICAO, SUM(I.PESO) PESO,\n"
    "       SUM(I.QUANTIDADE) QUANTIDADE,\n"
    "       DECODE(P.CODIGO_PRODUTO, NULL, I.CODIGO_UNIDADE_MEDIDA, P.ESPECIE_VOLUME) NATUREZA_VOLUME,\n"
    "       TO_CHAR(N.NOTA_SAIDA) NOTAS, C.RAZAO_SOCIAL CONSIGNATARIO, C.CIDADE || ' - ' || C.UF DESTINO,\n"
    "       E.RAZAO_SOCIAL REMETENTE, E.RAZAO_SOCIAL EMBARCADOR, E.CIDADE || ' - ' || E.UF PONTO_EMBARQUE,\n"
    "       E.CIDADE, E.ESTABELECIMENTO_ORIGEM, E.SIF, NVL(N.MARCA, ' ') MARCA, N.DATA_EMISSAO,\n"
    "       P.CODIGO_PRODUTO PRODUTO,\n"
    "       CASE WHEN P.CODIGO_PRODUTO IS NULL THEN NULL ELSE P.CODIGO_PRODUTO || '/' || E.SIF END\n"
    "         CODIGO_PRODUTO_SIF\n"
    "  FROM KORVA_MAT.NOTA_SAIDA N, KORVA_FIN.CLIENTE C, KORVA_FIS.EMPRESA E,\n"
    "       KORVA_MAT.ITEM_NOTA_SERVICO I, KORVA_VEN.PRODUTO P\n"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA_SAIDA\n"
    "   AND N.SITUACAO = 'I'\n"
    "   AND C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "   AND E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "   AND I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
    "   AND P.CODIGO_PRODUTO (+) = I.CODIGO_PRODUTO\n"
    " GROUP BY NVL(P.DESCRICAO_CERTIFICADO, I.DESCRICAO), I.CODIGO_UNIDADE_MEDIDA, P.CODIGO_PRODUTO,\n"
    "       P.ESPECIE_VOLUME, N.NOTA_SAIDA, N.MARCA, N.DATA_EMISSAO, C.RAZAO_SOCIAL, C.CIDADE, C.UF,\n"
    "       E.RAZAO_SOCIAL, E.CIDADE, E.UF, E.ESTABELECIMENTO_ORIGEM, E.SIF\n"
    " ORDER BY NVL(P.DESCRICAO_CERTIFICADO, I.DESCRICAO), NVL(P.CODIGO_PRODUTO, ' '),\n"
    "       I.CODIGO_UNIDADE_MEDIDA";

// One company's flag, by bound key; PrepareCertificate opens it with the company of the invoice.
const char* const kVerificaImprimeDados =
    "SELECT IMPRIME_DADOS_CERTIFICADO, CODIGO_EMPRESA\n"
    "  FROM KORVA_VEN.PARAMETROS\n"
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// Bound by company like the query above, and read from the same table.
const char* const kParametroImpressao =
    "SELECT /*PRG 6005*/ SERIE\n"
    "  FROM KORVA_VEN.PARAMETROS\n"
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA";

// Makes a query that is named and has its text but is still closed: the caller must set the
// parameters and open it. The form passed as owner is the only link kept besides the returned
// pointer, which the caller does not delete.
TQuery* NewQuery(TComponent* owner, const char* name, const char* sql) {
  auto* query = new TQuery(owner);
  query->SetName(name);
  query->SetDatabaseName("Data_Base");
  query->SQL().SetText(sql);
  return query;
}

// The SetText call is compiled for every control type used here, even where no text is passed, so
// a new type needs that method as well as a constructor taking the owner. An empty text skips the
// call and leaves the control as its constructor made it.
template <class Control>
Control* NewControl(TComponent* owner, const char* name, const std::string& text = "") {
  auto* control = new Control(owner);
  control->SetName(name);
  if (!text.empty()) control->SetText(text);
  return control;
}

}  // namespace

// The "&" marks the letter that works as the button's keyboard shortcut. No click handlers are
// attached here.
TF_Print_Form::TF_Print_Form(TComponent* owner) : TForm(owner) {
  B_Visualiza = NewControl<TButton>(this, "B_Visualiza", "&Visualizar");
  B_Imprime = NewControl<TButton>(this, "B_Imprime", "&Imprimir");
  B_Sair = NewControl<TButton>(this, "B_Sair", "&Sair");
  PrintDialog1 = new TPrintDialog(this);
  PrintDialog1->SetName("PrintDialog1");
}

// The base constructor has made the buttons and the print dialog before this body runs. The order
// of the rest is free except that the queries must be created within the session scope, and that
// item 1 can be selected only after both items are added.
TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(TComponent* owner,
                                                                                 THostFormSession& data)
    : TF_Print_Form(owner) {
  SetName("F_Rel_Nota_Avulsa_Certificado_Inspecao");
  SetCaption("Parâmetros de Impressão do Certificado / Guia");
  // The queries name a database but no session, so this scope is what ties them to the session of
  // `data`. PrepareCertificate enters the same session's scope again before opening them.
  TSessionScope scope(data.Session());
  rgTipoDocumento = NewControl<TRadioGroup>(this, "rgTipoDocumento");
  rgTipoDocumento->Items().Add("Guia Trânsito");
  rgTipoDocumento->Items().Add("Certificado Sanitário");
  // The certificate is the initial choice; item 0 is the transit guide.
  rgTipoDocumento->SetItemIndex(1);
  Q_Parametro_Impressao = NewQuery(this, "Q_Parametro_Impressao", kParametroImpressao);
  Q_Relatorio = NewQuery(this, "Q_Relatorio", kRelatorio);
  Q_Verifica_Imprime_Dados = NewQuery(this, "Q_Verifica_Imprime_Dados", kVerificaImprimeDados);
  RDprint1 = new TRDprint(this);
  RDprint1->SetName("RDprint1");
  RDprint1->TamanhoQteLinhas = 66;
  RDprint1->TamanhoQteColunas = 160;
  RDprint1->TamanhoQteLPP = Seis;
  RDprint1->FonteTamanhoPadrao = S17cpp;
  // The series, degrees and copies set here repeat the defaults of CertificateRequest.
  // PrepareCertificate overwrites them with the request's values, so for the command a changed
  // default has to be changed there.
  edSerie = NewControl<TEdit>(this, "edSerie", "1");
  edGrau1 = NewControl<TEdit>(this, "edGrau1", "0");
  edGrau2 = NewControl<TEdit>(this, "edGrau2", "GRAUS");
  edVias = NewControl<TNumEdit>(this, "edVias");
  // Copies are whole numbers, so the edit shows no decimals.
  edVias->SetDecimals(0);
  edVias->SetValue(3);
  Memo1 = NewControl<TMemo>(this, "Memo1");
  edMeioTransporte = NewControl<TEdit>(this, "edMeioTransporte");
  // Transport, plate and origin are the three edits kept in upper case; the seal number stays as
  // typed.
  edMeioTransporte->SetCharCase(ecUpperCase);
  edPlaca = NewControl<TEdit>(this, "edPlaca");
  edPlaca->SetCharCase(ecUpperCase);
  edNumeroLacre = NewControl<TEdit>(this, "edNumeroLacre");
  AdrockDateTimeEdit3 = NewControl<TcxTimeEdit>(this, "AdrockDateTimeEdit3");
  // The design text is the control's own name. PrepareCertificate replaces it with the request's
  // value, which is empty when --sif is not given.
  EdtSif = NewControl<TEdit>(this, "EdtSif", "EdtSif");
  edtEstabelecimentoOrigem = NewControl<TEdit>(this, "edtEstabelecimentoOrigem");
  edtEstabelecimentoOrigem->SetCharCase(ecUpperCase);
}

// Nothing is deleted by hand: the controls, queries and printer component were created with the
// form as their owner. NotaAvulsa only points to a form that belongs to the host.
TF_Rel_Nota_Avulsa_Certificado_Inspecao::~TF_Rel_Nota_Avulsa_Certificado_Inspecao() = default;
