/*
 * Tests the opening screen frm_eroeffnung, first as a bare window and then through QtEroeffnung,
 * which shows it modally. The first group checks texts, geometry, fonts, logo and border against
 * sizes given in twips, converted at the window's own dpi. The second sends keys and clicks and
 * looks at whether the window is still visible. The modal tests have to register a callback before
 * calling zeigeModal, since that call returns only when the screen has closed; the callback acts
 * on the open dialog and stores what it sees in locals that are checked afterwards.
 */
#include "hilfen/modal.h"
#include "hilfen/twips.h"
#include "platform/versionsangaben.h"
#include "ui/frm_eroeffnung.h"
#include "ui/programmsymbol.h"
#include "ui/qt_eroeffnung.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// The order in which the load handler fills them, then the one label it leaves alone.
const QStringList beschriftungen{
    u"lblVersion"_s, u"lblProductName"_s, u"lblCompany"_s, u"lblCompanyProduct"_s,
    u"lblCopyright"_s, u"lblWarning"_s, u"lblPlatform"_s, u"lblLicenseTo"_s,
};

using Hilfen::pixelAusTwips;

// A missing label fails the running test alone: the caller goes on with a
// stand-in that the window owns, so no check of it dereferences null.
QLabel *label(QWidget &fenster, const QString &name)
{
    // The search covers nested children too, which matters because the labels sit inside a frame
    // and not directly in the window.
    if (auto *gefunden = fenster.findChild<QLabel *>(name))
        return gefunden;
    // Kept in a named variable so that the pointer handed to qFail stays valid during the call.
    const QByteArray meldung = "no label " + name.toUtf8();
    QTest::qFail(meldung.constData(), __FILE__, __LINE__);
    auto *ersatz = new QLabel(&fenster);
    ersatz->hide();
    return ersatz;
}

} // namespace

// Each test function builds its own window, so no state passes from one test or data row to the
// next. Qt Test runs a slot ending in _data first and then calls the slot of the same name once
// for each row.
class TestFrmEroeffnung : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void texteNachDemLaden_data();
    void texteNachDemLaden();
    void fensterOhneTitelleisteZentriertUndModal();
    void schriftenInPunkten_data();
    void schriftenInPunkten();
    void rechtsbuendigeLabelsEndenAmRand();
    void lizenzLabelUeberdecktNichts();
    void logoGestrecktUndDurchsichtig();
    void zeichnetSeinenRahmenSelbst();
    void programmsymbolFuerDieTitelleiste();
    void tasten_data();
    void tasten();
    void klicks_data();
    void klicks();
    void zeigeModalKehrtNachTasteZurueck();
    void hauptfensterNimmtWaehrenddessenNichtsAn();
    void bleibtVorDemHauptfensterUndHoltSichDieTasten();
    void bildschirmleserNenntIhn();
};

void TestFrmEroeffnung::texteNachDemLaden_data()
{
    // A value type of the program can serve as a column only if Qt's meta type system can store it
    // in a QVariant.
    QTest::addColumn<Versionsangaben>("version");
    QTest::addColumn<QStringList>("texte");

    // The expected texts follow the order of beschriftungen, not the order of the fields in
    // Versionsangaben. In the second row the first field, the title, ends up in lblProductName,
    // while the second, the product, ends up in lblCompanyProduct.
    QTest::addRow("dieses_programm")
        << Versionsangaben::dieses()
        << QStringList{u"Version 1.0.0"_s, u"Wortolino"_s, u"Ombrecht Lernsoftware"_s,
                       u"Das heitere Wortolino"_s, u"Copyright © 2026 Ombrecht"_s,
                       u"Benutzung auf eigene Gefahr!"_s, u"aktuelle Version"_s,
                       u"Lizenziert für alle Ratefreunde"_s};
    // Two-digit revision, no company, and blanks that must survive untrimmed.
    QTest::addRow("revision_12_ohne_firma")
        << Versionsangaben{u" Titel "_s, u"Produkt <b>"_s, QString(), u"(c) X"_s, 1, 0, 12}
        << QStringList{u"Version 1.0.12"_s, u" Titel "_s, QString(), u"Produkt <b>"_s, u"(c) X"_s,
                       u"Benutzung auf eigene Gefahr!"_s, u"aktuelle Version"_s,
                       u"Lizenziert für alle Ratefreunde"_s};
}

void TestFrmEroeffnung::texteNachDemLaden()
{
    QFETCH(Versionsangaben, version);
    QFETCH(QStringList, texte);

    frm_eroeffnung fenster(version);
    QStringList gezeigt;
    // Collects all texts before comparing, so a failure reports the index of the first label that
    // differs.
    for (const QString &name : beschriftungen)
        gezeigt << label(fenster, name)->text();
    QCOMPARE(gezeigt, texte);
}

void TestFrmEroeffnung::fensterOhneTitelleisteZentriertUndModal()
{
    frm_eroeffnung fenster(Versionsangaben::dieses());
    const Qt::WindowFlags flags = fenster.windowFlags();
    // The window type is a bit pattern within the flags, so it has to be masked out before
    // comparing; testing a single bit would not tell a dialog from other kinds of window.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    // CustomizeWindowHint switches off the default decorations, so each of these hints would have
    // to be set explicitly to appear. FramelessWindowHint has to be absent as well. The message
    // gives the offending flag in hex.
    for (const Qt::WindowType weg : {Qt::WindowTitleHint, Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                     Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint,
                                     Qt::FramelessWindowHint})
        QVERIFY2(!flags.testFlag(weg), QByteArray::number(int(weg), 16));
    QVERIFY(fenster.windowTitle().isEmpty());
    QCOMPARE(fenster.windowModality(), Qt::ApplicationModal);

    // A twip is 1/1440 inch, so at 96 dpi 15 twips make one pixel and the client area is 492 by
    // 283. Equal minimum and maximum sizes keep the window from being resized.
    const QSize client(pixelAusTwips(7380, fenster.logicalDpiX()), pixelAusTwips(4245, fenster.logicalDpiY()));
    QCOMPARE(fenster.minimumSize(), client);
    QCOMPARE(fenster.maximumSize(), client);
    auto *rahmen = fenster.findChild<QFrame *>(u"Frame1"_s);
    // QVERIFY leaves the function on failure, so the frame is not dereferenced when it is missing.
    QVERIFY(rahmen);
    QCOMPARE(rahmen->geometry(), QRect(pixelAusTwips(150, fenster.logicalDpiX()), pixelAusTwips(60, fenster.logicalDpiY()),
                                       pixelAusTwips(7080, fenster.logicalDpiX()), pixelAusTwips(4050, fenster.logicalDpiY())));

    fenster.show();
    // Size and position on the screen are checked only after exposure, because the window system
    // may settle them after show().
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    QCOMPARE(fenster.size(), client);
    const QPoint abstand = fenster.frameGeometry().center() - fenster.screen()->geometry().center();
    // One pixel of tolerance in total over both axes, since QRect::center() rounds to whole pixels
    // when a width or height is even.
    QVERIFY2(abstand.manhattanLength() <= 1, qPrintable(u"%1,%2"_s.arg(abstand.x()).arg(abstand.y())));
}

void TestFrmEroeffnung::schriftenInPunkten_data()
{
    QTest::addColumn<QString>("name");
    // The sizes are quarter points that correspond to whole pixels at 96 dpi: 8.25 pt is 11 px and
    // 32.25 pt is 43 px. Rounding to whole points would fail the comparison.
    QTest::addColumn<qreal>("punkte");
    QTest::addColumn<bool>("fett");

    QTest::addRow("copyright") << u"lblCopyright"_s << 8.25 << false;
    QTest::addRow("firma") << u"lblCompany"_s << 8.25 << false;
    QTest::addRow("warnung") << u"lblWarning"_s << 8.25 << false;
    QTest::addRow("version") << u"lblVersion"_s << 12.0 << true;
    QTest::addRow("plattform") << u"lblPlatform"_s << 15.75 << true;
    QTest::addRow("titel") << u"lblProductName"_s << 32.25 << true;
    QTest::addRow("produkt") << u"lblCompanyProduct"_s << 18.0 << true;
}

void TestFrmEroeffnung::schriftenInPunkten()
{
    QFETCH(QString, name);
    QFETCH(qreal, punkte);
    QFETCH(bool, fett);

    frm_eroeffnung fenster(Versionsangaben::dieses());
    const QFont schrift = label(fenster, name)->font();
    QCOMPARE(schrift.pointSizeF(), punkte);
    QCOMPARE(schrift.bold(), fett);
    // Arial where installed, else its metric twin; never some other face.
    const QString gefunden = QFontInfo(schrift).family();
    // QFontInfo reports the face actually used, whereas the QFont only holds the request, so a
    // silent substitution shows up here.
    QVERIFY2(gefunden == u"Arial"_s || gefunden == u"Liberation Sans"_s, qPrintable(gefunden));
}

void TestFrmEroeffnung::rechtsbuendigeLabelsEndenAmRand()
{
    // A long version line grows leftwards; a short title keeps its left edge.
    const Versionsangaben lang{u"W"_s, u"P"_s, u"F"_s, u"C"_s, 12345, 12345, 12345};
    frm_eroeffnung fenster(lang);
    // The common right edge in the coordinates of the labels' parent: 6855 twips are 457 pixels at
    // 96 dpi.
    const int rand = pixelAusTwips(6855, fenster.logicalDpiX());
    for (const QString &name : {u"lblVersion"_s, u"lblPlatform"_s}) {
        const QLabel *l = label(fenster, name);
        // QRect::right() is left + width - 1 for historical reasons, so 1 is added to get the real
        // edge.
        QCOMPARE(l->geometry().right() + 1, rand);
        // Size equal to the size hint means the label fits its text exactly; right alignment then
        // comes from moving the label, not from padding inside it.
        QCOMPARE(l->size(), l->sizeHint());
    }
    // Ensures the long version text really needed more than 885 twips (59 pixels at 96 dpi).
    // Otherwise the edge check would say nothing about growing.
    QVERIFY(label(fenster, u"lblVersion"_s)->width() > pixelAusTwips(885, fenster.logicalDpiX()));
    const QLabel *titel = label(fenster, u"lblProductName"_s);
    QCOMPARE(titel->pos(), QPoint(pixelAusTwips(2520, fenster.logicalDpiX()), pixelAusTwips(1140, fenster.logicalDpiY())));
    QCOMPARE(titel->size(), titel->sizeHint());
}

void TestFrmEroeffnung::lizenzLabelUeberdecktNichts()
{
    frm_eroeffnung fenster(Versionsangaben::dieses());
    const QLabel *lizenz = label(fenster, u"lblLicenseTo"_s);
    QVERIFY(lizenz->parentWidget()->contentsRect().contains(lizenz->geometry()));
    // geometry() is relative to each widget's own parent, so the comparison is meaningful for
    // siblings of the licence label, which share its coordinates.
    for (const QWidget *anderes : lizenz->parentWidget()->findChildren<QWidget *>()) {
        if (anderes != lizenz)
            QVERIFY2(!anderes->geometry().intersects(lizenz->geometry()), qPrintable(anderes->objectName()));
    }
}

void TestFrmEroeffnung::logoGestrecktUndDurchsichtig()
{
    QFile datei(u":/wortolino/logo.ico"_s);
    // QFile::size() works without opening the file; a resource that was not built in would give 0.
    QCOMPARE(datei.size(), 766);

    frm_eroeffnung fenster(Versionsangaben::dieses());
    auto *logo = label(fenster, u"imgLogo"_s);
    QCOMPARE(logo->size(), QSize(pixelAusTwips(1815, fenster.logicalDpiX()), pixelAusTwips(2385, fenster.logicalDpiY())));
    // The pixmap keeps its 32 by 32 pixels although the label is 121 by 159 at 96 dpi: the label
    // stretches it while painting.
    QCOMPARE(logo->pixmap().size(), QSize(32, 32));
    // What it loads is a PNG copy of the icon file: pixel for pixel the same.
    QCOMPARE(logo->pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
             QImage(u":/wortolino/logo.ico"_s).convertToFormat(QImage::Format_ARGB32_Premultiplied));

    // grab() renders the window with its children into a pixmap, so it need not be shown. The
    // widget coordinates below are used as image pixels, which presumes a device pixel ratio of 1.
    const QImage bild = fenster.grab().toImage();
    const QPoint ursprung = logo->mapTo(&fenster, QPoint(0, 0));
    // Adding 0.5 aims at the middle of the enlarged icon pixel, away from its edges. In a box of
    // 121 by 159, icon pixel (5, 12) is read at offset (21, 62).
    const auto imLogo = [&](qreal x, qreal y) {
        // Icon pixel (x, y) as it lands in the stretched box.
        return bild.pixelColor(ursprung + QPoint(qRound((x + 0.5) * logo->width() / 32),
                                                 qRound((y + 0.5) * logo->height() / 32)));
    };
    // The icon's corner is transparent: the frame behind it shows.
    const QColor rahmen = bild.pixelColor(logo->parentWidget()->mapTo(&fenster, QPoint(8, 8)));
    QCOMPARE(imLogo(0, 0), rahmen);
    // Inside the bubble, left of the question mark.
    QCOMPARE(imLogo(5, 12), QColor(0xFF, 0xFF, 0x00));
}

void TestFrmEroeffnung::zeichnetSeinenRahmenSelbst()
{
    // Without a title bar no window manager draws a border: the screen's own
    // one-pixel line in the shadow colour runs round its whole edge.
    frm_eroeffnung fenster(Versionsangaben::dieses());
    const QImage bild = fenster.grab().toImage();
    const QColor schatten = fenster.palette().color(QPalette::Shadow);
    const QColor flaeche = fenster.palette().color(QPalette::Window);
    // If both colours were the same, the border checks below would pass without any border being
    // drawn.
    QVERIFY(schatten.rgb() != flaeche.rgb());
    const int r = bild.width() - 1;
    const int u = bild.height() - 1;
    // The four corners and the middle of each side stand for the whole line. r and u are the last
    // valid column and row, hence the - 1 above.
    for (const QPoint &p : {QPoint(0, 0), QPoint(r / 2, 0), QPoint(r, 0), QPoint(r, u / 2), QPoint(r, u),
                            QPoint(r / 2, u), QPoint(0, u), QPoint(0, u / 2)})
        QVERIFY2(bild.pixelColor(p).rgb() == schatten.rgb(), qPrintable(u"%1,%2: %3 statt %4"_s.arg(p.x()).arg(p.y()).arg(bild.pixelColor(p).name(), schatten.name())));
    // One pixel inside, the window's own face, outside the frame.
    QCOMPARE(bild.pixelColor(1, u / 2).rgb(), flaeche.rgb());
}

void TestFrmEroeffnung::programmsymbolFuerDieTitelleiste()
{
    const QList<QSize> groessen = programmsymbol().availableSizes();
    // The comparison covers order as well as content. The extra parentheses keep the commas of the
    // braces from splitting the macro arguments.
    QCOMPARE(groessen, (QList<QSize>{{32, 32}, {48, 48}}));
    QVERIFY(!programmsymbol().pixmap(48).isNull());
}

void TestFrmEroeffnung::tasten_data()
{
    // The rows pin down one rule: a key closes the screen if it types a character, control
    // characters included, and leaves it open otherwise. An empty text column leaves it to QTest
    // to derive the text from key and modifiers.
    QTest::addColumn<QString>("empfaenger");
    QTest::addColumn<int>("taste");
    QTest::addColumn<Qt::KeyboardModifiers>("zusatz");
    QTest::addColumn<bool>("schliesst");
    // The text as the window system gives it, where QTest would give none.
    QTest::addColumn<QString>("text");

    const QString selbst = u"frm_eroeffnung"_s;
    QTest::addRow("eingabe") << selbst << int(Qt::Key_Return) << Qt::KeyboardModifiers() << true << QString();
    QTest::addRow("eingabe_ziffernblock") << selbst << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << true << QString();
    QTest::addRow("escape") << selbst << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << true << QString();
    QTest::addRow("leertaste") << selbst << int(Qt::Key_Space) << Qt::KeyboardModifiers() << true << QString();
    QTest::addRow("buchstabe") << selbst << int(Qt::Key_Q) << Qt::KeyboardModifiers() << true << QString();
    QTest::addRow("grossbuchstabe") << selbst << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << QString();
    QTest::addRow("ziffer") << selbst << int(Qt::Key_7) << Qt::KeyboardModifiers() << true << QString();
    // Key preview: the window sees the character even when a control would get it.
    QTest::addRow("buchstabe_an_label") << u"lblWarning"_s << int(Qt::Key_Q) << Qt::KeyboardModifiers() << true << QString();
    QTest::addRow("f1") << selbst << int(Qt::Key_F1) << Qt::KeyboardModifiers() << false << QString();
    QTest::addRow("pfeil_links") << selbst << int(Qt::Key_Left) << Qt::KeyboardModifiers() << false << QString();
    QTest::addRow("pfeil_unten") << selbst << int(Qt::Key_Down) << Qt::KeyboardModifiers() << false << QString();
    QTest::addRow("umschalt") << selbst << int(Qt::Key_Shift) << Qt::KeyboardModifiers() << false << QString();
    QTest::addRow("strg") << selbst << int(Qt::Key_Control) << Qt::KeyboardModifiers() << false << QString();
    QTest::addRow("alt") << selbst << int(Qt::Key_Alt) << Qt::KeyboardModifiers() << false << QString();
    // Backspace types a control character and so closes, unlike Delete, although both only edit
    // text elsewhere.
    QTest::addRow("rueckschritt") << selbst << int(Qt::Key_Backspace) << Qt::KeyboardModifiers() << true << QString();
    // Qt gives Delete the text DEL, and Alt+letter the letter: neither types one.
    QTest::addRow("entfernen") << selbst << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << false << u"\x7f"_s;
    QTest::addRow("alt_buchstabe") << selbst << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::AltModifier) << false << QString();
    // Ctrl+letter types its control character, as Enter and Esc type theirs.
    QTest::addRow("strg_buchstabe") << selbst << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ControlModifier) << true << QString();
    // Ctrl+digit follows the same rule, whatever text X gives it (Ctrl+7 US, Ctrl+8 DEL).
    QTest::addRow("strg_ziffer") << selbst << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::ControlModifier) << true << u"\x1f"_s;
    QTest::addRow("strg_8") << selbst << int(Qt::Key_8) << Qt::KeyboardModifiers(Qt::ControlModifier) << true << u"\x7f"_s;
    // Arrives with the same text and modifier as Ctrl+8 above but must not close, so the text
    // alone cannot decide; the key has to be considered too.
    QTest::addRow("strg_entfernen") << selbst << int(Qt::Key_Delete) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << u"\x7f"_s;
    QTest::addRow("strg_pfeil") << selbst << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ControlModifier) << false << QString();
    // Tab types its character with Shift too; Qt names that key Backtab.
    QTest::addRow("tab") << selbst << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << true << QString();
    QTest::addRow("umschalt_tab") << selbst << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << QString();
    QTest::addRow("einfuegen") << selbst << int(Qt::Key_Insert) << Qt::KeyboardModifiers() << false << QString();
    QTest::addRow("pos1") << selbst << int(Qt::Key_Home) << Qt::KeyboardModifiers() << false << QString();
}

void TestFrmEroeffnung::tasten()
{
    QFETCH(QString, empfaenger);
    QFETCH(int, taste);
    QFETCH(Qt::KeyboardModifiers, zusatz);
    QFETCH(bool, schliesst);
    QFETCH(QString, text);

    frm_eroeffnung fenster(Versionsangaben::dieses());
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    // label() searches only the children of the window, so the window itself has to be recognised
    // by its object name first.
    QWidget *ziel = empfaenger == fenster.objectName() ? static_cast<QWidget *>(&fenster) : label(fenster, empfaenger);
    if (text.isEmpty())
        QTest::keyClick(ziel, Qt::Key(taste), zusatz);
    else
        QTest::sendKeyEvent(QTest::Click, ziel, Qt::Key(taste), text, zusatz);
    // Closing is judged by visibility alone; the window object lives on the stack until the test
    // ends.
    QCOMPARE(fenster.isVisible(), !schliesst);
}

void TestFrmEroeffnung::klicks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("schliesst");

    // Only the empty area of the frame reacts to a click. The margin around it, the logo and all
    // eight labels must leave the screen open.
    QTest::addRow("freier_rahmen") << u"Frame1"_s << true;
    QTest::addRow("rand_ausserhalb") << u"frm_eroeffnung"_s << false;
    QTest::addRow("logo") << u"imgLogo"_s << false;
    for (const QString &name : beschriftungen)
        QTest::addRow("%s", qPrintable(name)) << name << false;
}

void TestFrmEroeffnung::klicks()
{
    QFETCH(QString, name);
    QFETCH(bool, schliesst);

    frm_eroeffnung fenster(Versionsangaben::dieses());
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));

    QPoint stelle;
    if (name == u"Frame1"_s) {
        // A point just inside the frame's top left corner, where no label lies; the childAt check
        // below confirms that.
        stelle = fenster.findChild<QFrame *>(name)->mapTo(&fenster, QPoint(8, 8));
    } else if (name == fenster.objectName()) {
        // Three pixels from the left lie outside the frame, which starts 150 twips in, or 10
        // pixels at 96 dpi.
        stelle = QPoint(3, fenster.height() / 2); // the left margin
    } else {
        const QWidget *w = label(fenster, name);
        stelle = w->mapTo(&fenster, w->rect().center());
    }
    // childAt() returns null where only the window's own background lies, so that case counts as
    // the window. This shows that the click will land on the intended widget and not on one
    // covering it.
    const QWidget *getroffen = fenster.childAt(stelle);
    QCOMPARE(getroffen ? getroffen->objectName() : fenster.objectName(), name);

    // Sent to the native window rather than to a widget, so Qt itself picks the receiver from the
    // position, as with a real click.
    QTest::mouseClick(fenster.windowHandle(), Qt::LeftButton, {}, stelle);
    QCOMPARE(fenster.isVisible(), !schliesst);
}

void TestFrmEroeffnung::zeigeModalKehrtNachTasteZurueck()
{
    QtEroeffnung eroeffnung(Versionsangaben::dieses());

    QString gezeigt;
    bool nachTasteOffen = false;
    QObject waechter; // the watcher ends with this test
    // Has to be registered before zeigeModal, which blocks. The callback captures locals by
    // reference; waechter is declared after them and so is destroyed before them.
    Hilfen::beiModalemFenster(waechter, [&](QWidget *fenster) {
        auto *dialog = qobject_cast<QDialog *>(fenster);
        if (!dialog)
            return false;
        // Copied as text, because the dialog is gone by the time the result is checked. It stays
        // empty if the callback never ran, and the comparison then fails.
        gezeigt = dialog->objectName();
        QTest::keyClick(dialog, Qt::Key_Space);
        nachTasteOffen = dialog->isVisible();
        if (nachTasteOffen)
            dialog->done(QDialog::Rejected); // lets the test go on to report the fault
        return true;
    });
    eroeffnung.zeigeModal();

    QCOMPARE(gezeigt, u"frm_eroeffnung"_s);
    QVERIFY(!nachTasteOffen);
    // topLevelWidgets() also lists hidden windows, so this requires the screen to be destroyed,
    // not merely closed.
    const QWidgetList fenster = QApplication::topLevelWidgets();
    QVERIFY(std::none_of(fenster.cbegin(), fenster.cend(),
                         [](const QWidget *w) { return w->objectName() == u"frm_eroeffnung"_s; }));
}

void TestFrmEroeffnung::hauptfensterNimmtWaehrenddessenNichtsAn()
{
    QWidget hauptfenster;
    auto *eingabe = new QLineEdit(&hauptfenster);
    auto *knopf = new QPushButton(u"Vergleichen"_s, &hauptfenster);
    auto *anordnung = new QVBoxLayout(&hauptfenster);
    anordnung->addWidget(eingabe);
    anordnung->addWidget(knopf);
    knopf->setFocusPolicy(Qt::NoFocus); // the typed x must still reach the box afterwards
    int geklickt = 0;
    connect(knopf, &QPushButton::clicked, this, [&] { ++geklickt; });
    hauptfenster.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&hauptfenster));
    eingabe->setFocus();

    // Input goes through the QWindow because Qt discards events for a window blocked by a modal
    // one at that level; events sent straight to a widget could bypass it.
    QWindow *fensterflaeche = hauptfenster.windowHandle();
    const QPoint knopfMitte = knopf->mapTo(&hauptfenster, knopf->rect().center());
    const auto versuche = [&] {
        QTest::mouseClick(fensterflaeche, Qt::LeftButton, {}, knopfMitte);
        QTest::keyClick(fensterflaeche, Qt::Key_X);
    };

    QtEroeffnung eroeffnung(Versionsangaben::dieses());
    bool modalOffen = false;
    QObject waechter; // the watcher ends with this test
    // Tries the click and the key while the screen is open, then closes it with Return so that
    // zeigeModal can come back.
    Hilfen::beiModalemFenster(waechter, [&](QWidget *dialog) {
        modalOffen = true;
        versuche();
        QTest::keyClick(dialog, Qt::Key_Return);
        return true;
    });
    eroeffnung.zeigeModal();

    // Without this check, a callback that never ran would also leave the counter at 0 and the box
    // empty.
    QVERIFY(modalOffen);
    QCOMPARE(geklickt, 0);
    QCOMPARE(eingabe->text(), QString());
    // The same input reaches the window once the screen is gone.
    versuche();
    // Exactly one click and one x: the input works once the screen is gone, and the earlier
    // attempt was dropped rather than delivered late, which would give 2 and xx.
    QCOMPARE(geklickt, 1);
    QCOMPARE(eingabe->text(), u"x"_s);
}

// A compositor keeps the screen in front only of the window it is told it
// belongs to; given the focus by a click, the main window cannot use it.
void TestFrmEroeffnung::bleibtVorDemHauptfensterUndHoltSichDieTasten()
{
    QWidget hauptfenster;
    hauptfenster.showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(&hauptfenster));

    QtEroeffnung eroeffnung(Versionsangaben::dieses());
    // The owner must be known before zeigeModal, as the transient parent is read while the dialog
    // is open.
    eroeffnung.gehoertZu(hauptfenster);
    QWindow *eltern = nullptr;
    bool hauptfensterHatteDenFokus = false;
    bool zurueck = false;
    QObject waechter; // the watcher ends with this test
    Hilfen::beiModalemFenster(waechter, [&](QWidget *dialog) {
        eltern = dialog->windowHandle()->transientParent();
        // Records the focus through the signal because the main window may hold it only briefly;
        // looking at focusWindow() now and then could miss that.
        const QMetaObject::Connection beobachtet = connect(
            qGuiApp, &QGuiApplication::focusWindowChanged, &waechter,
            [&](QWindow *fokus) { hauptfensterHatteDenFokus |= fokus == hauptfenster.windowHandle(); });
        hauptfenster.activateWindow();
        // Both conditions are needed: the dialog may already have the focus at the start, so the
        // second one alone could be true before the main window was ever activated.
        zurueck = QTest::qWaitFor(
            [&] { return hauptfensterHatteDenFokus && QGuiApplication::focusWindow() == dialog->windowHandle(); });
        // Closing the dialog can hand the focus to the main window. Still connected, the lambda
        // would then set hauptfensterHatteDenFokus and hide a failed activation.
        disconnect(beobachtet);
        QTest::keyClick(dialog, Qt::Key_Return);
        return true;
    });
    eroeffnung.zeigeModal();

    QCOMPARE(eltern, hauptfenster.windowHandle());
    QVERIFY(hauptfensterHatteDenFokus);
    QVERIFY(zurueck);
}

// It has no caption: without a name of its own a screen reader would
// announce nothing when it appears.
void TestFrmEroeffnung::bildschirmleserNenntIhn()
{
    frm_eroeffnung fenster(Versionsangaben::dieses());
    // The interface belongs to Qt's accessibility cache and must not be deleted here.
    const QAccessibleInterface *schnittstelle = QAccessible::queryAccessibleInterface(&fenster);
    QVERIFY(schnittstelle);
    QCOMPARE(schnittstelle->text(QAccessible::Name), u"Eröffnungsbildschirm"_s);
}

// Widgets need a QApplication, which QTEST_MAIN creates. The moc output is included below because
// the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestFrmEroeffnung)
#include "tst_frm_eroeffnung.moc"
