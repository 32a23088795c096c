// The built program on its command line, as a shell sees it: the checker's
// lines and exit status for a few files, help and version, and a start
// without any display. None of these may need a display.

#include "hilfen/bytename.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// What one run of the program left behind. The status of -1 stays when the program could not
// start, did not end in time or crashed, so a comparison with the expected 0, 1 or 2 then fails.
struct Lauf {
    int status = -1;
    QStringList aus;
    QStringList fehler;
    QByteArray roh; // standard output as the terminal gets it
};

// Splits at newlines and drops just the one empty piece behind the last newline: "a\n" gives one
// line, "a\n\n" gives "a" and an empty line. Empty text gives an empty list, so a silent stream
// can be compared with QStringList(). Bytes that are no UTF-8 become U+FFFD here.
QStringList zeilen(const QByteArray &text)
{
    QStringList z = QString::fromUtf8(text).split(u'\n');
    if (!z.isEmpty() && z.constLast().isEmpty())
        z.removeLast();
    return z;
}

// Where the program runs: its HOME, TMPDIR and runtime folder, empty and its own.
struct Heim {
    // Owns the folder on disk, which goes away with this object. The methods below only build
    // paths in it; initTestCase creates the folders they name.
    QTemporaryDir ordner;
    QString home() const { return ordner.filePath(u"heim"_s); }
    QString temp() const { return ordner.filePath(u"temp"_s); }
    QString laufzeit() const { return ordner.filePath(u"laufzeit"_s); }
};

// Set in initTestCase and deleted in cleanupTestCase. nurGesetzte uses it unchecked, so the
// program can be started only between the two.
Heim *heim = nullptr;

// Only what the test sets: the caller's display, session bus, locale and
// desktop stay out. Each entry of umgebung is NAME=WERT, or NAME to leave
// the variable out.
QProcessEnvironment nurGesetzte(const QStringList &umgebung)
{
    const QProcessEnvironment aufrufer = QProcessEnvironment::systemEnvironment();
    // Starts out empty, and an environment set on a QProcess replaces the inherited one, so a
    // variable of the caller gets through only if it is copied below.
    QProcessEnvironment env;
    // The sanitizers' settings come from the test run.
    for (const char16_t *name : {u"PATH", u"ASAN_OPTIONS", u"UBSAN_OPTIONS", u"LSAN_OPTIONS"}) {
        const QString n = QString::fromUtf16(name);
        // A variable the caller does not have stays unset, which for a program is not the same as
        // set to nothing.
        if (aufrufer.contains(n))
            env.insert(n, aufrufer.value(n));
    }
    env.insert(u"LANG"_s, u"C.UTF-8"_s);
    env.insert(u"HOME"_s, heim->home());
    env.insert(u"TMPDIR"_s, heim->temp());
    env.insert(u"XDG_RUNTIME_DIR"_s, heim->laufzeit());
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, u"disabled:"_s);
    // Comes after the defaults, so that an entry can replace or remove one of them: the bare name
    // XDG_RUNTIME_DIR takes away the folder set just above.
    for (const QString &eintrag : umgebung) {
        // Only the first equals sign separates. QT_LOGGING_RULES=wortolino.plattform.debug=true is
        // split at index 16, and the second sign stays in the value.
        const qsizetype gleich = eintrag.indexOf(u'=');
        if (gleich < 0)
            env.remove(eintrag);
        else
            env.insert(eintrag.left(gleich), eintrag.mid(gleich + 1));
    }
    return env;
}

// ausgabe may point standard output elsewhere, or start the program through a shell.
Lauf starte(const QStringList &argumente, const QString &ordner = {}, const QStringList &umgebung = {},
            const std::function<void(QProcess &)> &ausgabe = {},
            const QString &programm = QStringLiteral(WORTOLINO_PROGRAMM))
{
    QProcess p;
    // Must be in place before the start; a variable set on the process later would not reach the
    // running program.
    p.setProcessEnvironment(nurGesetzte(umgebung));
    if (!ordner.isEmpty())
        p.setWorkingDirectory(ordner);
    p.setProgram(programm);
    p.setArguments(argumente);
    // The last step before the start, so the caller can override everything set above. Program and
    // arguments are already there, which lets a test move p.program() into a shell's arguments
    // before it puts the shell in its place.
    if (ausgabe)
        ausgabe(p);
    p.start();
    Lauf lauf;
    // Also collects both output streams while it waits, so a long output does not block the
    // program. After 30 seconds, or if the program could not be started, the result is the default
    // one: status -1 and no lines.
    if (!p.waitForFinished(30000)) {
        p.kill();
        // Reaps the killed process before p is destroyed.
        p.waitForFinished();
        return lauf;
    }
    // An exit code means something only after a normal exit; a death by signal is reported as -1
    // instead.
    lauf.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    // Reading empties the buffer, so the bytes are kept first and the lines are made from the
    // copy. With standard output redirected by the caller's function this stays empty.
    lauf.roh = p.readAllStandardOutput();
    lauf.aus = zeilen(lauf.roh);
    lauf.fehler = zeilen(p.readAllStandardError());
    return lauf;
}

// Lists everything below the folder with its path, at any depth. Hidden and System bring in dot
// files, sockets and pipes, which a forgotten leftover may well be. The iterator promises no
// order, so the list is sorted to be comparable.
QStringList inhalt(const QString &ordner)
{
    QStringList namen;
    QDirIterator it(ordner, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        namen.append(it.next());
    namen.sort();
    return namen;
}

// Which platform plugins the program finds. Alle means the built program where it is; the other
// two need the copy that mitPlugins prepares.
enum class Plugins { Alle, OhneWayland, XcbKaputt };

// Makes the Qt plugin at pfad unloadable, its metadata intact: its dynamic
// string table, which names the libraries it needs, is zeroed.
bool machKaputt(const QString &pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    // The whole file is changed in memory and written back at the same length, so no offset in it
    // moves.
    QByteArray elf = f.readAll();
    // The size comes first because the header is copied out of the buffer next; a file without the
    // ELF magic is refused.
    if (elf.size() < qsizetype(sizeof(Elf64_Ehdr)) || !elf.startsWith(ELFMAG))
        return false;
    Elf64_Ehdr kopf;
    std::memcpy(&kopf, elf.constData(), sizeof kopf);
    // Copies the header of section i out of the buffer, as the table need not be aligned for
    // direct access. It checks no bounds itself: the table's extent is compared with the file size
    // before the first call.
    const auto abschnitt = [&](int i) {
        Elf64_Shdr a;
        std::memcpy(&a, elf.constData() + kopf.e_shoff + qsizetype(i) * kopf.e_shentsize, sizeof a);
        return a;
    };
    if (kopf.e_shoff + qsizetype(kopf.e_shnum) * kopf.e_shentsize > quint64(elf.size()))
        return false;
    // The section that holds the names of the sections; sh_name of the others is an offset into
    // it.
    const Elf64_Shdr namen = abschnitt(kopf.e_shstrndx);
    for (int i = 0; i < kopf.e_shnum; ++i) {
        const Elf64_Shdr a = abschnitt(i);
        // An ELF file usually has several string tables of this type, so the name has to pick out
        // the one the dynamic loader reads.
        if (a.sh_type == SHT_STRTAB && qstrcmp(elf.constData() + namen.sh_offset + a.sh_name, ".dynstr") == 0) {
            std::memset(elf.data() + a.sh_offset, 0, a.sh_size);
            // readAll left the position at the end of the file, hence the seek; without it the
            // changed copy would be appended. A short write counts as a failure.
            return f.seek(0) && f.write(elf) == elf.size();
        }
    }
    // No such section means nothing was changed. Reporting that keeps the test from running with a
    // plugin that still loads.
    return false;
}

// The program in a folder of its own whose qt.conf names a copy of Qt's
// plugins: without the Wayland platform plugins, as if qt6-wayland were
// missing, or with an xcb plugin that cannot be loaded.
QString mitPlugins(const QTemporaryDir &ordner, Plugins plugins)
{
    // An empty return value means the folder could not be prepared; ohneAnzeige checks for it
    // before it starts anything.
    const QDir ziel(ordner.path());
    const QString programm = ziel.filePath(u"wortolino"_s);
    // A real copy, because Qt looks for qt.conf beside the running executable, and a symbolic link
    // would lead it back to the folder of the built program.
    if (!QFile::copy(QStringLiteral(WORTOLINO_PROGRAMM), programm))
        return {};
    QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QDir qt(QLibraryInfo::path(QLibraryInfo::PluginsPath));
    // Creates both levels at once; the links and files below need them.
    if (!ziel.mkpath(u"plugins/platforms"_s))
        return {};
    // The other kinds of plugin are linked as whole folders. Only platforms is put together file
    // by file, since a single file in it has to be left out or changed.
    for (const QString &art : qt.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (art != "platforms"_L1)
            QFile::link(qt.filePath(art), ziel.filePath(u"plugins/"_s + art));
    }
    const QDir plattformen(qt.filePath(u"platforms"_s));
    for (const QString &datei : plattformen.entryList(QDir::Files)) {
        const QString kopie = ziel.filePath(u"plugins/platforms/"_s + datei);
        // Goes by part of the name, because an installation can have more than one Wayland
        // platform plugin, and any one left over would let the name wayland be found.
        if (plugins == Plugins::OhneWayland && datei.contains("wayland"_L1))
            continue;
        // This one must be copied, not linked: machKaputt writes in place and through a link would
        // destroy the plugin of the installed Qt.
        if (plugins == Plugins::XcbKaputt && datei == "libqxcb.so"_L1) {
            if (!QFile::copy(plattformen.filePath(datei), kopie) || !machKaputt(kopie))
                return {};
        } else {
            QFile::link(plattformen.filePath(datei), kopie);
        }
    }
    QFile conf(ziel.filePath(u"qt.conf"_s));
    if (!conf.open(QIODevice::WriteOnly))
        return {};
    // An absolute path, in the file system's own encoding. conf is closed when the function
    // returns, so the file is complete before the caller starts the program.
    conf.write("[Paths]\nPlugins=" + QFile::encodeName(ziel.filePath(u"plugins"_s)) + '\n');
    return programm;
}

// Writes the bytes as they are, without translating line ends, and replaces what the file held. A
// failed check marks the running test as failed but returns only from this function, not from the
// test that called it.
void schreibe(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(inhalt), inhalt.size());
}

} // namespace

// Qt Test runs the slots in the order they are declared here, with initTestCase before and
// cleanupTestCase after them. A slot ending in _data fills the table for the slot of the same
// name, which then runs once for each row. The tests share only heim.
class tst_Befehlszeile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void pruefen_data();
    void pruefen();
    void pruefenBisZurGrenze_data();
    void pruefenBisZurGrenze();
    void ausgabeScheitert_data();
    void ausgabeScheitert();
    void pruefenNameOhneUtf8();
    void pruefenMehrereDateien();
    void pruefenImGeloeschtenOrdner();
    void pruefenOhneDatei();
    void hilfeUndVersion_data();
    void hilfeUndVersion();
    void unbekannteOption_data();
    void unbekannteOption();
    void falscheBefehlszeile_data();
    void falscheBefehlszeile();
    void ohneAnzeige_data();
    void ohneAnzeige();
    void plattformlisteSichtbar();
    void umgehungenImProtokoll_data();
    void umgehungenImProtokoll();
};

void tst_Befehlszeile::initTestCase()
{
    heim = new Heim;
    QVERIFY(heim->ordner.isValid());
    // The methods give only names, so the folders are made here, before any program gets them in
    // its environment.
    for (const QString &ordner : {heim->home(), heim->temp(), heim->laufzeit()})
        QVERIFY(QDir().mkpath(ordner));
    // A runtime folder has to belong to the user alone. Qt warns on standard error about wider
    // permissions, and many tests compare that stream exactly.
    QVERIFY(QFile::setPermissions(heim->laufzeit(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void tst_Befehlszeile::cleanupTestCase()
{
    // Deleting the object is what removes the folder from the disk.
    delete heim;
    heim = nullptr;
}

void tst_Befehlszeile::pruefen_data()
{
    // The bytes of f.txt, then the complete standard output line by line, then the exit status: 0
    // for a file without warnings, 1 with warnings, 2 if it cannot be loaded.
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QStringList>("erwartet");
    QTest::addColumn<int>("status");

    const auto nichtLadbar = [](int zeile) {
        return zeile > 0 ? u"f.txt:%1: Fehler: "_s.arg(zeile) : u"f.txt: Fehler: "_s;
    };
    // 22 characters, twelve times: 264 in all, more than the description's field in the game can
    // show.
    const QByteArray lang = QByteArray("Ein Tier mit Stacheln ").repeated(12);

    // The count of 2 is followed by exactly four fields; the newline at the end starts no fifth
    // one.
    QTest::newRow("sauber, UTF-8") << QByteArray("2\r\nIgel\r\nStacheltier\r\nHund\r\nBellt\r\n")
                                   << QStringList{u"f.txt: 2 Paare, gelesen als UTF-8"_s} << 0;
    // The literal is broken after the BOM because the digit 1 would otherwise be read as part of
    // the hexadecimal escape before it. This row also has plain \n line ends.
    QTest::newRow("sauber, BOM") << QByteArray("\xEF\xBB\xBF" "1\nÄpfel\nObst\n")
                                 << QStringList{u"f.txt: 1 Paar, gelesen als UTF-8 mit BOM"_s} << 0;
    // The byte C4 followed by a p is not valid UTF-8, which decides the encoding. The quotes keep
    // the comma inside one field, so both lines give one pair each.
    QTest::newRow("sauber, Windows-1252, Begriff,Umschreibung je Zeile")
        << QByteArray("2\r\n\xC4pfel,Obst\r\nHund,\"Bellt, bei\xDFt nicht\"\r\n")
        << QStringList{u"f.txt: 2 Paare, gelesen als Windows-1252"_s} << 0;

    // One error line as the checker prints it; each cause's wording is tst_ladefehler's.
    QTest::newRow("Fehler: keine Zahl") << QByteArray("zwei\r\nIgel\r\nStachel\r\n")
        << QStringList{nichtLadbar(1) + u"In Zeile 1 steht „zwei“; dort gehört die Anzahl der Paare hin, eine ganze Zahl."_s}
        << 2;

    // Every kind of warning in its words; which file gives which warning is tst_begriffspruefung's.
    QTest::newRow("jede Warnung") << (QByteArray("7\r\n\r\nNichts\r\n\"   \"\r\nLeer\r\nIgel\r\n\"Stachel, klein\r\n"
                                                 "Hund\t\r\nBellt\r\nIgel\r\n")
                                      + lang + "\r\nHu\xE2\x80\x8Bnd\r\nB\r\nKatze\xC2\xA0\r\nC\r\nRest\r\nMehr\r\n")
        << QStringList{u"f.txt: 7 Paare, gelesen als UTF-8"_s,
                       u"f.txt:2: Warnung: Der Begriff von Paar 1 ist leer; die leere Antwort gälte als richtig."_s,
                       u"f.txt:4: Warnung: Der Begriff von Paar 2 besteht nur aus Leerzeichen."_s,
                       u"f.txt:7: Warnung: Das Anführungszeichen am Anfang des Feldes wird nicht geschlossen; das Feld reicht bis zum Zeilenende."_s,
                       u"f.txt:8: Warnung: Der Begriff „Hund\u2409“ von Paar 4 lässt sich so nicht eintippen: ein Tabulator (U+0009) steht darin."_s,
                       u"f.txt:10: Warnung: Der Begriff „Igel“ von Paar 5 steht schon in Zeile 6."_s,
                       u"f.txt:11: Warnung: Die Umschreibung von Paar 5 ist breiter als ihr Feld im Spiel und wird dort abgeschnitten."_s,
                       u"f.txt:12: Warnung: Der Begriff „Hu\u200Bnd“ von Paar 6 lässt sich so nicht eintippen: ein Leerzeichen ohne Breite (U+200B) steht darin."_s,
                       u"f.txt:14: Warnung: Der Begriff „Katze\u00A0“ von Paar 7 lässt sich so nicht eintippen: ein geschütztes Leerzeichen (U+00A0) steht an seinem Ende."_s,
                       u"f.txt:16: Warnung: Nach dem letzten angekündigten Paar stehen noch 2 Felder; die Anzahl am Anfang ist wohl zu klein, denn was danach steht, fragt das Spiel nie ab."_s}
        << 1;
    QTest::newRow("Komma in der Umschreibung") << QByteArray("2\r\nIgel\r\nStachel, klein\r\nHund\r\nBellt\r\n")
        << QStringList{u"f.txt: 2 Paare, gelesen als UTF-8"_s,
                       u"f.txt:3: Warnung: Der Begriff „klein“ von Paar 2 beginnt mitten in der Zeile, nach einem Komma; steht davor eine Umschreibung mit Komma, aber ohne Anführungszeichen? Dann sind alle folgenden Paare verschoben."_s,
                       u"f.txt:5: Warnung: Nach dem letzten angekündigten Paar steht noch 1 Feld; die Anzahl am Anfang ist wohl zu klein, denn was danach steht, fragt das Spiel nie ab."_s}
        << 1;
    // Millions of pixels wide, where Qt's fixed-point measure wraps around.
    for (const qsizetype millionen : {3, 5}) {
        QTest::addRow("Umschreibung von %lld,3 Millionen Zeichen", static_cast<long long>(millionen))
            << ("1\r\nIgel\r\n" + lang.repeated(millionen * 1'000'000 / lang.size() + 1).left(millionen * 1'000'000 + 300'000)
                + "\r\n")
            << QStringList{u"f.txt: 1 Paar, gelesen als UTF-8"_s,
                           u"f.txt:3: Warnung: Die Umschreibung von Paar 1 ist breiter als ihr Feld im Spiel und wird dort abgeschnitten."_s}
            << 1;
    }
    // A term file must not reach the terminal's control: a title set, the screen cleared.
    QTest::newRow("Steuerzeichen") << QByteArray("2\r\nKatze\r\nMiaut \033]0;TITEL\007\r\nHu\033[2Jnd\r\nBellt\x7f\r\n")
        << QStringList{u"f.txt: 2 Paare, gelesen als UTF-8"_s,
                       u"f.txt:3: Warnung: Die Umschreibung von Paar 1 enthält ein Steuerzeichen (U+001B); Steuerzeichen gehören nicht in einen Text, den der Spieler liest."_s,
                       u"f.txt:4: Warnung: Der Begriff „Hu\u241B[2Jnd“ von Paar 2 lässt sich so nicht eintippen: ein Steuerzeichen (U+001B) steht darin."_s,
                       u"f.txt:5: Warnung: Die Umschreibung von Paar 2 enthält ein Steuerzeichen (U+007F); Steuerzeichen gehören nicht in einen Text, den der Spieler liest."_s}
        << 1;
    // Bidirectional controls would reorder the rest of the terminal's line, the program's words among them.
    QTest::newRow("Richtungszeichen") << QByteArray("2\r\nIg\xE2\x80\xAE" "el\r\nStachel\r\n\xE2\x81\xA6Hund\xE2\x81\xA9\r\nBellt\r\n")
        << QStringList{u"f.txt: 2 Paare, gelesen als UTF-8"_s,
                       u"f.txt:2: Warnung: Der Begriff „Ig\\u202eel“ von Paar 1 lässt sich so nicht eintippen: ein unsichtbares Zeichen (U+202E) steht darin."_s,
                       u"f.txt:4: Warnung: Der Begriff „\\u2066Hund\\u2069“ von Paar 2 lässt sich so nicht eintippen: ein unsichtbares Zeichen (U+2066) steht darin."_s}
        << 1;
    // An error line quotes the file as well, so the same replacement has to apply there: 1B
    // appears as U+241B and 07 as U+2407, the visible symbols for these codes.
    QTest::newRow("Steuerzeichen in der Anzahl") << QByteArray("\033]0;X\007\r\n")
        << QStringList{nichtLadbar(1) + u"In Zeile 1 steht „\u241B]0;X\u2407“; dort gehört die Anzahl der Paare hin, eine ganze Zahl."_s}
        << 2;
    QTest::newRow("zwei Kodierungen") << QByteArray("2\r\n\xC3\x84pfel\r\nObst\r\nB\xE4r\r\nTier\r\n")
        << QStringList{u"f.txt: 2 Paare, gelesen als Windows-1252"_s,
                       u"f.txt:2: Warnung: Die Datei hat keine BOM und enthält UTF-8 (Zeile 2) neben Zeichen, die kein UTF-8 sind (Zeile 4); das Spiel liest sie ganz als Windows-1252, die UTF-8-Buchstaben erscheinen verstümmelt."_s}
        << 1;
}

void tst_Befehlszeile::pruefen()
{
    QFETCH(QByteArray, inhalt);
    QFETCH(QStringList, erwartet);
    QFETCH(int, status);

    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    schreibe(ordner.filePath(u"f.txt"_s), inhalt);
    // Runs inside the folder with a relative name, so the expected lines begin with f.txt and not
    // with a path that changes from run to run.
    const Lauf lauf = starte({u"--pruefen"_s, u"f.txt"_s}, ordner.path());
    // The lines are compared before the status, so a failing row shows what was printed and not
    // merely a wrong number.
    QCOMPARE(lauf.aus, erwartet);
    // Warnings and load errors are the checker's result and belong on standard output; standard
    // error has to stay empty even with status 2.
    QCOMPARE(lauf.fehler, QStringList());
    QCOMPARE(lauf.status, status);
    // Looks at the raw bytes, where a carriage return would fail too. The cast matters: where char
    // is signed, the bytes of an umlaut are negative and would look smaller than 0x20.
    for (const char c : lauf.roh)
        QVERIFY2(static_cast<unsigned char>(c) >= 0x20 || c == '\n', qPrintable(u"Byte %1"_s.arg(int(c))));
}

void tst_Befehlszeile::pruefenBisZurGrenze_data()
{
    // What stands before the hole, and the one warning expected for it.
    QTest::addColumn<QByteArray>("anfang");
    QTest::addColumn<QString>("warnung");

    // The rest of a 1 GiB file is NUL bytes, a hole that costs the disk nothing.
    QTest::newRow("nur NUL") << QByteArray("1\r\nIgel\r\nStachel\r\n")
        << u"f.txt:4: Warnung: Nach dem letzten angekündigten Paar steht noch mehr, als die Prüfung liest: Nach 64 MiB hört sie auf zu zählen. Was dort steht, fragt das Spiel nie ab."_s;
    // Hund and Bellt are complete fields ahead of the NUL bytes, so they can be counted, but only
    // as a lower bound. In the row above no further field ends before the limit, so its warning
    // gives no number.
    QTest::newRow("Felder, dann NUL") << QByteArray("1\r\nIgel\r\nStachel\r\nHund\r\nBellt\r\n")
        << u"f.txt:4: Warnung: Nach dem letzten angekündigten Paar stehen noch mindestens 2 Felder (nach 64 MiB hört die Prüfung auf zu zählen); die Anzahl am Anfang ist wohl zu klein, denn was danach steht, fragt das Spiel nie ab."_s;
}

void tst_Befehlszeile::pruefenBisZurGrenze()
{
    QFETCH(QByteArray, anfang);
    QFETCH(QString, warnung);

    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    QFile datei(ordner.filePath(u"f.txt"_s));
    QVERIFY(datei.open(QIODevice::WriteOnly));
    QCOMPARE(datei.write(anfang), anfang.size());
    // 2 to the 30th bytes is 1 GiB, sixteen times the 64 MiB named in the warnings. Growing the
    // file after the write leaves the beginning intact.
    QVERIFY(datei.resize(qint64(1) << 30));
    // Closed before the start, so nothing of the file is still in this process's buffer.
    datei.close();
    const Lauf lauf = starte({u"--pruefen"_s, u"f.txt"_s}, ordner.path());
    QCOMPARE(lauf.aus, (QStringList{u"f.txt: 1 Paar, gelesen als UTF-8"_s, warnung}));
    // Stopping at the limit is a warning, not a failure to load.
    QCOMPARE(lauf.status, 1);
}

void tst_Befehlszeile::ausgabeScheitert_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<bool>("pipe");
    // The system's own text for the error: writing to /dev/full fails with ENOSPC, writing to a
    // pipe without a reader with EPIPE.
    QTest::addColumn<QString>("grund");

    // A file without warnings, so the status of 2 can come only from the failed output.
    const QStringList pruefen{u"--pruefen"_s, QStringLiteral(WORTOLINO_BEISPIELDATEI)};
    QTest::newRow("--pruefen >/dev/full") << pruefen << false << u"No space left on device"_s;
    QTest::newRow("--help >/dev/full") << QStringList{u"--help"_s} << false << u"No space left on device"_s;
    QTest::newRow("--version >/dev/full") << QStringList{u"--version"_s} << false << u"No space left on device"_s;
    QTest::newRow("--pruefen in eine geschlossene Pipe") << pruefen << true << u"Broken pipe"_s;
}

void tst_Befehlszeile::ausgabeScheitert()
{
    QFETCH(QStringList, argumente);
    QFETCH(bool, pipe);
    QFETCH(QString, grund);

    int enden[2] = {-1, -1};
    // Close-on-exec keeps the two descriptors themselves out of the program. The duplicate that
    // dup2 makes as standard output does not inherit the flag and stays open.
    QCOMPARE(::pipe2(enden, O_CLOEXEC), 0);
    // Nobody reads: the read end is gone before the program writes.
    ::close(enden[0]);
    // A plain copy for the lambda below, which runs in the child between fork and exec, where only
    // async-signal-safe calls such as dup2 are allowed.
    const int schreibende = enden[1];
    // LC_ALL outranks the other locale variables, so the system's reason comes in the English
    // wording of the rows.
    const Lauf lauf = starte(argumente, {}, {u"LC_ALL=C.UTF-8"_s}, [&](QProcess &p) {
        // QProcess calls the modifier after it has set up the child's streams, so the duplicate
        // replaces the pipe it had put there. The write end has to stay open here until starte
        // returns.
        if (pipe)
            p.setChildProcessModifier([schreibende] { ::dup2(schreibende, STDOUT_FILENO); });
        else
            p.setStandardOutputFile(u"/dev/full"_s);
    });
    ::close(schreibende);
    QCOMPARE(lauf.fehler,
             QStringList{u"Wortolino kann seine Ausgabe nicht schreiben; sie ist unvollständig (%1)."_s.arg(grund)});
    // With the closed pipe this also shows that SIGPIPE did not end the program: that would be a
    // death by signal, and starte would report -1.
    QCOMPARE(lauf.status, 2);
}

void tst_Befehlszeile::pruefenNameOhneUtf8()
{
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    // The folder's name is encoded to bytes first, and the byte E4 is then added as it is. Going
    // through a QString would not keep it.
    const Hilfen::Bytedatei datei(QFile::encodeName(ordner.path()) + "/lat\xE4in.txt", "1\r\nIgel\r\nStachel\r\n");
    QVERIFY(datei.angelegt());

    // QProcess would turn the name's byte into U+FFFD itself; the shell passes it on as it is.
    const Lauf lauf = starte({}, ordner.path(), {u"LC_ALL=C.UTF-8"_s}, [](QProcess &p) {
        // The first argument behind the script becomes $0, here the program under test. printf
        // turns octal 344 into the byte E4, and exec puts the program in the shell's place, so the
        // exit status is its own.
        p.setArguments({u"-c"_s, u"exec \"$0\" --pruefen \"$(printf 'lat\\344in.txt')\""_s, p.program()});
        // Has to follow the arguments, which still read the tested program from p.program().
        p.setProgram(u"/bin/sh"_s);
    });
    QCOMPARE(lauf.fehler, QStringList());
    // The file was found by its real byte; only the printed name shows U+FFFD for it.
    QCOMPARE(lauf.aus, QStringList{u"lat\uFFFDin.txt: 1 Paar, gelesen als UTF-8"_s});
    QCOMPARE(lauf.status, 0);
}

void tst_Befehlszeile::pruefenMehrereDateien()
{
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    schreibe(ordner.filePath(u"gut.txt"_s), "1\r\nIgel\r\nStachel\r\n");
    schreibe(ordner.filePath(u"warnt.txt"_s), "1\r\nIgel\r\nStachel\r\nHund\r\n");
    QVERIFY(QDir(ordner.path()).mkdir(u"ordner"_s));
    // Nobody writes to this pipe, so a program that simply opened it for reading would hang until
    // starte gives up after 30 seconds.
    QCOMPARE(::mkfifo(QFile::encodeName(ordner.filePath(u"pipe"_s)).constData(), 0600), 0);
    const QString gut = u"gut.txt: 1 Paar, gelesen als UTF-8"_s;
    const QString warnt = u"warnt.txt:4: Warnung: Nach dem letzten angekündigten Paar steht noch 1 Feld; die Anzahl am Anfang ist wohl zu klein, denn was danach steht, fragt das Spiel nie ab."_s;

    // The same name twice is checked twice, and the results keep the order of the arguments. One
    // file with a warning is enough for status 1, even with a clean one after it.
    Lauf lauf = starte({u"--pruefen"_s, u"gut.txt"_s, u"warnt.txt"_s, u"gut.txt"_s}, ordner.path());
    QCOMPARE(lauf.aus, (QStringList{gut, u"warnt.txt: 1 Paar, gelesen als UTF-8"_s, warnt, gut}));
    QCOMPARE(lauf.status, 1);

    // A file that cannot be loaded stops nothing: the others are checked, and it sets the status.
    lauf = starte({u"--pruefen"_s, u"fehlt.txt"_s, u"warnt.txt"_s, u"ordner"_s, u"pipe"_s, u"gut.txt"_s}, ordner.path());
    QCOMPARE(lauf.aus,
             (QStringList{u"fehlt.txt: Fehler: Die Datei gibt es nicht."_s,
                          u"warnt.txt: 1 Paar, gelesen als UTF-8"_s, warnt,
                          u"ordner: Fehler: Das ist keine gewöhnliche Datei, sondern etwa ein Ordner oder ein Gerät."_s,
                          u"pipe: Fehler: Das ist keine gewöhnliche Datei, sondern eine benannte Pipe (FIFO), durch "
                          u"die ein Programm einem anderen Daten reicht."_s,
                          gut}));
    // The highest status wins: 2 for the files that cannot be loaded outranks the 1 for the
    // warning, whatever the order.
    QCOMPARE(lauf.status, 2);

    // The name is printed just as it was given, here without a working folder of the test's own.
    lauf = starte({u"--pruefen"_s, QStringLiteral(WORTOLINO_BEISPIELDATEI)});
    QCOMPARE(lauf.aus, QStringList{QStringLiteral(WORTOLINO_BEISPIELDATEI) + u": 30 Paare, gelesen als Windows-1252"_s});
    QCOMPARE(lauf.status, 0);
}

// Names relative to a working folder removed after the start: nothing is in
// it, but ".." still leads out of it, as the kernel resolves it.
void tst_Befehlszeile::pruefenImGeloeschtenOrdner()
{
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    schreibe(ordner.filePath(u"gut.txt"_s), "1\r\nIgel\r\nStachel\r\n");
    QVERIFY(QDir(ordner.path()).mkdir(u"weg"_s));
    // The shell enters weg, removes it from inside and only then becomes the program. The steps
    // are joined by &&, so if one fails the program never runs and the comparisons below fail.
    const Lauf lauf = starte({}, ordner.path(), {}, [](QProcess &p) {
        p.setArguments({u"-c"_s, u"cd weg && rmdir ../weg && exec \"$0\" --pruefen gut.txt ../gut.txt"_s, p.program()});
        p.setProgram(u"/bin/sh"_s);
    });
    QCOMPARE(lauf.fehler, QStringList());
    QCOMPARE(lauf.aus, (QStringList{u"gut.txt: Fehler: Den Ordner, in dem das Programm gestartet wurde und von dem aus "
                                    u"der Name gilt, gibt es nicht mehr."_s,
                                    u"../gut.txt: 1 Paar, gelesen als UTF-8"_s}));
    // Comes from the first name alone; the second file is still loaded and reported.
    QCOMPARE(lauf.status, 2);
}

void tst_Befehlszeile::pruefenOhneDatei()
{
    const Lauf lauf = starte({u"--pruefen"_s});
    QCOMPARE(lauf.aus, QStringList());
    // A wrong call is reported on standard error, unlike a bad file, whose error line belongs to
    // the checker's standard output.
    QCOMPARE(lauf.fehler,
             QStringList{u"„--pruefen“ braucht mindestens eine Begriffsdatei. „wortolino --help“ zeigt, wie es geht."_s});
    QCOMPARE(lauf.status, 2);
}

void tst_Befehlszeile::hilfeUndVersion_data()
{
    QTest::addColumn<QString>("option");
    // The first line is compared as a whole, while enthaelt may stand anywhere in the output, so
    // other lines can change without touching these rows.
    QTest::addColumn<QString>("ersteZeile");
    QTest::addColumn<QString>("enthaelt");

    QTest::newRow("--help") << u"--help"_s << u"Aufruf: wortolino [DATEI]"_s << u"  --pruefen DATEI...  prüft"_s;
    QTest::newRow("-h") << u"-h"_s << u"Aufruf: wortolino [DATEI]"_s << u"  -v, --version       zeigt die Version"_s;
    QTest::newRow("--version") << u"--version"_s << u"Das heitere Wortolino 1.0.0"_s << u"Copyright © 2026 Ombrecht"_s;
    QTest::newRow("-v vor einer Datei") << u"-v"_s << u"Das heitere Wortolino 1.0.0"_s << u"Ombrecht Lernsoftware"_s;
}

void tst_Befehlszeile::hilfeUndVersion()
{
    QFETCH(QString, option);
    QFETCH(QString, ersteZeile);
    QFETCH(QString, enthaelt);

    // The missing file behind the option must not matter: help and version answer with status 0
    // and no complaint about it.
    const Lauf lauf = starte({option, u"gibt-es-nicht.txt"_s});
    // Keeps constFirst below from being called on an empty list.
    QVERIFY(!lauf.aus.isEmpty());
    QCOMPARE(lauf.aus.constFirst(), ersteZeile);
    QVERIFY2(lauf.aus.join(u'\n').contains(enthaelt), qPrintable(lauf.aus.join(u'\n')));
    QCOMPARE(lauf.fehler, QStringList());
    QCOMPARE(lauf.status, 0);
}

void tst_Befehlszeile::unbekannteOption_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("option");

    QTest::newRow("--platform") << QStringList{u"--platform"_s, u"xcb"_s} << u"--platform"_s;
    // Qt's own options take one dash; named as typed, not as the parser spells it.
    QTest::newRow("-platform") << QStringList{u"-platform"_s, u"xcb"_s} << u"-platform"_s;
    QTest::newRow("-q") << QStringList{u"-q"_s} << u"-q"_s;
    // The option is named without its value, and it is found although a file name comes first.
    QTest::newRow("--farbe=rot") << QStringList{u"datei.txt"_s, u"--farbe=rot"_s} << u"--farbe"_s;
    // As typed, but shown: a window title set, the rest of the line hidden, the line reordered.
    QTest::newRow("Steuerzeichen") << QStringList{u"--pruefen"_s, u"-\x1b]2;gehackt\x07\x1b[8m.txt"_s}
                                   << u"-\u241B]2;gehackt\u2407\u241B[8m.txt"_s;
    // Direction marks have no visible symbol like those for ESC and BEL, so the expected text
    // spells the character out as a backslash, u and its hexadecimal number.
    QTest::newRow("Richtungszeichen") << QStringList{u"--\u202Etxt.exe"_s} << u"--\\u202etxt.exe"_s;
}

void tst_Befehlszeile::unbekannteOption()
{
    QFETCH(QStringList, argumente);
    QFETCH(QString, option);

    // No display is set here either, so the complaint has to come before the program looks for
    // one. The row with --pruefen also shows that no check starts beside an unknown option.
    const Lauf lauf = starte(argumente);
    QCOMPARE(lauf.aus, QStringList());
    QCOMPARE(lauf.fehler,
             QStringList{u"Die Option „%1“ gibt es nicht. „wortolino --help“ zeigt, wie es geht."_s.arg(option)});
    QCOMPARE(lauf.status, 2);
}

void tst_Befehlszeile::falscheBefehlszeile_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QString>("zeile");

    const QString leer = u"Ein leerer Dateiname ist keine Begriffsdatei."_s;
    // An empty QString is passed on as an argument of length zero, which is not the same as no
    // argument.
    QTest::newRow("leerer Name") << QStringList{QString()} << leer;
    QTest::newRow("--pruefen mit leerem Namen") << QStringList{u"--pruefen"_s, QString()} << leer;
    // The first file is a good one, yet the test expects nothing on standard output: the names are
    // judged before any file is checked.
    QTest::newRow("--pruefen, ein Name leer")
        << QStringList{u"--pruefen"_s, QStringLiteral(WORTOLINO_BEISPIELDATEI), QString()} << leer;
    QTest::newRow("--pruefen=datei") << QStringList{u"--pruefen=tiere.txt"_s}
        << u"„--pruefen“ nimmt keinen Wert an; die Dateien folgen nach einem Leerzeichen: „wortolino --pruefen DATEI...“."_s;
    // One dash or two, the message repeats the option as it was typed, while the advice behind it
    // uses the long form.
    QTest::newRow("-pruefen=datei") << QStringList{u"-pruefen=tiere.txt"_s}
        << u"„-pruefen“ nimmt keinen Wert an; die Dateien folgen nach einem Leerzeichen: „wortolino --pruefen DATEI...“."_s;
    // A value makes even the help a wrong call, with status 2 in place of 0.
    QTest::newRow("--help=ja") << QStringList{u"--help=ja"_s} << u"„--help“ nimmt keinen Wert an."_s;
}

void tst_Befehlszeile::falscheBefehlszeile()
{
    QFETCH(QStringList, argumente);
    QFETCH(QString, zeile);

    const Lauf lauf = starte(argumente);
    QCOMPARE(lauf.aus, QStringList());
    // The hint at the end is common to all rows, so the table holds only the part before it.
    QCOMPARE(lauf.fehler, QStringList{zeile + u" „wortolino --help“ zeigt, wie es geht."_s});
    QCOMPARE(lauf.status, 2);
}

void tst_Befehlszeile::ohneAnzeige_data()
{
    QTest::addColumn<QStringList>("umgebung");
    QTest::addColumn<Plugins>("plugins");
    // A regular expression, not plain text, since the list of plugins in some messages depends on
    // the machine.
    QTest::addColumn<QString>("zeile");

    // A display number that no server here has taken.
    int frei = 4321;
    // An X server with number n has the socket Xn and the lock file .Xn-lock. Either one is a sign
    // that the number is in use, and the search then goes on with the next, from 4321 to 4322.
    while (QFile::exists(u"/tmp/.X11-unix/X%1"_s.arg(frei)) || QFile::exists(u"/tmp/.X%1-lock"_s.arg(frei)))
        ++frei;
    const QString display = u":%1"_s.arg(frei);
    // For messages known word for word: escaping makes full stops and brackets literal, and the
    // anchors demand the whole line.
    const auto genau = [](const QString &zeile) { return QRegularExpression::anchoredPattern(QRegularExpression::escape(zeile)); };
    // Qt names the plugins it has; what this machine has varies, these two come with Qt itself.
    const QString vorhanden = u"vorhanden sind laut Qt: (?=.*\\bxcb\\b)(?=.*\\boffscreen\\b)[a-z0-9-]+(, [a-z0-9-]+)*\\."_s;

    // Both variables are missing because nurGesetzte passes on nothing of the caller's display.
    QTest::newRow("nichts gesetzt") << QStringList() << Plugins::Alle
        << genau(u"Wortolino braucht eine grafische Anzeige, aber weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt."_s);
    QTest::newRow("X-Server fehlt") << QStringList{u"DISPLAY="_s + display} << Plugins::Alle
        << genau(u"Wortolino erreicht die grafische Anzeige „%1“ nicht."_s.arg(display));
    QTest::newRow("Wayland fehlt") << QStringList{u"WAYLAND_DISPLAY=wortolino-test-kein-wayland"_s} << Plugins::Alle
        << genau(u"Wortolino erreicht die grafische Anzeige „wortolino-test-kein-wayland“ nicht."_s);
    // Chosen by the user, Wayland alone was tried: its display is the one not reached.
    QTest::newRow("Wayland gewählt, DISPLAY daneben")
        << QStringList{u"QT_QPA_PLATFORM=wayland"_s, u"WAYLAND_DISPLAY=wortolino-test-kein-wayland"_s, u"DISPLAY="_s + display}
        << Plugins::Alle << genau(u"Wortolino erreicht die grafische Anzeige „wortolino-test-kein-wayland“ nicht."_s);
    // The Wayland display is set but must not be named: with xcb chosen, only DISPLAY counts.
    QTest::newRow("X gewählt, ohne DISPLAY, Wayland daneben")
        << QStringList{u"QT_QPA_PLATFORM=xcb"_s, u"WAYLAND_DISPLAY=wortolino-test-kein-wayland"_s} << Plugins::Alle
        << genau(u"Wortolino erreicht keine X-Anzeige, denn DISPLAY ist nicht gesetzt."_s);
    // The last entry is a bare name, so it removes the runtime folder that nurGesetzte has set.
    // Without it a relative Wayland name such as wayland-0 leads to no socket.
    QTest::newRow("Wayland gewählt, ohne Laufzeitordner")
        << QStringList{u"QT_QPA_PLATFORM=wayland"_s, u"WAYLAND_DISPLAY=wayland-0"_s, u"DISPLAY="_s + display, u"XDG_RUNTIME_DIR"_s}
        << Plugins::Alle << genau(u"Wortolino erreicht die Wayland-Anzeige „wayland-0“ nicht, denn XDG_RUNTIME_DIR ist nicht gesetzt."_s);
    // The Wayland client library says so itself, in English, before Qt gives up.
    QTest::newRow("Wayland ohne Laufzeitordner") << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"XDG_RUNTIME_DIR"_s} << Plugins::Alle
        << genau(u"Wortolino erreicht die Wayland-Anzeige „wayland-0“ nicht, denn XDG_RUNTIME_DIR ist nicht gesetzt."_s);
    QTest::newRow("unbekannte Oberfläche") << QStringList{u"QT_QPA_PLATFORM=gibtsnicht"_s, u"DISPLAY="_s + display} << Plugins::Alle
        << u"^Wortolino kann die grafische Oberfläche „gibtsnicht“ nicht laden; "_s + vorhanden + u'$';
    // What the environment holds is quoted, never obeyed.
    QTest::newRow("Steuerzeichen in DISPLAY") << QStringList{u"DISPLAY=:%1\x1b]2;gehackt\x07\x1b[8m"_s.arg(frei)} << Plugins::Alle
        << genau(u"Wortolino erreicht die grafische Anzeige „:%1\u241B]2;gehackt\u2407\u241B[8m“ nicht."_s.arg(frei));
    // Two kinds of replacement in one name: ESC becomes its symbol U+241B, the direction mark
    // U+202E its written-out number.
    QTest::newRow("Steuerzeichen in WAYLAND_DISPLAY") << QStringList{u"WAYLAND_DISPLAY=w\x1b[8m\u202E"_s} << Plugins::Alle
        << genau(u"Wortolino erreicht die grafische Anzeige „w\u241B[8m\\u202e“ nicht."_s);
    // This pattern does not go through genau, so the bracket after the ESC symbol is escaped by
    // hand.
    QTest::newRow("Steuerzeichen in QT_QPA_PLATFORM") << QStringList{u"QT_QPA_PLATFORM=\x1b[8mgibtsnicht"_s, u"DISPLAY="_s + display} << Plugins::Alle
        << u"^Wortolino kann die grafische Oberfläche „\u241B\\[8mgibtsnicht“ nicht laden; "_s + vorhanden + u'$';
    // The negative lookahead stands right after the semicolon and rules out wayland in the whole
    // list that follows; otherwise the folder made by mitPlugins would not have been used.
    QTest::newRow("wayland ohne sein Plugin")
        << QStringList{u"QT_QPA_PLATFORM=wayland"_s, u"WAYLAND_DISPLAY=wortolino-test-kein-wayland"_s} << Plugins::OhneWayland
        << u"^Wortolino kann die grafische Oberfläche „wayland“ nicht laden; (?!.*wayland)"_s + vorhanden + u'$';
    // Found, but it cannot be loaded: that, not the display, is the cause.
    QTest::newRow("xcb kaputt") << QStringList{u"DISPLAY="_s + display} << Plugins::XcbKaputt
        << u"^Wortolino kann die grafische Oberfläche „xcb“ nicht laden; "_s + vorhanden + u'$';
    // Nothing chooses a platform here. The session's WAYLAND_DISPLAY alone has to lead to the
    // missing plugin being named, not to an unreachable display.
    QTest::newRow("Wayland-Sitzung ohne Plugin") << QStringList{u"WAYLAND_DISPLAY=wortolino-test-kein-wayland"_s} << Plugins::OhneWayland
        << u"^Wortolino kann die grafische Oberfläche „wayland“ nicht laden; (?!.*wayland)"_s + vorhanden + u'$';
}

void tst_Befehlszeile::ohneAnzeige()
{
    QFETCH(QStringList, umgebung);
    QFETCH(Plugins, plugins);
    QFETCH(QString, zeile);

    // Declared before the start and alive to the end of the test, because its destructor removes
    // the copied program together with its folder.
    QTemporaryDir kopie;
    QString programm = QStringLiteral(WORTOLINO_PROGRAMM);
    if (plugins != Plugins::Alle) {
        QVERIFY(kopie.isValid());
        programm = mitPlugins(kopie, plugins);
        QVERIFY(!programm.isEmpty());
    }
    // The file is one that loads, so the missing display is the only thing that can go wrong.
    const Lauf lauf = starte({QStringLiteral(WORTOLINO_BEISPIELDATEI)}, {}, umgebung, {}, programm);
    // Exactly one line: Qt's own messages about the failed platform must not appear beside it. The
    // next check also relies on there being a first line.
    QCOMPARE(lauf.fehler.size(), 1);
    QVERIFY2(QRegularExpression(zeile).match(lauf.fehler.constFirst()).hasMatch(), qPrintable(lauf.fehler.constFirst()));
    QCOMPARE(lauf.aus, QStringList());
    // A missing display gives 1; the tests of wrong calls expect 2.
    QCOMPARE(lauf.status, 1);
    // Not even the runtime folder Qt falls back to without XDG_RUNTIME_DIR.
    QCOMPARE(inhalt(heim->ordner.path()), (QStringList{heim->home(), heim->laufzeit(), heim->temp()}));
}

void tst_Befehlszeile::plattformlisteSichtbar()
{
    // The first entry is no plugin, the game comes up on the second, and Qt's
    // warning, which the game passes on, quotes the first as it was set.
    QProcess p;
    // The semicolon inside the escape sequence separates entries as well. Qt therefore sees ESC]2,
    // then gehackt with its control characters, then offscreen, which is why two quoted pieces are
    // expected below.
    p.setProcessEnvironment(nurGesetzte({u"QT_QPA_PLATFORM=\x1b]2;gehackt\x07\x1b[8m;offscreen"_s}));
    // waitForReadyRead waits for the current read channel, which is standard output unless
    // changed.
    p.setReadChannel(QProcess::StandardError);
    // starte would not do here: the game comes up and keeps running, so the test has to read along
    // and end it itself.
    p.start(QStringLiteral(WORTOLINO_PROGRAMM), {});
    QVERIFY(p.waitForStarted());
    // The bytes are U+241B and U+2407 in UTF-8, the visible symbols for ESC and BEL, inside the
    // quotes of Qt's warning.
    const QByteArrayList erwartet{"\"\xE2\x90\x9B]2\"", "\"gehackt\xE2\x90\x87\xE2\x90\x9B[8m\""};
    const auto alles = [&erwartet](const QByteArray &text) {
        return std::all_of(erwartet.cbegin(), erwartet.cend(), [&text](const QByteArray &e) { return text.contains(e); });
    };
    QByteArray fehler;
    // Collects until both pieces are there, since one read may end in the middle of a message. A
    // raw ESC ends the wait early because the test has failed by then; so do 20 seconds without
    // new output or the end of the program.
    while (!alles(fehler) && !fehler.contains('\x1b') && p.waitForReadyRead(20000))
        fehler += p.readAllStandardError();
    p.terminate();
    QVERIFY(p.waitForFinished(20000));
    // Takes what arrived between the last read and the end, so the checks below see the whole
    // stream.
    fehler += p.readAllStandardError();
    // Comes before the search for raw control characters, which an empty stream would pass as
    // well.
    QVERIFY2(alles(fehler), fehler.constData());
    QVERIFY2(!fehler.contains('\x1b') && !fehler.contains('\x07'), fehler.constData());
}

// Asked for, the workarounds say which was applied, also while standard
// error is held back in the search for a display; unasked, the tests above
// see a clean standard error.
void tst_Befehlszeile::umgehungenImProtokoll_data()
{
    QTest::addColumn<QStringList>("argumente");
    QTest::addColumn<QStringList>("umgebung");
    // Only the start of the expected line; what follows it may vary.
    QTest::addColumn<QString>("zeile");
    QTest::addColumn<int>("status");
    // Switches on the debug messages of this one logging category; the value has an equals sign of
    // its own, which nurGesetzte leaves in place.
    const QString ein = u"QT_LOGGING_RULES=wortolino.plattform.debug=true"_s;
    // The bare name removes the bus address that nurGesetzte sets by default. Only without it does
    // the program have a reason to apply disabled: itself and report it.
    QTest::newRow("pruefen_ohne_sitzungsbus")
        << QStringList{u"--pruefen"_s, QStringLiteral(WORTOLINO_BEISPIELDATEI)}
        << QStringList{ein, u"DBUS_SESSION_BUS_ADDRESS"_s}
        << u"wortolino.plattform: angewandt: Sitzungsbus disabled: "_s << 0;
    // No display is set, so the program fails with status 1, and the logged line has to come out
    // all the same.
    QTest::newRow("zurueckgehalten_ohne_anzeige")
        << QStringList{QStringLiteral(WORTOLINO_BEISPIELDATEI)} << QStringList{ein}
        << u"wortolino.plattform: angewandt: zurückgehaltene Fehlerausgabe "_s << 1;
}

void tst_Befehlszeile::umgehungenImProtokoll()
{
    QFETCH(QStringList, argumente);
    QFETCH(QStringList, umgebung);
    QFETCH(QString, zeile);
    QFETCH(int, status);
    const Lauf lauf = starte(argumente, {}, umgebung);
    const QString alles = lauf.fehler.join(u'\n');
    // The line may stand anywhere, as other messages can surround it; on failure the whole of
    // standard error is shown.
    QVERIFY2(std::any_of(lauf.fehler.cbegin(), lauf.fehler.cend(), [&zeile](const QString &z) { return z.startsWith(zeile); }),
             qPrintable(alles));
    QCOMPARE(lauf.status, status);
    // Without a display the player's line still comes last.
    if (status == 1)
        QVERIFY2(lauf.fehler.constLast().startsWith(u"Wortolino braucht eine grafische Anzeige"_s), qPrintable(alles));
}

// Runs the tests with a QCoreApplication, so the test program itself needs no display either. The
// class is defined in a source file, which is why its moc output is included after it.
QTEST_GUILESS_MAIN(tst_Befehlszeile)
#include "tst_befehlszeile.moc"
