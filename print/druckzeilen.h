#pragma once
// The printouts as data: one entry per call of the printer's print-line,
// each exactly as it goes to paper. A text ending in CR LF leaves an empty
// line behind it.

#include <QStringList>

struct Spielstand;

namespace Druckzeilen {

QStringList begriffsliste(const Spielstand &stand);
QStringList ergebnis(const Spielstand &stand);

// The same lines, each in the pieces it is joined from, so that a description
// of millions of characters goes to paper without being copied first.
QList<QStringList> begriffslisteInStuecken(const Spielstand &stand);
// Lines of one piece each.
QList<QStringList> inStuecken(const QStringList &zeilen);

// Where a line too wide for the page goes on, counted in characters: under
// the text behind the labels, which have one length within each printout.
int folgespalteBegriffsliste();
int folgespalteErgebnis();

} // namespace Druckzeilen
