#!/usr/bin/env bash
# A throw-away PostgreSQL server for the central history's tests.
#
#   servidor_pg.sh start DIR    starts it (or joins the one already running there)
#   servidor_pg.sh stop DIR     leaves it; the last one out stops it and deletes its data
#   servidor_pg.sh suspend DIR  stops it, keeping its data and port (fault tests)
#   servidor_pg.sh resume DIR   starts it again after suspend
#
# It listens on 127.0.0.1 on a free port, scram-sha-256 only, with the
# superuser ombrelux_teste and a random password in DIR/senha (0600). DIR/conexao
# holds the host, port and user, one a line. When it cannot start, DIR/motivo
# says why and the exit code is 77 (CTest's skip): the tests then skip with it.
# With a certificate and its key in DIR/tls (server.crt, server.key) it takes
# TLS connections only (hostssl), and listens on 127.0.0.2 as well: an address
# a certificate for 127.0.0.1 does not name. DIR/conexao's fourth line is then
# "tls".
# As root the server runs as an unprivileged user (nobody), which postgres
# requires, in a data folder under /tmp that user owns.
set -u

cmd=${1:-}
dir=${2:-}
if [ -z "$cmd" ] || [ -z "$dir" ]; then
  echo "uso: $0 start|stop|suspend|resume DIR" >&2
  exit 2
fi
mkdir -p "$dir" || exit 2
dir=$(cd "$dir" && pwd)
exec 9>"$dir/.trava"
flock 9

usuario_pg=ombrelux_teste

motivo() {
  printf '%s\n' "$1" >"$dir/motivo"
  echo "servidor_pg: $1" >&2
  exit 77
}

bin_pg() {
  local b
  b=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$b" ] || [ ! -x "$b/pg_ctl" ] || [ ! -x "$b/initdb" ]; then
    return 1
  fi
  echo "$b"
}

# Runs a command as the server's user.
como_dono() {
  if [ "$(id -u)" -eq 0 ]; then
    setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env -- "$@"
  else
    "$@"
  fi
}

porta_livre() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

dados() { cat "$dir/dados" 2>/dev/null; }

com_tls() { [ -f "$dir/tls/server.crt" ] && [ -f "$dir/tls/server.key" ]; }

enderecos() {
  if com_tls; then echo 127.0.0.1,127.0.0.2; else echo 127.0.0.1; fi
}

# The certificate and key into the data folder (postgres wants the key its
# user's, 0600), TLS on, and only encrypted connections in pg_hba.
configurar_tls() {
  local pg=$1 dono=()
  if [ "$(id -u)" -eq 0 ]; then dono=(-o nobody -g nogroup); fi
  install -m 600 "${dono[@]}" "$dir/tls/server.crt" "$pg/server.crt" || return 1
  install -m 600 "${dono[@]}" "$dir/tls/server.key" "$pg/server.key" || return 1
  printf "ssl = on\nssl_cert_file = 'server.crt'\nssl_key_file = 'server.key'\n" >>"$pg/postgresql.conf" || return 1
  printf 'hostssl all all 127.0.0.0/8 scram-sha-256\n' >"$pg/pg_hba.conf"
}

rodando() {
  local d b
  d=$(dados)
  b=$(bin_pg) || return 1
  [ -n "$d" ] && [ -d "$d/pg" ] && como_dono "$b/pg_ctl" status -D "$d/pg" >/dev/null 2>&1
}

iniciar_pg() {
  local b d porta
  b=$1
  d=$(dados)
  porta=$(sed -n 2p "$dir/conexao")
  # The server must not inherit any descriptor beyond the standard ones: it
  # would hold for its whole life whatever lock the caller had (our own, or
  # one taken around the test run), and block whoever waits on it.
  if ! (
    for fd in /proc/$BASHPID/fd/*; do
      fd=${fd##*/}
      [ "$fd" -gt 2 ] && eval "exec $fd>&-" 2>/dev/null
    done
    como_dono "$b/pg_ctl" start -w -t 60 -D "$d/pg" -l "$d/log" \
      -o "-c listen_addresses=$(enderecos) -p $porta -c unix_socket_directories=$d -c fsync=off" </dev/null >/dev/null 2>&1
  ); then
    return 1
  fi
}

novo() {
  local b d tentativa modo
  b=$(bin_pg) || motivo "servidor PostgreSQL não instalado (/usr/lib/postgresql/*/bin)"
  command -v python3 >/dev/null || motivo "python3 não instalado (escolhe a porta livre)"
  [ "$(id -u)" -ne 0 ] || id nobody >/dev/null 2>&1 || motivo "usuário nobody inexistente"
  # Anything a crashed run left behind.
  d=$(dados)
  if [ -n "$d" ] && [ -d "$d/pg" ]; then
    como_dono "$b/pg_ctl" stop -D "$d/pg" -m immediate >/dev/null 2>&1
    rm -rf "$d"
  fi
  rm -f "$dir/motivo" "$dir/conexao" "$dir/senha" "$dir/dados" "$dir/usuarios"
  d=$(mktemp -d /tmp/ombrelux-pg.XXXXXX) || motivo "mktemp falhou"
  echo "$d" >"$dir/dados"
  (umask 077 && head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$dir/senha")
  chmod 600 "$dir/senha"
  # initdb reads the password from a file its user can read; it goes at once.
  cp "$dir/senha" "$d/pw"
  if [ "$(id -u)" -eq 0 ]; then chown -R nobody:nogroup "$d"; fi
  chmod 700 "$d"
  if ! como_dono "$b/initdb" -D "$d/pg" -U "$usuario_pg" --pwfile="$d/pw" --auth-host=scram-sha-256 \
      --auth-local=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$d/initdb.log" 2>&1; then
    rm -f "$d/pw"
    motivo "initdb falhou: $(tail -n 3 "$d/initdb.log" | tr '\n' ' ')"
  fi
  rm -f "$d/pw"
  # Only TCP on the loopback, with scram.
  modo=
  if com_tls; then
    configurar_tls "$d/pg" || motivo "os arquivos de TLS não foram copiados para $d/pg"
    modo=tls
  else
    printf 'host all all 127.0.0.1/32 scram-sha-256\n' >"$d/pg/pg_hba.conf"
  fi
  if [ "$(id -u)" -eq 0 ]; then chown nobody:nogroup "$d/pg/pg_hba.conf"; fi
  # A port found free may be taken before the server binds it: try again.
  for tentativa in 1 2 3 4 5; do
    printf '127.0.0.1\n%s\n%s\n%s\n' "$(porta_livre)" "$usuario_pg" "$modo" >"$dir/conexao"
    if iniciar_pg "$b"; then
      echo 1 >"$dir/usuarios"
      echo "servidor_pg: 127.0.0.1:$(sed -n 2p "$dir/conexao") ($d)"
      return 0
    fi
  done
  motivo "o servidor não iniciou: $(tail -n 3 "$d/log" 2>/dev/null | tr '\n' ' ')"
}

case "$cmd" in
  start)
    if [ -f "$dir/usuarios" ] && rodando; then
      # Another run of the tests uses it already.
      echo $(($(cat "$dir/usuarios") + 1)) >"$dir/usuarios"
      echo "servidor_pg: já em execução, 127.0.0.1:$(sed -n 2p "$dir/conexao")"
      exit 0
    fi
    novo
    ;;
  stop)
    n=$(cat "$dir/usuarios" 2>/dev/null || echo 1)
    n=$((n - 1))
    if [ "$n" -gt 0 ]; then
      echo "$n" >"$dir/usuarios"
      exit 0
    fi
    d=$(dados)
    if b=$(bin_pg) && [ -n "$d" ] && [ -d "$d/pg" ]; then
      como_dono "$b/pg_ctl" stop -w -D "$d/pg" -m fast >/dev/null 2>&1 ||
        como_dono "$b/pg_ctl" stop -D "$d/pg" -m immediate >/dev/null 2>&1
    fi
    [ -n "$d" ] && case "$d" in /tmp/ombrelux-pg.*) rm -rf "$d" ;; esac
    rm -f "$dir/dados" "$dir/usuarios" "$dir/conexao" "$dir/senha" "$dir/motivo"
    ;;
  suspend)
    b=$(bin_pg) || exit 1
    # Immediate: the server goes as a crash would take it, mid-transaction.
    como_dono "$b/pg_ctl" stop -w -D "$(dados)/pg" -m immediate >/dev/null 2>&1
    ;;
  resume)
    b=$(bin_pg) || exit 1
    rodando && exit 0
    iniciar_pg "$b"
    ;;
  *)
    echo "uso: $0 start|stop|suspend|resume DIR" >&2
    exit 2
    ;;
esac
