// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/memory/salvamento.h"

#include <vector>

#include "core/tools/traducao.h"

namespace vr::memoria {

namespace {

std::vector<QByteArrayView> linhas(const QByteArray& texto) {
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

void junta(QList<Par>& out, Alvo alvo, const std::vector<QByteArrayView>& en,
           const std::vector<QByteArrayView>& alvoLinhas, const QString& arquivo,
           const QDateTime& quando) {
    for (size_t i = 0; i < alvoLinhas.size() && i < en.size(); ++i) {
        const QByteArrayView t = alvoLinhas[i];
        if (traducao::naoTraduzida(t, en[i]) || traducao::vazia(en[i]))
            continue;
        out.append({alvo, QString::fromUtf8(en[i]), QString::fromUtf8(t), arquivo, quando});
    }
}

} // namespace

QList<Par> paresDoSalvamento(const QByteArray& ingles, const QByteArray& portugues,
                             const QByteArray& espanhol, const QString& arquivo,
                             const QDateTime& quando) {
    QList<Par> out;
    const auto en = linhas(ingles);
    junta(out, Alvo::Portugues, en, linhas(portugues), arquivo, quando);
    if (!espanhol.isEmpty())
        junta(out, Alvo::Espanhol, en, linhas(espanhol), arquivo, quando);
    return out;
}

} // namespace vr::memoria
