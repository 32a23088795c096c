#pragma once
// The rules of a round on top of Spielstand. The main window calls these in
// the order its handlers need, with the verdict box shown in between.

#include "core/spielstand.h"

#include <QString>

class Zufallsquelle;

namespace Runde {

inline constexpr QStringView richtigMeldung = u"Herzlichen Glückwünsch!";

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

// Compares the answer, without its trailing blanks, exactly with the term asked,
// both in Unicode normalization form C: a term that looks the same is the same.
// The wrong-answer message shows the term as stored.
Urteil beurteile(const Spielstand &stand, const QString &antwort);

void zaehleTreffer(Spielstand &stand);

} // namespace Runde
