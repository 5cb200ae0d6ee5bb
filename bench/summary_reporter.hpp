// The console report of a benchmark run that also keeps each benchmark's time
// per item, so a program can print its ratios after the table.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace morvante {

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // itemsPerIteration: how many values or operations one iteration processes.
  explicit SummaryReporter(double itemsPerIteration) : items_(itemsPerIteration) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
      // Real time per iteration in ns, over the items processed in it.
      const double ns = run.GetAdjustedRealTime() *
                        (run.time_unit == benchmark::kMicrosecond ? 1e3
                         : run.time_unit == benchmark::kMillisecond ? 1e6
                         : run.time_unit == benchmark::kSecond ? 1e9 : 1.0);
      nsPerItem[run.run_name.function_name] = ns / items_;
    }
  }

  std::map<std::string, double> nsPerItem;

 private:
  double items_;
};

}  // namespace morvante
