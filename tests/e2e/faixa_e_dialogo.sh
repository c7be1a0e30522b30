#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# In a real X display: after a path typed into the open dialog and Return, one click into a
# pane gives it the keyboard (no completer popup left over the window), so typing and Ctrl+S
# write the file. Then: with the strip showing an English line, the English sort button moves
# other entries to that line; a letter typed in the strip changes the entry now shown there,
# and no other entry is overwritten or lost.
source "$(dirname "$0")/lib/comum.bash" "$@"

printf 'EN 13\r\nEN 05\r\nEN 09\r\nEN 01\r\n' >"$TRABALHO/lista_EN.txt"
printf 'PT 13\r\nPT 05\r\nPT 09\r\nPT 01\r\n' >"$TRABALHO/lista_BR.txt"
en="Arquivo em Inglês"
pt="Arquivo em Português"

passo "abre pelo diálogo, digitando o caminho"
inicia_programa
tecla ctrl+alt+i
dialogo_arquivo '^Abrir arquivo em Inglês \(_EN\)$' "$TRABALHO/lista_EN.txt"
espera_texto "$pt" "PT 01" >/dev/null

passo "um clique no painel em português, digita, Ctrl+S"
clica_linha "$pt" 0
digita "X"
tecla ctrl+s
espera_arquivo "$TRABALHO/lista_BR.txt" $'XPT 13\r\nPT 05\r\nPT 09\r\nPT 01\r\n'

passo "a faixa mostra a linha 1 do inglês"
clica_linha "$en" 1
espera_texto "Comparação" "^EN 05\r\n" >/dev/null
passo "foco na faixa, ordena o inglês pelo botão"
read -r x y < <(a11y linha "Comparação" 0) || falha "sem a linha 0 da faixa"
clica_xy "$x" "$y"
read -r x y < <(a11y botao "$en" "Ordena o arquivo") || falha "sem o botão de ordenar"
clica_xy "$x" "$y"
espera_texto "$en" "^EN 01\r\nEN 05\r\nEN 09\r\nEN 13" >/dev/null
espera_texto "Comparação" "^EN 05\r\n" >/dev/null
passo "digita na faixa e salva"
tecla Home
digita "Z"
tecla ctrl+alt+s
espera_arquivo "$TRABALHO/lista_EN.txt" $'EN 01\r\nZEN 05\r\nEN 09\r\nEN 13\r\n'
passo "ok"
