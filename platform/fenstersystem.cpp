#include "platform/fenstersystem.h"

#include "platform/umgehungen.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QWindow>

#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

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
        meldeUmgehung(Umgehung::Plattformwahl, true, QString::fromLatin1(wahl));
    } else {
        meldeUmgehung(Umgehung::Plattformwahl, false,
                      qEnvironmentVariableIsEmpty("DISPLAY") ? QStringLiteral("DISPLAY ist nicht gesetzt")
                                                             : QStringLiteral("QT_QPA_PLATFORM ist gesetzt"));
    }
    m_argv.push_back(nullptr);
}

bool aufWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void ohneTitel(QWindow &fenster)
{
    const auto *x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x || !x->connection()) {
        meldeUmgehung(Umgehung::LeererFenstername, false, QStringLiteral("nicht auf X"));
        return;
    }
    xcb_connection_t *verbindung = x->connection();
    // Both asked for before either answer is awaited: one round trip.
    const auto frage = [verbindung](const char *name) {
        return xcb_intern_atom(verbindung, 0, static_cast<uint16_t>(std::strlen(name)), name);
    };
    const xcb_intern_atom_cookie_t name = frage("_NET_WM_NAME"), utf8 = frage("UTF8_STRING");
    const auto antwort = [verbindung](xcb_intern_atom_cookie_t c) {
        xcb_intern_atom_reply_t *a = xcb_intern_atom_reply(verbindung, c, nullptr);
        const xcb_atom_t atom = a ? a->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(a);
        return atom;
    };
    const xcb_atom_t netWmName = antwort(name), utf8String = antwort(utf8);
    if (netWmName == XCB_ATOM_NONE || utf8String == XCB_ATOM_NONE) {
        meldeUmgehung(Umgehung::LeererFenstername, false, QStringLiteral("der X-Server kennt die Namen nicht"));
        return;
    }
    meldeUmgehung(Umgehung::LeererFenstername, true, QStringLiteral("Qt setzt dort den Programmnamen"));
    // The ICCCM name Qt already sets from the title itself, empty.
    xcb_change_property(verbindung, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(fenster.winId()), netWmName,
                        utf8String, 8, 0, nullptr);
    xcb_flush(verbindung);
}
