#include "core/runde.h"

#include "core/texte.h"
#include "core/zufallsquelle.h"

#include <algorithm>
#include <cmath>

namespace Runde {

void starte(Spielstand &stand)
{
    stand.Versuche = 0;
    stand.Richtig = 0;
}

qint16 zeileFuer(float r, qint16 anzahl)
{
    Q_ASSERT(anzahl >= 1);
    const auto zeile = static_cast<qint16>(std::floor(r * static_cast<float>(anzahl)) + 1.0f);
    // A source that ever hands out 1.0 (or rounds up to Anzahl) must not ask a row past the table.
    return std::clamp<qint16>(zeile, 1, anzahl);
}

void zieheNaechsten(Spielstand &stand, Zufallsquelle &zufall)
{
    stand.Nummer = zeileFuer(zufall.naechsterWert(), stand.Anzahl);
}

void zaehleVersuch(Spielstand &stand)
{
    stand.Versuche = stand.Versuche.value_or(0) + 1;
}

Urteil beurteile(const Spielstand &stand, const QString &antwort)
{
    const QString &begriff = stand.Begriff(stand.Nummer);
    if (vergleichsform(ohneEndBlanks(antwort)) == vergleichsform(begriff))
        return {true, richtigMeldung.toString()};
    return {false, QStringLiteral("Leider Falsch!\r\nrichtig ist : \r\n") + begriff};
}

void zaehleTreffer(Spielstand &stand)
{
    ++stand.Richtig;
}

} // namespace Runde
