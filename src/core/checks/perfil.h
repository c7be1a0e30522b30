// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayList>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

// A check profile: which codes of a game's text are placeholders a translation must keep, which
// it may add or drop, which tags must pair, and an optional length limit. Each engine writes its
// codes its own way (printf's "%s", a curly-brace "{STRING}" with gender and plural codes,
// Bethesda's "<Alias=Player>", Paradox's "$VAR$" and "§Y…§!"), and the general rules of the
// checks would take a gender code a Portuguese line adds for a fault.
//
// A profile is a text file in INI form, read whole; the shipped ones are resources
// (":/perfis/NOME.ini"), and a file of the same name in the user's folder
// ("<settings folder>/perfis/NOME.ini") takes their place. Lines starting with ";" or "#" are
// comments; keys outside the one section "[Perfil]" and unknown keys are passed over. A key
// given more than once gives a list, one item a line. The keys:
//
//   Titulo=        the name the menus show (Portuguese); the file's name when missing
//   Descricao=     one sentence on which games use it
//   Formas=        the kinds of code that are tokens, separated by blanks or commas:
//                    printf    %s %5.2f %1$s %% and the numbered %1 .. %99
//                    python    %(name)s %(count)d (Python's named arguments)
//                    strftime  %H %M %Y %d ... (dates and times)
//                    chaves    {0} {name} {0:N2} (no blanks inside)
//                    codigos   {P "" s} {G 0 "o" "a"} {STRING.gen}: braces with blanks and quotes
//                    tags      <br> </i> <Alias=Player> <color value="red">
//                    barras    <boy/girl> <he/she> (a word for each gender)
//                    cores-nwn <cÿÿÿ> ... </c> (three characters of colour)
//                    colchetes [b] [/b] [color=red] [PLAYER]
//                    comandos  [Root.GetName] [GetDate]: brackets around a name or a call
//                    escapes   \n \r \t \\ \" \' \uXXXX
//                    dolares   $VAR$ $VAR|Y$
//                    variaveis $name $name| ${name}
//                    cores     §Y ... §! and the icons £gold£
//                  Missing: the general kinds (printf chaves tags colchetes escapes).
//   Ordem=         which tokens keep their order: "printf" (the arguments printf takes in turn,
//                  the default), "todos" (every token that must match) or "nenhuma"
//   Opcional=      a pattern (regular expression, the whole token) of tokens a translation may
//                  add or drop: gender, plural and case codes
//   Variante=      a pattern whose matches are taken out of a token before tokens are compared:
//                  "\.[a-z]+(?=\})" lets "{STRING}" stand for "{STRING.gen}"
//   Pares=         the tag names that must open and close in turn, separated by blanks; a name
//                  may give its closing name after a colon ("StartAction:Start" pairs
//                  <StartAction> with </Start>); "*" pairs every tag, bracket and colour code
//   Escapes=       which escapes are tokens, separated by blanks ("\n \t"); missing: all
//   PrefixoIngles= a pattern at the start of the English line that is no part of the text
//                  (a context the game strips, "?noun:"), left out before the checks
//   Razao=         longest Portuguese line as a multiple of the English line's characters
//   Maximo=        longest Portuguese line in characters; both apply with the length check on
//   Indicio=       a pattern of the English text that points to this profile, for the guess
//   Prioridade=    a whole number (0 when missing): of the profiles the guess finds, the
//                  highest wins (a game's own profile over the engine's it builds on)
//
// A profile that sets none of these rules is the general one: the checks' own rules, exactly.
namespace vr::checks {

// The kinds of code a profile reads as tokens.
enum Forma : std::uint32_t {
    FormaPrintf = 1u << 0,
    FormaStrftime = 1u << 1,
    FormaChave = 1u << 2,
    FormaCodigo = 1u << 3,
    FormaTag = 1u << 4,
    FormaBarra = 1u << 5,
    FormaCorNwn = 1u << 6,
    FormaColchete = 1u << 7,
    FormaComando = 1u << 8,
    FormaEscape = 1u << 9,
    FormaDolar = 1u << 10,
    FormaVariavel = 1u << 11,
    FormaCor = 1u << 12,
    FormaPython = 1u << 13,
};
using Formas = std::uint32_t;
constexpr Formas FormasGerais = FormaPrintf | FormaChave | FormaTag | FormaColchete | FormaEscape;

enum class OrdemMarcadores : std::uint8_t { Printf, Todos, Nenhuma };

struct ParEtiquetas {
    QByteArray abre;  // the name of the opening tag ("b", "StartAction", "§" for colours)
    QByteArray fecha; // the name its closing tag carries ("b", "Start")
};

struct Perfil {
    QString nome;   // the file's name without ".ini": "geral"
    QString titulo; // for the menus
    QString descricao;
    Formas formas = FormasGerais;
    OrdemMarcadores ordem = OrdemMarcadores::Printf;
    QList<QRegularExpression> opcionais;
    QList<QRegularExpression> variantes;
    QList<ParEtiquetas> pares;
    bool todosPares = false;
    QByteArrayList escapes; // empty: every escape the general rules know
    QRegularExpression prefixoIngles;
    double razaoMaxima = 0.0;
    int maximoCaracteres = 0;
    QList<QRegularExpression> indicios;
    int prioridade = 0;

    // Which bytes can open a token of these kinds, and which can start a token an optional
    // pattern may match (filled by preparaAbertura()), so most tokens skip the patterns.
    std::array<bool, 256> abre{};
    std::array<bool, 256> abreOpcional{};
    void preparaAbertura();

    // True when the rules are the general ones (then the checks take their fast path).
    bool geral() const;
    // The token is one a translation may add or drop.
    bool opcional(QByteArrayView token) const;
    // The token as it is compared (variants taken out).
    QByteArray normalizado(QByteArrayView token) const;
};

// Reads a profile from its text; `nome` is the file's name without ".ini". A pattern that is
// no regular expression, an unknown form or order is an error (vr::Error, in Portuguese,
// naming the line), so a user's edit never quietly changes what the checks find.
Perfil lePerfil(const QString& nome, QByteArrayView texto);

// The general profile: today's rules ("geral").
const Perfil& perfilPadrao();

// The user's profiles folder ("<settings folder>/perfis"); empty (the default) uses the shipped
// profiles alone. Set once at start.
void definePastaPerfis(const QString& pasta);
QString pastaPerfis();

// The names of the shipped profiles and the user's, sorted, "geral" first.
QStringList nomesPerfis();
// The profile of that name: the user's file when there is one, else the shipped one; none for
// an unknown name. A user's file that cannot be read or holds an error throws vr::Error.
std::optional<Perfil> perfilDoNome(const QString& nome);

// Writes the shipped profile of that name into the user's folder (made when missing), for the
// user to change there; a file the user already has there is left as it is. The file's path;
// vr::Error (in Portuguese) when there is no such shipped profile, no user's folder, or the
// file cannot be written.
QString copiaPerfilParaUsuario(const QString& nome);

// The profile whose hints the English lines bear ("geral" when none stands out): each profile
// counts the lines matching one of its hints; of those with at least 1 % of the non-empty lines
// (and at least two lines) the highest priority wins, then the most lines.
QString adivinhaPerfil(const QByteArrayList& linhasIngles);

} // namespace vr::checks
