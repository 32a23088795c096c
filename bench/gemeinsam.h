#pragma once
// What the Google Benchmark programs in bench/ share: the 60-pair term file,
// the collection of medians for the verdicts, and their default flags.

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench {

// Windows-1252 with umlauts and quoted commas, as the files in use are written.
// Every term and every description is different, so a description names its term.
inline QByteArray sechzigPaare()
{
    QByteArray text = "60\r\n";
    for (int i = 1; i <= 60; ++i) {
        text += "Stra\xDF" "enbahnhaltestelle " + QByteArray::number(i) + "\r\n";
        text += "\"Hier h\xE4lt die Bahn, und man steigt ein oder aus; Nummer " + QByteArray::number(i)
                + "\"\r\n";
    }
    return text;
}

inline double kleinster(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }
inline double groesster(const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); }

// Keeps the medians of the repetitions for the verdict after the table.
class Sammler : public benchmark::ConsoleReporter {
public:
    Sammler() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run> &laeufe) override
    {
        for (const Run &lauf : laeufe) {
#ifdef WORTOLINO_BENCHMARK_UEBERSPRINGT
            fehler = fehler || lauf.skipped == benchmark::internal::SkippedWithError;
#else
            fehler = fehler || lauf.error_occurred;
#endif
            if (lauf.run_type == Run::RT_Aggregate && lauf.aggregate_name == "median")
                mediane[lauf.run_name.function_name] = lauf.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(laeufe);
    }
    std::map<std::string, double> mediane; // in each benchmark's own unit
    bool fehler = false;
};

// Repetitions in random order and only their statistics, unless the command line says otherwise.
inline bool initialisiere(int argc, char *argv[])
{
    static std::string wiederholungen = "--benchmark_repetitions=15";
    static std::string gemischt = "--benchmark_enable_random_interleaving=true";
    static std::string nurZusammenfassung = "--benchmark_report_aggregates_only=true";
    // Defaults first, so that flags given on the command line win.
    std::vector<char *> argumente{argv[0], wiederholungen.data(), gemischt.data(), nurZusammenfassung.data()};
    for (int i = 1; i < argc; ++i)
        argumente.push_back(argv[i]);
    int anzahl = static_cast<int>(argumente.size());
    benchmark::Initialize(&anzahl, argumente.data());
    return !benchmark::ReportUnrecognizedArguments(anzahl, argumente.data());
}

} // namespace bench
