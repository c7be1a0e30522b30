#!/usr/bin/env bash
# In a real X display: start the program, open an English file with Ctrl+Alt+I by typing its
# path into the dialog, and check that its Spanish and Portuguese companions came with it:
# a letter typed into the Portuguese pane and "Salvar todos" (Ctrl+Alt+S) land in the
# Portuguese file, and the English file stays as it was.
set -euo pipefail
exe="$1"
work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$exe" "$work/velarune"            # Config.ini is written beside the executable
printf 'one\r\ntwo\r\n' > "$work/jogo_EN.txt"
printf 'uno\r\ndos\r\n' > "$work/jogo_SP.txt"
printf 'um\r\ndois\r\n' > "$work/jogo_BR.txt"

export XDG_CONFIG_HOME="$work/config" # the file dialog keeps its history there
"$work/velarune" >"$work/log" 2>&1 &
pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --name '^Velarune$' 2>/dev/null | head -n 1 || true)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "no window"; cat "$work/log"; exit 1; }
sleep 1
xdotool windowfocus --sync "$win"
xdotool key --clearmodifiers ctrl+alt+i
sleep 1.5
xdotool type --delay 10 "$work/jogo_EN.txt"
xdotool key Return
sleep 1.5

grep -q "^1=$work/jogo_EN.txt" "$work/Config.ini" || { echo "not recorded"; cat "$work/Config.ini"; exit 1; }

# Click into the Portuguese pane (third editor), type, save all.
eval "$(xdotool getwindowgeometry --shell "$win")"
height=$HEIGHT
xdotool mousemove --window "$win" 60 $((height * 70 / 100))
sleep 0.2
# The first click may only close the file name completer the dialog left open.
xdotool click 1
sleep 0.3
xdotool click 1
sleep 0.3
xdotool type --delay 10 "X"
sleep 0.3
if [ -n "${VELARUNE_SHOT:-}" ]; then import -window root "${VELARUNE_SHOT%.png}_typed.png"; fi
xdotool key --clearmodifiers ctrl+alt+s
sleep 1

if [ -n "${VELARUNE_SHOT:-}" ]; then import -window root "$VELARUNE_SHOT"; fi
grep -q X "$work/jogo_BR.txt" || { echo "Portuguese companion not saved:"; od -c "$work/jogo_BR.txt"; exit 1; }
cmp -s "$work/jogo_EN.txt" <(printf 'one\r\ntwo\r\n') || { echo "English file changed"; exit 1; }
cmp -s "$work/jogo_SP.txt" <(printf 'uno\r\ndos\r\n') || { echo "Spanish file changed"; exit 1; }
echo "ok"
