#include "platform/programmlauf.h"

#include "platform/anzeige.h"
#include "platform/dateiname.h"
#include "platform/signale.h"
#include "platform/sprache.h"
#include "platform/umgehungen.h"

#include <QApplication>

#include <cstdio>

#include <unistd.h>

// Quiet unless asked for: a player's terminal shows nothing of it.
Q_LOGGING_CATEGORY(wortolinoPlattform, "wortolino.plattform", QtWarningMsg)

using namespace Qt::StringLiterals;

namespace {

const Umgehungseintrag &eintrag(Umgehung art)
{
    return umgehungen[static_cast<std::size_t>(art)];
}

// The list is indexed by its kinds.
constexpr bool listeGeordnet()
{
    for (std::size_t i = 0; i < umgehungen.size(); ++i)
        if (static_cast<std::size_t>(umgehungen[i].art) != i)
            return false;
    return true;
}
static_assert(listeGeordnet());

} // namespace

void meldeUmgehung(Umgehung art, bool angewandt, const QString &warum)
{
    const Umgehungseintrag &e = eintrag(art);
    qCDebug(wortolinoPlattform).noquote() << QStringLiteral("%1: %2 (%3, %4) – %5")
                                                 .arg(angewandt ? u"angewandt"_s : u"ausgelassen"_s,
                                                      QString::fromUtf8(e.name), QString::fromUtf8(e.fuer),
                                                      QString::fromUtf8(e.ort), warum);
}

void meldeFehlendenNamen(Umgehung art, const char *name)
{
    meldeUmgehung(art, false, u"Qt kennt „%1“ nicht, es bleibt bei Qts eigenem Verhalten"_s.arg(QLatin1StringView(name)));
}

Programmlauf::Programmlauf(int &argc, char **argv) : m_argc(argc), m_argv(argv)
{
    // Before anything asks for the system's locale, which Qt reads once.
    setzeSystemspracheDeutsch();
}

Programmlauf::~Programmlauf() = default;

QStringList Programmlauf::argumente() const
{
    QStringList argumente;
    for (int i = 0; i < m_argc; ++i)
        argumente.append(dateinameAusBytes(m_argv[i]));
    return argumente;
}

QApplication &Programmlauf::mitAnzeige()
{
    waehleSitzungsbus();
    m_fenstersystem.emplace(m_argc, m_argv);
    m_anwendung = oeffneAnzeige(m_fenstersystem->argc(), m_fenstersystem->argv());
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.ombrecht.Wortolino"));
    installiereDeutscheTexte();
    beendeBeiSignal([] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    return *m_anwendung;
}

QApplication &Programmlauf::ohneAnzeige()
{
    waehleSitzungsbus();
    m_anwendung = oeffneOhneAnzeige(m_argc, m_argv);
    return *m_anwendung;
}

void Programmlauf::wartetAuf(std::function<bool(std::chrono::milliseconds)> fertig)
{
    m_fertig = std::move(fertig);
}

int Programmlauf::ende(int status)
{
    // Nothing would run the handler's work any more; a teardown that never
    // returns can still be ended from outside.
    endeBeiSignalSofort();
    // Qt's Wayland teardown waits for its event thread, which now and then
    // never comes back (about one close in ten), and the process would stay
    // without a window. Once the loop has returned nothing is left to save.
    const bool wayland = m_anwendung && aufWayland();
    meldeUmgehung(Umgehung::WaylandEnde, wayland,
                  wayland ? QStringLiteral("Ende ohne Qts Abbau") : QStringLiteral("nicht auf Wayland"));
    if (wayland)
        sofortEnde(status);
    // A file still delivering is read no further within a read or two; a read
    // stuck in the system may return while exit() destroys what it touches.
    if (m_fertig && !m_fertig(std::chrono::milliseconds(250)))
        sofortEnde(status);
    return status;
}

void Programmlauf::sofortEnde(int status)
{
    std::fflush(nullptr);
    _exit(status);
}
