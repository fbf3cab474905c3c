-- The session tables on PostgreSQL: KORVA.KORVA_SESSION (the host's connection
-- parameters, passwords among them) and KORVA.CLAUSULA_IN (the host's document
-- selection) hold each session's own rows. The rows live in the session's
-- temporary tables (made when the session opens, see connection_setup.cpp),
-- which no other session sees and which end with it; these views give them
-- the names the system uses. Reading goes through an SQL function the planner
-- inlines (the temporary table's index serves CLAUSULA_IN); writing through
-- INSTEAD OF triggers. Rows have no key: a trigger changes one row equal to
-- the old one, which leaves the same rows whichever it picks (CLAUSULA_IN's
-- columns are never null: its index finds that row).
-- Needs the installing session's own temporary tables (the function bodies
-- are checked against them).
CREATE SCHEMA IF NOT EXISTS "KORVA";

CREATE OR REPLACE FUNCTION "KORVA"."KORVA_SESSION$LINHAS"()
RETURNS TABLE ("NAME" varchar(100), "C_VALUE" varchar(4000), "N_VALUE" numeric)
LANGUAGE sql STABLE AS $$
  SELECT "NAME", "C_VALUE", "N_VALUE" FROM pg_temp."KORVA_SESSION"
$$;

CREATE OR REPLACE VIEW "KORVA"."KORVA_SESSION" AS SELECT * FROM "KORVA"."KORVA_SESSION$LINHAS"();

CREATE OR REPLACE FUNCTION "KORVA"."KORVA_SESSION$GRAVA"() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    INSERT INTO pg_temp."KORVA_SESSION" ("NAME", "C_VALUE", "N_VALUE")
    VALUES (NEW."NAME", NEW."C_VALUE", NEW."N_VALUE");
    RETURN NEW;
  ELSIF TG_OP = 'UPDATE' THEN
    UPDATE pg_temp."KORVA_SESSION" SET "NAME" = NEW."NAME", "C_VALUE" = NEW."C_VALUE", "N_VALUE" = NEW."N_VALUE"
     WHERE ctid = (SELECT ctid FROM pg_temp."KORVA_SESSION" AS s
                    WHERE (s."NAME", s."C_VALUE", s."N_VALUE") IS NOT DISTINCT FROM (OLD."NAME", OLD."C_VALUE", OLD."N_VALUE")
                    LIMIT 1);
    RETURN NEW;
  END IF;
  DELETE FROM pg_temp."KORVA_SESSION"
   WHERE ctid = (SELECT ctid FROM pg_temp."KORVA_SESSION" AS s
                  WHERE (s."NAME", s."C_VALUE", s."N_VALUE") IS NOT DISTINCT FROM (OLD."NAME", OLD."C_VALUE", OLD."N_VALUE")
                  LIMIT 1);
  RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER "KORVA_SESSION$GRAVA" INSTEAD OF INSERT OR UPDATE OR DELETE ON "KORVA"."KORVA_SESSION"
FOR EACH ROW EXECUTE FUNCTION "KORVA"."KORVA_SESSION$GRAVA"();

CREATE OR REPLACE FUNCTION "KORVA"."CLAUSULA_IN$LINHAS"()
RETURNS TABLE ("CHAVE" numeric, "NUMERO" numeric)
LANGUAGE sql STABLE AS $$
  SELECT "CHAVE", "NUMERO" FROM pg_temp."CLAUSULA_IN"
$$;

CREATE OR REPLACE VIEW "KORVA"."CLAUSULA_IN" AS SELECT * FROM "KORVA"."CLAUSULA_IN$LINHAS"();

CREATE OR REPLACE FUNCTION "KORVA"."CLAUSULA_IN$GRAVA"() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
  IF TG_OP = 'INSERT' THEN
    INSERT INTO pg_temp."CLAUSULA_IN" ("CHAVE", "NUMERO") VALUES (NEW."CHAVE", NEW."NUMERO");
    RETURN NEW;
  ELSIF TG_OP = 'UPDATE' THEN
    UPDATE pg_temp."CLAUSULA_IN" SET "CHAVE" = NEW."CHAVE", "NUMERO" = NEW."NUMERO"
     WHERE ctid = (SELECT ctid FROM pg_temp."CLAUSULA_IN" AS c
                    WHERE c."CHAVE" = OLD."CHAVE" AND c."NUMERO" = OLD."NUMERO" LIMIT 1);
    RETURN NEW;
  END IF;
  DELETE FROM pg_temp."CLAUSULA_IN"
   WHERE ctid = (SELECT ctid FROM pg_temp."CLAUSULA_IN" AS c
                  WHERE c."CHAVE" = OLD."CHAVE" AND c."NUMERO" = OLD."NUMERO" LIMIT 1);
  RETURN OLD;
END $$;

CREATE OR REPLACE TRIGGER "CLAUSULA_IN$GRAVA" INSTEAD OF INSERT OR UPDATE OR DELETE ON "KORVA"."CLAUSULA_IN"
FOR EACH ROW EXECUTE FUNCTION "KORVA"."CLAUSULA_IN$GRAVA"();

-- Every login reaches its own rows only: the views are open to all.
GRANT SELECT, INSERT, UPDATE, DELETE ON "KORVA"."KORVA_SESSION", "KORVA"."CLAUSULA_IN" TO PUBLIC;
