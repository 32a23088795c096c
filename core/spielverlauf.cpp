#include "core/spielverlauf.h"

#include "core/begriffsdatei.h"

bool Spielverlauf::lade(const Begriffsdaten &daten)
{
    // A round draws from rows 1 to Anzahl: the table must fill exactly those.
    if (!bietet(Element::mnu_Laden) || !uebernehme(m_stand, daten))
        return false;
    m_zustand = Zustand::NachLaden;
    return true;
}

bool Spielverlauf::starteRunde()
{
    if (!bietet(Element::mnu_Quisen_neu))
        return false;
    Runde::starte(m_stand);
    m_zustand = Zustand::InRunde;
    return true;
}

bool Spielverlauf::zieheNaechsten(Zufallsquelle &zufall)
{
    if (m_zustand != Zustand::InRunde)
        return false;
    Runde::zieheNaechsten(m_stand, zufall);
    return true;
}

std::optional<Runde::Urteil> Spielverlauf::beantworte(const QString &antwort)
{
    if (!bietet(Element::cmd_Ergebnis))
        return std::nullopt;
    Runde::zaehleVersuch(m_stand);
    return Runde::beurteile(m_stand, antwort);
}

bool Spielverlauf::zaehleTreffer()
{
    if (!bietet(Element::cmd_Ergebnis))
        return false;
    Runde::zaehleTreffer(m_stand);
    return true;
}
