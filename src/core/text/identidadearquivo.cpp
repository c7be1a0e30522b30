// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/identidadearquivo.h"

#include "core/error.h"
#include "core/text/arquivopainel.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace vr::arquivopainel {

// Tells whether a file still holds the bytes it had when its record was taken. comparaComDisco
// goes from cheap to costly: the file's status, then its size, and only when these settle nothing
// a full read through identidadeNoDisco and a look at the digests. It may rewrite the record it is
// given, so the caller keeps one record and passes it again at the next look.
size_t resumoDe(QByteArrayView bytes) {
    // A fixed seed: digests are compared within one run and across calls.
    return qHash(bytes, size_t(0x76656c61));
}

Identidade identidadeNoDisco(const QString& path) {
    Identidade id;
    try {
        readFile(path, &id);
    } catch (const Error&) {
        // A fresh record, so nothing readFile filled in before it threw gets out.
        return Identidade{};
    }
    return id;
}

NoDisco comparaComDisco(Identidade& gravada, const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // A folder that cannot be searched any more says nothing about the file.
        if (errno != ENOENT && errno != ENOTDIR)
            return NoDisco::Igual;
        return gravada.existe ? NoDisco::Apagado : NoDisco::Igual;
    }
    if (!S_ISREG(st.st_mode))
        return NoDisco::Igual;
    if (!gravada.existe)
        return NoDisco::Mudou;
    // Seconds and nanoseconds joined into one count: 2 s and 5 ns give 2000000005.
    const qint64 modificacao = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    const qint64 estado = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    if (quint64(st.st_dev) == gravada.dispositivo && quint64(st.st_ino) == gravada.inode &&
        qint64(st.st_size) == gravada.tamanho && modificacao == gravada.modificacaoNs &&
        estado == gravada.estadoNs)
        return NoDisco::Igual;
    // Another size already proves other bytes, so the file need not be read.
    if (qint64(st.st_size) != gravada.tamanho)
        return NoDisco::Mudou;
#else
    const QFileInfo info(path);
    if (!info.exists())
        return gravada.existe ? NoDisco::Apagado : NoDisco::Igual;
    if (!info.isFile())
        return NoDisco::Igual;
    if (!gravada.existe || info.size() != gravada.tamanho)
        return NoDisco::Mudou;
    if (info.lastModified().toMSecsSinceEpoch() * 1000000 == gravada.modificacaoNs)
        return NoDisco::Igual;
#endif
    const Identidade agora = identidadeNoDisco(path);
    // The size is compared again because the file may have changed between the status call and
    // this read.
    if (!agora.existe || agora.resumo != gravada.resumo || agora.tamanho != gravada.tamanho)
        return NoDisco::Mudou;
    gravada = agora;
    return NoDisco::Igual;
}

} // namespace vr::arquivopainel
