#!/usr/bin/env python3
# The structure of a SQLite database of the system in a form two builds can be
# compared by (diff): every object of sqlite_schema (triggers and views with
# their SQL, blanks normalised), the columns, indexes and foreign keys of every
# table and view, the tables' SQL; with "rows", every row too (sorted; the
# password hashes, salts and creation times of SYS.USER$ left out).
#   scripts/schema-dump.py before.db [rows] > before.txt
import re
import sqlite3
import sys

db = sqlite3.connect(sys.argv[1])
with_rows = len(sys.argv) > 2 and sys.argv[2] == "rows"


def norm(sql):
    s = re.sub(r"\s+", " ", sql or "").strip()
    s = re.sub(r"\(\s+", "(", s)
    s = re.sub(r"\s+\)", ")", s)
    # a column's DEFAULT and NOT NULL in either order
    return re.sub(r"NOT NULL DEFAULT ([^ ,)]+)", r"DEFAULT \1 NOT NULL", s)


objects = db.execute("SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY type, name").fetchall()
for kind, name, table, sql in objects:
    print("SCHEMA", kind, name, table, norm(sql) if kind != "table" else "")
    if kind in ("table", "view"):
        for r in db.execute('PRAGMA table_xinfo("%s")' % name):
            print("  COL", r)
    if kind == "table":
        for r in db.execute('PRAGMA index_list("%s")' % name):
            print("  IDX", r[1:])
            for c in db.execute('PRAGMA index_xinfo("%s")' % r[1]):
                print("    ", c)
        for r in db.execute('PRAGMA foreign_key_list("%s")' % name):
            print("  FK", r)
for kind, name, table, sql in objects:
    if kind == "table":
        print("TABLESQL", name, norm(sql))
if with_rows:
    hidden = {"SYS.USER$": ("PASSWORD", "SALT", "CTIME")}
    for kind, name, table, sql in objects:
        if kind not in ("table", "view"):
            continue
        columns = [r[1] for r in db.execute('PRAGMA table_info("%s")' % name)]
        shown = [c for c in columns if c not in hidden.get(name, ())]
        query = 'SELECT %s FROM "%s"' % (", ".join('"%s"' % c for c in shown), name)
        rows = sorted(repr(r) for r in db.execute(query))
        print("ROWS", name, len(rows))
        for r in rows:
            print("  ", r)
