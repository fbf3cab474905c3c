-- Schema KORVA_RH (staff): employees and third parties (stored as employees of
-- their own type, TIPO 'PR' own staff, 'TR' third party). Payroll tables later.

CREATE TABLE KORVA_RH.FUNCIONARIO (
  CODIGO_EMPRESA     NUMBER NOT NULL,
  CODIGO_FUNCIONARIO NUMBER NOT NULL,
  ID_ENTIDADE        NUMBER,
  NOME               VARCHAR2(100) NOT NULL,
  TIPO               VARCHAR2(2) DEFAULT 'PR',
  CPF                VARCHAR2(20),
  DATA_NASCIMENTO    DATE,
  DATA_ADMISSAO      DATE,
  E_MAIL             VARCHAR2(100),
  FONE               VARCHAR2(20),
  ATIVO              NUMBER DEFAULT 1,
  USERNAME           VARCHAR2(30),
  PERMITE_CLIENTE_DEV_ROMANEIO NUMBER DEFAULT 0,
  CONSTRAINT PK_FUNCIONARIO PRIMARY KEY (CODIGO_EMPRESA, CODIGO_FUNCIONARIO)
);
