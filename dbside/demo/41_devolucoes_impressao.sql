-- Demo rows of the return layouts: customer returns of companies 2, 4 and 5
-- with their entry invoices, the outgoing invoices (and orders) they refer
-- to and the returned items. 101 one page (a discount line, two referenced
-- invoices, a carrier), 102 a natural person with an observation of two
-- lines, 103 more rows than the item limit (21 items of one product), 104 of
-- company 4 and 105 of company 5 (their plants' layouts), 106 printed before
-- as 289, 107 cancelled with its entry invoice. Return 1 (40_devolucoes.sql)
-- has no entry-invoice number. Numbers stay below the companies' counters.

INSERT INTO "KORVA_VEN.PEDIDO" ("SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "DATA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", "SITUACAO", "DATA_IMPRESSAO_NOTA") VALUES
  (5, 95, 2, 1001, 45355, 1, 'F', 45355),
  (6, 96, 2, 1004, 45356, 2, 'F', 45356),
  (7, 97, 4, 1003, 45358, 2, 'F', 45358),
  (8, 98, 5, 1001, 45358, 1, 'F', 45358),
  (9, 99, 2, 1002, 45350, 1, 'F', 45350),
  (10, 100, 2, 1001, 45356, 1, 'F', 45356);

INSERT INTO "KORVA_MAT.NOTA_SAIDA" ("SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA", "CODIGO_EMPRESA", "SEQUENCIAL_PEDIDO", "SITUACAO", "SERIE", "ESPECIE", "ORIGEM", "CODIGO_CLIENTE", "DATA_EMISSAO", "DATA_SAIDA", "SEQUENCIAL_CATEGORIA_PEDIDO", "CODIGO_NATUREZA_OPERACAO", "TOTAL_PRODUTOS", "VALOR_TOTAL") VALUES
  (5, 281, 2, 5, 'I', '1', 'NF', 'P', 1001, 45355, 45355, 1, '5.101', 1000.00, 1000.00),
  (6, 282, 2, 6, 'I', '1', 'NF', 'P', 1004, 45356, 45356, 2, '6.101', 1000.00, 1000.00),
  (7, 7981, 4, 7, 'I', '1', 'NF', 'P', 1003, 45358, 45358, 2, '6.101', 1000.00, 1000.00),
  (8, 115, 5, 8, 'I', '1', 'NF', 'P', 1001, 45358, 45358, 1, '5.101', 1000.00, 1000.00),
  (9, 283, 2, 9, 'I', '1', 'NF', 'P', 1002, 45350, 45350, 1, '5.101', 1000.00, 1000.00),
  (10, 284, 2, 10, 'I', '1', 'NF', 'P', 1001, 45356, 45356, 1, '5.101', 1000.00, 1000.00);

INSERT INTO "KORVA_VEN.ITEM_SAIDA_PRODUTO" ("SEQUENCIAL_ITEM_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "PESO", "VALOR_UNITARIO", "VALOR_TOTAL", "DESCONTO", "ALIQUOTA_ICMS") VALUES
  (7101, 5, 1, 100, 100.000, 10.00, 1000.00, 0, 12),
  (7102, 5, 2, 100, 100.000, 10.00, 1000.00, 0, 12),
  (7103, 5, 3, 100, 100.000, 10.00, 1000.00, 0, 12),
  (7104, 5, 4, 100, 100.000, 10.00, 1000.00, 0, 12),
  (7105, 6, 1, 100, 100.000, 10.00, 1000.00, 0, 12),
  (7106, 7, 2, 100, 100.000, 10.00, 1000.00, 0, 12),
  (7107, 8, 3, 100, 100.000, 10.00, 1000.00, 0, 12),
  (7108, 9, 1, 100, 100.000, 10.00, 1000.00, 0, 12),
  (7109, 9, 2, 100, 100.000, 10.00, 1000.00, 0, 12),
  (7110, 10, 3, 100, 100.000, 10.00, 1000.00, 0, 12);

INSERT INTO "KORVA_MAT.NOTA_SAIDA_DESCONTO" ("SEQUENCIAL_NOTA_SAIDA", "TIPO", "PERCENTUAL", "VALOR") VALUES
  (5, 'PR', 2.00, 11.07), (5, 'ES', 1.00, 5.54), (10, 'CO', 1.50, 0);

INSERT INTO "KORVA_MAT.NOTA_ENTRADA" ("SEQUENCIAL_NOTA_ENTRADA", "NOTA_ENTRADA", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "ESPECIE", "SERIE", "DATA_ENTRADA", "DATA_EMISSAO", "SITUACAO", "TIPO_FRETE", "SEQUENCIAL_TRANSPORTADORA", "ESPECIE_VOLUMES", "PESO_BRUTO", "PESO_LIQUIDO", "TOTAL_PRODUTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "OBSERVACOES", "CODIGO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_DEVOLUCAO", "ALIQUOTA_ICMS", "BASE_ICMS", "VALOR_ICMS", "VALOR_IPI", "BASE_ICMS_SUBSTITUICAO", "VALOR_ICMS_SUBSTITUICAO") VALUES
  (101, 291, 2, 1001, 'NF', '1', 45366, 45366, 'G', 'C', 1, 'Caixas', 57.500, 55.350, 553.50, 0, 0, 542.43, 'Devolução parcial: produto recebido fora da temperatura.', '1.201', NULL, 12, 542.43, 65.09, 0, 0, 0),
  (102, 292, 2, 1004, 'NF', '1', 45367, 45367, 'G', 'F', NULL, 'Caixas', 12.600, 12.000, 154.80, 0, 0, 154.80, 'Cliente recusou a mercadoria na entrega por divergência de pedido.' || char(13) || char(10) || 'Mercadoria retornada no mesmo veículo, lacre 004417 intacto, conferida pelo recebimento em 18/03/2024.', '2.201', NULL, 12, 154.80, 18.58, 0, 0, 0),
  (103, 293, 2, 1001, 'NF', '1', 45368, 45368, 'G', 'C', 1, 'Caixas', 22.000, 21.000, 270.90, 0, 0, 270.90, NULL, '1.201', NULL, 12, 270.90, 32.51, 0, 0, 0),
  (104, 7991, 4, 1003, 'NF', '2', 45368, 45368, 'G', 'C', 2, 'Caixas', 31.500, 30.000, 420.00, 0, 0, 420.00, 'Devolução da unidade Araguaína.', '2.201', NULL, 12, 420.00, 50.40, 0, 0, 0),
  (105, 118, 5, 1001, 'NF', '3', 45368, 45368, 'G', 'C', 1, 'Caixas', 10.500, 10.000, 98.00, 0, 0, 98.00, 'Devolução da unidade Cáceres.', '1.201', NULL, 12, 98.00, 11.76, 0, 0, 0),
  (106, 289, 2, 1002, 'NF', '1', 45352, 45352, 'I', 'C', 1, 'Caixas', 5.300, 5.000, 64.50, 0, 0, 64.50, 'Impressa anteriormente.', '1.201', NULL, 12, 64.50, 7.74, 0, 0, 0),
  (107, 290, 2, 1002, 'NF', '1', 45353, 45353, 'C', 'C', 1, 'Caixas', 4.200, 4.000, 80.00, 0, 0, 80.00, 'Devolução cancelada.', '1.201', NULL, 12, 80.00, 9.60, 0, 0, 0);

INSERT INTO "KORVA_VEN.DEVOLUCAO_CLIENTE" ("ID_DEVOLUCAO_CLIENTE", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "SEQUENCIAL_NOTA_ENTRADA", "NUMERO_NOTA_ENTRADA", "SITUACAO", "TIPO_NOTA", "DATA_DEVOLUCAO") VALUES
  (101, 2, 1001, 101, NULL, 'G', 'D', 45366),
  (102, 2, 1004, 102, NULL, 'G', 'D', 45366),
  (103, 2, 1001, 103, NULL, 'G', 'D', 45366),
  (104, 4, 1003, 104, NULL, 'G', 'D', 45366),
  (105, 5, 1001, 105, NULL, 'G', 'D', 45366),
  (106, 2, 1002, 106, 289, 'I', 'D', 45366),
  (107, 2, 1002, 107, NULL, 'C', 'D', 45366);

INSERT INTO "KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA" ("ID_DEVOLUCAO_CLIENTE_NOTA", "ID_DEVOLUCAO_CLIENTE", "SEQUENCIAL_NOTA_SAIDA") VALUES
  (101, 101, 5),
  (102, 101, 10),
  (103, 102, 6),
  (104, 103, 5),
  (105, 104, 7),
  (106, 105, 8),
  (107, 106, 9),
  (108, 107, 9);

INSERT INTO "KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM" ("ID_DEVOLUCAO_CLIENTE_ITEM", "ID_DEVOLUCAO_CLIENTE_NOTA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "PESO", "VALOR_UNITARIO", "CODIGO_ALMOXARIFADO") VALUES
  (101, 101, 1, 5, 21.350, 39.90, 1),
  (102, 101, 2, 4, 18.000, 8.60, 1),
  (103, 101, 4, 2, 16.000, 12.90, 1),
  (104, 102, 3, 1, 9.000, 10.00, 1),
  (105, 103, 1, 12, 12.000, 12.90, 1),
  (106, 104, 1, 1, 1.000, 12.90, 1),
  (107, 104, 1, 1, 1.000, 12.90, 1),
  (108, 104, 1, 1, 1.000, 12.90, 1),
  (109, 104, 1, 1, 1.000, 12.90, 1),
  (110, 104, 1, 1, 1.000, 12.90, 1),
  (111, 104, 1, 1, 1.000, 12.90, 1),
  (112, 104, 1, 1, 1.000, 12.90, 1),
  (113, 104, 1, 1, 1.000, 12.90, 1),
  (114, 104, 1, 1, 1.000, 12.90, 1),
  (115, 104, 1, 1, 1.000, 12.90, 1),
  (116, 104, 1, 1, 1.000, 12.90, 1),
  (117, 104, 1, 1, 1.000, 12.90, 1),
  (118, 104, 1, 1, 1.000, 12.90, 1),
  (119, 104, 1, 1, 1.000, 12.90, 1),
  (120, 104, 1, 1, 1.000, 12.90, 1),
  (121, 104, 1, 1, 1.000, 12.90, 1),
  (122, 104, 1, 1, 1.000, 12.90, 1),
  (123, 104, 1, 1, 1.000, 12.90, 1),
  (124, 104, 1, 1, 1.000, 12.90, 1),
  (125, 104, 1, 1, 1.000, 12.90, 1),
  (126, 104, 1, 1, 1.000, 12.90, 1),
  (127, 105, 2, 3, 30.000, 14.00, 1),
  (128, 106, 3, 1, 10.000, 9.80, 1),
  (129, 107, 1, 1, 5.000, 12.90, 1),
  (130, 108, 2, 1, 4.000, 20.00, 1);
