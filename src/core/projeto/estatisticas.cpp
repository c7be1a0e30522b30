// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/projeto/estatisticas.h"

#include <QString>

#include "core/checks/marcadores.h"
#include "core/marcas/registrolinhas.h"
#include "core/tools/traducao.h"

namespace vr::projeto {

namespace {

// Letters, digits and combining marks make words; a plain ASCII byte is answered without
// decoding.
bool ehDePalavra(char32_t c) {
    if (c < 0x80)
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    return QChar::isLetterOrNumber(c) || QChar::category(c) == QChar::Mark_NonSpacing ||
           QChar::category(c) == QChar::Mark_SpacingCombining;
}

// Characters that may hold a word together; contaVolume() decides by what stands on both sides.
bool ehJuncao(char32_t c) {
    return c == '\'' || c == '-' || c == 0x2019 /* ’ */ || c == 0x2010 /* ‐ */;
}

// The code point at `p` of a UTF-8 text, and its length; a broken sequence counts as one
// character that is not a letter.
char32_t leCodigo(QByteArrayView s, qsizetype p, int& n) {
    const unsigned char c = static_cast<unsigned char>(s[p]);
    if (c < 0x80) {
        n = 1;
        return c;
    }
    // The first byte tells how many follow. A stray continuation byte (0x80 to 0xBF) gets 0 and is
    // refused below, like a sequence cut off by the end of the text.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0 || p + extra >= s.size()) {
        // A broken sequence advances one byte, never zero: the loops in contaVolume() rely on that
        // to end.
        n = 1;
        return 0xFFFD;
    }
    // The mask keeps the payload bits of the first byte. For "é" (C3 A9), `extra` is 1 and the
    // mask 0x1F, which leaves 3; then (3 << 6) | 0x29 gives 0xE9.
    char32_t v = c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const unsigned char d = static_cast<unsigned char>(s[p + k]);
        if ((d & 0xC0) != 0x80) {
            n = 1;
            return 0xFFFD;
        }
        v = (v << 6) | (d & 0x3F);
    }
    n = extra + 1;
    return v;
}

} // namespace

// Walks the line once, counting a word at its first character. In "well-known" the hyphen only
// sets `juncaoPendente` and the "k" goes on with the same word; in "well--known" the second hyphen
// ends it, so two words are counted.
Volume contaVolume(QByteArrayView linha) {
    linha = traducao::aparada(linha);
    Volume v;
    checks::Marcador m;
    // `m` is the next placeholder at or after the position read, and has to be looked up again
    // each time one is passed.
    bool temMarcador = checks::proximoMarcador(linha, 0, m);
    bool naPalavra = false;
    // A joiner seen after a word's character: it joins only when a word character follows.
    bool juncaoPendente = false;
    for (qsizetype p = 0; p < linha.size();) {
        if (temMarcador && p == m.inicio) {
            // A placeholder ends a word; its characters still count as characters.
            for (qsizetype q = m.inicio; q < m.fim();) {
                int n = 1;
                leCodigo(linha, q, n);
                q += n;
                ++v.caracteres;
            }
            p = m.fim();
            // Text right after a placeholder starts a new word: "abc%sdef" has 2 words and 8
            // characters.
            naPalavra = juncaoPendente = false;
            temMarcador = checks::proximoMarcador(linha, p, m);
            continue;
        }
        int n = 1;
        const char32_t c = leCodigo(linha, p, n);
        p += n;
        ++v.caracteres;
        if (ehDePalavra(c)) {
            if (!naPalavra)
                ++v.palavras;
            naPalavra = true;
            juncaoPendente = false;
        } else if (naPalavra && !juncaoPendente && ehJuncao(c)) {
            juncaoPendente = true;
        } else {
            naPalavra = juncaoPendente = false;
        }
    }
    return v;
}

// Tested from the top down, so each limit needs only its lower end: 94 falls to F85a94, 69 to
// SemCorrespondencia. `exata` wins over any score.
Faixa faixaDoEscore(int pontos, bool exata) {
    if (exata || pontos >= 100)
        return Faixa::Exata;
    if (pontos >= 95)
        return Faixa::F95a99;
    if (pontos >= 85)
        return Faixa::F85a94;
    if (pontos >= 75)
        return Faixa::F75a84;
    if (pontos >= 70)
        return Faixa::F70a74;
    return Faixa::SemCorrespondencia;
}

QString nomeFaixa(Faixa f) {
    switch (f) {
    case Faixa::Repeticao:
        return QStringLiteral("repeticoes");
    case Faixa::Exata:
        return QStringLiteral("exatas");
    case Faixa::F95a99:
        return QStringLiteral("95-99");
    case Faixa::F85a94:
        return QStringLiteral("85-94");
    case Faixa::F75a84:
        return QStringLiteral("75-84");
    case Faixa::F70a74:
        return QStringLiteral("70-74");
    case Faixa::SemCorrespondencia:
        break;
    }
    return QStringLiteral("sem_correspondencia");
}

// A figure added to Contagem has to be added here too, or the project's total leaves it out.
Contagem& Contagem::operator+=(const Contagem& o) {
    entradas += o.entradas;
    traduzidas += o.traduzidas;
    naoTraduzidas += o.naoTraduzidas;
    aRevisar += o.aRevisar;
    comAviso += o.comAviso;
    volume += o.volume;
    volumeNaoTraduzido += o.volumeNaoTraduzido;
    analise += o.analise;
    return *this;
}

// Goes through the lines with English text; each one counts as either translated or untranslated,
// so `entradas` is the sum of the two. Only translated lines are checked.
ExameArquivo examina(const ArquivoProjeto& a, const checks::Opcoes& opcoes, bool comTextos,
                     const marcas::RegistroLinhas* registro,
                     const checks::AvisosIgnorados* ignorados) {
    ExameArquivo r;
    Contagem& c = r.contagem;
    // An empty store could change no line, so it is dropped to spare the lookups; the same goes
    // below for a list with nothing on this file.
    if (registro && registro->vazio())
        registro = nullptr;
    const QString& arquivo = a.texto.portugues;
    if (ignorados && !ignorados->temAlgum(arquivo))
        ignorados = nullptr;
    for (qsizetype k = 0; k < a.ingles.size(); ++k) {
        const QByteArrayView en = a.ingles.at(k);
        if (traducao::vazia(en))
            continue;
        const QByteArrayView pt = ArquivoProjeto::linha(a.portugues, k);
        ++c.entradas;
        const Volume v = contaVolume(en);
        c.volume += v;
        // Counted before the split below, so an untranslated line left to review counts under
        // both.
        if (registro && registro->aRevisar(en, pt))
            ++c.aRevisar;
        // A line marked correct is translated even when it equals the English; `corretas()` is
        // asked first to skip the lookup in a store without such marks.
        if (traducao::naoTraduzida(pt, en) &&
            !(registro && registro->corretas() > 0 && registro->correta(en, pt))) {
            ++c.naoTraduzidas;
            c.volumeNaoTraduzido += v;
            continue;
        }
        ++c.traduzidas;
        // One bit per failing check; the silences below clear bits, and the line counts as warned
        // only if some remain.
        checks::Verificacoes falhas = checks::verifica(pt, en, opcoes);
        QStringList silenciados;
        if (falhas && registro) {
            silenciados = registro->silenciados(en, pt);
            for (const QString& nome : silenciados)
                falhas &= ~checks::verificacaoDoNome(nome);
        }
        if (falhas && ignorados)
            falhas = ignorados->filtra(arquivo, falhas, pt, en);
        if (falhas == 0)
            continue;
        ++c.comAviso;
        // Recorded with or without texts: examinaProjeto() needs it so as not to count a line
        // twice.
        r.linhasComAviso << int(k);
        if (!comTextos)
            continue;
        // avisos() is not given the silences and words the silenced checks too, so both kinds are
        // applied again here.
        for (const checks::Aviso& aviso : checks::avisos(pt, en, opcoes)) {
            const QString nome = checks::nomeVerificacao(aviso.verificacao);
            if (!silenciados.contains(nome) &&
                !(ignorados && ignorados->ignorado(arquivo, aviso.verificacao, pt, en)))
                r.avisos << AvisoLinha{int(k), nome, aviso.texto};
        }
    }
    return r;
}

} // namespace vr::projeto
