#include "platform/plattform.h"
#include "platform/posix_dateioeffner.h"
#include "platform/qt_dateidialog.h"
#include "platform/qt_drucker.h"
#include "platform/qt_meldung.h"
#include "platform/signale.h"
#include "platform/uhr_zufall.h"
#include "platform/versionsangaben.h"
#include "ui/frm_quisen.h"
#include "ui/programmsymbol.h"
#include "ui/qt_eroeffnung.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.ombrecht.Wortolino"));
    QApplication::setWindowIcon(programmsymbol());

    // German buttons and labels in Qt's own dialogs.
    QTranslator qtTexte;
    if (qtTexte.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexte);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    const Versionsangaben &version = Versionsangaben::dieses();
    QtMeldung meldung(version);
    QtDateiDialog dateiDialog;
    QtDrucker drucker;
    UhrZufall zufall;
    QtEroeffnung eroeffnung(version);
    PosixDateiOeffner dateiOeffner;
    const Plattform plattform{meldung, dateiDialog, drucker, zufall, eroeffnung, version, dateiOeffner};

    frm_Quisen fenster(plattform);
    beendeBeiSignal([] { QApplication::closeAllWindows(); QCoreApplication::quit(); });
    // Start-up runs inside the event loop: a quit asked for while the opening
    // screen's modal loop runs (its last window closed, a session ending) is
    // lost when no outer loop is running yet, and the program would go on
    // without a window.
    QTimer::singleShot(0, &fenster, &frm_Quisen::Form_Load);
    return app.exec();
}
