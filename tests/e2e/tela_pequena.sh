#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window on small screens, in a real X display: 1600 × 1000 pixels at a scale of 2 (800 × 500
# for the window) and 1024 × 600 pixels at a scale of 1. The whole window, frame included, is on
# the screen, and the comparison strip and the status bar show. Run without a screen named, the
# check runs once for each.
if [ -z "${VELARUNE_E2E_TELA:-}" ]; then
  VELARUNE_E2E_TELA=1600x1000x24 QT_SCALE_FACTOR=2 "$0" "$@" || exit 1
  VELARUNE_E2E_TELA=1024x600x24 QT_SCALE_FACTOR=1 "$0" "$@"
  exit
fi
export QT_SCALE_FACTOR
source "$(dirname "$0")/lib/comum.bash" "$@"

largura=${VELARUNE_E2E_TELA%%x*}
resto=${VELARUNE_E2E_TELA#*x}
altura=${resto%%x*}
# The accessibility tree gives boxes in the window's own (scaled) pixels.
escala=${QT_SCALE_FACTOR:-1}
passo "tela ${largura}x${altura}, escala $QT_SCALE_FACTOR"

T="$TRABALHO/textos"
mkdir -p "$T"
printf 'Sword\r\nShield\r\nBow\r\n' >"$T/armas_EN.txt"
printf 'Espada\r\n\r\nArco\r\n' >"$T/armas_BR.txt"
# The status bar on, the window stored larger than either screen.
printf '[Config]\r\nBackupPeriodico=0\r\nMostraBarraEstado=1\r\nWindowWidth=1900\r\nWindowHeight=1300\r\n' \
  >"$APP/Config.ini"

# dentro NOME PAPEL: the object's box lies inside the screen.
dentro() {
  local x y w h
  read -r x y w h < <(a11y extents "$1" "$2") || return 1
  [ "$w" -gt 0 ] && [ "$h" -gt 0 ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] &&
    [ $((x + w)) -le $((largura / escala)) ] && [ $((y + h)) -le $((altura / escala)) ]
}
# janela_dentro: the window with its frame lies inside the screen.
janela_dentro() {
  local quadro
  # The window manager's frame is the top-level window under the root that holds ours.
  quadro=$(xwininfo -id "$WIN" -children | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  while [ -n "$quadro" ]; do
    local pai
    pai=$(xwininfo -id "$quadro" -children | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    [ "$pai" = "$(xwininfo -root | sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p')" ] && break
    quadro=$pai
  done
  local info x y w h
  info=$(xwininfo -id "${quadro:-$WIN}")
  x=$(sed -n 's/.*Absolute upper-left X: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *\(-\?[0-9]*\).*/\1/p' <<<"$info")
  w=$(sed -n 's/.*Width: *\([0-9]*\).*/\1/p' <<<"$info")
  h=$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<<"$info")
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$largura" ] && [ $((y + h)) -le "$altura" ]
}

passo "a janela, a faixa e a barra de estado cabem na tela"
inicia_programa "$T/armas_BR.txt"
espera_texto "Arquivo em Inglês" '^Sword\r\nShield\r\nBow\r\n$' >/dev/null
espera 10 "a janela caber na tela" janela_dentro
espera 10 "a faixa de comparação estar na tela" dentro "Comparação" text
espera 10 "a barra de estado mostrar o progresso" com_rotulo '^Traduzidas: 2 de 3'
# All of the list read (an early exit would break the pipe).
rotulo=$(a11y labels | awk '/^Traduzidas: / && !achado { print; achado = 1 }')
espera 10 "a barra de estado estar na tela" dentro "$rotulo" label
if [ -n "${VELARUNE_E2E_ARTEFATOS:-}" ]; then
  mkdir -p "$VELARUNE_E2E_ARTEFATOS"
  import -window root "$VELARUNE_E2E_ARTEFATOS/tela_${largura}x${altura}.png"
fi

passo "a faixa acompanha a linha editada"
tecla alt+3 ctrl+End Up End
digita "!"
espera_texto "Arquivo em Português" '^Espada\r\n\r\nArco!\r\n$' >/dev/null
espera_texto "Comparação" '^Bow\r\n\r\nArco!' >/dev/null
tecla alt+F4
# Answered by the keyboard: xdotool clicks in the screen's pixels, the tree speaks in scaled ones.
espera_janela '^Confirmação$' >/dev/null
tecla Return # Sim, the default
espera_fim
confere_arquivo "$T/armas_BR.txt" $'Espada\r\n\r\nArco!\r\n'
passo ok
