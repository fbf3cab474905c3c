-- Columns and tables the sanitary certificates read besides the invoice
-- tables' own: the product's certificate description, kind of package and
-- edible flag, the company's establishment of origin, whether a company
-- prints its own data on the certificate, and the installation's settings
-- of each certificate layout (firm names, the sender company of a plant).

ALTER TABLE KORVA_VEN.PRODUTO ADD DESCRICAO_CERTIFICADO VARCHAR2(100);
ALTER TABLE KORVA_VEN.PRODUTO ADD ESPECIE_VOLUME VARCHAR2(20);
ALTER TABLE KORVA_VEN.PRODUTO ADD COMESTIVEL NUMBER DEFAULT 0;
ALTER TABLE KORVA_FIS.EMPRESA ADD ESTABELECIMENTO_ORIGEM VARCHAR2(60);
ALTER TABLE KORVA_VEN.PARAMETROS ADD IMPRIME_DADOS_CERTIFICADO NUMBER DEFAULT 0;

-- One setting of a certificate layout of this installation: LAYOUT names the
-- layout (or the form's footer routine), PARAMETRO the setting.
CREATE TABLE KORVA.CONFIG_CERTIFICADO (
  LAYOUT     VARCHAR2(60) NOT NULL,
  PARAMETRO  VARCHAR2(40) NOT NULL,
  VALOR      VARCHAR2(100),
  CONSTRAINT PK_CONFIG_CERTIFICADO PRIMARY KEY (LAYOUT, PARAMETRO)
);
