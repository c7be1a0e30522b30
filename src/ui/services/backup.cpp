#include "ui/services/backup.h"

#include "core/error.h"
#include "core/services/backup.h"
#include "core/settings/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QScopeGuard>

namespace vr {

ServicoBackup::ServicoBackup(Ligacoes ligacoes, QObject* parent)
    : QObject(parent), m_lig(std::move(ligacoes)) {
    m_pasta = m_lig.pasta.isEmpty() ? QCoreApplication::applicationDirPath() + QDir::separator()
                                    : m_lig.pasta;
}

QDateTime ServicoBackup::agora() const {
    return m_lig.agora ? m_lig.agora() : QDateTime::currentDateTime();
}

QString ServicoBackup::PastaPrograma() const {
    return m_pasta;
}

int ServicoBackup::TempoBackup() const {
    return m_lig.config().ReadInteger(QStringLiteral("Config"),
                                      QStringLiteral("TempoBackupPeriodico"), 1);
}

void ServicoBackup::relata(const QStringList& mensagens) {
    // Called last, after the tick's state is settled: the error box runs its own event loop,
    // where further ticks arrive and must find a finished backup, not one half-way.
    if (!mensagens.isEmpty() && m_lig.relataErro)
        m_lig.relataErro(mensagens.join(u'\n'));
}

void ServicoBackup::iniciaRelogio() {
    QStringList erros;
    if (!m_separados) {
        // Before anything is written: the copies a crash left behind must survive this run's
        // first backup.
        m_separados = true;
        erros = backup::separaAnteriores(PastaPrograma()).erros;
    }
    FUltimoBackup = agora();
    relata(erros);
}

void ServicoBackup::RelogioTimer() {
    // A tick before the window was shown finds no clock; it starts it instead of counting
    // from the beginning of time.
    if (!FUltimoBackup.isValid()) {
        iniciaRelogio();
        return;
    }
    if (!backup::ehTickDeBackup(FUltimoBackup, agora(), TempoBackup()))
        return;
    // A failed copy leaves the clock where it was, so the next tick tries again.
    if (m_lig.opcaoLigada() && !EfetuaBackup())
        return;
    FUltimoBackup = agora();
}

bool ServicoBackup::EfetuaBackup() {
    QStringList novasFalhas;
    bool tudoGravado = true;
    {
        m_lig.legenda(QStringLiteral("Velarune -> Efetuando backup..."));
        const auto restaura = qScopeGuard([&] { m_lig.legenda(QStringLiteral("Velarune")); });
        // Each pane on its own: one file that cannot be written must not cost the others
        // their copy.
        for (int i = 0; i < backup::kPaineis; ++i) {
            const InstantaneoPainel p = m_lig.painel(i);
            if (!p.temLinhas || !p.modificado)
                continue;
            try {
                backup::gravaArquivo(PastaPrograma() + backup::nomeArquivo(i), p.texto());
                m_falhaRelatada[i] = false;
            } catch (const Error& e) {
                tudoGravado = false;
                // Told once, not every second for as long as the folder stays read-only.
                if (!m_falhaRelatada[i]) {
                    m_falhaRelatada[i] = true;
                    novasFalhas << e.message();
                }
            }
        }
    }
    relata(novasFalhas);
    return tudoGravado;
}

} // namespace vr
