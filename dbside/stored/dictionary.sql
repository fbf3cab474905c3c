-- Oracle's dictionary of users and roles on PostgreSQL: the database's users
-- and roles are the server's roles (a user can log in, a role cannot), so
-- "SYS.USER$" and "SYS.SYSAUTH$" are views of pg_roles and pg_auth_members,
-- read as the system's role check reads them. Passwords are the server's
-- alone: PASSWORD and SALT are always NULL here.
CREATE SCHEMA IF NOT EXISTS "SYS";

CREATE OR REPLACE VIEW "SYS"."USER$" AS
  SELECT r.oid::bigint::numeric AS "USER#", upper(r.rolname)::varchar(128) AS "NAME",
         (CASE WHEN r.rolcanlogin THEN 1 ELSE 0 END)::numeric AS "TYPE#",
         NULL::varchar(128) AS "PASSWORD", NULL::varchar(64) AS "SALT", NULL::timestamp(0) AS "CTIME"
    FROM pg_catalog.pg_roles AS r
   WHERE r.rolname !~ '^pg_';

-- One row per role granted to a user (or to another role).
CREATE OR REPLACE VIEW "SYS"."SYSAUTH$" AS
  SELECT m.member::bigint::numeric AS "GRANTEE#", m.roleid::bigint::numeric AS "PRIVILEGE#",
         (row_number() OVER (ORDER BY m.member, m.roleid))::numeric AS "SEQUENCE#"
    FROM pg_catalog.pg_auth_members AS m;

GRANT USAGE ON SCHEMA "SYS" TO PUBLIC;
GRANT SELECT ON "SYS"."USER$", "SYS"."SYSAUTH$" TO PUBLIC;
