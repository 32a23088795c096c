// The shipped sample must load as it stands and stay in the form old Windows
// editors write, so it also shows users what such a file looks like.

#include "core/begriffsdatei.h"
#include "platform/posix_dateioeffner.h"

#include <QFile>
#include <QStringDecoder>
#include <QTest>

using namespace Qt::StringLiterals;

class TstBeispieldatei : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void liestAllePaare();
    void paarKommtUnveraendertAn_data();
    void paarKommtUnveraendertAn();
    void istWindows1252MitCrLf();

private:
    static Begriffsdaten lade();
};

// Reads the sample through the program's own opener and reader. On failure it warns and returns
// empty data, because a plain QVERIFY returns no value and cannot be used in a function that must;
// callers notice by the number of pairs.
Begriffsdaten TstBeispieldatei::lade()
{
    DateiOeffner::Ergebnis offen = PosixDateiOeffner().oeffne(QStringLiteral(WORTOLINO_BEISPIELDATEI));
    auto *datei = std::get_if<std::unique_ptr<QIODevice>>(&offen);
    if (!datei) {
        qWarning("die Beispieldatei ließ sich nicht öffnen");
        return {};
    }
    // The variant offen owns the device through a unique_ptr, hence the double dereference, and
    // must live until reading is done.
    const Leseergebnis ergebnis = leseBegriffe(**datei);
    if (const auto *fehler = std::get_if<Lesefehler>(&ergebnis)) {
        qWarning("Lesefehler Art %d in Zeile %d", static_cast<int>(fehler->art), fehler->zeile);
        return {};
    }
    return std::get<Begriffsdaten>(ergebnis);
}

void TstBeispieldatei::liestAllePaare()
{
    const Begriffsdaten daten = lade();
    QCOMPARE(daten.anzahl, qint16(30));
    QCOMPARE(daten.paare.size(), 30);
    for (const Begriffspaar &paar : daten.paare) {
        // The term is passed as the message, so a failure inside the loop tells which pair it was.
        QVERIFY2(!paar.begriff.isEmpty() && !paar.erklaerung.isEmpty(), qPrintable(paar.begriff));
        QVERIFY2(!paar.begriff.endsWith(u' ') && !paar.erklaerung.endsWith(u' '), qPrintable(paar.begriff));
    }
}

void TstBeispieldatei::paarKommtUnveraendertAn_data()
{
    QTest::addColumn<int>("zeile");
    QTest::addColumn<QString>("begriff");
    QTest::addColumn<QString>("erklaerung");

    QTest::addRow("erstes_paar_umlaut") << 1 << u"Bär"_s << u"Er hält Winterschlaf und nascht gern Honig"_s;
    QTest::addRow("scharfes_s") << 4 << u"Strauß"_s << u"Der größte Vogel der Welt kann nicht fliegen"_s;
    QTest::addRow("kommas_in_anfuehrung")
        << 11 << u"Igel"_s
        << u"Klein, stachelig, bei Gefahr rollt er sich zur Kugel"_s;
    QTest::addRow("akzent") << 24 << u"Spatz"_s << u"Der freche kleine Vogel pickt Krümel vor dem Café"_s;
    QTest::addRow("letztes_paar") << 30 << u"Eule"_s << u"Sie jagt nachts und dreht den Kopf fast ganz herum"_s;
}

void TstBeispieldatei::paarKommtUnveraendertAn()
{
    QFETCH(int, zeile);
    QFETCH(QString, begriff);
    QFETCH(QString, erklaerung);

    const Begriffsdaten daten = lade();
    // Guards the at() calls below, which must not go past the end; after a failed load the list is
    // empty.
    QVERIFY(daten.paare.size() >= zeile);
    QCOMPARE(daten.paare.at(zeile - 1).begriff, begriff);
    QCOMPARE(daten.paare.at(zeile - 1).erklaerung, erklaerung);
}

void TstBeispieldatei::istWindows1252MitCrLf()
{
    QFile datei(QStringLiteral(WORTOLINO_BEISPIELDATEI));
    QVERIFY(datei.open(QIODevice::ReadOnly));
    const QByteArray bytes = datei.readAll();

    // Saved as UTF-8 by mistake, the file would still load and hide the slip.
    QVERIFY(bytes.contains("B\xe4r\r\n"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Decoding happens only when the result is converted to a QString, so this variable is needed
    // although its text is not: without it hasError would have nothing to report.
    const QString alsUtf8 = utf8.decode(bytes);
    QVERIFY(utf8.hasError());
    Q_UNUSED(alsUtf8)

    QVERIFY(bytes.endsWith("\r\n"));
    // Equal counts here and in the next check mean that no line feed or carriage return stands
    // alone.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    // One line for the count and two for each of the 30 pairs make 61 line ends.
    QCOMPARE(bytes.count("\r\n"), 1 + 2 * 30);
}

QTEST_MAIN(TstBeispieldatei)
#include "tst_beispieldatei.moc"
