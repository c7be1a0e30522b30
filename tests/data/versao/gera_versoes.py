#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds realistic game updates from the real game text in ../jogos/.

For each game (freeciv, wesnoth) the line-parallel fixtures made from Debian's catalogues
(see ../jogos/gera_jogos.py: freeciv-data 3.0.6-1+deb12u1 and wesnoth-1.16-data 1:1.16.9-1,
both GPL-2.0-or-later) become an "old version" and a "new version" of the same English file:

  <jogo>_antigo_EN.txt, _SP.txt, _BR.txt   the old trio: the real lines, with a few short
                                           real lines ("Back", "Cancel" ...) copied in several
                                           places, as menus repeat them
  <jogo>_novo_EN.txt                       the new English file
  <jogo>_esperado.txt                      per new line: "inalterada J", "alterada J" or
                                           "nova -", J the 0-based old line it comes from

The new version, made with a fixed seed: a block of new lines near the top (every later line
shifted), single new lines (real English text of the other game), deleted lines, a moved
block, reworded lines (a word added or replaced, a number changed) and some of the repeated
short lines deleted or added. Edits stand apart from one another, so what each line should
become is known.

Files are Windows-1252 with CR LF, as the games write them. Usage: gera_versoes.py
"""
import os
import random

AQUI = os.path.dirname(os.path.abspath(__file__))
JOGOS = os.path.join(AQUI, "..", "jogos")


def le(nome):
    with open(os.path.join(JOGOS, nome), "rb") as f:
        return f.read().decode("cp1252").split("\r\n")[:-1]


def escreve(nome, linhas):
    with open(os.path.join(AQUI, nome), "wb") as f:
        f.write("".join(l + "\r\n" for l in linhas).encode("cp1252"))


TROCAS = {"the": "this", "a": "one", "is": "was", "can": "may", "of": "for", "to": "into",
          "and": "or", "unit": "troop", "units": "troops", "city": "town", "cities": "towns",
          "not": "never", "your": "our", "all": "every", "with": "without"}


def reescreve(texto, rnd):
    """A rewording of a real line that a translator would call the same entry, changed."""
    palavras = texto.split(" ")
    digitos = [k for k, p in enumerate(palavras) if p.isdigit()]
    if digitos:
        k = digitos[0]
        palavras[k] = str(int(palavras[k]) + 1)
        return " ".join(palavras)
    trocaveis = [k for k, p in enumerate(palavras) if p.lower() in TROCAS]
    if trocaveis and rnd.random() < 0.6:
        k = rnd.choice(trocaveis)
        palavras[k] = TROCAS[palavras[k].lower()]
        return " ".join(palavras)
    k = rnd.randrange(1, len(palavras) + 1)
    palavras.insert(k, rnd.choice(["now", "also", "still", "again"]))
    return " ".join(palavras)


def gera(jogo, outro, semente):
    rnd = random.Random(semente)
    en, sp, br = le(jogo + "_EN.txt"), le(jogo + "_SP.txt"), le(jogo + "_BR.txt")
    # Short real lines repeated through the old file, as menus repeat "Back" or "Cancel".
    curtas = [k for k, l in enumerate(en) if 2 <= len(l) <= 8 and l.strip() == l and
              l[0].isalpha()][:4]
    antigo = list(zip(en, sp, br))
    for _ in range(24):
        k = rnd.choice(curtas)
        antigo.insert(rnd.randrange(50, len(antigo) - 50), (en[k], sp[k], br[k]))
    # Repeated lines must not touch each other, or which copy went where is not known.
    repetidas = {en[k] for k in curtas}
    aen = [t[0] for t in antigo]
    existentes = set(aen)
    novos_textos = [l for l in le(outro + "_EN.txt") if l not in existentes]
    rnd.shuffle(novos_textos)

    n = len(antigo)
    # Slots far from one another, each given one edit.
    livres = list(range(60, n - 20, 7))
    rnd.shuffle(livres)

    def ok(j):
        return all(aen[x] not in repetidas for x in range(j - 1, j + 2)) and \
            aen.count(aen[j]) == 1

    def toma(cond=lambda j: True):
        while True:
            j = livres.pop()
            if cond(j):
                return j

    apagar = {toma(ok) for _ in range(12)}
    # Two of the repeated copies go too (each between two lines found once).
    copias = [j for j in range(60, n - 20) if aen[j] in repetidas and
              aen[j - 1] not in repetidas and aen[j + 1] not in repetidas and
              aen.count(aen[j - 1]) == 1 and aen.count(aen[j + 1]) == 1]
    apagar |= set(copias[3:5])
    longas = lambda j: ok(j) and len(aen[j]) >= 20 and " " in aen[j]
    mudar = {toma(longas): None for _ in range(15)}
    for j in range(60, n - 20):
        if len(mudar) >= 20:
            break
        if j not in apagar and j not in mudar and ok(j) and any(p.isdigit() for p in aen[j].split(" ")) \
                and all(abs(j - x) > 3 for x in list(apagar) + list(mudar)):
            mudar[j] = None
    for j in mudar:
        mudar[j] = reescreve(aen[j], rnd)
    inserir = {toma(ok): novos_textos.pop() for _ in range(10)}
    inserir_copia = {toma(ok): rnd.choice(sorted(repetidas)) for _ in range(2)}
    # The moved block: 15 lines from the first third to the last.
    ini = toma(lambda j: ok(j) and j < n // 3 and all(ok(x) for x in range(j, j + 15)))
    bloco = list(range(ini, ini + 15))
    destino = toma(lambda j: ok(j) and j > 2 * n // 3)

    novo = []  # (text, state, old line)
    for k in range(40):  # a block of new lines near the top: everything after it shifts
        novo.append((novos_textos.pop(), "nova", None))
    for j in range(n):
        if j in bloco:
            continue
        if j == destino:
            novo += [(aen[b], "inalterada", b) for b in bloco]
        if j in inserir:
            novo.append((inserir[j], "nova", None))
        if j in inserir_copia:
            novo.append((inserir_copia[j], "nova", None))
        if j in apagar:
            continue
        if j in mudar:
            novo.append((mudar[j], "alterada", j))
        else:
            novo.append((aen[j], "inalterada", j))

    escreve(jogo + "_antigo_EN.txt", aen)
    escreve(jogo + "_antigo_SP.txt", [t[1] for t in antigo])
    escreve(jogo + "_antigo_BR.txt", [t[2] for t in antigo])
    escreve(jogo + "_novo_EN.txt", [t[0] for t in novo])
    escreve(jogo + "_esperado.txt",
            ["%s %s" % (e, "-" if j is None else j) for _, e, j in novo])


if __name__ == "__main__":
    gera("freeciv", "wesnoth", 27)
    gera("wesnoth", "freeciv", 1016)
