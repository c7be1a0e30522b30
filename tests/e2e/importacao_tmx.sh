#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A large TMX import in a real X display: its progress window comes without taking the focus
# (typing goes on reaching the pane), Cancelar gives the import up with a report that says so,
# and closing the window during an import asks, and "cancel and close" ends the program with
# nothing of the import in the memory.
source "$(dirname "$0")/lib/comum.bash" "$@"

# 1,000,000 units (145 MB): long enough to import that each step below happens while it runs.
seq 0 999999 | awk 'BEGIN {
    print "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tmx version=\"1.4\"><header/><body>"
  }
  { printf "<tu><tuv xml:lang=\"en\"><seg>Line %d of the large memory</seg></tuv>" \
           "<tuv xml:lang=\"pt-BR\"><seg>Linha %d da mem\303\263ria grande</seg></tuv></tu>\n", $1, $1 }
  END { print "</body></tmx>" }' >"$TRABALHO/grande.tmx"
pt="Arquivo em Português"

# pares_na_memoria: how many pairs the memory beside the program holds, as its own command
# line export counts them.
pares_na_memoria() {
  "$APP/velarune" --exportar-tmx "$TRABALHO/saida.tmx" 2>&1 | sed -n 's/^\([0-9]*\) unidades tomadas.*/\1/p'
}

passo "fechar durante a importação pergunta; cancelar e fechar encerra sem nada dela"
inicia_programa
menu "Memória" "Importar TMX..."
dialogo_arquivo "Importar TMX" "$TRABALHO/grande.tmx"
espera_janela "^Progresso da importação de TMX$" 20 >/dev/null
ativa_janela
tecla alt+F4
responde_pergunta "^Importação de TMX$" "^Cancelar a importação e fechar$"
espera_fim 60
[ "$(pares_na_memoria)" = "0" ] || falha "a importação cancelada deixou pares: $(pares_na_memoria)"

passo "a janela de progresso não tira o foco; Cancelar desiste da importação"
inicia_programa
clica_linha "$pt" 0
espera_cursor "$pt" "0 0"
menu "Memória" "Importar TMX..."
dialogo_arquivo "Importar TMX" "$TRABALHO/grande.tmx"
espera_janela "^Progresso da importação de TMX$" 20 >/dev/null
a11y achar label "^Importando \"grande\.tmx\"" 10 >/dev/null || falha "a janela de progresso não diz o que importa"
ativa_janela
clica_linha "$pt" 0
digita "Oi"
espera_texto "$pt" "^Oi" >/dev/null
import -window root "$TRABALHO/progresso.png" 2>/dev/null || true
[ -z "${VELARUNE_E2E_ARTEFATOS:-}" ] || cp "$TRABALHO/progresso.png" "$VELARUNE_E2E_ARTEFATOS/" 2>/dev/null || true
clica_em "Cancelar a importação" "push button"
a11y achar label "foi cancelada" 60 >/dev/null || falha "o relatório não diz que a importação foi cancelada"
espera_sem_janela "^Progresso da importação de TMX$" 10
[ "$(texto "$pt")" = "Oi" ] || falha "o painel mudou: $(texto "$pt")"
passo "ok"
