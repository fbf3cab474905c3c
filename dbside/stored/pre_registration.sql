-- The pre-registration's stored code on PostgreSQL: KORVA.FORMATA_CNPJ and
-- KORVA.FORMATA_CPF (a document cut into its usual groups) and the procedure
-- KORVA_VEN.PKG_ENTIDADE.EFETIVAR_PRE_CADASTRO_CLIENTE, which turns a pending
-- pre-registration into a party and writes the party's key back into it.
CREATE SCHEMA IF NOT EXISTS "KORVA";
CREATE SCHEMA IF NOT EXISTS "KORVA_VEN";

-- The document in its groups, zeros on the left. A CNPJ keeps its letters (in
-- capitals: the alphanumeric CNPJ), a CPF only its digits; a text without any
-- of them, or with too many, comes back as it is.
CREATE OR REPLACE FUNCTION "KORVA"."FORMATA_DOCUMENTO$"(documento text, cnpj boolean) RETURNS text
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
  c text := upper(regexp_replace(documento, CASE WHEN cnpj THEN '[^0-9A-Za-z]' ELSE '[^0-9]' END, '', 'g'));
  largura integer := CASE WHEN cnpj THEN 14 ELSE 11 END;
BEGIN
  IF c = '' OR length(c) > largura THEN RETURN documento; END IF;
  c := lpad(c, largura, '0');
  IF cnpj THEN
    RETURN substr(c, 1, 2) || '.' || substr(c, 3, 3) || '.' || substr(c, 6, 3) || '/' || substr(c, 9, 4) || '-' || substr(c, 13, 2);
  END IF;
  RETURN substr(c, 1, 3) || '.' || substr(c, 4, 3) || '.' || substr(c, 7, 3) || '-' || substr(c, 10, 2);
END $$;

CREATE OR REPLACE FUNCTION "KORVA"."FORMATA_CNPJ"(documento text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT "KORVA"."FORMATA_DOCUMENTO$"(documento, true) $$;

CREATE OR REPLACE FUNCTION "KORVA"."FORMATA_CPF"(documento text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT "KORVA"."FORMATA_DOCUMENTO$"(documento, false) $$;

-- Only a pending ('P') pre-registration becomes a party. Its row is locked
-- first, so that two users confirming it at once make one party, not two:
-- the second finds it confirmed.
CREATE OR REPLACE FUNCTION "KORVA_VEN"."PKG_ENTIDADE.EFETIVAR_PRE_CADASTRO_CLIENTE"(id_pre numeric) RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
  situacao text;
  novo numeric;
BEGIN
  IF id_pre IS NULL THEN RAISE EXCEPTION 'ORA-20001: Pré cadastro não informado.'; END IF;
  SELECT p."SITUACAO" INTO situacao FROM "KORVA_VEN"."ENTIDADE_PRE_CADASTRO" AS p
   WHERE p."ID_ENTIDADE_PRE_CADASTRO" = id_pre FOR UPDATE;
  IF NOT FOUND THEN RAISE EXCEPTION 'ORA-20001: Pré cadastro não encontrado.'; END IF;
  IF situacao IS DISTINCT FROM 'P' THEN
    RAISE EXCEPTION 'ORA-20002: Somente um pré cadastro pendente pode ser efetivado.';
  END IF;
  novo := nextval('"KORVA_VEN"."SQ_ENTIDADE"');
  INSERT INTO "KORVA_VEN"."ENTIDADE"
         ("ID_ENTIDADE", "CODIGO_ENTIDADE", "DATA_CADASTRO", "ATIVA", "NOME", "FANTASIA", "TIPO_ENTIDADE",
          "CPF_CNPJ", "RG_INSCRICAO", "INSCRICAO_MUNICIPAL", "ENDERECO", "NUMERO", "COMPLEMENTO_ENDERECO",
          "BAIRRO", "CIDADE", "CEP", "UF", "ID_PAIS", "E_MAIL", "CAIXA_POSTAL", "FONE", "FAX", "CELULAR",
          "CONTATO", "DATA_NASCIMENTO", "OBSERVACAO")
  SELECT novo, novo, ora.sysdate(), 1, p."RAZAO_SOCIAL", p."FANTASIA", p."TIPO_ENTIDADE",
         p."CPF_CNPJ", p."RG_INSCRICAO", p."INSCRICAO_MUNICIPAL", p."ENDERECO", p."ENDERECO_NUMERO",
         p."ENDERECO_COMPLEMENTO", p."ENDERECO_BAIRRO", p."CIDADE", p."CEP", p."UF", p."ID_PAIS", p."E_MAIL",
         p."CAIXA_POSTAL", p."FONE", p."FAX", p."CELULAR", p."CONTATO", p."DATA_NASCIMENTO", p."OBSERVACAO"
    FROM "KORVA_VEN"."ENTIDADE_PRE_CADASTRO" AS p
   WHERE p."ID_ENTIDADE_PRE_CADASTRO" = id_pre;
  UPDATE "KORVA_VEN"."ENTIDADE_PRE_CADASTRO"
     SET "ID_ENTIDADE" = novo, "SITUACAO" = 'E', "DATA_EFETIVACAO" = ora.sysdate(),
         "USUARIO_CRIACAO_EFETIVA" = ora.user_name()
   WHERE "ID_ENTIDADE_PRE_CADASTRO" = id_pre;
END $$;
