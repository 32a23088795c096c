#pragma once
// The printouts as data: one entry per call of the printer's print-line,
// each exactly as it goes to paper. A text ending in CR LF leaves an empty
// line behind it.

#include <QStringList>

struct Spielstand;

namespace Druckzeilen {

QStringList begriffsliste(const Spielstand &stand);
QStringList ergebnis(const Spielstand &stand);

// Where a line too wide for the page goes on, counted in characters: under
// the text behind the labels, which have one length within each printout.
int folgespalteBegriffsliste();
int folgespalteErgebnis();

} // namespace Druckzeilen
