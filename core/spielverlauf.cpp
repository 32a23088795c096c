/*
 * Guards each step of the game by its state: a method first checks whether the state allows it,
 * returns false or an empty optional if not, and otherwise changes the state or hands the work to
 * Runde.
 */
#include "core/spielverlauf.h"

#include "core/begriffsdatei.h"

#include <QMetaEnum>

QString objektname(Element element)
{
    return QString::fromLatin1(QMetaEnum::fromType<Element>().valueToKey(static_cast<int>(element)));
}

bool Spielverlauf::beginneLaden()
{
    if (!bietet(Element::mnu_Laden))
        return false;
    m_zustand = Zustand::Laedt;
    return true;
}

// A refused table leaves the state at Laedt, so ladenGescheitert must still be called to get back
// to the start.
bool Spielverlauf::lade(const Begriffsdaten &daten)
{
    // A round draws from rows 1 to Anzahl: the table must fill exactly those.
    if (m_zustand != Zustand::Laedt || !uebernehme(m_stand, daten))
        return false;
    m_zustand = Zustand::NachLaden;
    return true;
}

bool Spielverlauf::ladenGescheitert()
{
    if (m_zustand != Zustand::Laedt)
        return false;
    m_zustand = Zustand::Start;
    return true;
}

bool Spielverlauf::bietet(Ausdruck ausdruck) const
{
    return bietet(Element::mnu_Druck) && bietet(menuepunkt(ausdruck));
}

bool Spielverlauf::beginneDruck(Ausdruck ausdruck)
{
    if (!bietet(ausdruck))
        return false;
    // Never Druckt itself, since no printout is offered while one is under way.
    m_vorDemDruck = m_zustand;
    m_zustand = Zustand::Druckt;
    return true;
}

bool Spielverlauf::druckBeendet()
{
    if (m_zustand != Zustand::Druckt)
        return false;
    m_zustand = m_vorDemDruck;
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

// A row must have been drawn first: Nummer starts at 0, but rows count from 1, and starteRunde
// draws none.
std::optional<Runde::Urteil> Spielverlauf::beantworte(const QString &antwort)
{
    if (!bietet(Element::cmd_Ergebnis))
        return std::nullopt;
    Runde::zaehleVersuch(m_stand);
    return Runde::beurteile(m_stand, antwort);
}

// Does not check the verdict; the caller counts a hit only after a right one.
bool Spielverlauf::zaehleTreffer()
{
    if (!bietet(Element::cmd_Ergebnis))
        return false;
    Runde::zaehleTreffer(m_stand);
    return true;
}
