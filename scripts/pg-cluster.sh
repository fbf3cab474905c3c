#!/usr/bin/env bash
# A private PostgreSQL cluster for the tests: its own data folder, a free port
# on the loopback address only, password (SCRAM) logins over TCP, nothing
# else. The superuser QUILLET's password is random and kept in a password
# file beside the data; the database QUILLET is where the tests connect.
#
#   scripts/pg-cluster.sh start [DIR]   creates the cluster when missing, starts it,
#                                       writes DIR/env (the settings to source)
#   scripts/pg-cluster.sh stop [DIR]    stops it (the data stays)
#   scripts/pg-cluster.sh remove [DIR]  stops it and deletes DIR
#
# DIR defaults to build/pg. Run as root, the server runs as the user
# `postgres` (or `nobody`), since PostgreSQL refuses to run as root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

action=${1:-}
dir=${2:-build/pg}
mkdir -p "$(dirname "$dir")"
dir=$(cd "$(dirname "$dir")" && pwd)/$(basename "$dir")

bindir=""
for candidate in "${QUILLET_PG_BINDIR:-}" /usr/lib/postgresql/*/bin; do
  [ -n "$candidate" ] && [ -x "$candidate/initdb" ] && bindir=$candidate
done
if [ -z "$bindir" ] && command -v pg_config >/dev/null; then
  bindir=$(pg_config --bindir)
fi
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "PostgreSQL não encontrado (instale o pacote postgresql)" >&2
  exit 1
fi

# The server's owner: ourselves, or an unprivileged user when we are root.
as_owner=()
owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  owner=nobody
  getent passwd postgres >/dev/null && owner=postgres
  as_owner=(runuser -u "$owner" --)
fi

# The server's owner must reach its data folder through every parent; when it
# cannot reach DIR (a home folder of mode 700, say), the data goes to /tmp.
data=$dir/data
if [ ${#as_owner[@]} -gt 0 ] && ! "${as_owner[@]}" test -x "$(dirname "$dir")"; then
  data=/tmp/quillet-pg-$(printf '%s' "$dir" | md5sum | cut -c1-12)
fi
envfile=$dir/env

pg_ctl() { "${as_owner[@]}" "$bindir/pg_ctl" -D "$data" "$@"; }

is_running() { [ -f "$data/postmaster.pid" ] && pg_ctl status >/dev/null 2>&1; }

free_port() {
  local port
  for _ in $(seq 1 200); do
    port=$((20000 + RANDOM % 30000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return
    fi
  done
  echo "nenhuma porta livre encontrada" >&2
  return 1
}

init_cluster() {
  mkdir -p "$dir"
  chmod 711 "$dir"  # the owner passes through to the data; the password file stays ours
  local pwfile
  pwfile=$(mktemp)
  head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$pwfile"
  if [ ${#as_owner[@]} -gt 0 ]; then
    mkdir -p "$data"
    chown "$owner" "$data" "$pwfile"
  fi
  "${as_owner[@]}" "$bindir/initdb" -D "$data" -U quillet --pwfile="$pwfile" \
    --auth-host=scram-sha-256 --auth-local=reject -E UTF8 --locale=C.UTF-8 >/dev/null
  # UTF-8 with the C collation: ORDER BY compares bytes, as SQLite does.
  cat >"$data/pg_hba.conf" <<'EOF'
host all all 127.0.0.1/32 scram-sha-256
EOF
  cat >>"$data/postgresql.conf" <<EOF
listen_addresses = '127.0.0.1'
unix_socket_directories = ''
max_connections = 200
shared_buffers = 64MB
fsync = off
synchronous_commit = off
full_page_writes = off
log_min_messages = warning
logging_collector = off
EOF
  if [ ${#as_owner[@]} -gt 0 ]; then chown "$owner" "$data/pg_hba.conf"; fi
  printf '127.0.0.1:*:*:quillet:%s\n' "$(cat "$pwfile")" >"$dir/pgpass"
  chmod 600 "$dir/pgpass"
  rm -f "$pwfile"
}

case "$action" in
  start)
    if [ ! -f "$data/PG_VERSION" ]; then init_cluster; fi
    if ! is_running; then
      port=$(free_port)
      pg_ctl -o "-p $port" -l "$data/server.log" -w -t 60 start >/dev/null
      cat >"$envfile" <<EOF
export PGHOST=127.0.0.1
export PGPORT=$port
export PGUSER=quillet
export PGDATABASE=quillet
export PGPASSFILE=$dir/pgpass
export QUILLET_PG_CONNINFO="host=127.0.0.1 port=$port user=quillet dbname=quillet"
EOF
      # shellcheck disable=SC1090
      . "$envfile"
      "$bindir/psql" -q -d postgres -c "CREATE DATABASE quillet" >/dev/null 2>&1 || true
    fi
    echo "$envfile"
    ;;
  stop)
    if is_running; then pg_ctl -m fast -w stop >/dev/null; fi
    ;;
  remove)
    if is_running; then pg_ctl -m fast -w stop >/dev/null; fi
    rm -rf "$dir" "$data"
    ;;
  *)
    echo "uso: $0 start|stop|remove [pasta]" >&2
    exit 2
    ;;
esac
