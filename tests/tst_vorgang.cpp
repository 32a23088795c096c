/*
 * Drives a load job and a print job through the same six endings and checks that the end signal,
 * the cancelled flag, the progress dialog and the job's output agree. The data function supplies
 * the ending and the expected signal count; the test then builds an Arbeit, starts it, confirms it
 * is stuck mid-way and ends it as the row says. After that it releases whatever blocked the work
 * and waits for late results before it counts again. Only the rows that cancel before the start
 * skip the mid-way stage.
 */
#include "hilfen/fakes.h"
#include "hilfen/geraete.h"
#include "hilfen/warten.h"

#include "ui/druckvorgang.h"
#include "ui/ladevorgang.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// One job of either kind, held mid-way until lassLos: a load whose read
// waits in a hanging mount, a printout on a printer slow with each line.
struct Arbeit {
    explicit Arbeit(bool ladend) : laden(ladend)
    {
        if (ladend) {
            // The lambda holds its own shared_ptr to the gate, so a reading thread can still wait
            // on it after the window and the job are gone.
            oeffner.geraet([schleuse = schleuse] {
                return std::make_unique<GesperrteDatei>(schleuse, "1\r\nHaus\r\nDarin wohnt man\r\n", false);
            });
            vorgang = new Ladevorgang(fenster.get(), oeffner, u"/haengt/begriffe.txt"_s, u"Wortolino"_s);
        } else {
            drucker.antworten << true;
            drucker.waehle(nullptr, {u"Liste"_s, 0});
            drucker.beiZeile = [this] {
                if (langsam)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
            };
            QList<QStringList> zeilen;
            // At 20 ms or more a line, 500 lines need at least 10 seconds, while schritt stops a
            // slice after 20 ms. The job is thus still running when the dialog appears after half
            // a second.
            for (int i = 0; i < 500; ++i)
                zeilen << QStringList{u"Zeile %1"_s.arg(i)};
            vorgang = new Druckvorgang(fenster.get(), drucker, zeilen, u"Wortolino"_s);
        }
        QObject::connect(vorgang, &Vorgang::beendet, [this] { ++beendet; });
    }
    bool mittendrin() const
    {
        // A load needs the event loop to turn until its reader blocks. A printout lays out its
        // first slice inside starte, so its pages can be checked at once.
        return laden ? QTest::qWaitFor([this] { return schleuse->leserWartet(); }) : drucker.seiten() > 0;
    }
    void lassLos()
    {
        schleuse->lassLos();
        langsam = false;
    }
    QProgressDialog *dialog() const
    {
        return fenster ? fenster->findChild<QProgressDialog *>(laden ? u"dlg_Laden"_s : u"dlg_Drucken"_s) : nullptr;
    }

    const bool laden;
    std::unique_ptr<QWidget> fenster = std::make_unique<QWidget>();
    std::shared_ptr<Schleuse> schleuse = std::make_shared<Schleuse>();
    FakeDateiOeffner oeffner;
    FakeDrucker drucker;
    std::atomic<bool> langsam{true};
    // Becomes null when the window takes the job down with it; the later checks depend on that.
    QPointer<Vorgang> vorgang;
    int beendet = 0;
};

} // namespace

class TestVorgang : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ergebnisHoechstensEinmal_data();
    void ergebnisHoechstensEinmal();
};

void TestVorgang::ergebnisHoechstensEinmal_data()
{
    QTest::addColumn<bool>("laden");
    QTest::addColumn<QString>("ende");
    QTest::addColumn<int>("beendet");
    QTest::addColumn<bool>("abgebrochen");

    for (const bool laden : {true, false}) {
        const char *art = laden ? "laden" : "drucken";
        QTest::addRow("%s_fertig", art) << laden << u"fertig"_s << 1 << false;
        // Cancelling in the dialog is reported: one signal and abgebrochen true. A call to brichAb
        // ends the job silently, hence 0 and false below.
        QTest::addRow("%s_abbrechen_im_dialog", art) << laden << u"abbrechen"_s << 1 << true;
        QTest::addRow("%s_dialog_geschlossen", art) << laden << u"dialog_zu"_s << 1 << true;
        QTest::addRow("%s_abgebrochen_mittendrin", art) << laden << u"brichAb"_s << 0 << false;
        QTest::addRow("%s_fenster_weg_mittendrin", art) << laden << u"fenster_weg"_s << 0 << false;
        QTest::addRow("%s_abgebrochen_vor_dem_start", art) << laden << u"vor_dem_start"_s << 0 << false;
    }
}

// Whichever way a job ends, beendet comes at most once, and never after the
// job was ended without it; its dialog comes while it lasts and goes with it.
void TestVorgang::ergebnisHoechstensEinmal()
{
    QFETCH(bool, laden);
    QFETCH(QString, ende);
    QFETCH(int, beendet);
    QFETCH(bool, abgebrochen);

    Arbeit a(laden);
    if (ende == u"vor_dem_start") {
        a.vorgang->brichAb();
        a.vorgang->starte();
    } else {
        a.vorgang->starte();
        QVERIFY(a.mittendrin());
        QVERIFY(a.vorgang->laeuft());
        QCOMPARE(a.beendet, 0);
    }

    if (ende == u"fertig") {
        a.lassLos();
        QTRY_COMPARE(a.beendet, 1);
    } else if (ende == u"abbrechen" || ende == u"dialog_zu") {
        QProgressDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = a.dialog()) && dialog->isVisible());
        // No events run between the two reads, so the page count cannot move on between them.
        QCOMPARE(dialog->labelText(), a.vorgang->fortschrittstext());
        QCOMPARE(dialog->windowTitle(), u"Wortolino"_s);
        auto *knopf = dialog->findChild<QPushButton *>();
        QVERIFY(knopf);
        QCOMPARE(knopf->text(), u"Abbrechen"_s);
        if (ende == u"abbrechen")
            QTest::mouseClick(knopf, Qt::LeftButton);
        else
            QVERIFY(dialog->close());
    } else if (ende == u"brichAb") {
        a.vorgang->brichAb();
    } else if (ende == u"fenster_weg") {
        a.fenster.reset();
        QVERIFY(!a.vorgang);
    }

    // What the work still does once let go reaches nobody: the file is read, the
    // reading thread has ended, and the printer is fast.
    a.lassLos();
    // A job cancelled before its start opens no file, so this wait would time out.
    if (laden && ende != u"vor_dem_start")
        QTRY_VERIFY(a.schleuse->fertig());
    // Joining the readers first means a late result is already queued when processEvents runs, so
    // a stray signal would be counted.
    QVERIFY(beendeAlleLesevorgaenge(std::chrono::seconds(5)));
    QCoreApplication::processEvents();
    QCOMPARE(a.beendet, beendet);
    if (a.vorgang) {
        QVERIFY(!a.vorgang->laeuft());
        QCOMPARE(a.vorgang->abgebrochen(), abgebrochen);
        // An ended job must ignore both calls; the opening count of 1 further down also covers
        // this restart.
        a.vorgang->brichAb();
        a.vorgang->starte();
        QCoreApplication::processEvents();
        QCOMPARE(a.beendet, beendet);
        // The dialog is hidden and then deleted later, so findChild can still find it until the
        // event loop has turned.
        QTRY_VERIFY(!a.dialog());
    }

    const bool geliefert = ende == u"fertig";
    if (laden) {
        if (a.vorgang) {
            auto *vorgang = static_cast<Ladevorgang *>(a.vorgang.data());
            QCOMPARE(vorgang->ergebnis().has_value(), geliefert);
            if (geliefert)
                QVERIFY(std::holds_alternative<Begriffsdaten>(*vorgang->ergebnis()));
        }
        QCOMPARE(a.oeffner.oeffnungen(), ende == u"vor_dem_start" ? 0 : 1);
    } else {
        QCOMPARE(a.drucker.auftraege.size(), geliefert ? 1 : 0);
        // value(0) gives an empty list when nothing was printed, where at(0) would be out of
        // range.
        QCOMPARE(a.drucker.auftraege.value(0).size(), geliefert ? 500 : 0);
        // Losing the window counts here too, since the job's destructor calls brichAb.
        QCOMPARE(a.drucker.abgebrochen.size(), geliefert || ende == u"vor_dem_start" ? 0 : 1);
    }
}

QTEST_MAIN(TestVorgang)
#include "tst_vorgang.moc"
