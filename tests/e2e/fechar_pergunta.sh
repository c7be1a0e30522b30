#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Unsaved work is asked about before any command drops it, in a real X display: "Fechar todos"
# (Ctrl+Alt+F) and a recent file chosen with a modified pane ask Salvar / Descartar / Cancelar,
# and Cancelar or Escape keeps every text; the quit question has Sim / Não / Cancelar, and
# Escape or the box's close button (the window manager's Alt+F4 on the box) keeps the program
# running with the text.
source "$(dirname "$0")/lib/comum.bash" "$@"

en="Arquivo em Inglês" pt="Arquivo em Português"
T="$TRABALHO/textos"
mkdir -p "$T"
# Windows-1252 bytes, CR LF line ends, as the game files come.
printf 'Sword\r\nShield\r\n' >"$T/armas_EN.txt"
printf 'Espada\r\nEscudo\r\n' >"$T/armas_BR.txt"
printf 'Potion\r\n' >"$T/itens_EN.txt"
printf 'Po\xe7\xe3o\r\n' >"$T/itens_BR.txt"
printf '[Config]\r\nBackupPeriodico=0\r\n[Recentes]\r\nNumRecentes=1\r\n1=%s\r\n' \
  "$T/itens_EN.txt" >"$APP/Config.ini"

cancelar='^&?(Cancel|Cancelar)$'
descartar='^&?Descartar$'
sim='^&?(Yes|Sim)$'

# pergunta REGEX: the question box is on the screen with a text like REGEX.
pergunta() {
  espera_janela '^Confirmação$' >/dev/null
  a11y achar label "$1" 10 >/dev/null || falha "a pergunta não diz /$1/: $(a11y labels | tr '\n' '|')"
}
# segue_com_texto: the box has gone, the program runs and the Portuguese pane still holds the
# edited text, marked as modified.
segue_com_texto() {
  espera_sem_janela '^Confirmação$'
  kill -0 "$PID" 2>/dev/null || falha "o programa terminou"
  espera_texto "$pt" "$1" >/dev/null
  espera 10 "o painel continuar modificado" modificado
}

passo "abre armas_BR.txt com o inglês e modifica o português"
inicia_programa "$T/armas_BR.txt"
espera_texto "$en" '^Sword\r\nShield\r\n$' >/dev/null
clica_linha "$pt" 0
digita "X"
espera_texto "$pt" '^XEspada\r\nEscudo\r\n$' >/dev/null
espera 10 "o painel ficar modificado" modificado

passo "Fechar todos: pergunta; Cancelar mantém tudo"
tecla ctrl+alt+f
pergunta 'Deseja salvá-los antes de fechar todos\?'
a11y achar label "$(literal "$T/armas_BR.txt")" 5 >/dev/null || falha "a pergunta não nomeia o arquivo"
if [ -n "${VELARUNE_E2E_ARTEFATOS:-}" ]; then
  mkdir -p "$VELARUNE_E2E_ARTEFATOS"
  import -window root "$VELARUNE_E2E_ARTEFATOS/pergunta_fechar_todos.png"
fi
responde_pergunta '^Confirmação$' "$cancelar"
segue_com_texto '^XEspada\r\nEscudo\r\n$'
cabecalho_e "$en" "$T/armas_EN.txt" || falha "o inglês fechou: $(a11y header "$en")"

passo "Fechar todos: Escape mantém tudo"
ativa_janela
tecla ctrl+alt+f
pergunta 'antes de fechar todos'
tecla Escape
segue_com_texto '^XEspada\r\nEscudo\r\n$'

passo "recente com um painel modificado: pergunta; Cancelar não abre nada"
ativa_janela
menu Arquivo "Recentes ..." "$T/itens_EN.txt"
pergunta "antes de abrir $(literal "$T/itens_EN.txt")"
responde_pergunta '^Confirmação$' "$cancelar"
segue_com_texto '^XEspada\r\nEscudo\r\n$'
cabecalho_e "$en" "$T/armas_EN.txt" || falha "o recente abriu: $(a11y header "$en")"

passo "recente: Descartar abre o recente e não grava"
ativa_janela
menu Arquivo "Recentes ..." "$T/itens_EN.txt"
pergunta 'antes de abrir'
responde_pergunta '^Confirmação$' "$descartar"
espera_sem_janela '^Confirmação$'
espera_texto "$pt" '^Poção\r\n$' >/dev/null
espera 10 "o cabeçalho mostrar itens_EN.txt" cabecalho_e "$en" "$T/itens_EN.txt"
confere_arquivo "$T/armas_BR.txt" $'Espada\r\nEscudo\r\n'

passo "sair: Escape mantém o programa com o texto"
ativa_janela
clica_linha "$pt" 0
tecla End
digita "!"
espera_texto "$pt" '^Poção!\r\n$' >/dev/null
tecla alt+F4
pergunta '^Existem arquivos modificados que não foram salvos\. Deseja salvá-los antes de fechar o programa\?$'
a11y achar "push button" "$cancelar" 5 >/dev/null || falha "a pergunta ao sair não tem Cancelar"
if [ -n "${VELARUNE_E2E_ARTEFATOS:-}" ]; then
  mkdir -p "$VELARUNE_E2E_ARTEFATOS"
  import -window root "$VELARUNE_E2E_ARTEFATOS/pergunta_sair.png"
fi
tecla Escape
segue_com_texto '^Poção!\r\n$'

passo "sair: fechar a caixa pela barra de título mantém o programa"
ativa_janela
tecla alt+F4
pergunta 'antes de fechar o programa'
# The box is the active window: the window manager's close goes to it.
espera 10 "a caixa ficar ativa" sh -c "xdotool getactivewindow getwindowname | grep -qx 'Confirmação'"
tecla alt+F4
segue_com_texto '^Poção!\r\n$'

passo "sair: Sim grava e fecha"
ativa_janela
tecla alt+F4
pergunta 'antes de fechar o programa'
responde_pergunta '^Confirmação$' "$sim"
espera_fim
confere_arquivo "$T/itens_BR.txt" $'Po\xe7\xe3o!\r\n'
confere_arquivo "$T/armas_BR.txt" $'Espada\r\nEscudo\r\n'
passo ok
