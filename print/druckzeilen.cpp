/*
 * Turns the game's state into the lines of two printouts; the term list is built in pieces, and
 * its joined form is made from those, so the two cannot differ.
 */
#include "print/druckzeilen.h"

#include "core/spielstand.h"
#include "core/texte.h"

namespace Druckzeilen {

namespace {
const QString crlf = QStringLiteral("\r\n");
// Blanks pad both labels to 11 characters, the column that folgespalteBegriffsliste takes from the
// first alone, so a change to one length needs the other changed too.
const QString begriffLabel = QStringLiteral("Begriff:   ");
const QString erklaerungLabel = QStringLiteral("Erklärung: ");
// Padded likewise, to 15 characters each.
const QString versucheLabel = QStringLiteral("Rateversuche:  ");
const QString richtigLabel = QStringLiteral("davon richtig: ");
} // namespace

QList<QStringList> begriffslisteInStuecken(const Spielstand &stand)
{
    QList<QStringList> zeilen{{QStringLiteral("Die Liste der Ratebegriffe im Überblick")}, {QString()}};
    // Rows count from 1; two pairs give 2 + 2 * 2 = 6 lines, no pairs just the heading and the
    // empty line.
    for (int i = 1; i <= stand.Anzahl; ++i) {
        zeilen << QStringList{begriffLabel, stand.Begriff(i), crlf}
               << QStringList{erklaerungLabel, stand.Erklaerung(i), crlf};
    }
    return zeilen;
}

QStringList begriffsliste(const Spielstand &stand)
{
    QStringList zeilen;
    for (const QStringList &stuecke : begriffslisteInStuecken(stand))
        zeilen << stuecke.join(QString());
    return zeilen;
}

QList<QStringList> inStuecken(const QStringList &zeilen)
{
    QList<QStringList> stuecke;
    for (const QString &zeile : zeilen)
        stuecke << QStringList{zeile};
    return stuecke;
}

QStringList ergebnis(const Spielstand &stand)
{
    // If Versuche holds no value, 0 is printed for it.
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
