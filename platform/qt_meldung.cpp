#include "platform/qt_meldung.h"

#include "core/texte.h"
#include "platform/fenstersystem.h"
#include "platform/textschnitt.h"
#include "platform/umgehungen.h"
#include "platform/versionsangaben.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QSize verfuegbar(const QWidget *eltern)
{
    const QScreen *bildschirm = eltern ? eltern->screen() : QGuiApplication::primaryScreen();
    return bildschirm ? bildschirm->availableGeometry().size() : QSize(1060, 768);
}

// Room for the box's margins and the window frame.
constexpr int boxRand = 60;

// The widest a box may be by Qt's own limit for message boxes.
int groessteBreite(int verfuegbar)
{
    return (verfuegbar > 1024 ? std::min(verfuegbar - 480, 1000) : verfuegbar) - boxRand;
}

// A run wider than grenze loses its middle to „…“; a path keeps its file name
// whole where that fits and loses the middle of its folders instead.
QString gekuerzt(const QString &lauf, const QFontMetrics &masse, int grenze)
{
    const qsizetype schnitt = lauf.lastIndexOf(u'/');
    if (schnitt > 0) {
        const QString name = lauf.sliced(schnitt);
        const int rest = grenze - masse.horizontalAdvance(name);
        if (rest > 4 * masse.horizontalAdvance(u"…"_s))
            return masse.elidedText(lauf.first(schnitt), Qt::ElideMiddle, rest) + name;
    }
    return masse.elidedText(lauf, Qt::ElideMiddle, grenze);
}

struct Zuschnitt {
    QString text;
    int breitesteZeile = 0;
    int breitestesWort = 0;
};

// Room on the screen for the box's caption, margins and button.
constexpr int boxRahmen = 200;

// Qt wraps plain text only at blanks, and cuts off what is wider than the box.
// A path wider than the box is shortened; any other word may make the box as
// wide as the screen, and only what is wider still is shortened. Lines past
// zeilenRaum, as Qt wraps them in a box as wide as boxGrenze, are left out
// for „…“, so that the box fits the screen with its button; only the words
// up to there are measured, and their control characters shown as pictures.
Zuschnitt schneideZu(QStringView text, const QFontMetrics &masse, int boxGrenze, int schirmGrenze, int zeilenRaum)
{
    Zuschnitt z;
    QStringList zeilen;
    const int blank = masse.horizontalAdvance(u' ');
    // A little narrower than the box will be, so that Qt wraps into no more lines than counted here.
    const int umbruch = std::max(boxGrenze - 4 * blank, 1);
    int frei = zeilenRaum;
    bool gekuerztAmEnde = false;
    for (qsizetype anfang = 0; anfang <= text.size() && !gekuerztAmEnde;) {
        qsizetype ende = text.indexOf(u'\n', anfang);
        if (ende < 0)
            ende = text.size();
        QStringView zeile = text.sliced(anfang, ende - anfang);
        // Lines are joined by CR LF; a CR of its own is shown.
        if (ende < text.size() && zeile.endsWith(u'\r'))
            zeile.chop(1);
        anfang = ende + 1;
        if (frei-- <= 0) {
            zeilen.last() += QChar(Textschnitt::auslassung);
            break;
        }
        QStringList laeufe;
        int x = 0;
        for (const QStringView roh : zeile.tokenize(u' ')) {
            // Both ends of a run far wider than the screen, which loses its middle anyway.
            const qsizetype teil = qsizetype(schirmGrenze) + 2;
            QString lauf = roh.size() > 2 * teil
                               ? steuerzeichenSichtbar(anfangMitAuslassung(roh, teil))
                                     + steuerzeichenSichtbar(roh.last(teil).toString())
                               : steuerzeichenSichtbar(roh.toString());
            int breite = masse.horizontalAdvance(lauf);
            if (lauf.contains(u'/') && breite > boxGrenze)
                lauf = gekuerzt(lauf, masse, boxGrenze);
            else if (breite > schirmGrenze)
                lauf = gekuerzt(lauf, masse, schirmGrenze);
            breite = masse.horizontalAdvance(lauf);
            z.breitestesWort = std::max(z.breitestesWort, breite);
            if (!laeufe.isEmpty() && x + blank + breite > umbruch) {
                --frei;
                x = breite;
            } else {
                x += (laeufe.isEmpty() ? 0 : blank) + breite;
            }
            // A run wider than the box takes the lines Qt breaks it into anywhere.
            for (; x > umbruch; x -= umbruch)
                --frei;
            if (frei < 0) {
                laeufe.append(QString(Textschnitt::auslassung));
                gekuerztAmEnde = true;
                break;
            }
            laeufe.append(lauf);
        }
        zeilen.append(laeufe.join(u' '));
        z.breitesteZeile = std::max(z.breitesteZeile, Textschnitt::breite(zeilen.constLast(), masse, boxGrenze));
    }
    z.text = zeilen.join(u'\n');
    return z;
}

// Qt fixes a message box's size when it shows, and again on every layout
// request, never wider than its own limit; a word wider than that gets the
// width it needs here, each time after Qt. Qt 6.4 and 6.8 alike
// (tst_qt_meldung's meldungZeigtDenTextWieGeschrieben, a term wider than Qt's limit).
class Box final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    int hoechstbreite = 0;

protected:
    void showEvent(QShowEvent *ereignis) override
    {
        QMessageBox::showEvent(ereignis);
        verbreitere();
        // Qt's own title bar, and so the room it needs, is made only once the
        // window is shown, after this event, and once the compositor has
        // answered: the window is exposed anew then.
        if (aufWayland() && windowHandle()) {
            windowHandle()->installEventFilter(this);
            QMetaObject::invokeMethod(this, &Box::verbreitere, Qt::QueuedConnection);
        }
    }
    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (objekt == windowHandle() && ereignis->type() == QEvent::Expose)
            QMetaObject::invokeMethod(this, &Box::verbreitere, Qt::QueuedConnection);
        return QMessageBox::eventFilter(objekt, ereignis);
    }
    bool event(QEvent *ereignis) override
    {
        const bool behandelt = QMessageBox::event(ereignis);
        if (ereignis->type() == QEvent::LayoutRequest && isVisible())
            verbreitere();
        return behandelt;
    }

private:
    // Where Qt draws the title bar itself (on Wayland, where the compositor
    // draws none), it centres the caption over the whole bar and cuts it off
    // where the icon or the three buttons begin: the box leaves room for them
    // on both sides, each button taken as wide as the bar is high.
    int raumFuerDenTitel() const
    {
        const QWindow *fenster = windowHandle();
        const int leiste = fenster && aufWayland() ? fenster->frameMargins().top() : 0;
        if (leiste <= 0)
            return 0;
        int titel = fontMetrics().horizontalAdvance(windowTitle());
        // Its decorations draw the caption in a font of their own, up to 14 pixels bold.
        QFont schrift = QGuiApplication::font();
        schrift.setBold(true);
        titel = std::max(titel, QFontMetrics(schrift).horizontalAdvance(windowTitle()));
        schrift.setPixelSize(14);
        titel = std::max(titel, QFontMetrics(schrift).horizontalAdvance(windowTitle()));
        return titel + 2 * 3 * leiste;
    }

    void verbreitere()
    {
        QLayout *raster = layout();
        raster->activate();
        const int mindestbreite = std::max(std::min(raster->totalMinimumSize().width(), hoechstbreite),
                                           std::min(raumFuerDenTitel(), hoechstbreite));
        if (mindestbreite <= width())
            return;
        const int hoehe = raster->hasHeightForWidth() ? raster->totalHeightForWidth(mindestbreite)
                                                      : raster->totalMinimumSize().height();
        meldeUmgehung(Umgehung::BreiteMeldung, true, u"%1 statt %2 Pixel breit"_s.arg(mindestbreite).arg(width()));
        setFixedSize(mindestbreite, std::max(hoehe, height()));
        adjustPosition(parentWidget());
    }
};

} // namespace

void QtMeldung::zeige(QWidget *eltern, const QString &text)
{
    Box box(eltern);
    box.setObjectName(u"meldung"_s);
    box.setWindowTitle(m_version.anwendungstitel);
    box.setIcon(QMessageBox::NoIcon);
    // Texts from a term file are shown as typed, never as markup, and their
    // control characters as pictures.
    box.setTextFormat(Qt::PlainText);

    const QSize schirm = verfuegbar(eltern);
    const int boxGrenze = groessteBreite(schirm.width());
    const auto *label = box.findChild<QLabel *>(u"qt_msgbox_label"_s);
    if (!label)
        meldeFehlendenNamen(Umgehung::BreiteMeldung, "qt_msgbox_label");
    const QFontMetrics masse = label ? label->fontMetrics() : box.fontMetrics();
    const int zeilenRaum = std::max((schirm.height() - boxRahmen) / masse.lineSpacing(), 1);
    const Zuschnitt z = schneideZu(text, masse, boxGrenze, schirm.width() - boxRand, zeilenRaum);
    box.setText(z.text);
    box.setStandardButtons(QMessageBox::Ok);
    if (auto *raster = qobject_cast<QGridLayout *>(box.layout())) {
        // A short verdict would make a box so narrow that its caption is cut off;
        // a long text gets the width it needs, as far as the screen has it, so it
        // wraps into as few lines as it can.
        const int breite = std::max({masse.horizontalAdvance(m_version.anwendungstitel) * 3,
                                     std::min(z.breitesteZeile, boxGrenze), z.breitestesWort});
        raster->addItem(new QSpacerItem(breite, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), raster->rowCount(), 0,
                        1, raster->columnCount());
        box.hoechstbreite = schirm.width() - boxRand / 3;
    } else {
        meldeFehlendenNamen(Umgehung::BreiteMeldung, "QGridLayout");
    }
    box.exec();
}
