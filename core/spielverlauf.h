#pragma once
// The course of one run: the game state, the states the game passes through
// (work under way among them), and which command or control each state
// offers. The window only shows what this says; a command its state does not
// offer is refused here.

#include "core/runde.h"
#include "core/spielstand.h"

#include <array>
#include <cstddef>
#include <optional>

struct Begriffsdaten;
class Zufallsquelle;

// No way leads back: loading once per run, and a round lasts to the end. Two
// states are work under way, which offer nothing that starts more work: a
// file being read (back to the start when it fails or is cancelled) and a
// printout being laid out (back to where it began).
enum class Zustand { Start, Laedt, NachLaden, InRunde, Druckt };

// Named as the window's objects, which the table switches.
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

struct Verfuegbarkeit {
    Element element;
    // Indexed by Zustand: start, loading, after loading, in a round, printing.
    std::array<bool, 5> an;
};

// Every element whose flag changes with the state; the display-only boxes and
// the labels never change and are not in it.
inline constexpr std::array<Verfuegbarkeit, 11> verfuegbarkeit{{
    //                            Start  Laedt  NachLaden  InRunde  Druckt
    {Element::mnu_Datei,          {true,  true,  true,  true,  true}},
    {Element::mnu_Laden,          {true,  false, false, false, false}},
    {Element::mnu_Druck,          {false, false, true,  true,  false}},
    {Element::mnu_Druck_Liste,    {false, false, true,  true,  false}},
    {Element::mnu_Druck_Ergebnis, {false, false, false, true,  false}},
    {Element::mnu_ende,           {true,  true,  true,  true,  true}},
    {Element::mnu_quisen,         {false, false, true,  true,  false}},
    {Element::mnu_Quisen_neu,     {false, false, true,  true,  false}},
    {Element::mnu_info,           {true,  true,  true,  true,  true}},
    {Element::txt_Suchbegriff,    {false, false, false, true,  false}},
    {Element::cmd_Ergebnis,       {false, false, false, true,  false}},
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
    // A printout is being laid out; only where a printout is offered.
    bool beginneDruck();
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
