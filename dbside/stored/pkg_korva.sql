-- KORVA.PKG_KORVA on PostgreSQL: the session's company and current form are
-- settings of the session under the names the driver gives package variables
-- (quillet.var.<name>), so either side reads the value the other set; the
-- user's rights on the current form come from KORVA.DIREITO_FORMULARIO.
-- A setting made inside a transaction that is rolled back is undone with it.
CREATE SCHEMA IF NOT EXISTS "KORVA";

-- A session that never set its company works for company 1; a company set
-- to NULL reads NULL ('\N' marks it: the driver writes an unset value as '').
CREATE OR REPLACE FUNCTION "KORVA"."PKG_KORVA.GET_EMPRESA"() RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN v IS NULL OR v = '' THEN 1 WHEN v = '\N' THEN NULL ELSE v::numeric END
    FROM (SELECT current_setting('quillet.var.korva.pkg_korva.empresa', true) AS v) AS s
$$;

CREATE OR REPLACE FUNCTION "KORVA"."PKG_KORVA.SET_EMPRESA"(empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('quillet.var.korva.pkg_korva.empresa', coalesce(empresa::text, '\N'), false);
END $$;

CREATE OR REPLACE FUNCTION "KORVA"."PKG_KORVA.SET_FORMULARIO"(formulario text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM set_config('quillet.var.korva.pkg_korva.formulario', coalesce(formulario, ''), false);
END $$;

-- The session user's rights on the current form: the user's row for the
-- form, else the user's row for every form ('*'); with no current form only
-- '*' counts. Each right: 1 refuses; no row, or NULL in the row that counts,
-- allows (0). The three are read in one query; the getters called together
-- in one statement (as the forms ask for them) share that read: it is kept
-- for the transaction under the statement's start, snapshot, user and form,
-- so the next statement reads again.
CREATE OR REPLACE FUNCTION "KORVA"."PKG_KORVA$DIREITO"(qual integer) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
  usuario text := upper(ora.user_name());
  formulario text := coalesce(current_setting('quillet.var.korva.pkg_korva.formulario', true), '');
  chave text := format('%s %s %L %L', statement_timestamp(), pg_current_snapshot(), usuario, formulario);
  lidos numeric[];
BEGIN
  IF current_setting('quillet.direitos.chave', true) IS NOT DISTINCT FROM chave THEN
    RETURN (string_to_array(current_setting('quillet.direitos.valores'), ' '))[qual]::numeric;
  END IF;
  SELECT ARRAY[coalesce(d."NO_INSERT"::numeric, 0), coalesce(d."NO_UPDATE"::numeric, 0),
               coalesce(d."NO_DELETE"::numeric, 0)]
    INTO lidos
    FROM "KORVA"."DIREITO_FORMULARIO" AS d
   WHERE upper(d."USERNAME") = usuario
     AND d."FORM" IN (formulario, '*')
   ORDER BY CASE WHEN d."FORM" = '*' THEN 1 ELSE 0 END
   LIMIT 1;
  IF NOT FOUND THEN lidos := ARRAY[0, 0, 0]; END IF;
  PERFORM set_config('quillet.direitos.valores', array_to_string(lidos, ' '), true);
  PERFORM set_config('quillet.direitos.chave', chave, true);
  RETURN lidos[qual];
END $$;

DROP FUNCTION IF EXISTS "KORVA"."PKG_KORVA$DIREITOS"();

CREATE OR REPLACE FUNCTION "KORVA"."PKG_KORVA.GET_NO_INSERT"() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT "KORVA"."PKG_KORVA$DIREITO"(1) $$;

CREATE OR REPLACE FUNCTION "KORVA"."PKG_KORVA.GET_NO_UPDATE"() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT "KORVA"."PKG_KORVA$DIREITO"(2) $$;

CREATE OR REPLACE FUNCTION "KORVA"."PKG_KORVA.GET_NO_DELETE"() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT "KORVA"."PKG_KORVA$DIREITO"(3) $$;
