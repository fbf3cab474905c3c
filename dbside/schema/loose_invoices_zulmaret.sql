-- The state an outgoing invoice goes to, stored by the loose-invoice layouts
-- that number an invoice before printing it (the rural property's state when
-- the invoice is printed on one, else the customer's).
ALTER TABLE KORVA_MAT.NOTA_SAIDA ADD UF CHAR(2);
