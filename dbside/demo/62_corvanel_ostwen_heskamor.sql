-- Demo rows of the Corvanel, Ostwen and Heskamor invoice layouts (keys
-- 1100-1199, customers 9200-9299): invoice 1101 of company 1 fits one page
-- (a body text with a line break, freight, two titles); invoice 1102 of
-- company 1 has 22 items, a seal and fifteen fiscal observations: three pages
-- on the continuous forms, more body lines than a single-sheet layout takes.
-- Generated with consistent totals.

INSERT INTO "KORVA_VEN.ENTIDADE" ("ID_ENTIDADE", "CODIGO_ENTIDADE", "NOME", "FANTASIA", "TIPO_ENTIDADE", "CPF_CNPJ", "RG_INSCRICAO", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "FONE", "DATA_CADASTRO", "ATIVA") VALUES
  (1101, 9201, 'Casa de Carnes Serra Azul Ltda', 'Serra Azul', 'J', '19.284.736/0001-67', '10.928.473-6', 'Rua das Acácias', '215', 'Jardim Goiás', 'Goiânia', 'GO', '74805-100', '(62) 3241-7788', 45342, 1),
  (1102, 9202, 'Atacadão Vale do Araguaia Ltda', 'Vale do Araguaia', 'J', '33.572.018/0001-17', '13.357.201-8', 'Avenida Brasil', '4100', 'Setor Industrial', 'Barra do Garças', 'MT', '78600-000', '(66) 3401-2250', 45342, 1);

INSERT INTO "KORVA_FIN.CLIENTE" ("CODIGO_CLIENTE", "ID_ENTIDADE", "RAZAO_SOCIAL", "NOME_FANTAZIA", "TIPO_PESSOA", "CGC", "INSCRICAO_ESTADUAL", "ENDERECO", "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "FONE", "SUFRAMA", "DATA_VALIDADE_SUFRAMA", "VALIDA_SUFRAMA", "LIMITE_CREDITO", "SEQUENCIAL_TIPO_CLIENTE", "ATIVO", "DATA_CADASTRO") VALUES
  (9201, 1101, 'Casa de Carnes Serra Azul Ltda', 'Serra Azul', 'J', '19284736000167', '109284736', 'Rua das Acácias', '215', 'Jardim Goiás', 'Goiânia', 'GO', '74805-100', '(62) 3241-7788', NULL, NULL, 0, 80000, 1, 1, 45342),
  (9202, 1102, 'Atacadão Vale do Araguaia Ltda', 'Vale do Araguaia', 'J', '33572018000117', '133572018', 'Avenida Brasil', '4100', 'Setor Industrial', 'Barra do Garças', 'MT', '78600-000', '(66) 3401-2250', NULL, NULL, 0, 300000, 1, 1, 45342);

INSERT INTO "KORVA_VEN.ROMANEIO" ("SEQUENCIAL_ROMANEIO", "CODIGO_EMPRESA", "DATA_ROMANEIO", "CODIGO_MOTORISTA", "PLACA_VEICULO", "OBSERVACAO") VALUES
  (1101, 1, 45370, 801, 'NKT-4821', NULL);

INSERT INTO "KORVA_VEN.PEDIDO" ("SEQUENCIAL_PEDIDO", "NUMERO_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "DATA_PEDIDO", "SEQUENCIAL_CATEGORIA_PEDIDO", "SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_ROMANEIO", "CODIGO_REPRESENTANTE", "SITUACAO", "DATA_IMPRESSAO_NOTA", "PEDIDO_CLIENTE", "SEQUENCIAL_CONDICAO_PAGAMENTO", "ID_ESPECIE_COBRANCA", "SEQUENCIAL_LOCAL_ENTREGA", "SEQUENCIAL_TABELA_PRECO", "TIPO_TRANSPORTE", "DISTRIBUICAO") VALUES
  (1101, 1130, 1, 9201, 45368, 1, 1, 1101, 1, 'F', NULL, 'OC-1130', 2, 1, NULL, 2, 'Rodoviário', 0),
  (1102, 1131, 1, 9202, 45368, 2, 1, 1101, 1, 'F', NULL, 'OC-1131', 2, 1, NULL, 2, 'Rodoviário', 0);

INSERT INTO "KORVA_MAT.NOTA_SAIDA" ("SEQUENCIAL_NOTA_SAIDA", "NOTA_SAIDA", "CODIGO_EMPRESA", "SEQUENCIAL_PEDIDO", "SITUACAO", "SERIE", "ESPECIE", "ORIGEM", "CODIGO_CLIENTE", "DATA_EMISSAO", "DATA_SAIDA", "HORA_SAIDA", "SEQUENCIAL_CATEGORIA_PEDIDO", "CODIGO_NATUREZA_OPERACAO", "SEQUENCIAL_TRANSPORTADORA", "SEQUENCIAL_ROMANEIO", "TIPO_FRETE", "PLACA_VEICULO", "QUANTIDADE_VOLUMES", "ESPECIE_VOLUMES", "MARCA", "PESO_BRUTO", "PESO_LIQUIDO", "TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "BASE_ICMS", "VALOR_ICMS", "VALOR_IPI", "VALOR_TOTAL", "OBSERVACAO_CORPO", "LACRE", "VALOR_ICMS_FRETE", "DESCONTO_SUFRAMA", "VALOR_ICMS_DISPENSADO", "DESCONTO_PIS_SUFRAMA", "DESCONTO_COFINS_SUFRAMA", "OBSERVACOES") VALUES
  (1101, NULL, 1, 1101, 'G', NULL, NULL, 'P', 9201, 45370, 45370, '07:30:00', 1, '5.101', 1, 1101, 'C', 'NKT-4821', 18, 'Caixas', 'Boi Dourado', 951.349, 914.759, 39938.55, 0, 120, 0, 39938.55, 4792.63, 0, 40058.55, 'Descarregar na doca 2.' || CHAR(13) || CHAR(10) || 'Manter a cadeia de frio.', NULL, 14.4, 0, 0, 0, 0, 'Pedido 1130 - entrega 1101.'),
  (1102, NULL, 1, 1102, 'G', NULL, NULL, 'P', 9202, 45370, 45370, '07:30:00', 2, '6.101', 1, 1101, 'F', 'NKT-4821', 126, 'Caixas', 'Boi Dourado', 3130.544, 3010.138, 99503.28, 0, 0, 0, 99503.28, 11940.39, 0, 99503.28, NULL, 'BD-0051102', 0, 0, 0, 0, 0, 'Pedido 1131 - entrega 1101.');

INSERT INTO "KORVA_VEN.ITEM_SAIDA_PRODUTO" ("SEQUENCIAL_ITEM_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "PESO", "VALOR_UNITARIO", "VALOR_TOTAL", "DESCONTO", "ALIQUOTA_ICMS", "CODIGO_SITUACAO_TRIBUTARIA") VALUES
  (1100, 1101, 6, 146.666, 146.666, 39.9, 5851.97, 0, 12, '000'),
  (1101, 1101, 7, 176.736, 176.736, 42.5, 7511.28, 0, 12, '000'),
  (1102, 1101, 8, 278.779, 278.779, 33.9, 9450.61, 0, 12, '000'),
  (1103, 1101, 9, 150.382, 150.382, 79.9, 12015.52, 0, 12, '000'),
  (1104, 1101, 10, 162.196, 162.196, 31.5, 5109.17, 0, 12, '000'),
  (1105, 1102, 6, 184.468, 184.468, 39.9, 7360.27, 0, 12, '000'),
  (1106, 1102, 7, 71.705, 71.705, 42.5, 3047.46, 0, 12, '000'),
  (1107, 1102, 8, 163.334, 163.334, 33.9, 5537.02, 0, 12, '000'),
  (1108, 1102, 9, 196.367, 196.367, 79.9, 15689.72, 0, 12, '000'),
  (1109, 1102, 10, 242.034, 242.034, 31.5, 7624.07, 0, 12, '000'),
  (1110, 1102, 11, 46.355, 46.355, 32.9, 1525.08, 0, 12, '000'),
  (1111, 1102, 12, 104.952, 104.952, 29.5, 3096.08, 0, 12, '000'),
  (1112, 1102, 13, 45.388, 45.388, 33.5, 1520.5, 0, 12, '000'),
  (1113, 1102, 14, 246.7, 246.7, 27.9, 6882.93, 0, 12, '000'),
  (1114, 1102, 15, 214.163, 214.163, 18.9, 4047.68, 0, 12, '000'),
  (1115, 1102, 16, 31.726, 31.726, 24.9, 789.98, 0, 12, '000'),
  (1116, 1102, 17, 295.014, 295.014, 21.9, 6460.81, 0, 12, '000'),
  (1117, 1102, 18, 290.132, 290.132, 19.9, 5773.63, 0, 12, '000'),
  (1118, 1102, 19, 203.098, 203.098, 9.9, 2010.67, 0, 12, '000'),
  (1119, 1102, 20, 192.358, 192.358, 22.5, 4328.06, 0, 12, '000'),
  (1120, 1102, 22, 64.098, 64.098, 56, 3589.49, 0, 12, '000'),
  (1121, 1102, 23, 24.2, 24.2, 64.9, 1570.58, 0, 12, '000'),
  (1122, 1102, 6, 167.947, 167.947, 39.9, 6701.09, 0, 12, '000'),
  (1123, 1102, 7, 36.674, 36.674, 42.5, 1558.64, 0, 12, '000'),
  (1124, 1102, 8, 73.258, 73.258, 33.9, 2483.45, 0, 12, '000'),
  (1125, 1102, 9, 87.744, 87.744, 79.9, 7010.75, 0, 12, '000'),
  (1126, 1102, 10, 28.423, 28.423, 31.5, 895.32, 0, 12, '000');

INSERT INTO "KORVA_FIN.TITULO_RECEBER" ("SEQUENCIAL_TITULO_RECEBER", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "NUMERO_TITULO", "DATA_EMISSAO", "DATA_VENCIMENTO", "VALOR", "TIPO_COBRANCA", "SITUACAO", "SITUACAO_DUPLICATA", "OBSERVACAO") VALUES
  (1101, 1, 9201, '1130-1', 45370, 45400, 20029.28, 'CA', 'A', 'G', NULL),
  (1102, 1, 9201, '1130-2', 45370, 45415, 20029.27, 'CA', 'A', 'G', NULL),
  (1103, 1, 9202, '1131-1', 45370, 45400, 49751.64, 'CA', 'A', 'G', NULL),
  (1104, 1, 9202, '1131-2', 45370, 45415, 49751.64, 'CA', 'A', 'G', NULL);

INSERT INTO "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER" ("SEQUENCIAL_TITULO_RECEBER", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_NOTA_SAIDA", "TITULO_ADIANTAMENTO") VALUES
  (1101, 1101, 1101, 0),
  (1102, 1101, NULL, 0),
  (1103, 1102, 1102, 0),
  (1104, 1102, NULL, 0);

INSERT INTO "KORVA_VEN.CONTA_CORRENTE_ENTIDADE" ("SEQUENCIAL_CONTA_CORRENTE", "CODIGO_EMPRESA", "ID_ENTIDADE", "CODIGO_CLIENTE", "SEQUENCIAL_NOTA_SAIDA", "DOCUMENTO", "DATA_MOVIMENTO", "TIPO_MOVIMENTO", "VALOR") VALUES
  (1101, 1, NULL, 9201, 1101, '1130', 45370, 'D', 40058.55),
  (1102, 1, NULL, 9202, 1102, '1131', 45370, 'D', 99503.28);

INSERT INTO "KORVA_MAT.OBSERVACAO_NOTA_SAIDA" ("SEQUENCIAL_NOTA_SAIDA", "SEQUENCIA", "ORIGEM", "SEQUENCIAL_GRUPO_ICMS", "OBSERVACAO") VALUES
  (1101, 1, 'F', 1, 'ICMS recolhido conforme regime normal de apuração.'),
  (1102, 1, 'F', NULL, 'Operação interestadual com alíquota de 12% de ICMS.'),
  (1102, 2, 'F', NULL, 'Mercadoria transportada sob refrigeração entre 0 e 4 graus Celsius; o recebedor confere a temperatura na abertura do baú e anota no canhoto qualquer divergência encontrada na carga.'),
  (1102, 3, 'F', NULL, 'Embalagens secundárias retornáveis: devolver as caixas plásticas ao motorista no ato da entrega ou no próximo carregamento, conforme acordo comercial vigente entre as partes desta operação.'),
  (1102, 4, 'F', NULL, 'Produto inspecionado pelo Serviço de Inspeção Federal; a rotulagem de cada volume traz a data de produção, o lote e a validade, que devem ser conferidos pelo cliente no recebimento.'),
  (1102, 5, 'F', NULL, 'Pagamento por boleto bancário em duas parcelas; o atraso sujeita o cliente a multa de dois por cento e juros de mora de um por cento ao mês, calculados desde o vencimento do título.'),
  (1102, 6, 'F', NULL, 'Descarga por conta do destinatário, em doca coberta e com equipamento adequado; a permanência do veículo além de duas horas após a chegada pode ser cobrada como estadia do transportador.'),
  (1102, 7, 'F', NULL, 'Qualquer avaria deve ser registrada no verso do conhecimento de transporte antes da assinatura, com a descrição dos volumes e a identificação do conferente responsável pelo recebimento.'),
  (1102, 8, 'F', NULL, 'Mercadoria transportada sob refrigeração entre 0 e 4 graus Celsius; o recebedor confere a temperatura na abertura do baú e anota no canhoto qualquer divergência encontrada na carga.'),
  (1102, 9, 'F', NULL, 'Embalagens secundárias retornáveis: devolver as caixas plásticas ao motorista no ato da entrega ou no próximo carregamento, conforme acordo comercial vigente entre as partes desta operação.'),
  (1102, 10, 'F', NULL, 'Produto inspecionado pelo Serviço de Inspeção Federal; a rotulagem de cada volume traz a data de produção, o lote e a validade, que devem ser conferidos pelo cliente no recebimento.'),
  (1102, 11, 'F', NULL, 'Pagamento por boleto bancário em duas parcelas; o atraso sujeita o cliente a multa de dois por cento e juros de mora de um por cento ao mês, calculados desde o vencimento do título.'),
  (1102, 12, 'F', NULL, 'Descarga por conta do destinatário, em doca coberta e com equipamento adequado; a permanência do veículo além de duas horas após a chegada pode ser cobrada como estadia do transportador.'),
  (1102, 13, 'F', NULL, 'Qualquer avaria deve ser registrada no verso do conhecimento de transporte antes da assinatura, com a descrição dos volumes e a identificação do conferente responsável pelo recebimento.'),
  (1102, 14, 'F', NULL, 'Mercadoria transportada sob refrigeração entre 0 e 4 graus Celsius; o recebedor confere a temperatura na abertura do baú e anota no canhoto qualquer divergência encontrada na carga.'),
  (1102, 15, 'F', NULL, 'Embalagens secundárias retornáveis: devolver as caixas plásticas ao motorista no ato da entrega ou no próximo carregamento, conforme acordo comercial vigente entre as partes desta operação.');

INSERT INTO "KORVA_FIS.RESUMO_NOTA_SAIDA" ("SEQUENCIAL_NOTA_SAIDA", "CODIGO_NATUREZA_OPERACAO", "ALIQUOTA", "BASE_CALCULO", "IMPOSTO_DEBITADO", "OBSERVACAO") VALUES
  (1101, '5.101', 12, 39938.55, 4792.63, 'TRIBUTADA'),
  (1102, '6.101', 12, 99503.28, 11940.39, 'TRIBUTADA');
