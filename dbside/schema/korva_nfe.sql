-- Schema KORVA_NFE (electronic invoices): the electronic-invoice record of an
-- outgoing invoice (KORVA_MAT.NOTA_SAIDA.ID_NOTA_FISCAL points here). Only the
-- columns that the print layouts read or write; transmission comes later.

CREATE TABLE KORVA_NFE.NOTA_FISCAL (
  ID_NOTA_FISCAL  NUMBER NOT NULL,
  CODIGO_EMPRESA  NUMBER NOT NULL,
  NUMERO          NUMBER,
  SERIE           VARCHAR2(3),
  SITUACAO        CHAR(1) DEFAULT 'G',
  CHAVE_ACESSO    VARCHAR2(44),
  CONSTRAINT PK_NOTA_FISCAL PRIMARY KEY (ID_NOTA_FISCAL)
);
