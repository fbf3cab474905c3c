-- Loose invoices that their layouts number (Mervanti, Ilvarre, Brandavo,
-- Senquiro): the invoice's state of destination, written with its number,
-- and the freight's ICMS rate of the freight-service box; a material sold
-- under lot and validity control (its products' invoices carry the
-- packaging notice) through the view of materials the layouts read.
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD (
  UF             CHAR(2),
  ALIQUOTA_FRETE NUMBER(7,4) DEFAULT 0
);
ALTER TABLE KORVA_MAT.MATERIAL ADD UTILIZA_LOTE_VALIDADE CHAR(1) DEFAULT 'N';
CREATE VIEW KORVA_MAT.V_MATERIAL AS
  SELECT CODIGO_MATERIAL, DESCRICAO, CODIGO_UNIDADE_MEDIDA, UTILIZA_LOTE_VALIDADE
    FROM KORVA_MAT.MATERIAL;
