#include "platform/anzeige.h"

#include "platform/schriftvorlauf.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <optional>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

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

// Libraries below Qt (the Wayland client library) write to standard error
// themselves: during the search it goes to an anonymous file instead, and
// the real one is kept here.
int echteFehlerausgabe = -1;
int gesammelteFehlerausgabe = -1;

// Qt 6.4 looks for its runtime folder while it sets up; without
// XDG_RUNTIME_DIR it makes /tmp/runtime-$USER and says so. Pointed at a temp
// folder below /dev/null, that folder cannot be made, and the two remarks
// that say so are dropped: nothing on the way needs the folder.
constexpr char ersatzTemp[] = "/dev/null";

bool vomErsatzTemp(const QString &text)
{
    return text.startsWith("QStandardPaths: "_L1)
           && text.contains(QString(u'\'') + QLatin1StringView(ersatzTemp) + u'/');
}

// Where Qt was given a list ("xcb;wayland") and a later entry came up, an
// earlier one's failure (a DISPLAY no X server answers) is no fault: the
// program runs, and the player would only be misled.
bool vonVerworfenerWahl(const Nachricht &n, const QString &plattform)
{
    if (plattform.startsWith("xcb"_L1))
        return false;
    return (n.kategorie == "qt.qpa.xcb" && n.text.startsWith("could not connect to display"_L1))
           || (n.kategorie == "qt.qpa.plugin" && n.text.startsWith("Could not load the Qt platform plugin \"xcb\""_L1));
}

void sammleFehlerausgabe()
{
    gesammelteFehlerausgabe = memfd_create("wortolino-stderr", MFD_CLOEXEC);
    if (gesammelteFehlerausgabe < 0)
        return;
    std::fflush(stderr);
    echteFehlerausgabe = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (echteFehlerausgabe < 0 || dup2(gesammelteFehlerausgabe, STDERR_FILENO) < 0) {
        if (echteFehlerausgabe >= 0)
            close(echteFehlerausgabe);
        close(gesammelteFehlerausgabe);
        gesammelteFehlerausgabe = echteFehlerausgabe = -1;
    }
}

// Back to the real standard error; returns what was written meanwhile.
QByteArray beendeSammeln()
{
    if (gesammelteFehlerausgabe < 0)
        return {};
    std::fflush(stderr);
    dup2(echteFehlerausgabe, STDERR_FILENO);
    close(echteFehlerausgabe);
    QByteArray inhalt;
    char block[4096];
    ssize_t n;
    lseek(gesammelteFehlerausgabe, 0, SEEK_SET);
    while ((n = read(gesammelteFehlerausgabe, block, sizeof block)) > 0)
        inhalt.append(block, n);
    close(gesammelteFehlerausgabe);
    gesammelteFehlerausgabe = echteFehlerausgabe = -1;
    return inhalt;
}

QStringList gefangen(const QList<Nachricht> &nachrichten, const QRegularExpression &muster)
{
    QStringList namen;
    for (const Nachricht &n : nachrichten) {
        const QRegularExpressionMatch m = muster.match(n.text);
        if (m.hasMatch())
            namen.append(m.captured(1));
    }
    return namen;
}

// Why no platform came up, as far as Qt's messages and the environment tell.
QString warumKeineAnzeige(const QList<Nachricht> &nachrichten, const QString &abbruch)
{
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");

    // A plugin that is not there, or is there and fails without having tried
    // its display, is the cause, unless one failed at a display that is set.
    static const QRegularExpression fehlt(uR"re(^Could not find the Qt platform plugin "([^"]*)")re"_s);
    static const QRegularExpression gescheitert(uR"re(^Could not load the Qt platform plugin "([^"]*)".*even though it was found)re"_s);
    const auto gemeldet = [&nachrichten](QLatin1StringView anfang) {
        return std::any_of(nachrichten.cbegin(), nachrichten.cend(),
                           [anfang](const Nachricht &n) { return n.text.startsWith(anfang); });
    };
    const bool xVersucht = gemeldet("could not connect to display"_L1);
    const bool waylandVersucht = gemeldet("Failed to create wl_display"_L1);
    QStringList nichtLadbar = gefangen(nachrichten, fehlt);
    bool anAnzeigeGescheitert = false;
    for (const QString &name : gefangen(nachrichten, gescheitert)) {
        const bool x = name.startsWith("xcb"_L1), wl = name.startsWith("wayland"_L1);
        if ((x && !xVersucht) || (wl && !waylandVersucht) || (!x && !wl))
            nichtLadbar.append(name);
        anAnzeigeGescheitert = anAnzeigeGescheitert || (x && xVersucht && !display.isEmpty())
                               || (wl && waylandVersucht && !wayland.isEmpty());
    }
    if (!nichtLadbar.isEmpty() && !anAnzeigeGescheitert) {
        static const QRegularExpression vorhanden(uR"re(Available platform plugins are: ([^\n]*)\.)re"_s);
        QStringList namen = vorhanden.match(abbruch).captured(1).split(", "_L1, Qt::SkipEmptyParts);
        namen.sort();
        if (namen.isEmpty())
            return u"Wortolino kann die grafische Oberfläche „%1“ nicht laden, und Qt findet keine andere."_s.arg(nichtLadbar.constFirst());
        return u"Wortolino kann die grafische Oberfläche „%1“ nicht laden; vorhanden sind laut Qt: %2."_s
            .arg(nichtLadbar.constFirst(), namen.join(", "_L1));
    }
    if (display.isEmpty() && wayland.isEmpty())
        return u"Wortolino braucht eine grafische Anzeige, aber weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt."_s;
    // Only Wayland tried (the user chose it, with DISPLAY set beside): its display
    // is the one not reached; unset, the client library takes its default.
    const bool waylandGemeint = display.isEmpty() || (waylandVersucht && !xVersucht);
    const QString waylandName = wayland.isEmpty() ? u"wayland-0"_s : wayland;
    // A Wayland display by name is a socket in the runtime folder.
    if (waylandGemeint && !waylandName.startsWith(u'/') && !qEnvironmentVariable("XDG_RUNTIME_DIR").startsWith(u'/'))
        return u"Wortolino erreicht die Wayland-Anzeige „%1“ nicht, denn XDG_RUNTIME_DIR ist nicht gesetzt."_s.arg(waylandName);
    return u"Wortolino erreicht die grafische Anzeige „%1“ nicht."_s.arg(waylandGemeint ? waylandName : display);
}

void keineAnzeige(const QString &abbruch)
{
    QList<Nachricht> nachrichten;
    {
        const std::lock_guard lock(sperre);
        if (zurueckgehalten)
            nachrichten = *zurueckgehalten;
    }
    beendeSammeln();
    const QByteArray zeile = warumKeineAnzeige(nachrichten, abbruch).append(u'\n').toLocal8Bit();
    std::fputs(zeile.constData(), stderr);
    std::fflush(stderr);
    // Qt is half set up here: nothing of it may run on the way out.
    _exit(1);
}

void halteZurueck(QtMsgType typ, const QMessageLogContext &kontext, const QString &text)
{
    if (typ == QtFatalMsg)
        keineAnzeige(text);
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

// For the time Qt sets up: TMPDIR in place of the runtime folder that is not there.
class OhneLaufzeitordner {
public:
    OhneLaufzeitordner()
    {
        if (qEnvironmentVariable("XDG_RUNTIME_DIR").startsWith(u'/'))
            return;
        if (qEnvironmentVariableIsSet("TMPDIR"))
            m_temp = qgetenv("TMPDIR");
        m_aktiv = true;
        qputenv("TMPDIR", ersatzTemp);
    }
    ~OhneLaufzeitordner()
    {
        if (!m_aktiv)
            return;
        if (m_temp)
            qputenv("TMPDIR", *m_temp);
        else
            qunsetenv("TMPDIR");
    }
    OhneLaufzeitordner(const OhneLaufzeitordner &) = delete;
    OhneLaufzeitordner &operator=(const OhneLaufzeitordner &) = delete;

private:
    bool m_aktiv = false;
    std::optional<QByteArray> m_temp;
};

// Without a session bus libdbus would start one of its own (dbus-launch,
// with dbus-x11 installed), which outlives the program and writes to HOME.
void keinEigenerSitzungsbus()
{
    const QByteArray adresse = sitzungsbusAdresse(qgetenv("DBUS_SESSION_BUS_ADDRESS"), qgetenv("XDG_RUNTIME_DIR"));
    if (!adresse.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", adresse);
}

} // namespace

QByteArray sitzungsbusAdresse(const QByteArray &adresse, const QByteArray &laufzeitordner)
{
    if (!adresse.isEmpty())
        return adresse;
    // libdbus takes the bus of the user's session from there by itself.
    struct stat bus {};
    if (laufzeitordner.startsWith('/') && stat((laufzeitordner + "/bus").constData(), &bus) == 0
        && S_ISSOCK(bus.st_mode) && bus.st_uid == getuid())
        return {};
    // Unknown to libdbus: every attempt to reach the bus fails at once, and a
    // screen reader could not be reached without a session bus anyway.
    return QByteArrayLiteral("disabled:");
}

std::unique_ptr<QApplication> oeffneAnzeige(int &argc, char **argv)
{
    keinEigenerSitzungsbus();
    QList<Nachricht> nachrichten;
    {
        const std::lock_guard lock(sperre);
        zurueckgehalten = &nachrichten;
        vorher = qInstallMessageHandler(halteZurueck);
    }
    sammleFehlerausgabe();
    std::unique_ptr<QApplication> app;
    {
        const OhneLaufzeitordner ohneLaufzeitordner;
        // Declared after the temp folder's stand-in, so it is done before that is taken back.
        const Schriftvorlauf schriften;
        // Qt's only way to say that no platform could be set up is a fatal message from here.
        app = std::make_unique<QApplication>(argc, argv);
    }
    const QByteArray ausgabe = beendeSammeln();
    {
        const std::lock_guard lock(sperre);
        zurueckgehalten = nullptr;
        qInstallMessageHandler(vorher);
    }
    std::fwrite(ausgabe.constData(), 1, size_t(ausgabe.size()), stderr);
    const QString plattform = QGuiApplication::platformName();
    for (const Nachricht &n : nachrichten) {
        if (vomErsatzTemp(n.text) || vonVerworfenerWahl(n, plattform))
            continue;
        const QMessageLogContext kontext(n.datei.constData(), n.zeile, n.funktion.constData(),
                                         n.kategorie.constData());
        qt_message_output(n.typ, kontext, n.text);
    }
    return app;
}

std::unique_ptr<QApplication> oeffneOhneAnzeige(int &argc, char **argv)
{
    keinEigenerSitzungsbus();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing is shown, so Qt's remarks on the platform it shows nothing on
    // (a missing runtime folder and the like) would only bury the output.
    qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext &kontext, const QString &text) {
        if ((typ == QtCriticalMsg || typ == QtFatalMsg) && !vomErsatzTemp(text)) {
            std::fputs(qFormatLogMessage(typ, kontext, text).toLocal8Bit().append('\n').constData(), stderr);
            if (typ == QtFatalMsg)
                _exit(2);
        }
    });
    const OhneLaufzeitordner ohneLaufzeitordner;
    return std::make_unique<QApplication>(argc, argv);
}
