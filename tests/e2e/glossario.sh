#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The glossary in a real X display: a TBX of Freeciv's terms imported from the command line
# with no display; switched on from its menu, the panel shows the terms of the current English
# line, Ctrl+Shift+G types the preferred translation at the caret, and with the glossary's check
# on F7 stops on the line whose Portuguese misses a term's translation; "Adicionar ao glossário"
# (Ctrl+Alt+G) takes a term from the keyboard and closes, the panel showing it at once, and
# "Procurar no glossário..." lists it. Set VELARUNE_E2E_FOTO to a file name to keep pictures of
# the window.
source "$(dirname "$0")/lib/comum.bash" "$@"

tbx="$E2E_LIB/../../data/glossario/freeciv_glossario.tbx"
printf '[Verificacoes]\r\nAtivas=1\r\nLigadas=marcadores,numeros,brancos,pontuacao,termosglossario\r\n' \
  >"$APP/Config.ini"
printf 'Build a City here\r\nTwo oil rigs and a city\r\nYour units wait.\r\nMore scores before\r\nArchers guard the walls.\r\n' \
  >"$TRABALHO/jogo_EN.txt"
printf '\r\nDuas plataformas de petr\xf3leo e uma cidade\r\nSuas pe\xe7as esperam.\r\nMais pontos antes\r\nArqueiros guardam as muralhas.\r\n' \
  >"$TRABALHO/jogo_BR.txt"
pt="Arquivo em Português"

passo "importa o glossário pela linha de comando, sem tela"
saida=$(env -u DISPLAY -u QT_QPA_PLATFORM "$APP/velarune" --importar-glossario "$tbx") ||
  falha "a importação falhou: $saida"
grep -q '^44 termos lidos: 44 novos' <<<"$saida" || falha "relatório inesperado: $saida"
[ -s "$APP/glossario.sqlite" ] || falha "o glossário não foi criado ao lado do Config.ini"

passo "liga o glossário pelo menu"
inicia_programa "$TRABALHO/jogo_EN.txt"
espera_texto "$pt" "Suas pe" >/dev/null
menu "Glossário" "Usar o glossário"
espera 10 "a configuração guardar a opção" config_tem "GlossarioAtivo=1"
ativa_janela

passo "o painel mostra o termo da linha"
clica_linha "$pt" 0
espera_cursor "$pt" "0 0"
a11y achar "table cell" '^City$' 20 >/dev/null || falha "o termo não apareceu no painel"
a11y achar "table cell" '^cidade$' 10 >/dev/null || falha "a tradução não aparece no painel"

passo "Ctrl+Shift+G insere a tradução no cursor"
digita "Construa uma "
tecla ctrl+shift+g
digita " aqui"
espera_texto "$pt" '^Construa uma cidade aqui\r\n' >/dev/null

passo "F7 para na linha com o termo errado"
a11y achar label '^Linhas com aviso: 1$' 10 >/dev/null || falha "a barra não contou 1 linha"
clica_linha "$pt" 0
espera_cursor "$pt" "0 0"
tecla F7
espera_cursor "$pt" "2 0"
a11y achar "table cell" '^units$' 10 >/dev/null || falha "o painel não seguiu a linha"
a11y achar "table cell" '^unidade$' 10 >/dev/null || falha "a tradução de unit não aparece"
a11y achar "table cell" '^tropa$' 10 >/dev/null || falha "a tradução proibida não aparece"

passo "Adicionar ao glossário: o diálogo pelo teclado"
tecla ctrl+alt+g
espera_janela '^Adicionar ao glossário$' >/dev/null
digita "archer"
tecla Tab
digita "arqueiro"
tecla Return
espera_sem_janela '^Adicionar ao glossário$'
ativa_janela
clica_linha "$pt" 2
espera_cursor "$pt" "2 0"
tecla Down Down
espera_cursor "$pt" "4 0"
a11y achar "table cell" '^Archers$' 10 >/dev/null || falha "o termo novo não aparece no painel"
a11y achar "table cell" '^arqueiro$' 10 >/dev/null || falha "a tradução nova não aparece no painel"

passo "Procurar no glossário"
menu "Glossário" "Procurar no glossário..."
espera_janela '^Procurar no glossário$' >/dev/null
digita "arque"
a11y achar "table cell" '^archer$' 10 >/dev/null || falha "a procura não achou o termo"
if [ -n "${VELARUNE_E2E_FOTO:-}" ]; then
  import -window root "${VELARUNE_E2E_FOTO%.png}_procura.png"
fi
tecla Escape
espera_sem_janela '^Procurar no glossário$'
ativa_janela
clica_linha "$pt" 2
espera_cursor "$pt" "2 0"
if [ -n "${VELARUNE_E2E_FOTO:-}" ]; then
  import -window root "$VELARUNE_E2E_FOTO"
fi
passo "ok"
