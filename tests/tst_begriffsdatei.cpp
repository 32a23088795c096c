/*
 * Feeds byte strings to leseBegriffe and checks which alternative of the returned variant comes
 * back: Begriffsdaten with the count and the pairs, or a Lesefehler with kind, line and offending
 * text. Most inputs sit in tables whose rows Qt Test hands one by one to the slot of the same
 * name, and go through an in-memory buffer. Two tests use special devices instead, to see how the
 * reader treats its source. The last test carries a result on into a Spielstand and checks what
 * that leaves untouched.
 */
#include "core/begriffsdatei.h"
#include "hilfen/geraete.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The order matters: QBuffer ignores setData once it is open, and the reader gets a device already
// open for reading. The buffer ends with this call, so only the returned value outlives it.
Leseergebnis lies(const QByteArray &bytes)
{
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    return leseBegriffe(puffer);
}

// Lays the pairs out as term, explanation, term, explanation, so two pairs give four entries and a
// single QCOMPARE can name the first index that differs.
QStringList flach(const Begriffsdaten &daten)
{
    QStringList felder;
    for (const Begriffspaar &p : daten.paare)
        felder << p.begriff << p.erklaerung;
    return felder;
}

// Builds the largest file the reader accepts, since a count of 61 is refused in the row anzahl_61.
// It has 1 + 2 * 60 = 121 lines, and the numbers start at 1 to match the 1-based access of
// Spielstand.
QByteArray sechzigPaare()
{
    QByteArray bytes = "60\r\n";
    for (int i = 1; i <= 60; ++i)
        bytes += "Begriff " + QByteArray::number(i) + "\r\nErklärung " + QByteArray::number(i) + "\r\n";
    return bytes;
}

} // namespace

class TestBegriffsdatei : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void liestGueltigeDateien_data();
    void liestGueltigeDateien();
    void liestSechzigPaare();
    void liestNichtsNachDemLetztenPaar();
    void meldetFehlerhafteInhalte_data();
    void meldetFehlerhafteInhalte();
    void nenntUnsichtbaresInDerAnzahl_data();
    void nenntUnsichtbaresInDerAnzahl();
    void begrenztEndloseDateien_data();
    void begrenztEndloseDateien();
    void uebernimmtNurTabelleUndAnzahl();
};

void TestBegriffsdatei::liestGueltigeDateien_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<QStringList>("felder");

    // The first field is the number of pairs, then term and explanation alternate, one per line: a
    // count of 2 takes the next four lines.
    QTest::addRow("kanonisch") << QByteArray("2\r\nHaus\r\nDarin wohnt man\r\nBaum\r\nWaechst im Wald\r\n") << 2
                               << QStringList{u"Haus"_s, u"Darin wohnt man"_s, u"Baum"_s, u"Waechst im Wald"_s};
    QTest::addRow("anfuehrung_mit_kommas") << QByteArray("1\r\nStadt\r\n\"gross, laut, voll\"\r\n") << 1
                                           << QStringList{u"Stadt"_s, u"gross, laut, voll"_s};
    // Only blanks are cut at the end, and the cut stops at a tab: "Eine Frucht", tab, blank, blank
    // loses two characters and keeps the tab.
    QTest::addRow("end_blanks_weg_innere_bleiben") << QByteArray("1\r\nRoter Apfel   \r\nEine Frucht\t  \r\n") << 1
                                                   << QStringList{u"Roter Apfel"_s, u"Eine Frucht\t"_s};
    // The count decides, not the length of the file: with 3 announced, six fields are taken and
    // the pairs D and E are ignored without an error.
    QTest::addRow("drei_von_fuenf") << QByteArray("3\r\nA\r\na\r\nB\r\nb\r\nC\r\nc\r\nD\r\nd\r\nE\r\ne\r\n") << 3
                                    << QStringList{u"A"_s, u"a"_s, u"B"_s, u"b"_s, u"C"_s, u"c"_s};
    QTest::addRow("nur_lf") << QByteArray("1\nHaus\nDach\n") << 1 << QStringList{u"Haus"_s, u"Dach"_s};
    QTest::addRow("ohne_letztes_zeilenende") << QByteArray("1\r\nHaus\r\nDach") << 1 << QStringList{u"Haus"_s, u"Dach"_s};
    // Commas and line ends separate fields alike, so a whole file may stand on one line. Quotes
    // keep the comma in "b, b" from starting a fifth field.
    QTest::addRow("komma_getrennt") << QByteArray("2,A,a,B,\"b, b\"") << 2
                                    << QStringList{u"A"_s, u"a"_s, u"B"_s, u"b, b"_s};
    // An empty line is an empty field and is not skipped; skipping it would shift the pairs behind
    // it by one field.
    QTest::addRow("leere_erklaerung") << QByteArray("1\r\nHaus\r\n\r\n") << 1 << QStringList{u"Haus"_s, QString()};
    // The byte 80 cannot start a UTF-8 character, so the content is read as Windows-1252, where it
    // is the euro sign.
    QTest::addRow("windows_1252") << QByteArray("1\r\n\x80 \xE4\xF6\xFC\xDF\r\n\x84Zitat\x93 \x96 Ende\r\n") << 1
                                  << QStringList{u"€ äöüß"_s, u"„Zitat“ – Ende"_s};
    // The literals are split because a hex escape takes in every hex digit that follows: without
    // the gap, the e after \x9F would become part of the escape.
    QTest::addRow("utf8_ohne_bom") << QByteArray("1\r\nStra\xC3\x9F" "e\r\n\xE2\x80\x9E" "breit\xE2\x80\x9C\r\n") << 1
                                   << QStringList{u"Straße"_s, u"„breit“"_s};
    QTest::addRow("utf8_mit_bom") << QByteArray("\xEF\xBB\xBF" "1\r\nM\xC3\xBC" "ll\r\nweg damit\r\n") << 1
                                  << QStringList{u"Müll"_s, u"weg damit"_s};
    // Only the file's first three bytes are its BOM; one at the start of a field is text.
    QTest::addRow("bom_am_feldanfang_bleibt")
        << QByteArray("\xEF\xBB\xBF" "2\r\n\xEF\xBB\xBF\r\n\xEF\xBB\xBF" "Obst\r\n\xEF\xBB\xBF\xEF\xBB\xBF" "Igel\r\nx\r\n") << 2
        << QStringList{u"\uFEFF"_s, u"\uFEFFObst"_s, u"\uFEFF\uFEFFIgel"_s, u"x"_s};
    QTest::addRow("bom_am_feldanfang_ohne_datei_bom") << QByteArray("1\r\n\xEF\xBB\xBF" "Igel\r\nStachel\r\n") << 1
                                                      << QStringList{u"\uFEFFIgel"_s, u"Stachel"_s};
    // The encoding is chosen for the whole file. The lone E4 in the second field rules out UTF-8,
    // so the three BOM bytes in the first field also turn into three Windows-1252 characters.
    QTest::addRow("bom_bytes_in_windows_1252") << QByteArray("1\r\n\xEF\xBB\xBF" "Igel\r\nB\xE4r\r\n") << 1
                                               << QStringList{u"ï»¿Igel"_s, u"Bär"_s};
    // Kept as stored; the judging of an answer compares it composed.
    QTest::addRow("umlaut_zerlegt") << QByteArray("1\r\nMo\xCC\x88we\r\nSeevogel\r\n") << 1
                                    << QStringList{u"Mo\u0308we"_s, u"Seevogel"_s};
    // The front is treated differently from the end: here tabs go as well as blanks.
    QTest::addRow("blanks_und_tabs_vorn_weg") << QByteArray("1\r\n  \tHaus\r\n\t Dach\r\n") << 1
                                              << QStringList{u"Haus"_s, u"Dach"_s};
    // Inside quotes blanks in front stay; those at the end go as with any field.
    QTest::addRow("blanks_in_anfuehrung") << QByteArray("1\r\n\"  Haus  \"\r\n\" \"\r\n") << 1
                                          << QStringList{u"  Haus"_s, QString()};
    QTest::addRow("tab_am_ende_bleibt") << QByteArray("1\r\nHaus\t\r\nDach\t\t\r\n") << 1
                                        << QStringList{u"Haus\t"_s, u"Dach\t\t"_s};
    // A no-break space is not a blank for the trimming. In the second field only the last ordinary
    // blank goes; the one before the no-break space stays, as the cut never reaches it.
    QTest::addRow("geschuetztes_blank_am_ende_bleibt") << QByteArray("1\r\nHaus\xC2\xA0\r\nDach \xC2\xA0 \r\n") << 1
                                                        << QStringList{u"Haus\u00A0"_s, u"Dach \u00A0"_s};
    QTest::addRow("nur_cr") << QByteArray("2\rHaus\rDach\rBaum\rAst\r") << 2
                            << QStringList{u"Haus"_s, u"Dach"_s, u"Baum"_s, u"Ast"_s};
    QTest::addRow("erklaerung_5_mb") << QByteArray("1\r\nLang\r\n") + QByteArray(5'000'000, 'x') + "\r\n" << 1
                                     << QStringList{u"Lang"_s, QString(5'000'000, u'x')};
}

void TestBegriffsdatei::liestGueltigeDateien()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, anzahl);
    QFETCH(QStringList, felder);

    const Leseergebnis ergebnis = lies(bytes);
    const auto *daten = std::get_if<Begriffsdaten>(&ergebnis);
    // QVERIFY leaves the function when it fails, so the null pointer that get_if gives for a
    // Lesefehler is not dereferenced below.
    QVERIFY(daten);
    QCOMPARE(daten->anzahl, anzahl);
    QCOMPARE(flach(*daten), felder);
}

void TestBegriffsdatei::liestSechzigPaare()
{
    const Leseergebnis ergebnis = lies(sechzigPaare());
    const auto *daten = std::get_if<Begriffsdaten>(&ergebnis);
    QVERIFY(daten);
    QCOMPARE(daten->paare.size(), 60);
    QCOMPARE(daten->paare.constLast().begriff, u"Begriff 60"_s);
    QCOMPARE(daten->paare.constLast().erklaerung, u"Erklärung 60"_s);
}

void TestBegriffsdatei::liestNichtsNachDemLetztenPaar()
{
    // These bytes hold exactly the one announced pair, so the reader has all it needs after the
    // second field. Only the kind of result is checked here, as the content of such a file is
    // covered by the table above.
    NurAnfang quelle("1\r\nHaus\r\nDach\r\n");
    const Leseergebnis ergebnis = leseBegriffe(quelle);
    QVERIFY(std::holds_alternative<Begriffsdaten>(ergebnis));
}

void TestBegriffsdatei::meldetFehlerhafteInhalte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Lesefehler::Art>("art");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("feld");

    using A = Lesefehler::Art;
    QTest::addRow("leer") << QByteArray() << A::Leer << 0 << QString();
    QTest::addRow("zahl_als_wort") << QByteArray("zw\xF6lf\r\nA\r\nB\r\n") << A::KeineZahl << 1 << u"zwölf"_s;
    QTest::addRow("zahl_als_wort_utf8") << QByteArray("zw\xC3\xB6lf\r\nA\r\nB\r\n") << A::KeineZahl << 1 << u"zwölf"_s;
    QTest::addRow("zahl_mit_nachkomma") << QByteArray(" 2.5 \r\n") << A::KeineZahl << 1 << u"2.5"_s;
    QTest::addRow("nur_vorzeichen") << QByteArray("-\r\n") << A::KeineZahl << 1 << u"-"_s;
    // The reported text is cut to 16 characters and an ellipsis here, so a message cannot grow
    // with the file. A number of more than 16 digits, as in anzahl_ueber_int64, still comes back
    // whole.
    QTest::addRow("endlose_zahl") << QByteArray(5 * 1024 * 1024, '7') << A::KeineZahl << 1
                                  << QString(16, u'7') + u'…';
    // Cut inside a two-byte letter: the letters before it still read as UTF-8.
    QTest::addRow("endloses_wort_utf8") << QByteArray("x") + QByteArray("\xC3\xB6").repeated(3 * 1024 * 1024)
                                        << A::KeineZahl << 1 << u"x"_s + QString(15, u'ö') + u'…';
    QTest::addRow("binaerdaten") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20) << A::KeineZahl << 1
                                 << u"‰PNG"_s;
    QTest::addRow("binaerdaten_mit_nul") << QByteArray("\x7F" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0", 20)
                                         << A::KeineTextdatei << 1 << QString();
    // Three refusals lie above zero and below it: 61 is a plausible count over the limit of 60,
    // 99999 exceeds the 16-bit maximum of 32767, and anything from 0 down is KeinePaare, however
    // far down.
    QTest::addRow("anzahl_61") << QByteArray("61\r\n") << A::ZuVielePaare << 1 << u"61"_s;
    QTest::addRow("anzahl_99999") << QByteArray("99999\r\n") << A::AnzahlAusserhalb << 1 << u"99999"_s;
    QTest::addRow("anzahl_ueber_int64") << QByteArray("99999999999999999999999\r\n") << A::AnzahlAusserhalb << 1
                                        << u"99999999999999999999999"_s;
    // Pair A is complete and B lacks its explanation, so one of three pairs was read and the line
    // named is 4, that of the last field found.
    QTest::addRow("endet_vor_den_paaren") << QByteArray("3\r\nA\r\na\r\nB\r\n") << A::VorzeitigesEnde << 4 << QString();
    QTest::addRow("nul_bytes") << QByteArray("1\r\nHa\0us\r\nDach\r\n", 17) << A::KeineTextdatei << 2 << QString();
    QTest::addRow("utf16") << QByteArray("\xFF\xFE" "1\0\r\0\n\0", 8) << A::KeineTextdatei << 1 << QString();
    QTest::addRow("anzahl_null") << QByteArray("0\r\nHaus\r\nDarin wohnt man\r\n") << A::KeinePaare << 1 << u"0"_s;
    QTest::addRow("anzahl_negativ") << QByteArray("-3\r\n") << A::KeinePaare << 1 << u"-3"_s;
    QTest::addRow("anzahl_int16_minimum") << QByteArray(" -32768\r\nA\r\na\r\n") << A::KeinePaare << 1 << u"-32768"_s;
    // Below the 16-bit range the count still says one thing: nothing to play.
    QTest::addRow("anzahl_unter_int16") << QByteArray("-32769\r\n") << A::KeinePaare << 1 << u"-32769"_s;
    QTest::addRow("anzahl_unter_int64") << QByteArray("-99999999999999999999999\r\n") << A::KeinePaare << 1
                                        << u"-99999999999999999999999"_s;
    QTest::addRow("erste_zeile_leer") << QByteArray("\r\n1\r\nHaus\r\nDach\r\n") << A::KeineZahl << 1 << QString();
    // Windows-1252 after a UTF-8 BOM: the first line that breaks the promise is named.
    QTest::addRow("bom_dann_windows_1252") << QByteArray("\xEF\xBB\xBF" "2\r\nL\xC3\xB6we\r\nK\xF6nig der Tiere\r\nB\xE4r\r\n"
                                                         "brummt\r\n")
                                           << A::KeinUtf8 << 3 << QString();
    QTest::addRow("bom_dann_windows_1252_im_zweiten_paar")
        << QByteArray("\xEF\xBB\xBF" "2,Haus,Dach,B\xE4r,\"brummt\"") << A::KeinUtf8 << 1 << QString();
}

void TestBegriffsdatei::meldetFehlerhafteInhalte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Lesefehler::Art, art);
    QFETCH(int, zeile);
    QFETCH(QString, feld);

    const Leseergebnis ergebnis = lies(bytes);
    const auto *f = std::get_if<Lesefehler>(&ergebnis);
    QVERIFY(f);
    QCOMPARE(f->art, art);
    QCOMPARE(f->zeile, zeile);
    QCOMPARE(f->feld, feld);
    // Only the row endet_vor_den_paaren has this kind, so its two counts are fixed here and need
    // no columns of their own.
    if (art == Lesefehler::Art::VorzeitigesEnde) {
        QCOMPARE(f->gelesenePaare, 1);
        QCOMPARE(f->erwartetePaare, 3);
    }
}

void TestBegriffsdatei::nenntUnsichtbaresInDerAnzahl_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<uint>("zeichen");
    QTest::addColumn<QString>("vor");
    QTest::addColumn<QString>("nach");

    QTest::addRow("geschuetztes_blank_nach") << QByteArray("1\xC2\xA0\r\nA\r\na\r\n") << 0xA0u << u"1"_s << QString();
    QTest::addRow("geschuetztes_blank_windows_1252") << QByteArray("12\xA0 \r\n") << 0xA0u << u"12"_s << QString();
    // The file's own BOM is skipped; a second one stands in front of the count.
    QTest::addRow("zweites_bom_davor") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "1\r\nA\r\na\r\n") << 0xFEFFu
                                       << QString() << u"1"_s;
    QTest::addRow("bom_ohne_erstes") << QByteArray("1\xEF\xBB\xBF\r\nA\r\na\r\n") << 0xFEFFu << u"1"_s << QString();
    // The sign belongs to the text in front: "-1", the zero-width space and "2" are reported as
    // three separate parts.
    QTest::addRow("breitenlos_zwischen") << QByteArray("-1\xE2\x80\x8B" "2\r\n") << 0x200Bu << u"-1"_s << u"2"_s;
    // The narrow no-break space U+202F comes first and is the one named; the later U+00A0 is left
    // out of the text after it, which is just "3".
    QTest::addRow("nur_das_erste_zaehlt") << QByteArray("\xE2\x80\xAF" "3\xC2\xA0\r\n") << 0x202Fu << QString()
                                          << u"3"_s;
}

void TestBegriffsdatei::nenntUnsichtbaresInDerAnzahl()
{
    QFETCH(QByteArray, bytes);
    QFETCH(uint, zeichen);
    QFETCH(QString, vor);
    QFETCH(QString, nach);

    const Leseergebnis ergebnis = lies(bytes);
    const auto *f = std::get_if<Lesefehler>(&ergebnis);
    QVERIFY(f);
    QCOMPARE(f->art, Lesefehler::Art::UnsichtbaresZeichen);
    QCOMPARE(f->zeile, 1);
    QCOMPARE(uint(f->zeichen), zeichen);
    QCOMPARE(f->vorZeichen, vor);
    QCOMPARE(f->nachZeichen, nach);
}

void TestBegriffsdatei::begrenztEndloseDateien_data()
{
    QTest::addColumn<QByteArray>("anfang");
    QTest::addColumn<char>("fuellung");
    QTest::addColumn<Lesefehler::Art>("art");

    using A = Lesefehler::Art;
    // Skipped input counts towards the limit as well: padding in front of a field and text behind
    // a closing quote yield no content, yet must end in ZuGross.
    QTest::addRow("blanks_vor_der_zahl") << QByteArray() << ' ' << A::ZuGross;
    QTest::addRow("blanks_vor_dem_begriff") << QByteArray("1\r\n") << ' ' << A::ZuGross;
    QTest::addRow("tabs_vor_der_erklaerung") << QByteArray("1\r\nHaus\r\n") << '\t' << A::ZuGross;
    QTest::addRow("rest_nach_der_anfuehrung") << QByteArray("1\r\n\"Haus\"") << 'x' << A::ZuGross;
    QTest::addRow("endloser_begriff") << QByteArray("1\r\n") << 'x' << A::ZuGross;
    // Digits are given up as KeineZahl rather than ZuGross, so this row expects a different kind
    // from the others.
    QTest::addRow("endlose_zahl") << QByteArray() << '7' << A::KeineZahl;
}

void TestBegriffsdatei::begrenztEndloseDateien()
{
    QFETCH(QByteArray, anfang);
    QFETCH(char, fuellung);
    QFETCH(Lesefehler::Art, art);

    Endlos quelle(anfang, fuellung);
    const Leseergebnis ergebnis = leseBegriffe(quelle);
    const auto *f = std::get_if<Lesefehler>(&ergebnis);
    QVERIFY(f);
    QCOMPARE(f->art, art);
    // The reader's own limit, 64 MiB, plus the block it was reading.
    QCOMPARE_LE(quelle.geliefert(), qint64(65) * 1024 * 1024);
}

void TestBegriffsdatei::uebernimmtNurTabelleUndAnzahl()
{
    Spielstand stand;
    // Values other than zero, so that a reset by uebernehme would show in the comparisons below.
    stand.Nummer = 7;
    stand.Richtig = 3;
    const Leseergebnis ergebnis = lies(sechzigPaare());
    // std::get throws if the reader returned a Lesefehler, which would fail the test here instead
    // of passing on an empty table.
    QVERIFY(uebernehme(stand, std::get<Begriffsdaten>(ergebnis)));

    QCOMPARE(stand.Anzahl, 60);
    QCOMPARE(stand.Begriff(1), u"Begriff 1"_s);
    QCOMPARE(stand.Erklaerung(60), u"Erklärung 60"_s);
    QCOMPARE(stand.Nummer, 7);
    QCOMPARE(stand.Richtig, 3);
    QVERIFY(!stand.Versuche.has_value());
}

QTEST_GUILESS_MAIN(TestBegriffsdatei)
#include "tst_begriffsdatei.moc"
