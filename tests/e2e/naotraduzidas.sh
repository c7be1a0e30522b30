#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# F6 in a real X display walks the Portuguese pane through its untranslated lines (empty, or
# the English line left as it was), the English pane following; at the last one a short message
# says there is none further, and Shift+F6 walks back.
source "$(dirname "$0")/lib/comum.bash" "$@"

printf 'Sword\r\nShield\r\nBow\r\nArrow\r\nHelm\r\nBoots\r\n' >"$TRABALHO/loja_EN.txt"
printf 'Espada\r\n\r\nArco\r\nArrow\r\nElmo\r\nBoots\r\n' >"$TRABALHO/loja_BR.txt"
pt="Arquivo em Português"

passo "abre o texto pela linha de comando"
inicia_programa "$TRABALHO/loja_EN.txt"
espera_texto "$pt" "Elmo" >/dev/null

passo "F6 da primeira linha"
clica_linha "$pt" 0
espera_cursor "$pt" "0 0"
for linha in 1 3 5; do
  tecla F6
  espera_cursor "$pt" "$linha 0"
  espera_cursor "Arquivo em Inglês" "$linha $(texto "Arquivo em Inglês" | tr -d '\r' |
    sed -n "$((linha + 1))p" | awk '{ print length }')"
done

passo "nenhuma abaixo da última"
tecla F6
a11y achar label 'Não há linha não traduzida abaixo\.' 10 >/dev/null ||
  falha "a mensagem de fim não apareceu"
tecla Return
espera 10 "a mensagem fechar" sem_rotulo 'Não há linha não traduzida'
ativa_janela
espera_cursor "$pt" "5 0"

passo "Shift+F6 volta"
clica_linha "$pt" 5
tecla shift+F6
espera_cursor "$pt" "3 0"
tecla shift+F6
espera_cursor "$pt" "1 0"
passo "ok"
