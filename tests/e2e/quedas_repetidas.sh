#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two crashes in a row: unsaved text in the three panes is copied by the periodic backup and
# the program is killed (SIGKILL); the next start offers the three copies and they come back;
# the program is killed again within its first minute, before any periodic copy of that run.
# The start after that still offers the three texts, and they come back byte for byte. A
# normal close then ends the offer: no copy and no list of copies on offer is left behind. The
# Portuguese text is real game text (Windows-1252, CR LF) opened from a file and edited.
source "$(dirname "$0")/lib/comum.bash" "$@"
jogo="$TRABALHO/menu_BR.txt"
cp "$(dirname "$0")/../data/amostra_ptbr.txt" "$jogo"
cp "$jogo" "$TRABALHO/esperado_pt"
printf 'Linha nova' >>"$TRABALHO/esperado_pt"

en="Arquivo em Inglês" sp="Arquivo em Espanhol" pt="Arquivo em Português"
oferta='^Recuperar cópias de segurança\?$'

# aceita_tres: the offer lists one copy per pane, each ticked; Recuperar opens them.
aceita_tres() {
  espera_janela "$oferta" 15 >/dev/null
  local idioma
  for idioma in Inglês Espanhol Português; do
    a11y achar "list item" "^$idioma — [0-9]{2}/[0-9]{2}/[0-9]{4} [0-9:]{8} — [0-9.]+ bytes$" 10 \
      >/dev/null || falha "a cópia em $idioma não está na lista: $(a11y dump | grep -i 'list item')"
  done
  responde_pergunta "$oferta" '^&?Recuperar$'
  espera_sem_janela "$oferta" 10
  espera_texto "$en" '^lost words$' >/dev/null
  espera_texto "$sp" '^palabras perdidas$' >/dev/null
  espera_texto "$pt" '^Novo jogo\r\n.*desfeita\.\r\nLinha nova$' >/dev/null
}

# Every tick a backup tick in the first run, so its copies are written within a second or two.
printf '[Config]\r\nTempoBackupPeriodico=0\r\n' >"$APP/Config.ini"

passo "texto nos três painéis, copiado pelo backup"
inicia_programa "$jogo"
espera_texto "$pt" 'desfeita\.' >/dev/null
clica_em "$en" text
digita "lost words"
espera_texto "$en" '^lost words$' >/dev/null
clica_em "$sp" text
digita "palabras perdidas"
espera_texto "$sp" '^palabras perdidas$' >/dev/null
clica_em "$pt" text
tecla ctrl+End
digita "Linha nova"
espera_texto "$pt" 'Linha nova$' >/dev/null
espera_arquivo "$APP/Arq1.backup" "lost words" 10
espera_arquivo "$APP/Arq2.backup" "palabras perdidas" 10
espera 10 "a cópia em Português" cmp -s "$APP/Arq3.backup" "$TRABALHO/esperado_pt"

passo "primeira queda (SIGKILL)"
kill -KILL "$PID"
wait "$PID" 2>/dev/null || true
PID=""
# From now on an hour between periodic copies: none is written during the runs below.
printf '[Config]\r\nTempoBackupPeriodico=60\r\n' >"$APP/Config.ini"

passo "as três cópias são oferecidas e voltam"
inicia_programa
aceita_tres

passo "segunda queda, no primeiro minuto"
kill -KILL "$PID"
wait "$PID" 2>/dev/null || true
PID=""

passo "de novo: os três textos são oferecidos e voltam exatos"
inicia_programa
aceita_tres
# Written into this run's copies at once, from the panes' text: the same bytes as typed.
confere_arquivo "$APP/Arq1.backup" "lost words"
confere_arquivo "$APP/Arq2.backup" "palabras perdidas"
cmp "$APP/Arq3.backup" "$TRABALHO/esperado_pt" || falha "o texto em Português voltou diferente"
[ "$(a11y labels | grep -cx Modificado)" -eq 3 ] || falha "os painéis recuperados não estão Modificado"

passo "fechar normalmente, sem salvar: nada fica em oferta"
tecla alt+F4
responde_pergunta '^Confirmação$' '^&?Não$'
espera_fim
for f in Arq1.backup Arq2.backup Arq3.backup Backup1.pendentes Backup1.lock; do
  [ ! -e "$APP/$f" ] || falha "$f ficou depois de um fecho normal: $(ls "$APP")"
done
# Nothing deleted: the three sets (two crashes, one close) are all there, set aside.
guardadas=("$APP"/Arq[123].backup.*)
[ "${#guardadas[@]}" -eq 9 ] || falha "cópias sumiram: $(ls "$APP")"
passo ok
