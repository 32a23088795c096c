#include "platform/posix_dateioeffner.h"

#include "platform/dateiname.h"

#include <QIODevice>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Lesefehler::Ursache ursacheVon(int fehlernummer)
{
    using U = Lesefehler::Ursache;
    switch (fehlernummer) {
    case EIO:
        return U::EinAusgabe;
    case ETIMEDOUT:
        return U::Zeitueberschreitung;
    case ENOMEM:
        return U::KeinSpeicher;
    case EMFILE:
    case ENFILE:
        return U::ZuVieleDateien;
    default:
        return U::Sonstige;
    }
}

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
    const int fehlernummer = errno;
    Lesefehler f;
    f.art = Lesefehler::Art::NichtLesbar;
    f.ursache = ursacheVon(fehlernummer);
    f.systemtext = qt_error_string(fehlernummer);
    return f;
}

// A working folder that has been removed has no name, and nothing in it can be found.
bool arbeitsordnerDa()
{
    char *ordner = ::getcwd(nullptr, 0);
    const bool da = ordner || errno != ENOENT;
    std::free(ordner);
    return da;
}

Lesefehler oeffnenFehlgeschlagen(const QByteArray &pfad)
{
    switch (errno) {
    case ENOENT:
        if (!pfad.startsWith('/') && !arbeitsordnerDa())
            return fehler(Lesefehler::Art::ArbeitsordnerFehlt);
        return fehler(Lesefehler::Art::NichtGefunden);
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

// The opened file, read with one system call per read. QFile would repeat a
// short read until the block is full, so a file still delivering a byte at a
// time would be read on long after its load was cancelled.
class Dateistrom final : public QIODevice, public Fehlerauskunft {
public:
    explicit Dateistrom(int fd) : m_fd(fd) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    ~Dateistrom() override { ::close(m_fd); }
    bool isSequential() const override { return true; }
    Lesefehler::Ursache letzteUrsache() const override { return m_ursache; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        ssize_t n;
        do {
            n = ::read(m_fd, data, static_cast<size_t>(maxSize));
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            const int fehler = errno;
            m_ursache = ursacheVon(fehler);
            setErrorString(qt_error_string(fehler));
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    int m_fd;
    Lesefehler::Ursache m_ursache = Lesefehler::Ursache::Sonstige;
};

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
        return fehler(S_ISFIFO(status.st_mode) ? Lesefehler::Art::Pipe : Lesefehler::Art::KeineDatei);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        const Lesefehler f = systemfehler();
        ::close(fd);
        return f;
    }

    // Unbuffered: the reader does its own block reads and must not read ahead past them.
    return std::unique_ptr<QIODevice>(std::make_unique<Dateistrom>(fd));
}
