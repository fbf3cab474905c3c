-- Demo rows: the companies of the installation (1 head office, 2 trading arm,
-- 4 and 5 the plants that print their own invoice layouts), the configuration
-- row, sales parameters, document counters and order categories.
-- Dates are day numbers since 30/12/1899 (45366 = 15/03/2024).

INSERT INTO "KORVA_FIS.EMPRESA" ("CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "RAMO_ATIVIDADE", "CGC", "INSCRICAO_ESTADUAL", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "FONE", "FAX", "E_MAIL", "SIF") VALUES
  (1, 'Frigorífico Boi Dourado Ltda', 'Boi Dourado', 'Abate de bovinos', '07.412.368/0001-06', '10.412.368-5', 'Rodovia GO-174, Km 3', 'S/N', 'Distrito Agroindustrial', 'Rio Verde', 'GO', '75905-000', '(64) 3621-4400', '(64) 3621-4401', 'faturamento@boidourado.com.br', '1234'),
  (2, 'Boi Dourado Comércio de Carnes Ltda', 'Boi Dourado Comércio', 'Comércio atacadista de carnes', '07.412.368/0002-97', '10.412.369-3', 'Avenida Anhanguera', '5320', 'Setor Oeste', 'Goiânia', 'GO', '74110-010', '(62) 3215-8800', NULL, 'comercial@boidourado.com.br', NULL),
  (4, 'Frigorífico Boi Dourado Ltda - Unidade Araguaína', 'Boi Dourado Araguaína', 'Abate de bovinos', '07.412.368/0004-59', '29.412.368-0', 'Rodovia BR-153, Km 112', 'S/N', 'Zona Rural', 'Araguaína', 'TO', '77813-000', '(63) 3411-2200', NULL, 'araguaina@boidourado.com.br', '2891'),
  (5, 'Frigorífico Boi Dourado Ltda - Unidade Cáceres', 'Boi Dourado Cáceres', 'Abate de bovinos', '07.412.368/0005-30', '13.412.368-2', 'Rodovia BR-070, Km 8', 'S/N', 'Distrito Industrial', 'Cáceres', 'MT', '78200-000', '(65) 3223-1900', NULL, 'caceres@boidourado.com.br', '3307');

INSERT INTO "KORVA.CONFIG_KORVA" ("ID_CONFIG_KORVA", "CALCULO_FATURAMENTO", "CONTROLA_FORMULARIO", "VALIDAR_ENDERECO_CLIENTE", "UTILIZA_FOLHA_PAGAMENTO", "CODIGO_PAIS_EMPRESA", "APROVACAO_LIMITE_CREDITO", "CODIGO_RE_FUNCIONARIO", "VALIDAR_CNPJ_CPF", "UTILIZA_TELEMARKETING", "MASCARA_CPF", "MASCARA_CNPJ", "VALIDAR_INSCRICAO_ESTADUAL", "IMPRESSAO_VENCIMENTO_FAT", "UTILIZA_CONTROLE_CNPJ_TEMP", "UTILIZA_WEBSERVICE_CEP", "ANALISE_CREDITO_TERCEIROS") VALUES
  (1, 'METODO_A', 0, 1, 0, 55, 0, 0, 1, 0, '999.999.999-99;0;_', '99.999.999/9999-99;0;_', 0, 1, 0, 0, 0);

INSERT INTO "KORVA_VEN.PARAMETROS" ("CODIGO_EMPRESA", "CONTROLA_NUMERACAO_NOTA", "SERIE", "IMPRIME_FRETE_NOTA", "UTILIZA_SELO_FISCAL", "PERCENTUAL_BASE", "IMPRIME_TIPO_NOTA", "IMPRIME_IPI_NOTA") VALUES
  (1, 1, '1', 1, 0, 100, 0, 0),
  (2, 0, '1', 0, 0, 100, 0, 0),
  (4, 1, '2', 1, 0, 100, 1, 0),
  (5, 1, '3', 1, 0, 100, 1, 0);

INSERT INTO "KORVA_FIS.PARAMETROS" ("CODIGO_EMPRESA", "REGIME_TRIBUTARIO") VALUES (1, 3), (2, 3), (4, 3), (5, 3);

-- Last number used per company: the next invoice of company 1 is 1501.
INSERT INTO "KORVA_MAT.NOTA_SAIDA_SEQUENCIA" ("CODIGO_EMPRESA", "SEQUENCIA_NOTA") VALUES
  (1, 1500), (2, 300), (4, 8000), (5, 120);

INSERT INTO "KORVA_VEN.CATEGORIA_PEDIDO" ("SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO", "ATIVA", "SERIE", "ESPECIE") VALUES
  (1, 'Venda mercado interno', 1, '1', 'NF'),
  (2, 'Venda interestadual', 1, '1', 'NF'),
  (3, 'Bonificação', 1, '2', 'NFB'),
  (4, 'Venda a prazo (antiga)', 0, '1', 'NF');

INSERT INTO "KORVA_VEN.LAYOUT_EXP" ("ID_LAYOUT_EXP", "DESCRICAO", "ATIVO") VALUES
  (1, 'Exportação EDI supermercados', 1),
  (2, 'Exportação planilha antiga', 0);
