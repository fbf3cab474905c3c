-- What the loose-invoice forms print of a rural property in place of the
-- customer's street and district: its description and its district.
ALTER TABLE KORVA_AGR.PROPRIEDADE_RURAL ADD (
  DESCRICAO                   VARCHAR2(100),
  BAIRRO                      VARCHAR2(60)
);
