#pragma once
// What the program says about itself: the opening screen shows it, and the
// application title captions every message box.

#include <QString>

struct Versionsangaben {
    QString anwendungstitel;
    QString produktname;
    QString firmenname;
    QString copyright;
    qint16 major = 0;
    qint16 minor = 0;
    qint16 revision = 0;

    // This build's record, from the project's version and texts.
    static const Versionsangaben &dieses();
};
