-- Oracle's own dictionary, as far as our programs read it: database users and
-- roles (SYS.USER$) and role grants (SYS.SYSAUTH$). Sequences are the engine's
-- own (on SQLite the driver keeps them in "SYS.SEQUENCES").
-- Users are written only through dbside/users.cpp: passwords are salted hashes.

-- TYPE# 1 = user, 0 = role. PASSWORD is the hex hash of the password with SALT.
CREATE TABLE SYS.USER$ (
  USER#    NUMBER NOT NULL,
  NAME     VARCHAR2(128) NOT NULL,
  TYPE#    NUMBER NOT NULL,
  PASSWORD VARCHAR2(128),
  SALT     VARCHAR2(64),
  CTIME    DATE,
  CONSTRAINT PK_USER$ PRIMARY KEY (USER#),
  CONSTRAINT CK_USER$_TYPE CHECK (TYPE# IN (0, 1)),
  CONSTRAINT CK_USER$_NAME CHECK (NAME = UPPER(NAME))
);
CREATE UNIQUE INDEX SYS.I_USER1 ON SYS.USER$ (NAME);

-- One row per role granted to a user (or to another role).
CREATE TABLE SYS.SYSAUTH$ (
  GRANTEE#   NUMBER NOT NULL,
  PRIVILEGE# NUMBER NOT NULL,
  SEQUENCE#  NUMBER NOT NULL,
  CONSTRAINT PK_SYSAUTH$ PRIMARY KEY (SEQUENCE#)
);
CREATE UNIQUE INDEX SYS.I_SYSAUTH1 ON SYS.SYSAUTH$ (GRANTEE#, PRIVILEGE#);
