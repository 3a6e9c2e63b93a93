#!/usr/bin/env bash
# The menu at rest over the real serial path; kept for its old callers, the
# generic script is bench/serial_real.sh (any program that takes --porta).
#
#   xvfb-run -a -s "-screen 0 1366x768x24" bench/shell/menu_repouso_serial.sh \
#       build/default/ombrelux-equipamento build/default/menu_repouso \
#       build/default/tests/e2e/libombrelux_e2e_modem_pty.so [menu_repouso arguments...]
exec "$(dirname "$(readlink -f "$0")")/../serial_real.sh" "$@"
