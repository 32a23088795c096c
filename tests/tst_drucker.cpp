#include "hilfen/eigener_cupsd.h"
#include "hilfen/fakes.h"
#include "hilfen/modal.h"
#include "hilfen/papier.h"
#include "hilfen/spiel.h"
#include "hilfen/pdf.h"
#include "hilfen/umgebung.h"
#include "hilfen/warten.h"

#include "core/spielstand.h"
#include "platform/qt_drucker.h"
#include "platform/signale.h"
#include "print/druckzeilen.h"
#include "ui/frm_quisen.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <cstdarg>
#include <csignal>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include <cups/cups.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The path a test names here is swapped the moment it is opened for writing,
// before the opener returns: the file opened moves aside to <path>.eigen, and
// someone else's file ("fremd") takes the path.
static char tauschPfad[4096];
static std::atomic<bool> tauschen{false};

static int nachDemOeffnen(const char *pfad, int flags, int fd)
{
    if (fd < 0 || (flags & O_ACCMODE) == O_RDONLY || !tauschen || std::strcmp(pfad, tauschPfad) != 0)
        return fd;
    tauschen = false;
    const QByteArray beiseite = QByteArray(pfad) + ".eigen";
    using Oeffnen = int (*)(const char *, int, ...);
    static const auto echt = reinterpret_cast<Oeffnen>(dlsym(RTLD_NEXT, "open"));
    if (::rename(pfad, beiseite.constData()) == 0) {
        const int fremd = echt(pfad, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fremd >= 0) {
            [[maybe_unused]] const ssize_t n = ::write(fremd, "fremd", 5);
            ::close(fremd);
        }
    }
    return fd;
}

static mode_t modusAus(int flags, va_list &rest)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(rest, int)) : 0;
}

extern "C" int open(const char *pfad, int flags, ...)
{
    using Oeffnen = int (*)(const char *, int, ...);
    static const auto echt = reinterpret_cast<Oeffnen>(dlsym(RTLD_NEXT, "open"));
    va_list rest;
    va_start(rest, flags);
    const mode_t modus = modusAus(flags, rest);
    va_end(rest);
    return nachDemOeffnen(pfad, flags, echt(pfad, flags, modus));
}

// Qt opens its files by this name; on a 64-bit system it is open itself.
extern "C" int open64(const char *pfad, int flags, ...) __attribute__((alias("open")));

extern "C" int openat(int ordner, const char *pfad, int flags, ...)
{
    using Oeffnen = int (*)(int, const char *, int, ...);
    static const auto echt = reinterpret_cast<Oeffnen>(dlsym(RTLD_NEXT, "openat"));
    va_list rest;
    va_start(rest, flags);
    const mode_t modus = modusAus(flags, rest);
    va_end(rest);
    return nachDemOeffnen(pfad, flags, echt(ordner, pfad, flags, modus));
}

namespace {

// Prints through the real service into a PDF and reads it back with poppler's tools.
using Hilfen::aufPapier;
using Hilfen::pdfWerkzeug;
using Hilfen::textDerPdf;

int seitenDerPdf(const QString &pfad)
{
    const auto treffer = QRegularExpression(u"^Pages:\\s+(\\d+)"_s, QRegularExpression::MultilineOption)
                             .match(pdfWerkzeug(u"pdfinfo"_s, {pfad}));
    return treffer.hasMatch() ? treffer.captured(1).toInt() : 0;
}

// In points, from the page's top left corner.
struct Wort {
    QString text;
    int seite;
    double links, oben, rechts, unten;
    double seitenbreite, seitenhoehe;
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
    const QString html = pdfWerkzeug(u"pdftotext"_s, {u"-bbox"_s, u"-enc"_s, u"UTF-8"_s, pfad, u"-"_s});
    static const QRegularExpression teil(
        uR"re(<page width="([\d.]+)" height="([\d.]+)"|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"_s);
    QList<Wort> woerter;
    int seite = 0;
    double breite = 0;
    double hoehe = 0;
    for (auto it = teil.globalMatch(html); it.hasNext();) {
        const auto t = it.next();
        if (!t.captured(1).isEmpty()) {
            ++seite;
            breite = t.captured(1).toDouble();
            hoehe = t.captured(2).toDouble();
            continue;
        }
        woerter.append({t.captured(7), seite, t.captured(3).toDouble(), t.captured(4).toDouble(),
                        t.captured(5).toDouble(), t.captured(6).toDouble(), breite, hoehe});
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

void druckeAuftrag(QtDrucker &drucker, const QStringList &aufrufe, int folgespalte = 0)
{
    QVERIFY(drucker.waehle(nullptr, {u"Wortolino – Test"_s, folgespalte}));
    for (const QString &text : aufrufe)
        drucker.druckeZeile(text);
    const auto fehler = drucker.beendeAuftrag();
    QVERIFY2(!fehler, qPrintable(fehler ? fehler->ziel + u": "_s + fehler->detail : QString()));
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

// Runs the check on the print dialog once it is the active modal window;
// the watcher ends with the context.
// The player's choice in the real dialog: a printer by its name, and for a PDF
// the file. Where that choice is not there, the test fails and the dialog is
// cancelled, so that nothing waits on it.
bool waehleDrucker(QPrintDialog *dialog, const QString &name, const QString &pdf = {})
{
    auto *liste = dialog->findChild<QComboBox *>(u"printers"_s);
    auto *datei = dialog->findChild<QLineEdit *>(u"filename"_s);
    if (!liste || !datei) {
        QTest::qFail("the print dialog has no printer list or file name field", __FILE__, __LINE__);
        dialog->reject();
        return false;
    }
    liste->setCurrentIndex(liste->findText(name));
    if (liste->currentText() != name) {
        QTest::qFail(qPrintable(u"no printer \"%1\" in the print dialog"_s.arg(name)), __FILE__, __LINE__);
        dialog->reject();
        return false;
    }
    if (!pdf.isEmpty())
        datei->setText(pdf);
    return true;
}

void beiOffenemDialog(QObject &kontext, const std::function<void(QPrintDialog *)> &pruefe, bool &gelaufen)
{
    Hilfen::beiModalemFenster(kontext, [pruefe, &gelaufen](QWidget *fenster) {
        auto *dialog = qobject_cast<QPrintDialog *>(fenster);
        if (!dialog)
            return false;
        gelaufen = true;
        pruefe(dialog);
        return true;
    });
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

// 20 mm in points, less what a glyph's box may sit inside its line.
constexpr double seitenrand = 20 / 25.4 * 72 - 1;

// A job as the print server keeps it.
struct Auftrag {
    int nummer;
    QString warteschlange, name;
    ipp_jstate_t zustand;
};

QList<Auftrag> auftraegeDesServers()
{
    cups_job_t *jobs = nullptr;
    const int anzahl = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    QList<Auftrag> liste;
    for (int i = 0; i < anzahl; ++i)
        liste.append({jobs[i].id, QString::fromUtf8(jobs[i].dest), QString::fromUtf8(jobs[i].title), jobs[i].state});
    cupsFreeJobs(anzahl, jobs);
    std::sort(liste.begin(), liste.end(), [](const Auftrag &a, const Auftrag &b) { return a.nummer < b.nummer; });
    return liste;
}

// The window in a round, one answer judged and another half typed: what a
// printout must leave as it found it.
void mitten(Spiel &spiel)
{
    QVERIFY(spiel.lade("2\r\nHaus\r\nDarin wohnt man\r\nBaum\r\nEr hat Bl\xe4tter\r\n"));
    spiel.fakes.zufall.werte << 0.0f;
    QVERIFY(spiel.neueRunde());
    spiel.fakes.meldung.erwarte(u"Herzlichen Glückwünsch!"_s);
    spiel.text(u"txt_Suchbegriff"_s)->setText(u"Haus"_s);
    QTest::mouseClick(spiel.knopf(), Qt::LeftButton);
    spiel.text(u"txt_Suchbegriff"_s)->setText(u"halb getippt"_s);
}

// A small file system of its own, mounted for a test and unmounted after it.
struct KleinesDateisystem {
    explicit KleinesDateisystem(const QString &pfad, bool nurLesen = false) : ort(pfad)
    {
        QDir().mkpath(ort);
        QProcess mount;
        mount.setProcessChannelMode(QProcess::MergedChannels);
        mount.start(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, nurLesen ? u"size=64k,ro"_s : u"size=64k"_s, u"tmpfs"_s, ort});
        eingehaengt = mount.waitForFinished() && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
        fehler = QString::fromLocal8Bit(mount.readAll()).trimmed();
    }
    ~KleinesDateisystem()
    {
        if (eingehaengt)
            QProcess::execute(u"umount"_s, {ort});
    }
    // Leaves no byte free.
    void fuelle() const
    {
        QFile fueller(ort + u"/fueller"_s);
        if (fueller.open(QIODevice::WriteOnly))
            fueller.write(QByteArray(128 * 1024, 'x'));
    }
    QString ort;
    bool eingehaengt = false;
    QString fehler;
};


// What stands at a path, and behind it where it is a link: type, device
// number and size, so that a removed, replaced or written node shows.
QString wasDaSteht(const QString &pfad)
{
    const QByteArray name = QFile::encodeName(pfad);
    struct stat s {};
    if (::lstat(name.constData(), &s) != 0)
        return pfad + u": fehlt"_s;
    QString text = pfad + u": Art %1, Gerät %2:%3, %4 Bytes"_s.arg(s.st_mode & S_IFMT, 0, 8)
                              .arg(major(s.st_rdev))
                              .arg(minor(s.st_rdev))
                              .arg(s.st_size);
    if (S_ISLNK(s.st_mode))
        text += u" -> "_s + wasDaSteht(QFile::symLinkTarget(pfad));
    return text;
}

// Opens the pipe at both ends once the deadline has passed, so that a job
// waiting on it for a reader or a writer goes on and the test fails instead
// of hanging.
class PipenWaechter {
public:
    explicit PipenWaechter(const QString &pfad) : m_pfad(QFile::encodeName(pfad))
    {
        m_faden = std::thread([this] {
            std::unique_lock sperre(m_mutex);
            if (m_bedingung.wait_for(sperre, std::chrono::seconds(10), [this] { return m_fertig; }))
                return;
            m_gewartet = true;
            const int lesen = ::open(m_pfad.constData(), O_RDONLY | O_NONBLOCK);
            const int schreiben = ::open(m_pfad.constData(), O_WRONLY | O_NONBLOCK);
            char puffer[4096];
            while (lesen >= 0 && !m_bedingung.wait_for(sperre, std::chrono::milliseconds(20), [this] { return m_fertig; })) {
                while (::read(lesen, puffer, sizeof puffer) > 0) {
                }
            }
            for (const int fd : {lesen, schreiben}) {
                if (fd >= 0)
                    ::close(fd);
            }
        });
    }
    ~PipenWaechter() { beende(); }
    // True when the job had to be let go by it.
    bool beende()
    {
        {
            std::lock_guard sperre(m_mutex);
            m_fertig = true;
        }
        m_bedingung.notify_all();
        if (m_faden.joinable())
            m_faden.join();
        return m_gewartet;
    }

private:
    QByteArray m_pfad;
    std::mutex m_mutex;
    std::condition_variable m_bedingung;
    bool m_fertig = false;
    bool m_gewartet = false;
    std::thread m_faden;
};

} // namespace

class TestDrucker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void zeilenInReihenfolge_data();
    void zeilenInReihenfolge();
    void leereZeilenUndGleicheSpalten();
    void sechzigLangePaareUeberMehrereSeiten();
    void langeZeileInScheibenWieAmStueck();
    void leererUndZweiterAuftrag();
    void dialogOhneSeitenbereichUndAbbruch();
    void dialogWahlBestimmtDenDrucker();
    void pdfOhneEingetippenNamen();
    void seitenraender();
    void fehlschlagMeldet_data();
    void fehlschlagMeldet();
    void fremdesBleibtUnversehrt_data();
    void fremdesBleibtUnversehrt();
    void jederAuftragBeginntFrisch();
    void signalWartetAufDasAuftragsende();
    void abbruchDrucktNichts_data();
    void abbruchDrucktNichts();

private:
    std::unique_ptr<QTemporaryDir> m_ordner;
    std::unique_ptr<EigenerCupsd> m_cupsd;
    int m_signale = 0;
};

void TestDrucker::initTestCase()
{
    // Before any printer is made: the print set-up asks the server once it is there.
    m_cupsd = std::make_unique<EigenerCupsd>(
        QStringList{u"wortolino_a"_s, u"wortolino_b"_s, u"wortolino_abweisend"_s, u"wortolino_angehalten"_s});
    if (m_cupsd->fehler().isEmpty()) {
        QVERIFY2(m_cupsd->rufe(u"cupsreject"_s, {u"wortolino_abweisend"_s}), qPrintable(m_cupsd->ausgabe()));
        QVERIFY2(m_cupsd->rufe(u"cupsdisable"_s, {u"wortolino_angehalten"_s}), qPrintable(m_cupsd->ausgabe()));
    }
}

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
    druckeAuftrag(drucker, Druckzeilen::begriffsliste(stand), Druckzeilen::folgespalteBegriffsliste());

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

    // Each line begins with a label at the left margin or, wrapped, under the
    // text behind the labels (its 12th character), never at the left margin.
    const double labels = erstesWort(gedruckt, u"Begriff:"_s).links;
    const double texte = erstesWort(gedruckt, u"wort1ä1"_s).links;
    QVERIFY(texte > labels + 10);
    int fortsetzungen = 0;
    for (qsizetype i = 0; i < gedruckt.size(); ++i) {
        const Wort &w = gedruckt.at(i);
        if (i > 0 && gedruckt.at(i - 1).seite == w.seite && qAbs(gedruckt.at(i - 1).oben - w.oben) < 1)
            continue;
        const bool label = w.text == u"Begriff:" || w.text == u"Erklärung:" || w.text == u"Die";
        QVERIFY2(qAbs(w.links - (label ? labels : texte)) < 0.5, qPrintable(w.text + u" begins a line elsewhere"_s));
        fortsetzungen += label ? 0 : 1;
    }
    QVERIFY2(fortsetzungen > 60, "the long lines did not wrap");
}

// A line handed over in slices lands on paper word for word where it lands
// handed over whole: no seam, no short line, the indent kept.
void TestDrucker::langeZeileInScheibenWieAmStueck()
{
    QStringList woerter;
    for (int i = 1; i <= 1500; ++i)
        woerter << u"wort%1ä"_s.arg(i);
    const QString zeile = u"Erklärung: "_s + woerter.join(u' ') + u"\r\n"_s;
    const int folgespalte = Druckzeilen::folgespalteBegriffsliste();
    QtDrucker drucker;

    const QString amStueck = m_ordner->filePath(u"am_stueck.pdf"_s);
    drucker.druckeInPdfDatei(amStueck);
    druckeAuftrag(drucker, {u"Kopf"_s, zeile}, folgespalte);

    const QString inScheiben = m_ordner->filePath(u"in_scheiben.pdf"_s);
    drucker.druckeInPdfDatei(inScheiben);
    QVERIFY(drucker.waehle(nullptr, {u"Wortolino – Test"_s, folgespalte}));
    drucker.druckeZeile(u"Kopf"_s);
    // Slices that end mid-word, on a blank and at the label.
    qsizetype stelle = 0;
    for (const qsizetype laenge : {5, 6, 997, 1000, 1, 2048}) {
        drucker.druckeZeilenteil(zeile.sliced(stelle, laenge));
        stelle += laenge;
    }
    drucker.druckeZeile(zeile.sliced(stelle));
    QVERIFY(!drucker.beendeAuftrag());

    const QList<Wort> erwartet = woerterDerPdf(amStueck);
    const QList<Wort> gedruckt = woerterDerPdf(inScheiben);
    QCOMPARE_GT(erwartet.size(), 1500);
    QCOMPARE(gedruckt.size(), erwartet.size());
    for (qsizetype i = 0; i < erwartet.size(); ++i) {
        const Wort &e = erwartet.at(i);
        const Wort &g = gedruckt.at(i);
        QVERIFY2(g.text == e.text && g.seite == e.seite && qAbs(g.links - e.links) < 0.5 && qAbs(g.oben - e.oben) < 0.5,
                 qPrintable(u"%1 auf Seite %2 bei %3, %4 statt %5 auf Seite %6 bei %7, %8"_s.arg(g.text).arg(g.seite)
                                .arg(g.links).arg(g.oben).arg(e.text).arg(e.seite).arg(e.links).arg(e.oben)));
    }
    QCOMPARE_GT(seitenDerPdf(inScheiben), 1);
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
    QObject waechter; // the watcher ends with this scope
    bool gelaufen = false;
    QStringList angeboten;
    QAbstractPrintDialog::PrintDialogOptions optionen;
    beiOffenemDialog(waechter,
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

    QVERIFY(!drucker.waehle(nullptr, {}));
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
        QObject waechter; // the watcher ends with this scope
        bool gelaufen = false;
        beiOffenemDialog(waechter,
            [&](QPrintDialog *dialog) {
                if (!waehleDrucker(dialog, u"Print to File (PDF)"_s, pdf))
                    return;
                bestaetigt ? dialog->accept() : dialog->reject();
            },
            gelaufen);
        QCOMPARE(drucker.waehle(nullptr, {}), bestaetigt);
        QVERIFY(gelaufen);
        const QStringList ergebnis = Druckzeilen::ergebnis(standMitUmlauten());
        for (const QString &text : ergebnis)
            drucker.druckeZeile(text);
        QVERIFY(!drucker.beendeAuftrag());
        QCOMPARE(QFile::exists(pdf), bestaetigt);
    }
    QCOMPARE(sichtbareZeilen(textDerPdf(pdf).split(u'\n')),
             sichtbareZeilen(aufPapier(Druckzeilen::ergebnis(standMitUmlauten()))));
}

void TestDrucker::pdfOhneEingetippenNamen()
{
    // Confirmed as it opens, the PDF choice prints into a file named after the
    // printout in HOME, on every platform (Qt names it only on X).
    const QByteArray heim = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_ordner->path()));
    const auto zurueck = qScopeGuard([&heim] { qputenv("HOME", heim); });
    QtDrucker drucker;
    QObject waechter; // the watcher ends with this scope
    bool gelaufen = false;
    beiOffenemDialog(waechter,
        [&](QPrintDialog *dialog) {
            if (waehleDrucker(dialog, u"Print to File (PDF)"_s))
                dialog->accept();
        },
        gelaufen);
    QVERIFY(drucker.waehle(nullptr, {u"Wortolino – Ihr Ergebnis"_s, 0}));
    QVERIFY(gelaufen);
    for (const QString &text : Druckzeilen::ergebnis(standMitUmlauten()))
        drucker.druckeZeile(text);
    const auto fehler = drucker.beendeAuftrag();
    QVERIFY2(!fehler, qPrintable(fehler ? fehler->ziel + u": "_s + fehler->detail : QString()));
    QCOMPARE(QDir(m_ordner->path()).entryList(QDir::Files), QStringList{u"Wortolino – Ihr Ergebnis.pdf"_s});
}

void TestDrucker::seitenraender()
{
    // A PDF has no margins of its own: every word keeps 20 mm off each edge.
    for (const QStringList &aufrufe :
         {Druckzeilen::begriffsliste(standMitUmlauten()), Druckzeilen::ergebnis(standMitUmlauten())}) {
        const QString pdf = m_ordner->filePath(u"seitenrand.pdf"_s);
        QtDrucker drucker;
        drucker.druckeInPdfDatei(pdf);
        druckeAuftrag(drucker, aufrufe);
        const QList<Wort> woerter = woerterDerPdf(pdf);
        QVERIFY(!woerter.isEmpty());
        for (const Wort &w : woerter) {
            QVERIFY2(w.links >= seitenrand && w.oben >= seitenrand, qPrintable(w.text));
            QVERIFY2(w.rechts <= w.seitenbreite - seitenrand && w.unten <= w.seitenhoehe - seitenrand, qPrintable(w.text));
        }
    }
}

void TestDrucker::fehlschlagMeldet_data()
{
    QTest::addColumn<QString>("ziel");
    QTest::addColumn<QString>("meldung");
    const QString kopf = u"Es wurde nicht gedruckt.\r\n"_s;
    QTest::addRow("pdf_auf_vollem_dateisystem")
        << u"pdf_voll"_s
        << kopf + u"Die Datei „%1“ ließ sich nicht vollständig schreiben: Auf dem Datenträger ist kein Platz mehr frei."_s;
    QTest::addRow("beginn_auf_gewaehltem_drucker_scheitert")
        << u"pdf_ordner_fort"_s
        << kopf + u"„%1“ ließ sich nicht zum Drucken öffnen: Den Ordner gibt es nicht.\r\n(No such file or directory)"_s;
    QTest::addRow("warteschlange_weist_ab")
        << u"wortolino_abweisend"_s << kopf + u"Der Drucker „wortolino_abweisend“ nimmt zurzeit keine Aufträge an."_s;
    // A stopped queue holds the job until it is started again: no failure.
    QTest::addRow("warteschlange_angehalten") << u"wortolino_angehalten"_s << QString();
}

void TestDrucker::fehlschlagMeldet()
{
    QFETCH(QString, ziel);
    QFETCH(QString, meldung);

    const bool perPdf = ziel.startsWith(u"pdf_"_s);
    if (!perPdf)
        WORTOLINO_OHNE_EIGENEN_CUPSD_UEBERSPRINGEN(*m_cupsd);
    std::optional<KleinesDateisystem> voll;
    QString pdf = m_ordner->filePath(u"ordner/liste.pdf"_s);
    QDir().mkpath(m_ordner->filePath(u"ordner"_s));
    if (ziel == u"pdf_voll") {
        voll.emplace(m_ordner->filePath(u"voll"_s));
        if (!voll->eingehaengt)
            QSKIP(qPrintable(u"cannot mount a small tmpfs here: "_s + voll->fehler));
        voll->fuelle();
        pdf = voll->ort + u"/liste.pdf"_s;
    }

    QtDrucker drucker;
    Spiel f(nullptr, &drucker);
    mitten(f);
    const QStringList vorher = f.ansicht();
    const QStringList urteile = f.fakes.meldung.gezeigt;
    const QList<Auftrag> frueher = perPdf ? QList<Auftrag>{} : auftraegeDesServers();
    QObject waechter; // the watcher ends with this scope
    bool gelaufen = false;
    beiOffenemDialog(waechter,
        [&](QPrintDialog *dialog) {
            if (!waehleDrucker(dialog, perPdf ? u"Print to File (PDF)"_s : ziel, perPdf ? pdf : QString()))
                return;
            dialog->accept();
            // Gone between the player's choice and the first line.
            if (ziel == u"pdf_ordner_fort")
                QVERIFY(QDir(m_ordner->filePath(u"ordner"_s)).removeRecursively());
        },
        gelaufen);
    if (!meldung.isEmpty())
        f.fakes.meldung.erwarte();
    QVERIFY(f.waehle(u"mnu_Druck_Liste"_s));
    QVERIFY(gelaufen);

    if (meldung.isEmpty()) {
        QCOMPARE(f.fakes.meldung.gezeigt, urteile);
        const QList<Auftrag> jetzt = auftraegeDesServers();
        QCOMPARE(jetzt.size(), frueher.size() + 1);
        QCOMPARE(jetzt.last().warteschlange, ziel);
        QCOMPARE(jetzt.last().zustand, IPP_JSTATE_PENDING);
    } else {
        QCOMPARE(f.fakes.meldung.gezeigt.size(), urteile.size() + 1);
        const QString gezeigt = f.fakes.meldung.gezeigt.last();
        const QString erwartet = meldung.contains(u"%1"_s) ? meldung.arg(pdf) : meldung;
        // CUPS adds its own words, in the language it was set up with.
        QVERIFY2(gezeigt == erwartet || gezeigt.startsWith(erwartet + u"\r\n("_s), qPrintable(gezeigt));
        if (perPdf)
            QVERIFY2(!QFile::exists(pdf), "a broken PDF is left behind");
        else
            QCOMPARE(auftraegeDesServers().size(), frueher.size());
    }
    QCOMPARE(f.ansicht(), vorher);
}

void TestDrucker::fremdesBleibtUnversehrt_data()
{
    QTest::addColumn<QString>("fall");
    QTest::addRow("pdf_auf_verweis_zum_geraet") << u"verweis"_s;
    QTest::addRow("pdf_auf_verweis_ins_leere") << u"verweis_ins_leere"_s;
    QTest::addRow("pdf_auf_fifo") << u"fifo"_s;
    QTest::addRow("pdf_auf_geraet") << u"geraet"_s;
    QTest::addRow("warteschlange_tmpdir_voll") << u"tmpdir_voll"_s;
    QTest::addRow("warteschlange_tmpdir_schreibgeschuetzt") << u"tmpdir_nur_lesen"_s;
}

void TestDrucker::fremdesBleibtUnversehrt()
{
    QFETCH(QString, fall);
    const bool alsRoot = ::geteuid() == 0;
    const QString kopf = u"Es wurde nicht gedruckt.\r\n"_s;
    const QString o = m_ordner->path();
    QString pdf;
    QString meldung;
    QStringList pfade; // what must stand there afterwards as before
    std::optional<KleinesDateisystem> eigenes;
    QString tmpdir;
    const auto keinePdf = [&] {
        meldung = kopf + u"„%1“ ist keine gewöhnliche Datei, sondern etwa ein Gerät, eine Pipe oder ein Ordner; "
                         u"dorthin wird nicht gedruckt."_s.arg(pdf);
    };
    const auto keineDruckdatei = [&](const QString &ordner, const QString &ursache) {
        meldung = kopf + u"Für den Drucker „wortolino_a“ ließ sich im Ordner für temporäre Dateien „%1“ (TMPDIR) "
                         u"keine Druckdatei anlegen: %2"_s.arg(ordner, ursache);
        tmpdir = ordner;
        pfade << ordner;
    };
    if (fall == u"verweis") {
        pdf = o + u"/verweis.pdf"_s;
        QVERIFY(QFile::link(u"/dev/full"_s, pdf));
        pfade << pdf << u"/dev/full"_s;
        keinePdf();
    } else if (fall == u"verweis_ins_leere") {
        pdf = o + u"/verweis.pdf"_s;
        const QString ziel = o + u"/gibt-es-nicht.pdf"_s;
        QVERIFY(QFile::link(ziel, pdf));
        pfade << pdf;
        meldung = kopf + u"„%1“ ist eine symbolische Verknüpfung auf „%2“, und das gibt es nicht; "
                         u"dorthin wird nicht gedruckt."_s.arg(pdf, ziel);
    } else if (fall == u"fifo") {
        pdf = o + u"/fifo.pdf"_s;
        QCOMPARE(::mkfifo(QFile::encodeName(pdf).constData(), 0600), 0);
        pfade << pdf;
        keinePdf();
    } else if (fall == u"geraet") {
        // Root gets a device node of its own, a copy of /dev/full, so the real one is never at stake;
        // anyone else cannot remove /dev/full.
        pdf = alsRoot ? o + u"/voll.pdf"_s : u"/dev/full"_s;
        if (alsRoot && ::mknod(QFile::encodeName(pdf).constData(), S_IFCHR | 0600, makedev(1, 7)) != 0)
            QSKIP("cannot make a device node here");
        pfade << pdf;
        keinePdf();
    } else if (fall == u"tmpdir_voll") {
        eigenes.emplace(o + u"/voll"_s);
        if (!eigenes->eingehaengt)
            QSKIP(qPrintable(u"cannot mount a small tmpfs here: "_s + eigenes->fehler));
        eigenes->fuelle();
        keineDruckdatei(eigenes->ort, u"Auf dem Datenträger ist kein Platz mehr frei.\r\n(No space left on device)"_s);
    } else {
        // Root may write into any folder; only a file system mounted read-only stops it.
        if (alsRoot) {
            eigenes.emplace(o + u"/nurlesen"_s, true);
            if (!eigenes->eingehaengt)
                QSKIP(qPrintable(u"cannot mount a read-only tmpfs here: "_s + eigenes->fehler));
            keineDruckdatei(eigenes->ort, u"Der Datenträger ist schreibgeschützt.\r\n(Read-only file system)"_s);
        } else {
            const QString ordner = o + u"/nurlesen"_s;
            QVERIFY(QDir().mkpath(ordner));
            QVERIFY(QFile::setPermissions(ordner, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup
                                                      | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
            keineDruckdatei(ordner, u"Es fehlt die Berechtigung, dort zu schreiben.\r\n(Permission denied)"_s);
        }
    }
    const bool perPdf = !pdf.isEmpty();
    if (!perPdf && !m_cupsd->fehler().isEmpty())
        QSKIP(qPrintable(u"no print server of its own: "_s + m_cupsd->fehler()));
    QStringList vorher;
    for (const QString &pfad : std::as_const(pfade))
        vorher << wasDaSteht(pfad) << QDir(pfad).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    QtDrucker drucker;
    Spiel f(nullptr, &drucker);
    mitten(f);
    const QStringList ansicht = f.ansicht();
    const QStringList urteile = f.fakes.meldung.gezeigt;
    const QList<Auftrag> frueher = perPdf ? QList<Auftrag>{} : auftraegeDesServers();
    std::optional<PipenWaechter> waechterDerPipe;
    if (fall == u"fifo")
        waechterDerPipe.emplace(pdf);
    // Only now: the window's own fixture needs a temporary folder that works.
    Hilfen::Umgebung umgebung;
    if (!tmpdir.isEmpty())
        umgebung.setze("TMPDIR", QFile::encodeName(tmpdir));
    QObject waechter; // the watchers end with this scope
    bool gelaufen = false;
    // As the player confirms it: the dialog's own button, with the checks it runs.
    beiOffenemDialog(waechter,
        [&](QPrintDialog *dialog) {
            if (!waehleDrucker(dialog, perPdf ? u"Print to File (PDF)"_s : u"wortolino_a"_s, pdf))
                return;
            auto *knoepfe = dialog->findChild<QDialogButtonBox *>();
            QVERIFY(knoepfe && knoepfe->button(QDialogButtonBox::Ok));
            knoepfe->button(QDialogButtonBox::Ok)->click();
        },
        gelaufen);
    // A question about the path (overwrite it?) means it was opened; it is
    // answered No and the print dialog cancelled, so that the test fails and
    // does not wait.
    QStringList gefragt;
    QTimer nachfrage;
    connect(&nachfrage, &QTimer::timeout, &waechter, [&gefragt] {
        QWidget *oben = QApplication::activeModalWidget();
        if (auto *frage = qobject_cast<QMessageBox *>(oben)) {
            gefragt << frage->text();
            frage->reject();
        } else if (auto *dialog = qobject_cast<QPrintDialog *>(oben); dialog && !gefragt.isEmpty()) {
            dialog->reject();
        }
    });
    nachfrage.start(100);
    f.fakes.meldung.erwarte();
    QVERIFY(f.waehle(u"mnu_Druck_Liste"_s));
    QVERIFY(gelaufen);
    nachfrage.stop();
    if (waechterDerPipe)
        QVERIFY2(!waechterDerPipe->beende(), "the printout waited on the pipe for a reader");
    QCOMPARE(gefragt, QStringList());

    QCOMPARE(f.fakes.meldung.gezeigt.size(), urteile.size() + 1);
    QCOMPARE(f.fakes.meldung.gezeigt.last(), meldung);
    QStringList nachher;
    for (const QString &pfad : std::as_const(pfade))
        nachher << wasDaSteht(pfad) << QDir(pfad).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
    QCOMPARE(nachher, vorher);
    if (!perPdf)
        QCOMPARE(auftraegeDesServers().size(), frueher.size());
    QCOMPARE(f.ansicht(), ansicht);
}

void TestDrucker::jederAuftragBeginntFrisch()
{
    WORTOLINO_OHNE_EIGENEN_CUPSD_UEBERSPRINGEN(*m_cupsd);
    QtDrucker dienst;
    Spiel f(nullptr, &dienst);
    mitten(f);
    const int bisher = static_cast<int>(auftraegeDesServers().size());
    // What each dialog offered when it came up: the printer and the copies.
    QStringList angeboten;
    QObject waechter;
    const auto waehleUndBestaetige = [&](const QString &drucker, int kopien, bool &gelaufen) {
        beiOffenemDialog(waechter,
            [&angeboten, drucker, kopien](QPrintDialog *dialog) {
                auto *liste = dialog->findChild<QComboBox *>(u"printers"_s);
                auto *anzahl = dialog->findChild<QSpinBox *>(u"copies"_s);
                QVERIFY(liste && anzahl);
                angeboten << liste->currentText() + u" x"_s + QString::number(anzahl->value());
                liste->setCurrentIndex(liste->findText(drucker));
                anzahl->setValue(kopien);
                dialog->accept();
            },
            gelaufen);
    };
    bool erster = false;
    bool zweiter = false;
    waehleUndBestaetige(u"wortolino_b"_s, 3, erster);
    QVERIFY(f.waehle(u"mnu_Druck_Liste"_s));
    QVERIFY(erster);
    // Laid out in slices: on a loaded machine the menus open again only once the first job has ended.
    QTRY_VERIFY(f.fenster.zustand() != Zustand::Druckt);
    waehleUndBestaetige(u"wortolino_a"_s, 1, zweiter);
    QVERIFY(f.waehle(u"mnu_Druck_Ergebnis"_s));
    QVERIFY(zweiter);

    QCOMPARE(angeboten, (QStringList{u"wortolino_a x1"_s, u"wortolino_a x1"_s}));
    QCOMPARE(f.fakes.meldung.gezeigt.size(), 1);
    const QList<Auftrag> neu = auftraegeDesServers().mid(bisher);
    QCOMPARE(neu.size(), 2);
    QCOMPARE(neu.at(0).warteschlange + u' ' + neu.at(0).name, u"wortolino_b Wortolino – Liste der Begriffe"_s);
    QCOMPARE(neu.at(1).warteschlange + u' ' + neu.at(1).name, u"wortolino_a Wortolino – Ihr Ergebnis"_s);
}

void TestDrucker::signalWartetAufDasAuftragsende()
{
    WORTOLINO_OHNE_EIGENEN_CUPSD_UEBERSPRINGEN(*m_cupsd);
    // The spool file of a job to a queue goes to the temporary folder.
    QTemporaryDir temp;
    const QByteArray frueher = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const auto spooldateien = [&temp] { return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden); };
    beendeBeiSignal([this] { ++m_signale; });

    QtDrucker drucker;
    QObject waechter; // the watcher ends with this scope
    bool gelaufen = false;
    beiOffenemDialog(waechter, [](QPrintDialog *dialog) { dialog->accept(); }, gelaufen);
    QVERIFY(drucker.waehle(nullptr, {u"Wortolino – Signal"_s, 0}));
    QVERIFY(gelaufen);
    drucker.druckeZeile(u"Ihr Ergebnis"_s);
    QCOMPARE(spooldateien().size(), 1);
    // As the end of a session would: the process lives on and the job is finished.
    std::raise(SIGTERM);
    drucker.druckeZeile(u"------------"_s);
    QCOMPARE(m_signale, 0);
    QVERIFY(!drucker.beendeAuftrag());
    QCOMPARE(spooldateien(), QStringList());
    QTRY_COMPARE(m_signale, 1);
    qputenv("TMPDIR", frueher);
}

void TestDrucker::abbruchDrucktNichts_data()
{
    QTest::addColumn<QString>("ziel");
    QTest::addRow("neue_pdf") << u"neu"_s;
    QTest::addRow("ueberschriebene_pdf") << u"ueberschrieben"_s;
    // Someone else's file put in its place while the job ran stays, also
    // when it came the moment the PDF was opened, before its name was looked at.
    QTest::addRow("fremde_datei_an_ihrer_stelle") << u"fremd"_s;
    QTest::addRow("fremde_datei_gleich_nach_dem_oeffnen") << u"sofort_fremd"_s;
    QTest::addRow("warteschlange") << u"warteschlange"_s;
}

// A job cancelled after many pages leaves nothing: no PDF of its own, no job
// at the queue, no spool file.
void TestDrucker::abbruchDrucktNichts()
{
    QFETCH(QString, ziel);
    const bool warteschlange = ziel == u"warteschlange"_s;
    if (warteschlange)
        WORTOLINO_OHNE_EIGENEN_CUPSD_UEBERSPRINGEN(*m_cupsd);
    QTemporaryDir temp;
    const QByteArray frueher = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const auto spooldateien = [&temp] { return QDir(temp.path()).entryList(QDir::Files | QDir::Hidden); };
    const qsizetype bisher = warteschlange ? auftraegeDesServers().size() : 0;

    const QString pdf = m_ordner->filePath(u"liste.pdf"_s);
    if (ziel == u"ueberschrieben"_s) {
        QFile alt(pdf);
        QVERIFY(alt.open(QIODevice::WriteOnly));
        alt.write("alt");
    }
    QtDrucker drucker;
    if (warteschlange) {
        QObject waechter;
        bool gelaufen = false;
        beiOffenemDialog(waechter, [](QPrintDialog *dialog) { dialog->accept(); }, gelaufen);
        QVERIFY(drucker.waehle(nullptr, {u"Wortolino – Abbruch"_s, 0}));
        QVERIFY(gelaufen);
    } else {
        drucker.druckeInPdfDatei(pdf);
        QVERIFY(drucker.waehle(nullptr, {u"Wortolino – Abbruch"_s, 0}));
    }
    const bool sofort = ziel == u"sofort_fremd"_s;
    if (sofort) {
        const QByteArray name = QFile::encodeName(pdf);
        QVERIFY(size_t(name.size()) < sizeof tauschPfad);
        qstrcpy(tauschPfad, name.constData());
        tauschen = true;
    }
    for (int i = 0; i < 200; ++i)
        drucker.druckeZeile(u"Zeile %1"_s.arg(i));
    QCOMPARE_GT(drucker.seiten(), 1);
    if (sofort)
        QVERIFY2(!tauschen && QFile::exists(pdf + u".eigen"_s), "the PDF was not swapped as it was opened");
    if (ziel == u"fremd"_s) {
        QVERIFY(QFile::remove(pdf));
        QFile fremd(pdf);
        QVERIFY(fremd.open(QIODevice::WriteOnly));
        fremd.write("fremd");
    }
    drucker.brichAuftragAb();
    QCOMPARE(drucker.seiten(), 0);

    if (ziel == u"fremd"_s || sofort) {
        QFile fremd(pdf);
        QVERIFY(fremd.open(QIODevice::ReadOnly));
        QCOMPARE(fremd.readAll(), QByteArray("fremd"));
    } else {
        QVERIFY(!QFile::exists(pdf));
    }
    QCOMPARE(spooldateien(), QStringList());
    if (warteschlange) {
        QCOMPARE(auftraegeDesServers().size(), bisher);
        // The print server is asked as before for the next job.
        QObject waechter;
        bool gelaufen = false;
        beiOffenemDialog(waechter, [](QPrintDialog *dialog) { dialog->accept(); }, gelaufen);
        QVERIFY(drucker.waehle(nullptr, {u"Wortolino – Danach"_s, 0}));
        drucker.druckeZeile(u"Ihr Ergebnis"_s);
        QVERIFY(!drucker.beendeAuftrag());
        QTRY_COMPARE(auftraegeDesServers().size(), bisher + 1);
    }
    qputenv("TMPDIR", frueher);
}

QTEST_MAIN(TestDrucker)
#include "tst_drucker.moc"
