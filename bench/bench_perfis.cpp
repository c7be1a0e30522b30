// SPDX-License-Identifier: GPL-3.0-or-later
// How well the check profiles fit real translated game text: for each fixture of real game
// text (tests/data/jogos), the share of lines the checks warn about with the game's own
// profile (target: at most 3 %), against the general rules in the same run; and, on the lines
// that pass, how many faults made to them on purpose the checks still find (target: at least
// 95 %): a code removed, a number changed, a blank added, the final mark changed. The faults are
// drawn from a fixed seed, so every run makes the same ones.
//
// Usage: bench_perfis [--mostra]   (--mostra lists the lines still warned about)
// Exit status 1 when a target is missed. See bench/README.md.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <random>
#include <vector>

#include "core/checks/marcadores.h"
#include "core/checks/perfil.h"
#include "core/checks/verificacoes.h"
#include "core/text/arquivopainel.h"

namespace {

using namespace vr::checks;

constexpr double MaxAvisos = 3.0;    // % of the lines
constexpr double MinAchados = 95.0;  // % of the faults made
constexpr unsigned Semente = 20270102;

QByteArrayList linhas(const QString& arquivo) {
    QByteArrayList out;
    for (const QByteArray& l : vr::arquivopainel::loadEditorText(arquivo).split('\n'))
        out << (l.endsWith('\r') ? l.chopped(1) : l);
    return out;
}

enum Mutacao { CodigoTirado, NumeroMudado, BrancoAcrescentado, FechoMudado, NMutacoes };
const char* const NomesMutacao[] = {"a code removed", "a number changed", "a blank added",
                                    "the final mark changed"};

bool digito(char c) {
    return c >= '0' && c <= '9';
}

// The fault of that kind made to the line; false when the line has nothing to make it on
// (no code that must match, no number).
bool muta(Mutacao tipo, const Perfil& perfil, QByteArray& pt, std::mt19937& rng) {
    switch (tipo) {
    case CodigoTirado: {
        std::vector<Marcador> obrigatorios;
        paraCadaMarcador(perfil, pt, [&](const Marcador& m) {
            if (!perfil.opcional(m.em(pt)))
                obrigatorios.push_back(m);
        });
        if (obrigatorios.empty())
            return false;
        const Marcador m = obrigatorios[rng() % obrigatorios.size()];
        pt.remove(m.inicio, m.tamanho);
        return true;
    }
    case NumeroMudado: {
        // Digits outside the tokens: a digit of a token is the token's business.
        std::vector<qsizetype> digitos;
        qsizetype i = 0;
        paraCadaMarcador(perfil, pt, [&](const Marcador& m) {
            for (; i < m.inicio; ++i)
                if (digito(pt[i]))
                    digitos.push_back(i);
            i = m.fim();
        });
        for (; i < pt.size(); ++i)
            if (digito(pt[i]))
                digitos.push_back(i);
        if (digitos.empty())
            return false;
        const qsizetype d = digitos[rng() % digitos.size()];
        pt[d] = char('0' + (pt[d] - '0' + 1 + int(rng() % 8)) % 10);
        return true;
    }
    case BrancoAcrescentado:
        if (rng() % 2)
            pt.prepend(' ');
        else
            pt.append(' ');
        return true;
    case FechoMudado: {
        // The last mark before closing blanks and quotes becomes another; a line without one
        // gains a full stop.
        qsizetype fim = pt.size();
        while (fim > 0 && (pt[fim - 1] == ' ' || pt[fim - 1] == '"' || pt[fim - 1] == '\'' ||
                           pt[fim - 1] == ')'))
            --fim;
        static const char marcas[] = {'.', '!', '?', ':'};
        const char c = fim > 0 ? pt[fim - 1] : '\0';
        const bool temMarca = c == '.' || c == '!' || c == '?' || c == ':';
        if (!temMarca) {
            pt.insert(fim, '.');
            return true;
        }
        // "..." is a mark of its own: the whole run is replaced.
        qsizetype ini = fim - 1;
        while (ini > 0 && pt[ini - 1] == '.' && c == '.')
            --ini;
        char nova;
        do
            nova = marcas[rng() % 4];
        while (nova == c && fim - ini == 1);
        pt.replace(ini, fim - ini, QByteArray(1, nova));
        return true;
    }
    case NMutacoes:
        break;
    }
    return false;
}

struct Resultado {
    int linhas = 0, avisos = 0;
    int feitos[NMutacoes] = {}, achados[NMutacoes] = {};
    double ms = 0;
};

Resultado mede(const QByteArrayList& en, const QByteArrayList& pt, const Perfil& perfil,
               bool mostra) {
    Resultado r;
    Opcoes o;
    o.perfil = &perfil;
    QElapsedTimer t;
    t.start();
    std::vector<bool> passa(size_t(en.size()), false);
    for (qsizetype i = 0; i < en.size() && i < pt.size(); ++i) {
        if (pt[i].trimmed().isEmpty() || en[i].trimmed().isEmpty())
            continue;
        ++r.linhas;
        if (verifica(pt[i], en[i], o)) {
            ++r.avisos;
            if (mostra) {
                std::printf("    %lld: %s\n      EN %s\n      PT %s\n", (long long)i + 1,
                            qPrintable(perfil.nome), en[i].constData(), pt[i].constData());
                for (const Aviso& a : avisos(pt[i], en[i], o))
                    std::printf("      - %s\n", qPrintable(a.texto));
            }
        } else {
            passa[size_t(i)] = true;
        }
    }
    r.ms = double(t.nsecsElapsed()) / 1e6;
    std::mt19937 rng(Semente);
    for (qsizetype i = 0; i < en.size() && i < pt.size(); ++i) {
        if (!passa[size_t(i)])
            continue;
        for (int k = 0; k < NMutacoes; ++k) {
            QByteArray m = pt[i];
            if (!muta(Mutacao(k), perfil, m, rng) || m == pt[i] || m.trimmed().isEmpty())
                continue;
            // A mark put after a closing tag ("Nível: %s.<br>.") or "..." for "…" leaves the
            // line's closing mark as it was: no fault was made.
            if (k == FechoMudado && pontuacaoFinal(m) == pontuacaoFinal(pt[i]))
                continue;
            ++r.feitos[k];
            if (verifica(m, en[i], o))
                ++r.achados[k];
            else if (mostra)
                std::printf("    missed (%s) %lld: EN %s\n      PT %s\n", NomesMutacao[k],
                            (long long)i + 1, en[i].constData(), m.constData());
        }
    }
    return r;
}

double pct(int a, int b) {
    return b ? 100.0 * a / b : 0.0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool mostra = app.arguments().contains(QStringLiteral("--mostra"));
    struct Fixture {
        const char* nome;
        const char* perfil; // the game's own profile
    };
    // The first entries of each game's catalogues, and entries of more catalogues whose English
    // holds a code, and a third game whose text is mostly prose (tests/data/jogos/gera_jogos.py,
    // gera_codigos.py).
    const Fixture fixtures[] = {{"wesnoth", "wesnoth"},
                                {"freeciv", "freeciv"},
                                {"wesnoth_codigos", "wesnoth"},
                                {"freeciv_codigos", "freeciv"},
                                {"pingus", "printf"}};
    bool ok = true;
    for (const Fixture& f : fixtures) {
        const QString base = QStringLiteral(VELARUNE_TEST_DATA "/jogos/") + QLatin1String(f.nome);
        const QByteArrayList en = linhas(base + QStringLiteral("_EN.txt"));
        const QByteArrayList pt = linhas(base + QStringLiteral("_BR.txt"));
        const QString adivinhado = adivinhaPerfil(en);
        const std::optional<Perfil> certo = perfilDoNome(QString::fromLatin1(f.perfil));
        if (!certo) {
            std::printf("%s: no profile %s\n", f.nome, f.perfil);
            return 1;
        }
        std::printf("%s (%lld lines): the game's profile \"%s\", the guess \"%s\"\n", f.nome,
                    (long long)en.size(), f.perfil, qPrintable(adivinhado));
        const Resultado geral = mede(en, pt, perfilPadrao(), false);
        if (adivinhado != certo->nome) {
            // Another profile that fits the file as well (a game's engine) is a fair guess:
            // its figure is shown beside the game's.
            if (const std::optional<Perfil> p = perfilDoNome(adivinhado)) {
                const Resultado g = mede(en, pt, *p, false);
                std::printf("  warnings with the guess \"%s\":    %5.2f %% (%d of %d lines)\n",
                            qPrintable(adivinhado), pct(g.avisos, g.linhas), g.avisos, g.linhas);
            }
        }
        const Resultado r = mede(en, pt, *certo, mostra);
        const double avisos = pct(r.avisos, r.linhas);
        std::printf("  warnings with the general rules: %5.2f %% (%d of %d lines)\n",
                    pct(geral.avisos, geral.linhas), geral.avisos, geral.linhas);
        std::printf("  warnings with \"%s\":            %5.2f %% (%d of %d lines)   target <= %.0f %% %s\n",
                    f.perfil, avisos, r.avisos, r.linhas, MaxAvisos,
                    avisos <= MaxAvisos ? "met" : "MISSED");
        ok = ok && avisos <= MaxAvisos;
        int feitos = 0, achados = 0;
        for (int k = 0; k < NMutacoes; ++k) {
            feitos += r.feitos[k];
            achados += r.achados[k];
            std::printf("  faults found, %-24s %6.2f %% (%d of %d)\n", NomesMutacao[k],
                        pct(r.achados[k], r.feitos[k]), r.achados[k], r.feitos[k]);
        }
        const double todos = pct(achados, feitos);
        std::printf("  faults found, all kinds:               %6.2f %% (%d of %d)   target >= %.0f %% %s\n",
                    todos, achados, feitos, MinAchados, todos >= MinAchados ? "met" : "MISSED");
        ok = ok && todos >= MinAchados;
        std::printf("  time of one pass: %.1f ms with the profile, %.1f ms with the general rules "
                    "(ratio %.2f)\n",
                    r.ms, geral.ms, geral.ms > 0 ? r.ms / geral.ms : 0.0);
    }
    return ok ? 0 : 1;
}
