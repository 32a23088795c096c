// Answering: the real main window, a 60-pair file loaded and a round started
// through its menu actions, then one answer after another as the player gives
// them: the guess typed, "Vergleichen" clicked. A click runs the verdict and
// draws the next term. The verdict box returns at once, so only the window's
// own work is timed; every other answer is right.

#include "bench/gemeinsam.h"
#include "hilfen/spiel.h"
#include "platform/uhr_zufall.h"
#include "ui/frm_quisen.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int antwortenJeLauf = 10'000;

// Returns at once and keeps only the last verdict, so that nothing grows over a run.
class StummeMeldung final : public Meldung {
public:
    void zeige(QWidget *, const QString &text) override
    {
        letzte = text;
        ++anzahl;
    }
    QString letzte;
    qint64 anzahl = 0;
};

// The window in a round, and what the player would know: each description's term.
struct Messung {
    StummeMeldung meldung;
    UhrZufall zufall;
    Spiel spiel{&meldung, nullptr, &zufall};
    QLineEdit *umschreibung = spiel.text(u"txt_Umschreibung"_s);
    QLineEdit *suchbegriff = spiel.text(u"txt_Suchbegriff"_s);
    QLineEdit *ergebnis = spiel.text(u"txt_Ergebnis"_s);
    QPushButton *vergleichen = spiel.knopf();
    QHash<QString, QString> begriffZu;
    QString fehler;

    Messung()
    {
        for (int i = 1; i <= 60; ++i)
            begriffZu.insert(u"Hier hält die Bahn, und man steigt ein oder aus; Nummer %1"_s.arg(i),
                             u"Straßenbahnhaltestelle %1"_s.arg(i));
        if (!umschreibung || !suchbegriff || !ergebnis || !vergleichen) {
            fehler = u"ein Steuerelement fehlt"_s;
            return;
        }
        if (!spiel.lade(bench::sechzigPaare()) || !spiel.waehle(u"mnu_Quisen_neu"_s)) {
            fehler = u"Laden oder „Neue Runde“ wird nicht angeboten"_s;
            return;
        }
        if (meldung.anzahl != 0 || !vergleichen->isEnabled() || !begriffZu.contains(umschreibung->text()))
            fehler = u"die Runde begann nicht: "_s + meldung.letzte;
    }
};

// Made in main, after the application and gone before it, as widgets must be.
Messung *dieMessung = nullptr;
Messung &messung() { return *dieMessung; }

// mitZeichnen: the event loop runs after each answer, as in the program, and
// repaints what changed; without it only the handlers are timed.
void antworte(benchmark::State &state, bool mitZeichnen)
{
    Messung &s = messung();
    if (!s.fehler.isEmpty()) {
        state.SkipWithError(s.fehler.toStdString().c_str());
        return;
    }
    const qint64 richtigVorher = s.ergebnis->text().toLongLong();
    const qint64 meldungenVorher = s.meldung.anzahl;
    qint64 richtigGegeben = 0;
    bool richtig = false;
    for (auto _ : state) {
        richtig = !richtig;
        s.suchbegriff->setText(richtig ? s.begriffZu.value(s.umschreibung->text()) : u"Pferdebahn"_s);
        s.vergleichen->click();
        if (mitZeichnen)
            QCoreApplication::processEvents();
        richtigGegeben += richtig;
    }
    // The counter on screen proves that every right answer was judged right.
    if (s.ergebnis->text().toLongLong() - richtigVorher != richtigGegeben
        || s.meldung.anzahl - meldungenVorher != static_cast<qint64>(state.iterations()))
        state.SkipWithError("die Treffer oder die Meldungen stimmen nicht");
}

void BM_Antworten(benchmark::State &state) { antworte(state, false); }
void BM_AntwortenMitZeichnen(benchmark::State &state) { antworte(state, true); }

BENCHMARK(BM_Antworten)
    ->Iterations(antwortenJeLauf)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", bench::kleinster)
    ->ComputeStatistics("max", bench::groesster);
// A repaint costs far more than the answer, so fewer of them make a run.
BENCHMARK(BM_AntwortenMitZeichnen)
    ->Iterations(antwortenJeLauf / 10)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", bench::kleinster)
    ->ComputeStatistics("max", bench::groesster);

} // namespace

int main(int argc, char *argv[])
{
    // Headless: the window is real, only nothing reaches a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!bench::initialisiere(argc, argv))
        return 2;

    auto messung = std::make_unique<Messung>();
    dieMessung = messung.get();
    bench::Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    benchmark::Shutdown();
    dieMessung = nullptr;
    messung.reset();
    if (sammler.fehler)
        return 1;

    const auto nurHandler = sammler.mediane.find("BM_Antworten");
    if (nurHandler == sammler.mediane.end())
        return 0; // one repetition, a filter, or an error: no median to judge
    std::printf("Antworten (%d je Lauf): Median %.2f µs je Antwort < 50 µs: %s\n", antwortenJeLauf,
                nurHandler->second, nurHandler->second < 50 ? "erreicht" : "VERFEHLT");
    if (const auto mitZeichnen = sammler.mediane.find("BM_AntwortenMitZeichnen");
        mitZeichnen != sammler.mediane.end())
        std::printf("Antworten samt Neuzeichnen: Median %.2f µs je Antwort (zur Auskunft, kein Ziel)\n",
                    mitZeichnen->second);
    return 0;
}
