#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The check profiles in a real X display: a game's text with curly-brace string codes gets the
# matching profile by itself (the gender code and the plural forms the translation added are no
# fault), and the general rules chosen through the checks' submenu take them for faults again;
# the choice is kept for the file.
source "$(dirname "$0")/lib/comum.bash" "$@"

printf '{STRING} train\r\nRailway\r\n{COMMA} wagon{P "" s}\r\n{BLACK}Cost: {CURRENCY_LONG}\r\nQuit the game?\r\n' \
  >"$TRABALHO/jogo_EN.txt"
printf 'Trem de {STRING.gen}\r\n{G=f}Estrada de ferro\r\n{COMMA} vag{P \xe3o \xf5es}\r\n{BLACK}Custo: {CURRENCY_LONG}\r\nSair do jogo\r\n' \
  >"$TRABALHO/jogo_BR.txt"
pt="Arquivo em Português"

passo "abre o texto pela linha de comando"
inicia_programa "$TRABALHO/jogo_EN.txt"
espera_texto "$pt" "Sair do jogo" >/dev/null

passo "liga as verificações: o perfil dos códigos entre chaves vem sozinho"
menu "Configurações" "Verificações" "Verificar as linhas"
a11y achar label '^Linhas com aviso: 1$' 10 >/dev/null || falha "a barra não contou 1 linha"
ativa_janela

passo "as regras gerais, escolhidas no submenu"
menu "Configurações" "Verificações" "Perfil das verificações" "Geral"
a11y achar label '^Linhas com aviso: 3$' 10 >/dev/null || falha "a barra não contou 3 linhas"
espera 10 "a configuração guardar o perfil do arquivo" config_tem "$TRABALHO/jogo_BR.txt=geral"

passo "de volta ao automático"
ativa_janela
menu "Configurações" "Verificações" "Perfil das verificações" "Automático"
a11y achar label '^Linhas com aviso: 1$' 10 >/dev/null || falha "a barra não voltou a 1 linha"
espera 10 "a configuração esquecer a escolha" config_tem "$TRABALHO/jogo_BR.txt="
passo "ok"
