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
# it. It listens only on 127.0.0.1, its socket stays inside its folder, and
# every connection needs the superuser's random password (scram-sha-256),
# which is kept only in <dir>/password (mode 600, readable by the caller).
#
# When root calls it for a folder the user "postgres" cannot reach (a build
# under /root), the server's own files go to a temporary folder instead,
# named in <dir>/server-dir, and stop removes that one too.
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

is_root() {
  [[ $(id -u) -eq 0 ]]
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
  if is_root; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# Gives a file or folder to the server's owner (only needed under root).
give_to_owner() {
  if is_root; then chown postgres: "$@"; fi
}

free_port() {
  python3 -c 'import socket
s = socket.socket()
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
s.close()'
}

# The folder with the server's data and socket: <dir>, or the one named in
# <dir>/server-dir.
server_home() {
  local dir=$1
  if [[ -f "$dir/server-dir" ]]; then
    cat "$dir/server-dir"
  else
    printf '%s\n' "$dir"
  fi
}

stop_server() {
  local dir=$1
  local home bindir
  [[ -e "$dir" ]] || return 0
  home=$(server_home "$dir")
  if [[ -f "$home/data/postmaster.pid" ]]; then
    bindir=$(server_bindir)
    as_owner "$bindir/pg_ctl" stop -D "$home/data" -m fast -w >/dev/null 2>&1 || true
  fi
  if [[ "$home" != "$dir" ]]; then rm -rf -- "$home"; fi
  rm -rf -- "$dir"
}

start_server() {
  local dir=$1
  local home bindir port password attempt started=0
  bindir=$(server_bindir)

  # A server left behind by an interrupted run is stopped first.
  stop_server "$dir"
  mkdir -p -- "$dir"
  dir=$(cd "$dir" && pwd)
  chmod 700 "$dir"
  home=$dir
  if is_root; then
    id postgres >/dev/null 2>&1 || die "manca l'utente di sistema postgres"
    chown postgres: "$dir"
    # The server's owner must reach its folder through the parents.
    if ! as_owner test -x "$dir"; then
      chown root: "$dir"
      home=$(mktemp -d "${TMPDIR:-/tmp}/vek-pgtest.XXXXXX")
      chown postgres: "$home"
      printf '%s\n' "$home" >"$dir/server-dir"
    fi
  fi

  # The password: random, never on a command line.
  password=$(python3 -c 'import secrets; print(secrets.token_urlsafe(24))')
  (umask 077 && printf '%s\n' "$password" >"$dir/password")
  # initdb reads it from a file the server's owner can read; that copy goes
  # away at once, the caller's copy stays.
  (umask 077 && printf '%s\n' "$password" >"$home/pwfile")
  give_to_owner "$home/pwfile"
  if ! as_owner "$bindir/initdb" -D "$home/data" -U "$SUPERUSER" --pwfile="$home/pwfile" \
    --auth=scram-sha-256 --encoding=UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1; then
    rm -f "$home/pwfile"
    cat "$dir/initdb.log" >&2
    die "initdb non riuscito"
  fi
  rm -f "$home/pwfile"

  mkdir -p "$home/socket"
  give_to_owner "$home/socket"
  # A test server: speed matters more than surviving a power cut.
  {
    echo
    echo "# Private test server"
    echo "listen_addresses = '127.0.0.1'"
    echo "unix_socket_directories = '$home/socket'"
    echo "fsync = off"
    echo "synchronous_commit = off"
    echo "full_page_writes = off"
  } >>"$home/data/postgresql.conf"

  # The free port may be taken by someone else before the server binds it:
  # a few attempts, each on a new port.
  for attempt in 1 2 3; do
    port=$(free_port)
    sed -i '/^port = /d' "$home/data/postgresql.conf"
    echo "port = $port" >>"$home/data/postgresql.conf"
    if as_owner "$bindir/pg_ctl" start -D "$home/data" -l "$home/server.log" -w -t 60 >/dev/null; then
      started=1
      break
    fi
  done
  if [[ $started -ne 1 ]]; then
    cat "$home/server.log" >&2 || true
    die "il server di prova non si avvia"
  fi

  PGPASSWORD=$password "$bindir/psql" -X -q -h 127.0.0.1 -p "$port" -U "$SUPERUSER" \
    -d postgres -v ON_ERROR_STOP=1 -c "create database $DBNAME" ||
    die "la base di dati di prova non si crea"

  printf 'host=127.0.0.1\nport=%s\ndbname=%s\nuser=%s\n' "$port" "$DBNAME" "$SUPERUSER" \
    >"$dir/conninfo"
  echo "pg_test_server: in ascolto su 127.0.0.1:$port ($home)"
}

[[ $# -eq 2 ]] || usage
case "$1" in
  start) start_server "$2" ;;
  stop) stop_server "$2" ;;
  *) usage ;;
esac
