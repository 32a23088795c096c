/*
 * Turns a Lesefehler into German sentences for the player. ladefehlerUrsache picks the sentence by
 * the kind of error and fills in line, field text or counts; it leaves system errors to
 * systemfehler and the place of an invisible character to stelle. ladefehlerText puts a line with
 * the file's name in front of that cause. Nothing here keeps state, so the same error gives the
 * same text in every caller.
 */
#include "core/ladefehler.h"

#include "core/begriffsdatei.h"
#include "core/spielstand.h"

using namespace Qt::StringLiterals;

QString anzahlPaare(qsizetype anzahl)
{
    return anzahl == 1 ? u"1 Paar"_s : u"%1 Paare"_s.arg(anzahl);
}

// The names carry their article, as they are set into the middle of a sentence.
QString zeichenName(char32_t c)
{
    switch (c) {
    case 0x0009:
        return u"ein Tabulator"_s;
    case 0x00A0:
        return u"ein geschütztes Leerzeichen"_s;
    case 0x202F:
        return u"ein schmales geschütztes Leerzeichen"_s;
    case 0x2007:
        return u"ein Ziffernleerzeichen"_s;
    case 0x200B:
        return u"ein Leerzeichen ohne Breite"_s;
    case 0x2060:
        return u"ein Wortverbinder"_s;
    case 0x00AD:
        return u"ein weiches Trennzeichen"_s;
    case 0xFEFF:
        return u"eine Byte-Order-Markierung"_s;
    default:
        // Controls without a name of their own, such as U+0007, are told apart from the rest, such
        // as U+200C, which counts as merely invisible.
        return QChar::category(c) == QChar::Other_Control ? u"ein Steuerzeichen"_s : u"ein unsichtbares Zeichen"_s;
    }
}

QString codepunkt(char32_t c)
{
    // Four is the least width, not a limit: 0xA0 becomes "00a0" and then U+00A0, while 0xE0001
    // keeps its five digits. The digits come out in lower case, hence toUpper.
    return u"U+%1"_s.arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
}

namespace {

// Where the invisible character stands, told by the digits the player can see.
QString stelle(const Lesefehler &f)
{
    // An empty side means that the character stands at that edge of the digits: with nothing
    // before it and "12" after it, the text is "vor „12“"; with "1" and "2" around it, "zwischen
    // „1“ und „2“".
    if (f.vorZeichen.isEmpty())
        return u"vor „%1“"_s.arg(f.nachZeichen);
    if (f.nachZeichen.isEmpty())
        return u"nach „%1“"_s.arg(f.vorZeichen);
    return u"zwischen „%1“ und „%2“"_s.arg(f.vorZeichen, f.nachZeichen);
}

// The system's words may be English or German, as its locale has it: they
// come in brackets after a sentence of our own.
QString systemfehler(const Lesefehler &f)
{
    using U = Lesefehler::Ursache;
    // Kept without its full stop, because the system's words may still follow in brackets before
    // the sentence ends.
    QString satz;
    switch (f.ursache) {
    case U::EinAusgabe:
        satz = u"Beim Lesen meldet der Datenträger einen Ein- oder Ausgabefehler"_s;
        break;
    case U::Zeitueberschreitung:
        satz = u"Der Datenträger, etwa ein Netzlaufwerk, antwortet nicht rechtzeitig"_s;
        break;
    case U::KeinSpeicher:
        satz = u"Zum Lesen fehlt dem System der Speicher"_s;
        break;
    case U::ZuVieleDateien:
        satz = u"Es sind schon zu viele Dateien geöffnet"_s;
        break;
    case U::Sonstige:
        satz = u"Die Datei lässt sich nicht lesen"_s;
        break;
    }
    return f.systemtext.isEmpty() ? satz + u'.' : u"%1 (%2)."_s.arg(satz, f.systemtext);
}

} // namespace

QString ladefehlerUrsache(const Lesefehler &f)
{
    using A = Lesefehler::Art;
    const QString zeile = QString::number(f.zeile);
    // There is no default branch, so a compiler can warn when a new kind has no sentence; a value
    // that matches no case falls through to the general sentence at the end.
    switch (f.art) {
    case A::NichtGefunden:
        return u"Die Datei gibt es nicht."_s;
    case A::ArbeitsordnerFehlt:
        return u"Den Ordner, in dem das Programm gestartet wurde und von dem aus der Name gilt, gibt es nicht mehr."_s;
    case A::KeineDatei:
        return u"Das ist keine gewöhnliche Datei, sondern etwa ein Ordner oder ein Gerät."_s;
    case A::Pipe:
        return u"Das ist keine gewöhnliche Datei, sondern eine benannte Pipe (FIFO), durch die ein Programm einem "
               u"anderen Daten reicht."_s;
    case A::Socket:
        return u"Das ist keine Datei, sondern ein Socket, über den Programme miteinander Daten austauschen."_s;
    case A::KeineBerechtigung:
        return u"Die Datei lässt sich nicht lesen; es fehlt die Berechtigung für sie oder für einen Ordner auf dem Weg dorthin."_s;
    case A::NichtLesbar:
        return systemfehler(f);
    case A::VerweisSchleife:
        return u"Der Pfad führt über symbolische Verknüpfungen im Kreis und nie zu einer Datei."_s;
    case A::NameZuLang:
        return u"Der Name der Datei oder eines Ordners auf dem Weg dorthin ist zu lang für das Dateisystem."_s;
    case A::Leer:
        return u"Die Datei ist leer; in der ersten Zeile fehlt die Anzahl der Paare."_s;
    case A::KeineTextdatei:
        return u"In Zeile %1 stehen Zeichen, die in keiner Textdatei vorkommen; erwartet ist Text in Windows-1252 oder UTF-8."_s
            .arg(zeile);
    case A::KeinUtf8:
        return u"Die Datei beginnt mit der Kennung für UTF-8 (BOM), aber Zeile %1 ist kein gültiges UTF-8; vielleicht wurde sie in Windows-1252 gespeichert."_s
            .arg(zeile);
    case A::KeineZahl:
        // An empty field has nothing to quote, and the other sentence would show a pair of empty
        // quotation marks.
        if (f.feld.isEmpty())
            return u"In Zeile %1 steht keine Anzahl; dort gehört die Anzahl der Paare hin, eine ganze Zahl."_s.arg(zeile);
        // Both values go into one arg call, which replaces the markers in a single pass. With
        // chained calls, a field that itself contains "%2" would be taken for a marker.
        return u"In Zeile %1 steht „%2“; dort gehört die Anzahl der Paare hin, eine ganze Zahl."_s.arg(zeile, f.feld);
    case A::UnsichtbaresZeichen:
        return u"In Zeile %1 gehört nur die Anzahl der Paare hin, aber %2 steht %3 (%4); solche unsichtbaren Zeichen sind keine Ziffern."_s
            .arg(zeile, stelle(f), zeichenName(f.zeichen), codepunkt(f.zeichen));
    case A::KeinePaare:
        return u"In Zeile %1 steht die Anzahl „%2“; die Datei enthält also keine Paare zum Raten."_s.arg(zeile, f.feld);
    // Both kinds get the same sentence, and the limit comes from Spielstand::maxPaare, so the text
    // follows the size of the table.
    case A::AnzahlAusserhalb:
    case A::ZuVielePaare:
        return u"In Zeile %1 steht die Anzahl „%2“; Platz ist für höchstens %3 Paare."_s.arg(
            zeile, f.feld, QString::number(Spielstand::maxPaare));
    case A::ZuGross:
        return u"Das Feld in Zeile %1 ist viel zu lang für einen Begriff oder eine Umschreibung."_s.arg(zeile);
    // The verb agrees with the announced number: 1 gives "angekündigt war 1 Paar", 12 gives
    // "angekündigt waren 12 Paare". The number found stands bare after it.
    case A::VorzeitigesEnde:
        return u"Die Datei endet in Zeile %1; angekündigt %2 %3, gefunden %4."_s.arg(
            zeile, f.erwartetePaare == 1 ? u"war"_s : u"waren"_s, anzahlPaare(f.erwartetePaare),
            QString::number(f.gelesenePaare));
    }
    return u"Die Datei lässt sich nicht lesen."_s;
}

QString ladefehlerText(const QString &pfad, const Lesefehler &fehler)
{
    // The cause is appended after arg has run, so a "%1" in the quoted field text is not replaced
    // by the path.
    return u"Die Begriffsdatei „%1“ lässt sich nicht laden."_s.arg(pfad) + u"\r\n"_s + ladefehlerUrsache(fehler);
}
