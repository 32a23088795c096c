#pragma once
// What the player reads when a term file cannot be loaded: the reader only
// says what went wrong, the wording is decided here, once for the window and
// the checker, which both sit above core.

#include <QString>

struct Lesefehler;

// Names the file and the cause, with the line where one applies; lines joined by CR LF.
QString ladefehlerText(const QString &pfad, const Lesefehler &fehler);

// The cause alone, one line, for a report that names the file itself.
QString ladefehlerUrsache(const Lesefehler &fehler);

// A character the player cannot see or type, named in words ("ein Tabulator").
QString zeichenName(char32_t c);

// "1 Paar", "3 Paare".
QString anzahlPaare(qsizetype anzahl);

// "U+00A0".
QString codepunkt(char32_t c);
