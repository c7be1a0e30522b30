#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A new English version with lines inserted, beside the old Portuguese file: the save stores
# only the lines above the point where the two part, and says so; a pair the translator finds
# wrong is taken out of the memory from the panel (Delete, then Sim).
source "$(dirname "$0")/lib/comum.bash" "$@"

printf '[Config]\r\nGuardaMemoria=1\r\nMostraMemoria=1\r\nMostraBarraEstado=1\r\n' >"$APP/Config.ini"
# Two lines new in the English version after the second one.
printf 'Gold coin\r\nSilver coin\r\nDragon scale\r\nDragon bone\r\n\r\nImperial\r\nNord\r\nBreton\r\n' \
  >"$TRABALHO/moedas_EN.txt"
# The game's own encoding, Windows-1252.
printf 'Moeda de ouro\r\nMoeda de prata\r\n\r\nImperial\r\nN\xf3rdico\r\nBret\xe3o\r\n' >"$TRABALHO/moedas_BR.txt"
pt="Arquivo em Português"
memoria="$APP/memoria.sqlite"
# The pairs in the memory file, "English|translation" a line (read as another program would).
pares() {
  python3 -c 'import sqlite3, sys
for o, d in sqlite3.connect(sys.argv[1]).execute("SELECT origem, destino FROM pares ORDER BY origem"):
    print(o + "|" + d)' "$memoria"
}
pares_sao() { [ "$(pares)" = "$1" ]; }
sem_celula() { ! a11y achar "table cell" "$1" 0; }

passo "edita e salva com as linhas desalinhadas"
inicia_programa "$TRABALHO/moedas_EN.txt"
espera_texto "$pt" "Bretão" >/dev/null
espera 10 "o aviso de linhas diferentes" com_rotulo 'números de linhas diferentes'
clica_linha "$pt" 1
espera_cursor "$pt" "1 0"
digita "A "
tecla ctrl+s
espera_arquivo "$TRABALHO/moedas_BR.txt" $'Moeda de ouro\r\nA Moeda de prata\r\n\r\nImperial\r\nN\xf3rdico\r\nBret\xe3o\r\n'
espera 20 "a nota de que só parte foi guardada" com_rotulo 'só as linhas 1 a 2 do português foram guardadas'
esperado=$'Gold coin|Moeda de ouro\nSilver coin|A Moeda de prata'
espera 10 "os dois pares alinhados na memória" pares_sao "$esperado"

passo "apaga do painel um par que o tradutor acha errado"
clica_linha "$pt" 0
espera_cursor "$pt" "0 0"
clica_linha "$pt" 1
espera_cursor "$pt" "1 0"
read -r x y < <(a11y achar "table cell" '^A Moeda de prata$' 20) || falha "a sugestão não apareceu"
clica_xy "$x" "$y"
tecla Delete
espera_janela '^Memória de tradução$' >/dev/null
a11y achar label 'Apagar da memória este par' 10 >/dev/null || falha "a pergunta não apareceu"
[ -z "${VELARUNE_E2E_ARTEFATOS:-}" ] || import -window root "$VELARUNE_E2E_ARTEFATOS/$E2E_NOME.png"
responde_pergunta '^Memória de tradução$' '^&?(Yes|Sim)$'
espera_sem_janela '^Memória de tradução$'
espera 10 "o par sair da memória" pares_sao 'Gold coin|Moeda de ouro'
espera 10 "o painel deixar de mostrar o par" sem_celula '^A Moeda de prata$'
passo "ok"
