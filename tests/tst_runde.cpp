#include "core/runde.h"
#include "core/texte.h"
#include "platform/uhr_zufall.h"

#include <QTest>

#include <cmath>
#include <set>

using namespace Qt::StringLiterals;

namespace {

Spielstand standMit(const QString &begriff)
{
    Spielstand stand;
    stand.Anzahl = 1;
    stand.setzePaar(1, begriff, u"eine Erklärung"_s);
    stand.Nummer = 1;
    Runde::starte(stand);
    return stand;
}

} // namespace

class TestRunde : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void neueRundeSetztZaehlerAufNull();
    void urteil_data();
    void urteil();
    void zaehltVersucheUndTreffer();
    void trefferZaehlenUeber16BitHinaus();
    void zeileAusZufallswert_data();
    void zeileAusZufallswert();
    void uhrZufallBleibtUnterEinsUndTrifftJedeZeile();
    void zaehlerTexte_data();
    void zaehlerTexte();
    void endBlanks_data();
    void endBlanks();
};

void TestRunde::neueRundeSetztZaehlerAufNull()
{
    Spielstand stand = standMit(u"Haus"_s);
    stand.Versuche = 12;
    stand.Richtig = 5;
    Runde::starte(stand);
    QCOMPARE(stand.Versuche, std::optional<qint64>(0));
    QCOMPARE(stand.Richtig, 0);
    QCOMPARE(stand.Begriff(1), u"Haus"_s);
}

void TestRunde::urteil_data()
{
    QTest::addColumn<QString>("begriff");
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<bool>("richtig");

    QTest::addRow("gleich") << u"Haus"_s << u"Haus"_s << true;
    QTest::addRow("gross_klein_anders") << u"Haus"_s << u"haus"_s << false;
    QTest::addRow("end_blanks") << u"Haus"_s << u"Haus   "_s << true;
    QTest::addRow("blank_davor") << u"Haus"_s << u" Haus"_s << false;
    QTest::addRow("tab_am_ende") << u"Haus"_s << u"Haus\t"_s << false;
    QTest::addRow("leer") << u"Haus"_s << QString() << false;
    QTest::addRow("mehrere_woerter") << u"Roter Apfel"_s << u"Roter Apfel "_s << true;
    QTest::addRow("umlaut") << u"Bär"_s << u"Baer"_s << false;
    // "ö" stored as "o" and U+0308, or typed so: the same letter either way.
    QTest::addRow("zerlegt_gegen_getippt") << u"Mo\u0308we"_s << u"Möwe"_s << true;
    QTest::addRow("getippt_gegen_zerlegt") << u"Möwe"_s << u"Mo\u0308we"_s << true;
    QTest::addRow("zerlegt_gegen_zerlegt") << u"Mo\u0308we"_s << u"Mo\u0308we  "_s << true;
    QTest::addRow("zerlegt_gross_klein") << u"Mo\u0308we"_s << u"möwe"_s << false;
    QTest::addRow("zerlegt_ohne_punkte") << u"Mo\u0308we"_s << u"Mowe"_s << false;
    QTest::addRow("hangul_zerlegt") << u"\u1100\u1161"_s << u"\uAC00"_s << true;
}

void TestRunde::urteil()
{
    QFETCH(QString, begriff);
    QFETCH(QString, antwort);
    QFETCH(bool, richtig);

    const Runde::Urteil urteil = Runde::beurteile(standMit(begriff), antwort);
    QCOMPARE(urteil.richtig, richtig);
    QCOMPARE(urteil.meldung, richtig ? u"Herzlichen Glückwünsch!"_s
                                     : u"Leider Falsch!\r\nrichtig ist : \r\n"_s + begriff);
}

void TestRunde::zaehltVersucheUndTreffer()
{
    Spielstand stand;
    QVERIFY(!stand.Versuche.has_value());
    Runde::starte(stand);
    Runde::zaehleVersuch(stand);
    Runde::zaehleVersuch(stand);
    Runde::zaehleTreffer(stand);
    QCOMPARE(stand.Versuche, std::optional<qint64>(2));
    QCOMPARE(stand.Richtig, 1);
}

void TestRunde::trefferZaehlenUeber16BitHinaus()
{
    Spielstand stand;
    Runde::starte(stand);
    stand.Richtig = 32767;
    stand.Versuche = 40000;
    Runde::zaehleTreffer(stand);
    Runde::zaehleVersuch(stand);
    QCOMPARE(zahlAlsText(stand.Richtig), u"32768"_s);
    QCOMPARE(zahlAlsText(*stand.Versuche), u"40001"_s);
}

void TestRunde::zeileAusZufallswert_data()
{
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("anzahl");
    QTest::addColumn<int>("zeile");

    const float knappUnterEins = std::nextafter(1.0f, 0.0f);
    QTest::addRow("null_gibt_erste") << 0.0f << 60 << 1;
    QTest::addRow("knapp_unter_eins_gibt_letzte") << knappUnterEins << 60 << 60;
    QTest::addRow("knapp_unter_eins_bei_einer") << knappUnterEins << 1 << 1;
    QTest::addRow("haelfte") << 0.5f << 2 << 2;
    QTest::addRow("knapp_unter_haelfte") << std::nextafter(0.5f, 0.0f) << 2 << 1;
    QTest::addRow("eins_bleibt_in_der_tabelle") << 1.0f << 60 << 60;
}

void TestRunde::zeileAusZufallswert()
{
    QFETCH(float, r);
    QFETCH(int, anzahl);
    QFETCH(int, zeile);
    QCOMPARE(Runde::zeileFuer(r, static_cast<qint16>(anzahl)), zeile);
}

void TestRunde::uhrZufallBleibtUnterEinsUndTrifftJedeZeile()
{
    UhrZufall zufall;
    zufall.saeAusDerUhr();
    std::set<int> zeilen;
    for (int i = 0; i < 20000; ++i) {
        const float r = zufall.naechsterWert();
        QVERIFY(r >= 0.0f && r < 1.0f);
        zeilen.insert(Runde::zeileFuer(r, 60));
    }
    QCOMPARE(zeilen.size(), 60u);
    QCOMPARE(*zeilen.begin(), 1);
    QCOMPARE(*zeilen.rbegin(), 60);
}

void TestRunde::zaehlerTexte_data()
{
    QTest::addColumn<qint64>("zahl");
    QTest::addColumn<QString>("bildschirm");
    QTest::addColumn<QString>("papier");

    QTest::addRow("0") << qint64(0) << u"0"_s << u"000"_s;
    QTest::addRow("7") << qint64(7) << u"7"_s << u"007"_s;
    QTest::addRow("42") << qint64(42) << u"42"_s << u"042"_s;
    QTest::addRow("999") << qint64(999) << u"999"_s << u"999"_s;
    QTest::addRow("1234") << qint64(1234) << u"1234"_s << u"1234"_s;
    QTest::addRow("100000") << qint64(100000) << u"100000"_s << u"100000"_s;
}

void TestRunde::zaehlerTexte()
{
    QFETCH(qint64, zahl);
    QFETCH(QString, bildschirm);
    QFETCH(QString, papier);
    QCOMPARE(zahlAlsText(zahl), bildschirm);
    QCOMPARE(dreiStellen(zahl), papier);
}

void TestRunde::endBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ohne");

    QTest::addRow("nur_blanks") << u"   "_s << QString();
    QTest::addRow("innere_bleiben") << u"a b  "_s << u"a b"_s;
    QTest::addRow("vorne_bleibt") << u"  a"_s << u"  a"_s;
    QTest::addRow("tab_bleibt") << u"a\t "_s << u"a\t"_s;
    QTest::addRow("geschuetztes_blank_bleibt") << u"a\u00A0"_s << u"a\u00A0"_s;
}

void TestRunde::endBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, ohne);
    QCOMPARE(ohneEndBlanks(text), ohne);
}

QTEST_GUILESS_MAIN(TestRunde)
#include "tst_runde.moc"
