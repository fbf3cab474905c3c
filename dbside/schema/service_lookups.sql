-- Tables of the postal-code and state tax-registry lookups (the cities and
-- postal codes kept from the postal-code service are in party_registry.sql):
-- the gateway settings of the electronic-invoice manager per company, and the
-- customer rows a tax-registry consult records (the customer's occurrences,
-- KORVA_FIN.OCORRENCIA_CLIENTE, are in registry_customers_family.sql).

-- The gateway of the electronic-invoice manager ("Manager eDoc") of a company.
-- EDOC_SENHA is kept as the ERP stores it; only the gateway request reads it.
CREATE TABLE KORVA_NFE.PARAMETROS (
  CODIGO_EMPRESA NUMBER NOT NULL,
  EDOC_HOST      VARCHAR2(200),
  EDOC_PORTA     VARCHAR2(10),
  EDOC_GRUPO     VARCHAR2(60),
  EDOC_USUARIO   VARCHAR2(60),
  EDOC_SENHA     VARCHAR2(60),
  CONSTRAINT PK_PARAMETROS PRIMARY KEY (CODIGO_EMPRESA)
);

CREATE TABLE KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (
  ID_HISTORICO_BLOQUEIO NUMBER NOT NULL,
  CODIGO_CLIENTE        NUMBER NOT NULL,
  DATA                  DATE,
  MOTIVO                VARCHAR2(200),
  TIPO                  CHAR(1),
  USUARIO               VARCHAR2(30),
  TIPO_MOTIVO           NUMBER,
  CONSTRAINT PK_HISTORICO_BLOQUEIO_CLIENTE PRIMARY KEY (ID_HISTORICO_BLOQUEIO)
);
CREATE SEQUENCE KORVA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE;
