-- The functions of schema KORVA_PCP that the invoice layouts call, on
-- PostgreSQL: NUMERO_CONTRATO, the contract number of an outgoing invoice,
-- read from the invoice's order. Reads, never writes.
CREATE SCHEMA IF NOT EXISTS "KORVA_PCP";

CREATE OR REPLACE FUNCTION "KORVA_PCP"."NUMERO_CONTRATO"(sequencial numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT p."NUMERO_CONTRATO"
            FROM "KORVA_MAT"."NOTA_SAIDA" AS n
            JOIN "KORVA_VEN"."PEDIDO" AS p ON p."SEQUENCIAL_PEDIDO" = n."SEQUENCIAL_PEDIDO"
           WHERE n."SEQUENCIAL_NOTA_SAIDA" = sequencial);
END $$;
