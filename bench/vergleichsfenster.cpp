// The yardstick for start-up: a bare main window with as many plain controls
// as the game's, built with the same flags, and nothing else. Built with
// MIT_DIALOG, an empty modal dialog as large as the game's opening screen
// stands over it: what a second window costs any program, for reading the
// game's figure. Built with MIT_INHALT as well, both windows show what the
// game's show, in the same faces and sizes, with plain Qt widgets: each size
// of a face costs Qt a font engine and the rasterizing of its glyphs, which
// any program showing these windows pays.

#include "ui/twips.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

#ifdef MIT_INHALT
QFont schrift(qreal punkte, bool fett)
{
    QFont f(u"Liberation Sans"_s);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punkte);
    f.setBold(fett);
    return f;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QMainWindow fenster;
    fenster.setWindowTitle(u"Vergleichsfenster"_s);
    QMenu *datei = fenster.menuBar()->addMenu(u"&Datei"_s);
    datei->addAction(u"&Öffnen"_s);
    datei->addAction(u"&Beenden"_s);
    fenster.menuBar()->addMenu(u"&Bearbeiten"_s)->addAction(u"&Neu"_s);
    fenster.menuBar()->addAction(u"&?"_s);

    auto *mitte = new QWidget(&fenster);
    auto *spalte = new QVBoxLayout(mitte);
    for (int i = 1; i <= 4; ++i) {
        auto *beschriftung = new QLabel(u"Beschriftung %1"_s.arg(i), mitte);
        auto *feld = new QLineEdit(mitte);
#ifdef MIT_INHALT
        static const QStringList texte{u"Umschreibung des gesuchten Begriffs"_s, u"der gesuchte Begriff"_s,
                                       u"Anzahl der Versuche"_s, u"davon richtig:"_s};
        beschriftung->setText(texte.at(i - 1));
        beschriftung->setFont(schrift(12, i <= 2));
        if (i <= 2)
            feld->setFont(schrift(12, false));
#endif
        spalte->addWidget(beschriftung);
        spalte->addWidget(feld);
    }
    auto *knopf = new QPushButton(u"Knopf"_s, mitte);
#ifdef MIT_INHALT
    knopf->setText(u"Vergleichen"_s);
#endif
    spalte->addWidget(knopf);
    spalte->addStretch();
    fenster.setCentralWidget(mitte);

    fenster.showMaximized();
#ifdef MIT_DIALOG
    QDialog dialog(&fenster, Qt::Dialog | Qt::CustomizeWindowHint);
    dialog.setFixedSize(Twips::inPixeln(7380, dialog.logicalDpiX()), Twips::inPixeln(4245, dialog.logicalDpiY()));
    dialog.setModal(true);
#ifdef MIT_INHALT
    const int dx = dialog.logicalDpiX();
    const int dy = dialog.logicalDpiY();
    const auto lage = [dx, dy](int links, int oben, int breite, int hoehe) {
        return QRect(Twips::inPixeln(links, dx), Twips::inPixeln(oben, dy), Twips::inPixeln(breite, dx),
                     Twips::inPixeln(hoehe, dy));
    };
    auto *rahmen = new QFrame(&dialog);
    rahmen->setFrameStyle(QFrame::Box | QFrame::Sunken);
    rahmen->setGeometry(lage(150, 60, 7080, 4050));
    auto *logo = new QLabel(rahmen);
    logo->setGeometry(lage(360, 795, 1815, 2385));
    logo->setScaledContents(true);
    logo->setPixmap(QPixmap(u":/logo.png"_s));
    struct Text {
        const char16_t *text;
        int links, oben, breite, hoehe;
        qreal punkte;
        bool fett;
        Qt::Alignment angepasst;
    };
    for (const Text &t : {Text{u"Copyright © 2026 Ombrecht", 2640, 3060, 4335, 255, 8.25, false, {}},
                          Text{u"Ombrecht Lernsoftware", 2640, 3270, 4335, 255, 8.25, false, {}},
                          Text{u"Benutzung auf eigene Gefahr!", 150, 3660, 6855, 195, 8.25, false, {}},
                          Text{u"Version 1.0.0", 5970, 2700, 885, 285, 12, true, Qt::AlignRight},
                          Text{u"aktuelle Version", 5475, 2340, 1380, 360, 15.75, true, Qt::AlignRight},
                          Text{u"Wortolino", 2520, 1140, 2430, 765, 32.25, true, Qt::AlignLeft},
                          Text{u"Das heitere Wortolino", 2355, 705, 1035, 435, 18, true, Qt::AlignLeft},
                          Text{u"Lizenziert für alle Ratefreunde", 360, 300, 6495, 255, 8.25, false, {}}}) {
        auto *label = new QLabel(QString::fromUtf16(t.text), rahmen);
        label->setFont(schrift(t.punkte, t.fett));
        label->setGeometry(lage(t.links, t.oben, t.breite, t.hoehe));
        if (t.angepasst) {
            label->adjustSize();
            if (t.angepasst & Qt::AlignRight)
                label->move(Twips::inPixeln(6855, dx) - label->width(), label->y());
        }
    }
#endif
    dialog.show();
#endif
    return app.exec();
}
