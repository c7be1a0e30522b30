// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/arquivopainel.h"

#include "core/error.h"
#include "core/text/codec.h"
#include "core/text/codec_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QSaveFile>

#include <bit>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vr::arquivopainel {

namespace {

using cp1252::detail::byteOf;
using cp1252::detail::copyRun;
using cp1252::detail::decodeUtf8;
using cp1252::detail::kUtf8Of;
using cp1252::detail::skipPrintableAscii;
using cp1252::detail::Utf8Seq;

// Users see the path as they would type it: absolute, with the platform's separators.
QString shownPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString osReason(int err) {
    return QString::fromLocal8Bit(std::strerror(err));
}

[[noreturn]] void throwCannotOpen(const QString& path, const QString& reason) {
    throw Error(QStringLiteral("Cannot open file \"%1\". %2").arg(shownPath(path), reason));
}

[[noreturn]] void throwCannotCreate(const QString& path, const QString& reason) {
    throw FalhaGravacao(
        QStringLiteral("Cannot create file \"%1\". %2").arg(shownPath(path), reason), reason);
}

// The pane's own save words it as it always has; the reason travels with it for callers that
// must say more (the backup and the settings file name the file and the system's reason).
[[noreturn]] void throwWriteError(const QString& reason) {
    throw FalhaGravacao(QStringLiteral("Stream write error"), reason);
}

#ifdef Q_OS_UNIX
// The file as the pane last saw it: its status and the digest of the bytes it holds.
void registra(Identidade* id, const struct stat& st, QByteArrayView bytes) {
    if (!id)
        return;
    id->existe = true;
    id->dispositivo = quint64(st.st_dev);
    id->inode = quint64(st.st_ino);
    id->tamanho = qint64(st.st_size);
    id->modificacaoNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id->estadoNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    id->resumo = resumoDe(bytes);
}

// Only directories and regular files are told apart by the system's own reasons; the rest
// gets ours.
void refuseUnreadable(const QString& path, const struct stat& st) {
    if (S_ISDIR(st.st_mode))
        throwCannotOpen(path, osReason(EISDIR));
    if (!S_ISREG(st.st_mode))
        throwCannotOpen(path, QStringLiteral("Não é um arquivo comum (é um pipe, um dispositivo "
                                             "ou um socket)"));
}

// A retrying ::write of the whole buffer; false with errno set on failure.
bool writeAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// A device or pipe cannot be replaced by renaming a new file over it (that would put a regular
// file where the device node was), so its bytes go straight to it, as any program writing to
// one does.
void writeToSpecialFile(const QString& path, QByteArrayView bytes) {
    // Non-blocking only for the open, so a pipe nobody reads fails instead of hanging.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throwCannotCreate(path, osReason(errno));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const bool written = writeAll(fd, bytes.data(), bytes.size());
    int err = written ? 0 : errno;
    const bool closed = ::close(fd) == 0;
    if (err == 0 && !closed)
        err = errno;
    if (!written || !closed)
        throwWriteError(osReason(err));
}

// The file replaced by writing over it: for a writable file in a folder where no temporary
// file can be made beside it, the one way it can be saved at all. The new bytes are ready before
// the file is touched; space for a longer text is claimed first, so a full disk refuses before a
// byte changes; and should a write still fail part-way, the bytes it overwrote are put back.
void writeInPlace(const QString& path, QByteArrayView bytes, Identidade* identidade) {
    const QByteArray name = QFile::encodeName(path);
    bool canRestore = true;
    int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0 && errno == EACCES) {
        // A file we may write but not read: saved all the same, with nothing to put back.
        canRestore = false;
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    }
    if (fd < 0)
        throwCannotCreate(path, osReason(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno != 0 ? errno : EINVAL;
        ::close(fd);
        throwCannotCreate(path, osReason(err));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const qsizetype oldSize = qsizetype(st.st_size);
    const qsizetype newSize = bytes.size();

    QByteArray old;
    if (canRestore) {
        old.resize(qMin(oldSize, newSize));
        qsizetype got = 0;
        while (got < old.size()) {
            const ssize_t n = ::pread(fd, old.data() + got, size_t(old.size() - got), got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        canRestore = got == old.size();
    }

    auto fail = [&](qsizetype overwritten, int err) {
        if (canRestore) {
            qsizetype put = 0, len = qMin(overwritten, old.size());
            while (put < len) {
                const ssize_t n = ::pwrite(fd, old.constData() + put, size_t(len - put), put);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                put += n;
            }
        }
        [[maybe_unused]] const int t = ::ftruncate(fd, off_t(oldSize));
        ::close(fd);
        throwWriteError(osReason(err));
    };

    if (newSize > oldSize) {
        const int err = ::posix_fallocate(fd, 0, off_t(newSize));
        // Where the file system cannot reserve space the write simply goes ahead.
        if (err != 0 && err != EOPNOTSUPP && err != EINVAL)
            fail(0, err);
    }
    qsizetype written = 0;
    while (written < newSize) {
        const ssize_t n =
            ::pwrite(fd, bytes.data() + written, size_t(newSize - written), off_t(written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(written, n < 0 ? errno : ENOSPC);
        written += n;
    }
    if (::ftruncate(fd, off_t(newSize)) != 0 || ::fsync(fd) != 0)
        fail(written, errno);
    if (::fstat(fd, &st) == 0)
        registra(identidade, st, bytes);
    if (::close(fd) != 0)
        throwWriteError(osReason(errno));
}

// A file with other names (hard links) is one file seen from several places: replacing it by a
// new file would leave the other names on the old text. It is written over in place, and only
// once a complete copy of the new text sits beside it on disk, so that a crash part-way through
// leaves the whole text there. Where no copy can be made beside it (a folder the user may not
// write to), the in-place write alone still puts the old bytes back should it fail.
void writeOverLinks(const QString& path, QByteArrayView bytes, Identidade* identidade) {
    // Beside the file itself, also when the path is a symbolic link to it.
    const QString real = QFileInfo(path).canonicalFilePath();
    QByteArray copia = QFile::encodeName((real.isEmpty() ? path : real) + QStringLiteral(".XXXXXX"));
    const int fd = ::mkostemp(copia.data(), O_CLOEXEC);
    if (fd >= 0) {
        bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
        int err = ok ? 0 : errno;
        if (::close(fd) != 0 && ok) {
            ok = false;
            err = errno;
        }
        if (!ok) {
            ::unlink(copia.constData());
            throwWriteError(osReason(err));
        }
    }
    try {
        writeInPlace(path, bytes, identidade);
    } catch (...) {
        if (fd >= 0)
            ::unlink(copia.constData());
        throw;
    }
    if (fd >= 0)
        ::unlink(copia.constData());
}

// The new file takes the old one's owner, group and mode before it replaces it. Only a
// privileged saver may give a file to another owner; the group can still be kept when the saver
// belongs to it. A set-user or set-group bit stays only with the owner or group it was for.
void keepOwnerAndMode(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
        [[maybe_unused]] const int g = ::fchown(fd, uid_t(-1), old.st_gid);
    }
    struct stat now {};
    mode_t mode = old.st_mode & 07777;
    if (::fstat(fd, &now) == 0) {
        if (now.st_uid != old.st_uid)
            mode &= ~mode_t(S_ISUID);
        if (now.st_gid != old.st_gid)
            mode &= ~mode_t(S_ISGID);
    }
    [[maybe_unused]] const int m = ::fchmod(fd, mode);
}
#endif

} // namespace

// Copies sixteen bytes from p to o whatever they hold (o must have room for them), then moves
// both past the run of bytes 0x20..0x7F they start with: true when that was all sixteen.
static bool copyBlock(const unsigned char*& p, char*& o) {
#if defined(__SSE2__)
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
    const unsigned flagged = unsigned(_mm_movemask_epi8(_mm_cmplt_epi8(v, _mm_set1_epi8(0x20))));
    const int plain = flagged == 0 ? 16 : std::countr_zero(flagged);
#else
    std::memcpy(o, p, 16);
    const int plain = int(skipPrintableAscii(p, p + 16) - p);
#endif
    p += plain;
    o += plain;
    return plain == 16;
}

// The exact size of the editor text for these file bytes. Counting first costs a quick pass;
// allocating three times the file instead means fresh pages for every load, and faulting them
// in costs more than the decoding itself.
static qsizetype editorTextSize(const unsigned char* p, const unsigned char* end) {
    qsizetype n = 0;
    while (p < end) {
        const auto* plain = skipPrintableAscii(p, end);
        n += plain - p;
        p = plain;
        if (p == end)
            break;
        const unsigned char b = *p++;
        if (b == '\r' || b == '\n') {
            if (b == '\r' && p < end && *p == '\n')
                ++p;
            n += 2;
            continue;
        }
        n += kUtf8Of[b].len;
    }
    return n;
}

QByteArray toEditorText(QByteArrayView fileBytes) {
    const auto* begin = reinterpret_cast<const unsigned char*>(fileBytes.data());
    const qsizetype size = editorTextSize(begin, begin + fileBytes.size());
    // Slack for the fixed four-byte stores of multi-byte characters.
    QByteArray out(size + 4, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(fileBytes.data());
    const auto* end = p + fileBytes.size();
    char* o = out.data();
    while (p < end) {
        // Every input byte still to come gives at least one output byte, so the exactly sized
        // buffer has room for copyBlock's sixteen-byte store.
        if (end - p >= 16) {
            if (copyBlock(p, o))
                continue;
        } else if (!copyRun(p, end, o, skipPrintableAscii)) {
            break;
        }
        const unsigned char b = *p++;
        if (b == '\r' || b == '\n') {
            // CR LF, a lone CR and a lone LF are each one line end; LF CR is two.
            if (b == '\r' && p < end && *p == '\n')
                ++p;
            *o++ = '\r';
            *o++ = '\n';
            continue;
        }
        const Utf8Seq& s = kUtf8Of[b];
        std::memcpy(o, s.bytes, 4);
        o += s.len;
    }
    out.truncate(o - out.data());
    return out;
}

QByteArray fromEditorText(QByteArrayView editorUtf8) {
    // One byte per character at most, except that a lone CR or LF becomes two.
    QByteArray out(editorUtf8.size() * 2, Qt::Uninitialized);
    const auto* p = reinterpret_cast<const unsigned char*>(editorUtf8.data());
    const auto* end = p + editorUtf8.size();
    char* o = out.data();
    while (p < end) {
        // No input byte gives more than two output bytes, so the buffer has room for
        // copyBlock's sixteen-byte store.
        if (end - p >= 16) {
            if (copyBlock(p, o))
                continue;
        } else if (!copyRun(p, end, o, skipPrintableAscii)) {
            break;
        }
        if (*p == '\r' || *p == '\n') {
            if (*p == '\r' && p + 1 < end && p[1] == '\n')
                ++p;
            ++p;
            *o++ = '\r';
            *o++ = '\n';
            continue;
        }
        // The accented letters of Portuguese and Spanish (U+00C0..U+00FF) are the same byte
        // in Windows-1252: straight across, without the general decoder.
        if (*p == 0xC3 && p + 1 < end && (p[1] & 0xC0) == 0x80) {
            *o++ = char(p[1] + 0x40);
            p += 2;
            continue;
        }
        *o++ = char(byteOf(decodeUtf8(p, end)));
    }
    out.truncate(o - out.data());
    if (out.capacity() > out.size() + out.size() / 4 + 64)
        out.squeeze();
    return out;
}

QByteArray readFile(const QString& path, Identidade* identidade) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    // A pipe, a device or a socket is no text file: reading one may never end (a pipe nobody
    // writes to, /dev/zero), and opening some has effects of its own. They are turned away
    // before the open, and again after it in case the path was swapped meanwhile; the open
    // never blocks (a pipe without a writer would hold it forever).
    struct stat st {};
    if (::stat(name.constData(), &st) == 0)
        refuseUnreadable(path, st);
    // Opened by hand rather than through QFile so the message carries the system's own reason.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throwCannotOpen(path, osReason(errno));
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        throwCannotOpen(path, osReason(err));
    }
    try {
        refuseUnreadable(path, st);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The size is only a hint: files under /proc report 0, and a file may change while read.
    // One byte more than the size lets the read that finds the end need no further room.
    QByteArray data(S_ISREG(st.st_mode) ? qMax<qsizetype>(qsizetype(st.st_size) + 1, 4096) : 65536,
                    Qt::Uninitialized);
    qsizetype got = 0;
    for (;;) {
        if (got == data.size())
            data.resize(data.size() * 2);
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            throwCannotOpen(path, osReason(err));
        }
        if (n == 0)
            break;
        got += n;
    }
    data.truncate(got);
    if (identidade && ::fstat(fd, &st) == 0)
        registra(identidade, st, data);
    ::close(fd);
    return data;
#else
    QFile file(path);
    if (QFileInfo(path).isDir())
        throwCannotOpen(path, QStringLiteral("Access is denied"));
    if (!file.open(QIODevice::ReadOnly))
        throwCannotOpen(path, file.errorString());
    QByteArray data = file.readAll();
    if (identidade) {
        const QFileInfo info(path);
        identidade->existe = true;
        identidade->tamanho = info.size();
        identidade->modificacaoNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
        identidade->resumo = resumoDe(data);
    }
    return data;
#endif
}

void writeFile(const QString& path, QByteArrayView bytes, Identidade* identidade) {
    if (identidade)
        *identidade = Identidade{};
#ifdef Q_OS_UNIX
    struct stat st {};
    const bool existe = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    if (existe) {
        if (S_ISDIR(st.st_mode))
            throwCannotCreate(path, osReason(EISDIR));
        if (!S_ISREG(st.st_mode)) {
            writeToSpecialFile(path, bytes);
            return;
        }
        if (st.st_nlink > 1) {
            writeOverLinks(path, bytes, identidade);
            return;
        }
    }
#else
    if (QFileInfo(path).isDir())
        throwCannotCreate(path, QStringLiteral("Access is denied"));
#endif
    QSaveFile file(path);
    // QSaveFile's own fallback writes in place without keeping anything; ours below does.
    file.setDirectWriteFallback(false);
    errno = 0;
    // Unbuffered: every write reaches the file at once, so QSaveFile sees a failure of it (a
    // failed flush of its buffer at commit would go unnoticed and the short file would win).
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const int err = errno;
#ifdef Q_OS_UNIX
        // No new file can be made beside it (a folder the user may not write to), but the
        // file itself may still be writable.
        if (existe && (err == EACCES || err == EPERM)) {
            writeInPlace(path, bytes, identidade);
            return;
        }
#endif
        throwCannotCreate(path, err != 0 ? osReason(err) : file.errorString());
    }
    if (file.write(bytes.data(), bytes.size()) != bytes.size() ||
        file.error() != QFileDevice::NoError) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throwWriteError(reason);
    }
#ifdef Q_OS_UNIX
    struct stat novo {};
    if (existe)
        keepOwnerAndMode(file.handle(), st);
    // The new file is known by its inode, which the rename keeps; its status is read once it
    // has the name (the rename moves its status change time), and only if it is still ours.
    const bool temNovo = identidade && ::fstat(file.handle(), &novo) == 0;
#endif
    if (!file.commit())
        throwWriteError(file.errorString());
#ifdef Q_OS_UNIX
    struct stat nomeado {};
    if (temNovo && ::stat(QFile::encodeName(path).constData(), &nomeado) == 0 &&
        nomeado.st_ino == novo.st_ino && nomeado.st_dev == novo.st_dev)
        registra(identidade, nomeado, bytes);
    else if (temNovo)
        registra(identidade, novo, bytes);
#else
    if (identidade) {
        const QFileInfo info(path);
        identidade->existe = true;
        identidade->tamanho = info.size();
        identidade->modificacaoNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
        identidade->resumo = resumoDe(bytes);
    }
#endif
}

QByteArray loadEditorText(const QString& path) {
    return toEditorText(readFile(path));
}

void saveEditorText(const QString& path, QByteArrayView editorUtf8) {
    writeFile(path, fromEditorText(editorUtf8));
}

} // namespace vr::arquivopainel
