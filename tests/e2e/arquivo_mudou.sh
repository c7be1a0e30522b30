#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Another program changing the files the panes hold, in a real X display: t_EN.txt and
# t_BR.txt open, t_BR.txt changed from a shell. A clean pane reads it again (a letter typed and
# Ctrl+S then keep the other program's text); a pane with changes asks "Recarregar / Manter o
# meu", and each answer is kept to; a save over a change the window has not yet looked at asks
# "Substituir / Cancelar"; a file deleted while open is reported, the text kept and marked
# modified, and Ctrl+S writes it back. A save keeps the file's other names (hard links), its
# owner, group and mode.
source "$(dirname "$0")/lib/comum.bash" "$@"

en="Arquivo em Inglês" pt="Arquivo em Português"
EN="$TRABALHO/t_EN.txt" BR="$TRABALHO/t_BR.txt"
printf 'New game\r\nContinue\r\nLoad game\r\n' >"$EN"
printf 'Novo jogo\r\nContinuar\r\nCarregar jogo\r\n' >"$BR"

# pergunta_alterado: the watcher's question about t_BR.txt is up.
pergunta_alterado() {
  espera_janela '^Velarune$' 15 >/dev/null
  a11y achar label "^O arquivo $(literal "$BR") foi alterado por outro programa\." 10 >/dev/null ||
    falha "sem a pergunta sobre o arquivo alterado; rótulos: $(a11y labels | tr '\n' '|')"
}

# no_inicio TEXTO: types TEXTO at the start of the Portuguese pane.
no_inicio() {
  clica_em "$pt" text
  tecla ctrl+Home
  digita "$1"
  espera 10 "Modificado" modificado
}

passo "arquivo limpo alterado por outro programa: recarregado"
inicia_programa "$EN" "$BR"
espera_texto "$pt" '^Novo jogo\r\nContinuar\r\nCarregar jogo\r\n$' >/dev/null
# As an editor saves: a new file renamed over the old one.
printf 'Novo jogo\r\nProsseguir\r\nCarregar jogo\r\n' >"$BR.novo" && mv "$BR.novo" "$BR"
espera_texto "$pt" '^Novo jogo\r\nProsseguir\r\nCarregar jogo\r\n$' >/dev/null
! modificado || falha "o painel recarregado está Modificado"
no_inicio "X"
tecla ctrl+s
espera_arquivo "$BR" $'XNovo jogo\r\nProsseguir\r\nCarregar jogo\r\n'
# Written into the file this time: noticed as well.
printf 'Novo jogo\r\nProsseguir\r\nSair\r\n' >"$BR"
espera_texto "$pt" '^Novo jogo\r\nProsseguir\r\nSair\r\n$' >/dev/null

passo "painel modificado: Manter o meu"
no_inicio "Y"
printf 'Outro\r\n' >"$BR"
pergunta_alterado
responde_pergunta '^Velarune$' '^Manter o meu$'
espera 10 "a pergunta fechar" sem_rotulo 'foi alterado por outro programa'
espera_texto "$pt" '^YNovo jogo\r\nProsseguir\r\nSair\r\n$' >/dev/null
# Waited for, not read once: the header's label reaches the accessibility tree a moment after
# the box closes. A flag lost stays lost, so the wait fails all the same.
espera 10 "o painel seguir Modificado" modificado
clica_em "$pt" text
tecla ctrl+s
# The change was answered: the save writes without asking again.
espera_arquivo "$BR" $'YNovo jogo\r\nProsseguir\r\nSair\r\n'
espera 10 "Modificado sumir" sem_rotulo '^Modificado$'

passo "painel modificado: Recarregar"
no_inicio "Z"
printf 'Texto do outro programa\r\nSegunda\r\n' >"$BR"
pergunta_alterado
responde_pergunta '^Velarune$' '^Recarregar$'
espera_texto "$pt" '^Texto do outro programa\r\nSegunda\r\n$' >/dev/null
espera 10 "Modificado sumir" sem_rotulo '^Modificado$'

passo "Ctrl+S sobre uma alteração ainda não vista: Cancelar e depois Substituir"
no_inicio "W"
# The window is held still while the shell writes the file and the keys are sent, so the save
# comes before the window has looked at the change (as on a busy or slow machine).
kill -STOP "$PID"
printf 'Mais novo\r\n' >"$BR"
xdotool key ctrl+s
kill -CONT "$PID"
espera_janela '^Velarune$' 15 >/dev/null
a11y achar label "^O arquivo $(literal "$BR") foi alterado por outro programa depois que foi aberto ou salvo aqui\." 10 >/dev/null ||
  falha "o Ctrl+S não perguntou; rótulos: $(a11y labels | tr '\n' '|')"
responde_pergunta '^Velarune$' '^Cancelar$'
confere_arquivo "$BR" $'Mais novo\r\n'
# Then the watcher asks about that change, once.
pergunta_alterado
responde_pergunta '^Velarune$' '^Manter o meu$'
# Waited for, not read once: the header's label reaches the accessibility tree a moment after
# the box closes. A flag lost stays lost, so the wait fails all the same.
espera 10 "o painel seguir Modificado" modificado
kill -STOP "$PID"
printf 'Ainda mais novo\r\n' >"$BR"
xdotool key ctrl+s
kill -CONT "$PID"
espera_janela '^Velarune$' 15 >/dev/null
a11y achar label "depois que foi aberto ou salvo aqui\." 10 >/dev/null || falha "o segundo Ctrl+S não perguntou"
responde_pergunta '^Velarune$' '^Substituir$'
espera_arquivo "$BR" $'WTexto do outro programa\r\nSegunda\r\n'
espera 10 "Modificado sumir" sem_rotulo '^Modificado$'

passo "arquivo apagado com o programa aberto"
rm "$BR"
espera_janela '^Velarune$' 15 >/dev/null
a11y achar label "^O arquivo $(literal "$BR") foi apagado ou movido por outro programa\." 10 >/dev/null ||
  falha "o arquivo apagado não foi relatado; rótulos: $(a11y labels | tr '\n' '|')"
responde_pergunta '^Velarune$' '^&?OK$'
espera 10 "Modificado" modificado
espera_texto "$pt" '^WTexto do outro programa\r\nSegunda\r\n$' >/dev/null
clica_em "$pt" text
tecla ctrl+s
espera_arquivo "$BR" $'WTexto do outro programa\r\nSegunda\r\n'
espera 10 "Modificado sumir" sem_rotulo '^Modificado$'

passo "salvar mantém os outros nomes, o dono e o grupo do arquivo"
OUTRO="$TRABALHO/mesmo_arquivo.txt"
ln "$BR" "$OUTRO"
dono=$(stat -c %u:%g "$BR")
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$BR"
  dono=65534:65534
fi
chmod 640 "$BR"
no_inicio "V"
tecla ctrl+s
espera_arquivo "$OUTRO" $'VWTexto do outro programa\r\nSegunda\r\n'
[ "$(stat -c %i "$BR")" = "$(stat -c %i "$OUTRO")" ] || falha "o arquivo salvo deixou de ser o mesmo que $OUTRO"
[ "$(stat -c %u:%g:%a "$BR")" = "$dono:640" ] || falha "dono, grupo ou modo mudaram: $(stat -c %u:%g:%a "$BR")"
[ "$(ls -A "$TRABALHO" | grep -c '^t_BR\.txt')" -eq 1 ] || falha "sobrou uma cópia ao lado: $(ls -A "$TRABALHO")"
confere_arquivo "$EN" $'New game\r\nContinue\r\nLoad game\r\n'
passo ok
