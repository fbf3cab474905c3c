-- The credit code on PostgreSQL: KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO (the
-- customer's limit), VALOR_DEBITO (its open receivables), PEDIDOS_PENDENTES
-- (its open orders) and KORVA_AGR.PKG_CPR.CONVERTE_VALOR_UNIDADE (how many
-- units of a crop a value buys at a date).
CREATE SCHEMA IF NOT EXISTS "KORVA_FIN";
CREATE SCHEMA IF NOT EXISTS "KORVA_AGR";

CREATE OR REPLACE FUNCTION "KORVA_FIN"."PKG_CLIENTE.LIMITE_CREDITO"(cliente numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT c."LIMITE_CREDITO" FROM "KORVA_FIN"."CLIENTE" AS c WHERE c."CODIGO_CLIENTE" = cliente);
END $$;

-- Open receivables: the titles still open ('A'), less their discounts.
CREATE OR REPLACE FUNCTION "KORVA_FIN"."PKG_CLIENTE.VALOR_DEBITO"(cliente numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF cliente IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN round((SELECT coalesce(sum(coalesce(t."VALOR", 0) - coalesce(t."DESCONTO", 0)), 0)
                  FROM "KORVA_FIN"."TITULO_RECEBER" AS t
                 WHERE t."CODIGO_CLIENTE" = cliente AND t."SITUACAO" = 'A'), 2);
END $$;

-- Open orders ('A'): their items, each to the cent; an order to leave out
-- (0: none) and a company (0: any).
CREATE OR REPLACE FUNCTION "KORVA_FIN"."PKG_CLIENTE.PEDIDOS_PENDENTES"(cliente numeric, pedido numeric,
                                                                      empresa numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF cliente IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN (SELECT coalesce(sum(round(coalesce(i."QUANTIDADE", 0) * coalesce(i."VALOR_UNITARIO", 0), 2)), 0)
            FROM "KORVA_VEN"."PEDIDO" AS p
            JOIN "KORVA_VEN"."ITEM_PEDIDO" AS i ON i."SEQUENCIAL_PEDIDO" = p."SEQUENCIAL_PEDIDO"
           WHERE p."CODIGO_CLIENTE" = cliente AND p."SITUACAO" = 'A'
             AND (coalesce(pedido, 0) = 0 OR p."SEQUENCIAL_PEDIDO" <> pedido)
             AND (coalesce(empresa, 0) = 0 OR p."CODIGO_EMPRESA" = empresa));
END $$;

-- The value over the crop's last quote on or before the date, to four places.
CREATE OR REPLACE FUNCTION "KORVA_AGR"."PKG_CPR.CONVERTE_VALOR_UNIDADE"(cultura numeric, valor numeric,
                                                                       data timestamp) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
  cotacao numeric;
BEGIN
  IF cultura IS NULL OR valor IS NULL OR data IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT q."VALOR_UNIDADE" INTO cotacao FROM "KORVA_AGR"."CULTURA_COTACAO" AS q
   WHERE q."ID_CULTURA" = cultura AND q."DATA" <= data ORDER BY q."DATA" DESC LIMIT 1;
  IF cotacao IS NULL OR cotacao = 0 THEN
    RETURN NULL;
  END IF;
  RETURN round(valor / cotacao, 4);
END $$;
