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

// More of a term than any message box shows: a longer one is cut there, so
// that a verdict does not copy a term of millions of characters.
constexpr qsizetype zeichenImUrteil = 1 << 16;

Urteil beurteile(const Spielstand &stand, const QString &antwort)
{
    const QString &begriff = stand.Begriff(stand.Nummer);
    const QString form = vergleichsform(ohneEndBlanks(antwort));
    // Composing makes a text no shorter than a quarter of it (four code points
    // into one at the most), so a term that is far longer than the answer
    // differs without being normalized, which costs with its length.
    if (begriff.size() <= 8 * form.size() && form == vergleichsform(begriff))
        return {true, richtigMeldung.toString()};
    return {false, QStringLiteral("Leider Falsch!\r\nrichtig ist : \r\n") + anfangMitAuslassung(begriff, zeichenImUrteil)};
}

void zaehleTreffer(Spielstand &stand)
{
    ++stand.Richtig;
}

} // namespace Runde
