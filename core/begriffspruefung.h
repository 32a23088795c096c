#pragma once
// Checks a term file for what the game loads without a word but a writer
// surely did not mean. The reader decides what loads; this only looks closer
// at what it read.

#include "core/begriffsdatei.h"

#include <QList>
#include <QString>

#include <functional>

class QIODevice;

struct Warnung {
    enum class Art {
        WeitereFelder,     // fields after the last declared pair: the count is too small
        LeererBegriff,     // the empty answer would match
        NurLeerzeichen,    // a term of blanks alone
        DoppelterBegriff,  // a term that came before
        OffeneAnfuehrung,  // a quote that its line never closed
        BeginntNachKomma,  // a term in the middle of a line: the pairs after it are shifted
        ZuBreit,           // a description that the game's box cuts off
        NichtTippbar,      // a term that no keyboard types as the player sees it
        GemischteKodierung, // UTF-8 letters next to bytes that are not UTF-8, no BOM
        SteuerzeichenInUmschreibung, // a control character, which no box shows as a letter
    };
    Art art = Art::LeererBegriff;
    int zeile = 0;
    int paar = 0;          // counted from 1, where a pair is meant
    QString text;          // the term or description concerned
    int ersteZeile = 0;    // for DoppelterBegriff: where the term stood first
    int anzahl = 0;        // for WeitereFelder: how many fields
    bool ungezaehlt = false; // for WeitereFelder: the rest of the file went uncounted
    char32_t zeichen = 0;  // for NichtTippbar and SteuerzeichenInUmschreibung
    bool amEnde = false;   // for NichtTippbar: the character ends the term
    QList<int> utf8Zeilen; // for GemischteKodierung
    QList<int> fremdeZeilen;

    // Where and what; the fields of a single kind are set afterwards.
    static Warnung bei(Art art, int zeile, int paar = 0, const QString &text = {})
    {
        Warnung w;
        w.art = art;
        w.zeile = zeile;
        w.paar = paar;
        w.text = text;
        return w;
    }
};

struct Pruefergebnis {
    Leseergebnis ergebnis;
    Leseangaben angaben; // filled only when the file loads
    QList<Warnung> warnungen; // ordered by line
};

// passtInsFeld tells whether a description shows whole in the game's box.
Pruefergebnis pruefeBegriffe(QIODevice &quelle, const std::function<bool(const QString &)> &passtInsFeld);
