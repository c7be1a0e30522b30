#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Ctrl+B in a real X display: switched on from the menu, it copies the English line into the
# Portuguese line of the caret, Ctrl+Shift+B the Spanish one; Ctrl+Z takes each back at once.
source "$(dirname "$0")/lib/comum.bash" "$@"

printf 'Sword\r\nShield\r\nBow\r\n' >"$TRABALHO/loja_EN.txt"
printf 'Espada\r\nEscudo\r\nArco\r\n' >"$TRABALHO/loja_SP.txt"
printf 'Espada\r\n\r\nArco\r\n' >"$TRABALHO/loja_BR.txt"
pt="Arquivo em Português"

passo "abre o texto pela linha de comando"
inicia_programa "$TRABALHO/loja_EN.txt"
espera_texto "$pt" "Arco" >/dev/null

passo "Ctrl+B desligado não muda nada"
clica_linha "$pt" 1
tecla ctrl+b
# A letter typed after it lands on an empty line: the key before it changed nothing.
digita "x"
espera_texto "$pt" $'Espada\r?\nx\r?\nArco' >/dev/null
tecla BackSpace
espera_texto "$pt" $'Espada\r?\n\r?\nArco' >/dev/null

passo "liga pelo menu"
menu "Configurações" "Copiar linha de origem com Ctrl+B"
espera 10 "a configuração guardar a opção" config_tem "CopiaLinhaOrigem=1"
ativa_janela

passo "Ctrl+B copia a linha em inglês"
clica_linha "$pt" 1
tecla ctrl+b
espera_texto "$pt" $'Espada\r?\nShield\r?\nArco' >/dev/null
espera_texto "Comparação" "Shield" >/dev/null

passo "Ctrl+Z desfaz de uma vez"
tecla ctrl+z
espera_texto "$pt" $'Espada\r?\n\r?\nArco' >/dev/null

passo "Ctrl+Shift+B copia a linha em espanhol"
tecla ctrl+shift+b
espera_texto "$pt" $'Espada\r?\nEscudo\r?\nArco' >/dev/null
passo "ok"
