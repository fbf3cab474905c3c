-- KORVA.PERMISSAO_EMPRESA(company) on PostgreSQL: 1 when the session's user
-- may work with the company. A user listed in KORVA.USUARIO_EMPRESA may use the
-- companies listed for it; a user not listed there is not restricted.
CREATE SCHEMA IF NOT EXISTS "KORVA";

CREATE OR REPLACE FUNCTION "KORVA"."PERMISSAO_EMPRESA"(empresa numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  IF empresa IS NULL THEN
    RETURN 0;
  END IF;
  RETURN CASE WHEN EXISTS (SELECT 1 FROM "KORVA"."USUARIO_EMPRESA" u
                           WHERE u."USUARIO" = ora.user_name() AND u."CODIGO_EMPRESA" = empresa)
                OR NOT EXISTS (SELECT 1 FROM "KORVA"."USUARIO_EMPRESA" u WHERE u."USUARIO" = ora.user_name())
              THEN 1 ELSE 0 END;
END $$;
