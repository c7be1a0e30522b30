// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/services/servicobackup.h"

#include "core/error.h"
#include "core/services/backup.h"
#include "core/settings/chaves.h"
#include "core/settings/inifile.h"
#include "ui/platform/legenda.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QScopeGuard>

#include <algorithm>

namespace vr {

ServicoBackup::ServicoBackup(Ligacoes ligacoes, QObject* parent)
    : QObject(parent), m_lig(std::move(ligacoes)) {
    m_pasta = m_lig.pasta.isEmpty() ? QCoreApplication::applicationDirPath() + QDir::separator()
                                    : m_lig.pasta;
    m_execucao = std::make_unique<backup::Execucao>(m_pasta);
}

ServicoBackup::~ServicoBackup() = default;

QDateTime ServicoBackup::agora() const {
    return m_lig.agora ? m_lig.agora() : QDateTime::currentDateTime();
}

QString ServicoBackup::PastaPrograma() const {
    return m_pasta;
}

QDateTime ServicoBackup::ultimoBackup() const {
    return *std::min_element(m_ultimo.begin(), m_ultimo.end());
}

void ServicoBackup::releTempo() const {
    m_tempo = m_lig.config().ReadInteger(chaves::Config, chaves::TempoBackupPeriodico,
                                         chaves::TempoBackupPeriodicoPadrao);
    m_tempoLido = true;
}

int ServicoBackup::TempoBackup() const {
    if (!m_vigiando || !m_tempoLido)
        releTempo();
    return m_tempo;
}

void ServicoBackup::vigiaConfig() {
    const QString arquivo = QFileInfo(m_lig.config().path()).absoluteFilePath();
    const QString pasta = QFileInfo(arquivo).absolutePath();
    m_vigia = new QFileSystemWatcher(this);
    // The folder tells of a file created, deleted or put in place by a rename (how the program
    // itself and most editors save); the file, of a change written into it.
    m_vigiando = m_vigia->addPath(pasta);
    const auto rearma = [this, arquivo] {
        // A file replaced by a rename is a new file: its watch went with the old one.
        if (!m_vigia->files().contains(arquivo) && QFileInfo::exists(arquivo))
            m_vigia->addPath(arquivo);
    };
    rearma();
    const auto mudou = [this, rearma] {
        rearma();
        m_tempoLido = false;
    };
    connect(m_vigia, &QFileSystemWatcher::fileChanged, this, mudou);
    connect(m_vigia, &QFileSystemWatcher::directoryChanged, this, mudou);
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
        const backup::Execucao::Inicio ini = m_execucao->inicia();
        erros = ini.erros;
        m_copiasSeparadas = ini.oferta;
    }
    if (!m_vigia)
        vigiaConfig();
    m_ultimo.fill(agora());
    relata(erros);
}

void ServicoBackup::encerra() {
    // A service whose clock never started wrote nothing: what lies there is an earlier run's,
    // left for the next start to offer. After an end from outside, the copies wait for it.
    if (m_separados && !m_encerrado)
        m_execucao->encerra();
    m_encerrado = true;
}

void ServicoBackup::recuperada(Idioma idioma, const QString& copia) {
    if (!m_separados || m_encerrado || !m_lig.opcaoLigada())
        return;
    std::array<bool, Idiomas.size()> devido{};
    devido[idioma] = true;
    QStringList falhas = grava(devido, true);
    if (devido[idioma]) {
        try {
            m_execucao->retira(copia);
        } catch (const Error& e) {
            falhas << e.message();
        }
    }
    relata(falhas);
}

void ServicoBackup::jaNoArquivo(const QString& copia) {
    try {
        m_execucao->retira(copia);
    } catch (const Error& e) {
        relata({e.message()});
    }
}

QStringList ServicoBackup::guardaParaProximoInicio() {
    QStringList falhas;
    if (!m_separados || m_encerrado)
        return falhas;
    m_encerrado = true;
    std::array<bool, Idiomas.size()> todos;
    todos.fill(true);
    return grava(todos, true);
}

void ServicoBackup::RelogioTimer() {
    // A tick before the window was shown finds no clock; it starts it instead of counting
    // from the beginning of time.
    if (!m_ultimo[0].isValid()) {
        iniciaRelogio();
        return;
    }
    const int intervalo = TempoBackup();
    const QDateTime instante = agora();
    std::array<bool, Idiomas.size()> devidos{};
    bool algum = false;
    for (Idioma i : Idiomas) {
        devidos[i] = backup::ehTickDeBackup(m_ultimo[i], instante, intervalo);
        algum = algum || devidos[i];
    }
    if (!algum || m_encerrado)
        return;
    // A copy that failed keeps its clock, so the next tick tries it again; the others wait for
    // their next interval.
    QStringList falhas;
    if (m_lig.opcaoLigada())
        falhas = grava(devidos);
    const QDateTime depois = agora();
    for (Idioma i : Idiomas)
        if (devidos[i])
            m_ultimo[i] = depois;
    relata(falhas);
}

bool ServicoBackup::EfetuaBackup() {
    std::array<bool, Idiomas.size()> gravados;
    gravados.fill(true);
    relata(grava(gravados));
    return std::all_of(gravados.begin(), gravados.end(), [](bool g) { return g; });
}

QStringList ServicoBackup::grava(std::array<bool, Idiomas.size()>& devidos, bool relatarTodas) {
    QStringList novasFalhas;
    {
        m_lig.legenda(tituloDaAtividade(QStringLiteral("Efetuando backup...")));
        const auto restaura = qScopeGuard([&] { m_lig.legenda(tituloDaAtividade({})); });
        // Each pane on its own: one file that cannot be written must not cost the others
        // their copy.
        for (Idioma i : Idiomas) {
            if (!devidos[i])
                continue;
            const InstantaneoPainel p = m_lig.painel(i);
            if (!p.temLinhas || !p.modificado)
                continue;
            try {
                backup::gravaArquivo(m_execucao->caminhoCopia(i), p.texto(), p.formato);
                m_falhaRelatada[i] = false;
            } catch (const Error& e) {
                devidos[i] = false;
                // Told once, not every second for as long as the folder stays read-only.
                if (relatarTodas || !m_falhaRelatada[i]) {
                    m_falhaRelatada[i] = true;
                    novasFalhas << e.message();
                }
            }
        }
    }
    return novasFalhas;
}

} // namespace vr
