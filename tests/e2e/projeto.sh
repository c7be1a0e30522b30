#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A translation folder as a project, in a real X display: "Arquivo › Abrir pasta de tradução…"
# with the folder typed into its dialog lists the folder's texts (real game text, each in a
# sub-folder) with their figures and the totals on top; a double-click opens a text's trio;
# "Procurar em todos os arquivos…" (Ctrl+Shift+F) lists the lines holding a word and Enter on
# a result opens its text at its line; "Relatório do projeto…" writes the page and its tables
# where the user says.
source "$(dirname "$0")/lib/comum.bash" "$@"

dados=$(cd "$(dirname "$0")/../data/jogos" && pwd)
pasta="$TRABALHO/jogo"
for jogo in freeciv wesnoth; do
  mkdir -p "$pasta/$jogo"
  for l in EN SP BR; do cp "$dados/${jogo}_$l.txt" "$pasta/$jogo/"; done
done
# The per-file store's hidden folder holds no text of the project.
mkdir -p "$pasta/wesnoth/.velarune"
printf 'x\r\n' >"$pasta/wesnoth/.velarune/oculto_EN.txt"

# The figures the command line gives for the same folder, read from its JSON.
total() {
  env -u DISPLAY "$APP/velarune" --estatisticas "$pasta" --formato json |
    python3 -c "import json,sys; print(json.load(sys.stdin)['total']['$1'])"
}

passo "abre a pasta de tradução"
inicia_programa
menu "Arquivo" "Abrir pasta de tradução..."
dialogo_arquivo '^Abrir pasta de tradução$' "$pasta"
entradas=$(total entradas)
tem_totais() { a11y labels | grep -q "^2 arquivo(s), $entradas entradas"; }
espera 20 "os totais do projeto ($entradas entradas)" tem_totais
# Each text with its entries, the share translated written on its bar.
for jogo in freeciv wesnoth; do
  a11y achar "table cell" "^$jogo/${jogo}_EN\.txt$" 5 >/dev/null || falha "o painel não lista $jogo"
done
a11y achar "table cell" "^$(total entradas | tr -d '\n')$" 1 >/dev/null 2>&1 && falha "uma linha mostra o total"
a11y achar "table cell" '^3000$' 5 >/dev/null || falha "o painel não mostra as 3000 entradas do freeciv"
a11y achar "table cell" '^oculto' 1 >/dev/null 2>&1 && falha "o arquivo da pasta oculta entrou no projeto"

passo "duplo clique abre o trio"
read -r x y < <(a11y achar "table cell" '^wesnoth/wesnoth_EN\.txt$' 5)
xdotool mousemove "$x" "$y"
espera 5 "o ponteiro chegar à linha do wesnoth" sh -c "xdotool getmouselocation | grep -q '^x:$x y:$y '"
xdotool click --repeat 2 --delay 80 1
espera 10 "o trio do wesnoth abrir" cabecalho_e "Arquivo em Português" "$pasta/wesnoth/wesnoth_BR.txt"
cabecalho_e "Arquivo em Inglês" "$pasta/wesnoth/wesnoth_EN.txt" || falha "o inglês não abriu"
cabecalho_e "Arquivo em Espanhol" "$pasta/wesnoth/wesnoth_SP.txt" || falha "o espanhol não abriu"

passo "procura em todos os arquivos, Enter abre na linha"
# The first line, in the texts' order, holding the word in any language and letter case.
esperada=$(python3 - "$pasta" <<'PY'
import sys
for jogo in ("freeciv", "wesnoth"):
    linhas = [open(f"{sys.argv[1]}/{jogo}/{jogo}_{l}.txt", encoding="cp1252", newline="").read().split("\r\n")
              for l in ("EN", "SP", "BR")]
    for k, trio in enumerate(zip(*linhas)):
        if any("grifo" in t.lower() for t in trio):
            print(jogo, k)
            sys.exit(0)
PY
)
read -r jogo linha <<<"$esperada"
[ -n "$linha" ] || falha "nenhuma linha com grifo nos textos"
ativa_janela
tecla ctrl+shift+f
espera_janela '^Procurar em todos os arquivos$' 10 >/dev/null
digita "grifo"
tecla Return
a11y achar label ' linha\(s\) com "grifo"\.' 10 >/dev/null || falha "a procura não respondeu"
read -r x y < <(a11y achar "table cell" '(?i)grifo' 5) || falha "sem resultado com grifo"
clica_xy "$x" "$y"
tecla Return
espera 10 "o texto do resultado abrir" cabecalho_e "Arquivo em Português" "$pasta/$jogo/${jogo}_BR.txt"
espera_cursor "Arquivo em Português" "$linha 0"

passo "relatório do projeto"
tecla Escape
espera_sem_janela '^Procurar em todos os arquivos$'
ativa_janela
menu "Arquivo" "Relatório do projeto..."
dialogo_arquivo '^Gravar relatório do projeto$' "$TRABALHO/relatorio.html"
espera 20 "o relatório ser gravado" test -s "$TRABALHO/relatorio-estatisticas.csv"
grep -q '<section><h2>freeciv/freeciv_EN.txt</h2>' "$TRABALHO/relatorio.html" || falha "o relatório não tem a seção do freeciv"
grep -q '<section><h2>wesnoth/wesnoth_EN.txt</h2>' "$TRABALHO/relatorio.html" || falha "o relatório não tem a seção do wesnoth"
head -n 1 "$TRABALHO/relatorio.csv" | grep -q '^arquivo,linha,verificacao,mensagem,ingles,portugues' || falha "a tabela de avisos não tem o cabeçalho"
grep -q "^total,$entradas," "$TRABALHO/relatorio-estatisticas.csv" || falha "a tabela de números não dá o total"

if [ -n "${VELARUNE_E2E_ARTEFATOS:-}" ]; then
  mkdir -p "$VELARUNE_E2E_ARTEFATOS"
  import -window root "$VELARUNE_E2E_ARTEFATOS/projeto.png"
fi
passo "ok"
