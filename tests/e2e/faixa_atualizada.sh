#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# In a real X display: with the keyboard in the comparison strip, Ctrl+G to another line brings
# every language's line of that entry into the strip; a letter typed there lands in that very
# Portuguese entry (the first one untouched), and undo in the strip gives the entry back.
source "$(dirname "$0")/lib/comum.bash" "$@"

amostra="$(dirname "$0")/../data/amostra_ptbr.txt"
# A game's Portuguese text, its English side one line per entry: 300 entries.
head -n 300 "$amostra" >"$TRABALHO/x_BR.txt"
for k in $(seq 1 300); do printf 'Entry %d of the game\r\n' "$k"; done >"$TRABALHO/x_EN.txt"
en="Arquivo em Inglês" pt="Arquivo em Português"
# linha_pt N: the Portuguese entry N (1-based) as the file holds it, in UTF-8.
linha_pt() { sed -n "${1}p" "$TRABALHO/x_BR.txt" | iconv -f cp1252 -t utf-8 | tr -d '\r'; }
original=$(iconv -f cp1252 -t utf-8 "$TRABALHO/x_BR.txt")
pt50=$(linha_pt 50)

passo "abre os dois arquivos"
inicia_programa "$TRABALHO/x_EN.txt" "$TRABALHO/x_BR.txt"
espera_texto "$pt" "^$(literal "$(linha_pt 1)")\r\n" >/dev/null
espera_texto "Comparação" "^Entry 1 of the game\r\n" >/dev/null

passo "Alt+3, Ctrl+Tab para a faixa, Ctrl+G 50"
tecla alt+3
tecla ctrl+Tab
tecla ctrl+g
espera_janela '^Ir para a linha$' >/dev/null
tecla ctrl+a
digita "50"
tecla Return
espera_sem_janela '^Ir para a linha$'
# English, Spanish (no file: an empty line) and Portuguese line 50.
espera_texto "Comparação" "^Entry 50 of the game\r\n\r\n$(literal "$pt50")\r\n$" >/dev/null

passo "Ctrl+Tab para a faixa e digita"
tecla ctrl+Tab
digita "Z"
# linha_no_painel EDITOR N TEXTO: line N (1-based) of the editor reads TEXTO.
linha_no_painel() { [ "$(texto "$1" | sed -n "${2}p" | tr -d '\r')" = "$3" ]; }
espera 10 "a linha 50 em português com o Z no fim" linha_no_painel "$pt" 50 "${pt50}Z"
linha_no_painel "$pt" 1 "$(linha_pt 1)" || falha "a linha 1 mudou: $(texto "$pt" | head -n 1)"
[ "$(texto "$pt" | wc -l)" -eq 300 ] || falha "o painel português não tem mais 300 linhas"
espera_texto "Comparação" "^Entry 50 of the game\r\n\r\n$(literal "${pt50}Z")\r\n$" >/dev/null
modificado || falha "o painel português não ficou Modificado"

passo "desfazer na faixa devolve a linha"
tecla ctrl+z
espera 10 "a linha 50 voltar" linha_no_painel "$pt" 50 "$pt50"
[ "$(texto "$pt")" = "$original" ] || falha "o texto em português não voltou ao do arquivo"
espera_texto "Comparação" "^Entry 50 of the game\r\n\r\n$(literal "$pt50")\r\n$" >/dev/null
[ "$(texto "$en")" = "$(cat "$TRABALHO/x_EN.txt")" ] || falha "o inglês mudou"
passo ok
