-- KORVA.FORMATA_RG_INSCRICAO(inscricao, tipo_pessoa, uf) on PostgreSQL: the
-- customer's state registration (or identity number) as the fiscal forms
-- print it. Only the masks of the states the demo data uses are known here;
-- any other registration comes back trimmed, and "ISENTO" stays as it is.
CREATE SCHEMA IF NOT EXISTS "KORVA";

CREATE OR REPLACE FUNCTION "KORVA"."FORMATA_RG_INSCRICAO"(inscricao text, tipo_pessoa text, uf text)
RETURNS text LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  -- trimmed of blanks and control characters, as the forms trim
  texto text := regexp_replace(inscricao, '^[\x01-\x20]+|[\x01-\x20]+$', '', 'g');
  digitos text := regexp_replace(texto, '[^0-9]', '', 'g');
  estado text := upper(regexp_replace(coalesce(uf, ''), '^[\x01-\x20]+|[\x01-\x20]+$', '', 'g'));
  mascara text;
  saida text := '';
  k integer := 0;
BEGIN
  IF inscricao IS NULL THEN RETURN NULL; END IF;
  IF tipo_pessoa IS DISTINCT FROM 'J' OR digitos = '' OR length(digitos) <> length(texto) THEN
    RETURN texto;
  END IF;
  -- '9' takes the next digit
  mascara := CASE WHEN estado IN ('GO', 'TO', 'MT', 'AM') AND length(digitos) = 9 THEN '99.999.999-9'
                  WHEN estado = 'SP' AND length(digitos) = 12 THEN '999.999.999.999' END;
  IF mascara IS NULL THEN RETURN texto; END IF;
  FOR i IN 1 .. length(mascara) LOOP
    IF substr(mascara, i, 1) = '9' THEN
      k := k + 1;
      saida := saida || substr(digitos, k, 1);
    ELSE
      saida := saida || substr(mascara, i, 1);
    END IF;
  END LOOP;
  RETURN saida;
END $$;
