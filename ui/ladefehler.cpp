/*
 * Builds the German text for a failed load from the error's kind and values alone, keeping no
 * state: ladefehlerText puts the sentence naming the file in front of the one ursache picks, and
 * paare words the counts.
 */
#include "ui/ladefehler.h"

#include "core/begriffsdatei.h"
#include "core/spielstand.h"

using namespace Qt::StringLiterals;

namespace {

QString paare(int anzahl)
{
    // Only 1 takes the singular; 0 gives „0 Paare“.
    return anzahl == 1 ? u"1 Paar"_s : u"%1 Paare"_s.arg(anzahl);
}

QString ursache(const Lesefehler &f)
{
    using A = Lesefehler::Art;
    // Text already, so that it can share one arg() call with f.feld: a „%1“ inside the file's own
    // field then stays as it is.
    const QString zeile = QString::number(f.zeile);
    switch (f.art) {
    case A::NichtGefunden:
        return u"Die Datei gibt es nicht."_s;
    case A::KeineDatei:
        return u"Das ist keine gewöhnliche Datei, sondern etwa ein Ordner oder ein Gerät."_s;
    case A::NichtLesbar:
        return u"Die Datei lässt sich nicht lesen; vielleicht fehlt die Berechtigung."_s;
    case A::Leer:
        return u"Die Datei ist leer; in der ersten Zeile fehlt die Anzahl der Paare."_s;
    case A::KeineTextdatei:
        return u"In Zeile %1 stehen Zeichen, die in keiner Textdatei vorkommen; erwartet ist Text in Windows-1252 oder UTF-8."_s
            .arg(zeile);
    case A::KeineZahl:
        return u"In Zeile %1 steht „%2“; dort gehört die Anzahl der Paare hin, eine ganze Zahl."_s.arg(zeile, f.feld);
    case A::AnzahlAusserhalb:
    case A::ZuVielePaare:
        return u"In Zeile %1 steht die Anzahl „%2“; Platz ist für höchstens %3 Paare."_s.arg(
            zeile, f.feld, QString::number(Spielstand::maxPaare));
    case A::ZuGross:
        return u"Das Feld in Zeile %1 ist viel zu lang für einen Begriff oder eine Umschreibung."_s.arg(zeile);
    case A::VorzeitigesEnde:
        return u"Die Datei endet in Zeile %1; angekündigt %2 %3, gefunden %4."_s.arg(
            zeile, f.erwartetePaare == 1 ? u"war"_s : u"waren"_s, paare(f.erwartetePaare),
            QString::number(f.gelesenePaare));
    }
    // Reached only by a kind without a case above.
    return u"Die Datei lässt sich nicht lesen."_s;
}

} // namespace

QString ladefehlerText(const QString &pfad, const Lesefehler &fehler)
{
    return u"Die Begriffsdatei „%1“ lässt sich nicht laden."_s.arg(pfad) + u"\r\n"_s + ursache(fehler);
}
