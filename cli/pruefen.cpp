/*
 * Checks term files one after another and writes a German report, with one exit status for the
 * whole run. pruefeDateien opens each file through the DateiOeffner, hands the device to
 * pruefeBegriffe and prints either an error line or a summary followed by the warnings. The
 * helpers before it turn encodings, line lists and warnings into words and touch no stream. A file
 * that fails does not stop the run.
 */
#include "cli/pruefen.h"

#include "core/begriffspruefung.h"
#include "core/ladefehler.h"
#include "core/texte.h"
#include "platform/plattform.h"

#include <QIODevice>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

QString kodierung(Leseangaben::Kodierung k)
{
    switch (k) {
    case Leseangaben::Kodierung::Utf8MitBom:
        return u"UTF-8 mit BOM"_s;
    case Leseangaben::Kodierung::Utf8:
        return u"UTF-8"_s;
    case Leseangaben::Kodierung::Windows1252:
        return u"Windows-1252"_s;
    }
    return {};
}

// {3} gives "Zeile 3", {3, 7} gives "Zeilen 3, 7".
QString zeilen(const QList<int> &liste)
{
    QStringList z;
    for (const int n : liste)
        z.append(QString::number(n));
    return (liste.size() == 1 ? u"Zeile "_s : u"Zeilen "_s) + z.join(u", "_s);
}

// The text leaves out the warning's own line number, which pruefeDateien puts in front. A new
// Warnung::Art needs a case here, or the empty string at the end is returned and the warning says
// nothing.
QString warnungstext(const Warnung &w)
{
    using A = Warnung::Art;
    const QString paar = QString::number(w.paar);
    switch (w.art) {
    case A::WeitereFelder: {
        const QString grenze = u"%1 MiB"_s.arg(maxGelesen / (1024 * 1024));
        // With nothing counted before the limit, the general text would say "mindestens 0 Felder".
        if (w.ungezaehlt && w.anzahl == 0)
            return u"Nach dem letzten angekündigten Paar steht noch mehr, als die Prüfung liest: Nach %1 hört sie auf zu zählen. Was dort steht, fragt das Spiel nie ab."_s
                .arg(grenze);
        // One field gives "steht noch 1 Feld"; three, with the limit reached, give "stehen noch
        // mindestens 3 Felder (nach 64 MiB ...)".
        return u"Nach dem letzten angekündigten Paar %1 noch %2%3 %4%5; die Anzahl am Anfang ist wohl zu klein, denn was danach steht, fragt das Spiel nie ab."_s
            .arg(w.anzahl == 1 ? u"steht"_s : u"stehen"_s, w.ungezaehlt ? u"mindestens "_s : QString(),
                 QString::number(w.anzahl), w.anzahl == 1 ? u"Feld"_s : u"Felder"_s,
                 w.ungezaehlt ? u" (nach %1 hört die Prüfung auf zu zählen)"_s.arg(grenze) : QString());
    }
    case A::LeererBegriff:
        return u"Der Begriff von Paar %1 ist leer; die leere Antwort gälte als richtig."_s.arg(paar);
    case A::NurLeerzeichen:
        return u"Der Begriff von Paar %1 besteht nur aus Leerzeichen."_s.arg(paar);
    case A::DoppelterBegriff:
        // w.text comes from the file and may itself hold "%2". One arg call with all the values
        // fills the markers in a single pass and leaves such text alone; chained calls would
        // replace it.
        return u"Der Begriff „%1“ von Paar %2 steht schon in Zeile %3."_s.arg(w.text, paar,
                                                                             QString::number(w.ersteZeile));
    case A::OffeneAnfuehrung:
        return u"Das Anführungszeichen am Anfang des Feldes wird nicht geschlossen; das Feld reicht bis zum Zeilenende."_s;
    case A::BeginntNachKomma:
        return u"Der Begriff „%1“ von Paar %2 beginnt mitten in der Zeile, nach einem Komma; steht davor eine Umschreibung mit Komma, aber ohne Anführungszeichen? Dann sind alle folgenden Paare verschoben."_s
            .arg(w.text, paar);
    case A::ZuBreit:
        return u"Die Umschreibung von Paar %1 ist breiter als ihr Feld im Spiel und wird dort abgeschnitten."_s.arg(paar);
    case A::NichtTippbar:
        return u"Der Begriff „%1“ von Paar %2 lässt sich so nicht eintippen: %3 (%4) steht %5."_s.arg(
            w.text, paar, zeichenName(w.zeichen), codepunkt(w.zeichen), w.amEnde ? u"an seinem Ende"_s : u"darin"_s);
    case A::SteuerzeichenInUmschreibung:
        return u"Die Umschreibung von Paar %1 enthält %2 (%3); Steuerzeichen gehören nicht in einen Text, den der Spieler liest."_s.arg(
            paar, zeichenName(w.zeichen), codepunkt(w.zeichen));
    case A::GemischteKodierung:
        return u"Die Datei hat keine BOM und enthält UTF-8 (%1) neben Zeichen, die kein UTF-8 sind (%2); das Spiel liest sie ganz als Windows-1252, die UTF-8-Buchstaben erscheinen verstümmelt."_s
            .arg(zeilen(w.utf8Zeilen), zeilen(w.fremdeZeilen));
    }
    return {};
}

} // namespace

int pruefeDateien(const QStringList &dateien, DateiOeffner &oeffner,
                  const std::function<bool(const QString &)> &passtInsFeld, QTextStream &aus)
{
    // Names and texts come from files: a terminal must see their control characters, not obey them.
    const auto zeile = [&aus](const QString &datei, int nummer, const QString &text) {
        // With nummer 0 the line starts "a.txt: ", with 7 it starts "a.txt:7: ".
        QString anfang = datei;
        if (nummer > 0)
            anfang += u':' + QString::number(nummer);
        aus << steuerzeichenSichtbar(anfang + u": "_s + text, Sichtbar::ImTerminal) << '\n';
    };
    int status = 0;
    for (const QString &datei : dateien) {
        // offen owns the device, so it must outlive the call of pruefeBegriffe. It goes at the end
        // of each pass, before the next file is opened.
        DateiOeffner::Ergebnis offen = oeffner.oeffne(datei);
        Pruefergebnis p;
        // A failure to open is stored where pruefeBegriffe puts its own read errors, so the test
        // below handles both.
        if (auto *fehler = std::get_if<Lesefehler>(&offen))
            p.ergebnis = *fehler;
        else
            p = pruefeBegriffe(*std::get<std::unique_ptr<QIODevice>>(offen), passtInsFeld);

        if (const auto *fehler = std::get_if<Lesefehler>(&p.ergebnis)) {
            zeile(datei, fehler->zeile, u"Fehler: "_s + ladefehlerUrsache(*fehler));
            status = 2;
            continue;
        }
        const auto &daten = std::get<Begriffsdaten>(p.ergebnis);
        zeile(datei, 0, anzahlPaare(daten.paare.size()) + u", gelesen als "_s + kodierung(p.angaben.kodierung));
        for (const Warnung &w : p.warnungen)
            zeile(datei, w.zeile, u"Warnung: "_s + warnungstext(w));
        // The status can rise but not fall: three files that warn, fail and load without warning
        // leave it at 1, 2 and still 2.
        if (!p.warnungen.isEmpty())
            status = std::max(status, 1);
    }
    // Passes on what the stream still buffers, so its status afterwards covers the whole report.
    aus.flush();
    return status;
}
