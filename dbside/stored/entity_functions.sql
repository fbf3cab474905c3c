-- The registry's stored code on PostgreSQL: KORVA_VEN.PKG_ENTIDADE.PA_CALCULAR_DV_11_A
-- (modulo-11 check digit of a foreign registration) and
-- KORVA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS (how many accounts hang below an
-- accounting account).
CREATE SCHEMA IF NOT EXISTS "KORVA_VEN";
CREATE SCHEMA IF NOT EXISTS "KORVA_FIS";

-- The digits of the text weighted 2, 3, ... 9, 2, ... from the right;
-- 11 - rest, 10 and 11 giving 0.
CREATE OR REPLACE FUNCTION "KORVA_VEN"."PKG_ENTIDADE.PA_CALCULAR_DV_11_A"(registro text) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  digitos text := regexp_replace(registro, '[^0-9]', '', 'g');
  soma integer := 0;
  peso integer := 2;
  digito integer;
BEGIN
  FOR k IN REVERSE length(digitos) .. 1 LOOP
    soma := soma + substr(digitos, k, 1)::integer * peso;
    peso := CASE WHEN peso = 9 THEN 2 ELSE peso + 1 END;
  END LOOP;
  digito := 11 - soma % 11;
  RETURN CASE WHEN digito >= 10 THEN '0' ELSE digito::text END;
END $$;

CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_CONTA_CONTABIL.POSSUI_FILHOS"(conta numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT count(*) FROM "KORVA_FIS"."CONTA_CONTABIL" AS c WHERE c."CODIGO_CONTA_PAI" = conta);
END $$;
