#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pre-translating the empty lines of a large file in a real X display: the progress window
# shows while the memory is searched, its Cancelar leaves the Portuguese text as it was; run
# to the end, a box gives the count, the pane is modified, and one Ctrl+Z takes all of it back.
source "$(dirname "$0")/lib/comum.bash" "$@"

n=100000
# The memory: one pair a line, imported by the program's own command line.
seq 0 $((n - 1)) | awk 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><header/><body>"
  }
  { printf "<tu><tuv xml:lang=\"en\"><seg>Line %d of the large memory</seg></tuv>" \
           "<tuv xml:lang=\"pt-BR\"><seg>Linha %d da mem\303\263ria grande</seg></tuv></tu>\n", $1, $1 }
  END { print "</body></tmx>" }' >"$TRABALHO/memoria.tmx"
env -u DISPLAY "$APP/velarune" --importar-tmx "$TRABALHO/memoria.tmx" >/dev/null ||
  falha "a importação da memória falhou"
# Each English line a word longer than its pair: every lookup a fuzzy one.
seq 0 $((n - 1)) | awk '{ printf "Line %d of the large memory now\r\n", $1 }' >"$TRABALHO/grande_EN.txt"
seq 0 $((n - 1)) | awk '{ printf "\r\n" }' >"$TRABALHO/grande_BR.txt"
pt="Arquivo em Português"
nao_modificado() { ! modificado; }

passo "Cancelar deixa o português como estava"
inicia_programa "$TRABALHO/grande_EN.txt" "$TRABALHO/grande_BR.txt"
cabecalho_e "$pt" "$TRABALHO/grande_BR.txt" || falha "o português não abriu"
menu "Editar" "Pré-traduzir linhas vazias"
espera_janela '^Pré-tradução$' 20 >/dev/null
[ -z "${VELARUNE_E2E_ARTEFATOS:-}" ] || import -window root "$VELARUNE_E2E_ARTEFATOS/$E2E_NOME.png"
responde_pergunta '^Pré-tradução$' '^&?Cancelar$'
# The window goes once the readers' answer is in, cancelled: nothing of it went into the pane.
espera_sem_janela '^Pré-tradução$' 20
modificado && falha "a pré-tradução cancelada mudou o texto"
sem_alerta || falha "apareceu uma caixa depois de cancelar"

passo "até o fim: a contagem, o texto modificado, um Ctrl+Z desfaz tudo"
ativa_janela
menu "Editar" "Pré-traduzir linhas vazias"
a11y achar label "^$n linhas pré-traduzidas\.$" 120 >/dev/null || falha "a contagem não apareceu"
responde_pergunta '^Pré-tradução$' '^&?OK$'
espera 10 "o texto modificado" modificado
espera_texto "$pt" '^Linha 0 da memória grande' 10 >/dev/null
clica_em "$pt" text
tecla ctrl+z
espera 10 "o Ctrl+Z desfazer a pré-tradução" nao_modificado
passo "ok"
