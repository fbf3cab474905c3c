-- Loose invoices on the Brisolet and Torvastel forms: the public-sector mark
-- of an order category (its ICMS not paid is noted on the invoice), an
-- item's operation code and the reduction of its ICMS base.
ALTER TABLE KORVA_VEN.CATEGORIA_PEDIDO ADD VENDA_ORGAO_PUBLICO NUMBER DEFAULT 0;
ALTER TABLE KORVA_MAT.ITEM_NOTA_SERVICO ADD (
  CODIGO_NATUREZA_OPERACAO NUMBER(5,1),
  REDUCAO_BASE_ICMS        NUMBER(7,4) DEFAULT 0
);
