-- The load 1501 as the layouts with their own header queries join it: its
-- invoices 1501 and 1502 as general items, 1503 as an export item. The first
-- product of invoice 1501 carries an observation of its own. Titles of
-- invoice 1501 are in reais, that of 1502 in dollars (index 2, valued on the
-- days before the issue).

INSERT INTO "KORVA_VEN.ITEM_ROMANEIO" ("SEQUENCIAL_ITEM_ROMANEIO", "SEQUENCIAL_ROMANEIO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_NOTA_SAIDA", "TIPO_ITEM") VALUES
  (1501, 1501, 1501, 1501, 'GE'),
  (1502, 1501, 1502, 1502, 'GE'),
  (1503, 1501, 1503, 1503, 'EX');

UPDATE "KORVA_VEN.ITEM_SAIDA_PRODUTO" SET "OBSERVACAO_PRODUTO" = 'Lote 2403-A, abate 15/03/2024' WHERE "SEQUENCIAL_ITEM_SAIDA" = 150100;

INSERT INTO "KORVA_FIN.INDICE" ("CODIGO_INDICE", "DESCRICAO") VALUES (1, 'Real');
INSERT INTO "KORVA_FIN.INDICE_VALOR" ("CODIGO_INDICE", "DATA", "VALOR") VALUES
  (2, 45366, 4.9702),
  (2, 45369, 4.9815),
  (2, 45371, 5.0123);
UPDATE "KORVA_FIN.TITULO_RECEBER" SET "CODIGO_INDICE" = 1 WHERE "SEQUENCIAL_TITULO_RECEBER" BETWEEN 15010 AND 15014;
UPDATE "KORVA_FIN.TITULO_RECEBER" SET "CODIGO_INDICE" = 2 WHERE "SEQUENCIAL_TITULO_RECEBER" = 15020;

-- The installments of the payment conditions (the text-file bill of an
-- invoice whose order has no titles).
INSERT INTO "KORVA_VEN.PARCELA_CONDICAO" ("SEQUENCIAL_CONDICAO_PAGAMENTO", "PARCELA", "DIAS") VALUES
  (1, 1, 0),
  (2, 1, 30),
  (2, 2, 45),
  (3, 1, 28);

-- Title 15013 raised by a point-of-sale sale of the producer of Fazenda Santa
-- Luzia (its bill shows the property's address and registration).
INSERT INTO "KORVA_FIN.VENDA_PDV" ("ID_VENDA_PDV", "ID_PROPRIEDADE_RURAL") VALUES (1501, 1300);
UPDATE "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER" SET "ID_VENDA_PDV" = 1501 WHERE "SEQUENCIAL_TITULO_RECEBER" = 15013;
