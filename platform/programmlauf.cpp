#include "platform/programmlauf.h"

#include "platform/anzeige.h"
#include "platform/compositorrahmen.h"
#include "platform/dateiname.h"
#include "platform/signale.h"
#include "platform/sprache.h"
#include "platform/umgehungen.h"

#include <QApplication>

#include <cstdio>

#include <unistd.h>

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
    lasseRahmenDemCompositor();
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
