#include "platform/qt_drucker.h"

#include "platform/umgehungen.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>

// Only for the types and constants: libcups itself is looked up at run time.
#include <cups/cups.h>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>
#include <utility>

namespace {

// A path that is there and, after its links, no plain file: a pipe, a device, a folder.
bool keineGewoehnlicheDatei(const QString &pfad)
{
    struct stat ziel {};
    return ::stat(QFile::encodeName(pfad).constData(), &ziel) == 0 && !S_ISREG(ziel.st_mode);
}

// A link to nothing: opened for writing, it would make a file where it points.
bool verweisOhneZiel(const QString &pfad)
{
    const QByteArray name = QFile::encodeName(pfad);
    struct stat da {};
    return ::lstat(name.constData(), &da) == 0 && S_ISLNK(da.st_mode) && ::stat(name.constData(), &da) != 0
           && errno == ENOENT;
}

// The descriptors open in this process, as the kernel lists them.
std::set<int> offeneDeskriptoren()
{
    std::set<int> offen;
    DIR *ordner = ::opendir("/proc/self/fd");
    if (!ordner)
        return offen;
    const int eigener = ::dirfd(ordner);
    while (const dirent *eintrag = ::readdir(ordner)) {
        char *ende = nullptr;
        const long fd = std::strtol(eintrag->d_name, &ende, 10);
        if (ende != eintrag->d_name && *ende == '\0' && fd != eigener)
            offen.insert(static_cast<int>(fd));
    }
    ::closedir(ordner);
    return offen;
}

// The one regular file opened for writing since vorher: what Qt's PDF writer
// writes into, whatever the path names by now. None where it is not clear.
std::optional<struct stat> neueSchreibdatei(const std::set<int> &vorher)
{
    std::optional<struct stat> gefunden;
    for (const int fd : offeneDeskriptoren()) {
        struct stat s {};
        const int flags = ::fcntl(fd, F_GETFL);
        if (vorher.count(fd) || flags < 0 || (flags & O_ACCMODE) == O_RDONLY || ::fstat(fd, &s) != 0
            || !S_ISREG(s.st_mode))
            continue;
        if (gefunden)
            return std::nullopt;
        gefunden = s;
    }
    return gefunden;
}

// Terms and descriptions line up behind their equal-length labels only in a
// face whose letters all have one width.
QFont druckschrift()
{
    QFont schrift;
    schrift.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    schrift.setStyleHint(QFont::Monospace);
    schrift.setFixedPitch(true);
    schrift.setPointSize(11);
    return schrift;
}

// Every page is printed. Qt (6.4 and 6.8 alike) leaves the "pages from/to"
// choice of its own dialog open even without the page-range option, so it is
// hidden here, once the dialog has laid out its widgets for the showing
// (tst_drucker's dialogOhneSeitenbereichUndAbbruch).
//
// Before it closes, the dialog opens the chosen PDF file to see whether it
// may write there: on a named pipe that open waits for a reader for good, and
// a device gets asked about as a file to overwrite, and a link to nothing
// gets a file made where it points and is then removed itself. Such a path
// is let through unopened instead; the printer then refuses it with its reason.
// Qt 6.4 and 6.8 alike (tst_drucker's fremdesBleibtUnversehrt).
class Druckdialog final : public QPrintDialog {
public:
    Druckdialog(QPrinter *printer, QWidget *eltern) : QPrintDialog(printer, eltern)
    {
        auto *knoepfe = findChild<QDialogButtonBox *>();
        // Where this Qt wires its check otherwise, it keeps it as it is.
        if (!knoepfe || !disconnect(knoepfe, SIGNAL(accepted()), this, SLOT(_q_checkFields()))) {
            meldeFehlendenNamen(Umgehung::DruckdialogPruefung, "_q_checkFields");
            return;
        }
        meldeUmgehung(Umgehung::DruckdialogPruefung, true, QStringLiteral("Pfade, die Qts Prüfung öffnen würde"));
        connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
            const auto *datei = findChild<QLineEdit *>(QStringLiteral("filename"));
            if (datei && datei->isEnabled()
                && (keineGewoehnlicheDatei(datei->text()) || verweisOhneZiel(datei->text())))
                accept();
            else
                QMetaObject::invokeMethod(this, "_q_checkFields");
        });
    }

    void setVisible(bool sichtbar) override
    {
        QPrintDialog::setVisible(sichtbar);
        if (!sichtbar)
            return;
        nenneAusgabedatei();
        if (auto *bereich = findChild<QWidget *>(QStringLiteral("gbPrintRange")))
            bereich->hide();
        else
            meldeFehlendenNamen(Umgehung::DruckdialogSeitenbereich, "gbPrintRange");
        for (const char *name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit",
                                 "printSelection", "printCurrentPage"}) {
            if (auto *wahl = findChild<QWidget *>(QString::fromLatin1(name)))
                wahl->setEnabled(false);
            else
                meldeFehlendenNamen(Umgehung::DruckdialogSeitenbereich, name);
        }
    }

private:
    // Qt names the PDF file after the printout only on X; elsewhere the field
    // holds its folder alone, and the dialog's first choice cannot print. The
    // name is the printout's everywhere, in the folder Qt chose.
    void nenneAusgabedatei()
    {
        auto *datei = findChild<QLineEdit *>(QStringLiteral("filename"));
        if (!datei || datei->text().isEmpty() || printer()->docName().isEmpty())
            return;
        const QFileInfo bisher(datei->text());
        const QString ordner = bisher.isDir() ? bisher.filePath() : bisher.path();
        if (!QFileInfo(ordner).isDir())
            return;
        datei->setText(QDir(ordner).filePath(printer()->docName() + QStringLiteral(".pdf")));
    }
};

// The printer's own margins where they are wider; a PDF has none of its own,
// and text close to the edge is cut off by many printers and hard to read.
void setzeMindestraender(QPrinter &printer)
{
    constexpr qreal mindestens = 20;
    const QMarginsF eigene = printer.pageLayout().margins(QPageLayout::Millimeter);
    printer.setPageMargins(QMarginsF(qMax(eigene.left(), mindestens), qMax(eigene.top(), mindestens),
                                     qMax(eigene.right(), mindestens), qMax(eigene.bottom(), mindestens)),
                           QPageLayout::Millimeter);
}

// Qt's PDF writer ignores failed writes: a full disk leaves a short or empty
// file behind and the job looks done. A whole file ends with the trailer mark.
bool pdfIstVollstaendig(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly) || datei.size() < 16)
        return false;
    datei.seek(datei.size() - 16);
    return datei.read(16).contains("%%EOF");
}

bool dateisystemIstVoll(const QString &pfad)
{
    struct statvfs platz {};
    const QByteArray ordner = QFile::encodeName(QFileInfo(pfad).absolutePath());
    return statvfs(ordner.constData(), &platz) == 0 && platz.f_bavail == 0;
}

// The functions of libcups that the checks use. Linked, the library and its
// TLS, Kerberos and Avahi libraries would be loaded at every start; it is
// loaded by Qt's CUPS print support anyway once a printer is set up, so it is
// asked for only then, and is the very same copy, with the same last error.
struct Cups {
    decltype(&cupsLastError) letzterFehler = nullptr;
    decltype(&cupsLastErrorString) letzterFehlerText = nullptr;
    decltype(&cupsTempFd) tempDatei = nullptr;
    decltype(&cupsSetServer) setzeServer = nullptr;
};

const Cups &cups()
{
    static const Cups geladen = [] {
        Cups c;
        // Never closed: Qt's print support holds it for the process's life anyway.
        void *bibliothek = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        meldeUmgehung(Umgehung::CupsSpaetGeladen, bibliothek != nullptr,
                      bibliothek ? QStringLiteral("beim ersten Ausdruck") : QString::fromLocal8Bit(dlerror()));
        if (!bibliothek)
            return c;
        c.letzterFehler = reinterpret_cast<decltype(c.letzterFehler)>(dlsym(bibliothek, "cupsLastError"));
        c.letzterFehlerText = reinterpret_cast<decltype(c.letzterFehlerText)>(dlsym(bibliothek, "cupsLastErrorString"));
        c.tempDatei = reinterpret_cast<decltype(c.tempDatei)>(dlsym(bibliothek, "cupsTempFd"));
        c.setzeServer = reinterpret_cast<decltype(c.setzeServer)>(dlsym(bibliothek, "cupsSetServer"));
        return c;
    }();
    return geladen;
}

QString systemtext(int fehlernummer)
{
    return QString::fromLocal8Bit(std::strerror(fehlernummer));
}

// Qt's CUPS engine hands the job over with cupsPrintFile on end() and drops
// its result; libcups keeps the outcome of that last request for the thread.
// Qt 6.4 and 6.8 alike (tst_drucker's fehlschlagMeldet).
std::optional<Druckfehler> abgabeAnCups(const QString &warteschlange)
{
    const Cups &c = cups();
    if (!c.letzterFehler || !c.letzterFehlerText) {
        meldeFehlendenNamen(Umgehung::CupsLetzterFehler, "cupsLastError");
        return std::nullopt;
    }
    const ipp_status_t status = c.letzterFehler();
    if (status < IPP_STATUS_ERROR_BAD_REQUEST)
        return std::nullopt;
    const auto art = status == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS ? Druckfehler::Art::NimmtNichtAn
                                                                    : Druckfehler::Art::Abgelehnt;
    return Druckfehler{art, warteschlange, QString::fromUtf8(c.letzterFehlerText())};
}

// More than any printout of 60 pairs takes as a PDF, several times over.
constexpr off_t platzFuerEinenAusdruck = 1024 * 1024;

// Qt's CUPS engine spools a job into a file that libcups makes in the
// temporary folder, and says no more than that it could not when that fails;
// on a full disk it writes on without a word and hands a torn file over. So a
// file is made there first the same way, with room for a printout.
std::optional<Druckfehler> pruefeDruckdatei(const QString &warteschlange)
{
    const Cups &c = cups();
    if (!c.tempDatei)
        return std::nullopt;
    char name[1024] = {};
    const int fd = c.tempDatei(name, sizeof name);
    int fehler = fd < 0 ? errno : 0;
    if (fd >= 0) {
        fehler = posix_fallocate(fd, 0, platzFuerEinenAusdruck);
        ::close(fd);
        ::unlink(name);
    }
    if (fehler == 0)
        return std::nullopt;
    // libcups names the file before it tries to make it, so the folder is known either way.
    const QString ordner = QFileInfo(QFile::decodeName(name)).path();
    return Druckfehler{Druckfehler::Art::KeineDruckdatei, warteschlange, systemtext(fehler), fehler,
                       QDir::toNativeSeparators(ordner)};
}

// Why a file could not be opened for the PDF, asked of the system without
// waiting on a pipe, taking a terminal, or leaving anything that was not there.
int grundFuerDatei(const QString &datei)
{
    const QByteArray name = QFile::encodeName(datei);
    struct stat da {};
    const bool gabEs = ::lstat(name.constData(), &da) == 0;
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (gabEs ? 0 : O_CREAT | O_EXCL),
                          0666);
    if (fd < 0)
        return errno;
    ::close(fd);
    if (!gabEs)
        ::unlink(name.constData());
    return 0;
}

// Qt's CUPS engine has no abort (6.4 and 6.8 alike): its end() hands the job
// over. Pointed at a server that cannot be there for that moment, libcups
// creates no job, and the engine removes its spool file all the same
// (tst_drucker's abbruchDrucktNichts).
template <typename F> void ohneCupsServer(F &&beenden)
{
    const Cups &c = cups();
    if (c.setzeServer)
        c.setzeServer("/dev/null/kein-server");
    else
        meldeFehlendenNamen(Umgehung::AbbruchOhneServer, "cupsSetServer");
    beenden();
    // Back to the server of the environment or the system, as it was found.
    if (c.setzeServer)
        c.setzeServer(nullptr);
}

} // namespace

QtDrucker::QtDrucker() = default;
QtDrucker::~QtDrucker()
{
    // A job left open is still sent rather than lost.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void QtDrucker::druckeInPdfDatei(const QString &pfad)
{
    m_pdfDatei = pfad;
}

bool QtDrucker::waehle(QWidget *eltern, const Druckauftrag &auftrag)
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_fehler.reset();
    m_folgespalte = auftrag.folgespalte;
    // Made anew for every printout, so that each starts from the system's
    // default printer and one copy, whatever the last one chose.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setDocName(auftrag.name);
    m_printer->setPrintRange(QPrinter::AllPages);
    if (!m_pdfDatei.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(m_pdfDatei);
        setzeMindestraender(*m_printer);
        m_bestaetigt = true;
        return true;
    }
    // Every page is printed, so no page range, selection or current page is offered.
    Druckdialog dialog(m_printer.get(), eltern);
    dialog.setObjectName(QStringLiteral("dlgDialog"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                      | QAbstractPrintDialog::PrintCollateCopies);
    m_bestaetigt = dialog.exec() == QDialog::Accepted;
    if (m_bestaetigt)
        setzeMindestraender(*m_printer);
    return m_bestaetigt;
}

bool QtDrucker::beginneAuftrag()
{
    if (m_fehler)
        return false;
    if (!m_painter)
        m_painter = std::make_unique<QPainter>();
    if (m_painter->isActive())
        return true;
    const QString datei = m_printer->outputFileName();
    m_eigeneDatei.reset();
    if (!datei.isEmpty()) {
        // Qt opens the path for writing as it is: a pipe keeps the window waiting
        // for a reader for good, a device gets the pages written into it, and a
        // link to nothing gets a file made where it points.
        if (keineGewoehnlicheDatei(datei)) {
            m_fehler = Druckfehler{Druckfehler::Art::KeineDatei, QDir::toNativeSeparators(datei), QString()};
            return false;
        }
        if (verweisOhneZiel(datei)) {
            m_fehler = Druckfehler{Druckfehler::Art::VerweisOhneZiel, QDir::toNativeSeparators(datei), QString()};
            m_fehler->verweisziel = QDir::toNativeSeparators(QFile::symLinkTarget(datei));
            return false;
        }
    } else if (m_printer->outputFormat() == QPrinter::NativeFormat) {
        if ((m_fehler = pruefeDruckdatei(m_printer->printerName())))
            return false;
    }
    const std::set<int> vorher = datei.isEmpty() ? std::set<int>{} : offeneDeskriptoren();
    if (!m_painter->begin(m_printer.get())) {
        // Qt says no more than that; for a file the reason is asked of the file system.
        const int grund = datei.isEmpty() ? 0 : grundFuerDatei(datei);
        m_fehler = Druckfehler{Druckfehler::Art::NichtBegonnen,
                               datei.isEmpty() ? m_printer->printerName() : QDir::toNativeSeparators(datei),
                               grund ? systemtext(grund) : QString(), grund};
        return false;
    }
    // What Qt has just made or emptied, known by what it opened, not by the
    // name, which may name another file by now.
    if (const auto geschrieben = datei.isEmpty() ? std::nullopt : neueSchreibdatei(vorher))
        m_eigeneDatei = EigeneDatei{static_cast<quint64>(geschrieben->st_dev), static_cast<quint64>(geschrieben->st_ino)};
    m_painter->setFont(druckschrift());
    m_y = 0;
    m_seiten = 1;
    return true;
}

void QtDrucker::druckeZeile(const QString &text)
{
    druckeText(text, true);
}

void QtDrucker::druckeZeilenteil(const QString &teil)
{
    druckeText(teil, false);
}

void QtDrucker::druckeText(const QString &text, bool zeilenende)
{
    if (!m_bestaetigt || !beginneAuftrag())
        return;
    const QString offen = std::exchange(m_offen, {}) + text;
    qsizetype anfang = 0;
    for (qsizetype ende; (ende = offen.indexOf(QStringLiteral("\r\n"), anfang)) >= 0; anfang = ende + 2)
        zeichneZeile(QStringView(offen).sliced(anfang, ende - anfang), true);
    m_offen = zeichneZeile(QStringView(offen).sliced(anfang), zeilenende);
}

QString QtDrucker::zeichneZeile(QStringView zeile, bool ganz)
{
    QPrinter &p = *m_printer;
    const QRectF seite = p.pageRect(QPrinter::DevicePixel);
    const QFont schrift = m_painter->font();
    const qreal zeilenhoehe = QFontMetricsF(schrift, &p).lineSpacing();

    // A line wider than the page goes on in the next line, broken at a blank
    // where there is one, so nothing is cut off at the right edge; it goes on
    // under the text behind its label, so the labels stay a column of their own.
    QTextLayout layout(zeile.toString(), schrift, &p);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine teil = layout.createLine(); teil.isValid(); teil = layout.createLine()) {
        if (teil.lineNumber() == 0 && !m_fortsetzung) {
            teil.setLineWidth(seite.width());
            teil.setPosition(QPointF(0, 0));
            m_einzug = 0;
            if (m_folgespalte > 0 && zeile.size() > m_folgespalte)
                m_einzug = teil.cursorToX(m_folgespalte);
            if (m_einzug > seite.width() / 2)
                m_einzug = 0;
            continue;
        }
        teil.setLineWidth(seite.width() - m_einzug);
        teil.setPosition(QPointF(m_einzug, 0));
    }
    layout.endLayout();

    // The last line of a slice may go on in the next one; a slice that is
    // still one line on paper after many (letters without width) is drawn all the same.
    constexpr qsizetype hoechstensOffen = 1 << 16;
    const bool ganzZeichnen = ganz || zeile.size() > hoechstensOffen;
    const int zuZeichnen = ganzZeichnen ? layout.lineCount() : layout.lineCount() - 1;
    // An empty text still yields one layout line, so an empty line keeps its height.
    for (int i = 0; i < zuZeichnen; ++i) {
        if (m_y > 0 && m_y + zeilenhoehe > seite.height()) {
            p.newPage();
            ++m_seiten;
            m_y = 0;
        }
        layout.lineAt(i).draw(m_painter.get(), QPointF(0, m_y));
        m_y += zeilenhoehe;
    }
    if (ganzZeichnen) {
        m_fortsetzung = false;
        return {};
    }
    m_fortsetzung = m_fortsetzung || zuZeichnen > 0;
    return zeile.sliced(layout.lineAt(layout.lineCount() - 1).textStart()).toString();
}

void QtDrucker::entferneEigeneDatei(const QString &datei) const
{
    // Only the file this job wrote goes: never a link, its target, or
    // whatever has taken the path's place since.
    const QByteArray name = QFile::encodeName(datei);
    struct stat jetzt {};
    if (m_eigeneDatei && ::lstat(name.constData(), &jetzt) == 0 && S_ISREG(jetzt.st_mode)
        && static_cast<quint64>(jetzt.st_dev) == m_eigeneDatei->geraet
        && static_cast<quint64>(jetzt.st_ino) == m_eigeneDatei->knoten)
        ::unlink(name.constData());
}

std::optional<Druckfehler> QtDrucker::pruefeAbgabe() const
{
    const QString datei = m_printer->outputFileName();
    if (!datei.isEmpty()) {
        if (pdfIstVollstaendig(datei))
            return std::nullopt;
        const auto art = dateisystemIstVoll(datei) ? Druckfehler::Art::KeinPlatz : Druckfehler::Art::Unvollstaendig;
        // What is left is no document, and it holds the space that is missing.
        entferneEigeneDatei(datei);
        return Druckfehler{art, QDir::toNativeSeparators(datei), QString()};
    }
    if (m_printer->outputFormat() == QPrinter::NativeFormat)
        return abgabeAnCups(m_printer->printerName());
    return std::nullopt;
}

std::optional<Druckfehler> QtDrucker::beendeAuftrag()
{
    std::optional<Druckfehler> fehler = m_fehler;
    // A job without a line never began: no blank page goes to the printer.
    if (m_painter && m_painter->isActive()) {
        m_painter->end();
        fehler = pruefeAbgabe();
    }
    vergissAuftrag();
    return fehler;
}

void QtDrucker::brichAuftragAb()
{
    if (m_painter && m_painter->isActive()) {
        const QString datei = m_printer->outputFileName();
        if (datei.isEmpty() && m_printer->outputFormat() == QPrinter::NativeFormat) {
            ohneCupsServer([this] { m_painter->end(); });
        } else {
            m_painter->end();
            entferneEigeneDatei(datei);
        }
    }
    vergissAuftrag();
}

void QtDrucker::vergissAuftrag()
{
    m_bestaetigt = false;
    m_fehler.reset();
    m_y = 0;
    m_seiten = 0;
    m_eigeneDatei.reset();
    m_offen.clear();
    m_fortsetzung = false;
    m_einzug = 0;
}
