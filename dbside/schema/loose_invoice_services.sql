-- Loose invoices that carry products and services on one form: an item's
-- kind ('P' product, 'S' service) and its IPI, withheld income tax (IRRF)
-- and ISS rates.
ALTER TABLE KORVA_MAT.ITEM_NOTA_SERVICO ADD (
  TIPO VARCHAR2(1) DEFAULT 'P',
  IPI  NUMBER(7,4) DEFAULT 0,
  IRRF NUMBER(7,4) DEFAULT 0,
  ISS  NUMBER(7,4) DEFAULT 0
);
