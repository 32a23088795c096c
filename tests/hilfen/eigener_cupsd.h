#pragma once
// A print server of the test's own: cupsd on a socket in a temporary folder,
// with queues that swallow their jobs (file:/dev/null), so that tests see a
// job as the queue sees it. Clients in this process find it through
// CUPS_SERVER, which must be set before the first print set-up of the process.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class EigenerCupsd {
public:
    // Starts the server and adds the queues, the first as the default; on
    // failure fehler() says why and nothing is left running.
    explicit EigenerCupsd(const QStringList &warteschlangen)
    {
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
        if (cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty()) {
            m_fehler = QStringLiteral("cupsd or lpadmin not installed (cups, cups-client)");
            return;
        }
        if (!m_ordner.isValid()) {
            m_fehler = QStringLiteral("no temporary folder");
            return;
        }
        const QString o = m_ordner.path();
        // The backends, run as lp, read the spooled jobs below it.
        QFile::setPermissions(o, QFile::permissions(o) | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                     | QFile::ExeOther);
        for (const char *name : {"spool", "cache", "state", "tmp", "log"})
            QDir(o).mkpath(QString::fromLatin1(name));
        m_socket = o + QStringLiteral("/cups.sock");
        schreibe(QStringLiteral("cupsd.conf"),
                 QStringLiteral("Listen %1\nLogLevel warn\nWebInterface No\nBrowsing No\nDefaultAuthType None\n"
                                "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                     .arg(m_socket));
        // Backends run as lp, the unprivileged user that Debian's cups package creates.
        schreibe(QStringLiteral("cups-files.conf"),
                 QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                                "TempDir %1/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                "PageLog %1/log/page_log\nFileDevice Yes\nUser lp\nGroup lp\nSystemGroup root\n")
                     .arg(o));
        // Ours to stop: it stays in the foreground as a child of this process.
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), o + QStringLiteral("/cupsd.conf"),
                               QStringLiteral("-s"), o + QStringLiteral("/cups-files.conf")});
        if (!m_server.waitForStarted()) {
            m_fehler = QStringLiteral("cupsd did not start: ") + m_server.errorString();
            return;
        }
        qputenv("CUPS_SERVER", QFile::encodeName(m_socket));
        const bool bereit = QTest::qWaitFor(
            [this] { return m_server.state() == QProcess::Running && rufe(QStringLiteral("lpstat"), {QStringLiteral("-r")}); },
            10000);
        if (!bereit) {
            m_fehler = QStringLiteral("cupsd does not answer: ") + QString::fromLocal8Bit(m_server.readAll());
            stoppe();
            return;
        }
        for (const QString &name : warteschlangen) {
            if (!rufe(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                                                 QStringLiteral("file:/dev/null"), QStringLiteral("-m"), QStringLiteral("raw")})) {
                m_fehler = QStringLiteral("lpadmin refused queue ") + name + QStringLiteral(": ") + m_ausgabe;
                stoppe();
                return;
            }
        }
        if (!warteschlangen.isEmpty() && !rufe(QStringLiteral("lpadmin"), {QStringLiteral("-d"), warteschlangen.first()})) {
            m_fehler = QStringLiteral("no default queue: ") + m_ausgabe;
            stoppe();
        }
    }

    ~EigenerCupsd() { stoppe(); }

    EigenerCupsd(const EigenerCupsd &) = delete;
    EigenerCupsd &operator=(const EigenerCupsd &) = delete;

    QString fehler() const { return m_fehler; }

    // Runs a CUPS command-line tool against this server; true on status 0.
    bool rufe(const QString &programm, const QStringList &argumente)
    {
        QProcess werkzeug;
        werkzeug.setProcessChannelMode(QProcess::MergedChannels);
        werkzeug.start(programm, argumente);
        const bool fertig = werkzeug.waitForFinished(10000);
        m_ausgabe = QString::fromLocal8Bit(werkzeug.readAll());
        return fertig && werkzeug.exitStatus() == QProcess::NormalExit && werkzeug.exitCode() == 0;
    }

    QString ausgabe() const { return m_ausgabe; }

private:
    void schreibe(const QString &name, const QString &inhalt)
    {
        QFile datei(m_ordner.filePath(name));
        if (datei.open(QIODevice::WriteOnly))
            datei.write(inhalt.toUtf8());
    }

    void stoppe()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        if (!m_server.waitForFinished(10000))
            m_server.kill();
        m_server.waitForFinished();
    }

    QTemporaryDir m_ordner;
    QString m_socket;
    QProcess m_server;
    QString m_fehler;
    QString m_ausgabe;
};

// Skips the running test where the server did not start, and says why. A
// macro, as QSKIP must return from the test function itself.
#define WORTOLINO_OHNE_EIGENEN_CUPSD_UEBERSPRINGEN(cupsd)                                                            \
    do {                                                                                                             \
        if (!(cupsd).fehler().isEmpty())                                                                             \
            QSKIP(qPrintable(QStringLiteral("no print server of its own: ") + (cupsd).fehler()));                    \
    } while (false)
