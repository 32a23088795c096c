// Opening and reading a term file: a full file of 60 pairs, and the same file followed by
// a sparse 1 GiB tail. The reader stops after the declared pairs, so the tail
// must cost next to nothing.

#include "bench/gemeinsam.h"
#include "core/begriffsdatei.h"
#include "platform/posix_dateioeffner.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <variant>

namespace {

constexpr qint64 endstueck = qint64(1) << 30;

// An empty kurz is the one sign of failure: each setup step that goes wrong leaves or makes it
// empty, and lade checks it before timing. The folder and both files last as long as this object,
// since QTemporaryDir removes them when it is destroyed.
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
        // The braced list holds copies of both paths, so clearing kurz in the body does not change
        // the path being written.
        for (const QString &pfad : {kurz, mitEndstueck}) {
            QFile datei(pfad);
            if (!datei.open(QIODevice::WriteOnly) || datei.write(bench::sechzigPaare()) < 0)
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
    // Built on the first call, so the files are written before the timing loop starts, and both
    // benchmarks share them.
    static Dateien d;
    return d;
}

void lade(benchmark::State &state, const QString &pfad)
{
    if (dateien().kurz.isEmpty()) {
        state.SkipWithError("Testdateien ließen sich nicht anlegen");
        return;
    }
    PosixDateiOeffner oeffner;
    for (auto _ : state) {
        // The device belongs to this variant, so closing the file at the end of each pass is timed
        // along with opening and reading.
        DateiOeffner::Ergebnis offen = oeffner.oeffne(pfad);
        auto *datei = std::get_if<std::unique_ptr<QIODevice>>(&offen);
        if (!datei) {
            state.SkipWithError("die Datei ließ sich nicht öffnen");
            // SkipWithError does not leave the loop by itself, hence the return.
            return;
        }
        Leseergebnis ergebnis = leseBegriffe(**datei);
        benchmark::DoNotOptimize(ergebnis);
        const auto *daten = std::get_if<Begriffsdaten>(&ergebnis);
        // Both files must yield exactly 60 pairs, so zero bytes from the tail read as a further
        // pair would end the run with an error.
        if (!daten || daten->paare.size() != 60) {
            state.SkipWithError("die Datei wurde nicht gelesen");
            return;
        }
    }
}

void BM_Laden60(benchmark::State &state) { lade(state, dateien().kurz); }
void BM_Laden60MitEndstueck(benchmark::State &state) { lade(state, dateien().mitEndstueck); }

BENCHMARK(BM_Laden60)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", bench::kleinster)
    ->ComputeStatistics("max", bench::groesster);
BENCHMARK(BM_Laden60MitEndstueck)
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", bench::kleinster)
    ->ComputeStatistics("max", bench::groesster);

} // namespace

int main(int argc, char *argv[])
{
    if (!bench::initialisiere(argc, argv))
        return 2;

    bench::Sammler sammler;
    benchmark::RunSpecifiedBenchmarks(&sammler);
    benchmark::Shutdown();
    if (sammler.fehler)
        return 1;

    const auto kurz = sammler.mediane.find("BM_Laden60");
    const auto lang = sammler.mediane.find("BM_Laden60MitEndstueck");
    if (kurz == sammler.mediane.end() || lang == sammler.mediane.end())
        return 0; // one repetition, a filter, or an error: no medians to compare
    // Both medians are in microseconds, so the unit cancels: 210 over 200 gives 1.05 and passes,
    // 230 over 200 gives 1.15 and misses.
    const double quotient = lang->second / kurz->second;
    std::printf("Laden 60 Paare: Median %.1f µs < 1000 µs: %s\n", kurz->second,
                kurz->second < 1000 ? "erreicht" : "VERFEHLT");
    std::printf("Laden mit 1 GiB Endstück: Median %.1f µs, Quotient %.3f <= 1.1: %s\n", lang->second, quotient,
                quotient <= 1.1 ? "erreicht" : "VERFEHLT");
    // A missed target shows only in the printed text; the exit code stays 0.
    return 0;
}
