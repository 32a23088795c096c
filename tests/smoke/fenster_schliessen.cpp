// Asks a window to close as a window manager does, with a WM_DELETE_WINDOW
// client message. Usage: fenster_schliessen WINDOW-ID
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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
    if (argc != 2) {
        std::fprintf(stderr, "Aufruf: %s FENSTER-ID\n", argv[0]);
        return 2;
    }
    char *ende = nullptr;
    const unsigned long fenster = std::strtoul(argv[1], &ende, 0);
    if (*argv[1] == '\0' || *ende != '\0' || fenster == 0) {
        std::fprintf(stderr, "Keine Fenster-ID: %s\n", argv[1]);
        return 2;
    }

    xcb_connection_t *verbindung = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(verbindung)) {
        std::fprintf(stderr, "Keine Verbindung zum X-Server\n");
        xcb_disconnect(verbindung);
        return 1;
    }

    xcb_client_message_event_t nachricht{};
    nachricht.response_type = XCB_CLIENT_MESSAGE;
    nachricht.format = 32;
    nachricht.window = static_cast<xcb_window_t>(fenster);
    nachricht.type = atom(verbindung, "WM_PROTOCOLS");
    nachricht.data.data32[0] = atom(verbindung, "WM_DELETE_WINDOW");
    nachricht.data.data32[1] = XCB_CURRENT_TIME;
    const xcb_void_cookie_t gesendet = xcb_send_event_checked(verbindung, 0, nachricht.window, XCB_EVENT_MASK_NO_EVENT,
                                                              reinterpret_cast<const char *>(&nachricht));
    xcb_generic_error_t *fehler = xcb_request_check(verbindung, gesendet);
    const int status = fehler ? 1 : 0;
    if (fehler)
        std::fprintf(stderr, "X-Fehler %d beim Senden\n", fehler->error_code);
    std::free(fehler);
    xcb_disconnect(verbindung);
    return status;
}
