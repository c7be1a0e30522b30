#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The translator's checks in a real X display: switched on from the menu, F7 walks the
# Portuguese lines that lost a placeholder, changed a number or their closing mark, the English
# pane following; at the last one a short message says there is none further, and Shift+F7
# walks back. The status bar counts them.
source "$(dirname "$0")/lib/comum.bash" "$@"

printf 'Hello.\r\n{0} joined the party.\r\nOptions\r\nYou have 5 coins.\r\nQuit\r\nAre you sure?\r\n' \
  >"$TRABALHO/jogo_EN.txt"
printf 'Ol\xe1.\r\nEntrou no grupo.\r\nOp\xe7\xf5es\r\nVoc\xea tem 6 moedas.\r\nSair\r\nTem certeza\r\n' \
  >"$TRABALHO/jogo_BR.txt"
pt="Arquivo em Português"
ingles=("Hello." "{0} joined the party." "Options" "You have 5 coins." "Quit" "Are you sure?")

passo "abre o texto pela linha de comando"
inicia_programa "$TRABALHO/jogo_EN.txt"
espera_texto "$pt" "Sair" >/dev/null

passo "liga as verificações pelo menu"
menu "Configurações" "Verificações" "Verificar as linhas"
espera 10 "a configuração guardar a opção" config_tem "Ativas=1"
a11y achar label '^Linhas com aviso: 3$' 10 >/dev/null || falha "a barra não contou 3 linhas"
ativa_janela

passo "F7 da primeira linha"
clica_linha "$pt" 0
espera_cursor "$pt" "0 0"
for linha in 1 3 5; do
  tecla F7
  espera_cursor "$pt" "$linha 0"
  espera_cursor "Arquivo em Inglês" "$linha $(printf '%s' "${ingles[$linha]}" | awk '{ print length }')"
done

passo "nenhuma abaixo da última"
tecla F7
a11y achar label 'Não há linha com aviso abaixo\.' 10 >/dev/null || falha "a mensagem de fim não apareceu"
tecla Return
espera 10 "a mensagem fechar" sem_rotulo 'Não há linha com aviso'
ativa_janela
espera_cursor "$pt" "5 0"

passo "Shift+F7 volta"
clica_linha "$pt" 5
tecla shift+F7
espera_cursor "$pt" "3 0"
tecla shift+F7
espera_cursor "$pt" "1 0"
passo "ok"
