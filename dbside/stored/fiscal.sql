-- Fiscal stored code on PostgreSQL: the document check KORVA_MAT.CNPJ and the
-- accounting-inconsistency package KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL. The
-- online accounting itself is not here: GRAVA_INCONSISTENCIA keeps the rows
-- already in the table (nothing here records new ones).
CREATE SCHEMA IF NOT EXISTS "KORVA_MAT";
CREATE SCHEMA IF NOT EXISTS "KORVA_FIS";

-- Modulo-11 check digit over the first characters of `d` with `pesos`, each
-- character counting by its code less 48: digits by their value, the letters
-- of the alphanumeric CNPJ from 17 ("A") on.
CREATE OR REPLACE FUNCTION "KORVA_MAT"."CNPJ$DIGITO"(d text, pesos integer[]) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  soma integer := 0;
BEGIN
  FOR k IN 1 .. array_length(pesos, 1) LOOP
    soma := soma + (ascii(substr(d, k, 1)) - 48) * pesos[k];
  END LOOP;
  RETURN CASE WHEN soma % 11 < 2 THEN 0 ELSE 11 - soma % 11 END;
END $$;

-- 'S' when the check digits of a CNPJ (14 characters, capital letters allowed
-- in the first twelve as the federal tax office issues them since July 2026)
-- or a CPF (11 digits) hold, 'N' otherwise. The mask's ". / -" are ignored;
-- any other character refuses, and so does a run of one character.
CREATE OR REPLACE FUNCTION "KORVA_MAT"."CNPJ"(documento text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  d text := '';
  c text;
BEGIN
  IF documento IS NULL THEN RETURN 'N'; END IF;
  FOR k IN 1 .. length(documento) LOOP
    c := substr(documento, k, 1);
    CONTINUE WHEN c IN ('.', '/', '-');
    IF NOT (ascii(c) BETWEEN 48 AND 57 OR ascii(c) BETWEEN 65 AND 90) THEN RETURN 'N'; END IF;
    d := d || c;
  END LOOP;
  IF d = '' OR d = repeat(substr(d, 1, 1), length(d)) THEN RETURN 'N'; END IF;
  IF length(d) = 14 AND substr(d, 13) ~ '^[0-9]{2}$' THEN
    RETURN CASE WHEN "KORVA_MAT"."CNPJ$DIGITO"(d, ARRAY[5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]) = substr(d, 13, 1)::integer
                 AND "KORVA_MAT"."CNPJ$DIGITO"(d, ARRAY[6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2]) = substr(d, 14, 1)::integer
                THEN 'S' ELSE 'N' END;
  END IF;
  IF length(d) = 11 AND d ~ '^[0-9]{11}$' THEN
    RETURN CASE WHEN "KORVA_MAT"."CNPJ$DIGITO"(d, ARRAY[10, 9, 8, 7, 6, 5, 4, 3, 2]) = substr(d, 10, 1)::integer
                 AND "KORVA_MAT"."CNPJ$DIGITO"(d, ARRAY[11, 10, 9, 8, 7, 6, 5, 4, 3, 2]) = substr(d, 11, 1)::integer
                THEN 'S' ELSE 'N' END;
  END IF;
  RETURN 'N';
END $$;

-- Keeps the rows already recorded; see the head of this file.
CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
END $$;

-- Clears the inconsistencies once the user has seen them.
CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM "KORVA_FIS"."INCONSISTENCIA_CONTABILIZACAO";
END $$;
