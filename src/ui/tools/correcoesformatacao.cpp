// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tools/correcoesformatacao.h"

#include <QLineEdit>
#include <optional>

#include "core/panes/ordenacao.h"
#include "core/text/textopainel.h"
#include "core/tools/nwn.h"
#include "core/tools/oblivion.h"
#include "ui/panes/painelidioma.h"
#include "ui/platform/memo.h"
#include "ui/sync/sincroniapaineis.h"
#include "ui/tools/barrasubstituicao.h"

namespace vr {

namespace {
const QString Corrigindo = QStringLiteral("Aguarde enquanto o arquivo é corrigido...");
const QString Ordenando = QStringLiteral("Aguarde enquanto o arquivo é ordenado...");
} // namespace

CorrecoesFormatacao::CorrecoesFormatacao(const Paineis& paineis,
                                         SincroniaPaineis* sincronia, BarraSubstituicao* barra,
                                         QObject* parent)
    : QObject(parent), m_paineis(paineis), m_sincronia(sincronia), m_barra(barra) {
    setObjectName(QStringLiteral("correcoes"));
}

void CorrecoesFormatacao::mnuOblivionCorrigirArquivosClick() {
    QLineEdit* const original = m_barra->edtOriginal();
    QLineEdit* const novaPalavra = m_barra->edtNovaPalavra();
    // Held for the whole command and released on every way out of it.
    const auto bloqueio = m_sincronia->BloqueiaSincronia();
    for (PainelIdioma* p : m_paineis) {
        if (p->count() == 0)
            continue;
        // The defaults stay in the boxes afterwards.
        if (original->text().isEmpty())
            original->setText(larguraPadraoOriginal());
        if (novaPalavra->text().isEmpty())
            novaPalavra->setText(larguraPadraoNovaPalavra());
        std::optional<Error> erro;
        // Straight over the editor's bytes: the layout only moves ASCII tabs and blanks.
        p->ReescreveUtf8(Corrigindo, [&](QByteArrayView texto) {
            ResultadoUtf8Oblivion r =
                CorrigeTextoOblivion(texto, original->text(), novaPalavra->text());
            erro = std::move(r.erro);
            // After a width error the lines fixed so far go back with the rest unchanged.
            return std::move(r.textoUtf8);
        });
        if (erro)
            throw *erro;
    }
}

void CorrecoesFormatacao::mnuNwNCorrigirArquivoClick() {
    const auto bloqueio = m_sincronia->BloqueiaSincronia();
    for (PainelIdioma* p : m_paineis) {
        if (p->count() == 0)
            continue;
        p->Reescreve(Corrigindo, [p](const QString& texto) {
            QStringList entradas = ColetaEntradasNwN(textopainel::splitLines(texto));
            p->avisaAtividade(Ordenando);
            // Sorted as the pane's sort button sorts.
            return sortedText(std::move(entradas), LineCollator::forSystemLocale());
        });
    }
}

} // namespace vr
