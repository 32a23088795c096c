#include "print/druckzeilen.h"

#include "core/spielstand.h"
#include "core/texte.h"

namespace Druckzeilen {

namespace {
const QString crlf = QStringLiteral("\r\n");
}

QStringList begriffsliste(const Spielstand &stand)
{
    QStringList zeilen{QStringLiteral("Die Liste der Ratebegriffe im Überblick"), QString()};
    for (int i = 1; i <= stand.Anzahl; ++i) {
        zeilen << QStringLiteral("Begriff:   ") + stand.Begriff(i) + crlf
               << QStringLiteral("Erklärung: ") + stand.Erklaerung(i) + crlf;
    }
    return zeilen;
}

QStringList ergebnis(const Spielstand &stand)
{
    return {
        QStringLiteral("Ihr Ergebnis"),
        QStringLiteral("------------"),
        QStringLiteral("Rateversuche:  ") + dreiStellen(stand.Versuche.value_or(0)) + crlf,
        QStringLiteral("davon richtig: ") + dreiStellen(stand.Richtig) + crlf,
    };
}

} // namespace Druckzeilen
