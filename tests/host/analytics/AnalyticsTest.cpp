/*
 * Checks how analytics reports become JSON lines and reach their sinks. Most tests call Report on
 * the Analytics object of a fresh World and then read what the sinks kept: the memory sink holds
 * both the text and the structured report, while the file sink's output is read back from disk.
 * One test builds an AnalyticsReport by hand to look at the serialisation alone. A sink sees just
 * the reports made between AddSink and RemoveSink, so the order of those calls decides the
 * expected counts.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/analytics/Analytics.h"
#include "host/core/World.h"

namespace host::testing {
namespace {

TEST(AnalyticsTest, ReportIsOneJsonLineWithReportFirstThenTheFieldsInTheGivenOrder) {
    World world;
    auto sink = std::make_shared<MemoryAnalyticsSink>();
    world.Get<Analytics>().AddSink(sink);

    // Deliberately not alphabetical: the order given must be kept.
    world.Get<Analytics>().Report("level_finished", {{"level_id", "arena1"},
                                                     {"result", 1},
                                                     {"time", 12},
                                                     {"reason", "killed"},
                                                     {"enemy", std::string("EnemyFarAttack")},
                                                     {"accuracy", 0.1f},
                                                     {"ratio", 2.5},
                                                     {"fps", true}});
    ASSERT_EQ(sink->Lines().size(), 1u);
    // Comparing the raw text pins key order and number format as well as values. 0.1f must print
    // as 0.1, not as its widened double 0.10000000149011612.
    EXPECT_EQ(sink->Lines()[0],
              "{\"report\":\"level_finished\",\"level_id\":\"arena1\",\"result\":1,\"time\":12,"
              "\"reason\":\"killed\",\"enemy\":\"EnemyFarAttack\",\"accuracy\":0.1,\"ratio\":2.5,\"fps\":true}");
    const AnalyticsReport& report = sink->Reports()[0];
    EXPECT_EQ(report.name, "level_finished");
    // Find returns a pointer that is null for an unknown key, so this must stop the test before
    // the dereference below.
    ASSERT_NE(report.Find("result"), nullptr);
    // The plain int 1 given above is held as a 64-bit integer; std::get would throw if the value
    // were stored as another type.
    EXPECT_EQ(std::get<std::int64_t>(*report.Find("result")), 1);
    EXPECT_EQ(report.Find("missing"), nullptr);
}

TEST(AnalyticsTest, AwkwardValuesStillMakeValidJsonWithUniqueKeys) {
    // Six fields go in, but "report" clashes with the name's own key and "negative" comes twice,
    // so five keys remain.
    AnalyticsReport report{"odd \"name\"",
                           {{"text", "quote \" slash \\ line\nbreak \x01 tab\t"},
                            {"big", std::int64_t{1} << 40},
                            {"negative", -3},
                            {"infinite", std::numeric_limits<float>::infinity()},
                            {"report", "clashes with the report's own key"},
                            {"negative", 4}}};
    std::string line = report.ToJson();
    // A raw line break would split one report over two lines of a file that holds one report per
    // line.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // ordered_json keeps the order of the text, so begin() really is the first key written; plain
    // nlohmann::json would sort the keys.
    auto parsed = nlohmann::ordered_json::parse(line);
    EXPECT_EQ(parsed.begin().key(), "report");
    EXPECT_EQ(parsed.begin().value(), "odd \"name\"");
    EXPECT_EQ(parsed["text"], "quote \" slash \\ line\nbreak \x01 tab\t");
    EXPECT_EQ(parsed["big"], std::int64_t{1} << 40);
    // The first value of a repeated key wins: -3 stays and the later 4 is dropped.
    EXPECT_EQ(parsed["negative"], -3);
    // JSON has no way to write infinity, so the value is expected as null.
    EXPECT_TRUE(parsed["infinite"].is_null());
    EXPECT_EQ(parsed.size(), 5u) << "repeated keys are left out: " << line;
}

TEST(AnalyticsTest, RepeatedKeyIsLeftOutWithAWarning) {
    World world;
    auto log = std::make_shared<MemoryLogSink>();
    world.GetLog().AddSink(log);
    auto sink = std::make_shared<MemoryAnalyticsSink>();
    world.Get<Analytics>().AddSink(sink);
    world.Get<Analytics>().Report("upgrade", {{"level", 2}, {"level", 3}});
    EXPECT_EQ(sink->Lines().at(0), "{\"report\":\"upgrade\",\"level\":2}");
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].kind, LogKind::Warning);
}

TEST(AnalyticsTest, FileSinkWritesOneLinePerReportAndEverySinkGetsEachReport) {
    // The process id in the name keeps test processes running side by side from sharing a file.
    std::string path = (std::filesystem::temp_directory_path() / ("rotwave-analytics-" + std::to_string(::getpid()) + ".jsonl")).string();
    World world;
    Analytics& analytics = world.Get<Analytics>();
    analytics.Report("before_any_sink", {});  // goes nowhere, no harm
    auto file = std::make_shared<FileAnalyticsSink>(path);
    ASSERT_TRUE(file->IsOpen());
    auto memory = std::make_shared<MemoryAnalyticsSink>();
    analytics.AddSink(file);
    analytics.AddSink(memory);
    analytics.Report("level_start", {{"level_id", "arena1"}, {"game_type", "normal"}});
    analytics.Report("upgrade", {{"content_id", "HP"}, {"level", 2}, {"condition", 1}});
    analytics.RemoveSink(memory);
    analytics.Report("level_start", {{"level_id", "arena2"}});

    // The sink is still alive and holds the file open here, so each line must have reached the
    // file by the time Report returned.
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Removed before the checks, because a failing ASSERT returns at once and would leave the file
    // behind.
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "{\"report\":\"upgrade\",\"content_id\":\"HP\",\"level\":2,\"condition\":1}");
    EXPECT_EQ(memory->Lines().size(), 2u);
    // Three reports reached the file and two the memory sink, but the count covers all four calls,
    // including the one made without a sink.
    EXPECT_EQ(analytics.ReportCount(), 4);
}

}  // namespace
}  // namespace host::testing
