#include "platform/qt_drucker.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>

namespace {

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

// Every page is printed. This Qt leaves the "pages from/to" choice of its own
// dialog open even without the page-range option, so it is hidden here, once
// the dialog has laid out its widgets for the showing.
class Druckdialog final : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void setVisible(bool sichtbar) override
    {
        QPrintDialog::setVisible(sichtbar);
        if (!sichtbar)
            return;
        if (auto *bereich = findChild<QWidget *>(QStringLiteral("gbPrintRange")))
            bereich->hide();
        for (const char *name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit",
                                 "printSelection", "printCurrentPage"}) {
            if (auto *wahl = findChild<QWidget *>(QString::fromLatin1(name)))
                wahl->setEnabled(false);
        }
    }
};

} // namespace

QtDrucker::QtDrucker() = default;
QtDrucker::~QtDrucker()
{
    // A job left open is still sent rather than lost.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

QPrinter &QtDrucker::printer()
{
    // Made on first use: a printer needs the running application. Kept for the
    // whole run, so the dialog opens on the printer and settings chosen last.
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void QtDrucker::druckeInPdfDatei(const QString &pfad)
{
    m_pdfDatei = pfad;
    printer().setOutputFormat(QPrinter::PdfFormat);
    printer().setOutputFileName(pfad);
}

bool QtDrucker::waehle(QWidget *eltern)
{
    if (m_painter && m_painter->isActive())
        m_painter->end();
    printer().setPrintRange(QPrinter::AllPages);
    if (!m_pdfDatei.isEmpty()) {
        m_bestaetigt = true;
        return true;
    }
    // Set up anew for every showing; every page is printed, so no page range,
    // selection or current page is offered.
    Druckdialog dialog(&printer(), eltern);
    dialog.setObjectName(QStringLiteral("dlgDialog"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                      | QAbstractPrintDialog::PrintCollateCopies);
    m_bestaetigt = dialog.exec() == QDialog::Accepted;
    return m_bestaetigt;
}

bool QtDrucker::beginneAuftrag()
{
    if (!m_painter)
        m_painter = std::make_unique<QPainter>();
    if (m_painter->isActive())
        return true;
    if (!m_painter->begin(&printer()))
        return false;
    m_painter->setFont(druckschrift());
    m_y = 0;
    return true;
}

void QtDrucker::druckeZeile(const QString &text)
{
    if (!m_bestaetigt || !beginneAuftrag())
        return;
    const QStringList zeilen = text.split(QStringLiteral("\r\n"));
    for (const QString &zeile : zeilen)
        zeichneZeile(zeile);
}

void QtDrucker::zeichneZeile(const QString &zeile)
{
    QPrinter &p = printer();
    const QRectF seite = p.pageRect(QPrinter::DevicePixel);
    const QFont schrift = m_painter->font();
    const qreal zeilenhoehe = QFontMetricsF(schrift, &p).lineSpacing();

    // A line wider than the page goes on in the next line, broken at a blank
    // where there is one, so nothing is cut off at the right edge.
    QTextLayout layout(zeile, schrift, &p);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine teil = layout.createLine(); teil.isValid(); teil = layout.createLine()) {
        teil.setLineWidth(seite.width());
        teil.setPosition(QPointF(0, 0));
    }
    layout.endLayout();

    // An empty text still yields one layout line, so an empty line keeps its height.
    for (int i = 0; i < layout.lineCount(); ++i) {
        if (m_y > 0 && m_y + zeilenhoehe > seite.height()) {
            p.newPage();
            m_y = 0;
        }
        layout.lineAt(i).draw(m_painter.get(), QPointF(0, m_y));
        m_y += zeilenhoehe;
    }
}

void QtDrucker::beendeAuftrag()
{
    // A job without a line never began: no blank page goes to the printer.
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_bestaetigt = false;
    m_y = 0;
}
