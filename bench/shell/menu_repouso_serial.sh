#!/usr/bin/env bash
# The menu at rest over the real serial path: the stand-alone simulated
# equipment on a pseudo-terminal, reached through libserialport as a serial
# port the kernel lists (the way tests/e2e/rodar_e2e_serial.sh reaches it:
# a private mount namespace binds the pseudo-terminal over that port's node,
# and the test's preload library answers the modem-line calls). Needs root
# and unshare; run it under xvfb-run.
#
#   xvfb-run -a -s "-screen 0 1366x768x24" bench/shell/menu_repouso_serial.sh \
#       build/default/ombrelux-equipamento build/default/menu_repouso \
#       build/default/tests/e2e/libombrelux_e2e_modem_pty.so [menu_repouso arguments...]
set -u

if [ "${1:-}" != "--dentro" ]; then
  [ $# -ge 3 ] || { echo "uso: $0 <equipamento> <menu_repouso> <biblioteca> [argumentos...]" >&2; exit 2; }
  [ "$(id -u)" -eq 0 ] || { echo "precisa de root (namespace de montagem privado)" >&2; exit 1; }
  porta=""
  for d in /sys/class/tty/ttyS* /sys/class/tty/ttyUSB* /sys/class/tty/ttyACM*; do
    [ -e "$d/device" ] || continue
    n=$(basename "$d")
    if [ -c "/dev/$n" ]; then
      porta="/dev/$n"
      break
    fi
  done
  [ -n "$porta" ] || { echo "nenhuma porta serial listada pelo kernel" >&2; exit 1; }
  exec unshare -m --propagation private "$0" --dentro "$porta" "$@"
fi

porta=$2
equipamento=$3
programa=$4
biblioteca=$(readlink -f "$5")
shift 5

saida=$(mktemp)
"$equipamento" --cenario bom >"$saida" 2>/dev/null &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -f "$saida"' EXIT

pts=""
for _ in $(seq 1 100); do
  pts=$(head -n 1 "$saida")
  [ -n "$pts" ] && break
  sleep 0.05
done
[ -c "$pts" ] || { echo "o equipamento simulado nao informou o pseudo-terminal" >&2; exit 1; }
mount --bind "$pts" "$porta" || exit 1

HOME=$(mktemp -d) LD_PRELOAD="$biblioteca" "$programa" --porta "$porta" "$@"
