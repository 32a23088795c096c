// The yardstick for start-up: a bare main window with as many plain controls
// as the game's, built with the same flags, and nothing else. Built with
// MIT_DIALOG, an empty modal dialog as large as the game's opening screen
// stands over it: what a second window costs any program, for reading the
// game's figure.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

using namespace Qt::StringLiterals;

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
        spalte->addWidget(new QLabel(u"Beschriftung %1"_s.arg(i), mitte));
        spalte->addWidget(new QLineEdit(mitte));
    }
    spalte->addWidget(new QPushButton(u"Knopf"_s, mitte));
    spalte->addStretch();
    fenster.setCentralWidget(mitte);

    fenster.showMaximized();
#ifdef MIT_DIALOG
    QDialog dialog(&fenster, Qt::Dialog | Qt::CustomizeWindowHint);
    dialog.setFixedSize(7380 * dialog.logicalDpiX() / 1440, 4245 * dialog.logicalDpiY() / 1440);
    dialog.setModal(true);
    dialog.show();
#endif
    return app.exec();
}
