#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tessaly::bench {

// Console output plus a summary printed at the end from each benchmark's real and CPU time
// (the medians when run with repetitions), so a figure can be set against its baseline and limit.
class MedianReporter final : public benchmark::ConsoleReporter
{
public:
    using Summary = std::function<void(const MedianReporter &)>;

    explicit MedianReporter(Summary summary)
        : m_summary(std::move(summary))
    {}

    // Not a number for a benchmark that did not run (left out by a filter).
    double real(const std::string &name) const { return timeOf(m_real, name); }
    double cpu(const std::string &name) const { return timeOf(m_cpu, name); }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Aggregate ? run.aggregate_name != "median" : run.repetitions > 1)
                continue;
            // Named as registered, with its argument when it has one ("BM_Load/100000").
            const std::string name = run.run_name.function_name +
                                     (run.run_name.args.empty() ? std::string() : "/" + run.run_name.args);
            m_real[name] = run.GetAdjustedRealTime();
            m_cpu[name] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        m_summary(*this);
    }

private:
    static double timeOf(const std::map<std::string, double> &times, const std::string &name)
    {
        const auto found = times.find(name);
        return found == times.end() ? std::numeric_limits<double>::quiet_NaN() : found->second;
    }

    Summary m_summary;
    std::map<std::string, double> m_real;
    std::map<std::string, double> m_cpu;
};

} // namespace tessaly::bench
