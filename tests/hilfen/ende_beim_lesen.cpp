// The program's window with a term file that does not come, ended after the
// given milliseconds as a session's end or kill would end it, and then ended
// as the program ends: ende_beim_lesen tropfend|fifo MILLISEKUNDEN.

#include "hilfen/fakes.h"
#include "hilfen/geraete.h"

#include "platform/programmlauf.h"
#include "ui/frm_quisen.h"
#include "ui/ladevorgang.h"

#include <QApplication>
#include <QTimer>

#include <csignal>

int main(int argc, char *argv[])
{
    Programmlauf lauf(argc, argv);
    QApplication &app = lauf.mitAnzeige();
    lauf.wartetAuf(beendeAlleLesevorgaenge);
    const QStringList argumente = QCoreApplication::arguments();
    if (argumente.size() != 3)
        return 2;
    const bool fifo = argumente.at(1) == QStringLiteral("fifo");
    const int nach = argumente.at(2).toInt();

    FakePlattform fakes;
    fakes.dateiOeffner.geraet([fifo]() -> std::unique_ptr<QIODevice> {
        if (fifo)
            return std::make_unique<StummeFifo>();
        return std::make_unique<TropfendeDatei>();
    });
    frm_Quisen fenster(fakes.plattform);
    fenster.show();
    fenster.ladeDatei(QStringLiteral("/langsam/begriffe.txt"));
    QTimer::singleShot(nach, &fenster, [] { std::raise(SIGTERM); });
    return lauf.ende(app.exec());
}
