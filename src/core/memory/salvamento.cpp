// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/salvamento.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

#include "core/linhas/divisor.h"
#include "core/text/arquivopainel.h"
#include "core/tools/traducao.h"

namespace vr::memoria {

namespace {

std::vector<QByteArrayView> linhas(QByteArrayView texto) {
    std::vector<QByteArrayView> out;
    const char* p = texto.constData();
    const char* fim = p + texto.size();
    while (p < fim) {
        const char* nl = static_cast<const char*>(memchr(p, '\n', size_t(fim - p)));
        const char* f = nl ? nl : fim;
        const char* sem = (f > p && f[-1] == '\r') ? f - 1 : f;
        out.emplace_back(p, sem - p);
        p = nl ? nl + 1 : fim;
    }
    return out;
}

int desalinhada(QByteArrayView ingles, const std::vector<QByteArrayView>& en,
                QByteArrayView traducao, const std::vector<QByteArrayView>& alvo) {
    if (en.size() == alvo.size())
        return -1;
    // With no line where one is empty and the other not, the longer text's extra lines are
    // all blank: they pair with nothing and the lines above them line up.
    return vr::linhas::primeiraDiferencaVazia({ingles, traducao});
}

// Returns the first line left out because the texts do not line up, -1 when none is.
int junta(QList<Par>& out, Alvo alvo, QByteArrayView ingles, const std::vector<QByteArrayView>& en,
          QByteArrayView textoAlvo, const QString& arquivo, const QDateTime& quando) {
    const auto alvoLinhas = linhas(textoAlvo);
    const int corte = desalinhada(ingles, en, textoAlvo, alvoLinhas);
    const size_t ate = corte >= 0 ? size_t(corte) : alvoLinhas.size();
    for (size_t i = 0; i < ate && i < alvoLinhas.size() && i < en.size(); ++i) {
        const QByteArrayView t = alvoLinhas[i];
        if (traducao::naoTraduzida(t, en[i]) || traducao::vazia(en[i]))
            continue;
        out.append({alvo, QString::fromUtf8(en[i]), QString::fromUtf8(t), arquivo, quando});
    }
    return corte;
}

MarcaArquivo marcaAberto(const QFile& f) {
    return {f.size(), f.fileTime(QFileDevice::FileModificationTime)};
}

} // namespace

QList<Par> paresDoSalvamento(const QByteArray& ingles, const QByteArray& portugues,
                             const QByteArray& espanhol, const QString& arquivo,
                             const QDateTime& quando, Corte* corte) {
    QList<Par> out;
    const auto en = linhas(ingles);
    Corte c;
    c.portugues = junta(out, Alvo::Portugues, ingles, en, portugues, arquivo, quando);
    if (!espanhol.isEmpty())
        c.espanhol = junta(out, Alvo::Espanhol, ingles, en, espanhol, arquivo, quando);
    if (corte)
        *corte = c;
    return out;
}

int primeiraLinhaDesalinhada(QByteArrayView ingles, QByteArrayView traducao) {
    return desalinhada(ingles, linhas(ingles), traducao, linhas(traducao));
}

MarcaArquivo MarcaArquivo::de(const QString& caminho) {
    const QFileInfo i(caminho);
    if (!i.isFile())
        return {};
    return {i.size(), i.lastModified()};
}

struct TextoSalvo::Aberto {
    QFile arquivo;
    MarcaArquivo marca;
};

TextoSalvo::TextoSalvo(QByteArray utf8) : m_utf8(std::move(utf8)) {}

std::optional<TextoSalvo> TextoSalvo::abre(const QString& caminho,
                                           const std::optional<MarcaArquivo>& esperada,
                                           const codificacao::Formato& formato) {
#ifdef Q_OS_UNIX
    // Only a regular file: opening a pipe or a device could block or have effects of its own.
    if (!QFileInfo(caminho).isFile())
        return std::nullopt;
    auto a = std::make_shared<Aberto>();
    a->arquivo.setFileName(caminho);
    if (!a->arquivo.open(QIODevice::ReadOnly))
        return std::nullopt;
    a->marca = marcaAberto(a->arquivo);
    if (!a->marca.valida() || (esperada && *esperada != a->marca))
        return std::nullopt;
    // Read, closed and destroyed on the writing thread: the file belongs to no thread, so
    // nothing ties it to this one.
    a->arquivo.moveToThread(nullptr);
    TextoSalvo t;
    t.m_arquivo = std::move(a);
    t.m_formato = formato;
    return t;
#else
    Q_UNUSED(caminho);
    Q_UNUSED(esperada);
    Q_UNUSED(formato);
    return std::nullopt;
#endif
}

std::optional<QByteArray> TextoSalvo::texto() const {
    if (!m_arquivo)
        return m_utf8;
    QFile& f = m_arquivo->arquivo;
    if (!f.isOpen() || !f.seek(0))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    // Written over in place meanwhile (by another program, or by a save where no temporary
    // file could be made): the bytes read may be neither the old text nor the new one.
    if (bytes.size() != m_arquivo->marca.tamanho || marcaAberto(f) != m_arquivo->marca)
        return std::nullopt;
    try {
        return codificacao::paraEditor(bytes, m_formato);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace vr::memoria
