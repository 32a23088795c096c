#pragma once
// Which window system the program talks to where a desktop offers two.

#include <vector>

// The arguments the application is made with: the program's own, and where
// the user chose no platform (QT_QPA_PLATFORM unset) and an X server is named
// (DISPLAY: XWayland beside a Wayland compositor, as GNOME and Plasma start
// it), the choice of X, with Wayland to fall back on only where X cannot be
// reached. Must live as long as the application.
class Fenstersystemwahl {
public:
    Fenstersystemwahl(int argc, char **argv);
    Fenstersystemwahl(const Fenstersystemwahl &) = delete;
    Fenstersystemwahl &operator=(const Fenstersystemwahl &) = delete;

    int &argc() { return m_argc; }
    char **argv() { return m_argv.data(); }

private:
    int m_argc = 0;
    std::vector<char *> m_argv;
};

// Whether the application runs as a Wayland client. Needs the application.
bool aufWayland();

class QWindow;

// An empty caption for a window already made, as window lists show it: Qt
// gives one without a title the program's name on X. Once more after every
// change of its title. Elsewhere does nothing.
void ohneTitel(QWindow &fenster);
