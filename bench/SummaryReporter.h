// A console reporter that also keeps each benchmark's time per iteration, so main can
// print ratios between benchmarks (dispatch against its floor, fan-out against one
// serialisation) after the run.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;

  // CPU time per iteration in nanoseconds: the median when the run was repeated.
  std::optional<double> Nanoseconds(const std::string& name) const;

 private:
  std::map<std::string, double> iterationNanos_;
  std::map<std::string, double> medianNanos_;
};
