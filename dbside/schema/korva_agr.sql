-- Schema KORVA_AGR (agriculture): rural properties as the agricultural area
-- keeps them (name, address, state registration); crops and plots come later.

CREATE TABLE KORVA_AGR.PROPRIEDADE_RURAL (
  ID_PROPRIEDADE_RURAL NUMBER NOT NULL,
  ID_ENTIDADE          NUMBER,
  NOME                 VARCHAR2(100) NOT NULL,
  ENDERECO             VARCHAR2(100),
  CIDADE               VARCHAR2(60),
  CEP                  VARCHAR2(10),
  UF                   CHAR(2),
  INSCRICAO_ESTADUAL   VARCHAR2(20),
  CONSTRAINT PK_PROPRIEDADE_RURAL PRIMARY KEY (ID_PROPRIEDADE_RURAL)
);
