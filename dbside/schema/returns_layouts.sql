-- Columns and tables the return layouts read besides the invoice tables'
-- own: the body observation of an outgoing invoice, the order lines with
-- their billing product, unit and description (korva_ven_notas_proprias.sql), the reverse nature of an
-- operation, the nature of an ICMS rule, the unit an invoice item was
-- billed in, the order categories that check the customer's Suframa code,
-- the tax lines of an entry invoice.

ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD OBSERVACOES_CORPO VARCHAR2(2000);
ALTER TABLE KORVA_MAT.NATUREZA_OPERACAO ADD CODIGO_NATUREZA_REVERSA NUMBER;
ALTER TABLE KORVA_VEN.ITEM_GRUPO_ICMS ADD CODIGO_NATUREZA_OPERACAO VARCHAR2(10);
ALTER TABLE KORVA_VEN.ITEM_SAIDA_PRODUTO ADD CODIGO_UNIDADE_MEDIDA VARCHAR2(3);
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD VALIDA_SUFRAMA NUMBER DEFAULT 0;


-- The tax lines of an entry invoice.
CREATE TABLE KORVA_MAT.TRIBUTACAO_ENTRADA (
  SEQUENCIAL_TRIBUTACAO_ENTRADA NUMBER NOT NULL,
  SEQUENCIAL_NOTA_ENTRADA       NUMBER NOT NULL,
  CODIGO_TIPO_IMPOSTO           NUMBER,
  CODIGO_TIPO_TRIBUTACAO        NUMBER,
  CODIGO_NATUREZA_OPERACAO      VARCHAR2(10),
  BASE_CALCULO                  NUMBER(15,2) DEFAULT 0,
  ALIQUOTA                      NUMBER(7,4) DEFAULT 0,
  IMPOSTO_CREDITADO             NUMBER(15,2) DEFAULT 0,
  OBSERVACOES                   VARCHAR2(500),
  CONSTRAINT PK_TRIBUTACAO_ENTRADA PRIMARY KEY (SEQUENCIAL_TRIBUTACAO_ENTRADA)
);
