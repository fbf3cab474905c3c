// Construction of the host's waybill list form: its queries on "Data_Base" of
// the host forms' session, the grid over the waybills, the company list, the
// situation boxes, the dates and the printer component.
#include "host/forms/fretes_ctrc.h"

#include "host/forms/host_form_session.h"

namespace {

// Sender (ER), receiver (ED) and consignee (EC) parties, carrier (TR), driver
// (FU) and the driver's party (EFU), plate city (CP); an address is the
// street, a blank and the number.
const char* const kFretes =
    "SELECT FR.SEQUENCIAL_FRETE_CTRC, FR.CODIGO_EMPRESA, FR.NUMERO_CTRC, FR.SITUACAO,\n"
    "       TRIM(TO_CHAR(FR.CODIGO_NATUREZA_OPERACAO)) CODIGO_NATUREZA_OPERACAO,\n"
    "       TRUNC(FR.DATA_EMISSAO) DATA_EMISSAO,\n"
    "       ER.NOME NOME_REMETENTE, ER.ENDERECO || ' ' || ER.NUMERO END_REMETENTE, ER.CIDADE CID_REMETENTE,\n"
    "       ER.UF UF_REMETENTE, ER.CPF_CNPJ CPF_CNPJ_REMETENTE, ER.RG_INSCRICAO RG_INSC_REMETENTE,\n"
    "       NVL(FR.PROPRIEDADE_RURAL_REMETENTE, 0) PROPRIEDADE_RURAL_REMETENTE, FR.ID_PROPRIEDADE_REMETENTE,\n"
    "       ED.NOME NOME_DESTINATARIO, ED.ENDERECO || ' ' || ED.NUMERO END_DESTIN, ED.CIDADE CID_DESTIN,\n"
    "       ED.UF UF_DESTIN, ED.CPF_CNPJ CPF_CNPJ_DESTINATARIO, ED.RG_INSCRICAO RG_INSC_DESTINATARIO,\n"
    "       FR.ENDERECO_DESTINATARIO, FR.CIDADE_DESTINATARIO, FR.UF_DESTINATARIO,\n"
    "       NVL(FR.PROPRIEDADE_RURAL_DESTINATARIO, 0) PROPRIEDADE_RURAL_DESTINATARIO,\n"
    "       FR.ID_PROPRIEDADE_DESTINATARIO,\n"
    "       EC.NOME NOME_CONSIGNATARIO, FR.ENDERECO_CONSIGNATARIO, FR.CIDADE_CONSIGNATARIO, FR.UF_CONSIGNATARIO,\n"
    "       FR.QUEMPAGA, DECODE(FR.QUEMPAGA, 0, 'Pago', 1, 'A Pagar', 3, 'Pago por') PAGAMENTO,\n"
    "       FR.SEQUENCIAL_NOTA_SAIDA_FRETE,\n"
    "       FR.PESO_FRETE, ROUND(FR.VALOR_SUBTOTAL, 2) VALOR_SUBTOTAL, FR.VALOR_SEC_CAT, FR.VALOR_DESPESAS,\n"
    "       FR.VALOR_PEDAGIO, FR.VALOR_OUTROS, ROUND(FR.VALOR_TOTAL, 2) VALOR_TOTAL,\n"
    "       ROUND(FR.BASE_CALCULO, 2) BASE_CALCULO, FR.ALIQUOTA, FR.VALOR_ICMS,\n"
    "       NC.DESCRICAO DESCRICAO_NATUREZA, FR.QTDE_VOLUMES, FR.ESPECIE, FR.PESO_FATURA, FR.M3_LITROS,\n"
    "       FR.TOTAL_FATURA,\n"
    "       NVL(FR.NOTA_SAIDA_TRANSPORTADA, NVL((SELECT NS.NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA NS\n"
    "                                            WHERE NS.SEQUENCIAL_NOTA_SAIDA = FR.SEQUENCIAL_NOTA_SAIDA), 0))\n"
    "         NOTA_SAIDA_TRANSPORTADA,\n"
    "       FR.OBSERVACAO,\n"
    "       TR.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, TR.ENDERECO || ' ' || TR.NUMERO ENDERECO_TRANSPORTADORA,\n"
    "       TR.CIDADE CIDADE_TRANSPORTADORA, TR.CGC CGC_TRANSPORTADORA, TR.TELEFONE TELEFONE_TRANSPORTADORA,\n"
    "       FU.NOME NOME_MOTORISTA, FU.CNH CNH_MOTORISTA, EFU.CPF_CNPJ CPF_MOTORISTA, EFU.NUMERO_RG RG_MOTORISTA,\n"
    "       EFU.FONE FONE_MOTORISTA,\n"
    "       FR.PLACA, FR.PLACA_CARRETA, CP.DESCRICAO CIDADE_PLACA\n"
    "  FROM KORVA_PEC.FRETE_CTRC FR, KORVA_VEN.ENTIDADE ER, KORVA_VEN.ENTIDADE ED, KORVA_VEN.ENTIDADE EC,\n"
    "       KORVA_PEC.NATUREZA_CARGA NC, KORVA_VEN.TRANSPORTADORA TR, KORVA_RH.FUNCIONARIO FU,\n"
    "       KORVA_VEN.ENTIDADE EFU, KORVA_FIN.CIDADE CP\n"
    " WHERE ER.ID_ENTIDADE = FR.ID_ENTIDADE_REMETENTE\n"
    "   AND ED.ID_ENTIDADE = FR.ID_ENTIDADE_DESTINATARIO\n"
    "   AND EC.ID_ENTIDADE (+) = FR.ID_ENTIDADE_CONSIGNATARIO\n"
    "   AND NC.ID_NATUREZA_CARGA (+) = FR.ID_NATUREZA_CARGA\n"
    "   AND TR.SEQUENCIAL_TRANSPORTADORA (+) = FR.SEQUENCIAL_TRANSPORTADORA\n"
    "   AND FU.CODIGO_EMPRESA (+) = FR.CODIGO_EMPRESA\n"
    "   AND FU.CODIGO_FUNCIONARIO (+) = FR.CODIGO_MOTORISTA\n"
    "   AND EFU.ID_ENTIDADE (+) = FU.ID_ENTIDADE\n"
    "   AND CP.ID_CIDADE (+) = FR.ID_CIDADE_PLACA\n"
    "   AND FR.CODIGO_EMPRESA = :EMPRESA\n"
    "   AND FR.SITUACAO IN (:Pendentes, :Impressos, :Cancelados)\n"
    "   AND FR.DATA_EMISSAO BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    " ORDER BY FR.NUMERO_CTRC, FR.DATA_EMISSAO";

// The property's city through its postal code; its own CNPJ, else the owner's tax id.
const char* const kPropriedadeRural =
    "SELECT P.DESCRICAO PROPRIEDADE, C.DESCRICAO CIDADE, C.UF, P.ENDERECO || ' ' || P.NUMERO ENDERECO,\n"
    "       P.INSCRICAO_PRODUTOR INSCRICAO, NVL(P.CNPJ, E.CPF_CNPJ) CPF\n"
    "  FROM KORVA_PEC.PROPRIEDADE_RURAL P, KORVA_FIN.CEP CE, KORVA_FIN.CIDADE C, KORVA_VEN.ENTIDADE E\n"
    " WHERE CE.CEP (+) = P.CEP\n"
    "   AND C.ID_CIDADE (+) = CE.CODIGO_CIDADE\n"
    "   AND E.ID_ENTIDADE (+) = P.ID_ENTIDADE\n"
    "   AND P.ID_PROPRIEDADE_RURAL = :Propriedade";

// Lists just the companies for which KORVA.PERMISSAO_EMPRESA answers 1, so a key missing from the
// combo means the user may not work with that company; PrepareWaybills relies on this for its
// message. The label joins code and name: code 1 with name ABC shows as "1 - ABC".
const char* const kEmpresas =
    "SELECT CODIGO_EMPRESA, CODIGO_EMPRESA || ' - ' || RAZAO_SOCIAL NOME_EMPRESA\n"
    "  FROM KORVA_FIS.EMPRESA\n"
    " WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
    " ORDER BY CODIGO_EMPRESA";

// The owner frees the box, so callers keep a plain pointer. The caption is for display alone;
// AtualizaFretes looks at the checked state.
TCheckBox* NewCheckBox(TComponent* owner, const char* name, const char* caption, bool checked) {
  auto* box = new TCheckBox(owner);
  box->SetName(name);
  box->SetCaption(caption);
  box->SetChecked(checked);
  return box;
}

}  // namespace

// Builds the components from the data outwards: a query, then the data source over it, then the
// control that shows it. Each is owned by the form. Queries only receive their text here, and the
// company list is the one that runs.
TF_Fretes_CTRC::TF_Fretes_CTRC(TComponent* owner, THostFormSession& data) : TForm(owner) {
  SetName("F_Fretes_CTRC");
  SetCaption("Conhecimento de Transportes Rodoviário de Cargas");
  // Keeps the host forms' session current until the constructor ends, because the queries name
  // "Data_Base" and the name is looked up in that session. The Open at the end needs it too.
  TSessionScope scope(data.Session());
  // Stays closed because its six parameters have no values yet; AtualizaFretes fills them from the
  // controls below and opens it.
  Q_Fretes = NewFormQuery(this, "Q_Fretes", kFretes);
  DS_Fretes = new TDataSource(this);
  DS_Fretes->SetName("DS_Fretes");
  DS_Fretes->SetDataSet(Q_Fretes);
  // The grid's SelectedRows hold the waybills to print. AtualizaFretes empties them on each
  // re-read, so rows must be selected after the list is read, not before.
  DBGrid1 = new TDBGridSelecao(this);
  DBGrid1->SetName("DBGrid1");
  DBGrid1->SetDataSource(DS_Fretes);
  DBGrid1->SetReadOnly(true);
  // dgRowSelect makes a click take the whole row, and dgMultiSelect lets several waybills be
  // selected for one print.
  DBGrid1->SetOptions({dgTitles, dgIndicator, dgColLines, dgRowLines, dgRowSelect, dgMultiSelect});
  RDprint1 = new TRDprint(this);
  RDprint1->SetName("RDprint1");
  // Preview is the starting choice; PrepareWaybills replaces it with the one in the request.
  RDprint1->OpcoesPreview.Preview = true;
  // Finds one property by its id. City, postal code and owner are outer-joined, so a property
  // lacking them still returns a row, with those columns null.
  Q_PropriedadeRural = NewFormQuery(this, "Q_PropriedadeRural", kPropriedadeRural);
  Q_Empresas = NewFormQuery(this, "Q_Empresas", kEmpresas);
  DS_Empresas = new TDataSource(this);
  DS_Empresas->SetName("DS_Empresas");
  DS_Empresas->SetDataSet(Q_Empresas);
  DBLookupComboBox1 = new TDBLookupComboBox(this);
  DBLookupComboBox1->SetName("DBLookupComboBox1");
  DBLookupComboBox1->SetListSource(DS_Empresas);
  // The key field is what KeyValue returns and what AtualizaFretes passes as :EMPRESA; the list
  // field is only the text shown. Until a company is chosen the key is null, and AtualizaFretes
  // then refuses to read.
  DBLookupComboBox1->SetKeyField("CODIGO_EMPRESA");
  DBLookupComboBox1->SetListField("NOME_EMPRESA");
  cbPendentes = NewCheckBox(this, "cbPendentes", "Pendentes", true);
  cbImpressos = NewCheckBox(this, "cbImpressos", "Impressos", false);
  cbCancelados = NewCheckBox(this, "cbCancelados", "Cancelados", false);
  AdrockDateTimeEdit1 = new TcxDateEdit(this);
  AdrockDateTimeEdit1->SetName("AdrockDateTimeEdit1");
  // Upper bound of the BETWEEN on DATA_EMISSAO, compared as a date-time: a bare date means its
  // midnight. PrepareWaybills therefore sets it to the day after the latest waybill.
  AdrockDateTimeEdit2 = new TcxDateEdit(this);
  AdrockDateTimeEdit2->SetName("AdrockDateTimeEdit2");
  // Opened last, with the combo already wired to it and the session still current. The combo needs
  // these rows before a company can be picked by key.
  Q_Empresas->Open();
}

TF_Fretes_CTRC::~TF_Fretes_CTRC() = default;
