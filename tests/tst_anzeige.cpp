#include "platform/anzeige.h"
#include "platform/compositorrahmen.h"

#include "hilfen/umgebung.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <atomic>
#include <thread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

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
    void ohneLaufzeitordner_data();
    void ohneLaufzeitordner();
    void sitzungsbus_data();
    void sitzungsbus();
    void rahmenOhneFrage_data();
    void rahmenOhneFrage();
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

// Without a usable XDG_RUNTIME_DIR, Qt would make a runtime folder in the
// temp folder while it sets up (and make a named one that is not there) and
// say so; none of it happens, and TMPDIR and XDG_RUNTIME_DIR are as they were.
void TestAnzeige::ohneLaufzeitordner_data()
{
    QTest::addColumn<bool>("tmpdirGesetzt");
    QTest::addColumn<QString>("laufzeit"); // empty: not set; "fehlt", "offen": below the temp folder
    QTest::newRow("TMPDIR gesetzt") << true << QString();
    QTest::newRow("TMPDIR nicht gesetzt") << false << QString();
    QTest::newRow("Laufzeitordner fehlt") << true << u"fehlt"_s;
    // Root owns it, but with the wrong mode for a runtime folder; anyone else does not own it.
    QTest::newRow("Laufzeitordner nicht der eigene") << true << u"/"_s;
    QTest::newRow("Laufzeitordner für andere offen") << true << u"offen"_s;
}

void TestAnzeige::ohneLaufzeitordner()
{
    QFETCH(bool, tmpdirGesetzt);
    QFETCH(QString, laufzeit);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QTemporaryDir neben;
    QVERIFY(neben.isValid());
    const QString ordner = laufzeit.startsWith(u'/') ? laufzeit : neben.filePath(laufzeit);
    if (laufzeit == u"offen") {
        QVERIFY(QDir().mkdir(ordner));
        QVERIFY(QFile::setPermissions(ordner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                  | QFile::ExeOther));
    }
    const QStringList nebenVorher = QDir(neben.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    Hilfen::Umgebung umgebung;
    if (laufzeit.isEmpty())
        umgebung.entferne("XDG_RUNTIME_DIR");
    else
        umgebung.setze("XDG_RUNTIME_DIR", QFile::encodeName(ordner));
    if (tmpdirGesetzt)
        umgebung.setze("TMPDIR", QFile::encodeName(temp.path()));
    else
        umgebung.entferne("TMPDIR");

    static QStringList gemeldet;
    gemeldet.clear();
    const QtMessageHandler testlog = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { gemeldet.append(text); });
    int argc = 1;
    char name[] = "tst_anzeige";
    char *argv[] = {name, nullptr};
    auto app = oeffneAnzeige(argc, argv);
    const QString tempDanach = QDir::tempPath();
    const bool tmpdirDanach = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray laufzeitDanach = qgetenv("XDG_RUNTIME_DIR");
    app.reset();
    qInstallMessageHandler(testlog);

    QCOMPARE(tmpdirDanach, tmpdirGesetzt);
    QCOMPARE(laufzeitDanach, laufzeit.isEmpty() ? QByteArray() : QFile::encodeName(ordner));
    QCOMPARE(QDir(neben.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), nebenVorher);
    if (tmpdirGesetzt) {
        QCOMPARE(tempDanach, QDir(temp.path()).canonicalPath());
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
    for (const QString &text : std::as_const(gemeldet))
        QVERIFY2(!text.contains("QStandardPaths"_L1), qPrintable(text));
}

void TestAnzeige::sitzungsbus_data()
{
    QTest::addColumn<QByteArray>("adresse");
    QTest::addColumn<QString>("bus"); // what $XDG_RUNTIME_DIR/bus is: Socket, Datei or nothing
    QTest::addColumn<bool>("laufzeitordner");
    QTest::addColumn<QByteArray>("erwartet");

    QTest::newRow("Adresse gegeben") << QByteArray("unix:path=/run/bus") << u"Socket"_s << true
                                     << QByteArray("unix:path=/run/bus");
    // libdbus finds the user's bus there itself.
    QTest::newRow("Bus im Laufzeitordner") << QByteArray() << u"Socket"_s << true << QByteArray();
    QTest::newRow("Laufzeitordner ohne Bus") << QByteArray() << QString() << true << QByteArray("disabled:");
    QTest::newRow("Datei statt Bus") << QByteArray() << u"Datei"_s << true << QByteArray("disabled:");
    QTest::newRow("ohne Laufzeitordner") << QByteArray() << QString() << false << QByteArray("disabled:");
}

void TestAnzeige::sitzungsbus()
{
    QFETCH(QByteArray, adresse);
    QFETCH(QString, bus);
    QFETCH(bool, laufzeitordner);
    QFETCH(QByteArray, erwartet);

    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QByteArray pfad = QFile::encodeName(ordner.filePath(u"bus"_s));
    int sock = -1;
    if (bus == "Socket"_L1) {
        sock = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(sock >= 0);
        sockaddr_un ort{};
        ort.sun_family = AF_UNIX;
        QVERIFY(size_t(pfad.size()) < sizeof ort.sun_path);
        qstrcpy(ort.sun_path, pfad.constData());
        QCOMPARE(bind(sock, reinterpret_cast<const sockaddr *>(&ort), sizeof ort), 0);
    } else if (bus == "Datei"_L1) {
        QFile datei(ordner.filePath(u"bus"_s));
        QVERIFY(datei.open(QIODevice::WriteOnly));
    }
    const QByteArray laufzeit = laufzeitordner ? QFile::encodeName(ordner.path()) : QByteArray();
    QCOMPARE(sitzungsbusAdresse(adresse, laufzeit), erwartet);
    if (sock >= 0)
        close(sock);
}

void TestAnzeige::rahmenOhneFrage_data()
{
    // Each row: the variables set ("NAME=wert"; all others of the probe unset),
    // and what QT_WAYLAND_DISABLE_WINDOWDECORATION and WAYLAND_SOCKET are after.
    QTest::addColumn<QByteArrayList>("gesetzt");
    QTest::addColumn<QByteArray>("rahmenDanach");
    QTest::addColumn<QByteArray>("socketDanach");

    const QByteArray keinCompositor = "WAYLAND_DISPLAY=/nirgends/wayland-0";
    // X comes first there: Qt asks nothing of Wayland.
    QTest::newRow("X neben Wayland") << QByteArrayList{"DISPLAY=:99", keinCompositor} << QByteArray() << QByteArray();
    QTest::newRow("X gewählt") << QByteArrayList{"QT_QPA_PLATFORM=xcb", keinCompositor} << QByteArray() << QByteArray();
    // The user's own choice stands.
    QTest::newRow("vom Benutzer gesetzt")
        << QByteArrayList{"QT_QPA_PLATFORM=wayland", keinCompositor, "QT_WAYLAND_DISABLE_WINDOWDECORATION=0"}
        << QByteArray("0") << QByteArray();
    // A connection the compositor handed over is Qt's: libwayland would take
    // it out of the environment. Its number is that of a socket made for the row.
    QTest::newRow("übergebene Verbindung")
        << QByteArrayList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR=/tmp",
                          "WAYLAND_SOCKET=offen"}
        << QByteArray() << QByteArray("offen");
    QTest::newRow("kein Compositor") << QByteArrayList{"QT_QPA_PLATFORM=wayland", keinCompositor} << QByteArray()
                                     << QByteArray();
    QTest::newRow("kein Laufzeitordner") << QByteArrayList{"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=wayland-0"}
                                         << QByteArray() << QByteArray();
}

// Where no compositor is asked or none answers, Qt is left as it is.
void TestAnzeige::rahmenOhneFrage()
{
    QFETCH(QByteArrayList, gesetzt);
    QFETCH(QByteArray, rahmenDanach);
    QFETCH(QByteArray, socketDanach);

    Hilfen::Umgebung umgebung;
    for (const char *name : {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR",
                             "QT_WAYLAND_DISABLE_WINDOWDECORATION"})
        umgebung.entferne(name);
    // Its other end closed: taken, the connection would fail at once.
    std::array<int, 2> paar{-1, -1};
    QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, paar.data()), 0);
    close(paar[1]);
    const QByteArray socket = QByteArray::number(paar[0]);
    const auto eingesetzt = [&socket](QByteArray wert) { return wert == "offen" ? socket : wert; };
    for (const QByteArray &zuweisung : gesetzt) {
        const qsizetype gleich = zuweisung.indexOf('=');
        umgebung.setze(zuweisung.left(gleich), eingesetzt(zuweisung.mid(gleich + 1)));
    }
    lasseRahmenDemCompositor();
    close(paar[0]);
    QCOMPARE(qgetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION"), rahmenDanach);
    QCOMPARE(qgetenv("WAYLAND_SOCKET"), eingesetzt(socketDanach));
}

QTEST_APPLESS_MAIN(TestAnzeige)
#include "tst_anzeige.moc"
