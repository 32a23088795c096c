#include "core/begriffsdatei.h"

#include "core/texte.h"

#include <QIODevice>
#include <QStringDecoder>

#include <optional>

namespace {

// A count is a few digits; anything longer is not a number, however long it runs.
constexpr qsizetype maxZahlFeld = 32;

// Splits the byte stream into fields, reading in blocks and never further
// than the field asked for.
class Feldleser {
public:
    explicit Feldleser(QIODevice &quelle) : m_quelle(quelle) {}

    enum class Status { Ok, DateiEnde, ZuLang, LeseFehler, ZuGross };

    struct Feld {
        Status status = Status::Ok;
        QByteArray bytes;
        int zeile = 0;
        bool nachKomma = false;
        bool offeneAnfuehrung = false;
    };

    Feld naechstes(qsizetype maxLaenge = -1)
    {
        Feld feld;
        feld.zeile = m_zeile;
        feld.nachKomma = m_nachKomma;
        if (!fuelle()) {
            feld.status = m_zuGross ? Status::ZuGross : m_fehler ? Status::LeseFehler : Status::DateiEnde;
            return feld;
        }
        while (fuelle() && (aktuell() == ' ' || aktuell() == '\t'))
            ++m_pos;

        const bool inAnfuehrung = fuelle() && aktuell() == '"';
        if (inAnfuehrung)
            ++m_pos;
        while (fuelle()) {
            const char c = aktuell();
            if (c == '\r' || c == '\n' || (inAnfuehrung ? c == '"' : c == ','))
                break;
            if (maxLaenge >= 0 && feld.bytes.size() >= maxLaenge) {
                feld.status = Status::ZuLang;
                return feld;
            }
            feld.bytes.append(c);
            ++m_pos;
            m_nachZeilenende = false;
        }
        if (inAnfuehrung) {
            // Whatever stands between the closing quote and the delimiter is dropped.
            if (fuelle() && aktuell() == '"')
                ++m_pos;
            else
                feld.offeneAnfuehrung = true;
            while (fuelle() && aktuell() != ',' && aktuell() != '\r' && aktuell() != '\n')
                ++m_pos;
        }
        ueberspringeTrenner();
        if (m_zuGross)
            feld.status = Status::ZuGross;
        else if (m_fehler)
            feld.status = Status::LeseFehler;
        return feld;
    }

    // The last line that held anything, for telling where a file ended.
    int letzteZeile() const { return m_nachZeilenende ? m_zeile - 1 : m_zeile; }

    // For a field whose status is LeseFehler: what the device said of it.
    Lesefehler lesefehler() const
    {
        Lesefehler f;
        f.art = Lesefehler::Art::NichtLesbar;
        f.ursache = m_ursache;
        f.systemtext = m_systemtext;
        return f;
    }

private:
    char aktuell() const { return m_puffer.at(m_pos); }

    // True while a byte is available at m_pos, reading the next block on demand.
    bool fuelle()
    {
        if (m_pos < m_puffer.size())
            return true;
        if (m_ende)
            return false;
        // Counted here, not per field: blanks and the rest after a quote are skipped
        // unstored, and an endless run of them must end too.
        if (m_gelesen >= maxGelesen) {
            m_zuGross = true;
            m_ende = true;
            m_puffer.clear();
            m_pos = 0;
            return false;
        }
        m_puffer.resize(blockGroesse);
        const qint64 n = m_quelle.read(m_puffer.data(), blockGroesse);
        if (n < 0) {
            const auto *auskunft = dynamic_cast<const Fehlerauskunft *>(&m_quelle);
            m_ursache = auskunft ? auskunft->letzteUrsache() : Lesefehler::Ursache::Sonstige;
            m_systemtext = m_quelle.errorString();
        }
        if (n <= 0) {
            m_fehler = n < 0;
            m_ende = true;
            m_puffer.clear();
            m_pos = 0;
            return false;
        }
        m_puffer.resize(n);
        m_pos = 0;
        m_gelesen += n;
        return true;
    }

    void ueberspringeTrenner()
    {
        if (!fuelle())
            return;
        const char c = aktuell();
        if (c == ',') {
            ++m_pos;
            m_nachZeilenende = false;
            m_nachKomma = true;
        } else if (c == '\r' || c == '\n') {
            ++m_pos;
            m_nachKomma = false;
            if (c == '\r' && fuelle() && aktuell() == '\n')
                ++m_pos;
            ++m_zeile;
            m_nachZeilenende = true;
        }
    }

    static constexpr qsizetype blockGroesse = 64 * 1024;

    QIODevice &m_quelle;
    QByteArray m_puffer;
    qsizetype m_pos = 0;
    qint64 m_gelesen = 0;
    int m_zeile = 1;
    bool m_ende = false;
    bool m_fehler = false;
    Lesefehler::Ursache m_ursache = Lesefehler::Ursache::Sonstige;
    QString m_systemtext;
    bool m_zuGross = false;
    bool m_nachZeilenende = false;
    bool m_nachKomma = false;
};

Lesefehler fehler(Lesefehler::Art art, int zeile = 0)
{
    Lesefehler f;
    f.art = art;
    f.zeile = zeile;
    return f;
}

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes it leaves
// undefined keep their C1 code points, as Windows itself maps them.
constexpr char16_t cp1252Mitte[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString ausWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes.at(i));
        text[i] = (b >= 0x80 && b <= 0x9F) ? QChar(cp1252Mitte[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

bool nurAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// QString::fromUtf8 drops a BOM at the start, but only the file's first
// three bytes are one: at the start of a field it is a character of the text.
QString ausUtf8(const QByteArray &bytes)
{
    if (!bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return utf8(bytes);
}

bool istUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignoriert = utf8(bytes);
    return !utf8.hasError();
}

// Characters that take no visible place of their own. Plain blanks and tabs
// are not among them: around a count they are simply skipped.
bool istUnsichtbar(char32_t c)
{
    if (c == U' ' || c == U'\t')
        return false;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

bool istGanzeZahl(QByteArrayView zahl)
{
    qsizetype i = (zahl.startsWith('+') || zahl.startsWith('-')) ? 1 : 0;
    if (i == zahl.size())
        return false;
    for (; i < zahl.size(); ++i) {
        if (zahl.at(i) < '0' || zahl.at(i) > '9')
            return false;
    }
    return true;
}

// The count field decoded like the texts. A field cut off at its limit may
// end inside a UTF-8 letter; that letter is left out.
QString zahlFeldDekodiert(const QByteArray &bytes, bool abgeschnitten)
{
    // A BOM here is not the file's own, which is skipped already: it must show.
    const auto flags = QStringDecoder::Flag::ConvertInitialBom
        | (abgeschnitten ? QStringDecoder::Flag::Default : QStringDecoder::Flag::Stateless);
    QStringDecoder utf8(QStringDecoder::Utf8, flags);
    QString text = utf8(bytes);
    return utf8.hasError() ? ausWindows1252(bytes) : text;
}

// A count that would be a whole number without its invisible characters: the
// player sees a number and must be told what else stands there.
std::optional<Lesefehler> unsichtbaresImZahlFeld(const QString &text, int zeile)
{
    Lesefehler f = fehler(Lesefehler::Art::UnsichtbaresZeichen, zeile);
    QString sichtbar;
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (istUnsichtbar(c)) {
            // Only the first one is named; the text around it is what the player sees.
            if (!f.zeichen)
                f.zeichen = c;
            continue;
        }
        const QString zeichen = QString::fromUcs4(&c, 1);
        sichtbar += zeichen;
        (f.zeichen ? f.nachZeichen : f.vorZeichen) += zeichen;
    }
    f.feld = sichtbar.trimmed();
    if (!f.zeichen || !istGanzeZahl(f.feld.toLatin1()))
        return std::nullopt;
    f.vorZeichen = f.vorZeichen.trimmed();
    f.nachZeichen = f.nachZeichen.trimmed();
    return f;
}

std::optional<Lesefehler> pruefeAnzahl(const Feldleser::Feld &feld, qint16 &anzahl)
{
    Lesefehler f = fehler(Lesefehler::Art::KeineZahl, feld.zeile);
    const bool abgeschnitten = feld.status == Feldleser::Status::ZuLang;
    const QString text = zahlFeldDekodiert(feld.bytes, abgeschnitten);
    if (abgeschnitten) {
        f.feld = text.left(16) + u'…';
        return f;
    }
    f.feld = text.trimmed();
    const QByteArray zahl = feld.bytes.trimmed();
    if (!istGanzeZahl(zahl)) {
        if (auto unsichtbar = unsichtbaresImZahlFeld(text, feld.zeile))
            return unsichtbar;
        return f;
    }
    bool ok = false;
    const qlonglong wert = zahl.toLongLong(&ok);
    // However far below zero, a count leaves nothing to play; that is the fault to name.
    if (zahl.startsWith('-') || (ok && wert < 1)) {
        f.art = Lesefehler::Art::KeinePaare;
        return f;
    }
    if (!ok || wert > 32767) {
        f.art = Lesefehler::Art::AnzahlAusserhalb;
        return f;
    }
    if (wert > Spielstand::maxPaare) {
        f.art = Lesefehler::Art::ZuVielePaare;
        return f;
    }
    anzahl = static_cast<qint16>(wert);
    return std::nullopt;
}

} // namespace

Leseergebnis leseBegriffe(QIODevice &quelle, Leseangaben *angaben)
{
    // UTF-16 is the one common text encoding this format cannot carry; say so
    // rather than reading its NUL bytes as text.
    const QByteArray anfang = quelle.peek(3);
    if (anfang.startsWith("\xFF\xFE") || anfang.startsWith("\xFE\xFF"))
        return fehler(Lesefehler::Art::KeineTextdatei, 1);
    const bool mitBom = anfang == "\xEF\xBB\xBF";
    if (mitBom)
        quelle.skip(3);

    Feldleser leser(quelle);
    const Feldleser::Feld zahlFeld = leser.naechstes(maxZahlFeld);
    switch (zahlFeld.status) {
    case Feldleser::Status::DateiEnde:
        return fehler(Lesefehler::Art::Leer);
    case Feldleser::Status::LeseFehler:
        return leser.lesefehler();
    case Feldleser::Status::ZuGross:
        return fehler(Lesefehler::Art::ZuGross, zahlFeld.zeile);
    case Feldleser::Status::Ok:
    case Feldleser::Status::ZuLang:
        break;
    }
    if (zahlFeld.bytes.contains('\0'))
        return fehler(Lesefehler::Art::KeineTextdatei, zahlFeld.zeile);
    qint16 anzahl = 0;
    if (auto f = pruefeAnzahl(zahlFeld, anzahl))
        return *f;

    QList<QByteArray> felder;
    QList<int> zeilen;
    for (int i = 0; i < 2 * anzahl; ++i) {
        Feldleser::Feld feld = leser.naechstes();
        switch (feld.status) {
        case Feldleser::Status::Ok:
            break;
        case Feldleser::Status::DateiEnde: {
            Lesefehler f = fehler(Lesefehler::Art::VorzeitigesEnde, leser.letzteZeile());
            f.gelesenePaare = i / 2;
            f.erwartetePaare = anzahl;
            return f;
        }
        case Feldleser::Status::ZuLang:
        case Feldleser::Status::ZuGross:
            return fehler(Lesefehler::Art::ZuGross, feld.zeile);
        case Feldleser::Status::LeseFehler:
            return leser.lesefehler();
        }
        if (feld.bytes.contains('\0'))
            return fehler(Lesefehler::Art::KeineTextdatei, feld.zeile);
        if (angaben)
            angaben->felder.append({feld.zeile, feld.nachKomma, feld.offeneAnfuehrung, feld.bytes.isEmpty()});
        felder.append(std::move(feld.bytes));
        zeilen.append(feld.zeile);
    }

    // A Windows-1252 file with umlauts is never valid UTF-8, so old files keep their meaning.
    // A BOM promises UTF-8: a file that breaks it is refused rather than shown garbled.
    bool utf8 = true;
    for (qsizetype i = 0; i < felder.size(); ++i) {
        if (nurAscii(felder.at(i)))
            continue;
        const bool gueltig = istUtf8(felder.at(i));
        if (!gueltig && mitBom)
            return fehler(Lesefehler::Art::KeinUtf8, zeilen.at(i));
        utf8 = utf8 && gueltig;
        if (angaben) {
            QList<int> &art = gueltig ? angaben->utf8Zeilen : angaben->fremdeZeilen;
            if (art.isEmpty() || art.constLast() != zeilen.at(i))
                art.append(zeilen.at(i));
        }
    }
    if (angaben) {
        angaben->kodierung = mitBom ? Leseangaben::Kodierung::Utf8MitBom
            : utf8                  ? Leseangaben::Kodierung::Utf8
                                    : Leseangaben::Kodierung::Windows1252;
        // The game stops here; whoever checks the file wants to know what it left unread.
        for (;;) {
            const Feldleser::Feld feld = leser.naechstes();
            if (feld.status == Feldleser::Status::ZuGross) {
                angaben->restUngelesen = true;
                if (angaben->weitereFelder == 0)
                    angaben->weitereAbZeile = feld.zeile;
            }
            if (feld.status != Feldleser::Status::Ok)
                break;
            if (feld.bytes.trimmed().isEmpty())
                continue;
            if (angaben->weitereFelder++ == 0)
                angaben->weitereAbZeile = feld.zeile;
        }
    }
    Begriffsdaten daten;
    daten.anzahl = anzahl;
    for (qsizetype i = 0; i + 1 < felder.size(); i += 2) {
        auto text = [utf8](const QByteArray &b) {
            return ohneEndBlanks(utf8 ? ausUtf8(b) : ausWindows1252(b));
        };
        daten.paare.append({text(felder.at(i)), text(felder.at(i + 1))});
    }
    return daten;
}

bool uebernehme(Spielstand &stand, const Begriffsdaten &daten)
{
    // Checked in every build: more pairs than rows would write past the table,
    // fewer than the count would leave empty rows for a round to draw.
    if (daten.anzahl < 1 || daten.anzahl > Spielstand::maxPaare || daten.paare.size() != daten.anzahl)
        return false;
    stand.Anzahl = daten.anzahl;
    for (qsizetype i = 0; i < daten.paare.size(); ++i)
        stand.setzePaar(static_cast<int>(i + 1), daten.paare.at(i).begriff, daten.paare.at(i).erklaerung);
    return true;
}
