#pragma once
// Lays out one printout's lines in slices, one turn of the event loop each,
// so that a long printout leaves the window painting and can be cancelled;
// after half a second a small dialog shows the pages so far and "Abbrechen".

#include "platform/plattform.h"
#include "ui/vorgang.h"

#include <QStringList>
#include <QTimer>

#include <optional>

class Druckvorgang final : public Vorgang {
public:
    // For a job the print dialog has confirmed; nothing is laid out before starte.
    // Each line comes in the pieces it is joined from.
    Druckvorgang(QWidget *fenster, Drucker &drucker, QList<QStringList> zeilen, const QString &titel);
    // A job still under way is cancelled, and nothing of it printed.
    ~Druckvorgang() override;

    // Once ended: nothing when it was made or cancelled, else why it was not made.
    const std::optional<Druckfehler> &fehler() const { return m_fehler; }
    QString fortschrittstext() const override;

private:
    // Lays out the first slice at once: a short printout is done before starte returns.
    void beginne() override;
    void halteAn() override;
    void schritt();

    Drucker &m_drucker;
    QList<QStringList> m_zeilen;
    qsizetype m_naechste = 0;
    // How much of that line has gone to the printer in slices: whole pieces, and characters of the next.
    qsizetype m_stueck = 0;
    qsizetype m_stelle = 0;
    std::optional<Druckfehler> m_fehler;
    QTimer m_takt;
};
