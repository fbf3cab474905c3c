#!/usr/bin/env bash
# Builds what the demo runs (the host, the two plug-in libraries, the database
# builder and the SQL console; not the tests), creates the embedded demo
# database (build/demo.db) when it is missing, and runs the main job on it: the
# host attaches both plug-in libraries, prints the invoices of a delivery, then
# the SQL console shows the demo data.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/build.sh quillet-host Quillet_2 Quillet quillet-mkdb quillet-sql
db=build/demo.db
[ -f "$db" ] || ./build/tools/quillet-mkdb "$db" --demo
./build/quillet-host --db "$db" --library Quillet_2 --library Quillet attach
# A real print: the invoices of delivery 502 through the Dravenko layout, the
# pages into a text file (run again: the printed invoices print once more and
# are not written back twice).
rm -f build/demo-notas.txt
./build/quillet-host --db "$db" --library Quillet_2 print ex_impressao_nota_saida_dravenko \
  --romaneio 502 --saida texto:build/demo-notas.txt </dev/null
cat build/demo-notas.txt
./build/tools/quillet-sql --db "$db" < scripts/demo-queries.sql
