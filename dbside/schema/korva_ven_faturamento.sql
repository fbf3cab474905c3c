-- Billing of outgoing invoices as the stored-number layouts print them: the
-- billing types with the printer port of each (a port name of the site), the
-- loading order of an invoice within its load, the order's sale to a public
-- body and the sales agent's phone.

CREATE TABLE "KORVA_VEN.TIPO_FATURAMENTO" (
  "ID_TIPO_FATURAMENTO" NUMBER NOT NULL,
  "DESCRICAO"           VARCHAR2(60),
  "PORTA_IMPRESSORA"    VARCHAR2(100),
  CONSTRAINT "KORVA_VEN.PK_TIPO_FATURAMENTO" PRIMARY KEY ("ID_TIPO_FATURAMENTO")
);

ALTER TABLE "KORVA_MAT.NOTA_SAIDA" ADD COLUMN "ORDEM_CARREGAMENTO" NUMBER;
ALTER TABLE "KORVA_VEN.PEDIDO" ADD COLUMN "VENDA_ORGAO_PUBLICO" NUMBER DEFAULT 0;
ALTER TABLE "KORVA_FIN.REPRESENTANTE" ADD COLUMN "FONE" VARCHAR2(20);
