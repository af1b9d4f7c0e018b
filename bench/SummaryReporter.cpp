#include "SummaryReporter.h"

namespace {

// CPU time of the benchmark thread: steadier than wall time on a shared machine, and
// it still holds the system time of glog's file writes.
double CpuNanosPerIteration(const benchmark::BenchmarkReporter::Run& run) {
  return run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
}

}  // namespace

void SummaryReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.error_occurred) continue;
    const std::string name = run.run_name.str();
    if (run.run_type == Run::RT_Iteration) {
      iterationNanos_[name] = CpuNanosPerIteration(run);
    } else if (run.aggregate_name == "median") {
      medianNanos_[name] = CpuNanosPerIteration(run);
    }
  }
}

std::optional<double> SummaryReporter::Nanoseconds(const std::string& name) const {
  if (auto median = medianNanos_.find(name); median != medianNanos_.end()) return median->second;
  if (auto last = iterationNanos_.find(name); last != iterationNanos_.end()) return last->second;
  return std::nullopt;
}
