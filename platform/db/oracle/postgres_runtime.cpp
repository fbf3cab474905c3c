// The runtime library of the PostgreSQL generator's SQL: Oracle built-ins in
// the schema ora, written in SQL and PL/pgSQL where the engine's own functions
// differ from Oracle's (masks, NULL for '', positions, rounding, day arithmetic).
// Errors are raised with Oracle's texts (ORA-01722, ORA-018xx).
#include "platform/db/oracle/generate_postgres.h"

namespace oracle {

const std::string& PostgresRuntimeSql() {
  // In a raw literal backslashes and quotes reach the server as written, so the '\1.' in
  // ora.num_text needs no doubling. OR REPLACE lets the script run again over an installed schema,
  // but PostgreSQL refuses it when a return type or an input name changes, and new argument types
  // add an overload beside the old one. Values to check an edit against: ora.num_text(-0.50) trims
  // to -0.5 and gives '-.5'; ora.substr('ABCDE', -2) starts at 5 - 2 + 1 = 4 and gives 'DE';
  // ora.add_months from 31 January by 1 takes 1 January plus two months less a day, the last of
  // February.
  static const std::string sql = R"ora_sql(
CREATE SCHEMA IF NOT EXISTS ora;
-- Every login calls it (its functions are open to all already).
GRANT USAGE ON SCHEMA ora TO PUBLIC;

-- Numbers as Oracle writes them in text: no trailing zeros, no zero before the point.
-- One expression with x used once, so the planner inlines it into the calling
-- statement instead of planning its body again on each statement.
CREATE OR REPLACE FUNCTION ora.num_text(x numeric) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT regexp_replace(trim_scale(x)::text, '^(-?)0\.', '\1.')
$$;

-- The session: USER and SYSDATE may be set by the driver (quillet.user,
-- quillet.clock as 'YYYY-MM-DD HH24:MI:SS'); else the login and the clock.
CREATE OR REPLACE FUNCTION ora.user_name() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('quillet.user', true), ''), upper(session_user::text))
$$;

CREATE OR REPLACE FUNCTION ora.sysdate() RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$
  SELECT coalesce(nullif(current_setting('quillet.clock', true), '')::timestamp(0),
                  localtimestamp(0))
$$;

CREATE OR REPLACE FUNCTION ora.sys_context(ns text, key text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN upper(ns) <> 'USERENV' THEN NULL
              WHEN upper(key) IN ('SESSION_USER', 'CURRENT_USER', 'CURRENT_SCHEMA') THEN ora.user_name()
              WHEN upper(key) = 'OS_USER' THEN ora.user_name()
              WHEN upper(key) = 'DB_NAME' THEN current_database()::text
              WHEN upper(key) = 'SESSIONID' THEN pg_backend_pid()::text
              WHEN upper(key) IN ('HOST', 'TERMINAL') THEN coalesce(inet_client_addr()::text, 'localhost')
              WHEN upper(key) = 'LANGUAGE' THEN 'BRAZILIAN PORTUGUESE_BRAZIL.AL32UTF8'
              ELSE NULL END
$$;

-- ORA-01722 for the text `x`. Immutable, so that TO_NUMBER stays an
-- expression the planner inlines; it takes the text so that the planner
-- runs it ahead of time only where the test that leads to it is settled too.
CREATE OR REPLACE FUNCTION ora.invalid_number(x text) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  RAISE EXCEPTION 'ORA-01722: invalid number' USING ERRCODE = '22018';
END $$;

-- The text of a number as the engine reads it: ',' as the decimal point
-- when there is no '.', a model with G / D reads '.' as the group and ','
-- as the decimal mark, another model drops the ','.
CREATE OR REPLACE FUNCTION ora.number_text(s text, fmt text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN fmt IS NOT NULL AND (strpos(upper(fmt), 'G') > 0 OR strpos(upper(fmt), 'D') > 0)
      THEN replace(replace(s, '.', ''), ',', '.')
    WHEN fmt IS NOT NULL THEN replace(s, ',', '')
    WHEN strpos(s, ',') > 0 AND strpos(s, '.') = 0 THEN replace(s, ',', '.')
    ELSE s END
$$;

-- TO_NUMBER of a text as one expression, which the planner folds into the
-- statement. The planner copies the text at each of its uses, so the SQL
-- generator calls it only with columns, binds and literals.
CREATE OR REPLACE FUNCTION ora.to_number_inline(x text, fmt text DEFAULT NULL) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN btrim(x) IS NULL OR btrim(x) = '' THEN NULL
    WHEN ora.number_text(btrim(x), fmt) ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$'
      THEN ora.number_text(btrim(x), fmt)::numeric
    ELSE ora.invalid_number(x) END
$$;

-- TO_NUMBER for any argument: a function call, so the argument is read once.
CREATE OR REPLACE FUNCTION ora.to_number(x text, fmt text DEFAULT NULL) RETURNS numeric
LANGUAGE plpgsql IMMUTABLE AS $$ BEGIN RETURN ora.to_number_inline(x, fmt); END $$;

CREATE OR REPLACE FUNCTION ora.to_number(x numeric, fmt text DEFAULT NULL) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT x $$;

-- A text compared with a number: the text as a number; a text that is no
-- number equals no number.
CREATE OR REPLACE FUNCTION ora.to_num_cmp(x text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN replace(btrim(x), ',', '.') ~ '^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$'
              THEN replace(btrim(x), ',', '.')::numeric END
$$;

-- A number in the engine's number model, G / D as '.' / ',' (Brazil).
CREATE OR REPLACE FUNCTION ora.num_model(x numeric, fmt text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  f text := fmt;
  r text;
BEGIN
  IF x IS NULL THEN RETURN NULL; END IF;
  IF f ~* '[GD]' THEN
    f := regexp_replace(regexp_replace(f, '[Gg]', ',', 'g'), '[Dd]', '.', 'g');
    r := translate(to_char(x, f), '.,', ',.');
  ELSE
    r := to_char(x, f);
  END IF;
  IF strpos(r, '#') > 0 THEN r := repeat('#', length(r)); END IF;  -- all of the width, as Oracle
  RETURN nullif(r, '');
END $$;

-- TO_CHAR of numbers: canonical text, or the engine's number model with
-- G / D as '.' / ',' (Brazil). Without a model it inlines into the statement
-- (the common case: numbers joined to texts); with one, ora.num_model.
CREATE OR REPLACE FUNCTION ora.to_char(x numeric, fmt text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN fmt IS NULL THEN ora.num_text(x) ELSE ora.num_model(x, fmt) END
$$;

CREATE OR REPLACE FUNCTION ora.to_char(x text, fmt text DEFAULT NULL) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF fmt IS NULL THEN RETURN x; END IF;
  RETURN ora.to_char(ora.to_number(x), fmt);
END $$;

-- Portuguese names of months and week days (NLS_DATE_LANGUAGE BRAZILIAN PORTUGUESE).
CREATE OR REPLACE FUNCTION ora.month_name(m integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT (ARRAY['JANEIRO','FEVEREIRO','MARÇO','ABRIL','MAIO','JUNHO','JULHO','AGOSTO',
                'SETEMBRO','OUTUBRO','NOVEMBRO','DEZEMBRO'])[m]
$$;

CREATE OR REPLACE FUNCTION ora.day_name(d integer) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT (ARRAY['DOMINGO','SEGUNDA-FEIRA','TERÇA-FEIRA','QUARTA-FEIRA','QUINTA-FEIRA',
                'SEXTA-FEIRA','SÁBADO'])[d + 1]
$$;

-- A name in the case of its model element: MONTH, Month, month.
CREATE OR REPLACE FUNCTION ora.name_case(name text, element text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN element = upper(element) THEN name
              WHEN substr(element, 1, 1) = upper(substr(element, 1, 1)) THEN upper(substr(name, 1, 1)) || lower(substr(name, 2))
              ELSE lower(name) END
$$;

-- TO_CHAR of dates: the engine's date model, which spells the numeric elements
-- as Oracle does, with names in Portuguese and RR as YY.
CREATE OR REPLACE FUNCTION ora.to_char_date(d timestamp, fmt text DEFAULT 'DD/MM/YYYY') RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  f text := coalesce(fmt, 'DD/MM/YYYY');
  out text := '';
  i integer := 1;
  n integer := length(f);
  fill boolean := false;
  in_run boolean := false;  -- inside the letters of one element
  rest text;
  up text;
  name text;
  q integer;
BEGIN
  IF d IS NULL THEN RETURN NULL; END IF;
  WHILE i <= n LOOP
    rest := substr(f, i);
    up := upper(rest);
    IF substr(rest, 1, 1) = '"' THEN
      q := strpos(substr(rest, 2), '"');
      IF q = 0 THEN q := length(rest); END IF;
      out := out || substr(rest, 1, q + 1);
      i := i + q + 1;
      CONTINUE;
    END IF;
    IF up LIKE 'FM%' THEN
      -- Oracle's FM holds for the rest of the model, the engine's for one element
      fill := NOT fill;
      in_run := false;
      i := i + 2;
      CONTINUE;
    END IF;
    name := NULL;
    IF up LIKE 'MONTH%' THEN
      name := ora.month_name(extract(month FROM d)::integer);
      IF NOT fill THEN name := rpad(name, 9); END IF;
      name := ora.name_case(name, substr(rest, 1, 5));
      i := i + 5;
    ELSIF up LIKE 'MON%' THEN
      name := ora.name_case(substr(ora.month_name(extract(month FROM d)::integer), 1, 3), substr(rest, 1, 3));
      i := i + 3;
    ELSIF up LIKE 'DAY%' THEN
      name := ora.day_name(extract(dow FROM d)::integer);
      IF NOT fill THEN name := rpad(name, 13); END IF;
      name := ora.name_case(name, substr(rest, 1, 3));
      i := i + 3;
    ELSIF up LIKE 'DY%' THEN
      name := ora.name_case(substr(ora.day_name(extract(dow FROM d)::integer), 1, 3), substr(rest, 1, 2));
      i := i + 2;
    ELSIF up LIKE 'RRRR%' THEN
      out := out || 'YYYY';
      i := i + 4;
    ELSIF up LIKE 'RR%' THEN
      out := out || 'YY';
      i := i + 2;
    ELSIF substr(rest, 1, 1) ~ '[A-Za-z]' THEN
      IF fill AND NOT in_run THEN out := out || 'FM'; END IF;
      out := out || substr(rest, 1, 1);
      in_run := true;
      i := i + 1;
    ELSE
      out := out || substr(rest, 1, 1);
      in_run := in_run AND substr(rest, 1, 1) ~ '[0-9]';
      i := i + 1;
    END IF;
    IF name IS NOT NULL THEN
      out := out || '"' || name || '"';
    END IF;
  END LOOP;
  RETURN nullif(to_char(d, out), '');
END $$;

-- A value the translator could not type (a bind) that is a date.
CREATE OR REPLACE FUNCTION ora.to_char(x timestamp, fmt text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.to_char_date(x, coalesce(fmt, 'DD/MM/YYYY')) $$;

CREATE OR REPLACE FUNCTION ora.date_error(code text, message text) RETURNS timestamp
LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION '%: %', code, message USING ERRCODE = '22007';
END $$;

-- TO_DATE: the model's elements read from the text in order; what the model
-- leaves out is the current year and month and the first day. Without a model
-- DD/MM/YYYY with an optional HH24:MI:SS.
CREATE OR REPLACE FUNCTION ora.to_date(x text, fmt text DEFAULT NULL) RETURNS timestamp(0)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  s text := btrim(x);
  f text := fmt;
  si integer := 1;
  fi integer := 1;
  y integer := extract(year FROM ora.sysdate())::integer;
  mo integer := extract(month FROM ora.sysdate())::integer;
  dd integer := 1;
  hh integer := 0;
  mi integer := 0;
  ss integer := 0;
  pm boolean := NULL;
  up text;
  el text;
  width integer;
  digits text;
  word text;
  k integer;
BEGIN
  IF s IS NULL OR s = '' THEN RETURN NULL; END IF;
  IF f IS NULL THEN
    f := CASE WHEN strpos(s, ':') > 0 THEN 'DD/MM/YYYY HH24:MI:SS' ELSE 'DD/MM/YYYY' END;
  END IF;
  WHILE fi <= length(f) LOOP
    up := upper(substr(f, fi));
    el := NULL;
    IF substr(f, fi, 1) = '"' THEN
      k := strpos(substr(f, fi + 1), '"');
      word := substr(f, fi + 1, k - 1);
      IF upper(substr(s, si, length(word))) = upper(word) THEN si := si + length(word); END IF;
      fi := fi + k + 1;
      CONTINUE;
    END IF;
    FOREACH el IN ARRAY ARRAY['FM','YYYY','RRRR','HH24','HH12','MONTH','MON','YY','RR','MM','DD',
                              'HH','MI','SS','AM','PM','A.M.','P.M.'] LOOP
      EXIT WHEN up LIKE el || '%';
      el := NULL;
    END LOOP;
    IF el IS NULL THEN
      -- a separator in the model: any separator (or none) in the text
      IF substr(s, si, 1) ~ '[-/,.;: ]' THEN si := si + 1; END IF;
      fi := fi + 1;
      CONTINUE;
    END IF;
    fi := fi + length(el);
    IF el = 'FM' THEN CONTINUE; END IF;
    WHILE substr(s, si, 1) = ' ' LOOP si := si + 1; END LOOP;
    IF si > length(s) THEN
      RETURN ora.date_error('ORA-01840', 'input value not long enough for date format');
    END IF;
    IF el IN ('MONTH', 'MON') THEN
      word := upper(substring(substr(s, si) FROM '^[A-Za-zÀ-ÿ]+'));
      mo := NULL;
      FOR k IN 1..12 LOOP
        IF word = ora.month_name(k) OR word = substr(ora.month_name(k), 1, 3)
           OR word = (ARRAY['JAN','FEB','MAR','APR','MAY','JUN','JUL','AUG','SEP','OCT','NOV','DEC'])[k]
           OR (k = 3 AND word IN ('MARCO')) THEN
          mo := k;
        END IF;
      END LOOP;
      IF mo IS NULL THEN RETURN ora.date_error('ORA-01843', 'not a valid month'); END IF;
      si := si + coalesce(length(word), 0);
      CONTINUE;
    END IF;
    IF el IN ('AM', 'PM', 'A.M.', 'P.M.') THEN
      word := upper(substr(s, si, length(el)));
      pm := word IN ('PM', 'P.M.');
      si := si + length(el);
      CONTINUE;
    END IF;
    width := CASE WHEN el IN ('YYYY', 'RRRR') THEN 4 ELSE 2 END;
    digits := substring(substr(s, si, width) FROM '^[0-9]+');
    IF digits IS NULL THEN RETURN ora.date_error('ORA-01858', 'a non-numeric character was found where a numeric was expected'); END IF;
    si := si + length(digits);
    k := digits::integer;
    CASE el
      WHEN 'YYYY' THEN y := k;
      WHEN 'RRRR' THEN y := CASE WHEN length(digits) <= 2 THEN (CASE WHEN k < 50 THEN 2000 + k ELSE 1900 + k END) ELSE k END;
      WHEN 'YY' THEN y := (y / 100) * 100 + k;
      WHEN 'RR' THEN y := CASE WHEN k < 50 THEN 2000 + k ELSE 1900 + k END;
      WHEN 'MM' THEN
        IF k < 1 OR k > 12 THEN RETURN ora.date_error('ORA-01843', 'not a valid month'); END IF;
        mo := k;
      WHEN 'DD' THEN dd := k;
      WHEN 'HH24' THEN
        IF k > 23 THEN RETURN ora.date_error('ORA-01850', 'hour must be between 0 and 23'); END IF;
        hh := k;
      WHEN 'HH', 'HH12' THEN
        IF k < 1 OR k > 12 THEN RETURN ora.date_error('ORA-01849', 'hour must be between 1 and 12'); END IF;
        hh := k;
        pm := coalesce(pm, false);
      WHEN 'MI' THEN
        IF k > 59 THEN RETURN ora.date_error('ORA-01851', 'minutes must be between 0 and 59'); END IF;
        mi := k;
      WHEN 'SS' THEN
        IF k > 59 THEN RETURN ora.date_error('ORA-01852', 'seconds must be between 0 and 59'); END IF;
        ss := k;
    END CASE;
  END LOOP;
  IF si <= length(s) THEN
    RETURN ora.date_error('ORA-01830', 'date format picture ends before converting entire input string');
  END IF;
  IF pm IS NOT NULL THEN hh := hh % 12 + CASE WHEN pm THEN 12 ELSE 0 END; END IF;
  IF dd < 1 OR dd > extract(day FROM (make_date(y, mo, 1) + interval '1 month' - interval '1 day'))::integer THEN
    RETURN ora.date_error('ORA-01847', 'day of month must be between 1 and last day of month');
  END IF;
  RETURN make_timestamp(y, mo, dd, hh, mi, ss);
END $$;

-- Day arithmetic: days with their fraction, to the second.
CREATE OR REPLACE FUNCTION ora.add_days(d timestamp, n numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT (d + n * interval '1 day')::timestamp(0) $$;

CREATE OR REPLACE FUNCTION ora.sub_days(d timestamp, n numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT (d - n * interval '1 day')::timestamp(0) $$;

CREATE OR REPLACE FUNCTION ora.days_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trim_scale(round(extract(epoch FROM (a - b)) / 86400, 10)) $$;

-- + and - with a bind of no known kind (:d + 1, :d - :e, data - :d): the kind
-- its value is sent with picks the overload; a text value reads as a number.
CREATE OR REPLACE FUNCTION ora.add(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a + b $$;
CREATE OR REPLACE FUNCTION ora.add(a timestamp, b numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.add_days(a, b) $$;
CREATE OR REPLACE FUNCTION ora.add(a numeric, b timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.add_days(b, a) $$;
CREATE OR REPLACE FUNCTION ora.add(a timestamp, b text) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.add_days(a, ora.to_number_inline(b)) $$;
CREATE OR REPLACE FUNCTION ora.add(a text, b timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.add_days(b, ora.to_number_inline(a)) $$;
CREATE OR REPLACE FUNCTION ora.add(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.to_number_inline(a) + b $$;
CREATE OR REPLACE FUNCTION ora.add(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a + ora.to_number_inline(b) $$;
CREATE OR REPLACE FUNCTION ora.add(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.to_number_inline(a) + ora.to_number_inline(b) $$;

CREATE OR REPLACE FUNCTION ora.sub(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a - b $$;
CREATE OR REPLACE FUNCTION ora.sub(a timestamp, b numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.sub_days(a, b) $$;
CREATE OR REPLACE FUNCTION ora.sub(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.days_between(a, b) $$;
CREATE OR REPLACE FUNCTION ora.sub(a timestamp, b text) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.sub_days(a, ora.to_number_inline(b)) $$;
CREATE OR REPLACE FUNCTION ora.sub(a text, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.to_number_inline(a) - b $$;
CREATE OR REPLACE FUNCTION ora.sub(a numeric, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT a - ora.to_number_inline(b) $$;
CREATE OR REPLACE FUNCTION ora.sub(a text, b text) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.to_number_inline(a) - ora.to_number_inline(b) $$;

-- Date models of TRUNC and ROUND: the unit they name.
CREATE OR REPLACE FUNCTION ora.date_unit(fmt text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN f IN ('DD', 'DDD', 'J') THEN 'day'
              WHEN f IN ('MM', 'MON', 'MONTH', 'RM') THEN 'month'
              WHEN f IN ('YYYY', 'YYY', 'YY', 'Y', 'YEAR', 'SYYYY', 'RRRR', 'RR') THEN 'year'
              WHEN f = 'Q' THEN 'quarter'
              WHEN f IN ('HH', 'HH12', 'HH24') THEN 'hour'
              WHEN f = 'MI' THEN 'minute'
              WHEN f IN ('D', 'DY', 'DAY') THEN 'week'
              ELSE NULL END
    FROM (SELECT upper(coalesce(fmt, 'DD')) AS f) AS s
$$;

CREATE OR REPLACE FUNCTION ora.trunc_date(d timestamp, fmt text DEFAULT 'DD') RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  unit text := ora.date_unit(fmt);
BEGIN
  IF d IS NULL THEN RETURN NULL; END IF;
  IF unit IS NULL THEN RAISE EXCEPTION 'ORA-01898: too many precision specifiers' USING ERRCODE = '22007'; END IF;
  IF unit = 'week' THEN  -- weeks start on Sunday
    RETURN date_trunc('day', d) - (extract(dow FROM d)::integer * interval '1 day');
  END IF;
  RETURN date_trunc(unit, d);
END $$;

CREATE OR REPLACE FUNCTION ora.round_date(d timestamp, fmt text DEFAULT 'DD') RETURNS timestamp(0)
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  unit text := ora.date_unit(fmt);
  t timestamp;
BEGIN
  IF d IS NULL THEN RETURN NULL; END IF;
  t := ora.trunc_date(d, fmt);
  IF unit = 'year' THEN
    RETURN CASE WHEN extract(month FROM d) >= 7 THEN t + interval '1 year' ELSE t END;
  ELSIF unit = 'month' THEN
    RETURN CASE WHEN extract(day FROM d) >= 16 THEN t + interval '1 month' ELSE t END;
  ELSIF unit = 'day' THEN
    RETURN CASE WHEN d - t >= interval '12 hours' THEN t + interval '1 day' ELSE t END;
  ELSIF unit = 'hour' THEN
    RETURN CASE WHEN d - t >= interval '30 minutes' THEN t + interval '1 hour' ELSE t END;
  ELSIF unit = 'minute' THEN
    RETURN CASE WHEN d - t >= interval '30 seconds' THEN t + interval '1 minute' ELSE t END;
  END IF;
  RETURN t;
END $$;

CREATE OR REPLACE FUNCTION ora.add_months(d timestamp, n numeric) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$
  -- the last day of a month goes to the last day of the other month
  SELECT CASE WHEN d::date = (date_trunc('month', d) + interval '1 month' - interval '1 day')::date
              THEN (date_trunc('month', d) + (trunc(n)::integer + 1) * interval '1 month' - interval '1 day'
                    + (d - date_trunc('day', d)))::timestamp(0)
              ELSE (d + trunc(n)::integer * interval '1 month')::timestamp(0) END
$$;

CREATE OR REPLACE FUNCTION ora.last_day(d timestamp) RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$
  SELECT (date_trunc('month', d) + interval '1 month' - interval '1 day' + (d - date_trunc('day', d)))::timestamp(0)
$$;

CREATE OR REPLACE FUNCTION ora.months_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN extract(day FROM a) = extract(day FROM b)
                OR (a::date = ora.last_day(a)::date AND b::date = ora.last_day(b)::date)
              THEN ((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b))::numeric
              ELSE round(((extract(year FROM a) - extract(year FROM b)) * 12 + extract(month FROM a) - extract(month FROM b))::numeric
                         + (extract(epoch FROM (a - date_trunc('month', a))) - extract(epoch FROM (b - date_trunc('month', b))))::numeric
                           / (31 * 86400), 10) END
$$;

-- TRUNC / ROUND of numbers: half away from zero, negative places too.
CREATE OR REPLACE FUNCTION ora.trunc(x numeric, places numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT trunc(x, trunc(coalesce(places, 0))::integer) $$;

CREATE OR REPLACE FUNCTION ora.trunc(x text, places numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.trunc(ora.to_number(x), places) $$;

CREATE OR REPLACE FUNCTION ora.round(x numeric, places numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT round(x, trunc(coalesce(places, 0))::integer) $$;

CREATE OR REPLACE FUNCTION ora.round(x text, places numeric DEFAULT 0) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.round(ora.to_number(x), places) $$;

-- TRUNC / ROUND of a bind that is a date.
CREATE OR REPLACE FUNCTION ora.trunc(x timestamp, fmt text DEFAULT 'DD') RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.trunc_date(x, fmt) $$;

CREATE OR REPLACE FUNCTION ora.round(x timestamp, fmt text DEFAULT 'DD') RETURNS timestamp(0)
LANGUAGE sql IMMUTABLE AS $$ SELECT ora.round_date(x, fmt) $$;

-- MOD: the sign of the dividend; MOD(x, 0) is x.
CREATE OR REPLACE FUNCTION ora.mod(a numeric, b numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN b = 0 THEN a ELSE mod(a, b) END $$;

-- Where SUBSTR starts: 0 is the first character, a negative position counts
-- from the end.
CREATE OR REPLACE FUNCTION ora.substr_start(s text, pos numeric) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN trunc(pos) = 0 THEN 1
              WHEN trunc(pos) < 0 THEN length(s) + trunc(pos)::integer + 1
              ELSE trunc(pos)::integer END
$$;

-- SUBSTR: position 0 is 1, negative counts from the end; NULL instead of ''.
-- As one expression, which the planner folds into the statement. The
-- planner copies an argument at each of its uses (the position at nine), so
-- the SQL generator calls it only with columns, binds and literals.
CREATE OR REPLACE FUNCTION ora.substr_inline(s text, pos numeric, len numeric DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN s IS NULL OR pos IS NULL THEN NULL
    WHEN trunc(pos) < 0 AND -trunc(pos) > length(s) THEN NULL
    WHEN len IS NULL THEN nullif(substr(s, ora.substr_start(s, pos)), '')
    WHEN trunc(len) < 1 THEN NULL
    ELSE nullif(substr(s, ora.substr_start(s, pos), trunc(len)::integer), '')
  END
$$;

-- SUBSTR for any argument: a function call, so each argument is read once.
CREATE OR REPLACE FUNCTION ora.substr(s text, pos numeric, len numeric DEFAULT NULL) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$ BEGIN RETURN ora.substr_inline(s, pos, len); END $$;

-- INSTR: occurrence `occ` from `pos` (negative: searching back from the end).
CREATE OR REPLACE FUNCTION ora.instr(s text, sub text, pos numeric DEFAULT 1, occ numeric DEFAULT 1) RETURNS integer
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
  p integer := trunc(pos)::integer;
  o integer := trunc(occ)::integer;
  n integer := length(s);
  m integer := length(sub);
  found integer := 0;
  i integer;
BEGIN
  IF s IS NULL OR sub IS NULL OR pos IS NULL OR occ IS NULL THEN RETURN NULL; END IF;
  IF o < 1 THEN
    RAISE EXCEPTION 'ORA-01428: argument ''%'' is out of range', o USING ERRCODE = '22003';
  END IF;
  IF p = 0 THEN RETURN 0; END IF;
  IF p > 0 THEN
    i := p;
    WHILE i + m - 1 <= n LOOP
      IF substr(s, i, m) = sub THEN
        found := found + 1;
        IF found = o THEN RETURN i; END IF;
      END IF;
      i := i + 1;
    END LOOP;
  ELSE
    i := n + p + 1;
    IF i + m - 1 > n THEN i := n - m + 1; END IF;
    WHILE i >= 1 LOOP
      IF substr(s, i, m) = sub THEN
        found := found + 1;
        IF found = o THEN RETURN i; END IF;
      END IF;
      i := i - 1;
    END LOOP;
  END IF;
  RETURN 0;
END $$;

CREATE OR REPLACE FUNCTION ora.replace(s text, old text, new text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN s IS NULL THEN NULL
              WHEN old IS NULL OR old = '' THEN s
              ELSE nullif(replace(s, old, coalesce(new, '')), '') END
$$;

CREATE OR REPLACE FUNCTION ora.lpad(s text, n numeric, pad text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(lpad(s, trunc(n)::integer, pad), '') $$;

CREATE OR REPLACE FUNCTION ora.rpad(s text, n numeric, pad text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(rpad(s, trunc(n)::integer, pad), '') $$;

CREATE OR REPLACE FUNCTION ora.trim(s text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(btrim(s, ' '), '') $$;

CREATE OR REPLACE FUNCTION ora.ltrim(s text, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(ltrim(s, chars), '') $$;

CREATE OR REPLACE FUNCTION ora.rtrim(s text, chars text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(rtrim(s, chars), '') $$;
)ora_sql";
  // The volatility words in the text are promises to the planner. ora.to_date is STABLE because a
  // model without year or month takes them from ora.sysdate; marked IMMUTABLE, a result worked out
  // in one month could be folded into a plan and reused in the next. The reference handed out is
  // to a function-local static, which C++ initializes once even when several threads make the
  // first call together, so the text is neither rebuilt nor copied per call.
  return sql;
}

// One pass over the text yields its commands in the order written, each with the comment lines
// above it and without its closing ';'. Run them in that order: the schema must exist before its
// functions, and by default PostgreSQL checks the body of a LANGUAGE sql function when creating
// it, so a function it calls must be there already. That is why ora.substr_start stands before
// ora.substr_inline, and ora.last_day before ora.months_between. A PL/pgSQL body has the functions
// it calls looked up when it runs, so it is less strict about order.
const std::vector<std::string>& PostgresRuntimeStatements() {
  // split at the ';' that end a line outside $$ bodies
  static const std::vector<std::string> statements = [] {
    // Holds copies, not views into the text, so each element is a complete string of its own.
    // Appending keeps the order of the text, which the list needs as described above. The first
    // element is 'CREATE SCHEMA IF NOT EXISTS ora'; the second begins with the '--' line above
    // GRANT, since a comment between two commands goes with the later one.
    std::vector<std::string> out;
    // Asking for the text here, not through a variable at namespace scope, means it is built
    // before the scan whichever of the two functions is called first. Binding a reference avoids a
    // copy of the whole script; the indexes below all refer to this one unchanging string.
    const std::string& sql = PostgresRuntimeSql();
    // True between an opening '$$' and its closing one. The text begins outside a body, hence
    // false. The scan knows no quotes or comments, so a '$$' counts wherever it stands, and their
    // number must be even: one stray '$$' in a comment would invert the flag for all that follows,
    // hiding the real ends and cutting inside PL/pgSQL bodies. Tagged quotes such as $x$ are not
    // recognized either, so bodies in the text have to use the plain '$$'.
    bool in_body = false;
    // Index just past the last ';' that ended a command, or 0 before the first. Everything from
    // here up to the next such ';' belongs to one command, including blank lines and comments, so
    // no text between two commands is lost.
    size_t start = 0;
    // Walks bytes, not characters. That suits the accented names in the text, such as MARÇO,
    // because in UTF-8 the bytes of a multi-byte character are all above 127 and cannot be
    // mistaken for '$', ';' or a newline. Nothing is appended after the loop: what follows the
    // last accepted ';' is dropped, here a lone newline. A command added at the end of the script
    // therefore needs its own ';' to get into the list.
    for (size_t i = 0; i < sql.size(); ++i) {
      // Tested before the ';' so that the flag is right by the time a terminator is reached: in
      // 'END $$;' the body closes first and the ';' then counts. At the last byte compare() takes
      // just the one character that is left, which differs from '$$', so there is no read past the
      // end. A single '$', as at the end of the number pattern in ora.to_num_cmp, is followed by a
      // quote and does not match.
      if (sql.compare(i, 2, "$$") == 0) {
        // A toggle is enough because '$$' quotes do not nest: the first opens, the next closes. In
        // ora.invalid_number the '$$' after AS sets the flag, the ';' that ends the RAISE line is
        // passed over, and the '$$' after END clears it, so the function stays one command.
        // Without the flag it would be cut after RAISE and the server would get an unterminated
        // quote.
        in_body = !in_body;
        // Steps over the second '$', and the loop's own increment then moves past the pair, so
        // each '$' belongs to one delimiter. With an empty body written '$$$$' this gives two
        // toggles; without the step the pairs at offsets 0, 1 and 2 would give three and leave the
        // flag set.
        ++i;
      } else if (!in_body && sql[i] == ';' && (i + 1 == sql.size() || sql[i + 1] == '\n')) {
        // Reached for a ';' outside a body that is followed by a newline or ends the text. A ';'
        // in mid-line does not cut, which lets the comments between functions use one, as the one
        // above ora.substr_inline does. It also means that a space or a '--' comment after a
        // terminator joins two commands into one element, so a terminator must be the last
        // character of its line. The search skips blank lines and leading spaces; it cannot come
        // back empty, since the ';' at i is itself a match at or after start.
        const size_t begin = sql.find_first_not_of(" \n", start);
        // When the first character found is the ';' itself, begin equals i: the command is blank,
        // and no empty string is added. Otherwise the length i - begin leaves the ';' out. For the
        // first command the text opens with a newline at 0, so begin is 1, the ';' is at 32, and
        // substr(1, 31) is 'CREATE SCHEMA IF NOT EXISTS ora'.
        if (begin < i) out.push_back(sql.substr(begin, i - begin));
        // Moves on for a blank command too, or its ';' would become the start of the next one.
        // After the first command start is 33, the newline behind the ';', which the next search
        // for begin skips. A ';' in the last position makes start equal to the size, and the loop
        // ends there.
        start = i + 1;
      }
    }
    // The list becomes the value of the static above, so the scan runs once per process and later
    // calls reuse it. Should it throw, for want of memory for example, C++ leaves the static
    // uninitialized and the next call scans again; a half-filled list is never kept.
    return out;
  }();
  // Callers share this one const list, so references to its elements, and their c_str() pointers,
  // stay valid between calls. Each element is a single command, which suits PostgreSQL's extended
  // query protocol, where one message may carry one command; the script as a whole could not be
  // sent that way.
  return statements;
}

}  // namespace oracle
