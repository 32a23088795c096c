#include "platform/posix_dateioeffner.h"

#include "platform/dateiname.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

Lesefehler fehler(Lesefehler::Art art)
{
    Lesefehler f;
    f.art = art;
    return f;
}

// Called at once after the failing call, while errno still holds its answer.
Lesefehler systemfehler()
{
    Lesefehler f;
    f.art = Lesefehler::Art::NichtLesbar;
    f.fehlernummer = errno;
    f.systemtext = qt_error_string(f.fehlernummer);
    return f;
}

Lesefehler oeffnenFehlgeschlagen(const QByteArray &pfad)
{
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
        return fehler(Lesefehler::Art::NichtGefunden);
    case ELOOP:
        return fehler(Lesefehler::Art::VerweisSchleife);
    case ENAMETOOLONG:
        return fehler(Lesefehler::Art::NameZuLang);
    case EACCES:
    case EPERM:
        return fehler(Lesefehler::Art::KeineBerechtigung);
    case ENXIO: {
        // What Linux answers for a socket, and for a device file with no device behind it.
        const Lesefehler f = systemfehler();
        struct stat status {};
        if (::stat(pfad.constData(), &status) == 0)
            return fehler(S_ISSOCK(status.st_mode) ? Lesefehler::Art::Socket : Lesefehler::Art::KeineDatei);
        return f;
    }
    default:
        return systemfehler();
    }
}

} // namespace

DateiOeffner::Ergebnis PosixDateiOeffner::oeffne(const QString &pfad)
{
    // Without O_NONBLOCK, opening a pipe that nobody writes to would wait forever;
    // fstat on what was opened then refuses anything but a regular file, with no
    // gap in which the path could be swapped for something else.
    const QByteArray name = dateinameAlsBytes(pfad);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return oeffnenFehlgeschlagen(name);
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const Lesefehler f = systemfehler();
        ::close(fd);
        return f;
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        return fehler(Lesefehler::Art::KeineDatei);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const Lesefehler f = systemfehler();
        ::close(fd);
        return f;
    }

    auto datei = std::make_unique<QFile>();
    // Unbuffered: the reader does its own block reads and must not read ahead past them.
    if (!datei->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        Lesefehler f = fehler(Lesefehler::Art::NichtLesbar);
        f.systemtext = datei->errorString();
        ::close(fd);
        return f;
    }
    return std::unique_ptr<QIODevice>(std::move(datei));
}
