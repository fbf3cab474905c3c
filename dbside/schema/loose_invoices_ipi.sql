-- An item's IPI rate on a loose invoice, as the Dravenko forms print it.
ALTER TABLE KORVA_MAT.ITEM_NOTA_SERVICO ADD IPI NUMBER(7,4) DEFAULT 0;
