-- KORVA.VALIDA_PIS(pis) on PostgreSQL: 1 when the PIS/PASEP number (11 digits,
-- its punctuation ignored) carries the right check digit, else 0.
CREATE SCHEMA IF NOT EXISTS "KORVA";

CREATE OR REPLACE FUNCTION "KORVA"."VALIDA_PIS"(pis text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  digitos text := regexp_replace(coalesce(pis, ''), '[.\-/ ]', '', 'g');
  pesos int[] := ARRAY[3, 2, 9, 8, 7, 6, 5, 4, 3, 2];
  soma int := 0;
  resto int;
BEGIN
  IF digitos !~ '^[0-9]{11}$' THEN
    RETURN 0;
  END IF;
  FOR k IN 1..10 LOOP
    soma := soma + substr(digitos, k, 1)::int * pesos[k];
  END LOOP;
  resto := soma % 11;
  RETURN CASE WHEN (CASE WHEN resto < 2 THEN 0 ELSE 11 - resto END) = substr(digitos, 11, 1)::int
              THEN 1 ELSE 0 END;
END $$;
