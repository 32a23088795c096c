#include "platform/anzeige.h"

#include <QApplication>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

std::atomic<int> angekommen{0};

void zaehle(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (text == QLatin1String("vom Nebenfaden"))
        ++angekommen;
}

} // namespace

class TestAnzeige : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nachrichtenAndererFaedenGehenNichtVerloren();
};

// Qt starts threads of its own while it looks for a display; what they log
// then is held back and given out afterwards, each message once.
void TestAnzeige::nachrichtenAndererFaedenGehenNichtVerloren()
{
    const QtMessageHandler testlog = qInstallMessageHandler(zaehle);
    int argc = 1;
    char name[] = "tst_anzeige";
    char *argv[] = {name, nullptr};
    for (int durchgang = 0; durchgang < 20; ++durchgang) {
        angekommen = 0;
        std::atomic<bool> fertig{false};
        std::atomic<int> gesendet{0};
        std::thread nebenfaden([&] {
            while (!fertig) {
                qWarning("vom Nebenfaden");
                ++gesendet;
            }
        });
        auto app = oeffneAnzeige(argc, argv);
        fertig = true;
        nebenfaden.join();
        app.reset();
        // The test's own log back, to report.
        qInstallMessageHandler(testlog);
        QCOMPARE(angekommen.load(), gesendet.load());
        qInstallMessageHandler(zaehle);
    }
    qInstallMessageHandler(testlog);
}

QTEST_APPLESS_MAIN(TestAnzeige)
#include "tst_anzeige.moc"
