#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
r"""Reads the running program's window through the accessibility tree (AT-SPI).

The end-to-end checks look at what the user sees: the editors' texts, the labels' captions
and where each control stands on the screen. Qt publishes its widgets on the accessibility
bus; this script finds the program by its process id and answers one question per call.

    atspi.py PID dump                      every showing object: role, name, extents, text
    atspi.py PID text NAME                 the text of the showing object called NAME
    atspi.py PID wait NAME REGEX [SECS]    waits until that text matches REGEX, prints it
    atspi.py PID extents NAME [ROLE]       x y width height of the object, screen pixels
    atspi.py PID linha NAME N              x y of a point inside line N (0-based) of an editor
    atspi.py PID header NAME               the caption of the label just above the editor NAME
    atspi.py PID labels                    the captions of every showing label, one a line
    atspi.py PID achar ROLE REGEX [SECS]   waits for a showing object of ROLE whose name
                                           matches REGEX; prints its centre x y
    atspi.py PID janelas [ROLE]            the titles of the program's showing windows (of
                                           that role: "dialog", "alert", "frame")
    atspi.py PID apps                      every application on the bus: pid, name, windows
    atspi.py PID selecao NAME              caret, start, end and text of the editor's selection
    atspi.py PID botao EDITOR NAME         centre x y of the button NAME beside that editor
    atspi.py PID cursor NAME               line and column (0-based) of the editor's caret

Names and texts come as the program gives them; exits 1 with a message when an object is
missing or a wait runs out.

    atspi.py serve                         answers the same questions, one a line on stdin
                                           ("MARK<TAB>PID<TAB>COMMAND<TAB>ARG..."); each
                                           answer is the output and the complaint as one
                                           escaped line each (\n, \r, \t, \\), then a
                                           line holding \x1e, the question's MARK, a tab
                                           and the exit status

Starting Python and joining the bus takes longer than most questions, so the checks keep one
server running.
"""

import re
import sys
import time

import pyatspi


def atualiza():
    """Lets the library take in what the programs announced meanwhile (a new application, a
    window that opened); a long wait must do so on every round, or it watches a stale tree."""
    from gi.repository import GLib

    contexto = GLib.MainContext.default()
    while contexto.pending():
        contexto.iteration(False)


def aplicacao(pid):
    atualiza()
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                # Every question reads the window as it is now, never a remembered copy.
                app.clear_cache()
                return app
        except Exception:  # an application that went away while we looked
            continue
    return None


def mostrando(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def percorre(acc, apenas_visiveis=True):
    """Every object under acc, depth first, skipping hidden subtrees."""
    pilha = [acc]
    while pilha:
        a = pilha.pop()
        if a is None:
            continue
        yield a
        try:
            filhos = [a.getChildAtIndex(i) for i in range(a.childCount)]
        except Exception:
            continue
        for f in reversed(filhos):
            if f is not None and (not apenas_visiveis or mostrando(f)):
                pilha.append(f)


def texto(acc):
    """The object's text, or None when it has no text interface."""
    try:
        t = acc.queryText()
    except NotImplementedError:
        return None
    except Exception:
        return None
    try:
        return t.getText(0, -1)
    except Exception:
        # An empty editor may refuse the range instead of answering with nothing.
        return "" if t.characterCount == 0 else None


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def papel(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return "?"


def objetos(pid):
    app = aplicacao(pid)
    if app is None:
        return []
    return [a for a in percorre(app) if a is not app]


def acha(pid, nome, role=None):
    """The showing object called nome; an editor before a label of the same caption (an
    empty pane's header reads as the pane's name)."""
    candidatos = []
    for a in objetos(pid):
        try:
            if a.name == nome and (role is None or papel(a) == role) and mostrando(a):
                candidatos.append(a)
        except Exception:
            continue
    for a in candidatos:
        if papel(a) == "text":
            return a
    return candidatos[0] if candidatos else None


def falha(msg):
    print(msg, file=sys.stderr)
    sys.exit(1)


def cmd_dump(pid, _args):
    for a in objetos(pid):
        try:
            x, y, w, h = extents(a)
        except Exception:
            x = y = w = h = -1
        t = texto(a)
        linha = f"{papel(a)}|{a.name}|{x},{y},{w},{h}"
        if t is not None and papel(a) not in ("label", "push button"):
            linha += "|" + t.replace("\r", "\\r").replace("\n", "\\n")[:300]
        print(linha)


def texto_de(pid, nome):
    a = acha(pid, nome)
    if a is None:
        return None
    t = texto(a)
    if t is None and papel(a) == "text":
        return ""  # an empty editor publishes no text interface at all
    return a.name if t is None else t


def cmd_text(pid, args):
    t = texto_de(pid, args[0])
    if t is None:
        falha(f"no showing object named {args[0]!r}")
    sys.stdout.write(t)


def cmd_wait(pid, args):
    nome, padrao = args[0], re.compile(args[1], re.S)
    prazo = time.monotonic() + (float(args[2]) if len(args) > 2 else 10.0)
    t = None
    while True:
        try:
            t = texto_de(pid, nome)
        except Exception:
            t = None
        if t is not None and padrao.search(t):
            sys.stdout.write(t)
            return
        if time.monotonic() > prazo:
            falha(f"waited for {nome!r} to match {args[1]!r}; it reads {t!r}")
        time.sleep(0.1)


def cmd_extents(pid, args):
    a = acha(pid, args[0], args[1] if len(args) > 1 else None)
    if a is None:
        falha(f"no showing object named {args[0]!r}")
    print(*extents(a))


def cmd_linha(pid, args):
    """A point inside line N of an editor, found by asking which character lies under each
    height of the editor (the editor's character boxes are not reliable, its hit test is)."""
    a = acha(pid, args[0])
    if a is None:
        falha(f"no showing object named {args[0]!r}")
    n = int(args[1])
    t = a.queryText()
    conteudo = t.getText(0, -1)
    ex, ey, ew, eh = extents(a)
    x = ex + 3  # on the left half of the first character: the caret goes to column 0
    alturas = []
    for y in range(ey + 1, ey + eh - 1):
        off = t.getOffsetAtPoint(x, y, pyatspi.DESKTOP_COORDS)
        if off < 0:
            continue
        if conteudo.count("\n", 0, off) == n:
            alturas.append(y)
        elif alturas:
            break
    # Away from the bottom edge, where a horizontal scroll bar may stand over the line.
    alturas = [y for y in alturas if y < ey + eh - 18]
    if len(alturas) < 4:
        falha(f"line {n} of {args[0]!r} is not on the screen")
    print(x, alturas[len(alturas) // 2])


def cmd_header(pid, args):
    ed = acha(pid, args[0])
    if ed is None:
        falha(f"no showing object named {args[0]!r}")
    ex, ey, _ew, _eh = extents(ed)
    melhor = None
    for a in objetos(pid):
        if papel(a) != "label" or not mostrando(a):
            continue
        x, y, w, h = extents(a)
        if abs(x - ex) <= 2 and 0 <= ey - (y + h) <= 10:
            melhor = a
    if melhor is None:
        falha(f"no label above {args[0]!r}")
    sys.stdout.write(melhor.name)


def cmd_labels(pid, _args):
    for a in objetos(pid):
        if papel(a) == "label" and mostrando(a):
            print(a.name)


def cmd_achar(pid, args):
    role, padrao = args[0], re.compile(args[1])
    prazo = time.monotonic() + (float(args[2]) if len(args) > 2 else 10.0)
    while True:
        try:
            for a in objetos(pid):
                if papel(a) == role and mostrando(a) and padrao.search(a.name or ""):
                    x, y, w, h = extents(a)
                    if w > 0 and h > 0:
                        print(x + w // 2, y + h // 2)
                        return
        except Exception:
            pass
        if time.monotonic() > prazo:
            falha(f"no showing {role} named like {args[1]!r}")
        time.sleep(0.1)


def cmd_apps(_pid, _args):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            print(app.get_process_id(), app.name, app.childCount)
        except Exception as e:
            print("?", type(e).__name__, e)


def cmd_janelas(pid, args):
    app = aplicacao(pid)
    if app is None:
        return
    for i in range(app.childCount):
        w = app.getChildAtIndex(i)
        if w is not None and mostrando(w) and (not args or papel(w) == args[0]):
            print(w.name)


def cmd_selecao(pid, args):
    a = acha(pid, args[0])
    if a is None:
        falha(f"no showing object named {args[0]!r}")
    t = a.queryText()
    cursor = t.caretOffset
    if t.getNSelections() == 0:
        print(cursor, cursor, cursor)
        return
    inicio, fim = t.getSelection(0)
    print(cursor, inicio, fim, t.getText(inicio, fim))


def cmd_cursor(pid, args):
    a = acha(pid, args[0])
    if a is None:
        falha(f"no showing object named {args[0]!r}")
    t = a.queryText()
    off = t.caretOffset
    conteudo = t.getText(0, -1) if t.characterCount else ""
    print(conteudo.count("\n", 0, off), off - (conteudo.rfind("\n", 0, off) + 1))


def cmd_botao(pid, args):
    """The pane buttons share their names; the one wanted stands level with its editor."""
    ed = acha(pid, args[0])
    if ed is None:
        falha(f"no showing object named {args[0]!r}")
    ex, ey, ew, eh = extents(ed)
    for a in objetos(pid):
        if papel(a) != "push button" or a.name != args[1] or not mostrando(a):
            continue
        x, y, w, h = extents(a)
        if x >= ex + ew - 20 and ey <= y + h // 2 <= ey + eh:
            print(x + w // 2, y + h // 2)
            return
    falha(f"no button {args[1]!r} beside {args[0]!r}")


COMANDOS = {
    "selecao": cmd_selecao,
    "botao": cmd_botao,
    "cursor": cmd_cursor,
    "dump": cmd_dump,
    "text": cmd_text,
    "wait": cmd_wait,
    "extents": cmd_extents,
    "linha": cmd_linha,
    "header": cmd_header,
    "labels": cmd_labels,
    "achar": cmd_achar,
    "janelas": cmd_janelas,
    "apps": cmd_apps,
}


def escapa(texto):
    return (texto.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r")
            .replace("\t", "\\t"))


def serve():
    import io

    for linha in sys.stdin:
        atualiza()
        marca, _, resto = linha.rstrip("\n").partition("\t")
        args = resto.split("\t")
        saida, erro = io.StringIO(), io.StringIO()
        antigo = sys.stdout, sys.stderr
        sys.stdout, sys.stderr = saida, erro
        rc = 0
        try:
            if len(args) < 2 or args[1] not in COMANDOS:
                falha(f"unknown question {args!r}")
            COMANDOS[args[1]](int(args[0]), args[2:])
        except SystemExit as e:
            rc = e.code if isinstance(e.code, int) else 1
        except Exception as e:  # the program or an object went away mid-question
            print(f"{type(e).__name__}: {e}", file=sys.stderr)
            rc = 1
        finally:
            sys.stdout, sys.stderr = antigo
        sys.stdout.write(escapa(saida.getvalue()) + "\n" + escapa(erro.getvalue()) + "\n\x1e" +
                         marca + "\t" + str(rc) + "\n")
        sys.stdout.flush()


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "serve":
        serve()
        return
    if len(sys.argv) < 3 or sys.argv[2] not in COMANDOS:
        falha(__doc__)
    COMANDOS[sys.argv[2]](int(sys.argv[1]), sys.argv[3:])


if __name__ == "__main__":
    main()
