-- The customer's ledger accounts kept by the accounting tab of the customer
-- form: one account per company (beside the record's own account), the
-- companies' wish to create each customer's analytic account by itself under
-- a synthetic account of a given classification type, and that type on the
-- accounts.

-- The classification type of an account: "D" expenses, "R" revenues, "C"
-- costs, "A" assets, "P" liabilities.
ALTER TABLE KORVA_FIS.CONTA_CONTABIL ADD TIPO_CLASSIFICACAO VARCHAR2(1);

-- Automatic analytic accounts of customers: made when both flags are 1, under
-- a synthetic account of the type TIPO_CLASSIFICACAO_CLIENTE.
ALTER TABLE KORVA_FIS.PARAMETROS ADD (
  CRIAR_CONTA_ANALIT_CLIENTE NUMBER DEFAULT 0,
  UTILIZA_CONTAS_ANALITICAS  NUMBER DEFAULT 0,
  TIPO_CLASSIFICACAO_CLIENTE VARCHAR2(1)
);

-- The customer's account in one company.
CREATE TABLE KORVA_FIS.PARAMETRO_CLIENTE (
  ID_PARAMETRO_CLIENTE  NUMBER NOT NULL,
  CODIGO_CLIENTE        NUMBER NOT NULL,
  CODIGO_EMPRESA        NUMBER NOT NULL,
  CODIGO_CONTA_CONTABIL NUMBER NOT NULL,
  CONSTRAINT PK_PARAMETRO_CLIENTE PRIMARY KEY (ID_PARAMETRO_CLIENTE)
);
CREATE UNIQUE INDEX KORVA_FIS.UK_PARAMETRO_CLIENTE ON KORVA_FIS.PARAMETRO_CLIENTE (CODIGO_CLIENTE, CODIGO_EMPRESA);
CREATE SEQUENCE KORVA_FIS.SQ_PARAMETRO_CLIENTE;
