#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Portuguese spelling in a real X display, with Debian's pt_BR dictionary: switched on in
# "Configurações", a misspelled word's context menu (a right click on it) offers the
# dictionary's correction; choosing it replaces the word, and Ctrl+S writes the line back in
# Windows-1252, the accented letters around it intact.
source "$(dirname "$0")/lib/comum.bash" "$@"

[ -f /usr/share/hunspell/pt_BR.dic ] || { echo "SKIP: hunspell-pt-br is not installed"; exit 0; }

printf 'Iron sword forged by hand\r\nShield\r\n' >"$TRABALHO/loja_EN.txt"
printf 'Espadda de ferro forjada \xe0 m\xe3o\r\nEscudo\r\n' >"$TRABALHO/loja_BR.txt"
pt="Arquivo em Português"

passo "abre o texto e liga a ortografia"
inicia_programa "$TRABALHO/loja_EN.txt"
espera_texto "$pt" "Escudo" >/dev/null
menu "Configurações" "Verificar ortografia"
espera 10 "a opção ficar gravada" config_tem "VerificaOrtografia=1"

passo "menu de contexto da palavra errada"
clica_linha "$pt" 0
read -r x y < <(a11y linha "$pt" 0) || falha "sem a linha 0"
x=$((x + 6))
# The dictionary loads in the background (about a second): until it is in, the word's menu
# holds the editing entries only, so the menu is opened again until the suggestion shows.
fim=$((SECONDS + 40))
while :; do
  xdotool mousemove "$x" "$y"
  espera 5 "o ponteiro chegar" sh -c "xdotool getmouselocation | grep -q '^x:$x y:$y '"
  xdotool click 3
  espera 5 "o menu abrir" popup_aberto
  if sugestao=$(a11y achar "menu item" '^Espada$' 2 2>/dev/null); then
    break
  fi
  [ $SECONDS -lt $fim ] || falha "o menu não ofereceu a correção"
  tecla Escape
  sleep 0.5
done
a11y achar "menu item" '^Adicionar ao dicionário$' 2 >/dev/null || falha "sem Adicionar ao dicionário"
a11y achar "menu item" '^Ignorar$' 2 >/dev/null || falha "sem Ignorar"

passo "escolhe a correção"
read -r sx sy <<<"$sugestao"
clica_xy "$sx" "$sy"
espera_texto "$pt" '^Espada de ferro forjada à mão' >/dev/null

passo "salva e confere os bytes"
clica_linha "$pt" 1
tecla ctrl+s
espera_arquivo "$TRABALHO/loja_BR.txt" $'Espada de ferro forjada \xe0 m\xe3o\r\nEscudo\r\n'
passo "ok"
