#include "ui/frm_eroeffnung.h"

#include "platform/fenstersystem.h"
#include "platform/versionsangaben.h"
#include "ui/entwurf.h"
#include "ui/twips.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// The right-aligned auto-size labels grow leftwards from here, the right edge
// of their boxes in the layout.
constexpr int rechterRandTwips = 6855;

// A key that types a character, as a character code: Enter, Esc, Backspace
// and Tab (with Shift too) type theirs, letters, digits and the space bar
// theirs. Delete (whose text Qt gives as DEL), Alt+letter, a command rather
// than a character, and function, cursor and modifier keys type none.
bool tipptZeichen(const QKeyEvent &taste)
{
    switch (taste.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    if (taste.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    // With Ctrl, the window system's text is a control code for some keys
    // (Ctrl+8 gives DEL), nothing for others (Ctrl+2) and the key itself for
    // the rest: the key decides, as one that types a character alone.
    if (taste.modifiers() & Qt::ControlModifier)
        return taste.key() < Qt::Key_Escape && QChar::isPrint(char32_t(taste.key()));
    const QString text = taste.text();
    return !text.isEmpty() && !text.contains(QChar(0x7F));
}

} // namespace

frm_eroeffnung::frm_eroeffnung(const Versionsangaben &version, QWidget *eltern)
    : QDialog(eltern,
              // No title, system menu or boxes; paintEvent draws the thin border.
              // Wayland knows no such hint, only a window without any frame.
              Qt::Dialog | Qt::CustomizeWindowHint | (aufWayland() ? Qt::FramelessWindowHint : Qt::Widget))
    , m_version(version)
{
    setObjectName(u"frm_eroeffnung"_s);
    setWindowTitle(QString());
    // It has no caption, so this is what a screen reader announces when it appears.
    setAccessibleName(u"Eröffnungsbildschirm"_s);
    setWindowModality(Qt::ApplicationModal);
    // Its close must never count as the program's last window closing.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(twipsX(7380), twipsY(4245));

    Frame1 = new QFrame(this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Frame1->setGeometry(twipsX(150), twipsY(60), twipsX(7080), twipsY(4050));

    imgLogo = new QLabel(Frame1);
    imgLogo->setObjectName(u"imgLogo"_s);
    imgLogo->setGeometry(twipsX(360), twipsY(795), twipsX(1815), twipsY(2385));
    imgLogo->setScaledContents(true);
    imgLogo->setPixmap(QPixmap(u":/wortolino/logo.png"_s));

    lblCopyright = neuesLabel(u"lblCopyright"_s, u"Copyright"_s, 2640, 3060, 4335, 255, 8.25, false);
    lblCompany = neuesLabel(u"lblCompany"_s, u"Firma"_s, 2640, 3270, 4335, 255, 8.25, false);
    lblWarning = neuesLabel(u"lblWarning"_s, u"Warnung"_s, 150, 3660, 6855, 195, 8.25, false);
    lblVersion = neuesLabel(u"lblVersion"_s, u"Version"_s, 5970, 2700, 885, 285, 12, true);
    lblPlatform = neuesLabel(u"lblPlatform"_s, u"Plattform"_s, 5475, 2340, 1380, 360, 15.75, true);
    lblProductName = neuesLabel(u"lblProductName"_s, u"Produkt"_s, 2520, 1140, 2430, 765, 32.25, true);
    lblCompanyProduct = neuesLabel(u"lblCompanyProduct"_s, u"Marke"_s, 2355, 705, 1035, 435, 18, true);
    // The one caption that stays; it sits in the free strip above the logo.
    lblLicenseTo = neuesLabel(u"lblLicenseTo"_s, u"Lizenziert für alle Ratefreunde"_s,
                              360, 300, 6495, 255, 8.25, false);

    // Key preview: typed characters reach the window before any control.
    installEventFilter(this);
    Frame1->installEventFilter(this);
    for (QWidget *kind : Frame1->findChildren<QWidget *>()) {
        kind->installEventFilter(this);
        // A label passes an unused click on to its parent; here that would be the frame.
        kind->setAttribute(Qt::WA_NoMousePropagation);
    }

    Form_Load();
}

void frm_eroeffnung::Form_Load()
{
    lblVersion->setText(u"Version "_s + QString::number(m_version.major) + u'.'
                        + QString::number(m_version.minor) + u'.'
                        + QString::number(m_version.revision));
    passeAn(lblVersion, Qt::AlignRight);
    lblProductName->setText(m_version.anwendungstitel);
    passeAn(lblProductName, Qt::AlignLeft);
    lblCompany->setText(m_version.firmenname);
    lblCompanyProduct->setText(m_version.produktname);
    passeAn(lblCompanyProduct, Qt::AlignLeft);
    lblCopyright->setText(m_version.copyright);
    lblWarning->setText(u"Benutzung auf eigene Gefahr!"_s);
    lblPlatform->setText(u"aktuelle Version"_s);
    passeAn(lblPlatform, Qt::AlignRight);
}

void frm_eroeffnung::Form_KeyPress()
{
    accept();
}

void frm_eroeffnung::Frame1_Click()
{
    accept();
}

bool frm_eroeffnung::eventFilter(QObject *objekt, QEvent *ereignis)
{
    switch (ereignis->type()) {
    case QEvent::KeyPress:
        if (tipptZeichen(*static_cast<QKeyEvent *>(ereignis))) {
            Form_KeyPress();
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
        if (objekt == Frame1)
            m_rahmenGedrueckt = static_cast<QMouseEvent *>(ereignis)->button() == Qt::LeftButton;
        break;
    case QEvent::MouseButtonRelease:
        if (objekt == Frame1 && m_rahmenGedrueckt) {
            m_rahmenGedrueckt = false;
            const auto *maus = static_cast<QMouseEvent *>(ereignis);
            if (maus->button() == Qt::LeftButton && Frame1->rect().contains(maus->position().toPoint()))
                Frame1_Click();
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(objekt, ereignis);
}

void frm_eroeffnung::showEvent(QShowEvent *ereignis)
{
    // Made by now, and not yet mapped: window lists never see a name.
    if (QWindow *fenster = windowHandle())
        ohneTitel(*fenster);
    if (const QScreen *bildschirm = screen()) {
        // The window's frame, as far as the window system tells it, is centred.
        QRect lage = frameGeometry();
        lage.moveCenter(bildschirm->geometry().center());
        move(lage.topLeft());
    }
    QDialog::showEvent(ereignis);
}

void frm_eroeffnung::paintEvent(QPaintEvent *ereignis)
{
    QDialog::paintEvent(ereignis);
    // Window managers draw no border round a window without a title bar; the
    // thin fixed border is ours.
    QPainter maler(this);
    maler.setPen(palette().color(QPalette::Shadow));
    maler.drawRect(rect().adjusted(0, 0, -1, -1));
}

QLabel *frm_eroeffnung::neuesLabel(const QString &name, const QString &entwurf, int links, int oben,
                                   int breite, int hoehe, qreal punkte, bool fett)
{
    auto *label = new QLabel(entwurf, Frame1);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont schrift;
    // Liberation Sans has Arial's metrics, so the texts fill their boxes as designed.
    schrift.setFamilies(installierteSchriften({u"Arial"_s, u"Liberation Sans"_s}));
    // As the main window's fonts: where both come to the same face, the 12 points bold is one font.
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPointSizeF(punkte);
    schrift.setBold(fett);
    label->setFont(schrift);
    label->setGeometry(twipsX(links), twipsY(oben), twipsX(breite), twipsY(hoehe));
    return label;
}

void frm_eroeffnung::passeAn(QLabel *label, Qt::Alignment ausrichtung)
{
    label->setAlignment(ausrichtung | Qt::AlignTop);
    const QPoint obenLinks = label->pos();
    label->adjustSize();
    if (ausrichtung & Qt::AlignRight)
        label->move(twipsX(rechterRandTwips) - label->width(), obenLinks.y());
    else
        label->move(obenLinks);
}

int frm_eroeffnung::twipsX(int twips) const
{
    return Twips::inPixeln(twips, logicalDpiX());
}

int frm_eroeffnung::twipsY(int twips) const
{
    return Twips::inPixeln(twips, logicalDpiY());
}
