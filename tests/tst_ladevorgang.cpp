#include "hilfen/fakes.h"
#include "hilfen/geraete.h"

#include "ui/ladevorgang.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <future>

using namespace Qt::StringLiterals;

// Its own process: the application quits in here, and nothing may run after it.
class TestLadevorgang : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void endeDesProgrammsBrichtAb();
};

void TestLadevorgang::endeDesProgrammsBrichtAb()
{
    FakeDateiOeffner oeffner;
    std::promise<void> loslassen;
    const std::shared_future<void> losgelassen = loslassen.get_future().share();
    const QString pfad = u"/haengt/begriffe.txt"_s;
    oeffner.geraet([losgelassen] { return std::make_unique<HaengendeDatei>(losgelassen); });

    // What closing the last window or SIGTERM does while the file hangs.
    QTimer::singleShot(std::chrono::milliseconds(50), qApp, [] { QCoreApplication::exit(0); });
    const std::optional<Leseergebnis> ergebnis = ladeImHintergrund(nullptr, oeffner, pfad, u"Wortolino"_s);
    loslassen.set_value();

    QVERIFY2(!ergebnis.has_value(), "the load went on waiting after the program quit");
}

QTEST_MAIN(TestLadevorgang)
#include "tst_ladevorgang.moc"
