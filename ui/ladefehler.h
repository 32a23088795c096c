#pragma once
// What the player reads when a term file cannot be loaded: the reader only
// says what went wrong, the wording is decided here.

#include <QString>

struct Lesefehler;

// Names the file and the cause, with the line where one applies; lines joined by CR LF.
QString ladefehlerText(const QString &pfad, const Lesefehler &fehler);
