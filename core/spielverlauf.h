#pragma once
// The course of one run: the game state, the states the game passes through
// (work under way among them), and which command or control each state
// offers. The window only shows what this says; a command its state does not
// offer is refused here.

#include "core/runde.h"
#include "core/spielstand.h"

#include <QMetaObject>

#include <array>
#include <concepts>
#include <cstddef>
#include <optional>

struct Begriffsdaten;
class Zufallsquelle;

// Q_ENUM_NS gives the tests and the window the names as written here.
namespace Verlauf {
Q_NAMESPACE

// No way leads back: loading once per run, and a round lasts to the end. Two
// states are work under way, which offer nothing that starts more work: a
// file being read (back to the start when it fails or is cancelled) and a
// printout being laid out (back to where it began).
enum class Zustand { Start, Laedt, NachLaden, InRunde, Druckt };
Q_ENUM_NS(Zustand)

// Each name is the window's object name of the element, which the table switches.
enum class Element {
    mnu_Datei,
    mnu_Laden,
    mnu_Druck,
    mnu_Druck_Liste,
    mnu_Druck_Ergebnis,
    mnu_ende,
    mnu_quisen,
    mnu_Quisen_neu,
    mnu_info,
    txt_Suchbegriff,
    cmd_Ergebnis,
};
Q_ENUM_NS(Element)

// The two printouts, each offered by its own menu item.
enum class Ausdruck { Liste, Ergebnis };
Q_ENUM_NS(Ausdruck)

} // namespace Verlauf

using Verlauf::Ausdruck;
using Verlauf::Element;
using Verlauf::Zustand;

// Counted by the last enumerator, as no compiler sees moc's count: the tests
// hold one against the other, so a state or element added after it fails there.
inline constexpr std::size_t zustaende = static_cast<std::size_t>(Zustand::Druckt) + 1;
inline constexpr std::size_t elemente = static_cast<std::size_t>(Element::cmd_Ergebnis) + 1;

// The window's object name of an element.
QString objektname(Element element);

constexpr Element menuepunkt(Ausdruck ausdruck)
{
    return ausdruck == Ausdruck::Liste ? Element::mnu_Druck_Liste : Element::mnu_Druck_Ergebnis;
}

struct Verfuegbarkeit {
    // One flag for each state, in the order of Zustand: a row with more or
    // fewer does not compile.
    template <std::same_as<bool>... An>
        requires(sizeof...(An) == zustaende)
    constexpr Verfuegbarkeit(Element e, An... flags) : element(e), an{flags...}
    {
    }

    Element element;
    std::array<bool, zustaende> an;
};

// Every element whose flag changes with the state, one row each; the
// display-only boxes and the labels never change and are not in it.
inline constexpr std::array<Verfuegbarkeit, elemente> verfuegbarkeit{{
    //                            Start  Laedt  NachLaden  InRunde  Druckt
    {Element::mnu_Datei,          true,  true,  true,  true,  true},
    {Element::mnu_Laden,          true,  false, false, false, false},
    {Element::mnu_Druck,          false, false, true,  true,  false},
    {Element::mnu_Druck_Liste,    false, false, true,  true,  false},
    {Element::mnu_Druck_Ergebnis, false, false, false, true,  false},
    {Element::mnu_ende,           true,  true,  true,  true,  true},
    {Element::mnu_quisen,         false, false, true,  true,  false},
    {Element::mnu_Quisen_neu,     false, false, true,  true,  false},
    {Element::mnu_info,           true,  true,  true,  true,  true},
    {Element::txt_Suchbegriff,    false, false, false, true,  false},
    {Element::cmd_Ergebnis,       false, false, false, true,  false},
}};

constexpr bool bietet(Zustand zustand, Element element)
{
    for (const Verfuegbarkeit &zeile : verfuegbarkeit) {
        if (zeile.element == element)
            return zeile.an[static_cast<std::size_t>(zustand)];
    }
    return false;
}

class Spielverlauf {
public:
    Zustand zustand() const { return m_zustand; }
    bool bietet(Element element) const { return ::bietet(m_zustand, element); }
    const Spielstand &stand() const { return m_stand; }

    // A file is being read; only in the start state, so once per run.
    bool beginneLaden();
    // Fills the term table, only while a file is being read, and only with a
    // table a round can draw from: 1 to 60 pairs, as many as the count.
    bool lade(const Begriffsdaten &daten);
    // The file gave no table or the load was cancelled: back to the start.
    bool ladenGescheitert();
    // The submenu and the printout's own item, as the player finds them.
    bool bietet(Ausdruck ausdruck) const;
    // That printout is being laid out; only where it is offered.
    bool beginneDruck(Ausdruck ausdruck);
    // Back to the state the printout began in.
    bool druckBeendet();
    // Both counters back to zero; the term table stays.
    bool starteRunde();
    // The rest only in a round.
    bool zieheNaechsten(Zufallsquelle &zufall);
    // Counts the attempt and judges the answer; the hit is counted apart,
    // once the player has seen the verdict.
    std::optional<Runde::Urteil> beantworte(const QString &antwort);
    bool zaehleTreffer();

private:
    Zustand m_zustand = Zustand::Start;
    Zustand m_vorDemDruck = Zustand::Start;
    Spielstand m_stand;
};
