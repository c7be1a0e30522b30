// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/spelling/corretor.h"
#include "core/spelling/palavras.h"
#include "core/spelling/sugestoes.h"

#include "core/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace vr::spelling {

namespace {

// Enough for every word of a long session; past it the answers are simply asked again.
constexpr qsizetype MaxCache = 100'000;
// The dictionary's guesses asked for, before they are put in order and cut to MaxSugestoes:
// the right word is often further down its list.
constexpr int SugestoesPedidas = 15;

// Whether the English line holds the word, letter case aside. Only a word of the same byte
// count is compared, and as bytes first: a line is checked at every key, and the English line
// seldom holds a word of the misspelled one's size.
bool noIngles(QByteArrayView ingles, QByteArrayView palavra) {
    Palavras ps(ingles);
    Palavra w;
    while (ps.proxima(w)) {
        if (w.tamanho != palavra.size())
            continue;
        const QByteArrayView e = w.em(ingles);
        if (e.compare(palavra, Qt::CaseInsensitive) == 0)
            return true;
        // Letters past ASCII differ in case by more than a bit ("É", "é").
        const auto ascii = [](QByteArrayView b) {
            return std::all_of(b.begin(), b.end(), [](char c) { return uchar(c) < 0x80; });
        };
        if (!ascii(e) && !ascii(palavra) &&
            QString::fromUtf8(e).compare(QString::fromUtf8(palavra), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

Corretor::Corretor(std::unique_ptr<Dicionario> dicionario) : m_dicionario(std::move(dicionario)) {}

QString Corretor::caminhoListaPessoal(const QString& pastaDoUsuario) {
    return QDir(pastaDoUsuario).filePath(QStringLiteral("DicionarioPessoal.txt"));
}

void Corretor::carregaListaPessoal(const QString& caminho, const std::atomic<bool>* parar) {
    m_lista = ListaPessoal(caminho);
    m_respostas.clear();
    m_pessoais.clear();
    m_naoGravadas.clear();
    m_lista.le(m_pessoais, parar);
}

// The match works one way: an entry "casa" also accepts "Casa", while an entry "Casa" does not
// accept "casa".
bool Corretor::aceita(const QSet<QString>& conjunto, const QString& palavra) const {
    return !conjunto.isEmpty() &&
           (conjunto.contains(palavra) || conjunto.contains(primeiraMinuscula(palavra)));
}

bool Corretor::correta(const QString& palavra) {
    if (aceita(m_pessoais, palavra) || aceita(m_ignoradas, palavra))
        return true;
    if (!m_termos.isEmpty() && m_termos.contains(palavra.toLower()))
        return true;
    const auto it = m_cache.constFind(palavra);
    if (it != m_cache.constEnd())
        return *it;
    const bool certa = m_dicionario->correta(palavra);
    if (m_cache.size() >= MaxCache)
        m_cache.clear();
    m_cache.insert(palavra, certa);
    return certa;
}

QList<Palavra> Corretor::erradas(QByteArrayView linha, QByteArrayView ingles) {
    QList<Palavra> out;
    // One word's whole answer, looked up over the line's own bytes; only a word not seen yet
    // is copied.
    const auto resposta = [this](QByteArrayView b) {
        const QByteArray chave = QByteArray::fromRawData(b.data(), b.size());
        auto it = m_respostas.constFind(chave);
        if (it == m_respostas.constEnd()) {
            if (m_respostas.size() >= MaxCache)
                m_respostas.clear();
            it = m_respostas.insert(QByteArray(b.data(), b.size()),
                                    correta(QString::fromUtf8(b.data(), b.size())));
        }
        return *it;
    };
    paraCadaPalavraAVerificar(linha, [&](const Palavra& p) {
        if (resposta(p.em(linha)))
            return;
        // With its period (a word never holds one, so the answers stay apart).
        if (p.fim() < linha.size() && linha[p.fim()] == '.' &&
            resposta(linha.sliced(p.inicio, p.tamanho + 1)))
            return;
        out.append(p);
    });
    return ingles.isEmpty() || out.isEmpty() ? out : semAsDoIngles(linha, std::move(out), ingles);
}

QList<Palavra> Corretor::semAsDoIngles(QByteArrayView linha, QList<Palavra> erradas,
                                       QByteArrayView ingles) {
    if (ingles.isEmpty())
        return erradas;
    erradas.removeIf([&](const Palavra& p) {
        return noIngles(ingles, p.em(linha)) && !temReparoDeAcento(p.em(linha));
    });
    return erradas;
}

QStringList Corretor::sugestoes(const QString& palavra,
                                const std::function<bool(const QString&)>& usadaNoArquivo) {
    QStringList candidatos = m_dicionario->sugestoes(palavra, SugestoesPedidas);
    for (const QString& v : variantesDeAcento(palavra)) {
        if (m_dicionario->correta(v))
            candidatos << v;
    }
    return ordenaSugestoes(palavra, candidatos, usadaNoArquivo, MaxSugestoes);
}

bool Corretor::temReparoDeAcento(QByteArrayView palavra) {
    const QByteArray chave = QByteArray::fromRawData(palavra.data(), palavra.size());
    auto it = m_reparos.constFind(chave);
    if (it == m_reparos.constEnd()) {
        bool tem = false;
        for (const QString& v : variantesDeAcento(QString::fromUtf8(palavra))) {
            if ((tem = m_dicionario->correta(v)))
                break;
        }
        if (m_reparos.size() >= MaxCache)
            m_reparos.clear();
        it = m_reparos.insert(QByteArray(palavra.data(), palavra.size()), tem);
    }
    return *it;
}

void Corretor::defineTermosAceitos(QSet<QString> palavrasMinusculas) {
    m_termos = std::move(palavrasMinusculas);
    m_respostas.clear();
}

void Corretor::ignora(const QString& palavra) {
    const QString p = palavra.trimmed();
    if (!p.isEmpty()) {
        m_ignoradas.insert(p);
        // The word may be remembered as wrong, and correta would not be asked about it again
        // without this.
        m_respostas.clear();
    }
}

void Corretor::adicionaAoDicionario(const QString& palavra) {
    const QString p = palavra.trimmed();
    if (p.isEmpty() || p.contains(u'\n') || p.contains(u'\r'))
        return;
    // In the file already (read from it, or written by this run).
    const bool noArquivo = m_pessoais.contains(p) && !m_naoGravadas.contains(p);
    m_pessoais.insert(p);
    m_respostas.clear();
    if (m_lista.caminho().isEmpty())
        throw Error(
            QStringLiteral("O dicionário pessoal não foi carregado; a palavra \"%1\" vale só "
                           "até o programa fechar.")
                .arg(p));
    if (noArquivo)
        return;
    m_naoGravadas.insert(p);
    if (!m_lista.lida()) {
        // The file could not be read when the spelling started: what it holds is unknown, so
        // nothing is written to it until it can be read (it may have been mended since).
        QSet<QString> doArquivo;
        try {
            m_lista.le(doArquivo);
        } catch (const Error& e) {
            throw Error(QStringLiteral("%1\nPara não estragar as palavras guardadas nele, a "
                                       "palavra \"%2\" não foi gravada e vale só até o programa "
                                       "fechar.")
                            .arg(e.message(), p));
        }
        m_pessoais.unite(doArquivo);
        if (doArquivo.contains(p)) {
            m_naoGravadas.remove(p);
            return;
        }
    }
    try {
        m_lista.acrescenta(p, m_pessoais);
    } catch (const Error& e) {
        throw Error(QStringLiteral("%1\nA palavra \"%2\" vale só até o programa fechar.")
                        .arg(e.message(), p));
    }
    m_naoGravadas.remove(p);
}

} // namespace vr::spelling
