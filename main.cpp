#include "cli/ausgabe.h"
#include "cli/befehlszeile.h"
#include "cli/pruefen.h"
#include "platform/anzeige.h"
#include "platform/dateiname.h"
#include "platform/fenstersystem.h"
#include "platform/plattform.h"
#include "platform/posix_dateioeffner.h"
#include "platform/qt_dateidialog.h"
#include "platform/qt_drucker.h"
#include "platform/qt_meldung.h"
#include "platform/signale.h"
#include "platform/sprache.h"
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

#include <cstdio>

int main(int argc, char *argv[])
{
    setzeSystemspracheDeutsch();
    // A file name's bytes reach open() as they were typed, UTF-8 or not.
    QStringList argumente;
    for (int i = 0; i < argc; ++i)
        argumente.append(dateinameAusBytes(argv[i]));
    // Read before any window system is asked: help, version and the checker need none.
    const Befehlszeile befehl = leseBefehlszeile(argumente);
    switch (befehl.art) {
    case Befehlszeile::Art::Hilfe: {
        Ausgabe aus;
        aus.strom() << hilfetext();
        return aus.ende(0);
    }
    case Befehlszeile::Art::Version: {
        Ausgabe aus;
        aus.strom() << versionstext();
        return aus.ende(0);
    }
    case Befehlszeile::Art::Fehler:
        QTextStream(stderr) << befehl.fehler << '\n';
        return 2;
    case Befehlszeile::Art::Pruefen: {
        const auto app = oeffneOhneAnzeige(argc, argv);
        PosixDateiOeffner oeffner;
        Ausgabe aus;
        // Measured in a box made as the window makes it, which needs the application.
        const Umschreibungsmass mass;
        const auto passt = [&mass](const QString &text) { return mass.passt(text); };
        return aus.ende(pruefeDateien(befehl.dateien, oeffner, passt, aus.strom()));
    }
    case Befehlszeile::Art::Spielen:
        break;
    }

    Fenstersystemwahl fenstersystem(argc, argv);
    const auto anwendung = oeffneAnzeige(fenstersystem.argc(), fenstersystem.argv());
    QApplication &app = *anwendung;
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.ombrecht.Wortolino"));
    QApplication::setWindowIcon(programmsymbol());

    installiereDeutscheTexte();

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
    beendeBeiSignal([] { QApplication::closeAllWindows(); QCoreApplication::quit(); });
    // Start-up runs inside the event loop: a quit asked for while the opening
    // screen's modal loop runs (its last window closed, a session ending) is
    // lost when no outer loop is running yet, and the program would go on
    // without a window.
    // The dialog hands over a full path; so does the command line.
    const QString datei = befehl.datei.isEmpty() ? QString() : absoluterDateiname(befehl.datei);
    QTimer::singleShot(0, &fenster, [&fenster, datei] {
        fenster.Form_Load();
        // Closed while the opening screen showed, the program is ending: nothing to load into.
        if (!datei.isEmpty() && fenster.isVisible())
            fenster.ladeDatei(datei);
    });
    const int status = app.exec();
    endeBeiSignalSofort();
    endeVorDemAbbau(status);
    // A read stuck in the system may return while exit() destroys what it would touch.
    return endeDesProgramms(status);
}
