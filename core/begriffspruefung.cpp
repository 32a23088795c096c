/*
 * Reads a term file through leseBegriffe and, when that yields a table, looks for entries that
 * load but play badly. One pass over the pairs matches each stored pair with the reader's notes on
 * its two fields and collects warnings; a hash of compared forms, kept across the pass, finds
 * repeated terms. Warnings about the file as a whole follow, and a final sort puts everything in
 * line order. A file that does not load comes back with the reader's error and no warnings.
 */
#include "core/begriffspruefung.h"

#include "core/texte.h"

#include <QHash>

#include <algorithm>

namespace {

// True for an empty text as well, so the caller asks about the empty field first to keep the two
// warnings apart.
bool nurLeerraum(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// Blanks that look like a space but are none; at the end of a term the player
// cannot tell them from nothing, and the space typed instead is cut off.
bool istGeschuetztesLeerzeichen(char32_t c)
{
    return c == 0x00A0 || c == 0x202F || c == 0x2007;
}

// Control characters (a tab among them) cannot be typed into the guess box,
// and zero-width ones cannot be seen.
bool istUntippbar(char32_t c)
{
    const auto kategorie = QChar::category(c);
    return kategorie == QChar::Other_Control || kategorie == QChar::Other_Format;
}

struct Untippbar {
    char32_t zeichen = 0;
    bool amEnde = false;
};

// Reports one character at most. A control or format character anywhere goes before a no-break
// space at the end, and amEnde is set for the latter alone: a term with a tab inside and U+00A0
// last reports the tab.
std::optional<Untippbar> untippbares(const QString &begriff)
{
    const QList<uint> zeichen = begriff.toUcs4();
    for (const uint c : zeichen) {
        if (istUntippbar(c))
            return Untippbar{c, false};
    }
    if (!zeichen.isEmpty() && istGeschuetztesLeerzeichen(zeichen.constLast()))
        return Untippbar{zeichen.constLast(), true};
    return std::nullopt;
}

} // namespace

Pruefergebnis pruefeBegriffe(QIODevice &quelle, const std::function<bool(const QString &)> &passtInsFeld)
{
    Pruefergebnis p;
    p.ergebnis = leseBegriffe(quelle, &p.angaben);
    const auto *daten = std::get_if<Begriffsdaten>(&p.ergebnis);
    if (!daten)
        return p;

    const Leseangaben &a = p.angaben;
    const auto warne = [&p](Warnung w) { p.warnungen.append(std::move(w)); };
    QHash<QString, int> gesehen;
    for (qsizetype i = 0; i < daten->paare.size(); ++i) {
        const Begriffspaar &paar = daten->paare.at(i);
        // Field notes lie flat, term and description in turn: pair 3 has i = 2 and uses fields 4
        // and 5. This relies on the reader noting two fields for every pair it stores.
        const Leseangaben::Feld &begriff = a.felder.at(2 * i);
        const Leseangaben::Feld &erklaerung = a.felder.at(2 * i + 1);
        const int nummer = static_cast<int>(i + 1);
        const auto warnung = [&](Warnung::Art art, int zeile, const QString &text) {
            return Warnung::bei(art, zeile, nummer, text);
        };

        if (begriff.nachKomma)
            warne(warnung(Warnung::Art::BeginntNachKomma, begriff.zeile, paar.begriff));
        for (const Leseangaben::Feld *feld : {&begriff, &erklaerung}) {
            if (feld->offeneAnfuehrung)
                warne(warnung(Warnung::Art::OffeneAnfuehrung, feld->zeile, {}));
        }

        // Empty and blank terms never reach the hash, so several of them are not also reported as
        // duplicates.
        if (begriff.leer) {
            warne(warnung(Warnung::Art::LeererBegriff, begriff.zeile, {}));
        } else if (nurLeerraum(paar.begriff)) {
            warne(warnung(Warnung::Art::NurLeerzeichen, begriff.zeile, {}));
        } else {
            if (const auto u = untippbares(paar.begriff)) {
                Warnung w = warnung(Warnung::Art::NichtTippbar, begriff.zeile, paar.begriff);
                w.zeichen = u->zeichen;
                w.amEnde = u->amEnde;
                warne(w);
            }
            // Two terms that the game judges alike are one answer, however each is stored.
            const QString form = vergleichsform(paar.begriff);
            const auto vorher = gesehen.constFind(form);
            if (vorher != gesehen.cend()) {
                Warnung w = warnung(Warnung::Art::DoppelterBegriff, begriff.zeile, paar.begriff);
                w.ersteZeile = *vorher;
                warne(w);
            } else {
                gesehen.insert(form, begriff.zeile);
            }
        }

        // A description is shown, not typed, so format characters pass here; the first control
        // character is enough for the warning.
        const QList<uint> umschreibung = paar.erklaerung.toUcs4();
        const auto steuerzeichen = std::find_if(umschreibung.cbegin(), umschreibung.cend(),
                                                [](uint c) { return QChar::category(c) == QChar::Other_Control; });
        if (steuerzeichen != umschreibung.cend()) {
            Warnung w = warnung(Warnung::Art::SteuerzeichenInUmschreibung, erklaerung.zeile, paar.erklaerung);
            w.zeichen = *steuerzeichen;
            warne(w);
        }
        if (!passtInsFeld(paar.erklaerung))
            warne(warnung(Warnung::Art::ZuBreit, erklaerung.zeile, paar.erklaerung));
    }

    // constFirst needs an entry in both lists, yet only utf8Zeilen is tested here; the reader must
    // have named a foreign line too.
    if (a.kodierung == Leseangaben::Kodierung::Windows1252 && !a.utf8Zeilen.isEmpty()) {
        Warnung w = Warnung::bei(Warnung::Art::GemischteKodierung,
                                 std::min(a.utf8Zeilen.constFirst(), a.fremdeZeilen.constFirst()));
        w.utf8Zeilen = a.utf8Zeilen;
        w.fremdeZeilen = a.fremdeZeilen;
        warne(w);
    }
    if (a.weitereFelder > 0 || a.restUngelesen) {
        Warnung w = Warnung::bei(Warnung::Art::WeitereFelder, a.weitereAbZeile);
        w.anzahl = a.weitereFelder;
        w.ungezaehlt = a.restUngelesen;
        warne(w);
    }
    // Stable, so warnings on the same line keep the order in which they were found, with file-wide
    // ones after those of the pairs.
    std::stable_sort(p.warnungen.begin(), p.warnungen.end(),
                     [](const Warnung &x, const Warnung &y) { return x.zeile < y.zeile; });
    return p;
}
