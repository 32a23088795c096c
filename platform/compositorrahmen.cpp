#include "platform/compositorrahmen.h"

#include "platform/qtversion.h"
#include "platform/umgehungen.h"

#include <QByteArray>
#include <QString>

#include <wayland-client-core.h>

#include <dlfcn.h>

#include <cstdint>
#include <type_traits>

using namespace Qt::StringLiterals;

namespace {

// Who answered that they draw the frames of a window that asks the compositor to.
enum class Rahmenzeichner {
    Compositor,
    Programm, // the compositor knows no frames of its own, or leaves them to the program
    Unbekannt, // no compositor reached, or no answer
};

// libwayland-client, looked up rather than linked: a start on X loads nothing
// more. Left loaded once opened, as Qt's Wayland plugin loads it next.
struct Wayland {
    decltype(&wl_display_connect) verbinde = nullptr;
    decltype(&wl_display_disconnect) trenne = nullptr;
    decltype(&wl_display_roundtrip) rundgang = nullptr;
    decltype(&wl_proxy_marshal_flags) sende = nullptr;
    decltype(&wl_proxy_add_listener) hoere = nullptr;
    decltype(&wl_proxy_get_version) version = nullptr;
    decltype(&wl_proxy_destroy) vergiss = nullptr;
    const wl_interface *registry = nullptr;
    const wl_interface *compositor = nullptr;
    const wl_interface *oberflaeche = nullptr;

    bool lade()
    {
        void *bibliothek = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!bibliothek)
            return false;
        const auto nimm = [bibliothek](auto &ziel, const char *name) {
            ziel = reinterpret_cast<std::remove_reference_t<decltype(ziel)>>(dlsym(bibliothek, name));
            return ziel != nullptr;
        };
        return nimm(verbinde, "wl_display_connect") && nimm(trenne, "wl_display_disconnect")
               && nimm(rundgang, "wl_display_roundtrip") && nimm(sende, "wl_proxy_marshal_flags")
               && nimm(hoere, "wl_proxy_add_listener") && nimm(version, "wl_proxy_get_version")
               && nimm(vergiss, "wl_proxy_destroy") && nimm(registry, "wl_registry_interface")
               && nimm(compositor, "wl_compositor_interface") && nimm(oberflaeche, "wl_surface_interface");
    }
};

// The parts of xdg-shell and xdg-decoration (version 1 each) used here, as
// wayland-scanner writes them from the protocols. A bound version's events
// are all listed: libwayland ends the connection on one it cannot read.
struct Protokoll {
    explicit Protokoll(const wl_interface *oberflaeche)
        : neueXdgOberflaeche{&xdgOberflaeche, oberflaeche}, neueDekoration{&dekoration, &toplevel}
    {
    }

    const wl_interface *keine[3] = {};
    const wl_interface *neueXdgOberflaeche[2];
    const wl_interface *neuesToplevel[1] = {&toplevel};
    const wl_interface *neueDekoration[2];

    const wl_message wmBaseAnfragen[4] = {
        {"destroy", "", keine}, {"create_positioner", "n", keine},
        {"get_xdg_surface", "no", neueXdgOberflaeche}, {"pong", "u", keine}};
    const wl_message wmBaseEreignisse[1] = {{"ping", "u", keine}};
    const wl_message xdgOberflaecheAnfragen[2] = {{"destroy", "", keine}, {"get_toplevel", "n", neuesToplevel}};
    const wl_message xdgOberflaecheEreignisse[1] = {{"configure", "u", keine}};
    const wl_message toplevelAnfragen[1] = {{"destroy", "", keine}};
    const wl_message toplevelEreignisse[2] = {{"configure", "iia", keine}, {"close", "", keine}};
    const wl_message verwalterAnfragen[2] = {{"destroy", "", keine},
                                             {"get_toplevel_decoration", "no", neueDekoration}};
    const wl_message dekorationAnfragen[2] = {{"destroy", "", keine}, {"set_mode", "u", keine}};
    const wl_message dekorationEreignisse[1] = {{"configure", "u", keine}};

    const wl_interface wmBase{"xdg_wm_base", 1, 4, wmBaseAnfragen, 1, wmBaseEreignisse};
    const wl_interface xdgOberflaeche{"xdg_surface", 1, 2, xdgOberflaecheAnfragen, 1, xdgOberflaecheEreignisse};
    const wl_interface toplevel{"xdg_toplevel", 1, 1, toplevelAnfragen, 2, toplevelEreignisse};
    const wl_interface verwalter{"zxdg_decoration_manager_v1", 1, 2, verwalterAnfragen, 0, nullptr};
    const wl_interface dekoration{"zxdg_toplevel_decoration_v1", 1, 2, dekorationAnfragen, 1, dekorationEreignisse};
};

// The requests' numbers in their interfaces, and zxdg_toplevel_decoration_v1's modes.
namespace anfrage {
constexpr uint32_t destroy = 0; // the first request of each interface here that has one
constexpr uint32_t wl_display_get_registry = 1;
constexpr uint32_t wl_registry_bind = 0;
constexpr uint32_t wl_compositor_create_surface = 0;
constexpr uint32_t wl_surface_commit = 6;
constexpr uint32_t xdg_wm_base_get_xdg_surface = 2;
constexpr uint32_t xdg_wm_base_pong = 3;
constexpr uint32_t xdg_surface_get_toplevel = 1;
constexpr uint32_t zxdg_decoration_manager_v1_get_toplevel_decoration = 1;
constexpr uint32_t zxdg_toplevel_decoration_v1_set_mode = 1;
} // namespace anfrage
constexpr uint32_t vomProgramm = 1;
constexpr uint32_t vomCompositor = 2;

struct Gefunden {
    const Wayland *wl = nullptr;
    const Protokoll *protokoll = nullptr;
    wl_proxy *registry = nullptr;
    wl_proxy *compositor = nullptr;
    wl_proxy *wmBase = nullptr;
    wl_proxy *verwalter = nullptr;
    bool eingerichtet = false;
    uint32_t modus = 0;

    wl_proxy *binde(uint32_t name, const wl_interface *art, uint32_t version) const
    {
        return wl->sende(registry, anfrage::wl_registry_bind, art, version, 0, name, art->name, version, nullptr);
    }
};

void global(void *daten, wl_proxy *, uint32_t name, const char *art, uint32_t)
{
    auto &g = *static_cast<Gefunden *>(daten);
    const QByteArray welche(art);
    if (welche == "wl_compositor" && !g.compositor)
        g.compositor = g.binde(name, g.wl->compositor, 1);
    else if (welche == "xdg_wm_base" && !g.wmBase)
        g.wmBase = g.binde(name, &g.protokoll->wmBase, 1);
    else if (welche == "zxdg_decoration_manager_v1" && !g.verwalter)
        g.verwalter = g.binde(name, &g.protokoll->verwalter, 1);
}

void globalWeg(void *, wl_proxy *, uint32_t) {}

void ping(void *daten, wl_proxy *wmBase, uint32_t serie)
{
    const auto &g = *static_cast<Gefunden *>(daten);
    g.wl->sende(wmBase, anfrage::xdg_wm_base_pong, nullptr, g.wl->version(wmBase), 0, serie);
}

void eingerichtet(void *daten, wl_proxy *, uint32_t)
{
    static_cast<Gefunden *>(daten)->eingerichtet = true;
}

void modus(void *daten, wl_proxy *, uint32_t welcher)
{
    static_cast<Gefunden *>(daten)->modus = welcher;
}

using Zuhoerer = void (*)(void);

// libwayland takes a listener as a table of untyped functions, one for each event.
Zuhoerer registryZuhoerer[] = {reinterpret_cast<Zuhoerer>(&global), reinterpret_cast<Zuhoerer>(&globalWeg)};
Zuhoerer wmBaseZuhoerer[] = {reinterpret_cast<Zuhoerer>(&ping)};
Zuhoerer xdgOberflaecheZuhoerer[] = {reinterpret_cast<Zuhoerer>(&eingerichtet)};
Zuhoerer dekorationZuhoerer[] = {reinterpret_cast<Zuhoerer>(&modus)};

void hoere(const Wayland &wl, wl_proxy *objekt, Zuhoerer *zuhoerer, Gefunden &g)
{
    wl.hoere(objekt, zuhoerer, &g);
}

void zerstoere(const Wayland &wl, wl_proxy *objekt)
{
    if (objekt)
        wl.sende(objekt, anfrage::destroy, nullptr, wl.version(objekt), WL_MARSHAL_FLAG_DESTROY);
}

// With a window of no picture: the compositor answers its first commit and never shows it.
Rahmenzeichner frageMitFenster(const Wayland &wl, wl_display *anzeige, const Protokoll &protokoll, Gefunden &g)
{
    hoere(wl, g.wmBase, wmBaseZuhoerer, g);
    wl_proxy *oberflaeche =
        wl.sende(g.compositor, anfrage::wl_compositor_create_surface, wl.oberflaeche, 1, 0, nullptr);
    wl_proxy *xdg = wl.sende(g.wmBase, anfrage::xdg_wm_base_get_xdg_surface, &protokoll.xdgOberflaeche, 1, 0,
                             nullptr, oberflaeche);
    hoere(wl, xdg, xdgOberflaecheZuhoerer, g);
    wl_proxy *toplevel = wl.sende(xdg, anfrage::xdg_surface_get_toplevel, &protokoll.toplevel, 1, 0, nullptr);
    wl_proxy *dekoration = wl.sende(g.verwalter, anfrage::zxdg_decoration_manager_v1_get_toplevel_decoration,
                                    &protokoll.dekoration, 1, 0, nullptr, toplevel);
    hoere(wl, dekoration, dekorationZuhoerer, g);
    // As Qt asks for every window with a frame.
    wl.sende(dekoration, anfrage::zxdg_toplevel_decoration_v1_set_mode, nullptr, 1, 0, vomCompositor);
    wl.sende(oberflaeche, anfrage::wl_surface_commit, nullptr, 1, 0);
    for (int runde = 0; runde < 4 && !g.eingerichtet; ++runde)
        if (wl.rundgang(anzeige) < 0)
            break;
    // Torn down in the protocol's order: the decoration before its window.
    for (wl_proxy *objekt : {dekoration, toplevel, xdg, oberflaeche})
        zerstoere(wl, objekt);
    if (g.eingerichtet && g.modus == vomCompositor)
        return Rahmenzeichner::Compositor;
    if (g.eingerichtet && g.modus == vomProgramm)
        return Rahmenzeichner::Programm;
    return Rahmenzeichner::Unbekannt;
}

Rahmenzeichner frage(const Wayland &wl, wl_display *anzeige)
{
    const Protokoll protokoll(wl.oberflaeche);
    Gefunden g{&wl, &protokoll};
    auto *als = reinterpret_cast<wl_proxy *>(anzeige);
    g.registry = wl.sende(als, anfrage::wl_display_get_registry, wl.registry, wl.version(als), 0, nullptr);
    hoere(wl, g.registry, registryZuhoerer, g);
    Rahmenzeichner antwort = Rahmenzeichner::Unbekannt;
    const bool gelesen = wl.rundgang(anzeige) >= 0;
    // Without the decoration protocol a compositor draws no frames for a client.
    if (gelesen && !g.verwalter)
        antwort = Rahmenzeichner::Programm;
    else if (gelesen && g.compositor && g.wmBase)
        antwort = frageMitFenster(wl, anzeige, protokoll, g);
    zerstoere(wl, g.verwalter);
    zerstoere(wl, g.wmBase);
    for (wl_proxy *objekt : {g.compositor, g.registry})
        if (objekt)
            wl.vergiss(objekt);
    return antwort;
}

// Asks the compositor that Qt would connect to (WAYLAND_DISPLAY, as libwayland
// reads it) on a connection of its own, with a window that is never shown.
Rahmenzeichner frageRahmenzeichner()
{
    Wayland wl;
    if (!wl.lade())
        return Rahmenzeichner::Unbekannt;
    wl_display *anzeige = wl.verbinde(nullptr);
    if (!anzeige)
        return Rahmenzeichner::Unbekannt;
    const Rahmenzeichner antwort = frage(wl, anzeige);
    wl.trenne(anzeige);
    return antwort;
}

} // namespace

// Qt 6.4.2 sets up EGL at its first window, 6.8.2 does not (smoke_wayland_sitzung:
// no EGL on sway, frames by Qt on mutter).
void lasseRahmenDemCompositor()
{
    const auto melde = [](bool angewandt, const QString &warum) {
        meldeUmgehung(Umgehung::RahmenVomCompositor, angewandt, warum);
    };
    if (!qtVor(6, 8))
        return melde(false, u"Qt ab 6.8 richtet OpenGL erst beim ersten Gebrauch ein"_s);
    if (qEnvironmentVariableIsSet("QT_WAYLAND_DISABLE_WINDOWDECORATION"))
        return melde(false, u"QT_WAYLAND_DISABLE_WINDOWDECORATION ist gesetzt"_s);
    // Wayland where the user chose it, or where no X server is named
    // (otherwise X comes first).
    const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    if (!(plattform.startsWith("wayland") || (plattform.isEmpty() && qEnvironmentVariableIsEmpty("DISPLAY"))))
        return melde(false, u"nicht auf Wayland"_s);
    // A connection handed over by the compositor is Qt's to take: libwayland
    // takes it out of the environment. And without a display named, libwayland
    // would tell the terminal about a missing one (or a missing runtime
    // folder) before Qt does.
    if (qEnvironmentVariableIsSet("WAYLAND_SOCKET"))
        return melde(false, u"WAYLAND_SOCKET ist gesetzt"_s);
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        return melde(false, u"WAYLAND_DISPLAY ist nicht gesetzt"_s);
    if (!name.startsWith('/') && !qgetenv("XDG_RUNTIME_DIR").startsWith('/'))
        return melde(false, u"kein Laufzeitordner für WAYLAND_DISPLAY"_s);
    switch (frageRahmenzeichner()) {
    case Rahmenzeichner::Compositor:
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
        return melde(true, u"der Compositor zeichnet die Rahmen"_s);
    case Rahmenzeichner::Programm:
        return melde(false, u"der Compositor überlässt die Rahmen dem Programm"_s);
    case Rahmenzeichner::Unbekannt:
        return melde(false, u"keine Antwort des Compositors"_s);
    }
}
