#include "core/begriffsdatei.h"
#include "core/runde.h"
#include "platform/dateiname.h"
#include "platform/posix_dateioeffner.h"
#include "platform/qtversion.h"
#include "platform/signale.h"
#include "platform/uhr_zufall.h"
#include "hilfen/bytename.h"
#include "hilfen/warten.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The file a test names here gives at most one byte per read, as a file
// that is still delivering does; every other read is the system's own.
static std::atomic<int> tropfendeDatei{-1};
static std::atomic<int> tropfenGelesen{0};

extern "C" ssize_t read(int fd, void *puffer, size_t anzahl)
{
    using Lesen = ssize_t (*)(int, void *, size_t);
    static const auto echt = reinterpret_cast<Lesen>(dlsym(RTLD_NEXT, "read"));
    if (fd >= 0 && anzahl > 0) {
        struct stat status {};
        if (::fstat(fd, &status) == 0 && static_cast<int>(status.st_ino) == tropfendeDatei) {
            ++tropfenGelesen;
            return echt(fd, puffer, 1);
        }
    }
    return echt(fd, puffer, anzahl);
}

namespace {

// From a path, as the program reads it: the platform opens, the reader reads.
Leseergebnis lesePfad(const QString &pfad)
{
    DateiOeffner::Ergebnis offen = PosixDateiOeffner().oeffne(pfad);
    if (auto *f = std::get_if<Lesefehler>(&offen))
        return *f;
    return leseBegriffe(*std::get<std::unique_ptr<QIODevice>>(offen));
}

} // namespace

class TestPlattform : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void meldetUngeeignetePfade_data();
    void meldetUngeeignetePfade();
    void ordnetSystemfehlerEin_data();
    void ordnetSystemfehlerEin();
    void liestVomPfad();
    void pfadGiltWieImKern_data();
    void pfadGiltWieImKern();
    void dateinamenBleibenBytes_data();
    void dateinamenBleibenBytes();
    void oeffnetNamenOhneUtf8();
    void einLesenIstEinSystemaufruf();
    void uhrZufallBleibtUnterEinsUndTrifftJedeZeile();
    void signalEndetDasSpielAusserWennUebergangen();
    void zweitesSignalEndetSofort_data();
    void zweitesSignalEndetSofort();
    void qtVersionVergleich_data();
    void qtVersionVergleich();

private:
    int m_signale = 0;
};

void TestPlattform::meldetUngeeignetePfade_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<Lesefehler::Art>("erwartet");

    QTest::addRow("fehlt") << u"fehlt"_s << Lesefehler::Art::NichtGefunden;
    QTest::addRow("verzeichnis") << u"verzeichnis"_s << Lesefehler::Art::KeineDatei;
    QTest::addRow("benannte_pipe") << u"pipe"_s << Lesefehler::Art::Pipe;
    QTest::addRow("geraet") << u"geraet"_s << Lesefehler::Art::KeineDatei;
    QTest::addRow("verweis_auf_geraet") << u"verweis"_s << Lesefehler::Art::KeineDatei;
    QTest::addRow("socket") << u"socket"_s << Lesefehler::Art::Socket;
    QTest::addRow("unlesbar") << u"unlesbar"_s << Lesefehler::Art::KeineBerechtigung;
    QTest::addRow("lesefehler") << u"lesefehler"_s << Lesefehler::Art::NichtLesbar;
    QTest::addRow("verweis_schleife") << u"schleife"_s << Lesefehler::Art::VerweisSchleife;
    QTest::addRow("name_zu_lang") << u"zu_lang"_s << Lesefehler::Art::NameZuLang;
}

void TestPlattform::meldetUngeeignetePfade()
{
    QFETCH(QString, art);
    QFETCH(Lesefehler::Art, erwartet);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QString pfad = dir.filePath(u"begriffe.txt"_s);
    int socketFd = -1;
    const auto schliesseSocket = qScopeGuard([&socketFd] {
        if (socketFd >= 0)
            ::close(socketFd);
    });
    if (art == u"verzeichnis") {
        QVERIFY(QDir(dir.path()).mkdir(u"begriffe.txt"_s));
    } else if (art == u"pipe") {
        QCOMPARE(mkfifo(QFile::encodeName(pfad).constData(), 0600), 0);
    } else if (art == u"geraet") {
        pfad = u"/dev/zero"_s;
    } else if (art == u"lesefehler") {
        // A regular file that opens, even for root, but fails on the first read.
        pfad = u"/proc/self/mem"_s;
    } else if (art == u"socket") {
        // Opening one gives ENXIO, which must not read as a missing permission.
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(pfad);
        QVERIFY(size_t(name.size()) < sizeof adresse.sun_path);
        std::memcpy(adresse.sun_path, name.constData(), name.size());
        socketFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(socketFd >= 0);
        QCOMPARE(::bind(socketFd, reinterpret_cast<const sockaddr *>(&adresse), sizeof adresse), 0);
    } else if (art == u"verweis") {
        QVERIFY(QFile::link(u"/dev/zero"_s, pfad));
    } else if (art == u"schleife") {
        QVERIFY(QFile::link(dir.filePath(u"b"_s), pfad));
        QVERIFY(QFile::link(pfad, dir.filePath(u"b"_s)));
    } else if (art == u"zu_lang") {
        // One name beyond the 255 bytes that Linux file systems allow.
        pfad = dir.filePath(QString(256, u'x') + u".txt"_s);
    } else if (art == u"unlesbar") {
        if (geteuid() == 0)
            QSKIP("root reads every file");
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write("1\r\nA\r\nB\r\n");
        datei.close();
        QVERIFY(datei.setPermissions(QFileDevice::Permissions()));
    }

    // A pipe without a writer would block any open; the reader must refuse it first.
    const Leseergebnis ergebnis = lesePfad(pfad);
    const auto *f = std::get_if<Lesefehler>(&ergebnis);
    QVERIFY(f);
    QCOMPARE(f->art, erwartet);
    // The read that fails names its cause, not a guess.
    if (art == u"lesefehler") {
        QCOMPARE(f->ursache, Lesefehler::Ursache::EinAusgabe);
        QCOMPARE(f->systemtext, qt_error_string(EIO));
    }
}

void TestPlattform::ordnetSystemfehlerEin_data()
{
    using U = Lesefehler::Ursache;
    QTest::addColumn<int>("fehlernummer");
    QTest::addColumn<Lesefehler::Ursache>("ursache");

    QTest::addRow("eio") << EIO << U::EinAusgabe;
    QTest::addRow("etimedout") << ETIMEDOUT << U::Zeitueberschreitung;
    QTest::addRow("enomem") << ENOMEM << U::KeinSpeicher;
    QTest::addRow("emfile") << EMFILE << U::ZuVieleDateien;
    QTest::addRow("enfile") << ENFILE << U::ZuVieleDateien;
    QTest::addRow("ebadf") << EBADF << U::Sonstige;
    QTest::addRow("keiner") << 0 << U::Sonstige;
}

// Each cause that the load's message words in a sentence of its own.
void TestPlattform::ordnetSystemfehlerEin()
{
    QFETCH(int, fehlernummer);
    QFETCH(Lesefehler::Ursache, ursache);
    QCOMPARE(ursacheVon(fehlernummer), ursache);
}

void TestPlattform::liestVomPfad()
{
    QTemporaryDir dir;
    const QString pfad = dir.filePath(u"begriffe.txt"_s);
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("1\r\nHaus\r\nDarin wohnt man\r\n");
    datei.close();

    const Leseergebnis ergebnis = lesePfad(pfad);
    const auto *daten = std::get_if<Begriffsdaten>(&ergebnis);
    QVERIFY(daten);
    QCOMPARE(daten->paare.size(), 1);
    QCOMPARE(daten->paare.at(0).begriff, u"Haus"_s);
    QCOMPARE(daten->paare.at(0).erklaerung, u"Darin wohnt man"_s);
}

// The name given on the command line, made absolute as the game makes it,
// reads the file the kernel opens for it: ".." behind a link to a folder
// leads out of where the link points.
void TestPlattform::pfadGiltWieImKern_data()
{
    QTest::addColumn<QString>("arbeitsordner"); // below the test folder; "weg" is removed first
    QTest::addColumn<QString>("name");          // %1 is the test folder
    QTest::addColumn<QString>("begriff");       // what is read, or empty for ArbeitsordnerFehlt

    QTest::addRow("verweis_dann_punktpunkt") << QString() << u"l/../x.txt"_s << u"Richtig"_s;
    QTest::addRow("absolut_ueber_verweis") << u"andere"_s << u"%1/l/../x.txt"_s << u"Richtig"_s;
    QTest::addRow("ohne_verweis") << QString() << u"andere/tief/../x.txt"_s << u"Richtig"_s;
    QTest::addRow("arbeitsordner_geloescht") << u"weg"_s << u"x.txt"_s << QString();
    QTest::addRow("arbeitsordner_geloescht_punktpunkt") << u"weg"_s << u"../x.txt"_s << u"Daneben"_s;
}

void TestPlattform::pfadGiltWieImKern()
{
    QFETCH(QString, arbeitsordner);
    QFETCH(QString, name);
    QFETCH(QString, begriff);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QDir d(dir.path());
    QVERIFY(d.mkpath(u"andere/tief"_s) && d.mkdir(u"weg"_s));
    QVERIFY(QFile::link(d.filePath(u"andere/tief"_s), d.filePath(u"l"_s)));
    for (const auto &[pfad, inhalt] : {std::pair{u"x.txt"_s, "1\r\nDaneben\r\nA\r\n"_ba},
                                       std::pair{u"andere/x.txt"_s, "1\r\nRichtig\r\nB\r\n"_ba}}) {
        QFile datei(d.filePath(pfad));
        QVERIFY(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
    }
    const QByteArray vorher = QFile::encodeName(QDir::currentPath());
    const auto zurueck = qScopeGuard([&vorher] { QCOMPARE(::chdir(vorher.constData()), 0); });
    QCOMPARE(::chdir(QFile::encodeName(d.filePath(arbeitsordner)).constData()), 0);
    if (arbeitsordner == u"weg")
        QVERIFY(d.rmdir(u"weg"_s));

    const QString pfad = absoluterDateiname(name.contains(u"%1"_s) ? name.arg(dir.path()) : name);
    if (arbeitsordner != u"weg")
        QVERIFY2(pfad.startsWith(u'/'), qPrintable(pfad));
    const Leseergebnis ergebnis = lesePfad(pfad);
    if (begriff.isEmpty()) {
        const auto *f = std::get_if<Lesefehler>(&ergebnis);
        QVERIFY(f);
        QCOMPARE(f->art, Lesefehler::Art::ArbeitsordnerFehlt);
    } else {
        const auto *daten = std::get_if<Begriffsdaten>(&ergebnis);
        QVERIFY(daten);
        QCOMPARE(daten->paare.at(0).begriff, begriff);
    }
}

void TestPlattform::dateinamenBleibenBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");

    QTest::addRow("ascii") << QByteArray("tiere.txt") << u"tiere.txt"_s;
    QTest::addRow("utf8") << QByteArray("B\xC3\xA4r \xF0\x9F\x90\xBB.txt") << u"Bär \U0001F43B.txt"_s;
    QTest::addRow("latin1") << QByteArray("lat\xE4in.txt") << (u"lat"_s + QChar(0xDCE4) + u"in.txt"_s);
    QTest::addRow("abgebrochenes_utf8") << QByteArray("a\xC3") << (u"a"_s + QChar(0xDCC3));
    QTest::addRow("ueberlang") << QByteArray("\xC0\xAF") << (QString(QChar(0xDCC0)) + QChar(0xDCAF));
    QTest::addRow("kodiertes_surrogat") << QByteArray("\xED\xB3\xA4")
                                        << (QString(QChar(0xDCED)) + QChar(0xDCB3) + QChar(0xDCA4));
}

void TestPlattform::dateinamenBleibenBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QCOMPARE(dateinameAusBytes(bytes), name);
    QCOMPARE(dateinameAlsBytes(name), bytes);
}

void TestPlattform::oeffnetNamenOhneUtf8()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const Hilfen::Bytedatei datei(QFile::encodeName(dir.path()) + "/lat\xE4in.txt", "1\r\nHaus\r\nDarin wohnt man\r\n");
    QVERIFY(datei.angelegt());
    const QByteArray &pfad = datei.pfad();

    const Leseergebnis ergebnis = lesePfad(dateinameAusBytes(pfad));
    QVERIFY(std::holds_alternative<Begriffsdaten>(ergebnis));
    // Qt's own conversion loses the byte, and the file with it.
    const Leseergebnis verloren = lesePfad(QFile::decodeName(pfad));
    QVERIFY(std::holds_alternative<Lesefehler>(verloren));
}

// A file that delivers a byte at a time is handed on a byte at a time: a
// load cancelled meanwhile is read no further than the read under way.
void TestPlattform::einLesenIstEinSystemaufruf()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pfad = dir.filePath(u"tropft.txt"_s);
    QFile datei(pfad);
    QVERIFY(datei.open(QIODevice::WriteOnly));
    datei.write("1\r\nHaus\r\nDarin wohnt man\r\n");
    datei.close();
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(pfad).constData(), &status), 0);

    PosixDateiOeffner oeffner;
    DateiOeffner::Ergebnis offen = oeffner.oeffne(pfad);
    QVERIFY(std::holds_alternative<std::unique_ptr<QIODevice>>(offen));
    QIODevice &geraet = *std::get<std::unique_ptr<QIODevice>>(offen);
    tropfendeDatei = static_cast<int>(status.st_ino);
    const auto zurueck = qScopeGuard([] { tropfendeDatei = -1; });
    tropfenGelesen = 0;
    char puffer[64];
    QCOMPARE(geraet.read(puffer, sizeof puffer), 1);
    QCOMPARE(tropfenGelesen.load(), 1);
    QCOMPARE(puffer[0], '1');
}

void TestPlattform::uhrZufallBleibtUnterEinsUndTrifftJedeZeile()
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

void TestPlattform::signalEndetDasSpielAusserWennUebergangen()
{
    // As nohup starts a program: the end of the terminal must not end it.
    std::signal(SIGHUP, SIG_IGN);
    beendeBeiSignal([this] { ++m_signale; });

    struct sigaction hup {}, term {};
    QCOMPARE(sigaction(SIGHUP, nullptr, &hup), 0);
    QVERIFY(hup.sa_handler == SIG_IGN);
    QCOMPARE(sigaction(SIGTERM, nullptr, &term), 0);
    QVERIFY(term.sa_handler != SIG_DFL && term.sa_handler != SIG_IGN);

    std::raise(SIGTERM);
    QCOMPARE(m_signale, 0); // only from the event loop
    QTRY_COMPARE(m_signale, 1);

    // The event loop has returned: a signal no longer waits for it, but one
    // ignored at start still stays ignored.
    endeBeiSignalSofort();
    QCOMPARE(sigaction(SIGTERM, nullptr, &term), 0);
    QVERIFY(term.sa_handler == SIG_DFL);
    QCOMPARE(sigaction(SIGHUP, nullptr, &hup), 0);
    QVERIFY(hup.sa_handler == SIG_IGN);
}

void TestPlattform::zweitesSignalEndetSofort_data()
{
    QTest::addColumn<int>("signal");
    QTest::addRow("sigterm") << SIGTERM;
    QTest::addRow("sigint") << SIGINT;
}

// A program whose window's thread is stuck takes the first signal and cannot
// act on it; the second ends it as the signal does by default.
void TestPlattform::zweitesSignalEndetSofort()
{
    QFETCH(int, signal);
    QProcess programm;
    QProcessEnvironment umgebung;
    umgebung.insert(u"PATH"_s, qEnvironmentVariable("PATH"));
    umgebung.insert(u"LANG"_s, u"C.UTF-8"_s);
    programm.setProcessEnvironment(umgebung);
    programm.start(QStringLiteral(WORTOLINO_ZWEITES_SIGNAL), {});
    QVERIFY(programm.waitForReadyRead(10000));
    QCOMPARE(programm.readAllStandardOutput(), QByteArray("bereit\n"));

    ::kill(pid_t(programm.processId()), signal);
    QVERIFY(!programm.waitForFinished(300));
    ::kill(pid_t(programm.processId()), signal);
    QVERIFY(programm.waitForFinished(5000));
    QCOMPARE(programm.exitStatus(), QProcess::CrashExit);
    QCOMPARE(programm.exitCode(), signal);
}

QTEST_GUILESS_MAIN(TestPlattform)
// The workarounds ask by number, not by text: "6.10" comes after "6.8".
void TestPlattform::qtVersionVergleich_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("vor68");
    QTest::newRow("6.4.2") << u"6.4.2"_s << true;
    QTest::newRow("6.8.0") << u"6.8.0"_s << false;
    QTest::newRow("6.10.1") << u"6.10.1"_s << false;
    QTest::newRow("7.0") << u"7.0"_s << false;
}

void TestPlattform::qtVersionVergleich()
{
    QFETCH(QString, version);
    QFETCH(bool, vor68);
    QCOMPARE(versionVor(version, 6, 8), vor68);
}

#include "tst_plattform.moc"
