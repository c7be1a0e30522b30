#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line, in a real X display: --help and --version print and end without a window;
# files named open each into the pane of its language, one that fails shows its error box and
# the others still open, and only the files that opened enter the recent list.
source "$(dirname "$0")/lib/comum.bash" "$@"

en="Arquivo em Inglês" sp="Arquivo em Espanhol" pt="Arquivo em Português"
T="$TRABALHO/textos"
mkdir -p "$T/pasta_BR"
printf 'uno\r\n' >"$T/a_SP.txt"
printf 'um\r\n' >"$T/b_BR.txt"

passo "--help e --version, sem janela"
for opcao in --help --version; do
  timeout 20 "$APP/velarune" "$opcao" >"$TRABALHO/saida" 2>&1 || falha "velarune $opcao terminou com $?"
  grep -q velarune "$TRABALHO/saida" || falha "velarune $opcao não escreveu nada útil"
done
xdotool search --name '^Velarune' >/dev/null 2>&1 && falha "--help ou --version abriu uma janela"
rc=0
timeout 20 "$APP/velarune" --nao-existe "$T/a_SP.txt" 2>"$TRABALHO/erro" || rc=$?
[ "$rc" -eq 2 ] || falha "uma opção desconhecida terminou com $rc, não 2"
grep -q -- "--nao-existe" "$TRABALHO/erro" || falha "a opção desconhecida não foi dita: $(cat "$TRABALHO/erro")"
[ -e "$APP/Config.ini" ] && falha "uma linha de comando recusada escreveu o Config.ini"

passo "uma pasta e um arquivo que falta não impedem os outros"
cd "$T"
inicia_programa falta_EN.txt a_SP.txt pasta_BR
# Each failure in its own box, one after the other.
for nome in falta_EN.txt pasta_BR; do
  a11y achar label "^Cannot open file \"$(literal "$T/$nome")\"\." 15 >/dev/null ||
    falha "sem a caixa de erro de $nome; rótulos: $(a11y labels | tr '\n' '|')"
  read -r x y < <(a11y achar "push button" '^&?OK$' 5) || falha "a caixa de erro não tem OK"
  clica_xy "$x" "$y"
  espera 10 "a caixa de $nome fechar" sem_rotulo "^Cannot open file \"$(literal "$T/$nome")\""
done
espera_texto "$sp" '^uno\r\n$' >/dev/null
[ "$(a11y header "$sp")" = "$T/a_SP.txt" ] || falha "o espanhol não abriu: $(a11y header "$sp")"
[ "$(a11y header "$en")" = "$en" ] || falha "o painel inglês não ficou vazio: $(a11y header "$en")"
[ "$(a11y header "$pt")" = "$pt" ] || falha "o painel português não ficou vazio: $(a11y header "$pt")"
config_tem "1=$T/a_SP.txt" || falha "a_SP.txt não entrou nos recentes: $(cat "$APP/Config.ini")"
grep -q "falta_EN\|pasta_BR" "$APP/Config.ini" && falha "um nome que falhou entrou nos recentes"
tecla alt+F4
espera_fim
passo "ok"
