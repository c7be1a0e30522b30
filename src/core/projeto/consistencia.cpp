// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/projeto/consistencia.h"

#include <QMap>

#include <algorithm>

#include "core/tools/traducao.h"

namespace vr::projeto {

namespace {

// The English line as the second check compares it: lower case, without its closing marks.
QString formaDoIngles(QByteArrayView en) {
    QString s = QString::fromUtf8(en).toCaseFolded();
    // Marks and blanks go in any mix: "Close ?!" becomes "close". A line made only of them ends as
    // the empty key, so "..." and "?!" are one variant.
    while (!s.isEmpty() && (s.back() == u'.' || s.back() == u'!' || s.back() == u'?' ||
                            s.back() == u':' || s.back() == u'…' || s.back().isSpace()))
        s.chop(1);
    return s;
}

// The places sharing one compared line, split by what stands on the other side. `primeiro` is set
// by the caller, before the first junta().
struct Grupo {
    Lugar primeiro;
    QList<Variante> variantes;
    // The variant's key -> its index in `variantes`.
    QHash<QString, int> indice;
    // Files a place under its variant, which keeps the text of its first occurrence: "Close" and
    // then "close." under the key "close" give one variant, "Close", with two places.
    void junta(const QString& chave, QByteArrayView texto, Lugar onde) {
        auto it = indice.constFind(chave);
        if (it == indice.cend()) {
            // The size before the append is the index the new variant is about to get.
            it = indice.insert(chave, int(variantes.size()));
            variantes << Variante{texto.toByteArray(), {}};
        }
        variantes[*it].lugares << onde;
    }
};

// Moves the groups in disagreement to `saida`, each with its first place, which the caller sorts
// by.
void fecha(QHash<QByteArray, Grupo>& grupos, Inconsistencia::Tipo tipo,
           QList<std::pair<Lugar, Inconsistencia>>& saida) {
    for (auto it = grupos.begin(); it != grupos.end(); ++it) {
        // A single variant means that every place agrees.
        if (it->variantes.size() < 2)
            continue;
        Inconsistencia i;
        i.tipo = tipo;
        i.comum = it.key();
        i.variantes = it->variantes;
        // Stable, so variants used equally often stay in the order they were met.
        std::stable_sort(i.variantes.begin(), i.variantes.end(),
                         [](const Variante& a, const Variante& b) {
                             return a.lugares.size() > b.lugares.size();
                         });
        saida.push_back({it->primeiro, std::move(i)});
    }
}

} // namespace

// One pass feeds two tables with the roles swapped: translations grouped by English line, and
// English lines grouped by translation. An untranslated line enters neither.
QList<Inconsistencia> inconsistencias(const QList<ArquivoProjeto>& arquivos) {
    QHash<QByteArray, Grupo> porIngles, porTraducao;
    for (qsizetype f = 0; f < arquivos.size(); ++f) {
        const ArquivoProjeto& a = arquivos.at(f);
        for (qsizetype k = 0; k < a.ingles.size(); ++k) {
            const QByteArrayView en = a.ingles.at(k);
            const QByteArrayView pt = ArquivoProjeto::linha(a.portugues, k);
            if (traducao::vazia(en) || traducao::naoTraduzida(pt, en))
                continue;
            const Lugar onde{int(f), int(k)};
            const QByteArrayView enA = traducao::aparada(en), ptA = traducao::aparada(pt);
            Grupo& g1 = porIngles[enA.toByteArray()];
            // Has to come before junta(), which makes `variantes` non-empty; afterwards the first
            // place could no longer be told from later ones.
            if (g1.variantes.isEmpty())
                g1.primeiro = onde;
            g1.junta(QString::fromUtf8(ptA), ptA, onde);
            // A translation of one character is a key or a letter of a list ("C", "E"), which
            // many lines share by design.
            if (QString::fromUtf8(ptA).size() < 2)
                continue;
            // "Sair" for both "Exit" and "Quit" makes two variants here and is reported; for
            // "Exit" and "exit." it makes one and is not.
            Grupo& g2 = porTraducao[ptA.toByteArray()];
            if (g2.variantes.isEmpty())
                g2.primeiro = onde;
            g2.junta(formaDoIngles(enA), enA, onde);
        }
    }
    QList<std::pair<Lugar, Inconsistencia>> achadas;
    fecha(porIngles, Inconsistencia::Tipo::TraducoesDiferentes, achadas);
    fecha(porTraducao, Inconsistencia::Tipo::MesmaTraducao, achadas);
    // The groups come out of a QHash in no fixed order, so the sort has to settle it completely. A
    // place belongs to at most one group of each type; when it heads one of both, the type breaks
    // the tie, TraducoesDiferentes first.
    std::stable_sort(achadas.begin(), achadas.end(), [](const auto& a, const auto& b) {
        if (a.first.arquivo != b.first.arquivo)
            return a.first.arquivo < b.first.arquivo;
        if (a.first.linha != b.first.linha)
            return a.first.linha < b.first.linha;
        return a.second.tipo < b.second.tipo;
    });
    QList<Inconsistencia> lista;
    for (auto& a : achadas)
        lista << std::move(a.second);
    return lista;
}

// Each variant is quoted with its number of places, as in "Sair" (3×); "Fechar" (1×), in the order
// fecha() left them.
QString textoDoAviso(const Inconsistencia& i) {
    QStringList variantes;
    for (const Variante& v : i.variantes)
        variantes
            << QStringLiteral("\"%1\" (%2×)").arg(QString::fromUtf8(v.texto)).arg(v.lugares.size());
    if (i.tipo == Inconsistencia::Tipo::TraducoesDiferentes)
        return QStringLiteral("A mesma linha em inglês tem traduções diferentes no projeto: %1")
            .arg(variantes.join(QStringLiteral("; ")));
    return QStringLiteral("A mesma tradução \"%1\" serve a linhas diferentes em inglês: %2")
        .arg(QString::fromUtf8(i.comum), variantes.join(QStringLiteral("; ")));
}

QList<QHash<int, QString>> avisosPorArquivo(const QList<Inconsistencia>& lista, int arquivos) {
    QList<QHash<int, QString>> avisos(arquivos);
    for (const Inconsistencia& i : lista) {
        const QString texto = textoDoAviso(i);
        for (const Variante& v : i.variantes)
            for (const Lugar& l : v.lugares) {
                // Lets a caller ask for fewer files than the list covers, as avisosDoArquivo()
                // does.
                if (l.arquivo < 0 || l.arquivo >= arquivos)
                    continue;
                // A line may belong to several inconsistencies; their texts are joined by line
                // breaks, and examinaProjeto() splits them there again.
                QString& t = avisos[l.arquivo][l.linha];
                t = t.isEmpty() ? texto : t + u'\n' + texto;
            }
    }
    return avisos;
}

// For file 2 it builds the warnings of files 0 to 2 and takes the last; for many files, one call
// to avisosPorArquivo() saves walking the list each time.
QHash<int, QString> avisosDoArquivo(const QList<Inconsistencia>& lista, int arquivo) {
    return avisosPorArquivo(lista, arquivo + 1).value(arquivo);
}

} // namespace vr::projeto
