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

Lesefehler::Art artFuer(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOENT:
    case ENOTDIR:
        return Lesefehler::Art::NichtGefunden;
    case ELOOP:
        return Lesefehler::Art::VerweisSchleife;
    case ENAMETOOLONG:
        return Lesefehler::Art::NameZuLang;
    default:
        return Lesefehler::Art::NichtLesbar;
    }
}

} // namespace

DateiOeffner::Ergebnis PosixDateiOeffner::oeffne(const QString &pfad)
{
    // Without O_NONBLOCK, opening a pipe that nobody writes to would wait forever;
    // fstat on what was opened then refuses anything but a regular file, with no
    // gap in which the path could be swapped for something else.
    const int fd = ::open(dateinameAlsBytes(pfad).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return fehler(artFuer(errno));
    struct stat status {};
    const bool bekannt = ::fstat(fd, &status) == 0;
    if (!bekannt || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return fehler(bekannt ? Lesefehler::Art::KeineDatei : Lesefehler::Art::NichtLesbar);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        ::close(fd);
        return fehler(Lesefehler::Art::NichtLesbar);
    }

    auto datei = std::make_unique<QFile>();
    // Unbuffered: the reader does its own block reads and must not read ahead past them.
    if (!datei->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fehler(Lesefehler::Art::NichtLesbar);
    }
    return std::unique_ptr<QIODevice>(std::move(datei));
}
