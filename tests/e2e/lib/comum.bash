# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end checks (sourced, never run): a real X display with a window
# manager, the program started from a copy of the executable, real keyboard and mouse input
# through xdotool, and the window's texts read back through the accessibility tree.
#
#   source "$(dirname "$0")/lib/comum.bash" "$@"     # $1 is the velarune executable
#
# Then: inicia_programa, tecla, digita, clica_em, clica_linha, texto, espera_texto, ...
# Each check keeps its files in $TRABALHO; the program's copy and Config.ini live in $APP.
# On a failure the accessibility tree, the program's output and a screenshot go to stderr
# and to $VELARUNE_E2E_ARTEFATOS (when set).

set -euo pipefail

E2E_LIB=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_NOME=$(basename "$0" .sh)

[ $# -ge 1 ] && [ -x "$1" ] || { echo "usage: $0 path/to/velarune" >&2; exit 2; }

# Each check gets a session bus of its own, so the accessibility bus and its registry belong
# to this display alone and checks can run side by side. The bus daemon and what it starts
# (the accessibility bus launcher) keep the environment they were started with: the folders
# below are set first, or every check would share one socket in the user's cache folder.
if [ -z "${VELARUNE_E2E_SESSAO:-}" ]; then
  TRABALHO=$(mktemp -d "${TMPDIR:-/tmp}/velarune-e2e-$(basename "$0" .sh).XXXXXX")
  mkdir -p "$TRABALHO/run" "$TRABALHO/config" "$TRABALHO/cache" "$TRABALHO/data"
  chmod 700 "$TRABALHO/run"
  export VELARUNE_E2E_SESSAO=1 TRABALHO
  export XDG_RUNTIME_DIR="$TRABALHO/run" XDG_CONFIG_HOME="$TRABALHO/config"
  export XDG_CACHE_HOME="$TRABALHO/cache" XDG_DATA_HOME="$TRABALHO/data"
  # Nothing may reach the display or the buses of the desktop the checks are started from.
  unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
  exec dbus-run-session -- "$0" "$@"
fi

E2E_EXE=$(readlink -f "$1")
APP="$TRABALHO/app"
mkdir -p "$APP"
cp "$E2E_EXE" "$APP/velarune" # Config.ini and the backups are written beside the executable

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset QT_QPA_PLATFORM SESSION_MANAGER

PID=""
WIN=""
_XVFB=""
_OPENBOX=""
_INICIO=$SECONDS

_encerra() {
  local rc=$?
  [ -n "$PID" ] && kill "$PID" 2>/dev/null || true
  [ -n "${A11Y_PID:-}" ] && kill "$A11Y_PID" 2>/dev/null || true
  [ -n "$_OPENBOX" ] && kill "$_OPENBOX" 2>/dev/null || true
  # The display goes last, once nothing is left to complain that it went.
  [ -n "$PID$_OPENBOX" ] && wait $PID $_OPENBOX 2>/dev/null || true
  [ -n "$_XVFB" ] && kill "$_XVFB" 2>/dev/null || true
  wait 2>/dev/null || true
  if [ $rc -eq 0 ] || [ -z "${VELARUNE_E2E_MANTER:-}" ]; then rm -rf "$TRABALHO"; fi
  exit $rc
}
trap _encerra EXIT

# --- Reports ---------------------------------------------------------------------------------

passo() { printf '[%3ds] %s\n' $((SECONDS - _INICIO)) "$*"; }

falha() {
  echo "FALHOU ($E2E_NOME): $*" >&2
  if [ -n "$PID" ] && kill -0 "$PID" 2>/dev/null; then
    echo "--- janela (acessibilidade) ---" >&2
    a11y dump >&2 2>&1 || true
    echo "--- aplicações no barramento (o programa é $PID) ---" >&2
    a11y apps >&2 2>&1 || true
  fi
  echo "--- saída do programa ---" >&2
  cat "$TRABALHO/programa.log" >&2 2>/dev/null || true
  if [ -n "${VELARUNE_E2E_ARTEFATOS:-}" ]; then
    mkdir -p "$VELARUNE_E2E_ARTEFATOS"
    import -window root "$VELARUNE_E2E_ARTEFATOS/$E2E_NOME.png" 2>/dev/null || true
    echo "tela: $VELARUNE_E2E_ARTEFATOS/$E2E_NOME.png" >&2
  fi
  exit 1
}

# espera SEGUNDOS DESCRIÇÃO COMANDO...: runs the command until it succeeds.
espera() {
  local prazo=$1 descricao=$2
  shift 2
  local fim=$((SECONDS + prazo))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $fim ] || falha "esperou ${prazo}s: $descricao"
    sleep 0.1
  done
}

# --- Display ---------------------------------------------------------------------------------

_inicia_display() {
  local fd_arquivo="$TRABALHO/display"
  # VELARUNE_E2E_TELA: another screen size (WxHxD) for a check that needs one.
  local tela=${VELARUNE_E2E_TELA:-1024x768x24}
  Xvfb -displayfd 3 -screen 0 "$tela" -nolisten tcp -noreset 3>"$fd_arquivo" \
    >"$TRABALHO/xvfb.log" 2>&1 &
  _XVFB=$!
  espera 20 "Xvfb" test -s "$fd_arquivo"
  export DISPLAY=":$(head -n 1 "$fd_arquivo")"
  openbox --sm-disable >"$TRABALHO/openbox.log" 2>&1 &
  _OPENBOX=$!
  # The window manager is ready once it has announced itself on the root window.
  espera 20 "openbox" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
  # Started before the program: Qt only joins an accessibility bus that is already there.
  # Programs find it through the session bus.
  local barramento
  barramento=$(dbus-send --session --print-reply=literal --reply-timeout=60000 \
    --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress | tr -d '[:space:]')
  # The registry, where a program announces itself, is started by the accessibility bus on
  # the first call to it. Left to the program, that start races Qt's own call, which gives up
  # after 25 s on a loaded machine: the program then runs unseen by the checks ("a janela não
  # chegou à acessibilidade"). Started and waited for here, with time to spare.
  dbus-send --bus="$barramento" --print-reply --reply-timeout=120000 \
    --dest=org.a11y.atspi.Registry /org/a11y/atspi/accessible/root \
    org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1 ||
    dbus-send --bus="$barramento" --print-reply --reply-timeout=5000 --dest=org.freedesktop.DBus \
      /org/freedesktop/DBus org.freedesktop.DBus.GetNameOwner string:org.a11y.atspi.Registry \
      >/dev/null || echo "aviso: o registro de acessibilidade não respondeu" >&2
  _mapeia_teclas
}

# The letters the checks type that the display's keyboard map lacks get keys of their own before
# any program starts. Left to `xdotool type`, each one changes the map just before its key and
# back after it, and a program that has not yet taken the map's change reads the key with the
# old map: the letter is lost or another one typed.
_mapeia_teclas() {
  # Pairs on one key, the second with Shift (the display has about twenty keys free).
  python3 - áÁ àÀ âÂ ãÃ éÉ êÊ íÍ óÓ ôÔ õÕ úÚ üÜ çÇ ñÑ ¿¡ ✓— …… <<'PY' ||
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
d = ctypes.c_void_p(x.XOpenDisplay(None))
if not d:
    sys.exit(1)
menor, maior, por = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
x.XDisplayKeycodes(d, ctypes.byref(menor), ctypes.byref(maior))
n = maior.value - menor.value + 1
mapa = x.XGetKeyboardMapping(d, ctypes.c_ubyte(menor.value), n, ctypes.byref(por))
presentes, livres = set(), []
for i in range(n):
    simbolos = [mapa[i * por.value + j] for j in range(por.value)]
    presentes.update(simbolos)
    if not any(simbolos):
        livres.append(menor.value + i)
simbolo = lambda c: ord(c) if ord(c) <= 0xFF else 0x01000000 | ord(c)
for par in sys.argv[1:]:
    a, b = simbolo(par[0]), simbolo(par[1])
    if (a in presentes and b in presentes) or not livres:
        continue
    x.XChangeKeyboardMapping(d, livres.pop(), 2, (ctypes.c_ulong * 2)(a, b), 1)
x.XSync(d, 0)
x.XCloseDisplay(d)
PY
    echo "aviso: o mapa do teclado ficou como estava" >&2
}
_inicia_display

# --- The program -----------------------------------------------------------------------------

# a11y QUESTION ARGS...: asks the accessibility server (lib/atspi.py, one for the whole check)
# about the running program; its answer goes to stdout, its complaint to stderr.
coproc A11Y { exec /usr/bin/python3 "$E2E_LIB/atspi.py" serve; }
# Copies of the pipes that, unlike the coprocess's own, reach $(...) and pipelines too.
exec {A11Y_ESCRITA}>&"${A11Y[1]}" {A11Y_LEITURA}<&"${A11Y[0]}"
a11y() {
  local IFS=$'\t' saida erro estado
  # Each question carries a mark of its own, and the answer repeats it. A question that ran out
  # of time here still gets its answer later; without the mark that late answer would be taken
  # for the next question's, and every answer after it would be one behind.
  local marca="$BASHPID.$RANDOM$RANDOM"
  printf '%s\n' "$marca$IFS$PID$IFS$*" >&"$A11Y_ESCRITA"
  while :; do
    IFS= read -r -t 90 saida <&"$A11Y_LEITURA" || { echo "o servidor de acessibilidade não respondeu" >&2; return 1; }
    IFS= read -r erro <&"$A11Y_LEITURA" || return 1
    IFS= read -r estado <&"$A11Y_LEITURA" || return 1
    estado=${estado#$'\x1e'}
    [ "${estado%%$'\t'*}" = "$marca" ] && break
  done
  printf '%b' "$saida"
  [ -z "$erro" ] || printf '%b' "$erro" >&2
  return "${estado#*$'\t'}"
}

# inicia_programa [ARGS...]: starts the copy in $APP and waits until its window is on the
# screen, active and visible to the accessibility tree.
inicia_programa() {
  "$APP/velarune" "$@" >>"$TRABALHO/programa.log" 2>&1 &
  PID=$!
  WIN=$(timeout 30 xdotool search --sync --onlyvisible --pid "$PID" --name '^Velarune' |
    head -n 1) || true
  [ -n "$WIN" ] || falha "a janela não apareceu"
  a11y wait "Comparação" "Inglês|." 20 >/dev/null || falha "a janela não chegou à acessibilidade"
  ativa_janela
}

ativa_janela() {
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || xdotool windowfocus --sync "$WIN"
}

# espera_fim [SEGUNDOS]: the program has ended.
espera_fim() {
  espera "${1:-15}" "o programa terminar" sh -c "! kill -0 $PID"
  wait "$PID" 2>/dev/null || true
  PID=""
}

# --- Input -----------------------------------------------------------------------------------

tecla() { xdotool key --clearmodifiers "$@"; }
digita() { xdotool type --clearmodifiers --delay 15 -- "$1"; }

clica_xy() {
  # Not "mousemove --sync": it waits for a motion, and there is none when the pointer is
  # already there.
  xdotool mousemove "$1" "$2"
  espera 5 "o ponteiro chegar a $1,$2" sh -c "xdotool getmouselocation | grep -q '^x:$1 y:$2 '"
  xdotool click 1
}

# clica_em NOME [PAPEL]: clicks the middle of the showing object called NOME.
clica_em() {
  local x y w h
  read -r x y w h < <(a11y extents "$@") || falha "não achou $1"
  clica_xy $((x + w / 2)) $((y + h / 2))
}

# clica_linha EDITOR N: clicks at the start of line N (0-based) of an editor.
clica_linha() {
  local x y
  read -r x y < <(a11y linha "$1" "$2") || falha "não achou a linha $2 de $1"
  clica_xy "$x" "$y"
}

# menu "Arquivo" "Recentes ..." "/caminho": opens a menu and clicks its entries in turn.
menu() {
  local item x y
  for item in "$@"; do
    read -r x y < <(a11y achar "menu item" "^$(literal "$item")" 10) ||
      falha "menu: sem a entrada $item"
    clica_xy "$x" "$y"
  done
}

# --- Reading ---------------------------------------------------------------------------------

texto() { a11y text "$1"; }

# espera_cursor EDITOR "LINHA COLUNA": until the editor's caret stands there (0-based).
espera_cursor() {
  local fim=$((SECONDS + ${3:-10}))
  until [ "$(a11y cursor "$1")" = "$2" ]; do
    [ $SECONDS -lt $fim ] || falha "o cursor de $1 não foi a $2: está em $(a11y cursor "$1")"
    sleep 0.1
  done
}

# sem_rotulo REGEX: no showing label of the program reads like REGEX.
sem_rotulo() { ! a11y labels | grep -E -q -- "$1"; }
# com_rotulo REGEX: a showing label reads like REGEX. A label the program has just shown
# reaches the accessibility tree through the bridge's events, a moment after its text is set,
# so checks wait for it (espera) rather than ask once.
com_rotulo() { a11y labels | grep -E -q -- "$1"; }

# espera_texto NOME REGEX [SEGUNDOS]: until the object's text matches; prints it.
espera_texto() {
  a11y wait "$1" "$2" "${3:-10}" || falha "$1 não chegou a /$2/"
}

# espera_janela REGEX [SEGUNDOS]: until a top-level window of the program with that title
# shows (a dialog, a message box); prints its title.
espera_janela() {
  local fim=$((SECONDS + ${2:-10})) t
  while :; do
    t=$(a11y janelas 2>/dev/null | grep -E -m 1 -- "$1") && { printf '%s\n' "$t"; return 0; }
    [ $SECONDS -lt $fim ] || falha "a janela /$1/ não apareceu"
    sleep 0.1
  done
}

# espera_sem_janela REGEX [SEGUNDOS]: until no window with that title shows.
espera_sem_janela() {
  local fim=$((SECONDS + ${2:-10}))
  while a11y janelas 2>/dev/null | grep -E -q -- "$1"; do
    [ $SECONDS -lt $fim ] || falha "a janela /$1/ não fechou"
    sleep 0.1
  done
}

# confere_arquivo ARQUIVO ESPERADO: the file holds exactly the bytes of ESPERADO (use $'...').
confere_arquivo() {
  local esperado="$TRABALHO/esperado.$$"
  printf "%s" "$2" >"$esperado"
  if ! cmp -s "$1" "$esperado"; then
    echo "--- esperado ($1) ---" >&2
    od -c "$esperado" >&2
    echo "--- obtido ---" >&2
    od -c "$1" >&2 || true
    falha "$1 difere do esperado"
  fi
}

# espera_arquivo ARQUIVO ESPERADO [SEGUNDOS]: waits until the file holds exactly those bytes.
espera_arquivo() {
  local esperado="$TRABALHO/esperado.$$" fim=$((SECONDS + ${3:-10}))
  printf "%s" "$2" >"$esperado"
  until cmp -s "$1" "$esperado" 2>/dev/null; do
    [ $SECONDS -lt $fim ] || confere_arquivo "$1" "$2"
    sleep 0.1
  done
}

# config_tem LINHA: Config.ini beside the program holds that line (its CR LF ends aside).
config_tem() { tr -d '\r' <"$APP/Config.ini" 2>/dev/null | grep -qxF -- "$1"; }

# popup_aberto: a popup of the program (a completer's list, a menu) is on the screen.
popup_aberto() {
  local w
  for w in $(xdotool search --onlyvisible --pid "$PID" --name '^Velarune$' 2>/dev/null); do
    xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && return 0
  done
  return 1
}

# dialogo_arquivo TÍTULO-REGEX CAMINHO: answers a file dialog by typing the full name into its
# name field (which has the focus and its old text selected when the dialog opens) and
# accepting it.
dialogo_arquivo() {
  local titulo=$1 caminho=$2
  espera_janela "$titulo" 15 >/dev/null
  tecla ctrl+a
  digita "$caminho"
  sleep 0.3
  # While the name completer's list is open it takes the Return for itself and only closes;
  # the dialog is accepted by the Return after that. Each Return is sent only while the
  # dialog is still there, so none reaches the main window.
  local fim=$((SECONDS + 15)) ultimo=0
  passo "diálogo: $caminho digitado"
  # A question the program asks afterwards may carry the dialog's title: it is an alert.
  while a11y janelas dialog 2>/dev/null | grep -E -q -- "$titulo"; do
    [ $SECONDS -lt $fim ] || falha "o diálogo /$titulo/ não aceitou $caminho"
    if popup_aberto || [ $((SECONDS - ultimo)) -ge 2 ]; then
      tecla Return
      ultimo=$SECONDS
    fi
    sleep 0.3
  done
}

# responde_pergunta TITULO-REGEX BOTÃO-REGEX: clicks a button of a message box.
responde_pergunta() {
  espera_janela "$1" 15 >/dev/null
  local x y
  read -r x y < <(a11y achar "push button" "$2" 10) || falha "sem o botão /$2/"
  clica_xy "$x" "$y"
}

# literal TEXTO: the text as an extended regular expression that matches it and nothing else
# (a path's backslashes and brackets included).
literal() { printf '%s' "$1" | sed 's/[][\.*^$+?(){}|\\]/\\&/g'; }

# sem_alerta: no box of the program is showing.
sem_alerta() { ! a11y janelas alert | grep -q .; }

# caixa_erro REGEX [SEGUNDOS]: the application's error box (an alert titled "Velarune") shows
# a text like REGEX; its OK closes it.
caixa_erro() {
  a11y achar label "$1" "${2:-10}" >/dev/null ||
    falha "sem a caixa de erro /$1/; rótulos: $(a11y labels | tr '\n' '|')"
  a11y janelas alert | grep -qx "Velarune" || falha "a mensagem /$1/ não está numa caixa de erro"
  local x y
  read -r x y < <(a11y achar "push button" '^&?OK$' 5) || falha "a caixa de erro não tem OK"
  clica_xy "$x" "$y"
  # Another box may follow at once; this one is gone when its text is.
  espera 10 "a caixa de erro fechar" sem_rotulo "$1"
}

# cabecalho_e PAINEL CAMINHO: the pane's header shows that path.
cabecalho_e() { [ "$(a11y header "$1")" = "$2" ]; }
# modificado: a pane shows its "Modificado" mark.
modificado() { a11y labels | grep -qx "Modificado"; }

# Root reads and writes past permission bits; run through "${restrito[@]}", the program is held
# by them like any user (without those two capabilities), and stays the owner of this display's
# session and accessibility buses.
restrito=()
if [ "$(id -u)" -eq 0 ]; then
  # shellcheck disable=SC2054 # the commas separate capabilities within one argument
  restrito=(setpriv --inh-caps=-dac_override,-dac_read_search
    --bounding-set=-dac_override,-dac_read_search --)
fi

# inicia_restrito: inicia_programa, for the program without root's exemptions.
inicia_restrito() {
  lanca_restrito
  janela_principal
}

# lanca_restrito: starts it and waits for its first window, which may be an error box shown
# before the main window.
lanca_restrito() {
  "${restrito[@]}" "$APP/velarune" >>"$TRABALHO/programa.log" 2>&1 &
  PID=$!
  timeout 30 xdotool search --sync --onlyvisible --pid "$PID" --name '^Velarune' >/dev/null ||
    falha "nenhuma janela apareceu"
}

# janela_principal: the main window is on the screen and in the accessibility tree, and active.
janela_principal() {
  a11y wait "Comparação" "Inglês|." 30 >/dev/null || falha "a janela não chegou à acessibilidade"
  # shellcheck disable=SC2034 # read by ativa_janela
  WIN=$(xdotool search --onlyvisible --pid "$PID" --name '^Velarune$' | head -n 1)
  ativa_janela
}
