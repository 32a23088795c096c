#include "core/begriffsdatei.h"
#include "core/ladefehler.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestLadefehler : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nenntDateiUndUrsache_data();
    void nenntDateiUndUrsache();
};

void TestLadefehler::nenntDateiUndUrsache_data()
{
    using A = Lesefehler::Art;
    QTest::addColumn<int>("art");
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("ursache");

    QTest::addRow("nicht_gefunden") << int(A::NichtGefunden) << 0 << u"Die Datei gibt es nicht."_s;
    QTest::addRow("keine_datei") << int(A::KeineDatei) << 0
                                 << u"Das ist keine gewöhnliche Datei, sondern etwa ein Ordner oder ein Gerät."_s;
    QTest::addRow("nicht_lesbar") << int(A::NichtLesbar) << 0
                                  << u"Die Datei lässt sich nicht lesen; vielleicht fehlt die Berechtigung."_s;
    QTest::addRow("leer") << int(A::Leer) << 0
                          << u"Die Datei ist leer; in der ersten Zeile fehlt die Anzahl der Paare."_s;
    QTest::addRow("keine_textdatei") << int(A::KeineTextdatei) << 7
                                     << u"In Zeile 7 stehen Zeichen, die in keiner Textdatei vorkommen; erwartet ist "
                                        "Text in Windows-1252 oder UTF-8."_s;
    QTest::addRow("keine_zahl") << int(A::KeineZahl) << 1
                                << u"In Zeile 1 steht „%1“; dort gehört die Anzahl der Paare hin, eine ganze Zahl."_s;
    QTest::addRow("ausserhalb") << int(A::AnzahlAusserhalb) << 1
                                << u"In Zeile 1 steht die Anzahl „%1“; Platz ist für höchstens 60 Paare."_s;
    QTest::addRow("zu_viele") << int(A::ZuVielePaare) << 1
                              << u"In Zeile 1 steht die Anzahl „%1“; Platz ist für höchstens 60 Paare."_s;
    QTest::addRow("zu_gross") << int(A::ZuGross) << 12
                              << u"Das Feld in Zeile 12 ist viel zu lang für einen Begriff oder eine Umschreibung."_s;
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
    const QString pfad = u"/home/anna/Begriffe %1.txt"_s;
    QCOMPARE(ladefehlerText(pfad, f),
             u"Die Begriffsdatei „/home/anna/Begriffe %1.txt“ lässt sich nicht laden.\r\n"_s
                 + QString(ursache).replace(u"%1"_s, f.feld));
}

QTEST_GUILESS_MAIN(TestLadefehler)
#include "tst_ladefehler.moc"
