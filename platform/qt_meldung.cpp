#include "platform/qt_meldung.h"

#include "core/texte.h"
#include "platform/versionsangaben.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

int verfuegbareBreite(const QWidget *eltern)
{
    const QScreen *bildschirm = eltern ? eltern->screen() : QGuiApplication::primaryScreen();
    return bildschirm ? bildschirm->availableGeometry().width() : 1060;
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

// Qt wraps plain text only at blanks, and cuts off what is wider than the box.
// A path wider than the box is shortened; any other word may make the box as
// wide as the screen, and only what is wider still is shortened.
Zuschnitt schneideZu(const QString &text, const QFontMetrics &masse, int boxGrenze, int schirmGrenze)
{
    Zuschnitt z;
    QStringList zeilen;
    for (const QString &zeile : text.split(u'\n')) {
        QStringList laeufe = zeile.split(u' ');
        for (QString &lauf : laeufe) {
            const int breite = masse.horizontalAdvance(lauf);
            if (lauf.contains(u'/') && breite > boxGrenze)
                lauf = gekuerzt(lauf, masse, boxGrenze);
            else if (breite > schirmGrenze)
                lauf = gekuerzt(lauf, masse, schirmGrenze);
            z.breitestesWort = std::max(z.breitestesWort, masse.horizontalAdvance(lauf));
        }
        zeilen.append(laeufe.join(u' '));
        z.breitesteZeile = std::max(z.breitesteZeile, masse.horizontalAdvance(zeilen.constLast()));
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
    }
    bool event(QEvent *ereignis) override
    {
        const bool behandelt = QMessageBox::event(ereignis);
        if (ereignis->type() == QEvent::LayoutRequest && isVisible())
            verbreitere();
        return behandelt;
    }

private:
    void verbreitere()
    {
        QLayout *raster = layout();
        raster->activate();
        const int mindestbreite = std::min(raster->totalMinimumSize().width(), hoechstbreite);
        if (mindestbreite <= width())
            return;
        const int hoehe = raster->hasHeightForWidth() ? raster->totalHeightForWidth(mindestbreite)
                                                      : raster->totalMinimumSize().height();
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
    QString zeilen = text;
    zeilen.replace(u"\r\n"_s, u"\n"_s);
    QStringList sichtbar = zeilen.split(u'\n');
    for (QString &zeile : sichtbar)
        zeile = steuerzeichenSichtbar(zeile);

    const int verfuegbar = verfuegbareBreite(eltern);
    const int boxGrenze = groessteBreite(verfuegbar);
    const auto *label = box.findChild<QLabel *>(u"qt_msgbox_label"_s);
    const QFontMetrics masse = label ? label->fontMetrics() : box.fontMetrics();
    const Zuschnitt z = schneideZu(sichtbar.join(u'\n'), masse, boxGrenze, verfuegbar - boxRand);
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
        box.hoechstbreite = verfuegbar - boxRand / 3;
    }
    box.exec();
}
