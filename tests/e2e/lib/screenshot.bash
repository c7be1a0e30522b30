#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's picture of the window at work: a fantasy role-playing game's dialogue in
# English, Spanish and Portuguese, opened with its companions, the caret halfway down the
# Portuguese file and the comparison strip showing that entry in the three languages.
#
#   tests/e2e/lib/screenshot.bash build/velarune docs/velarune.png
#
# Runs in its own X display (Xvfb, openbox), like the end-to-end checks.
if [ -z "${VELARUNE_FOTO:-}" ]; then
  [ $# -eq 2 ] || { echo "usage: $0 path/to/velarune saida.png" >&2; exit 2; }
  VELARUNE_FOTO=$(readlink -f "$2")
  export VELARUNE_FOTO
  set -- "$1"
fi
saida=$VELARUNE_FOTO
source "$(dirname "${BASH_SOURCE[0]}")/comum.bash" "$@"

# The headers show the files' paths: a folder a translator might have, not a temporary one.
pasta="${TMPDIR:-/tmp}/Traduções/A Lanterna Afogada"
[ ! -e "$pasta" ] || falha "$pasta já existe"
mkdir -p "$pasta"
trap 'rm -rf "$pasta"; rmdir "${pasta%/*}" 2>/dev/null; _encerra' EXIT

# grava NOME: the text on stdin as a game file: Windows-1252, CR LF line ends.
grava() { iconv -f UTF-8 -t CP1252 | sed 's/$/\r/' >"$pasta/$1"; }

grava dialogos_EN.txt <<'TEXTO'
TAV_001: Welcome to the Drowned Lantern, traveller. Mind the puddles.
TAV_002: You look like someone who has walked a long road.
TAV_003: A room costs five silver a night. Breakfast is extra.
TAV_004: The stew is mutton. Mostly mutton. Do not ask about the rest.
TAV_005: If you are looking for work, speak to the captain by the hearth.
CAP_001: So, you are the one who crossed the Ashen Pass alone?
CAP_002: Either you are very brave or very lucky. I need both.
CAP_003: Three nights ago, thieves broke into the chapel of Saint Ilsa.
CAP_004: They took the Moonstone Reliquary and left two guards for dead.
CAP_005: The trail leads north, into the Whispering Fens.
CAP_006: Bring the reliquary back and the town will pay you two hundred gold.
PLY_001: Who would steal from a chapel?
PLY_002: What do you know about these thieves?
PLY_003: Two hundred gold is not enough for the Fens.
CAP_007: Desperate men, or men paid by someone who is not desperate at all.
CAP_008: They wore grey cloaks and carried crossbows of dwarven make.
CAP_009: Then name your price, and I will tell you if the council laughs.
CAP_010: Take this map. The old causeway is the only safe path through the mire.
CAP_011: Stay on the stones. What lives in the water does not like visitors.
HRM_001: Another sword for hire. The Fens have eaten better than you.
HRM_002: Still here? Then listen. The lights over the water are not lanterns.
HRM_003: Follow them and you will walk in circles until your boots rot.
HRM_004: The thieves camp at the drowned watchtower. I have seen their fires.
HRM_005: Bring me a flask of lamp oil and I will show you the hidden ford.
PLY_004: Here is the oil. Now show me the ford.
PLY_005: I will find the ford myself.
HRM_006: Cross where the willow leans. Not before. Not after.
THF_001: Stop right there! One more step and you will feed the eels.
THF_002: The reliquary? It is already sold, friend. You came too late.
THF_003: Our patron pays well. Walk away and you might live to spend your reward.
PLY_006: Who is your patron?
PLY_007: Put down your weapons and no one has to die tonight.
THF_004: Fine, fine! It was the abbot himself. He wanted the stone for his own.
THF_005: Take the box. It is cursed anyway. It whispers at night.
CAP_012: The abbot? By the saints... this will shake the whole town.
CAP_013: You have done more than I asked. Here is your gold, and my thanks.
CAP_014: Keep your blade sharp. Something tells me we will need you again.
TAV_006: Back in one piece! The first drink is on the house tonight.
TAV_007: The bard is already writing a song about you. It rhymes badly.
SYS_001: Quest completed: The Moonstone Reliquary.
TEXTO

grava dialogos_SP.txt <<'TEXTO'
TAV_001: Bienvenido a la Linterna Ahogada, viajero. Cuidado con los charcos.
TAV_002: Pareces alguien que ha recorrido un largo camino.
TAV_003: Una habitación cuesta cinco platas por noche. El desayuno se paga aparte.
TAV_004: El estofado es de cordero. Casi todo cordero. No preguntes por el resto.
TAV_005: Si buscas trabajo, habla con el capitán junto al hogar.
CAP_001: ¿Así que tú eres quien cruzó solo el Paso Ceniciento?
CAP_002: O eres muy valiente o muy afortunado. Necesito ambas cosas.
CAP_003: Hace tres noches, unos ladrones entraron en la capilla de Santa Ilsa.
CAP_004: Se llevaron el Relicario de Piedra Lunar y dejaron a dos guardias por muertos.
CAP_005: El rastro lleva al norte, a las Ciénagas Susurrantes.
CAP_006: Trae de vuelta el relicario y el pueblo te pagará doscientas monedas de oro.
PLY_001: ¿Quién robaría en una capilla?
PLY_002: ¿Qué sabes de esos ladrones?
PLY_003: Doscientas monedas de oro no bastan para las Ciénagas.
CAP_007: Hombres desesperados, u hombres pagados por alguien que no lo está en absoluto.
CAP_008: Llevaban capas grises y ballestas de fabricación enana.
CAP_009: Entonces di tu precio, y te diré si el consejo se ríe.
CAP_010: Toma este mapa. La vieja calzada es el único camino seguro por el lodazal.
CAP_011: No te salgas de las piedras. Lo que vive en el agua no quiere visitas.
HRM_001: Otra espada a sueldo. Las Ciénagas se han tragado a mejores que tú.
HRM_002: ¿Sigues aquí? Entonces escucha. Las luces sobre el agua no son faroles.
HRM_003: Síguelas y andarás en círculos hasta que se te pudran las botas.
HRM_004: Los ladrones acampan en la atalaya hundida. He visto sus hogueras.
HRM_005: Tráeme un frasco de aceite de lámpara y te mostraré el vado oculto.
PLY_004: Aquí tienes el aceite. Ahora muéstrame el vado.
PLY_005: Encontraré el vado yo mismo.
HRM_006: Cruza donde se inclina el sauce. Ni antes ni después.
THF_001: ¡Alto ahí! Un paso más y serás comida para las anguilas.
THF_002: ¿El relicario? Ya está vendido, amigo. Llegaste tarde.
THF_003: Nuestro patrón paga bien. Márchate y quizá vivas para gastar tu recompensa.
PLY_006: ¿Quién es vuestro patrón?
PLY_007: Bajad las armas y nadie tiene que morir esta noche.
THF_004: ¡Vale, vale! Fue el propio abad. Quería la piedra para él.
THF_005: Llévate la caja. De todos modos está maldita. Susurra por las noches.
CAP_012: ¿El abad? Por todos los santos... esto sacudirá a todo el pueblo.
CAP_013: Has hecho más de lo que te pedí. Aquí tienes tu oro, y mi gratitud.
CAP_014: Mantén tu espada afilada. Algo me dice que volveremos a necesitarte.
TAV_006: ¡De vuelta y entero! La primera copa corre por cuenta de la casa.
TAV_007: El bardo ya está escribiendo una canción sobre ti. Rima fatal.
SYS_001: Misión completada: El Relicario de Piedra Lunar.
TEXTO

grava dialogos_BR.txt <<'TEXTO'
TAV_001: Bem-vindo à Lanterna Afogada, viajante. Cuidado com as poças.
TAV_002: Você parece alguém que percorreu uma longa estrada.
TAV_003: Um quarto custa cinco pratas por noite. O café da manhã é à parte.
TAV_004: O ensopado é de carneiro. Quase todo carneiro. Não pergunte pelo resto.
TAV_005: Se procura trabalho, fale com o capitão perto da lareira.
CAP_001: Então foi você quem atravessou sozinho o Passo das Cinzas?
CAP_002: Ou você é muito corajoso ou muito sortudo. Preciso das duas coisas.
CAP_003: Há três noites, ladrões invadiram a capela de Santa Ilsa.
CAP_004: Levaram o Relicário da Pedra da Lua e deixaram dois guardas à beira da morte.
CAP_005: A trilha segue para o norte, até os Pântanos Sussurrantes.
CAP_006: Traga o relicário de volta e a cidade lhe pagará duzentas moedas de ouro.
PLY_001: Quem roubaria uma capela?
PLY_002: O que você sabe sobre esses ladrões?
PLY_003: Duzentas moedas de ouro não bastam para os Pântanos.
CAP_007: Homens desesperados, ou pagos por alguém que não tem nada de desesperado.
CAP_008: Usavam mantos cinzentos e bestas de fabricação anã.
CAP_009: Então diga o seu preço, e eu lhe direi se o conselho vai rir.
CAP_010: Pegue este mapa. A velha calçada é o único caminho seguro pelo lamaçal.
CAP_011: Fique sobre as pedras. O que vive na água não gosta de visitas.
HRM_001: Mais uma espada de aluguel. Os Pântanos já engoliram gente melhor que você.
HRM_002: Ainda aqui? Então escute. As luzes sobre a água não são lanternas.
HRM_003: Siga-as e você andará em círculos até suas botas apodrecerem.
HRM_004: Os ladrões acampam na torre de vigia afundada. Já vi suas fogueiras.
HRM_005: Traga-me um frasco de óleo de lamparina e eu lhe mostro o vau escondido.
PLY_004: Aqui está o óleo. Agora me mostre o vau.
PLY_005: Vou encontrar o vau sozinho.
HRM_006: Atravesse onde o salgueiro se inclina. Nem antes, nem depois.
THF_001: Parado aí! Mais um passo e você vira comida de enguia.
THF_002: O relicário? Já foi vendido, amigo. Você chegou tarde demais.
THF_003: Nosso patrono paga bem. Vá embora e talvez viva para gastar sua recompensa.
PLY_006: Quem é o seu patrono?
PLY_007: Abaixem as armas e ninguém precisa morrer esta noite.
THF_004: Está bem, está bem! Foi o próprio abade. Ele queria a pedra para si.
THF_005: Leve a caixa. Ela é amaldiçoada mesmo. Sussurra à noite.
CAP_012: O abade? Por todos os santos... isso vai abalar a cidade inteira.
CAP_013: Você fez mais do que eu pedi. Aqui está o seu ouro, e a minha gratidão.
CAP_014: Mantenha sua lâmina afiada. Algo me diz que vamos precisar de você de novo.
TAV_006: De volta e inteiro! A primeira bebida é por conta da casa esta noite.
TAV_007: O bardo já está compondo uma canção sobre você. As rimas são péssimas.
SYS_001: Missão concluída: O Relicário da Pedra da Lua.
TEXTO

pt="Arquivo em Português"
inicia_programa "$pasta/dialogos_EN.txt"
espera_texto "$pt" 'SYS_001' >/dev/null
# Down line by line past line 21 and back up to it, so it stands halfway down the pane, then
# along it to the start of the sentence: the other panes and the strip follow the caret.
clica_linha "$pt" 0
for _ in $(seq 24); do tecla Down; done
for _ in $(seq 4); do tecla Up; done
tecla Home
for _ in $(seq 9); do tecla Right; done
espera_texto "Comparação" '^HRM_002: Still here\?.*\r\nHRM_002: ¿Sigues aquí\?.*\r\nHRM_002: Ainda aqui\?' >/dev/null
a11y labels | grep -qx 'Ln: 21 Cl: 9' || falha "o cursor não está na linha 21, coluna 9"
# The pointer out of the picture, and a moment for the last paint.
xdotool mousemove 1023 767
sleep 1
import -frame -window "$WIN" "$saida"
passo "$saida"
