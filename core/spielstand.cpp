#include "core/spielstand.h"

bool Spielstand::setzePaar(int zeile, const QString &begriff, const QString &erklaerung)
{
    // Not an assertion: a release build would write past the table.
    if (zeile < 1 || zeile > maxPaare)
        return false;
    m_begriffe[zeile - 1] = begriff;
    m_erklaerungen[zeile - 1] = erklaerung;
    return true;
}
