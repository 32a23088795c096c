// Feeds arbitrary bytes to the term file reader. Besides crashes and sanitizer
// reports, a result that breaks what the game relies on ends the run: a table
// the game cannot play, a term it would not take as typed, an encoding the
// bytes do not show, a checker's warning that the pairs do not bear out.

#include "core/begriffsdatei.h"
#include "core/begriffspruefung.h"
#include "core/runde.h"
#include "core/spielstand.h"
#include "platform/posix_dateioeffner.h"
#include "ui/ladevorgang.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHashFunctions>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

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

// The game's own judgement, on the table as the game holds it.
class Urteile {
public:
    explicit Urteile(const Begriffsdaten &daten) { verlange(uebernehme(m_stand, daten), "gelesene Tabelle nicht uebernommen"); }
    // The answer typed for the term in row zeile.
    bool richtig(qsizetype zeile, const QString &antwort)
    {
        m_stand.Nummer = static_cast<qint16>(zeile);
        return Runde::beurteile(m_stand, antwort).richtig;
    }

private:
    Spielstand m_stand;
};

// An editor may store a term decomposed, a keyboard types it composed, and
// the blanks after an answer do not count: each way it is right.
void pruefeUrteile(const Begriffsdaten &daten)
{
    Urteile urteile(daten);
    for (qsizetype i = 0; i < daten.paare.size(); ++i) {
        const QString &begriff = daten.paare.at(i).begriff;
        verlange(urteile.richtig(i + 1, begriff.normalized(QString::NormalizationForm_D)),
                 "zerlegter Begriff gilt als falsch");
        verlange(urteile.richtig(i + 1, begriff + QStringLiteral("  ")), "Begriff mit Leerzeichen danach gilt als falsch");
    }
}

// Written apart from the reader, after RFC 3629: no overlong forms, no
// surrogates, nothing beyond U+10FFFF.
bool gueltigesUtf8(QByteArrayView b)
{
    for (qsizetype i = 0; i < b.size();) {
        const auto c = static_cast<unsigned char>(b[i]);
        int folge = 0;
        char32_t zeichen = 0, kleinstes = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            folge = 1, zeichen = c & 0x1F, kleinstes = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            folge = 2, zeichen = c & 0x0F, kleinstes = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            folge = 3, zeichen = c & 0x07, kleinstes = 0x10000;
        } else {
            return false;
        }
        for (int k = 1; k <= folge; ++k) {
            if (i + k >= b.size() || (static_cast<unsigned char>(b[i + k]) & 0xC0) != 0x80)
                return false;
            zeichen = (zeichen << 6) | (static_cast<unsigned char>(b[i + k]) & 0x3F);
        }
        if (zeichen < kleinstes || zeichen > 0x10FFFF || (zeichen >= 0xD800 && zeichen <= 0xDFFF))
            return false;
        i += folge + 1;
    }
    return true;
}

// The file's lines as a text editor counts them: CR LF, LF or CR alone ends one.
QList<QByteArrayView> zeilenDerDatei(QByteArrayView b)
{
    QList<QByteArrayView> zeilen;
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < b.size(); ++i) {
        if (b[i] != '\r' && b[i] != '\n')
            continue;
        zeilen.append(b.sliced(anfang, i - anfang));
        if (b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n')
            ++i;
        anfang = i + 1;
    }
    zeilen.append(b.sliced(anfang));
    return zeilen;
}

// Every field lies within one line, and what the reader leaves out of a field
// (quotes, blanks at its edges, the rest after a closing quote) is ASCII or
// stays in the line: a field that is no UTF-8 makes its line none, and a file
// that is UTF-8 throughout has no field that is not.
void pruefeKodierung(const QByteArray &bytes, const Begriffsdaten &daten, const Leseangaben &a)
{
    using K = Leseangaben::Kodierung;
    const bool mitBom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView inhalt = QByteArrayView(bytes).sliced(mitBom ? 3 : 0);
    verlange((a.kodierung == K::Utf8MitBom) == mitBom, "BOM anders erkannt als die Bytes zeigen");
    if (gueltigesUtf8(inhalt))
        verlange(a.kodierung != K::Windows1252, "gueltiges UTF-8 als Windows-1252 gelesen");
    verlange((a.kodierung == K::Windows1252) == !a.fremdeZeilen.isEmpty(), "Kodierung passt nicht zu den fremden Zeilen");

    const QList<QByteArrayView> zeilen = zeilenDerDatei(inhalt);
    const auto zeile = [&zeilen](int nummer) {
        verlange(nummer >= 1 && nummer <= zeilen.size(), "Zeile ausserhalb der Datei");
        return zeilen.at(nummer - 1);
    };
    for (const int nummer : a.fremdeZeilen)
        verlange(!gueltigesUtf8(zeile(nummer)), "Zeile als fremd genannt, die UTF-8 ist");
    for (const int nummer : a.utf8Zeilen) {
        const QByteArrayView z = zeile(nummer);
        verlange(std::any_of(z.begin(), z.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }),
                 "Zeile als UTF-8 genannt, die nur ASCII hat");
    }
    // Decoding what was checked as UTF-8 replaces nothing.
    if (a.kodierung != K::Windows1252 && !bytes.contains("\xEF\xBF\xBD")) {
        for (const Begriffspaar &p : daten.paare)
            verlange(!p.begriff.contains(QChar::ReplacementCharacter) && !p.erklaerung.contains(QChar::ReplacementCharacter),
                     "UTF-8 mit Ersatzzeichen gelesen");
    }
}

bool nurLeerraum(const QString &text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

// Each warning names a pair as it is, and every pair that the game would take
// for an earlier one is named, with the line of the first.
void pruefeWarnungenGegenPaare(const Begriffsdaten &daten, const Pruefergebnis &p,
                               const std::function<bool(const QString &)> &passt)
{
    using A = Warnung::Art;
    const auto &felder = p.angaben.felder;
    const qsizetype n = daten.paare.size();
    QList<const Warnung *> doppelt(n, nullptr);
    QList<bool> zuBreit(n, false);
    for (const Warnung &w : p.warnungen) {
        if (w.paar == 0)
            continue;
        const qsizetype i = w.paar - 1;
        const Begriffspaar &paar = daten.paare.at(i);
        const int begriffZeile = felder.at(2 * i).zeile, erklaerungZeile = felder.at(2 * i + 1).zeile;
        switch (w.art) {
        case A::DoppelterBegriff:
            verlange(!doppelt.at(i), "Begriff zweimal doppelt genannt");
            doppelt[i] = &w;
            verlange(w.text == paar.begriff && w.zeile == begriffZeile, "Doppelter Begriff falsch benannt");
            break;
        case A::LeererBegriff:
        case A::NurLeerzeichen:
            verlange(nurLeerraum(paar.begriff) && w.zeile == begriffZeile, "leerer Begriff, der nicht leer ist");
            break;
        case A::NichtTippbar: {
            const QList<uint> zeichen = paar.begriff.toUcs4();
            verlange(w.text == paar.begriff && w.zeile == begriffZeile && zeichen.contains(w.zeichen)
                         && (!w.amEnde || zeichen.constLast() == w.zeichen),
                     "untippbares Zeichen, das nicht im Begriff steht");
            break;
        }
        case A::SteuerzeichenInUmschreibung:
            verlange(paar.erklaerung.toUcs4().contains(w.zeichen) && QChar::category(w.zeichen) == QChar::Other_Control
                         && w.zeile == erklaerungZeile,
                     "Steuerzeichen, das nicht in der Umschreibung steht");
            break;
        case A::ZuBreit:
            verlange(!passt(paar.erklaerung) && w.zeile == erklaerungZeile, "zu breit, obwohl sie passt");
            zuBreit[i] = true;
            break;
        case A::BeginntNachKomma:
            verlange(felder.at(2 * i).nachKomma && w.text == paar.begriff, "Begriff nach Komma, der es nicht ist");
            break;
        case A::OffeneAnfuehrung:
            verlange((felder.at(2 * i).offeneAnfuehrung && w.zeile == begriffZeile)
                         || (felder.at(2 * i + 1).offeneAnfuehrung && w.zeile == erklaerungZeile),
                     "offenes Anfuehrungszeichen, das es nicht gibt");
            break;
        case A::WeitereFelder:
        case A::GemischteKodierung:
            verlange(false, "Warnung zur Datei mit einem Paar");
        }
    }
    // Canonically equivalent terms have one decomposed form, whichever form the
    // game compares in: that finds the first of each kind, the game confirms it.
    Urteile urteile(daten);
    QHash<QString, qsizetype> ersterSeiner;
    qsizetype letzter = -1;
    for (qsizetype i = 0; i < n; ++i) {
        verlange(zuBreit.at(i) == !passt(daten.paare.at(i).erklaerung), "zu breite Umschreibung nicht genannt");
        const QString &begriff = daten.paare.at(i).begriff;
        if (nurLeerraum(begriff)) {
            verlange(!doppelt.at(i), "leerer Begriff doppelt genannt");
            continue;
        }
        const QString zerlegt = begriff.normalized(QString::NormalizationForm_D);
        const auto eintrag = ersterSeiner.constFind(zerlegt);
        if (eintrag == ersterSeiner.cend()) {
            ersterSeiner.insert(zerlegt, i);
            verlange(!doppelt.at(i), "Doppelter Begriff erfunden");
            verlange(letzter < 0 || !urteile.richtig(letzter + 1, begriff), "Spiel nimmt einen anderen Begriff als gleich");
        } else {
            verlange(doppelt.at(i) && doppelt.at(i)->ersteZeile == felder.at(2 * *eintrag).zeile,
                     "Doppelter Begriff nicht erkannt oder mit falscher erster Zeile");
            verlange(urteile.richtig(*eintrag + 1, begriff), "Doppelter Begriff, den das Spiel unterscheidet");
        }
        letzter = i;
    }
}

// The checker reads on to the end of the file and looks closer at what loaded;
// it must judge the file exactly as the game does, and point only at real pairs.
void pruefeWarnungen(const QByteArray &bytes, const Leseergebnis &ergebnis)
{
    QByteArray kopie = bytes;
    QBuffer quelle(&kopie);
    verlange(quelle.open(QIODevice::ReadOnly), "Puffer nicht lesbar");
    const auto passt = [](const QString &text) { return text.size() < 40; };
    const Pruefergebnis p = pruefeBegriffe(quelle, passt);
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
    pruefeKodierung(bytes, *daten, p.angaben);
    pruefeWarnungenGegenPaare(*daten, p, passt);
}

// The game's way in: a real file, opened by the POSIX opener and read through
// the device that a cancelled load fails. A file per input costs a few system
// calls, so only a quarter of the inputs, chosen by their bytes so that a
// finding runs the same way again.
void pruefeEchtenWeg(const QByteArray &bytes, const Leseergebnis &ergebnis)
{
    if (qHash(bytes) % 4 != 0)
        return;
    // In memory where there is a tmpfs for it: truncating a file on disk may write it back each time.
    static const QTemporaryDir ordner((QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm")
                                                                               : QDir::tempPath())
                                      + QStringLiteral("/fuzz_begriffsdatei-XXXXXX"));
    static const QString pfad = ordner.filePath(QStringLiteral("begriffe.txt"));
    verlange(ordner.isValid(), "kein Ordner fuer die Datei");
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    verlange(fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() && ::close(fd) == 0,
             "Datei nicht geschrieben");
    PosixDateiOeffner oeffner;
    const std::atomic<bool> weiter{false}, abgebrochen{true};
    verlange(gleich(leseAbbrechbar(oeffner, pfad, weiter), ergebnis), "echter Leseweg liest anders");
    const Leseergebnis nachAbbruch = leseAbbrechbar(oeffner, pfad, abgebrochen);
    const auto *f = std::get_if<Lesefehler>(&nachAbbruch);
    verlange(f && f->art == Lesefehler::Art::NichtLesbar, "abgebrochenes Laden liefert etwas");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Raw data without a copy: a read past the end hits the sanitizer's red zone.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const Leseergebnis ergebnis = lies<QBuffer>(bytes);
    verlange(gleich(ergebnis, lies<Haeppchen>(bytes)), "Ergebnis haengt von der Blockgroesse ab");
    pruefeWarnungen(bytes, ergebnis);
    pruefeEchtenWeg(bytes, ergebnis);

    if (const auto *f = std::get_if<Lesefehler>(&ergebnis)) {
        pruefeFehler(*f);
        return 0;
    }
    pruefeDaten(std::get<Begriffsdaten>(ergebnis));
    pruefeUrteile(std::get<Begriffsdaten>(ergebnis));

    // After a line end that closes the last declared pair, nothing more is read.
    if (bytes.endsWith('\n'))
        verlange(gleich(ergebnis, lies<QBuffer>(bytes + QByteArray("\xFF,\"\0Rest\r\n", 10))), "liest nach dem letzten Paar weiter");
    return 0;
}
