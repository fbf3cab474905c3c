// The contract between the Oracle dialect translator and an engine driver:
// the SQL functions that the SQLite generator emits for Oracle built-ins and
// that the SQLite driver registers on every connection. Each follows Oracle's
// semantics; in particular none returns an empty text (it returns NULL), and
// dates are REAL day numbers (days since 1899-12-30, time as the fraction).
//
//   ora_concat(a, b, ...)        a || b || ...: NULLs ignored; numbers in Oracle's
//                                canonical text ("457", "1.5"); NULL when all empty
//   ora_substr(s, pos[, len])    SUBSTR by code points; pos 0 = 1, negative from the end
//   ora_instr(s, sub[, pos[, occ]])  INSTR by code points
//   ora_length(s)                LENGTH in code points (NULL for NULL)
//   ora_replace(s, from[, to])   REPLACE
//   ora_translate(s, from, to)   TRANSLATE
//   ora_upper(s), ora_lower(s)   case by code point (accented letters too)
//   ora_lpad(s, n[, pad]), ora_rpad(s, n[, pad])
//   ora_trim(s), ora_ltrim(s[, set]), ora_rtrim(s[, set])
//   ora_to_char(x[, fmt])        numbers with number format models ('990.00', '9999',
//                                'FM...'); dates with date format models ('dd/mm/yyyy',
//                                'HH24:MI:SS', ...); `kind` hint: ora_to_char_date(x[, fmt])
//                                is emitted when the translator knows x is a date
//   ora_to_date(s[, fmt])        text to date by format model (default 'DD/MM/YYYY')
//   ora_to_number(s[, fmt])      text to number; error ORA-01722 when not numeric
//   ora_trunc(x[, fmt])          numbers: digits (default 0)
//   ora_trunc_date(d[, fmt])     dates: to the day (default) or 'MM', 'YYYY', ...
//   ora_round(x[, n])            numbers, half away from zero
//   ora_round_date(d[, fmt])     dates
//   ora_add_months(d, n), ora_last_day(d), ora_months_between(a, b)
//   ora_greatest(a, ...), ora_least(a, ...)   NULL when any argument is NULL
//   ora_sysdate()                the session clock (SessionState::fixed_clock or now)
//   ora_user()                   SessionState::user
//   ora_sys_context(ns, key)     'USERENV': 'SESSION_USER', 'CURRENT_USER', ...
//   ora_nextval(seq), ora_currval(seq)   sequence by full upper-case name
//   ora_empty_clob()             an empty blob/clob value (stored as NULL-free empty blob)
//   ora_to_num_cmp(x)            implicit numeric conversion of text operands in
//                                comparisons where the other side is numeric
//
// Stored routines of the database side are registered under their full Oracle
// name in capitals and called quoted: "APP.PKG_SESSION.GET_COMPANY"(...).
// A procedure call in a block becomes SELECT "NAME"(args).
#pragma once
