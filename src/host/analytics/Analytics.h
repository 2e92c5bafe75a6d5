#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/analytics/AnalyticsReport.h"
#include "host/core/WorldModule.h"

namespace host {

/// Where reports go.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    /// `line` is report.ToJson().
    virtual void Write(const AnalyticsReport& report, const std::string& line) = 0;
};

/// Keeps every report (tests read them back).
class MemoryAnalyticsSink final : public AnalyticsSink {
public:
    void Write(const AnalyticsReport& report, const std::string& line) override {
        _reports.push_back(report);
        _lines.push_back(line);
    }
    const std::vector<AnalyticsReport>& Reports() const { return _reports; }
    const std::vector<std::string>& Lines() const { return _lines; }
    void Clear() {
        _reports.clear();
        _lines.clear();
    }

private:
    std::vector<AnalyticsReport> _reports;
    std::vector<std::string> _lines;
};

/// Appends one JSON line per report to a file, flushed after each line.
class FileAnalyticsSink final : public AnalyticsSink {
public:
    /// Opens `path` (truncating it unless `append`); check IsOpen().
    explicit FileAnalyticsSink(const std::string& path, bool append = false);
    bool IsOpen() const { return _out.is_open() && _out.good(); }
    void Write(const AnalyticsReport& report, const std::string& line) override;

private:
    std::ofstream _out;
};

/// The analytics service: the game sends named reports with ordered fields; each goes to every
/// sink as one JSON line. Sending is fire-and-forget: with no sink a report goes nowhere.
class Analytics final : public WorldModule {
public:
    static constexpr ModuleSlot kSlot = ModuleSlot::Analytics;

    explicit Analytics(World& world) : WorldModule(world) {}

    void Report(std::string name, std::vector<AnalyticsField> fields);

    void AddSink(std::shared_ptr<AnalyticsSink> sink) { _sinks.push_back(std::move(sink)); }
    void RemoveSink(const std::shared_ptr<AnalyticsSink>& sink);
    /// How many reports were sent so far.
    int ReportCount() const { return _count; }

private:
    std::vector<std::shared_ptr<AnalyticsSink>> _sinks;
    int _count = 0;
};

}  // namespace host
