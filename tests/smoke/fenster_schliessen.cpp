// Asks windows to close as a window manager does, with a WM_DELETE_WINDOW
// client message each, all sent over one connection in one burst, as a dock's
// "Quit" or the end of a desktop session does. With --wm the request goes to
// the window manager instead (_NET_CLOSE_WINDOW), which then closes the window
// its own way.
// Usage: fenster_schliessen [--wm] WINDOW-ID...
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_atom_t atom(xcb_connection_t *verbindung, const char *name)
{
    const xcb_intern_atom_cookie_t frage =
        xcb_intern_atom(verbindung, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t *antwort = xcb_intern_atom_reply(verbindung, frage, nullptr);
    const xcb_atom_t ergebnis = antwort ? antwort->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(antwort);
    return ergebnis;
}

} // namespace

int main(int argc, char *argv[])
{
    bool ueberFenstermanager = false;
    std::vector<xcb_window_t> fenster;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--wm") == 0) {
            ueberFenstermanager = true;
            continue;
        }
        char *ende = nullptr;
        const unsigned long id = std::strtoul(argv[i], &ende, 0);
        if (*argv[i] == '\0' || *ende != '\0' || id == 0) {
            std::fprintf(stderr, "Keine Fenster-ID: %s\n", argv[i]);
            return 2;
        }
        fenster.push_back(static_cast<xcb_window_t>(id));
    }
    if (fenster.empty()) {
        std::fprintf(stderr, "Aufruf: %s [--wm] FENSTER-ID...\n", argv[0]);
        return 2;
    }

    xcb_connection_t *verbindung = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(verbindung)) {
        std::fprintf(stderr, "Keine Verbindung zum X-Server\n");
        xcb_disconnect(verbindung);
        return 1;
    }
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(verbindung)).data->root;
    const xcb_atom_t protokolle = atom(verbindung, "WM_PROTOCOLS");
    const xcb_atom_t loeschen = atom(verbindung, "WM_DELETE_WINDOW");
    const xcb_atom_t wmSchliessen = atom(verbindung, "_NET_CLOSE_WINDOW");

    // All requests first, then one check each: the messages leave back to back.
    std::vector<xcb_void_cookie_t> gesendet;
    for (const xcb_window_t ziel : fenster) {
        xcb_client_message_event_t nachricht{};
        nachricht.response_type = XCB_CLIENT_MESSAGE;
        nachricht.format = 32;
        nachricht.window = ziel;
        if (ueberFenstermanager) {
            nachricht.type = wmSchliessen;
            nachricht.data.data32[0] = XCB_CURRENT_TIME;
            nachricht.data.data32[1] = 2; // source: a pager or dock, as the user's own request
        } else {
            nachricht.type = protokolle;
            nachricht.data.data32[0] = loeschen;
            nachricht.data.data32[1] = XCB_CURRENT_TIME;
        }
        const xcb_window_t empfaenger = ueberFenstermanager ? wurzel : ziel;
        const uint32_t maske = ueberFenstermanager
                                   ? XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY
                                   : XCB_EVENT_MASK_NO_EVENT;
        gesendet.push_back(xcb_send_event_checked(verbindung, 0, empfaenger, maske,
                                                  reinterpret_cast<const char *>(&nachricht)));
    }
    int status = 0;
    for (const xcb_void_cookie_t &c : gesendet) {
        xcb_generic_error_t *fehler = xcb_request_check(verbindung, c);
        if (fehler) {
            std::fprintf(stderr, "X-Fehler %d beim Senden\n", fehler->error_code);
            status = 1;
        }
        std::free(fehler);
    }
    xcb_disconnect(verbindung);
    return status;
}
