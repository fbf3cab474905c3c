-- The functions the invoice layouts with their own header queries call on an
-- outgoing invoice, on PostgreSQL: its nature of operation (code and name),
-- its ICMS rate, base and value, its IPI value (read from the columns of
-- KORVA_MAT.NOTA_SAIDA and its items that hold them here; the ERP computes
-- them), and the value of a price index at a date. Each reads, never writes;
-- NULL when there is no such invoice.
CREATE SCHEMA IF NOT EXISTS "KORVA_VEN";
CREATE SCHEMA IF NOT EXISTS "KORVA_FIS";
CREATE SCHEMA IF NOT EXISTS "KORVA_FIN";

-- One function per row: its name, its type and its value, an expression over
-- the invoice's row (l) read with "KORVA"."VALOR_DA_LINHA$" (common.sql).
DO $$
DECLARE
  f record;
BEGIN
  FOR f IN SELECT * FROM (VALUES
      ('"KORVA_VEN"."CODIGO_NATUREZA"', 'text', 'replace(l."CODIGO_NATUREZA_OPERACAO", ''.'', '''')'),
      ('"KORVA_FIS"."BASE_ICMS"', 'numeric', 'coalesce(l."BASE_ICMS", 0)'),
      ('"KORVA_FIS"."VALOR_ICMS"', 'numeric', 'coalesce(l."VALOR_ICMS", 0)'),
      ('"KORVA_FIS"."VALOR_IPI"', 'numeric', 'coalesce(l."VALOR_IPI", 0)')
    ) AS t (nome, tipo, valor)
  LOOP
    EXECUTE format('CREATE OR REPLACE FUNCTION %s(sequencial numeric) RETURNS %s LANGUAGE sql STABLE AS %L',
                   f.nome, f.tipo,
                   format('SELECT "KORVA"."VALOR_DA_LINHA$"(%L, %L, sequencial, %L, NULL::%s)',
                          '"KORVA_MAT"."NOTA_SAIDA"', 'SEQUENCIAL_NOTA_SAIDA', f.valor, f.tipo));
  END LOOP;
END $$;

CREATE OR REPLACE FUNCTION "KORVA_VEN"."DESCRICAO_NATUREZA"(sequencial numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT o."NOME" FROM "KORVA_MAT"."NOTA_SAIDA" AS n
            JOIN "KORVA_MAT"."NATUREZA_OPERACAO" AS o ON o."CODIGO_NATUREZA_OPERACAO" = n."CODIGO_NATUREZA_OPERACAO"
           WHERE n."SEQUENCIAL_NOTA_SAIDA" = sequencial);
END $$;

-- The rate of the invoice's products (the highest when they differ).
CREATE OR REPLACE FUNCTION "KORVA_FIS"."ALIQUOTA_ICMS"(sequencial numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT max(i."ALIQUOTA_ICMS") FROM "KORVA_VEN"."ITEM_SAIDA_PRODUTO" AS i
           WHERE i."SEQUENCIAL_NOTA_SAIDA" = sequencial);
END $$;

-- The index's value in force at the date: that of its latest date on or
-- before it; NULL when the index has none by then.
CREATE OR REPLACE FUNCTION "KORVA_FIN"."VALOR_INDICE"(indice numeric, data timestamp) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT v."VALOR" FROM "KORVA_FIN"."INDICE_VALOR" AS v
           WHERE v."CODIGO_INDICE" = indice AND v."DATA" <= data
           ORDER BY v."DATA" DESC LIMIT 1);
END $$;
