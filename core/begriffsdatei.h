#pragma once
// Reads a term file: a count, then that many pairs of a term and its
// description. Fields end at a comma or a line end; a field in double quotes
// may hold commas. Old files are Windows-1252; a file that is valid UTF-8
// (with or without BOM) is read as UTF-8. Nothing after the last declared pair
// is read.

#include "core/spielstand.h"

#include <QList>
#include <QString>

#include <variant>

class QIODevice;

struct Begriffspaar {
    QString begriff;
    QString erklaerung;
};

struct Begriffsdaten {
    // As the file declared it; a count below 1 leaves the table empty.
    qint16 anzahl = 0;
    QList<Begriffspaar> paare;
};

struct Lesefehler {
    enum class Art {
        NichtGefunden,   // no such path
        KeineDatei,      // a directory, pipe, device or socket
        NichtLesbar,     // open or read failed
        Leer,            // not even a count
        KeineTextdatei,  // NUL bytes or UTF-16
        KeineZahl,       // the count is not a whole number
        AnzahlAusserhalb, // the count lies outside -32768..32767
        ZuVielePaare,    // more than the table's 60 rows
        ZuGross,         // a field or file beyond any sane size
        VorzeitigesEnde, // fewer pairs than declared
    };
    Art art = Art::NichtLesbar;
    int zeile = 0;         // line of the fault, counted from 1; 0 where none applies
    QString feld;          // the count field as found, for KeineZahl and the range errors
    int gelesenePaare = 0; // for VorzeitigesEnde
    int erwartetePaare = 0; // for VorzeitigesEnde
};

using Leseergebnis = std::variant<Begriffsdaten, Lesefehler>;

// The device must be open for reading; it is read sequentially only.
Leseergebnis leseBegriffe(QIODevice &quelle);

// Refuses anything but a regular file before opening it, so a pipe or a device never blocks.
Leseergebnis leseBegriffsdatei(const QString &pfad);

// Writes Anzahl and rows 1 to Anzahl; nothing else of the state changes.
void uebernehme(Spielstand &stand, const Begriffsdaten &daten);
