#include "core/spielstand.h"
#include "platform/qt_drucker.h"
#include "print/druckzeilen.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Prints through the real service into a PDF and reads it back with poppler's tools.
QString werkzeug(const QString &name, const QStringList &argumente)
{
    const QString programm = QStandardPaths::findExecutable(name);
    if (programm.isEmpty()) {
        QTest::qFail(qPrintable(name + u" not found (poppler-utils)"_s), __FILE__, __LINE__);
        return {};
    }
    QProcess prozess;
    prozess.start(programm, argumente);
    prozess.waitForFinished();
    return QString::fromUtf8(prozess.readAllStandardOutput());
}

QString textDerPdf(const QString &pfad)
{
    return werkzeug(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, pfad, u"-"_s});
}

int seitenDerPdf(const QString &pfad)
{
    const auto treffer = QRegularExpression(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption)
                             .match(werkzeug(u"pdfinfo"_s, {pfad}));
    return treffer.hasMatch() ? treffer.captured(1).toInt() : 0;
}

struct Wort {
    QString text;
    int seite;
    double links, oben, rechts;
    double seitenbreite;
};

// The first printed word of that text; a word that is missing fails the test.
Wort erstesWort(const QList<Wort> &woerter, const QString &text)
{
    for (const Wort &wort : woerter) {
        if (wort.text == text)
            return wort;
    }
    QTest::qFail(qPrintable(u"not printed: "_s + text), __FILE__, __LINE__);
    return {};
}

// Every word with its box, in reading order.
QList<Wort> woerterDerPdf(const QString &pfad)
{
    const QString html = werkzeug(u"pdftotext"_s, {u"-bbox"_s, u"-enc"_s, u"UTF-8"_s, pfad, u"-"_s});
    static const QRegularExpression teil(
        uR"re(<page width="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"_s);
    QList<Wort> woerter;
    int seite = 0;
    double breite = 0;
    for (auto it = teil.globalMatch(html); it.hasNext();) {
        const auto t = it.next();
        if (!t.captured(1).isEmpty()) {
            ++seite;
            breite = t.captured(1).toDouble();
            continue;
        }
        woerter.append({t.captured(5), seite, t.captured(2).toDouble(), t.captured(3).toDouble(),
                        t.captured(4).toDouble(), breite});
    }
    return woerter;
}

// The lines as written, blanks in a row counted as one, empty lines left out:
// what a text extraction of the pages can be compared with.
QStringList sichtbareZeilen(const QStringList &zeilen)
{
    QStringList sichtbar;
    for (const QString &zeile : zeilen) {
        const QString einfach = zeile.simplified();
        if (!einfach.isEmpty())
            sichtbar << einfach;
    }
    return sichtbar;
}

QStringList aufPapier(const QStringList &aufrufe)
{
    QStringList zeilen;
    for (const QString &text : aufrufe)
        zeilen << text.split(u"\r\n"_s);
    return zeilen;
}

void druckeAuftrag(QtDrucker &drucker, const QStringList &aufrufe)
{
    QVERIFY(drucker.waehle(nullptr));
    for (const QString &text : aufrufe)
        drucker.druckeZeile(text);
    drucker.beendeAuftrag();
}

Spielstand standMitUmlauten()
{
    Spielstand stand;
    stand.Anzahl = 3;
    stand.setzePaar(1, u"Größe"_s, u"Maß für die Ausdehnung eines Körpers"_s);
    stand.setzePaar(2, u"Roter  Apfel"_s, QString());
    stand.setzePaar(3, u"Übermut"_s, u"tut selten gut – sagt man"_s);
    stand.Versuche = 12;
    stand.Richtig = 5;
    return stand;
}

// Runs the check on the print dialog once it is the active modal window.
void beiOffenemDialog(const std::function<void(QPrintDialog *)> &pruefe, bool &gelaufen)
{
    auto *warten = new QTimer;
    warten->setInterval(0);
    QObject::connect(warten, &QTimer::timeout, warten, [warten, pruefe, &gelaufen] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        warten->stop();
        warten->deleteLater();
        gelaufen = true;
        pruefe(dialog);
    });
    warten->start();
}

// Whether the player could reach the widget: enabled, and neither it nor a
// box around it hidden on its tab page.
bool erreichbar(const QWidget *widget)
{
    if (!widget->isEnabled())
        return false;
    for (const QWidget *w = widget; w && !qobject_cast<const QStackedWidget *>(w->parentWidget());
         w = w->parentWidget()) {
        if (w->isHidden())
            return false;
    }
    return true;
}

} // namespace

class TestDrucker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void zeilenInReihenfolge_data();
    void zeilenInReihenfolge();
    void leereZeilenUndGleicheSpalten();
    void sechzigLangePaareUeberMehrereSeiten();
    void leererUndZweiterAuftrag();
    void dialogOhneSeitenbereichUndAbbruch();
    void dialogWahlBestimmtDenDrucker();

private:
    std::unique_ptr<QTemporaryDir> m_ordner;
};

void TestDrucker::init()
{
    m_ordner = std::make_unique<QTemporaryDir>();
    QVERIFY(m_ordner->isValid());
}

void TestDrucker::zeilenInReihenfolge_data()
{
    QTest::addColumn<QStringList>("aufrufe");
    QTest::addRow("begriffsliste") << Druckzeilen::begriffsliste(standMitUmlauten());
    QTest::addRow("ergebnis") << Druckzeilen::ergebnis(standMitUmlauten());
}

void TestDrucker::zeilenInReihenfolge()
{
    QFETCH(QStringList, aufrufe);
    const QString pdf = m_ordner->filePath(u"auftrag.pdf"_s);
    QtDrucker drucker;
    drucker.druckeInPdfDatei(pdf);
    druckeAuftrag(drucker, aufrufe);

    QCOMPARE(seitenDerPdf(pdf), 1);
    QCOMPARE(sichtbareZeilen(textDerPdf(pdf).split(u'\n')), sichtbareZeilen(aufPapier(aufrufe)));
}

void TestDrucker::leereZeilenUndGleicheSpalten()
{
    const QString pdf = m_ordner->filePath(u"raster.pdf"_s);
    QtDrucker drucker;
    drucker.druckeInPdfDatei(pdf);
    druckeAuftrag(drucker, Druckzeilen::ergebnis(standMitUmlauten()));

    // "Ihr Ergebnis" and the rule follow each other; the counters are one empty line apart.
    const QList<Wort> w = woerterDerPdf(pdf);
    const auto oben = [&w](const QString &text) { return erstesWort(w, text).oben; };
    const double zeile = oben(u"------------"_s) - oben(u"Ihr"_s);
    QVERIFY(zeile > 0);
    QCOMPARE(qRound((oben(u"davon"_s) - oben(u"Rateversuche:"_s)) / zeile), 2);
    QCOMPARE(qRound((oben(u"Rateversuche:"_s) - oben(u"------------"_s)) / zeile), 1);

    // Both values begin in the same column behind their equal-length labels.
    QVERIFY(erstesWort(w, u"012"_s).links > 0);
    QVERIFY(qAbs(erstesWort(w, u"012"_s).links - erstesWort(w, u"005"_s).links) < 0.5);

    const QString liste = m_ordner->filePath(u"liste.pdf"_s);
    drucker.druckeInPdfDatei(liste);
    druckeAuftrag(drucker, Druckzeilen::begriffsliste(standMitUmlauten()));
    const QList<Wort> l = woerterDerPdf(liste);
    QVERIFY(erstesWort(l, u"Übermut"_s).links > 0);
    QVERIFY(qAbs(erstesWort(l, u"Übermut"_s).links - erstesWort(l, u"tut"_s).links) < 0.5);
}

void TestDrucker::sechzigLangePaareUeberMehrereSeiten()
{
    // Descriptions far wider than a line, each word unique so that a lost one shows;
    // one term without any blank, which can only be broken mid-word.
    const QString ohneBlank = u"Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichen"_s.repeated(4);
    Spielstand stand;
    stand.Anzahl = 60;
    QStringList woerter;
    for (int i = 1; i <= 60; ++i) {
        QStringList erklaerung;
        for (int j = 1; j <= 30; ++j)
            erklaerung << u"wort%1ä%2"_s.arg(i).arg(j);
        woerter << erklaerung;
        stand.setzePaar(i, i == 1 ? ohneBlank : u"Begriff%1"_s.arg(i), erklaerung.join(u' '));
    }
    const QString pdf = m_ordner->filePath(u"sechzig.pdf"_s);
    QtDrucker drucker;
    drucker.druckeInPdfDatei(pdf);
    druckeAuftrag(drucker, Druckzeilen::begriffsliste(stand));

    QVERIFY2(seitenDerPdf(pdf) > 1, "60 long pairs fit on one page");
    const QList<Wort> gedruckt = woerterDerPdf(pdf);
    QStringList gelesen;
    for (const Wort &wort : gedruckt) {
        QVERIFY2(wort.rechts <= wort.seitenbreite, qPrintable(wort.text + u" runs off the page"_s));
        gelesen << wort.text;
    }
    qsizetype ab = 0;
    for (const QString &wort : std::as_const(woerter)) {
        const qsizetype stelle = gelesen.indexOf(wort, ab);
        QVERIFY2(stelle >= 0, qPrintable(wort + u" lost or out of order"_s));
        ab = stelle + 1;
    }
    QVERIFY(gelesen.join(QString()).contains(ohneBlank));
}

void TestDrucker::leererUndZweiterAuftrag()
{
    QtDrucker drucker;
    const QString leer = m_ordner->filePath(u"leer.pdf"_s);
    drucker.druckeInPdfDatei(leer);
    druckeAuftrag(drucker, {});
    QVERIFY2(!QFile::exists(leer), "a job without lines sent a page");

    const QString erster = m_ordner->filePath(u"erster.pdf"_s);
    const QString zweiter = m_ordner->filePath(u"zweiter.pdf"_s);
    drucker.druckeInPdfDatei(erster);
    druckeAuftrag(drucker, {u"Ihr Ergebnis"_s});
    drucker.druckeInPdfDatei(zweiter);
    druckeAuftrag(drucker, {u"Größe"_s});

    QCOMPARE(sichtbareZeilen(textDerPdf(erster).split(u'\n')), QStringList{u"Ihr Ergebnis"_s});
    QCOMPARE(sichtbareZeilen(textDerPdf(zweiter).split(u'\n')), QStringList{u"Größe"_s});
}

void TestDrucker::dialogOhneSeitenbereichUndAbbruch()
{
    QtDrucker drucker;
    bool gelaufen = false;
    QStringList angeboten;
    QAbstractPrintDialog::PrintDialogOptions optionen;
    beiOffenemDialog(
        [&](QPrintDialog *dialog) {
            optionen = dialog->options();
            for (const QString &name : {u"printRange"_s, u"from"_s, u"to"_s, u"pagesRadioButton"_s,
                                        u"pagesLineEdit"_s, u"printSelection"_s, u"printCurrentPage"_s}) {
                auto *wahl = dialog->findChild<QWidget *>(name);
                if (!wahl || erreichbar(wahl))
                    angeboten << name;
            }
            dialog->reject();
        },
        gelaufen);

    QVERIFY(!drucker.waehle(nullptr));
    QVERIFY(gelaufen);
    QVERIFY(!optionen.testAnyFlags(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection
                                   | QAbstractPrintDialog::PrintCurrentPage));
    // A name missing from the dialog is listed too: then this check no longer sees the choice.
    QCOMPARE(angeboten, QStringList());
}

void TestDrucker::dialogWahlBestimmtDenDrucker()
{
    // The player picks "print to file" with a name; the lines must land in that file.
    const QString pdf = m_ordner->filePath(u"gewaehlt.pdf"_s);
    QtDrucker drucker;
    for (const bool bestaetigt : {false, true}) {
        bool gelaufen = false;
        beiOffenemDialog(
            [&](QPrintDialog *dialog) {
                auto *liste = dialog->findChild<QComboBox *>(u"printers"_s);
                auto *datei = dialog->findChild<QLineEdit *>(u"filename"_s);
                QVERIFY(liste && datei);
                liste->setCurrentIndex(liste->findText(u"Print to File (PDF)"_s));
                datei->setText(pdf);
                bestaetigt ? dialog->accept() : dialog->reject();
            },
            gelaufen);
        QCOMPARE(drucker.waehle(nullptr), bestaetigt);
        QVERIFY(gelaufen);
        const QStringList ergebnis = Druckzeilen::ergebnis(standMitUmlauten());
        for (const QString &text : ergebnis)
            drucker.druckeZeile(text);
        drucker.beendeAuftrag();
        QCOMPARE(QFile::exists(pdf), bestaetigt);
    }
    QCOMPARE(sichtbareZeilen(textDerPdf(pdf).split(u'\n')),
             sichtbareZeilen(aufPapier(Druckzeilen::ergebnis(standMitUmlauten()))));
}

QTEST_MAIN(TestDrucker)
#include "tst_drucker.moc"
