#pragma once
// The GUI application, made so that a missing display or platform plugin ends
// the program with one German line naming the cause and status 1, rather than
// Qt's English abort and what libraries below it print. Neither way makes a
// runtime folder; with waehleSitzungsbus first, neither starts a session bus.

#include <QByteArray>

#include <memory>

class QApplication;

// argc must live as long as the application. Does not return without a display.
std::unique_ptr<QApplication> oeffneAnzeige(int &argc, char **argv);

// For work that measures text but shows nothing: the offscreen platform,
// whatever display there is or is not.
std::unique_ptr<QApplication> oeffneOhneAnzeige(int &argc, char **argv);

// The session bus address to run with, from DBUS_SESSION_BUS_ADDRESS and
// XDG_RUNTIME_DIR: the one given; none where the runtime folder holds the
// user's bus, which libdbus finds there; else one that reaches no bus, so
// that no bus of the program's own is started.
QByteArray sitzungsbusAdresse(const QByteArray &adresse, const QByteArray &laufzeitordner);

// That address, set for the application before it is made.
void waehleSitzungsbus();
