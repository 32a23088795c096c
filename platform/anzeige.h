#pragma once
// The GUI application, made so that a missing display ends the program with
// one German line and status 1, rather than Qt's English abort.

#include <memory>

class QApplication;

// argc must live as long as the application. Does not return without a display.
std::unique_ptr<QApplication> oeffneAnzeige(int &argc, char **argv);

// For work that measures text but shows nothing: the offscreen platform,
// whatever display there is or is not.
std::unique_ptr<QApplication> oeffneOhneAnzeige(int &argc, char **argv);
