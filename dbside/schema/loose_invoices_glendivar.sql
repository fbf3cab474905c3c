-- Loose invoices of the Glendivar form: the invoice's payment condition and
-- collection kind, the nature of operation of a tax line, and the remark
-- stored for each nature of operation and tax type (printed under the
-- invoice's remarks).
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  SEQUENCIAL_CONDICAO_PAGAMENTO NUMBER,
  ID_ESPECIE_COBRANCA           NUMBER
);
ALTER TABLE KORVA_FIS.TRIBUTACAO_SAIDA ADD CODIGO_NATUREZA_OPERACAO VARCHAR2(10);
CREATE TABLE KORVA_MAT.OBSERVACAO_IMPOSTO (
  SEQUENCIAL_NATUREZA_OPERACAO VARCHAR2(10) NOT NULL,
  CODIGO_TIPO_IMPOSTO          NUMBER NOT NULL,
  OBSERVACAO                   VARCHAR2(500),
  CONSTRAINT PK_OBSERVACAO_IMPOSTO PRIMARY KEY (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO)
);
