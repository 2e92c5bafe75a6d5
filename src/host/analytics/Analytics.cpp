/*
 * Turns each report into one JSON line and passes both to every sink. The key warnings use the
 * same test that ToJson uses to leave fields out, so log and output agree.
 */
#include "host/analytics/Analytics.h"

#include <algorithm>

#include "host/core/World.h"

namespace host {

RW_REGISTER_MODULE(Analytics);

FileAnalyticsSink::FileAnalyticsSink(const std::string& path, bool append)
    : _out(path, append ? std::ios::app : std::ios::trunc) {}

void FileAnalyticsSink::Write(const AnalyticsReport&, const std::string& line) {
    // If the file could not be opened, reports are dropped here without a message.
    if (!_out.is_open()) return;
    _out << line << '\n';
    _out.flush();
}

void Analytics::Report(std::string name, std::vector<AnalyticsField> fields) {
    const FrameProfile::Scope scope(GetWorld().Profile(), "analytics");
    AnalyticsReport report{std::move(name), std::move(fields)};
    for (std::size_t i = 0; i < report.fields.size(); ++i) {
        if (!report.IsUniqueField(i)) {
            GetWorld().GetLog().LogWarning("Analytics: report '" + report.name + "' repeats the key '" +
                                           report.fields[i].name + "'; the repeat is left out");
        }
    }
    std::string line = report.ToJson();
    ++_count;
    // A sink added while writing (unlikely) waits for the next report.
    auto sinks = _sinks;
    // The loop runs over a copy, so a sink may remove itself while writing: the list can change,
    // and the copied pointer keeps the sink alive.
    for (const auto& sink : sinks) sink->Write(report, line);
}

void Analytics::RemoveSink(const std::shared_ptr<AnalyticsSink>& sink) {
    // Removes every entry for this sink, even if it was added twice.
    std::erase(_sinks, sink);
}

}  // namespace host
