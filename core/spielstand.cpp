#include "core/spielstand.h"

void Spielstand::setzePaar(int zeile, const QString &begriff, const QString &erklaerung)
{
    Q_ASSERT(zeile >= 1 && zeile <= maxPaare);
    m_begriffe[zeile - 1] = begriff;
    m_erklaerungen[zeile - 1] = erklaerung;
}
