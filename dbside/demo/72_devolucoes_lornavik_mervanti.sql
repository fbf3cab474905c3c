-- Demo rows of the LornavikNorte and Mervanti return layouts (keys 9501-
-- 9599), company 2, customer 1001, of outgoing invoice 281: 9501 with three
-- items, an observation of 190 characters (two lines on the form) and two
-- ICMS tax lines of its entry invoice (a third, of another tax, is not
-- printed); 9502 with one item and a short observation. Both take their
-- numbers from company 2's counter.

INSERT INTO "KORVA_MAT.NOTA_ENTRADA" ("SEQUENCIAL_NOTA_ENTRADA", "NOTA_ENTRADA", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "ESPECIE", "SERIE", "DATA_ENTRADA", "DATA_EMISSAO", "SITUACAO", "TIPO_FRETE", "SEQUENCIAL_TRANSPORTADORA", "ESPECIE_VOLUMES", "PESO_BRUTO", "PESO_LIQUIDO", "TOTAL_PRODUTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "OBSERVACOES", "CODIGO_NATUREZA_OPERACAO", "CODIGO_NATUREZA_DEVOLUCAO", "ALIQUOTA_ICMS", "BASE_ICMS", "VALOR_ICMS", "VALOR_IPI", "BASE_ICMS_SUBSTITUICAO", "VALOR_ICMS_SUBSTITUICAO") VALUES
  (9501, NULL, 2, 1001, 'NF', '1', 45363, 45363, 'G', 'C', 1, 'Caixas', 9.900, 9.000, 227.40, 0, 0, 227.40, NULL, '1.201', NULL, 12, 227.40, 27.29, 0, 0, 0),
  (9502, NULL, 2, 1001, 'NF', '1', 45363, 45363, 'G', 'F', NULL, 'Caixas', 2.200, 2.000, 79.80, 0, 0, 79.80, NULL, '1.201', NULL, 12, 79.80, 9.58, 0, 0, 0);

INSERT INTO "KORVA_VEN.DEVOLUCAO_CLIENTE" ("ID_DEVOLUCAO_CLIENTE", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "SEQUENCIAL_NOTA_ENTRADA", "NUMERO_NOTA_ENTRADA", "SITUACAO", "TIPO_NOTA", "DATA_DEVOLUCAO", "OBSERVACAO") VALUES
  (9501, 2, 1001, 9501, NULL, 'G', 'D', 45363, 'Mercadoria devolvida por temperatura acima do limite na chegada ao centro de distribuição;' || char(13) || char(10) || 'conferência feita com o motorista e o fiscal do cliente, termo de devolução assinado pelas duas partes e anexado.'),
  (9502, 2, 1001, 9502, NULL, 'G', 'D', 45363, 'Devolução por embalagem violada.');

INSERT INTO "KORVA_VEN.DEVOLUCAO_CLIENTE_NOTA" ("ID_DEVOLUCAO_CLIENTE_NOTA", "ID_DEVOLUCAO_CLIENTE", "SEQUENCIAL_NOTA_SAIDA") VALUES
  (9501, 9501, 5),
  (9502, 9502, 5);

INSERT INTO "KORVA_VEN.DEVOLUCAO_CLIENTE_ITEM" ("ID_DEVOLUCAO_CLIENTE_ITEM", "ID_DEVOLUCAO_CLIENTE_NOTA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "PESO", "VALOR_UNITARIO", "CODIGO_ALMOXARIFADO") VALUES
  (95011, 9501, 1, 2, 4.000, 39.90, 1),
  (95012, 9501, 3, 3, 3.000, 10.00, 1),
  (95013, 9501, 4, 5, 2.000, 12.90, 1),
  (95021, 9502, 1, 1, 2.000, 39.90, 1);

INSERT INTO "KORVA_MAT.TRIBUTACAO_ENTRADA" ("SEQUENCIAL_TRIBUTACAO_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", "CODIGO_TIPO_IMPOSTO", "CODIGO_TIPO_TRIBUTACAO", "CODIGO_NATUREZA_OPERACAO", "BASE_CALCULO", "ALIQUOTA", "IMPOSTO_CREDITADO", "OBSERVACOES") VALUES
  (95011, 9501, 1, 3, '1.201', 189.60, 12, 22.75, 'Tributada integralmente na devolução'),
  (95012, 9501, 1, 3, '1.201', 25.80, 0, 0, 'Isenta'),
  (95013, 9501, 2, 3, '1.201', 227.40, 5, 11.37, 'Outro imposto'),
  (95021, 9502, 1, 3, '1.201', 79.80, 12, 9.58, NULL);
