-- KORVA_FIS.PKG_PARAMETRO_CLIENTE and PKG_PARAMETRO_FORNECEDOR on PostgreSQL,
-- the customer's and the supplier's ledger accounts: EXISTE_CONTA_CONTABIL_*
-- ('S' when the party's record has an account of its own),
-- EXISTE_CONTA_VINCULADA ('S' when it has an account in the company) and the
-- procedure INSERE_CONTA_ANALITICA_*, which makes the party's analytic account
-- under a synthetic account of the company (or of its group), sets it as the
-- record's account and drops the party's account of that company it replaces.
CREATE SCHEMA IF NOT EXISTS "KORVA_FIS";

-- 'S' when `consulta` finds a row for the company ($1) and the party ($2).
CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_PARAMETRO.EXISTE"(consulta text, empresa numeric, codigo numeric)
    RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  achado integer;
BEGIN
  EXECUTE consulta INTO achado USING empresa, codigo;
  RETURN CASE WHEN achado IS NULL THEN 'N' ELSE 'S' END;
END $$;

CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_PARAMETRO_CLIENTE.EXISTE_CONTA_CONTABIL_CLIENTE"(empresa numeric,
    cliente numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN "KORVA_FIS"."PKG_PARAMETRO.EXISTE"(
    'SELECT 1 FROM "KORVA_FIN"."CLIENTE" WHERE $1 IS NOT NULL AND "CODIGO_CLIENTE" = $2 AND "CODIGO_CONTA_CONTABIL" IS NOT NULL LIMIT 1',
    empresa, cliente);
END $$;

CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_PARAMETRO_CLIENTE.EXISTE_CONTA_VINCULADA"(empresa numeric,
    cliente numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN "KORVA_FIS"."PKG_PARAMETRO.EXISTE"(
    'SELECT 1 FROM "KORVA_FIS"."PARAMETRO_CLIENTE" WHERE "CODIGO_EMPRESA" = $1 AND "CODIGO_CLIENTE" = $2 LIMIT 1',
    empresa, cliente);
END $$;

CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_PARAMETRO.INSERE_CONTA_ANALITICA"(empresa numeric,
    cliente numeric, sintetica numeric, registro text, coluna text, liberadas text, chave_liberada text,
    parametro text, ausente text) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  s record;
  achado boolean;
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
  EXECUTE format('SELECT true, "RAZAO_SOCIAL" FROM %s WHERE %I = $1', registro, coluna) INTO achado, nome
    USING cliente;
  IF achado IS NULL THEN RAISE EXCEPTION '%', ausente; END IF;
  SELECT COALESCE(MAX(c."CODIGO_CONTA_CONTABIL"), 0) + 1 INTO chave FROM "KORVA_FIS"."CONTA_CONTABIL" AS c;
  codigo := trunc(cliente)::text;
  INSERT INTO "KORVA_FIS"."CONTA_CONTABIL" ("CODIGO_CONTA_CONTABIL", "CONTA", "DESCRICAO", "CLASSIFICACAO",
         "CODIGO_CONTA_PAI", "ATIVA", "CODIGO_EMPRESA", "TIPO_CLASSIFICACAO")
  VALUES (chave, s."CONTA" || codigo, substr(nome, 1, 100), s."CLASSIFICACAO" || '.' || codigo,
          s."CODIGO_CONTA_CONTABIL", 1, empresa, s."TIPO_CLASSIFICACAO");
  EXECUTE format('INSERT INTO %s (%I, "CODIGO_CONTA_CONTABIL") SELECT COALESCE(MAX(%I), 0) + 1, $1 FROM %s',
                 liberadas, chave_liberada, chave_liberada, liberadas) USING chave;
  EXECUTE format('UPDATE %s SET "CODIGO_CONTA_CONTABIL" = $2 WHERE %I = $1', registro, coluna) USING cliente, chave;
  EXECUTE format('DELETE FROM %s WHERE %I = $1 AND "CODIGO_EMPRESA" = $2', parametro, coluna) USING cliente, empresa;
END $$;

CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_PARAMETRO_CLIENTE.INSERE_CONTA_ANALITICA_CLIENTE"(empresa numeric,
    cliente numeric, sintetica numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM "KORVA_FIS"."PKG_PARAMETRO.INSERE_CONTA_ANALITICA"(empresa, cliente, sintetica, '"KORVA_FIN"."CLIENTE"',
          'CODIGO_CLIENTE', '"KORVA_FIS"."CONTA_CONTABIL_CLIENTE"', 'ID_CONTA_CONTABIL_CLIENTE',
          '"KORVA_FIS"."PARAMETRO_CLIENTE"', 'ORA-20003: Cliente não cadastrado.');
END $$;

CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_PARAMETRO_FORNECEDOR.EXISTE_CONTA_CONTABIL_FORNEC"(empresa numeric,
    fornecedor numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN "KORVA_FIS"."PKG_PARAMETRO.EXISTE"(
    'SELECT 1 FROM "KORVA_MAT"."FORNECEDOR" WHERE $1 IS NOT NULL AND "CODIGO_FORNECEDOR" = $2 AND "CODIGO_CONTA_CONTABIL" IS NOT NULL LIMIT 1',
    empresa, fornecedor);
END $$;

CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_PARAMETRO_FORNECEDOR.EXISTE_CONTA_VINCULADA"(empresa numeric,
    fornecedor numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN "KORVA_FIS"."PKG_PARAMETRO.EXISTE"(
    'SELECT 1 FROM "KORVA_FIS"."PARAMETRO_FORNECEDOR" WHERE "CODIGO_EMPRESA" = $1 AND "CODIGO_FORNECEDOR" = $2 LIMIT 1',
    empresa, fornecedor);
END $$;

CREATE OR REPLACE FUNCTION "KORVA_FIS"."PKG_PARAMETRO_FORNECEDOR.INSERE_CONTA_ANALITICA_FORNEC"(empresa numeric,
    fornecedor numeric, sintetica numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  PERFORM "KORVA_FIS"."PKG_PARAMETRO.INSERE_CONTA_ANALITICA"(empresa, fornecedor, sintetica,
          '"KORVA_MAT"."FORNECEDOR"', 'CODIGO_FORNECEDOR', '"KORVA_FIS"."CONTA_CONTABIL_FORNECEDOR"',
          'ID_CONTA_CONTABIL_FORNECEDOR', '"KORVA_FIS"."PARAMETRO_FORNECEDOR"', 'ORA-20003: Fornecedor não cadastrado.');
END $$;
