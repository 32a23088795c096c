#include "hilfen/fakes.h"
#include "hilfen/geraete.h"
#include "hilfen/modal.h"
#include "hilfen/pdf.h"
#include "hilfen/spiel.h"
#include "hilfen/warten.h"
#include "hilfen/twips.h"

#include "core/begriffsdatei.h"
#include "platform/posix_dateioeffner.h"
#include "platform/qt_drucker.h"
#include "platform/qt_meldung.h"
#include "platform/signale.h"
#include "ui/frm_eroeffnung.h"
#include "ui/frm_quisen.h"
#include "ui/ladevorgang.h"

#include <QAccessible>
#include <QToolTip>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <memory>
#include <optional>
#include <thread>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

// QTest stores table cells as metatypes, so optional types used as columns are declared here. This
// must stay at global scope, because the macro specialises a Qt template and cannot stand inside
// the unnamed namespace below.
Q_DECLARE_METATYPE(std::optional<Druckfehler>)
Q_DECLARE_METATYPE(std::optional<QPalette>)

namespace {

using Hilfen::schliesseModalBox;

// Compared character by character with what the message fake recorded, so the CR LF line ends
// belong to the expectation.
const QString gruss = u"Viel Glück beim Quisen\r\nwünscht Ihnen\r\nOmbrecht"_s;

// Three pairs; r = 0.0, 0.5 and 0.9 draw rows 1, 2 and 3.
const QByteArray dreiPaare = "3\r\nHaus\r\nDarin wohnt man\r\n<b>fett</b>\r\nIn spitzen Klammern\r\n"
                             "Roter Apfel   \r\nEine Frucht\r\n";

// This list and the three after it are compared whole with verfuegbar(), so order counts as well
// as content: names follow the order of alleElemente. The three yellow display boxes appear in
// none of them, since they are disabled throughout.
const QStringList startZustand{u"mnu_Datei"_s, u"mnu_Laden"_s, u"mnu_ende"_s, u"mnu_info"_s,
                               u"lbl_ueberschrift"_s, u"Lbl_Suchbegriff"_s, u"lbl_Versuche"_s, u"lbl_Ergebnis"_s};
// The start list without mnu_Laden, so that work under way cannot be joined by a second load.
// langerAusdruck expects the same list while a printout runs.
const QStringList beimLaden{u"mnu_Datei"_s, u"mnu_ende"_s, u"mnu_info"_s, u"lbl_ueberschrift"_s,
                            u"Lbl_Suchbegriff"_s, u"lbl_Versuche"_s, u"lbl_Ergebnis"_s};
// mnu_Laden does not return after a successful load, as a game takes one file. mnu_Druck_Ergebnis
// is still missing because there is no result before a round.
const QStringList nachLaden{u"mnu_Datei"_s, u"mnu_Druck"_s, u"mnu_Druck_Liste"_s, u"mnu_ende"_s, u"mnu_quisen"_s,
                            u"mnu_Quisen_neu"_s, u"mnu_info"_s, u"lbl_ueberschrift"_s, u"Lbl_Suchbegriff"_s,
                            u"lbl_Versuche"_s, u"lbl_Ergebnis"_s};
// A round adds three names to the list above: the result printout, the guess box and the compare
// button.
const QStringList inRunde{u"mnu_Datei"_s, u"mnu_Druck"_s, u"mnu_Druck_Liste"_s, u"mnu_Druck_Ergebnis"_s,
                          u"mnu_ende"_s, u"mnu_quisen"_s, u"mnu_Quisen_neu"_s, u"mnu_info"_s,
                          u"txt_Suchbegriff"_s, u"cmd_Ergebnis"_s, u"lbl_ueberschrift"_s, u"Lbl_Suchbegriff"_s,
                          u"lbl_Versuche"_s, u"lbl_Ergebnis"_s};

// Relative luminance from 0 for black to 1 for white: each channel is made linear, then weighted
// by how bright the eye finds it. Pure yellow gives 0.2126 + 0.7152 = 0.9278, nearly white, which
// is why dark text reads well on it.
double helligkeit(const QColor &c)
{
    // Undoes the sRGB curve for one channel in the range 0 to 1. Very dark values lie on a
    // straight piece of that curve and are merely divided; the rest take the power function.
    const auto kanal = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
}

// As the guidelines for readable text measure it, 1 (none) to 21.
double kontrast(const QColor &a, const QColor &b)
{
    const double ha = helligkeit(a), hb = helligkeit(b);
    // Taking the larger value on top makes the order of the two colours irrelevant and keeps the
    // result at 1 or more. The 0.05 also prevents a division by zero for black. Black on yellow:
    // (0.9278 + 0.05) / (0 + 0.05) = about 19.6.
    return (std::max(ha, hb) + 0.05) / (std::min(ha, hb) + 0.05);
}

// Result of measuring one piece of an image. The contrast starts at 1, the lowest possible value,
// so an area of a single colour, where no text was drawn, reports 1 and fails any check for
// readability.
struct Gezeichnet {
    QColor grund;
    double kontrast = 1;
};

// A text as the player sees it in bereich of bild: the colour most of its
// pixels have, and the contrast of the pixel farthest from it, the core of
// the letters.
Gezeichnet wieGezeichnet(const QImage &bild, const QRect &bereich)
{
    // Counts pixels by colour. The alpha byte is forced to opaque below, so that pixels of equal
    // red, green and blue share one entry whatever their alpha.
    QHash<QRgb, int> anzahl;
    // Both loops include their end value because QRect::bottom() and right() name the last pixel
    // inside: a rectangle from 0 with height 20 ends at 19.
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            ++anzahl[bild.pixel(x, y) | 0xff000000u];
    Gezeichnet g;
    int meiste = 0;
    // The strict comparison keeps the first of several equally frequent colours, and QHash
    // promises no order. The result is therefore dependable where one colour clearly dominates, as
    // the fill around a line of text does.
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        if (it.value() > meiste) {
            meiste = it.value();
            g.grund = QColor::fromRgb(it.key());
        }
    // A second pass is needed because the fill colour is known only after the first. The fill
    // compared with itself gives 1 and changes nothing.
    for (auto it = anzahl.cbegin(); it != anzahl.cend(); ++it)
        g.kontrast = std::max(g.kontrast, kontrast(g.grund, QColor::fromRgb(it.key())));
    return g;
}

// A widget's text drawn inside its frame: margin pixels off every edge.
Gezeichnet textImFeld(QWidget *w, int rand)
{
    const QImage bild = w->grab().toImage();
    // The margin counts pixels of the grabbed image, which on a scaled screen are finer than
    // widget coordinates. It keeps the frame out of the count: 100 by 20 pixels with a margin of 4
    // leave 92 by 12.
    return wieGezeichnet(bild, bild.rect().adjusted(rand, rand, -rand, -rand));
}

// Switches the application's style (and palette) for one test and back
// afterwards, also when the test fails.
struct Stilwahl {
    // The old style's name is noted in the initialiser list, before setStyle replaces and deletes
    // the style object it comes from.
    Stilwahl(const QString &stil, const std::optional<QPalette> &palette)
        : vorher(QApplication::style()->name())
    {
        // setStyle returns null for a name no plugin knows and leaves the current style in place.
        // The palette is set after the style, so that it overrides the one the style brings along.
        gefunden = QApplication::setStyle(stil) != nullptr;
        if (palette)
            QApplication::setPalette(*palette);
    }
    ~Stilwahl()
    {
        // A default-constructed palette has no colour set explicitly, which withdraws the test's
        // palette and lets the restored style's own colours apply again.
        QApplication::setPalette(QPalette());
        QApplication::setStyle(vorher);
    }
    QString vorher;
    bool gefunden = false;
};

// Counts every progress dialog that is shown anywhere in the program.
class DialogZaehler : public QObject {
public:
    // A filter on the application object sees the events of the objects in the main thread, so a
    // dialog need not be known beforehand. QObject's destructor takes the filter off again.
    DialogZaehler() { qApp->installEventFilter(this); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Counting the Show event rather than the dialog's creation leaves out a progress dialog
        // that is built but not brought up. Returning false lets the event go on to its receiver,
        // so that counting does not disturb the program.
        if (e->type() == QEvent::Show && qobject_cast<QProgressDialog *>(o))
            ++gezeigt;
        return false;
    }
    int gezeigt = 0;
};

// Counts the paint events of one widget.
class MalZaehler : public QObject {
public:
    // The filter hangs on this one widget, so paint events of its children, which are delivered to
    // the children themselves, are not counted.
    explicit MalZaehler(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++gemalt;
        return false;
    }
    int gemalt = 0;
};

} // namespace

// QTest runs the private slots in the order they are declared, and runs a test once per row its
// _data slot adds. The class holds no fields: a test sets up its own game, so what one row leaves
// behind does not reach the next.
class TestFrmQuisen : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startetInDieserReihenfolge();
    void verfuegbarkeit_data();
    void verfuegbarkeit();
    void menuebaum();
    void gesperrtesUntermenueOeffnetNicht();
    void steuerelementeAmEntwurfsplatz_data();
    void steuerelementeAmEntwurfsplatz();
    void wiederhergestelltHatEntwurfsgroesse();
    void anzeigefelderGelbUndLesbar_data();
    void anzeigefelderGelbUndLesbar();
    void zugaenglicheNamen();
    void ladenAbgebrochen();
    void ladeDateiWieDasMenue();
    void ladefehlerLassenStartzustand_data();
    void ladefehlerLassenStartzustand();
    void neueRunde();
    void antworten_data();
    void antworten();
    void neueRundeMittendrinSetztZurueck();
    void ladefehlerImWortlaut_data();
    void ladefehlerImWortlaut();
    void zerlegteUmlauteGeltenGleich_data();
    void zerlegteUmlauteGeltenGleich();
    void schnelleDateiOhneDialog();
    void haengendeDatei_data();
    void haengendeDatei();
    void endeWaehrendDesLadens();
    void fensterWegWaehrendDerArbeit_data();
    void fensterWegWaehrendDerArbeit();
    void langeTexteBleibenGanz();
    void langeTexteBegrenzt_data();
    void langeTexteBegrenzt();
    void markupBleibtText_data();
    void markupBleibtText();
    void enterUrteiltNicht();
    void tabWechseltZwischenFeldUndKnopf_data();
    void tabWechseltZwischenFeldUndKnopf();
    void tooltipZeigtGanzeUmschreibung_data();
    void tooltipZeigtGanzeUmschreibung();
    void umschreibungOhneMarkupFuerDenBildschirmleser();
    void beispielUmschreibungenPassenInsFeld();
    void grussInJedemZustand_data();
    void grussInJedemZustand();
    void drucken_data();
    void drucken();
    void langerAusdruck_data();
    void langerAusdruck();
    void schliessenFragtNichts_data();
    void schliessenFragtNichts();
};

void TestFrmQuisen::startetInDieserReihenfolge()
{
    // The opening screen comes last: the window is seeded, set up and visible behind it.
    struct Beobachter final : Eroeffnung {
        // Filled in after the window exists, since the check looks at that window while the window
        // already needs the opening screen to be constructed. Calling zeigeModal() before then
        // would throw std::bad_function_call.
        std::function<void()> beimZeigen;
        void zeigeModal() override { beimZeigen(); }
    } eroeffnung;
    FakePlattform fakes;
    // Put together by hand instead of through Spiel, so that the observing opening screen above
    // can take the place of the fake one.
    const Plattform plattform{fakes.meldung, fakes.dateiDialog, fakes.drucker, fakes.zufall, eroeffnung, fakes.version,
                              fakes.dateiOeffner};
    frm_Quisen fenster(plattform);
    QVERIFY(!fenster.isVisible());
    QCOMPARE(fenster.windowTitle(), u"Das heitere Wortolino"_s);

    int gezeigt = 0;
    eroeffnung.beimZeigen = [&] {
        // Counted before the checks, because a failing check returns from this lambda alone. The
        // count then still tells apart a screen that was shown with a wrong window behind it from
        // one that was not shown.
        ++gezeigt;
        QCOMPARE(fakes.zufall.gesaet, 1);
        QVERIFY(fenster.isVisible());
        QVERIFY(fenster.windowState() & Qt::WindowMaximized);
        QVERIFY(!fenster.findChild<QAction *>(u"mnu_Quisen_neu"_s)->isEnabled());
    };
    fenster.Form_Load();
    // Without this comparison the test would pass if the opening screen were left out, since the
    // checks inside the lambda would then not run at all.
    QCOMPARE(gezeigt, 1);
    QCOMPARE(fakes.zufall.gesaet, 1);
    QVERIFY(fakes.meldung.gezeigt.isEmpty());
}

void TestFrmQuisen::verfuegbarkeit_data()
{
    // Each step is a word that the test translates into actions on the game. The rows follow a
    // player's path, and the later ones show that an answer, a second round or a printout leaves
    // the state at InRunde.
    QTest::addColumn<QStringList>("schritte");
    QTest::addColumn<Zustand>("zustand");
    QTest::addColumn<QStringList>("fokussierbar");

    const QStringList keine;
    // cmd_Ergebnis stands first because the list is compared in order with what fokussierbar()
    // returns.
    const QStringList feldUndKnopf{u"cmd_Ergebnis"_s, u"txt_Suchbegriff"_s};
    QTest::addRow("start") << keine << Zustand::Start << keine;
    QTest::addRow("laden_abgebrochen") << QStringList{u"abbrechen"_s} << Zustand::Start << keine;
    QTest::addRow("laedt") << QStringList{u"haengt"_s} << Zustand::Laedt << keine;
    QTest::addRow("nach_laden") << QStringList{u"laden"_s} << Zustand::NachLaden << keine;
    QTest::addRow("in_runde") << QStringList{u"laden"_s, u"runde"_s} << Zustand::InRunde << feldUndKnopf;
    QTest::addRow("nach_antwort") << QStringList{u"laden"_s, u"runde"_s, u"antwort"_s} << Zustand::InRunde
                                  << feldUndKnopf;
    QTest::addRow("zweite_runde") << QStringList{u"laden"_s, u"runde"_s, u"runde"_s} << Zustand::InRunde
                                  << feldUndKnopf;
    QTest::addRow("gedruckt") << QStringList{u"laden"_s, u"runde"_s, u"drucken"_s} << Zustand::InRunde
                              << feldUndKnopf;
}

// The window shows exactly what the game's table offers in the state the
// steps lead to; the labels stay enabled and the display boxes disabled.
void TestFrmQuisen::verfuegbarkeit()
{
    QFETCH(QStringList, schritte);
    QFETCH(Zustand, zustand);
    QFETCH(QStringList, fokussierbar);

    Spiel spiel;
    auto schleuse = std::make_shared<Schleuse>();
    for (const QString &schritt : schritte) {
        // Loading is a passing state. The gated device stops the reader inside the file, and
        // waiting for leserWartet() makes sure it really is there, so that the state Laedt holds
        // still while it is examined.
        if (schritt == u"haengt") {
            spiel.fakes.dateiOeffner.geraet([schleuse] {
                return std::make_unique<GesperrteDatei>(schleuse, "1\r\nSpät\r\nKam doch noch\r\n", false);
            });
            spiel.fakes.dateiDialog.antworten << spiel.dir.filePath(u"haengt.txt"_s);
            QVERIFY(spiel.waehle(u"mnu_Laden"_s));
            QTRY_VERIFY(schleuse->leserWartet());
        } else if (schritt == u"abbrechen") {
            // An empty path is what the file dialog answers when the player cancels it.
            spiel.fakes.dateiDialog.antworten << QString();
            QVERIFY(spiel.waehle(u"mnu_Laden"_s));
            QVERIFY(spiel.wartetAufDasLaden());
        } else if (schritt == u"laden") {
            QVERIFY(spiel.lade(dreiPaare));
        } else if (schritt == u"runde") {
            QVERIFY(spiel.neueRunde());
        } else if (schritt == u"antwort") {
            QVERIFY(spiel.antworte(u"Haus"_s));
        } else if (schritt == u"drucken") {
            // Two printouts follow, the list and the result, and each takes one answer from the
            // queue; true means the print dialog was confirmed.
            spiel.fakes.drucker.antworten << true << true;
            QVERIFY(spiel.waehle(u"mnu_Druck_Liste"_s));
            QVERIFY(spiel.waehle(u"mnu_Druck_Ergebnis"_s));
        }
    }
    const QStringList immer{u"lbl_ueberschrift"_s, u"Lbl_Suchbegriff"_s, u"lbl_Versuche"_s, u"lbl_Ergebnis"_s};
    QStringList erwartet;
    for (const QString &name : alleElemente) {
        // The leading :: is needed, because inside this member function the plain name means the
        // test slot and not the game's table. A name without a row in the table counts as enabled
        // only if it is one of the four labels.
        const auto zeile = std::find_if(::verfuegbarkeit.begin(), ::verfuegbarkeit.end(), [&](const Verfuegbarkeit &z) {
            return objektname(z.element) == name;
        });
        const bool an = zeile != ::verfuegbarkeit.end() ? bietet(zustand, zeile->element) : immer.contains(name);
        if (an)
            erwartet << name;
    }
    QCOMPARE(spiel.verfuegbar(), erwartet);
    QCOMPARE(spiel.fokussierbar(), fokussierbar);
    QCOMPARE(spiel.fenster.zustand(), zustand);
    if (zustand != Zustand::Laedt)
        return;
    // While a file is read, no way starts another load, a round or a printout.
    spiel.fenster.ladeDatei(spiel.schreibe(dreiPaare));
    for (const QString &befehl : {u"mnu_Laden"_s, u"mnu_Quisen_neu"_s, u"mnu_Druck_Liste"_s, u"mnu_Druck_Ergebnis"_s})
        spiel.finde<QAction>(befehl)->trigger();
    // One opening and one dialog are those of the hanging load itself. A direct ladeDatei() that
    // got through would raise the openings to 2, and a menu command that got through would raise
    // one of the other counts.
    QCOMPARE(spiel.fakes.dateiOeffner.oeffnungen(), 1);
    QCOMPARE(spiel.fakes.dateiDialog.antworten.aufrufe(), 1);
    QCOMPARE(spiel.fakes.drucker.dialoge(), 0);
    QCOMPARE(spiel.fenster.zustand(), Zustand::Laedt);
    // The file comes after all, and loads.
    schleuse->lassLos();
    QVERIFY(spiel.wartetAufDasLaden());
    QCOMPARE(spiel.verfuegbar(), nachLaden);
}

void TestFrmQuisen::menuebaum()
{
    Spiel spiel;
    QStringList baum;
    // Walks the menus depth first and writes one line per entry. The lambda calls itself, which
    // needs a std::function captured by reference; with auto its type would not be known inside
    // its own body.
    std::function<void(const QList<QAction *> &, int)> gehe = [&](const QList<QAction *> &aktionen, int ebene) {
        for (QAction *a : aktionen) {
            // Level, object name and visible text, as in "2 mnu_Laden Daten &Laden". Name and text
            // go in with one arg() call, so that a percent sign with a digit in the name is not
            // itself filled in.
            QString zeile = u"%1 %2 %3"_s.arg(ebene).arg(a->objectName(), a->text());
            // The words appended here and below appear in none of the expected lines. A separator,
            // a shortcut, a hidden entry or a checkable one therefore fails the comparison and is
            // named in its output.
            if (a->isSeparator())
                zeile += u" Trenner"_s;
            if (!a->shortcut().isEmpty())
                zeile += u" Kurzbefehl"_s;
            if (!a->isVisible() || a->isCheckable())
                zeile += u" falsch"_s;
            baum << zeile;
            if (a->menu())
                gehe(a->menu()->actions(), ebene + 1);
        }
    };
    gehe(spiel.fenster.menuBar()->actions(), 1);

    QCOMPARE(baum, (QStringList{
                       u"1 mnu_Datei &Datei"_s,
                       u"2 mnu_Laden Daten &Laden"_s,
                       u"2 mnu_Druck &Druck"_s,
                       u"3 mnu_Druck_Liste &Liste der Begriffe"_s,
                       u"3 mnu_Druck_Ergebnis Ihr &Ergebnis"_s,
                       u"2 mnu_ende &Ende"_s,
                       u"1 mnu_quisen &Quisen"_s,
                       u"2 mnu_Quisen_neu Neue &Runde"_s,
                       u"1 mnu_info &?"_s,
                   }));
}

void TestFrmQuisen::gesperrtesUntermenueOeffnetNicht()
{
    Spiel spiel;
    QVERIFY(QTest::qWaitForWindowExposed(&spiel.fenster));
    auto *datei = spiel.finde<QMenu>(u"mnu_Datei"_s);
    auto *druck = spiel.finde<QMenu>(u"mnu_Druck"_s);

    // Points at "Druck" with the mouse and the keyboard; returns whether its submenu came up.
    const auto versuche = [&] {
        // A menu takes the pointer's first move for a choice only when it moves
        // off where it stood at the popup (Qt 6.8): it starts elsewhere each time.
        QTest::mouseMove(&spiel.fenster, QPoint(spiel.fenster.width() - 1, spiel.fenster.height() - 1));
        // The popup has to be on the screen before the position of its entries is asked for and
        // before mouse events can reach it.
        datei->popup(spiel.fenster.mapToGlobal(QPoint(0, 0)));
        if (!QTest::qWaitForWindowExposed(datei))
            return false;
        const QPoint mitte = datei->actionGeometry(druck->menuAction()).center();
        // Three attempts in a row, by hovering, by clicking and with the right arrow key, since
        // any one of them can open a submenu.
        QTest::mouseMove(datei, mitte);
        QTest::mouseClick(datei, Qt::LeftButton, {}, mitte);
        QTest::keyClick(datei, Qt::Key_Right);
        // An unlocked submenu ends this wait as soon as it shows. For a locked one the whole 300
        // ms pass, as its absence can be established only by waiting.
        const bool offen = QTest::qWaitFor([&] { return druck->isVisible(); }, 300);
        // Both menus are closed again, so that the second attempt starts from the same situation
        // as the first.
        druck->hide();
        datei->hide();
        return offen;
    };
    // The same attempt is made before and after loading. The success afterwards proves that the
    // gestures can open the submenu at all; without it, this failure could also mean that they
    // missed the entry.
    QVERIFY(!versuche());
    QVERIFY(spiel.lade(dreiPaare));
    QVERIFY(versuche());
}

void TestFrmQuisen::steuerelementeAmEntwurfsplatz_data()
{
    QTest::addColumn<QString>("name");
    // Position and size in twips, 1440 to the inch. At 96 dpi 15 twips make one pixel, so
    // txt_Umschreibung with (120, 600, 6375, 615) lies at 8, 40 and measures 425 by 41 pixels.
    QTest::addColumn<QRect>("twips");
    // The word fenster marks a control that takes over the window's font; normal and fett stand
    // for a font of its own at 12 points, plain or bold.
    QTest::addColumn<QString>("schrift");

    QTest::addRow("lbl_ueberschrift") << u"lbl_ueberschrift"_s << QRect(120, 120, 6255, 375) << u"fett"_s;
    QTest::addRow("txt_Umschreibung") << u"txt_Umschreibung"_s << QRect(120, 600, 6375, 615) << u"normal"_s;
    QTest::addRow("Lbl_Suchbegriff") << u"Lbl_Suchbegriff"_s << QRect(120, 1320, 6255, 375) << u"fett"_s;
    QTest::addRow("txt_Suchbegriff") << u"txt_Suchbegriff"_s << QRect(120, 1920, 6375, 615) << u"normal"_s;
    QTest::addRow("lbl_Versuche") << u"lbl_Versuche"_s << QRect(120, 3240, 2535, 375) << u"normal"_s;
    QTest::addRow("txt_versuche") << u"txt_versuche"_s << QRect(3120, 3240, 1455, 375) << u"fenster"_s;
    QTest::addRow("lbl_Ergebnis") << u"lbl_Ergebnis"_s << QRect(120, 3840, 2655, 375) << u"normal"_s;
    QTest::addRow("txt_Ergebnis") << u"txt_Ergebnis"_s << QRect(3120, 3840, 1455, 375) << u"fenster"_s;
    QTest::addRow("cmd_Ergebnis") << u"cmd_Ergebnis"_s << QRect(3360, 2760, 3135, 375) << u"fenster"_s;
}

void TestFrmQuisen::steuerelementeAmEntwurfsplatz()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(QString, schrift);

    Spiel spiel;
    QWidget *w = spiel.finde<QWidget>(name);
    QVERIFY(w);
    const auto px = Hilfen::pixelAusTwips;
    // The two directions are converted separately, as a screen may report different resolutions
    // across and down.
    const int dx = spiel.fenster.logicalDpiX();
    const int dy = spiel.fenster.logicalDpiY();
    const QRect erwartet(px(twips.x(), dx), px(twips.y(), dy), px(twips.width(), dx), px(twips.height(), dy));
    QCOMPARE(w->geometry(), erwartet);
    QCOMPARE(w->parentWidget(), spiel.fenster.centralWidget());

    // Maximized or resized, nothing moves.
    spiel.fenster.resize(1500, 1200);
    // The same pixel rectangle must hold in a larger window. A layout manager on the central
    // widget would stretch or shift the control here.
    QCOMPARE(w->geometry(), erwartet);

    if (schrift == u"fenster") {
        // Qt sets this attribute when a widget is given a font of its own. Comparing the fonts
        // alone would not notice a control that was set to the window's font explicitly and would
        // stop following it.
        QVERIFY(!w->testAttribute(Qt::WA_SetFont));
        QCOMPARE(w->font(), spiel.fenster.font());
    } else {
        // These lines look at the font that was asked for, while the QFontInfo checks further down
        // look at the one the system really supplied.
        QCOMPARE(w->font().pointSize(), 12);
        QCOMPARE(w->font().bold(), schrift == u"fett");
        // The designed face first where it is installed; a missing one is left out, as Qt
        // would only ask the system for its substitutes before trying the next.
        const bool entworfeneDa = QFontDatabase::families().contains(u"MS Sans Serif"_s, Qt::CaseInsensitive);
        // value(0) yields an empty string for an empty family list, so a control without the
        // expected families fails the comparison instead of reading past the end.
        QCOMPARE(w->font().families().value(0), entworfeneDa ? u"MS Sans Serif"_s : u"Liberation Sans"_s);
        // Whatever face stands in, it is a sans-serif at the designed size.
        QCOMPARE(QFontInfo(w->font()).pointSize(), 12);
        QCOMPARE(QFontInfo(w->font()).bold(), schrift == u"fett");
    }
}

void TestFrmQuisen::wiederhergestelltHatEntwurfsgroesse()
{
    Spiel spiel;
    QVERIFY(QTest::qWaitForWindowExposed(&spiel.fenster));
    spiel.fenster.showNormal();
    const auto px = Hilfen::pixelAusTwips;
    // The central widget is measured, not the window, because the menu bar takes its height on
    // top. The window manager changes the size in its own time, hence the repeated comparison. At
    // 96 dpi the target is 450 by 347 pixels.
    QTRY_COMPARE(spiel.fenster.centralWidget()->size(),
                 QSize(px(6750, spiel.fenster.logicalDpiX()), px(5205, spiel.fenster.logicalDpiY())));
}

void TestFrmQuisen::anzeigefelderGelbUndLesbar_data()
{
    QTest::addColumn<QString>("stil");
    QTest::addColumn<std::optional<QPalette>>("palette");

    // Qt's own and those of adwaita-qt6, each with its own palette, then every
    // other style installed here.
    QStringList stile{u"Fusion"_s, u"Windows"_s, u"Adwaita"_s, u"Adwaita-Dark"_s, u"Adwaita-HighContrast"_s,
                      u"Adwaita-HighContrastInverse"_s};
    // Style names are matched without regard to case, so a factory key such as "fusion" does not
    // bring a second row for a style already listed.
    for (const QString &weiterer : QStyleFactory::keys())
        if (!stile.contains(weiterer, Qt::CaseInsensitive))
            stile << weiterer;
    // The empty optional leaves the style with its own palette.
    for (const QString &stil : stile)
        QTest::addRow("%s", qPrintable(stil)) << stil << std::optional<QPalette>();
    // A dark colour scheme of the desktop, which Qt's own styles follow.
    const QPalette dunkel(QColor(0x35, 0x35, 0x35), QColor(0x2d, 0x2d, 0x2d));
    // The palette was built from a button and a window colour; Qt derives the other roles from
    // these two, with light text for a dark window.
    QTest::addRow("Fusion_dunkel") << u"Fusion"_s << std::optional<QPalette>(dunkel);
    QTest::addRow("Windows_dunkel") << u"Windows"_s << std::optional<QPalette>(dunkel);
}

void TestFrmQuisen::anzeigefelderGelbUndLesbar()
{
    QFETCH(QString, stil);
    QFETCH(std::optional<QPalette>, palette);
    // Declared before the game and the opening screen, and so destroyed after them: the style
    // switches back when their widgets are already gone.
    const Stilwahl wahl(stil, palette);
    // QSKIP leaves the function for this row, and the destructor above still restores the style. A
    // style missing on the machine is reported as skipped, not as failed.
    if (!wahl.gefunden)
        QSKIP(qPrintable(u"Stil %1 ist nicht installiert (adwaita-qt6)"_s.arg(stil)));

    Spiel spiel;
    QVERIFY(spiel.lade(dreiPaare));
    QVERIFY(spiel.neueRunde());
    // The guess box needs some text, since an empty one would be measured as a plain area with a
    // contrast of 1.
    spiel.text(u"txt_Suchbegriff"_s)->setText(u"Wagen"_s);
    // Inactive windows are drawn paler by some styles; the player reads the active one.
    spiel.fenster.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&spiel.fenster));

    for (const QString &name : {u"txt_Umschreibung"_s, u"txt_versuche"_s, u"txt_Ergebnis"_s}) {
        QLineEdit *feld = spiel.text(name);
        // Styles usually grey out a disabled field, so the yellow fill below is a real test only
        // while the field is in fact disabled.
        QVERIFY2(!feld->isEnabled(), qPrintable(name));
        // The fill right of the text is yellow, not greyed, and the text dark on it.
        const QImage bild = feld->grab().toImage();
        // Six pixels in from the right edge is inside the frame, and half the height is level with
        // the text. In an image 425 by 41 pixels that is the point 419, 20.
        QCOMPARE(bild.pixelColor(bild.width() - 6, bild.height() / 2), QColor(255, 255, 0));
        const Gezeichnet text = textImFeld(feld, 4);
        QCOMPARE(text.grund, QColor(255, 255, 0));
        // 4.5 to 1 is the least contrast the readability guidelines ask for in text of normal
        // size. A failure prints the field's name and the measured ratio.
        QVERIFY2(text.kontrast >= 4.5, qPrintable(u"%1: %2:1"_s.arg(name).arg(text.kontrast)));
    }

    // Every other text the player reads, the opening screen's included, each
    // in its window while that is the active one.
    const auto lesbar = [](const QList<QPair<QWidget *, int>> &texte) {
        // Returns the first text that is too pale, with its ratio, or an empty string. Comparing
        // the result with QString() puts the culprit into the failure output, and the lambda can
        // return a value, which QVERIFY inside it would not allow.
        for (const auto &[w, rand] : texte) {
            const Gezeichnet text = textImFeld(w, rand);
            if (text.kontrast < 4.5)
                return u"%1: %2:1"_s.arg(w->objectName(), QString::number(text.kontrast));
        }
        return QString();
    };
    // The second number is the margin cut off before measuring: 4 pixels for controls that draw a
    // frame, none for the menu bar and the labels.
    QList<QPair<QWidget *, int>> imHauptfenster{
        {spiel.text(u"txt_Suchbegriff"_s), 4}, {spiel.knopf(), 4}, {spiel.fenster.menuBar(), 0}};
    for (QLabel *label : spiel.fenster.findChildren<QLabel *>())
        imHauptfenster.append({label, 0});
    QCOMPARE(lesbar(imHauptfenster), QString());

    frm_eroeffnung eroeffnung(spiel.fakes.version);
    // Opened with show() rather than modally, so that the test goes on running while the screen is
    // up.
    eroeffnung.show();
    eroeffnung.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&eroeffnung));
    QList<QPair<QWidget *, int>> aufDerEroeffnung;
    // Labels that hold a picture have no text to measure and are left out.
    for (QLabel *label : eroeffnung.findChildren<QLabel *>())
        if (label->pixmap().isNull())
            aufDerEroeffnung.append({label, 0});
    QCOMPARE(lesbar(aufDerEroeffnung), QString());
}

void TestFrmQuisen::zugaenglicheNamen()
{
    Spiel spiel;
    // Asks the accessibility interface for the name it would give to a screen reader, which may
    // come from a neighbouring label or an explicit text and not from what the box contains.
    const auto name = [](QObject *o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name); };
    QCOMPARE(name(spiel.text(u"txt_Umschreibung"_s)), u"Umschreibung des gesuchten Begriffs"_s);
    QCOMPARE(name(spiel.text(u"txt_Suchbegriff"_s)), u"der gesuchte Begriff"_s);
    QCOMPARE(name(spiel.text(u"txt_versuche"_s)), u"Anzahl der Versuche"_s);
    QCOMPARE(name(spiel.text(u"txt_Ergebnis"_s)), u"davon richtig:"_s);
    QCOMPARE(name(spiel.knopf()), u"Vergleichen"_s);
    // The buddy link ties the label to the guess box, which assistive software uses to announce
    // the one with the other.
    QCOMPARE(spiel.finde<QLabel>(u"Lbl_Suchbegriff"_s)->buddy(), spiel.text(u"txt_Suchbegriff"_s));
    QAccessibleInterface *datei = QAccessible::queryAccessibleInterface(spiel.finde<QMenu>(u"mnu_Datei"_s));
    // The menu text is "Daten &Laden"; the mark for the shortcut letter must not turn up in the
    // spoken name.
    QCOMPARE(datei->child(0)->text(QAccessible::Name), u"Daten Laden"_s);
}

void TestFrmQuisen::ladenAbgebrochen()
{
    Spiel spiel;
    spiel.fakes.dateiDialog.antworten << QString();
    // A snapshot of the view taken before the action and compared afterwards, so that a change in
    // a place the test does not think of is noticed as well.
    const QStringList vorher = spiel.ansicht();
    QVERIFY(spiel.waehle(u"mnu_Laden"_s));
    QVERIFY(spiel.wartetAufDasLaden());
    QCOMPARE(spiel.fakes.dateiDialog.antworten.aufrufe(), 1);
    QVERIFY(spiel.fakes.meldung.gezeigt.isEmpty());
    QCOMPARE(spiel.ansicht(), vorher);

    // Loaded at once afterwards; the first description only comes with a round.
    QVERIFY(spiel.lade(dreiPaare));
    QCOMPARE(spiel.verfuegbar(), nachLaden);
    QVERIFY(spiel.text(u"txt_Umschreibung"_s)->text().isEmpty());
    QVERIFY(spiel.text(u"txt_versuche"_s)->text().isEmpty());
    QVERIFY(spiel.text(u"txt_Ergebnis"_s)->text().isEmpty());
}

void TestFrmQuisen::ladeDateiWieDasMenue()
{
    // A path handed in directly loads as one chosen in the dialog, without it.
    Spiel spiel;
    // The opener is told to go to the real file system here, because the path leads to a file that
    // schreibe() has put into the temporary directory.
    spiel.fakes.dateiOeffner.echt();
    spiel.fenster.ladeDatei(spiel.schreibe(dreiPaare));
    QVERIFY(spiel.wartetAufDasLaden());
    QCOMPARE(spiel.fakes.dateiDialog.antworten.aufrufe(), 0);
    QCOMPARE(spiel.verfuegbar(), nachLaden);

    // Loaded once, a second path is not even opened.
    const QStringList vorher = spiel.ansicht();
    spiel.fenster.ladeDatei(spiel.schreibe("1\r\nAnders\r\nEtwas anderes\r\n"));
    QCOMPARE(spiel.ansicht(), vorher);
    QVERIFY(spiel.fakes.meldung.gezeigt.isEmpty());
    QVERIFY(spiel.neueRunde());
    // With no random value queued the round takes the first pair. "Etwas anderes" in the box would
    // mean that the second file had replaced the first.
    QCOMPARE(spiel.text(u"txt_Umschreibung"_s)->text(), u"Darin wohnt man"_s);
}

void TestFrmQuisen::ladefehlerLassenStartzustand_data()
{
    // art says how the test prepares the path, inhalt is the file's content where there is one,
    // and ursache is a piece of the message's second line, not the whole line.
    QTest::addColumn<QString>("art");
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("ursache");

    QTest::addRow("fehlt") << u"fehlt"_s << QByteArray() << u"gibt es nicht"_s;
    QTest::addRow("verzeichnis") << u"verzeichnis"_s << QByteArray() << u"keine gewöhnliche Datei"_s;
    QTest::addRow("leer") << u"datei"_s << QByteArray() << u"leer"_s;
    QTest::addRow("keine_zahl") << u"datei"_s << QByteArray("drei\r\nA\r\na\r\n") << u"In Zeile 1 steht „drei“"_s;
    // One more than the 60 pairs allowed. The file ends after this number, so the count alone has
    // to be enough for the refusal.
    QTest::addRow("zu_viele") << u"datei"_s << QByteArray("61\r\n") << u"höchstens 60 Paare"_s;
    QTest::addRow("ausserhalb") << u"datei"_s << QByteArray("40000\r\n") << u"„40000“"_s;
    // The length is given because the content holds a zero byte, at which a plain string literal
    // would end: 3 bytes for the count, 5 for the line with the zero byte and 3 for the last line
    // make 11.
    QTest::addRow("keine_textdatei") << u"datei"_s << QByteArray("1\r\nA\0b\r\nB\r\n", 11) << u"Zeile 2"_s;
    QTest::addRow("zu_frueh_zu_ende") << u"datei"_s << QByteArray("3\r\nA\r\na\r\nB\r\n")
                                      << u"Die Datei endet in Zeile 4; angekündigt waren 3 Paare, gefunden 1."_s;
    QTest::addRow("anzahl_99999") << u"datei"_s << QByteArray("99999\r\nA\r\na\r\n") << u"„99999“"_s;
    QTest::addRow("zahl_als_wort") << u"datei"_s << QByteArray("zwölf\r\nA\r\na\r\n") << u"„zwölf“"_s;
    // A picture chosen by mistake: its first bytes, as Windows-1252, stand where the count belongs.
    QTest::addRow("binaer") << u"datei"_s
                            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"
                                          "\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1f\xf3\xff" "a",
                                          33)
                            << u"In Zeile 1 steht „‰PNG“"_s;
    // Megabytes without a line end; the message quotes only the field's beginning.
    QTest::addRow("endlose_zahl") << u"datei"_s << QByteArray(4 * 1024 * 1024, '7')
                                  << u"„%1…“"_s.arg(QString(16, u'7'));
    // Opening either one without care would wait or read forever.
    QTest::addRow("pipe") << u"pipe"_s << QByteArray() << u"benannte Pipe (FIFO)"_s;
    // Reading /dev/zero delivers zero bytes without end, so the refusal has to come from the kind
    // of file and not from its content.
    QTest::addRow("geraet") << u"geraet"_s << QByteArray() << u"keine gewöhnliche Datei"_s;
}

void TestFrmQuisen::ladefehlerLassenStartzustand()
{
    QFETCH(QString, art);
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, ursache);

    Spiel spiel;
    QString pfad = spiel.dir.filePath(u"kaputt.txt"_s);
    // For the row "fehlt" none of these branches applies, and the path goes on pointing to
    // nothing.
    if (art == u"verzeichnis")
        QVERIFY(QDir(spiel.dir.path()).mkdir(u"kaputt.txt"_s));
    else if (art == u"pipe")
        QVERIFY(::mkfifo(QFile::encodeName(pfad).constData(), 0600) == 0);
    else if (art == u"geraet")
        pfad = u"/dev/zero"_s;
    else if (art == u"datei")
        pfad = spiel.schreibe(inhalt);
    const QStringList vorher = spiel.ansicht();
    spiel.fakes.dateiDialog.antworten << pfad;
    spiel.fakes.dateiOeffner.echt();
    spiel.fakes.meldung.erwarte();
    QVERIFY(spiel.waehle(u"mnu_Laden"_s));
    QVERIFY(spiel.wartetAufDasLaden());

    // A failed load produces a single message of two lines: the first names the file, the second
    // gives the cause.
    QCOMPARE(spiel.fakes.meldung.gezeigt.size(), 1);
    const QStringList zeilen = spiel.fakes.meldung.gezeigt.constFirst().split(u"\r\n"_s);
    QCOMPARE(zeilen.size(), 2);
    QVERIFY2(zeilen.at(0).contains(pfad), qPrintable(zeilen.at(0)));
    QVERIFY2(zeilen.at(1).contains(ursache), qPrintable(zeilen.at(1)));
    // The bound matters most for the row with four megabytes of digits: quoted in full, they would
    // make a message no screen can show.
    QVERIFY2(zeilen.at(1).size() < 200, qPrintable(zeilen.at(1).left(200)));
    QCOMPARE(spiel.verfuegbar(), startZustand);
    QCOMPARE(spiel.ansicht(), vorher);

    // The failure must leave nothing behind that stands in the way of a good file. The message
    // count staying at 1 shows that the second load raised no complaint.
    QVERIFY(spiel.lade(dreiPaare));
    QCOMPARE(spiel.fakes.meldung.gezeigt.size(), 1);
    QCOMPARE(spiel.verfuegbar(), nachLaden);
}

void TestFrmQuisen::neueRunde()
{
    Spiel spiel;
    QVERIFY(QTest::qWaitForWindowActive(&spiel.fenster));
    QVERIFY(spiel.lade(dreiPaare));
    // With three pairs 0.9 leads to the third, as 0.9 times 3 is 2.7, which lies in the last
    // third. Its description is the one expected below.
    spiel.fakes.zufall.werte << 0.9f;
    QVERIFY(spiel.neueRunde());
    QCOMPARE(spiel.text(u"txt_versuche"_s)->text(), u"0"_s);
    QCOMPARE(spiel.text(u"txt_Ergebnis"_s)->text(), u"0"_s);
    QCOMPARE(spiel.text(u"txt_Umschreibung"_s)->text(), u"Eine Frucht"_s);
    QVERIFY(spiel.text(u"txt_Suchbegriff"_s)->text().isEmpty());
    // Focus moves when the window system's events are handled, so the comparison is repeated until
    // it holds or times out.
    QTRY_COMPARE(QApplication::focusWidget(), spiel.text(u"txt_Suchbegriff"_s));
}

void TestFrmQuisen::antworten_data()
{
    // The draw that picks the term asked for; the draw for the term after it is the same in all
    // rows.
    QTest::addColumn<float>("zufall");
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<QString>("meldung");
    QTest::addColumn<QString>("richtig");

    const QString falschHaus = u"Leider Falsch!\r\nrichtig ist : \r\nHaus"_s;
    const QString glueckwunsch = u"Herzlichen Glückwünsch!"_s;
    QTest::addRow("richtig") << 0.0f << u"Haus"_s << glueckwunsch << u"1"_s;
    QTest::addRow("falsch") << 0.0f << u"Baum"_s << falschHaus << u"0"_s;
    QTest::addRow("leer") << 0.0f << QString() << falschHaus << u"0"_s;
    // Upper and lower case are told apart, so "haus" is wrong for "Haus".
    QTest::addRow("gross_klein") << 0.0f << u"haus"_s << falschHaus << u"0"_s;
    // Blanks behind the guess do not count, while the next row shows that a blank in front makes
    // it wrong.
    QTest::addRow("blanks_hinten") << 0.0f << u"Haus   "_s << glueckwunsch << u"1"_s;
    QTest::addRow("blank_vorn") << 0.0f << u" Haus"_s << falschHaus << u"0"_s;
    // The file holds "Roter Apfel" with three blanks behind it; the message must show the term
    // without them.
    QTest::addRow("begriff_ohne_end_blanks") << 0.9f << u"Roter"_s
                                             << u"Leider Falsch!\r\nrichtig ist : \r\nRoter Apfel"_s << u"0"_s;
    QTest::addRow("klammern_bleiben_text") << 0.5f << u"fett"_s
                                           << u"Leider Falsch!\r\nrichtig ist : \r\n<b>fett</b>"_s << u"0"_s;
    QTest::addRow("klammern_richtig") << 0.5f << u"<b>fett</b>"_s << glueckwunsch << u"1"_s;
}

void TestFrmQuisen::antworten()
{
    QFETCH(float, zufall);
    QFETCH(QString, antwort);
    QFETCH(QString, meldung);
    QFETCH(QString, richtig);

    Spiel spiel;
    QVERIFY(QTest::qWaitForWindowActive(&spiel.fenster));
    QVERIFY(spiel.lade(dreiPaare));
    // Two draws are needed: the first picks the term for the new round, the second, 0.5, the
    // following one, whose description "In spitzen Klammern" is expected at the end.
    spiel.fakes.zufall.werte << zufall << 0.5f;
    QVERIFY(spiel.neueRunde());

    QStringList waehrendDerMeldung;
    // The function given here runs while the message is up. It records that the counters still
    // read 0 and 0 then: they change only once the message has been dismissed.
    spiel.fakes.meldung.erwarte([&] {
        waehrendDerMeldung << spiel.text(u"txt_versuche"_s)->text() << spiel.text(u"txt_Ergebnis"_s)->text();
    });
    // Typed key by key, so the text passes through the guess box as from a keyboard. For the empty
    // answer no key is sent and the box stays empty.
    QTest::keyClicks(spiel.text(u"txt_Suchbegriff"_s), antwort);
    QTest::mouseClick(spiel.knopf(), Qt::LeftButton);

    QCOMPARE(spiel.fakes.meldung.gezeigt, QStringList{meldung});
    QCOMPARE(waehrendDerMeldung, (QStringList{u"0"_s, u"0"_s}));
    QCOMPARE(spiel.text(u"txt_versuche"_s)->text(), u"1"_s);
    QCOMPARE(spiel.text(u"txt_Ergebnis"_s)->text(), richtig);
    // Straight on to the next term, shown as typed in the file.
    QCOMPARE(spiel.text(u"txt_Umschreibung"_s)->text(), u"In spitzen Klammern"_s);
    QVERIFY(spiel.text(u"txt_Suchbegriff"_s)->text().isEmpty());
    QTRY_COMPARE(QApplication::focusWidget(), spiel.text(u"txt_Suchbegriff"_s));
}

void TestFrmQuisen::neueRundeMittendrinSetztZurueck()
{
    Spiel spiel;
    QVERIFY(spiel.lade(dreiPaare));
    // Four draws: for the first round, after each of the two answers, and for the second round.
    // The three zeros ask for "Haus" each time, so "Haus" is right and "Baum" wrong, which gives 2
    // tries and 1 hit. The last draw leads to "Roter Apfel".
    spiel.fakes.zufall.werte << 0.0f << 0.0f << 0.0f << 0.9f;
    QVERIFY(spiel.neueRunde());
    QVERIFY(spiel.antworte(u"Haus"_s));
    QVERIFY(spiel.antworte(u"Baum"_s));
    QCOMPARE(spiel.text(u"txt_versuche"_s)->text(), u"2"_s);
    QCOMPARE(spiel.text(u"txt_Ergebnis"_s)->text(), u"1"_s);

    QVERIFY(spiel.neueRunde());
    QCOMPARE(spiel.text(u"txt_versuche"_s)->text(), u"0"_s);
    QCOMPARE(spiel.text(u"txt_Ergebnis"_s)->text(), u"0"_s);
    QCOMPARE(spiel.text(u"txt_Umschreibung"_s)->text(), u"Eine Frucht"_s);
    QCOMPARE(spiel.verfuegbar(), inRunde);

    // Counting goes on from zero, and the printout says so.
    QVERIFY(spiel.antworte(u"Roter Apfel"_s));
    spiel.fakes.drucker.antworten << true;
    QVERIFY(spiel.waehle(u"mnu_Druck_Ergebnis"_s));
    // Two heading lines come first, so the numbers stand at places 2 and 3, padded to three
    // digits. value() gives an empty string where a line is missing, so the comparison fails
    // without an access past the end.
    QCOMPARE(spiel.fakes.drucker.auftraege.value(0).value(2), u"Rateversuche:  001\r\n"_s);
    QCOMPARE(spiel.fakes.drucker.auftraege.value(0).value(3), u"davon richtig: 001\r\n"_s);
}

void TestFrmQuisen::ladefehlerImWortlaut_data()
{
    QTest::addColumn<QString>("art");
    QTest::addColumn<QByteArray>("inhalt");
    QTest::addColumn<QString>("ursache");

    // The rows for 0 and -3 contain a complete pair after the count. The count is judged first, so
    // that pair does not rescue the file.
    const QString keinePaare = u"In Zeile 1 steht die Anzahl „%1“; die Datei enthält also keine Paare zum Raten."_s;
    QTest::addRow("anzahl_null") << u"datei"_s << QByteArray("0\r\nHaus\r\nDarin wohnt man\r\n") << keinePaare.arg(u"0"_s);
    QTest::addRow("anzahl_negativ") << u"datei"_s << QByteArray("-3\r\nHaus\r\nDarin wohnt man\r\n")
                                    << keinePaare.arg(u"-3"_s);
    QTest::addRow("anzahl_minimum") << u"datei"_s << QByteArray("-32768\r\n") << keinePaare.arg(u"-32768"_s);
    // The literals here are split after the byte escapes because a hexadecimal escape takes in all
    // hex digits that follow: written in one piece, \xBF1 would be a single, far too large
    // character.
    QTest::addRow("bom_dann_windows_1252")
        << u"datei"_s << QByteArray("\xEF\xBB\xBF" "1\r\nL\xF6we\r\nK\xF6nig der Tiere\r\n")
        << u"Die Datei beginnt mit der Kennung für UTF-8 (BOM), aber Zeile 2 ist kein gültiges UTF-8; vielleicht "
           "wurde sie in Windows-1252 gespeichert."_s;
    QTest::addRow("geschuetztes_blank_nach_der_zahl")
        << u"datei"_s << QByteArray("1\xC2\xA0\r\nHaus\r\nDach\r\n")
        << u"In Zeile 1 gehört nur die Anzahl der Paare hin, aber nach „1“ steht ein geschütztes Leerzeichen "
           "(U+00A0); solche unsichtbaren Zeichen sind keine Ziffern."_s;
    QTest::addRow("zweites_bom_vor_der_zahl")
        << u"datei"_s << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "1\r\nHaus\r\nDach\r\n")
        << u"In Zeile 1 gehört nur die Anzahl der Paare hin, aber vor „1“ steht eine Byte-Order-Markierung "
           "(U+FEFF); solche unsichtbaren Zeichen sind keine Ziffern."_s;
    QTest::addRow("zwischen_den_ziffern")
        << u"datei"_s << QByteArray("1\xE2\x80\x8B" "2\r\n")
        << u"In Zeile 1 gehört nur die Anzahl der Paare hin, aber zwischen „1“ und „2“ steht ein Leerzeichen ohne "
           "Breite (U+200B); solche unsichtbaren Zeichen sind keine Ziffern."_s;
    // Two links point at each other, so following them does not arrive at a file; the test creates
    // them below.
    QTest::addRow("verweis_schleife") << u"schleife"_s << QByteArray()
                                      << u"Der Pfad führt über symbolische Verknüpfungen im Kreis und nie zu einer "
                                         "Datei."_s;
    QTest::addRow("name_zu_lang") << u"zu_lang"_s << QByteArray()
                                  << u"Der Name der Datei oder eines Ordners auf dem Weg dorthin ist zu lang für das "
                                     "Dateisystem."_s;
    // The system's words for the failed read, as the command line gives them.
    QTest::addRow("plattenfehler_mitten_in_der_datei")
        << u"plattenfehler"_s << QByteArray("2\r\nHaus\r\nDarin wohnt man\r\n")
        << u"Beim Lesen meldet der Datenträger einen Ein- oder Ausgabefehler (%1)."_s.arg(qt_error_string(EIO));
}

void TestFrmQuisen::ladefehlerImWortlaut()
{
    QFETCH(QString, art);
    QFETCH(QByteArray, inhalt);
    QFETCH(QString, ursache);

    Spiel spiel;
    QString pfad;
    if (art == u"datei") {
        pfad = spiel.schreibe(inhalt);
    } else if (art == u"plattenfehler") {
        // No such file is created. The path merely appears in the message, and the content comes
        // from the substituted device.
        pfad = spiel.dir.filePath(u"defekt.txt"_s);
    } else if (art == u"schleife") {
        pfad = spiel.dir.filePath(u"a.txt"_s);
        // QFile::link takes the target first and the new link's name second. This line makes a.txt
        // point to b.txt, and the next one makes b.txt point back to a.txt.
        QVERIFY(QFile::link(spiel.dir.filePath(u"b.txt"_s), pfad));
        QVERIFY(QFile::link(pfad, spiel.dir.filePath(u"b.txt"_s)));
    } else {
        // With its ending the name has 304 characters, more than the 255 bytes common file systems
        // allow for one name.
        pfad = spiel.dir.filePath(QString(300, u'x') + u".txt"_s);
    }
    spiel.fakes.dateiDialog.antworten << pfad;
    // The content announces two pairs and holds one. A reader that took the failed read for the
    // end of the file would report a missing pair instead of the input and output error expected
    // here.
    if (art == u"plattenfehler")
        spiel.fakes.dateiOeffner.geraet([inhalt] { return std::make_unique<Plattenfehler>(inhalt); });
    else
        spiel.fakes.dateiOeffner.echt();
    spiel.fakes.meldung.erwarte();
    QVERIFY(spiel.waehle(u"mnu_Laden"_s));
    QVERIFY(spiel.wartetAufDasLaden());
    // The whole text is compared, not a piece of it: the first line with the path, then the cause
    // exactly as the row gives it.
    QCOMPARE(spiel.fakes.meldung.gezeigt,
             QStringList{u"Die Begriffsdatei „%1“ lässt sich nicht laden.\r\n"_s.arg(pfad) + ursache});
    // Nothing to play, so no round is offered; another file loads at once.
    QCOMPARE(spiel.verfuegbar(), startZustand);
    QVERIFY(spiel.lade(dreiPaare));
    QCOMPARE(spiel.verfuegbar(), nachLaden);
}

void TestFrmQuisen::zerlegteUmlauteGeltenGleich_data()
{
    QTest::addColumn<QByteArray>("begriff");
    QTest::addColumn<QString>("antwort");
    QTest::addColumn<QString>("meldung");

    const QString glueckwunsch = u"Herzlichen Glückwünsch!"_s;
    // The letter o followed by the combining diaeresis U+0308, in UTF-8 the bytes CC 88. It looks
    // like the single character ö on the next line but is a different string.
    const QByteArray zerlegt = "Mo\xCC\x88we";
    const QByteArray zusammen = "M\xC3\xB6we";
    QTest::addRow("zerlegt_gegen_getippt") << zerlegt << u"Möwe"_s << glueckwunsch;
    QTest::addRow("zerlegt_gegen_zerlegt") << zerlegt << u"Mo\u0308we"_s << glueckwunsch;
    QTest::addRow("zusammen_gegen_zerlegt") << zusammen << u"Mo\u0308we"_s << glueckwunsch;
    QTest::addRow("zusammen_gegen_getippt") << zusammen << u"Möwe"_s << glueckwunsch;
    // The message shows the term as the file holds it.
    QTest::addRow("zerlegt_falsch") << zerlegt << u"Mowe"_s << u"Leider Falsch!\r\nrichtig ist : \r\nMo\u0308we"_s;
    // Treating both spellings of the umlaut as equal must not also make upper and lower case
    // equal.
    QTest::addRow("zerlegt_gross_klein") << zerlegt << u"MÖWE"_s << u"Leider Falsch!\r\nrichtig ist : \r\nMo\u0308we"_s;
}

void TestFrmQuisen::zerlegteUmlauteGeltenGleich()
{
    QFETCH(QByteArray, begriff);
    QFETCH(QString, antwort);
    QFETCH(QString, meldung);

    Spiel spiel;
    QVERIFY(spiel.lade("1\r\n" + begriff + "\r\nSeevogel\r\n"));
    QVERIFY(spiel.neueRunde());
    // Key by key, as a German keyboard sends "ö"; the combining mark comes as text without a key.
    for (const QChar c : antwort) {
        // For Latin-1 characters Qt's key code is the capital letter's code: ö, U+00F6, becomes Ö,
        // U+00D6. The combining mark U+0308 lies above that range and has no key, so it is sent as
        // text with an unknown key.
        const auto taste = c.unicode() < 0x100 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, spiel.text(u"txt_Suchbegriff"_s), taste, QString(c), Qt::NoModifier);
    }
    // The box keeps the spelling as typed. This shows that the two forms are brought together when
    // the guess is compared and not already while it is entered.
    QCOMPARE(spiel.text(u"txt_Suchbegriff"_s)->text(), antwort);
    spiel.fakes.meldung.erwarte();
    // Serves the next term, which is drawn right after the verdict.
    spiel.fakes.zufall.werte << 0.0f;
    QTest::mouseClick(spiel.knopf(), Qt::LeftButton);
    QCOMPARE(spiel.fakes.meldung.gezeigt, QStringList{meldung});
}

void TestFrmQuisen::schnelleDateiOhneDialog()
{
    // Stands before the game, so a progress dialog shown while the game is being set up would be
    // counted too.
    DialogZaehler zaehler;
    Spiel spiel;
    QVERIFY(spiel.lade(dreiPaare));
    // Back from the handler with the file read: nothing waited for a dialog or a timer.
    QCOMPARE(spiel.verfuegbar(), nachLaden);
    QCOMPARE(zaehler.gezeigt, 0);
    QVERIFY(spiel.fakes.meldung.gezeigt.isEmpty());
}

void TestFrmQuisen::haengendeDatei_data()
{
    QTest::addColumn<QString>("wie");
    QTest::addRow("abgebrochen") << u"abbrechen"_s;
    QTest::addRow("kommt_doch_noch") << u"warten"_s;
    QTest::addRow("fenster_geschlossen") << u"schliessen"_s;
}

void TestFrmQuisen::haengendeDatei()
{
    QFETCH(QString, wie);
    // True for the row that closes the window as well. In both cases the load is given up, and the
    // device is to go on delivering after its release.
    const bool abbrechen = wie != u"warten"_s;

    Spiel spiel;
    QVERIFY(QTest::qWaitForWindowExposed(&spiel.fenster));
    // Shared ownership, because the test and the device in the reading thread both use the gate,
    // and either of them may be finished first.
    auto schleuse = std::make_shared<Schleuse>();
    const QString pfad = spiel.dir.filePath(u"haengt.txt"_s);
    // Cancelled, the file would go on delivering without end; let go, it is a small good file.
    spiel.fakes.dateiOeffner.geraet([schleuse, abbrechen] {
        return std::make_unique<GesperrteDatei>(schleuse, "1\r\nSpät\r\nKam doch noch\r\n", abbrechen);
    });
    const QStringList vorher = spiel.ansicht();

    spiel.fakes.dateiDialog.antworten << pfad;
    QVERIFY(spiel.waehle(u"mnu_Laden"_s));
    // The handler has returned; the dialog comes up while the read is stuck, as the player sees it.
    QProgressDialog *dialog = nullptr;
    // The dialog is created during the load, so it is looked up again at each try and the pointer
    // kept from the one that succeeds.
    QTRY_VERIFY((dialog = spiel.fenster.findChild<QProgressDialog *>(u"dlg_Laden"_s)) && dialog->isVisible());
    auto *knopf = dialog->findChild<QPushButton *>();
    QVERIFY(knopf);
    // Everything worth checking is noted while the dialog is up, since the next step makes it go
    // away. The comparison follows after the load has ended.
    QStringList imDialog{dialog->labelText(), knopf->text(), dialog->windowTitle(),
                         schleuse->leserWartet() ? u"liest"_s : u"liest nicht"_s};
    imDialog += spiel.verfuegbar();
    if (wie == u"abbrechen"_s) {
        QTest::mouseClick(knopf, Qt::LeftButton);
    } else if (wie == u"schliessen"_s) {
        // No modal dialog blocks the window, so the window manager's close reaches it and ends the load.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(spiel.fenster.close());
        QVERIFY(!spiel.fenster.isVisible());
        QCOMPARE(spiel.fenster.zustand(), Zustand::Start);
        // The window is already closed when the reader is let go. Its late result must change
        // neither the state nor bring the dialog back, and processEvents() gives it the chance to
        // do so.
        schleuse->lassLos();
        QTRY_VERIFY(schleuse->fertig());
        QCoreApplication::processEvents();
        QCOMPARE(spiel.fenster.zustand(), Zustand::Start);
        QVERIFY(!spiel.fenster.findChild<QProgressDialog *>(u"dlg_Laden"_s));
        return;
    } else {
        schleuse->lassLos();
    }
    QVERIFY(spiel.wartetAufDasLaden());

    QCOMPARE(imDialog, QStringList({u"Die Begriffsdatei wird gelesen …"_s, u"Abbrechen"_s, u"Wortolino"_s, u"liest"_s})
                           + beimLaden);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(spiel.fakes.meldung.gezeigt.isEmpty());
    if (!abbrechen) {
        QCOMPARE(spiel.verfuegbar(), nachLaden);
        QVERIFY(spiel.neueRunde());
        QCOMPARE(spiel.text(u"txt_Umschreibung"_s)->text(), u"Kam doch noch"_s);
        return;
    }
    QCOMPARE(spiel.ansicht(), vorher);

    // The stuck read goes on in the background; another file loads at once.
    QVERIFY(spiel.lade(dreiPaare));
    // The state comes from the second file, while the first reader is still stuck behind its gate.
    QCOMPARE(spiel.verfuegbar(), nachLaden);
    // Let go, the endless file is read no further, and nothing of it reaches the game.
    schleuse->lassLos();
    QTRY_VERIFY(schleuse->fertig());
    // The device would deliver without end, so a total below one megabyte shows that the reader
    // noticed the cancellation and stopped.
    QCOMPARE_LT(schleuse->geliefert(), qint64(1024) * 1024);
    QCoreApplication::processEvents();
    QCOMPARE(spiel.verfuegbar(), nachLaden);
    spiel.fakes.drucker.antworten << true;
    QVERIFY(spiel.waehle(u"mnu_Druck_Liste"_s));
    QCOMPARE(spiel.fakes.drucker.auftraege.value(0).value(2), u"Begriff:   Haus\r\n"_s);
    // Two heading lines and two lines for each of the three pairs make 8. A pair left over from
    // the endless file would raise the number.
    QCOMPARE(spiel.fakes.drucker.auftraege.value(0).size(), 8);
}

// "Ende" while a file hangs closes the window at once; the file, let go
// later, reaches nobody.
void TestFrmQuisen::endeWaehrendDesLadens()
{
    Spiel spiel;
    QVERIFY(QTest::qWaitForWindowExposed(&spiel.fenster));
    auto schleuse = std::make_shared<Schleuse>();
    spiel.fakes.dateiOeffner.geraet([schleuse] {
        return std::make_unique<GesperrteDatei>(schleuse, "1\r\nSpät\r\nKam doch noch\r\n", false);
    });
    spiel.fakes.dateiDialog.antworten << spiel.dir.filePath(u"haengt.txt"_s);
    QVERIFY(spiel.waehle(u"mnu_Laden"_s));
    QTRY_VERIFY(schleuse->leserWartet());
    // Chosen while the reader waits at the gate. The checks right after it, without any waiting,
    // show that the window does not first wait for the file.
    QVERIFY(spiel.waehle(u"mnu_ende"_s));
    QVERIFY(!spiel.fenster.isVisible());
    QCOMPARE(spiel.fenster.zustand(), Zustand::Start);

    schleuse->lassLos();
    QTRY_VERIFY(schleuse->fertig());
    // Once the reading thread has ended, anything it sent has arrived.
    QVERIFY(beendeAlleLesevorgaenge(std::chrono::seconds(5)));
    // A result sent from the reading thread lies in the event queue until it is handled. Without
    // this call the checks below could pass simply because it had not been looked at yet.
    QCoreApplication::processEvents();
    QCOMPARE(spiel.fenster.zustand(), Zustand::Start);
    QVERIFY(spiel.fakes.meldung.gezeigt.isEmpty());
    QVERIFY(!spiel.fenster.findChild<QProgressDialog *>());
}

void TestFrmQuisen::fensterWegWaehrendDerArbeit_data()
{
    QTest::addColumn<bool>("drucken");
    QTest::addRow("laden") << false;
    QTest::addRow("drucken") << true;
}

// A window destroyed, not closed, while a load or a printout is under way
// takes the work with it: the file let go later and the rest of the
// printout reach nobody.
void TestFrmQuisen::fensterWegWaehrendDerArbeit()
{
    QFETCH(bool, drucken);
    Spiel spiel;
    // The second window shows the opening screen in its own Form_Load(), so another showing is
    // announced to the fake.
    spiel.fakes.eroeffnung.erwarte();
    // Held by pointer so that it can be destroyed in the middle of the work, while the Spiel with
    // the fakes it uses lives on and can be asked afterwards.
    auto fenster = std::make_unique<frm_Quisen>(spiel.plattform);
    fenster->Form_Load();
    auto schleuse = std::make_shared<Schleuse>();
    if (drucken) {
        QByteArray datei = "60\r\n";
        // Sixty pairs, the most a file may hold, give 2 + 2 times 60 = 122 printed lines. At 20 ms
        // a line that is about 2.4 seconds, long enough to destroy the window in the middle.
        for (int i = 1; i <= 60; ++i)
            datei += "Begriff " + QByteArray::number(i) + "\r\nUmschreibung " + QByteArray::number(i) + "\r\n";
        spiel.fakes.dateiOeffner.echt();
        fenster->ladeDatei(spiel.schreibe(datei));
        // The helpers of Spiel work on its own window, so this one is watched and its menu action
        // triggered directly.
        QTRY_COMPARE(fenster->zustand(), Zustand::NachLaden);
        spiel.fakes.drucker.beiZeile = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
        spiel.fakes.drucker.antworten << true;
        fenster->findChild<QAction *>(u"mnu_Druck_Liste"_s)->trigger();
        QCOMPARE(fenster->zustand(), Zustand::Druckt);
    } else {
        // Its text would be a load error, and a message box.
        spiel.fakes.dateiOeffner.geraet(
            [schleuse] { return std::make_unique<GesperrteDatei>(schleuse, "keine Zahl\r\n", false); });
        fenster->ladeDatei(spiel.dir.filePath(u"haengt.txt"_s));
        QTRY_VERIFY(schleuse->leserWartet());
    }
    fenster.reset();

    if (!drucken) {
        schleuse->lassLos();
        QTRY_VERIFY(schleuse->fertig());
    }
    // The expected outcome is that nothing happens, and there is no event to wait for. The pause
    // gives late results and remaining printout steps the time to arrive, if there were any.
    QTest::qWait(300);
    QVERIFY(spiel.fakes.meldung.gezeigt.isEmpty());
    QVERIFY(spiel.fakes.drucker.auftraege.isEmpty());
    // The printer has to be told that its job is given up: the unfinished job ends among the
    // cancelled ones and not among the printed ones.
    QCOMPARE(spiel.fakes.drucker.abgebrochen.size(), drucken ? 1 : 0);
}

void TestFrmQuisen::langeTexteBleibenGanz()
{
    // Far beyond a line edit's usual 32767 characters.
    const QByteArray begriff(40000, 'b');
    // With its 40,007 characters this description must still appear uncut, unlike the millions of
    // characters in langeTexteBegrenzt.
    const QByteArray erklaerung = "Anfang " + QByteArray(40000, 'e');
    Spiel spiel;
    QVERIFY(spiel.lade("1\r\n" + begriff + "\r\n" + erklaerung + "\r\n"));
    QVERIFY(spiel.neueRunde());
    QLineEdit *umschreibung = spiel.text(u"txt_Umschreibung"_s);
    QCOMPARE(umschreibung->text(), QString::fromLatin1(erklaerung));
    // The box shows the description's beginning, not its tail.
    QCOMPARE(umschreibung->cursorPosition(), 0);

    // The verdict is favourable only if the guess box takes all 40,000 characters; cut at the
    // usual limit, the guess would differ from the term.
    QVERIFY(spiel.antworte(QString::fromLatin1(begriff)));
    QCOMPARE(spiel.fakes.meldung.gezeigt, QStringList{u"Herzlichen Glückwünsch!"_s});
}

void TestFrmQuisen::langeTexteBegrenzt_data()
{
    QTest::addColumn<QString>("ansicht");
    QTest::addRow("umschreibung") << u"umschreibung"_s;
    QTest::addRow("tooltip") << u"tooltip"_s;
    QTest::addRow("urteil") << u"urteil"_s;
    QTest::addRow("ausdruck") << u"ausdruck"_s;
}

// Five million characters as term and as description, far more than a screen
// shows: each view shows the text's beginning, cut with „…“, and no more of it
// than fits on the screen; the printout gets it whole, in slices.
void TestFrmQuisen::langeTexteBegrenzt()
{
    QFETCH(QString, ansicht);
    // Six characters and 360,000 times fourteen make 5,040,006. The blanks give a view places at
    // which it can break lines or cut.
    const QString text = u"Anfang"_s + u" Igel und Maus"_s.repeated(360'000);
    // Copied out of a temporary set of fakes, because the real message box has to exist before the
    // game that is to use it.
    const Versionsangaben version = FakePlattform().version;
    QtMeldung meldung(version);
    // A pointer puts the real message box in place of the fake, and null keeps the fake. The box
    // is declared first, so it outlives the game.
    Spiel spiel(ansicht == u"urteil" ? &meldung : nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(&spiel.fenster));
    QVERIFY(spiel.lade("1\r\n" + text.toLatin1() + "\r\n" + text.toLatin1() + "\r\n"));
    QVERIFY(spiel.neueRunde());
    QLineEdit *umschreibung = spiel.text(u"txt_Umschreibung"_s);
    const QRect schirm = spiel.fenster.screen()->availableGeometry();
    // The beginning of the text, then „…“, and far less than all of it.
    const auto geschnitten = [&text](const QString &gezeigt) {
        // Takes off the ellipsis and a blank before it, and what is left must be the start of the
        // text: "Anfang Igel …" leaves "Anfang Igel". An ellipsis in the middle, or a piece taken
        // from further on, fails.
        return gezeigt.endsWith(u'…') && gezeigt.size() < 100'000 && text.startsWith(gezeigt.chopped(1).trimmed());
    };

    if (ansicht == u"umschreibung") {
        QVERIFY2(geschnitten(umschreibung->text()), qPrintable(umschreibung->text().right(40)));
        QCOMPARE(umschreibung->cursorPosition(), 0);
        // Painted, the box shows the beginning: its left part carries ink, not only the yellow fill.
        const QImage bild = umschreibung->grab().toImage();
        bool tinte = false;
        // Looks along the middle line of the left quarter for a pixel of full black. An empty or
        // purely yellow stretch there would mean that the box was painted without the beginning of
        // its text.
        for (int x = 0; x < bild.width() / 4 && !tinte; ++x)
            tinte = bild.pixelColor(x, bild.height() / 2) == QColor(Qt::black);
        QVERIFY(tinte);
    } else if (ansicht == u"tooltip") {
        const QPoint mitte = umschreibung->rect().center();
        // The question for the tooltip is sent directly, without waiting for a resting mouse.
        // sendEvent() handles it before it returns and does not take ownership, so the event may
        // live on the stack.
        QHelpEvent frage(QEvent::ToolTip, mitte, umschreibung->mapToGlobal(mitte));
        QApplication::sendEvent(umschreibung, &frage);
        QTRY_VERIFY(QToolTip::isVisible());
        QTextDocument dokument;
        // The tooltip's text is markup. The document turns it back into what the player reads,
        // with line breaks as newlines, which are then replaced by blanks for the comparison.
        dokument.setHtml(QToolTip::text());
        const QString gezeigt = dokument.toPlainText();
        QVERIFY2(geschnitten(QString(gezeigt).replace(u'\n', u' ')), qPrintable(gezeigt.right(40)));
        QCOMPARE_GT(gezeigt.count(u'\n'), 1);
        QLabel *tipp = nullptr;
        // Qt shows tooltips in a private top-level label that can be reached only by its object
        // name.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"qtooltip_label" && w->isVisible())
                tipp = qobject_cast<QLabel *>(w);
        QVERIFY(tipp);
        QVERIFY2(tipp->width() <= schirm.width() && tipp->height() <= schirm.height(),
                 qPrintable(u"%1x%2"_s.arg(tipp->width()).arg(tipp->height())));
        QToolTip::hideText();
    } else if (ansicht == u"urteil") {
        // Checks inside the lambda return from the lambda alone. This flag, tested after the
        // guess, fails the test if no box appeared or if it did not get as far as being exposed.
        bool gesehen = false;
        schliesseModalBox(spiel.fenster, [&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            gesehen = true;
            const QString gezeigt = box->text();
            // The message reaches the fake with CR LF, but the real box shows plain line feeds.
            // The text after the last of them is the term, which is then checked for the cut.
            QVERIFY(gezeigt.startsWith(u"Leider Falsch!\nrichtig ist : \nAnfang Igel"_s));
            QVERIFY2(geschnitten(gezeigt.sliced(gezeigt.lastIndexOf(u'\n') + 1)), qPrintable(gezeigt.right(40)));
            // The box on the screen, its OK button within reach, its text within the box.
            QVERIFY2(schirm.contains(box->frameGeometry()),
                     qPrintable(u"%1x%2"_s.arg(box->frameGeometry().width()).arg(box->frameGeometry().height())));
            QAbstractButton *ok = box->button(QMessageBox::Ok);
            QVERIFY(ok && ok->isVisible());
            QVERIFY(schirm.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
            auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
            QVERIFY(label);
            // heightForWidth() tells how tall the wrapped text becomes at the label's actual
            // width. If that exceeds the label's height, the last lines would be cut off.
            QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                     qPrintable(u"%1 > %2"_s.arg(label->heightForWidth(label->width())).arg(label->height())));
        });
        QVERIFY(spiel.antworte(u"Igel"_s));
        QTRY_VERIFY(gesehen);
        QCOMPARE(spiel.text(u"txt_versuche"_s)->text(), u"1"_s);
    } else {
        // The printer receives the text uncut in both lines. The bound on the slices works out at
        // 2 times 5,040,006 divided by 5000, that is 2016, so more than 2016 slices mean fewer
        // than 5000 characters of text in each on average.
        spiel.fakes.drucker.antworten << true;
        QVERIFY(spiel.waehle(u"mnu_Druck_Liste"_s));
        QTRY_COMPARE(spiel.fakes.drucker.auftraege.size(), 1);
        QCOMPARE(spiel.fakes.drucker.auftraege.constFirst(),
                 (QStringList{u"Die Liste der Ratebegriffe im Überblick"_s, QString(),
                              u"Begriff:   "_s + text + u"\r\n"_s, u"Erklärung: "_s + text + u"\r\n"_s}));
        // Each long line came in slices, none longer than a slice's worth of layout.
        QCOMPARE_GT(spiel.fakes.drucker.teile, 2 * text.size() / 5000);
    }
}

void TestFrmQuisen::markupBleibtText_data()
{
    QTest::addColumn<QString>("ort");
    QTest::addRow("umschreibung") << u"umschreibung"_s;
    QTest::addRow("urteil") << u"urteil"_s;
    QTest::addRow("echte_meldung") << u"echte_meldung"_s;
    QTest::addRow("druck_pdf") << u"druck_pdf"_s;
}

void TestFrmQuisen::markupBleibtText()
{
    QFETCH(QString, ort);
    // The term consists entirely of a tag. Shown as markup, it would vanish or become a missing
    // picture, so its letters appearing at all proves that it is treated as text.
    const QString begriff = u"<img src=\"x.png\">"_s;
    // Holds a tag, a picture and an entity. The entity must come out as the five characters &amp;
    // and not as a single ampersand.
    const QString erklaerung = u"<b>fett</b> und <img src=\"x.png\"> &amp;"_s;
    const QString urteil = u"Leider Falsch!\r\nrichtig ist : \r\n"_s + begriff;

    const Versionsangaben version = FakePlattform().version;
    QtMeldung meldung(version);
    QtDrucker drucker;
    Spiel spiel(ort == u"echte_meldung" ? &meldung : nullptr, ort == u"druck_pdf" ? &drucker : nullptr);
    QVERIFY(spiel.lade("1\r\n" + begriff.toUtf8() + "\r\n" + erklaerung.toUtf8() + "\r\n"));

    if (ort == u"druck_pdf") {
        const QString pdf = spiel.dir.filePath(u"liste.pdf"_s);
        drucker.druckeInPdfDatei(pdf);
        QVERIFY(spiel.waehle(u"mnu_Druck_Liste"_s));
        // Under load the first slice may not hold the whole printout: until it
        // ends, the menus stay locked and the file is not written out.
        QTRY_COMPARE(spiel.verfuegbar(), nachLaden);
        // The extracted text breaks its lines where the page does. simplified() turns runs of
        // blanks and breaks into single blanks, so the comparison depends on the characters and
        // their order and not on the layout.
        QCOMPARE(Hilfen::textDerPdf(pdf, Hilfen::Anordnung::Lesefolge).simplified(), u"Die Liste der Ratebegriffe im Überblick Begriff: "_s + begriff
                                      + u" Erklärung: "_s + erklaerung);
        return;
    }
    QVERIFY(spiel.neueRunde());
    // Checked for all rows that get as far as a round, as the verdicts below follow from this same
    // pair.
    QCOMPARE(spiel.text(u"txt_Umschreibung"_s)->text(), erklaerung);
    if (ort == u"umschreibung")
        return;

    bool gesehen = false;
    if (ort == u"echte_meldung") {
        schliesseModalBox(spiel.fenster, [&](QWidget *w) {
            auto *label = w->findChild<QLabel *>(u"qt_msgbox_label"_s);
            QVERIFY(label);
            gesehen = true;
            // Plain text is set explicitly, since the label's automatic mode would recognise the
            // tags and render them.
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->text(), QString(urteil).replace(u"\r\n"_s, u"\n"_s));
        });
    }
    QVERIFY(spiel.antworte(u"Bild"_s));
    if (ort == u"urteil")
        QCOMPARE(spiel.fakes.meldung.gezeigt, QStringList{urteil});
    else
        QTRY_VERIFY(gesehen);
}

void TestFrmQuisen::enterUrteiltNicht()
{
    Spiel spiel;
    QVERIFY(QTest::qWaitForWindowActive(&spiel.fenster));
    QVERIFY(spiel.lade(dreiPaare));
    QVERIFY(spiel.neueRunde());
    QLineEdit *feld = spiel.text(u"txt_Suchbegriff"_s);
    QTRY_COMPARE(QApplication::focusWidget(), feld);
    QTest::keyClicks(feld, u"Haus"_s);
    // Return and the keypad's Enter go to the guess box and Return once more to the window itself,
    // so that neither the box nor a default button of the window picks one of them up.
    QTest::keyClick(feld, Qt::Key_Return);
    QTest::keyClick(feld, Qt::Key_Enter);
    QTest::keyClick(&spiel.fenster, Qt::Key_Return);

    QVERIFY(spiel.fakes.meldung.gezeigt.isEmpty());
    QCOMPARE(feld->text(), u"Haus"_s);
    QCOMPARE(spiel.text(u"txt_versuche"_s)->text(), u"0"_s);
    // Either property would let a dialog press the button on Enter while the focus is elsewhere.
    QVERIFY(!spiel.knopf()->autoDefault());
    QVERIFY(!spiel.knopf()->isDefault());
}

void TestFrmQuisen::tabWechseltZwischenFeldUndKnopf_data()
{
    QTest::addColumn<int>("taste");
    QTest::addColumn<Qt::KeyboardModifiers>("umschalter");
    // Space presses a focused button anyway. Return and the keypad's Enter are separate keys in
    // Qt, the latter with its modifier, and each gets a row.
    QTest::addRow("leertaste") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    QTest::addRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::addRow("enter_ziffernblock") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestFrmQuisen::tabWechseltZwischenFeldUndKnopf()
{
    QFETCH(int, taste);
    QFETCH(Qt::KeyboardModifiers, umschalter);
    Spiel spiel;
    QVERIFY(QTest::qWaitForWindowActive(&spiel.fenster));
    QVERIFY(spiel.lade(dreiPaare));
    QVERIFY(spiel.neueRunde());
    QLineEdit *feld = spiel.text(u"txt_Suchbegriff"_s);
    QTRY_COMPARE(QApplication::focusWidget(), feld);
    QTest::keyClicks(feld, u"Haus"_s);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), spiel.knopf());
    // The box and the button are the only two stops, so a second Tab comes back to the box.
    // Backtab from there leads to the button by the other way round.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), feld);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), spiel.knopf());

    // Reached by Tab, the button judges from the keyboard.
    spiel.fakes.meldung.erwarte();
    spiel.fakes.zufall.werte << 0.0f;
    // The tests for Enter in the guess box expect no verdict. The same key does count once the
    // button itself has the focus.
    QTest::keyClick(spiel.knopf(), Qt::Key(taste), umschalter);
    QCOMPARE(spiel.fakes.meldung.gezeigt, QStringList{u"Herzlichen Glückwünsch!"_s});
    QTRY_COMPARE(QApplication::focusWidget(), feld);
}

void TestFrmQuisen::tooltipZeigtGanzeUmschreibung_data()
{
    QTest::addColumn<QString>("erklaerung");
    // Whether the description fits the screen in one line; if so, the tooltip must not break it,
    // even where the box is narrower than the text.
    QTest::addColumn<bool>("eineZeile");
    QTest::addRow("zweiunddreissig_zeichen") << u"Ein Tier mit Stacheln im Garten."_s << true;
    QTest::addRow("breiter_als_das_feld")
        << u"Klein, stachelig und im Herbst gern unter dem Laub, rollt er sich bei Gefahr zur Kugel"_s << true;
    QTest::addRow("markup") << u"<b>fett</b> und <img src='x.png'> &amp; <br>"_s << true;
    // Several blanks in a row are easily lost in a tooltip, as markup folds them into one.
    QTest::addRow("blanks_innen") << u"zwei  und   drei Blanks"_s << true;
    QTest::addRow("breiter_als_der_bildschirm")
        << u"Klein, stachelig und im Herbst gern unter dem Laub, rollt er sich bei Gefahr zur Kugel"_s.repeated(4)
        << false;
}

void TestFrmQuisen::tooltipZeigtGanzeUmschreibung()
{
    QFETCH(QString, erklaerung);
    QFETCH(bool, eineZeile);
    Spiel spiel;
    QVERIFY(QTest::qWaitForWindowExposed(&spiel.fenster));
    // The description stands in quotation marks in the file; the box is expected to show it
    // without them.
    QVERIFY(spiel.lade("1\r\nWort\r\n\"" + erklaerung.toUtf8() + "\"\r\n"));
    QVERIFY(spiel.neueRunde());
    QLineEdit *feld = spiel.text(u"txt_Umschreibung"_s);
    QCOMPARE(feld->text(), erklaerung);

    // The mouse rests on the box, disabled as it is.
    const QPoint mitte = feld->rect().center();
    QHelpEvent frage(QEvent::ToolTip, mitte, feld->mapToGlobal(mitte));
    QApplication::sendEvent(feld, &frage);
    QLabel *tipp = nullptr;
    // The label is looked up afresh at each try, because the tooltip's window need not be visible
    // yet when sendEvent() returns. The lambda is called on the spot and yields null until then.
    QTRY_VERIFY((tipp = [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"qtooltip_label" && w->isVisible())
                return qobject_cast<QLabel *>(w);
        return static_cast<QLabel *>(nullptr);
    }()));
    // What the label renders: its text as is, or the text of the markup it holds.
    QString gezeigt = tipp->text();
    // Follows the label's own rule: in automatic mode Qt guesses from the text whether it is
    // markup. What is plain text stays untouched, so that a literal tag in the description is not
    // interpreted here.
    if (tipp->textFormat() == Qt::RichText || (tipp->textFormat() == Qt::AutoText && Qt::mightBeRichText(gezeigt))) {
        QTextDocument dokument;
        dokument.setHtml(gezeigt);
        gezeigt = dokument.toPlainText();
    }
    // Broken only at blanks, and only where the screen is too narrow for one line.
    const QStringList zeilen = gezeigt.split(u'\n');
    // Joining the lines with single blanks must restore the description exactly, so a break has
    // replaced one blank and neither split a word nor swallowed a second blank.
    QCOMPARE(QStringList(zeilen).join(u' '), erklaerung);
    QCOMPARE(zeilen.size() == 1, eineZeile);
    const int schirm = feld->screen()->availableGeometry().width();
    QVERIFY2(tipp->width() <= schirm, qPrintable(u"%1 > %2"_s.arg(tipp->width()).arg(schirm)));
    // Measures with the tooltip's own font. The label's height must also stay below one line more
    // than was counted: for one line with a spacing of 17 pixels, below 34, which a second wrapped
    // line would exceed.
    const QFontMetrics masse(tipp->font());
    for (const QString &zeile : zeilen)
        QVERIFY(masse.horizontalAdvance(zeile) <= schirm);
    // No line wrapped again by Qt.
    QVERIFY2(tipp->height() < (zeilen.size() + 1) * masse.lineSpacing(),
             qPrintable(u"%1 hoch für %2 Zeilen zu %3"_s.arg(tipp->height()).arg(zeilen.size()).arg(masse.lineSpacing())));
    // The box itself is as designed.
    QVERIFY(!feld->isEnabled());
    QCOMPARE(feld->cursorPosition(), 0);
}

void TestFrmQuisen::umschreibungOhneMarkupFuerDenBildschirmleser()
{
    Spiel spiel;
    QVERIFY(QTest::qWaitForWindowExposed(&spiel.fenster));
    QVERIFY(spiel.lade("1\r\nIgel\r\n\"Er liegt gern im Laub\"\r\n"));
    QVERIFY(spiel.neueRunde());
    QLineEdit *feld = spiel.text(u"txt_Umschreibung"_s);
    QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(feld);
    // Plain text, and nothing that only says again what the box says.
    const auto pruefe = [&] {
        // Qt falls back to a widget's tooltip when no accessible description is set. Markup stored
        // as the tooltip would therefore be read aloud, tags included.
        const QString beschreibung = zugang->text(QAccessible::Description);
        QVERIFY2(!beschreibung.contains(u'<'), qPrintable(beschreibung));
        QVERIFY2(!beschreibung.contains(feld->text()), qPrintable(beschreibung));
    };
    // Checked once before and once after the tooltip has been shown, as showing it might be what
    // sets a description on the box.
    pruefe();
    const QPoint mitte = feld->rect().center();
    QHelpEvent frage(QEvent::ToolTip, mitte, feld->mapToGlobal(mitte));
    QApplication::sendEvent(feld, &frage);
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY(QToolTip::text().contains(feld->text()));
    pruefe();
}

void TestFrmQuisen::beispielUmschreibungenPassenInsFeld()
{
    // The path of the example file is a macro set by the build, and the file is read by the
    // program's own opener and parser, not by a copy of their rules.
    DateiOeffner::Ergebnis offen = PosixDateiOeffner().oeffne(QStringLiteral(WORTOLINO_BEISPIELDATEI));
    QVERIFY(std::holds_alternative<std::unique_ptr<QIODevice>>(offen));
    const Leseergebnis ergebnis = leseBegriffe(*std::get<std::unique_ptr<QIODevice>>(offen));
    QVERIFY(std::holds_alternative<Begriffsdaten>(ergebnis));
    Spiel spiel;
    QLineEdit *feld = spiel.text(u"txt_Umschreibung"_s);
    // The room QLineEdit leaves for text: its contents rectangle less a margin of 2 pixels a side.
    QStyleOptionFrame option;
    option.initFrom(feld);
    option.rect = feld->rect();
    option.lineWidth = feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, feld);
    // The style says where the text may stand, given the frame; the box's own text margins and the
    // 2 pixels on either side are taken off that. A longer description would be partly hidden in
    // the box.
    const int platz =
        feld->style()->subElementRect(QStyle::SE_LineEditContents, &option, feld).marginsRemoved(feld->textMargins()).width()
        - 2 * 2;
    const QFontMetrics masse(feld->font());
    int breiteste = 0;
    qsizetype zeichen = 0;
    for (const Begriffspaar &paar : std::get<Begriffsdaten>(ergebnis).paare) {
        const int breite = masse.horizontalAdvance(paar.erklaerung);
        // Keeps the widest description for the line logged at the end; the check itself is made
        // for each pair on its own.
        if (breite > breiteste) {
            breiteste = breite;
            zeichen = paar.erklaerung.size();
        }
        QVERIFY2(breite <= platz, qPrintable(u"%1: %2 px für %3 px"_s.arg(paar.begriff).arg(breite).arg(platz)));
    }
    // Logged for whoever writes descriptions. The last number is a whole-number division, so a
    // letter that would fit only in part is not counted.
    qInfo("breiteste Umschreibung %d px (%lld Zeichen), Platz %d px, %d Zeichen \"n\" passen", breiteste,
          static_cast<long long>(zeichen), platz, platz / masse.horizontalAdvance(u'n'));
}

void TestFrmQuisen::grussInJedemZustand_data()
{
    // The numbers add up: 2 means loading and then starting a round.
    QTest::addColumn<int>("schritte");
    QTest::addRow("start") << 0;
    QTest::addRow("nach_laden") << 1;
    QTest::addRow("in_runde") << 2;
}

void TestFrmQuisen::grussInJedemZustand()
{
    QFETCH(int, schritte);
    Spiel spiel;
    if (schritte >= 1)
        QVERIFY(spiel.lade(dreiPaare));
    if (schritte >= 2) {
        QVERIFY(spiel.neueRunde());
        spiel.text(u"txt_Suchbegriff"_s)->setText(u"halb getippt"_s);
    }
    const QStringList vorher = spiel.ansicht();
    // Announced twice because the menu entry is chosen twice. The second time shows that the first
    // message left the entry usable.
    spiel.fakes.meldung.erwarte(gruss);
    spiel.fakes.meldung.erwarte(gruss);
    QVERIFY(spiel.waehle(u"mnu_info"_s));
    QVERIFY(spiel.waehle(u"mnu_info"_s));
    QCOMPARE(spiel.fakes.meldung.gezeigt, (QStringList{gruss, gruss}));
    QCOMPARE(spiel.ansicht(), vorher);
}

void TestFrmQuisen::drucken_data()
{
    QTest::addColumn<QString>("befehl");
    QTest::addColumn<bool>("bestaetigt");
    QTest::addColumn<QStringList>("zeilen");
    QTest::addColumn<QString>("name");
    // The column at which a long entry goes on in its next line: the width of the label in front.
    // "Begriff:   " and "Erklärung: " both have 11 characters, "Rateversuche:  " and "davon
    // richtig: " both 15.
    QTest::addColumn<int>("folgespalte");
    QTest::addColumn<std::optional<Druckfehler>>("fehler");
    QTest::addColumn<QString>("meldung");

    // Heading and empty line carry no line end of their own, while the entries end in CR LF. The
    // third term has lost the blanks that stand behind it in the file.
    const QStringList liste{u"Die Liste der Ratebegriffe im Überblick"_s, QString(), u"Begriff:   Haus\r\n"_s,
                            u"Erklärung: Darin wohnt man\r\n"_s, u"Begriff:   <b>fett</b>\r\n"_s,
                            u"Erklärung: In spitzen Klammern\r\n"_s, u"Begriff:   Roter Apfel\r\n"_s,
                            u"Erklärung: Eine Frucht\r\n"_s};
    const QStringList ergebnis{u"Ihr Ergebnis"_s, u"------------"_s, u"Rateversuche:  002\r\n"_s,
                               u"davon richtig: 001\r\n"_s};
    const QString listenname = u"Wortolino – Liste der Begriffe"_s;
    const QString ergebnisname = u"Wortolino – Ihr Ergebnis"_s;
    // An empty optional means that printing succeeded or was cancelled in the dialog; a cancelled
    // printout is no error and raises no message.
    const std::optional<Druckfehler> gelungen;
    QTest::addRow("liste") << u"mnu_Druck_Liste"_s << true << liste << listenname << 11 << gelungen << QString();
    QTest::addRow("liste_abgebrochen") << u"mnu_Druck_Liste"_s << false << QStringList{} << listenname << 11
                                       << gelungen << QString();
    QTest::addRow("ergebnis") << u"mnu_Druck_Ergebnis"_s << true << ergebnis << ergebnisname << 15 << gelungen
                              << QString();
    QTest::addRow("ergebnis_abgebrochen") << u"mnu_Druck_Ergebnis"_s << false << QStringList{} << ergebnisname
                                          << 15 << gelungen << QString();
    // In the two error rows the dialog is confirmed and all lines are handed over, so the expected
    // job is complete although the printer then reports a failure.
    QTest::addRow("liste_kein_platz")
        << u"mnu_Druck_Liste"_s << true << liste << listenname << 11
        << std::optional(Druckfehler{Druckfehler::Art::KeinPlatz, u"/voll/liste.pdf"_s, QString()})
        << u"Es wurde nicht gedruckt.\r\nDie Datei „/voll/liste.pdf“ ließ sich nicht vollständig schreiben: "
           u"Auf dem Datenträger ist kein Platz mehr frei."_s;
    QTest::addRow("ergebnis_abgelehnt")
        << u"mnu_Druck_Ergebnis"_s << true << ergebnis << ergebnisname << 15
        << std::optional(Druckfehler{Druckfehler::Art::Abgelehnt, u"buero"_s, u"Forbidden"_s})
        << u"Es wurde nicht gedruckt.\r\nDer Drucker „buero“ hat den Auftrag abgelehnt.\r\n(Forbidden)"_s;
}

void TestFrmQuisen::drucken()
{
    QFETCH(QString, befehl);
    QFETCH(bool, bestaetigt);
    QFETCH(QStringList, zeilen);
    QFETCH(QString, name);
    QFETCH(int, folgespalte);
    QFETCH(std::optional<Druckfehler>, fehler);
    QFETCH(QString, meldung);

    Spiel spiel;
    QVERIFY(spiel.lade(dreiPaare));
    QVERIFY(spiel.neueRunde());
    QVERIFY(spiel.antworte(u"Haus"_s));
    QVERIFY(spiel.antworte(u"Baum"_s));
    spiel.text(u"txt_Suchbegriff"_s)->setText(u"halb getippt"_s);
    const QStringList vorher = spiel.ansicht();
    // The two answers above have left their verdicts in the fake's record. They are noted so that
    // the later comparison shows what the printout itself added.
    const QStringList urteile = spiel.fakes.meldung.gezeigt;

    if (fehler) {
        spiel.fakes.drucker.antworten << *fehler;
        spiel.fakes.meldung.erwarte(meldung);
    } else {
        spiel.fakes.drucker.antworten << bestaetigt;
    }
    QVERIFY(spiel.waehle(befehl));
    QCOMPARE(spiel.fakes.drucker.dialoge(), 1);
    QCOMPARE(spiel.fakes.drucker.namen, QStringList{name});
    QCOMPARE(spiel.fakes.drucker.folgespalten, QList<int>{folgespalte});
    // A cancelled dialog leaves no job at all, not an empty one, and the following line makes sure
    // that none was left half open.
    QCOMPARE(spiel.fakes.drucker.auftraege, bestaetigt ? QList<QStringList>{zeilen} : QList<QStringList>{});
    QVERIFY(spiel.fakes.drucker.offenerAuftrag.isEmpty());
    QCOMPARE(spiel.fakes.meldung.gezeigt, meldung.isEmpty() ? urteile : urteile + QStringList{meldung});
    QCOMPARE(spiel.ansicht(), vorher);

    // The round goes on from the printed values.
    QVERIFY(spiel.antworte(u"Haus"_s));
    // Two tries before the printout and one after it make 3: printing neither resets nor advances
    // the count.
    QCOMPARE(spiel.text(u"txt_versuche"_s)->text(), u"3"_s);
}

void TestFrmQuisen::langerAusdruck_data()
{
    // The way in which the printout is ended; the rows with one long line do it while a single
    // entry is still being passed on in slices.
    QTest::addColumn<QString>("ende");
    QTest::addColumn<bool>("eineLangeZeile");
    QTest::addRow("abbrechen") << u"abbrechen"_s << false;
    QTest::addRow("ende") << u"ende"_s << false;
    QTest::addRow("sigterm") << u"sigterm"_s << false;
    // One description of two million characters, which goes to the printer in slices.
    QTest::addRow("abbrechen_in_einer_langen_zeile") << u"abbrechen"_s << true;
    QTest::addRow("ende_in_einer_langen_zeile") << u"ende"_s << true;
}

// A printout that takes long is work under way: the handler returns, the
// window paints, a dialog shows the pages so far; "Abbrechen", "Ende" and
// SIGTERM each end it at once, and nothing is printed.
void TestFrmQuisen::langerAusdruck()
{
    QFETCH(QString, ende);
    QFETCH(bool, eineLangeZeile);
    Spiel spiel;
    QVERIFY(QTest::qWaitForWindowExposed(&spiel.fenster));
    QByteArray datei = "60\r\n";
    for (int i = 1; i <= 60; ++i)
        datei += "Begriff " + QByteArray::number(i) + "\r\nUmschreibung " + QByteArray::number(i) + "\r\n";
    if (eineLangeZeile)
        datei = "1\r\nIgel\r\n" + QByteArray("Stacheln ").repeated(230'000) + "\r\n";
    QVERIFY(spiel.lade(datei));
    QVERIFY(spiel.neueRunde());
    spiel.fenster.activateWindow();
    // The guess box must have the focus before the printout starts, otherwise its return at the
    // end would prove nothing.
    QTRY_COMPARE(QApplication::focusWidget(), spiel.text(u"txt_Suchbegriff"_s));

    // A slow printer: each line takes a while, the whole list seconds.
    spiel.fakes.drucker.beiZeile = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    spiel.fakes.drucker.antworten << true;
    QVERIFY(spiel.waehle(u"mnu_Druck_Liste"_s));
    QCOMPARE(spiel.fenster.zustand(), Zustand::Druckt);
    QCOMPARE(spiel.verfuegbar(), beimLaden);

    // The update merely requests a paint, which takes place when the event loop runs. The count
    // rising above 0 therefore shows that printing lets the loop work in between.
    MalZaehler malen(spiel.fenster.centralWidget());
    spiel.fenster.centralWidget()->update();
    QProgressDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = spiel.fenster.findChild<QProgressDialog *>(u"dlg_Drucken"_s)) && dialog->isVisible());
    QCOMPARE_GT(malen.gemalt, 0);
    QCOMPARE(dialog->windowTitle(), u"Wortolino"_s);
    QVERIFY2(dialog->labelText().startsWith(u"Der Ausdruck wird erstellt …\nbisher "_s), qPrintable(dialog->labelText()));
    const int bisher = spiel.fakes.drucker.seiten();
    // The number of pages must have grown since it was noted, and the dialog must name the current
    // one; a label written once at the start would not pass.
    QTRY_VERIFY(dialog->labelText().contains(u"bisher %1 Seiten"_s.arg(spiel.fakes.drucker.seiten()))
                && spiel.fakes.drucker.seiten() > bisher);

    if (ende == u"abbrechen") {
        auto *knopf = dialog->findChild<QPushButton *>();
        QVERIFY(knopf);
        QCOMPARE(knopf->text(), u"Abbrechen"_s);
        QTest::mouseClick(knopf, Qt::LeftButton);
    } else if (ende == u"ende") {
        QVERIFY(spiel.waehle(u"mnu_ende"_s));
    } else {
        // As the program ends on a signal.
        static bool eingerichtet = false;
        // The handler stays installed for the rest of the process. The static flag keeps a
        // repeated run of this row from installing it a second time.
        if (!eingerichtet)
            beendeBeiSignal([] { QApplication::closeAllWindows(); });
        eingerichtet = true;
        // Without the handler the signal's default action would end the test program here. With it
        // the window closes from the event loop, hence the repeated checks below.
        std::raise(SIGTERM);
    }
    QTRY_VERIFY(!spiel.fenster.findChild<QProgressDialog *>(u"dlg_Drucken"_s));
    QCOMPARE(spiel.fakes.drucker.abgebrochen.size(), 1);
    // The finished list of 60 pairs would have 122 lines, so fewer than 120 show that it was
    // stopped on the way.
    QCOMPARE_LT(spiel.fakes.drucker.abgebrochen.constFirst().size(), 120);
    QVERIFY(spiel.fakes.drucker.auftraege.isEmpty());
    QVERIFY(spiel.fakes.meldung.gezeigt.size() == 0);
    if (ende != u"abbrechen") {
        QTRY_VERIFY(!spiel.fenster.isVisible());
        return;
    }
    // Back in the round, where it was.
    QCOMPARE(spiel.fenster.zustand(), Zustand::InRunde);
    QCOMPARE(spiel.verfuegbar(), inRunde);
    // The guess box has the window's focus again, as before the printout.
    QCOMPARE(spiel.fenster.focusWidget(), spiel.text(u"txt_Suchbegriff"_s));
    // With the delay removed the short printout is finished when the menu command returns, so the
    // job can be counted without waiting.
    spiel.fakes.drucker.beiZeile = nullptr;
    spiel.fakes.drucker.antworten << true;
    QVERIFY(spiel.waehle(u"mnu_Druck_Ergebnis"_s));
    QCOMPARE(spiel.fakes.drucker.auftraege.size(), 1);
}

void TestFrmQuisen::schliessenFragtNichts_data()
{
    QTest::addColumn<bool>("ueberMenue");
    QTest::addRow("ende") << true;
    QTest::addRow("schliessfeld") << false;
}

void TestFrmQuisen::schliessenFragtNichts()
{
    QFETCH(bool, ueberMenue);
    Spiel spiel;
    QVERIFY(QTest::qWaitForWindowExposed(&spiel.fenster));
    QVERIFY(spiel.lade(dreiPaare));
    QVERIFY(spiel.neueRunde());
    spiel.text(u"txt_Suchbegriff"_s)->setText(u"halb getippt"_s);

    // Closed without veto, as the last window: the event loop then ends the program.
    QVERIFY(QApplication::quitOnLastWindowClosed());
    // "Ende" goes through the game's own command, while close() on the window handle takes the way
    // of a close request from the window manager. Both must have the same effect.
    if (ueberMenue)
        QVERIFY(spiel.waehle(u"mnu_ende"_s));
    else
        QVERIFY(spiel.fenster.windowHandle()->close());
    QTRY_VERIFY(!spiel.fenster.isVisible());
    // The native window may be gone after closing or merely hidden; either is accepted.
    QVERIFY(!spiel.fenster.windowHandle() || !spiel.fenster.windowHandle()->isVisible());
    QVERIFY(spiel.fakes.meldung.gezeigt.isEmpty());
    // The one call belongs to the loading at the start, which goes through the file dialog.
    // Closing has opened no further one.
    QCOMPARE(spiel.fakes.dateiDialog.antworten.aufrufe(), 1);
}

// Supplies main() with a QApplication and runs the slots. The moc output is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestFrmQuisen)
#include "tst_frm_quisen.moc"
