-- Demo rows: invoices of companies 1, 2, 4 and 5 waiting to be printed
-- (state 'G'), grouped in deliveries (romaneios), with their orders, items,
-- receivable titles, fiscal observations, tax summaries and current-account
-- rows, so that every outgoing-invoice layout prints a realistic page.
-- Invoice 41 (company 2) has more body lines than a single-page layout takes;
-- customer 1008 has no address. Generated with consistent totals.

INSERT INTO "KORVA_MAT.ESTADO" ("UF", "NOME", "CODIGO_REGIAO_UF") VALUES ('AM', 'Amazonas', 3);

UPDATE "KORVA_FIS.CLASSIFICACAO_FISCAL" SET "CODIGO_NCM" = "CODIGO_CLASSIFICACAO";

INSERT INTO "KORVA_FIS.CLASSIFICACAO_FISCAL" ("ID_CLASSIFICACAO_FISCAL", "CODIGO_CLASSIFICACAO", "CODIGO_NCM", "DESCRICAO", "ALIQUOTA_IPI") VALUES
  (4, 'A', '02013000', 'Carnes desossadas de bovino, frescas ou refrigeradas (cortes nobres)', 0),
  (5, 'B', '02012090', 'Outras peças não desossadas de bovino, frescas ou refrigeradas', 0),
  (6, 'C', '02061000', 'Miudezas comestíveis de bovino, frescas ou refrigeradas', 0),
  (7, 'D', '02102000', 'Carnes de bovino salgadas ou secas', 0);

INSERT INTO "KORVA_VEN.ENTIDADE" ("ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "FANTASIA", "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "FONE", "DATA_CADASTRO", "ATIVA") VALUES
  (7, 1005, 'Comercial de Alimentos Tocantins Ltda', 'Comercial Tocantins', 'J', '28.461.937/0001-83', '29.384.619-3', 'Avenida JK', '1450', 'Plano Diretor Sul', 'Palmas', 'TO', '77015-012', '(63) 3215-4480', 45342, 1),
  (8, 1006, 'Supermercados Pantanal Ltda', 'Pantanal', 'J', '36.520.714/0001-78', '13.365.207-1', 'Avenida Historiador Rubens de Mendonça', '2250', 'Bosque da Saúde', 'Cuiabá', 'MT', '78050-000', '(65) 3644-7100', 45342, 1),
  (9, 1007, 'Mercearia e Açougue Boa Vista Ltda', 'Boa Vista', 'J', '41.730.825/0001-49', '04.173.082-5', 'Rua Ramos Ferreira', '880', 'Centro', 'Manaus', 'AM', '69010-120', '(92) 3234-5510', 45342, 1),
  (10, 1008, 'Restaurante Sabor do Campo Ltda', 'Sabor do Campo', 'J', '50.918.364/0001-23', '10.509.183-6', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 45342, 1),
  (11, 3001, 'Paulo Henrique Siqueira Representações Ltda', 'Paulo Siqueira', 'J', '62.073.519/0001-57', '10.620.735-1', 'Rua 9', '312', 'Setor Oeste', 'Goiânia', 'GO', '74120-010', '(62) 3225-1290', 45342, 1),
  (12, 3002, 'Rota Norte Distribuição e Representação Ltda', 'Rota Norte', 'J', '73.184.620/0001-00', '29.731.846-2', 'Rua Primeiro de Janeiro', '1045', 'Centro', 'Araguaína', 'TO', '77803-050', '(63) 3414-3300', 45342, 1);

INSERT INTO "KORVA_FIN.CLIENTE" ("CODIGO_CLIENTE", "ID_ENTIDADE", "RAZAO_SOCIAL", "NOME_FANTAZIA", "TIPO_PESSOA", "CGC", "INSCRICAO_ESTADUAL", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "FONE", "SUFRAMA", "DATA_VALIDADE_SUFRAMA", "VALIDA_SUFRAMA", "LIMITE_CREDITO", "SEQUENCIAL_TIPO_CLIENTE", "ATIVO", "DATA_CADASTRO") VALUES
  (1005, 7, 'Comercial de Alimentos Tocantins Ltda', 'Comercial Tocantins', 'J', '28461937000183', '293846193', 'Avenida JK', '1450', 'Plano Diretor Sul', 'Palmas', 'TO', '77015-012', '(63) 3215-4480', NULL, NULL, 0, 50000, 1, 1, 45342),
  (1006, 8, 'Supermercados Pantanal Ltda', 'Pantanal', 'J', '36520714000178', '133652071', 'Avenida Historiador Rubens de Mendonça', '2250', 'Bosque da Saúde', 'Cuiabá', 'MT', '78050-000', '(65) 3644-7100', NULL, NULL, 0, 50000, 1, 1, 45342),
  (1007, 9, 'Mercearia e Açougue Boa Vista Ltda', 'Boa Vista', 'J', '41730825000149', '041730825', 'Rua Ramos Ferreira', '880', 'Centro', 'Manaus', 'AM', '69010-120', '(92) 3234-5510', '200418765', 45657, 1, 50000, 1, 1, 45342),
  (1008, 10, 'Restaurante Sabor do Campo Ltda', 'Sabor do Campo', 'J', '50918364000123', '105091836', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 50000, 1, 1, 45342);

INSERT INTO "KORVA_FIN.REPRESENTANTE" ("CODIGO_REPRESENTANTE", "ID_ENTIDADE", "NOME", "FANTASIA", "TIPO_COMISSAO", "PERCENTUAL_COMISSAO") VALUES
  (1, 11, 'Paulo Henrique Siqueira Representações Ltda', 'Paulo Siqueira', 1, 2.5),
  (2, 12, 'Rota Norte Distribuição e Representação Ltda', 'Rota Norte', 3, 1.5);

INSERT INTO "KORVA_FIN.ESPECIE_COBRANCA" ("ID_ESPECIE_COBRANCA", "SIGLA", "DESCRICAO") VALUES
  (1, 'CA', 'Cobrança bancária'),
  (2, 'CH', 'Cheque'),
  (3, 'DI', 'Dinheiro');

INSERT INTO "KORVA_FIN.LOCAL_ENTREGA" ("SEQUENCIAL_LOCAL_ENTREGA", "CODIGO_CLIENTE", "NOME", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP") VALUES
  (1, 1006, 'Supermercados Pantanal - Loja Coxipó', 'Avenida Fernando Corrêa da Costa', '3800', 'Coxipó', 'Cuiabá', 'MT', '78060-900'),
  (2, 1005, 'Comercial Tocantins - Centro de Distribuição', 'Rodovia TO-050, Km 7', 'S/N', 'Distrito Industrial', 'Palmas', 'TO', '77064-500');

INSERT INTO "KORVA_VEN.CONDICAO_PAGAMENTO" ("SEQUENCIAL_CONDICAO_PAGAMENTO", "DESCRICAO", "QUANTIDADE_PARCELAS") VALUES
  (1, 'À vista', 1),
  (2, '30/45 dias', 2),
  (3, '28 dias', 1);

INSERT INTO "KORVA_RH.FUNCIONARIO" ("CODIGO_EMPRESA", "CODIGO_FUNCIONARIO", "NOME", "TIPO", "CPF", "ATIVO") VALUES
  (1, 801, 'Valdir Moreira da Silva', 'PR', '11144477735', 1),
  (4, 802, 'Antônio Carlos Barbosa', 'PR', '22255588846', 1),
  (5, 803, 'Edson Luiz Pereira', 'TR', '33366699957', 1),
  (2, 804, 'Gilmar Rodrigues Souza', 'PR', '44477700068', 1);

INSERT INTO "KORVA_VEN.ROMANEIO" ("SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA_ROMANEIO", "CODIGO_MOTORISTA", "PLACA_VEICULO", "OBSERVACAO") VALUES
  (501, 1, 45366, 801, 'NKT-4821', NULL),
  (502, 1, 45370, 801, 'NKT-4821', 'Entrega programada para quarta-feira.'),
  (301, 2, 45370, 804, 'OMK-3B17', NULL),
  (601, 4, 45370, 802, 'MVU-5521', 'Carga com distribuição pela Rota Norte.'),
  (701, 5, 45370, 803, 'QBT-9F04', NULL);

INSERT INTO "KORVA_VEN.PRODUTO" ("SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "DESCRICAO_FATURAMENTO", "ID_CLASSIFICACAO_FISCAL", "CODIGO_UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA_FATURAM", "CLASSIFICACAO_FISCAL", "SEQUENCIAL_GRUPO_ICMS", "SEQUENCIAL_LINHA", "QUANTIDADE_CAIXA", "ATIVO") VALUES
  (6, '10040', 'Alcatra bovina resfriada', 'ALCATRA BOVINA RESFRIADA', 4, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (7, '10050', 'Maminha bovina resfriada', 'MAMINHA BOVINA RESFRIADA', 4, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (8, '10060', 'Fraldinha bovina resfriada', 'FRALDINHA BOVINA RESFRIADA', 4, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (9, '10070', 'Filé mignon bovino resfriado', 'FILE MIGNON BOVINO RESFRIADO', 4, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (10, '10080', 'Patinho bovino resfriado', 'PATINHO BOVINO RESFRIADO', 4, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (11, '10090', 'Coxão mole bovino resfriado', 'COXAO MOLE BOVINO RESFRIADO', 4, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (12, '10100', 'Coxão duro bovino resfriado', 'COXAO DURO BOVINO RESFRIADO', 4, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (13, '10110', 'Lagarto bovino resfriado', 'LAGARTO BOVINO RESFRIADO', 4, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (14, '10120', 'Cupim bovino resfriado', 'CUPIM BOVINO RESFRIADO', 5, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (15, '10130', 'Costela bovina resfriada', 'COSTELA BOVINA RESFRIADA', 5, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (16, '10140', 'Paleta bovina resfriada', 'PALETA BOVINA RESFRIADA', 4, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (17, '10150', 'Músculo bovino resfriado', 'MUSCULO BOVINO RESFRIADO', 4, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (18, '10160', 'Peito bovino resfriado', 'PEITO BOVINO RESFRIADO', 4, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (19, '20020', 'Coração bovino resfriado', 'CORACAO BOVINO RESFRIADO', 6, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (20, '20030', 'Língua bovina resfriada', 'LINGUA BOVINA RESFRIADA', 6, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (21, '30010', 'Carne seca bovina', 'CARNE SECA BOVINA', 7, 'KG', 'CX', '02013000', 1, 1, 1, 1),
  (22, '10170', 'Contrafilé bovino porcionado', 'CONTRAFILE BOVINO PORCIONADO', 4, 'KG', NULL, '02013000', 1, 1, 1, 1),
  (23, '10180', 'Picanha bovina porcionada', 'PICANHA BOVINA PORCIONADA', 4, 'KG', NULL, '02013000', 1, 1, 1, 1);

INSERT INTO "KORVA_MAT.NATUREZA_OPERACAO" ("CODIGO_NATUREZA_OPERACAO", "NOME", "TIPO") VALUES
  ('5.933', 'Prestação de serviço tributado pelo ISSQN', 'S');

INSERT INTO "KORVA_VEN.TABELA_PRECO" ("SEQUENCIAL_TABELA_PRECO", "DESCRICAO") VALUES
  (1, 'Pauta fiscal 2024'),
  (2, 'Tabela atacado março/2024');

INSERT INTO "KORVA_VEN.ITEM_TABELA_PRECO" ("SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_PRODUTO", "PRECO") VALUES
  (1, 1, 58),
  (1, 2, 47),
  (1, 3, 31),
  (1, 4, 13.5),
  (1, 6, 41),
  (1, 9, 78),
  (1, 11, 34),
  (1, 14, 29),
  (1, 15, 19.5),
  (1, 16, 26),
  (1, 17, 23),
  (1, 18, 21),
  (1, 19, 11),
  (1, 20, 24),
  (2, 1, 54.9),
  (2, 2, 48.5),
  (2, 3, 29.9),
  (2, 4, 12.4),
  (2, 5, 223.2),
  (2, 6, 39.9),
  (2, 7, 42.5),
  (2, 8, 33.9),
  (2, 9, 79.9),
  (2, 10, 31.5),
  (2, 11, 32.9),
  (2, 12, 29.5),
  (2, 13, 33.5),
  (2, 14, 27.9),
  (2, 15, 18.9),
  (2, 16, 24.9),
  (2, 17, 21.9),
  (2, 18, 19.9),
  (2, 19, 9.9),
  (2, 20, 22.5),
  (2, 21, 52),
  (2, 22, 56),
  (2, 23, 64.9);

UPDATE "KORVA.CONFIG_KORVA" SET "TABELA_PAUTA" = 1;

UPDATE "KORVA_VEN.PARAMETROS" SET "PERCENTUAL_BASE" = 0 WHERE "CODIGO_EMPRESA" IN (1, 4, 5);

UPDATE "KORVA_VEN.PARAMETROS" SET "OBSERVACAO_ENTREGA" = 'Entregar em horário comercial, mercadoria refrigerada.' WHERE "CODIGO_EMPRESA" IN (1, 4);

UPDATE "KORVA_VEN.PEDIDO" SET "SEQUENCIAL_CONDICAO_PAGAMENTO" = 2, "ID_ESPECIE_COBRANCA" = 1, "CODIGO_REPRESENTANTE" = 1, "SEQUENCIAL_TABELA_PRECO" = 2, "TIPO_TRANSPORTE" = 'Rodoviário' WHERE "SEQUENCIAL_PEDIDO" IN (1, 2, 3);

UPDATE "KORVA_VEN.ITEM_SAIDA_PRODUTO" SET "CODIGO_SITUACAO_TRIBUTARIA" = '020' WHERE "CODIGO_SITUACAO_TRIBUTARIA" IS NULL;

INSERT INTO "KORVA_VEN.PEDIDO" ("SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "DATA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_ROMANEIO", "CODIGO_REPRESENTANTE", "SITUACAO", "DATA_IMPRESSAO_NOTA", "PEDIDO_CLIENTE", "SEQUENCIAL_CONDICAO_PAGAMENTO", "ID_ESPECIE_COBRANCA", "SEQUENCIAL_LOCAL_ENTREGA", "SEQUENCIAL_TABELA_PRECO", "TIPO_TRANSPORTE", "DISTRIBUICAO") VALUES
  (11, 126, 1, 1005, 45368, 2, 1, 502, 2, 'F', NULL, 'OC-885', 2, 1, NULL, 2, 'Rodoviário', 0),
  (12, 127, 1, 1008, 45368, 1, NULL, 502, 1, 'F', NULL, 'OC-892', 1, 1, NULL, 2, 'Rodoviário', 0),
  (21, 410, 4, 1005, 45368, 1, 1, 601, 2, 'F', NULL, 'OC-2873', 2, 1, 2, 2, 'Rodoviário', 1),
  (22, 411, 4, 1007, 45368, 2, 2, 601, 2, 'F', NULL, 'OC-2880', 2, 1, NULL, 2, 'Rodoviário', 0),
  (23, 412, 4, 1005, 45368, 1, 1, 601, 2, 'F', NULL, 'OC-2887', 2, 1, NULL, 2, 'Rodoviário', 0),
  (31, 520, 5, 1006, 45368, 1, 2, 701, 1, 'F', NULL, 'OC-3643', 2, 1, 1, 2, 'Rodoviário', 0),
  (32, 521, 5, 1006, 45368, 1, 2, 701, 1, 'F', NULL, 'OC-3650', 1, 1, 1, 2, 'Rodoviário', 0),
  (41, 305, 2, 1002, 45368, 1, 1, 301, 1, 'F', NULL, 'OC-2138', 2, 1, NULL, 2, 'Rodoviário', 0);

INSERT INTO "KORVA_MAT.NOTA_SAIDA" ("SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA", "CODIGO_EMPRESA", "SEQUENCIAL_PEDIDO", "SITUACAO", "SERIE", "ESPECIE", "ORIGEM", "CODIGO_CLIENTE", "DATA_EMISSAO", "DATA_SAIDA", "HORA_SAIDA", "SEQUENCIAL_CATEGORIA_PEDIDO", "CODIGO_NATUREZA_OPERACAO", "SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_ROMANEIO", "TIPO_FRETE", "PLACA_VEICULO", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA", "PESO_BRUTO", "PESO_LIQUIDO", "TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "BASE_ICMS", "VALOR_ICMS", "VALOR_IPI", "VALOR_TOTAL", "OBSERVACAO_CORPO", "LACRE", "VALOR_ICMS_FRETE", "DESCONTO_SUFRAMA", "VALOR_ICMS_DISPENSADO", "DESCONTO_PIS_SUFRAMA", "DESCONTO_COFINS_SUFRAMA", "OBSERVACOES") VALUES
  (11, NULL, 1, 11, 'G', NULL, NULL, 'P', 1005, 45370, 45370, '07:30:00', 2, '6.101', 1, 502, 'C', 'NKT-4821', 42, 'Caixas', 'Boi Dourado', 878.448, 844.662, 30888.76, 0, 350, 0, 30888.76, 3706.65, 0, 31238.76, 'Mercadoria refrigerada entre 0 e 4 graus.
Conferir lacre na descarga.', 'BD-0045871', 42, 0, 0, 0, 0, 'Pedido 126 - entrega 502.'),
  (12, NULL, 1, 12, 'G', NULL, NULL, 'P', 1008, 45370, 45370, '07:30:00', 1, '5.101', NULL, 502, 'F', NULL, 12, 'Caixas', 'Boi Dourado', 268.193, 257.878, 8105.92, 0, 0, 0, 4728.18, 567.38, 0, 8105.92, NULL, NULL, 0, 0, 0, 0, 0, 'Pedido 127 - entrega 502.'),
  (21, NULL, 4, 21, 'G', NULL, NULL, 'P', 1005, 45370, 45370, '07:30:00', 1, '5.101', 1, 601, 'C', 'NKT-4821', 56, 'Caixas', 'Boi Dourado', 1179.133, 1133.782, 49884.82, 0, 0, 0, 49884.82, 3491.94, 0, 49884.82, 'Pedido de compra 88213 do cliente.', NULL, 0, 0, 0, 0, 0, 'Pedido 410 - entrega 601.'),
  (22, NULL, 4, 22, 'G', NULL, NULL, 'P', 1007, 45370, 45370, '07:30:00', 2, '6.101', 2, 601, 'F', 'FSL-2E37', 57, 'Caixas', 'Boi Dourado', 1189.254, 1143.513, 17991.69, 0, 0, 0, 0, 0, 0, 16732.27, NULL, 'BD-0045902', 0, 1259.42, 1259.42, 296.86, 1367.37, 'Pedido 411 - entrega 601.'),
  (23, NULL, 4, 23, 'G', NULL, NULL, 'P', 1005, 45370, 45370, '07:30:00', 1, '5.101', 1, 601, 'C', 'NKT-4821', 97, 'Caixas', 'Boi Dourado', 2032.322, 1954.156, 85553.68, 1711.07, 180, 0, 85553.68, 5988.75, 0, 84022.61, NULL, NULL, 21.6, 0, 0, 0, 0, 'Pedido 412 - entrega 601.'),
  (31, NULL, 5, 31, 'G', NULL, NULL, 'P', 1006, 45370, 45370, '07:30:00', 1, '5.101', 2, 701, 'C', 'FSL-2E37', 46, 'Caixas', 'Boi Dourado', 958.422, 921.56, 31612.99, 0, 420, 0, 31612.99, 3793.56, 0, 32032.99, 'Entrega na loja Coxipó.', NULL, 50.4, 0, 0, 0, 0, 'Pedido 520 - entrega 701.'),
  (32, NULL, 5, 32, 'G', NULL, NULL, 'P', 1006, 45370, 45370, '07:30:00', 1, '5.101', 2, 701, 'F', 'FSL-2E37', 26, 'Caixas', 'Boi Dourado', 543.582, 522.675, 11748.41, 0, 0, 0, 11748.41, 1409.8, 0, 11748.41, NULL, NULL, 0, 0, 0, 0, 0, 'Pedido 521 - entrega 701.'),
  (41, NULL, 2, 41, 'G', NULL, NULL, 'P', 1002, 45370, 45370, '07:30:00', 1, '5.101', 1, 301, 'C', 'NKT-4821', 195, 'Caixas', 'Boi Dourado', 4064.081, 3907.77, 127660.86, 0, 95, 0, 74464.56, 8935.75, 0, 127755.86, 'Pedido grande: conferir volumes por item.', NULL, 11.4, 0, 0, 0, 0, 'Pedido 305 - entrega 301.');

INSERT INTO "KORVA_VEN.ITEM_SAIDA_PRODUTO" ("SEQUENCIAL_ITEM_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "PESO", "VALOR_UNITARIO", "VALOR_TOTAL", "DESCONTO", "ALIQUOTA_ICMS", "CODIGO_SITUACAO_TRIBUTARIA") VALUES
  (100, 11, 1, 131.17, 131.17, 54.9, 7201.23, 0, 12, '000'),
  (101, 11, 2, 67.512, 67.512, 48.5, 3274.33, 0, 12, '000'),
  (102, 11, 6, 251.544, 251.544, 39.9, 10036.61, 0, 12, '000'),
  (103, 11, 9, 38.657, 38.657, 79.9, 3088.69, 0, 12, '000'),
  (104, 11, 14, 209.205, 209.205, 27.9, 5836.82, 0, 12, '000'),
  (105, 11, 19, 146.574, 146.574, 9.9, 1451.08, 0, 12, '000'),
  (106, 12, 3, 33.344, 33.344, 29.9, 996.99, 0, 12, '020'),
  (107, 12, 10, 198.736, 198.736, 31.5, 6260.18, 0, 12, '020'),
  (108, 12, 11, 25.798, 25.798, 32.9, 848.75, 0, 12, '020'),
  (109, 21, 1, 171.582, 171.582, 54.9, 9419.85, 0, 7, '000'),
  (110, 21, 2, 37.707, 37.707, 48.5, 1828.79, 0, 7, '000'),
  (111, 21, 3, 45.382, 45.382, 29.9, 1356.92, 0, 7, '000'),
  (112, 21, 6, 168.223, 168.223, 39.9, 6712.1, 0, 7, '000'),
  (113, 21, 7, 316.282, 316.282, 42.5, 13441.98, 0, 7, '000'),
  (114, 21, 8, 57.559, 57.559, 33.9, 1951.25, 0, 7, '000'),
  (115, 21, 9, 94.152, 94.152, 79.9, 7522.74, 0, 7, '000'),
  (116, 21, 10, 242.895, 242.895, 31.5, 7651.19, 0, 7, '000'),
  (117, 22, 4, 360.757, 360.757, 12.4, 4473.39, 0, 0, '040'),
  (118, 22, 19, 224.374, 224.374, 9.9, 2221.3, 0, 0, '040'),
  (119, 22, 20, 157.978, 157.978, 22.5, 3554.51, 0, 0, '040'),
  (120, 22, 15, 371.262, 371.262, 18.9, 7016.85, 0, 0, '040'),
  (121, 22, 16, 29.142, 29.142, 24.9, 725.64, 0, 0, '040'),
  (122, 23, 1, 327.916, 327.916, 54.9, 18002.59, 0, 7, '000'),
  (123, 23, 2, 118.576, 118.576, 48.5, 5750.94, 0, 7, '000'),
  (124, 23, 3, 65.086, 65.086, 29.9, 1946.07, 0, 7, '000'),
  (125, 23, 4, 55.348, 55.348, 12.4, 686.32, 0, 7, '000'),
  (126, 23, 6, 125.521, 125.521, 39.9, 5008.29, 0, 7, '000'),
  (127, 23, 7, 312.335, 312.335, 42.5, 13274.24, 0, 7, '000'),
  (128, 23, 8, 78.507, 78.507, 33.9, 2661.39, 0, 7, '000'),
  (129, 23, 9, 226.029, 226.029, 79.9, 18059.72, 0, 7, '000'),
  (130, 23, 10, 247.12, 247.12, 31.5, 7784.28, 0, 7, '000'),
  (131, 23, 11, 149.042, 149.042, 32.9, 4903.48, 0, 7, '000'),
  (132, 23, 12, 213.57, 213.57, 29.5, 6300.31, 0, 7, '000'),
  (133, 23, 13, 35.106, 35.106, 33.5, 1176.05, 0, 7, '000'),
  (134, 31, 6, 33.933, 33.933, 39.9, 1353.93, 0, 12, '000'),
  (135, 31, 7, 87.793, 87.793, 42.5, 3731.2, 0, 12, '000'),
  (136, 31, 8, 262.387, 262.387, 33.9, 8894.92, 0, 12, '000'),
  (137, 31, 11, 169.354, 169.354, 32.9, 5571.75, 0, 12, '000'),
  (138, 31, 12, 127.606, 127.606, 29.5, 3764.38, 0, 12, '000'),
  (139, 31, 13, 227.487, 227.487, 33.5, 7620.81, 0, 12, '000'),
  (140, 31, 21, 13, 13, 52, 676, 0, 12, '000'),
  (141, 32, 14, 103.421, 103.421, 27.9, 2885.45, 0, 12, '000'),
  (142, 32, 15, 78.154, 78.154, 18.9, 1477.11, 0, 12, '000'),
  (143, 32, 17, 298.977, 298.977, 21.9, 6547.6, 0, 12, '000'),
  (144, 32, 18, 42.123, 42.123, 19.9, 838.25, 0, 12, '000'),
  (145, 41, 1, 122.492, 122.492, 54.9, 6724.81, 0, 12, '020'),
  (146, 41, 2, 194.203, 194.203, 48.5, 9418.85, 0, 12, '020'),
  (147, 41, 3, 138.399, 138.399, 29.9, 4138.13, 0, 12, '020'),
  (148, 41, 4, 177.171, 177.171, 12.4, 2196.92, 0, 12, '020'),
  (149, 41, 6, 236.097, 236.097, 39.9, 9420.27, 0, 12, '020'),
  (150, 41, 7, 38.938, 38.938, 42.5, 1654.87, 0, 12, '020'),
  (151, 41, 8, 200.391, 200.391, 33.9, 6793.25, 0, 12, '020'),
  (152, 41, 9, 72.706, 72.706, 79.9, 5809.21, 0, 12, '020'),
  (153, 41, 10, 137.877, 137.877, 31.5, 4343.13, 0, 12, '020'),
  (154, 41, 11, 355.443, 355.443, 32.9, 11694.07, 0, 12, '020'),
  (155, 41, 12, 167.185, 167.185, 29.5, 4931.96, 0, 12, '020'),
  (156, 41, 13, 366.023, 366.023, 33.5, 12261.77, 0, 12, '020'),
  (157, 41, 14, 40.564, 40.564, 27.9, 1131.74, 0, 12, '020'),
  (158, 41, 15, 217.372, 217.372, 18.9, 4108.33, 0, 12, '020'),
  (159, 41, 16, 302.387, 302.387, 24.9, 7529.44, 0, 12, '020'),
  (160, 41, 17, 313.154, 313.154, 21.9, 6858.07, 0, 12, '020'),
  (161, 41, 18, 137.165, 137.165, 19.9, 2729.58, 0, 12, '020'),
  (162, 41, 19, 140.866, 140.866, 9.9, 1394.57, 0, 12, '020'),
  (163, 41, 20, 194.776, 194.776, 22.5, 4382.46, 0, 12, '020'),
  (164, 41, 22, 305.256, 305.256, 56, 17094.34, 0, 12, '020'),
  (165, 41, 23, 37.305, 37.305, 64.9, 2421.09, 0, 12, '020'),
  (166, 41, 21, 12, 12, 52, 624, 0, 12, '020');

INSERT INTO "KORVA_MAT.NOTA_SAIDA_DESCONTO" ("SEQUENCIAL_NOTA_SAIDA", "TIPO", "PERCENTUAL", "VALOR") VALUES
  (23, 'PR', 2, 1711.07);

INSERT INTO "KORVA_FIN.TITULO_RECEBER" ("SEQUENCIAL_TITULO_RECEBER", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "NUMERO_TITULO", "DATA_EMISSAO", "DATA_VENCIMENTO", "VALOR", "TIPO_COBRANCA", "SITUACAO", "SITUACAO_DUPLICATA", "OBSERVACAO") VALUES
  (100, 1, 1005, '126-1', 45370, 45400, 15619.38, 'CA', 'A', 'G', NULL),
  (101, 1, 1005, '126-2', 45370, 45415, 15619.38, 'CA', 'A', 'G', NULL),
  (102, 1, 1008, '127-1', 45370, 45400, 4052.96, 'CA', 'A', 'G', NULL),
  (103, 1, 1008, '127-2', 45370, 45415, 4052.96, 'CA', 'A', 'G', NULL),
  (104, 4, 1005, '410-1', 45370, 45400, 24942.41, 'CA', 'A', 'G', NULL),
  (105, 4, 1005, '410-2', 45370, 45415, 24942.41, 'CA', 'A', 'G', NULL),
  (106, 4, 1005, '410-3', 45368, 45368, 1000, 'AD', 'A', 'G', 'Adiantamento recebido por depósito.'),
  (107, 4, 1007, '411-1', 45370, 45400, 8366.14, 'CA', 'A', 'G', NULL),
  (108, 4, 1007, '411-2', 45370, 45415, 8366.13, 'CA', 'A', 'G', NULL),
  (109, 4, 1005, '412-1', 45370, 45400, 42011.31, 'CA', 'A', 'G', NULL),
  (110, 4, 1005, '412-2', 45370, 45415, 42011.3, 'CA', 'A', 'G', NULL),
  (111, 5, 1006, '520-1', 45370, 45400, 16016.5, 'CA', 'A', 'G', NULL),
  (112, 5, 1006, '520-2', 45370, 45415, 16016.49, 'CA', 'A', 'G', NULL),
  (113, 5, 1006, '521-1', 45370, 45400, 5874.2, 'CA', 'A', 'G', NULL),
  (114, 5, 1006, '521-2', 45370, 45415, 5874.21, 'CA', 'A', 'G', NULL),
  (115, 2, 1002, '305-1', 45370, 45400, 63877.93, 'CA', 'A', 'G', NULL),
  (116, 2, 1002, '305-2', 45370, 45415, 63877.93, 'CA', 'A', 'G', NULL);

INSERT INTO "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER" ("SEQUENCIAL_TITULO_RECEBER", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_NOTA_SAIDA", "TITULO_ADIANTAMENTO") VALUES
  (100, 11, 11, 0),
  (101, 11, NULL, 0),
  (102, 12, 12, 0),
  (103, 12, NULL, 0),
  (104, 21, 21, 0),
  (105, 21, NULL, 0),
  (106, 21, NULL, 1),
  (107, 22, 22, 0),
  (108, 22, NULL, 0),
  (109, 23, 23, 0),
  (110, 23, NULL, 0),
  (111, 31, 31, 0),
  (112, 31, NULL, 0),
  (113, 32, 32, 0),
  (114, 32, NULL, 0),
  (115, 41, 41, 0),
  (116, 41, NULL, 0);

INSERT INTO "KORVA_VEN.CONTA_CORRENTE_ENTIDADE" ("SEQUENCIAL_CONTA_CORRENTE", "CODIGO_EMPRESA", "ID_ENTIDADE", "CODIGO_CLIENTE", "SEQUENCIAL_NOTA_SAIDA", "DOCUMENTO", "DATA_MOVIMENTO", "TIPO_MOVIMENTO", "VALOR") VALUES
  (100, 1, NULL, 1005, 11, '126', 45370, 'D', 31238.76),
  (101, 1, NULL, 1008, 12, '127', 45370, 'D', 8105.92),
  (102, 4, NULL, 1005, 21, '410', 45370, 'D', 49884.82),
  (103, 4, NULL, 1007, 22, '411', 45370, 'D', 16732.27),
  (104, 4, NULL, 1005, 23, '412', 45370, 'D', 84022.61),
  (105, 5, NULL, 1006, 31, '520', 45370, 'D', 32032.99),
  (106, 5, NULL, 1006, 32, '521', 45370, 'D', 11748.41),
  (107, 2, NULL, 1002, 41, '305', 45370, 'D', 127755.86);

INSERT INTO "KORVA_MAT.OBSERVACAO_NOTA_SAIDA" ("SEQUENCIAL_NOTA_SAIDA", "SEQUENCIA", "ORIGEM", "SEQUENCIAL_GRUPO_ICMS", "OBSERVACAO") VALUES
  (1, 1, 'F', 1, 'Base de cálculo reduzida conforme Anexo IX, art. 8º do RCTE/GO.'),
  (2, 1, 'F', NULL, 'Operação interestadual com alíquota de 12% de ICMS.'),
  (3, 1, 'F', 2, 'Isento de ICMS conforme Anexo IX, art. 6º do RCTE/GO.'),
  (11, 1, 'F', 1, 'ICMS recolhido conforme regime normal de apuração.'),
  (12, 1, 'F', 1, 'Base de cálculo reduzida conforme Anexo IX, art. 8º do RCTE/GO.'),
  (21, 1, 'F', 1, 'ICMS recolhido conforme regime normal de apuração.'),
  (21, 9, 'D', NULL, 'Distribuição Rota Norte: descarga pelo cliente, agendar com 24 horas.'),
  (22, 1, 'F', NULL, 'Isenção de ICMS para a Zona Franca de Manaus conforme Convênio ICMS 65/88. Cadastro SUFRAMA 200418765.'),
  (22, 2, 'F', NULL, 'Abatimento de PIS e Cofins conforme Lei 10.996/2004.'),
  (22, 9, 'D', NULL, 'Distribuição Rota Norte: descarga pelo cliente, agendar com 24 horas.'),
  (23, 1, 'F', 1, 'ICMS recolhido conforme regime normal de apuração.'),
  (23, 9, 'D', NULL, 'Distribuição Rota Norte: descarga pelo cliente, agendar com 24 horas.'),
  (31, 1, 'F', 1, 'ICMS recolhido conforme regime normal de apuração.'),
  (32, 1, 'F', 1, 'ICMS recolhido conforme regime normal de apuração.'),
  (41, 1, 'F', 1, 'Base de cálculo reduzida conforme Anexo IX, art. 8º do RCTE/GO.'),
  (41, 2, 'F', NULL, 'Documento emitido por empresa optante pelo regime normal. Não gera direito a crédito de IPI. Mercadoria destinada a comercialização; conservar sob refrigeração entre 0 e 4 graus Celsius durante todo o transporte e armazenagem.');

INSERT INTO "KORVA_FIS.RESUMO_NOTA_SAIDA" ("SEQUENCIAL_NOTA_SAIDA", "CODIGO_NATUREZA_OPERACAO", "ALIQUOTA", "BASE_CALCULO", "IMPOSTO_DEBITADO", "OBSERVACAO") VALUES
  (1, '5.101', 12, 13114.01, 1573.68, 'RED. BASE 41,67%'),
  (2, '6.101', 12, 28384, 3406.08, 'TRIBUTADA'),
  (3, '5.101', 0, 1161, 0, 'ISENTA'),
  (11, '6.101', 12, 30888.76, 3706.65, 'TRIBUTADA'),
  (12, '5.101', 12, 4728.18, 567.38, 'RED. BASE 41,67%'),
  (21, '5.101', 7, 49884.82, 3491.94, 'TRIBUTADA'),
  (22, '6.101', 0, 17991.69, 0, 'ISENTA SUFRAMA'),
  (23, '5.101', 7, 85553.68, 5988.76, 'TRIBUTADA'),
  (31, '5.101', 12, 31612.99, 3793.56, 'TRIBUTADA'),
  (32, '5.101', 12, 11748.41, 1409.81, 'TRIBUTADA'),
  (41, '5.101', 12, 74464.56, 8935.75, 'RED. BASE 41,67%');

INSERT INTO "KORVA_MAT.NOTA_SAIDA" ("SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA", "CODIGO_EMPRESA", "SITUACAO", "SERIE", "ESPECIE", "ORIGEM", "CODIGO_CLIENTE", "DATA_EMISSAO", "DATA_SAIDA", "CODIGO_NATUREZA_OPERACAO", "TOTAL_PRODUTOS", "VALOR_TOTAL", "OBSERVACOES") VALUES
  (51, 88, 1, 'I', 'U', 'NFS', 'M', 1001, 45370, 45370, '5.933', 3850, 3850, 'Serviço prestado conforme contrato 12/2024.');

INSERT INTO "KORVA_MAT.ITEM_NOTA_SERVICO" ("SEQUENCIAL_ITEM_SERVICO", "SEQUENCIAL_NOTA_SAIDA", "CODIGO_SERVICO", "DESCRICAO", "QUANTIDADE", "VALOR_UNITARIO", "VALOR_TOTAL") VALUES
  (1, 51, '14.01', 'Desossa e porcionamento de carcaças de terceiros', 1, 2650, 2650),
  (2, 51, '11.04', 'Armazenagem refrigerada em câmara fria (30 dias)', 1, 1200, 1200);

INSERT INTO "KORVA_FIS.TRIBUTACAO_SAIDA" ("SEQUENCIAL_NOTA_SAIDA", "TIPO_TRIBUTO", "BASE_CALCULO", "ALIQUOTA", "VALOR", "RETIDO") VALUES
  (51, 'ISS', 3850, 3, 115.5, 0),
  (51, 'IRRF', 3850, 1.5, 57.75, 1);
