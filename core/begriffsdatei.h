#pragma once
// Reads a term file: a count, then that many pairs of a term and its
// description. Fields end at a comma or a line end; a field in double quotes
// may hold commas. Old files are Windows-1252; a file that is valid UTF-8 is
// read as UTF-8, and one that starts with a UTF-8 BOM must be. For the game,
// nothing after the last declared pair is read. Opening the path is the
// platform's job: the reader only ever sees an open device.

#include "core/spielstand.h"

#include <QList>
#include <QMetaObject>
#include <QString>

#include <variant>

class QIODevice;

// How far into a file the reader goes: far beyond any real term list, low
// enough that no file exhausts memory or time.
inline constexpr qint64 maxGelesen = qint64(64) * 1024 * 1024;

struct Begriffspaar {
    QString begriff;
    QString erklaerung;
};

struct Begriffsdaten {
    // As the file declared it: 1 to 60, as many as there are pairs.
    qint16 anzahl = 0;
    QList<Begriffspaar> paare;
};

struct Lesefehler {
    Q_GADGET

public:
    enum class Art {
        NichtGefunden,   // no such path
        ArbeitsordnerFehlt, // a relative path from a working folder that has been removed
        KeineDatei,      // a directory or device
        Pipe,            // a named pipe, which another program writes into
        Socket,          // a socket, which no open reads
        KeineBerechtigung, // the file or a folder on the way to it may not be read
        NichtLesbar,     // open or read failed otherwise; ursache and systemtext say why
        VerweisSchleife, // symbolic links that lead round in a circle
        NameZuLang,      // a name on the path too long for the file system
        Leer,            // not even a count
        KeineTextdatei,  // NUL bytes or UTF-16
        KeinUtf8,        // a UTF-8 BOM, then a field that is not UTF-8
        KeineZahl,       // the count is not a whole number
        UnsichtbaresZeichen, // a whole number but for an invisible character
        AnzahlAusserhalb, // the count lies above 32767
        ZuVielePaare,    // more than the table's 60 rows
        KeinePaare,      // a count of 0 or below, however far below: nothing to play
        ZuGross,         // a field or file beyond any sane size
        VorzeitigesEnde, // fewer pairs than declared
    };
    Q_ENUM(Art)
    // The system's error as the platform that asked it sorts it; the reader
    // and its wording ask no system themselves.
    enum class Ursache {
        Sonstige,            // none of the others, or none known
        EinAusgabe,          // the medium reports an input or output error
        Zeitueberschreitung, // a medium, such as a network drive, did not answer in time
        KeinSpeicher,        // the system lacks the memory
        ZuVieleDateien,      // too many files open, in the program or the system
    };
    Q_ENUM(Ursache)
    Art art = Art::NichtLesbar;
    int zeile = 0;         // line of the fault, counted from 1; 0 where none applies
    QString feld;          // the count field as found, for every error in it (the visible part, for UnsichtbaresZeichen)
    // For UnsichtbaresZeichen: the first such character, and the visible text
    // of the count before and after it (one of them may be empty).
    char32_t zeichen = 0;
    QString vorZeichen;
    QString nachZeichen;
    int gelesenePaare = 0; // for VorzeitigesEnde
    int erwartetePaare = 0; // for VorzeitigesEnde
    // For NichtLesbar, where known: the system's error and its own words for it.
    Ursache ursache = Ursache::Sonstige;
    QString systemtext;
};

using Leseergebnis = std::variant<Begriffsdaten, Lesefehler>;

// Told by a device whose reads can fail for a reason of the system: why its
// last read failed. Any other device's failure has no known cause.
class Fehlerauskunft {
public:
    virtual ~Fehlerauskunft() = default;
    virtual Lesefehler::Ursache letzteUrsache() const = 0;
};

// What the reader saw on its way through a file that loads: for those who
// check a file rather than play it.
struct Leseangaben {
    enum class Kodierung { Utf8MitBom, Utf8, Windows1252 };
    struct Feld {
        int zeile = 0;
        bool nachKomma = false;        // began in the middle of its line, after a comma
        bool offeneAnfuehrung = false; // opened with a quote that its line never closed
        bool leer = false;             // nothing between its delimiters
    };
    Kodierung kodierung = Kodierung::Utf8;
    QList<Feld> felder;       // those of the declared pairs, each term before its description
    QList<int> utf8Zeilen;    // lines holding letters beyond ASCII in valid UTF-8
    QList<int> fremdeZeilen;  // lines holding bytes that are not UTF-8
    int weitereFelder = 0;    // fields with text after the last declared pair
    int weitereAbZeile = 0;   // the line of the first of them
    bool restUngelesen = false; // the file goes on beyond maxGelesen: weitereFelder counts only what came before
};

// The device must be open for reading; it is read sequentially only. With
// angaben, the reader also fills them and reads on to the end of the file,
// where the game stops after the last declared pair.
Leseergebnis leseBegriffe(QIODevice &quelle, Leseangaben *angaben = nullptr);

// Writes Anzahl and rows 1 to Anzahl; nothing else of the state changes.
// Refuses, writing nothing, a table that a round could not draw from: a
// count outside 1 to 60, or pairs that do not match the count.
[[nodiscard]] bool uebernehme(Spielstand &stand, const Begriffsdaten &daten);
