#pragma once
// Lays out one printout's lines in slices, one turn of the event loop each,
// so that a long printout leaves the window painting and can be cancelled;
// after half a second a small dialog shows the pages so far and "Abbrechen".

#include "platform/plattform.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class QProgressDialog;
class QWidget;

class Druckvorgang final : public QObject {
public:
    // How the job ended: nothing when it was made or cancelled, else why it was not made.
    using Fertig = std::function<void(std::optional<Druckfehler>)>;

    // For a job the print dialog has confirmed; nothing is laid out before starte.
    // A child of fenster: a window destroyed mid-job cancels it.
    // Each line comes in the pieces it is joined from.
    Druckvorgang(QWidget *fenster, Drucker &drucker, QList<QStringList> zeilen, const QString &titel, Fertig fertig);
    // A job still under way is cancelled.
    ~Druckvorgang() override;

    // Lays out the first slice at once: a short printout is done before this
    // returns. fertig runs once, unless the job was cancelled before.
    void starte();
    // Ends the job at once without printing it, and without fertig.
    void brichAb();

private:
    void schritt();
    void zeigeFortschritt();
    void beende(std::optional<Druckfehler> fehler, bool abgebrochen);

    QPointer<QWidget> m_fenster;
    Drucker &m_drucker;
    QList<QStringList> m_zeilen;
    qsizetype m_naechste = 0;
    // How much of that line has gone to the printer in slices: whole pieces, and characters of the next.
    qsizetype m_stueck = 0;
    qsizetype m_stelle = 0;
    QString m_titel;
    Fertig m_fertig;
    bool m_laeuft = false;
    QTimer m_takt;
    QElapsedTimer m_seit;
    QPointer<QProgressDialog> m_dialog;
};
