-- The request in force of two customers: Supermercado Bom Preço (1001) its
-- pending one, José Carlos Ferreira (1004) the one being evaluated.

UPDATE KORVA_FIN.CLIENTE SET ID_LIMITE_SOLICITACAO = 3 WHERE CODIGO_CLIENTE = 1001;
UPDATE KORVA_FIN.CLIENTE SET ID_LIMITE_SOLICITACAO = 4 WHERE CODIGO_CLIENTE = 1004;
