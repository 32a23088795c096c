#pragma once
// The course of one run: the game state, the three states the game passes
// through, and which command or control each state offers. The window only
// shows what this says; a command its state does not offer is refused here.

#include "core/runde.h"
#include "core/spielstand.h"

#include <array>
#include <cstddef>
#include <optional>

struct Begriffsdaten;
class Zufallsquelle;

// No way leads back: loading once per run, and a round lasts to the end.
enum class Zustand { Start, NachLaden, InRunde };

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
    // Indexed by Zustand: start, after loading, in a round.
    std::array<bool, 3> an;
};

// Every element whose flag changes with the state; the display-only boxes and
// the labels never change and are not in it.
inline constexpr std::array<Verfuegbarkeit, 11> verfuegbarkeit{{
    //                            Start  NachLaden  InRunde
    {Element::mnu_Datei,          {true,  true,  true}},
    {Element::mnu_Laden,          {true,  false, false}},
    {Element::mnu_Druck,          {false, true,  true}},
    {Element::mnu_Druck_Liste,    {false, true,  true}},
    {Element::mnu_Druck_Ergebnis, {false, false, true}},
    {Element::mnu_ende,           {true,  true,  true}},
    {Element::mnu_quisen,         {false, true,  true}},
    {Element::mnu_Quisen_neu,     {false, true,  true}},
    {Element::mnu_info,           {true,  true,  true}},
    {Element::txt_Suchbegriff,    {false, false, true}},
    {Element::cmd_Ergebnis,       {false, false, true}},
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

    // Fills the term table; only in the start state, so once per run, and only
    // with a table a round can draw from: 1 to 60 pairs, as many as the count.
    bool lade(const Begriffsdaten &daten);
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
    Spielstand m_stand;
};
