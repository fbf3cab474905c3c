-- The stored functions the return layouts call, on PostgreSQL: the nature of
-- operation and the tax values of an entry invoice (read from the columns of
-- KORVA_MAT.NOTA_ENTRADA that hold them here; the ERP computes them from the
-- items), NULL when there is no such invoice; and the batch numbers of a
-- returned item. Each reads, never writes.
CREATE SCHEMA IF NOT EXISTS "KORVA_MAT";
CREATE SCHEMA IF NOT EXISTS "KORVA_FIS";
CREATE SCHEMA IF NOT EXISTS "KORVA_VEN";

-- Each a value of the entry invoice's row ("KORVA"."VALOR_DA_LINHA$", common.sql).
CREATE OR REPLACE FUNCTION "KORVA_MAT"."F_NATUREZA_OPERACAO"(sequencial numeric) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT "KORVA"."VALOR_DA_LINHA$"('"KORVA_MAT"."NOTA_ENTRADA"',
  'SEQUENCIAL_NOTA_ENTRADA', sequencial, 'l."CODIGO_NATUREZA_OPERACAO"', NULL::text) $$;

-- The code under which the nature's name is looked up: the return's own
-- nature when the invoice names one, else the invoice's.
CREATE OR REPLACE FUNCTION "KORVA_MAT"."NATUREZA_DEVOLUCAO"(sequencial numeric) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT "KORVA"."VALOR_DA_LINHA$"('"KORVA_MAT"."NOTA_ENTRADA"',
  'SEQUENCIAL_NOTA_ENTRADA', sequencial, 'coalesce(l."CODIGO_NATUREZA_DEVOLUCAO", l."CODIGO_NATUREZA_OPERACAO")',
  NULL::text) $$;

CREATE OR REPLACE FUNCTION "KORVA_MAT"."F_ALIQUOTA_ICMS"(sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT "KORVA"."VALOR_DA_LINHA$"('"KORVA_MAT"."NOTA_ENTRADA"',
  'SEQUENCIAL_NOTA_ENTRADA', sequencial, 'coalesce(l."ALIQUOTA_ICMS", 0)', NULL::numeric) $$;

CREATE OR REPLACE FUNCTION "KORVA_MAT"."F_BASE_ICMS"(sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT "KORVA"."VALOR_DA_LINHA$"('"KORVA_MAT"."NOTA_ENTRADA"',
  'SEQUENCIAL_NOTA_ENTRADA', sequencial, 'coalesce(l."BASE_ICMS", 0)', NULL::numeric) $$;

CREATE OR REPLACE FUNCTION "KORVA_MAT"."F_VALOR_ICMS"(sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT "KORVA"."VALOR_DA_LINHA$"('"KORVA_MAT"."NOTA_ENTRADA"',
  'SEQUENCIAL_NOTA_ENTRADA', sequencial, 'coalesce(l."VALOR_ICMS", 0)', NULL::numeric) $$;

CREATE OR REPLACE FUNCTION "KORVA_MAT"."F_VALOR_IPI"(sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT "KORVA"."VALOR_DA_LINHA$"('"KORVA_MAT"."NOTA_ENTRADA"',
  'SEQUENCIAL_NOTA_ENTRADA', sequencial, 'coalesce(l."VALOR_IPI", 0)', NULL::numeric) $$;

CREATE OR REPLACE FUNCTION "KORVA_FIS"."BASE_ICMS_SUBSTITUICAO_ENTR"(sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT "KORVA"."VALOR_DA_LINHA$"('"KORVA_MAT"."NOTA_ENTRADA"',
  'SEQUENCIAL_NOTA_ENTRADA', sequencial, 'coalesce(l."BASE_ICMS_SUBSTITUICAO", 0)', NULL::numeric) $$;

CREATE OR REPLACE FUNCTION "KORVA_FIS"."VALOR_ICMS_SUBSTITUICAO_ENTR"(sequencial numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT "KORVA"."VALOR_DA_LINHA$"('"KORVA_MAT"."NOTA_ENTRADA"',
  'SEQUENCIAL_NOTA_ENTRADA', sequencial, 'coalesce(l."VALOR_ICMS_SUBSTITUICAO", 0)', NULL::numeric) $$;

-- The batch numbers of a returned item in the order they were recorded, each
-- once, joined by ", "; NULL when the item has none.
CREATE OR REPLACE FUNCTION "KORVA_VEN"."PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE"(item numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT string_agg(l.lote, ', ' ORDER BY l.primeiro)
            FROM (SELECT b."NUMERO_LOTE" AS lote, min(b."ID_DEVOLUCAO_CLIENTE_ITEM_LOTE") AS primeiro
                    FROM "KORVA_VEN"."DEVOLUCAO_CLIENTE_ITEM_LOTE" AS b
                   WHERE b."ID_DEVOLUCAO_CLIENTE_ITEM" = item AND b."NUMERO_LOTE" <> ''
                   GROUP BY b."NUMERO_LOTE") AS l);
END $$;
