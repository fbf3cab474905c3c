-- Pre-registrations waiting for the registry (two users, one cancelled), sales
-- regions, price-table numbers, the change log of a few parties and a postal
-- code without city. SUPERVISOR may effectuate pre-registrations.
INSERT INTO "KORVA_FIN.REGIAO_VENDA" ("SEQUENCIAL_REGIAO_VENDA", "NOME") VALUES
  (1, 'Centro-Oeste'), (2, 'Triângulo Mineiro');
UPDATE "KORVA_VEN.TABELA_PRECO" SET "NUMERO_TABELA" = "SEQUENCIAL_TABELA_PRECO" * 10;
UPDATE "KORVA_RH.FUNCIONARIO" SET "PERMITE_EFETIVAR_PRE_CAD_ENTID" = 1 WHERE "USERNAME" = 'SUPERVISOR';

INSERT INTO "KORVA_VEN.ENTIDADE_PRE_CADASTRO" ("ID_ENTIDADE_PRE_CADASTRO", "RAZAO_SOCIAL", "FANTASIA", "ENDERECO",
  "ENDERECO_NUMERO", "ENDERECO_BAIRRO", "CIDADE", "CEP", "UF", "ID_PAIS", "E_MAIL", "FONE", "CONTATO", "TIPO_ENTIDADE",
  "CPF_CNPJ", "RG_INSCRICAO", "DATA_CADASTRO", "SITUACAO", "SUGESTAO_LIMITE_CREDITO", "SEQUENCIAL_REGIAO_VENDA",
  "SEQUENCIAL_TABELA_PRECO", "USUARIO_CRIACAO", "CODIGO_REPRESENTANTE", "DATA_CANCELAMENTO", "MOTIVO_CANCELAMENTO") VALUES
  (1, 'Açougue Boi Gordo Ltda', 'Boi Gordo', 'Rua 7', '45', 'Setor Oeste', 'Goiânia', '74110-060', 'GO', 1,
   'compras@boigordo.com.br', '(62) 3224-5510', 'Rogério', 'J', '34028316000103', '10.340.283-1', 45400, 'P', 15000, 1,
   2, 'SYSTEM', 1, NULL, NULL),
  (2, 'Luciana Ferreira Borges', NULL, 'Avenida Rondon Pacheco', '1020', 'Tabajaras', 'Uberlândia', '38400-242', 'MG', 1,
   NULL, '(34) 3211-0909', NULL, 'F', '52998224725', 'MG-12.345.678', 45402, 'P', 5000, 2,
   NULL, 'SUPERVISOR', NULL, NULL, NULL),
  (3, 'Mercearia Dois Irmãos Ltda', 'Dois Irmãos', 'Rua 15', '8', 'Centro', 'Anápolis', '75023-085', 'GO', 1,
   NULL, NULL, NULL, 'J', '11444777000161', 'ISENTO', 45390, 'C', NULL, 1,
   NULL, 'SYSTEM', 2, 45395, 'CLIENTE DESISTIU DA COMPRA');
UPDATE "SYS.SEQUENCES" SET "LAST_VALUE" = 3 WHERE "NAME" = 'KORVA_VEN.SQ_ENTIDADE_PRE_CADASTRO';

-- Changes of Frigorífico Serra Dourada (customer 5007) and of a supplier whose
-- key is another number.
INSERT INTO "KORVA.PARAMETRO_LOG" ("DATA_ALTERACAO", "USUARIO", "NOME_TABELA", "CHAVE_TABELA", "NOME_CAMPO",
  "VALOR_ANTERIOR", "VALOR_ATUAL") VALUES
  (45342.4, 'SYSTEM', 'KORVA_FIN.CLIENTE', '5007', 'FONE', '(62) 3311-2000', '(62) 3311-2020'),
  (45343.6, 'SUPERVISOR', 'KORVA_FIN.CLIENTE', '5007', 'ATIVO', '1', '0'),
  (45343.7, 'SUPERVISOR', 'KORVA_VEN.ENTIDADE', '5007', 'ATIVA', '1', '0');

INSERT INTO "KORVA_FIN.CEP" ("CEP", "LOGRADOURO", "CODIGO_CIDADE", "BAIRRO") VALUES
  ('74110-060', 'Rua 7', NULL, 'Setor Oeste');
