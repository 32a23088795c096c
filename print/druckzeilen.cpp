#include "print/druckzeilen.h"

#include "core/spielstand.h"
#include "core/texte.h"

namespace Druckzeilen {

namespace {
const QString crlf = QStringLiteral("\r\n");
const QString begriffLabel = QStringLiteral("Begriff:   ");
const QString erklaerungLabel = QStringLiteral("Erklärung: ");
const QString versucheLabel = QStringLiteral("Rateversuche:  ");
const QString richtigLabel = QStringLiteral("davon richtig: ");
} // namespace

QStringList begriffsliste(const Spielstand &stand)
{
    QStringList zeilen{QStringLiteral("Die Liste der Ratebegriffe im Überblick"), QString()};
    for (int i = 1; i <= stand.Anzahl; ++i) {
        zeilen << begriffLabel + stand.Begriff(i) + crlf
               << erklaerungLabel + stand.Erklaerung(i) + crlf;
    }
    return zeilen;
}

QStringList ergebnis(const Spielstand &stand)
{
    return {
        QStringLiteral("Ihr Ergebnis"),
        QStringLiteral("------------"),
        versucheLabel + dreiStellen(stand.Versuche.value_or(0)) + crlf,
        richtigLabel + dreiStellen(stand.Richtig) + crlf,
    };
}

int folgespalteBegriffsliste()
{
    return static_cast<int>(begriffLabel.size());
}

int folgespalteErgebnis()
{
    return static_cast<int>(versucheLabel.size());
}

} // namespace Druckzeilen
