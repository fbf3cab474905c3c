-- Demo rows: states and tax regions, natures of operation, customer types,
-- parties (customers and carriers), the material tree, fiscal classifications,
-- tax groups with their rules, and products.

INSERT INTO "KORVA_MAT.ESTADO" ("UF", "NOME", "CODIGO_REGIAO_UF") VALUES
  ('GO', 'Goiás', 1), ('DF', 'Distrito Federal', 1), ('MT', 'Mato Grosso', 1), ('MS', 'Mato Grosso do Sul', 1),
  ('SP', 'São Paulo', 2), ('MG', 'Minas Gerais', 2), ('RJ', 'Rio de Janeiro', 2),
  ('TO', 'Tocantins', 3), ('PA', 'Pará', 3), ('PR', 'Paraná', 4), ('BA', 'Bahia', 5),
  ('EX', 'Exterior', 9);

INSERT INTO "KORVA_MAT.NATUREZA_OPERACAO" ("CODIGO_NATUREZA_OPERACAO", "NOME", "TIPO") VALUES
  ('5.101', 'Venda de produção do estabelecimento', 'S'),
  ('6.101', 'Venda de produção do estabelecimento fora do estado', 'S'),
  ('5.910', 'Remessa em bonificação', 'S'),
  ('1.201', 'Devolução de venda de produção do estabelecimento', 'E'),
  ('2.201', 'Devolução de venda de produção de fora do estado', 'E');

INSERT INTO "KORVA_FIN.TIPO_CLIENTE" ("SEQUENCIAL_TIPO_CLIENTE", "DESCRICAO", "ATIVO") VALUES
  (1, 'Supermercado', 1), (2, 'Açougue', 1), (3, 'Distribuidor', 1), (4, 'Consumidor final', 1);

INSERT INTO "KORVA_VEN.ENTIDADE" ("ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "FANTASIA", "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "FONE", "E_MAIL", "CONTATO", "DATA_CADASTRO", "ATIVA") VALUES
  (1, 1001, 'Supermercado Bom Preço Ltda', 'Bom Preço', 'J', '18.342.596/0001-73', '10.834.259-6', 'Avenida T-9', '2150', 'Jardim América', 'Goiânia', 'GO', '74255-220', '(62) 3251-7700', 'compras@bompreco.com.br', 'Marcos Vieira', 45342, 1),
  (2, 1002, 'Casa de Carnes Santa Luzia Ltda', 'Santa Luzia', 'J', '26.451.873/0001-04', '10.645.187-3', 'Rua Engenheiro Portela', '418', 'Centro', 'Anápolis', 'GO', '75023-085', '(62) 3324-1180', 'santaluzia@uol.com.br', 'Luzia Gonçalves', 45342, 1),
  (3, 1003, 'Distribuidora Paulista de Alimentos S.A.', 'DPA', 'J', '33.927.164/0001-18', '110.392.716.114', 'Rua do Gasômetro', '1275', 'Brás', 'São Paulo', 'SP', '03004-001', '(11) 3315-4200', 'suprimentos@dpa.com.br', 'Renata Okamoto', 45342, 1),
  (4, 1004, 'José Carlos Ferreira', NULL, 'F', '529.982.247-25', 'MG-12.345.678', 'Rua Goiás', '77', 'Fundinho', 'Uberlândia', 'MG', '38400-028', '(34) 3232-5566', NULL, NULL, 45352, 1),
  (5, 2001, 'Transportes Rodoviários Cerrado Ltda', 'TR Cerrado', 'J', '41.583.027/0001-31', '10.158.302-7', 'Avenida Presidente Vargas', '3900', 'Vila Maria', 'Rio Verde', 'GO', '75905-440', '(64) 3623-9000', 'operacao@trcerrado.com.br', NULL, 45342, 1),
  (6, 2002, 'Frio Sul Logística Ltda', 'Frio Sul', 'J', '52.760.438/0001-71', '244.527.604.110', 'Rodovia Anhanguera, Km 98', 'S/N', 'Jardim Campo Belo', 'Campinas', 'SP', '13069-090', '(19) 3244-6100', 'trafego@friosul.com.br', NULL, 45342, 1);

INSERT INTO "KORVA_FIN.CLIENTE" ("CODIGO_CLIENTE", "ID_ENTIDADE", "RAZAO_SOCIAL", "NOME_FANTAZIA", "TIPO_PESSOA", "CGC", "INSCRICAO_ESTADUAL", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "FONE", "E_MAIL", "ENDERECO_COBRANCA", "NUMERO_COBRANCA", "BAIRRO_COBRANCA", "CIDADE_COBRANCA", "UF_COBRANCA", "CEP_COBRANCA", "LIMITE_CREDITO", "SEQUENCIAL_TIPO_CLIENTE", "ATIVO", "DATA_CADASTRO") VALUES
  (1001, 1, 'Supermercado Bom Preço Ltda', 'Bom Preço', 'J', '18342596000173', '108342596', 'Avenida T-9', '2150', 'Jardim América', 'Goiânia', 'GO', '74255-220', '(62) 3251-7700', 'compras@bompreco.com.br', 'Avenida T-9', '2150', 'Jardim América', 'Goiânia', 'GO', '74255-220', 150000, 1, 1, 45342),
  (1002, 2, 'Casa de Carnes Santa Luzia Ltda', 'Santa Luzia', 'J', '26451873000104', '106451873', 'Rua Engenheiro Portela', '418', 'Centro', 'Anápolis', 'GO', '75023-085', '(62) 3324-1180', 'santaluzia@uol.com.br', NULL, NULL, NULL, NULL, NULL, NULL, 30000, 2, 1, 45342),
  (1003, 3, 'Distribuidora Paulista de Alimentos S.A.', 'DPA', 'J', '33927164000118', '110392716114', 'Rua do Gasômetro', '1275', 'Brás', 'São Paulo', 'SP', '03004-001', '(11) 3315-4200', 'suprimentos@dpa.com.br', 'Caixa Postal 4410', NULL, 'Brás', 'São Paulo', 'SP', '03004-970', 400000, 3, 1, 45342),
  (1004, 4, 'José Carlos Ferreira', NULL, 'F', '52998224725', 'ISENTO', 'Rua Goiás', '77', 'Fundinho', 'Uberlândia', 'MG', '38400-028', '(34) 3232-5566', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 5000, 4, 1, 45352);

INSERT INTO "KORVA_VEN.TRANSPORTADORA" ("SEQUENCIAL_TRANSPORTADORA", "ID_ENTIDADE", "RAZAO_SOCIAL", "TIPO_PESSOA", "CGC", "INSCRICAO_ESTADUAL", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "TELEFONE", "PLACA_VEICULO", "ATIVA") VALUES
  (1, 5, 'Transportes Rodoviários Cerrado Ltda', 'J', '41.583.027/0001-31', '10.158.302-7', 'Avenida Presidente Vargas', '3900', 'Vila Maria', 'Rio Verde', 'GO', '75905-440', '(64) 3623-9000', 'NKT-4821', 1),
  (2, 6, 'Frio Sul Logística Ltda', 'J', '52.760.438/0001-71', '244.527.604.110', 'Rodovia Anhanguera, Km 98', 'S/N', 'Jardim Campo Belo', 'Campinas', 'SP', '13069-090', '(19) 3244-6100', 'FSL-2E37', 1);

INSERT INTO "KORVA_MAT.FAMILIA" ("CODIGO_FAMILIA", "DESCRICAO") VALUES (1, 'Carne bovina'), (2, 'Miúdos bovinos');
INSERT INTO "KORVA_MAT.GRUPO" ("CODIGO_FAMILIA", "CODIGO_GRUPO", "DESCRICAO") VALUES
  (1, 1, 'Cortes traseiros'), (1, 2, 'Cortes dianteiros'), (2, 1, 'Vísceras');
INSERT INTO "KORVA_MAT.MATERIAL" ("CODIGO_MATERIAL", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA", "CODIGO_FAMILIA", "CODIGO_GRUPO") VALUES
  (101, 'Picanha bovina', 'KG', 1, 1),
  (102, 'Contrafilé bovino', 'KG', 1, 1),
  (103, 'Acém bovino', 'KG', 1, 2),
  (201, 'Fígado bovino', 'KG', 2, 1);

INSERT INTO "KORVA_FIS.CLASSIFICACAO_FISCAL" ("ID_CLASSIFICACAO_FISCAL", "CODIGO_CLASSIFICACAO", "DESCRICAO", "ALIQUOTA_IPI") VALUES
  (1, '02013000', 'Carnes desossadas de bovino, frescas ou refrigeradas', 0),
  (2, '02023000', 'Carnes desossadas de bovino, congeladas', 0),
  (3, '02062200', 'Fígados de bovino, congelados', 0);

INSERT INTO "KORVA_VEN.LINHA" ("SEQUENCIAL_LINHA", "DESCRICAO") VALUES
  (1, 'Resfriados a vácuo'), (2, 'Congelados');

INSERT INTO "KORVA_VEN.GRUPO_ICMS" ("SEQUENCIAL_GRUPO_ICMS", "DESCRICAO") VALUES
  (1, 'Carnes resfriadas'), (2, 'Miúdos congelados');
-- Rules per destination region (1 Centro-Oeste, 2 Sudeste, 3 Norte) and order category.
INSERT INTO "KORVA_VEN.ITEM_GRUPO_ICMS" ("SEQUENCIAL_ITEM_GRUPO_ICMS", "SEQUENCIAL_GRUPO_ICMS", "DESTINO", "SEQUENCIAL_CATEGORIA_PEDIDO", "CODIGO_SITUACAO_TRIBUTARIA", "ALIQUOTA", "PERCENTUAL_REDUCAO_BASE", "OBSERVACAO") VALUES
  (1, 1, 1, 1, '020', 12, 41.67, 'Base de cálculo reduzida conforme Anexo IX, art. 8º do RCTE/GO.'),
  (2, 1, 2, 2, '000', 12, 0, NULL),
  (3, 1, 3, 2, '000', 7, 0, NULL),
  (4, 2, 1, 1, '040', 0, 0, 'Isento de ICMS conforme Anexo IX, art. 6º do RCTE/GO.'),
  (5, 2, 2, 2, '000', 12, 0, NULL),
  (6, 1, 1, 3, '041', 0, 0, 'Remessa em bonificação sem incidência de ICMS.');

INSERT INTO "KORVA_VEN.PRODUTO" ("SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "DESCRICAO_FATURAMENTO", "CODIGO_MATERIAL", "CODIGO_UNIDADE_MEDIDA", "CODIGO_UNIDADE_MEDIDA_FATURAM", "QUANTIDADE_CAIXA", "EMBALAGEM", "CLASSIFICACAO_FISCAL", "ID_CLASSIFICACAO_FISCAL", "SEQUENCIAL_GRUPO_ICMS", "SEQUENCIAL_LINHA", "ALIQUOTA_IPI", "OBSERVACAO", "ATIVO") VALUES
  (1, '10010', 'Picanha bovina resfriada', 'PICANHA BOVINA RESFRIADA', 101, 'KG', 'KG', 1, 'Vácuo', '02013000', 1, 1, 1, 0, 'Manter entre 0 e 4 graus', 1),
  (2, '10020', 'Contrafilé bovino resfriado', 'CONTRAFILE BOVINO RESFRIADO', 102, 'KG', 'KG', 1, 'Vácuo', '02013000', 1, 1, 1, 0, NULL, 1),
  (3, '10030', 'Acém bovino resfriado', 'ACEM BOVINO RESFRIADO', 103, 'KG', 'KG', 1, 'Vácuo', '02013000', 1, 1, 1, 0, NULL, 1),
  (4, '20010', 'Fígado bovino congelado', 'FIGADO BOVINO CONGELADO', 201, 'KG', 'KG', 1, 'Caixa 18 kg', '02062200', 3, 2, 2, 0, 'Manter a -18 graus', 1),
  (5, '20011', 'Fígado bovino congelado caixa', 'FIGADO BOVINO CONGELADO CX', 201, 'CX', 'CX', 18, 'Caixa 18 kg', '02062200', 3, 2, 2, 0, NULL, 1);
