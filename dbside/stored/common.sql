-- What several stored functions on PostgreSQL share: one value read from the
-- row that a key names. Runs before the other files (file-name order).
CREATE SCHEMA IF NOT EXISTS "KORVA";

-- `expressao` over the row (alias l) of `tabela` whose `coluna_chave` is
-- `chave`, in the type of `tipo`; NULL when there is no such row. Table,
-- column and expression are the stored code's own texts, never a caller's.
CREATE OR REPLACE FUNCTION "KORVA"."VALOR_DA_LINHA$"(tabela text, coluna_chave text, chave numeric,
                                                   expressao text, tipo anyelement)
RETURNS anyelement LANGUAGE plpgsql STABLE AS $$
DECLARE
  valor tipo%TYPE;
BEGIN
  EXECUTE format('SELECT (%s)::%s FROM %s AS l WHERE l.%I = $1 LIMIT 1', expressao, pg_typeof(tipo), tabela, coluna_chave)
     INTO valor USING chave;
  RETURN valor;
END $$;
