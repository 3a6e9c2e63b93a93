#!/usr/bin/env bash
# End-to-end test of the real libserialport path against the stand-alone
# simulated equipment.
#
#   rodar_e2e_serial.sh <ombrelux-equipamento> <test program> <preload library>
#
# libserialport only lists and opens device nodes the kernel's tty class
# knows, and a pseudo-terminal is not one of them. So, inside a private mount
# namespace (nothing outside it changes), the equipment's pseudo-terminal is
# bound over the device node of a serial port the kernel lists, and a
# test-only preload library answers the modem-line calls a pseudo-terminal
# cannot. A machine that cannot provide this (not root, no unshare, no listed
# serial port) gets the reason printed and the test counted as skipped (77).
set -u
. "$(dirname "$0")/../support/porta_pty.sh"

pular() {
  echo "SKIPPED: $*"
  exit 77
}

if [ "${1:-}" != "--dentro" ]; then
  [ $# -eq 3 ] || { echo "uso: $0 <equipamento> <teste> <biblioteca>" >&2; exit 2; }
  [ "$(id -u)" -eq 0 ] || pular "needs root for a private mount namespace (running as uid $(id -u))"
  command -v unshare >/dev/null || pular "unshare (util-linux) is not installed"
  command -v mount >/dev/null || pular "mount is not installed"
  porta=$(porta_listada)
  [ -n "$porta" ] || pular "no serial port listed by the kernel (/sys/class/tty/ttyS*, ttyUSB*, ttyACM*)"
  unshare -m --propagation private true 2>/dev/null || pular "unshare -m refused (no permission for mount namespaces here)"
  exec unshare -m --propagation private "$0" --dentro "$porta" "$@"
fi

# Inside the private mount namespace.
porta=$2
equipamento=$3
teste=$4
biblioteca=$5

saida=$(mktemp)
EQUIP_PID=""
# The equipment never outlives the test, whatever ends it.
trap 'kill "$EQUIP_PID" 2>/dev/null; rm -f "$saida"' EXIT
trap 'exit 143' TERM INT
if ! iniciar_equipamento "$equipamento" bom "$saida"; then
  echo "the simulated equipment did not report its pseudo-terminal" >&2
  exit 1
fi
pid=$EQUIP_PID
pts=$EQUIP_PTS

if ! mount --bind "$pts" "$porta"; then
  kill "$pid" 2>/dev/null
  pular "could not bind $pts over $porta in the private namespace"
fi
echo "equipamento simulado (pid $pid) em $pts, visto como $porta"

# Under AddressSanitizer its runtime must come first among preloaded libraries.
asan=$(ldd "$teste" 2>/dev/null | awk '/libasan/ {print $3; exit}')
LD_PRELOAD="${asan:+$asan:}$biblioteca" OMBRELUX_E2E_PORTA="$porta" OMBRELUX_E2E_PID="$pid" "$teste"
rc=$?
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
exit $rc
