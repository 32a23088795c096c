#pragma once
// The rules of a round on top of Spielstand. The main window calls these in
// the order its handlers need, with the verdict box shown in between.

#include "core/spielstand.h"

#include <QString>

class Zufallsquelle;

namespace Runde {

inline constexpr QStringView richtigMeldung = u"Herzlichen Glückwünsch!";

// A round needs at least one row to draw from; an empty table offers none.
bool kannStarten(const Spielstand &stand);

// Both counters back to zero; the term table stays.
void starte(Spielstand &stand);

// Row for a value r in [0, 1): the integer part of r * Anzahl + 1.
qint16 zeileFuer(float r, qint16 anzahl);

// Draws the next row into Nummer.
void zieheNaechsten(Spielstand &stand, Zufallsquelle &zufall);

void zaehleVersuch(Spielstand &stand);

struct Urteil {
    bool richtig = false;
    QString meldung;
};

// Compares the answer, without its trailing blanks, exactly with the term asked.
Urteil beurteile(const Spielstand &stand, const QString &antwort);

void zaehleTreffer(Spielstand &stand);

} // namespace Runde
