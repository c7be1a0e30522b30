// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

// Finding and replacing text in an editor's text, on plain strings. Positions are UTF-16
// offsets into the QString; the editors convert them to their own positions.
namespace vr::procura {

struct Criterio {
    QString texto;
    bool diferenciaMaiusculas = false;
    bool palavraInteira = false;
};

struct Trecho {
    qsizetype inicio = -1;
    qsizetype fim = -1;
    bool valido() const { return inicio >= 0; }
    bool operator==(const Trecho&) const = default;
};

// Word characters for "Palavra inteira": letters, digits, combining marks and the underscore,
// whatever the script, so "ação" is one word and "«ação»" holds it whole.
bool ehCaractereDePalavra(QChar c);

// Whether the criterion matches the text at `pos` (letter case folded by Unicode's rules when
// it does not matter; whole words when asked).
bool casaEm(QStringView texto, qsizetype pos, const Criterio& c);

// The first match starting at or after `de` going down, or the last one ending at or before
// `de` going up. Nothing wraps around. An empty search text matches nowhere.
Trecho procura(QStringView texto, const Criterio& c, bool paraBaixo, qsizetype de);

// Every match from the start of the text replaced by `novo`, left to right, the new text never
// searched again. The result is the stretch of the text from the first match to the end of the
// last one, rebuilt (so an editor changes it in one edit), with that stretch's place in the
// original text; an invalid stretch when nothing matched.
struct Substituicao {
    Trecho trecho;
    QString novoTexto;
    int quantidade = 0;
};
// With `manterCaixa`, each match's replacement takes the letter case of that match (see
// comCaixaDe).
Substituicao substituiTodas(QStringView texto, const Criterio& c, const QString& novo,
                            bool manterCaixa = false);

// `novo` written in the letter case of `achado`: all capitals ("COMPANHIA" -> "EMPRESA"), all
// small letters ("companhia" -> "empresa"), or a capital first letter and small ones after it
// ("Companhia" -> "Empresa": the first letter of `novo` made a capital, the rest as typed). A
// match of mixed case ("McDonald") or without letters leaves `novo` as typed. A single capital
// letter counts as a capital first letter.
QString comCaixaDe(QStringView achado, const QString& novo);

} // namespace vr::procura
