// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/checks/verificacoes.h"

#include "core/checks/marcadores.h"
#include "core/checks/perfil.h"
#include "core/checks/varredura.h"
#include "core/tools/traducao.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>

namespace vr::checks {

namespace {

// Room for the tokens and digit runs of an ordinary line without touching the heap; a line
// with more spills over into an allocation, which is correct, only slower.
using Marcas = QVarLengthArray<Marcador, 16>;
using Trechos = QVarLengthArray<QByteArrayView, 16>;

// ASCII digits alone, whatever the locale; the char may be negative, and then it simply fails the
// first comparison.
inline bool digito(char c) {
    return c >= '0' && c <= '9';
}

// Byte order, with the shorter view first when one begins the other. The order itself has no
// meaning to the checks: sorting just has to bring equal views to equal places.
inline bool menor(QByteArrayView a, QByteArrayView b) {
    // An empty view may hold no pointer at all: memcmp never sees it.
    const size_t n = size_t(qMin(a.size(), b.size()));
    const int c = n ? std::memcmp(a.data(), b.data(), n) : 0;
    return c < 0 || (c == 0 && a.size() < b.size());
}

inline bool iguais(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() &&
           (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0);
}

// Appends without clearing, so `out` should arrive empty. numeros() and pontuacaoFinal() count on
// the tokens standing in the line's order.
void coletaMarcas(QByteArrayView linha, Marcas& out) {
    paraCadaMarcador(linha, [&](const Marcador& m) { out.append(m); });
}

// The results are views, not copies: the line's bytes must outlive them.
void textos(QByteArrayView linha, const Marcas& marcas, Trechos& out) {
    for (const Marcador& m : marcas)
        out.append(m.em(linha));
}

// Keeps the line's order, which is the whole point of the list: mesmaSequencia() compares it place
// by place. A printf token that printfSequencial() does not accept is left out and may move
// freely.
void sequenciais(QByteArrayView linha, const Marcas& marcas, Trechos& out) {
    for (const Marcador& m : marcas)
        if (m.tipo == TipoMarcador::Printf && printfSequencial(m.em(linha)))
            out.append(m.em(linha));
}

// Digit runs outside the tokens (a "{0}" or "%5d" is the token check's business).
void numeros(QByteArrayView linha, const Marcas& marcas, Trechos& out) {
    const char* d = linha.data();
    qsizetype i = 0;
    // Collects the digit runs from `i` up to `ate`. `i` is shared between calls, so each call goes
    // on from where the last one, or the jump over a token, left it.
    auto corre = [&](qsizetype ate) {
        while (i < ate) {
            if (!digito(d[i])) {
                ++i;
                continue;
            }
            const qsizetype ini = i;
            while (i < ate && digito(d[i]))
                ++i;
            // Each run stands alone: "12 de {0} em 1.500" gives "12", "1" and "500". The "0" lies
            // inside a token, and the thousands mark is not kept, so "1,500" gives the same runs
            // as "1.500".
            out.append(QByteArrayView(d + ini, i - ini));
        }
    };
    for (const Marcador& m : marcas) {
        corre(m.inicio);
        i = m.fim();
    }
    // The stretch after the last token; in a line without tokens, this call reads it all.
    corre(linha.size());
}

// Compares with repeats counted but order ignored. It sorts both arguments in place, so a caller
// that still needs the line's order must pass copies or collect the pieces again.
bool mesmoMulticonjunto(Trechos& a, Trechos& b) {
    if (a.size() != b.size())
        return false;
    if (a.isEmpty())
        return true;
    std::sort(a.begin(), a.end(), menor);
    std::sort(b.begin(), b.end(), menor);
    for (qsizetype k = 0; k < a.size(); ++k)
        if (!iguais(a[k], b[k]))
            return false;
    return true;
}

bool mesmaSequencia(const Trechos& a, const Trechos& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k)
        if (!iguais(a[k], b[k]))
            return false;
    return true;
}

// Goes from cheap to dear: the counts, then the tokens as a multiset, then the order of the
// sequential printf arguments.
bool marcadoresIguais(QByteArrayView pt, const Marcas& mp, QByteArrayView en, const Marcas& me) {
    if (mp.size() != me.size())
        return false;
    if (mp.isEmpty())
        return true;
    Trechos tp, te;
    textos(pt, mp, tp);
    textos(en, me, te);
    if (!mesmoMulticonjunto(tp, te))
        return false;
    // Arguments taken in turn must stay in turn: "%s has %d" cannot become "%d ... %s".
    Trechos sp, se;
    // Collected afresh from the lines, because the comparison above has sorted tp and te.
    sequenciais(pt, mp, sp);
    sequenciais(en, me, se);
    return mesmaSequencia(sp, se);
}

// Numbers may change places but must be written alike: "5" and "05" differ, since the runs are
// compared as bytes and not as values.
bool numerosIguais(QByteArrayView pt, const Marcas& mp, QByteArrayView en, const Marcas& me) {
    Trechos np, ne;
    numeros(pt, mp, np);
    numeros(en, me, ne);
    return mesmoMulticonjunto(np, ne);
}

// Every byte up to 32 counts, control characters included. The cast is needed where char is
// signed: the bytes of an accented letter would be negative and pass for blanks.
QByteArrayView brancosIniciais(QByteArrayView l) {
    qsizetype i = 0;
    while (i < l.size() && static_cast<unsigned char>(l[i]) <= 32)
        ++i;
    return l.first(i);
}

// In a line made of blanks alone this is the whole line, and so is the answer of
// brancosIniciais().
QByteArrayView brancosFinais(QByteArrayView l) {
    qsizetype i = l.size();
    while (i > 0 && static_cast<unsigned char>(l[i - 1]) <= 32)
        --i;
    return l.sliced(i);
}

// Tells the tokens that may follow the final punctuation from those that are content. "[/b]" is
// passed over but "[PLAYER]" is not; a colour code starting with "§" (second byte A7) is, while a
// "£" icon is not.
bool fechaDepois(QByteArrayView l, const Marcador& m) {
    return m.tipo == TipoMarcador::Tag || m.tipo == TipoMarcador::Escape ||
           m.tipo == TipoMarcador::CorNwn ||
           (m.tipo == TipoMarcador::Colchete && l[m.inicio + 1] == '/') ||
           (m.tipo == TipoMarcador::Cor && l[m.inicio + 1] == '\xA7');
}

// `fim` is one past the last byte looked at. The first test keeps the comparison from starting
// before the line does.
bool terminaCom(QByteArrayView l, qsizetype fim, const char* s) {
    const qsizetype n = qsizetype(std::strlen(s));
    return fim >= n && (n == 0 || std::memcmp(l.data() + fim - n, s, size_t(n)) == 0);
}

// Peels the line from its end until a byte stands that could be punctuation. In `Olá!"</b> ` the
// blank goes first, then the tag, then the quote, and the "!" is the answer. `fim` shrinks with
// each round that continues, so the loop ends.
Fecho pontuacaoFinal(QByteArrayView l, const Marcas& marcas) {
    qsizetype fim = l.size();
    qsizetype k = marcas.size() - 1;
    for (;;) {
        while (fim > 0 && static_cast<unsigned char>(l[fim - 1]) <= 32)
            --fim;
        // Drops tokens that now reach past `fim`. In "[PLAYER]" the bracket is peeled off as a
        // closing mark, which leaves `fim` inside the token; its last letter then gives no
        // punctuation.
        while (k >= 0 && marcas[k].fim() > fim)
            --k;
        // Markup and escapes close a line after its punctuation; a placeholder is text the game
        // fills in, so "Name: %s" ends with no mark, not with a colon.
        if (k >= 0 && marcas[k].fim() == fim && fechaDepois(l, marcas[k])) {
            fim = marcas[k--].inicio;
            continue;
        }
        // Nothing but blanks, markup and closing marks was there. This also keeps every l[fim - 1]
        // below within the line.
        if (fim == 0)
            return Fecho::Nenhum;
        const char c = l[fim - 1];
        if (c == '"' || c == '\'' || c == ')' || c == ']') {
            --fim;
            continue;
        }
        // These quotes take three bytes each in UTF-8 and "»" takes two, so they are compared as
        // strings and `fim` steps back by their length.
        if (terminaCom(l, fim, "\xE2\x80\x9D") || terminaCom(l, fim, "\xE2\x80\x99")) { // ” ’
            fim -= 3;
            continue;
        }
        if (terminaCom(l, fim, "\xC2\xBB")) { // »
            fim -= 2;
            continue;
        }
        break;
    }
    // Must come before the switch, where "..." would pass for a full stop. Three dots and the
    // single character "…" give the same answer.
    if (terminaCom(l, fim, "...") || terminaCom(l, fim, "\xE2\x80\xA6"))
        return Fecho::Reticencias;
    switch (l[fim - 1]) {
    case '.':
        return Fecho::Ponto;
    case '!':
        return Fecho::Exclamacao;
    case '?':
        return Fecho::Interrogacao;
    case ':':
        return Fecho::DoisPontos;
    default:
        return Fecho::Nenhum;
    }
}

// What one pass over a line's bytes tells: its characters (when asked for: the length check
// alone needs them), and whether it holds a digit at all. Whether it holds a token is the
// tokenizer's own first look, which passes over the bytes as fast.
enum : unsigned char { Continuacao = 1, Digito = 4 };
// Indexed by the byte as unsigned. Continuacao has to be 1, because resume() adds the masked bit
// straight to its count.
constexpr std::array<unsigned char, 256> Classe = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0x80; c < 0xC0; ++c)
        t[c] = Continuacao;
    for (int c = '0'; c <= '9'; ++c)
        t[c] = Digito;
    return t;
}();

struct Resumo {
    qsizetype caracteres = 0; // when asked for
    bool digitos = false;
};

// Characters are the bytes less the UTF-8 continuation bytes: "ação" has six bytes, two of them
// continuations, so four characters. Without `caracteres` the word loop skips the counting, and
// the number returned must not be used.
Resumo resume(QByteArrayView l, bool caracteres) {
    const char* d = l.data();
    const qsizetype n = l.size();
    qsizetype i = 0, cont = 0;
    quint64 digitos = 0;
    // Stops while a full word still fits, since palavra() reads eight bytes; the loop below takes
    // the remaining seven or fewer one by one.
    for (; i + 8 <= n; i += 8) {
        const quint64 x = varredura::palavra(d + i);
        if (caracteres)
            cont += qsizetype(varredura::quantos(varredura::continuacoes(x)));
        // The marks are joined and tested against zero alone, which is as much as algumDigito()
        // can answer for.
        digitos |= varredura::algumDigito(x);
    }
    unsigned visto = digitos ? Digito : 0;
    for (; i < n; ++i) {
        const unsigned k = Classe[static_cast<unsigned char>(d[i])];
        visto |= k;
        cont += k & Continuacao;
    }
    return {n - cont, (visto & Digito) != 0};
}

// Counts the bytes that are not 10xxxxxx, so the result agrees with resume(). A letter followed by
// a combining accent counts as two.
qsizetype caracteres(QByteArrayView l) {
    qsizetype n = 0;
    for (char c : l)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The limit is inclusive: with a ratio of 1.5 and 10 English characters, 15 pass and 16 do not. A
// ratio of zero or less switches the check off, and an empty English line gives nothing to measure
// against.
bool comprimentoAceito(qsizetype pt, qsizetype en, double razao) {
    return razao <= 0.0 || en == 0 || double(pt) <= razao * double(en);
}

QString texto(QByteArrayView v) {
    return QString::fromUtf8(v.data(), v.size());
}

QString descreveBrancos(QByteArrayView b) {
    int espacos = 0, tabs = 0, outros = 0;
    // The conditional picks one of the three counters, and the increment applies to the one
    // picked.
    for (char c : b)
        (c == ' ' ? espacos : c == '\t' ? tabs : outros)++;
    QStringList partes;
    if (espacos)
        partes << (espacos == 1 ? QStringLiteral("1 espaço")
                                : QStringLiteral("%1 espaços").arg(espacos));
    if (tabs)
        partes << (tabs == 1 ? QStringLiteral("1 tabulação")
                             : QStringLiteral("%1 tabulações").arg(tabs));
    if (outros)
        partes << (outros == 1 ? QStringLiteral("1 caractere de controle")
                               : QStringLiteral("%1 caracteres de controle").arg(outros));
    if (partes.isEmpty())
        return QStringLiteral("nenhum branco");
    if (partes.size() == 1)
        return partes.front();
    // The last part is joined by "e" and the others by commas: two spaces and a tab read "2
    // espaços e 1 tabulação".
    const QString ultimo = partes.takeLast();
    return partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

QString nomePontuacao(Fecho p) {
    switch (p) {
    case Fecho::Ponto:
        return QStringLiteral("ponto final");
    case Fecho::Exclamacao:
        return QStringLiteral("ponto de exclamação");
    case Fecho::Interrogacao:
        return QStringLiteral("ponto de interrogação");
    case Fecho::DoisPontos:
        return QStringLiteral("dois-pontos");
    case Fecho::Reticencias:
        return QStringLiteral("reticências");
    case Fecho::Nenhum:
        break;
    }
    return QStringLiteral("nenhuma pontuação");
}

// What `de` holds beyond `menos` (as multisets), in the order `de` holds it.
QList<QByteArrayView> sobra(const Trechos& de, const Trechos& menos) {
    // Marks what has already been matched, so repeats count: "%s" twice against "%s" once leaves
    // one over. The search is quadratic, but it runs while warnings are being worded, after a
    // check has failed.
    QVarLengthArray<bool, 16> usado(menos.size(), false);
    QList<QByteArrayView> out;
    for (QByteArrayView t : de) {
        bool achou = false;
        for (qsizetype k = 0; k < menos.size() && !achou; ++k)
            if (!usado[k] && iguais(menos[k], t))
                usado[k] = achou = true;
        if (!achou)
            out.append(t);
    }
    return out;
}

// What the English line has beyond the Portuguese one is missing, and the reverse is surplus; the
// missing ones are listed first. Both texts must hold a "%1" for the piece.
void avisosDeDiferenca(const Trechos& pt, const Trechos& en, Verificacao v, const QString& falta,
                       const QString& sobraTexto, QList<Aviso>& out) {
    for (QByteArrayView t : sobra(en, pt))
        out.append({v, falta.arg(texto(t))});
    for (QByteArrayView t : sobra(pt, en))
        out.append({v, sobraTexto.arg(texto(t))});
}

QString junta(const Trechos& t) {
    QStringList l;
    for (QByteArrayView v : t)
        l << texto(v);
    return l.join(QStringLiteral(", "));
}

// ---- through a check profile -------------------------------------------------------------------

void coletaMarcas(const Perfil& perfil, QByteArrayView linha, Marcas& out) {
    paraCadaMarcador(perfil, linha, [&](const Marcador& m) { out.append(m); });
}

// The English line without the context the game strips from it ("?noun:Horsemen").
QByteArrayView semPrefixo(const Perfil& perfil, QByteArrayView en) {
    if (perfil.prefixoIngles.pattern().isEmpty() || en.isEmpty())
        return en;
    // A context is a short head of the line: the pattern never needs the whole of a long one.
    constexpr qsizetype Cabeca = 128;
    // The cut at 128 bytes may fall inside a character, which then decodes to a replacement
    // character at the end of `t`.
    const QString t = QString::fromUtf8(en.data(), qMin(en.size(), Cabeca));
    // Anchored at the start: a context found further into the line is no prefix.
    const QRegularExpressionMatch m = perfil.prefixoIngles.match(
        t, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    if (!m.hasMatch() || m.capturedEnd() <= 0)
        return en;
    // The match is measured in UTF-16 units, so its text is encoded again to learn its length in
    // bytes: "?é:" is three units but four bytes. The qMin keeps the slice within the line should
    // a replacement character have made the encoded text longer.
    return en.sliced(qMin(en.size(), QStringView(t).first(m.capturedEnd()).toUtf8().size()));
}

// A line as a profile reads it: its tokens, and of them those that must match, as compared
// (views into the line, or into `normalizados` when the profile takes variants out).
struct Leitura {
    QByteArrayView linha;
    // All the tokens, optional ones included, since the number, punctuation and pairing checks
    // need them too.
    Marcas marcas;
    Trechos obrigatorios; // in the line's order
    Trechos emOrdem;      // those whose order counts
    // Owns the bytes that the two lists above may look into, so it has to live as long as they are
    // used.
    QByteArrayList normalizados;
};

// Fills an empty Leitura; nothing is cleared here. The views it stores last no longer than the
// line or the Leitura itself.
void le(const Perfil& perfil, QByteArrayView linha, Leitura& out) {
    out.linha = linha;
    coletaMarcas(perfil, linha, out.marcas);
    const bool variantes = !perfil.variantes.isEmpty();
    if (variantes)
        out.normalizados.reserve(out.marcas.size());
    for (const Marcador& m : out.marcas) {
        const QByteArrayView t = m.em(linha);
        // An optional token stays in `marcas` but in neither list, so adding or dropping it
        // changes no comparison of tokens.
        if (perfil.opcional(t))
            continue;
        QByteArrayView n = t;
        if (variantes) {
            out.normalizados.append(perfil.normalizado(t));
            n = out.normalizados.back();
        }
        out.obrigatorios.append(n);
        // The raw token is asked whether it is sequential, while the normalised one is stored.
        // With OrdemMarcadores::Nenhuma nothing is added, and two empty lists always agree.
        if (perfil.ordem == OrdemMarcadores::Todos ||
            (perfil.ordem == OrdemMarcadores::Printf && m.tipo == TipoMarcador::Printf &&
             printfSequencial(t)))
            out.emOrdem.append(n);
    }
}

// ASCII letters match in either case, so "</B>" closes "<b>".
bool mesmoNome(QByteArrayView a, QByteArrayView b) {
    return a.size() == b.size() && qstrnicmp(a.data(), a.size(), b.data(), b.size()) == 0;
}

// The name a paired token opens or closes: "<b>" opens b, "</b>" and "[/b]" close it, "§Y"
// opens the colour "§" that "§!" closes. False for a token that pairs with nothing.
bool etiquetaDe(QByteArrayView l, const Marcador& m, QByteArrayView& nome, bool& fecha) {
    const QByteArrayView t = m.em(l);
    switch (m.tipo) {
    case TipoMarcador::Tag:
    case TipoMarcador::Colchete: {
        // A tag that closes itself, such as "<br/>", opens nothing.
        if (t.endsWith("/>"))
            return false;
        qsizetype p = 1;
        fecha = t.size() > 2 && t[1] == '/';
        if (fecha)
            ++p;
        qsizetype q = p;
        // The name ends at "=" or a blank, and the bound leaves out the closing bracket:
        // "[color=red]" gives "color". "</>" gives an empty name and pairs with nothing.
        while (q < t.size() - 1 && t[q] != '=' && t[q] != ' ' && t[q] != '\t' && t[q] != '>' &&
               t[q] != ']')
            ++q;
        nome = t.sliced(p, q - p);
        return !nome.isEmpty();
    }
    case TipoMarcador::CorNwn:
        // The name is the single byte after the "<", so "<cÿÿÿ>" is an opening "c".
        nome = t.sliced(1, 1);
        fecha = false;
        return true;
    case TipoMarcador::Cor:
        // Icons with "£" share the first byte but pair with nothing. The name is the two bytes of
        // "§", the same for every colour, and the third byte tells "§!" from an opening code.
        if (static_cast<unsigned char>(t[1]) != 0xA7)
            return false;
        nome = t.first(2);
        fecha = t[2] == '!';
        return true;
    default:
        return false;
    }
}

// The names closed in a line: with "Pares=*" each of them pairs in that line.
QList<QByteArrayView> fechados(const Leitura& l) {
    QList<QByteArrayView> out;
    QByteArrayView nome;
    bool fecha = false;
    for (const Marcador& m : l.marcas)
        if (etiquetaDe(l.linha, m, nome, fecha) && fecha)
            out.append(nome);
    return out;
}

// The first tag of the line that does not open and close in turn, worded; empty when they do.
QString falhaDePares(const Perfil& perfil, const Leitura& l, const QList<QByteArrayView>& doIngles) {
    // A profile without pairing rules has nothing to fail.
    if (perfil.pares.isEmpty() && !perfil.todosPares)
        return {};
    // Under "Pares=*" a name counts if the English line closes it somewhere. A "<br>" that English
    // leaves open is therefore no fault in either line.
    auto geral = [&](QByteArrayView nome) {
        if (!perfil.todosPares)
            return false;
        for (QByteArrayView f : doIngles)
            if (mesmoNome(f, nome))
                return true;
        return false;
    };
    // The name that will close the tag, and the tag as written, for the message.
    struct Aberta {
        QByteArrayView fecha, texto;
    };
    QVarLengthArray<Aberta, 8> abertas;
    QByteArrayView nome;
    bool fecha = false;
    for (const Marcador& m : l.marcas) {
        if (!etiquetaDe(l.linha, m, nome, fecha))
            continue;
        const QByteArrayView texto = m.em(l.linha);
        if (!fecha) {
            bool achou = false;
            // The profile's own pairs go before the "*" rule, for their closing name may differ:
            // "<StartAction>" puts "Start" on the stack. The first pair with that opening name
            // wins.
            for (const ParEtiquetas& par : perfil.pares) {
                if (mesmoNome(par.abre, nome)) {
                    abertas.append({par.fecha, texto});
                    achou = true;
                    break;
                }
            }
            if (!achou && geral(nome))
                abertas.append({nome, texto});
            continue;
        }
        bool conta = geral(nome);
        for (const ParEtiquetas& par : perfil.pares)
            conta = conta || mesmoNome(par.fecha, nome);
        // A closing tag that no rule mentions is passed over, just as its opening one was.
        if (!conta)
            continue;
        if (abertas.isEmpty())
            return QStringLiteral("A etiqueta %1 fecha o que não foi aberto")
                .arg(QString::fromUtf8(texto.data(), texto.size()));
        // The last tag opened has to be the first closed. In "<b><i></b>" the top waits for "i",
        // so "</b>" is reported as closing before "<i>".
        const Aberta topo = abertas.back();
        if (!mesmoNome(topo.fecha, nome))
            return QStringLiteral("A etiqueta %1 fecha antes de %2")
                .arg(QString::fromUtf8(texto.data(), texto.size()),
                     QString::fromUtf8(topo.texto.data(), topo.texto.size()));
        abertas.pop_back();
    }
    // Of several tags left open, the one opened first is named.
    if (!abertas.isEmpty())
        return QStringLiteral("A etiqueta %1 não é fechada")
            .arg(QString::fromUtf8(abertas.front().texto.data(), abertas.front().texto.size()));
    return {};
}

// The pairing fault of the Portuguese line, when the English line pairs its own tags.
QString falhaDeParesNoPortugues(const Perfil& perfil, const Leitura& pt, const Leitura& en) {
    if (perfil.pares.isEmpty() && !perfil.todosPares)
        return {};
    const QList<QByteArrayView> doIngles = fechados(en);
    // When the English line fails its own pairing there is no model to hold the translation to,
    // and the Portuguese line is not judged.
    if (!falhaDePares(perfil, en, doIngles).isEmpty())
        return {};
    return falhaDePares(perfil, pt, doIngles);
}

bool marcadoresIguais(const Perfil& perfil, const Leitura& pt, const Leitura& en) {
    if (pt.obrigatorios.size() != en.obrigatorios.size())
        return false;
    // Copies, because mesmoMulticonjunto() sorts what it is given and both readings are const.
    Trechos a = pt.obrigatorios, b = en.obrigatorios;
    if (!mesmoMulticonjunto(a, b))
        return false;
    if (!mesmaSequencia(pt.emOrdem, en.emOrdem))
        return false;
    // Pairing comes last, so a failure with equal tokens in equal order can come from pairs alone;
    // avisosComPerfil() relies on that to word it.
    return falhaDeParesNoPortugues(perfil, pt, en).isEmpty();
}

struct Limites {
    double razao = 0.0;
    int maximo = 0;
    bool algum() const { return razao > 0.0 || maximo > 0; }
};

Limites limites(const Opcoes& opcoes, const Perfil& perfil) {
    // A ratio set in the options goes before the profile's own; the maximum in characters comes
    // from the profile alone.
    return {opcoes.razaoMaxima > 0.0 ? opcoes.razaoMaxima : perfil.razaoMaxima,
            perfil.maximoCaracteres};
}

// Both limits must hold, and each is off at zero. The maximum is inclusive too.
bool dentroDosLimites(qsizetype pt, qsizetype en, const Limites& l) {
    return comprimentoAceito(pt, en, l.razao) && (l.maximo <= 0 || pt <= l.maximo);
}

Verificacoes verificaComPerfil(QByteArrayView pt, QByteArrayView en, const Opcoes& opcoes,
                               const Perfil& perfil) {
    const Verificacoes ligadas = opcoes.ligadas;
    // Before every check, so the context counts neither for blanks nor tokens nor length.
    en = semPrefixo(perfil, en);
    if (ligadas == 0 || traducao::vazia(pt) || traducao::vazia(en))
        return 0;
    Verificacoes falhas = 0;
    if ((ligadas & Brancos) && !brancosIguais(pt, en))
        falhas |= Brancos;
    const Limites lim = limites(opcoes, perfil);
    // algum() comes before the counting, so without a limit neither line is measured.
    if ((ligadas & Comprimento) && lim.algum() &&
        !dentroDosLimites(caracteres(pt), caracteres(en), lim))
        falhas |= Comprimento;
    if (ligadas & (Marcadores | Numeros | Pontuacao)) {
        Leitura lp, le_;
        // One reading of each line serves the three checks below.
        le(perfil, pt, lp);
        le(perfil, en, le_);
        if ((ligadas & Marcadores) && !marcadoresIguais(perfil, lp, le_))
            falhas |= Marcadores;
        // Works on the lines as written, not on the normalised tokens; digits inside any token,
        // optional ones too, are passed over.
        if ((ligadas & Numeros) && !numerosIguais(pt, lp.marcas, en, le_.marcas))
            falhas |= Numeros;
        if ((ligadas & Pontuacao) && pontuacaoFinal(pt, lp.marcas) != pontuacaoFinal(en, le_.marcas))
            falhas |= Pontuacao;
    }
    return falhas;
}


void avisosDeBrancosEPontuacao(Verificacoes falhas, QByteArrayView pt, const Marcas& mp,
                               QByteArrayView en, const Marcas& me, QList<Aviso>& out) {
    // Start and end are compared apart, so one line can get two warnings.
    if (falhas & Brancos) {
        const QByteArrayView ip = brancosIniciais(pt), ie = brancosIniciais(en);
        if (!iguais(ip, ie))
            out.append({Brancos, QStringLiteral("Os brancos no início diferem da linha em inglês: "
                                                "%1 no inglês, %2 no português")
                                     .arg(descreveBrancos(ie), descreveBrancos(ip))});
        const QByteArrayView fp = brancosFinais(pt), fe = brancosFinais(en);
        if (!iguais(fp, fe))
            out.append({Brancos, QStringLiteral("Os brancos no fim diferem da linha em inglês: "
                                                "%1 no inglês, %2 no português")
                                     .arg(descreveBrancos(fe), descreveBrancos(fp))});
    }
    if (falhas & Pontuacao)
        out.append({Pontuacao, QStringLiteral("A pontuação final difere da linha em inglês: "
                                              "%1 no inglês, %2 no português")
                                   .arg(nomePontuacao(pontuacaoFinal(en, me)),
                                        nomePontuacao(pontuacaoFinal(pt, mp)))});
}

QList<Aviso> avisosComPerfil(QByteArrayView pt, QByteArrayView en, const Opcoes& opcoes,
                             const Perfil& perfil) {
    QList<Aviso> out;
    // The checks decide and the rest just words what they found, so a line without faults costs no
    // more than verificaComPerfil().
    const Verificacoes falhas = verificaComPerfil(pt, en, opcoes, perfil);
    if (falhas == 0)
        return out;
    // Cut again here: verificaComPerfil() shortened its own copy of the view. Without this the
    // warnings would name tokens and counts from the stripped context.
    en = semPrefixo(perfil, en);
    Leitura lp, le_;
    le(perfil, pt, lp);
    le(perfil, en, le_);
    if (falhas & Marcadores) {
        avisosDeDiferenca(
            lp.obrigatorios, le_.obrigatorios, Marcadores,
            QStringLiteral("Falta o marcador %1 da linha em inglês"),
            QStringLiteral("Sobra o marcador %1, que não está na linha em inglês"), out);
        // An empty `out` means that no token is missing or surplus. The test works because this
        // block is the first to write to the list, so it has to stay ahead of the others.
        if (out.isEmpty() && !mesmaSequencia(lp.emOrdem, le_.emOrdem))
            out.append({Marcadores, QStringLiteral("Os marcadores estão em outra ordem que na "
                                                   "linha em inglês: %1 no lugar de %2")
                                        .arg(junta(lp.emOrdem), junta(le_.emOrdem))});
        // Tokens and order both agree, so the fault found must be one of pairing.
        if (out.isEmpty())
            out.append({Marcadores, falhaDeParesNoPortugues(perfil, lp, le_)});
    }
    if (falhas & Numeros) {
        Trechos np, ne;
        numeros(pt, lp.marcas, np);
        numeros(en, le_.marcas, ne);
        avisosDeDiferenca(np, ne, Numeros, QStringLiteral("Falta o número %1 da linha em inglês"),
                          QStringLiteral("Sobra o número %1, que não está na linha em inglês"),
                          out);
    }
    avisosDeBrancosEPontuacao(falhas, pt, lp.marcas, en, le_.marcas, out);
    if (falhas & Comprimento) {
        const Limites lim = limites(opcoes, perfil);
        const qsizetype cp = caracteres(pt), ce = caracteres(en);
        if (!comprimentoAceito(cp, ce, lim.razao)) {
            // Up to four significant digits, with the decimal comma of Portuguese: 1.5 reads
            // "1,5".
            QString razao = QString::number(lim.razao, 'g', 4);
            razao.replace(u'.', u',');
            out.append({Comprimento, QStringLiteral("A linha em português tem %1 caracteres, mais "
                                                    "de %2 vezes os %3 da linha em inglês")
                                         .arg(cp)
                                         .arg(razao)
                                         .arg(ce)});
        }
        // Tested apart from the ratio, so a line over both limits gets both warnings.
        if (lim.maximo > 0 && cp > lim.maximo)
            out.append({Comprimento, QStringLiteral("A linha em português tem %1 caracteres, mais "
                                                    "que os %2 que o perfil %3 permite")
                                         .arg(cp)
                                         .arg(lim.maximo)
                                         .arg(perfil.titulo)});
    }
    return out;
}

} // namespace

// The overloads that take bare lines split them into tokens by the general rules, whatever profile
// is in use elsewhere.
Fecho pontuacaoFinal(QByteArrayView linha) {
    Marcas m;
    coletaMarcas(linha, m);
    return pontuacaoFinal(linha, m);
}

bool marcadoresIguais(QByteArrayView portugues, QByteArrayView ingles) {
    Marcas mp, me;
    coletaMarcas(portugues, mp);
    coletaMarcas(ingles, me);
    return marcadoresIguais(portugues, mp, ingles, me);
}

bool numerosIguais(QByteArrayView portugues, QByteArrayView ingles) {
    Marcas mp, me;
    coletaMarcas(portugues, mp);
    coletaMarcas(ingles, me);
    return numerosIguais(portugues, mp, ingles, me);
}

// Compared byte for byte: a tab in place of a space is a difference.
bool brancosIguais(QByteArrayView portugues, QByteArrayView ingles) {
    return iguais(brancosIniciais(portugues), brancosIniciais(ingles)) &&
           iguais(brancosFinais(portugues), brancosFinais(ingles));
}

bool pontuacaoIgual(QByteArrayView portugues, QByteArrayView ingles) {
    return pontuacaoFinal(portugues) == pontuacaoFinal(ingles);
}

bool comprimentoAceito(QByteArrayView portugues, QByteArrayView ingles, double razaoMaxima) {
    return comprimentoAceito(caracteres(portugues), caracteres(ingles), razaoMaxima);
}

Verificacoes verifica(QByteArrayView pt, QByteArrayView en, const Opcoes& opcoes) {
    // A missing profile and one that sets no rules both take the path below.
    if (opcoes.perfil && !opcoes.perfil->geral())
        return verificaComPerfil(pt, en, opcoes, *opcoes.perfil);
    const Verificacoes ligadas = opcoes.ligadas;
    if (ligadas == 0 || traducao::vazia(pt) || traducao::vazia(en))
        return 0;
    Verificacoes falhas = 0;
    if ((ligadas & Brancos) && !brancosIguais(pt, en))
        falhas |= Brancos;
    // One look at every byte tells what the line holds; most lines hold no number, and the
    // work for them is skipped.
    const bool contaCaracteres = (ligadas & Comprimento) && opcoes.razaoMaxima > 0.0;
    // Without a ratio the character counts are not to be trusted, which is why the comparison
    // below asks contaCaracteres again.
    const Resumo rp = resume(pt, contaCaracteres), re = resume(en, contaCaracteres);
    if (contaCaracteres &&
        !comprimentoAceito(rp.caracteres, re.caracteres, opcoes.razaoMaxima))
        falhas |= Comprimento;
    if (ligadas & (Marcadores | Numeros | Pontuacao)) {
        // One tokenizing pass per line serves the three checks that look past tokens.
        Marcas mp, me;
        coletaMarcas(pt, mp);
        coletaMarcas(en, me);
        if ((ligadas & Marcadores) && !marcadoresIguais(pt, mp, en, me))
            falhas |= Marcadores;
        // One line with digits is enough to compare: a number dropped from the translation leaves
        // digits in the English line alone.
        if ((ligadas & Numeros) && (rp.digitos || re.digitos) && !numerosIguais(pt, mp, en, me))
            falhas |= Numeros;
        if ((ligadas & Pontuacao) && pontuacaoFinal(pt, mp) != pontuacaoFinal(en, me))
            falhas |= Pontuacao;
    }
    return falhas;
}

QList<Aviso> avisos(QByteArrayView pt, QByteArrayView en, const Opcoes& opcoes) {
    if (opcoes.perfil && !opcoes.perfil->geral())
        return avisosComPerfil(pt, en, opcoes, *opcoes.perfil);
    QList<Aviso> out;
    const Verificacoes falhas = verifica(pt, en, opcoes);
    if (falhas == 0)
        return out;
    Marcas mp, me;
    coletaMarcas(pt, mp);
    coletaMarcas(en, me);
    if (falhas & Marcadores) {
        Trechos tp, te;
        textos(pt, mp, tp);
        textos(en, me, te);
        avisosDeDiferenca(
            tp, te, Marcadores, QStringLiteral("Falta o marcador %1 da linha em inglês"),
            QStringLiteral("Sobra o marcador %1, que não está na linha em inglês"), out);
        // The tokens agree as multisets, so the order of the sequential ones is what failed in
        // marcadoresIguais().
        if (out.isEmpty()) {
            Trechos sp, se;
            sequenciais(pt, mp, sp);
            sequenciais(en, me, se);
            out.append({Marcadores, QStringLiteral("Os marcadores de formato estão em outra ordem "
                                                   "que na linha em inglês: %1 no lugar de %2")
                                        .arg(junta(sp), junta(se))});
        }
    }
    if (falhas & Numeros) {
        Trechos np, ne;
        numeros(pt, mp, np);
        numeros(en, me, ne);
        avisosDeDiferenca(np, ne, Numeros, QStringLiteral("Falta o número %1 da linha em inglês"),
                          QStringLiteral("Sobra o número %1, que não está na linha em inglês"),
                          out);
    }
    avisosDeBrancosEPontuacao(falhas, pt, mp, en, me, out);
    if (falhas & Comprimento) {
        QString razao = QString::number(opcoes.razaoMaxima, 'g', 4);
        razao.replace(u'.', u',');
        // The characters are counted again here, by the same rule as in resume(), so the figures
        // shown are those that were compared.
        out.append({Comprimento, QStringLiteral("A linha em português tem %1 caracteres, mais de "
                                                "%2 vezes os %3 da linha em inglês")
                                     .arg(caracteres(pt))
                                     .arg(razao)
                                     .arg(caracteres(en))});
    }
    return out;
}

// These words are also what textoDasLigadas() writes and verificacaoDoNome() looks for; if one
// changes, text written earlier no longer switches its check on.
QString nomeVerificacao(Verificacao v) {
    switch (v) {
    case Marcadores:
        return QStringLiteral("marcadores");
    case Numeros:
        return QStringLiteral("numeros");
    case Brancos:
        return QStringLiteral("brancos");
    case Pontuacao:
        return QStringLiteral("pontuacao");
    case Comprimento:
        return QStringLiteral("comprimento");
    case TermosGlossario:
        return QStringLiteral("termosglossario");
    }
    return {};
}

// An unknown name gives 0, which opcoesDoTexto() can join to the others without effect. The
// comparison is exact, capitals included.
Verificacoes verificacaoDoNome(QStringView nome) {
    for (Verificacao v : {Marcadores, Numeros, Brancos, Pontuacao, Comprimento, TermosGlossario})
        if (nome == nomeVerificacao(v))
            return v;
    return 0;
}

Opcoes opcoesDoTexto(QStringView ligadas, QStringView razao) {
    Opcoes o;
    // Starts from nothing rather than from the defaults, so an empty list means every check is
    // off.
    o.ligadas = 0;
    for (QStringView nome : ligadas.split(u','))
        o.ligadas |= verificacaoDoNome(nome.trimmed());
    QString r = razao.trimmed().toString();
    r.replace(u',', u'.');
    bool ok = false;
    const double v = r.toDouble(&ok);
    // "1,5" and "1.5" both give 1.5; text that is no number, a negative or an infinite one gives
    // 0, which switches the ratio off instead of failing.
    o.razaoMaxima = ok && v > 0.0 && qIsFinite(v) ? v : 0.0;
    return o;
}

// The order is that of the list here, not the one in which checks were switched on, so equal sets
// give equal text. opcoesDoTexto() reads it back to the same set.
QString textoDasLigadas(Verificacoes ligadas) {
    QStringList nomes;
    for (Verificacao v : {Marcadores, Numeros, Brancos, Pontuacao, Comprimento, TermosGlossario})
        if (ligadas & v)
            nomes << nomeVerificacao(v);
    return nomes.join(u',');
}

} // namespace vr::checks
