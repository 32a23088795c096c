// Feeds arbitrary bytes to the term file reader. Besides crashes and sanitizer
// reports, a result that breaks what the game relies on ends the run.

#include "core/begriffsdatei.h"
#include "core/begriffspruefung.h"
#include "core/spielstand.h"

#include <QBuffer>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void verlange(bool erfuellt, const char *was)
{
    if (!erfuellt) {
        std::fprintf(stderr, "Zusage gebrochen: %s\n", was);
        std::abort();
    }
}

// A file served one byte per read after the first three: every field and line
// end then straddles a block boundary of the reader. The first three come at
// once, as from any regular file, for the look at a byte order mark.
class Haeppchen : public QBuffer {
public:
    using QBuffer::QBuffer;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        return QBuffer::readData(data, std::min<qint64>(maxSize, pos() < 3 ? 3 - pos() : 1));
    }
};

template<class Quelle>
Leseergebnis lies(const QByteArray &bytes)
{
    QByteArray kopie = bytes;
    Quelle quelle(&kopie);
    verlange(quelle.open(QIODevice::ReadOnly), "Puffer nicht lesbar");
    return leseBegriffe(quelle);
}

bool gleich(const Leseergebnis &a, const Leseergebnis &b)
{
    if (a.index() != b.index())
        return false;
    if (const auto *da = std::get_if<Begriffsdaten>(&a)) {
        const auto &db = std::get<Begriffsdaten>(b);
        if (da->anzahl != db.anzahl || da->paare.size() != db.paare.size())
            return false;
        for (qsizetype i = 0; i < da->paare.size(); ++i) {
            if (da->paare.at(i).begriff != db.paare.at(i).begriff
                || da->paare.at(i).erklaerung != db.paare.at(i).erklaerung)
                return false;
        }
        return true;
    }
    const auto &fa = std::get<Lesefehler>(a);
    const auto &fb = std::get<Lesefehler>(b);
    return fa.art == fb.art && fa.zeile == fb.zeile && fa.feld == fb.feld
        && fa.gelesenePaare == fb.gelesenePaare && fa.erwartetePaare == fb.erwartetePaare
        && fa.zeichen == fb.zeichen && fa.vorZeichen == fb.vorZeichen && fa.nachZeichen == fb.nachZeichen;
}

void pruefeFehler(const Lesefehler &f)
{
    verlange(f.zeile >= 0, "Zeile negativ");
    // The field is quoted to the player; a file must not fill the message box.
    verlange(f.feld.size() <= 40, "Zahlfeld im Fehler zu lang");
    verlange(f.vorZeichen.size() <= 40 && f.nachZeichen.size() <= 40, "Text um das Zeichen zu lang");
    verlange((f.art == Lesefehler::Art::UnsichtbaresZeichen) == (f.zeichen != 0), "unsichtbares Zeichen ohne Fehler");
    if (f.art == Lesefehler::Art::VorzeitigesEnde) {
        verlange(f.gelesenePaare >= 0 && f.gelesenePaare < f.erwartetePaare, "gelesene Paare ausserhalb");
        verlange(f.erwartetePaare <= Spielstand::maxPaare, "erwartete Paare ueber 60");
    }
}

void pruefeDaten(const Begriffsdaten &daten)
{
    verlange(daten.anzahl >= 1 && daten.anzahl <= Spielstand::maxPaare, "Anzahl ausserhalb 1 bis 60");
    verlange(daten.paare.size() == daten.anzahl, "Paare passen nicht zur Anzahl");
    for (const Begriffspaar &p : daten.paare) {
        verlange(!p.begriff.endsWith(u' '), "Begriff endet auf Leerzeichen");
        verlange(!p.erklaerung.endsWith(u' '), "Erklaerung endet auf Leerzeichen");
    }

    Spielstand stand;
    stand.Nummer = 7;
    stand.Versuche = 5;
    stand.Richtig = 3;
    verlange(uebernehme(stand, daten), "gelesene Tabelle nicht uebernommen");
    verlange(stand.Anzahl == daten.anzahl, "Anzahl nicht uebernommen");
    for (int zeile = 1; zeile <= Spielstand::maxPaare; ++zeile) {
        const bool belegt = zeile <= daten.paare.size();
        verlange(stand.Begriff(zeile) == (belegt ? daten.paare.at(zeile - 1).begriff : QString()), "Begriff falsch uebernommen");
        verlange(stand.Erklaerung(zeile) == (belegt ? daten.paare.at(zeile - 1).erklaerung : QString()), "Erklaerung falsch uebernommen");
    }
    verlange(stand.Nummer == 7 && stand.Versuche == 5 && stand.Richtig == 3, "Zaehler veraendert");
}

// The checker reads on to the end of the file and looks closer at what loaded;
// it must judge the file exactly as the game does, and point only at real pairs.
void pruefeWarnungen(const QByteArray &bytes, const Leseergebnis &ergebnis)
{
    QByteArray kopie = bytes;
    QBuffer quelle(&kopie);
    verlange(quelle.open(QIODevice::ReadOnly), "Puffer nicht lesbar");
    const Pruefergebnis p = pruefeBegriffe(quelle, [](const QString &text) { return text.size() < 40; });
    verlange(gleich(p.ergebnis, ergebnis), "Pruefung liest anders als das Spiel");
    const auto *daten = std::get_if<Begriffsdaten>(&ergebnis);
    if (!daten) {
        verlange(p.warnungen.isEmpty(), "Warnung zu einer Datei, die nicht laedt");
        return;
    }
    verlange(p.angaben.felder.size() == 2 * daten->paare.size(), "Angaben passen nicht zu den Paaren");
    int vorher = 0;
    for (const Warnung &w : p.warnungen) {
        verlange(w.zeile >= vorher, "Warnungen nicht nach Zeilen geordnet");
        verlange(w.paar >= 0 && w.paar <= daten->paare.size(), "Warnung zu einem Paar, das es nicht gibt");
        vorher = w.zeile;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Raw data without a copy: a read past the end hits the sanitizer's red zone.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const Leseergebnis ergebnis = lies<QBuffer>(bytes);
    verlange(gleich(ergebnis, lies<Haeppchen>(bytes)), "Ergebnis haengt von der Blockgroesse ab");
    pruefeWarnungen(bytes, ergebnis);

    if (const auto *f = std::get_if<Lesefehler>(&ergebnis)) {
        pruefeFehler(*f);
        return 0;
    }
    pruefeDaten(std::get<Begriffsdaten>(ergebnis));

    // After a line end that closes the last declared pair, nothing more is read.
    if (bytes.endsWith('\n'))
        verlange(gleich(ergebnis, lies<QBuffer>(bytes + QByteArray("\xFF,\"\0Rest\r\n", 10))), "liest nach dem letzten Paar weiter");
    return 0;
}
