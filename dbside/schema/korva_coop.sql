-- Schema KORVA_COOP (cooperative): rural properties of members, whose address
-- some return and loose-invoice layouts print instead of the customer's.

CREATE TABLE KORVA_COOP.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL NUMBER NOT NULL,
  ID_ENTIDADE          NUMBER,
  NOME                 VARCHAR2(100) NOT NULL,
  ENDERECO             VARCHAR2(100),
  BAIRRO               VARCHAR2(60),
  CIDADE               VARCHAR2(60),
  CEP                  VARCHAR2(10),
  UF                   CHAR(2),
  INSCRICAO_PRODUTOR   VARCHAR2(20),
  INSCRICAO_ESTADUAL   VARCHAR2(20),
  CNPJ                 VARCHAR2(18),
  TELEFONE             VARCHAR2(20),
  CONSTRAINT PK_PROPRIEDADE_RURAL PRIMARY KEY (ID_PROPRIEDADE_RURAL)
);
