#!/usr/bin/env bash
# A private PostgreSQL server for the register tests.
#
#   pg_test_server.sh start <dir>   initdb into <dir>/data, start it on a free
#                                   port of 127.0.0.1, create the test database
#                                   and write <dir>/conninfo and <dir>/password
#   pg_test_server.sh stop <dir>    stop the server and remove <dir>
#
# The server runs as the calling user; when that is root (PostgreSQL refuses
# to run as root) it runs as the system user "postgres" and <dir> belongs to
# it. It listens only on 127.0.0.1, its socket stays inside <dir>, and every
# connection needs the superuser's random password (scram-sha-256), which is
# kept only in <dir>/password (mode 600, readable by the caller).
#
# <dir>/conninfo holds one key=value a line: host, port, dbname, user.
set -euo pipefail

readonly SUPERUSER=vektest
readonly DBNAME=vek_register_test

die() {
  echo "pg_test_server: $*" >&2
  exit 1
}

usage() {
  die "uso: $0 start|stop <cartella>"
}

# The newest installed server version's programs.
server_bindir() {
  local initdb
  initdb=$(ls -1d /usr/lib/postgresql/*/bin/initdb 2>/dev/null | sort -V | tail -n 1 || true)
  [[ -n "$initdb" ]] || die "initdb non trovato: installare il pacchetto postgresql"
  dirname "$initdb"
}

# Runs a command as the server's owner.
as_owner() {
  if [[ $(id -u) -eq 0 ]]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

free_port() {
  python3 -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
s.close()'
}

stop_server() {
  local dir=$1
  local bindir
  if [[ -f "$dir/data/postmaster.pid" ]]; then
    bindir=$(server_bindir)
    as_owner "$bindir/pg_ctl" stop -D "$dir/data" -m fast -w >/dev/null 2>&1 || true
  fi
  rm -rf -- "$dir"
}

start_server() {
  local dir=$1
  local bindir port password attempt started=0
  bindir=$(server_bindir)

  # A server left behind by an interrupted run is stopped first.
  stop_server "$dir"
  mkdir -p -- "$dir"
  dir=$(cd "$dir" && pwd)
  if [[ $(id -u) -eq 0 ]]; then
    id postgres >/dev/null 2>&1 || die "manca l'utente di sistema postgres"
    chown postgres: "$dir"
    # The server's owner must reach the folder through its parents.
    as_owner test -x "$dir" ||
      die "l'utente postgres non raggiunge $dir: scegliere una cartella accessibile"
  fi
  chmod 700 "$dir"

  # The password: random, never on a command line.
  password=$(python3 -c 'import secrets; print(secrets.token_urlsafe(24))')
  (umask 077 && printf '%s\n' "$password" >"$dir/password")
  # initdb reads it from a file the server's owner can read; that copy goes
  # away at once, the caller's copy stays.
  (umask 077 && printf '%s\n' "$password" >"$dir/pwfile")
  [[ $(id -u) -eq 0 ]] && chown postgres: "$dir/pwfile"
  as_owner "$bindir/initdb" -D "$dir/data" -U "$SUPERUSER" --pwfile="$dir/pwfile" \
    --auth=scram-sha-256 --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 ||
    { rm -f "$dir/pwfile"; cat "$dir/initdb.log" >&2; die "initdb non riuscito"; }
  rm -f "$dir/pwfile"

  mkdir -p "$dir/socket"
  [[ $(id -u) -eq 0 ]] && chown postgres: "$dir/socket"
  # A test server: speed matters more than surviving a power cut.
  cat >>"$dir/data/postgresql.conf" <<EOF

# Private test server
listen_addresses = '127.0.0.1'
unix_socket_directories = '$dir/socket'
fsync = off
synchronous_commit = off
full_page_writes = off
EOF

  # The free port may be taken by someone else before the server binds it:
  # a few attempts, each on a new port.
  for attempt in 1 2 3; do
    port=$(free_port)
    sed -i '/^port = /d' "$dir/data/postgresql.conf"
    echo "port = $port" >>"$dir/data/postgresql.conf"
    if as_owner "$bindir/pg_ctl" start -D "$dir/data" -l "$dir/server.log" -w -t 60 >/dev/null; then
      started=1
      break
    fi
  done
  if [[ $started -ne 1 ]]; then
    cat "$dir/server.log" >&2 || true
    die "il server di prova non si avvia"
  fi

  PGPASSWORD=$password "$bindir/psql" -X -q -h 127.0.0.1 -p "$port" -U "$SUPERUSER" \
    -d postgres -v ON_ERROR_STOP=1 -c "create database $DBNAME" ||
    die "la base di dati di prova non si crea"

  cat >"$dir/conninfo" <<EOF
host=127.0.0.1
port=$port
dbname=$DBNAME
user=$SUPERUSER
EOF
  echo "pg_test_server: in ascolto su 127.0.0.1:$port ($dir)"
}

[[ $# -eq 2 ]] || usage
case "$1" in
  start) start_server "$2" ;;
  stop) stop_server "$2" ;;
  *) usage ;;
esac
