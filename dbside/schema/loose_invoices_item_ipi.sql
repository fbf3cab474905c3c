-- A loose invoice's item IPI: its rate and value, as the forms that print
-- them per item read them.
ALTER TABLE KORVA_MAT.ITEM_NOTA_SERVICO ADD (
  IPI       NUMBER(7,4) DEFAULT 0,
  IPI_VALOR NUMBER(15,2) DEFAULT 0
);
