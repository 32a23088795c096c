#include "platform/anzeige.h"

#include "core/texte.h"
#include "platform/programmlauf.h"
#include "platform/qtversion.h"
#include "platform/schriftvorlauf.h"
#include "platform/umgehungen.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFontDatabase>
#include <QList>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <mutex>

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
// the real one is kept here. Qt 6.4 and 6.8 alike (tst_befehlszeile's
// ohneAnzeige, smoke_wayland_sitzung's DISPLAY without an X server).
int echteFehlerausgabe = -1;
int gesammelteFehlerausgabe = -1;

// Qt 6.4 looks for its runtime folder while it sets up; without a usable
// XDG_RUNTIME_DIR it makes /tmp/runtime-$USER and says so, and one named that
// is not there it makes itself. Pointed at a temp folder below /dev/null (and,
// for a folder that is not there, at a runtime folder below it too), neither
// can be made, and the remarks that say so are dropped: nothing on the way
// needs the folder. Qt 6.8 makes none; the versions between are not measured
// and keep the detour. tst_anzeige's ohneLaufzeitordner shows the fault.
constexpr char ersatzTemp[] = "/dev/null";
constexpr char ersatzLaufzeitordner[] = "/dev/null/kein-laufzeitordner";

// A runtime folder that is there but not usable, whose remarks are dropped
// too; set before Qt is made, and only read afterwards.
QString unbrauchbarerLaufzeitordner;

bool vomErsatzTemp(const QString &text)
{
    if (!text.startsWith("QStandardPaths: "_L1))
        return false;
    return text.contains(QLatin1StringView(ersatzTemp) + u'/')
           || (!unbrauchbarerLaufzeitordner.isEmpty() && text.contains(unbrauchbarerLaufzeitordner));
}

// A runtime folder is usable as the XDG rules for it say: a folder of the
// user's own that no one else may enter. Qt takes no other and falls back to making one.
bool laufzeitordnerBrauchbar(const QByteArray &ordner)
{
    struct stat da {};
    return ordner.startsWith('/') && ::lstat(ordner.constData(), &da) == 0 && S_ISDIR(da.st_mode)
           && da.st_uid == ::geteuid() && (da.st_mode & 07777) == 0700;
}

// Where Qt was given a list ("xcb;wayland") and a later entry came up, an
// earlier one's failure (a DISPLAY no X server answers) is no fault: the
// program runs, and the player would only be misled. Qt 6.5 and later add a
// hint on a library that may well be installed after any failed xcb start
// (smoke_wayland_sitzung, DISPLAY without an X server beside WAYLAND_DISPLAY).
bool vonVerworfenerWahl(const Nachricht &n, const QString &plattform)
{
    if (plattform.startsWith("xcb"_L1))
        return false;
    return (n.kategorie == "qt.qpa.xcb" && n.text.startsWith("could not connect to display"_L1))
           || (n.kategorie == "qt.qpa.plugin"
               && (n.text.startsWith("Could not load the Qt platform plugin \"xcb\""_L1)
                   || n.text.startsWith("From 6.5.0, xcb-cursor0"_L1)));
}

void sammleFehlerausgabe()
{
    gesammelteFehlerausgabe = memfd_create("wortolino-stderr", MFD_CLOEXEC);
    if (gesammelteFehlerausgabe < 0) {
        meldeUmgehung(Umgehung::ZurueckgehalteneFehlerausgabe, false, u"keine anonyme Datei"_s);
        return;
    }
    std::fflush(stderr);
    echteFehlerausgabe = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (echteFehlerausgabe < 0 || dup2(gesammelteFehlerausgabe, STDERR_FILENO) < 0) {
        if (echteFehlerausgabe >= 0)
            close(echteFehlerausgabe);
        close(gesammelteFehlerausgabe);
        gesammelteFehlerausgabe = echteFehlerausgabe = -1;
        meldeUmgehung(Umgehung::ZurueckgehalteneFehlerausgabe, false, u"Standardfehler nicht umzulenken"_s);
        return;
    }
    meldeUmgehung(Umgehung::ZurueckgehalteneFehlerausgabe, true, u"bis die Anzeige gefunden ist"_s);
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
    // X alone tried (the user chose it, with a Wayland display beside): its
    // display is the one missing, whatever else the session offers.
    if (xVersucht && !waylandVersucht && display.isEmpty())
        return u"Wortolino erreicht keine X-Anzeige, denn DISPLAY ist nicht gesetzt."_s;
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
    // Said before the line, for a bug report on a start that found no display.
    for (const Nachricht &n : std::as_const(nachrichten)) {
        if (n.kategorie == wortolinoPlattform().categoryName()) {
            const QMessageLogContext kontext(n.datei.constData(), n.zeile, n.funktion.constData(), n.kategorie.constData());
            std::fputs(qFormatLogMessage(n.typ, kontext, n.text).toLocal8Bit().append('\n').constData(), stderr);
        }
    }
    // The line quotes DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM: whatever they hold is shown, not obeyed.
    const QByteArray zeile =
        steuerzeichenSichtbar(warumKeineAnzeige(nachrichten, abbruch), Sichtbar::ImTerminal).append(u'\n').toLocal8Bit();
    std::fputs(zeile.constData(), stderr);
    // Qt is half set up here: nothing of it may run on the way out.
    Programmlauf::sofortEnde(1);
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

// For the time Qt sets up: TMPDIR in place of the runtime folder that is not
// usable. One that is there stays named, as the Wayland client library finds
// its display in it.
class OhneLaufzeitordner {
public:
    OhneLaufzeitordner()
    {
        const QByteArray laufzeit = qgetenv("XDG_RUNTIME_DIR");
        unbrauchbarerLaufzeitordner.clear();
        if (!qtVor(6, 8)) {
            meldeUmgehung(Umgehung::Laufzeitordner, false, u"Qt %1 macht keinen"_s.arg(QLatin1StringView(qVersion())));
            return;
        }
        if (laufzeitordnerBrauchbar(laufzeit)) {
            meldeUmgehung(Umgehung::Laufzeitordner, false, u"XDG_RUNTIME_DIR ist brauchbar"_s);
            return;
        }
        meldeUmgehung(Umgehung::Laufzeitordner, true, u"XDG_RUNTIME_DIR fehlt oder ist nicht brauchbar"_s);
        m_tempGesetzt = qEnvironmentVariableIsSet("TMPDIR");
        m_temp = qgetenv("TMPDIR");
        m_aktiv = true;
        qputenv("TMPDIR", ersatzTemp);
        struct stat da {};
        if (!laufzeit.isEmpty() && ::lstat(laufzeit.constData(), &da) != 0) {
            m_laufzeitGesetzt = true;
            m_laufzeit = laufzeit;
            qputenv("XDG_RUNTIME_DIR", ersatzLaufzeitordner);
        } else if (!laufzeit.isEmpty()) {
            unbrauchbarerLaufzeitordner = QFile::decodeName(laufzeit);
        }
    }
    ~OhneLaufzeitordner()
    {
        if (!m_aktiv)
            return;
        if (m_tempGesetzt)
            qputenv("TMPDIR", m_temp);
        else
            qunsetenv("TMPDIR");
        if (m_laufzeitGesetzt)
            qputenv("XDG_RUNTIME_DIR", m_laufzeit);
    }
    OhneLaufzeitordner(const OhneLaufzeitordner &) = delete;
    OhneLaufzeitordner &operator=(const OhneLaufzeitordner &) = delete;

private:
    bool m_aktiv = false;
    // Flags beside the values: with std::optional, GCC 14 warns of a use
    // uninitialized that cannot happen.
    bool m_tempGesetzt = false;
    QByteArray m_temp;
    bool m_laufzeitGesetzt = false;
    QByteArray m_laufzeit;
};

// Fontconfig 2.15 (Debian 13) makes each <glob> of its configuration a path
// from the working folder; where that folder has been removed it drops the
// whole configuration, says so on standard error, and no font is found. Qt
// reads it while it sets up and when it first looks for a font: both happen
// from the root folder, and the program goes back to its own folder, in
// which the player's relative names still mean what the kernel makes of them.
class SchriftenAusDerWurzel {
public:
    SchriftenAusDerWurzel()
    {
        char *ordner = ::getcwd(nullptr, 0);
        const bool weg = !ordner && errno == ENOENT;
        std::free(ordner);
        meldeUmgehung(Umgehung::SchriftenAusDerWurzel, weg,
                      weg ? u"der Arbeitsordner ist entfernt"_s : u"der Arbeitsordner ist da"_s);
        if (!weg)
            return;
        m_ordner = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_ordner >= 0 && ::chdir("/") != 0) {
            ::close(m_ordner);
            m_ordner = -1;
        }
    }
    ~SchriftenAusDerWurzel()
    {
        if (m_ordner < 0)
            return;
        [[maybe_unused]] const int zurueck = ::fchdir(m_ordner);
        ::close(m_ordner);
    }
    SchriftenAusDerWurzel(const SchriftenAusDerWurzel &) = delete;
    SchriftenAusDerWurzel &operator=(const SchriftenAusDerWurzel &) = delete;

    // Once the application is made: the font database, read now rather than at the first text.
    void liesSchriften() const
    {
        if (m_ordner >= 0)
            QFontDatabase::families();
    }

private:
    int m_ordner = -1;
};

} // namespace

// Without a session bus libdbus would start one of its own (dbus-launch,
// with dbus-x11 installed), which outlives the program and writes to HOME.
// Qt 6.4 and 6.8 alike (smoke_sitzungsbus, without a session bus).
void waehleSitzungsbus()
{
    const QByteArray gegeben = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray adresse = sitzungsbusAdresse(gegeben, qgetenv("XDG_RUNTIME_DIR"));
    const bool keiner = adresse == "disabled:" && gegeben.isEmpty();
    meldeUmgehung(Umgehung::Sitzungsbus, keiner,
                  keiner              ? u"kein Sitzungsbus gegeben"_s
                  : gegeben.isEmpty() ? u"der Bus im Laufzeitordner"_s
                                      : u"DBUS_SESSION_BUS_ADDRESS ist gesetzt"_s);
    if (!adresse.isEmpty())
        qputenv("DBUS_SESSION_BUS_ADDRESS", adresse);
}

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
    QList<Nachricht> nachrichten;
    {
        const std::lock_guard lock(sperre);
        zurueckgehalten = &nachrichten;
        vorher = qInstallMessageHandler(halteZurueck);
    }
    sammleFehlerausgabe();
    std::unique_ptr<QApplication> app;
    {
        const SchriftenAusDerWurzel schriften;
        const OhneLaufzeitordner ohneLaufzeitordner;
        // Declared after the temp folder's stand-in, so it is done before that is taken back.
        const Schriftvorlauf vorlauf;
        // Qt's only way to say that no platform could be set up is a fatal message from here.
        app = std::make_unique<QApplication>(argc, argv);
        schriften.liesSchriften();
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
        // Qt quotes QT_QPA_PLATFORM in them as it was set; their line breaks are Qt's own.
        QStringList zeilen = n.text.split(u'\n');
        for (QString &zeile : zeilen)
            zeile = steuerzeichenSichtbar(zeile, Sichtbar::ImTerminal);
        qt_message_output(n.typ, kontext, zeilen.join(u'\n'));
    }
    return app;
}

std::unique_ptr<QApplication> oeffneOhneAnzeige(int &argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing is shown, so Qt's remarks on the platform it shows nothing on
    // (a missing runtime folder and the like) would only bury the output.
    // The workarounds' lines are asked for when they come.
    qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext &kontext, const QString &text) {
        const bool umgehung = kontext.category && std::strcmp(kontext.category, wortolinoPlattform().categoryName()) == 0;
        if (umgehung || ((typ == QtCriticalMsg || typ == QtFatalMsg) && !vomErsatzTemp(text))) {
            std::fputs(qFormatLogMessage(typ, kontext, text).toLocal8Bit().append('\n').constData(), stderr);
            if (typ == QtFatalMsg)
                Programmlauf::sofortEnde(2);
        }
    });
    const SchriftenAusDerWurzel schriften;
    const OhneLaufzeitordner ohneLaufzeitordner;
    auto app = std::make_unique<QApplication>(argc, argv);
    schriften.liesSchriften();
    return app;
}
