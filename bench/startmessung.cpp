// Times the start-up of whole programs on a running X server or sway: from
// the fork until each of the program's top-level windows is mapped and drawn
// all over, then ends the program and takes its peak resident memory from wait4.
// Two programs are started in turn, round by round, so that the machine's
// drift hits both alike; the figures are compared pair by pair.
//
// "Drawn all over" is read from the DAMAGE extension: every pixel of the
// window that no later window covers has been written by the program. Qt
// windows have no background, so the server itself draws nothing into them.
// The libraries the program has loaded by then are read from /proc, so that
// one more pulled in at start shows, and so is the CPU time it has used.
//
// On sway the compositor says itself when a window appears: its IPC event
// "window" with change "new" is sent when it maps the window, which wlroots
// does on the first commit that brings a buffer, so the picture is there.
// That is the moment the player sees it, taken where it is shown; the
// client's own record of its commits (WAYLAND_DEBUG) would tell when the
// program sent it, and would slow the program itself.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;

struct Programm {
    std::string pfad;
    std::string name;
    int fensterzahl = 1;
};

struct Messung {
    double millisekunden = 0;
    double spitzeMib = 0;
    std::set<std::string> bibliotheken; // shared objects mapped once all windows were drawn
    double rechenMillisekunden = 0;     // CPU time of all its threads by then
};

// CPU time the process's threads have had so far, from the scheduler's own
// count in nanoseconds: unlike the time on the clock, it hardly grows when
// other work on the machine keeps the program waiting for a core.
double rechenzeitMillisekunden(pid_t pid)
{
    double summe = 0;
    const std::string aufgaben = "/proc/" + std::to_string(pid) + "/task";
    if (DIR *ordner = opendir(aufgaben.c_str())) {
        while (const dirent *eintrag = readdir(ordner)) {
            if (eintrag->d_name[0] == '.')
                continue;
            std::ifstream zaehler(aufgaben + "/" + eintrag->d_name + "/schedstat");
            unsigned long long nanosekunden = 0;
            if (zaehler >> nanosekunden)
                summe += static_cast<double>(nanosekunden) / 1e6;
        }
        closedir(ordner);
    }
    return summe;
}

// Every shared object in the process's address space, by its path.
std::set<std::string> geladeneBibliotheken(pid_t pid)
{
    std::set<std::string> pfade;
    std::ifstream karte("/proc/" + std::to_string(pid) + "/maps");
    for (std::string zeile; std::getline(karte, zeile);) {
        const std::size_t pfad = zeile.find('/');
        if (pfad == std::string::npos)
            continue;
        const std::string name = zeile.substr(pfad);
        const std::string datei = name.substr(name.find_last_of('/') + 1);
        if (datei.find(".so") != std::string::npos)
            pfade.insert(name);
    }
    return pfade;
}

struct Fenster {
    int breite = 0;
    int hoehe = 0;
    bool gezeigt = false;
    bool vomProgramm = false;
    std::vector<std::uint8_t> bemalt;
    std::size_t bemaltAnzahl = 0;

    void neueGroesse(int b, int h)
    {
        if (b == breite && h == hoehe && !bemalt.empty())
            return;
        breite = b;
        hoehe = h;
        // A new size exposes new pixels: what was drawn before no longer counts.
        bemalt.assign(static_cast<std::size_t>(b) * static_cast<std::size_t>(h), 0);
        bemaltAnzahl = 0;
    }

    void bemale(int rx, int ry, int rb, int rh)
    {
        const int x0 = std::max(rx, 0), y0 = std::max(ry, 0);
        const int x1 = std::min(rx + rb, breite), y1 = std::min(ry + rh, hoehe);
        if (x0 >= x1)
            return;
        // Counted and filled a row at a time: a byte loop that adds to the member
        // cannot be vectorized and made this helper lag behind the server's events.
        for (int j = y0; j < y1; ++j) {
            std::uint8_t *zeile = bemalt.data() + static_cast<std::size_t>(j) * breite;
            bemaltAnzahl += static_cast<std::size_t>(std::count(zeile + x0, zeile + x1, std::uint8_t{0}));
            std::memset(zeile + x0, 1, static_cast<std::size_t>(x1 - x0));
        }
    }
};

[[noreturn]] void abbruch(const std::string &text)
{
    std::fprintf(stderr, "startmessung: %s\n", text.c_str());
    std::exit(2);
}

// The start-up loop, for whichever window system tells when windows appear.
class Beobachter {
public:
    virtual ~Beobachter() = default;

    Messung miss(const Programm &p, double zeitgrenzeSekunden, bool ausgabeZeigen)
    {
        neuerStart();
        const Uhr::time_point start = Uhr::now();
        const pid_t pid = fork();
        if (pid < 0)
            abbruch("fork schlug fehl");
        m_pid = pid;
        if (pid == 0) {
            if (!ausgabeZeigen) {
                const int nichts = open("/dev/null", O_WRONLY);
                dup2(nichts, STDOUT_FILENO);
                dup2(nichts, STDERR_FILENO);
            }
            close(dateideskriptor());
            execl(p.pfad.c_str(), p.pfad.c_str(), static_cast<char *>(nullptr));
            _exit(127);
        }

        const Uhr::time_point grenze = start + std::chrono::duration_cast<Uhr::duration>(
                                                   std::chrono::duration<double>(zeitgrenzeSekunden));
        std::optional<Uhr::time_point> fertig;
        while (!fertig) {
            // The time the server's news came in, not the time this helper
            // has finished counting it: the count costs more for overlapping
            // windows than for one, and must not weigh on the program.
            const Uhr::time_point eingang = Uhr::now();
            // Nothing new from the server, nothing new to count.
            if (verarbeiteEreignisse() && fertigeFenster() >= p.fensterzahl) {
                fertig = eingang;
                break;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                abbruch(p.name + " endete, bevor seine Fenster gezeichnet waren");
            const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(grenze - Uhr::now());
            if (rest.count() <= 0) {
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                abbruch(p.name + ": nach " + std::to_string(zeitgrenzeSekunden) + " s nur "
                        + std::to_string(fertigeFenster()) + " von " + std::to_string(p.fensterzahl)
                        + " Fenstern gezeichnet (" + std::to_string(gezeigteFenster()) + " gezeigt)" + zustand());
            }
            pollfd pfd{dateideskriptor(), POLLIN, 0};
            if (poll(&pfd, 1, static_cast<int>(std::min<long long>(rest.count(), 50))) == 0) {
                ruhe();
                if (fertigeFenster() >= p.fensterzahl)
                    fertig = Uhr::now();
            }
        }

        if (!m_bildPfad.empty())
            speichereBild(m_bildPfad + "-" + p.name + ".ppm");
        const double rechenzeit = rechenzeitMillisekunden(pid);
        std::set<std::string> bibliotheken = geladeneBibliotheken(pid);
        kill(pid, SIGKILL);
        int status = 0;
        rusage verbrauch{};
        wait4(pid, &status, 0, &verbrauch);
        warteBisFensterWeg();

        Messung m;
        m.millisekunden = std::chrono::duration<double, std::milli>(*fertig - start).count();
        m.spitzeMib = static_cast<double>(verbrauch.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
        m.bibliotheken = std::move(bibliotheken);
        m.rechenMillisekunden = rechenzeit;
        return m;
    }

    void bildNach(std::string pfad) { m_bildPfad = std::move(pfad); }

protected:
    virtual int dateideskriptor() const = 0;
    // Forgets the windows of the program measured before.
    virtual void neuerStart() = 0;
    // Whether anything came in.
    virtual bool verarbeiteEreignisse() = 0;
    // The program's windows that are shown as far as this system can tell.
    virtual int fertigeFenster() const = 0;
    virtual int gezeigteFenster() const = 0;
    // Nothing came in for a while.
    virtual void ruhe() {}
    virtual std::string zustand() const = 0;
    virtual void warteBisFensterWeg() = 0;
    virtual void speichereBild(const std::string &) const {}

    pid_t m_pid = 0;
    std::string m_bildPfad;
};

class XBeobachter : public Beobachter {
public:
    XBeobachter()
    {
        m_x = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_x))
            abbruch("keine Verbindung zum X-Server (DISPLAY gesetzt?)");
        m_wurzel = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_x, &xcb_damage_id);
        if (!damage || !damage->present)
            abbruch("der X-Server hat keine DAMAGE-Erweiterung");
        m_damageEreignis = damage->first_event + XCB_DAMAGE_NOTIFY;
        free(xcb_damage_query_version_reply(m_x, xcb_damage_query_version(m_x, 1, 1), nullptr));
        const char pidName[] = "_NET_WM_PID";
        if (xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
                m_x, xcb_intern_atom(m_x, 0, sizeof pidName - 1, pidName), nullptr)) {
            m_pidAtom = atom->atom;
            free(atom);
        }
        const std::uint32_t maske = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, m_wurzel, XCB_CW_EVENT_MASK, &maske);
        xcb_flush(m_x);
    }

    ~XBeobachter() override { xcb_disconnect(m_x); }

private:
    int dateideskriptor() const override { return xcb_get_file_descriptor(m_x); }

    void neuerStart() override
    {
        m_fenster.clear();
        m_lagen.reset();
    }

    // A quiet server: look at the windows afresh, should one have moved
    // inside its frame, which no event here reports.
    void ruhe() override { m_lagen.reset(); }

    int fertigeFenster() const override { return bemalteFenster(); }

    bool verarbeiteEreignisse() override
    {
        if (xcb_connection_has_error(m_x))
            abbruch("die Verbindung zum X-Server brach ab");
        bool neu = false;
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_x)) {
            verarbeite(e);
            free(e);
            neu = true;
        }
        return neu;
    }

    void verarbeite(const xcb_generic_event_t *e)
    {
        const std::uint8_t art = e->response_type & 0x7f;
        if (art == 0)
            return; // an error, mostly a damage object for a window already gone
        if (art == m_damageEreignis) {
            const auto *d = reinterpret_cast<const xcb_damage_notify_event_t *>(e);
            if (auto it = m_fenster.find(d->drawable); it != m_fenster.end())
                it->second.bemale(d->area.x, d->area.y, d->area.width, d->area.height);
            return;
        }
        // Anything else may have moved, restacked, shown or hidden a window.
        m_lagen.reset();
        switch (art) {
        case XCB_CREATE_NOTIFY: {
            const auto *c = reinterpret_cast<const xcb_create_notify_event_t *>(e);
            if (c->parent != m_wurzel || m_fenster.count(c->window))
                return;
            Fenster &f = m_fenster[c->window];
            f.neueGroesse(c->width, c->height);
            // A window manager reparents the window: follow it itself, not the root's children.
            const std::uint32_t maske = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(m_x, c->window, XCB_CW_EVENT_MASK, &maske);
            xcb_damage_create(m_x, xcb_generate_id(m_x), c->window,
                              XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            holeNach(c->window);
            return;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto *c = reinterpret_cast<const xcb_configure_notify_event_t *>(e);
            if (auto it = m_fenster.find(c->window); it != m_fenster.end())
                it->second.neueGroesse(c->width, c->height);
            return;
        }
        case XCB_MAP_NOTIFY:
            gezeigt(reinterpret_cast<const xcb_map_notify_event_t *>(e)->window);
            return;
        case XCB_UNMAP_NOTIFY: {
            const auto *u = reinterpret_cast<const xcb_unmap_notify_event_t *>(e);
            if (auto it = m_fenster.find(u->window); it != m_fenster.end())
                it->second.gezeigt = false;
            return;
        }
        case XCB_DESTROY_NOTIFY:
            m_fenster.erase(reinterpret_cast<const xcb_destroy_notify_event_t *>(e)->window);
            return;
        default:
            return;
        }
    }

    void gezeigt(xcb_window_t fenster)
    {
        auto it = m_fenster.find(fenster);
        if (it == m_fenster.end() || it->second.gezeigt)
            return;
        // The window manager's frames are top-level windows too, but not the program's.
        if (fensterPid(fenster) != m_pid) {
            m_fenster.erase(it);
            return;
        }
        it->second.gezeigt = true;
        it->second.vomProgramm = true;
    }

    // This helper learns of a window only after the server has made it, and
    // the program and the window manager go on meanwhile: on a busy machine
    // the window was sometimes resized, reparented and mapped before the
    // selection above took hold, its MapNotify went to the new parent alone,
    // and the run waited for a window it thought hidden. What the window is
    // now is asked after the selection, so nothing falls between the two. A
    // window already shown may have been drawn before the damage object
    // existed: an exposure, which changes no pixel of a window without
    // background, has the program draw it once more.
    void holeNach(xcb_window_t fenster)
    {
        const auto attributeFrage = xcb_get_window_attributes(m_x, fenster);
        const auto geometrieFrage = xcb_get_geometry(m_x, fenster);
        xcb_get_window_attributes_reply_t *attribute = xcb_get_window_attributes_reply(m_x, attributeFrage, nullptr);
        xcb_get_geometry_reply_t *geometrie = xcb_get_geometry_reply(m_x, geometrieFrage, nullptr);
        auto it = m_fenster.find(fenster);
        if (attribute && geometrie && it != m_fenster.end()) {
            it->second.neueGroesse(geometrie->width, geometrie->height);
            if (attribute->map_state != XCB_MAP_STATE_UNMAPPED) {
                gezeigt(fenster);
                if (m_fenster.count(fenster))
                    xcb_clear_area(m_x, 1, fenster, 0, 0, 0, 0);
            }
        }
        free(attribute);
        free(geometrie);
        xcb_flush(m_x);
    }

    // Each window as this helper sees it, for a run that gives up.
    std::string zustand() const override
    {
        std::string text;
        for (const auto &[id, f] : m_fenster) {
            char zeile[160];
            std::snprintf(zeile, sizeof zeile, "\n  Fenster 0x%x: %dx%d, %s, %zu von %zu Pixeln gezeichnet", id, f.breite,
                          f.hoehe, f.gezeigt ? "gezeigt" : "nicht gezeigt", f.bemaltAnzahl, f.bemalt.size());
            text += zeile;
        }
        return text;
    }

    pid_t fensterPid(xcb_window_t fenster) const
    {
        pid_t pid = 0;
        if (xcb_get_property_reply_t *wert = xcb_get_property_reply(
                m_x, xcb_get_property(m_x, 0, fenster, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr)) {
            if (xcb_get_property_value_length(wert) == 4)
                pid = static_cast<pid_t>(*static_cast<const std::uint32_t *>(xcb_get_property_value(wert)));
            free(wert);
        }
        return pid;
    }

    std::pair<int, int> aufDemSchirm(xcb_window_t fenster) const
    {
        std::pair<int, int> ort{0, 0};
        if (xcb_translate_coordinates_reply_t *r = xcb_translate_coordinates_reply(
                m_x, xcb_translate_coordinates(m_x, fenster, m_wurzel, 0, 0), nullptr)) {
            ort = {r->dst_x, r->dst_y};
            free(r);
        }
        return ort;
    }

    int gezeigteFenster() const override
    {
        return static_cast<int>(std::count_if(m_fenster.begin(), m_fenster.end(),
                                              [](const auto &f) { return f.second.gezeigt; }));
    }

    int bemalteFenster() const
    {
        int n = 0;
        for (const auto &[id, f] : m_fenster)
            n += f.gezeigt && istBemalt(id, f);
        return n;
    }

    // The window's ancestor among the root's children: its frame, or itself.
    xcb_window_t oberstes(xcb_window_t fenster) const
    {
        for (int tiefe = 0; tiefe < 16; ++tiefe) {
            xcb_query_tree_reply_t *baum = xcb_query_tree_reply(m_x, xcb_query_tree(m_x, fenster), nullptr);
            if (!baum)
                return fenster;
            const xcb_window_t eltern = baum->parent;
            free(baum);
            if (eltern == m_wurzel || eltern == XCB_WINDOW_NONE)
                return fenster;
            fenster = eltern;
        }
        return fenster;
    }

    // The root's children in stacking order, bottom first.
    std::vector<xcb_window_t> stapel() const
    {
        std::vector<xcb_window_t> kinder;
        if (xcb_query_tree_reply_t *baum = xcb_query_tree_reply(m_x, xcb_query_tree(m_x, m_wurzel), nullptr)) {
            const xcb_window_t *k = xcb_query_tree_children(baum);
            kinder.assign(k, k + xcb_query_tree_children_length(baum));
            free(baum);
        }
        return kinder;
    }

    struct Rechteck {
        int x, y, breite, hoehe;
    };

    // Where each shown window lies on the screen, bottom first. Asked of the
    // server only after an event other than damage: while only damage comes
    // in, nothing has moved, and a round trip would wait behind the very
    // pictures being counted.
    const std::vector<std::pair<xcb_window_t, Rechteck>> &lagen() const
    {
        if (m_lagen)
            return *m_lagen;
        const std::vector<xcb_window_t> reihe = stapel();
        const auto platz = [&](xcb_window_t w) { return std::find(reihe.begin(), reihe.end(), oberstes(w)) - reihe.begin(); };
        std::vector<std::pair<std::ptrdiff_t, std::pair<xcb_window_t, Rechteck>>> geordnet;
        for (const auto &[id, f] : m_fenster) {
            if (f.gezeigt) {
                const auto [x, y] = aufDemSchirm(id);
                geordnet.push_back({platz(id), {id, {x, y, f.breite, f.hoehe}}});
            }
        }
        std::stable_sort(geordnet.begin(), geordnet.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        m_lagen.emplace();
        for (const auto &g : geordnet)
            m_lagen->push_back(g.second);
        return *m_lagen;
    }

    // Pixels under a window above it cannot be drawn and are not asked for.
    // Which lies above is asked of the server: the order in which this helper
    // learns of the maps need not be the order on screen.
    bool istBemalt(xcb_window_t id, const Fenster &f) const
    {
        const std::size_t flaeche = f.bemalt.size();
        if (flaeche == 0 || f.bemaltAnzahl == 0)
            return false;
        if (f.bemaltAnzahl == flaeche)
            return true;
        const bool andere = std::any_of(m_fenster.begin(), m_fenster.end(),
                                        [id](const auto &g) { return g.first != id && g.second.gezeigt; });
        if (!andere)
            return false;
        const auto &alle = lagen();
        const auto eigene = std::find_if(alle.begin(), alle.end(), [id](const auto &l) { return l.first == id; });
        if (eigene == alle.end())
            return false;
        // What lies above, in the window's own coordinates.
        const Rechteck &selbst = eigene->second;
        std::vector<Rechteck> darueber;
        for (auto it = std::next(eigene); it != alle.end(); ++it) {
            const Rechteck &g = it->second;
            darueber.push_back({g.x - selbst.x, g.y - selbst.y, g.breite, g.hoehe});
        }
        if (darueber.empty())
            return false;
        // Row by row, the stretches no window above covers must hold no undrawn pixel.
        std::vector<std::pair<int, int>> bedeckt;
        for (int j = 0; j < f.hoehe; ++j) {
            bedeckt.clear();
            for (const Rechteck &g : darueber)
                if (j >= g.y && j < g.y + g.hoehe)
                    bedeckt.push_back({std::max(g.x, 0), std::min(g.x + g.breite, f.breite)});
            std::sort(bedeckt.begin(), bedeckt.end());
            const std::uint8_t *zeile = f.bemalt.data() + static_cast<std::size_t>(j) * f.breite;
            int x = 0;
            const auto frei = [&](int bis) {
                return bis <= x || std::memchr(zeile + x, 0, static_cast<std::size_t>(bis - x)) == nullptr;
            };
            for (const auto &[von, bis] : bedeckt) {
                if (von >= bis)
                    continue;
                if (!frei(von))
                    return false;
                x = std::max(x, bis);
            }
            if (!frei(f.breite))
                return false;
        }
        return true;
    }

    void warteBisFensterWeg() override
    {
        auto offen = [this] {
            return std::any_of(m_fenster.begin(), m_fenster.end(),
                               [](const auto &f) { return f.second.vomProgramm; });
        };
        const Uhr::time_point grenze = Uhr::now() + std::chrono::seconds(10);
        while (offen()) {
            if (Uhr::now() > grenze)
                abbruch("die Fenster eines beendeten Programms verschwinden nicht");
            pollfd pfd{xcb_get_file_descriptor(m_x), POLLIN, 0};
            poll(&pfd, 1, 50);
            verarbeiteEreignisse();
        }
        // What is left was never mapped by the program: its hidden windows, or the window manager's.
        m_fenster.clear();
        m_lagen.reset();
    }

    // The whole screen as a PPM picture, to see with one's own eyes what counted as drawn.
    void speichereBild(const std::string &pfad) const override
    {
        const xcb_screen_t *schirm = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data;
        const int b = schirm->width_in_pixels, h = schirm->height_in_pixels;
        xcb_get_image_reply_t *bild = xcb_get_image_reply(
            m_x,
            xcb_get_image(m_x, XCB_IMAGE_FORMAT_Z_PIXMAP, m_wurzel, 0, 0, static_cast<std::uint16_t>(b),
                          static_cast<std::uint16_t>(h), ~0u),
            nullptr);
        if (!bild)
            return;
        const std::uint8_t *daten = xcb_get_image_data(bild);
        const int laenge = xcb_get_image_data_length(bild);
        if (laenge >= b * h * 4) {
            std::ofstream aus(pfad, std::ios::binary);
            aus << "P6\n" << b << ' ' << h << "\n255\n";
            for (int i = 0; i < b * h; ++i) {
                const char rgb[3] = {static_cast<char>(daten[4 * i + 2]), static_cast<char>(daten[4 * i + 1]),
                                     static_cast<char>(daten[4 * i])};
                aus.write(rgb, 3);
            }
        }
        free(bild);
    }

    xcb_connection_t *m_x = nullptr;
    xcb_window_t m_wurzel = 0;
    std::uint8_t m_damageEreignis = 0;
    std::map<xcb_window_t, Fenster> m_fenster;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
    mutable std::optional<std::vector<std::pair<xcb_window_t, Rechteck>>> m_lagen;
};

// sway's IPC: "i3-ipc", the payload's length and type, the payload in JSON.
// Of the window events only the change and the container's id and pid count.
class SwayBeobachter : public Beobachter {
public:
    SwayBeobachter()
    {
        const char *pfad = std::getenv("SWAYSOCK");
        if (!pfad || !*pfad)
            abbruch("SWAYSOCK ist nicht gesetzt");
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        if (std::strlen(pfad) >= sizeof adresse.sun_path)
            abbruch("SWAYSOCK ist zu lang");
        std::strcpy(adresse.sun_path, pfad);
        m_sock = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_sock < 0 || connect(m_sock, reinterpret_cast<const sockaddr *>(&adresse), sizeof adresse) != 0)
            abbruch(std::string("keine Verbindung zu sway über ") + pfad);
        sende(abonnieren, R"(["window"])");
        // The answer comes before any event.
        std::string antwort;
        while (!naechsteNachricht(antwort))
            lies(true);
        if (antwort.find("true") == std::string::npos)
            abbruch("sway verweigert die Fensterereignisse: " + antwort);
    }

    ~SwayBeobachter() override { close(m_sock); }

private:
    static constexpr std::uint32_t abonnieren = 2;
    static constexpr std::uint32_t fensterEreignis = 0x80000003;
    static constexpr char magie[] = {'i', '3', '-', 'i', 'p', 'c'};
    static constexpr std::size_t kopf = sizeof magie + 8;

    int dateideskriptor() const override { return m_sock; }
    void neuerStart() override { m_fenster.clear(); }
    int fertigeFenster() const override { return static_cast<int>(m_fenster.size()); }
    int gezeigteFenster() const override { return fertigeFenster(); }

    std::string zustand() const override
    {
        std::string text;
        for (const long id : m_fenster)
            text += "\n  Fenster " + std::to_string(id) + ": gezeigt";
        return text;
    }

    void sende(std::uint32_t art, const std::string &inhalt)
    {
        std::string nachricht(magie, sizeof magie);
        const std::uint32_t laenge = static_cast<std::uint32_t>(inhalt.size());
        nachricht.append(reinterpret_cast<const char *>(&laenge), 4);
        nachricht.append(reinterpret_cast<const char *>(&art), 4);
        nachricht += inhalt;
        if (write(m_sock, nachricht.data(), nachricht.size()) != static_cast<ssize_t>(nachricht.size()))
            abbruch("sway nimmt keine Nachricht an");
    }

    // Reads what is there (or waits for something); false when nothing was.
    bool lies(bool warten)
    {
        char block[65536];
        const ssize_t n = recv(m_sock, block, sizeof block, warten ? 0 : MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            abbruch("die Verbindung zu sway brach ab");
        if (n <= 0)
            return false;
        m_puffer.append(block, static_cast<std::size_t>(n));
        return true;
    }

    // Takes one whole message off the buffer; false while none is complete.
    bool naechsteNachricht(std::string &inhalt, std::uint32_t *art = nullptr)
    {
        if (m_puffer.size() < kopf)
            return false;
        if (m_puffer.compare(0, sizeof magie, magie, sizeof magie) != 0)
            abbruch("sway sendet etwas anderes als IPC");
        std::uint32_t laenge = 0, typ = 0;
        std::memcpy(&laenge, m_puffer.data() + sizeof magie, 4);
        std::memcpy(&typ, m_puffer.data() + sizeof magie + 4, 4);
        if (m_puffer.size() < kopf + laenge)
            return false;
        inhalt = m_puffer.substr(kopf, laenge);
        m_puffer.erase(0, kopf + laenge);
        if (art)
            *art = typ;
        return true;
    }

    // The value after "schluessel": from where, a string's content or a number's digits.
    static std::string wert(const std::string &json, const std::string &schluessel, std::size_t ab = 0)
    {
        std::size_t i = json.find('"' + schluessel + '"', ab);
        if (i == std::string::npos)
            return {};
        i = json.find(':', i);
        if (i == std::string::npos)
            return {};
        i = json.find_first_not_of(" \t\n", i + 1);
        if (i == std::string::npos)
            return {};
        if (json[i] == '"') {
            const std::size_t ende = json.find('"', i + 1);
            return ende == std::string::npos ? std::string{} : json.substr(i + 1, ende - i - 1);
        }
        const std::size_t ende = json.find_first_not_of("-0123456789", i);
        return json.substr(i, ende == std::string::npos ? std::string::npos : ende - i);
    }

    void verarbeite(const std::string &json)
    {
        const std::size_t behaelter = json.find("\"container\"");
        if (behaelter == std::string::npos)
            return;
        const std::string aenderung = wert(json, "change");
        const std::string id = wert(json, "id", behaelter);
        const std::string pid = wert(json, "pid", behaelter);
        if (id.empty() || pid.empty() || std::atol(pid.c_str()) != m_pid)
            return;
        if (aenderung == "new")
            m_fenster.insert(std::atol(id.c_str()));
        else if (aenderung == "close")
            m_fenster.erase(std::atol(id.c_str()));
    }

    bool verarbeiteEreignisse() override
    {
        bool neu = false;
        while (lies(false)) {
        }
        std::string inhalt;
        std::uint32_t art = 0;
        while (naechsteNachricht(inhalt, &art)) {
            if (art == fensterEreignis)
                verarbeite(inhalt);
            neu = true;
        }
        return neu;
    }

    void warteBisFensterWeg() override
    {
        const Uhr::time_point grenze = Uhr::now() + std::chrono::seconds(10);
        while (!m_fenster.empty()) {
            if (Uhr::now() > grenze)
                abbruch("die Fenster eines beendeten Programms verschwinden nicht");
            pollfd pfd{m_sock, POLLIN, 0};
            poll(&pfd, 1, 50);
            verarbeiteEreignisse();
        }
    }

    int m_sock = -1;
    std::string m_puffer;
    std::set<long> m_fenster; // the program's containers that sway has mapped
};

double median(std::vector<double> werte)
{
    std::sort(werte.begin(), werte.end());
    const std::size_t n = werte.size();
    return n % 2 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

void zeile(const std::string &was, const std::vector<double> &werte, const char *einheit)
{
    std::printf("  %-34s median %9.2f  min %9.2f  max %9.2f  %s\n", was.c_str(), median(werte),
                *std::min_element(werte.begin(), werte.end()), *std::max_element(werte.begin(), werte.end()),
                einheit);
}

Programm leseProgramm(const char *fensterzahl, const char *pfad)
{
    Programm p;
    p.fensterzahl = std::atoi(fensterzahl);
    if (p.fensterzahl < 1)
        abbruch(std::string("ungültige Fensterzahl: ") + fensterzahl);
    p.pfad = pfad;
    p.name = p.pfad.substr(p.pfad.find_last_of('/') + 1);
    return p;
}

void hilfe()
{
    std::puts(
        "Aufruf: startmessung [Optionen] FENSTER_A PROGRAMM_A [FENSTER_B PROGRAMM_B]\n"
        "  Startet PROGRAMM_A (und PROGRAMM_B) abwechselnd und misst, bis FENSTER_A\n"
        "  (FENSTER_B) Fenster der obersten Ebene gezeigt und ganz gezeichnet sind.\n"
        "  --runden N          gezählte Runden (Vorgabe 15)\n"
        "  --aufwaermen N      ungezählte Runden vorweg (Vorgabe 1)\n"
        "  --zeitgrenze S      Sekunden je Start (Vorgabe 30)\n"
        "  --ziel-faktor F     Ziel: Median der Quotienten A/B höchstens F (Vorgabe 1.2)\n"
        "  --ziel-mehr-mib M   Ziel: Spitze des Speichers von A höchstens B + M MiB (Vorgabe 10)\n"
        "  --bild PRÄFIX       Bildschirm beim Messpunkt der letzten Runde speichern,\n"
        "                      als PRÄFIX-PROGRAMM.ppm (nur auf X)\n"
        "  --ausgabe           Ausgaben der Programme nicht verwerfen\n"
        "  --sway              sway statt X fragen: ein Fenster zählt, sobald sway es\n"
        "                      zeigt (Ereignis \"window\", \"new\"; braucht SWAYSOCK)\n"
        "  Braucht sonst DISPLAY und einen X-Server mit DAMAGE (etwa Xvfb).");
}

} // namespace

int main(int argc, char *argv[])
{
    int runden = 15, aufwaermen = 1;
    double zeitgrenze = 30, zielFaktor = 1.2, zielMehrMib = 10;
    bool ausgabe = false, sway = false;
    std::string bild;
    std::vector<const char *> frei;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto wert = [&]() -> const char * {
            if (i + 1 >= argc)
                abbruch(a + " braucht einen Wert");
            return argv[++i];
        };
        if (a == "--runden")
            runden = std::atoi(wert());
        else if (a == "--aufwaermen")
            aufwaermen = std::atoi(wert());
        else if (a == "--zeitgrenze")
            zeitgrenze = std::atof(wert());
        else if (a == "--ziel-faktor")
            zielFaktor = std::atof(wert());
        else if (a == "--ziel-mehr-mib")
            zielMehrMib = std::atof(wert());
        else if (a == "--bild")
            bild = wert();
        else if (a == "--ausgabe")
            ausgabe = true;
        else if (a == "--sway")
            sway = true;
        else if (a == "-h" || a == "--help") {
            hilfe();
            return 0;
        } else
            frei.push_back(argv[i]);
    }
    if ((frei.size() != 2 && frei.size() != 4) || runden < 1 || aufwaermen < 0) {
        hilfe();
        return 2;
    }
    std::vector<Programm> programme{leseProgramm(frei[0], frei[1])};
    if (frei.size() == 4)
        programme.push_back(leseProgramm(frei[2], frei[3]));

    const std::unique_ptr<Beobachter> beobachter = sway ? std::unique_ptr<Beobachter>(new SwayBeobachter)
                                                        : std::unique_ptr<Beobachter>(new XBeobachter);
    std::vector<std::vector<Messung>> messungen(programme.size());
    for (int runde = -aufwaermen; runde < runden; ++runde) {
        if (runde == runden - 1 && !bild.empty())
            beobachter->bildNach(bild);
        // Every other round B goes first, so neither always starts on a machine the other just warmed.
        std::vector<std::size_t> folge(programme.size());
        for (std::size_t k = 0; k < folge.size(); ++k)
            folge[k] = (runde % 2 != 0 && folge.size() == 2) ? 1 - k : k;
        for (const std::size_t k : folge) {
            const Messung m = beobachter->miss(programme[k], zeitgrenze, ausgabe);
            if (runde >= 0)
                messungen[k].push_back(m);
        }
    }

    std::printf("Start bis alle Fenster %s, %d Runden%s:\n", sway ? "von sway gezeigt" : "gezeichnet", runden,
                programme.size() == 2 ? ", abwechselnd" : "");
    auto spalte = [&](std::size_t k, auto feld) {
        std::vector<double> v;
        for (const Messung &m : messungen[k])
            v.push_back(m.*feld);
        return v;
    };
    for (std::size_t k = 0; k < programme.size(); ++k) {
        const std::string wer = programme[k].name + " (" + std::to_string(programme[k].fensterzahl) + " Fenster)";
        zeile(wer + " Startzeit", spalte(k, &Messung::millisekunden), "ms");
        zeile(wer + " Speicherspitze", spalte(k, &Messung::spitzeMib), "MiB");
        zeile(wer + " Rechenzeit", spalte(k, &Messung::rechenMillisekunden), "ms");
    }
    // From the last round; the set is the same in every round unless a library is loaded late.
    for (std::size_t k = 0; k < programme.size(); ++k)
        std::printf("Bibliotheken beim Start, %s: %zu\n", programme[k].name.c_str(),
                    messungen[k].back().bibliotheken.size());
    if (programme.size() == 2) {
        std::vector<std::string> mehr;
        std::set_difference(messungen[0].back().bibliotheken.begin(), messungen[0].back().bibliotheken.end(),
                            messungen[1].back().bibliotheken.begin(), messungen[1].back().bibliotheken.end(),
                            std::back_inserter(mehr));
        std::printf("  nur in %s:%s\n", programme[0].name.c_str(), mehr.empty() ? " keine" : "");
        for (const std::string &pfad : mehr)
            std::printf("    %s\n", pfad.c_str());
    }
    if (programme.size() != 2)
        return 0;

    std::vector<double> quotient, mehr, rechnen;
    for (int r = 0; r < runden; ++r) {
        quotient.push_back(messungen[0][r].millisekunden / messungen[1][r].millisekunden);
        mehr.push_back(messungen[0][r].spitzeMib - messungen[1][r].spitzeMib);
        rechnen.push_back(messungen[0][r].rechenMillisekunden / messungen[1][r].rechenMillisekunden);
    }
    zeile("Startzeit A/B je Runde", quotient, "");
    // For reading the start time on a busy machine; the target is the start time.
    zeile("Rechenzeit A/B je Runde", rechnen, "");
    zeile("Speicherspitze A-B je Runde", mehr, "MiB");
    const double q = median(quotient), d = median(mehr);
    // Three places: at two, 1.051 read as a missed 1.05.
    std::printf("Ziel Startzeit: Median A/B %.3f <= %.2f: %s\n", q, zielFaktor,
                q <= zielFaktor ? "erreicht" : "VERFEHLT");
    std::printf("Ziel Speicher: Median A-B %.1f MiB <= %.1f MiB: %s\n", d, zielMehrMib,
                d <= zielMehrMib ? "erreicht" : "VERFEHLT");
    return 0;
}
