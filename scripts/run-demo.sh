#!/usr/bin/env bash
# Builds the project, creates the embedded demo database (build/demo.db) when
# it is missing, and runs the main job on it: the host attaches both plug-in
# libraries, then the SQL console shows the demo data.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash scripts/setup.sh
db=build/demo.db
[ -f "$db" ] || ./build/tools/quillet-mkdb "$db" --demo
./build/quillet-host --db "$db" --library Quillet_2 --library Quillet attach
./build/tools/quillet-sql --db "$db" < scripts/demo-queries.sql
