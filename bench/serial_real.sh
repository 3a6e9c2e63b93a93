#!/usr/bin/env bash
# A program that takes --porta, run over the real serial path: the stand-alone
# simulated equipment on a pseudo-terminal, reached through libserialport as a
# serial port the kernel lists (the way tests/e2e/rodar_e2e_serial.sh reaches
# it: a private mount namespace binds the pseudo-terminal over that port's
# node, and the test's preload library answers the modem-line calls). The
# equipment runs in its own process, so the program's CPU time is its own, as
# on a workshop PC. Needs root and unshare; run it under xvfb-run.
#
#   xvfb-run -a -s "-screen 0 1366x768x24" bench/serial_real.sh \
#       build/default/ombrelux-equipamento build/default/tela_vitrine \
#       build/default/tests/e2e/libombrelux_e2e_modem_pty.so [program arguments...]
#
# The program gets --porta PORT followed by its own arguments, with a fresh
# HOME (removed afterwards); a --cenario NAME among them also selects the
# equipment's scenario ("bom" otherwise). The program's exit code is returned.
set -u
. "$(dirname "$0")/../tests/support/porta_pty.sh"

# --verificar first: only check that the path can be used here (exit 0), or
# say why not (exit 1), without running anything.
verificar=0
if [ "${1:-}" = "--verificar" ]; then
  verificar=1
  shift
fi

if [ "${1:-}" != "--dentro" ]; then
  [ $# -ge 3 ] || { echo "uso: $0 <equipamento> <programa> <biblioteca> [argumentos...]" >&2; exit 2; }
  [ "$(id -u)" -eq 0 ] || { echo "$0: precisa de root (namespace de montagem privado); uid $(id -u)" >&2; exit 1; }
  command -v unshare >/dev/null || { echo "$0: precisa de unshare (util-linux)" >&2; exit 1; }
  for f in "$1" "$2"; do
    [ -x "$f" ] || { echo "$0: $f nao existe ou nao executa (compile antes)" >&2; exit 1; }
  done
  [ -r "$3" ] || { echo "$0: biblioteca $3 nao existe (compile ombrelux_e2e_modem_pty)" >&2; exit 1; }
  porta=$(porta_listada)
  [ -n "$porta" ] || { echo "$0: nenhuma porta serial listada pelo kernel" >&2; exit 1; }
  unshare -m --propagation private true 2>/dev/null \
    || { echo "$0: unshare -m recusado (sem permissao para namespaces de montagem)" >&2; exit 1; }
  [ "$verificar" -eq 0 ] || exit 0
  exec unshare -m --propagation private "$0" --dentro "$porta" "$@"
fi

# Inside the private mount namespace.
porta=$2
equipamento=$3
programa=$4
biblioteca=$(readlink -f "$5")
shift 5

cenario=bom
anterior=""
for a in "$@"; do
  case "$a" in
    --cenario=*) cenario=${a#--cenario=} ;;
    *) [ "$anterior" = "--cenario" ] && cenario=$a ;;
  esac
  anterior=$a
done

saida=$(mktemp)
casa=$(mktemp -d)
EQUIP_PID=""
# The equipment never outlives the program, whatever ends it.
trap 'kill "$EQUIP_PID" 2>/dev/null; rm -rf "$saida" "$casa"' EXIT
trap 'exit 143' TERM INT
iniciar_equipamento "$equipamento" "$cenario" "$saida" 2>/dev/null \
  || { echo "$0: o equipamento simulado nao informou o pseudo-terminal" >&2; exit 1; }
mount --bind "$EQUIP_PTS" "$porta" || exit 1

HOME="$casa" LD_PRELOAD="$biblioteca" "$programa" --porta "$porta" "$@"
