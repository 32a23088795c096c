#pragma once
// A file whose name is bytes, not text (a name that is not UTF-8): made and
// removed by those bytes, since QFile and QTemporaryDir go through QString
// and would lose them, and the folder would stay behind.

#include <QByteArray>

#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace Hilfen {

class Bytedatei {
public:
    Bytedatei(QByteArray pfad, const QByteArray &inhalt) : m_pfad(std::move(pfad))
    {
        const int fd = ::open(m_pfad.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0)
            return;
        m_angelegt = ::write(fd, inhalt.constData(), inhalt.size()) == inhalt.size();
        ::close(fd);
    }
    ~Bytedatei() { ::unlink(m_pfad.constData()); }
    Bytedatei(const Bytedatei &) = delete;
    Bytedatei &operator=(const Bytedatei &) = delete;

    bool angelegt() const { return m_angelegt; }
    const QByteArray &pfad() const { return m_pfad; }

private:
    QByteArray m_pfad;
    bool m_angelegt = false;
};

} // namespace Hilfen
