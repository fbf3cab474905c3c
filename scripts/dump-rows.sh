#!/usr/bin/env bash
# Writes every row of a SQLite database file as text: table by table in name
# order, rows ordered by all their columns, each value with its storage kind
# (integer, real, text, blob, null) and in full precision. Two dumps compared
# with diff show whether two builds hold exactly the same rows (CTIME of
# "SYS.USER$" is the time of each build):
#   bash scripts/dump-rows.sh antes.db > antes.txt
#   bash scripts/dump-rows.sh depois.db > depois.txt; diff antes.txt depois.txt
set -euo pipefail
[ $# -eq 1 ] && [ -f "$1" ] || { echo "Uso: dump-rows.sh ARQUIVO.db" >&2; exit 2; }
db=$1
sqlite3 -readonly "$db" "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name" |
while IFS= read -r table; do
  quoted=${table//\"/\"\"}
  columns=()
  while IFS= read -r column; do columns+=("${column//\"/\"\"}"); done < <(
    sqlite3 -readonly "$db" "SELECT name FROM pragma_table_info('${table//\'/\'\'}') ORDER BY cid")
  values="" order=""
  for c in "${columns[@]}"; do
    values+="${values:+ || ' | ' || }'$c=' || typeof(\"$c\") || ':' || quote(\"$c\")"
    order+="${order:+, }\"$c\""
  done
  echo "== $table"
  sqlite3 -readonly "$db" "SELECT $values FROM \"$quoted\" ORDER BY $order"
done
