#include "platform/fenstersystem.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

namespace {

// Qt takes a list: it tries each in turn and stops at the first that starts.
char platformSchalter[] = "-platform";
char nurX[] = "xcb";
char xDannWayland[] = "xcb;wayland";

} // namespace

Fenstersystemwahl::Fenstersystemwahl(int argc, char **argv) : m_argc(argc), m_argv(argv, argv + argc)
{
    // Left to Qt, a Wayland session with XWayland gets the Wayland plugin, or
    // its warning where the plugin is missing. On X the opening screen is
    // placed and framed as designed. Qt 6.4 and 6.8 alike
    // (smoke_wayland_sitzung, X beside Wayland).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        // Right after the program's name, before anything of the player's.
        char *wahl = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? nurX : xDannWayland;
        m_argv.insert(m_argv.begin() + (argc > 0 ? 1 : 0), {platformSchalter, wahl});
        m_argc += 2;
    }
    m_argv.push_back(nullptr);
}

bool aufWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void endeVorDemAbbau(int status)
{
    if (!aufWayland())
        return;
    // Qt's Wayland teardown waits for its event thread, which now and then
    // never comes back (about one close in ten, on Qt 6.4.2 and 6.8.2 alike),
    // and the process would stay without a window; smoke_wayland_sitzung's
    // cycles of starts and closes show it. Once the loop has returned nothing
    // is left to save.
    std::fflush(nullptr);
    _exit(status);
}
