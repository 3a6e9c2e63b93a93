# Shell functions for running a program over the real serial path with the
# stand-alone simulated equipment (sourced by tests/e2e/rodar_e2e_serial.sh and
# bench/serial_real.sh).

# Prints the device node of the first serial port the kernel lists (ttyS*,
# ttyUSB*, ttyACM*), or nothing.
porta_listada() {
  local d n
  for d in /sys/class/tty/ttyS* /sys/class/tty/ttyUSB* /sys/class/tty/ttyACM*; do
    [ -e "$d/device" ] || continue
    n=$(basename "$d")
    if [ -c "/dev/$n" ]; then
      echo "/dev/$n"
      return 0
    fi
  done
}

# iniciar_equipamento EXECUTAVEL CENARIO ARQUIVO: starts the equipment in the
# background, its output in ARQUIVO, and waits (5 s at most) for the
# pseudo-terminal it prints first. Sets EQUIP_PID and EQUIP_PTS; fails when it
# named none (set the caller's EXIT trap on EQUIP_PID before calling).
iniciar_equipamento() {
  "$1" --cenario "$2" >"$3" &
  EQUIP_PID=$!
  EQUIP_PTS=""
  for _ in $(seq 1 100); do
    EQUIP_PTS=$(head -n 1 "$3")
    [ -n "$EQUIP_PTS" ] && break
    kill -0 "$EQUIP_PID" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$EQUIP_PTS" ] && [ -c "$EQUIP_PTS" ]
}
