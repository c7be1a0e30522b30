#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs bench_tecla_pintada as on a desktop with a screen reader: a real X server (Xvfb), a
# session bus with the accessibility bus and its registry, and a listener registered for the
# caret and text events a screen reader follows, so Qt's bridge sends them.
#   bench/tecla_pintada.sh build/bench_tecla_pintada
set -euo pipefail
[ $# -ge 1 ] && [ -x "$1" ] || { echo "usage: $0 path/to/bench_tecla_pintada" >&2; exit 2; }
if [ -z "${VELARUNE_BENCH_SESSAO:-}" ]; then
  # A session bus of its own: the accessibility bus belongs to this display alone.
  dir=$(mktemp -d "${TMPDIR:-/tmp}/velarune-bench.XXXXXX")
  mkdir -p "$dir/run" "$dir/config"
  chmod 700 "$dir/run"
  export VELARUNE_BENCH_SESSAO="$dir" XDG_RUNTIME_DIR="$dir/run" XDG_CONFIG_HOME="$dir/config"
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
  exec dbus-run-session -- "$0" "$@"
fi
dir=$VELARUNE_BENCH_SESSAO
bench=$(readlink -f "$1")
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" \
  >"$dir/xvfb.log" 2>&1 &
xvfb=$!
ouvinte=""
trap 'kill $ouvinte $xvfb 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 100); do [ -s "$dir/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$dir/display")"
barramento=$(dbus-send --session --print-reply=literal --reply-timeout=60000 \
  --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d '[:space:]')
dbus-send --bus="$barramento" --print-reply --reply-timeout=120000 \
  --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
  org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 || true
# The screen reader's part: listening to what a text tells as the caret moves and text changes.
/usr/bin/python3 - >"$dir/ouvinte.log" 2>&1 <<'PY' &
import pyatspi
contados = {"n": 0}
def ouve(evento):
    contados["n"] += 1
for tipo in ("object:text-caret-moved", "object:text-changed:insert",
             "object:text-changed:delete", "object:text-selection-changed", "focus:"):
    pyatspi.Registry.registerEventListener(ouve, tipo)
pyatspi.Registry.start()
PY
ouvinte=$!
sleep 2
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$bench" "${@:2}"
