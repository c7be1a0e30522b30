#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds a real glossary of Freeciv's terms and line pairs to measure the glossary check on.

Input: the line-parallel real game text of ../jogos/freeciv_EN.txt and freeciv_BR.txt (made by
../jogos/gera_jogos.py from Debian's freeciv-data 3.0.6-1+deb12u1, freeciv-core.mo; Freeciv
and its translations are GPL-2.0-or-later). Output, beside this script:

  freeciv_glossario.tbx   the glossary (TBX-Basic): the game's unit, building, terrain and
                          interface terms with the translations Freeciv's Brazilian translators
                          use, several with plural and gender forms, multi-word terms
                          ("city walls", "great wall", "air base"), a term that hides inside
                          other words ("ore" in "more", "score"), forbidden translations.
  corretas_EN.txt / corretas_BR.txt
                          every real line pair of the fixture whose Portuguese line uses, for
                          each term of the English line, one of its translations, as this
                          script's own patterns see it (written by hand below, independently of
                          the program's Hunspell matching). Pairs where the real translation
                          paraphrases a term are left out and counted.
  erradas_EN.txt / erradas_BR.txt
                          the correct pairs holding a term, each with every form of one term's
                          translation in the Portuguese line replaced by a wrong word (a
                          synonym the glossary does not give, or its forbidden translation).

All output files are UTF-8 with LF line ends. Run again after the fixture or the list changes:
    python3 tests/data/glossario/gera_glossario.py
"""
import os
import re
from xml.sax.saxutils import escape

AQUI = os.path.dirname(os.path.abspath(__file__))
JOGOS = os.path.join(AQUI, "..", "jogos")

# English term, part of speech, translations (preferred first), forbidden, note,
# English pattern, Portuguese pattern (every form the translations take), wrong word.
TERMOS = [
    ("city", "noun", ["cidade"], [], "", r"cit(y|ies)", r"cidades?", "vila"),
    ("unit", "noun", ["unidade"], ["tropa"], "", r"units?", r"unidades?", "tropa"),
    ("player", "noun", ["jogador"], [], "", r"players?", r"jogador(a|es|as)?", "participante"),
    ("turn", "noun", ["turno"], ["rodada"], "", r"turns?", r"turnos?", "rodada"),
    ("government", "noun", ["governo"], [], "", r"governments?", r"governos?", "regime"),
    ("nation", "noun", ["nação"], [], "", r"nations?", r"na(ção|ções)", "povo"),
    ("citizen", "noun", ["cidadão"], [], "cidadã, cidadãos", r"citizens?",
     r"cidad(ão|ã|ãos|ãs)", "habitante"),
    ("wonder", "noun", ["maravilha"], [], "", r"wonders?", r"maravilhas?", "prodígio"),
    ("treaty", "noun", ["tratado"], [], "", r"treat(y|ies)", r"tratados?", "acordo"),
    ("server", "noun", ["servidor"], [], "", r"servers?", r"servidor(es)?", "anfitrião"),
    ("game", "noun", ["jogo", "partida"], [], "", r"games?", r"jogos?|partidas?", "disputa"),
    ("ocean", "noun", ["oceano"], [], "", r"oceans?", r"oceanos?", "mar"),
    ("boat", "noun", ["barco"], ["bote"], "", r"boats?", r"barcos?", "bote"),
    ("pollution", "noun", ["poluição"], [], "", r"pollution", r"polui(ção|ções)", "sujeira"),
    ("library", "noun", ["biblioteca"], [], "", r"librar(y|ies)", r"bibliotecas?", "arquivo"),
    ("granary", "noun", ["celeiro"], [], "", r"granar(y|ies)", r"celeiros?", "armazém"),
    ("client", "noun", ["cliente"], [], "", r"clients?", r"clientes?", "programa"),
    ("shield", "noun", ["escudo"], [], "", r"shields?", r"escudos?", "broquel"),
    ("capital", "noun", ["capital"], [], "", r"capitals?", r"capita(l|is)", "sede"),
    ("team", "noun", ["equipe", "time"], [], "", r"teams?", r"equipes?|times?", "grupo"),
    ("city walls", "noun", ["muralhas"], [], "", r"city walls", r"muralhas?", "paredes"),
    ("great wall", "noun", ["grande muralha"], [], "", r"great wall", r"grande muralha",
     "grande parede"),
    ("settler", "noun", ["colonizador", "colono"], [], "", r"settlers?",
     r"colon(o|os|izador|izadores)", "povoador"),
    ("caravan", "noun", ["caravana"], [], "", r"caravans?", r"caravanas?", "comboio"),
    ("fortress", "noun", ["fortaleza", "forte"], [], "", r"fortress(es)?",
     r"fortalezas?|fortes?", "castelo"),
    ("road", "noun", ["estrada"], [], "", r"roads?", r"estradas?", "caminho"),
    ("railroad", "noun", ["ferrovia"], [], "", r"railroads?", r"ferrovias?", "trilho"),
    ("irrigation", "noun", ["irrigação"], [], "", r"irrigation", r"irriga(ção|ções)", "rega"),
    ("mine", "noun", ["mina"], [], "", r"mines?", r"minas?", "jazida"),
    ("forest", "noun", ["floresta"], [], "", r"forests?", r"florestas?", "mata"),
    ("swamp", "noun", ["pântano"], [], "", r"swamps?", r"pântanos?", "brejo"),
    ("river", "noun", ["rio"], [], "", r"rivers?", r"rios?", "riacho"),
    ("palace", "noun", ["palácio"], [], "", r"palaces?", r"palácios?", "castelo"),
    ("air base", "noun", ["base aérea", "aeroporto"], [], "", r"air ?bases?",
     r"bases? aéreas?|aeroportos?", "pista"),
    ("ruleset", "noun", ["conjunto de regras", "regras"], [], "", r"rulesets?",
     r"conjuntos? de regras|regras", "normas"),
    ("connection", "noun", ["conexão"], [], "", r"connections?", r"conex(ão|ões)", "ligação"),
    ("message", "noun", ["mensagem"], [], "", r"messages?", r"mensage(m|ns)", "recado"),
    ("scenario", "noun", ["cenário"], [], "", r"scenarios?", r"cen[áa]rios?", "situação"),
    ("map", "noun", ["mapa"], [], "", r"maps?", r"mapas?", "carta"),
    ("resource", "noun", ["recurso"], [], "", r"resources?", r"recursos?", "insumo"),
    ("alliance", "noun", ["aliança"], [], "", r"alliances?", r"alian(ça|ças)", "pacto"),
    ("war", "noun", ["guerra"], [], "", r"wars?", r"guerras?", "combate"),
    ("peace", "noun", ["paz"], [], "", r"peace", r"paz", "trégua"),
    ("ore", "noun", ["minério"], [], "hides in more, score, before", r"ores?", r"minérios?",
     "pedra"),
]


def le(nome):
    with open(os.path.join(JOGOS, nome), encoding="cp1252", newline="") as f:
        return f.read().split("\r\n")[:-1]


def escreve(nome, linhas):
    with open(os.path.join(AQUI, nome), "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(l + "\n" for l in linhas))


def tbx():
    partes = ['<?xml version="1.0" encoding="UTF-8"?>',
              '<martif type="TBX-Basic" xml:lang="en">',
              " <martifHeader><fileDesc><sourceDesc><p>Termos do Freeciv (freeciv-data 3.0.6, "
              "tradução pt_BR)</p></sourceDesc></fileDesc></martifHeader>",
              " <text><body>"]
    for k, (en, classe, pts, proib, nota, _, _, _) in enumerate(TERMOS, 1):
        partes.append(f'  <termEntry id="fc{k}">')
        if nota:
            partes.append(f"   <note>{escape(nota)}</note>")
        partes.append('   <langSet xml:lang="en"><tig><term>%s</term>'
                      '<termNote type="partOfSpeech">%s</termNote></tig></langSet>'
                      % (escape(en), classe))
        partes.append('   <langSet xml:lang="pt-BR">')
        for i, p in enumerate(pts):
            status = "preferredTerm-admn-sts" if i == 0 else "admittedTerm-admn-sts"
            partes.append('    <tig><term>%s</term><termNote type="administrativeStatus">%s'
                          "</termNote></tig>" % (escape(p), status))
        for p in proib:
            partes.append('    <tig><term>%s</term><termNote type="administrativeStatus">'
                          "deprecatedTerm-admn-sts</termNote></tig>" % escape(p))
        partes.append("   </langSet>")
        partes.append("  </termEntry>")
    partes += [" </body></text>", "</martif>"]
    with open(os.path.join(AQUI, "freeciv_glossario.tbx"), "w", encoding="utf-8") as f:
        f.write("\n".join(partes) + "\n")


def padrao(p):
    return re.compile(r"(?<!\w)(" + p + r")(?!\w)", re.I)


def main():
    en, br = le("freeciv_EN.txt"), le("freeciv_BR.txt")
    termos = [(t[0], padrao(t[5]), padrao(t[6]), t[7]) for t in TERMOS]
    corretas, erradas = [], []
    fora = 0
    for e, b in zip(en, br):
        if not b.strip():
            continue
        presentes = []
        coberto = e
        for t, pe, pp, errada in sorted(termos, key=lambda x: -len(x[0])):
            if pe.search(coberto):
                presentes.append((t, pp, errada))
                coberto = pe.sub(lambda m: "\x00" * len(m.group(0)), coberto)
        if any(not pp.search(b) for _, pp, _ in presentes):
            fora += 1
            continue
        corretas.append((e, b))
        for t, pp, errada in presentes:
            trocada = pp.sub(errada, b)
            # Another term's translation may hold the same word: only a line where this
            # term's translation is really gone counts.
            if not pp.search(trocada):
                erradas.append((e, trocada))
                break
    tbx()
    escreve("corretas_EN.txt", [e for e, _ in corretas])
    escreve("corretas_BR.txt", [b for _, b in corretas])
    escreve("erradas_EN.txt", [e for e, _ in erradas])
    escreve("erradas_BR.txt", [b for _, b in erradas])
    print(f"{len(TERMOS)} terms; {len(corretas)} correct pairs, {len(erradas)} wrong pairs; "
          f"{fora} pairs paraphrasing a term left out")


if __name__ == "__main__":
    main()
