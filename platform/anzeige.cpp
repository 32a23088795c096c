#include "platform/anzeige.h"

#include <QApplication>
#include <QByteArray>
#include <QList>

#include <cstdio>
#include <mutex>
#include <unistd.h>

namespace {

// Messages Qt gives while it looks for a display: held back until it is known
// whether one was found, so that a failed search shows only our line.
struct Nachricht {
    QtMsgType typ;
    QByteArray kategorie, datei, funktion;
    int zeile;
    QString text;
};
// Qt may start threads of its own while it sets up (the X event reader, the
// session bus), and they may log: the list is theirs as well.
std::mutex sperre;
QList<Nachricht> *zurueckgehalten = nullptr; // guarded by sperre
QtMessageHandler vorher = nullptr;           // guarded by sperre

void keineAnzeige()
{
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QByteArray zeile;
    if (display.isEmpty() && wayland.isEmpty())
        zeile = QStringLiteral("Wortolino braucht eine grafische Anzeige, aber weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.\n").toLocal8Bit();
    else
        zeile = QStringLiteral("Wortolino erreicht die grafische Anzeige „%1“ nicht.\n")
                    .arg(QString::fromLocal8Bit(display.isEmpty() ? wayland : display))
                    .toLocal8Bit();
    std::fputs(zeile.constData(), stderr);
    std::fflush(stderr);
    // Qt is half set up here: nothing of it may run on the way out.
    _exit(1);
}

void halteZurueck(QtMsgType typ, const QMessageLogContext &kontext, const QString &text)
{
    if (typ == QtFatalMsg)
        keineAnzeige();
    const std::lock_guard lock(sperre);
    if (zurueckgehalten) {
        zurueckgehalten->append({typ, kontext.category, kontext.file, kontext.function, kontext.line, text});
        return;
    }
    // Another thread that picked this handler up just as the search ended.
    if (vorher)
        vorher(typ, kontext, text);
    else
        std::fputs(qFormatLogMessage(typ, kontext, text).toLocal8Bit().append('\n').constData(), stderr);
}

} // namespace

std::unique_ptr<QApplication> oeffneAnzeige(int &argc, char **argv)
{
    QList<Nachricht> nachrichten;
    {
        const std::lock_guard lock(sperre);
        zurueckgehalten = &nachrichten;
        vorher = qInstallMessageHandler(halteZurueck);
    }
    // Qt's only way to say that no platform could be set up is a fatal message from here.
    auto app = std::make_unique<QApplication>(argc, argv);
    {
        const std::lock_guard lock(sperre);
        zurueckgehalten = nullptr;
        qInstallMessageHandler(vorher);
    }
    for (const Nachricht &n : nachrichten) {
        const QMessageLogContext kontext(n.datei.constData(), n.zeile, n.funktion.constData(),
                                         n.kategorie.constData());
        qt_message_output(n.typ, kontext, n.text);
    }
    return app;
}

std::unique_ptr<QApplication> oeffneOhneAnzeige(int &argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing is shown, so Qt's remarks on the platform it shows nothing on
    // (a missing runtime folder and the like) would only bury the output.
    qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext &kontext, const QString &text) {
        if (typ == QtCriticalMsg || typ == QtFatalMsg) {
            std::fputs(qFormatLogMessage(typ, kontext, text).toLocal8Bit().append('\n').constData(), stderr);
            if (typ == QtFatalMsg)
                _exit(2);
        }
    });
    return std::make_unique<QApplication>(argc, argv);
}
