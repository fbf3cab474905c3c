-- The customer's preferences kept in its own row: the price-table and billing
-- types, the billing export file, the expedition label layout and file
-- layout, the credit-analysis form and the freight modality, with the lookup
-- tables they are chosen from; and whether the sales parameters require the
-- receiving hours.

ALTER TABLE KORVA_FIN.CLIENTE ADD (
  ID_TIPO_TABELA               NUMBER,
  ID_TIPO_FATURAMENTO          NUMBER,
  ID_ARQUIVO_FATURAMENTO       NUMBER,
  LAYOUT_ETQ_CLIENTE_EXPEDICAO NUMBER
);

-- The export files billing writes for a customer.
CREATE TABLE KORVA_VEN.ARQUIVO_FATURAMENTO (
  ID_ARQUIVO_FATURAMENTO NUMBER NOT NULL,
  DESCRICAO              VARCHAR2(100),
  CONSTRAINT PK_ARQUIVO_FATURAMENTO PRIMARY KEY (ID_ARQUIVO_FATURAMENTO)
);

-- File layouts sent on expedition (EXPEDICAO 1) or read on receiving (RECEPCAO 1).
CREATE TABLE KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC (
  ID_LAYOUT_ARQUIVO_EXP_REC NUMBER NOT NULL,
  DESCRICAO                 VARCHAR2(100),
  EXPEDICAO                 NUMBER DEFAULT 0 NOT NULL,
  RECEPCAO                  NUMBER DEFAULT 0 NOT NULL,
  ATIVO                     NUMBER DEFAULT 1 NOT NULL,
  CONSTRAINT PK_LAYOUT_ARQUIVO_EXP_REC PRIMARY KEY (ID_LAYOUT_ARQUIVO_EXP_REC)
);

-- How a customer's credit is analysed.
CREATE TABLE KORVA_FIN.TIPO_ANALISE_CREDITO (
  ID_TIPO_ANALISE_CREDITO NUMBER NOT NULL,
  DESCRICAO               VARCHAR2(100),
  CONSTRAINT PK_TIPO_ANALISE_CREDITO PRIMARY KEY (ID_TIPO_ANALISE_CREDITO)
);

-- The freight modalities of the electronic invoice: the code as the invoice
-- writes it, and who carries (P own, T third party, X no transport).
CREATE TABLE KORVA_FIS.MODALIDADE_FRETE_NFE (
  CODIGO_MODALIDADE_FRETE VARCHAR2(2) NOT NULL,
  DESCRICAO               VARCHAR2(200) NOT NULL,
  TIPO_TRANSPORTE         CHAR(1) NOT NULL,
  CONSTRAINT PK_MODALIDADE_FRETE_NFE PRIMARY KEY (CODIGO_MODALIDADE_FRETE)
);

ALTER TABLE KORVA_VEN.PARAMETROS ADD OBRIGA_INF_HORARIO_RECEBIMENTO NUMBER DEFAULT 0;
