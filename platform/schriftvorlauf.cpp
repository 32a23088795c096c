#include "platform/schriftvorlauf.h"

#include <QtGlobal>

#include <system_error>

#include <dlfcn.h>

Schriftvorlauf::Schriftvorlauf()
{
    // Qt's platform plugins take the launcher's DESKTOP_STARTUP_ID or
    // XDG_ACTIVATION_TOKEN out of the environment while they connect;
    // fontconfig must not read it meanwhile.
    if (qEnvironmentVariableIsSet("DESKTOP_STARTUP_ID") || qEnvironmentVariableIsSet("XDG_ACTIVATION_TOKEN"))
        return;
    // fontconfig comes with Qt's GUI library, which is linked with it: looked
    // up rather than linked, the build needs no headers of its own. Its
    // loading may run on any thread, and Qt's own call returns at once once
    // it is done.
    using Einlesen = int (*)();
    const auto einlesen = reinterpret_cast<Einlesen>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (!einlesen)
        return;
    try {
        m_faden = std::thread(einlesen);
    } catch (const std::system_error &) {
        // No thread: Qt reads the configuration itself, as ever.
    }
}

Schriftvorlauf::~Schriftvorlauf()
{
    if (m_faden.joinable())
        m_faden.join();
}
