-- The stored functions the return layouts call, on PostgreSQL: the nature of
-- operation and the tax values of an entry invoice (read from the columns of
-- KORVA_MAT.NOTA_ENTRADA that hold them here; the ERP computes them from the
-- items), NULL when there is no such invoice; and the batch numbers of a
-- returned item. Each reads, never writes.
CREATE SCHEMA IF NOT EXISTS "KORVA_MAT";
CREATE SCHEMA IF NOT EXISTS "KORVA_FIS";
CREATE SCHEMA IF NOT EXISTS "KORVA_VEN";

-- One function per row: its name, its type and its value, an expression over
-- the entry invoice's row (l) read with "KORVA"."VALOR_DA_LINHA$" (common.sql).
-- F_NATUREZA_OPERACAO: the code's digits ("5.202" gives "5202").
-- NATUREZA_DEVOLUCAO: the code under which the nature's name is looked up, the
-- return's own nature when the invoice names one, else the invoice's.
DO $$
DECLARE
  f record;
BEGIN
  FOR f IN SELECT * FROM (VALUES
      ('"KORVA_MAT"."F_NATUREZA_OPERACAO"', 'text', 'nullif(replace(l."CODIGO_NATUREZA_OPERACAO", ''.'', ''''), '''')'),
      ('"KORVA_MAT"."NATUREZA_DEVOLUCAO"', 'text', 'coalesce(l."CODIGO_NATUREZA_DEVOLUCAO", l."CODIGO_NATUREZA_OPERACAO")'),
      ('"KORVA_MAT"."F_ALIQUOTA_ICMS"', 'numeric', 'coalesce(l."ALIQUOTA_ICMS", 0)'),
      ('"KORVA_MAT"."F_BASE_ICMS"', 'numeric', 'coalesce(l."BASE_ICMS", 0)'),
      ('"KORVA_MAT"."F_VALOR_ICMS"', 'numeric', 'coalesce(l."VALOR_ICMS", 0)'),
      ('"KORVA_MAT"."F_VALOR_IPI"', 'numeric', 'coalesce(l."VALOR_IPI", 0)'),
      ('"KORVA_FIS"."BASE_ICMS_SUBSTITUICAO_ENTR"', 'numeric', 'coalesce(l."BASE_ICMS_SUBSTITUICAO", 0)'),
      ('"KORVA_FIS"."VALOR_ICMS_SUBSTITUICAO_ENTR"', 'numeric', 'coalesce(l."VALOR_ICMS_SUBSTITUICAO", 0)')
    ) AS t (nome, tipo, valor)
  LOOP
    EXECUTE format('CREATE OR REPLACE FUNCTION %s(sequencial numeric) RETURNS %s LANGUAGE sql STABLE AS %L',
                   f.nome, f.tipo,
                   format('SELECT "KORVA"."VALOR_DA_LINHA$"(%L, %L, sequencial, %L, NULL::%s)',
                          '"KORVA_MAT"."NOTA_ENTRADA"', 'SEQUENCIAL_NOTA_ENTRADA', f.valor, f.tipo));
  END LOOP;
END $$;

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
