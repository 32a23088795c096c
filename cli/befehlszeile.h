#pragma once
// The command line, read before any window system is touched: help,
// version and the checker need no display.

#include <QString>
#include <QStringList>

struct Befehlszeile {
    enum class Art { Spielen, Pruefen, Hilfe, Version, Fehler };
    Art art = Art::Spielen;
    QString datei;       // Spielen: the term file to load at start, or empty
    QStringList dateien; // Pruefen
    QString fehler;      // Fehler: what was wrong, one German line
};

// argumente as main got them, the program's name first.
Befehlszeile leseBefehlszeile(const QStringList &argumente);

QString hilfetext();
QString versionstext();
