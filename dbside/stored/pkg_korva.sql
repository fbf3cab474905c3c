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

-- The session user's row for the current form, else the user's row for every
-- form ('*'); no row when neither exists. With no current form only '*' counts.
CREATE OR REPLACE FUNCTION "KORVA"."PKG_KORVA$DIREITOS"()
RETURNS TABLE (no_insert numeric, no_update numeric, no_delete numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN QUERY
    SELECT d."NO_INSERT"::numeric, d."NO_UPDATE"::numeric, d."NO_DELETE"::numeric
      FROM "KORVA"."DIREITO_FORMULARIO" AS d
     WHERE upper(d."USERNAME") = upper(ora.user_name())
       AND d."FORM" IN (coalesce(current_setting('quillet.var.korva.pkg_korva.formulario', true), ''), '*')
     ORDER BY CASE WHEN d."FORM" = '*' THEN 1 ELSE 0 END
     LIMIT 1;
END $$;

-- Each right: 1 refuses; no row, or NULL in the row that counts, allows (0).
CREATE OR REPLACE FUNCTION "KORVA"."PKG_KORVA.GET_NO_INSERT"() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT coalesce((SELECT no_insert FROM "KORVA"."PKG_KORVA$DIREITOS"()), 0) $$;

CREATE OR REPLACE FUNCTION "KORVA"."PKG_KORVA.GET_NO_UPDATE"() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT coalesce((SELECT no_update FROM "KORVA"."PKG_KORVA$DIREITOS"()), 0) $$;

CREATE OR REPLACE FUNCTION "KORVA"."PKG_KORVA.GET_NO_DELETE"() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT coalesce((SELECT no_delete FROM "KORVA"."PKG_KORVA$DIREITOS"()), 0) $$;
