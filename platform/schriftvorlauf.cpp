#include "platform/schriftvorlauf.h"

#include "platform/umgehungen.h"

#include <QtGlobal>

#include <system_error>

#include <dlfcn.h>

Schriftvorlauf::Schriftvorlauf()
{
    // Qt's platform plugins take the launcher's DESKTOP_STARTUP_ID or
    // XDG_ACTIVATION_TOKEN out of the environment while they connect;
    // fontconfig must not read it meanwhile.
    if (qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID") || qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN")) {
        meldeUmgehung(Umgehung::Schriftvorlauf, false, QStringLiteral("ein Startkennzeichen steht in der Umgebung"));
        return;
    }
    // fontconfig comes with Qt's GUI library, which is linked with it: looked
    // up rather than linked, the build needs no headers of its own. Its
    // loading may run on any thread, and Qt's own call returns at once once
    // it is done.
    using Einlesen = int (*)();
    const auto einlesen = reinterpret_cast<Einlesen>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!einlesen) {
        meldeFehlendenNamen(Umgehung::Schriftvorlauf, "FcInit");
        return;
    }
    try {
        m_faden = std::thread(einlesen);
        meldeUmgehung(Umgehung::Schriftvorlauf, true, QStringLiteral("neben dem Aufbau der Anzeige"));
    } catch (const std::system_error &) {
        meldeUmgehung(Umgehung::Schriftvorlauf, false, QStringLiteral("kein Faden"));
        // No thread: Qt reads the configuration itself, as ever.
    }
}

Schriftvorlauf::~Schriftvorlauf()
{
    if (m_faden.joinable())
        m_faden.join();
}
