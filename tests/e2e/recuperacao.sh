#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Crash recovery in a real X display: text typed into two panes is copied by the periodic
# backup; the program is killed (SIGKILL, nothing saved, nothing cleaned up) and started again.
# It offers the copies ("Recuperar cópias de segurança?"), each with its language, time and
# size; the chosen one opens into its pane as a modified text without a name, the one left
# unticked does not, and no copy is deleted. Declined, nothing is opened or deleted.
source "$(dirname "$0")/lib/comum.bash" "$@"

en="Arquivo em Inglês" pt="Arquivo em Português"

# Every tick a backup tick, so the copies are written within a second or two.
printf '[Config]\r\nTempoBackupPeriodico=0\r\n' >"$APP/Config.ini"

passo "texto digitado e copiado pelo backup"
inicia_programa
clica_em "$en" text
digita "lost words"
espera_texto "$en" '^lost words$' >/dev/null
clica_em "$pt" text
digita "palavras perdidas"
espera_texto "$pt" '^palavras perdidas$' >/dev/null
espera_arquivo "$APP/Arq1.backup" "lost words" 10
espera_arquivo "$APP/Arq3.backup" "palavras perdidas" 10

passo "o programa morre (SIGKILL)"
kill -KILL "$PID"
wait "$PID" 2>/dev/null || true
PID=""

passo "de novo: as cópias são oferecidas"
inicia_programa
espera_janela '^Recuperar cópias de segurança\?$' 15 >/dev/null
read -r _ _ < <(a11y achar "list item" '^Inglês — [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9:]{8} — 10 bytes$' 10) ||
  falha "a cópia em Inglês não está na lista: $(a11y dump | grep -i 'list item' | head)"
read -r x y < <(a11y achar "list item" '^Português — .* — 17 bytes$' 10) ||
  falha "a cópia em Português não está na lista"
# The English one is left out: its box is ticked by default, and Space on it unticks it.
read -r xe ye < <(a11y achar "list item" '^Inglês — ' 5)
clica_xy "$xe" "$ye"
tecla space
responde_pergunta '^Recuperar cópias de segurança\?$' '^&?Recuperar$'
espera_sem_janela '^Recuperar cópias de segurança\?$' 10
espera_texto "$pt" '^palavras perdidas$' >/dev/null
[ "$(a11y header "$pt")" = "$pt" ] || falha "o painel recebeu um nome: $(a11y header "$pt")"
[ "$(a11y labels | grep -cx Modificado)" -eq 1 ] || falha "o painel recuperado não está Modificado"
[ -z "$(texto "$en")" ] || falha "a cópia em Inglês, desmarcada, foi aberta: $(texto "$en")"
for n in 1 3; do
  ls "$APP"/Arq$n.backup.* >/dev/null 2>&1 || falha "a cópia Arq$n.backup foi apagada: $(ls "$APP")"
done

passo "recusar: nada é aberto, nada é apagado"
# The recovered text is unsaved work again: copied again before the next kill.
espera_arquivo "$APP/Arq3.backup" "palavras perdidas" 10
kill -KILL "$PID"
wait "$PID" 2>/dev/null || true
PID=""
inicia_programa
espera_janela '^Recuperar cópias de segurança\?$' 15 >/dev/null
responde_pergunta '^Recuperar cópias de segurança\?$' '^&?Ignorar$'
espera_sem_janela '^Recuperar cópias de segurança\?$' 10
[ -z "$(texto "$pt")" ] || falha "recusada, a cópia foi aberta assim mesmo"
[ "$(ls "$APP" | grep -c '^Arq3\.backup\.')" -ge 2 ] || falha "cópias sumiram: $(ls "$APP")"

passo "fechar normalmente"
tecla alt+F4
espera_fim
passo ok
