/*
 * Checks the German message that ladefehlerText builds from a file name and a Lesefehler. Two of
 * the three table-driven tests fill a Lesefehler by hand, one varying the kind of error and the
 * other the system's cause and words. The third starts from raw bytes, lets leseBegriffe find the
 * error and words what comes back, so it ties the reader's line numbers and quoted text to the
 * message. All three expect the same opening line with the file name, then CR LF, then the
 * sentence for the cause, and compare the whole string.
 */
#include "core/begriffsdatei.h"
#include "core/ladefehler.h"

#include <QBuffer>
#include <QTest>

using namespace Qt::StringLiterals;

// Qt Test runs each private slot as a test, except that a slot ending in _data runs first and
// fills the table for the slot of the same name. That slot is then called once per row, so the
// name pairs must stay in step.
class TestLadefehler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nenntDateiUndUrsache_data();
    void nenntDateiUndUrsache();
    void nenntDenSystemfehler_data();
    void nenntDenSystemfehler();
    void nenntDieUrsacheImInhalt_data();
    void nenntDieUrsacheImInhalt();
};

void TestLadefehler::nenntDateiUndUrsache_data()
{
    using A = Lesefehler::Art;
    // The kind travels as an int and is cast back to Lesefehler::Art in the test, so each row has
    // to wrap its value in int().
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("ursache");

    QTest::addRow("nicht_gefunden") << int(A::NichtGefunden) << 0 << u"Die Datei gibt es nicht."_s;
    QTest::addRow("arbeitsordner_fehlt") << int(A::ArbeitsordnerFehlt) << 0
                                         << u"Den Ordner, in dem das Programm gestartet wurde und von dem aus der Name "
                                            "gilt, gibt es nicht mehr."_s;
    QTest::addRow("keine_datei") << int(A::KeineDatei) << 0
                                 << u"Das ist keine gewöhnliche Datei, sondern etwa ein Ordner oder ein Gerät."_s;
    QTest::addRow("pipe") << int(A::Pipe) << 0
                          << u"Das ist keine gewöhnliche Datei, sondern eine benannte Pipe (FIFO), durch die ein "
                             "Programm einem anderen Daten reicht."_s;
    QTest::addRow("socket") << int(A::Socket) << 0
                            << u"Das ist keine Datei, sondern ein Socket, über den Programme miteinander Daten "
                               "austauschen."_s;
    QTest::addRow("keine_berechtigung") << int(A::KeineBerechtigung) << 0
                                        << u"Die Datei lässt sich nicht lesen; es fehlt die Berechtigung für sie oder "
                                           "für einen Ordner auf dem Weg dorthin."_s;
    QTest::addRow("leer") << int(A::Leer) << 0
                          << u"Die Datei ist leer; in der ersten Zeile fehlt die Anzahl der Paare."_s;
    // The line differs from that of the other rows, so a line number fixed in the wording would
    // show up.
    QTest::addRow("keine_textdatei") << int(A::KeineTextdatei) << 7
                                     << u"In Zeile 7 stehen Zeichen, die in keiner Textdatei vorkommen; erwartet ist "
                                        "Text in Windows-1252 oder UTF-8."_s;
    // The %1 here is not filled by the table: the test puts the text of f.feld in its place.
    QTest::addRow("keine_zahl") << int(A::KeineZahl) << 1
                                << u"In Zeile 1 steht „%1“; dort gehört die Anzahl der Paare hin, eine ganze Zahl."_s;
    QTest::addRow("ausserhalb") << int(A::AnzahlAusserhalb) << 1
                                << u"In Zeile 1 steht die Anzahl „%1“; Platz ist für höchstens 60 Paare."_s;
    // Shares its sentence with the row above: two kinds of error, one wording.
    QTest::addRow("zu_viele") << int(A::ZuVielePaare) << 1
                              << u"In Zeile 1 steht die Anzahl „%1“; Platz ist für höchstens 60 Paare."_s;
    QTest::addRow("zu_gross") << int(A::ZuGross) << 12
                              << u"Das Feld in Zeile 12 ist viel zu lang für einen Begriff oder eine Umschreibung."_s;
    // The 3 and the 1 come from the pair counts that the test sets for every row; changing them
    // there breaks this sentence.
    QTest::addRow("zu_frueh_zu_ende") << int(A::VorzeitigesEnde) << 4
                                      << u"Die Datei endet in Zeile 4; angekündigt waren 3 Paare, gefunden 1."_s;
}

void TestLadefehler::nenntDateiUndUrsache()
{
    QFETCH(int, art);
    QFETCH(int, zeile);
    QFETCH(QString, ursache);

    Lesefehler f;
    f.art = Lesefehler::Art(art);
    f.zeile = zeile;
    // Placeholders in the file's own text must arrive as written.
    f.feld = u"%2 Stück"_s;
    f.gelesenePaare = 1;
    f.erwartetePaare = 3;
    // The %1 belongs to the file name. If the message were filled by one arg() call after another,
    // a later call would replace it.
    const QString pfad = u"/home/anna/Begriffe %1.txt"_s;
    // replace() does not look again at what it inserted, so „%1“ becomes „%2 Stück“ and the %2
    // survives. It changes the string in place, hence the copy of ursache.
    QCOMPARE(ladefehlerText(pfad, f),
             u"Die Begriffsdatei „/home/anna/Begriffe %1.txt“ lässt sich nicht laden.\r\n"_s
                 + QString(ursache).replace(u"%1"_s, f.feld));
}

void TestLadefehler::nenntDenSystemfehler_data()
{
    using U = Lesefehler::Ursache;
    // systemursache is the enum value that goes in, ursache the sentence expected to come out.
    QTest::addColumn<Lesefehler::Ursache>("systemursache");
    QTest::addColumn<QString>("systemtext");
    QTest::addColumn<QString>("ursache");

    QTest::addRow("ein_ausgabefehler") << U::EinAusgabe << u"Input/output error"_s
                                       << u"Beim Lesen meldet der Datenträger einen Ein- oder Ausgabefehler (Input/output "
                                          "error)."_s;
    QTest::addRow("zeitueberschreitung") << U::Zeitueberschreitung << u"Connection timed out"_s
                                         << u"Der Datenträger, etwa ein Netzlaufwerk, antwortet nicht rechtzeitig "
                                            "(Connection timed out)."_s;
    QTest::addRow("anderer_fehler") << U::Sonstige << u"Ungültiger Dateideskriptor"_s
                                    << u"Die Datei lässt sich nicht lesen (Ungültiger Dateideskriptor)."_s;
    // A device that fails without a word.
    QTest::addRow("ohne_worte") << U::Sonstige << QString() << u"Die Datei lässt sich nicht lesen."_s;
    // The system's words may look like placeholders too and must come through unchanged between
    // the brackets.
    QTest::addRow("platzhalter_in_den_worten") << U::EinAusgabe << u"%1 %2"_s
                                               << u"Beim Lesen meldet der Datenträger einen Ein- oder Ausgabefehler "
                                                  "(%1 %2)."_s;
}

void TestLadefehler::nenntDenSystemfehler()
{
    QFETCH(Lesefehler::Ursache, systemursache);
    QFETCH(QString, systemtext);
    QFETCH(QString, ursache);

    Lesefehler f;
    // The kind is the same for every row; only the cause and the system's words vary.
    f.art = Lesefehler::Art::NichtLesbar;
    f.ursache = systemursache;
    f.systemtext = systemtext;
    QCOMPARE(ladefehlerText(u"a.txt"_s, f), u"Die Begriffsdatei „a.txt“ lässt sich nicht laden.\r\n"_s + ursache);
}

void TestLadefehler::nenntDieUrsacheImInhalt_data()
{
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("ursache");

    QTest::addRow("leer") << QByteArray() << u"Die Datei ist leer; in der ersten Zeile fehlt die Anzahl der Paare."_s;
    QTest::addRow("keine_zahl") << QByteArray("zwei\r\nIgel\r\nStachel\r\n")
                                << u"In Zeile 1 steht „zwei“; dort gehört die Anzahl der Paare hin, eine ganze Zahl."_s;
    // C2 A0 is the UTF-8 form of U+00A0. It looks like a plain space in an editor, so the message
    // has to name it.
    QTest::addRow("unsichtbares_zeichen") << QByteArray("2\xC2\xA0\r\nIgel\r\nStachel\r\n")
                                          << u"In Zeile 1 gehört nur die Anzahl der Paare hin, aber nach „2“ steht ein "
                                             "geschütztes Leerzeichen (U+00A0); solche unsichtbaren Zeichen sind keine "
                                             "Ziffern."_s;
    // No pairs follow the count, yet the expected error is the count itself and not the early end
    // of the file.
    QTest::addRow("zu_viele_paare") << QByteArray("61\r\n")
                                    << u"In Zeile 1 steht die Anzahl „61“; Platz ist für höchstens 60 Paare."_s;
    QTest::addRow("vorzeitiges_ende") << QByteArray("3\r\nIgel\r\nStachel\r\nHund\r\n")
                                      << u"Die Datei endet in Zeile 4; angekündigt waren 3 Paare, gefunden 1."_s;
    // The literal is split after BF because a hex escape takes in every hex digit that follows,
    // and the 1 would become part of it. C4 opens a two-byte sequence in UTF-8, but the p after it
    // cannot continue one.
    QTest::addRow("bom_aber_kein_utf8") << QByteArray("\xEF\xBB\xBF" "1\r\n\xC4pfel\r\nObst\r\n")
                                        << u"Die Datei beginnt mit der Kennung für UTF-8 (BOM), aber Zeile 2 ist kein "
                                           "gültiges UTF-8; vielleicht wurde sie in Windows-1252 gespeichert."_s;
    // The length is passed because the sixth byte is a NUL, where the constructor would otherwise
    // stop.
    QTest::addRow("keine_textdatei") << QByteArray("1\r\nIg\0el\r\nObst\r\n", 15)
                                     << u"In Zeile 2 stehen Zeichen, die in keiner Textdatei vorkommen; erwartet ist Text "
                                        "in Windows-1252 oder UTF-8."_s;
    QTest::addRow("erste_zeile_leer") << QByteArray("\r\n1\r\nHaus\r\nDach\r\n")
                                      << u"In Zeile 1 steht keine Anzahl; dort gehört die Anzahl der Paare hin, eine ganze "
                                         "Zahl."_s;
    // Every count below 1 has one cause, however far below it lies.
    const QString keinePaare = u"In Zeile 1 steht die Anzahl „%1“; die Datei enthält also keine Paare zum Raten."_s;
    QTest::addRow("anzahl_null") << QByteArray("0\r\n") << keinePaare.arg(u"0"_s);
    QTest::addRow("anzahl_negativ") << QByteArray("-3\r\n") << keinePaare.arg(u"-3"_s);
    // Cut to 16 bits, -40000 would turn into 25536 and be reported as too many pairs.
    QTest::addRow("anzahl_unter_int16") << QByteArray("-40000\r\nHaus\r\nDach\r\n") << keinePaare.arg(u"-40000"_s);
    // Too small even for 64 bits, so a failed conversion must not be mistaken for text that is no
    // number. The digits are quoted as written.
    QTest::addRow("anzahl_unter_int64") << QByteArray("-99999999999999999999999\r\n")
                                        << keinePaare.arg(u"-99999999999999999999999"_s);
    // The opposite case: cut to 16 bits, 40000 would turn into -25536 and be reported as no pairs.
    QTest::addRow("anzahl_ueber_int16") << QByteArray("40000\r\n")
                                        << u"In Zeile 1 steht die Anzahl „40000“; Platz ist für höchstens 60 Paare."_s;
}

void TestLadefehler::nenntDieUrsacheImInhalt()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, ursache);

    // The buffer reads from inhalt itself and does not copy it, so inhalt has to outlive it.
    QBuffer quelle(&inhalt);
    // Opened without the Text flag, so the CR LF pairs reach the reader unchanged.
    QVERIFY(quelle.open(QIODevice::ReadOnly));
    const Leseergebnis ergebnis = leseBegriffe(quelle);
    // Null if the reader accepted the content; the check below then ends the test before f is
    // used. f points into ergebnis.
    const auto *f = std::get_if<Lesefehler>(&ergebnis);
    QVERIFY(f);
    QCOMPARE(ladefehlerText(u"a.txt"_s, *f), u"Die Begriffsdatei „a.txt“ lässt sich nicht laden.\r\n"_s + ursache);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLadefehler)
#include "tst_ladefehler.moc"
