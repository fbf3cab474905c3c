-- The customer package's function that the customer form lists with each
-- product line, on PostgreSQL: KORVA_FIN.PKG_CLIENTE.SIF_BLOQUEADO, the SIF
-- codes the customer refuses for one of its lines, in code order, joined by
-- ", " (null when there is none). Reads, never writes.
CREATE SCHEMA IF NOT EXISTS "KORVA_FIN";

CREATE OR REPLACE FUNCTION "KORVA_FIN"."PKG_CLIENTE.SIF_BLOQUEADO"(linha numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT string_agg(r."CODIGO_SIF"::text, ', ' ORDER BY r."CODIGO_SIF", r."ID_RESTRICAO_SIF_CLIENTE")
            FROM "KORVA_VEN"."RESTRICAO_SIF_CLIENTE" AS r
           WHERE r."ID_LINHA_CLIENTE" = linha AND r."CODIGO_SIF" IS NOT NULL);
END $$;
