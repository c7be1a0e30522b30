#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translation memory in a real X display: a translated line saved with its English
# companion is remembered; in a new file whose English line nearly repeats it the panel offers
# it, Ctrl+1 puts it into the Portuguese line, and the saved file holds it.
source "$(dirname "$0")/lib/comum.bash" "$@"

printf '[Config]\r\nGuardaMemoria=1\r\nMostraMemoria=1\r\n' >"$APP/Config.ini"
printf 'Open the door.\r\nGoodbye.\r\n' >"$TRABALHO/cap1_EN.txt"
printf '\r\nTchau.\r\n' >"$TRABALHO/cap1_BR.txt"
printf 'Open the door!\r\nOther line.\r\n' >"$TRABALHO/cap2_EN.txt"
printf '\r\nOutra linha.\r\n' >"$TRABALHO/cap2_BR.txt"
pt="Arquivo em Português"

passo "traduz e salva a primeira linha"
inicia_programa "$TRABALHO/cap1_EN.txt"
espera_texto "$pt" "Tchau" >/dev/null
clica_linha "$pt" 0
espera_cursor "$pt" "0 0"
digita "Abra a porta."
tecla ctrl+s
espera_arquivo "$TRABALHO/cap1_BR.txt" $'Abra a porta.\r\nTchau.\r\n'

passo "sai (a memória termina de gravar) e abre outro texto"
menu "Arquivo" "Sair"
espera_fim 30
[ -s "$APP/memoria.sqlite" ] || falha "a memória não foi criada ao lado do Config.ini"
inicia_programa "$TRABALHO/cap2_EN.txt"
espera_texto "$pt" "Outra linha" >/dev/null

passo "a sugestão aparece para a linha quase igual"
clica_linha "$pt" 0
espera_cursor "$pt" "0 0"
a11y achar "table cell" '^Open the door\.$' 20 >/dev/null || falha "a sugestão não apareceu no painel"
a11y achar "table cell" '^Abra a porta\.$' 10 >/dev/null || falha "a tradução não aparece"
a11y achar "table cell" '^97 %$' 10 >/dev/null || falha "a pontuação não aparece"

passo "Ctrl+1 e salva"
tecla ctrl+1
espera_texto "$pt" "^Abra a porta\." >/dev/null
tecla ctrl+s
espera_arquivo "$TRABALHO/cap2_BR.txt" $'Abra a porta.\r\nOutra linha.\r\n'
espera_arquivo "$TRABALHO/cap2_EN.txt" $'Open the door!\r\nOther line.\r\n'
passo "ok"
