#pragma once
// The program's start and end, in the order that matters: made first in
// main, it sets the locale Qt's dialogs read, then (for the window) the
// session bus, the window system, the application and the signals; its ende
// is the program's last step. Nothing else ends the process.

#include "platform/fenstersystem.h"

#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QApplication;

class Programmlauf {
public:
    // argc must live as long as the program runs.
    Programmlauf(int &argc, char **argv);
    ~Programmlauf();
    Programmlauf(const Programmlauf &) = delete;
    Programmlauf &operator=(const Programmlauf &) = delete;

    // The command line, a file name's bytes as they were typed, UTF-8 or not.
    QStringList argumente() const;

    // The application for the window; a signal from outside closes every
    // window and ends the event loop. Does not return without a display.
    QApplication &mitAnzeige();
    // For work that measures text but shows nothing.
    QApplication &ohneAnzeige();

    // What must be done before the process may end: true once it is, within
    // frist; false leaves a thread stuck that statics must outlive.
    void wartetAuf(std::function<bool(std::chrono::milliseconds)> fertig);

    // Once the event loop has returned with status: status, or the process
    // ends in here without Qt's teardown where that could hang or race.
    int ende(int status);

    // Ends the process at once, its output flushed, nothing destroyed: for
    // where Qt is half set up or a thread may still touch what exit() frees.
    [[noreturn]] static void sofortEnde(int status);

private:
    int &m_argc;
    char **m_argv;
    // Declared before the application, which it must outlive.
    std::optional<Fenstersystemwahl> m_fenstersystem;
    std::unique_ptr<QApplication> m_anwendung;
    std::function<bool(std::chrono::milliseconds)> m_fertig;
};
