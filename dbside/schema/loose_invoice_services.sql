-- Loose invoices that carry products and services on one form: an item's
-- kind ('P' product, 'S' service) and its IPI, withheld income tax (IRRF)
-- and ISS rates, and its IPI value as the forms that print it per item read it.
ALTER TABLE KORVA_MAT.ITEM_NOTA_SERVICO ADD (
  TIPO VARCHAR2(1) DEFAULT 'P',
  IPI  NUMBER(7,4) DEFAULT 0,
  IPI_VALOR NUMBER(15,2) DEFAULT 0,
  IRRF NUMBER(7,4) DEFAULT 0,
  ISS  NUMBER(7,4) DEFAULT 0
);
