// The real file dialog in an environment with no German in it (LC_ALL=C, as on
// a bare machine): its columns speak German as the rest of the program does.
#include "hilfen/modal.h"
#include "platform/qt_dateidialog.h"
#include "platform/sprache.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>
#include <QTreeView>

#include <clocale>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

class TestDateiDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void spaltenSprechenDeutsch_data();
    void spaltenSprechenDeutsch();
    void umgebungBleibtDieDesSpielers();
};

namespace {

// What the dialog's detail view shows for `pfad`, and its column heads.
struct Gezeigt {
    QStringList koepfe, zeile;
};

Gezeigt zeigeImDialog(const QString &ordner, const QString &pfad)
{
    Gezeigt gezeigt;
    QObject kontext;
    Hilfen::beiModalemFenster(kontext, [&](QWidget *fenster) {
        auto *dialog = qobject_cast<QFileDialog *>(fenster);
        if (!dialog)
            return false;
        dialog->setDirectory(ordner);
        auto *ansicht = dialog->findChild<QTreeView *>(u"treeView"_s);
        auto *modell = ansicht ? qobject_cast<QFileSystemModel *>(ansicht->model()) : nullptr;
        // The model reads the folder on a thread of its own; the date comes last.
        if (modell && QTest::qWaitFor([&] { return !modell->data(modell->index(pfad, 3)).toString().isEmpty(); })) {
            for (int spalte = 0; spalte < modell->columnCount(); ++spalte) {
                gezeigt.koepfe << modell->headerData(spalte, Qt::Horizontal).toString();
                gezeigt.zeile << modell->data(modell->index(pfad, spalte)).toString();
            }
        }
        dialog->reject();
        return true;
    });
    QtDateiDialog dateiDialog;
    if (!dateiDialog.oeffnen(nullptr).isEmpty())
        QTest::qFail("the dialog was cancelled, yet it gave a file", __FILE__, __LINE__);
    return gezeigt;
}

} // namespace

void TestDateiDialog::spaltenSprechenDeutsch_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("bytes"); // -1: a folder
    QTest::addColumn<QStringList>("zeile");
    const QString datum = u"23.12.26 14:05"_s;
    QTest::newRow("wenige Bytes") << u"klein.txt"_s << 17
                                  << QStringList{u"klein.txt"_s, u"17 Bytes"_s, u"Einfaches Textdokument"_s, datum};
    QTest::newRow("Kibibytes mit Komma") << u"gross.txt"_s << 2000
                                         << QStringList{u"gross.txt"_s, u"1,95 KiB"_s, u"Einfaches Textdokument"_s, datum};
    QTest::newRow("Ordner") << u"unterordner"_s << -1
                            << QStringList{u"unterordner"_s, QString(), u"Verzeichnis"_s, datum};
}

void TestDateiDialog::spaltenSprechenDeutsch()
{
    QFETCH(QString, name);
    QFETCH(int, bytes);
    QFETCH(QStringList, zeile);
    QTemporaryDir ordner;
    QVERIFY(ordner.isValid());
    const QString pfad = ordner.filePath(name);
    if (bytes < 0) {
        QVERIFY(QDir(ordner.path()).mkdir(name));
    } else {
        QFile datei(pfad);
        QVERIFY(datei.open(QIODevice::WriteOnly));
        QCOMPARE(datei.write(QByteArray(bytes, 'x')), bytes);
    }
    // In UTC, the zone set for this test, so the dialog shows the same time.
    const qint64 geaendert = QDateTime(QDate(2026, 12, 23), QTime(14, 5), QTimeZone::utc()).toSecsSinceEpoch();
    const timespec zeiten[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(geaendert), 0}};
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(pfad).constData(), zeiten, 0), 0);

    const Gezeigt gezeigt = zeigeImDialog(ordner.path(), pfad);
    QCOMPARE(gezeigt.koepfe, (QStringList{u"Name"_s, u"Größe"_s, u"Typ"_s, u"Änderungsdatum"_s}));
    QCOMPARE(gezeigt.zeile, zeile);
}

// Only Qt's reading is German: the C library and every program started from
// here still see the player's own environment.
void TestDateiDialog::umgebungBleibtDieDesSpielers()
{
    QCOMPARE(qgetenv("LC_ALL"), "C");
    QVERIFY(!qEnvironmentVariableIsSet("LANGUAGE"));
    QCOMPARE(std::setlocale(LC_TIME, nullptr), "C");
    QCOMPARE(QLocale::system().language(), QLocale::German);
}

int main(int argc, char *argv[])
{
    // Set before anything of Qt runs: Qt reads the locale once.
    setenv("LC_ALL", "C", 1);
    setenv("LANG", "C", 1);
    unsetenv("LANGUAGE");
    setenv("TZ", "UTC", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A desktop's theme could swap in its own dialog, which has none of Qt's columns.
    unsetenv("QT_QPA_PLATFORMTHEME");
    setzeSystemspracheDeutsch();
    QApplication app(argc, argv);
    installiereDeutscheTexte();
    TestDateiDialog test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_dateidialog.moc"
