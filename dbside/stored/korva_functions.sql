-- Loose functions and procedures of schema KORVA on PostgreSQL: POS (position
-- of a text in another), SO_NUMERO (the digits of a text) and
-- SET_NLS_PARAMETERS (the session's language settings, only recorded: the
-- runtime library already reads and writes dates and numbers as Brazil does).
CREATE SCHEMA IF NOT EXISTS "KORVA";

-- Counted in characters; LENGTH(texto) + 1 when absent, not 0 as INSTR: the
-- write-back blocks cut title numbers with SUBSTR(t, POS(t, '-')), and a
-- title without "-" must give an empty suffix, not the whole number again.
CREATE OR REPLACE FUNCTION "KORVA"."POS"(texto text, busca text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN texto IS NULL OR busca IS NULL OR texto = '' OR busca = '' THEN NULL
              WHEN strpos(texto, busca) = 0 THEN length(texto) + 1
              ELSE strpos(texto, busca) END
$$;

-- NULL when the text holds no digit (Oracle's empty text).
CREATE OR REPLACE FUNCTION "KORVA"."SO_NUMERO"(texto text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$
  SELECT nullif(regexp_replace(texto, '[^0-9]', '', 'g'), '')
$$;

-- The settings the ERP's sessions run with: Brazilian dates and numbers.
CREATE OR REPLACE FUNCTION "KORVA"."SET_NLS_PARAMETERS"() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('quillet.var.nls_date_format', 'DD/MM/YYYY', false);
  PERFORM set_config('quillet.var.nls_numeric_characters', ',.', false);
  PERFORM set_config('quillet.var.nls_language', 'BRAZILIAN PORTUGUESE', false);
  PERFORM set_config('quillet.var.nls_territory', 'BRAZIL', false);
END $$;
