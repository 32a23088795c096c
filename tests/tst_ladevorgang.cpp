#include "hilfen/fakes.h"

#include "ui/ladevorgang.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstring>
#include <future>

using namespace Qt::StringLiterals;

namespace {

// A file on a hung mount: reads wait until the test lets go, or give up after
// a deadline, so a load that fails to notice the quit returns a result instead of hanging.
class HaengendeDatei final : public QIODevice {
public:
    explicit HaengendeDatei(std::shared_future<void> losgelassen) : m_losgelassen(std::move(losgelassen))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        m_losgelassen.wait_for(std::chrono::seconds(10));
        const QByteArray inhalt = "1\r\nSpät\r\nKam doch noch\r\n";
        if (m_gelesen || maxSize < inhalt.size())
            return 0;
        m_gelesen = true;
        std::memcpy(data, inhalt.constData(), inhalt.size());
        return inhalt.size();
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    std::shared_future<void> m_losgelassen;
    bool m_gelesen = false;
};

} // namespace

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
