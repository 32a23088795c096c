#include "hilfen/fakes.h"
#include "hilfen/geraete.h"
#include "hilfen/warten.h"

#include "ui/ladevorgang.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>

using namespace Qt::StringLiterals;

class TestLadevorgang : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ergebnisKommtAufDemFensterFaden();
    void spaetesErgebnisErreichtNiemanden();
    void endeMittenImLesen_data();
    void endeMittenImLesen();
    // As the program ends: every reading thread of the test is joined.
    void cleanupTestCase() { QVERIFY(beendeAlleLesevorgaenge(std::chrono::milliseconds(1000))); }
};

// The handler returns at once; the file read comes back once, as a call on
// the window's thread.
void TestLadevorgang::ergebnisKommtAufDemFensterFaden()
{
    QTemporaryDir ordner;
    QFile datei(ordner.filePath(u"begriffe.txt"_s));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("1\r\nHaus\r\nDarin wohnt man\r\n");
    datei.close();
    FakeDateiOeffner oeffner;
    oeffner.echt();
    QList<std::optional<Leseergebnis>> ergebnisse;
    bool aufDemFensterFaden = false;
    Ladevorgang vorgang(nullptr, oeffner, datei.fileName(), u"Wortolino"_s);
    QObject::connect(&vorgang, &Vorgang::beendet, [&] {
        aufDemFensterFaden = QThread::currentThread() == qApp->thread();
        ergebnisse << vorgang.ergebnis();
    });
    vorgang.starte();
    QVERIFY(ergebnisse.isEmpty());
    QTRY_COMPARE(ergebnisse.size(), 1);
    QVERIFY(aufDemFensterFaden);
    QVERIFY(ergebnisse.constFirst().has_value());
    const auto *daten = std::get_if<Begriffsdaten>(&*ergebnisse.constFirst());
    QVERIFY(daten);
    QCOMPARE(daten->paare.value(0).erklaerung, u"Darin wohnt man"_s);
    QVERIFY(beendeAlleLesevorgaenge(std::chrono::seconds(5)));
    QCoreApplication::processEvents();
    QCOMPARE(ergebnisse.size(), 1);
}

// A load ended before its file came: the thread reads no further and its
// result never arrives, though the opener it was given is gone as well.
void TestLadevorgang::spaetesErgebnisErreichtNiemanden()
{
    int ergebnisse = 0;
    auto oeffner = std::make_unique<FakeDateiOeffner>();
    oeffner->geraet([] { return std::make_unique<TropfendeDatei>(); });
    auto vorgang = std::make_unique<Ladevorgang>(nullptr, *oeffner, u"/langsam/begriffe.txt"_s, u"Wortolino"_s);
    QObject::connect(vorgang.get(), &Vorgang::beendet, [&] { ++ergebnisse; });
    vorgang->starte();
    oeffner.reset();
    // Ended mid-read, a few bytes in.
    QTest::qWait(250);
    vorgang.reset();
    QVERIFY(beendeAlleLesevorgaenge(std::chrono::milliseconds(1000)));
    QCoreApplication::processEvents();
    QCOMPARE(ergebnisse, 0);
}

void TestLadevorgang::endeMittenImLesen_data()
{
    QTest::addColumn<QString>("art");
    QTest::addRow("tropfende_datei") << u"tropfend"_s;
    QTest::addRow("stumme_fifo") << u"fifo"_s;
}

// The program ended (SIGTERM) while its file still delivers, or while a read
// waits in the system for good, ends cleanly with status 0, every time, and
// at once; built with a sanitizer, it reports nothing either.
void TestLadevorgang::endeMittenImLesen()
{
    QFETCH(QString, art);
    QTemporaryDir heim;
    QVERIFY(heim.isValid());
    QProcessEnvironment umgebung;
    umgebung.insert(u"PATH"_s, qEnvironmentVariable("PATH"));
    umgebung.insert(u"HOME"_s, heim.path());
    umgebung.insert(u"XDG_RUNTIME_DIR"_s, heim.path());
    umgebung.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    umgebung.insert(u"LANG"_s, u"C.UTF-8"_s);
    for (const char *name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS", "TSAN_OPTIONS"}) {
        if (qEnvironmentVariableIsSet(name))
            umgebung.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    }
    for (int versuch = 0; versuch < 20; ++versuch) {
        // Ended at a new point of the read each time: before the first byte, among the first, near the dialog.
        const int nach = (versuch * 37) % 700;
        QProcess programm;
        programm.setProcessEnvironment(umgebung);
        programm.start(QStringLiteral(WORTOLINO_ENDE_BEIM_LESEN), {art, QString::number(nach)});
        QVERIFY(programm.waitForStarted());
        const bool beendet = programm.waitForFinished(10000);
        if (!beendet)
            programm.kill();
        const QByteArray fehler = programm.readAllStandardError();
        const QByteArray meldung = "try " + QByteArray::number(versuch) + " after " + QByteArray::number(nach)
                                   + " ms: " + fehler;
        QVERIFY2(beendet, meldung.constData());
        QVERIFY2(programm.exitStatus() == QProcess::NormalExit, meldung.constData());
        QVERIFY2(programm.exitCode() == 0, meldung.constData());
        QVERIFY2(!fehler.contains("Sanitizer") && !fehler.contains("runtime error"), meldung.constData());
    }
    QCOMPARE(QDir(heim.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

QTEST_MAIN(TestLadevorgang)
#include "tst_ladevorgang.moc"
