// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>

// The translator's checks: a Portuguese line against the English line of the same index, both
// as the editors hold them (UTF-8 bytes, no line break). Each rule is a pure function; `verifica`
// runs the ones switched on and answers with a set of bits, without allocating, so every line of
// a large file can be checked at open. `avisos` words the failures for the window (tooltip,
// strip) and is only asked for the line the translator looks at.
namespace vr::checks {

struct Perfil;

enum Verificacao : std::uint32_t {
    Marcadores = 1u << 0,  // placeholders, tags, escapes: the same multiset
    Numeros = 1u << 1,     // the same multiset of digit runs outside tokens
    Brancos = 1u << 2,     // the same blanks at both ends
    Pontuacao = 1u << 3,   // the same closing mark class
    Comprimento = 1u << 4, // Portuguese at most N times the English length
    // The glossary's terms of the English line translated as the glossary says; run by the
    // glossary room (core/glossary), never by `verifica`, which has no glossary.
    TermosGlossario = 1u << 8,
};
using Verificacoes = std::uint32_t;

constexpr Verificacoes TodasVerificacoes = Marcadores | Numeros | Brancos | Pontuacao | Comprimento;

struct Opcoes {
    // The length check needs a ratio as well; the others need nothing.
    Verificacoes ligadas = Marcadores | Numeros | Brancos | Pontuacao;
    // Longest Portuguese line allowed, in characters, as a multiple of the English line's
    // characters; 0 (or less) leaves the length check off even when its bit is set.
    double razaoMaxima = 0.0;
    // The codes of the game (core/checks/perfil.h): which tokens must match, which may be added
    // or dropped, which tags pair, a length limit. Null: the general rules below. The profile
    // must outlive the checks that use it.
    const Perfil* perfil = nullptr;
};

// The closing mark of a line, looked for before trailing blanks, closing quotes and brackets
// (" ' ” ’ » ) ]) and tokens at the end ("Pronto.<br>" closes with a full stop).
enum class Fecho : std::uint8_t {
    Nenhum,
    Ponto,
    Exclamacao,
    Interrogacao,
    DoisPontos,
    Reticencias
};
Fecho pontuacaoFinal(QByteArrayView linha);

// The rules one by one; true when the Portuguese line passes.
bool marcadoresIguais(QByteArrayView portugues, QByteArrayView ingles);
bool numerosIguais(QByteArrayView portugues, QByteArrayView ingles);
bool brancosIguais(QByteArrayView portugues, QByteArrayView ingles);
bool pontuacaoIgual(QByteArrayView portugues, QByteArrayView ingles);
bool comprimentoAceito(QByteArrayView portugues, QByteArrayView ingles, double razaoMaxima);

// The checks of `opcoes` the Portuguese line fails (0: none). A Portuguese line that is empty
// once trimmed, or an English line that is (no English line to compare against), fails none:
// the first is the untranslated mark's business, the second has nothing to check against.
Verificacoes verifica(QByteArrayView portugues, QByteArrayView ingles, const Opcoes& opcoes);

struct Aviso {
    Verificacao verificacao;
    QString texto; // Portuguese, for the user: which check and why
};

// One warning per fault found by the checks of `opcoes`, in the order of the enum (a missing
// and an extra token are two warnings). Empty exactly when `verifica` gives 0.
QList<Aviso> avisos(QByteArrayView portugues, QByteArrayView ingles, const Opcoes& opcoes);

// The check's name as the settings and the list of silenced warnings write it
// ("marcadores", "numeros", ...); empty for a value that is not one check.
QString nomeVerificacao(Verificacao v);
// The inverse: 0 for an unknown name.
Verificacoes verificacaoDoNome(QStringView nome);

// The options as a settings file keeps them, as text: the checks switched on as their names
// separated by commas ("marcadores,numeros,brancos,pontuacao"; unknown names and blanks are
// passed over, an empty text is none), and the length ratio as a number with a comma or a
// point ("1,5", "1.5"; empty, zero, negative or not a number: the length check off).
Opcoes opcoesDoTexto(QStringView ligadas, QStringView razao);
QString textoDasLigadas(Verificacoes ligadas);

} // namespace vr::checks
