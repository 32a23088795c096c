// Loading a term file: a full file of 60 pairs, and the same file followed by
// a sparse 1 GiB tail. The reader stops after the declared pairs, so the tail
// must cost next to nothing.

#include "core/begriffsdatei.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <unistd.h>

namespace {

constexpr qint64 endstueck = qint64(1) << 30;

// Windows-1252 with umlauts and quoted commas, as the files in use are written.
QByteArray sechzigPaare()
{
    QByteArray text = "60\r\n";
    for (int i = 1; i <= 60; ++i) {
        text += "Stra\xDF" "enbahnhaltestelle " + QByteArray::number(i) + "\r\n";
        text += "\"Hier h\xE4lt die Bahn, und man steigt ein oder aus; Nummer " + QByteArray::number(i)
                + "\"\r\n";
    }
    return text;
}

struct Dateien {
    QTemporaryDir ordner;
    QString kurz;
    QString mitEndstueck;

    Dateien()
    {
        if (!ordner.isValid())
            return;
        kurz = ordner.filePath(QStringLiteral("sechzig.txt"));
        mitEndstueck = ordner.filePath(QStringLiteral("sechzig_mit_endstueck.txt"));
        for (const QString &pfad : {kurz, mitEndstueck}) {
            QFile datei(pfad);
            if (!datei.open(QIODevice::WriteOnly) || datei.write(sechzigPaare()) < 0)
                kurz.clear();
        }
        // A hole, not data: the disk stays free, reading it yields zero bytes.
        QFile lang(mitEndstueck);
        if (!lang.resize(lang.size() + endstueck))
            kurz.clear();
    }
};

Dateien &dateien()
{
    static Dateien d;
    return d;
}

void lade(benchmark::State &state, const QString &pfad)
{
    if (dateien().kurz.isEmpty()) {
        state.SkipWithError("Testdateien ließen sich nicht anlegen");
        return;
    }
    for (auto _ : state) {
        Leseergebnis ergebnis = leseBegriffsdatei(pfad);
        benchmark::DoNotOptimize(ergebnis);
        const auto *daten = std::get_if<Begriffsdaten>(&ergebnis);
        if (!daten || daten->paare.size() != 60) {
            state.SkipWithError("die Datei wurde nicht gelesen");
            return;
        }
    }
}

void BM_Laden60(benchmark::State &state) { lade(state, dateien().kurz); }
void BM_Laden60MitEndstueck(benchmark::State &state) { lade(state, dateien().mitEndstueck); }

double kleinster(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }
double groesster(const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); }

BENCHMARK(BM_Laden60)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", kleinster)
    ->ComputeStatistics("max", groesster);
BENCHMARK(BM_Laden60MitEndstueck)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", kleinster)
    ->ComputeStatistics("max", groesster);

// Keeps the medians of the repetitions for the verdict after the table.
class Sammler : public benchmark::ConsoleReporter {
public:
    Sammler() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &laeufe) override
    {
        for (const Run &lauf : laeufe) {
            fehler = fehler || lauf.error_occurred;
            if (lauf.run_type == Run::RT_Aggregate && lauf.aggregate_name == "median")
                mediane[lauf.run_name.function_name] = lauf.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(laeufe);
    }
    std::map<std::string, double> mediane; // microseconds, as the benchmarks report
    bool fehler = false;
};

} // namespace

int main(int argc, char *argv[])
{
    // Defaults first, so that flags given on the command line win.
    std::vector<char *> argumente{argv[0]};
    std::string wiederholungen = "--benchmark_repetitions=15";
    std::string gemischt = "--benchmark_enable_random_interleaving=true";
    std::string nurZusammenfassung = "--benchmark_report_aggregates_only=true";
    argumente.push_back(wiederholungen.data());
    argumente.push_back(gemischt.data());
    argumente.push_back(nurZusammenfassung.data());
    for (int i = 1; i < argc; ++i)
        argumente.push_back(argv[i]);
    int anzahl = static_cast<int>(argumente.size());
    benchmark::Initialize(&anzahl, argumente.data());
    if (benchmark::ReportUnrecognizedArguments(anzahl, argumente.data()))
        return 2;

    Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    benchmark::Shutdown();
    if (sammler.fehler)
        return 1;

    const auto kurz = sammler.mediane.find("BM_Laden60");
    const auto lang = sammler.mediane.find("BM_Laden60MitEndstueck");
    if (kurz == sammler.mediane.end() || lang == sammler.mediane.end())
        return 0; // one repetition, a filter, or an error: no medians to compare
    const double quotient = lang->second / kurz->second;
    std::printf("Laden 60 Paare: Median %.1f µs < 1000 µs: %s\n", kurz->second,
                kurz->second < 1000 ? "erreicht" : "VERFEHLT");
    std::printf("Laden mit 1 GiB Endstück: Median %.1f µs, Quotient %.3f <= 1.1: %s\n", lang->second, quotient,
                quotient <= 1.1 ? "erreicht" : "VERFEHLT");
    return 0;
}
