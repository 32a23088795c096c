/*
 * Three ways to end a job meet in ende; only a running job's end can emit beendet.
 */
#include "ui/vorgang.h"

#include "ui/fortschrittsanzeige.h"

#include <QWidget>

Vorgang::Vorgang(QWidget *fenster, const QString &titel, const QString &dialogname)
    : QObject(fenster), m_anzeige(std::make_unique<Fortschrittsanzeige>(*this, fenster, titel, dialogname))
{
}

Vorgang::~Vorgang() = default;

void Vorgang::starte()
{
    if (m_laeuft || m_beendet)
        return;
    // Set first: a job finishing inside beginne would otherwise end without beendet.
    m_laeuft = true;
    m_anzeige->beginne();
    beginne();
}

void Vorgang::brichAb()
{
    ende(true);
}

void Vorgang::schliesseAb()
{
    if (ende(false))
        Q_EMIT beendet();
}

void Vorgang::abbrechenImDialog()
{
    if (!m_laeuft)
        return;
    m_abgebrochen = true;
    if (ende(true))
        Q_EMIT beendet();
}

bool Vorgang::ende(bool anhalten)
{
    const bool lief = m_laeuft;
    // Cleared first, so a schliesseAb called from halteAn emits nothing.
    m_laeuft = false;
    // Also blocks a starte that follows an early brichAb.
    m_beendet = true;
    m_anzeige->schliesse();
    if (lief && anhalten)
        halteAn();
    return lief;
}

void Vorgang::fortschrittGeaendert()
{
    m_anzeige->zeigeFortschritt();
}
