// A console reporter that also keeps every benchmark's mean time per iteration, so a program can print
// ratios between its benchmarks once they have run.
#pragma once
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace hero_city::bench {

class KeepingReporter final : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so logs of CI runs stay plain text.
    KeepingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            auto& [sum, count] = times_[run.run_name.function_name + "/" + run.run_name.args];
            sum += run.GetAdjustedRealTime();
            ++count;
        }
    }
    /// Mean time per iteration, in the benchmark's own unit, of "<function>/<args>" (the args as
    /// printed, e.g. "1000/iterations:10"); negative when the benchmark did not run.
    double mean(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? -1.0 : it->second.first / it->second.second;
    }

private:
    std::map<std::string, std::pair<double, int>> times_;
};

}  // namespace hero_city::bench
