#pragma once
// The game state the main window holds for the whole run: the term table
// filled once from a term file, and the two counters of the current round.

#include <QString>

#include <array>
#include <optional>

struct Spielstand {
    static constexpr int maxPaare = 60;

    // Rows are counted from 1, as in the term file.
    const QString &Begriff(int zeile) const { return m_begriffe[zeile - 1]; }
    const QString &Erklaerung(int zeile) const { return m_erklaerungen[zeile - 1]; }
    // Refuses a row outside 1 to 60.
    bool setzePaar(int zeile, const QString &begriff, const QString &erklaerung);

    qint16 Anzahl = 0;
    qint16 Nummer = 0;
    // Empty until the first round starts; no width limit.
    std::optional<qint64> Versuche;
    // Wider than the 16 bits of the count: a class that plays long must not overflow it.
    qint64 Richtig = 0;

private:
    std::array<QString, maxPaare> m_begriffe;
    std::array<QString, maxPaare> m_erklaerungen;
};
