-- KORVA_MAT.PKG_GRUPO_FORNECEDOR.INCLUIR(familia, fornecedor, grupo) on
-- PostgreSQL: links the supplier to the family and group given; with group 0
-- to every active group of the family, with both 0 to every active group of
-- every family. Links the supplier has already are left as they are.
CREATE SCHEMA IF NOT EXISTS "KORVA_MAT";

CREATE OR REPLACE FUNCTION "KORVA_MAT"."PKG_GRUPO_FORNECEDOR.INCLUIR"(familia numeric, fornecedor numeric,
    grupo numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  IF familia IS NULL OR fornecedor IS NULL OR grupo IS NULL THEN
    RAISE EXCEPTION 'ORA-20001: Família, fornecedor e grupo devem ser informados.';
  END IF;
  IF familia > 0 AND grupo > 0 AND NOT EXISTS (SELECT 1 FROM "KORVA_MAT"."GRUPO" g
                                               WHERE g."CODIGO_FAMILIA" = familia AND g."CODIGO_GRUPO" = grupo) THEN
    RAISE EXCEPTION 'ORA-20002: Grupo não cadastrado para a família.';
  END IF;
  INSERT INTO "KORVA_MAT"."GRUPO_FORNECEDOR" ("CODIGO_FORNECEDOR", "CODIGO_FAMILIA", "CODIGO_GRUPO")
  SELECT fornecedor, g."CODIGO_FAMILIA", g."CODIGO_GRUPO" FROM "KORVA_MAT"."GRUPO" g
   WHERE ((familia > 0 AND grupo > 0 AND g."CODIGO_FAMILIA" = familia AND g."CODIGO_GRUPO" = grupo)
          OR (familia > 0 AND grupo = 0 AND g."CODIGO_FAMILIA" = familia AND g."ATIVO" = 1)
          OR (familia = 0 AND grupo = 0 AND g."ATIVO" = 1))
     AND NOT EXISTS (SELECT 1 FROM "KORVA_MAT"."GRUPO_FORNECEDOR" x WHERE x."CODIGO_FORNECEDOR" = fornecedor
                     AND x."CODIGO_FAMILIA" = g."CODIGO_FAMILIA" AND x."CODIGO_GRUPO" = g."CODIGO_GRUPO")
   ORDER BY g."CODIGO_FAMILIA", g."CODIGO_GRUPO";
END $$;
