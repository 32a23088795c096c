/*
 * Checks the texts that Druckzeilen produces for the term list and the result. Each test fills a
 * Spielstand, passes it to Druckzeilen and turns the returned calls into lines with aufPapier
 * before comparing them. Every test builds its own Spielstand, so the order of the tests does not
 * matter.
 */
#include "core/spielstand.h"
#include "hilfen/papier.h"
#include "print/druckzeilen.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Hilfen::aufPapier;

// Pairs are numbered from 1, so the loop runs up to and including anzahl; 0 leaves the state
// without pairs.
Spielstand standMitPaaren(int anzahl)
{
    Spielstand stand;
    stand.Anzahl = static_cast<qint16>(anzahl);
    for (int i = 1; i <= anzahl; ++i)
        stand.setzePaar(i, u"Begriff %1"_s.arg(i), u"Erklärung %1"_s.arg(i));
    return stand;
}

} // namespace

class TestDruckzeilen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void begriffslisteMitDreiPaaren();
    void begriffslisteLaenge_data();
    void begriffslisteLaenge();
    void leereErklaerungUndMehrereWoerter();
    void ergebnis_data();
    void ergebnis();
};

void TestDruckzeilen::begriffslisteMitDreiPaaren()
{
    const QStringList erwartet{
        u"Die Liste der Ratebegriffe im Überblick"_s, QString(),
        u"Begriff:   Begriff 1"_s, QString(), u"Erklärung: Erklärung 1"_s, QString(),
        u"Begriff:   Begriff 2"_s, QString(), u"Erklärung: Erklärung 2"_s, QString(),
        u"Begriff:   Begriff 3"_s, QString(), u"Erklärung: Erklärung 3"_s, QString(),
    };
    const QStringList aufrufe = Druckzeilen::begriffsliste(standMitPaaren(3));
    // Counts calls, not lines: two for the heading plus two per pair give 8, which become 14 lines
    // on paper.
    QCOMPARE(aufrufe.size(), 8);
    QCOMPARE(aufPapier(aufrufe), erwartet);
}

void TestDruckzeilen::begriffslisteLaenge_data()
{
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("zeilen");
    QTest::addRow("keine_paare") << 0 << 2;
    QTest::addRow("negative_anzahl") << -3 << 2;
    // Two heading lines and four lines per pair: 2 + 4 * 60 = 242. Pair n therefore has its term
    // at index 4n - 2, which is 238 for the last one.
    QTest::addRow("sechzig_paare") << 60 << 242;
}

void TestDruckzeilen::begriffslisteLaenge()
{
    QFETCH(int, anzahl);
    QFETCH(int, zeilen);
    Spielstand stand = standMitPaaren(std::max(anzahl, 0));
    // Sets the count directly, because a negative one cannot come from filling in pairs.
    stand.Anzahl = static_cast<qint16>(anzahl);
    const QStringList papier = aufPapier(Druckzeilen::begriffsliste(stand));
    QCOMPARE(papier.size(), zeilen);
    QCOMPARE(papier.first(), u"Die Liste der Ratebegriffe im Überblick"_s);
    QCOMPARE(papier.at(1), QString());
    if (anzahl == 60)
        QCOMPARE(papier.at(4 * 60 - 2), u"Begriff:   Begriff 60"_s);
}

void TestDruckzeilen::leereErklaerungUndMehrereWoerter()
{
    Spielstand stand;
    stand.Anzahl = 1;
    // The double blank must survive, and an empty explanation still prints its label with the
    // trailing blank.
    stand.setzePaar(1, u"Roter  Apfel"_s, QString());
    const QStringList papier = aufPapier(Druckzeilen::begriffsliste(stand));
    QCOMPARE(papier.at(2), u"Begriff:   Roter  Apfel"_s);
    QCOMPARE(papier.at(4), u"Erklärung: "_s);
}

void TestDruckzeilen::ergebnis_data()
{
    QTest::addColumn<qint64>("versuche");
    QTest::addColumn<qint64>("richtig");
    QTest::addColumn<QString>("versucheText");
    QTest::addColumn<QString>("richtigText");

    QTest::addRow("neue_runde") << qint64(0) << qint64(0) << u"000"_s << u"000"_s;
    QTest::addRow("zwoelf_mit_fuenf") << qint64(12) << qint64(5) << u"012"_s << u"005"_s;
    // Three digits are a minimum width: 5 is padded to 005, while 1234 keeps all its digits.
    QTest::addRow("ueber_999") << qint64(1234) << qint64(1000) << u"1234"_s << u"1000"_s;
}

void TestDruckzeilen::ergebnis()
{
    QFETCH(qint64, versuche);
    QFETCH(qint64, richtig);
    QFETCH(QString, versucheText);
    QFETCH(QString, richtigText);

    Spielstand stand;
    stand.Versuche = versuche;
    stand.Richtig = richtig;
    const QStringList erwartet{
        u"Ihr Ergebnis"_s, u"------------"_s,
        u"Rateversuche:  "_s + versucheText, QString(),
        u"davon richtig: "_s + richtigText, QString(),
    };
    QCOMPARE(aufPapier(Druckzeilen::ergebnis(stand)), erwartet);
}

QTEST_GUILESS_MAIN(TestDruckzeilen)
#include "tst_druckzeilen.moc"
