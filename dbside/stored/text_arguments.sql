-- Oracle converts a number passed to a text parameter (KORVA.SO_NUMERO(:numero)
-- with a numeric :numero); PostgreSQL finds no such function. Each function
-- (not a procedure) of the system's schemas with text parameters gets the overloads that take a
-- number in any of them, each converting it to text and calling the function.
-- A text or an untyped literal still chooses the function itself. Runs after
-- the files that define the functions (files run in name order); a generated
-- overload carries the comment below and is never a model itself.
CREATE SCHEMA IF NOT EXISTS "KORVA";

DO $$
DECLARE
  marca constant text := 'conversão implícita de número para texto';
  f record;
  posicoes integer[];
  combinacao integer;
  parametros text[];
  argumentos text[];
  i integer;
BEGIN
  FOR f IN
    SELECT p.oid, n.nspname, p.proname, ARRAY(SELECT unnest(p.proargtypes::oid[])) AS tipos, p.provolatile, p.proisstrict,
           pg_get_function_result(p.oid) AS resultado
      FROM pg_proc AS p
      JOIN pg_namespace AS n ON n.oid = p.pronamespace
     WHERE n.nspname LIKE 'KORVA%' AND p.prokind = 'f' AND NOT p.proretset
       AND p.prorettype <> 'void'::regtype
       AND position('$' IN p.proname) = 0
       AND 'text'::regtype::oid = ANY (p.proargtypes::oid[])
       AND obj_description(p.oid, 'pg_proc') IS DISTINCT FROM marca
  LOOP
    posicoes := ARRAY(SELECT k FROM generate_subscripts(f.tipos, 1) AS k WHERE f.tipos[k] = 'text'::regtype::oid);
    FOR combinacao IN 1 .. (1 << cardinality(posicoes)) - 1 LOOP
      parametros := ARRAY[]::text[];
      argumentos := ARRAY[]::text[];
      FOR i IN 1 .. cardinality(f.tipos) LOOP
        IF i = ANY (posicoes) AND (combinacao >> (array_position(posicoes, i) - 1)) & 1 = 1 THEN
          parametros := parametros || 'numeric'::text;
          argumentos := argumentos || format('$%s::text', i);
        ELSE
          parametros := parametros || format_type(f.tipos[i], NULL);
          argumentos := argumentos || format('$%s', i);
        END IF;
      END LOOP;
      EXECUTE format('CREATE OR REPLACE FUNCTION %I.%I(%s) RETURNS %s LANGUAGE sql %s %s AS %L',
                     f.nspname, f.proname, array_to_string(parametros, ', '), f.resultado,
                     CASE f.provolatile WHEN 'i' THEN 'IMMUTABLE' WHEN 's' THEN 'STABLE' ELSE 'VOLATILE' END,
                     CASE WHEN f.proisstrict THEN 'STRICT' ELSE '' END,
                     format('SELECT %I.%I(%s)', f.nspname, f.proname, array_to_string(argumentos, ', ')));
      EXECUTE format('COMMENT ON FUNCTION %I.%I(%s) IS %L',
                     f.nspname, f.proname, array_to_string(parametros, ', '), marca);
    END LOOP;
  END LOOP;
END $$;
