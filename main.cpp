#include "cli/ausgabe.h"
#include "cli/befehlszeile.h"
#include "cli/pruefen.h"
#include "platform/dateiname.h"
#include "platform/plattform.h"
#include "platform/posix_dateioeffner.h"
#include "platform/programmlauf.h"
#include "platform/qt_dateidialog.h"
#include "platform/qt_drucker.h"
#include "platform/qt_meldung.h"
#include "platform/uhr_zufall.h"
#include "platform/versionsangaben.h"
#include "ui/entwurf.h"
#include "ui/frm_quisen.h"
#include "ui/ladevorgang.h"
#include "ui/programmsymbol.h"
#include "ui/qt_eroeffnung.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

namespace {

// Help, version, a wrong command line and the checker: no window.
int ohneFenster(const Befehlszeile &befehl, Programmlauf &lauf)
{
    Ausgabe aus;
    switch (befehl.art) {
    case Befehlszeile::Art::Hilfe:
        aus.strom() << hilfetext();
        return aus.ende(0);
    case Befehlszeile::Art::Version:
        aus.strom() << versionstext();
        return aus.ende(0);
    case Befehlszeile::Art::Fehler:
        QTextStream(stderr) << befehl.fehler << '\n';
        return 2;
    case Befehlszeile::Art::Pruefen:
    case Befehlszeile::Art::Spielen:
        break;
    }
    lauf.ohneAnzeige();
    PosixDateiOeffner oeffner;
    // Measured in a box made as the window makes it, which needs the application.
    const Umschreibungsmass mass;
    const auto passt = [&mass](const QString &text) { return mass.passt(text); };
    return aus.ende(pruefeDateien(befehl.dateien, oeffner, passt, aus.strom()));
}

} // namespace

int main(int argc, char *argv[])
{
    Programmlauf lauf(argc, argv);
    // Read before any window system is asked: help, version and the checker need none.
    const Befehlszeile befehl = leseBefehlszeile(lauf.argumente());
    if (befehl.art != Befehlszeile::Art::Spielen)
        return ohneFenster(befehl, lauf);

    QApplication &app = lauf.mitAnzeige();
    lauf.wartetAuf(beendeAlleLesevorgaenge);
    QApplication::setWindowIcon(programmsymbol());

    const Versionsangaben &version = Versionsangaben::dieses();
    QtMeldung meldung(version);
    QtDateiDialog dateiDialog;
    QtDrucker drucker;
    UhrZufall zufall;
    QtEroeffnung eroeffnung(version);
    PosixDateiOeffner dateiOeffner;
    const Plattform plattform{meldung, dateiDialog, drucker, zufall, eroeffnung, version, dateiOeffner};

    frm_Quisen fenster(plattform);
    eroeffnung.gehoertZu(fenster);
    // The dialog hands over a full path; so does the command line.
    const QString datei = befehl.datei.isEmpty() ? QString() : absoluterDateiname(befehl.datei);
    // Start-up runs inside the event loop: a quit asked for while the opening
    // screen's modal loop runs (its last window closed, a session ending) is
    // lost when no outer loop is running yet, and the program would go on
    // without a window.
    QTimer::singleShot(0, &fenster, [&fenster, datei] {
        fenster.Form_Load();
        // Closed while the opening screen showed, the program is ending: nothing to load into.
        if (!datei.isEmpty() && fenster.isVisible())
            fenster.ladeDatei(datei);
    });
    return lauf.ende(app.exec());
}
