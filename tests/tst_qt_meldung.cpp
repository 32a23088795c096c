// The real message box: one OK button, no icon, the application title as
// caption, the text as plain text with its lines, and room for a long text
// on the screen.

#include "hilfen/bildschirm.h"
#include "hilfen/fakes.h"
#include "hilfen/modal.h"
#include "hilfen/warten.h"

#include "core/begriffsdatei.h"
#include "core/ladefehler.h"
#include "platform/qt_meldung.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

using Hilfen::schliesseModalBox;

class TestQtMeldung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kurzeMeldungLaesstRaumFuerDenTitel_data();
    void kurzeMeldungLaesstRaumFuerDenTitel();
    void langerPfadBleibtImMeldungsfenster_data();
    void langerPfadBleibtImMeldungsfenster();
    void meldungZeigtDenTextWieGeschrieben_data();
    void meldungZeigtDenTextWieGeschrieben();
};

void TestQtMeldung::kurzeMeldungLaesstRaumFuerDenTitel_data()
{
    QTest::addColumn<QString>("titel");
    QTest::addRow("lang") << u"Das heitere Wortolino"_s;
    // The program's own: three times its width leaves too little for a frame's buttons.
    QTest::addRow("kurz") << u"Wortolino"_s;
}

void TestQtMeldung::kurzeMeldungLaesstRaumFuerDenTitel()
{
    QFETCH(QString, titel);
    // A window manager cuts a caption that is wider than the box, and puts its
    // buttons beside it: the box keeps room for both, however short its text.
    Versionsangaben version = FakePlattform().version;
    version.anwendungstitel = titel;
    QtMeldung meldung(version);
    QObject waechter;
    int breite = 0;
    int titelbreite = 0;
    int leiste = 0;
    schliesseModalBox(waechter, [&](QWidget *w) {
        QVERIFY(QTest::qWaitForWindowExposed(w));
        titelbreite = w->fontMetrics().horizontalAdvance(w->windowTitle());
        // On Wayland the frame is Qt's own, drawn round the box: it centres the
        // caption, in a font up to 14 pixels bold, between its icon and three
        // buttons, each about as wide as the bar is high. The frame comes once
        // the compositor has answered, and the box widens after it.
        if (QGuiApplication::platformName().startsWith("wayland"_L1)) {
            QFont schrift = QGuiApplication::font();
            schrift.setBold(true);
            schrift.setPixelSize(14);
            titelbreite = std::max(titelbreite, QFontMetrics(schrift).horizontalAdvance(w->windowTitle()));
            QTRY_VERIFY((leiste = w->windowHandle()->frameMargins().top()) > 0);
            QTRY_VERIFY(w->width() >= titelbreite + 2 * 3 * leiste);
        }
        breite = w->width();
    });
    meldung.zeige(nullptr, u"Ja"_s);
    QVERIFY(titelbreite > 0);
    QCOMPARE_GE(breite, 2 * titelbreite);
    QCOMPARE_GE(breite, titelbreite + 2 * 3 * leiste);
}

void TestQtMeldung::langerPfadBleibtImMeldungsfenster_data()
{
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("bleibt");
    QTest::addColumn<bool>("gekuerzt");
    QTest::addRow("kurz") << u"/tmp/ordner/begriffe.txt"_s << u"„/tmp/ordner/begriffe.txt“"_s << false;
    // A file name wider than the box itself cannot stay whole.
    QTest::addRow("ohne_schraegstrich") << u"/tmp/"_s + QString(3995, u'a') << u"„/tmp/"_s << true;
    QTest::addRow("viele_ordner") << QString(u"/ordner"_s).repeated(570) + u"/begriffe.txt"_s
                                  << u"/begriffe.txt“"_s << true;
    QTest::addRow("langes_wort_mit_blanks") << u"/tmp/Meine Begriffe "_s + QString(300, u'x') + u" ende.txt"_s
                                            << u"„/tmp/Meine Begriffe "_s << true;
}

void TestQtMeldung::langerPfadBleibtImMeldungsfenster()
{
    QFETCH(QString, pfad);
    QFETCH(QString, bleibt);
    QFETCH(bool, gekuerzt);
    const Versionsangaben version = FakePlattform().version;
    QtMeldung meldung(version);
    // In front of a window, as the main window shows it.
    QWidget fenster;
    fenster.resize(640, 480);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));

    bool gesehen = false;
    schliesseModalBox(fenster, [&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        gesehen = true;
        auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
        QVERIFY(label);
        // Shortened in the middle with „…“ where it must be, with nothing put in.
        QVERIFY(!label->text().contains(QChar(0x200B)));
        QVERIFY2(label->text().contains(bleibt), qPrintable(label->text().left(200)));
        QCOMPARE(label->text().contains(pfad), !gekuerzt);
        QCOMPARE(label->text().contains(u'…'), gekuerzt);
        // The box stays on the screen, and its text within the box.
        QVERIFY2(box->screen()->availableGeometry().contains(box->frameGeometry()),
                 qPrintable(u"%1x%2"_s.arg(box->frameGeometry().width()).arg(box->frameGeometry().height())));
        QVERIFY(box->rect().contains(label->geometry()));
        // The label has the room its wrapped text needs, in width and in height.
        QVERIFY2(label->minimumSizeHint().width() <= label->width(),
                 qPrintable(u"%1 > %2"_s.arg(label->minimumSizeHint().width()).arg(label->width())));
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(u"%1 > %2"_s.arg(label->heightForWidth(label->width())).arg(label->height())));
        QCOMPARE(box->windowTitle(), version.anwendungstitel);
    });
    // The message the window shows when the file is not there.
    Lesefehler fehlt;
    fehlt.art = Lesefehler::Art::NichtGefunden;
    meldung.zeige(&fenster, ladefehlerText(pfad, fehlt));
    QVERIFY(gesehen);
}

void TestQtMeldung::meldungZeigtDenTextWieGeschrieben_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("gezeigt");

    // The greeting and a verdict as the window hands them over, lines joined by CR LF.
    QTest::addRow("gruss") << u"Viel Glück beim Quisen\r\nwünscht Ihnen\r\nOmbrecht"_s
                           << u"Viel Glück beim Quisen\nwünscht Ihnen\nOmbrecht"_s;
    QTest::addRow("urteil_mit_klammern") << u"Leider Falsch!\r\nrichtig ist : \r\n<b>fett</b>"_s
                                         << u"Leider Falsch!\nrichtig ist : \n<b>fett</b>"_s;
    const QString falsch = u"Leider Falsch!\r\nrichtig ist : \r\n"_s;
    const QString langerBegriff = u"Donaudampfschifffahrtsgesellschaftskapit"_s;
    QCOMPARE(langerBegriff.size(), 40);
    QTest::addRow("langer_begriff") << falsch + langerBegriff << u"Leider Falsch!\nrichtig ist : \n"_s + langerBegriff;
    // Wider than the box by Qt's own measure, narrower than the screen.
    const QString breiterBegriff = langerBegriff.repeated(2) + u"ä"_s;
    QTest::addRow("begriff_breiter_als_die_box") << falsch + breiterBegriff
                                                 << u"Leider Falsch!\nrichtig ist : \n"_s + breiterBegriff;
    // Wider than Qt's own limit for a box on a wide screen, narrower than the screen.
    const QString sehrBreiterBegriff = (langerBegriff + u"ä"_s).repeated(4);
    QTest::addRow("begriff_breiter_als_qts_grenze") << falsch + sehrBreiterBegriff
                                                    << u"Leider Falsch!\nrichtig ist : \n"_s + sehrBreiterBegriff;
    QTest::addRow("steuerzeichen") << falsch + u"Miaut \x1b]0;TITEL\x07\t\x7f"_s
                                   << u"Leider Falsch!\nrichtig ist : \nMiaut \u241B]0;TITEL\u2407\u2409\u2421"_s;
    // Only CR LF joins lines: a CR of its own, even at the end, is a character to show.
    QTest::addRow("cr_am_ende") << falsch + u"Igel\r"_s << u"Leider Falsch!\nrichtig ist : \nIgel\u240D"_s;
}

void TestQtMeldung::meldungZeigtDenTextWieGeschrieben()
{
    QFETCH(QString, text);
    QFETCH(QString, gezeigt);

    const Versionsangaben version = FakePlattform().version;
    QtMeldung meldung(version);
    QObject waechter;
    bool gesehen = false;
    schliesseModalBox(waechter, [&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        gesehen = true;
        // OK alone, no icon, the application's title, and the text as plain text on three lines.
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QCOMPARE(box->windowTitle(), version.anwendungstitel);
        QCOMPARE(box->textFormat(), Qt::PlainText);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->text().count(u'\n'), 2);
        auto *label = box->findChild<QLabel *>(u"qt_msgbox_label"_s);
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        // As a window system does once the box is up: Qt then sizes it anew.
        QEvent neuesLayout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(box, &neuesLayout);
        // What a screen reader reads and Ctrl+C copies.
        QCOMPARE(label->text(), gezeigt);
        QCOMPARE(box->text(), gezeigt);
        // Each line whole on one line of the box.
        for (const QString &zeile : gezeigt.split(u'\n'))
            QVERIFY2(label->fontMetrics().horizontalAdvance(zeile) <= label->contentsRect().width(),
                     qPrintable(u"%1 > %2"_s.arg(label->fontMetrics().horizontalAdvance(zeile))
                                    .arg(label->contentsRect().width())));
        QVERIFY(box->rect().contains(label->geometry()));
        QVERIFY(box->screen()->availableGeometry().contains(box->frameGeometry()));
    });
    QWidget fenster;
    fenster.resize(640, 480);
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    meldung.zeige(&fenster, text);
    QVERIFY(gesehen);
}

int main(int argc, char *argv[])
{
    // A screen as wide as most desktops have, wider than Qt's own limit for a box.
    QTemporaryDir ordner;
    // Run on a Wayland compositor as well, where Qt draws the frame (tests/CMakeLists.txt).
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("wayland"_L1) && !Hilfen::offscreenBildschirm(ordner, 1600, 1000))
        return 1;
    QApplication app(argc, argv);
    TestQtMeldung test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qt_meldung.moc"
