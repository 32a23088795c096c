// Texts as long as the reader takes: one pair with a 1 MiB term and a 60 MiB
// description, through the real window, message box and printer. Each step of
// a round is timed by the longest time the event loop did not turn, which is
// how long the window did not answer: loading the file, a new description,
// its tooltip, the verdict up to the box on the screen, and printing the term
// list into a PDF until its progress dialog's „Abbrechen“ has ended it.

#include "bench/gemeinsam.h"
#include "hilfen/bildschirm.h"
#include "hilfen/modal.h"
#include "hilfen/spiel.h"
#include "platform/qt_drucker.h"
#include "platform/qt_meldung.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype erklaerungBytes = qsizetype(60) << 20;
constexpr qsizetype begriffBytes = qsizetype(1) << 20;
constexpr double zielMs = 100;

// Prose, so that every view has blanks to break its lines at; written in
// place, so that no copy of it raises the memory peak before the game's.
void haengeProsaAn(QByteArray &text, qsizetype bytes)
{
    const QByteArray satz = "Ein Tier mit Stacheln schl\xE4" "ft im Laub unter der Hecke ";
    const qsizetype ende = text.size() + bytes;
    while (text.size() < ende)
        text.append(satz.constData(), std::min(satz.size(), ende - text.size()));
    while (text.endsWith(' '))
        text.chop(1);
}

QByteArray begriffsdatei()
{
    QByteArray text;
    text.reserve(erklaerungBytes + begriffBytes + 16);
    text += "1\r\n";
    haengeProsaAn(text, begriffBytes);
    text += "\r\n";
    haengeProsaAn(text, erklaerungBytes);
    text += "\r\n";
    return text;
}

// The longest gap between two turns of the event loop while it runs.
class Stau final : public QObject {
public:
    Stau()
    {
        m_takt.setInterval(0);
        connect(&m_takt, &QTimer::timeout, this, [this] { schlag(); });
    }
    void beginne()
    {
        m_laengste = 0;
        m_seit.start();
        m_takt.start();
    }
    // In milliseconds, the time up to now counted as a gap too.
    double ende()
    {
        schlag();
        m_takt.stop();
        return double(m_laengste) / 1e6;
    }

private:
    void schlag()
    {
        m_laengste = std::max(m_laengste, m_seit.nsecsElapsed());
        m_seit.start();
    }
    QTimer m_takt;
    QElapsedTimer m_seit;
    qint64 m_laengste = 0;
};

struct Messung {
    QTemporaryDir ordner;
    QByteArray datei = begriffsdatei();
    Versionsangaben version = FakePlattform().version;
    QtMeldung meldung{version};
    QtDrucker drucker;
    std::unique_ptr<Spiel> spiel;
    Stau stau;
    double mibVorDemLaden = 0;
    QString fehler;

    // A game of its own with the file loaded, timed; false when it did not load.
    bool lade(double *ms = nullptr)
    {
        spiel.reset();
        spiel = std::make_unique<Spiel>(&meldung, &drucker, nullptr);
        spiel->fenster.show();
        if (!QTest::qWaitForWindowExposed(&spiel->fenster))
            return false;
        spiel->fakes.dateiDialog.antworten << spiel->schreibe(datei);
        spiel->fakes.dateiOeffner.echt();
        stau.beginne();
        const bool geladen = spiel->waehle(u"mnu_Laden"_s) && spiel->wartetAufDasLaden()
                             && spiel->fenster.zustand() == Zustand::NachLaden;
        const double dauer = stau.ende();
        if (ms)
            *ms = dauer;
        return geladen;
    }
};

Messung *dieMessung = nullptr;

double spitzeMiB()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return double(r.ru_maxrss) / 1024;
}

double jetztMiB()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> felder = statm.readAll().split(' ');
    return felder.size() > 1 ? felder.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024 * 1024) : 0;
}

// Each iteration's time is its longest stall.
template <typename Schritt> void miss(benchmark::State &state, Schritt schritt)
{
    Messung &m = *dieMessung;
    if (!m.fehler.isEmpty() || !m.spiel) {
        state.SkipWithError(m.fehler.isEmpty() ? "kein Spiel" : qPrintable(m.fehler));
        return;
    }
    for (auto _ : state) {
        QString warum;
        const double ms = schritt(m, warum);
        if (!warum.isEmpty()) {
            state.SkipWithError(qPrintable(warum));
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
}

void BM_Laden(benchmark::State &state)
{
    miss(state, [](Messung &m, QString &warum) {
        double ms = 0;
        if (!m.lade(&ms))
            warum = u"die Datei wurde nicht geladen"_s;
        else if (!m.spiel->neueRunde())
            warum = u"„Neue Runde“ wird nicht angeboten"_s;
        return ms;
    });
}

void BM_NeueUmschreibung(benchmark::State &state)
{
    miss(state, [](Messung &m, QString &warum) {
        QLineEdit *feld = m.spiel->text(u"txt_Umschreibung"_s);
        m.stau.beginne();
        if (!m.spiel->neueRunde())
            warum = u"„Neue Runde“ wird nicht angeboten"_s;
        QCoreApplication::processEvents();
        const double ms = m.stau.ende();
        if (!feld->text().startsWith(u"Ein Tier mit Stacheln"_s))
            warum = u"die Umschreibung fehlt"_s;
        return ms;
    });
}

void BM_Tooltip(benchmark::State &state)
{
    miss(state, [](Messung &m, QString &warum) {
        QLineEdit *feld = m.spiel->text(u"txt_Umschreibung"_s);
        const QPoint mitte = feld->rect().center();
        m.stau.beginne();
        QHelpEvent frage(QEvent::ToolTip, mitte, feld->mapToGlobal(mitte));
        QApplication::sendEvent(feld, &frage);
        const bool gezeigt = QTest::qWaitFor([] { return QToolTip::isVisible(); }, 600'000);
        const double ms = m.stau.ende();
        if (!gezeigt || !QToolTip::text().contains(u"Stacheln"_s))
            warum = u"der Tooltip erschien nicht"_s;
        QToolTip::hideText();
        QCoreApplication::processEvents();
        return ms;
    });
}

void BM_Urteil(benchmark::State &state)
{
    miss(state, [](Messung &m, QString &warum) {
        bool gesehen = false;
        double ms = 0;
        Hilfen::beiModalemFenster(
            m.stau,
            [&](QWidget *w) {
                if (!w->isVisible())
                    return false;
                ms = m.stau.ende();
                gesehen = true;
                w->close();
                return true;
            },
            std::chrono::minutes(10));
        m.spiel->text(u"txt_Suchbegriff"_s)->setText(u"Igel"_s);
        m.spiel->fakes.zufall.werte << 0.0f;
        m.stau.beginne();
        m.spiel->knopf()->click();
        if (!gesehen)
            warum = u"das Urteil erschien nicht"_s;
        return ms;
    });
}

void BM_Drucken(benchmark::State &state)
{
    miss(state, [](Messung &m, QString &warum) {
        m.drucker.druckeInPdfDatei(m.ordner.filePath(u"liste.pdf"_s));
        m.stau.beginne();
        if (!m.spiel->waehle(u"mnu_Druck_Liste"_s)) {
            warum = u"„Liste der Begriffe“ wird nicht angeboten"_s;
            return 0.0;
        }
        QProgressDialog *dialog = nullptr;
        const bool gezeigt = QTest::qWaitFor(
            [&] { return (dialog = m.spiel->fenster.findChild<QProgressDialog *>(u"dlg_Drucken"_s)) && dialog->isVisible(); },
            600'000);
        auto *abbrechen = dialog ? dialog->findChild<QPushButton *>() : nullptr;
        if (!gezeigt || !abbrechen) {
            warum = u"der Fortschritt erschien nicht"_s;
            return m.stau.ende();
        }
        // A while longer, so that slices of the long line are laid out.
        QTest::qWait(500);
        abbrechen->click();
        const bool zurueck = QTest::qWaitFor([&] { return m.spiel->fenster.zustand() == Zustand::InRunde; }, 600'000);
        const double ms = m.stau.ende();
        if (!zurueck)
            warum = u"„Abbrechen“ beendete den Ausdruck nicht"_s;
        return ms;
    });
}

void registriere(const char *name, void (*f)(benchmark::State &))
{
    benchmark::RegisterBenchmark(name, f)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", bench::kleinster)
        ->ComputeStatistics("max", bench::groesster);
}

} // namespace

int main(int argc, char *argv[])
{
    // Headless, on a screen of a common desktop's size.
    QTemporaryDir konfiguration;
    if (!Hilfen::offscreenBildschirm(konfiguration, 1920, 1080))
        return 2;
    QApplication app(argc, argv);
    // Each step is slow by nature; their order is the round's, not random.
    // Defaults first, so that flags given on the command line win.
    static std::string wiederholungen = "--benchmark_repetitions=5";
    static std::string nurZusammenfassung = "--benchmark_report_aggregates_only=true";
    std::vector<char *> argumente{argv[0], wiederholungen.data(), nurZusammenfassung.data()};
    for (int i = 1; i < argc; ++i)
        argumente.push_back(argv[i]);
    int anzahl = int(argumente.size());
    benchmark::Initialize(&anzahl, argumente.data());
    if (benchmark::ReportUnrecognizedArguments(anzahl, argumente.data()))
        return 2;

    auto messung = std::make_unique<Messung>();
    dieMessung = messung.get();
    // The window with its benchmark's copy of the file, before it loads the file.
    messung->mibVorDemLaden = jetztMiB();
    if (!messung->lade() || !messung->spiel->neueRunde())
        messung->fehler = u"die Datei wurde nicht geladen"_s;
    registriere("BM_NeueUmschreibung", BM_NeueUmschreibung);
    registriere("BM_Tooltip", BM_Tooltip);
    registriere("BM_Urteil", BM_Urteil);
    registriere("BM_Drucken", BM_Drucken);
    registriere("BM_Laden", BM_Laden);

    bench::Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    benchmark::Shutdown();
    const double vorher = messung->mibVorDemLaden;
    const qsizetype dateigroesse = messung->datei.size();
    dieMessung = nullptr;
    messung.reset();
    if (sammler.fehler)
        return 1;

    for (const auto &[name, median] : sammler.mediane)
        std::printf("%s: Median %.1f ms ohne Antwort < %.0f ms: %s\n", name.c_str(), median, zielMs,
                    median < zielMs ? "erreicht" : "VERFEHLT");
    const double mehr = spitzeMiB() - vorher;
    const double datei = double(dateigroesse) / (1024 * 1024);
    std::printf("Speicherspitze %.0f MiB, %.0f MiB mehr als vor dem Laden: das %.1f-Fache der Datei (%.0f MiB)\n",
                spitzeMiB(), mehr, mehr / datei, datei);
    return 0;
}
