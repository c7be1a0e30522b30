// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/glossary/conferencia.h"

namespace vr::glossario {

// Checks a line pair against the glossary and words what fails. The terms found in the English
// line are judged one by one against the Portuguese line, made ready once: a forbidden translation
// from any of the term's entries fails it even when a right one is also there, and otherwise one
// translation from any entry is enough. confere lists the failures, falha stops at the first, and
// textoFalha turns one failure into a sentence.
QList<Falha> confere(Termos& termos, QStringView ingles, QStringView portugues) {
    QList<Falha> out;
    if (portugues.trimmed().isEmpty() || termos.vazio())
        return out;
    const QList<Ocorrencia> achadas = termos.procura(ingles);
    if (achadas.isEmpty())
        return out;
    // Made ready only once a term is found, so a line without terms skips this work.
    const Termos::LinhaPreparada pt = termos.prepara(portugues);
    for (const Ocorrencia& o : achadas) {
        bool temTraducao = false, usada = false;
        QString proibida;
        for (int k : o.entradas) {
            const Entrada& e = termos.entradas()[k];
            for (const QString& t : e.traducoes) {
                temTraducao = true;
                if (!usada && termos.usa(pt, t))
                    usada = true;
            }
            for (const QString& p : e.proibidas)
                if (proibida.isEmpty() && termos.usa(pt, p))
                    proibida = p;
        }
        if (!proibida.isEmpty())
            out.append({Falha::Tipo::Proibida, o, proibida});
        else if (temTraducao && !usada)
            out.append({Falha::Tipo::SemTraducao, o, {}});
    }
    return out;
}

bool falha(Termos& termos, QByteArrayView ingles, QByteArrayView portugues) {
    if (termos.vazio() || QByteArrayView(portugues).trimmed().isEmpty())
        return false;
    const QVarLengthArray<int, 8> achados = termos.procuraUtf8(ingles);
    if (achados.isEmpty())
        return false;
    const Termos::LinhaPreparada pt = termos.preparaUtf8(portugues);
    for (int termo : achados) {
        bool temTraducao = false, usada = false;
        for (int k : termos.entradasDoTermo(termo)) {
            // A forbidden translation settles the pair at once, since confere would report it
            // whatever else the line uses.
            if (termos.usada(pt, k, true) >= 0)
                return true;
            temTraducao = temTraducao || !termos.entradas()[k].traducoes.isEmpty();
            usada = usada || termos.usada(pt, k, false) >= 0;
        }
        if (temTraducao && !usada)
            return true;
    }
    return false;
}

QString textoFalha(const Termos& termos, const Falha& falha, QStringView ingles) {
    const Trecho& t = falha.ocorrencia.trecho;
    // The range is in UTF-16 units of the line confere searched, so the same English line must be
    // given here.
    const QString termo = ingles.sliced(t.inicio, t.fim - t.inicio).toString();
    QStringList esperadas;
    for (int k : falha.ocorrencia.entradas)
        for (const QString& tr : termos.entradas()[k].traducoes)
            if (!esperadas.contains(tr))
                esperadas << tr;
    auto aspas = [](const QStringList& l) {
        QStringList q;
        for (const QString& s : l)
            q << QStringLiteral("“%1”").arg(s);
        return q.join(QStringLiteral(" ou "));
    };
    // The values go in through one arg call, so a “%2” inside a term stays as it is.
    if (falha.tipo == Falha::Tipo::Proibida)
        return esperadas.isEmpty()
                   ? QStringLiteral("Termo do glossário “%1”: “%2” é uma tradução proibida")
                         .arg(termo, falha.proibida)
                   : QStringLiteral("Termo do glossário “%1”: “%2” é uma tradução proibida; use %3")
                         .arg(termo, falha.proibida, aspas(esperadas));
    // The list has something to name: confere gives SemTraducao only to a term with a translation.
    return QStringLiteral("Termo do glossário “%1”: falta a tradução %2").arg(termo, aspas(esperadas));
}

} // namespace vr::glossario
