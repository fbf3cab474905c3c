-- KORVA_FIS.PKG_PARAMETRO_CLIENTE on PostgreSQL, the customer's ledger
-- accounts: EXISTE_CONTA_CONTABIL_CLIENTE ('S' when the customer's record has
-- an account of its own), EXISTE_CONTA_VINCULADA ('S' when the customer has an
-- account in the company) and the procedure INSERE_CONTA_ANALITICA_CLIENTE,
-- which makes the customer's analytic account under a synthetic account of
-- the company (or of its group), sets it as the record's account and drops
-- the customer's account of that company it replaces.
CREATE SCHEMA IF NOT EXISTS "KORVA_FIS";

CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_PARAMETRO_CLIENTE.EXISTE_CONTA_CONTABIL_CLIENTE"(empresa numeric,
    cliente numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN CASE WHEN EXISTS (SELECT 1 FROM "KORVA_FIN"."CLIENTE" AS c
                           WHERE empresa IS NOT NULL AND c."CODIGO_CLIENTE" = cliente
                             AND c."CODIGO_CONTA_CONTABIL" IS NOT NULL)
              THEN 'S' ELSE 'N' END;
END $$;

CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_PARAMETRO_CLIENTE.EXISTE_CONTA_VINCULADA"(empresa numeric,
    cliente numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN CASE WHEN EXISTS (SELECT 1 FROM "KORVA_FIS"."PARAMETRO_CLIENTE" AS p
                           WHERE p."CODIGO_EMPRESA" = empresa AND p."CODIGO_CLIENTE" = cliente)
              THEN 'S' ELSE 'N' END;
END $$;

CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_PARAMETRO_CLIENTE.INSERE_CONTA_ANALITICA_CLIENTE"(empresa numeric,
    cliente numeric, sintetica numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  s record;
  nome text;
  chave numeric;
  codigo text;
BEGIN
  IF empresa IS NULL OR cliente IS NULL OR sintetica IS NULL THEN
    RAISE EXCEPTION 'ORA-20001: Empresa, cliente e conta sintética devem ser informados.';
  END IF;
  SELECT c."CODIGO_CONTA_CONTABIL", c."CONTA", c."CLASSIFICACAO", c."TIPO_CLASSIFICACAO" INTO s
    FROM "KORVA_FIS"."CONTA_CONTABIL" AS c
   WHERE c."CONTA" = trunc(sintetica)::text
     AND (c."CODIGO_EMPRESA" = empresa OR c."CODIGO_EMPRESA" IN
          (SELECT f."CODIGO_EMPRESA" FROM "KORVA_FIS"."FILIAL" AS f WHERE f."CODIGO_EMPRESA_FILIAL" = empresa))
   ORDER BY CASE WHEN c."CODIGO_EMPRESA" = empresa THEN 0 ELSE 1 END, c."CODIGO_CONTA_CONTABIL"
   LIMIT 1;
  IF NOT FOUND THEN RAISE EXCEPTION 'ORA-20002: Conta sintética não cadastrada para a empresa.'; END IF;
  SELECT c."RAZAO_SOCIAL" INTO nome FROM "KORVA_FIN"."CLIENTE" AS c WHERE c."CODIGO_CLIENTE" = cliente;
  IF NOT FOUND THEN RAISE EXCEPTION 'ORA-20003: Cliente não cadastrado.'; END IF;
  SELECT COALESCE(MAX(c."CODIGO_CONTA_CONTABIL"), 0) + 1 INTO chave FROM "KORVA_FIS"."CONTA_CONTABIL" AS c;
  codigo := trunc(cliente)::text;
  INSERT INTO "KORVA_FIS"."CONTA_CONTABIL" ("CODIGO_CONTA_CONTABIL", "CONTA", "DESCRICAO", "CLASSIFICACAO",
         "CODIGO_CONTA_PAI", "ATIVA", "CODIGO_EMPRESA", "TIPO_CLASSIFICACAO")
  VALUES (chave, s."CONTA" || codigo, substr(nome, 1, 100), s."CLASSIFICACAO" || '.' || codigo,
          s."CODIGO_CONTA_CONTABIL", 1, empresa, s."TIPO_CLASSIFICACAO");
  INSERT INTO "KORVA_FIS"."CONTA_CONTABIL_CLIENTE" ("ID_CONTA_CONTABIL_CLIENTE", "CODIGO_CONTA_CONTABIL")
  SELECT COALESCE(MAX(x."ID_CONTA_CONTABIL_CLIENTE"), 0) + 1, chave FROM "KORVA_FIS"."CONTA_CONTABIL_CLIENTE" AS x;
  UPDATE "KORVA_FIN"."CLIENTE" SET "CODIGO_CONTA_CONTABIL" = chave WHERE "CODIGO_CLIENTE" = cliente;
  DELETE FROM "KORVA_FIS"."PARAMETRO_CLIENTE" WHERE "CODIGO_CLIENTE" = cliente AND "CODIGO_EMPRESA" = empresa;
END $$;
