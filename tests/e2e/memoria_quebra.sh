#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A memory unit whose text is on two lines (a TMX unit holding CR LF), imported through the
# menu, is offered with its break marked and goes into the Portuguese line as one line: the
# saved file keeps its three entries and the save stores each English line with its own
# translation.
source "$(dirname "$0")/lib/comum.bash" "$@"

printf '[Config]\r\nGuardaMemoria=1\r\nMostraMemoria=1\r\n' >"$APP/Config.ini"
printf '<?xml version="1.0" encoding="UTF-8"?>\r\n<tmx version="1.4"><header srclang="en"/><body>\r\n<tu><tuv xml:lang="en"><seg>Line one\r\nline two</seg></tuv>\r\n<tuv xml:lang="pt-BR"><seg>Linha um\r\nlinha dois</seg></tuv></tu>\r\n</body></tmx>\r\n' \
  >"$TRABALHO/quebra.tmx"
printf 'Line one line two\r\nSecond\r\nThird\r\n' >"$TRABALHO/t_EN.txt"
printf '\r\nSegunda\r\nTerceira\r\n' >"$TRABALHO/t_BR.txt"
pt="Arquivo em Português"

passo "importa o TMX pelo menu"
inicia_programa "$TRABALHO/t_EN.txt"
espera_texto "$pt" "Segunda" >/dev/null
menu "Memória" "Importar TMX..."
dialogo_arquivo '^Importar TMX$' "$TRABALHO/quebra.tmx"
a11y achar label '1 unidades tomadas' 20 >/dev/null || falha "o relatório da importação não apareceu"
responde_pergunta '^Memória de tradução$' '^&?OK$'
espera_sem_janela '^Memória de tradução$'
ativa_janela

passo "a sugestão mostra a quebra como marca"
clica_linha "$pt" 1
espera_cursor "$pt" "1 0"
clica_linha "$pt" 0
espera_cursor "$pt" "0 0"
a11y achar "table cell" '^Linha um⏎linha dois$' 20 >/dev/null ||
  falha "a sugestão não apareceu com a quebra marcada"
a11y achar "table cell" '^99 %$' 10 >/dev/null || falha "a pontuação não aparece"
# The panel as the translator sees it, kept with the artefacts when they are asked for.
[ -z "${VELARUNE_E2E_ARTEFATOS:-}" ] || import -window root "$VELARUNE_E2E_ARTEFATOS/$E2E_NOME.png"

passo "Ctrl+1 põe uma linha só; Ctrl+S"
tecla ctrl+1
espera_texto "$pt" "^Linha um linha dois" >/dev/null
tecla ctrl+s
espera_arquivo "$TRABALHO/t_BR.txt" $'Linha um linha dois\r\nSegunda\r\nTerceira\r\n'

passo "sai (a memória termina de gravar) e confere os pares guardados"
menu "Arquivo" "Sair"
espera_fim 30
pares=$(python3 -c 'import sqlite3, sys
for o, d in sqlite3.connect(sys.argv[1]).execute(
        "SELECT origem, destino FROM pares WHERE arquivo = ? ORDER BY origem", ("t_BR.txt",)):
    print(o + "|" + d)' "$APP/memoria.sqlite")
esperado=$'Line one line two|Linha um linha dois\nSecond|Segunda\nThird|Terceira'
[ "$pares" = "$esperado" ] || falha "pares guardados: $pares"
passo "ok"
