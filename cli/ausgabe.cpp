#include "cli/ausgabe.h"

#include <csignal>
#include <unistd.h>

using namespace Qt::StringLiterals;

Ausgabe::Ausgabe()
{
    // A closed pipe then fails the write instead of ending the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    // Unbuffered: the stream's own buffer is the only one, and each of its writes reaches the system.
    if (m_datei.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        m_strom.setDevice(&m_datei);
}

int Ausgabe::ende(int status)
{
    m_strom.flush();
    if (m_strom.device() && m_strom.status() == QTextStream::Ok)
        return status;
    const QString grund = m_datei.errorString();
    QTextStream(stderr) << u"Wortolino kann seine Ausgabe nicht schreiben; sie ist unvollständig (%1)."_s.arg(grund)
                        << '\n';
    return 2;
}
