// The checker's rules in process: for each file, whether it loads and which
// warnings it gives, each with its kind, line and pair. How the command line
// words them is the built program's test.

#include "core/begriffspruefung.h"

#include <QBuffer>
#include <QTest>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Leseangaben::Kodierung)
Q_DECLARE_METATYPE(QList<Warnung>)

namespace {

using A = Warnung::Art;

// One line per warning, naming only what it carries, so a failing row shows what differs.
QStringList beschreibe(const QList<Warnung> &warnungen)
{
    QStringList zeilen;
    for (const Warnung &w : warnungen) {
        QString z = u"Art %1, Zeile %2, Paar %3"_s.arg(int(w.art)).arg(w.zeile).arg(w.paar);
        if (!w.text.isEmpty())
            z += u", Text „%1“"_s.arg(w.text);
        if (w.ersteZeile)
            z += u", zuerst in Zeile %1"_s.arg(w.ersteZeile);
        if (w.anzahl)
            z += u", %1 Felder"_s.arg(w.anzahl);
        if (w.ungezaehlt)
            z += u", Rest ungezählt"_s;
        if (w.zeichen)
            z += u", Zeichen U+%1%2"_s.arg(uint(w.zeichen), 4, 16, QLatin1Char('0')).arg(w.amEnde ? u" am Ende"_s : QString());
        for (const int n : w.utf8Zeilen)
            z += u", UTF-8 in Zeile %1"_s.arg(n);
        for (const int n : w.fremdeZeilen)
            z += u", fremd in Zeile %1"_s.arg(n);
        zeilen << z;
    }
    return zeilen;
}

// The expected warnings, each kind with what it carries.
Warnung doppelt(int zeile, int paar, const QString &text, int ersteZeile)
{
    Warnung w = Warnung::bei(A::DoppelterBegriff, zeile, paar, text);
    w.ersteZeile = ersteZeile;
    return w;
}

Warnung weitere(int zeile, int anzahl)
{
    Warnung w = Warnung::bei(A::WeitereFelder, zeile);
    w.anzahl = anzahl;
    return w;
}

Warnung mitZeichen(A art, int zeile, int paar, const QString &text, char32_t zeichen, bool amEnde = false)
{
    Warnung w = Warnung::bei(art, zeile, paar, text);
    w.zeichen = zeichen;
    w.amEnde = amEnde;
    return w;
}

Warnung gemischt(int zeile, const QList<int> &utf8, const QList<int> &fremde)
{
    Warnung w = Warnung::bei(A::GemischteKodierung, zeile);
    w.utf8Zeilen = utf8;
    w.fremdeZeilen = fremde;
    return w;
}

// Stands in for the game's box: the width measure is handed in, and here a long text is a wide one.
bool passtInsFeld(const QString &text)
{
    return text.size() < 200;
}

} // namespace

class TestBegriffspruefung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void warnungen_data();
    void warnungen();
    void ladbarOderNicht();
};

void TestBegriffspruefung::warnungen_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<Leseangaben::Kodierung>("kodierung");
    QTest::addColumn<int>("paare");
    QTest::addColumn<QList<Warnung>>("erwartet");

    using K = Leseangaben::Kodierung;
    QTest::addRow("sauber_utf8") << QByteArray("2\r\nIgel\r\nStacheltier\r\nHund\r\nBellt\r\n") << K::Utf8 << 2
                                 << QList<Warnung>{};
    QTest::addRow("sauber_bom") << QByteArray("\xEF\xBB\xBF" "1\nÄpfel\nObst\n") << K::Utf8MitBom << 1
                                << QList<Warnung>{};
    QTest::addRow("sauber_windows_1252_begriff_und_umschreibung_je_zeile")
        << QByteArray("2\r\n\xC4pfel,Obst\r\nHund,\"Bellt, bei\xDFt nicht\"\r\n") << K::Windows1252 << 2
        << QList<Warnung>{};
    QTest::addRow("anzahl_zu_klein") << QByteArray("1\r\nIgel\r\nStachel\r\nHund\r\nBellt\r\n\r\n") << K::Utf8 << 1
                                     << QList<Warnung>{weitere(4, 2)};
    QTest::addRow("leerer_begriff_und_nur_leerzeichen")
        << QByteArray("2\r\n\r\nNichts\r\n\"   \"\r\nLeer\r\n") << K::Utf8 << 2
        << QList<Warnung>{Warnung::bei(A::LeererBegriff, 2, 1), Warnung::bei(A::NurLeerzeichen, 4, 2)};
    QTest::addRow("doppelter_begriff") << QByteArray("3\r\nIgel\r\nStachel\r\nHund\r\nBellt\r\nIgel\r\nTier\r\n")
                                       << K::Utf8 << 3
                                       << QList<Warnung>{doppelt(6, 3, u"Igel"_s, 2)};
    // The game judges in the composed form: "Möwe" stored either way is one answer.
    QTest::addRow("doppelt_zusammengesetzt_dann_zerlegt")
        << QByteArray("2\r\nM\xC3\xB6we\r\nVogel\r\nMo\xCC\x88we\r\nAuch ein Vogel\r\n") << K::Utf8 << 2
        << QList<Warnung>{doppelt(4, 2, u"Mo\u0308we"_s, 2)};
    QTest::addRow("doppelt_zerlegt_dann_zusammengesetzt")
        << QByteArray("2\r\nMo\xCC\x88we\r\nVogel\r\nM\xC3\xB6we\r\nAuch ein Vogel\r\n") << K::Utf8 << 2
        << QList<Warnung>{doppelt(4, 2, u"Möwe"_s, 2)};
    // The game tells these apart, so the checker does too.
    QTest::addRow("ohne_umlaut_ist_anders") << QByteArray("2\r\nM\xC3\xB6we\r\nVogel\r\nMowe\r\nTippfehler\r\n")
                                            << K::Utf8 << 2 << QList<Warnung>{};
    QTest::addRow("gross_und_klein_ist_anders") << QByteArray("2\r\nIgel\r\nTier\r\nigel\r\nKlein\r\n") << K::Utf8 << 2
                                                << QList<Warnung>{};
    QTest::addRow("offenes_anfuehrungszeichen") << QByteArray("1\r\nIgel\r\n\"Stachel, klein\r\n") << K::Utf8 << 1
                                                << QList<Warnung>{Warnung::bei(A::OffeneAnfuehrung, 3, 1)};
    // The comma shifts every pair after it: the term of pair 2 is the rest of
    // the line, and the last field is left over.
    QTest::addRow("komma_in_der_umschreibung")
        << QByteArray("2\r\nIgel\r\nStachel, klein\r\nHund\r\nBellt\r\n") << K::Utf8 << 2
        << QList<Warnung>{Warnung::bei(A::BeginntNachKomma, 3, 2, u"klein"_s), weitere(5, 1)};
    const QByteArray lang = QByteArray("Ein Tier mit Stacheln ").repeated(12).trimmed();
    QTest::addRow("zu_breite_umschreibung") << (QByteArray("1\r\nIgel\r\n") + lang + "\r\n") << K::Utf8 << 1
                                            << QList<Warnung>{Warnung::bei(A::ZuBreit, 3, 1, QString::fromUtf8(lang))};
    QTest::addRow("nicht_tippbar")
        << QByteArray("3\r\nIgel\t\r\nA\r\nHu\xE2\x80\x8Bnd\r\nB\r\nKatze\xC2\xA0\r\nC\r\n") << K::Utf8 << 3
        << QList<Warnung>{
               mitZeichen(A::NichtTippbar, 2, 1, u"Igel\t"_s, 0x0009),
               mitZeichen(A::NichtTippbar, 4, 2, u"Hu\u200Bnd"_s, 0x200B),
               mitZeichen(A::NichtTippbar, 6, 3, u"Katze\u00A0"_s, 0x00A0, true)};
    // Past the file's own BOM, one at the start of a term is a character no keyboard types.
    QTest::addRow("bom_am_begriffsanfang")
        << QByteArray("\xEF\xBB\xBF" "2\r\n\xEF\xBB\xBF\r\nNur BOM\r\n\xEF\xBB\xBF" "Igel\r\nStachel\r\n") << K::Utf8MitBom << 2
        << QList<Warnung>{mitZeichen(A::NichtTippbar, 2, 1, u"\uFEFF"_s, 0xFEFF),
                          mitZeichen(A::NichtTippbar, 4, 2, u"\uFEFFIgel"_s, 0xFEFF)};
    QTest::addRow("steuerzeichen")
        << QByteArray("2\r\nKatze\r\nMiaut \033]0;TITEL\007\r\nHu\033[2Jnd\r\nBellt\x7f\r\n") << K::Utf8 << 2
        << QList<Warnung>{
               mitZeichen(A::SteuerzeichenInUmschreibung, 3, 1, u"Miaut \u001B]0;TITEL\u0007"_s, 0x1B),
               mitZeichen(A::NichtTippbar, 4, 2, u"Hu\u001B[2Jnd"_s, 0x1B),
               mitZeichen(A::SteuerzeichenInUmschreibung, 5, 2, u"Bellt\u007F"_s, 0x7F)};
    QTest::addRow("zwei_kodierungen") << QByteArray("2\r\n\xC3\x84pfel\r\nObst\r\nB\xE4r\r\nTier\r\n") << K::Windows1252
                                      << 2 << QList<Warnung>{gemischt(2, {2}, {4})};
}

void TestBegriffspruefung::warnungen()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(Leseangaben::Kodierung, kodierung);
    QFETCH(int, paare);
    QFETCH(QList<Warnung>, erwartet);

    QBuffer quelle(&inhalt);
    QVERIFY(quelle.open(QIODevice::ReadOnly));
    const Pruefergebnis p = pruefeBegriffe(quelle, passtInsFeld);
    const auto *daten = std::get_if<Begriffsdaten>(&p.ergebnis);
    QVERIFY(daten);
    QCOMPARE(daten->paare.size(), paare);
    QCOMPARE(p.angaben.kodierung, kodierung);
    QCOMPARE(beschreibe(p.warnungen), beschreibe(erwartet));
}

void TestBegriffspruefung::ladbarOderNicht()
{
    // What the game refuses, the checker refuses too, with no warning besides.
    QByteArray inhalt("zwei\r\nIgel\r\nStachel\r\n");
    QBuffer quelle(&inhalt);
    QVERIFY(quelle.open(QIODevice::ReadOnly));
    const Pruefergebnis p = pruefeBegriffe(quelle, passtInsFeld);
    const auto *f = std::get_if<Lesefehler>(&p.ergebnis);
    QVERIFY(f);
    QCOMPARE(f->art, Lesefehler::Art::KeineZahl);
    QVERIFY(p.warnungen.isEmpty());
}

QTEST_GUILESS_MAIN(TestBegriffspruefung)
#include "tst_begriffspruefung.moc"
