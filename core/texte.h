#pragma once
// The few text rules the game shares between screen and paper.

#include <QString>
#include <QStringView>

// Cuts U+0020 at the end and nothing else: tabs and other white space stay.
QString ohneEndBlanks(const QString &text);

// The form in which a term and an answer are compared. Editors and file
// systems may store "ö" as "o" and a combining diaeresis, while a keyboard
// types the composed letter: both count as one.
QString vergleichsform(const QString &text);

// The first zeichen characters, and „…“ where the text is longer; a surrogate
// pair is never cut in two. What a screen can show of a text of any length.
QString anfangMitAuslassung(QStringView text, qsizetype zeichen);

// Counters on screen: plain decimal digits, no padding.
QString zahlAlsText(qint64 zahl);

// Counters on paper: at least three digits, filled with zeros ("007", "1234").
QString dreiStellen(qint64 zahl);

// A text from a file as a terminal or a label may show it: control characters
// (ESC, BEL, a tab) as their Unicode pictures (␛ ␇ ␉), those without one
// (U+0080 to U+009F) as \x9b, so neither obeys them; a lone surrogate (a byte
// of a file name that was no UTF-8) as the replacement character. For a
// terminal, the bidirectional controls (U+202A to U+202E, U+2066 to U+2069)
// too, as \u202e: there they reorder the rest of the line, words the program
// wrote among them; in a label they reach no further than the text itself.
enum class Sichtbar { ImFenster, ImTerminal };
QString steuerzeichenSichtbar(const QString &text, Sichtbar wo = Sichtbar::ImFenster);
